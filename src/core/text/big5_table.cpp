#include "core/text/big5_table.h"

#include <iconv.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/text/big5.h"

namespace varnoki::text {
namespace {

// The codes whose character code page 950 gives to another code as well (A2CC and A451 are both 十):
// the converter turns the character back into the twin, so each of these gets a private-use code
// point of its own, in this order from kTwinCodeFirst.
constexpr std::uint16_t kTwinCodes[] = {0xA2CC, 0xA2CE, 0xF9E9, 0xF9EA, 0xF9EB, 0xF9F9, 0xF9FA, 0xF9FB, 0xF9FC, 0xF9FD};
static_assert(std::size(kTwinCodes) == kTwinCodeLast - kTwinCodeFirst + 1);

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

Converter Open(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw Error(std::string("iconv cannot convert ") + from + " to " + to);
    return Converter(cd);
}

// Converts `in` completely, or gives nothing.
std::optional<std::string> Convert(const Converter& cd, std::string_view in) {
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char buffer[16];
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return std::nullopt;
    return std::string(buffer, static_cast<size_t>(outPtr - buffer));
}

char32_t ReadUtf32(const std::string& le) {
    char32_t code = 0;
    for (int i = 3; i >= 0; --i) code = (code << 8) | static_cast<unsigned char>(le[static_cast<size_t>(i)]);
    return code;
}

}  // namespace

Big5Table::Big5Table() {
    const Converter toUnicode = Open("UTF-32LE", "CP950");
    const Converter toBig5 = Open("CP950", "UTF-32LE");
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (!IsBig5Trail(static_cast<unsigned char>(trail))) continue;
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<std::string> unicode = Convert(toUnicode, std::string_view(bytes, 2));
            if (!unicode || unicode->size() != 4) continue;
            const char32_t code = ReadUtf32(*unicode);
            // Only characters that come back as this very pair; the twins are added below.
            if (code >= 0x10000 || Convert(toBig5, *unicode) != std::string(bytes, 2)) continue;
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

const Big5Table& Big5Table::Get() {
    static const Big5Table table;
    return table;
}

}  // namespace varnoki::text
