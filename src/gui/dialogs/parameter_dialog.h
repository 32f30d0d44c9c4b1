#pragma once

// The frame every parameter dialog shares: fixed border, centred on the screen, button face, the
// Ming face at 16 pixels, the parameter controls on a raised panel at 8, 8, and below it "確定",
// "取消", "刪除" closing with OK (1), Cancel (2) and Delete (7). Closing from the title bar or with
// Escape is Cancel.

#include <QDialog>
#include <QList>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "core/chart/kind_table.h"
#include "gui/dialogs/control_table.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace varnoki::gui {

class EditableList;
class Prompts;
class RadioGroup;
class ValidateEdit;
struct DispatchRow;

// The frame's own controls, the same in every parameter dialog.
inline constexpr char kParameterPanel[] = "ParameterPanel";       // Panel1
inline constexpr char kParameterOkButton[] = "OkButton";          // Button1
inline constexpr char kParameterCancelButton[] = "CancelButton";  // Button2
inline constexpr char kParameterDeleteButton[] = "DeleteButton";  // Button3

// A record field's control, found once when the dialog is bound to its row and typed by how the
// field is read; std::monostate for a field the dialog loads and takes itself.
using FieldControl =
    std::variant<QScrollBar*, RadioGroup*, EditableList*, ValidateEdit*, QLineEdit*, QCheckBox*, std::monostate>;

struct BoundField {
    std::string_view field;
    FieldControl control;
};

struct FrameSize {
    int clientWidth;
    int clientHeight;
    int panelWidth;
    int panelHeight;
};

class ParameterDialog : public QDialog {
    Q_OBJECT
public:
    enum Result { kOk = 1, kCancel = 2, kDelete = 7 };

    // A dialog with parameters: `name` is its objectName (kDriveDialogName), `caption` its title (UTF-8).
    ParameterDialog(const char* name, const char* caption, FrameSize size, std::span<const ControlRow> controls,
                    Prompts& prompts, QWidget* parent);
    // A dialog without parameters: no panel, only "取消" and "刪除", client 194 × 40.
    ParameterDialog(const char* name, const char* caption, Prompts& prompts, QWidget* parent);

    QFrame* Panel() const { return panel_; }
    // The control of that name and type, or nullptr.
    template <typename Control>
    Control* Find(const char* name) const {
        return findChild<Control*>(QLatin1String(name));
    }
    // The control of that name and type; a dialog whose code asks for a control its table does not
    // make fails where it asks (when it is made or bound), not later where it would use nothing.
    template <typename Control>
    Control& Require(const char* name) const {
        if (auto* control = Find<Control>(name)) return *control;
        throw std::logic_error(std::string("no control ") + name + " of type " + Control::staticMetaObject.className() +
                               " in " + objectName().toStdString());
    }

    // Text typed here ends up in a record as Big5: OK refuses a character Big5 cannot hold, and with
    // `refuseLessThan` also "<", which a record stores only in its escaped fields.
    void GuardText(QLineEdit* edit, bool refuseLessThan);

    // Finds the row's field controls and the control its display text is made of, once. Throws
    // std::logic_error when one is missing or of another type than its field's access needs.
    void Bind(const DispatchRow& row);
    std::span<const BoundField> Fields() const { return fields_; }
    // The edit whose text becomes the block's display text after OK (a list's own edit for a list),
    // or nullptr.
    QLineEdit* ShownEdit() const { return shownEdit_; }

    // Puts the record's values into the bound controls, in record order, and takes them back after
    // OK. A dialog whose controls are loaded in another order, or through its own operations,
    // overrides these or LoadCustom / TakeCustom.
    virtual void LoadFields(const std::vector<chart::FieldValue>& values);
    virtual std::vector<chart::FieldValue> TakeFields();
    virtual void LoadCustom(std::string_view field, const chart::FieldValue& value);
    virtual chart::FieldValue TakeCustom(std::string_view field);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpFrame(const char* name, const char* caption, QSize client);
    QPushButton* AddButton(const char* name, const char* caption, int left, int top, int result);
    void OkClicked();
    // The message for the first guarded edit whose text cannot be stored; focuses that edit.
    QString Refusal();

    Prompts& prompts_;
    QFrame* panel_ = nullptr;
    std::vector<BoundField> fields_;
    QLineEdit* shownEdit_ = nullptr;
    struct Guard {
        QLineEdit* edit;
        bool refuseLessThan;
    };
    QList<Guard> guards_;
};

}  // namespace varnoki::gui
