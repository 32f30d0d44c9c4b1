/*
 * Builds the frame every parameter dialog shares and ties a dispatch row's record fields to its
 * controls. The expected order is construction, then Bind, which resolves each field to a typed
 * control once; then LoadFields, which visits the FieldControl variant to put each value in; then
 * the run; and after OK, TakeFields, which reads the values back in the same order. OK first
 * commits every ValidateEdit and checks the guarded edits, so a refused text keeps the dialog
 * open. Fields with Custom access go to the virtual LoadCustom and TakeCustom, which throw unless
 * a dialog overrides them.
 */
#include "gui/dialogs/parameter_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <stdexcept>

#include "core/text/big5.h"
#include "draw/fonts.h"
#include "gui/common/prompts.h"
#include "gui/dialogs/big5_refusal.h"
#include "gui/dialogs/dispatch_table.h"
#include "gui/widgets/editable_list.h"
#include "gui/widgets/radio_group.h"
#include "gui/widgets/validate_edit.h"

namespace varnoki::gui {
namespace {

constexpr int kFrameMargin = 8;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 7;  // between the panel and the buttons
// Each button is 75 wide with a gap of 21: 8 + 75 + 21 = 104, and 104 + 96 = 200.
constexpr int kButtonLefts[] = {8, 104, 200};

// Merges the lambdas given to std::visit into one overload set, one lambda for each alternative of
// FieldControl.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// Maps each access kind to the control type it reads; Require throws std::logic_error when the
// named control is missing or of another type, and Custom yields std::monostate, which is handled
// by LoadCustom and TakeCustom.
FieldControl Resolve(const ParameterDialog& dialog, const Binding& binding) {
    switch (binding.access) {
        case Access::ScrollPosition:
            return &dialog.Require<QScrollBar>(binding.control);
        case Access::RadioSelection:
            return &dialog.Require<RadioGroup>(binding.control);
        case Access::ListSelection:
            return &dialog.Require<EditableList>(binding.control);
        case Access::NumericValue:
            return &dialog.Require<ValidateEdit>(binding.control);
        case Access::EditText:
            return &dialog.Require<QLineEdit>(binding.control);
        case Access::CheckState:
            return &dialog.Require<QCheckBox>(binding.control);
        case Access::Custom:
            return std::monostate{};
    }
    // Reached only for an access value outside the enumerators listed.
    throw std::logic_error("unknown access");
}

}  // namespace

ParameterDialog::ParameterDialog(const char* name, const char* caption, FrameSize size,
                                 std::span<const ControlRow> controls, Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    SetUpFrame(name, caption, QSize(size.clientWidth, size.clientHeight));
    panel_ = new QFrame(this);
    panel_->setObjectName(QLatin1String(kParameterPanel));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setLineWidth(1);
    panel_->setGeometry(kFrameMargin, kFrameMargin, size.panelWidth, size.panelHeight);
    BuildControls(panel_, controls);
    // The buttons sit 7 below the panel: for a panel 108 high, top = 8 + 108 + 7 = 123, so they
    // end at 148.
    const int top = kFrameMargin + size.panelHeight + kButtonGap;
    QPushButton* ok = AddButton(kParameterOkButton, "確定", kButtonLefts[0], top, kOk);
    AddButton(kParameterCancelButton, "取消", kButtonLefts[1], top, kCancel);
    AddButton(kParameterDeleteButton, "刪除", kButtonLefts[2], top, kDelete);
    // Enter in an edit is OK, as a person filling in a form expects.
    ok->setDefault(true);
}

// Buttons at y 7 in a client 194 × 40: 7 + 25 = 32 high, and the second ends at 104 + 75 = 179.
ParameterDialog::ParameterDialog(const char* name, const char* caption, Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    SetUpFrame(name, caption, QSize(194, 40));
    AddButton(kParameterCancelButton, "取消", kButtonLefts[0], kButtonGap, kCancel);
    AddButton(kParameterDeleteButton, "刪除", kButtonLefts[1], kButtonGap, kDelete);
}

void ParameterDialog::SetUpFrame(const char* name, const char* caption, QSize client) {
    setObjectName(QLatin1String(name));
    setWindowTitle(QString::fromUtf8(caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(client);
    setFont(draw::MingFont(16));
    QPalette face = palette();
    // The window is painted in the button colour; without autofill the changed palette would not
    // fill the background.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
}

QPushButton* ParameterDialog::AddButton(const char* name, const char* caption, int left, int top, int result) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, kButtonWidth, kButtonHeight);
    // Only OK goes through the checks in OkClicked; Cancel and Delete close at once with their
    // codes.
    if (result == kOk)
        connect(button, &QPushButton::clicked, this, &ParameterDialog::OkClicked);
    else
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

// Escape and the title-bar close give 2 rather than QDialog's Rejected value of 0.
void ParameterDialog::reject() { done(kCancel); }

void ParameterDialog::showEvent(QShowEvent* event) {
    // Centred on the screen's available area using the frame size, title bar included; with no
    // screen the position stays as it is.
    if (QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    QDialog::showEvent(event);
}

void ParameterDialog::GuardText(QLineEdit* edit, bool refuseLessThan) { guards_.append({edit, refuseLessThan}); }

// Guards are checked in the order they were added; the "<" test runs only when the Big5 test has
// passed, and an empty result means every guarded text can be stored.
QString ParameterDialog::Refusal() {
    for (const Guard& guard : guards_) {
        const QString typed = guard.edit->text();
        QString message = Big5Refusal(typed);
        if (message.isEmpty() && guard.refuseLessThan && typed.contains(QLatin1Char('<'))) {
            message = QStringLiteral("這裡不能填寫「<」：流程圖文件無法保存名稱中的這個字符。");
        }
        if (message.isEmpty()) continue;
        guard.edit->setFocus();
        guard.edit->selectAll();
        return message;
    }
    return {};
}

void ParameterDialog::OkClicked() {
    // A click on the button takes the focus and so commits, but Enter or a shortcut does not.
    for (ValidateEdit* edit : findChildren<ValidateEdit*>()) edit->Commit();
    const QString refusal = Refusal();
    if (!refusal.isEmpty()) {
        prompts_.ShowError(this, refusal);
        return;
    }
    done(kOk);
}

// Earlier bindings are dropped first, so a dialog bound again holds only this row's fields, in the
// row's binding order.
void ParameterDialog::Bind(const DispatchRow& row) {
    fields_.clear();
    shownEdit_ = nullptr;
    for (const Binding& binding : row.bindings) fields_.push_back({binding.field, Resolve(*this, binding)});
    if (!row.shownControl) return;
    // A shown control that is an EditableList gives its own line edit; anything else must be a
    // QLineEdit, or Require throws.
    if (auto* list = Find<EditableList>(row.shownControl))
        shownEdit_ = list->lineEdit();
    else
        shownEdit_ = &Require<QLineEdit>(row.shownControl);
}

// Value i goes to control i, so the counts must match; a value of another alternative than its
// control reads makes std::get throw std::bad_variant_access.
void ParameterDialog::LoadFields(const std::vector<chart::FieldValue>& values) {
    if (values.size() != fields_.size())
        throw std::logic_error(objectName().toStdString() + " is bound to other fields than it is loaded with");
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const chart::FieldValue& value = values[i];
        std::visit(Overloaded{
                       [&](QScrollBar* bar) { bar->setValue(std::get<int>(value)); },
                       [&](RadioGroup* group) { group->SetItemIndex(std::get<int>(value)); },
                       [&](EditableList* list) { list->SetItemIndex(std::get<int>(value)); },
                       [&](ValidateEdit* edit) { edit->SetValue(std::get<int>(value)); },
                       [&](QLineEdit* edit) {
                           // Record text is Big5 bytes, decoded for the edit.
                           edit->setText(text::Big5ToUnicode(text::Big5View(std::get<std::string>(value))));
                       },
                       [&](QCheckBox* box) { box->setChecked(std::get<bool>(value)); },
                       [&](std::monostate) { LoadCustom(fields_[i].field, value); },
                   },
                   fields_[i].control);
    }
}

// Reads the values back in binding order; a Custom field's value comes from TakeCustom.
std::vector<chart::FieldValue> ParameterDialog::TakeFields() {
    std::vector<chart::FieldValue> values;
    values.reserve(fields_.size());
    for (const BoundField& field : fields_) {
        values.push_back(std::visit(
            Overloaded{
                [](QScrollBar* bar) -> chart::FieldValue { return bar->value(); },
                [](RadioGroup* group) -> chart::FieldValue { return group->ItemIndex(); },
                [](EditableList* list) -> chart::FieldValue { return list->ItemIndex(); },
                [](ValidateEdit* edit) -> chart::FieldValue { return edit->Value(); },
                // The guards have made sure the text is Big5 already.
                [](QLineEdit* edit) -> chart::FieldValue { return text::UnicodeToBig5(edit->text()).bytes(); },
                [](QCheckBox* box) -> chart::FieldValue { return box->isChecked(); },
                [&](std::monostate) { return TakeCustom(field.field); },
            },
            field.control));
    }
    return values;
}

// The default throws, so a row with a Custom binding requires the dialog to override this.
void ParameterDialog::LoadCustom(std::string_view field, const chart::FieldValue&) {
    throw std::logic_error(objectName().toStdString() + " loads no field " + std::string(field) + " of its own");
}

// Likewise, the default throws for a Custom field the dialog does not take itself.
chart::FieldValue ParameterDialog::TakeCustom(std::string_view field) {
    throw std::logic_error(objectName().toStdString() + " takes no field " + std::string(field) + " of its own");
}

}  // namespace varnoki::gui
