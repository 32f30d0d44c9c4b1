/*
 * Feeds malformed XML to ParseDocument and checks that each input is refused with a ParseError
 * whose offset lies within the input and whose message starts with a fixed prefix naming that same
 * offset. Refused performs that check for every test here, and the tests differ in where the bad
 * input comes from: a table of hand-made cases with their expected offset and wording, fixture
 * files, runaway nesting, every cut of a valid file, and random bytes. Random inputs that happen
 * to parse must instead survive a write, read and write unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/xml/reader.h"
#include "core/xml/writer.h"
#include "fixture.h"

using namespace varnoki::xml;

namespace {

// Parses and expects a ParseError whose message carries its offset; returns that error.
ParseError Refused(std::string_view input) {
    try {
        ParseDocument(input);
    } catch (const ParseError& error) {
        EXPECT_LE(error.offset(), input.size());
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("XML 格式錯誤（第 " + std::to_string(error.offset()) + " 字節）：")) << message;
        return error;
    }
    ADD_FAILURE() << "accepted: " << input;
    // Reached only after a failure is recorded; the dummy error lets callers keep checking offset
    // and message, which then fail as well.
    return ParseError("", 0);
}

}  // namespace

TEST(XmlErrors, MalformedInputsNameWhereAndWhat) {
    struct Case {
        const char* input;
        std::size_t offset;
        const char* says;
    };
    // offset is the byte the reader points at: in "<a><b></B></record>" the </B> closes <b>
    // regardless of case, and the error points at </record>, which starts at byte 10.
    const Case cases[] = {
        {"abc<a/>", 0, "根元素之前有無法識別的文本"},
        {"<a>text", 7, "找不到結束標記 </a>"},
        {"<a><b></B></record>", 10, "結束標記 </record> 與開始標記 <a> 不符"},
        {"<a x='1", 5, "屬性 x 的值缺少結束引號"},
        {"<a x=1/>", 5, "屬性 x 的值必須以引號括起"},
        {"<a x/>", 4, "屬性 x 缺少「=」"},
        {"<a =''/>", 3, "標記 <a 中有無效的字符"},
        {"<a/ >", 2, "「/」之後應為「>」"},
        {"<a><b", 3, "標記 <b 沒有結束"},
        {"<", 0, "標記沒有結束"},
        {"< a/>", 0, "缺少元素名稱"},
        {"<a><!-- x </a>", 3, "註釋沒有結束"},
        {"<a><![CDATA[ x </a>", 3, "CDATA 區段沒有結束"},
        {"<a><? x </a>", 3, "處理指令沒有結束"},
        {"<a><!ENTITY x></a>", 3, "元素內容中有無法識別的標記"},
        {"<a/>junk", 4, "根元素之後有多餘的內容"},
        {"<a/><b/>", 4, "根元素之後有多餘的內容"},
        {"<?xml version=1.0?><a/>", 0, "XML 宣告格式錯誤"},
        {"<?other?><a/>", 0, "根元素之前有無法識別的處理指令"},
        {"<!ELEMENT a ANY><a/>", 0, "根元素之前有無法識別的標記"},
        {"<a></a", 3, "結束標記 </a 沒有結束"},
        {"<!DOCTYPE a [<?x ]><a/>", 13, "處理指令沒有結束"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ParseError error = Refused(c.input);
        EXPECT_EQ(error.offset(), c.offset);
        EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
}

TEST(XmlErrors, BrokenFixturesAreRefused) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VARNOKI_TEST_DATA) + "/xml/malformed")) {
        SCOPED_TRACE(entry.path().filename().string());
        Refused(ReadFixture("malformed/" + entry.path().filename().string()));
        ++seen;
    }
    // Keeps an empty directory from passing with nothing read.
    EXPECT_GT(seen, 0);
}

TEST(XmlErrors, ValueWithLessThanSignMakesDocumentUnreadable) {
    const std::string document = ReadFixture("malformed/lt_in_value.lcs");
    EXPECT_EQ(Refused(document).offset(), document.find("</label>"));
}

TEST(XmlErrors, DeepNestingIsRefusedNotRecursed) {
    std::string nested;
    for (int i = 0; i < 10000; ++i) nested += "<record>";
    const ParseError error = Refused(nested);
    // Each "<record>" is 8 bytes, so the error lands at the start of the first tag past kMaxDepth
    // levels, and the message must carry the limit as the number 256.
    EXPECT_EQ(error.offset(), static_cast<std::size_t>(kMaxDepth) * 8);
    EXPECT_NE(std::string(error.what()).find("256"), std::string::npos);
}

TEST(XmlErrors, EveryCutInsideMarkupIsRefused) {
    const std::string whole =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<MERVANTO>\r\n  <record>\r\n    <CtrlNode "
        "type=\"11\">\r\n      <label>a b</label>\r\n    </CtrlNode>\r\n  </record>\r\n</MERVANTO>\r\n";
    const std::size_t declarationEnd = whole.find("?>") + 2;
    const std::size_t rootStart = whole.find("<MERVANTO>");
    const std::size_t rootEnd = whole.rfind('>') + 1;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::string_view prefix(whole.data(), length);
        // A cut is a whole document when empty, when it ends anywhere between the declaration and
        // the root's start tag, or once the root has closed; every other cut ends inside markup or
        // an open element.
        const bool complete = length == 0 || (length >= declarationEnd && length <= rootStart) || length >= rootEnd;
        if (complete) {
            EXPECT_NO_THROW(ParseDocument(prefix)) << length;
        } else {
            SCOPED_TRACE(length);
            Refused(prefix);
        }
    }
}

TEST(XmlErrors, RandomBytesGiveDocumentsOrParseErrors) {
    // Mostly markup characters, so the inputs reach deep into the reader instead of failing at once.
    static constexpr char kAlphabet[] = "<>/?!-[]='\" \r\nabAB&\x80\xFF:";
    // A fixed seed, so a failing input repeats on every run.
    std::mt19937 random(20240601);
    for (int round = 0; round < 20000; ++round) {
        std::string input(random() % 64, '\0');
        // The - 1 leaves out the terminating NUL that sizeof counts, so only the listed bytes are
        // drawn.
        for (char& c : input) c = kAlphabet[random() % (sizeof kAlphabet - 1)];
        try {
            // Whatever the reader accepts, the writer's output must read back to that same output.
            const std::string written = WriteDocument(ParseDocument(input));
            EXPECT_EQ(WriteDocument(ParseDocument(written)), written) << input;
        } catch (const ParseError&) {
        }
    }
}
