/*
 * Plays the board's side of a download over any byte link. ServeOne walks numbered steps in order:
 * opening frame, board reply, header, go-ahead, then the data blocks. Each frame the host sends is
 * answered with an accept or reject byte. Deviations from the expected protocol are collected as
 * violation messages in the session rather than thrown. Fault options make the board reject
 * frames, corrupt replies, refuse, fall silent or hang up. Line wraps the link to count bytes and,
 * optionally, to pace them at serial speed.
 */
#include "testboard/test_board.h"

#include <algorithm>
#include <thread>

namespace varnoki::testboard {

using download::ByteLink;
using download::LinkError;

namespace {

// The board's own view of the protocol, written out here rather than taken from the transfer.
constexpr std::uint8_t kBoardAccept = 0x5A;
// The reject byte the board sends for a frame it will not take; the host's answers to board frames
// are compared with the same two values.
constexpr std::uint8_t kBoardReject = 0xA5;
// The opening frame must match these 7 bytes exactly.
const QByteArray kExpectedOpening("\x00\x54\x43\xE8\x03\x00\xFA", 7);
// The header frame's expected size, checked by CheckHeader.
constexpr int kHeaderBytes = 72;
// The announced length is split into blocks of this size, rounding up.
constexpr int kBlockBytes = 64;
// The shortest pause allowed between the board's answer to one block and the start of the next
// block.
constexpr std::chrono::milliseconds kLeastBlockPause{50};

// 10 bits (start, 8 data, stop) at 115200 baud.
constexpr std::chrono::nanoseconds kWireByteTime{86806};

const std::vector<std::uint8_t> kFirstReply = {'V', 'K', '0', '1'};
const std::vector<std::uint8_t> kGoAhead = {0xAA, 0xAA};
const std::vector<std::uint8_t> kRefusal = {0xAA, 0xAB};

QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')).toUpper(); }

}  // namespace

// The board's end of the line: counts what arrives, and at wire speed keeps one clock for the
// half-duplex line, so no byte is answered before the line could have carried it.
class TestBoard::Line final : public download::ByteLink {
public:
    Line(ByteLink& inner, bool wireSpeed) : inner_(inner), wireSpeed_(wireSpeed) {}

    // Sends and receives share busyUntil_, which models one half-duplex line. Each byte occupies
    // the line for one byte time after the later of now and the previous byte's end. Three sends
    // in a row therefore finish 1, 2 and 3 byte times after the first.
    void SendByte(std::uint8_t byte) override {
        if (wireSpeed_) {
            busyUntil_ = std::max(busyUntil_, std::chrono::steady_clock::now()) + kWireByteTime;
            std::this_thread::sleep_until(busyUntil_);
        }
        inner_.SendByte(byte);
    }
    std::uint8_t ReceiveByte(std::chrono::milliseconds timeout) override {
        const std::uint8_t byte = inner_.ReceiveByte(timeout);
        ++received_;
        // A received byte causes no sleep, but it marks the line busy, so an answer sent right
        // after it waits one byte time.
        if (wireSpeed_) busyUntil_ = std::max(busyUntil_, std::chrono::steady_clock::now()) + kWireByteTime;
        return byte;
    }
    void ClearLink() override { inner_.ClearLink(); }
    void Cancel() override { inner_.Cancel(); }

    // Takes a byte that has already arrived, if there is one, without waiting.
    bool TakeWaitingByte() {
        // A zero timeout makes this a poll. The byte is counted and then discarded. A Silent error
        // means nothing was waiting; any other error is passed on.
        try {
            ReceiveByte(std::chrono::milliseconds(0));
            return true;
        } catch (const LinkError& error) {
            if (error.kind() != LinkError::Kind::Silent) throw;
            return false;
        }
    }

