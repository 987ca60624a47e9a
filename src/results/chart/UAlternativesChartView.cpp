// The alternatives window's chart drawn with the chart library (results/UAlternativesChart.h).

#include "results/chart/UResultChartView.h"

#include "results/UAlternativesChart.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

namespace zelt {

namespace {

// The chart: a point per row, the rows that meet the job in colour and the others grey, the
// Pareto front of the meeting rows as a line, and the row chosen in the table marked.

class TAlternativesChartView : public QChartView, public TAlternativesChartFace {
public:
    explicit TAlternativesChartView(QWidget* parent) : QChartView(parent) {
        setObjectName(QStringLiteral("ChartAlternatives"));
        setRenderHint(QPainter::Antialiasing);
        setFocusPolicy(Qt::NoFocus);
        setMinimumSize(300, 260);
        // The legend below the chart is the window's own: the chart's cuts long names short.
        chart()->legend()->hide();
        chart()->setMargins(QMargins(4, 4, 4, 4));
    }

    QWidget* Widget() override { return this; }
    void SetClicked(std::function<void(int sourceRow)> clicked) override {
        Clicked = std::move(clicked);
    }

    // The points: x the response time, y the energy a year or the pump flow; rows without
    // either are left out.
    void Fill(const std::vector<TExploreRow>& rows, bool ejectorCircuit, bool physical,
              bool onlyMeeting) override {
        QChart* c = chart();
        c->removeAllSeries();
        for (QAbstractAxis* a : c->axes()) {
            c->removeAxis(a);
            delete a;
        }
        FPoints.clear();
        FPointOfRow.assign(rows.size(), QPointF(qQNaN(), qQNaN()));
        auto* meets = new QScatterSeries;
        meets->setName(AlternativesText("SeriesMeets.Caption"));
        meets->setColor(kAlternativesMeetsColour);
        meets->setBorderColor(kAlternativesMeetsColour.darker(130));
        meets->setMarkerSize(8);
        auto* others = new QScatterSeries;
        others->setName(AlternativesText("SeriesOthers.Caption"));
        others->setColor(kAlternativesOthersColour);
        others->setBorderColor(kAlternativesOthersColour);
        others->setMarkerSize(7);
        auto* front = new QLineSeries;
        front->setName(AlternativesText("SeriesPareto.Caption"));
        QPen pen(kAlternativesFrontColour);
        pen.setWidth(2);
        front->setPen(pen);
        FChosen = new QScatterSeries;
        FChosen->setColor(Qt::transparent);
        FChosen->setBorderColor(kAlternativesChosenColour);
        FChosen->setPen(QPen(kAlternativesChosenColour, 3));
        FChosen->setMarkerSize(16);

        std::vector<std::pair<QPointF, int>> meeting;
        // Many rows share their figures (they differ in a valve or a pad of the same size): a
        // point is drawn once, for the first of them.
        std::set<std::tuple<bool, double, double>> drawn;
        double minX = std::numeric_limits<double>::infinity(), maxX = 0, maxY = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TExploreRow& r = rows[i];
            const double x = AlternativesResponse(r, physical);
            const double y = ejectorCircuit ? r.EnergyPerYear : r.Output.RequiredPumpFlow;
            if (x < 0 || y < 0 || !std::isfinite(x) || !std::isfinite(y)) continue;
            if (!r.Meets && onlyMeeting) continue;
            const QPointF p(x, y);
            FPointOfRow[i] = p;
            if (!drawn.insert({r.Meets, x, y}).second) continue;
            (r.Meets ? meets : others)->append(p);
            FPoints.push_back({p, int(i)});
            if (r.Meets) meeting.push_back({p, int(i)});
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
        // The front: by response time, each point cheaper than every faster one.
        std::stable_sort(meeting.begin(), meeting.end(), [](const auto& a, const auto& b) {
            return a.first.x() < b.first.x() ||
                   (a.first.x() == b.first.x() && a.first.y() < b.first.y());
        });
        double best = std::numeric_limits<double>::infinity();
        for (const auto& [p, row] : meeting)
            if (p.y() < best) {
                front->append(p);
                best = p.y();
            }
        c->addSeries(others);
        c->addSeries(front);
        c->addSeries(meets);
        c->addSeries(FChosen);
        auto* x = new QValueAxis;
        x->setTitleText(AlternativesText("AxisResponse.Caption"));
        x->setLabelFormat(QStringLiteral("%.2g"));
        x->setRange(0, maxX > 0 ? maxX * 1.05 : 1);
        x->applyNiceNumbers();
        auto* y = new QValueAxis;
        y->setTitleText(
            AlternativesText(ejectorCircuit ? "AxisEnergy.Caption" : "AxisPumpFlow.Caption"));
        y->setLabelFormat(QStringLiteral("%.0f"));
        y->setRange(0, maxY > 0 ? maxY * 1.05 : 1);
        y->applyNiceNumbers();
        c->addAxis(x, Qt::AlignBottom);
        c->addAxis(y, Qt::AlignLeft);
        for (QAbstractSeries* s : c->series()) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
        FRows = &rows;
        for (QScatterSeries* s : {meets, others}) {
            connect(s, &QScatterSeries::hovered, this,
                    [this](const QPointF& p, bool state) { Hovered(p, state); });
            connect(s, &QScatterSeries::clicked, this, [this](const QPointF& p) {
                const int row = RowAt(p);
                if (row >= 0 && Clicked) Clicked(row);
            });
        }
        (void)minX;
    }

