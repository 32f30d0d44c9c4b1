#pragma once

// Where a jump or a call leads, by the generator's plain search: a reference is taken by the first
// definition, in chain order, whose name begins it (so "L1" defined before "L10" takes "L10"), and
// every reference to a name gets the line of the first definition equal to it regardless of
// letter case.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnoki::codegen {

// A label or subroutine name and where it is defined (a block's place in the chain).
struct NamedPlace {
    std::string name;
    std::size_t position;
};

// The definition that takes `reference`, or nullptr when none does.
const NamedPlace* TakerOf(std::string_view reference, const std::vector<NamedPlace>& names);

// Where the board goes for `definition`, one of `names`.
std::size_t NumberedPosition(const NamedPlace& definition, const std::vector<NamedPlace>& names);

}  // namespace varnoki::codegen
