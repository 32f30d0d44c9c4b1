/*
 * Builds a random XML document byte by byte from one seeded engine and, in step, the Document tree
 * the reader should produce from it. Run writes the prolog, an optional root element and an
 * epilogue into out_, filling expected.prolog and expected.root as each piece is written.
 * WriteElement and WriteContent recurse through children, while values, text, comments,
 * instructions and CDATA all draw their bytes from AddCharacter. A Generator serves one document
 * only, since Run moves out_ away.
 */
#include "random_document.h"

#include <array>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

using varnoki::xml::Document;
using varnoki::xml::Element;

namespace {

// Counting the root as level 0, a child is written only below level kMaxLevels - 1, and only while
// elements_ is under kMaxElements, so a document holds at most 40 elements.
constexpr int kMaxLevels = 6;
constexpr int kMaxElements = 40;

// The first 52 bytes are the letters, which Name takes for a name's first byte so that no name
// starts with a digit.
constexpr std::string_view kLettersAndDigits = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// The same four bytes serve Spaces and the leading white space that ExpectedText drops.
constexpr std::string_view kWhitespace = " \t\r\n";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

class Generator {
public:
    // Every choice below goes through random_, so the seed alone fixes the document.
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    GeneratedDocument Run() {
        GeneratedDocument document;
        Prolog(document.expected);
        out_ += Spaces(0);
        // Five documents in a hundred end after the prolog with no element at all, leaving
        // expected.root as constructed.
        if (Chance(95)) {
            WriteElement(document.expected.root, 0);
            Epilogue();
        }
        document.bytes = std::move(out_);
        return document;
    }

private:
    // Plain modulo rather than the standard distributions, whose results differ between standard
    // libraries: a seed printed by one build must replay in another.
    std::size_t Below(std::size_t n) { return random_() % n; }
    // Below(100) yields 0 to 99, so Chance(25) holds for 25 of the 100 values, Chance(0) never and
    // Chance(100) always.
    bool Chance(std::size_t percent) { return Below(100) < percent; }
    // chars must not be empty, since Below takes a remainder by its size.
    char Pick(std::string_view chars) { return chars[Below(chars.size())]; }

    std::string Spaces(std::size_t least) {
        std::string spaces;
        // least bytes plus zero to two more: Spaces(1) gives one to three bytes and can separate
        // tokens, while Spaces(0) may give nothing.
        for (std::size_t n = least + Below(3); n > 0; --n) spaces += Pick(kWhitespace);
        return spaces;
    }

    std::string Quoted(const std::string& value) {
        // Callers pass only fixed declaration values, none of which holds either quote.
        const char quote = Chance(50) ? '"' : '\'';
        return quote + value + quote;
    }

    // Every byte of a name is ASCII case-folded by the reader's comparisons, so the end tag (and the
    // declaration's keywords) may be written in another case; a Big5 character's bytes stay as they
    // are, since folding a trail byte would name another character.
    std::string CaseVariant(std::string_view name) {
        std::string variant;
        for (std::size_t i = 0; i < name.size(); ++i) {
            char c = name[i];
            // A high byte takes the following byte with it unchanged; a lone high byte at the very
            // end falls through and is copied, since it is no letter.
            if (static_cast<unsigned char>(c) >= 0x80 && i + 1 < name.size()) {
                variant += c;
                variant += name[++i];
                continue;
            }
            // XOR with 0x20 swaps an ASCII letter's case, 0x61 'a' to 0x41 'A'.
            if (IsAsciiLetter(c) && Chance(30)) c = static_cast<char>(c ^ 0x20);
            variant += c;
        }
        return variant;
    }

    // A Big5 character: a lead byte and a trail byte, which may be an ASCII symbol or letter (as in
    // 功, A5 5C). Names take only trail bytes above 0xA0, since a name stops at some ASCII symbols.
    void AddBig5Character(std::string& to, bool inName) {
        // Lead bytes run from 0xA4 to 0xF9, 86 values.
        to += static_cast<char>(0xA4 + Below(0xF9 - 0xA4 + 1));
        // Trail indexes 0 to 62 map to 0x40..0x7E and 63 to 156 to 0xA1..0xFE, so index 62 gives
        // 0x7E and index 63 gives 0xA1; names draw from 63 up only.
        const std::size_t trail = inName ? 63 + Below(94) : Below(63 + 94);
        to += static_cast<char>(trail < 63 ? 0x40 + trail : 0xA1 + trail - 63);
    }

