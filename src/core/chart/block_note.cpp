#include "core/chart/block_note.h"

#include <algorithm>

#include "core/chart/kind_table.h"
#include "core/error.h"
#include "core/xml/tree.h"

namespace varnoki::chart {
namespace {

bool IsNote(const xml::Element& element) { return xml::NamesEqual(element.name, kNoteField); }

// Whether the text has a tag named like a note. Values cannot hold "<", so a record without one
// has no note, and most records are answered without being read.
bool MayHoldNote(std::string_view text) {
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1))
        if (xml::NamesEqual(text.substr(at + 1, kNoteField.size()), kNoteField)) return true;
    return false;
}

void AppendReference(unsigned char byte, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "&#x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
    out += ';';
}

}  // namespace

std::string NoteOf(const Record& record) {
    const xml::Element* note = record.Root().FindChild(kNoteField);
    return note ? UnescapeValue(note->text) : std::string();
}

std::string NoteOfRecord(std::string_view recordText) {
    if (!MayHoldNote(recordText)) return {};
    try {
        return NoteOf(Record::Parse(recordText));
    } catch (const Error&) {
        return {};
    }
}

std::string NoteOfObject(const FlowObject& object) {
    if (!KindOf(object)) return {};
    return NoteOfRecord(object.customData);
}

std::string WithNote(std::string_view recordText, std::string_view note) {
    xml::Element root = Record::Parse(recordText).Root();
    std::erase_if(root.children, IsNote);
    if (!note.empty()) root.AddChild(std::string(kNoteField), EscapeNote(note));
    return WriteRecordElement(root);
}

std::string KeepNote(std::string_view previous, std::string_view rewritten) {
    if (!MayHoldNote(previous)) return std::string(rewritten);
    std::string kept;
    try {
        // The record stays alive while its note is read.
        const Record record = Record::Parse(previous);
        const xml::Element* note = record.Root().FindChild(kNoteField);
        if (!note || note->text.empty()) return std::string(rewritten);
        kept = note->text;
    } catch (const Error&) {
        return std::string(rewritten);
    }
    xml::Element root = Record::Parse(rewritten).Root();
    root.AddChild(std::string(kNoteField), std::move(kept));
    return WriteRecordElement(root);
}

bool SetBlockNote(Chart& chart, ObjectId block, std::string_view note) {
    const FlowObject* object = chart.Flow().Find(block);
    const std::optional<Kind> kind = object && chart.IsBlock(block) ? KindOf(*object) : std::nullopt;
    if (!kind) return false;
    // An empty record has no root to hang the note on; the block's own default is what it stands for.
    const std::string current = object->customData.empty() ? BuildDefaultRecord(*kind) : object->customData;
    std::string updated = WithNote(current, note);
    if (updated == object->customData) return false;
    chart.SetBlockRecord(block, std::move(updated));
    return true;
}

std::string EscapeNote(std::string_view note) {
    std::string out;
    out.reserve(note.size());
    for (std::size_t i = 0; i < note.size(); ++i) {
        const auto byte = static_cast<unsigned char>(note[i]);
        // A zero byte has no reference that reads back; it cannot be typed either.
        if (byte == 0) continue;
        const bool droppedBlank = note[i] == ' ' && (i == 0 || note[i - 1] == ' ');
        if (byte < 0x20 || droppedBlank)
            AppendReference(byte, out);
        else
            out += EscapeValue(note.substr(i, 1));
    }
    return out;
}

}  // namespace varnoki::chart
