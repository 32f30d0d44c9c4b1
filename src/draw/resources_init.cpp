#include "draw/resources_init.h"

#include <QtGlobal>

static void InitResourcesOutsideNamespace() { Q_INIT_RESOURCE(resources); }

namespace varnoki::draw {

void InitResources() { InitResourcesOutsideNamespace(); }

}  // namespace varnoki::draw
