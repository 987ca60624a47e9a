#pragma once
// The chart of the alternatives window: response time against energy a year (or vacuum pump
// flow), a point per row, the rows that meet the job in colour and the others grey, the Pareto
// front of the meeting rows as a line. It is drawn with the chart library, which comes with the
// module zelt-chart (results/UResultChart.h, TChartPart): the window asks the part for it.

#include "selection/UExplore.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace zelt {

inline const QColor kAlternativesMeetsColour(0x1b, 0x7f, 0x3b);
inline const QColor kAlternativesOthersColour(0xa0, 0xa0, 0xa0);
inline const QColor kAlternativesFrontColour(0x1f, 0x5f, 0xbf);
inline const QColor kAlternativesChosenColour(0xd0, 0x60, 0x10);

// A text of the window's section in the current language ("AxisResponse.Caption").
QString AlternativesText(const char* item);
// The response time a row shows: the physical model's where the window shows that model (-1:
// the model did not reach it).
double AlternativesResponse(const TExploreRow& row, bool physical);

class TAlternativesChartFace {
public:
    virtual ~TAlternativesChartFace() = default;
    virtual QWidget* Widget() = 0;
    // Told the source row of a point clicked.
    virtual void SetClicked(std::function<void(int sourceRow)> clicked) = 0;
    // The points of the rows (held by the caller until the next Fill); rows without both
    // figures are left out, and with onlyMeeting the rows that miss the job.
    virtual void Fill(const std::vector<TExploreRow>& rows, bool ejectorCircuit, bool physical,
                      bool onlyMeeting) = 0;
    // Marks the point of a source row (-1: none).
    virtual void Mark(int sourceRow) = 0;
    // Where a source row's point is drawn, in the view's coordinates.
    virtual std::optional<QPoint> PointOf(int sourceRow) const = 0;
    virtual int PointCount() const = 0;
    // The source row the mark stands on (-1: none).
    virtual int Marked() const = 0;
};

}  // namespace zelt
