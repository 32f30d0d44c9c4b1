/*
 * Tests the frame layer: EncodeFrame and FrameChecksum, HeaderFrame, SendFrame and ReceiveFrame
 * with their one-byte answers, the retrying wrappers that allow eleven attempts, and ReadFrame's
 * bound on a whole frame. As the expected bytes show, a frame on the wire is a length byte, the
 * data, a 16-bit sum sent low byte first and one check byte. Most tests script the board's side
 * with ScriptedLink. The last one uses TricklingLink, which delays each byte, to time a slow
 * frame.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "core/download/exchange.h"
#include "core/download/frame.h"
#include "scripted_link.h"

using namespace varnoki::download;
using varnoki::download::testing::ScriptedLink;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::chrono::milliseconds kWait{10};

}  // namespace

TEST(Frame, OpeningMessageOnTheWire) {
    // Length 7, the seven message bytes, their sum 0x027C sent as 7C 02, then the check byte.
    EXPECT_EQ(EncodeFrame(kOpeningMessage), (Bytes{0x07, 0x00, 0x54, 0x43, 0xE8, 0x03, 0x00, 0xFA, 0x7C, 0x02, 0x06}));
}

TEST(Frame, HeaderFrameCarriesTheLengthThenThePositions) {
    // The header data is 72 bytes: the length low byte first (34 12 for 0x1234), then bytes each
    // equal to their own index. Data byte 71 therefore sits at wire offset 72 as 0x47.
    const auto header = HeaderFrame(0x1234);
    const Bytes wire = EncodeFrame(header);
    ASSERT_EQ(wire.size(), 76u);
    EXPECT_EQ(wire[0], 0x48);
    EXPECT_EQ(Bytes(wire.begin() + 1, wire.begin() + 6), (Bytes{0x34, 0x12, 0x02, 0x03, 0x04}));
    EXPECT_EQ(wire[72], 0x47);
    EXPECT_EQ(HeaderFrame(0)[0], 0);
    EXPECT_EQ(HeaderFrame(0)[1], 0);
    EXPECT_EQ(HeaderFrame(65535)[1], 0xFF);
}

TEST(Frame, A256ByteFrameHasLengthByteZero) {
    Bytes data(256, 0xFF);
    // 256 × 0xFF is 0xFF00 and the check byte is 0. The length byte keeps only the low 8 bits of
    // 256, so the frame starts with 0 and is 1 + 256 + 3 = 260 bytes long.
    EXPECT_EQ(FrameChecksum(data), (FrameCheck{256 * 0xFF, 0x00}));
    EXPECT_EQ(EncodeFrame(data).front(), 0);
    EXPECT_EQ(EncodeFrame(data).size(), 260u);
}

// The answer bytes are the board's: written out here, not taken from the code under test.
TEST(SendFrame, TheBoardAcceptsWith5AAndAnythingElseIsARejection) {
    for (const auto& [answer, expected] :
         {std::pair{std::uint8_t(0x5A), FrameStatus::Good}, std::pair{std::uint8_t(0xA5), FrameStatus::Bad},
          std::pair{std::uint8_t(0x00), FrameStatus::Bad}}) {
        ScriptedLink link;
        link.Add({answer});
        // SendFrame writes the whole frame: {3, 1, 2, 3}, the sum 6 as 06 00, and check byte 0. It
        // then reads one answer byte, and only 0x5A counts as Good.
        EXPECT_EQ(SendFrame(link, Bytes{1, 2, 3}, kWait), expected);
        EXPECT_EQ(link.sent, (Bytes{3, 1, 2, 3, 6, 0, 0}));
    }
}

TEST(ReceiveFrame, A256ByteFrameFromTheBoard) {
    Bytes data(256);
    std::iota(data.begin(), data.end(), 0);
    ScriptedLink link;
    link.AddFrame(data);
    FrameBuffer buffer{};
    const ReceiveResult result = ReceiveFrame(link, buffer, kWait);
    EXPECT_EQ(result.status, FrameStatus::Good);
    EXPECT_EQ(result.length, 256);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin()));
    // The length comes back as 256 although the length byte on the wire was 0, and the good frame
    // is answered with a single 0x5A.
    EXPECT_EQ(link.sent, Bytes{0x5A});
}

TEST(ReceiveFrame, DamagedFrameIsRejectedAndReadAgain) {
    ScriptedLink link;
    // Three copies of one frame each have one of their last three bytes flipped, followed by an
    // intact copy. Each damaged copy is answered with 0xA5 and read again, and the fourth is
    // answered with 0x5A.
    for (const int damaged : {1, 2, 3}) {  // sum low, sum high, check byte
        Bytes wire = EncodeFrame(Bytes{0xAA, 0xAA});
        wire[wire.size() - size_t(damaged)] ^= 0x01;
        link.script.insert(link.script.end(), wire.begin(), wire.end());
    }
    link.AddFrame({0xAA, 0xAA});
    FrameBuffer buffer{};
    const RetryReceiveResult result = ReceiveFrameRetrying(link, buffer, kWait);
    EXPECT_EQ(result.status, RetryStatus::Done);
    EXPECT_EQ(result.length, 2);
    EXPECT_EQ(link.sent, (Bytes{0xA5, 0xA5, 0xA5, 0x5A}));
}

TEST(Retrying, GivesUpAfterElevenAttemptsAndNotBefore) {
    {
        ScriptedLink link;
        for (int i = 0; i < 10; ++i) link.Add({kReject});
        link.Add({kAccept});
        EXPECT_EQ(SendFrameRetrying(link, Bytes{9}, kWait), RetryStatus::Done);
        // Ten rejections and then an accept mean eleven sends of a 5-byte frame: length, data, two
        // sum bytes and the check byte.
        EXPECT_EQ(link.sent.size(), 11u * 5);
    }
    {
        ScriptedLink link;
        for (int i = 0; i < 11; ++i) link.Add({kReject});
        link.Add({kAccept});
        EXPECT_EQ(SendFrameRetrying(link, Bytes{9}, kWait), RetryStatus::GaveUp);
        EXPECT_EQ(link.script.size(), 1u);  // the twelfth answer is never asked for
    }
    {
        ScriptedLink link;
        Bytes bad = EncodeFrame(Bytes{1});
        bad.back() ^= 0xFF;
        for (int i = 0; i < 11; ++i) link.script.insert(link.script.end(), bad.begin(), bad.end());
        FrameBuffer buffer{};
        EXPECT_EQ(ReceiveFrameRetrying(link, buffer, kWait).status, RetryStatus::GaveUp);
        // Each of the eleven damaged frames is answered with kReject, and then the receive gives
        // up.
        EXPECT_EQ(link.sent, Bytes(11, kReject));
    }
}

TEST(ReceiveFrame, SilenceInsideAFrameIsReported) {
    ScriptedLink link;
    link.Add({5, 1, 2});  // announces 5 data bytes, sends 2
    FrameBuffer buffer{};
    try {
        ReceiveFrame(link, buffer, kWait);
        FAIL() << "no error";
    } catch (const LinkError& error) {
        EXPECT_EQ(error.kind(), LinkError::Kind::Silent);
    }
}

namespace {

// A board that sends each byte `gap` after the last one, and is silent for good once a wait is
// shorter than that.
class TricklingLink final : public ByteLink {
public:
    TricklingLink(Bytes bytes, std::chrono::milliseconds gap) : bytes_(std::move(bytes)), gap_(gap) {}
    void SendByte(std::uint8_t) override {}
    // A read whose timeout is shorter than the gap, or that finds no bytes left, sleeps the whole
    // timeout and then throws Silent.
    std::uint8_t ReceiveByte(std::chrono::milliseconds timeout) override {
        if (timeout < gap_ || next_ == bytes_.size()) {
            std::this_thread::sleep_for(timeout);
            throw LinkError::Silent();
        }
        std::this_thread::sleep_for(gap_);
        return bytes_[next_++];
    }
    void ClearLink() override {}
    void Cancel() override {}

private:
    Bytes bytes_;
    std::chrono::milliseconds gap_;
    size_t next_ = 0;
};

}  // namespace

TEST(ReadFrame, AFrameThatTricklesInIsBoundedAsAWholeNotOnlyByteByByte) {
    using namespace std::chrono_literals;
    const Bytes wire = EncodeFrame(Bytes(10, 0x41));  // 14 bytes
    {
        // Every byte comes well within the limit, but the frame takes 14 of them.
        TricklingLink link(wire, 30ms);
        FrameBuffer buffer{};
        try {
            // ReadFrame must count the 100 ms against the whole frame: 14 gaps of 30 ms take 420
            // ms.
            ReadFrame(link, buffer, 100ms);
            ADD_FAILURE() << "a frame 14 gaps long was read within one limit";
        } catch (const LinkError& error) {
            EXPECT_EQ(error.kind(), LinkError::Kind::Silent);
        }
    }
    {
        // The same frame at a steady pace well inside its limit, with room for a busy machine.
        TricklingLink link(wire, 2ms);
        FrameBuffer buffer{};
        // 14 × 2 ms = 28 ms against a 1000 ms limit, so the frame is read intact with its 10 data
        // bytes.
        const ReadResult frame = ReadFrame(link, buffer, 1000ms);
        EXPECT_TRUE(frame.intact);
        EXPECT_EQ(frame.length, 10);
    }
}
