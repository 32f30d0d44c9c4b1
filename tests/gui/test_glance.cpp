// The chart at a glance: each block's parameter under its caption, the loops, jumps and calls as
// lines right of the chain, read back from the painted pixels; the two toggles that switch them in
// the toolbar and the chart's menu, remembered between runs; the tooltip that says what a block does.

#include <QAction>
#include <QSettings>

#include "core/chart/block_note.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/text/big5.h"
#include "draw/chart_picture.h"
#include "draw/flow_lines.h"
#include "gui/common/settings.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;
using chart::FieldValue;

namespace {

const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

bool Near(QRgb pixel, QColor colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Appends a block of `kind` with these field values (none: its default record).
chart::ObjectId Append(chart::Chart& chart, chart::Kind kind, const std::vector<FieldValue>& fields = {}) {
    const chart::ObjectId block = chart.AppendBlock(kind);
    if (!fields.empty()) chart.SetBlockRecord(block, chart::WriteFields(chart::RowOf(kind), fields));
    return block;
}

// A chart with one link of each kind, each from its own source block.
struct LinkedChart {
    chart::Chart chart;
    chart::ObjectId head, tail, label, jump, ifJump, call, lost, start;

    LinkedChart() {
        head = Append(chart, chart::Kind::LoopHead, {3, 0});
        Append(chart, chart::Kind::Delay);
        tail = Append(chart, chart::Kind::LoopTail, {0});
        label = Append(chart, chart::Kind::Label, {std::string("top")});
        call = Append(chart, chart::Kind::Call, {std::string("go")});
        ifJump = Append(chart, chart::Kind::ConditionalJump, {std::string("A<3"), std::string("top")});
        lost = Append(chart, chart::Kind::Jump, {std::string("nowhere")});
        jump = Append(chart, chart::Kind::Jump, {std::string("top")});
        start = Append(chart, chart::Kind::SubroutineStart, {std::string("go")});
        Append(chart, chart::Kind::SubroutineEnd);
        chart.LayoutChain();
    }
    QRect Rect(chart::ObjectId id) const { return chart.Flow().Find(id)->Rect(); }
};

// Reads a painted chart picture, one chart pixel a picture pixel.
class Picture {
public:
    explicit Picture(QImage image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}
    const QImage& Image() const { return image_; }
    bool Is(QPoint p, QColor colour, int tolerance = 30) const {
        return image_.rect().contains(p) && Near(image_.pixel(p), colour, tolerance);
    }
    int Count(QRect area, QColor colour, int tolerance = 30) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) count += Is({x, y}, colour, tolerance);
        return count;
    }

    // The x where the line leaving `source` for `target` turns: the column of the line's colour
    // that runs furthest between the two rows, within a few points of where the first run of its
    // colour along the source's row ends (a dashed row may end in a gap).
    int LaneOf(QRect source, QRect target, QColor colour) const {
        const int fromY = source.center().y(), toY = target.center().y();
        int end = source.right() + 2;
        for (int x = end, gap = 0; gap < 4 && x < image_.width(); ++x) {
            gap = Is({x, fromY}, colour) ? 0 : gap + 1;
            if (gap == 0) end = x;
        }
        int lane = end, best = -1;
        for (int x = end; x <= end + 3; ++x) {
            const int along = Count(QRect(QPoint(x, std::min(fromY, toY)), QPoint(x, std::max(fromY, toY))), colour);
            if (along > best) lane = x, best = along;
        }
        return lane;
    }

    // What is wrong with the line from `source` to `target`: out from the source's right edge to a
    // lane, along it, back in to the target ending in an arrow; solid or dashed.
    QString LineProblem(QRect source, QRect target, QColor colour, bool dashed) const {
        const int fromY = source.center().y(), toY = target.center().y();
        const int x = source.right() + 2;
        if (!Is({x, fromY}, colour) && !Is({x + 3, fromY}, colour))
            return QStringLiteral("nothing leaves the source at %1,%2").arg(x).arg(fromY);
        const int lane = LaneOf(source, target, colour);
        if (lane < source.right() + 10) return QStringLiteral("the line turns at %1, against the block").arg(lane);
        int along = 0;
        const int top = std::min(fromY, toY), bottom = std::max(fromY, toY);
        for (int y = top; y <= bottom; ++y) along += Is({lane, y}, colour);
        const int length = bottom - top + 1;
        // Lines that cross this one may cover a point or two of it.
        if (!dashed && along < length - 3)
            return QStringLiteral("the lane at %1 has %2 of %3").arg(lane).arg(along).arg(length);
        if (dashed && (along * 10 < length * 3 || along * 10 > length * 8))
            return QStringLiteral("the lane at %1 is not dashed: %2 of %3").arg(lane).arg(along).arg(length);
        // The arrow: wider than the line, right at the target's edge.
        const int tip = target.right() + 2;
        if (!Is({tip + 5, toY - 1}, colour, 40) || !Is({tip + 5, toY + 1}, colour, 40))
            return QStringLiteral("no arrow at the target's edge %1,%2").arg(tip).arg(toY);
        return {};
    }

