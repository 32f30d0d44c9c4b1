#pragma once

namespace varnoki::download {

// How a wait for received bytes ended.
enum class WaitEnd {
    Readable,  // there is something to read, or an error that the read will report
    Woken,     // another thread asked the wait to end
    Deadline
};

}  // namespace varnoki::download
