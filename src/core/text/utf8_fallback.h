#pragma once

// Files the program reads as Big5 (program texts, the voice word list) are sometimes saved as UTF-8 by
// another editor. Such a file is taken as UTF-8 only when it cannot be Big5 text, so a Big5 file is
// never misread.

#include <QString>
#include <optional>
#include <string_view>

namespace varnoki::text {

// The text of `bytes` when they hold characters beyond ASCII, are not plain Big5 and are valid UTF-8
// (a leading byte order mark dropped); otherwise nothing, and the bytes are Big5 as they stand.
std::optional<QString> DecodeUtf8InsteadOfBig5(std::string_view bytes);

}  // namespace varnoki::text
