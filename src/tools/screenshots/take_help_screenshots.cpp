// Draws the help window on the getting-started page and on a block's page (OUTDIR/help_start.png,
// OUTDIR/help_block.png), the toolbar wide enough for its help and examples buttons
// (OUTDIR/toolbar.png), and the two small pictures of the program that the getting-started page
// shows (OUTDIR/insertion_point.png, OUTDIR/drive_dialog.png; copied to resources/help/pictures when
// the program's look changes): take_help_screenshots OUTDIR

#include <QApplication>
#include <QDir>
#include <QTest>

#include "core/chart/chart.h"
#include "gui/app/main_window.h"
#include "gui/app/toolbar.h"
#include "gui/chart/chart_view.h"
#include "gui/common/application_look.h"
#include "gui/common/main_window_names.h"
#include "gui/common/resources_init.h"
#include "gui/dialogs/dialog_set.h"
#include "gui/dialogs/parameter_dialog.h"
#include "gui/help/help_pages.h"
#include "gui/help/help_window.h"

using namespace varnoki;
using namespace varnoki::gui::names;

namespace {

bool Save(const QPixmap& picture, const QDir& folder, const char* name) {
    const QString path = folder.filePath(QLatin1String(name));
    if (!picture.save(path)) return false;
    printf("%s\n", qPrintable(path));
    return true;
}

bool SaveHelp(gui::HelpWindow& help, const QString& page, const QDir& folder, const char* name) {
    help.ShowPage(page);
    QTest::qWait(200);
    return Save(help.grab(), folder, name);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    gui::PrepareApplicationLook();
    gui::InitResources();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;

    gui::MainWindow window;
    window.Prompter().SetScripted(true);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;

    // A drive block under the start, and the insertion point below it chosen for the next one.
    chart::Chart& chart = window.Chart();
    const chart::ObjectId block = chart.InsertBlock(chart::Kind::Drive);
    const chart::ObjectId spot = chart.SpotRectangleAfter(block);
    chart.Flow().Select(spot);
    QTest::qWait(100);
    auto* view = window.findChild<gui::ChartView*>(QLatin1String(kChartView));
    const QRect shown = view->ToViewport(chart.Flow().Find(block)->Rect())
                            .united(view->ToViewport(chart.Flow().Find(spot)->Rect()))
                            .adjusted(-24, -40, 24, 12);
    if (!Save(view->viewport()->grab(shown), folder, "insertion_point.png")) return 1;

    gui::ParameterDialog* drive = window.Dialogs().Find(chart::Kind::Drive);
    drive->show();
    QTest::qWait(100);
    if (!Save(drive->grab(), folder, "drive_dialog.png")) return 1;
    drive->hide();

    window.resize(700, window.height());
    QTest::qWait(100);
    if (!Save(window.findChild<gui::Toolbar*>()->grab(), folder, "toolbar.png")) return 1;

    gui::HelpWindow& help = window.Help();
    if (!SaveHelp(help, gui::help::StartPage(), folder, "help_start.png")) return 1;
    if (!SaveHelp(help, gui::help::BlockPage(chart::Kind::Drive), folder, "help_block.png")) return 1;
    return 0;
}
