// Zooming the chart and the text pane, the problems pane, the right-click menu, and the chart as a
// picture and on paper.

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include "core/chart/record.h"
#include "core/text/big5.h"
#include "draw/chart_painter.h"
#include "gui/app/edit_commands.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

void CtrlWheel(QWidget* target, int delta) {
    const QPointF at(20, 20);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

bool Shows(gui::ChartView& view, const QRect& chartRect) {
    return view.viewport()->rect().contains(view.ToViewport(chartRect));
}

void AddBlocks(chart::Chart& chart, int count) {
    for (int i = 0; i < count; ++i) chart.AppendBlock(chart::Kind::Delay);
    chart.LayoutChain();
}

}  // namespace

class ViewAndOutputTest : public QObject {
    Q_OBJECT

private slots:
    void init() { varnoki::gui::testing::FailOnQtWarnings(); }

    void ctrlWheelAndKeysZoomTheChartBetweenHalfAndDouble() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        gui::ChartView& view = View(*window);
        AddBlocks(chart, 40);
        const chart::ObjectId last = chart.Blocks().back().object;
        chart.Flow().Select(chart::SelectableItem{last});
        chart.Flow().MakeVisible(last);
        const QRect lastRect = chart.Flow().Find(last)->Rect();

        CtrlWheel(view.viewport(), 120);
        QCOMPARE(view.Zoom(), 110);
        QCOMPARE(Find<QLabel>(*window, kZoomLabel)->text(), QStringLiteral("110%"));
        // Half a notch at a time, from a touchpad: two halves make a step.
        CtrlWheel(view.viewport(), 60);
        QCOMPARE(view.Zoom(), 110);
        CtrlWheel(view.viewport(), 60);
        QCOMPARE(view.Zoom(), 125);

