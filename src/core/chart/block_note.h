#pragma once

// A block's note: a pupil's own words on why the block is there, for the next lesson or for the
// teacher. It is kept in the block's record as one more child, `note`, after the kind's own fields,
// so everything that carries records (documents, the clipboard, undo, the recovery copy, change
// tracking) carries notes too. The kind's fields are read by name, so nothing that reads them (the
// generator, the display text, the chart check) ever sees a note.

#include <string>
#include <string_view>

#include "core/chart/chart.h"
#include "core/chart/record.h"

namespace varnoki::chart {

inline constexpr std::string_view kNoteField = "note";

// The note as typed (Big5), empty when the record holds none.
std::string NoteOf(const Record& record);
// The note of a record text; empty when it holds none or cannot be read. Cheap for a record
// without a note, so a painter may ask it of every block.
std::string NoteOfRecord(std::string_view recordText);
// The note of an object of the chart (what a block's tooltip shows above its statements); empty
// for anything that is no block.
std::string NoteOfObject(const FlowObject& object);

// The record text with its note replaced by `note` (Big5); an empty note removes it. Every other
// child stays as it was. Raises xml::ParseError when the record cannot be read.
std::string WithNote(std::string_view recordText, std::string_view note);

// `rewritten` (a record the program has just written from a kind's fields) with the note that
// `previous` held, byte for byte as it was stored; `rewritten` alone when `previous` holds none or
// cannot be read.
std::string KeepNote(std::string_view previous, std::string_view rewritten);

// Sets the note of a block of the chart; false, with nothing changed, when `block` is no block or
// the note is the one it has. Raises xml::ParseError when the block's record cannot be read.
bool SetBlockNote(Chart& chart, ObjectId block, std::string_view note);

// The stored form of a note: EscapeValue, and also every control byte (line ends, tabs) and every
// blank that the reader would drop or merge (a leading one, one after another) as a character
// reference, so the note reads back exactly as typed.
std::string EscapeNote(std::string_view note);

}  // namespace varnoki::chart
