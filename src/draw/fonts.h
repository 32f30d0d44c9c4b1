#pragma once

#include <QFont>

namespace varnoki::draw {

// The Ming face the program is drawn in: 新細明體 where it exists, the free "AR PL UMing TW" otherwise,
// so Traditional Chinese renders the same way on Linux; the raw bytes of the Big5 codec in the
// program's own font, as boxed hex digits.
QFont MingFont(int pixelSize, bool bold = false);

}  // namespace varnoki::draw
