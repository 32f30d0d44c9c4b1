/*
 * Builds the melody dialog from a few table-made controls (range, key command, duration) plus
 * hand-made ones: pitch radio buttons, a note list with add, replace, delete and move buttons, and
 * a listen button. The notes themselves live in notes_. Every editing slot changes notes_ first
 * and then calls ShowNotes, which rebuilds the list widget from it, while the list's selection
 * signal feeds the chosen row back into notes_. The range enables only the pitches melody::Offers
 * allows, and NoteCode turns the checked pitch, range and duration into one note code.
 */
#include "gui/dialogs/kinds/melody_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "core/sim/tune_playback.h"
#include "core/text/big5.h"
#include "gui/dialogs/tab_order.h"
#include "gui/sound/tune_player.h"
#include "gui/widgets/editable_list.h"
#include "gui/widgets/pitch_digit.h"

namespace varnoki::gui {
namespace {

using enum ControlKind;
namespace melody = chart::melody;

// The range list's index 0..7 is the range passed to melody::Offers and NoteCode. The duration
// list's index 0..7 goes to NoteCode as the note length.
constexpr ControlRow kMelodyControls[] = {
    {kMelodyRangeLabel, Label, 16, 18, 0, 0, "音域范圍:"},
    {kMelodyRangeList, List, 118, 13, 65, 0, nullptr, "0|1|2|3|4|5|6|7"},
    {kMelodyKeyCommandBox, CheckBox, 40, 44, 137, 17, "生成KEY語句 "},
    {kMelodyDurationLabel, Label, 16, 87, 0, 0, "音長:"},
    {kMelodyDurationList, List, 80, 81, 105, 0, nullptr, "1/4拍|2/4拍|3/4拍|1拍|1又1/4拍|1又2/4拍|1又3/4拍|2拍"},
};

// One row of seven pitch buttons: its top inside the group, the pitch of its leftmost button, and
// the octave its digit panels draw.
struct OctaveRow {
    int top;
    int firstPitch;
    PitchDigit::Octave octave;
};

// Inside the group box, from the top row down; the top note has a row of its own above.
constexpr OctaveRow kOctaves[] = {
    {65, 15, PitchDigit::Octave::High},
    {97, 8, PitchDigit::Octave::Middle},
    {129, 1, PitchDigit::Octave::Low},
};
constexpr int kTopRow = 33;
constexpr int kButtonSize = 18;
// Column i's button sits at 4 + 37 * i and its digit at 23 + 37 * i, so the seventh column (i = 6)
// starts at 226 and 245.
constexpr int kColumnStep = 37;
constexpr int kDigitWidth = 16;
// A 30-high digit beside an 18-high button is raised (30 - 18) / 2 = 6 pixels, so it overhangs the
// button by 6 above and 6 below.
constexpr int kDigitHeight = 30;
// The digit panel is centred on its button's row.
constexpr int kDigitRaise = (kDigitHeight - kButtonSize) / 2;

// Makes one of the buttons stacked at left 208, right of the pitch group. With autoDefault off,
// gaining focus does not make it the dialog's default button for Enter.
QPushButton* ListButton(QWidget* parent, const char* name, const char* caption, int top) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(208, top, 75, 25);
    button->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    button->setAutoDefault(false);
    return button;
}

// Makes a flat arrow button at left 392, just right of the note list, which ends at 300 + 85 =
// 385.
QToolButton* ArrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow, int top) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setGeometry(392, top, 24, 24);
    return button;
}

}  // namespace