    long long Received() const { return received_; }
    void ResetCount() { received_ = 0; }

private:
    ByteLink& inner_;
    const bool wireSpeed_;
    std::chrono::steady_clock::time_point busyUntil_;
    long long received_ = 0;
};

TestBoard::TestBoard(ByteLink& link, BoardOptions options)
    : line_(std::make_unique<Line>(link, options.wireSpeed)), options_(options) {}

TestBoard::~TestBoard() = default;

BoardSession TestBoard::ServeOne(std::chrono::milliseconds firstByteWait) {
    const BoardFaults& faults = options_.faults;
    const auto idle = options_.idleLimit;
    BoardSession session;
    // The count is restarted so that a Silent error can tell a host that never sent anything from
    // one that gave up partway.
    line_->ResetCount();
    try {
        CheckOpening(session, TakeFrame(session, 1, firstByteWait));
        GiveFrame(session, 2, kFirstReply);
        const QByteArray header = TakeFrame(session, 3, idle);
        CheckHeader(session, header);
        // The first two header bytes give the length, low byte first: 0x90 0x01 is 400, which
        // makes (400 + 63) / 64 = 7 blocks.
        session.announcedLength = header.size() < 2 ? 0 : std::uint8_t(header[0]) | std::uint8_t(header[1]) << 8;
        GiveFrame(session, 4, faults.refuseGoAhead ? kRefusal : kGoAhead);
        if (faults.refuseGoAhead) {
            session.end = BoardSession::End::Refused;
            return session;
        }
        const int blocks = (session.announcedLength + kBlockBytes - 1) / kBlockBytes;
        for (int block = 1; block <= blocks; ++block) {
            // The previous answer's time is taken before TakeFrame, because TakeFrame's own answer
            // overwrites lastBlockAnswered.
            const auto previousAnswer = session.lastBlockAnswered;
            const QByteArray data = TakeFrame(session, 5, idle);
            if (block > 1 && takenFrameStartedAt_ - previousAnswer < kLeastBlockPause) {
                session.violations.push_back(QStringLiteral("第%1塊數據在上一塊的應答之後不到%2毫秒就送來了")
                                                 .arg(block)
                                                 .arg(kLeastBlockPause.count()));
            }
            session.blockSizes.push_back(static_cast<int>(data.size()));
            session.image += data;
            // A hangUpAfterBlock that matches no block number means the board never hangs up.
            if (block == faults.hangUpAfterBlock) {
                // Drop the line once the next block is on its way, so the host is cut off in the
                // middle of it rather than before it has read the answer to this one.
                try {
                    // A timeout while waiting for the next block still ends the session as a
                    // hang-up.
                    line_->ReceiveByte(idle);
                } catch (const LinkError& error) {
                    if (error.kind() != LinkError::Kind::Silent) throw;
                }
                session.end = BoardSession::End::HangUp;
                return session;
            }
        }
        session.end = BoardSession::End::Completed;
    } catch (const LinkError& error) {
        // A Silent error with no bytes received means no host at all, so it is rethrown. After
        // some bytes, silence counts as the host giving up.
        if (error.kind() != LinkError::Kind::Silent || line_->Received() == 0) throw;
        session.end = BoardSession::End::Abandoned;
    }
    return session;
}

QByteArray TestBoard::TakeFrame(BoardSession& session, int step, std::chrono::milliseconds firstByteWait) {
    // StayQuiet never returns normally; it only ends with the exception that closes the session.
    if (QuietAt(step)) StayQuiet(firstByteWait);
    for (int attempt = 1;; ++attempt) {
        bool intact = false;
        // Only the first attempt gets the caller's wait; each retry waits the idle limit.
        const QByteArray frame = ReadHostFrame(attempt == 1 ? firstByteWait : options_.idleLimit, intact);
        // The start is kept from the first attempt only, so retried frames cannot hide a block
        // that came too soon.
        if (attempt == 1) takenFrameStartedAt_ = frameStartedAt_;
        // The first rejectSends frames are rejected even when intact: with 2, attempts 1 and 2 get
        // a reject and an intact attempt 3 is taken.
        const bool take = intact && attempt > options_.faults.rejectSends;
        CheckHostWaited(session, "在等控制板回答之前");
        Answer(session, take ? kBoardAccept : kBoardReject);
        if (take) {
            session.hostFrames.push_back(frame);
            return frame;
        }
    }
}

QByteArray TestBoard::ReadHostFrame(std::chrono::milliseconds firstByteWait, bool& intact) {
    const auto idle = options_.idleLimit;
    const std::uint8_t lengthByte = line_->ReceiveByte(firstByteWait);
    frameStartedAt_ = std::chrono::steady_clock::now();
    // A length byte of 0 stands for 256 data bytes, so every frame carries 1 to 256 bytes.
    const int length = lengthByte == 0 ? 256 : lengthByte;
    QByteArray data;
    std::uint16_t sum = 0;
    std::uint8_t check = 0;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t byte = line_->ReceiveByte(idle);
        data.append(static_cast<char>(byte));
        // The sum wraps at 16 bits and check is the XOR of the data: data 1, 2 gives sum 3 and
        // check 3.
        sum = static_cast<std::uint16_t>(sum + byte);
        check ^= byte;
    }
    const std::uint8_t sumLow = line_->ReceiveByte(idle);
    const std::uint8_t sumHigh = line_->ReceiveByte(idle);
    const std::uint8_t checkByte = line_->ReceiveByte(idle);
    // The frame is intact only when the low sum byte, the high sum byte and the XOR byte that
    // follow the data all match.
    intact = sumLow == (sum & 0xFF) && sumHigh == (sum >> 8) && checkByte == check;
    return data;
}

