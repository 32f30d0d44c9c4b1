#pragma once

#include <QImage>
#include <QString>

#include "draw/chart_look.h"

namespace varnoki::chart {
class Chart;
}

namespace varnoki::draw {

// The largest enlargement of a picture: four times the chart's pixels is already poster size, and a
// long chart at that size is hundreds of megabytes in memory.
inline constexpr int kMaxPictureScale = 4;

// The whole chart, not only what the view shows, on white and without the selection mark: what goes
// into a worksheet. `scale` picture pixels per chart pixel (1 to kMaxPictureScale), drawn at that
// size rather than enlarged, so that text and pictures stay sharp. Null when the picture is too big
// to be held in memory.
QImage ChartImage(const chart::Chart& chart, ChartLook look, int scale = 1);

// Writes the chart as an SVG picture when the name ends in .svg (in any letter case), as a PNG picture
// of `scale` picture pixels per chart pixel otherwise (an SVG has no pixels to multiply: it opens at
// the chart's size on the screen and stays sharp when enlarged); `title` names the chart inside an
// SVG. Written through a temporary file, so a failed export leaves an existing file as it was. Raises
// varnoki::Error with the file name and the reason.
void ExportChartPicture(const chart::Chart& chart, ChartLook look, const QString& path, const QString& title,
                        int scale = 1);

// Whether `path` names an SVG picture rather than a PNG one.
bool IsSvgPath(const QString& path);

}  // namespace varnoki::draw
