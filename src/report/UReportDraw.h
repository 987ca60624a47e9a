#pragma once
// Drawing the report's placed items with QPainter onto any paint device: the preview, the
// printer, a PDF, an image. The chart is drawn from the calculation's curves at the device's
// own resolution (lines and text stay sharp in a PDF); the circuit from its largest picture.

#include "report/core/UReportLayout.h"

#include <QImage>
#include <QString>

#include <array>
#include <vector>

class QPainter;

namespace zelt {

// What the report's pictures show: QRImage1 the chart, QRImage2 the circuit diagram.
struct TReportPictures {
    TReportChart Chart;
    QImage Circuit;
};

// Draws the page on the paper rectangle (device coordinates of the painter): A4 scaled to fit
// it, centred. Texts use the font family given (the language's).
void DrawReportPage(QPainter& painter, const QRectF& paper, const std::vector<TReportItem>& items,
                    const TReportPictures& pictures, const QString& fontFamily);

// The chart alone, drawn into the target (painter coordinates) as the page draws QRImage1 into
// a box of the given size in millimetres.
void DrawReportChart(QPainter& painter, const QRectF& target, const QSizeF& millimetres,
                     const TReportChart& chart, const QString& fontFamily);

// A picture as an image of `dpi` dots per inch for a box of that size in millimetres (for the
// HTML export's JPEG files): the chart drawn afresh, the circuit as it is.
QImage ReportChartImage(const TReportChart& chart, const QSizeF& millimetres, double dpi,
                        const QString& fontFamily);

}  // namespace zelt
