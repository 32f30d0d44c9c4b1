/*
 * Opens a raw pseudo-terminal pair, keeps the board's end for the test board, and holds the port
 * end itself. It records the port end's device name for the program under test. Closing the
 * board's end hangs up the port. Closing the held port end lets the board's end see a hang-up once
 * the program has closed the port too. The destructor closes whichever ends are still open.
 */
#include "testboard/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/error.h"

namespace varnoki::testboard {

PseudoTerminal::PseudoTerminal() {
    // Raw from the start: no echo, no line editing, every byte passed as it is.
    termios raw{};
    // cfmakeraw fills every terminal setting for raw mode, and openpty applies those settings to
    // the new pair.
    cfmakeraw(&raw);
    char name[256];
    if (openpty(&boardFd_, &portFd_, name, &raw, nullptr) != 0) {
        throw Error(std::string("openpty: ") + std::strerror(errno));
    }
    // Close-on-exec keeps a child process from inheriting the ends, since an inherited end would
    // keep the line open and delay the hang-up.
    fcntl(boardFd_, F_SETFD, FD_CLOEXEC);
    fcntl(portFd_, F_SETFD, FD_CLOEXEC);
    devicePath_ = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal() {
    HangUp();
    if (portFd_ >= 0) close(portFd_);
}

void PseudoTerminal::WaitForPortClosed(std::chrono::milliseconds limit) {
    if (portFd_ >= 0) close(portFd_);
    portFd_ = -1;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Rounding up turns, for example, 0.4 ms left into a 1 ms wait instead of 0, so the
        // deadline is never cut short.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd board{boardFd_, POLLIN, 0};
        const int ready = poll(&board, 1, static_cast<int>(left.count()));
        // An EINTR just polls again; any other poll failure ends the wait early without reporting
        // it.
        if (ready < 0 && errno != EINTR) return;
        // The board's end reports a hang-up once no one has the port end open.
        if (board.revents & (POLLHUP | POLLERR | POLLNVAL)) return;
        // Unread data would make poll return at once every time, so whatever the program still
        // sends is read and thrown away.
        if (board.revents & POLLIN) {
            char discard[256];
            if (read(boardFd_, discard, sizeof discard) < 0 && errno != EINTR) return;
        }
    }
}

void PseudoTerminal::HangUp() {
    // Repeated calls do nothing, so HangUp followed by the destructor closes the board's end only
    // once.
    if (boardFd_ < 0) return;
    close(boardFd_);
    boardFd_ = -1;
}

}  // namespace varnoki::testboard
