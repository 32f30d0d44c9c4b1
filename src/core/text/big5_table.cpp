#include "core/text/big5_table.h"

#include <iterator>

#include "core/text/big5.h"

namespace varnoki::text {
namespace {

// The codes whose character code page 950 gives to another code as well (A2CC and A451 are both 十):
// the converter turns the character back into the twin, so each of these gets a private-use code
// point of its own, in this order from kTwinCodeFirst.
constexpr std::uint16_t kTwinCodes[] = {0xA2CC, 0xA2CE, 0xF9E9, 0xF9EA, 0xF9EB, 0xF9F9, 0xF9FA, 0xF9FB, 0xF9FC, 0xF9FD};
static_assert(std::size(kTwinCodes) == kTwinCodeLast - kTwinCodeFirst + 1);
// The code whose character each twin shares, in the same order.
constexpr std::uint16_t kTwinPartners[] = {0xA451, 0xA4CA, 0xA2A5, 0xA2A6, 0xA2A7,
                                           0xA2A4, 0xA27E, 0xA2A1, 0xA2A2, 0xA2A3};
static_assert(std::size(kTwinPartners) == std::size(kTwinCodes));

}  // namespace

Big5Table::Big5Table() {
    for (unsigned row = 0; row < kCodePage950Leads; ++row) {
        const unsigned lead = kCodePage950FirstLead + row;
        unsigned column = 0;
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (!IsBig5Trail(static_cast<unsigned char>(trail))) continue;
            const char16_t code = kCodePage950[row][column++];
            if (code == 0) continue;
            const auto pair = static_cast<std::uint16_t>(lead << 8 | trail);
            decode_[pair] = code;
            encode_[code] = pair;
        }
    }
    char32_t twin = kTwinCodeFirst;
    for (std::uint16_t pair : kTwinCodes) {
        decode_[pair] = twin;
        encode_[twin++] = pair;
    }
}

char32_t TwinCharacter(char32_t code) {
    if (code < kTwinCodeFirst || code > kTwinCodeLast) return 0;
    return Big5Table::Get().Decode(kTwinPartners[code - kTwinCodeFirst]);
}

const Big5Table& Big5Table::Get() {
    static const Big5Table table;
    return table;
}

}  // namespace varnoki::text