        KeyOnChart(*window, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(view.Zoom(), 100);
        for (int i = 0; i < 20; ++i) KeyOnChart(*window, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(view.Zoom(), 200);
        // Only the view's scale changed: the chart's coordinates are the same, the selection in sight.
        QCOMPARE(chart.Flow().Find(last)->Rect(), lastRect);
        QVERIFY(Shows(view, lastRect));
        for (int i = 0; i < 20; ++i) KeyOnChart(*window, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view.Zoom(), 50);
        QVERIFY(Shows(view, lastRect));

        // At double size a click still hits what it shows: the first insertion point, at the top.
        view.SetZoom(200);
        view.verticalScrollBar()->setValue(0);
        const chart::ObjectId spot = SpotRectangle(chart, 1);
        ClickChartAt(*window, chart.Flow().Find(spot)->Rect().center());
        QCOMPARE(chart.Flow().SelectedObject(), spot);
        QVERIFY(Shows(view, chart.Flow().Find(spot)->Rect()));
    }

    void theTextPaneHasItsOwnZoom() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        QPlainTextEdit& memo = Memo(*window);
        const int pixels = memo.font().pixelSize();
        CtrlWheel(memo.viewport(), 3 * 120);
        QCOMPARE(memo.font().pixelSize(), qRound(pixels * 1.5));
        QCOMPARE(View(*window).Zoom(), 100);

        // The keys zoom the pane that has the focus.
        memo.setFocus();
        QTest::keyClick(&memo, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(memo.font().pixelSize(), pixels);
        for (int i = 0; i < 20; ++i) QTest::keyClick(&memo, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(memo.font().pixelSize(), qRound(pixels * 0.5));
        QCOMPARE(View(*window).Zoom(), 100);
        // A wheel without Ctrl still scrolls the text, and the size stays.
        QWheelEvent plain(QPointF(20, 20), memo.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(memo.viewport(), &plain);
        QCOMPARE(memo.font().pixelSize(), qRound(pixels * 0.5));
    }

    // Every notch of a Ctrl+wheel is a step, whether the wheel sends several in one event or one
    // event each, in both directions, up to the ends of the steps: over the chart and over the text
    // pane alike, each pane keeping its own scale.
    void everyCtrlWheelNotchIsAStep() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        gui::ChartView& view = View(*window);
        QPlainTextEdit& memo = Memo(*window);
        const int pixels = memo.font().pixelSize();
        const auto textZoomed = [&](int percent) {
            return memo.font().pixelSize() == qRound(pixels * percent / 100.0);
        };
        struct Pane {
            const char* name;
            QWidget* viewport;
            std::function<bool(int)> zoomed;
        };
        const Pane panes[] = {
            {"chart", view.viewport(), [&](int percent) { return view.Zoom() == percent; }},
            {"text", memo.viewport(), textZoomed},
        };
        struct Turn {
            std::vector<int> notches;  // one event each, of that many notches
            int percent;               // after them, from where the turn before left
        };
        const Turn turns[] = {
            {{-3}, 75}, {{-1, -1}, 50}, {{2}, 75}, {{4}, 110}, {{-5}, 67}, {{-10}, 50}, {{20}, 200}, {{-2, -1}, 125},
        };
        for (const Pane& pane : panes) {
            for (const Turn& turn : turns) {
                for (int notches : turn.notches) CtrlWheel(pane.viewport, notches * 120);
                QVERIFY2(pane.zoomed(turn.percent),
                         qPrintable(QStringLiteral("%1: not at %2 %").arg(pane.name).arg(turn.percent)));
            }
        }
        // The text pane's turns left the chart where its own turns took it.
        QCOMPARE(view.Zoom(), 125);
    }

    void theProblemsPaneListsWhatCheckFindsAndShowsTheBlock() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        auto* problems = Find<QListWidget>(*window, kProblemsList);
        QVERIFY(problems);
        QCOMPARE(problems->count(), 1);  // what the pane is for

        // A jump to a label nobody defines, far down the chart.
        AddBlocks(chart, 30);
        const chart::ObjectId jump = chart.AppendBlock(chart::Kind::Jump);
        chart.SetBlockRecord(jump, chart::WriteRecord(chart::Kind::Jump, {{"label", "nowhere"}}));
        chart.LayoutChain();
        ClickButton(*window, kGenerateButton);
        QCOMPARE(problems->count(), 1);
        QCOMPARE(problems->item(0)->text(),
                 QStringLiteral("第 31 個模塊「無條件跳轉」：跳轉到的標號「nowhere」沒有定義"));
        QVERIFY(Memo(*window).toPlainText().endsWith(QStringLiteral("320 REM \"GOTO label: nowhere\"")));

        QTest::mouseClick(problems->viewport(), Qt::LeftButton, Qt::NoModifier,
                          problems->visualItemRect(problems->item(0)).center());
        QCOMPARE(chart.Flow().SelectedObject(), jump);
        QVERIFY(Shows(View(*window), chart.Flow().Find(jump)->Rect()));
        QVERIFY(View(*window).hasFocus());

        // The block went since the check: the line says so on the status line instead.
        chart.RemoveBlock(jump);
        QTest::mouseClick(problems->viewport(), Qt::LeftButton, Qt::NoModifier,
                          problems->visualItemRect(problems->item(0)).center());
        QCOMPARE(StatusLine(*window), QStringLiteral("這個模塊已經不在流程圖裡了，請重新生成程序。"));

        ClickButton(*window, kGenerateButton);
        QCOMPARE(problems->count(), 1);
        QCOMPARE(problems->item(0)->text(), QStringLiteral("沒有發現問題。"));
    }

    // The finding for blocks that never run names the first of them, and a click selects that one.
    void blocksAfterTheEndAreListedFromTheFirstOfThem() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        auto* problems = Find<QListWidget>(*window, kProblemsList);
        QVERIFY(problems);
        for (chart::Kind kind : {chart::Kind::Drive, chart::Kind::End, chart::Kind::Delay, chart::Kind::Delay})
            chart.AppendBlock(kind);
        chart.LayoutChain();
        ClickButton(*window, kGenerateButton);
        QCOMPARE(problems->count(), 1);
        QCOMPARE(problems->item(0)->text(),
                 QStringLiteral("第 3 個模塊「延時」：「結束程序」之後的 2 個模塊（到第 4 個模塊為止）永遠不會執行，"
                                "沒有跳轉或調用會到這裡"));
        QTest::mouseClick(problems->viewport(), Qt::LeftButton, Qt::NoModifier,
                          problems->visualItemRect(problems->item(0)).center());
        QCOMPARE(chart.Flow().SelectedObject(), chart.Blocks().at(2).object);
    }

