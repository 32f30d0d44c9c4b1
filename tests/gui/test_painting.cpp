// What the chart and a parameter dialog put on the screen, read back from the pixels the window
// shows: the fills, captions, lines and selection frame where the chart model places its objects,
// and a dialog's panel and buttons where its table puts them. The pixels come from the window's
// backing store, not from a fresh rendering, so marks that a view forgot to repaint away stay
// visible here as they would to a person.

#include <QDir>
#include <QScreen>
#include <QSplitter>

#include "core/chart/block_note.h"
#include "core/chart/catalogue.h"
#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/text/big5.h"
#include "dialog_helper.h"
#include "draw/caption_layout.h"
#include "draw/chart_painter.h"
#include "draw/flow_lines.h"
#include "draw/fonts.h"
#include "gui/dialogs/kinds/delay_dialog.h"
#include "main_window_fixture.h"
#include "qt_warnings.h"

using namespace varnoki;
using namespace varnoki::gui::testing;

namespace {

// Counts the paint events a widget receives, so that a test can wait until a change is drawn. A
// paint event seen here has been drawn once the event loop returns.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// What the screen shows of `widget`, in the widget's coordinates: its part of its window's backing
// store, without painting anything afresh. A real X server shows what was drawn a moment later than
// it was drawn, so the picture is taken once two grabs in a row agree.
QImage OnScreen(QWidget& widget) {
    QWidget* window = widget.window();
    const QPoint origin = widget.mapTo(window, QPoint(0, 0));
    const auto grab = [&] {
        return window->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), widget.width(), widget.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QImage shown = grab();
    for (int tries = 0; tries < 100; ++tries) {
        QTest::qWait(10);
        QImage again = grab();
        if (again == shown) break;
        shown = std::move(again);
    }
    return shown;
}

// Where a failing test leaves the picture it looked at.
QString Keep(const QImage& image) {
    const QString path = QDir::temp().filePath(
        QStringLiteral("varnoki-painting-%1.png").arg(QLatin1String(QTest::currentTestFunction())));
    image.save(path);
    return QStringLiteral(" (what the screen showed: %1)").arg(path);
}

QColor ToColor(chart::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Colours that differ by at most `tolerance` in every channel: room for blending at glyph edges.
bool Near(QRgb pixel, QColor colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

bool Dark(QRgb pixel) { return Near(pixel, Qt::black, 64); }

const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
// The chart's one picture, the robot, is 32 × 31.
constexpr int kPictureWidth = 32;

// Reads the view's pixels at chart coordinates (the tests keep the zoom at 100 %).
class ChartPixels {
public:
    ChartPixels(gui::ChartView& view, QImage image) : view_(view), image_(std::move(image)) {}
    const QImage& Image() const { return image_; }

    bool Shows(QRect chartRect) const { return image_.rect().contains(view_.ToViewport(chartRect)); }
    QRgb At(QPoint chartPoint) const { return image_.pixel(view_.ToViewport(chartPoint)); }

    // The share of the points of `area` that have `colour`.
    double Share(QRect area, QColor colour, int tolerance) const {
        int hits = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) hits += Near(At({x, y}), colour, tolerance);
        return area.isEmpty() ? 0.0 : static_cast<double>(hits) / (area.width() * area.height());
    }

    // The points of `area` that have `colour`, as the smallest rectangle round them and their count.
    std::pair<QRect, int> Spread(QRect area, QColor colour, int tolerance) const {
        QRect spread;
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (Near(At({x, y}), colour, tolerance)) spread |= QRect(x, y, 1, 1), ++count;
        return {spread, count};
    }

    // Whether the row or column of points from `from` to `to` is a dashed line: several dark runs
    // with gaps between them, neither nearly all dark (a solid line) nor nearly all light.
    bool Dashed(QPoint from, QPoint to) const {
        const QPoint step = from.y() == to.y() ? QPoint(1, 0) : QPoint(0, 1);
        const int length = (to - from).manhattanLength() + 1;
        int dark = 0, runs = 0;
        bool inRun = false;
        for (QPoint p = from; (p - from).manhattanLength() < length; p += step) {
            const bool isDark = Dark(At(p));
            dark += isDark;
            if (isDark && !inRun) ++runs;
            inRun = isDark;
        }
        return runs >= std::max(2, length / 10) && dark * 10 >= length * 3 && dark * 10 <= length * 9;
    }

    // How many sides of `rect` have a dashed line just outside them, where a selection frame goes.
    int FramedSides(QRect rect) const {
        int sides = 0;
        const auto anyOffset = [&](auto line) {
            for (int d = 1; d <= draw::ChartPainter::kOverhang; ++d)
                if (line(d)) return true;
            return false;
        };
        sides += anyOffset([&](int d) {
            return Dashed({rect.left(), rect.top() - d}, {rect.right(), rect.top() - d});
        });
        sides += anyOffset([&](int d) {
            return Dashed({rect.left(), rect.bottom() + d}, {rect.right(), rect.bottom() + d});
        });
        sides += anyOffset([&](int d) {
            return Dashed({rect.left() - d, rect.top()}, {rect.left() - d, rect.bottom()});
        });
        sides += anyOffset([&](int d) {
            return Dashed({rect.right() + d, rect.top()}, {rect.right() + d, rect.bottom()});
        });
        return sides;
    }

private:
    gui::ChartView& view_;
    QImage image_;
};

// Everything that is wrong with how the screen shows the object: its fill inside its edge, its
// caption (pixels of the font's colour, centred, and not too few to be text), and the selection
// frame round it exactly when it is the selected one.
QStringList ObjectProblems(const ChartPixels& pixels, const chart::FlowObject& object, bool selected) {
    QStringList problems;
    const QString name = QStringLiteral("object at %1,%2 (tag %3, %4)")
                             .arg(object.left)
                             .arg(object.top)
                             .arg(object.tag)
                             .arg(text::Big5ToUnicode(text::Big5View(object.text)));
    // Inside the raised edge, which takes two pixels of each side.
    const QRect inside = object.Rect().adjusted(3, 3, -3, -3);
    if (object.shape != chart::ShapeType::None) {
        const double fill = pixels.Share(inside, ToColor(object.fill), 2);
        if (fill < 0.5)
            problems << QStringLiteral("%1: only %2 % of it has its fill").arg(name).arg(fill * 100, 0, 'f', 0);
    }
    if (!object.text.empty()) {
        // A picture drawn on the left (the robot, 32 pixels wide) has pixels of any colour; the
        // caption is counted right of it, and only its height is then known to be centred.
        const bool picture = object.picture == 0 && object.pictureHorizontal == chart::HorizontalPosition::Left;
        const QRect captionArea = picture ? inside.adjusted(kPictureWidth, 0, 0, 0) : inside;
        const auto [spread, count] = pixels.Spread(captionArea, ToColor(object.font.colour), 64);
        // Two bold characters 16 pixels high leave far more than this, in any face.
        if (count < 20)
            problems << QStringLiteral("%1: %2 caption pixels").arg(name).arg(count);
        else if ((!picture && std::abs(spread.center().x() - object.Rect().center().x()) > 4) ||
                 std::abs(spread.center().y() - object.Rect().center().y()) > 4)
            problems << QStringLiteral("%1: caption centred at %2,%3")
                            .arg(name)
                            .arg(spread.center().x())
                            .arg(spread.center().y());
    }
    if (object.picture == 0) {
        // The robot: mostly other colours than the ground or the fill where it stands.
        const QRect place = object.pictureHorizontal == chart::HorizontalPosition::Left
                                ? QRect(object.left + 2, object.Rect().center().y() - 15, kPictureWidth, 31)
                                : QRect(object.Rect().center().x() - 15, object.top, kPictureWidth, 31);
        const QColor under = object.shape == chart::ShapeType::None ? kSkyBlue : ToColor(object.fill);
        if (pixels.Share(place, under, 2) > 0.8) problems << QStringLiteral("%1: no picture").arg(name);
    }
    const int framed = pixels.FramedSides(object.Rect());
    if (selected && framed != 4)
        problems << QStringLiteral("%1 is selected, but %2 of 4 sides are framed").arg(name).arg(framed);
    if (!selected && framed != 0)
        problems << QStringLiteral("%1 is not selected, but %2 sides are framed").arg(name).arg(framed);
    return problems;
}

// The connection lines, where no object covers them, are dark; each shows for some length.
QStringList ConnectionProblems(const ChartPixels& pixels, const chart::FlowModel& model) {
    QStringList problems;
    const auto covered = [&model](QPoint p) {
        for (const chart::FlowObject& object : model.Objects())
            if ((object.shape != chart::ShapeType::None || object.picture >= 0) && object.Rect().contains(p))
                return true;
        return false;
    };
    for (const chart::Connection& connection : model.Connections()) {
        const QLine line = model.ConnectionLine(connection);
        const int length = std::max(std::abs(line.dx()), std::abs(line.dy()));
        int seen = 0, dark = 0;
        for (int i = 0; i <= length; ++i) {
            const QPoint p = line.p1() + (QPointF(line.dx(), line.dy()) * i / std::max(1, length)).toPoint();
            if (covered(p)) continue;
            ++seen;
            dark += Dark(pixels.At(p));
        }
        if (seen < 3 || dark != seen)
            problems << QStringLiteral("line %1,%2-%3,%4: %5 of %6 open points dark")
                            .arg(line.x1())
                            .arg(line.y1())
                            .arg(line.x2())
                            .arg(line.y2())
                            .arg(dark)
                            .arg(seen);
    }
    return problems;
}

// Everything wrong with how the screen shows the chart: every object in sight and every line.
QStringList ChartProblems(const ChartPixels& pixels, const chart::FlowModel& model) {
    QStringList problems;
    for (const chart::FlowObject& object : model.Objects()) {
        if (!pixels.Shows(draw::ChartPainter::Grown(object.Rect()))) {
            problems << QStringLiteral("object at %1,%2 is out of sight").arg(object.left).arg(object.top);
            continue;
        }
        problems << ObjectProblems(pixels, object, model.SelectedObject() == object.id);
    }
    return problems << ConnectionProblems(pixels, model);
}

// Points of `area` that show something other than the chart's ground although no object and no
// line of the model is there any more: what a view left behind.
int LeftBehind(const ChartPixels& pixels, const chart::FlowModel& model, QRect area) {
    const auto occupied = [&model](QPoint p) {
        for (const chart::FlowObject& object : model.Objects())
            if ((object.shape != chart::ShapeType::None || object.picture >= 0 || !object.text.empty()) &&
                draw::ChartPainter::Grown(object.Rect()).contains(p))
                return true;
        for (const chart::Connection& connection : model.Connections()) {
            const QLine line = model.ConnectionLine(connection);
            if (QRect(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1).contains(p)) return true;
        }
        return false;
    };
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += !occupied({x, y}) && !Near(pixels.At({x, y}), kSkyBlue, 2);
    return count;
}

}  // namespace

class PaintingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        varnoki::gui::testing::FailOnQtWarnings();
        window_ = ShowMainWindow();
        QVERIFY(window_);
        watch_ = std::make_unique<PaintWatch>(*View(*window_).viewport());
    }
    void cleanup() {
        watch_.reset();
        window_.reset();
    }

    // Terminals, insertion points, blocks of one and two caption lines' height and the lines between
    // them, each where the model puts it, with the selected insertion point framed.
    void theChartShowsEveryObjectAndLineWhereTheModelPutsIt() {
        chart::Chart& chart = window_->Chart();
        QVERIFY(DrawnAfter([&] {
            const chart::ObjectId label = chart.AppendBlock(chart::Kind::Label);
            chart.SetBlockText(label, text::Big5("標號:A1").bytes());
            chart.SetBlockHeight(label, chart::kNamedBlockHeight);
            chart.AppendBlock(chart::Kind::Delay);
            chart.AppendBlock(chart::Kind::Drive);
            chart.LayoutChain();
            chart.Flow().Select(SpotRectangle(chart, 3));
        }));
        QVERIFY2(ShownRight(), qPrintable(wrong_));

        // The ground on either side of the line through an insertion point's frame is the chart's.
        const ChartPixels pixels(View(*window_), OnScreen(*View(*window_).viewport()));
        const QRect frame = chart.Flow().Find(chart.Flow().Find(SpotRectangle(chart, 1))->unionOwner)->Rect();
        for (const QRect& side : {QRect(frame.left() + 2, frame.top() + 2, 16, frame.height() - 4),
                                  QRect(frame.right() - 17, frame.top() + 2, 16, frame.height() - 4)})
            QVERIFY2(pixels.Share(side, kSkyBlue, 2) == 1.0, qPrintable(Keep(pixels.Image())));
    }

    // A caption that wraps shows its lines one below the other, centred on the block: the first
    // above the block's middle, the second below it, each as wide as its own text.
    void aCaptionOfTwoLinesShowsThemOneBelowTheOther() {
        chart::Chart& chart = window_->Chart();
        chart::ObjectId label{};
        QVERIFY(DrawnAfter([&] {
            label = chart.AppendBlock(chart::Kind::Label);
            chart.SetBlockText(label, text::Big5("標號:patrol").bytes());
            chart.SetBlockHeight(label, chart::kNamedBlockHeight);
            chart.LayoutChain();
        }));
        const chart::FlowObject& block = *chart.Flow().Find(label);
        const QFont font = draw::MingFont(block.font.pixelSize, block.font.bold);
        const draw::CaptionLayout caption =
            draw::LayOutCaption(QStringLiteral("標號:patrol"), font, block.Rect().adjusted(2, 0, -2, 0).size());
        QCOMPARE(caption.lines, QStringList({QStringLiteral("標號:"), QStringLiteral("patrol")}));

        const ChartPixels pixels(View(*window_), OnScreen(*View(*window_).viewport()));
        const QRect inside = block.Rect().adjusted(3, 3, -3, -3);
        const int middle = block.Rect().center().y();
        const QRect halves[] = {
            QRect(QPoint(inside.left(), middle - caption.lineHeight), QPoint(inside.right(), middle)),
            QRect(QPoint(inside.left(), middle + 1), QPoint(inside.right(), middle + caption.lineHeight))};
        for (int line = 0; line < 2; ++line) {
            const auto [spread, count] = pixels.Spread(halves[line], ToColor(block.font.colour), 64);
            const qreal width = QFontMetricsF(font).horizontalAdvance(caption.lines[line]);
            QVERIFY2(count >= 20 && std::abs(spread.width() - width) <= 6 &&
                         std::abs(spread.center().x() - block.Rect().center().x()) <= 4,
                     qPrintable(QStringLiteral("line %1: %2 points, %3 wide for %4, centred at %5")
                                    .arg(line + 1)
                                    .arg(count)
                                    .arg(spread.width())
                                    .arg(width)
                                    .arg(spread.center().x()) +
                                Keep(pixels.Image())));
        }
    }

    // The frame goes where the selection goes, by keyboard, by mouse and away, and leaves nothing
    // behind where it was.
    void theSelectionFrameFollowsTheSelectionAndLeavesNothingBehind() {
        chart::Chart& chart = window_->Chart();
        QVERIFY(DrawnAfter([&] {
            chart.AppendBlock(chart::Kind::Delay);
            chart.AppendBlock(chart::Kind::Drive);
            chart.LayoutChain();
        }));
        QCOMPARE(chart.Flow().SelectedObject(), SpotRectangle(chart, 1));
        QVERIFY2(ShownRight(), qPrintable(wrong_));

        QVERIFY(DrawnAfter([&] { KeyOnChart(*window_, Qt::Key_Down); }));
        QCOMPARE(chart.Flow().SelectedObject(), BlockObject(chart, 2));
        QVERIFY2(ShownRight(), qPrintable(QStringLiteral("after Down: ") + wrong_));

        const QPoint second = chart.Flow().Find(BlockObject(chart, 4))->Rect().center();
        QVERIFY(DrawnAfter([&] { ClickChartAt(*window_, second); }));
        QCOMPARE(chart.Flow().SelectedObject(), BlockObject(chart, 4));
        QVERIFY2(ShownRight(), qPrintable(QStringLiteral("after a click on the second block: ") + wrong_));

        // Empty ground right of the column.
        QVERIFY(DrawnAfter([&] { ClickChartAt(*window_, second + QPoint(60, 0)); }));
        QCOMPARE(chart.Flow().Selection(), std::nullopt);
        QVERIFY2(ShownRight(), qPrintable(QStringLiteral("after a click beside the column: ") + wrong_));
    }

    // A block dragged aside shows at its new place, framed, and nothing stays at the old one.
    void aDraggedBlockLeavesNothingBehind() {
        chart::Chart& chart = window_->Chart();
        QVERIFY(DrawnAfter([&] {
            chart.AppendBlock(chart::Kind::Delay);
            chart.LayoutChain();
        }));
        const chart::ObjectId block = BlockObject(chart, 2);
        const QRect from = chart.Flow().Find(block)->Rect();
        // The click repaints the whole view for the new selection; that is drawn first, so that only
        // the drag's own repainting is seen. Sideways, clear of the insertion points and not so far that
        // a scroll bar appears (which would repaint everything too).
        QVERIFY(DrawnAfter([&] { ClickChartAt(*window_, from.center()); }));
        QVERIFY(DrawnAfter([&] { DragBy(*window_, block, QPoint(40, 0)); }));
        QCOMPARE(chart.Flow().Find(block)->Rect(), from.translated(40, 0));
        QVERIFY2(ShownRight(), qPrintable(wrong_));
        const ChartPixels pixels(View(*window_), OnScreen(*View(*window_).viewport()));
        const int left = LeftBehind(pixels, chart.Flow(), draw::ChartPainter::Grown(from));
        QVERIFY2(left == 0, qPrintable(QStringLiteral("%1 points of the old place still show something").arg(left) +
                                       Keep(pixels.Image())));
    }

    // With the chart's parameters and flow lines shown, an edit that changes a block's record alone
    // (its caption stays) redraws the parameter at once, and the lines it moves wherever they are.
    void aRecordChangeAloneRedrawsTheParameterAndTheLines() {
        chart::Chart& chart = window_->Chart();
        gui::ChartView& view = View(*window_);
        chart::ObjectId drive{}, jump{};
        const auto record = [](chart::Kind kind, const std::vector<chart::FieldValue>& values) {
            return chart::WriteFields(chart::RowOf(kind), values);
        };
        QVERIFY(DrawnAfter([&] {
            view.SetLook({.parameters = true, .flowLines = true});
            drive = chart.AppendBlock(chart::Kind::Drive);
            const chart::ObjectId label = chart.AppendBlock(chart::Kind::Label);
            chart.SetBlockRecord(label, record(chart::Kind::Label, {std::string("x")}));
            jump = chart.AppendBlock(chart::Kind::Jump);
            chart.SetBlockRecord(jump, record(chart::Kind::Jump, {std::string("y")}));
            chart.LayoutChain();
        }));
        const QRect driveRect = chart.Flow().Find(drive)->Rect();
        const QRect jumpRect = chart.Flow().Find(jump)->Rect();
        // Right of the jump, where its red stub goes, and along its row to where a lane would be.
        const QRect stub(jumpRect.right() + 2, jumpRect.center().y() - 1, draw::kStubLength, 3);
        const QRect row(jumpRect.right() + 2, jumpRect.center().y(), draw::kFirstLaneGap, 1);
        const QColor lineColour = draw::kFlowLineColour;
        ChartPixels before(view, OnScreen(*view.viewport()));
        QVERIFY2(before.Shows(driveRect) && before.Shows(row), qPrintable(Keep(before.Image())));
        QVERIFY2(before.Share(stub, draw::kMissingLineColour, 30) > 0.3, qPrintable(Keep(before.Image())));

        QVERIFY(DrawnAfter([&] { chart.SetBlockRecord(drive, record(chart::Kind::Drive, {2, 2000})); }));
        const ChartPixels after(view, OnScreen(*view.viewport()));
        QCOMPARE(text::Big5ToUnicode(text::Big5View(chart.Flow().Find(drive)->text)), QStringLiteral("直行"));
        const QRect strip(driveRect.left() + 36, driveRect.center().y() + 1, driveRect.width() - 38, 12);
        int changed = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) changed += before.At({x, y}) != after.At({x, y});
        QVERIFY2(changed > 10, qPrintable(Keep(after.Image())));

        // The jump now finds its label above: the stub gives way to a line out to the lane.
        QVERIFY(DrawnAfter([&] { chart.SetBlockRecord(jump, record(chart::Kind::Jump, {std::string("x")})); }));
        const ChartPixels lined(view, OnScreen(*view.viewport()));
        QVERIFY2(lined.Share(stub, draw::kMissingLineColour, 30) == 0.0, qPrintable(Keep(lined.Image())));
        QVERIFY2(lined.Share(row, lineColour, 30) > 0.9, qPrintable(Keep(lined.Image())));
    }

    // The delay dialog, opened with Enter on its block: the raised panel and the three buttons with
    // their captions where the dialog's table puts them, the face colour between them.
    void aParameterDialogShowsItsPanelAndButtonsWhereItsTablePutsThem() {
        chart::Chart& chart = window_->Chart();
        const chart::ObjectId delay = chart.AppendBlock(chart::Kind::Delay);
        chart.LayoutChain();
        chart.Flow().Select(chart::SelectableItem{delay});
        QImage shown;
        QPalette palette;
        const auto answer = WhenDialogShows([&](gui::ParameterDialog& dialog) {
            // The dialog's first showing is drawn by the time it is in front.
            shown = OnScreen(dialog);
            palette = dialog.palette();
            ClickCancel(dialog);
        });
        KeyOnChart(*window_, Qt::Key_Return);
        QTRY_VERIFY(!answer->poll.isActive());
        QVERIFY(answer->shown);
        QCOMPARE(answer->name, QLatin1String(gui::kDelayDialogName));
        QCOMPARE(shown.size(), QSize(313, 118));

        const QColor face = palette.color(QPalette::Window);
        const auto share = [&](QRect area, auto&& test) {
            int hits = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) hits += test(shown.pixel(x, y));
            return static_cast<double>(hits) / (area.width() * area.height());
        };
        const auto isFace = [&](QRgb pixel) { return Near(pixel, face, 2); };
        const auto lighter = [&](QRgb pixel) { return qGray(pixel) > qGray(face.rgb()) + 8; };
        const auto darker = [&](QRgb pixel) { return qGray(pixel) < qGray(face.rgb()) - 8; };
        const QString kept = Keep(shown);

        // The panel at 8, 8, 297 × 73: light on its top and left edge, dark on its bottom and right,
        // the face colour round it.
        const QRect panel(8, 8, 297, 73);
        QVERIFY2(share(QRect(panel.left() + 2, panel.top(), panel.width() - 4, 1), lighter) > 0.9, qPrintable(kept));
        QVERIFY2(share(QRect(panel.left(), panel.top() + 2, 1, panel.height() - 4), lighter) > 0.9, qPrintable(kept));
        QVERIFY2(share(QRect(panel.left() + 2, panel.bottom(), panel.width() - 4, 1), darker) > 0.9, qPrintable(kept));
        QVERIFY2(share(QRect(panel.right(), panel.top() + 2, 1, panel.height() - 4), darker) > 0.9, qPrintable(kept));
        QVERIFY2(share(QRect(0, 0, 313, 6), isFace) == 1.0, qPrintable(kept));
        QVERIFY2(share(QRect(0, 0, 6, 118), isFace) == 1.0, qPrintable(kept));
        // The bar at 16, 37 of the panel, 265 × 16, is drawn over it.
        QVERIFY2(share(QRect(panel.topLeft() + QPoint(16, 37), QSize(265, 16)), isFace) < 0.7, qPrintable(kept));

        // "確定", "取消", "刪除": 75 × 25 at left 8, 104, 200, seven pixels below the panel; an edge
        // darker than the face round each, a caption in the button text colour in its middle, plain
        // face in the gaps between them.
        const QColor text = palette.color(QPalette::ButtonText);
        for (int left : {8, 104, 200}) {
            const QRect button(left, 88, 75, 25);
            QVERIFY2(share(QRect(button.left() + 3, button.bottom(), button.width() - 6, 1), darker) > 0.9,
                     qPrintable(QStringLiteral("button at %1").arg(left) + kept));
            QVERIFY2(share(QRect(button.left(), button.top() + 3, 1, button.height() - 6), darker) > 0.9,
                     qPrintable(QStringLiteral("button at %1").arg(left) + kept));
            // Two characters leave far more pixels nearer the text colour than the face than this,
            // in any face.
            const QRect middle = button.adjusted(12, 4, -12, -4);
            const int halfway = (qGray(face.rgb()) + qGray(text.rgb())) / 2;
            const double caption = share(middle, [&](QRgb pixel) { return qGray(pixel) < halfway; });
            QVERIFY2(caption * middle.width() * middle.height() >= 20 && caption < 0.5,
                     qPrintable(QStringLiteral("button at %1").arg(left) + kept));
        }
        QVERIFY2(share(QRect(84, 88, 19, 25), isFace) == 1.0, qPrintable(kept));
        QVERIFY2(share(QRect(180, 88, 19, 25), isFace) == 1.0, qPrintable(kept));
    }

    // A block with a note shows a folded corner of note paper; with notes on, the note stands in a
    // callout right of the chain, level with its block. Both go when the note does.
    void aNoteShowsItsMarkAndWithNotesOnItsCallout() {
        window_->resize(1000, 600);
        Find<QSplitter>(*window_, kChartSplitter)->setSizes({700, 200});
        QVERIFY(QTest::qWaitFor([&] { return View(*window_).viewport()->width() >= 600; }));
        chart::Chart& chart = window_->Chart();
        chart::ObjectId drive, delay;
        QVERIFY(DrawnAfter([&] {
            drive = chart.AppendBlock(chart::Kind::Drive);
            delay = chart.AppendBlock(chart::Kind::Delay);
            chart.LayoutChain();
        }));
        QVERIFY(DrawnAfter([&] { chart::SetBlockNote(chart, drive, text::Big5("先往前走，再看看前面").bytes()); }));

        const QColor paper(255, 246, 176);
        const auto corner = [&](chart::ObjectId id) {
            const QRect block = chart.Flow().Find(id)->Rect();
            return QRect(block.right() - 8, block.top(), 9, 9);
        };
        const QRect driveRect = chart.Flow().Find(drive)->Rect();
        const QRect column(driveRect.right() + 2, driveRect.top() - 8, 400,
                           chart.Flow().Find(chart.EndShape())->Rect().bottom() - driveRect.top());
        const auto shown = [&] { return ChartPixels(View(*window_), OnScreen(*View(*window_).viewport())); };
        const ChartPixels pixels = shown();
        QVERIFY(pixels.Shows(column));
        QVERIFY2(pixels.Spread(corner(drive), paper, 8).second >= 10, qPrintable(Keep(pixels.Image())));
        QCOMPARE(pixels.Spread(corner(delay), paper, 8).second, 0);
        QCOMPARE(pixels.Spread(column, paper, 8).second, 0);

        QVERIFY(DrawnAfter([&] { View(*window_).SetLook({.notes = true}); }));
        const ChartPixels withCallouts = shown();
        const auto [callout, count] = withCallouts.Spread(column, paper, 8);
        QVERIFY2(count > 1000, qPrintable(QString::number(count) + Keep(withCallouts.Image())));
        QVERIFY2(std::abs(callout.top() - driveRect.top()) <= 2 && callout.left() > driveRect.right() + 16,
                 qPrintable(Keep(withCallouts.Image())));
        QVERIFY2(withCallouts.Spread(callout.adjusted(3, 3, -3, -3), Qt::black, 128).second >= 20,
                 qPrintable(Keep(withCallouts.Image())));

        QVERIFY(DrawnAfter([&] { chart::SetBlockNote(chart, drive, ""); }));
        const ChartPixels gone = shown();
        QVERIFY2(gone.Spread(column, paper, 8).second == 0 && gone.Spread(corner(drive), paper, 8).second == 0,
                 qPrintable(Keep(gone.Image())));
    }

private:
    // Whether the view shows the chart as its model holds it; if not, wrong_ says how.
    bool ShownRight() {
        const ChartPixels pixels(View(*window_), OnScreen(*View(*window_).viewport()));
        const QStringList problems = ChartProblems(pixels, window_->Chart().Flow());
        wrong_ = problems.join(QStringLiteral("; ")) + Keep(pixels.Image());
        return problems.isEmpty();
    }

    // Makes the change and waits until the view has drawn what it made dirty.
    template <typename Change>
    bool DrawnAfter(Change&& change) {
        const int before = watch_->Count();
        change();
        return QTest::qWaitFor([&] { return watch_->Count() > before; });
    }

    std::unique_ptr<gui::MainWindow> window_;
    std::unique_ptr<PaintWatch> watch_;
    QString wrong_;
};

VARNOKI_GUI_TEST_MAIN(PaintingTest)
#include "test_painting.moc"
