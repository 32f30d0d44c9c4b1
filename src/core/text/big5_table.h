#pragma once

// The code page 950 character table behind the Big5 codec, with the ten twin codes given code points
// of their own so that every code maps to one code point and back.

#include <cstdint>

namespace varnoki::text {

class Big5Table {
public:
    // The code point of the pair lead * 256 + trail, or 0 when code page 950 has no character there.
    char32_t Decode(std::uint16_t pair) const { return decode_[pair]; }
    // The pair of a code point, or 0 when Big5 cannot hold it.
    std::uint16_t Encode(char32_t code) const { return code < 0x10000 ? encode_[code] : 0; }

    // Built once from the system's code page 950 converter.
    static const Big5Table& Get();

private:
    Big5Table();
    char32_t decode_[0x10000] = {};
    std::uint16_t encode_[0x10000] = {};
};

inline bool IsBig5Lead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
inline bool IsBig5Trail(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE); }

}  // namespace varnoki::text