void TestBoard::Answer(BoardSession& session, std::uint8_t answer) {
    // Stamped before sending: the host cannot have the answer earlier, so a busy machine that delays
    // this thread can only make the host's pause look longer, never shorter than it was.
    session.lastBlockAnswered = std::chrono::steady_clock::now();
    line_->SendByte(answer);
}

void TestBoard::GiveFrame(BoardSession& session, int step, const std::vector<std::uint8_t>& data) {
    // A quiet step waits the idle limit for the host's first byte, because no caller-given wait
    // applies here.
    if (QuietAt(step)) StayQuiet(options_.idleLimit);
    std::uint16_t sum = 0;
    std::uint8_t check = 0;
    for (const std::uint8_t byte : data) {
        sum = static_cast<std::uint16_t>(sum + byte);
        check ^= byte;
    }
    for (int attempt = 1;; ++attempt) {
        CheckHostWaited(session, "在控制板送出自己的信息之前");
        line_->SendByte(static_cast<std::uint8_t>(data.size()));
        for (const std::uint8_t byte : data) line_->SendByte(byte);
        line_->SendByte(static_cast<std::uint8_t>(sum & 0xFF));
        line_->SendByte(static_cast<std::uint8_t>(sum >> 8));
        // For the first corruptReplies attempts, the check byte is inverted: with 1, the first
        // send carries a bad check and the second a good one.
        line_->SendByte(attempt <= options_.faults.corruptReplies ? static_cast<std::uint8_t>(~check) : check);
        const std::uint8_t answer = line_->ReceiveByte(options_.idleLimit);
        if (answer == kBoardAccept) return;
        // Any answer other than accept leads to a resend; an answer that is neither value is also
        // recorded as a violation.
        if (answer != kBoardReject) {
            session.violations.push_back(
                QStringLiteral("主機對控制板的信息回答了 %1，不是 5A 也不是 A5").arg(Hex(QByteArray(1, char(answer)))));
        }
    }
}

void TestBoard::CheckOpening(BoardSession& session, const QByteArray& frame) const {
    if (frame != kExpectedOpening) {
        // The whole received frame and the expected one are shown in hex in a single message.
        session.violations.push_back(QStringLiteral("開始信息是 %1，應該是 %2").arg(Hex(frame), Hex(kExpectedOpening)));
    }
}

void TestBoard::CheckHeader(BoardSession& session, const QByteArray& frame) const {
    if (frame.size() != kHeaderBytes) {
        session.violations.push_back(
            QStringLiteral("報頭信息有%1字節，應該是%2字節").arg(frame.size()).arg(kHeaderBytes));
    }
    // Bytes from index 2 on must equal their own index; bytes 0 and 1 hold the length. Only the
    // bytes both sizes share are compared, so a short header gives a size message and no
    // out-of-range reads.
    for (int i = 2; i < std::min<int>(frame.size(), kHeaderBytes); ++i) {
        if (std::uint8_t(frame[i]) != i) {
            session.violations.push_back(
                QStringLiteral("報頭信息的第%1字節是 %2，應該是 %3").arg(i).arg(std::uint8_t(frame[i])).arg(i));
        }
    }
}

void TestBoard::CheckHostWaited(BoardSession& session, const char* what) {
    // At most one early byte is taken per check, so a longer burst yields one message here.
    if (line_->TakeWaitingByte())
        session.violations.push_back(QStringLiteral("主機%1又送來了數據").arg(QString::fromUtf8(what)));
}

bool TestBoard::QuietAt(int step) const {
    // A negative silentAfterStep turns silence off; with 3, steps 4 and 5 are quiet.
    return options_.faults.silentAfterStep >= 0 && step > options_.faults.silentAfterStep;
}

// Takes whatever the host still sends, answering nothing, until it gives up.
void TestBoard::StayQuiet(std::chrono::milliseconds firstByteWait) {
    // The first byte gets the caller's wait and every later byte the idle limit. The endless loop
    // ends only with the receive error that the host's silence or a closed line produces.
    line_->ReceiveByte(firstByteWait);
    for (;;) line_->ReceiveByte(options_.idleLimit);
}

}  // namespace varnoki::testboard
