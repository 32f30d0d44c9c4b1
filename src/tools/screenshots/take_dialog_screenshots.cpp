// Draws every parameter dialog, loaded from its kind's default record, into OUTDIR/<objectName>.png
// (DelayDialog.png, ...), to hold each against the pixel table it was laid out from, and the whole
// screen while the label dialog is open over the main window (OUTDIR/screen.png):
// take_dialog_screenshots OUTDIR
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/chart/catalogue.h"
#include "core/chart/kind_table.h"
#include "core/document/voice_words.h"
#include "gui/app/main_window.h"
#include "gui/chart/chart_view.h"
#include "gui/common/application_look.h"
#include "gui/common/main_window_names.h"
#include "gui/common/prompts.h"
#include "gui/common/resources_init.h"
#include "gui/dialogs/dialog_set.h"
#include "gui/dialogs/dispatch_table.h"
#include "gui/dialogs/parameter_dialog.h"

using namespace varnoki;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    gui::PrepareApplicationLook();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;
    gui::Prompts prompts;
    QWidget owner;
    gui::DialogSet dialogs(prompts, document::NumberedVoiceWords(), &owner);
    for (const gui::DispatchRow& row : gui::DispatchRows()) {
        gui::ParameterDialog* dialog = dialogs.Find(row.kind);
        const chart::KindRow* kindRow = chart::FindKind(row.kind);
        if (!dialog || !kindRow) continue;
        if (kindRow->HasFields())
            dialog->LoadFields(
                chart::ReadFields(*kindRow, chart::Record::Parse(chart::BuildDefaultRecord(kindRow->kind))));
        dialog->show();
        QApplication::processEvents();
        const QString path = folder.filePath(dialog->objectName() + QStringLiteral(".png"));
        if (!dialog->grab().save(path)) return 1;
        dialog->hide();
        printf("%s\n", qPrintable(path));
    }

    // The way a person gets there: a label block selected, Enter on the chart.
    gui::InitResources();
    gui::MainWindow window;
    window.Prompter().SetScripted(true);
    window.Prompter().QueueAnswer(QMessageBox::No);
    const chart::ObjectId label = window.Chart().AppendBlock(chart::Kind::Label);
    window.Chart().AppendBlock(chart::Kind::Delay);
    window.Chart().LayoutChain();
    window.Chart().Flow().Select(label);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    const QString screen = folder.filePath(QStringLiteral("screen.png"));
    bool saved = false;
    QTimer::singleShot(300, [&] {
        if (auto* dialog = qobject_cast<gui::ParameterDialog*>(QApplication::activeModalWidget())) {
            saved = QApplication::primaryScreen()->grabWindow(0).save(screen);
            dialog->reject();
        }
    });
    QTest::keyClick(window.findChild<gui::ChartView*>(QLatin1String(gui::kChartView))->viewport(), Qt::Key_Return);
    if (!saved) return 1;
    printf("%s\n", qPrintable(screen));
    return 0;
}
