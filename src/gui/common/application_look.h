#pragma once

namespace varnoki::gui {

// What every window of the program expects of the application before it is made: the compiled-in
// pictures registered, and the Ming face at 12 px for every widget that chooses no font of its own.
// The program, its screenshot tools and its benchmarks all start with it, so they look alike.
void PrepareApplicationLook();

}  // namespace varnoki::gui
