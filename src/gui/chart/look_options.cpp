#include "gui/chart/look_options.h"

#include <QAction>
#include <QIcon>

#include "gui/chart/chart_view.h"
#include "gui/common/settings.h"

namespace varnoki::gui {

void AddLookOptions(ChartView& view) {
    auto* separator = new QAction(&view);
    separator->setObjectName(QStringLiteral("SeparatorLook"));
    separator->setSeparator(true);
    view.addAction(separator);
    draw::ChartLook look = view.Look();
    for (const LookOption& option : kLookOptions) {
        const QString key = QLatin1String(option.settingsKey);
        const bool remembered = ProgramSettings().value(key, false).toBool();
        look.*option.member = remembered;
        auto* action = new QAction(QString::fromUtf8(option.caption), &view);
        action->setObjectName(QLatin1String(option.action));
        action->setIcon(QIcon(QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(option.icon))));
        action->setCheckable(true);
        action->setChecked(remembered);
        QObject::connect(action, &QAction::toggled, &view, [&view, key, member = option.member](bool on) {
            draw::ChartLook changed = view.Look();
            changed.*member = on;
            view.SetLook(changed);
            ProgramSettings().setValue(key, on);
        });
        view.addAction(action);
    }
    view.SetLook(look);
}

}  // namespace varnoki::gui
