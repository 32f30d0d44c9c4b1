// Draws the main window with a small robot program in it and saves the picture, for the README
// and for looking at the window without clicking through it: take_screenshot OUT.png [about|file|recovery]
// With "about", the About box is drawn instead; with "file", the chart save dialog; with "recovery",
// the question that offers a chart left unsaved by a crash.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>

#include "app/about_box.h"
#include "app/main_window.h"
#include "chart/catalogue.h"
#include "chart/record.h"
#include "common/fonts.h"
#include "common/prompts.h"
#include "common/resources_init.h"
#include "common/translations.h"
#include "text/big5.h"

using namespace varnoki;

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: %s OUT.png [about]\n", argv[0]);
        return 2;
    }
    // The main window makes the program's folder the current one.
    const QString picture = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    gui::InitResources();
    gui::InstallQtTranslations(application);
    QApplication::setFont(gui::MingFont(12));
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
            // The box has no Cancel: a person has to pick one of its two buttons.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            box->grab().save(picture);
            box->buttons().constFirst()->click();
        });
        prompts.AskRestore(nullptr, QStringLiteral("程序上次沒有正常結束。流程圖「/home/pupil/巡邏機器人.lcs」有未保存的更改，"
                                                   "副本保存於 2026-12-12 09:41:07。\n要恢復這些更改嗎？"));
        return 0;
    }
    if (argc == 3) {
        gui::TFormAbout about;
        about.show();
        QApplication::processEvents();
        return about.grab().save(picture) ? 0 : 1;
    }
    gui::TForm1 window;
    // Leaving with the unsaved example chart is intended: answer the save question with No.
    window.Prompter().SetScripted(true);
    window.Prompter().QueueAnswer(QMessageBox::No);
    chart::Chart& chart = window.Chart();
    for (int kind : {1, 9, 2, 11, 26, 10, 13, 14}) chart.AppendBlock(kind);
    const auto blocks = chart.Blocks();
    chart.SetBlockRecord(blocks[3].object, chart::WriteRecord(11, {{"label", "patrol"}}));
    chart.SetBlockText(blocks[3].object, text::Big5("標號:patrol"));
    chart.SetBlockHeight(blocks[3].object, chart::kNamedBlockHeight);
    chart.SetBlockRecord(blocks[6].object, chart::WriteRecord(13, {{"condition", chart::EscapeValue("A<5")},
                                                                   {"label", chart::EscapeValue("patrol")}}));
    chart.SetBlockText(blocks[4].object, text::Big5("語音: 你好"));
    chart.SetBlockHeight(blocks[4].object, chart::kNamedBlockHeight);
    chart.LayoutChain();
    chart.Flow().Select(chart::SelectableItem{blocks[2].object});
    window.resize(760, 620);
    window.show();
    QMetaObject::invokeMethod(
        &window,
        [&] {
            window.findChild<QToolButton*>(QStringLiteral("SpeedButton7"))->click();
            // A palette click with a block selected: the status line says what to do instead.
            window.findChild<QToolButton*>(QStringLiteral("dxNavBar1Item1"))->click();
            QApplication::processEvents();
            window.grab().save(picture);
            QApplication::quit();
        },
        Qt::QueuedConnection);
    return QApplication::exec();
}
