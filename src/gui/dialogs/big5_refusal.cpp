/*
 * Asks the Big5 encoder for the first character it cannot hold and names only that one character
 * in the refusal.
 */
#include "gui/dialogs/big5_refusal.h"

#include "core/text/big5.h"

namespace varnoki::gui {

QString Big5Refusal(const QString& typed) {
    const std::optional<char32_t> unencodable = text::FirstUnencodable(typed);
    if (!unencodable) return {};
    return QStringLiteral("「%1」這個字符無法存入流程圖，請改用其他字符。").arg(QString::fromUcs4(&*unencodable, 1));
}

}  // namespace varnoki::gui
