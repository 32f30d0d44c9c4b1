#include "draw/chart_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "core/chart/chart.h"
#include "core/error.h"
#include "draw/chart_painter.h"

namespace varnoki::draw {
namespace {

// Screen pixels: an SVG of the chart opens at the size the chart has on the screen.
constexpr int kScreenDotsPerInch = 96;

void Paint(QPaintDevice& device, const chart::Chart& chart, ChartLook look, QSize size) {
    QPainter painter(&device);
    painter.fillRect(QRect(QPoint(), size), Qt::white);
    ChartPainter().PaintChart(painter, chart, QRect(QPoint(), size), std::nullopt, look);
}

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("無法寫入圖片「%1」：%2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

}  // namespace

QImage ChartImage(const chart::Chart& chart, ChartLook look) {
    const QSize size = ChartCanvasSize(ChartExtent(chart, look));
    QImage image(size, QImage::Format_RGB32);
    Paint(image, chart, look, size);
    return image;
}

void ExportChartPicture(const chart::Chart& chart, ChartLook look, const QString& path, const QString& title) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        const QSize size = ChartCanvasSize(ChartExtent(chart, look));
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setResolution(kScreenDotsPerInch);
        svg.setTitle(title);
        Paint(svg, chart, look, size);
    } else if (!ChartImage(chart, look).save(&file, "PNG")) {
        Fail(path, file.errorString());
    }
    if (!file.commit()) Fail(path, file.errorString());
}

}  // namespace varnoki::draw
