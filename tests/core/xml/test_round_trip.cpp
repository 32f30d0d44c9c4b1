#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "core/xml/reader.h"
#include "core/xml/writer.h"
#include "random_document.h"

using namespace varnoki::xml;

namespace {

constexpr int kDocuments = 800;

// Every document's seed is printed with its failure; VARNOKI_XML_SEED=that number replays it first.
std::uint32_t FirstSeed() {
    const char* chosen = std::getenv("VARNOKI_XML_SEED");
    return chosen ? static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 10)) : 20261212u;
}

// Where two trees first differ, or nothing when they are the same.
std::string Difference(const Element& want, const Element& got, const std::string& path = "") {
    const std::string here = path + "/" + Printable(want.name);
    if (want.name != got.name) return here + ": element read as " + Printable(got.name);
    if (want.attributes.size() != got.attributes.size())
        return here + ": " + std::to_string(got.attributes.size()) + " attributes instead of " +
               std::to_string(want.attributes.size());
    for (std::size_t i = 0; i < want.attributes.size(); ++i) {
        const Attribute& a = want.attributes[i];
        const Attribute& b = got.attributes[i];
        if (a.name != b.name || a.value != b.value)
            return here + ": attribute " + Printable(a.name) + "=[" + Printable(a.value) + "] read as " +
                   Printable(b.name) + "=[" + Printable(b.value) + "]";
    }
    if (want.text != got.text)
        return here + ": text [" + Printable(want.text) + "] read as [" + Printable(got.text) + "]";
    if (want.children.size() != got.children.size())
        return here + ": " + std::to_string(got.children.size()) + " children instead of " +
               std::to_string(want.children.size());
    for (std::size_t i = 0; i < want.children.size(); ++i) {
        std::string difference = Difference(want.children[i], got.children[i], here);
        if (!difference.empty()) return difference;
    }
    return {};
}

std::string Difference(const Document& want, const Document& got) {
    if (want.prolog != got.prolog) {
        std::string shown = "prolog read as:";
        for (const std::string& item : got.prolog) shown += "\n  " + Printable(item);
        shown += "\ninstead of:";
        for (const std::string& item : want.prolog) shown += "\n  " + Printable(item);
        return shown;
    }
    return Difference(want.root, got.root);
}

// What the writer keeps: an element's text only when it has no children, the default declaration
// when there was no prolog.
Document AsWritten(Document document) {
    if (document.prolog.empty()) document.prolog.emplace_back(kDefaultDeclaration);
    std::vector<Element*> pending{&document.root};
    while (!pending.empty()) {
        Element* element = pending.back();
        pending.pop_back();
        if (!element->children.empty()) element->text.clear();
        for (Element& child : element->children) pending.push_back(&child);
    }
    return document;
}

int CountElements(const Element& element) {
    int count = element.name.empty() ? 0 : 1;
    for (const Element& child : element.children) count += CountElements(child);
    return count;
}

}  // namespace

// Read, written, read again and written again: the tree must be the generated one at each step and
// the second writing byte for byte the first.
TEST(XmlRoundTrip, GeneratedDocumentsReadAsWrittenAndWriteStably) {
    int elements = 0;
    for (int i = 0; i < kDocuments; ++i) {
        const std::uint32_t seed = FirstSeed() + static_cast<std::uint32_t>(i);
        const GeneratedDocument generated = GenerateDocument(seed);
        const auto shown = [&] {
            return "seed " + std::to_string(seed) + ", document:\n" + Printable(generated.bytes);
        };
        Document read;
        try {
            read = ParseDocument(generated.bytes);
        } catch (const ParseError& error) {
            FAIL() << "refused: " << error.what() << "\n" << shown();
        }
        std::string difference = Difference(generated.expected, read);
        ASSERT_TRUE(difference.empty()) << difference << "\n" << shown();

        const std::string written = WriteDocument(read);
        const auto shownWritten = [&] { return shown() + "\nwritten:\n" + Printable(written); };
        Document reread;
        try {
            reread = ParseDocument(written);
        } catch (const ParseError& error) {
            FAIL() << "written document refused: " << error.what() << "\n" << shownWritten();
        }
        difference = Difference(AsWritten(generated.expected), reread);
        ASSERT_TRUE(difference.empty()) << difference << "\n" << shownWritten();
        ASSERT_EQ(Printable(WriteDocument(reread)), Printable(written)) << shown();
        elements += CountElements(read.root);
    }
    // Random input that is mostly refused would check nothing; these documents are meant to be rich.
    EXPECT_GT(elements, 5 * kDocuments);
}

// Generated documents with a few bytes deleted, inserted or replaced reach every corner of the
// reader; what it still accepts must write back stably.
TEST(XmlRoundTrip, DamagedDocumentsAreRefusedOrWriteStably) {
    static constexpr char kAlphabet[] = "<>/?!-[]='\" \r\nab&\x80\xFF:";
    int accepted = 0;
    for (int i = 0; i < kDocuments; ++i) {
        const std::uint32_t seed = FirstSeed() + static_cast<std::uint32_t>(i);
        std::string damaged = GenerateDocument(seed).bytes;
        std::mt19937 random(seed);
        for (std::uint32_t n = 1 + random() % 3; n > 0 && !damaged.empty(); --n) {
            const std::size_t at = random() % damaged.size();
            const char byte = kAlphabet[random() % (sizeof kAlphabet - 1)];
            switch (random() % 3) {
                case 0:
                    damaged.erase(at, 1);
                    break;
                case 1:
                    damaged.insert(at, 1, byte);
                    break;
                default:
                    damaged[at] = byte;
            }
        }
        std::string written;
        try {
            written = WriteDocument(ParseDocument(damaged));
        } catch (const ParseError&) {
            continue;
        }
        ++accepted;
        try {
            EXPECT_EQ(Printable(WriteDocument(ParseDocument(written))), Printable(written))
                << "seed " << seed << ", damaged document:\n"
                << Printable(damaged);
        } catch (const ParseError& error) {
            ADD_FAILURE() << "written document refused: " << error.what() << "\nseed " << seed << ", written:\n"
                          << Printable(written);
        }
    }
    // Damage that lands in a text or value leaves the document readable: many copies still are.
    EXPECT_GT(accepted, kDocuments / 4);
}
