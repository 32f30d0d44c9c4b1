/*
 * Runs the host side of one download over a ByteLink: the opening frame, the board's first reply,
 * a 72-byte header with the image length, the board's go-ahead, then the image in kBlockSize
 * blocks, each sent as a frame with retries through frame.cpp. A Position records the step and
 * block under way. Any failure is turned into a TransferOutcome whose detail names where the
 * exchange stopped. A failure is either a step that used up its attempts, thrown as StepFailed, or
 * a LinkError from the link. RunExchange catches both kinds, so every path ends in an outcome
 * rather than an exception.
 */
#include "core/download/exchange.h"

#include <algorithm>
#include <span>
#include <thread>

#include "core/download/frame.h"

namespace varnoki::download {
namespace {

const QString kCancelledDetail = QStringLiteral("下載已取消");

// The steps in the order RunExchange enters them; Describe turns each into the place named in a
// failure message.
enum class Step { Opening, FirstReply, Header, GoAhead, Block };

// Where the exchange stood, for the failure message.
struct Position {
    Step step = Step::Opening;
    // The 1-based number of the block being sent, and the total; Describe reads them only in the
    // Block step.
    int block = 0;
    int blocks = 0;

    QString Describe() const {
        switch (step) {
            case Step::Opening:
                return QStringLiteral("開始信息");
            case Step::FirstReply:
                return QStringLiteral("控制板的應答信息");
            case Step::Header:
                return QStringLiteral("報頭信息");
            case Step::GoAhead:
                return QStringLiteral("控制板的許可信息");
            case Step::Block:
                return QStringLiteral("第%1塊數據（共%2塊）").arg(block).arg(blocks);
        }
        return {};
    }
};

// A step that gave up after its retries; carries the outcome up to RunExchange.
struct StepFailed {
    // Not derived from LinkError, so only the StepFailed handler in RunExchange takes it, and link
    // failures keep their own handler.
    TransferResult result;
};

// A give-up after kFrameAttempts rejections becomes FrameRejected; a LinkError (silence, cancel,
// port failure) passes straight through to RunExchange.
void Send(ByteLink& link, std::span<const std::uint8_t> data, std::chrono::milliseconds timeout,
          const RetrySink& retrying) {
    if (SendFrameRetrying(link, data, timeout, retrying) == RetryStatus::GaveUp)
        throw StepFailed{TransferResult::FrameRejected};
}

// Returns the data length of the intact frame now at the start of `buffer`; every attempt damaged
// ends the step as BadBoardFrame.
int Receive(ByteLink& link, FrameBuffer& buffer, std::chrono::milliseconds timeout, const RetrySink& retrying) {
    const RetryReceiveResult frame = ReceiveFrameRetrying(link, buffer, timeout, retrying);
    if (frame.status == RetryStatus::GaveUp) throw StepFailed{TransferResult::BadBoardFrame};
    return frame.length;
}

// Whole and fractional seconds, e.g. 2500 ms gives "2.5" and 3000 ms gives "3".
QString Seconds(std::chrono::milliseconds timeout) { return QString::number(timeout.count() / 1000.0); }

// `linkMessage` is used only for PortFailed; results not listed, such as Succeeded or NoGoAhead,
// get an empty detail.
QString FailureDetail(TransferResult result, const Position& at, std::chrono::milliseconds timeout,
                      const QString& linkMessage) {
    switch (result) {
        case TransferResult::BoardSilent:
            return QStringLiteral("控制板在%1秒內沒有回應（%2），請檢查連接和電源")
                .arg(Seconds(timeout), at.Describe());
        case TransferResult::FrameRejected:
            return QStringLiteral("控制板連續%1次拒收%2").arg(kFrameAttempts).arg(at.Describe());
        case TransferResult::BadBoardFrame:
            return QStringLiteral("%1連續%2次校驗錯誤").arg(at.Describe()).arg(kFrameAttempts);
        case TransferResult::PortFailed:
            return QStringLiteral("%1（%2）").arg(linkMessage, at.Describe());
        case TransferResult::Cancelled:
            return kCancelledDetail;
        default:
            return {};
    }
}

TransferResult ResultOf(LinkError::Kind kind) {
    switch (kind) {
        case LinkError::Kind::Silent:
            return TransferResult::BoardSilent;
        case LinkError::Kind::Cancelled:
            return TransferResult::Cancelled;
        case LinkError::Kind::PortFailed:
            break;
    }
    return TransferResult::PortFailed;
}

}  // namespace

// Each byte first gets its own index, then bytes 0 and 1 are overwritten with the length, low byte
// first: 1000 (0x03E8) gives E8 03 followed by 2, 3 … 71. Only the low 16 bits survive, so larger
// images must be refused before this is used.
std::array<std::uint8_t, 72> HeaderFrame(qsizetype imageLength) {
    std::array<std::uint8_t, 72> header;
    for (size_t i = 0; i < header.size(); ++i) header[i] = static_cast<std::uint8_t>(i);
    header[0] = static_cast<std::uint8_t>(imageLength & 0xFF);
    header[1] = static_cast<std::uint8_t>((imageLength >> 8) & 0xFF);
    return header;
}

// Rounds up: 130 bytes give (130 + 63) / 64 = 3 blocks, 0 bytes give 0 blocks.
int BlockCount(qsizetype imageLength) { return static_cast<int>((imageLength + kBlockSize - 1) / kBlockSize); }

std::chrono::microseconds ExchangeFloor(qsizetype imageLength) {
    const qsizetype blocks = BlockCount(imageLength);
    // Every host frame carries 4 bytes beyond its data (length, two sum bytes, check): 7 + 4 for
    // the opening, 72 + 4 for the header, the image plus 4 per block.
    const qsizetype hostBytes = (7 + 4) + (72 + 4) + imageLength + 4 * blocks + 2;  // + answers to 2 board frames
    const qsizetype boardBytes = 2 + blocks + (4 + 4) + (2 + 4);                    // answers, first reply, go-ahead
    // For 1000 bytes: 16 blocks, host 1153 bytes, board 32, so 1185 × 10 × 1000000 / 115200 =
    // 102864 µs, plus 16 × 50 ms = 902864 µs in all.
    const auto wire = std::chrono::microseconds((hostBytes + boardBytes) * 10 * 1000000 / 115200);
    return wire + blocks * std::chrono::duration_cast<std::chrono::microseconds>(kBlockPause);
}

std::optional<TransferOutcome> RefuseTooLarge(qsizetype imageLength) {
    // Exactly 65535 bytes still fits.
    if (imageLength <= kMaxImageLength) return std::nullopt;
    return MakeOutcome(TransferResult::TooLarge, imageLength,
                       QStringLiteral("程序太大，最多只能下載%1字節").arg(kMaxImageLength));
}

TransferOutcome CancelledOutcome(qsizetype imageLength) {
    return MakeOutcome(TransferResult::Cancelled, imageLength, kCancelledDetail);
}

TransferOutcome RunExchange(ByteLink& link, const QByteArray& image, std::chrono::milliseconds timeout,
                            const ProgressSink& progress, const RetrySink& retrying) {
    // Refused before ClearLink, so the link is left as it was.
    if (auto refused = RefuseTooLarge(image.size())) return *refused;
    const qsizetype length = image.size();
    Position at{Step::Opening, 0, BlockCount(length)};
    try {
        // Drops leftovers so that the byte read as the board's answer to the opening frame really
        // came after it.
        link.ClearLink();
        Send(link, kOpeningMessage, timeout, retrying);
        progress(QStringLiteral("1"));

        // The step is set before each phase starts, so a failure thrown inside it is described by
        // that phase.
        at.step = Step::FirstReply;
        // One buffer serves both board frames; the first reply's content is never examined.
        FrameBuffer reply;
        Receive(link, reply, timeout, retrying);
        progress(QStringLiteral("2"));

        at.step = Step::Header;
        Send(link, HeaderFrame(length), timeout, retrying);
        progress(QStringLiteral("3"));

        at.step = Step::GoAhead;
        // Only this reply's own bytes count: a short reply must not pass on what the first one left.
        const int replyLength = Receive(link, reply, timeout, retrying);
        progress(QStringLiteral("4"));
        // Only a reply of at least 2 bytes starting AA AA lets blocks go; otherwise the exchange
        // ends as NoGoAhead with no detail and no block sent.
        if (replyLength < 2 || reply[0] != 0xAA || reply[1] != 0xAA)
            return MakeOutcome(TransferResult::NoGoAhead, length);

        at.step = Step::Block;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.constData());
        for (at.block = 1; at.block <= at.blocks; ++at.block) {
            // For a 130-byte image, block 3 starts at 128 and carries min(64, 2) = 2 bytes.
            const qsizetype offset = qsizetype(at.block - 1) * kBlockSize;
            Send(link, std::span(bytes + offset, static_cast<size_t>(std::min<qsizetype>(kBlockSize, length - offset))),
                 timeout, retrying);
            progress(QStringLiteral("5:%1").arg(at.block));
            // The pause follows every block, the last one included, as ExchangeFloor assumes.
            std::this_thread::sleep_for(kBlockPause);
        }
        return MakeOutcome(TransferResult::Succeeded, length);
    } catch (const StepFailed& failure) {
        return MakeOutcome(failure.result, length, FailureDetail(failure.result, at, timeout, {}));
    } catch (const LinkError& error) {
        const TransferResult result = ResultOf(error.kind());
        TransferOutcome outcome =
            MakeOutcome(result, length, FailureDetail(result, at, timeout, QString::fromUtf8(error.what())));
        // Only link failures carry system text; step failures leave it empty.
        outcome.systemText = SystemTextOf(error);
        return outcome;
    }
}

}  // namespace varnoki::download
