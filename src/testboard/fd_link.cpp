/*
 * Moves bytes over a caller-owned descriptor. Calls interrupted by a signal are retried, and an
 * end of file or any other failure becomes a PortFailed link error. ReadArrived pushes up to 256
 * bytes at a time into the receive queue.
 */
#include "testboard/fd_link.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varnoki::testboard {

using download::LinkError;
using download::ReceiveQueue;

namespace {

[[noreturn]] void ThrowClosed(int error) {
    // An error of 0 stands for the end of file that read reports when the other end is closed.
    throw LinkError::PortFailed(error == 0 ? std::string("連接已關閉")
                                           : std::string("連接錯誤：") + std::strerror(error));
}

}  // namespace

void FdLink::SendByte(std::uint8_t byte) {
    ThrowIfCancelled();
    // Repeats until the single byte is written; an EINTR or a zero-byte write simply tries again.
    for (;;) {
        const ssize_t written = write(fd_, &byte, 1);
        if (written == 1) return;
        if (written < 0 && errno != EINTR) ThrowClosed(errno);
    }
}

void FdLink::ClearLink() {
    DropReceived();
    // Drops bytes already queued here, then discards what the terminal still holds in both
    // directions.
    tcflush(fd_, TCIOFLUSH);
}

void FdLink::ReadArrived(ReceiveQueue& queue) {
    char buffer[256];
    ssize_t count;
    do count = read(fd_, buffer, sizeof buffer);
    while (count < 0 && errno == EINTR);
    // EAGAIN means nothing can be read right now, so the call returns without pushing anything and
    // without failing.
    if (count < 0 && errno == EAGAIN) return;
    if (count <= 0) ThrowClosed(count == 0 ? 0 : errno);
    queue.Push(std::string_view(buffer, static_cast<size_t>(count)));
}

}  // namespace varnoki::testboard