    // Points of the parameters' pale yellow where it covers most of the point.
    int CountPale(QRect area) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image_.pixel(x, y);
                count += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < qRed(p) - 50;
            }
        }
        return count;
    }

    int Differing(const Picture& other, QRect area) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) count += image_.pixel(x, y) != other.image_.pixel(x, y);
        return count;
    }

private:
    QImage image_;
};

QString Keep(const QImage& image) {
    const QString path =
        QDir::temp().filePath(QStringLiteral("varnoki-glance-%1.png").arg(QLatin1String(QTest::currentTestFunction())));
    image.save(path);
    return QStringLiteral(" (the picture: %1)").arg(path);
}

QAction* OptionAction(gui::MainWindow& window, const char* name) { return window.findChild<QAction*>(name); }

}  // namespace

class GlanceTest : public QObject {
    Q_OBJECT

private slots:
    void init() { FailOnQtWarnings(); }

    // Every link right of the chain, in its lane, ending at its target with an arrow; the
    // conditional jump dashed, the call in its own colour, the lost jump a red stub going nowhere.
    void flowLinesGoFromEachSourceToItsTarget() {
        const LinkedChart c;
        const Picture picture(draw::ChartImage(c.chart, {.flowLines = true}));
        const QString kept = Keep(picture.Image());
        const struct {
            const char* name;
            chart::ObjectId from, to;
            QColor colour;
            bool dashed;
        } lines[] = {
            {"loop", c.tail, c.head, draw::kFlowLineColour, false},
            {"jump", c.jump, c.label, draw::kFlowLineColour, false},
            {"conditional jump", c.ifJump, c.label, draw::kFlowLineColour, true},
            {"call", c.call, c.start, draw::kCallLineColour, false},
        };
        for (const auto& line : lines) {
            const QString problem = picture.LineProblem(c.Rect(line.from), c.Rect(line.to), line.colour, line.dashed);
            QVERIFY2(problem.isEmpty(), qPrintable(QLatin1String(line.name) + QStringLiteral(": ") + problem + kept));
        }
        // The lost jump: red right of its block, and only for a short way.
        const QRect lost = c.Rect(c.lost);
        const int y = lost.center().y();
        QVERIFY2(picture.Count(QRect(lost.right() + 2, y - 1, draw::kStubLength, 3), draw::kMissingLineColour) >=
                     draw::kStubLength,
                 qPrintable(kept));
        QVERIFY2(
            picture.Count(QRect(lost.right() + draw::kStubLength + 6, y - 6, 60, 13), draw::kMissingLineColour) == 0,
            qPrintable(kept));
    }

