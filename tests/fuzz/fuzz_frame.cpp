// Frames from the board. The input is everything the board sends; the host reads frame after frame
// and answers each. Property: a frame is accepted (answered 5A) exactly when its sum and check byte,
// computed here on their own, match its data; otherwise it is answered A5. Reading never runs past
// what was sent and never fails in any other way than running out of bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/download/frame.h"
#include "fuzz_check.h"

using namespace varnoki::download;
using varnoki::fuzz::Require;

namespace {

class BytesFromBoard final : public ByteLink {
public:
    explicit BytesFromBoard(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    void SendByte(std::uint8_t byte) override { answers.push_back(byte); }
    std::uint8_t ReceiveByte(std::chrono::milliseconds) override {
        if (next_ == bytes_.size()) throw LinkError::Silent();
        return bytes_[next_++];
    }
    void ClearLink() override {}
    void Cancel() override {}
    std::size_t Taken() const { return next_; }

    std::vector<std::uint8_t> answers;

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> wire(data, size);
    BytesFromBoard link(wire);
    FrameBuffer buffer;
    for (;;) {
        const std::size_t start = link.Taken();
        ReceiveResult frame;
        try {
            frame = ReceiveFrame(link, buffer, std::chrono::milliseconds(1000));
        } catch (const LinkError& error) {
            Require(error.kind() == LinkError::Kind::Silent, "only running out of bytes ends the reading");
            return 0;
        }
        const int length = wire[start] == 0 ? 256 : wire[start];
        Require(frame.length == length && link.Taken() == start + std::size_t(length) + 4,
                "a frame is its length byte, its data and three check bytes");
        std::uint16_t sum = 0;
        std::uint8_t check = 0;
        for (int i = 0; i < length; ++i) {
            const std::uint8_t byte = wire[start + 1 + std::size_t(i)];
            Require(buffer[std::size_t(i)] == byte, "the buffer holds the frame's data");
            sum = static_cast<std::uint16_t>(sum + byte);
            check ^= byte;
        }
        const std::size_t tail = start + 1 + std::size_t(length);
        const bool intact = wire[tail] == (sum & 0xFF) && wire[tail + 1] == (sum >> 8) && wire[tail + 2] == check;
        Require((frame.status == FrameStatus::Good) == intact, "a frame is accepted exactly when its checks match");
        Require(link.answers.back() == (intact ? 0x5A : 0xA5), "an intact frame is answered 5A, any other A5");
    }
}