    // Marks the point of a source row (-1: none).
    void Mark(int sourceRow) override {
        if (!FChosen) return;
        FChosen->clear();
        if (sourceRow >= 0 && sourceRow < int(FPointOfRow.size()) &&
            !std::isnan(FPointOfRow[std::size_t(sourceRow)].x()))
            FChosen->append(FPointOfRow[std::size_t(sourceRow)]);
    }

    // The source row of a point (-1: none there).
    int RowAt(const QPointF& p) const {
        int found = -1;
        double best = std::numeric_limits<double>::infinity();
        for (const auto& [q, row] : FPoints) {
            const double d = std::hypot(q.x() - p.x(), q.y() - p.y());
            if (d < best) {
                best = d;
                found = row;
            }
        }
        return found;
    }
    // Where a source row's point is drawn, in the view's coordinates (for a click).
    std::optional<QPoint> PointOf(int sourceRow) const override {
        if (sourceRow < 0 || sourceRow >= int(FPointOfRow.size()) ||
            std::isnan(FPointOfRow[std::size_t(sourceRow)].x()))
            return std::nullopt;
        return mapFromScene(chart()->mapToPosition(FPointOfRow[std::size_t(sourceRow)],
                                                   chart()->series().value(0)));
    }
    int PointCount() const override { return int(FPoints.size()); }
    int Marked() const override {
        if (!FChosen || FChosen->count() == 0) return -1;
        return RowAt(FChosen->at(0));
    }

private:
    std::function<void(int sourceRow)> Clicked;

    void Hovered(const QPointF& p, bool state) {
        if (!state || !FRows) {
            QToolTip::hideText();
            return;
        }
        const int row = RowAt(p);
        if (row < 0) return;
        const TExploreRow& r = (*FRows)[std::size_t(row)];
        QStringList names;
        for (const TExploreDevice& d : r.Devices)
            if (!d.Name.isEmpty()) names << d.Name;
        QToolTip::showText(QCursor::pos(), names.join(QStringLiteral(" · ")), this);
    }

    std::vector<std::pair<QPointF, int>> FPoints;  // each point drawn, with its first row
    std::vector<QPointF> FPointOfRow;              // NaN: the row has no point
    const std::vector<TExploreRow>* FRows = nullptr;
    QScatterSeries* FChosen = nullptr;
};

}  // namespace

TAlternativesChartFace* MakeAlternativesChart(QWidget* parent) {
    return new TAlternativesChartView(parent);
}

}  // namespace zelt
