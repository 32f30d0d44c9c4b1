/*
 * Checks what ParseDocument keeps of a document and how WriteDocument writes it back. Inputs are
 * written by WriteDocument, given inline or loaded with ReadFixture, and the results are inspected
 * through the Document tree and its FindChild and FindAttribute lookups. The rules covered are
 * round trips, the folding of white space in element text, raw attribute values and entity
 * references, case-insensitive name matching, prolog items kept or rebuilt, documents without an
 * element, and the nesting limit.
 */
#include <gtest/gtest.h>

#include "core/text/big5.h"
#include "core/xml/reader.h"
#include "core/xml/writer.h"
#include "fixture.h"

using namespace varnoki;
using namespace varnoki::xml;

namespace {

// Only the root's own text; children and other markup inside it leave no trace there.
std::string TextOf(std::string_view document) { return ParseDocument(document).root.text; }

}  // namespace

TEST(XmlReader, ReadsBackWhatTheWriterWrote) {
    // Big5 bytes, an ampersand and double quotes, none escaped by the caller, must come back as
    // these exact bytes.
    const std::string label = text::Big5("標號 & \"甲\"").bytes();
    Document document;
    document.root.name = "MERVANTO";
    Element& record = document.root.AddChild("record").AddChild("CtrlNode");
    record.AddAttribute("type", "13");
    // Already escaped text stays escaped after reading, since the reader never unescapes.
    record.AddChild("condition", "A&gt;1");
    record.AddChild("label", label);
    record.AddChild("sub");
    const std::string written = WriteDocument(document);

    const Document read = ParseDocument(written);
    // The writer emitted the default declaration, and the reader keeps it as the only prolog item.
    EXPECT_TRUE(read.prolog.size() == 1 && read.prolog[0] == kDefaultDeclaration);
    ASSERT_EQ(read.root.children.size(), 1u);
    const Element& readRecord = read.root.children[0].children.at(0);
    EXPECT_EQ(readRecord.name, "CtrlNode");
    EXPECT_EQ(*readRecord.FindAttribute("type"), "13");
    EXPECT_EQ(readRecord.FindChild("condition")->text, "A&gt;1");
    EXPECT_EQ(readRecord.FindChild("label")->text, label);
    EXPECT_EQ(readRecord.FindChild("sub")->text, "");
    // Writing the read tree gives the very same bytes, so the writer's form reads back to itself.
    EXPECT_EQ(WriteDocument(read), written);
}

