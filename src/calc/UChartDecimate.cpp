/*
 * Thins a curve for drawing: the x range is cut into pixel columns, and each run of consecutive
 * points that falls into one column keeps only its first, lowest, highest and last point, in curve
 * order. A series that is short enough, a column count below one or an empty x range comes back
 * unchanged.
 */
#include "calc/UChartDecimate.h"

#include <algorithm>
#include <cmath>

namespace zelt {

CalcSeries DecimateForDrawing(const CalcSeries& series, double xMin, double xMax, int columns) {
    // With 800 columns, any series of up to 3200 points passes through unchanged; the negated
    // comparison also catches NaN bounds.
    if (columns < 1 || series.size() <= std::size_t(4) * std::size_t(columns) || !(xMax > xMin))
        return series;
    CalcSeries out;
    out.reserve(std::size_t(4) * std::size_t(columns));
    const double scale = columns / (xMax - xMin);
    auto columnOf = [&](double x) {
        // With xMin 0, xMax 2 and 100 columns, scale is 50, so x 1.234 falls in column 61; points
        // outside the range clamp to column 0 or 99.
        const double c = std::floor((x - xMin) * scale);
        return int(std::clamp(c, 0.0, double(columns - 1)));
    };
    std::size_t i = 0;
    while (i < series.size()) {
        // One column: the run of points that fall into it.
        const int column = columnOf(series[i].x);
        std::size_t end = i + 1;
        std::size_t low = i, high = i;
        while (end < series.size() && columnOf(series[end].x) == column) {
            if (series[end].y < series[low].y) low = end;
            if (series[end].y > series[high].y) high = end;
            ++end;
        }
        const std::size_t last = end - 1;
        // The four in their order along the curve, each once.
        std::size_t keep[4] = {i, std::min(low, high), std::max(low, high), last};
        // The kept indices never decrease, because low and high lie between i and last, so
        // skipping an index equal to the previous one removes every repeat; a one-point column
        // yields one point.
        std::size_t previous = std::size_t(-1);
        for (std::size_t k : keep) {
            if (k == previous) continue;
            out.push_back(series[k]);
            previous = k;
        }
        i = end;
    }
    return out;
}

}  // namespace zelt