    std::string Name() {
        std::string name;
        // Eight names in ten begin with an ASCII letter, the rest with a Big5 character.
        if (Chance(80)) {
            name += Pick(kLettersAndDigits.substr(0, 52));
        } else {
            AddBig5Character(name, true);
        }
        // Up to seven more pieces: one in six a punctuation mark, one in six a Big5 character, the
        // rest letters or digits.
        for (std::size_t n = Below(8); n > 0; --n) {
            switch (Below(6)) {
                case 0:
                    name += Pick("-_:.");
                    break;
                case 1:
                    AddBig5Character(name, true);
                    break;
                default:
                    name += Pick(kLettersAndDigits);
            }
        }
        return name;
    }

    // One character of a text, value, comment or instruction: the bytes a careless writer leaves
    // unescaped, entity references (kept as written, never unescaped), Big5, runs of blanks, line ends
    // and now and then a control byte.
    void AddCharacter(std::string& to, bool lessThanAllowed) {
        static constexpr std::array<std::string_view, 8> kReferences = {"&amp;",  "&lt;",  "&gt;",     "&quot;",
                                                                        "&apos;", "&#65;", "&#x4E00;", "&"};
        // Twelve equally likely cases: four give a letter or digit, two a Big5 character, each
        // other case one in twelve.
        switch (Below(12)) {
            case 0:
            case 1:
            case 2:
            case 3:
                to += Pick(kLettersAndDigits);
                break;
            case 4:
                // Element text passes false so no '<' lands where it would open markup; values,
                // comments, instructions and CDATA may hold one.
                to += Pick(lessThanAllowed ? "&<>\"'=/?!-[]#;%" : "&>\"'=/?!-[]#;%");
                break;
            case 5:
            case 6:
                AddBig5Character(to, false);
                break;
            case 7:
                to += kReferences[Below(kReferences.size())];
                break;
            case 8:
                // One to four blanks in a row, which the reader folds to one.
                to.append(1 + Below(4), ' ');
                break;
            case 9:
                to += Pick(kWhitespace);
                break;
            case 10:
                to += Chance(50) ? "\r\n" : "-";
                break;
            default:
                // The view is built with length 4 so the NUL byte is among the choices; a plain
                // literal would end before it.
                to += Pick(std::string_view("\x01\x1f\x7f\0", 4));
        }
    }

    std::string Characters(std::size_t most, bool lessThanAllowed) {
        std::string characters;
        // Zero to most characters, each possibly several bytes, so most bounds the count of
        // characters, not the length.
        for (std::size_t n = Below(most + 1); n > 0; --n) AddCharacter(characters, lessThanAllowed);
        return characters;
    }

    // Content for a comment, instruction or CDATA section: anything that does not close it early.
    std::string Enclosed(std::string_view terminator) {
        // Drawn again until the terminator is absent; an empty draw always passes, so the loop
        // ends.
        for (;;) {
            std::string content = Characters(10, true);
            if (content.find(terminator) == std::string::npos) return content;
        }
    }

    std::string Comment() { return "<!--" + Enclosed("-->") + "-->"; }
    std::string Instruction() { return "<?" + Name() + Pick(kWhitespace) + Enclosed("?>") + "?>"; }
    std::string Cdata() { return "<![CDATA[" + Enclosed("]]>") + "]]>"; }

    void Prolog(Document& expected) {
        // Zero to four items, each after optional white space: one in five a declaration, two a
        // comment, one a document type, one a stylesheet instruction, so a prolog may hold several
        // declarations or none.
        for (std::size_t n = Below(5); n > 0; --n) {
            out_ += Spaces(0);
            switch (Below(5)) {
                case 0:
                    out_ += Declaration(expected);
                    break;
                case 1:
                case 2:
                    out_ += Kept(expected, Comment());
                    break;
                case 3:
                    out_ += Kept(expected, DocumentType());
                    break;
                default:
                    out_ += Kept(expected, "<?" + CaseVariant("xml-stylesheet") + " type=\"text/xsl\" href='a.xsl'?>");
            }
        }
    }

