#pragma once

// The frame every parameter dialog shares: fixed border, centred on the screen, button face, the
// Ming face at 16 pixels, the parameter controls on a raised panel at 8, 8, and below it "確定",
// "取消", "刪除" closing with OK (1), Cancel (2) and Delete (7). Closing from the title bar or with
// Escape is Cancel.

#include <QDialog>
#include <QList>
#include <span>
#include <string_view>

#include "core/chart/kind_table.h"
#include "gui/dialogs/control_table.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace varnoki::gui {

class Prompts;
struct Binding;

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

    // A dialog with parameters: `name` is its objectName ("FormZhiXing"), `caption` its title (UTF-8).
    ParameterDialog(const char* name, const char* caption, FrameSize size, std::span<const ControlRow> controls,
                    Prompts& prompts, QWidget* parent);
    // A dialog without parameters: no panel, only "取消" and "刪除", client 194 × 40.
    ParameterDialog(const char* name, const char* caption, Prompts& prompts, QWidget* parent);

    QFrame* Panel() const { return panel_; }
    template <typename Control>
    Control* Find(const char* name) const {
        return findChild<Control*>(QLatin1String(name));
    }

    // Text typed here ends up in a record as Big5: OK refuses a character Big5 cannot hold, and with
    // `refuseLessThan` also "<", which a record stores only in its escaped fields.
    void GuardText(QLineEdit* edit, bool refuseLessThan);

    // Puts the record's values into the controls, in the row's order, and takes them back after OK.
    // A dialog whose controls are loaded in another order, or through its own operations, overrides
    // these or LoadCustom / TakeCustom.
    virtual void LoadFields(std::span<const Binding> bindings, const std::vector<chart::FieldValue>& values);
    virtual std::vector<chart::FieldValue> TakeFields(std::span<const Binding> bindings);
    virtual void LoadCustom(std::string_view field, const chart::FieldValue& value);
    virtual chart::FieldValue TakeCustom(std::string_view field);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpFrame(const char* name, const char* caption, QSize client);
    QPushButton* AddButton(const char* name, const char* caption, int left, int top, int result);
    void OkClick();
    // The message for the first guarded edit whose text cannot be stored; focuses that edit.
    QString Refusal();

    Prompts& prompts_;
    QFrame* panel_ = nullptr;
    struct Guard {
        QLineEdit* edit;
        bool refuseLessThan;
    };
    QList<Guard> guards_;
};

}  // namespace varnoki::gui