    void aRightClickSelectsAndOffersTheCommands() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        ClickPalette(*window, chart::Kind::Drive);
        ClickChartAt(*window,
                     chart.Flow().Find(chart.SpotRectangleAfter(chart.Blocks().at(0).object))->Rect().center());
        const chart::ObjectId block = chart.Blocks().at(0).object;
        gui::ChartView& view = View(*window);

        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions())
                if (!action->isSeparator()) offered << action->text();
            QAction* remove = window->Commands().Action(gui::Command::Delete);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(remove).center());
        });
        const QPoint at = view.ToViewport(chart.Flow().Find(block)->Rect().center());
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &rightClick);

        QCOMPARE(offered,
                 (QStringList{QStringLiteral("撤銷 插入「直行」"), QStringLiteral("重做"), QStringLiteral("剪切"),
                              QStringLiteral("複製"), QStringLiteral("粘貼"), QStringLiteral("刪除"),
                              QStringLiteral("備註…"), QStringLiteral("放大"), QStringLiteral("縮小"),
                              QStringLiteral("原始大小"), QStringLiteral("導出圖片..."), QStringLiteral("打印..."),
                              QStringLiteral("顯示參數"), QStringLiteral("顯示流程線"), QStringLiteral("顯示備註"),
                              QStringLiteral("說明")}));
        // The right click selected the block, and "刪除" removed it.
        QCOMPARE(chart.BlockCount(), 0);

        // The menu key opens the same menu over the selection and leaves the selection alone.
        QCoreApplication::processEvents();
        const chart::ObjectId spot = chart.Flow().SelectedObject();
        QRect shownAt;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            shownAt = menu->geometry();
            menu->close();
        });
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(view.viewport(), &menuKey);
        QCOMPARE(chart.Flow().SelectedObject(), spot);
        const QRect spotRect = view.ToViewport(chart.Flow().Find(spot)->Rect());
        QCOMPARE(shownAt.topLeft(), view.viewport()->mapToGlobal(spotRect.center()));
    }

    // The PNG at twice the chart's pixels, drawn at that size rather than enlarged; the SVG at the
    // chart's own size. The dialog proposes the chart's name.
    void theWholeChartExportsAsPngAtTwiceItsSizeAndAsSvg() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        AddBlocks(chart, 25);  // far taller than the view
        const QSize size = draw::ChartCanvasSize(draw::ChartExtent(chart, {}));
        QCOMPARE(size, QSize(70 + 90 + 16, 16 + 32 * (3 + 2 * 25) + 16));
        QTemporaryDir dir;
        const QString pictureTypes = QStringLiteral("save:PNG 圖片(*.png);;SVG 圖片(*.svg)");

        const QString png = dir.filePath(QStringLiteral("chart.png"));
        window->Prompter().TakeShown();
        window->Prompter().QueueFileName(png);
        KeyOnChart(*window, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(window->Prompter().TakeShown(), QStringList{pictureTypes + QStringLiteral(" 「流程圖」")});
        const QImage image(png);
        QCOMPARE(image.size(), size * 2);
        const QRect last = chart.Flow().Find(chart.Blocks().back().object)->Rect();
        QCOMPARE(image.pixelColor(2 * last.center() + QPoint(-80, 0)),
                 QColor(0x00, 0x80, 0x80));  // teal, left of the text
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
        QCOMPARE(StatusLine(*window), QStringLiteral("流程圖已導出到「%1」。").arg(png));
        // An enlarged picture is made of 2 × 2 squares of one colour; the strokes of the captions,
        // drawn at this size, are finer.
        int finerThanASquare = 0;
        for (int y = 0; y + 1 < image.height(); y += 2)
            for (int x = 0; x + 1 < image.width(); x += 2) {
                const QRgb corner = image.pixel(x, y);
                if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                    image.pixel(x + 1, y + 1) != corner)
                    ++finerThanASquare;
            }
        QVERIFY2(finerThanASquare > 25 * 10, qPrintable(QString::number(finerThanASquare)));

        const QString svg = dir.filePath(QStringLiteral("chart.svg"));
        window->Prompter().QueueFileName(svg);
        ClickButton(*window, kExportButton);
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(QPoint(), size));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.contains("<title>未命名流程圖</title>"));

        // A saved chart proposes its own name, all of it before the ending.
        window->Prompter().QueueFileName(dir.filePath(QStringLiteral("patrol.v2.lcs")));
        KeyOnChart(*window, Qt::Key_S, Qt::ControlModifier);
        window->Prompter().TakeShown();
        ClickButton(*window, kExportButton);
        QCOMPARE(window->Prompter().TakeShown(), QStringList{pictureTypes + QStringLiteral(" 「patrol.v2」")});

        // A folder that does not exist: the reason in a box, nothing written.
        window->Prompter().TakeShown();
        window->Prompter().QueueFileName(dir.filePath(QStringLiteral("no/such/folder/chart.png")));
        ClickButton(*window, kExportButton);
        const QStringList shown = window->Prompter().TakeShown();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(1).startsWith(QStringLiteral("無法寫入圖片")), qPrintable(shown.at(1)));
    }

    void printingSpreadsALongChartOverPagesThatEndBetweenBlocks() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        AddBlocks(chart, 60);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));

        // Cancelled: nothing printed.
        ClickButton(*window, kPrintButton);
        QVERIFY(!QFile::exists(pdf));

        window->Prompter().QueuePrintFile(pdf);
        KeyOnChart(*window, Qt::Key_P, Qt::ControlModifier);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("%PDF"));
        const int pages =
            content.count("/Type /Page\n") + content.count("/Type /Page\r") + content.count("/Type /Page ");
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        QCOMPARE(StatusLine(*window), QStringLiteral("流程圖已送去打印，共 %1 頁。").arg(pages));
    }
};

VARNOKI_GUI_TEST_MAIN(ViewAndOutputTest)
#include "test_view_and_output.moc"
