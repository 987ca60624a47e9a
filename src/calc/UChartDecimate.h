#pragma once
// A curve reduced to what a plot of a given pixel width can show: for each pixel column the
// first, the lowest, the highest and the last point, in their order along x. The picture is the
// same as from every point; the full series stays with the caller (for export).

#include "calc/UCalcVacuum.h"

namespace zelt {

// `columns` pixel columns between xMin and xMax; points outside go to the first or last column.
// A series with no more points than four per column is returned as it is.
CalcSeries DecimateForDrawing(const CalcSeries& series, double xMin, double xMax, int columns);

}  // namespace zelt
