/*
 * Builds, sends and reads the framed messages of the board protocol over a ByteLink. EncodeFrame
 * and WriteFrame produce the wire form; ReadFrame takes the length byte, the data and three check
 * bytes under one deadline for the whole frame; SendFrame and ReceiveFrame add the one-byte accept
 * or reject answer. The Retrying forms repeat these up to kFrameAttempts times. A LinkError from
 * the link is never caught here, so it ends a retry loop at once.
 */
#include "core/download/frame.h"

#include <algorithm>
#include <cassert>

namespace varnoki::download {
namespace {

// One byte at 115200 baud (10 bits), rounded up.
constexpr std::chrono::microseconds kWireByteTime{87};

// The next byte, waiting at most `timeout` and never past `deadline`; a byte that has already
// arrived is taken even when the deadline has passed.
std::uint8_t ReceiveBefore(ByteLink& link, std::chrono::steady_clock::time_point deadline,
                           std::chrono::milliseconds timeout) {
    // Rounded up so 0.4 ms left becomes 1 ms, not 0; a passed deadline gives 0, taking only bytes
    // already there, and the wait never exceeds `timeout`.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return link.ReceiveByte(std::clamp(left, std::chrono::milliseconds(0), timeout));
}

}  // namespace

FrameCheck FrameChecksum(std::span<const std::uint8_t> data) {
    FrameCheck result;
    for (const std::uint8_t byte : data) {
        // The sum wraps modulo 65536.
        result.sum = static_cast<std::uint16_t>(result.sum + byte);
        result.check ^= byte;
    }
    return result;
}

std::vector<std::uint8_t> EncodeFrame(std::span<const std::uint8_t> data) {
    // Callers must keep `data` between 1 and 256 bytes; the assert checks this only when NDEBUG is
    // not defined.
    assert(!data.empty() && data.size() <= kMaxFrameData);
    const FrameCheck check = FrameChecksum(data);
    std::vector<std::uint8_t> wire;
    wire.reserve(data.size() + 4);
    wire.push_back(static_cast<std::uint8_t>(data.size()));  // 256 wraps to 0, as the format wants
    wire.insert(wire.end(), data.begin(), data.end());
    wire.push_back(static_cast<std::uint8_t>(check.sum & 0xFF));
    wire.push_back(static_cast<std::uint8_t>(check.sum >> 8));
    wire.push_back(check.check);
    return wire;
}

void WriteFrame(ByteLink& link, std::span<const std::uint8_t> data) {
    for (const std::uint8_t byte : EncodeFrame(data)) link.SendByte(byte);
}

ReadResult ReadFrame(ByteLink& link, FrameBuffer& buffer, std::chrono::milliseconds timeout) {
    const std::uint8_t lengthByte = link.ReceiveByte(timeout);
    // A length byte of 0 stands for 256, so 0 gives 256 and 72 gives 72.
    const int length = lengthByte == 0 ? kMaxFrameData : lengthByte;
    // A board that sends one byte just before each wait ends must not stretch one frame to
    // hundreds of time limits: the whole frame gets one limit beyond the time the line needs.
    const auto deadline = std::chrono::steady_clock::now() + timeout + (length + 3) * kWireByteTime;
    // A byte that does not come in time throws out of the frame; no partial frame is returned.
    for (int i = 0; i < length; ++i) buffer[static_cast<size_t>(i)] = ReceiveBefore(link, deadline, timeout);
    FrameCheck received;
    received.sum = ReceiveBefore(link, deadline, timeout);
    received.sum = static_cast<std::uint16_t>(received.sum | ReceiveBefore(link, deadline, timeout) << 8);
    received.check = ReceiveBefore(link, deadline, timeout);
    const FrameCheck computed = FrameChecksum(std::span(buffer.data(), static_cast<size_t>(length)));
    // Compared over exactly `length` bytes, so stale bytes further on in the buffer do not count.
    return {length, computed == received};
}

FrameStatus SendFrame(ByteLink& link, std::span<const std::uint8_t> data, std::chrono::milliseconds timeout) {
    WriteFrame(link, data);
    // Any byte other than kAccept counts as Bad, not only kReject.
    return link.ReceiveByte(timeout) == kAccept ? FrameStatus::Good : FrameStatus::Bad;
}

ReceiveResult ReceiveFrame(ByteLink& link, FrameBuffer& buffer, std::chrono::milliseconds timeout) {
    const ReadResult frame = ReadFrame(link, buffer, timeout);
    // Answered even when damaged, so the board knows to send the frame again.
    link.SendByte(frame.intact ? kAccept : kReject);
    return {frame.intact ? FrameStatus::Good : FrameStatus::Bad, frame.length};
}

RetryStatus SendFrameRetrying(ByteLink& link, std::span<const std::uint8_t> data, std::chrono::milliseconds timeout,
                              const RetryNotice& retrying) {
    for (int attempt = 1; attempt <= kFrameAttempts; ++attempt) {
        // The notice is given only before attempts 2 to kFrameAttempts.
        if (attempt > 1 && retrying) retrying(attempt);
        if (SendFrame(link, data, timeout) == FrameStatus::Good) return RetryStatus::Done;
    }
    return RetryStatus::GaveUp;
}

RetryReceiveResult ReceiveFrameRetrying(ByteLink& link, FrameBuffer& buffer, std::chrono::milliseconds timeout,
                                        const RetryNotice& retrying) {
    for (int attempt = 1; attempt <= kFrameAttempts; ++attempt) {
        if (attempt > 1 && retrying) retrying(attempt);
        const ReceiveResult frame = ReceiveFrame(link, buffer, timeout);
        if (frame.status == FrameStatus::Good) return {RetryStatus::Done, frame.length};
    }
    return {RetryStatus::GaveUp, 0};
}

}  // namespace varnoki::download
