#include "draw/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "draw/resources_init.h"

namespace varnoki::draw {
namespace {

// No system font draws the private-use code points that the Big5 codec gives to raw bytes and to the
// twin codes; the font compiled into the program draws a raw byte as its hex digits in a box, so a
// pupil sees that a byte is there, and a twin code like its character.
QString ByteFontFamily() {
    static const QString family = [] {
        InitResources();
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/varnoki_bytes.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    return family;
}

}  // namespace

QFont MingFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("新細明體"), QStringLiteral("PMingLiU"), QStringLiteral("AR PL UMing TW"),
                      QStringLiteral("AR PL UMing"), ByteFontFamily()});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace varnoki::draw
