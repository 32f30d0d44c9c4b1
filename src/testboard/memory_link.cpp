/*
 * Joins two ends through a pair of shared queues: each end reads its incoming queue and writes its
 * outgoing one. The pair crosses them, so one end's outgoing queue is the other end's incoming
 * queue. Shared ownership keeps a queue alive while either end exists. Cancel and HangUp act only
 * through the flag and the queues.
 */
#include "testboard/memory_link.h"

namespace varnoki::testboard {

using download::LinkError;
using download::ReceiveQueue;

namespace {

const char* const kHungUp = "連接已關閉";

}  // namespace

std::pair<std::unique_ptr<MemoryLink>, std::unique_ptr<MemoryLink>> MemoryLink::Pair() {
    auto aToB = std::make_shared<ReceiveQueue>();
    auto bToA = std::make_shared<ReceiveQueue>();
    // The first end reads bToA and writes aToB; the second end reads aToB and writes bToA.
    return {std::unique_ptr<MemoryLink>(new MemoryLink(bToA, aToB)),
            std::unique_ptr<MemoryLink>(new MemoryLink(aToB, bToA))};
}

MemoryLink::MemoryLink(std::shared_ptr<ReceiveQueue> incoming, std::shared_ptr<ReceiveQueue> outgoing)
    : incoming_(std::move(incoming)), outgoing_(std::move(outgoing)) {}

void MemoryLink::SendByte(std::uint8_t byte) {
    const char data = static_cast<char>(byte);
    // The flag is checked before every send, so a cancelled end refuses to send even while the
    // queue is open.
    if (cancelled_.load()) throw LinkError::Cancelled();
    // A Push that fails is reported as the line being hung up.
    if (!outgoing_->Push(std::string_view(&data, 1))) throw LinkError::PortFailed(kHungUp);
}

std::uint8_t MemoryLink::ReceiveByte(std::chrono::milliseconds timeout) {
    return incoming_->Pop(std::chrono::steady_clock::now() + timeout);
}

void MemoryLink::ClearLink() { incoming_->Clear(); }

void MemoryLink::Cancel() {
    cancelled_.store(true);
    // The flag only stops sends; interrupting the incoming queue is what reaches a receive that is
    // waiting in Pop on this end.
    incoming_->Interrupt();
}

void MemoryLink::HangUp() {
    // Both queues are closed, so each end sees the same closure message in both directions.
    incoming_->Close(kHungUp);
    outgoing_->Close(kHungUp);
}

}  // namespace varnoki::testboard
