/*
 * Registers the library's compiled resources through a helper outside the namespace.
 */
#include "draw/resources_init.h"

#include <QtGlobal>

static void InitResourcesOutsideNamespace() { Q_INIT_RESOURCE(draw); }

namespace varnoki::draw {

void InitResources() { InitResourcesOutsideNamespace(); }

}  // namespace varnoki::draw
