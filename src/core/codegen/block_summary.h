#pragma once

// What a block does, in the words of the program it generates: the block's tooltip.

#include <QString>
#include <string_view>

namespace varnoki::codegen {

// The block's statements as the generator makes them, unquoted and joined by " / " ("FD 2000",
// "KEY 2 / PLAY 81A1C1"); for a melody block a second line with its notes in numbered musical
// notation. Empty for what is no block; a record that cannot be read says so.
QString StatementSummary(int shapeCode, std::string_view recordText);

// A melody's notes as numbered musical notation, one digit a note: the low octave with a dot below,
// the high one with a dot above, the top note with two, the rest 0, a note the range cannot give "?".
QString MelodyDigits(int range, std::string_view content);

}  // namespace varnoki::codegen
