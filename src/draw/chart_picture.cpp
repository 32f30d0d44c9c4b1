/*
 * Renders a chart off screen, either as a pixel image at an enlargement or as an SVG document, and
 * writes it to a file. Both kinds go through Paint, which fills the chart's canvas white and has
 * ChartPainter draw the whole chart with no selection. For SVG, the generator writes into a memory
 * buffer first, and PortableSvg rewrites the text elements so that the codec's private-use
 * characters read in other programs before the bytes reach the file. Every write goes through a
 * QSaveFile, and every failure becomes an Error through Fail.
 */
#include "draw/chart_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>

#include "core/chart/chart.h"
#include "core/error.h"
#include "core/files/files.h"
#include "core/text/big5.h"
#include "core/text/big5_table.h"
#include "draw/chart_painter.h"

namespace varnoki::draw {
namespace {

// Screen pixels: an SVG of the chart opens at the size the chart has on the screen.
constexpr int kScreenDotsPerInch = 96;

// Scaling the painter keeps all drawing in chart coordinates, and ChartPainter gets the same
// factor for its pictures; with scale 2, the white fill of a 300 by 200 canvas covers all 600 by
// 400 image pixels.
void Paint(QPaintDevice& device, const chart::Chart& chart, ChartLook look, QSize size, int scale) {
    QPainter painter(&device);
    painter.scale(scale, scale);
    painter.fillRect(QRect(QPoint(), size), Qt::white);
    ChartPainter(scale).PaintChart(painter, chart, QRect(QPoint(), size), std::nullopt, look);
}

// What other programs draw of the text an SVG picture holds: the twin codes and the raw bytes are
// private-use characters that only this program's fonts draw. A twin becomes the character it stands
// for; a run of raw bytes becomes, for each byte, a box drawn with a rectangle around its two hex
// digits, where the program's fallback font draws it one em wide.
QByteArray PortableSvg(const QByteArray& svg) {
    // Twin codes are swapped for their characters first, so an element holding a twin next to raw
    // bytes is no longer raw-only and keeps its text.
    QString text = QString::fromUtf8(svg);
    for (char32_t twin = text::kTwinCodeFirst; twin <= text::kTwinCodeLast; ++twin)
        text.replace(QChar(static_cast<char16_t>(twin)), QChar(static_cast<char16_t>(text::TwinCharacter(twin))));
    // Groups 1 and 4 keep the attributes on either side of x and y, so that they can be copied
    // onto each box's digits.
    static const QRegularExpression element(
        QStringLiteral(R"re(<text([^>]*?) x="([-0-9.e]+)" y="([-0-9.e]+)"([^>]*)>([^<]*)</text>)re"));
    static const QRegularExpression fontSize(QStringLiteral(R"re( font-size="([0-9.]+)")re"));
    static const QRegularExpression fill(QStringLiteral(R"re( fill="(#[0-9a-fA-F]+)")re"));
    QString out;
    qsizetype done = 0;
    for (auto match = element.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QString content = found.captured(5);
        const bool rawOnly = !content.isEmpty() && std::all_of(content.begin(), content.end(), [](QChar c) {
            return text::IsRawByteCodePoint(c.unicode());
        });
        // A skipped element is not lost: `done` stays where it was, so it is copied unchanged with
        // the next replaced element's prefix or with the tail after the loop.
        if (!rawOnly) continue;
        const QString attributes = found.captured(1) + found.captured(4);
        // Without a font-size attribute an em of 16 is assumed, and without a fill the boxes are
        // black.
        const double em =
            fontSize.match(attributes).hasMatch() ? fontSize.match(attributes).captured(1).toDouble() : 16;
        const QString colour = fill.match(attributes).hasMatch() ? fill.match(attributes).captured(1) : "#000000";
        QString smaller = attributes;
        // The hex digits are drawn at half the em, so two of them fit inside one box.
        smaller.replace(fontSize, QStringLiteral(" font-size=\"%1\"").arg(em / 2));
        const double x = found.captured(2).toDouble();
        const double baseline = found.captured(3).toDouble();
        QString boxes;
        // Example: with x 10, em 16 and two bytes, the boxes start at x 11 and 27, each 14 wide
        // and 14.4 tall, their tops 12.8 above the baseline, and the digits are centred at 18 and
        // 34, 3.2 above the baseline.
        for (qsizetype i = 0; i < content.size(); ++i) {
            const double left = x + static_cast<double>(i) * em;
            // The byte is the code point's distance from kRawByteBase, printed below as two
            // upper-case hex digits.
            const auto byte = static_cast<unsigned>(content.at(i).unicode() - text::kRawByteBase);
            boxes += QStringLiteral(
                         "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"%5\" "
                         "stroke-width=\"1\"/>\n<text%6 x=\"%7\" y=\"%8\" text-anchor=\"middle\">%9</text>\n")
                         .arg(left + 1)
                         .arg(baseline - em * 0.8)
                         .arg(em - 2)
                         .arg(em * 0.9)
                         .arg(colour, smaller)
                         .arg(left + em / 2)
                         .arg(baseline - em * 0.2)
                         .arg(QStringLiteral("%1").arg(byte, 2, 16, QChar('0')).toUpper());
        }
        // The text since the last replaced element goes out unchanged, then the boxes take the
        // place of this element.
        out += QStringView(text).mid(done, found.capturedStart() - done);
        out += boxes;
        done = found.capturedEnd();
    }
    // Whatever follows the last replaced element, including any element that kept its text.
    out += QStringView(text).mid(done);
    // A raw byte that shares its text with other characters (no font run of its own) is spelt out.
    for (char32_t code = text::kRawByteBase + 0x80; code <= text::kRawByteBase + 0xFF; ++code) {
        out.replace(QChar(static_cast<char16_t>(code)),
                    QStringLiteral("&lt;%1&gt;").arg(code - text::kRawByteBase, 2, 16, QChar('0')).toUpper());
    }
    return out.toUtf8();
}

// Every failure of an export ends here, so the message always names the path, in the platform's
// separators, together with the reason.
[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("無法寫入圖片「%1」：%2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

}  // namespace

// Only the last suffix counts, so "chart.svg.png" is written as PNG.
bool IsSvgPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

QImage ChartImage(const chart::Chart& chart, ChartLook look, int scale) {
    // A scale out of range is pulled into range rather than rejected: 0 draws at 1 and 9 at
    // kMaxPictureScale.
    scale = std::clamp(scale, 1, kMaxPictureScale);
    const QSize size = ChartCanvasSize(ChartExtent(chart, look));
    QImage image(size * scale, QImage::Format_RGB32);
    // A canvas too large to allocate gives a null image, which is returned unpainted; the export
    // turns it into an out-of-memory message.
    if (image.isNull()) return image;
    Paint(image, chart, look, size, scale);
    return image;
}

void ExportChartPicture(const chart::Chart& chart, ChartLook look, const QString& path, const QString& title,
                        int scale) {
    // The target is replaced only by commit, so a throw before that drops what was written and
    // leaves an existing file as it was.
    QSaveFile file(path);
    // The reason is asked for only after a step has failed, so that it describes that failure.
    const auto reason = [&] { return files::FileErrorReason(file, path, files::FileAccess::Write); };
    if (!file.open(QIODevice::WriteOnly)) Fail(path, reason());
    if (IsSvgPath(path)) {
        const QSize size = ChartCanvasSize(ChartExtent(chart, look));
        // The SVG is drawn into memory because its text has to be rewritten before it reaches the
        // file.
        QBuffer drawn;
        drawn.open(QIODevice::WriteOnly);
        {
            // Paint's painter ends and the generator is destroyed inside this block, so the
            // document in the buffer is complete before it is read below.
            QSvgGenerator svg;
            svg.setOutputDevice(&drawn);
            // Size, view box and 96 dots per inch together make one chart pixel one screen pixel
            // in the SVG.
            svg.setSize(size);
            svg.setViewBox(QRect(QPoint(), size));
            svg.setResolution(kScreenDotsPerInch);
            svg.setTitle(title);
            // Scale 1 here: the viewer enlarges the vector picture itself.
            Paint(svg, chart, look, size, 1);
        }
        const QByteArray portable = PortableSvg(drawn.data());
        // A short write counts as a failure too.
        if (file.write(portable) != portable.size()) Fail(path, reason());
    } else {
        const QImage image = ChartImage(chart, look, scale);
        if (image.isNull()) Fail(path, QStringLiteral("圖片太大，內存不夠"));
        if (!image.save(&file, "PNG")) Fail(path, reason());
    }
    // The file at `path` is replaced only when this commit succeeds.
    if (!file.commit()) Fail(path, reason());
}

}  // namespace varnoki::draw
