#include "draw/chart_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>

#include "core/chart/chart.h"
#include "core/error.h"
#include "draw/chart_painter.h"

namespace varnoki::draw {
namespace {

// Screen pixels: an SVG of the chart opens at the size the chart has on the screen.
constexpr int kScreenDotsPerInch = 96;

void Paint(QPaintDevice& device, const chart::Chart& chart, ChartLook look, QSize size, int scale) {
    QPainter painter(&device);
    painter.scale(scale, scale);
    painter.fillRect(QRect(QPoint(), size), Qt::white);
    ChartPainter(scale).PaintChart(painter, chart, QRect(QPoint(), size), std::nullopt, look);
}

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("無法寫入圖片「%1」：%2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

}  // namespace

bool IsSvgPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

QImage ChartImage(const chart::Chart& chart, ChartLook look, int scale) {
    scale = std::clamp(scale, 1, kMaxPictureScale);
    const QSize size = ChartCanvasSize(ChartExtent(chart, look));
    QImage image(size * scale, QImage::Format_RGB32);
    if (image.isNull()) return image;
    Paint(image, chart, look, size, scale);
    return image;
}

void ExportChartPicture(const chart::Chart& chart, ChartLook look, const QString& path, const QString& title,
                        int scale) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) Fail(path, file.errorString());
    if (IsSvgPath(path)) {
        const QSize size = ChartCanvasSize(ChartExtent(chart, look));
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setResolution(kScreenDotsPerInch);
        svg.setTitle(title);
        Paint(svg, chart, look, size, 1);
    } else {
        const QImage image = ChartImage(chart, look, scale);
        if (image.isNull()) Fail(path, QStringLiteral("圖片太大，內存不夠"));
        if (!image.save(&file, "PNG")) Fail(path, file.errorString());
    }
    if (!file.commit()) Fail(path, file.errorString());
}

}  // namespace varnoki::draw
