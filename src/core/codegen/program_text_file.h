#pragma once

// Program text files: plain Big5 bytes without byte order mark, CR LF after every line (the last one
// too). Reading accepts lines ended by CR LF, LF or CR and makes no test of the content.

#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnoki::codegen {

// The bytes of a program text file holding `lines`.
std::string ProgramTextFileBytes(std::span<const std::string> lines);

// Writes the file through a temporary one that replaces `path` only when every byte was written, so
// a failed save leaves the old file as it was. Raises varnoki::Error with the file name and the
// system's reason.
void WriteProgramTextFile(const QString& path, std::span<const std::string> lines);

// Raises varnoki::Error with the file name and the system's reason when the file cannot be read.
std::vector<std::string> ReadProgramTextFile(const QString& path);

// A program text file as the text pane takes it. Such files are Big5, but one written by another
// editor may be UTF-8: a file that is not Big5 text and is UTF-8 with characters beyond ASCII is
// converted to Big5 (a leading byte order mark dropped) when Big5 can hold every character.
struct LoadedProgramText {
    std::vector<std::string> lines;
    bool convertedFromUtf8 = false;
};
// Raises varnoki::Error as ReadProgramTextFile does, and for a UTF-8 file naming the line and the
// first character that Big5 cannot hold.
LoadedProgramText LoadProgramTextFile(const QString& path);

// The text pane's content as program text lines: an empty pane has none, and a line break at the
// very end starts no further line. Raises varnoki::Error naming the line and the character when a
// character cannot be held in Big5.
std::vector<std::string> EncodeProgramText(const QString& paneText);

}  // namespace varnoki::codegen
