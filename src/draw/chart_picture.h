#pragma once

#include <QImage>
#include <QString>

#include "draw/chart_look.h"

namespace varnoki::chart {
class Chart;
}

namespace varnoki::draw {

// The whole chart, not only what the view shows, at its own size (one chart pixel, one picture
// pixel), on white and without the selection mark: what goes into a worksheet.
QImage ChartImage(const chart::Chart& chart, ChartLook look);

// Writes the chart as an SVG picture when the name ends in .svg (in any letter case), as a PNG picture
// otherwise; `title` names the chart inside an SVG. Written through a temporary file, so a failed
// export leaves an existing file as it was. Raises varnoki::Error with the file name and the reason.
void ExportChartPicture(const chart::Chart& chart, ChartLook look, const QString& path, const QString& title);

}  // namespace varnoki::draw
