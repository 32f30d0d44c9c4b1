// Documents from outside. Property: a document that opens, saved and opened again, gives the same
// chart (the same blocks with the same records, texts and heights) and the same bytes when saved
// once more.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/chart/chart.h"
#include "core/document/document.h"
#include "core/document/document_reader.h"
#include "core/document/keepable_values.h"
#include "core/error.h"
#include "core/xml/reader.h"
#include "fuzz_check.h"

using namespace varnoki;
using varnoki::fuzz::Require;

namespace {

// Opens `bytes` into `chart` as the Open command does; false when the document is refused.
bool Open(std::string_view bytes, chart::Chart& chart, xml::Document& document) {
    try {
        document = xml::ParseDocument(bytes);
        const auto blocks = document::BlocksOfDocument(document, {"HELLO", "ROBOT"});
        document::ReplaceChain(chart, blocks);
        return true;
    } catch (const Error&) {  // xml::ParseError among them
        return false;
    }
}

std::string Saved(const chart::Chart& chart, const xml::Document& opened) {
    xml::Document tree{opened.prolog, {}};
    document::BuildDocument(chart, tree);
    return document::DocumentBytes(tree);
}

// Everything of a block that the document decides.
std::string Describe(const chart::Chart& chart) {
    std::string out;
    for (const chart::BlockEntry& block : chart.Blocks()) {
        out += std::to_string(block.shapeCode) + ' ' + std::to_string(block.height) + ' ';
        out.append(block.text);
        out += '\n';
        out.append(block.record);
        out += '\n';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    chart::Chart first;
    xml::Document firstDocument;
    if (!Open(input, first, firstDocument)) return 0;
    try {
        document::RequireKeepableValues(first);
    } catch (const Error&) {
        return 0;  // Save refuses this chart, so there is nothing to read again
    }
    const std::string saved = Saved(first, firstDocument);

    chart::Chart second;
    xml::Document secondDocument;
    Require(Open(saved, second, secondDocument), "a saved document opens again", saved);
    Require(Describe(second) == Describe(first), "the chart read again is the chart saved",
            Describe(first) + "----\n" + Describe(second));
    Require(Saved(second, secondDocument) == saved, "saving the chart read again gives the same bytes", saved);
    return 0;
}
