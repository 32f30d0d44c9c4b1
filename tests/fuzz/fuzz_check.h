#pragma once

// What a fuzz target does when its property fails: say which and what it met, then stop so that
// libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace varnoki::fuzz {

inline void Require(bool holds, const char* property, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n%.*s\n", property, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace varnoki::fuzz
