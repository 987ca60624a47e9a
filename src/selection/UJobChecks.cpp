/*
 * Runs the load-case and energy checks on a calculation's result and turns them into the texts a
 * dialog or report shows. JobChecksFor copies the input, the output and the user's settings into
 * LoadCaseInput and EnergyInput, calls the checks, and notes why a check could not give a result.
 * RunJobChecks supplies the catalogue's pad area and the job's safety factor.
 * OutOfRangeJobCheckField maps a figure that pushed a result out of range to the settings field it
 * belongs to. JobCheckTexts formats a TJobChecks with the "FrmLoadCases" language block and the
 * locale's decimal separator; with no language object every caption is empty.
 */
#include "selection/UJobChecks.h"

#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "lang/UXMLLan.h"

#include <cmath>

namespace zelt {

int OutOfRangeJobCheckField(const TJobChecks& c) {
    // The load cases are checked first. The energy figure is considered only when the load cases
    // have none out of range, and only for ejector circuits. A figure not listed maps to -1.
    if (const OutOfRangeFigure& o = c.Load.OutOfRange; !o.Empty()) {
        switch (o.Field) {
            case lfAcceleration:
                return jcAcceleration;
            case lfFriction:
                return jcFriction;
            case lfSafetyFactor:
                return jcSafetyFactor;
            default:
                return -1;
        }
    }
    if (const OutOfRangeFigure& o = c.Energy.OutOfRange; c.EjectorCircuit && !o.Empty()) {
        switch (o.Field) {
            case efSuctionTime:
                return jcCycleTime;
            case efCyclesPerHour:
                return jcCyclesPerHour;
            case efHoursPerYear:
                return jcHoursPerYear;
            case efEnergyPerVolume:
                return jcEnergyPerVolume;
            case efPrice:
                return jcPrice;
            default:
                return -1;
        }
    }
    return -1;
}

double JobSafetyFactor(const TSelectionContext& x) {
    return x.TextNumber(QStringLiteral("BtnAnquanlv"));
}

TJobChecks JobChecksFor(const CalcInput& in, const CalcOutput& out, double padArea,
                        const TJobCheckSettings& s, double jobSafetyFactor) {
    TJobChecks c;
    // A settings factor of 0 or less falls back to the job's factor: settings 0 with a job factor
    // of 2 gives S = 2.
    c.SafetyFactor = s.SafetyFactor > 0 ? s.SafetyFactor : jobSafetyFactor;
    // A non-finite static factor becomes 0, which StaticKnown treats as no verdict.
    c.StaticSafetyFactor = std::isfinite(out.SafetyFactor) ? out.SafetyFactor : 0;
    c.WantedSafetyFactor =
        std::isfinite(jobSafetyFactor) && jobSafetyFactor > 0 ? jobSafetyFactor : 0;

    LoadCaseInput& l = c.LoadInput;
    // The pad count is rounded, so 3.6 gives 4. NaN, infinity or a magnitude of 1e6 or more gives
    // 0, which keeps the int conversion in range.
    l.PadCount = std::isfinite(in.n) && std::fabs(in.n) < 1e6 ? int(std::lround(in.n)) : 0;
    l.PadArea = padArea;
    l.UsedVacuum = out.UsedVacuum;
    l.Mass = in.WorkpieceMass;
    l.Acceleration = s.Acceleration;
    l.Friction = s.Friction;
    l.SafetyFactor = c.SafetyFactor;
    // The input check's text stands unless the calculation reports a figure out of range, and then
    // that text replaces it.
    c.LoadProblem = QString::fromLatin1(CheckLoadCaseInput(l));
    c.Load = CalcLoadCases(l);
    if (const OutOfRangeFigure& o = c.Load.OutOfRange; !o.Empty())
        c.LoadProblem = QString::fromStdString(
            OutOfRangeText(o, LoadCaseFieldWords(LoadCaseField(o.Field)), o.Value));

    // Only system categories 1 and 2 get the energy check. Other circuits keep an empty
    // EnergyProblem and a default Energy report, and only the pump flow is noted.
    c.EjectorCircuit = in.System_Cat == 1 || in.System_Cat == 2;
    c.PumpFlow = out.RequiredPumpFlow;
    EnergyInput& e = c.EnergyIn;
    e.AirConsumption = out.AirConsumption;
    e.EjectorCount = in.EJ_n;
    e.SuctionTime = s.CycleTime;
    e.CyclesPerHour = s.CyclesPerHour;
    e.HoursPerYear = s.HoursPerYear;
    e.EnergyPerVolume = s.EnergyPerVolume;
    e.Price = s.Price;
    if (c.EjectorCircuit) {
        c.EnergyProblem = QString::fromLatin1(CheckEnergyInput(e));
        c.Energy = CalcEnergy(e);
        if (const OutOfRangeFigure& o = c.Energy.OutOfRange; !o.Empty())
            c.EnergyProblem = QString::fromStdString(
                OutOfRangeText(o, EnergyFieldWords(EnergyField(o.Field)), o.Value));
    }
    return c;
}

TJobChecks RunJobChecks(TSelectionContext& x, const TJobCheckSettings& s) {
    const double padArea =
        x.Input.PT_ID.empty() ? 0.0 : x.DM.GetPadArea(QString::fromStdString(x.Input.PT_ID));
    return JobChecksFor(x.Input, x.Output, padArea, s, JobSafetyFactor(x));
}

namespace {

QString Fixed(double value, int decimals) {
    return FormatFixed(value, decimals, LocaleDecimalSeparator());
}

QString Shortest(double value) {
    return FormatShortest(value, LocaleDecimalSeparator());
}

// The unit each figure is given in (plain symbols, the same in every language).
constexpr const char* kFigureUnits[kJobCheckFieldCount] = {"m/s²",         "", "", "s", "1/h", "h",
                                                           "kWh/m³ (ANR)", ""};
constexpr const char* kFigureLabels[kJobCheckFieldCount] = {
    "LblAcceleration",  "LblFriction",     "LblSafetyFactor",    "LblCycleTime",
    "LblCyclesPerHour", "LblHoursPerYear", "LblEnergyPerVolume", "LblPrice"};

}  // namespace

TJobCheckTexts JobCheckTexts(const TJobChecks& c, const TJobCheckSettings& settings,
                             const TXMLLan* lan) {
    auto text = [lan](const QString& item) {
        return lan ? lan->GetItemText(QStringLiteral("FrmLoadCases"), item) : QString();
    };
    TJobCheckTexts t;
    auto figure = [&](TJobCheckField f, double value) {
        QString v = Shortest(value);
        // A figure reads "Label: value unit", for example "…: 5 m/s²".
        if (*kFigureUnits[f]) v += QLatin1Char(' ') + QString::fromUtf8(kFigureUnits[f]);
        // Only the price carries the currency, and only when one is set.
        if (f == jcPrice && !settings.Currency.isEmpty()) v += QLatin1Char(' ') + settings.Currency;
        return text(QLatin1String(kFigureLabels[f]) + QStringLiteral(".Caption")) +
               QStringLiteral(": ") + v;
    };
    const LoadCaseInput& in = c.LoadInput;
    t.Inputs = {figure(jcAcceleration, in.Acceleration), figure(jcFriction, in.Friction),
                figure(jcSafetyFactor, in.SafetyFactor)};
    const char* columns[5] = {"HeadCase", "HeadRequired", "HeadAvailable", "HeadRatio",
                              "HeadResult"};
    for (int i = 0; i < 5; ++i)
        t.Columns[std::size_t(i)] = text(QLatin1String(columns[i]) + QStringLiteral(".Caption"));
    for (int i = 0; i < kLoadCaseCount; ++i)
        t.Cases[std::size_t(i)][0] = text(QStringLiteral("Case%1.Caption").arg(i + 1));
    const LoadCaseReport& r = c.Load;
    t.LoadValid = r.Valid;
    if (!r.Valid) {
        // Figures that take a force beyond any number are not the same as a missing input.
        t.HoldingForce = text(r.OutOfRange.Empty() ? QStringLiteral("LblNoLoadCases.Caption")
                                                   : QStringLiteral("LblLoadCasesRange.Caption"));
    } else {
        // The caption's placeholders take, in order, the pad count, the used vacuum's magnitude to
        // one decimal, the pad area and the holding force to one decimal.
        t.HoldingForce = text(QStringLiteral("LblHoldingForce.Caption"))
                             .arg(in.PadCount)
                             .arg(Fixed(std::fabs(in.UsedVacuum), 1), Shortest(in.PadArea),
                                  Fixed(r.HoldingForce, 1));
        for (int i = 0; i < kLoadCaseCount; ++i) {
            const LoadCaseResult& lc = r.Cases[std::size_t(i)];
            auto& row = t.Cases[std::size_t(i)];
            row[1] = Fixed(lc.Required, 1);
            row[2] = Fixed(lc.Available, 1);
            row[3] = Fixed(lc.Ratio, 2);
            row[4] =
                text(lc.Pass ? QStringLiteral("Pass.Caption") : QStringLiteral("Fail.Caption"));
            t.Pass[std::size_t(i)] = lc.Pass;
        }
        const LoadCaseResult& worst = r.Cases[std::size_t(r.Worst)];
        // The worst case reuses its row's caption and shows its ratio to two decimals.
        t.Worst = text(QStringLiteral("LblWorst.Caption"))
                      .arg(t.Cases[std::size_t(r.Worst)][0], Fixed(worst.Ratio, 2));
        t.WorstPass = worst.Pass;
    }
    // The static safety factor stands on the calculation's own result, so it has a verdict
    // even where the load cases lack a figure.
    if (c.StaticSafetyFactor > 0) {
        // Without a job safety factor, the "none" caption shows only the calculated factor.
        t.StaticKnown = c.StaticKnown();
        t.StaticPass = c.StaticPass();
        t.Static =
            t.StaticKnown
                ? text(QStringLiteral("LblStatic.Caption"))
                      .arg(Fixed(c.StaticSafetyFactor, 2), Shortest(c.WantedSafetyFactor),
                           text(t.StaticPass ? QStringLiteral("Pass.Caption")
                                             : QStringLiteral("Fail.Caption")))
                : text(QStringLiteral("LblStaticNone.Caption")).arg(Fixed(c.StaticSafetyFactor, 2));
    }

    t.EjectorCircuit = c.EjectorCircuit;
    const char* rows[4] = {"RowAirPerCycle", "RowAirPerYear", "RowEnergyPerYear", "RowCostPerYear"};
    // The energy labels are filled for every circuit, even one that shows only the pump note.
    for (int i = 0; i < 4; ++i)
        t.EnergyLabels[std::size_t(i)] = text(QLatin1String(rows[i]) + QStringLiteral(".Caption"));
    // For pump circuits the energy inputs, air info and values stay empty.
    if (!c.EjectorCircuit) {
        t.PumpNote = text(QStringLiteral("LblPumpNote.Caption")).arg(Fixed(c.PumpFlow, 1));
        return t;
    }
    const EnergyInput& e = c.EnergyIn;
    t.EnergyInputs = {figure(jcCycleTime, e.SuctionTime), figure(jcCyclesPerHour, e.CyclesPerHour),
                      figure(jcHoursPerYear, e.HoursPerYear),
                      figure(jcEnergyPerVolume, e.EnergyPerVolume), figure(jcPrice, e.Price)};
    t.AirInfo = text(QStringLiteral("LblAirInfo.Caption"))
                    .arg(Shortest(e.AirConsumption))
                    .arg(e.EjectorCount);
    // An invalid energy report leaves the four values empty.
    if (c.Energy.Valid) {
        const EnergyReport& en = c.Energy;
        t.EnergyValues = {
            Fixed(en.AirPerCycle, 2) + QStringLiteral(" L (ANR)"),
            Fixed(en.AirPerYear, 0) + QStringLiteral(" m³ (ANR)"),
            Fixed(en.EnergyPerYear, 0) + QStringLiteral(" kWh"),
            Fixed(en.CostPerYear, 2) +
                (settings.Currency.isEmpty() ? QString() : QLatin1Char(' ') + settings.Currency)};
    }
    return t;
}

}  // namespace zelt