TEST(XmlReader, TextWhiteSpaceRules) {
    struct Case {
        const char* input;
        const char* text;
    };
    // "  two  spaces  " gives "two spaces ": leading white space goes, each run of blanks becomes
    // one blank, and one trailing blank stays.
    const Case cases[] = {
        {"<a>x</a>", "x"},
        {"<a>  two  spaces  </a>", "two spaces "},
        {"<a>\r\n\t  lead</a>", "lead"},
        {"<a>tab\t\tkept</a>", "tab\t\tkept"},
        {"<a>line\r\n  next</a>", "line\r\n next"},
        {"<a>   </a>", ""},
        {"<a/>", ""},
        {"<a>raw & and &amp; &#65;</a>", "raw & and &amp; &#65;"},
        {"<a>\xA5\xD2 \xAA\xBD\xA6\xE6</a>", "\xA5\xD2 \xAA\xBD\xA6\xE6"},
        {"<a>x<!-- skipped -->y</a>", "xy"},
        {"<a>x<?pi skipped?> y</a>", "x y"},
        {"<a>x<![CDATA[<skipped>]]>y</a>", "xy"},
        {"<a>q > \" '</a>", "q > \" '"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextOf(c.input), c.text) << c.input;
}

TEST(XmlReader, AttributesInEitherQuotesWithoutUnescaping) {
    // Neither quote kind is unescaped when read: the apostrophe inside double quotes, double
    // quotes inside single ones, and &amp; with a raw high byte all come back as written.
    const Element root = ParseDocument("<a x='1' y = \"it's\" z='say \"hi\"' w=\"&amp;\xB1\"/>").root;
    ASSERT_EQ(root.attributes.size(), 4u);
    EXPECT_EQ(root.attributes[0].value, "1");
    EXPECT_EQ(root.attributes[1].value, "it's");
    EXPECT_EQ(root.attributes[2].value, "say \"hi\"");
    EXPECT_EQ(root.attributes[3].value, "&amp;\xB1");
}

TEST(XmlReader, LookupIgnoresCaseAndLastDuplicateWins) {
    // TYPE and type, Mode and MODE match case-insensitively, and lookups return the later of each
    // pair, giving 2 and 3.
    const Element root =
        ParseDocument("<CtrlNode TYPE='1' type='2'><Mode>1</Mode><wait>5</wait><MODE>3</MODE></CtrlNode>").root;
    EXPECT_EQ(root.FindChild("mode")->text, "3");
    EXPECT_EQ(root.FindChild("WAIT")->text, "5");
    EXPECT_EQ(root.FindChild("speed"), nullptr);
    EXPECT_EQ(*root.FindAttribute("Type"), "2");
    EXPECT_EQ(root.FindAttribute("kind"), nullptr);
}

TEST(XmlReader, NamespacePrefixStaysPartOfName) {
    // The upper-case end tag still closes the start tag, and the prefix with its colon stays part
    // of the name.
    const Document document = ParseDocument("<ns:chart xmlns:ns='u'><ns:record/></NS:CHART>");
    EXPECT_EQ(document.root.name, "ns:chart");
    EXPECT_EQ(document.root.children.at(0).name, "ns:record");
    // The writer uses the start tag's spelling, double quotes, CRLF line ends, two-blank indents
    // and a self-closing tag for an empty element.
    EXPECT_EQ(WriteDocument(document),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<ns:chart xmlns:ns=\"u\">\r\n  <ns:record/>\r\n"
              "</ns:chart>\r\n");
}

TEST(XmlReader, ForeignDocumentReadsLikeOwn) {
    const Document document = ParseDocument(ReadFixture("foreign.lcs"));
    EXPECT_EQ(document.root.name, "Chart");
    // Loose text, comments and the processing instruction between the wrappers leave only the named
    // wrappers behind.
    ASSERT_EQ(document.root.children.size(), 4u);
    const Element& drive = document.root.children[0].children.at(0);
    EXPECT_EQ(*drive.FindAttribute("type"), "1");
    EXPECT_EQ(drive.FindChild("mode")->text, "1");
    EXPECT_EQ(drive.FindChild("wait")->text, "2 ");
    EXPECT_TRUE(document.root.children[1].children.empty());
    const Element& label = document.root.children[2].children.at(0);
    EXPECT_EQ(label.FindChild("label")->text, "last");
    EXPECT_EQ(label.children.at(0).text, "a&b");
    EXPECT_EQ(document.root.children[3].children.at(0).FindChild("command")->text, "A=1");
    EXPECT_EQ(document.prolog, (std::vector<std::string>{R"(<?xml version="1.0" encoding="big5" standalone="yes"?>)",
                                                         "<!-- written by hand -->"}));
}

TEST(XmlReader, PrologItemsAreKeptAndWrittenBack) {
    const std::string original = ReadFixture("prolog.lcs");
    const Document document = ParseDocument(original);
    ASSERT_EQ(document.prolog.size(), 4u);
    EXPECT_EQ(document.prolog[0], "<?xml version=\"1.0\"?>");
    // prolog[2] is the document type, whose internal subset spans lines and is kept whole.
    EXPECT_TRUE(document.prolog[2].starts_with("<!DOCTYPE MERVANTO [\r\n"));
    EXPECT_TRUE(document.prolog[2].ends_with("]>"));
    // The fixture is written in the program's own form, so it comes back byte for byte.
    EXPECT_EQ(WriteDocument(document), original);
}

TEST(XmlReader, DocumentTypeIsKeptWholeWhateverItsSubsetHolds) {
    // Each holds a quote, ']' or '>' inside a literal, comment or instruction, where it must not
    // end the document type.
    for (const char* type : {
             "<!DOCTYPE a SYSTEM \"x>y].dtd\">",
             "<!doctype a [<!ELEMENT a ANY>]>",
             "<!DOCTYPE a [<!ENTITY x \"]>\"> <!ATTLIST a v CDATA '>'>]>",
             "<!DOCTYPE a [<!-- ] > ' -->]>",
             "<!DOCTYPE a [<?check don't ] > ?>\r\n]>",
         }) {
        const Document document = ParseDocument(std::string(type) + "\r\n<a/>");
        EXPECT_EQ(document.prolog, std::vector<std::string>{type});
        EXPECT_EQ(document.root.name, "a") << type;
    }
}

TEST(XmlReader, DeclarationIsRebuiltFromItsValues) {
    struct Case {
        const char* declaration;
        const char* rebuilt;
    };
    // Single quotes become double, extra blanks go, standalone="no" is dropped and a missing
    // version becomes 1.0.
    const Case cases[] = {
        {"<?xml version='1.0'?>", R"(<?xml version="1.0"?>)"},
        {"<?xml   version=\"1.1\"  encoding = 'Big5'  ?>", R"(<?xml version="1.1" encoding="Big5"?>)"},
        {"<?xml version=\"1.0\" standalone=\"no\"?>", R"(<?xml version="1.0"?>)"},
        {"<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>",
         R"(<?xml version="1.0" encoding="iso-8859-1" standalone="yes"?>)"},
        {"<?xml encoding=\"x\"?>", R"(<?xml version="1.0" encoding="x"?>)"},
    };
    for (const Case& c : cases) {
        const Document document = ParseDocument(std::string(c.declaration) + "\r\n<MERVANTO/>");
        EXPECT_EQ(WriteDocument(document), std::string(c.rebuilt) + "\r\n<MERVANTO/>\r\n") << c.declaration;
    }
}

TEST(XmlReader, DocumentWithoutElementsHasUnnamedRoot) {
    // Empty input, white space alone and a prolog without an element all parse without error.
    for (const char* input : {"", " \r\n\t ", "<?xml version=\"1.0\"?>\r\n<!-- nothing else -->"}) {
        const Document document = ParseDocument(input);
        EXPECT_EQ(document.root.name, "") << input;
        EXPECT_TRUE(document.root.children.empty() && document.root.attributes.empty());
    }
    // With no prolog item and no root, the writer emits the default declaration alone.
    EXPECT_EQ(WriteDocument(ParseDocument("")), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n");
}

TEST(XmlReader, AcceptsNestingUpToTheLimit) {
    std::string nested;
    for (int i = 0; i < kMaxDepth; ++i) nested += "<e>";
    for (int i = 0; i < kMaxDepth; ++i) nested += "</e>";
    const Document document = ParseDocument(nested);
    const Element* element = &document.root;
    // The root counts as depth 1, so kMaxDepth nested tags reach depth kMaxDepth and are accepted,
    // one level short of the tag the reader refuses.
    int depth = 1;
    while (!element->children.empty()) {
        element = &element->children[0];
        ++depth;
    }
    EXPECT_EQ(depth, kMaxDepth);
}

TEST(XmlReader, CommentsAndInstructionsAfterRoot) {
    // Comments, instructions and line ends after the root are passed over without error.
    EXPECT_EQ(ParseDocument("<a/>\r\n<!-- end -->\r\n<?done?>\r\n").root.name, "a");
}