    // The item must read back byte for byte, so it goes into the prolog unchanged.
    static std::string Kept(Document& expected, std::string item) {
        expected.prolog.push_back(item);
        return item;
    }

    // Read back as the declaration rebuilt from its values, in the program's own form.
    std::string Declaration(Document& expected) {
        // Half the declarations are the program's default, which reads back as itself.
        if (Chance(50)) {
            expected.prolog.emplace_back(varnoki::xml::kDefaultDeclaration);
            return std::string(varnoki::xml::kDefaultDeclaration);
        }
        struct Pseudo {
            const char* name;
            std::string value;
        };
        std::vector<Pseudo> present;
        std::string version = "1.0", encoding;
        bool standalone = false;
        // version starts as 1.0 because the rebuilt form always names one; an absent encoding
        // stays empty and is left out of it.
        if (Chance(80)) present.push_back({"version", version = Chance(70) ? "1.0" : "1.1"});
        if (Chance(60)) present.push_back({"encoding", encoding = Chance(50) ? "iso-8859-1" : "Big5"});
        if (Chance(40)) {
            // YES counts as yes and is rebuilt lower case; no is dropped from the rebuilt form.
            const std::string value = Chance(50) ? (Chance(50) ? "yes" : "YES") : "no";
            standalone = value != "no";
            present.push_back({"standalone", value});
        }
        // Fisher-Yates shuffle: the pseudo-attributes may appear in any order, while the rebuilt
        // form always lists version, encoding, standalone.
        for (std::size_t i = present.size(); i > 1; --i) std::swap(present[i - 1], present[Below(i)]);

        // For example "<?XmL encoding = 'Big5'?>" is expected as <?xml version="1.0"
        // encoding="Big5"?>, and "<?xml?>" with nothing present as version 1.0 alone.
        std::string written = "<?" + CaseVariant("xml");
        for (const Pseudo& pseudo : present)
            written += Spaces(1) + CaseVariant(pseudo.name) + Spaces(0) + "=" + Spaces(0) + Quoted(pseudo.value);
        written += Spaces(0) + "?>";

        std::string rebuilt = "<?xml version=\"" + version + "\"";
        if (!encoding.empty()) rebuilt += " encoding=\"" + encoding + "\"";
        if (standalone) rebuilt += " standalone=\"yes\"";
        expected.prolog.push_back(rebuilt + "?>");
        return written;
    }

    // Kept as written. Quoted literals, comments and instructions of the internal subset hold "]", ">"
    // and quotes.
    std::string DocumentType() {
        std::string written = "<!" + CaseVariant("DOCTYPE") + " " + Name();
        if (Chance(50)) written += " SYSTEM \"a>b].dtd\"";
        if (Chance(60)) {
            static constexpr std::array<std::string_view, 5> kDeclarations = {
                "<!ELEMENT e ANY>", "<!ATTLIST e v CDATA \"]>\">", "<!-- ] > [ -->", "<!ENTITY x '>'>",
                "<?check don't ] > ?>"};
            written += " [";
            // Zero to three declarations, repeats allowed.
            for (std::size_t n = Below(4); n > 0; --n)
                written += Spaces(0) + std::string(kDeclarations[Below(kDeclarations.size())]);
            written += Spaces(0) + "]";
        }
        return written + Spaces(0) + ">";
    }

