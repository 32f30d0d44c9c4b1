/*
 * Turns a parsed document into a chart in two stages. BlocksOfDocument does every step that can
 * throw before the chart is touched: it copies each record and reads its display text.
 * DocumentRootOf then rebuilds, from the same blocks, the root a save would make, for the caller's
 * snapshot. ReplaceChain finally builds the chain from those blocks.
 */
#include "core/document/document_reader.h"

#include "core/chart/record.h"
#include "core/document/document.h"
#include "core/error.h"

namespace varnoki::document {

std::vector<BlockToAppend> BlocksOfDocument(const xml::Document& document, const std::vector<std::string>& voiceWords) {
    std::vector<BlockToAppend> blocks;
    blocks.reserve(document.root.children.size());
    for (const xml::Element& wrapper : document.root.children) {
        if (wrapper.children.empty()) continue;
        const xml::Element& element = wrapper.children.front();
        const std::optional<chart::Kind> kind = chart::KindFromNumber(chart::Record(element).Type());
        if (!kind) continue;
        // The record text is the element written back by WriteRecordElement, not the file's own
        // bytes.
        BlockToAppend block{*kind, element, chart::WriteRecordElement(element), std::nullopt};
        try {
            block.display = chart::DisplayTextOf(*kind, chart::ShownTextOf(*kind, block.record, voiceWords));
        } catch (const Error& e) {
            const QString message = QString::fromUtf8("%1的參數記錄無法讀取：%2")
                                        .arg(BlockName(blocks.size() + 1, *kind), QString::fromUtf8(e.what()));
            throw Error(DamagedDocumentMessage(message).toStdString());
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

xml::Element DocumentRootOf(const std::vector<BlockToAppend>& blocks) {
    xml::Element root;
    root.name = kRootName;
    root.children.reserve(blocks.size());
    for (const BlockToAppend& block : blocks) {
        root.AddChild(std::string(kWrapperName)).children.push_back(block.element);
    }
    return root;
}

void ReplaceChain(chart::Chart& chart, const std::vector<BlockToAppend>& blocks) {
    // Views hear nothing until quiet goes out of scope, after LayoutChain has run.
    chart::SuspendedNotifications quiet(chart.Flow());
    chart.ClearChart();
    chart.NewChart();
    for (const BlockToAppend& block : blocks) {
        const chart::ObjectId object = chart.AppendBlock(block.kind);
        chart.SetBlockRecord(object, block.record);
        if (block.display) {
            chart.SetBlockHeight(object, block.display->height);
            chart.SetBlockText(object, block.display->text);
        }
    }
    chart.LayoutChain();
}

}  // namespace varnoki::document
