/*
 * Resolves a reference in two steps. TakerOf takes the first definition whose name is a prefix of
 * the reference, comparing bytes exactly. NumberedPosition then gives the position of the first
 * definition equal to that one once ASCII letters are case-folded as Big5 text.
 */
#include "core/codegen/name_lookup.h"

#include <algorithm>

#include "core/text/big5.h"

namespace varnoki::codegen {

const NamedPlace* TakerOf(std::string_view reference, const std::vector<NamedPlace>& names) {
    const auto taker = std::find_if(names.begin(), names.end(),
                                    [&](const NamedPlace& name) { return reference.starts_with(name.name); });
    return taker == names.end() ? nullptr : &*taker;
}

std::size_t NumberedPosition(const NamedPlace& definition, const std::vector<NamedPlace>& names) {
    const text::Big5String folded = text::FoldAsciiCase(text::Big5View(definition.name));
    // `definition` is one of `names`, so the search always finds at least itself.
    return std::find_if(
               names.begin(), names.end(),
               [&](const NamedPlace& name) { return text::FoldAsciiCase(text::Big5View(name.name)) == folded; })
        ->position;
}

}  // namespace varnoki::codegen
