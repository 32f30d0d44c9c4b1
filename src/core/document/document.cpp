#include "core/document/document.h"

#include <QDir>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/error.h"
#include "core/files/files.h"
#include "core/text/big5.h"
#include "core/xml/reader.h"
#include "core/xml/writer.h"

namespace varnoki::document {
namespace {

// The name an element copied from a record takes when the record's root has none.
constexpr std::string_view kUnnamedRecord = "any";

const QString kDocumentFile = QStringLiteral("流程圖文件");

}  // namespace

QString BlockName(std::size_t position, chart::Kind kind) {
    const QString caption = text::Big5ToUnicode(chart::RowOf(kind).caption);
    return QString::fromUtf8("第 %1 個模塊「%2」").arg(position).arg(caption);
}

QString DamagedDocumentMessage(const QString& detail) {
    return QString::fromUtf8(kDamagedDocument) + QLatin1Char('\n') + detail;
}

void BuildDocument(const chart::Chart& chart, xml::Document& tree) {
    xml::Element& root = tree.root;
    root.Clear();
    root.name = kRootName;
    const std::vector<chart::BlockEntry> blocks = chart.Blocks();
    root.children.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        xml::Element record;
        try {
            record = xml::ParseDocument(blocks[i].record).root;
        } catch (const Error& e) {
            const QString message = QString::fromUtf8("%1的參數記錄無法讀取：%2")
                                        .arg(BlockName(i + 1, blocks[i].Kind()), QString::fromUtf8(e.what()));
            throw Error(message.toStdString());
        }
        if (record.name.empty()) record.name = kUnnamedRecord;
        xml::Element& wrapper = root.AddChild(std::string(kWrapperName));
        wrapper.children.push_back(std::move(record));
    }
}

std::string DocumentBytes(const xml::Document& tree) { return xml::WriteDocument(tree); }

void WriteDocumentFile(const QString& path, const xml::Document& tree) {
    files::WriteFileAtomically(path, DocumentBytes(tree), kDocumentFile);
}

xml::Document ReadDocumentFile(const QString& path) {
    const QByteArray bytes = files::ReadWholeFile(path, kDocumentFile);
    const auto damaged = [&](const QString& reason) {
        return Error(DamagedDocumentMessage(
                         QStringLiteral("流程圖文件「%1」無法讀取：%2").arg(QDir::toNativeSeparators(path), reason))
                         .toStdString());
    };
    xml::Document document;
    try {
        document = xml::ParseDocument(files::View(bytes));
    } catch (const xml::ParseError& e) {
        throw damaged(QString::fromUtf8(e.what()));
    }
    // An empty file (a save cut short, a file made by mistake) is no chart, not an empty one: opening
    // it as a chart without blocks would lose nothing the person can see, and then overwrite it.
    if (document.root.name.empty())
        throw damaged(bytes.isEmpty() ? QStringLiteral("文件是空的（0 字節）") : QStringLiteral("文件裡沒有任何元素"));
    return document;
}

}  // namespace varnoki::document
