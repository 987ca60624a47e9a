#pragma once
// What every selection rule works on: the window state, the condition values, the shared
// calculation input, the catalogue and the language texts; and what a series grid receives.

#include "calc/UCalcVacuum.h"
#include "selection/USelectionState.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace zelt {

class CalcCatalogue;
class TDataSet;
class TDMComm;
class TXMLLan;

// Answers the rules' statements in place of the data module: the page lists of many runs kept
// in memory and shared between threads (the design-space exploration).
// What a feasibility check found: its filter, the rows it keeps, whether any ejector passed, and
// what each series of the rows offers.
struct TFeasibleEjectors {
    QString Filter;
    TDataSet Rows;
    bool Found = false;
    std::shared_ptr<const TEjectorOffers> Offers;
};

class TSelectionData {
public:
    virtual ~TSelectionData() = default;
    // As TDMComm::FetchDataPacket: the whole result, false on any error.
    virtual bool Fetch(const QString& sql, TDataSet& out) = 0;
    // A feasibility check made before with the same key (its statement and figures), for runs
    // that repeat the same check many times; false when none is kept, and then the check is made
    // and offered to Keep.
    virtual bool KeptFeasibility(const QString& key, TFeasibleEjectors& found) {
        (void)key;
        (void)found;
        return false;
    }
    virtual void KeepFeasibility(const QString& key, const TFeasibleEjectors& found) {
        (void)key;
        (void)found;
    }
};

struct TSelectionContext {
    TSelectionState& State;
    TConditions& Conditions;
    CalcInput& Input;
    CalcOutput& Output;
    CalcChart& Chart;
    CalcTrace& Trace;
    TDMComm& DM;
    const TXMLLan* Lan = nullptr;        // series names and notes; none: the catalogue's names
    TSelectionData* Data = nullptr;      // none: the data module answers the statements
    CalcCatalogue* Catalogue = nullptr;  // none: the calculation reads through the data module

    // A statement of the rules, answered by Data or else by the data module.
    bool Fetch(const QString& sql, TDataSet& out) const;
    const QString& R() const { return State.RegionColumn; }
    double CurNum(const QString& button) const { return Conditions[button].CurNum; }
    // A field's text read as a number (0 when it is none).
    double TextNumber(const QString& button) const;
};

// A context with records of its own around the catalogue: a selection without a window.
struct TOwnSelection {
    TSelectionState State;
    TConditions Conditions;
    CalcInput Input;
    CalcOutput Output;
    CalcChart Chart;
    CalcTrace Trace;
    TSelectionContext X;

    explicit TOwnSelection(TDMComm& dm, TSelectionData* data = nullptr,
                           CalcCatalogue* catalogue = nullptr)
        : X{State, Conditions, Input, Output, Chart, Trace, dm, nullptr, data, catalogue} {}
    TOwnSelection(const TOwnSelection&) = delete;
    TOwnSelection& operator=(const TOwnSelection&) = delete;
};

// The rows a filler gives a grid: the texts shown and the keys behind them.
struct TGridFill {
    QStringList Cells;    // column 0
    QStringList Cells2;   // column 1 (model grids), may be empty
    QStringList Keys;     // SERIESID or model ID of each row
    int Select = -1;      // the row to select; -1 leaves the grid's selection as it is
    bool Failed = false;  // the statement could not run: the grid stays as it was
};

// How a step ends: on to a page, staying with a warning, or staying without one.
struct TStepResult {
    int Page = -1;       // the page to show; -1 to stay
    QString MessageKey;  // the warning shown when staying
    bool Go() const { return Page >= 0; }
    static TStepResult To(int page) { return {page, QString()}; }
    static TStepResult Warn(const QString& key) { return {-1, key}; }
    static TStepResult Stay() { return {}; }
};

// The language name of a series by its SERIES.ID (with "_2" for a vacuum unit's variant),
// else `fallback`.
QString SeriesDisplayName(const TXMLLan* lan, const QString& id, const QString& fallback);
// The lines of a series' note from the language file; false when the catalogue has no such
// series (the memo then keeps its text).
bool SeriesNoteLines(TSelectionContext& x, const QString& series, bool variant, QStringList& lines);
// The series photo, relative to the program folder ("Img/S_ZPM_B.jpg"); empty when the
// catalogue has no such series.
QString SeriesPicturePath(TSelectionContext& x, const QString& series, bool variant,
                          bool withBuffer);

}  // namespace zelt
