#pragma once
// The load cases and the compressed-air energy of a job's result, with the figures the user
// gave for them. The figures are kept with the job: in the working window's state and in the
// job's record file.

#include "calc/ULoadCases.h"
#include "records/UJobCheckSettings.h"
#include "selection/USelectionContext.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zelt {

class TXMLLan;

// Friction coefficients to start from: oily, wet (0.2 to 0.4), glass, stone or dry plastic,
// rough. A real workpiece's coefficient must be confirmed by a test.
inline constexpr double kFrictionPresets[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};

struct TJobChecks {
    double SafetyFactor = 0;  // S of the load cases in force: the settings' or the job's
    // The static check, apart from the load cases: the lifting safety factor the calculation
    // gives (the theoretical holding force over the weight, no acceleration, no friction)
    // against the job's own safety factor. No verdict when the job gives none.
    double StaticSafetyFactor = 0;
    double WantedSafetyFactor = 0;  // the job's, 0 when it is no number
    bool StaticKnown() const { return WantedSafetyFactor > 0 && StaticSafetyFactor > 0; }
    bool StaticPass() const { return StaticKnown() && StaticSafetyFactor >= WantedSafetyFactor; }
    LoadCaseInput LoadInput;
    LoadCaseReport Load;
    QString LoadProblem;          // why the load cases could not be checked (English), or empty
    bool EjectorCircuit = false;  // compressed air drives the vacuum (system categories 1, 2)
    EnergyInput EnergyIn;
    EnergyReport Energy;
    QString EnergyProblem;
    double PumpFlow = 0;  // vacuum units and pump lines: the pump flow, L/min (ANR)
};

// The figure of the settings that takes a result of the checks beyond any number (see
// OutOfRangeFigure), or -1 when none does or the input that does is the job's own.
int OutOfRangeJobCheckField(const TJobChecks& checks);

// The job's safety factor: the safety factor condition of the job.
double JobSafetyFactor(const TSelectionContext& x);
// The checks on a calculation's input and result, with the area of its pad (PAD_S, mm²) and
// the job's own safety factor: the static check's wanted figure, and the load cases' S where
// the settings hold 0.
TJobChecks JobChecksFor(const CalcInput& input, const CalcOutput& output, double padArea,
                        const TJobCheckSettings& settings, double jobSafetyFactor);
// The same on the context's last result, the pad's area read from the catalogue.
TJobChecks RunJobChecks(TSelectionContext& x, const TJobCheckSettings& settings);

// The checks as the dialog and the report show them: the words of the dialog's language block
// ("FrmLoadCases"), numbers with the user's decimal separator.
struct TJobCheckTexts {
    QString HoldingForce;  // the holding force line, or why the cases could not be checked
    bool LoadValid = false;
    std::array<QString, 5> Columns;  // case, required, holding, ratio, result
    std::array<std::array<QString, 5>, kLoadCaseCount> Cases;
    std::array<bool, kLoadCaseCount> Pass{};
    QString Worst;
    bool WorstPass = false;
    QString Static;  // the static safety factor against the job's, with its verdict
    bool StaticKnown = false;
    bool StaticPass = false;
    QStringList Inputs;  // the load cases' figures: "Acceleration a: 5 m/s²" …
    bool EjectorCircuit = false;
    QStringList EnergyInputs;  // the energy's figures
    QString AirInfo;
    std::array<QString, 4> EnergyLabels;
    std::array<QString, 4> EnergyValues;  // empty where the figures allow no result
    QString PumpNote;
};
TJobCheckTexts JobCheckTexts(const TJobChecks& checks, const TJobCheckSettings& settings,
                             const TXMLLan* lan);

}  // namespace zelt