// Require looks up controls the base has already built from kMelodyControls. list_ is placed in
// Panel(), while listen_ is a child of the dialog itself, outside the panel.
MelodyDialog::MelodyDialog(Prompts& prompts, QWidget* parent)
    : ParameterDialog(kMelodyDialogName, "發音", {448, 334, 433, 289}, kMelodyControls, prompts, parent),
      range_(&Require<EditableList>(kMelodyRangeList)),
      duration_(&Require<EditableList>(kMelodyDurationList)),
      keyCommand_(&Require<QCheckBox>(kMelodyKeyCommandBox)),
      list_(new QListWidget(Panel())),
      player_(new TunePlayer(this)),
      listen_(new QPushButton(QStringLiteral("試聽"), this)) {
    // Builds the pitch buttons first, so pitches_ is filled before ResetPitches runs at the end of
    // the constructor.
    BuildPitchButtons();
    connect(ListButton(Panel(), kMelodyAddButton, "添加", 12), &QPushButton::clicked, this,
            &MelodyDialog::AddNoteClicked);
    connect(ListButton(Panel(), kMelodyReplaceButton, "替換", 40), &QPushButton::clicked, this,
            &MelodyDialog::ReplaceNoteClicked);
    connect(ListButton(Panel(), kMelodyDeleteButton, "刪除", 68), &QPushButton::clicked, this,
            &MelodyDialog::DeleteNoteClicked);

    list_->setObjectName(QLatin1String(kMelodyNoteList));
    list_->setGeometry(300, 14, 85, 243);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a note the pupil selected counts: Tab into the list makes its first row current without
    // selecting it, and Ctrl+click takes the selection away while the row stays current.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        notes_.Select(selected.isEmpty() ? -1 : list_->row(selected.first()));
    });

    connect(ArrowButton(Panel(), kMelodyMoveUpButton, Qt::UpArrow, 96), &QToolButton::clicked, this,
            &MelodyDialog::MoveNoteUpClicked);
    connect(ArrowButton(Panel(), kMelodyMoveDownButton, Qt::DownArrow, 128), &QToolButton::clicked, this,
            &MelodyDialog::MoveNoteDownClicked);

    // A person changing the range, by picking an entry or by typing; the program's own selection
    // does not count.
    connect(range_, &QComboBox::activated, this, &MelodyDialog::ResetPitches);
    // Typed text resets the pitches on every edit. Range then reads whatever index the combo
    // reports for that text.
    connect(range_->lineEdit(), &QLineEdit::textEdited, this, &MelodyDialog::ResetPitches);
    // The group takes the focus at its checked button; the list's own buttons are no tab stops.
    OrderTabs(*this, {kMelodyRangeList, kMelodyKeyCommandBox, kMelodyDurationList, kMelodyRestButton, kMelodyNoteList,
                      kMelodyMoveUpButton, kMelodyMoveDownButton, kParameterOkButton, kParameterCancelButton,
                      kParameterDeleteButton});
    // An addition to the dialog's own controls: in the row of the frame's buttons, under the list it
    // plays, where it moves none of the others.
    const QRect ok = Require<QPushButton>(kParameterOkButton).geometry();
    listen_->setObjectName(QLatin1String(kMelodyListenButton));
    // The list's x is relative to the panel, so the panel's x is added to put the button directly
    // under the list, with the OK button's top and height.
    listen_->setGeometry(Panel()->x() + list_->x(), ok.top(), list_->width(), ok.height());
    listen_->setFocusPolicy(Qt::ClickFocus);
    listen_->setAutoDefault(false);
    connect(listen_, &QPushButton::clicked, this, &MelodyDialog::ListenClicked);
    // The caption follows the player's state. Using listen_ as the connection's context ties the
    // connection to the button's lifetime.
    connect(player_, &TunePlayer::playingChanged, listen_,
            [this](bool playing) { listen_->setText(playing ? QStringLiteral("停止") : QStringLiteral("試聽")); });
    // Applies the initial range's window and checks the rest, so a fresh dialog starts with a
    // valid choice.
    ResetPitches();
}

// Places the top-row pitch, the rest, and three rows of seven pitches, all as radio buttons in one
// group. Because they share a parent they are auto-exclusive, so checking one unchecks the others.
void MelodyDialog::BuildPitchButtons() {
    auto* group = new QGroupBox(QStringLiteral("音高"), Panel());
    group->setObjectName(QLatin1String(kMelodyPitchGroup));
    group->setGeometry(16, 115, 273, 166);
    auto place = [&](int pitch, int left, int top, int width, int height, const QString& caption) {
        auto* button = new QRadioButton(caption, group);
        button->setObjectName(MelodyPitchButtonName(pitch));
        button->setGeometry(left, top, width, height);
        // pitches_ is indexed by pitch - 1, so slot kRest - 1 holds the rest button.
        pitches_[pitch - 1] = button;
    };
    auto digit = [&](int value, PitchDigit::Octave octave, int left, int top) {
        auto* panel = new PitchDigit(value, octave, group);
        panel->setObjectName(QLatin1String(kMelodyPitchDigitPrefix) + QString::number(value));
        panel->setGeometry(left, top - kDigitRaise, kDigitWidth, kDigitHeight);
    };
    place(melody::kHighestPitch, 4, kTopRow, kButtonSize, kButtonSize, {});
    digit(1, PitchDigit::Octave::Top, 23, kTopRow);
    place(melody::kRest, 152, kTopRow, 75, 17, QStringLiteral("休止符"));
    for (const OctaveRow& row : kOctaves)
        for (int i = 0; i < 7; ++i) {
            // Row pitch = firstPitch + column. For example, the high row's third button (i = 2) is
            // pitch 15 + 2 = 17, drawn at x 4 + 37 * 2 = 78 beside digit 3.
            place(row.firstPitch + i, 4 + kColumnStep * i, row.top, kButtonSize, kButtonSize, {});
            digit(i + 1, row.octave, 23 + kColumnStep * i, row.top);
        }
}