    void WriteElement(Element& element, int level) {
        // Counted on entry, so the limit checked in WriteContent covers this element and every one
        // written before it.
        ++elements_;
        element.name = Name();
        out_ += "<" + element.name;
        bool separated = false;  // a quoted value ends itself; the next attribute needs no blank
        for (std::size_t n = Below(4); n > 0; --n) {
            const std::string name = Name();
            const std::string value = Value();
            // The first attribute needs a white space byte after the element name; later ones may
            // follow a closing quote directly, as in a='1'b="2".
            out_ += Spaces(separated ? 0 : 1) + name + Spaces(0) + "=" + Spaces(0);
            // A value holds one kind of quote at most and is enclosed in the other.
            const bool single =
                value.find('"') != std::string::npos || (value.find('\'') == std::string::npos && Chance(50));
            out_ += single ? "'" + value + "'" : "\"" + value + "\"";
            element.AddAttribute(name, value);
            separated = true;
        }
        out_ += Spaces(0);
        // A quarter of elements close themselves and keep no text and no children.
        if (Chance(25)) {
            out_ += "/>";
            return;
        }
        out_ += ">";
        WriteContent(element, level);
        // The end tag may differ in ASCII case from the start tag and carry white space before
        // '>'.
        out_ += "</" + CaseVariant(element.name) + Spaces(0) + ">";
    }

    std::string Value() {
        std::string value = Characters(10, true);
        // A value with a double quote has its apostrophes turned into double quotes, so it never
        // holds both kinds: a'b"c becomes a"b"c, later enclosed in single quotes.
        if (value.find('"') != std::string::npos)
            for (char& c : value)
                if (c == '\'') c = '"';
        return value;
    }

    void WriteContent(Element& element, int level) {
        // Collects only what the reader keeps as text, the pieces and indents; comments,
        // instructions and CDATA go to out_ alone.
        std::string text;
        for (std::size_t n = Below(8); n > 0; --n) {
            // Nine cases: two give text, four a child when the limits allow and nothing otherwise,
            // one each a comment, instruction or CDATA section.
            switch (Below(9)) {
                case 0:
                case 1: {
                    const std::string piece = Characters(12, false);
                    text += piece;
                    out_ += piece;
                    break;
                }
                case 2:
                case 3:
                case 4:
                case 5:
                    if (level + 1 < kMaxLevels && elements_ < kMaxElements) {
                        // The program's own files put each child on its own indented line.
                        const std::string indent = Chance(50) ? "\r\n" + std::string(2 * (level + 1), ' ') : "";
                        // The indent is text to the reader as well: a grandchild of the root gets
                        // a line end and four blanks, later folded by ExpectedText.
                        text += indent;
                        out_ += indent;
                        // The reference from emplace_back stays valid through the call, since the
                        // recursion adds only to the child's own children.
                        WriteElement(element.children.emplace_back(), level + 1);
                    }
                    break;
                case 6:
                    out_ += Comment();
                    break;
                case 7:
                    out_ += Instruction();
                    break;
                default:
                    out_ += Cdata();
            }
        }
        // The text of all pieces is judged as one string, so leading white space is dropped only
        // before the first piece.
        element.text = ExpectedText(text);
    }

    void Epilogue() {
        out_ += Spaces(0);
        // Zero to two comments or instructions after the root, each followed by optional white
        // space.
        for (std::size_t n = Below(3); n > 0; --n) out_ += (Chance(50) ? Comment() : Instruction()) + Spaces(0);
    }

    // One engine for every choice, drawn in the order the bytes are written.
    std::mt19937 random_;
    // The bytes written so far; Run moves them into the result.
    std::string out_;
    int elements_ = 0;
};

}  // namespace

// A fresh Generator per call, so earlier calls never change what a seed gives.
GeneratedDocument GenerateDocument(std::uint32_t seed) { return Generator(seed).Run(); }

std::string ExpectedText(std::string_view written) {
    // For example "\r\n  a  b\t\tc  " gives "a b\t\tc ": tabs and line ends keep their count, and
    // input of white space alone gives an empty string.
    const std::size_t start = written.find_first_not_of(kWhitespace);
    std::string text;
    if (start == std::string_view::npos) return text;
    for (const char c : written.substr(start))
        if (c != ' ' || text.empty() || text.back() != ' ') text += c;
    return text;
}

std::string Printable(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            // A real line break follows each \n so a long document prints line by line;
            // backslashes are doubled so a written \xHH cannot pass for an escaped byte.
            shown += "\\n\n";
        } else if (c == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Four characters of \xHH and the terminating NUL.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}
