// Draws the main window with a small robot program in it and saves the picture, for the README
// and for looking at the window without clicking through it:
// take_screenshot OUT.png [about|file|download|menu|export|recovery]
// With "about", the About box is drawn instead; with "file", the chart save dialog; with "download",
// the download window in the middle of a transfer to varnoki-board-sim; with "menu", the screen with
// the chart's right-click menu open over a block and a problem in the problems pane; with "export",
// the chart itself as the program exports and prints it: OUT.png, and beside it OUT.svg, OUT.pdf and
// OUT-page1.png (the printout's first page on A4 at 150 dots per inch);
// with "recovery", the question that offers a chart left unsaved by a crash; with "stale", the
// question that Download asks over the main window when the chart changed after Generate; with
// "glance", the patrol example with its parameters and flow lines shown, and beside OUT.png the
// chart alone as OUT-chart.png.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "core/chart/catalogue.h"
#include "core/chart/record.h"
#include "core/text/big5.h"
#include "draw/chart_picture.h"
#include "gui/app/about_box.h"
#include "gui/app/main_window.h"
#include "gui/chart/chart_print.h"
#include "gui/chart/chart_view.h"
#include "gui/common/application_look.h"
#include "gui/common/main_window_names.h"
#include "gui/common/prompts.h"
#include "gui/common/translations.h"
#include "gui/download/download_window.h"
#include "gui/download/download_window_names.h"

using namespace varnoki;
using namespace varnoki::gui::names;

namespace {

// The download window a third of the way through a program of 120 lines, sent to the test board at
// the real speed of the line, its progress log shown.
int TakeDownloadShot(const QString& picture) {
    QProcess board;
    board.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/varnoki-board-sim"),
        {QStringLiteral("--wire-speed"), QStringLiteral("--once"), QStringLiteral("--save-dir"), QDir::tempPath()});
    if (!board.waitForReadyRead(5000)) return 1;
    const QString device = QString::fromUtf8(board.readLine()).trimmed();

    gui::MainWindow window;
    gui::DownloadWindow& dialog = window.Download();
    window.Prompter().SetScripted(true);
    QStringList program = {QStringLiteral("10 REM \"VARNOKI\"")};
    for (int n = 2; n <= 120; ++n) program << QStringLiteral("%1 REM \"FDX %2\"").arg(n * 10).arg(n % 7);
    dialog.findChild<QPlainTextEdit*>(QLatin1String(gui::kProgramToSend))
        ->setPlainText(program.join(QLatin1Char('\n')));
    dialog.findChild<QComboBox*>(QLatin1String(gui::kPortBox))->setEditText(device);
    dialog.show();
    dialog.findChild<QCheckBox*>(QLatin1String(gui::kTransferLogSwitch))->setChecked(true);
    auto* bar = dialog.findChild<QProgressBar*>(QLatin1String(gui::kTransferBar));
    QObject::connect(&dialog.Session(), &download::PortSession::stateChanged, &dialog, [&] {
        if (dialog.Session().CurrentState() == download::PortSession::State::Open)
            dialog.findChild<QPushButton*>(QLatin1String(gui::kStartDownloadButton))->click();
    });
    QObject::connect(&dialog.Session(), &download::PortSession::progress, &dialog, [&] {
        if (bar->value() * 3 < bar->maximum()) return;
        dialog.grab().save(picture);
        QApplication::quit();
    });
    dialog.findChild<QPushButton*>(QLatin1String(gui::kOpenPortButton))->click();
    QTimer::singleShot(30000, [] { QApplication::exit(1); });
    const int result = QApplication::exec();
    board.kill();
    board.waitForFinished(5000);
    return result;
}

// A drive block, Generate, then a delay block added below it, and Download pressed: the question
// over the main window, as the screen shows both.
int TakeStaleDownloadShot(const QString& picture) {
    gui::MainWindow window;
    window.resize(760, 520);
    window.show();
    const auto click = [&](const char* name) { window.findChild<QToolButton*>(QLatin1String(name))->click(); };
    QMetaObject::invokeMethod(
        &window,
        [&] {
            chart::Chart& chart = window.Chart();
            click((kPaletteItemPrefix + QByteArray::number(1)).constData());
            click(kGenerateButton);
            chart.Flow().Select(chart::SelectableItem{chart.SpotRectangleAfter(chart.Blocks().back().object)});
            click((kPaletteItemPrefix + QByteArray::number(5)).constData());
            QTimer::singleShot(500, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return QApplication::exit(1);
                const QRect both = window.frameGeometry().united(box->frameGeometry());
                window.screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()).save(picture);
                box->button(QMessageBox::Cancel)->click();
            });
            click(kDownloadButton);
            // Leaving with the unsaved chart is intended.
            window.Prompter().SetScripted(true);
            window.Prompter().QueueAnswer(QMessageBox::No);
            QApplication::quit();
        },
        Qt::QueuedConnection);
    return QApplication::exec();
}

