#include "common/application_look.h"

#include <QApplication>

#include "common/fonts.h"
#include "common/resources_init.h"

namespace varnoki::gui {

void PrepareApplicationLook() {
    InitResources();
    QApplication::setFont(MingFont(12));
}

}  // namespace varnoki::gui
