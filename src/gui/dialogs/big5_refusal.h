#pragma once

#include <QString>

namespace varnoki::gui {

// Text typed into a dialog ends up in a chart as Big5: the message that refuses the first character
// Big5 cannot hold, or an empty string when all of it can be stored.
QString Big5Refusal(const QString& typed);

}  // namespace varnoki::gui
