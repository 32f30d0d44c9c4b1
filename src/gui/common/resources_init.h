#pragma once

namespace varnoki::gui {

// Registers the windows' pictures (toolbar, palette, logo) and the help pages, which are compiled into
// this library, together with the drawing's own (draw::InitResources). The command-line tool carries
// none of them.
void InitResources();

}  // namespace varnoki::gui
