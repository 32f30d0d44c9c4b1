#include "gui/common/application_look.h"

#include <QApplication>

#include "gui/common/fonts.h"
#include "gui/common/resources_init.h"

namespace varnoki::gui {

void PrepareApplicationLook() {
    InitResources();
    QApplication::setFont(MingFont(12));
}

}  // namespace varnoki::gui