// ListenClicked clamps this value to 0..7, since a typed range may fall outside the list.
int MelodyDialog::Range() const { return range_->ItemIndex(); }

void MelodyDialog::DisableAllPitches() {
    for (int pitch = melody::kLowestPitch; pitch <= melody::kHighestPitch; ++pitch)
        pitches_[pitch - 1]->setEnabled(false);
}

// Disables every pitch first so none keeps the previous range's enabled state, then enables each
// one melody::Offers allows for the current range. Checking the rest clears any pitch still
// checked from before.
void MelodyDialog::ResetPitches() {
    DisableAllPitches();
    for (int pitch = melody::kLowestPitch; pitch <= melody::kHighestPitch; ++pitch)
        if (melody::Offers(Range(), pitch)) pitches_[pitch - 1]->setEnabled(true);
    pitches_[melody::kRest - 1]->setChecked(true);
}

// Scans 1 through kRest, so the rest is included. With exclusive radio buttons at most one is
// checked, and -1 comes back only when none is.
int MelodyDialog::CheckedPitchButton() const {
    for (int pitch = 1; pitch <= melody::kRest; ++pitch)
        if (pitches_[pitch - 1]->isChecked()) return pitch;
    return -1;
}

// When melody::NoteCode yields nullopt, the add and replace slots do nothing.
std::optional<std::string> MelodyDialog::NoteCode() const {
    return melody::NoteCode(CheckedPitchButton(), Range(), duration_->ItemIndex());
}

std::string MelodyDialog::GetContent() const { return notes_.GetContent(); }

void MelodyDialog::SetContent(const std::string& content) {
    notes_.SetContent(content);
    ShowNotes();
}

// values needs at least three entries of these types; at() throws on a short vector, and std::get
// throws on a wrong alternative.
void MelodyDialog::LoadFields(const std::vector<chart::FieldValue>& values) {
    // Record order: key, keycmd, content.
    keyCommand_->setChecked(std::get<bool>(values.at(1)));
    SetContent(std::get<std::string>(values.at(2)));
    range_->SetItemIndex(std::get<int>(values.at(0)));
    ResetPitches();
}

// The only custom field is the content, returned as Big5 bytes whatever name is asked for.
chart::FieldValue MelodyDialog::TakeCustom(std::string_view) { return GetContent(); }

void MelodyDialog::AddNoteClicked() {
    if (const std::optional<std::string> code = NoteCode()) {
        notes_.Add(*code);
        ShowNotes();
    }
}

void MelodyDialog::ReplaceNoteClicked() {
    if (const std::optional<std::string> code = NoteCode()) {
        notes_.Replace(*code);
        ShowNotes();
    }
}

void MelodyDialog::DeleteNoteClicked() {
    notes_.Delete();
    ShowNotes();
}

void MelodyDialog::MoveNoteUpClicked() {
    notes_.MoveUp();
    ShowNotes();
}

void MelodyDialog::MoveNoteDownClicked() {
    notes_.MoveDown();
    ShowNotes();
}

// A second click while playing only stops playback. Otherwise a selected note plays alone, and
// with no selection (a negative index) the whole content plays.
void MelodyDialog::ListenClicked() {
    if (player_->Playing()) {
        player_->Stop();
        return;
    }
    const int selected = notes_.Selected();
    const std::string content = selected >= 0 ? notes_.Notes()[static_cast<std::size_t>(selected)] : GetContent();
    // A range typed outside the list sounds as the nearest one, as KEY does on the board.
    player_->Play(sim::ReadTune(content, std::clamp(Range(), 0, 7)).notes);
}

// Stops the sound before the dialog disappears, then leaves the rest of the event to the base.
void MelodyDialog::hideEvent(QHideEvent* event) {
    player_->Stop();
    ParameterDialog::hideEvent(event);
}

// Reads the selection before clearing, since clear drops it. The blocker keeps clear and
// setCurrentRow from reaching the selection slot, which would otherwise pass -1 to notes_
// mid-rebuild.
void MelodyDialog::ShowNotes() {
    const int selected = notes_.Selected();
    const QSignalBlocker quiet(list_);
    list_->clear();
    // Notes are stored as Big5 bytes and converted only for display.
    for (const std::string& note : notes_.Notes()) list_->addItem(text::Big5ToUnicode(text::Big5View(note)));
    // ClearAndSelect restores both the current row and the selection, so the next button acts on
    // the same note.
    if (selected >= 0) list_->setCurrentRow(selected, QItemSelectionModel::ClearAndSelect);
}

}  // namespace varnoki::gui