// The patrol example with both drawing options switched on by their toolbar buttons, as a teacher
// would, in a window wide enough for the lines.
int TakeGlanceShot(const QString& picture) {
    // The buttons remember their state: not in the settings of whoever takes the picture.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    gui::MainWindow window;
    window.OpenChart(QStringLiteral(VARNOKI_EXAMPLES "/patrol_robot.lcs"));
    window.resize(900, 700);
    window.show();
    for (const char* button : {kParametersButton, kFlowLinesButton})
        window.findChild<QToolButton*>(QLatin1String(button))->click();
    QMetaObject::invokeMethod(
        &window,
        [&] {
            QApplication::processEvents();
            window.grab().save(picture);
            auto* view = window.findChild<gui::ChartView*>(QLatin1String(kChartView));
            const QString base = picture.left(picture.lastIndexOf(QLatin1Char('.')));
            draw::ChartImage(window.Chart(), view->Look()).save(base + QStringLiteral("-chart.png"));
            QApplication::quit();
        },
        Qt::QueuedConnection);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: %s OUT.png [about|file|download|menu|narrow|export|recovery|stale|glance]\n", argv[0]);
        return 2;
    }
    // The main window makes the program's folder the current one.
    const QString picture = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    gui::PrepareApplicationLook();
    gui::InstallQtTranslations(application);
    const QString mode = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == QLatin1String("file")) {
        QFileDialog dialog(nullptr, QString(), QDir::homePath(), QStringLiteral("流程圖文件(*.lcs)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.show();
        QTimer::singleShot(500, [&] {
            dialog.grab().save(picture);
            dialog.reject();
        });
        dialog.exec();
        return 0;
    }
    if (mode == QLatin1String("recovery")) {
        gui::Prompts prompts;
        QTimer::singleShot(500, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->grab().save(picture);
            dialog->reject();
        });
        prompts.ChooseRecovery(nullptr,
                               QStringLiteral("程序上次沒有正常結束，下面的流程圖有未保存的更改，最新的在最上面。\n"
                                              "選一個恢復，不要的可以捨棄。"),
                               {QStringLiteral("流程圖「/home/pupil/巡邏機器人.lcs」，副本保存於 2026-12-12 09:41:07"),
                                QStringLiteral("未命名的流程圖，副本保存於 2026-12-12 09:12:30")});
        return 0;
    }
    if (mode == QLatin1String("download")) return TakeDownloadShot(picture);
    if (mode == QLatin1String("stale")) return TakeStaleDownloadShot(picture);
    if (mode == QLatin1String("glance")) return TakeGlanceShot(picture);
    if (mode == QLatin1String("about")) {
        gui::AboutBox about;
        about.show();
        QApplication::processEvents();
        return about.grab().save(picture) ? 0 : 1;
    }
    gui::MainWindow window;
    // Leaving with the unsaved example chart is intended: answer the save question with No.
    window.Prompter().SetScripted(true);
    window.Prompter().QueueAnswer(QMessageBox::No);
    chart::Chart& chart = window.Chart();
    for (chart::Kind kind : {chart::Kind::Drive, chart::Kind::LoopHead, chart::Kind::Turn, chart::Kind::Label,
                             chart::Kind::Voice, chart::Kind::LoopTail, chart::Kind::ConditionalJump, chart::Kind::End})
        chart.AppendBlock(kind);
    const auto blocks = chart.Blocks();
    chart.SetBlockRecord(blocks[3].object, chart::WriteRecord(chart::Kind::Label, {{"label", "patrol"}}));
    chart.SetBlockText(blocks[3].object, text::Big5("標號:patrol").bytes());
    chart.SetBlockHeight(blocks[3].object, chart::kNamedBlockHeight);
    chart.SetBlockRecord(blocks[6].object,
                         chart::WriteRecord(chart::Kind::ConditionalJump, {{"condition", chart::EscapeValue("A<5")},
                                                                           {"label", chart::EscapeValue("patrol")}}));
    chart.SetBlockText(blocks[4].object, text::Big5("語音: 你好").bytes());
    chart.SetBlockHeight(blocks[4].object, chart::kNamedBlockHeight);
    chart.LayoutChain();
    chart.Flow().Select(chart::SelectableItem{blocks[2].object});
    window.resize(760, 620);
    window.show();
    if (mode == QLatin1String("export")) {
        const QString base = picture.left(picture.lastIndexOf(QLatin1Char('.')));
        draw::ExportChartPicture(chart, {}, picture, QStringLiteral("patrol.lcs"), 2);
        draw::ExportChartPicture(chart, {}, base + QStringLiteral(".svg"), QStringLiteral("patrol.lcs"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(base + QStringLiteral(".pdf"));
        gui::PrintChart(printer, chart, {}, QStringLiteral("patrol.lcs"));
        // The first page as paper shows it: A4 at 150 dots per inch, margins of 10 mm.
        constexpr double kDotsPerMillimetre = 150 / 25.4;
        QImage page(QSize(qRound(210 * kDotsPerMillimetre), qRound(297 * kDotsPerMillimetre)), QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(kDotsPerMillimetre * 1000));
        page.setDotsPerMeterY(qRound(kDotsPerMillimetre * 1000));
        page.fill(Qt::white);
        const double margin = 10 * kDotsPerMillimetre;
        const gui::ChartPrintout printout(chart, {}, QStringLiteral("patrol.lcs"), page,
                                          QSizeF(page.size()) - QSizeF(2 * margin, 2 * margin));
        QPainter painter(&page);
        painter.translate(margin, margin);
        printout.PaintPage(painter, 0);
        painter.end();
        page.save(base + QStringLiteral("-page1.png"));
        return 0;
    }
    if (mode == QLatin1String("narrow")) {
        // Too narrow for every toolbar button: the "»" menu open.
        window.resize(400, window.height());
        QMetaObject::invokeMethod(
            &window,
            [&] {
                QTimer::singleShot(300, [&] {
                    // The menu may reach beyond the window: take both.
                    QWidget* menu = QApplication::activePopupWidget();
                    const QRect both = window.frameGeometry().united(menu->frameGeometry());
                    window.screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()).save(picture);
                    menu->close();
                    QApplication::quit();
                });
                window.findChild<QToolButton*>(QLatin1String(kOverflowButton))->showMenu();
            },
            Qt::QueuedConnection);
        return QApplication::exec();
    }
    if (mode == QLatin1String("menu")) {
        // A jump to a label that is not there, for the problems pane to list.
        chart.SetBlockRecord(blocks[6].object, chart::WriteRecord(chart::Kind::ConditionalJump,
                                                                  {{"condition", chart::EscapeValue("A<5")},
                                                                   {"label", chart::EscapeValue("patrl")}}));
        QMetaObject::invokeMethod(
            &window,
            [&] {
                window.findChild<QToolButton*>(QLatin1String(kGenerateButton))->click();
                auto* view = window.findChild<gui::ChartView*>(QLatin1String(kChartView));
                QTimer::singleShot(300, [&] {
                    // The open menu is a window of its own: take what the screen shows.
                    window.screen()
                        ->grabWindow(0, window.x(), window.y(), window.frameGeometry().width(),
                                     window.frameGeometry().height())
                        .save(picture);
                    QApplication::activePopupWidget()->close();
                    QApplication::quit();
                });
                const QPoint at = view->ToViewport(chart.Flow().Find(blocks[2].object)->Rect().center());
                QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
                QApplication::sendEvent(view->viewport(), &rightClick);
            },
            Qt::QueuedConnection);
        return QApplication::exec();
    }
    QMetaObject::invokeMethod(
        &window,
        [&] {
            window.findChild<QToolButton*>(QLatin1String(kGenerateButton))->click();
            // A palette click with a block selected: the status line says what to do instead.
            window.findChild<QToolButton*>(QLatin1String(kPaletteItemPrefix) + QLatin1Char('1'))->click();
            QApplication::processEvents();
            window.grab().save(picture);
            QApplication::quit();
        },
        Qt::QueuedConnection);
    return QApplication::exec();
}
