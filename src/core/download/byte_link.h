#pragma once

// The few operations the transfer needs from a connection to the board. The transfer engine talks
// only to this, so the same exchange runs over a serial port, a pseudo-terminal or an in-memory pair.

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/error.h"

namespace varnoki::download {

// Why a link operation ended without doing its job. The message is for the person at the screen, in
// the program's words; the system's own text (English, technical) is kept apart for the log.
class LinkError : public Error {
public:
    enum class Kind {
        Silent,     // no byte arrived before the time limit
        Cancelled,  // Cancel() was called
        PortFailed  // the port or the other end went away, or refused the operation
    };

    LinkError(Kind kind, const std::string& message, std::string systemText = {})
        : Error(message), kind_(kind), systemText_(std::move(systemText)) {}
    static LinkError Silent() { return {Kind::Silent, "等待數據超時"}; }
    static LinkError Cancelled() { return {Kind::Cancelled, "發送已取消"}; }
    static LinkError PortFailed(const std::string& message, std::string systemText = {}) {
        return {Kind::PortFailed, message, std::move(systemText)};
    }
    Kind kind() const { return kind_; }
    // What the system said, for the log only; empty when it said nothing.
    const std::string& SystemText() const { return systemText_; }

private:
    Kind kind_;
    std::string systemText_;
};

// The system's text behind `error`, when it is a LinkError that has one.
inline QString SystemTextOf(const std::exception& error) {
    const auto* link = dynamic_cast<const LinkError*>(&error);
    return link ? QString::fromStdString(link->SystemText()) : QString();
}

class ByteLink {
public:
    virtual ~ByteLink() = default;

    // Sends one byte and returns once it has left the port. Throws LinkError.
    virtual void SendByte(std::uint8_t byte) = 0;
    // Returns the next received byte, waiting at most `timeout` for it. Throws LinkError.
    virtual std::uint8_t ReceiveByte(std::chrono::milliseconds timeout) = 0;
    // Forgets every byte received so far and anything not yet sent.
    virtual void ClearLink() = 0;
    // Callable from any thread: the wait in progress and every later operation throw
    // LinkError::Kind::Cancelled.
    virtual void Cancel() = 0;
    // Asks to be told when the line goes away while no operation is running (a cable pulled between
    // two downloads). `lost` is called on the link's own thread, from that thread's event loop.
    // A link that cannot tell never calls it.
    virtual void WatchLine(std::function<void()> /*lost*/) {}
};

}  // namespace varnoki::download
