#pragma once

// The test board on the far end of a fresh pseudo-terminal, serving one transfer on its own
// thread; the program under test opens Device() as its serial port.

#include <thread>

#include "board_run.h"
#include "testboard/fd_link.h"
#include "testboard/pseudo_terminal.h"

namespace varnoki::download::testing {

using testboard::FdLink;
using testboard::PseudoTerminal;

class PtyBoard {
public:
    explicit PtyBoard(BoardOptions options = FastBoard(),
                      std::chrono::milliseconds firstByteWait = std::chrono::seconds(5))
        : boardLink_(pty_.BoardFd()), board_(boardLink_, options) {
        thread_ = std::thread([this, firstByteWait] {
            try {
                session_ = board_.ServeOne(firstByteWait);
            } catch (const LinkError&) {
                return;  // cancelled by the test, or the host went quiet
            }
            if (session_.end == BoardSession::End::HangUp) pty_.HangUp();
        });
    }
    ~PtyBoard() {
        boardLink_.Cancel();
        if (thread_.joinable()) thread_.join();
    }
    QString Device() const { return pty_.DevicePath(); }
    // Waits for the board to finish its session.
    const BoardSession& Session() {
        if (thread_.joinable()) thread_.join();
        return session_;
    }

private:
    PseudoTerminal pty_;
    FdLink boardLink_;
    TestBoard board_;
    BoardSession session_;
    std::thread thread_;
};

}  // namespace varnoki::download::testing
