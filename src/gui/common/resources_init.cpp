/*
 * Registers the drawing library's compiled-in resources, then this library's own.
 */
#include "gui/common/resources_init.h"

#include <QtGlobal>

#include "draw/resources_init.h"

// Q_INIT_RESOURCE cannot be used inside a namespace.
static void InitResourcesOutsideNamespace() { Q_INIT_RESOURCE(gui); }

namespace varnoki::gui {

void InitResources() {
    draw::InitResources();
    InitResourcesOutsideNamespace();
}

}  // namespace varnoki::gui