    // No line crosses a block or any other object, and the picture grows to hold them, while the
    // chart itself stays where it was.
    void flowLinesStayClearOfTheBlocks() {
        const LinkedChart c;
        const Picture plain(draw::ChartImage(c.chart, {}));
        const Picture lined(draw::ChartImage(c.chart, {.flowLines = true}));
        const QString kept = Keep(lined.Image());
        QCOMPARE(lined.Image().height(), plain.Image().height());
        QVERIFY(lined.Image().width() > plain.Image().width());
        int chainRight = 0;
        for (const chart::FlowObject& object : c.chart.Flow().Objects()) {
            chainRight = std::max(chainRight, object.Rect().right());
            // Objects and lines over them look the same drawn with and without lines.
            const QRect rect = object.Rect();
            QVERIFY2(lined.Differing(plain, rect) == 0,
                     qPrintable(QStringLiteral("object at %1,%2").arg(rect.x()).arg(rect.y()) + kept));
            for (const QColor& colour : {draw::kFlowLineColour, draw::kCallLineColour, draw::kMissingLineColour})
                QVERIFY2(lined.Count(rect, colour) == plain.Count(rect, colour), qPrintable(kept));
        }
        // Every vertical run of line colour stands right of every object.
        for (int x = 0; x <= chainRight; ++x) {
            int run = 0, longest = 0;
            for (int y = 0; y < lined.Image().height(); ++y) {
                run = lined.Is({x, y}, draw::kFlowLineColour) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            QVERIFY2(longest < 12, qPrintable(QStringLiteral("a lane at x %1").arg(x) + kept));
        }
    }

    // Lines whose rows overlap stand side by side, the shorter nearer the chain; lines whose rows
    // do not overlap share a lane.
    void linesThatOverlapTakeLanesSideBySide() {
        const LinkedChart c;
        const Picture picture(draw::ChartImage(c.chart, {.flowLines = true}));
        const auto laneOf = [&](chart::ObjectId from, chart::ObjectId to, QColor colour) {
            return picture.LaneOf(c.Rect(from), c.Rect(to), colour);
        };
        // Rows 0-2 (the loop) and 3-5 (the conditional jump) are apart; the call (4-8) overlaps the
        // conditional jump, the jump (3-7) both.
        const int loop = laneOf(c.tail, c.head, draw::kFlowLineColour);
        const int ifJump = laneOf(c.ifJump, c.label, draw::kFlowLineColour);
        const int call = laneOf(c.call, c.start, draw::kCallLineColour);
        const int jump = laneOf(c.jump, c.label, draw::kFlowLineColour);
        QVERIFY2(loop == ifJump && ifJump < call && call < jump,
                 qPrintable(QStringLiteral("lanes %1, %2, %3, %4").arg(loop).arg(ifJump).arg(call).arg(jump) +
                            Keep(picture.Image())));
    }

    // Calls of one subroutine join one lane, as branches of one line, and end in one arrow.
    void linksToOneTargetShareALane() {
        chart::Chart chart;
        const chart::ObjectId first = Append(chart, chart::Kind::Call, {std::string("go")});
        Append(chart, chart::Kind::Delay);
        const chart::ObjectId second = Append(chart, chart::Kind::Call, {std::string("go")});
        Append(chart, chart::Kind::End);
        const chart::ObjectId start = Append(chart, chart::Kind::SubroutineStart, {std::string("go")});
        chart.LayoutChain();
        const Picture picture(draw::ChartImage(chart, {.flowLines = true}));
        const auto rect = [&](chart::ObjectId id) { return chart.Flow().Find(id)->Rect(); };
        for (const chart::ObjectId call : {first, second}) {
            const QString problem = picture.LineProblem(rect(call), rect(start), draw::kCallLineColour, false);
            QVERIFY2(problem.isEmpty(), qPrintable(problem + Keep(picture.Image())));
        }
        QCOMPARE(picture.LaneOf(rect(first), rect(start), draw::kCallLineColour),
                 picture.LaneOf(rect(second), rect(start), draw::kCallLineColour));
    }

    // A parameter in the pale face under the caption, inside the block: a long one shortened, none
    // at all with the option off or on a block without one.
    void parametersStayInsideTheirBlocks() {
        chart::Chart chart;
        const chart::ObjectId drive = Append(chart, chart::Kind::Drive, {2, 2000});
        const chart::ObjectId melody =
            Append(chart, chart::Kind::Melody, {2, false, std::string(40, '8')});  // twenty notes
        const chart::ObjectId end = Append(chart, chart::Kind::End);
        chart.LayoutChain();
        const Picture plain(draw::ChartImage(chart, {}));
        const Picture shown(draw::ChartImage(chart, {.parameters = true}));
        const QString kept = Keep(shown.Image());
        QCOMPARE(shown.Image().size(), plain.Image().size());
        // The lower half of each block, right of where the robot stands on a drive block.
        const auto lower = [&](chart::ObjectId id) {
            const QRect block = chart.Flow().Find(id)->Rect();
            return QRect(block.left() + 36, block.center().y() + 1, block.width() - 38, block.height() / 2 - 2);
        };
        for (const chart::ObjectId id : {drive, melody, end}) QCOMPARE(plain.CountPale(lower(id)), 0);
        QCOMPARE(shown.CountPale(lower(end)), 0);
        QVERIFY2(shown.CountPale(lower(drive)) >= 10, qPrintable(kept));
        QVERIFY2(shown.CountPale(lower(melody)) >= 10, qPrintable(kept));
        // Nothing of a parameter on the ground round the blocks: what is pale there is so without them.
        const auto outside = [&](const Picture& picture) {
            int count = picture.CountPale(picture.Image().rect());
            for (const chart::FlowObject& object : chart.Flow().Objects()) count -= picture.CountPale(object.Rect());
            return count;
        };
        QVERIFY2(outside(shown) == outside(plain), qPrintable(kept));
    }

    // Checkable buttons right of the simulator's and checkable entries in the chart's menu, all off
    // at first; either switches the view's look and the other follows; a new window
    // starts as the last one was left.
    void theTogglesSwitchTheLookAndAreRemembered() {
        IsolateSettings();
        gui::ProgramSettings().clear();
        auto window = ShowMainWindow();
        QVERIFY(window);
        const int simulate = Find<QToolButton>(*window, kSimulateButton)->geometry().right();
        const struct {
            const char* button;
            const char* action;
            const char* caption;
            bool draw::ChartLook::*member;
        } toggles[] = {
            {kParametersButton, kShowParametersAction, "顯示參數", &draw::ChartLook::parameters},
            {kFlowLinesButton, kShowFlowLinesAction, "顯示流程線", &draw::ChartLook::flowLines},
            {kNotesButton, kShowNotesAction, "顯示備註", &draw::ChartLook::notes},
        };
        for (const auto& toggle : toggles) {
            QToolButton* button = Find<QToolButton>(*window, toggle.button);
            QAction* action = OptionAction(*window, toggle.action);
            QVERIFY(button && action);
            QVERIFY(button->isCheckable() && action->isCheckable());
            QVERIFY(button->geometry().left() > simulate);
            QCOMPARE(action->text(), QString::fromUtf8(toggle.caption));
            QVERIFY(View(*window).actions().contains(action));
            QVERIFY(!button->isChecked() && !(View(*window).Look().*toggle.member));

            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(action->isChecked());
            QVERIFY(View(*window).Look().*toggle.member);
        }
        // The menu's entry switches one off again; the button follows.
        OptionAction(*window, kShowParametersAction)->trigger();
        QVERIFY(!Find<QToolButton>(*window, kParametersButton)->isChecked());
        QCOMPARE(View(*window).Look(), (draw::ChartLook{.flowLines = true, .notes = true}));

        window.reset();
        window = ShowMainWindow();
        QVERIFY(window);
        QCOMPARE(View(*window).Look(), (draw::ChartLook{.flowLines = true, .notes = true}));
        QVERIFY(Find<QToolButton>(*window, kFlowLinesButton)->isChecked());
        QVERIFY(Find<QToolButton>(*window, kNotesButton)->isChecked());
        QVERIFY(!OptionAction(*window, kShowParametersAction)->isChecked());
    }

    // The tooltip over a block: its text, then what it does, following a record change at once.
    void theTooltipSaysWhatTheBlockDoes() {
        auto window = ShowMainWindow();
        QVERIFY(window);
        chart::Chart& chart = window->Chart();
        const chart::ObjectId drive = Append(chart, chart::Kind::Drive, {2, 2000});
        const chart::ObjectId melody = Append(chart, chart::Kind::Melody, {2, true, std::string("81A1C1")});
        chart.LayoutChain();
        gui::ChartView& view = View(*window);
        const auto tipOver = [&](chart::ObjectId id) {
            const QPoint at = view.ToViewport(chart.Flow().Find(id)->Rect().center());
            return view.viewport()->rect().contains(at) ? view.ToolTipAt(at) : QStringLiteral("out of sight");
        };
        QCOMPARE(tipOver(drive), QStringLiteral("直行\nFD 2000"));
        QCOMPARE(tipOver(melody), QStringLiteral("發音\nKEY 2 / PLAY 81A1C1\n簡譜：3 5 7"));
        chart.SetBlockRecord(drive, chart::WriteFields(chart::RowOf(chart::Kind::Drive), {3, 500}));
        QCOMPARE(tipOver(drive), QStringLiteral("直行\nBK 500"));
        // A note says why the block is there: between the block's text and what it does.
        chart::SetBlockNote(chart, drive, text::Big5("先退\r\n再轉").bytes());
        QCOMPARE(tipOver(drive), QStringLiteral("直行\n先退\n再轉\nBK 500"));
        // Between the blocks there is no tooltip.
        QCOMPARE(view.ToolTipAt(view.ToViewport(QPoint(5, chart.Flow().Find(drive)->top))), QString());
    }
};

VARNOKI_GUI_TEST_MAIN(GlanceTest)
#include "test_glance.moc"
