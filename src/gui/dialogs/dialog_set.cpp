#include "gui/dialogs/dialog_set.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/chart/catalogue.h"
#include "core/chart/kind_table.h"
#include "gui/dialogs/conditional_jump_dialog.h"
#include "gui/dialogs/delay_dialog.h"
#include "gui/dialogs/dispatch_table.h"
#include "gui/dialogs/drive_turn_dialog.h"
#include "gui/dialogs/end_dialogs.h"
#include "gui/dialogs/expression_dialog.h"
#include "gui/dialogs/input_dialogs.h"
#include "gui/dialogs/led_dialog.h"
#include "gui/dialogs/loop_dialogs.h"
#include "gui/dialogs/melody_dialog.h"
#include "gui/dialogs/motor_dialogs.h"
#include "gui/dialogs/name_dialogs.h"
#include "gui/dialogs/port_bits_dialogs.h"
#include "gui/dialogs/servo_dialog.h"
#include "gui/dialogs/voice_dialog.h"

namespace varnoki::gui {

DialogSet::DialogSet(Prompts& prompts, const std::vector<std::string>& voiceWords, QWidget* parent) {
    dialogs_ = {
        new TFormZhiXing(prompts, parent),   new TFormZhuanXiang(prompts, parent),
        new TFormQiDongDJ(prompts, parent),  new TFormYanShi(prompts, parent),
        new TFormTingZhiDJ(prompts, parent), new TFormFORBegin(prompts, parent),
        new TFormFOREnd(prompts, parent),    new TFormGOTOBegin(prompts, parent),
        new TFormGOTOEnd(prompts, parent),   new TFormJieShu(prompts, parent),
        new TFormGOTOIF(prompts, parent),    new TFormFaYin(prompts, parent),
        new TFormBiaoDaShi(prompts, parent), new TFormServo(prompts, parent),
        new TFormLED(prompts, parent),       new TFormPORTIN(prompts, parent),
        new TFormPORTOUT(prompts, parent),   new TFormPORTDDR(prompts, parent),
        new TFormDIN(prompts, parent),       new TFormAIN(prompts, parent),
        new TFormSubBegin(prompts, parent),  new TFormSubEnd(prompts, parent),
        new TFormGOSUB(prompts, parent),     new TFormVOICEX(voiceWords, prompts, parent),
    };
    GuardTypedTexts();
}

ParameterDialog* DialogSet::Find(std::string_view name) const {
    const QLatin1String wanted(name.data(), static_cast<qsizetype>(name.size()));
    for (ParameterDialog* dialog : dialogs_)
        if (dialog->objectName() == wanted) return dialog;
    return nullptr;
}

void DialogSet::GuardTypedTexts() {
    for (const DispatchRow& row : DispatchRows()) {
        ParameterDialog* dialog = Find(row.dialog);
        const chart::KindTableRow* kindRow = chart::FindKindRow(row.shapeCode - chart::kBlockShapeBase);
        if (!dialog || !kindRow) continue;
        for (const Binding& binding : row.bindings) {
            if (binding.access != Access::EditText) continue;
            const chart::FieldEntry* field = kindRow->Field(binding.field);
            dialog->GuardText(dialog->Find<QLineEdit>(binding.control), field && field->rule == chart::ReadRule::Text);
        }
        // A typed voice phrase is no record value, but it becomes the block's Big5 text.
        if (auto* list = row.shownControl ? dialog->Find<QComboBox>(row.shownControl) : nullptr)
            dialog->GuardText(list->lineEdit(), false);
    }
}

}  // namespace varnoki::gui
