#pragma once

namespace varnoki::draw {

// What the drawing itself needs (the robot picture, the font for bytes) is compiled into this library;
// a static library has to register it by hand.
void InitResources();

}  // namespace varnoki::draw
