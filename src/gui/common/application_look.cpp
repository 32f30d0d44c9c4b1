/*
 * Registers the compiled-in pictures, then makes the 12-pixel Ming face the application's default
 * widget font.
 */
#include "gui/common/application_look.h"

#include <QApplication>

#include "draw/fonts.h"
#include "gui/common/resources_init.h"

namespace varnoki::gui {

void PrepareApplicationLook() {
    InitResources();
    QApplication::setFont(draw::MingFont(12));
}

}  // namespace varnoki::gui
