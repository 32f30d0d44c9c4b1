/*
 * Checks the writer's output byte for byte: a declaration line, CRLF after every line, two spaces
 * of indent per depth, leaf elements on one line, elements with neither text nor children
 * self-closing, and values copied without escaping. Block builds the CtrlNode elements that the
 * tests nest under record elements.
 */
#include <gtest/gtest.h>

#include "core/xml/writer.h"

using namespace varnoki::xml;

namespace {

// Makes a CtrlNode whose type attribute comes first and whose leaf children follow in the order
// given in fields, which is the order they are written in.
Element Block(std::string_view type, std::initializer_list<std::pair<const char*, const char*>> fields) {
    Element record;
    record.name = "CtrlNode";
    record.AddAttribute("type", std::string(type));
    for (const auto& [name, value] : fields) record.AddChild(name, value);
    return record;
}

}  // namespace

TEST(XmlWriter, WritesChartDocumentLineByLine) {
    Document document;
    document.root.name = "MERVANTO";
    document.root.AddChild("record").children.push_back(Block("1", {{"mode", "0"}, {"wait", "0"}}));
    document.root.AddChild("record").children.push_back(Block("11", {{"label", "a"}}));

    EXPECT_EQ(WriteDocument(document),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
              "<MERVANTO>\r\n"
              "  <record>\r\n"
              "    <CtrlNode type=\"1\">\r\n"
              "      <mode>0</mode>\r\n"
              "      <wait>0</wait>\r\n"
              "    </CtrlNode>\r\n"
              "  </record>\r\n"
              "  <record>\r\n"
              "    <CtrlNode type=\"11\">\r\n"
              "      <label>a</label>\r\n"
              "    </CtrlNode>\r\n"
              "  </record>\r\n"
              "</MERVANTO>\r\n");
}

TEST(XmlWriter, EmptyChartIsDeclarationAndSelfClosingRoot) {
    Document document;
    document.root.name = "MERVANTO";
    EXPECT_EQ(WriteDocument(document), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<MERVANTO/>\r\n");
}

TEST(XmlWriter, WritesValuesByteForByteWithoutEscaping) {
    // Entities, ampersands, both kinds of quote and bytes above 0x7F all pass through as given,
    // and a child with empty text comes out as <sub/>.
    Element element = Block("13", {{"condition", "A&lt;3 & \"q\" 'a' >"}, {"label", "\xBC\xD0\xB8\xB9"}, {"sub", ""}});
    element.AddAttribute("note", "x'y");
    std::string out;
    // Depth 1 indents the element by two spaces and its children by four.
    WriteElement(element, 1, out);
    EXPECT_EQ(out,
              "  <CtrlNode type=\"13\" note=\"x'y\">\r\n"
              "    <condition>A&lt;3 & \"q\" 'a' ></condition>\r\n"
              "    <label>\xBC\xD0\xB8\xB9</label>\r\n"
              "    <sub/>\r\n"
              "  </CtrlNode>\r\n");
}

TEST(XmlWriter, ChildrenTakePrecedenceOverText) {
    Element element;
    element.name = "a";
    // This text is dropped once a child is added, so the element is written across lines with only
    // its child inside.
    element.text = "loose";
    element.AddChild("b", "1");
    std::string out;
    WriteElement(element, 0, out);
    EXPECT_EQ(out, "<a>\r\n  <b>1</b>\r\n</a>\r\n");
}

TEST(XmlWriter, DoubleQuoteInValueIsWrittenInSingleQuotes) {
    Element element;
    element.name = "a";
    element.AddAttribute("v", "say \"hi\"");
    std::string out;
    WriteElement(element, 0, out);
    // Only the quoting of the attribute changes; the double quotes inside the value stay as they
    // are.
    EXPECT_EQ(out, "<a v='say \"hi\"'/>\r\n");
}

TEST(XmlWriter, PrologReplacesDefaultDeclaration) {
    Document document;
    document.prolog = {"<?xml version=\"1.0\"?>", "<!-- note -->"};
    document.root.name = "MERVANTO";
    EXPECT_EQ(WriteDocument(document), "<?xml version=\"1.0\"?>\r\n<!-- note -->\r\n<MERVANTO/>\r\n");

    // With an empty root name, only the prolog lines are written.
    document.root.name.clear();
    EXPECT_EQ(WriteDocument(document), "<?xml version=\"1.0\"?>\r\n<!-- note -->\r\n");
}
