// zelt-calc: runs the characteristic calculation of a record file against the catalogue and
// prints the results, as the result page would show them.
//
//   zelt-calc [--db FILE] [--vacuum KPA] [--chart] [--trace] [--curves FILE.csv]
//             [--load-cases [--accel A] [--mu M]]
//             [--energy [--cycle S] [--per-hour N] [--hours H] [--kwh-per-m3 E] [--price P]]
//             [--model catalogue|physical|both [--pad-volume CM3] [--fitting-volume CM3]
//              [--altitude M | --ambient KPA] [--switch-vacuum KPA] [--valve-on S] [--valve-off S]
//              [--residual-vacuum KPA] [--check-valve]]
//             [--keys | --json] RECORD
//
// Exit status: the calculation's result code (0, 2, 3, 4 or 6); 1 when the command line, the
// record or the catalogue is unusable, or the curves cannot be written.

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UNumberFormat.h"
#include "calc/UCalcAdvice.h"
#include "calc/UCalcVacuum.h"
#include "calc/UPhysicalModel.h"
#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"
#include "cli/UCliCommon.h"
#include "lang/UXMLLan.h"
#include "records/UCalcRecord.h"
#include "records/UPhysicalSettings.h"
#include "selection/UJobChecks.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zelt;

namespace {

// The status for an unusable command line, record or catalogue, or curves that cannot be written.
// KeysText also prints it as the code when no calculation code exists.
constexpr int ExitUnusable = 1;

// What one invocation found, for whichever form prints it.
struct TOutcome {
    // May differ from Code: CheckJob sets CalcCodeRejected for a refused figure, and Fail and
    // WriteCurves set ExitUnusable.
    int Status = 0;               // the exit status
    // Empty until Calculate, or CalculatePhysical with the physical model alone, has run; each
    // output form checks whether it is set before printing results.
    std::optional<int> Code;      // the calculation's result code, when it ran
    QString Error;                // what went wrong, empty on success
    CalcOutput Output;            // as the last run left it (0 where no run wrote)
    TComputedResults Computed{};  // which results the last run computed
    CalcChart Chart;
    CalcTrace Trace;
    QStringList Advice;
    // Copied from the record's input; 1 and 2 count as ejector circuits in ShownOnResultPage.
    int System_Cat = 0;
    bool WithLoadCases = false, WithEnergy = false;
    std::optional<TJobChecks> Checks;  // when asked for and the calculation succeeded
    QString Currency;                  // the record's, shown with a cost
    // The models asked for: the catalogue method (the default) and the physical model.
    bool Catalogue = true, Physical = false;
    // Filled by CalculatePhysical; its Code is CalcCodeOK only when the model ran, and it is
    // default-built with just the code and the problem otherwise.
    PhysicalResult PhysicalOut;
    PhysicalInput PhysicalIn;  // as the physical model saw it
};

// Indexed by case number in the order of Load.Cases, and by Load.Worst.
const char* const kCaseNumbers[kLoadCaseCount] = {"I", "II", "III"};
const char* const kCaseNames[kLoadCaseCount] = {"lifting", "moving sideways",
                                                "gripping from the side"};

// Where the checks' own inputs come from in the record and the catalogue.
const char* LoadCaseKey(int field) {
    // The record or catalogue key of a load case figure that RefusedFigure names when the figure
    // is not one of the job check fields; empty for any other field.
    switch (field) {
        case lfPadCount:
            return "n";
        case lfPadArea:
            return "PAD_S";
        case lfUsedVacuum:
            return "zhenkongyl";
        case lfMass:
            return "gongjianzhiliang";
        default:
            return "";
    }
}

const char* EnergyKey(int field) {
    // The same as LoadCaseKey for the energy check's two figures; empty for any other field.
    return field == efAirConsumption ? "Air_Comsuption" : field == efEjectorCount ? "EJ_n" : "";
}

// The load cases and the energy as lines for the engineer.
QString ChecksText(const TOutcome& o) {
    // Empty when no checks ran: they were not asked for, or the calculation did not succeed.
    if (!o.Checks) return {};
    const TJobChecks& c = *o.Checks;
    // A negative width in arg pads on the right, so the label and its colon fill 28 characters and
    // the values line up.
    auto line = [](const QString& label, const QString& value) {
        return QStringLiteral("%1 %2\n").arg(label + QLatin1Char(':'), -28).arg(value);
    };
    QString out;
    if (o.WithLoadCases) {
        const LoadCaseInput& in = c.LoadInput;
        out += QStringLiteral("\nLoad cases (a = %1 m/s², μ = %2, S = %3, g = %4 m/s²):\n")
                   .arg(CliFigure(in.Acceleration), CliFigure(in.Friction),
                        CliFigure(in.SafetyFactor), CliFigure(kLoadCaseGravity));
        // When the load cases are invalid, only the reason is printed, yet the static safety
        // factor line below still follows.
        if (!c.Load.Valid) {
            out += QStringLiteral("not checked: ") + c.LoadProblem + QLatin1Char('\n');
        } else {
            // The holding force line shows its inputs as pads times pad area at the magnitude of
            // the used vacuum.
            out += line(QStringLiteral("Holding force"),
                        QStringLiteral("%1 N (%2 × %3 mm² at %4 kPa)")
                            .arg(CliFigure(c.Load.HoldingForce))
                            .arg(in.PadCount)
                            .arg(CliFigure(in.PadArea), CliFigure(std::fabs(in.UsedVacuum))));
            for (int i = 0; i < kLoadCaseCount; ++i) {
                const LoadCaseResult& r = c.Load.Cases[std::size_t(i)];
                out += line(
                    QStringLiteral("%1 %2")
                        .arg(QLatin1String(kCaseNumbers[i]), -3)
                        .arg(QLatin1String(kCaseNames[i])),
                    QStringLiteral("required %1 N, ratio %2, %3")
                        .arg(CliFigure(r.Required), CliFigure(r.Ratio),
                             r.Pass ? QStringLiteral("holds") : QStringLiteral("does not hold")));
            }
            out += line(QStringLiteral("Worst case"),
                        QStringLiteral("%1 %2").arg(QLatin1String(kCaseNumbers[c.Load.Worst]),
                                                    QLatin1String(kCaseNames[c.Load.Worst])));
        }
        // The job's own safety factor is the static one (lifting, no acceleration or friction):
        // a line apart from the cases and their S.
        out += QLatin1Char('\n');
        // Only when StaticKnown holds is the static factor compared with the job's wanted factor;
        // otherwise the factor is shown alone.
        out += line(QStringLiteral("Static safety factor"),
                    c.StaticKnown()
                        ? QStringLiteral("%1, the job's %2: %3")
                              .arg(CliFigure(c.StaticSafetyFactor), CliFigure(c.WantedSafetyFactor),
                                   c.StaticPass() ? QStringLiteral("holds")
                                                  : QStringLiteral("does not hold"))
                        : QStringLiteral("%1, the job gives no safety factor")
                              .arg(CliFigure(c.StaticSafetyFactor)));
    }
    if (o.WithEnergy) {
        // A circuit without an ejector gets no air estimate; its pump flow is shown instead.
        if (!c.EjectorCircuit) {
            out += QStringLiteral(
                       "\nCompressed air: not estimated; a vacuum unit or a vacuum pump line "
                       "draws on a central vacuum supply (vacuum pump flow %1 L/min (ANR))\n")
                       .arg(CliFigure(c.PumpFlow));
        } else {
            const EnergyInput& in = c.EnergyIn;
            out += QStringLiteral(
                       "\nCompressed air (%1 L/min (ANR) per ejector, %2 ejector(s); %3 s a "
                       "cycle, %4 cycles an hour, %5 h a year, %6 kWh/m³):\n")
                       .arg(CliFigure(in.AirConsumption))
                       .arg(in.EjectorCount)
                       .arg(CliFigure(in.SuctionTime), CliFigure(in.CyclesPerHour),
                            CliFigure(in.HoursPerYear), CliFigure(in.EnergyPerVolume));
            // The figures used are still printed above the reason, so the engineer can see which
            // input failed.
            if (!c.Energy.Valid) {
                out += QStringLiteral("not worked out: ") + c.EnergyProblem + QLatin1Char('\n');
            } else {
                out += line(QStringLiteral("Air per cycle"),
                            CliFigure(c.Energy.AirPerCycle) + QStringLiteral(" L (ANR)"));
                out += line(QStringLiteral("Air per year"),
                            CliFigure(c.Energy.AirPerYear) + QStringLiteral(" m³ (ANR)"));
                out += line(QStringLiteral("Energy per year"),
                            CliFigure(c.Energy.EnergyPerYear) + QStringLiteral(" kWh"));
                // The record's currency with each amount, as the window shows them.
                const QString currency =
                    o.Currency.isEmpty() ? QString() : QLatin1Char(' ') + o.Currency;
                // %3 appears twice, so the currency follows both the cost and the price. For
                // example, with "EUR": "120 EUR at 0.2 EUR per kWh"; with no currency, nothing is
                // added.
                out +=
                    line(QStringLiteral("Cost per year"),
                         QStringLiteral("%1%3 at %2%3 per kWh")
                             .arg(CliFigure(c.Energy.CostPerYear), CliFigure(in.Price), currency));
            }
        }
    }
    return out;
}

// The same as name=value lines.
QString ChecksKeys(const TOutcome& o) {
    // Uses the same conditions as ChecksText, so a script sees the same cases under fixed names.
    if (!o.Checks) return {};
    const TJobChecks& c = *o.Checks;
    QString out;
    auto put = [&out](const QString& name, const QString& value) {
        out += name + QLatin1Char('=') + value + QLatin1Char('\n');
    };
    if (o.WithLoadCases) {
        if (!c.Load.Valid) {
            put(QStringLiteral("loadcases.error"), c.LoadProblem);
        } else {
            put(QStringLiteral("loadcases.holding_force"), CliNumber(c.Load.HoldingForce));
            for (int i = 0; i < kLoadCaseCount; ++i) {
                const LoadCaseResult& r = c.Load.Cases[std::size_t(i)];
                // For example, case II gives keys such as "loadcases.II.ratio".
                const QString base = QStringLiteral("loadcases.") + QLatin1String(kCaseNumbers[i]);
                put(base + QStringLiteral(".required"), CliNumber(r.Required));
                put(base + QStringLiteral(".ratio"), CliNumber(r.Ratio));
                put(base + QStringLiteral(".pass"),
                    r.Pass ? QStringLiteral("1") : QStringLiteral("0"));
            }
            put(QStringLiteral("loadcases.worst"), QLatin1String(kCaseNumbers[c.Load.Worst]));
        }
        // The static lines come whenever load cases were asked for, even when the cases themselves
        // are invalid.
        put(QStringLiteral("loadcases.static.safety_factor"), CliNumber(c.StaticSafetyFactor));
        put(QStringLiteral("loadcases.static.wanted"), CliNumber(c.WantedSafetyFactor));
        // The value is empty when the static check is not known, "1" or "0" otherwise.
        put(QStringLiteral("loadcases.static.pass"), !c.StaticKnown() ? QString()
                                                     : c.StaticPass() ? QStringLiteral("1")
                                                                      : QStringLiteral("0"));
    }
    if (o.WithEnergy) {
        if (!c.EjectorCircuit) {
            // energy.applies is written only for a circuit without an ejector; an ejector circuit
            // gives either an error or the four figures.
            put(QStringLiteral("energy.applies"), QStringLiteral("0"));
        } else if (!c.Energy.Valid) {
            put(QStringLiteral("energy.error"), c.EnergyProblem);
        } else {
            put(QStringLiteral("energy.air_per_cycle"), CliNumber(c.Energy.AirPerCycle));
            put(QStringLiteral("energy.air_per_year"), CliNumber(c.Energy.AirPerYear));
            put(QStringLiteral("energy.energy_per_year"), CliNumber(c.Energy.EnergyPerYear));
            put(QStringLiteral("energy.cost_per_year"), CliNumber(c.Energy.CostPerYear));
            put(QStringLiteral("energy.currency"), o.Currency);
        }
    }
    return out;
}

// The same as JSON members.
QStringList ChecksJson(const TOutcome& o) {
    QStringList members;
    // Without checks, each requested check still gets its member as null, so a reader always finds
    // the key.
    if (!o.Checks) {
        if (o.WithLoadCases) members << QStringLiteral("\"load_cases\":null");
        if (o.WithEnergy) members << QStringLiteral("\"energy\":null");
        return members;
    }
    const TJobChecks& c = *o.Checks;
    // Each measured figure becomes an object with its value and unit, e.g.
    // {"value":12.5,"unit":"N"}.
    auto value = [](double v, const char* unit) {
        return QStringLiteral("{\"value\":%1,\"unit\":%2}")
            .arg(JsonNumber(v), JsonString(QString::fromUtf8(unit)));
    };
    if (o.WithLoadCases) {
        const LoadCaseInput& in = c.LoadInput;
        QStringList m;
        m << QStringLiteral("\"acceleration\":") + value(in.Acceleration, "m/s²");
        m << QStringLiteral("\"friction\":") + JsonNumber(in.Friction);
        m << QStringLiteral("\"safety_factor\":") + JsonNumber(in.SafetyFactor);
        if (c.Load.Valid) {
            m << QStringLiteral("\"holding_force\":") + value(c.Load.HoldingForce, "N");
            QStringList cases;
            for (int i = 0; i < kLoadCaseCount; ++i) {
                const LoadCaseResult& r = c.Load.Cases[std::size_t(i)];
                cases << QStringLiteral(
                             "{\"case\":%1,\"name\":%2,\"required\":%3,"
                             "\"ratio\":%4,\"pass\":%5}")
                             .arg(JsonString(QLatin1String(kCaseNumbers[i])),
                                  JsonString(QLatin1String(kCaseNames[i])), value(r.Required, "N"),
                                  JsonNumber(r.Ratio),
                                  r.Pass ? QStringLiteral("true") : QStringLiteral("false"));
            }
            m << QStringLiteral("\"cases\":[") + cases.join(QLatin1Char(',')) + QLatin1Char(']');
            m << QStringLiteral("\"worst\":") +
                     JsonString(QLatin1String(kCaseNumbers[c.Load.Worst]));
            // error is always present: null on success, otherwise the reason.
            m << QStringLiteral("\"error\":null");
        } else {
            m << QStringLiteral("\"error\":") + JsonString(c.LoadProblem);
        }
        // wanted is null unless the job gives a positive factor, and pass is null when the static
        // check is not known.
        m << QStringLiteral("\"static\":{\"safety_factor\":%1,\"wanted\":%2,\"pass\":%3}")
                 .arg(JsonNumber(c.StaticSafetyFactor),
                      c.WantedSafetyFactor > 0 ? JsonNumber(c.WantedSafetyFactor)
                                               : QStringLiteral("null"),
                      !c.StaticKnown() ? QStringLiteral("null")
                      : c.StaticPass() ? QStringLiteral("true")
                                       : QStringLiteral("false"));
        members << QStringLiteral("\"load_cases\":{") + m.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    if (o.WithEnergy) {
        QStringList m;
        // applies is always present; the other members depend on the circuit and on whether the
        // estimate is valid.
        m << QStringLiteral("\"applies\":") +
                 (c.EjectorCircuit ? QStringLiteral("true") : QStringLiteral("false"));
        if (!c.EjectorCircuit) {
            m << QStringLiteral("\"pump_flow\":") + value(c.PumpFlow, "L/min (ANR)");
        } else if (c.Energy.Valid) {
            m << QStringLiteral("\"air_per_cycle\":") + value(c.Energy.AirPerCycle, "L (ANR)");
            m << QStringLiteral("\"air_per_year\":") + value(c.Energy.AirPerYear, "m³ (ANR)");
            m << QStringLiteral("\"energy_per_year\":") + value(c.Energy.EnergyPerYear, "kWh");
            m << QStringLiteral("\"cost_per_year\":") + JsonNumber(c.Energy.CostPerYear);
            m << QStringLiteral("\"currency\":") + JsonString(o.Currency);
            m << QStringLiteral("\"error\":null");
        } else {
            m << QStringLiteral("\"error\":") + JsonString(c.EnergyProblem);
        }
        members << QStringLiteral("\"energy\":{") + m.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return members;
}

// The physical model's figures, each with its key, words and unit. A time that is not reached or
// does not apply has no value.
struct TPhysicalFigure {
    const char* Name;
    const char* Label;
    const char* Unit;
    // False for a time that is not reached or does not apply; its Value is then printed as a
    // reason, -1 or null, never as a number.
    bool Valid;
    double Value;
};

std::vector<TPhysicalFigure> PhysicalFigures(const TOutcome& o) {
    const PhysicalResult& r = o.PhysicalOut;
    // Unpacks each PhysicalTime into the flag and seconds that the figure table needs.
    auto time = [](const PhysicalTime& t) { return std::pair{t.Valid, t.Seconds}; };
    const auto [responseValid, response] = time(r.ResponseTime);
    const auto [switchValid, switchTime] = time(r.SwitchTime);
    const auto [releaseValid, release] = time(r.ReleaseTime);
    const auto [holdValid, hold] = time(r.HoldTime);
    // This order is the output order of the text, key and JSON forms alike; vacuum figures are
    // kept as positive magnitudes here.
    return {
        {"max_vacuum", "Maximum vacuum", "kPa", true, r.MaxVacuum},
        {"use_vacuum", "Used vacuum", "kPa", true, r.UseVacuum},
        {"response_time", "Adsorption response time", "s", responseValid, response},
        {"switch_time", "Time to the switch point", "s", switchValid, switchTime},
        {"break_time", "Vacuum break time", "s", releaseValid, release},
        {"hold_time", "Held after supply loss", "s", holdValid, hold},
        {"ambient", "Ambient pressure", "kPa", true, o.PhysicalIn.Ambient},
        {"volume", "Volume evacuated", "dm³", true, o.PhysicalIn.Volume},
        {"leak_conductance", "Equivalent leak", "dm³/(s·bar)", true, r.LeakConductance},
    };
}

// Why a physical figure has no value, for the engineer.
QString PhysicalNoValue(const TOutcome& o, const TPhysicalFigure& f) {
    // The reason depends on the figure's key. For example, switch_time with a set point of 40 kPa
    // that was never reached gives "not reached", and with no set point (0) gives "no switch point
    // set".
    const QString name = QLatin1String(f.Name);
    if (name == QLatin1String("switch_time"))
        return o.PhysicalIn.SwitchVacuum > 0 ? QStringLiteral("not reached")
                                             : QStringLiteral("no switch point set");
    if (name == QLatin1String("break_time"))
        return o.PhysicalIn.Release ? QStringLiteral("not reached")
                                    : QStringLiteral(
                                          "not applicable (the switching valve "
                                          "holds the vacuum)");
    // Without a check valve, the hold time does not apply; with one, HeldIndefinitely tells an
    // endless hold apart from one that ends beyond the simulated time.
    if (name == QLatin1String("hold_time"))
        return !o.PhysicalIn.CheckValve         ? QStringLiteral("no check valve")
               : o.PhysicalOut.HeldIndefinitely ? QStringLiteral("indefinitely (no leakage)")
                                                : QStringLiteral("not reached");
    return QStringLiteral("not reached");
}

// What stopped the physical model, in one line.
QString PhysicalError(const PhysicalResult& r) {
    const QString problem = QString::fromStdString(r.Problem);
    // Returns an empty text for success, so callers can test emptiness. A missing row puts the
    // problem text in as the row; other codes go through CalcCodeMessage without a row or a file.
    switch (r.Code) {
        case CalcCodeOK:
            return {};
        case CalcCodeMissingRow:
            return QStringLiteral("the catalogue has no row %1").arg(problem);
        case CalcCodeRejected:
            return QStringLiteral("the physical model cannot use the input: ") + problem;
        default:
            return CalcCodeMessage(r.Code, problem, {}, QString());
    }
}

QString PhysicalText(const TOutcome& o, bool withChart) {
    const PhysicalResult& r = o.PhysicalOut;
    // The heading is always printed; on failure, only the reason follows it.
    QString out = QStringLiteral("Physical model (isothermal, ISO 6358 flow, simulated):\n");
    if (r.Code != CalcCodeOK) {
        return out + QStringLiteral("not calculated: ") + PhysicalError(r) + QLatin1Char('\n');
    }
    for (const TPhysicalFigure& f : PhysicalFigures(o)) {
        QString value;
        if (!f.Valid) {
            value = PhysicalNoValue(o, f);
        } else {
            // Vacuum shown negative, as on the result page.
            const bool vacuum = QLatin1String(f.Unit) == QLatin1String("kPa") &&
                                QLatin1String(f.Name) != QLatin1String("ambient");
            value = CliFigure(vacuum ? -f.Value : f.Value) + QLatin1Char(' ') +
                    QString::fromUtf8(f.Unit);
        }
        // Labels are padded to 26 characters, the same width as HumanText uses.
        out += QStringLiteral("%1 %2\n")
                   .arg(QLatin1String(f.Label) + QLatin1Char(':'), -26)
                   .arg(value);
    }
    if (withChart)
        out += QStringLiteral("Chart points: physical adsorption %1, physical release %2\n")
                   .arg(r.Adsorption.size())
                   .arg(r.Release.size());
    return out;
}

// physical.NAME=value lines: vacuum as a positive magnitude, -1 where a time has no value.
QString PhysicalKeys(const TOutcome& o, bool withChart) {
    const PhysicalResult& r = o.PhysicalOut;
    // The code line comes first, even on failure; the figures follow only when the model ran.
    QString out = QStringLiteral("physical.code=%1\n").arg(r.Code);
    auto put = [&out](const QString& name, const QString& value) {
        out += QStringLiteral("physical.") + name + QLatin1Char('=') + value + QLatin1Char('\n');
    };
    if (r.Code != CalcCodeOK) return out;
    for (const TPhysicalFigure& f : PhysicalFigures(o))
        put(QLatin1String(f.Name), CliNumber(f.Valid ? f.Value : -1.0));
    put(QStringLiteral("held_indefinitely"),
        r.HeldIndefinitely ? QStringLiteral("1") : QStringLiteral("0"));
    if (withChart) {
        put(QStringLiteral("Series.Adsorption.Count"), QString::number(r.Adsorption.size()));
        put(QStringLiteral("Series.Release.Count"), QString::number(r.Release.size()));
    }
    return out;
}

// The JSON member "physical": the code, the error and each figure with its unit (null where it
// has no value).
QString PhysicalJson(const TOutcome& o, bool withChart) {
    const PhysicalResult& r = o.PhysicalOut;
    QStringList m;
    // The code and the error are always present; the error is null exactly when PhysicalError
    // finds nothing to report.
    m << QStringLiteral("\"code\":%1").arg(r.Code);
    const QString error = PhysicalError(r);
    m << QStringLiteral("\"error\":") +
             (error.isEmpty() ? JsonValue(QJsonValue::Null) : JsonString(error));
    if (r.Code == CalcCodeOK) {
        for (const TPhysicalFigure& f : PhysicalFigures(o))
            m << JsonString(QLatin1String(f.Name)) +
                     QStringLiteral(":{\"value\":%1,\"unit\":%2,\"label\":%3}")
                         .arg(f.Valid ? JsonNumber(f.Value) : JsonValue(QJsonValue::Null),
                              JsonString(QString::fromUtf8(f.Unit)),
                              JsonString(QLatin1String(f.Label)));
        m << QStringLiteral("\"held_indefinitely\":") + JsonValue(QJsonValue(r.HeldIndefinitely));
        if (withChart)
            m << QStringLiteral("\"chart\":{\"SeriesCount\":[%1,%2]}")
                     .arg(r.Adsorption.size())
                     .arg(r.Release.size());
    }
    return QStringLiteral("\"physical\":{") + m.join(QLatin1Char(',')) + QLatin1Char('}');
}

QStringList TraceLines(const CalcTrace& trace) {
    QStringList lines;
    for (const std::string& line : trace) lines << QString::fromStdString(line);
    return lines;
}

// The names of chart series 0 to 5 in index order, used only by the text form; the CSV uses the
// indexes.
const char* SeriesNames[6] = {"release",           "adsorption",      "marker",
                              "horizontal marker", "vertical marker", "complete curve"};

// --keys: name=value lines for scripts, exactly as they always were.
QString KeysText(const TOutcome& o, bool withChart, bool withTrace) {
    // With the physical model alone, there are no catalogue lines: just the code, then the
    // physical keys.
    if (!o.Catalogue)
        return QStringLiteral("code=%1\n").arg(o.Code.value_or(ExitUnusable)) +
               PhysicalKeys(o, withChart);
    QString out = CalcKeysLines(o.Code.value_or(ExitUnusable), o.Output);
    if (withChart) {
        const CalcChart& c = o.Chart;
        // The axis limits and increment as name=value lines, then Series0.Count to SeriesN.Count
        // for each chart series.
        const std::pair<const char*, double> axes[] = {
            {"LeftAxis.Minimum", c.LeftAxis.Minimum},
            {"LeftAxis.Maximum", c.LeftAxis.Maximum},
            {"BottomAxis.Minimum", c.BottomAxis.Minimum},
            {"BottomAxis.Maximum", c.BottomAxis.Maximum},
            {"BottomAxis.Increment", c.BottomAxis.Increment}};
        for (const auto& [name, value] : axes)
            out += QLatin1String(name) + QLatin1Char('=') + CliNumber(value) + QLatin1Char('\n');
        for (int s = 0; s < CalcChart::SeriesCount; ++s)
            out += QStringLiteral("Series%1.Count=%2\n").arg(s).arg(c.SeriesPoints(s).size());
    }
    out += ChecksKeys(o);
    // The physical keys come after all catalogue keys, so the existing lines keep their places.
    if (o.Physical) out += PhysicalKeys(o, withChart);
    // The trace is appended raw after a "[trace]" line that separates it from the name=value
    // lines.
    if (withTrace) {
        out += QStringLiteral("[trace]\n");
        for (const QString& line : TraceLines(o.Trace)) out += line + QLatin1Char('\n');
    }
    return out;
}

// The result page's rows: the air consumption for an ejector, the pump flow for a pump line.
bool ShownOnResultPage(const TCliResult& r, int System_Cat) {
    // A System_Cat of 1 or 2 is an ejector circuit, which shows air consumption but not required
    // pump flow; any other value shows the reverse. Every other result is always shown.
    const bool ejector = System_Cat == 1 || System_Cat == 2;
    if (r.Field == &CalcOutput::AirConsumption) return ejector;
    if (r.Field == &CalcOutput::RequiredPumpFlow) return !ejector;
    return true;
}

// The default: one line per result as the result page shows it, then the advice.
QString HumanText(const TOutcome& o, bool withChart, bool withTrace) {
    // With the physical model alone, there is text only once a code exists; earlier failures print
    // nothing here and are reported on stderr.
    if (!o.Catalogue) return o.Code ? PhysicalText(o, withChart) : QString();
    // The physical model has its say even where the catalogue method stops (a leakage it
    // refuses, say).
    if (o.Status != 0) return o.Physical && o.Code ? PhysicalText(o, withChart) : QString();
    QString out;
    for (const TCliResult& r : CliResults()) {
        if (!ShownOnResultPage(r, o.System_Cat)) continue;
        // Each result is read through its member pointer, so CliResults decides the order and the
        // labels.
        double v = o.Output.*r.Field;
        QString value;
        // A negative break time marks the case where the switching valve holds the vacuum.
        if (r.Field == &CalcOutput::BreakTime && v < 0) {
            value = QStringLiteral("not applicable (the switching valve holds the vacuum)");
        } else {
            if (r.Field == &CalcOutput::MaxVacuum) v = -v;  // shown as vacuum, negative
            value = CliFigure(v);
            // The unit is appended only when the result has one.
            if (*r.Unit) value += QLatin1Char(' ') + QLatin1String(r.Unit);
        }
        out += QStringLiteral("%1 %2\n")
                   .arg(QLatin1String(r.Label) + QLatin1Char(':'), -26)
                   .arg(value);
    }
    // Each advice item stands in its own paragraph after the results.
    for (const QString& advice : o.Advice)
        out += QStringLiteral("\nAdvice: ") + advice + QLatin1Char('\n');
    out += ChecksText(o);
    if (withChart) {
        const CalcChart& c = o.Chart;
        out += QStringLiteral(
                   "\nChart: vacuum from %1 to %2 kPa, time from %3 to %4 s in steps "
                   "of %5 s\n")
                   .arg(CliFigure(c.LeftAxis.Minimum), CliFigure(c.LeftAxis.Maximum),
                        CliFigure(c.BottomAxis.Minimum), CliFigure(c.BottomAxis.Maximum),
                        CliFigure(c.BottomAxis.Increment));
        QStringList counts;
        // The count 6 matches the entries of SeriesNames.
        for (int s = 0; s < 6; ++s)
            counts << QStringLiteral("%1 %2")
                          .arg(QLatin1String(SeriesNames[s]))
                          .arg(c.SeriesPoints(s).size());
        out += QStringLiteral("Chart points: ") + counts.join(QStringLiteral(", ")) +
               QLatin1Char('\n');
    }
    // The physical block follows the catalogue's after a blank line.
    if (o.Physical) out += QLatin1Char('\n') + PhysicalText(o, withChart);
    if (withTrace) {
        out += QStringLiteral("\nCalculation trace:\n");
        for (const QString& line : TraceLines(o.Trace))
            out += QStringLiteral("  ") + line + QLatin1Char('\n');
    }
    return out;
}

// --json: units with every value, null for what was not computed, the error and the status.
QString JsonText(const TOutcome& o, bool withChart, bool withTrace) {
    QStringList members;
    // status, code and error are always present; code is null before any run, and error is null
    // when there is no message.
    members << QStringLiteral("\"status\":%1").arg(o.Status);
    members << QStringLiteral("\"code\":") +
                   (o.Code ? QString::number(*o.Code) : QStringLiteral("null"));
    members << QStringLiteral("\"error\":") +
                   (o.Error.isEmpty() ? QStringLiteral("null") : JsonString(o.Error));
    // The catalogue results, advice and checks appear only once the catalogue method has produced
    // a code; otherwise results is null, as with the physical model alone.
    if (o.Code && o.Catalogue) {
        members << CalcResultsJson(o.Output, o.Computed);
        members << QStringLiteral("\"advice\":") + JsonStrings(o.Advice);
        members << ChecksJson(o);
    } else {
        members << QStringLiteral("\"results\":null");
    }
    // The physical member is added whenever a code exists and the physical model was asked for.
    if (o.Code && o.Physical) members << PhysicalJson(o, withChart);
    if (withChart && o.Code && o.Catalogue) {
        const CalcChart& c = o.Chart;
        auto axis = [](const CalcAxis& a, const char* unit) {
            return QStringLiteral("{\"Minimum\":%1,\"Maximum\":%2,\"Increment\":%3,\"unit\":%4}")
                .arg(JsonNumber(a.Minimum), JsonNumber(a.Maximum), JsonNumber(a.Increment),
                     JsonString(QLatin1String(unit)));
        };
        QStringList counts;
        // The number of points in each chart series, in index order.
        for (int s = 0; s < CalcChart::SeriesCount; ++s)
            counts << QString::number(c.SeriesPoints(s).size());
        members << QStringLiteral(
                       "\"chart\":{\"LeftAxis\":%1,\"BottomAxis\":%2,\"SeriesCount\":[%3]}")
                       .arg(axis(c.LeftAxis, "kPa"), axis(c.BottomAxis, "s"),
                            counts.join(QLatin1Char(',')));
    }
    // The trace lines are included as a JSON array of strings.
    if (withTrace && o.Code)
        members << QStringLiteral("\"trace\":") + JsonStrings(TraceLines(o.Trace));
    // The whole object is printed on one line, followed by a newline.
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QStringLiteral("}\n");
}

// Every point of every series: series,index,time_s,vacuum_kPa; the catalogue method's six
// series (0 to 5), then the physical model's adsorption (6) and release (7).
QByteArray CurvesCsv(const TOutcome& o) {
    QByteArray text = "series,index,time_s,vacuum_kPa\n";
    // Each point becomes a row of series index, point index, time x and vacuum y, all formatted by
    // CliNumber.
    auto add = [&text](int s, const CalcSeries& series) {
        for (std::size_t i = 0; i < series.size(); ++i) {
            text += QByteArray::number(s) + ',' + QByteArray::number(qulonglong(i)) + ',' +
                    CliNumber(series[i].x).toLatin1() + ',' + CliNumber(series[i].y).toLatin1() +
                    '\n';
        }
    };
    // The curves hold whatever the runs left; after a failed run a series can be empty, down to a
    // file with only the header.
    if (o.Catalogue)
        for (int s = 0; s < CalcChart::SeriesCount; ++s) add(s, o.Chart.SeriesPoints(s));
    // The physical series use indexes 6 and 7 only when that model ran successfully.
    if (o.Physical && o.PhysicalOut.Code == CalcCodeOK) {
        add(CalcChart::SeriesCount, o.PhysicalOut.Adsorption);
        add(CalcChart::SeriesCount + 1, o.PhysicalOut.Release);
    }
    return text;
}

// A language file's advice text with its one number put in ("%.3f").
QString AdviceText(const TXMLLan& lan, const CalcAdvice& advice) {
    QString text = lan.GetMessageText(QString::fromStdString(advice.Key));
    // A key without a text in the language file is printed as the key itself.
    if (text.isEmpty()) return QString::fromStdString(advice.Key);
    if (advice.HasNumber) text = FormatMessageNumber(text, advice.Number);
    // Carriage returns become spaces, so each advice item stays on one output line.
    return text.replace(QChar(13), QLatin1Char(' '));
}

// The figures the record keeps for the two checks, overridden one by one.
struct TFigureOption {
    TJobCheckField Field;
    // Selects which check this option turns on: the energy check when true, the load cases when
    // false.
    bool Energy;
    // Used only in the error message; JobCheckValueValid does the actual check.
    const char* Range;  // what the check can use
    QCommandLineOption Option;
};

std::vector<TFigureOption> FigureOptions() {
    // Each option overrides one of the record's figures for the checks and turns on the check it
    // belongs to.
    return {
        {jcAcceleration, false, "0 or more",
         QCommandLineOption(QStringLiteral("accel"),
                            QStringLiteral("Acceleration of the handling, m/s², 0 or more "
                                           "(implies --load-cases)."),
                            QStringLiteral("A"))},
        {jcFriction, false, "more than 0",
         QCommandLineOption(QStringLiteral("mu"),
                            QStringLiteral("Friction coefficient between pad and workpiece, more "
                                           "than 0 (implies --load-cases)."),
                            QStringLiteral("M"))},
        {jcCycleTime, true, "0 or more",
         QCommandLineOption(QStringLiteral("cycle"),
                            QStringLiteral("Suction time per cycle, s (implies --energy)."),
                            QStringLiteral("S"))},
        {jcCyclesPerHour, true, "0 or more",
         QCommandLineOption(QStringLiteral("per-hour"),
                            QStringLiteral("Cycles per hour (implies --energy)."),
                            QStringLiteral("N"))},
        {jcHoursPerYear, true, "0 to 8784",
         QCommandLineOption(QStringLiteral("hours"),
                            QStringLiteral("Operating hours per year, at most 8784 (implies "
                                           "--energy)."),
                            QStringLiteral("H"))},
        {jcEnergyPerVolume, true, "0 or more",
         QCommandLineOption(QStringLiteral("kwh-per-m3"),
                            QStringLiteral("Energy per m³ (ANR) of compressed air, kWh (implies "
                                           "--energy)."),
                            QStringLiteral("E"))},
        {jcPrice, true, "0 or more",
         QCommandLineOption(QStringLiteral("price"),
                            QStringLiteral("Price per kWh (implies --energy)."),
                            QStringLiteral("P"))},
    };
}

// One invocation: its command line, the record and the catalogue it reads, and what it found.
// Each step that can fail says why in the outcome and returns false; the outcome is printed in
// the form asked for, whatever step the invocation reached.
class TCalcCommand {
public:
    TCalcCommand();
    int Run();

private:
    bool ReadCommandLine();
    bool ReadUseVacuum();
    bool ReadRecord();
    bool ReadFigureOptions();
    bool ReadModelOptions();
    bool OpenCatalogue();
    void Calculate();
    void CalculatePhysical();
    void AddAdvice();
    void CheckJob();
    QString RefusedFigure() const;
    QString FigureName(int field) const;
    void WriteCurves();
    bool Fail(const QString& message);
    int Finish() const;

    // FParser is declared first, so it exists when the following members call addHelpOption and
    // addVersionOption during construction.
    QCommandLineParser FParser;
    const QCommandLineOption FHelpOption = FParser.addHelpOption();
    const QCommandLineOption FVersionOption = FParser.addVersionOption();
    const QCommandLineOption FDbOption = CliCatalogueOption();
    const QCommandLineOption FVacuumOption{
        QStringLiteral("vacuum"),
        QStringLiteral("Recalculate at this use vacuum, in kPa, as the result page's "
                       "recalculation does. Its magnitude counts (50 and -50 are the same); "
                       "\".\" or \",\" is the decimal point. It must be more than 0 and at most "
                       "99 % of the maximum vacuum."),
        QStringLiteral("KPA")};
    const QCommandLineOption FChartOption{
        QStringLiteral("chart"),
        QStringLiteral("Also print the axes and the number of points of each series.")};
    const QCommandLineOption FTraceOption{QStringLiteral("trace"),
                                          QStringLiteral("Also print the calculation trace.")};
    const QCommandLineOption FCurvesOption{
        QStringLiteral("curves"),
        QStringLiteral("Write every point of the six series to a CSV file "
                       "(series,index,time_s,vacuum_kPa); with the physical model also its "
                       "adsorption (series 6) and release (series 7)."),
        QStringLiteral("FILE.csv")};
    const QCommandLineOption FKeysOption{
        QStringLiteral("keys"),
        QStringLiteral("Print code=N and one line name=value per result, for scripts (values in "
                       "the calculation's units: kPa, L/min (ANR), s; the maximum vacuum "
                       "positive).")};
    const QCommandLineOption FJsonOption{
        QStringLiteral("json"),
        QStringLiteral("Print one JSON object: status, code, error, and each result with its "
                       "value (null when not computed) and unit. Numbers have 15 significant "
                       "digits; no value is ever INF or NAN.")};
    const QCommandLineOption FLoadCasesOption{
        QStringLiteral("load-cases"),
        QStringLiteral("Also check the load cases: the holding force of the pads at the used "
                       "vacuum (pads x PAD_S x vacuum) against the force lifting (I), moving "
                       "sideways (II) and gripping from the side (III) require, with the "
                       "record's acceleration, friction coefficient and safety factor (1.5 for a "
                       "new job; 0 takes the job's). Apart from them, the lifting safety factor "
                       "against the job's own, static safety factor.")};
    const QCommandLineOption FEnergyOption{
        QStringLiteral("energy"),
        QStringLiteral("Also work out a year of compressed air for an ejector circuit: air per "
                       "cycle and per year, energy and cost (in the record's currency), with the "
                       "record's figures. Vacuum units and pump lines show their pump flow "
                       "instead.")};
    // Built once and kept, so the options added in the constructor are the same ones that
    // ReadFigureOptions and FigureName ask the parser about.
    const std::vector<TFigureOption> FFigureOptions = FigureOptions();
    const QCommandLineOption FModelOption{
        QStringLiteral("model"),
        QStringLiteral(
            "catalogue (the default): the calculation as the result page shows it; physical: the "
            "physical model, which simulates the evacuation and the release in time "
            "(isothermal, ISO 6358 flow through every conductance, the ejectors in parallel, the "
            "leak through an equivalent restriction, the pad and fitting volumes); both: the two "
            "side by side. The physical figures are printed after the catalogue's, with --keys "
            "as physical.NAME=VALUE lines (vacuum as a positive magnitude, -1 for a time that is "
            "not reached or does not apply) and with --json as the object \"physical\". The exit "
            "status is the catalogue method's, with physical alone the physical model's."),
        QStringLiteral("MODEL")};
    const QCommandLineOption FPadVolumeOption{
        QStringLiteral("pad-volume"),
        QStringLiteral("Physical model: the inner volume of one pad, cm³ (default: the record's "
                       "Physical.PadVolume, else the pad's PAD_V in the catalogue, else 0)."),
        QStringLiteral("CM3")};
    const QCommandLineOption FFittingVolumeOption{
        QStringLiteral("fitting-volume"),
        QStringLiteral("Physical model: the volume of the fittings besides tube and pads, cm³ "
                       "(default: the record's Physical.FittingVolume, else 0)."),
        QStringLiteral("CM3")};
    const QCommandLineOption FAltitudeOption{
        QStringLiteral("altitude"),
        QStringLiteral("Physical model: the altitude, m above sea level; the ambient pressure "
                       "then follows the standard atmosphere (default: the record's "
                       "Physical.Altitude or Physical.Ambient, else 101.13 kPa)."),
        QStringLiteral("M")};
    const QCommandLineOption FAmbientOption{
        QStringLiteral("ambient"),
        QStringLiteral("Physical model: the ambient pressure, kPa absolute (default: as for "
                       "--altitude)."),
        QStringLiteral("KPA")};
    const QCommandLineOption FSwitchVacuumOption{
        QStringLiteral("switch-vacuum"),
        QStringLiteral("Physical model: the set point of a vacuum switch, kPa; the time to "
                       "reach it is printed (default: the record's Physical.SwitchVacuum, else "
                       "none)."),
        QStringLiteral("KPA")};
    const QCommandLineOption FValveOnOption{
        QStringLiteral("valve-on"),
        QStringLiteral("Physical model: the switching time of the valve that starts suction, s, "
                       "added to the response time and the time to the switch point (default: "
                       "the record's Physical.ValveOnTime, else 0)."),
        QStringLiteral("S")};
    const QCommandLineOption FValveOffOption{
        QStringLiteral("valve-off"),
        QStringLiteral("Physical model: the switching time of the valve that starts the break, "
                       "s, added to the break time (default: the record's Physical.ValveOffTime, "
                       "else 0)."),
        QStringLiteral("S")};
    const QCommandLineOption FResidualOption{
        QStringLiteral("residual-vacuum"),
        QStringLiteral("Physical model: the vacuum at which the workpiece counts as released, "
                       "kPa (default: the record's Physical.ResidualVacuum, else 0, the ambient "
                       "pressure)."),
        QStringLiteral("KPA")};
    const QCommandLineOption FCheckValveOption{
        QStringLiteral("check-valve"),
        QStringLiteral("Physical model: a check valve after the ejector; prints how long the "
                       "pads hold the workpiece once the supply is lost (also when the record "
                       "has Physical.CheckValve=1).")};
    // Set by ReadModelOptions from the record's physical settings after the options have
    // overridden them.
    PhysicalOptions FPhysicalOptions;

    // The forms of the output, as the command line asks for them.
    bool FJson = false, FKeys = false, FWithChart = false, FWithTrace = false;
    // The magnitude of --vacuum; empty when it is not given, in which case CalculatePhysical
    // passes -1.
    std::optional<double> FUseVacuum;
    TCalcRecord FRecord;
    TDMComm FDm;
    // Declared after FDm, so the connection object exists before the catalogue is built on it;
    // OpenCatalogue opens that connection before any query.
    TCalcCatalogueDB FCatalogue{FDm};
    // Filled by OpenCliCatalogue and used in the calculation's error message.
    QString FDbFile;
    // Set by Calculate from the ejector row for AddAdvice.
    double FNozzleDiameter = 0;
    TOutcome FOutcome;
};

TCalcCommand::TCalcCommand() {
    FParser.setApplicationDescription(QStringLiteral(
        "Calculates the vacuum circuit of a ZELT record file (.SEL or .CAL) against the catalogue "
        "and prints the results as the result page shows them: one line per result with its "
        "unit, then the advice.\n"
        "The run starts from the initial result (95 % of the maximum vacuum), as reopening the "
        "record in ZELT does; --vacuum then recalculates at a use vacuum of its own.\n"
        "Exit status: 0 success; 2 the vacuum source cannot carry the leakage; 3 no vacuum is "
        "reached; 4 the input was refused (a use vacuum outside the range the result page allows, "
        "a volume of 0, a throttle opening above 100 %, a figure that takes a result beyond any "
        "number, ...); 6 the catalogue has no usable row "
        "for a device of the record; 1 the command line, the record or the catalogue cannot be "
        "used, or the curves cannot be written. Every failure ends with one line on stderr that "
        "says what is wrong."));
    // The order in which options are added is the order --help lists them.
    FParser.addOptions({FDbOption, FVacuumOption, FChartOption, FTraceOption, FCurvesOption,
                        FKeysOption, FJsonOption, FLoadCasesOption, FEnergyOption});
    for (const TFigureOption& f : FFigureOptions) FParser.addOption(f.Option);
    FParser.addOptions({FModelOption, FPadVolumeOption, FFittingVolumeOption, FAltitudeOption,
                        FAmbientOption, FSwitchVacuumOption, FValveOnOption, FValveOffOption,
                        FResidualOption, FCheckValveOption});
    FParser.addPositionalArgument(QStringLiteral("RECORD"),
                                  QStringLiteral("The record file (.SEL or .CAL)."));
}

int TCalcCommand::Run() {
    // Each step runs only if the previous ones succeeded, and the first failure leaves its message
    // in FOutcome. Finish prints in every case.
    if (ReadCommandLine() && ReadRecord() && ReadFigureOptions() && ReadModelOptions() &&
        OpenCatalogue()) {
        if (FOutcome.Catalogue) {
            Calculate();
            // Code is optional, so the comparison fails while no run has set it; advice and checks
            // need a successful calculation.
            if (FOutcome.Code == CalcCodeOK) AddAdvice();
            if (FOutcome.Code == CalcCodeOK && (FOutcome.WithLoadCases || FOutcome.WithEnergy))
                CheckJob();
        }
        // The physical model runs whatever the catalogue method's code, so with both models it
        // still reports where the catalogue method stops.
        if (FOutcome.Physical) CalculatePhysical();
        // Curves are written after all runs, including failed ones.
        WriteCurves();
    }
    return Finish();
}

bool TCalcCommand::ReadCommandLine() {
    const bool parsed = FParser.parse(QCoreApplication::arguments());
    // Even a command line that cannot be read gets its answer in the form it asks for.
    FJson = FParser.isSet(FJsonOption);
    FKeys = FParser.isSet(FKeysOption);
    FWithChart = FParser.isSet(FChartOption);
    FWithTrace = FParser.isSet(FTraceOption);
    // Because the form flags are read before this check, a bad command line is still answered as
    // JSON when asked for.
    if (!parsed) return Fail(FParser.errorText() + QStringLiteral(" (see --help)"));
    // showHelp and showVersion print and end the process, so neither returns here.
    if (FParser.isSet(FHelpOption)) FParser.showHelp(0);
    if (FParser.isSet(FVersionOption)) FParser.showVersion();
    if (FJson && FKeys) return Fail(QStringLiteral("--keys and --json cannot be used together"));
    const QStringList positional = FParser.positionalArguments();
    // Exactly one record file is required; the message says whether none or several were given.
    if (positional.size() != 1)
        return Fail(positional.isEmpty()
                        ? QStringLiteral("no RECORD file given (see --help)")
                        : QStringLiteral("one RECORD file only, %1 given (see --help)")
                              .arg(positional.size()));
    return ReadUseVacuum();
}

bool TCalcCommand::ReadUseVacuum() {
    if (!FParser.isSet(FVacuumOption)) return true;
    // Either decimal separator, as in record files.
    const QString text = FParser.value(FVacuumOption);
    // ParseNumber also accepts "," here; a value that is no number, or that is infinite or NaN, is
    // refused.
    FUseVacuum = ParseNumber(text, QLatin1Char(','));
    if (!FUseVacuum || !std::isfinite(*FUseVacuum))
        return Fail(QStringLiteral("--vacuum: \"%1\" is not a number of kPa").arg(text));
    // Only the magnitude counts: "-50" and "50" both become 50.
    FUseVacuum = std::fabs(*FUseVacuum);
    return true;
}

bool TCalcCommand::ReadRecord() {
    // front() is reached only after ReadCommandLine has checked that there is exactly one
    // positional argument.
    const QString error = ReadCalcRecord(FParser.positionalArguments().front(), FRecord);
    // Fail returns false, so this gives true on success and reports the error otherwise.
    return error.isEmpty() || Fail(error);
}

// The checks asked for, and the record's figures for them as the options override them.
bool TCalcCommand::ReadFigureOptions() {
    FOutcome.WithLoadCases = FParser.isSet(FLoadCasesOption);
    FOutcome.WithEnergy = FParser.isSet(FEnergyOption);
    for (const TFigureOption& f : FFigureOptions) {
        if (!FParser.isSet(f.Option)) continue;
        const QString text = FParser.value(f.Option);
        // A value must parse and pass JobCheckValueValid; the error names the option and its range
        // text.
        const auto v = ParseNumber(text, QLatin1Char(','));
        if (!v || !JobCheckValueValid(f.Field, *v))
            return Fail(QStringLiteral("--%1: \"%2\" is not a figure the check can use (%3)")
                            .arg(f.Option.names().first(), text, QLatin1String(f.Range)));
        // The value overrides the record's figure, which CheckJob later passes to JobChecksFor.
        JobCheckValue(FRecord.JobChecks, f.Field) = *v;
        (f.Energy ? FOutcome.WithEnergy : FOutcome.WithLoadCases) = true;
    }
    return true;
}

// Which models run, and the physical model's own inputs.
bool TCalcCommand::ReadModelOptions() {
    // Without --model, only the catalogue method runs; "both" keeps Catalogue at its default of
    // true and adds the physical model.
    const QString model =
        FParser.isSet(FModelOption) ? FParser.value(FModelOption) : QStringLiteral("catalogue");
    if (model == QLatin1String("catalogue")) {
        FOutcome.Catalogue = true;
    } else if (model == QLatin1String("physical")) {
        FOutcome.Catalogue = false;
        FOutcome.Physical = true;
    } else if (model == QLatin1String("both")) {
        FOutcome.Physical = true;
    } else {
        return Fail(
            QStringLiteral("--model: \"%1\" is none of catalogue, physical and both").arg(model));
    }
    // An input of the physical model without that model is refused, and the first one set in this
    // order is the one named.
    const QCommandLineOption* const physicalOnly[] = {
        &FPadVolumeOption, &FFittingVolumeOption, &FAltitudeOption,
        &FAmbientOption,   &FSwitchVacuumOption,  &FValveOnOption,
        &FValveOffOption,  &FResidualOption,      &FCheckValveOption};
    for (const QCommandLineOption* option : physicalOnly)
        if (!FOutcome.Physical && FParser.isSet(*option))
            return Fail(QStringLiteral("--%1 is an input of the physical model: add --model "
                                       "physical or --model both")
                            .arg(option->names().first()));
    if (!FOutcome.Catalogue) {
        for (const QCommandLineOption* option : {&FLoadCasesOption, &FEnergyOption, &FTraceOption})
            if (FParser.isSet(*option))
                return Fail(QStringLiteral("--%1 belongs to the catalogue method: use --model "
                                           "both")
                                .arg(option->names().first()));
        // Figure options alone also turn checks on, so for example "--model physical --accel 2" is
        // refused here.
        if (FOutcome.WithLoadCases || FOutcome.WithEnergy)
            return Fail(
                QStringLiteral("the load cases and the energy belong to the catalogue "
                               "method: use --model both"));
    }
    if (FParser.isSet(FAltitudeOption) && FParser.isSet(FAmbientOption))
        return Fail(QStringLiteral("--altitude and --ambient cannot be used together"));

    // Each figure: a number within what the model can use.
    auto figure = [this](const QCommandLineOption& option, double lo, double hi, const char* range,
                         double& value) {
        if (!FParser.isSet(option)) return true;
        const QString text = FParser.value(option);
        const auto v = ParseNumber(text, QLatin1Char(','));
        if (!v || !std::isfinite(*v) || *v < lo || *v > hi)
            return Fail(QStringLiteral("--%1: \"%2\" is not a figure the physical model can use "
                                       "(%3)")
                            .arg(option.names().first(), text, QLatin1String(range)));
        value = *v;
        return true;
    };
    // The record's figures, each overridden by its option.
    TPhysicalSettings& s = FRecord.Physical;
    // The altitude goes through a local because the record keeps it as an optional; it is assigned
    // only when --altitude is given.
    double altitude = 0;
    // The chain stops at the first bad figure; figures before it are already written, but Run then
    // stops.
    if (!figure(FPadVolumeOption, 0, kPhysicalVolumeMax, "0 cm³ or more", s.PadVolume) ||
        !figure(FFittingVolumeOption, 0, kPhysicalVolumeMax, "0 cm³ or more", s.FittingVolume) ||
        !figure(FAltitudeOption, kPhysicalAltitudeMin, kPhysicalAltitudeMax, "-500 to 11000 m",
                altitude) ||
        !figure(FAmbientOption, kPhysicalAmbientMin, kPhysicalAmbientMax, "1 to 200 kPa",
                s.Ambient) ||
        !figure(FSwitchVacuumOption, 0, kPhysicalVacuumMax,
                "0 kPa or more, below the ambient pressure", s.SwitchVacuum) ||
        !figure(FValveOnOption, 0, kPhysicalValveTimeMax, "0 to 3600 s", s.ValveOnTime) ||
        !figure(FValveOffOption, 0, kPhysicalValveTimeMax, "0 to 3600 s", s.ValveOffTime) ||
        !figure(FResidualOption, 0, kPhysicalVacuumMax, "0 kPa or more, below the ambient pressure",
                s.ResidualVacuum))
        return false;
    // Either option of the ambient pressure replaces both of the record's.
    if (FParser.isSet(FAltitudeOption)) s.Altitude = altitude;
    // --ambient clears the record's altitude, so the ambient value just set is the one that
    // counts.
    if (FParser.isSet(FAmbientOption)) s.Altitude.reset();
    // The option can only turn the check valve on; a record's check valve stays on without it.
    if (FParser.isSet(FCheckValveOption)) s.CheckValve = true;
    // The options are built from the final settings, after every override.
    FPhysicalOptions = PhysicalOptionsOf(s);
    return true;
}

bool TCalcCommand::OpenCatalogue() {
    // The program folder is set to the executable's before the catalogue is looked up.
    SetAppPath(QCoreApplication::applicationDirPath());
    // --db is empty when not given; the file actually opened comes back in FDbFile for error
    // messages.
    const QString error = OpenCliCatalogue(FDm, FParser.value(FDbOption), &FDbFile);
    return error.isEmpty() || Fail(error);
}

// The initial result, as every calculation start has it; then the recalculation.
void TCalcCommand::Calculate() {
    // input is a reference into FRecord, and CalculatePhysical later copies FRecord.Input, so the
    // physical model takes the input as this run left it.
    CalcInput& input = FRecord.Input;
    CalcOutput& output = FOutcome.Output;
    CalcRun run(input, output, FCatalogue, FOutcome.Trace);
    // These values serve only the trace. The nozzle diameter comes from the ejector's catalogue
    // row when it is found, and AddAdvice reuses it.
    run.TraceValues.RequiredVacuum = std::fabs(FRecord.RequiredVacuum);
    run.TraceValues.Tube_QMax = FRecord.Tube_QMax;
    CalcRecord ejector;
    if (FCatalogue.Row("M_EJ", input.EJ_ID, ejector) == CalcRowResult::Found)
        run.TraceValues.NozzleDiameter = ejector.AsFloat("Nozzle_Diameter");
    FNozzleDiameter = run.TraceValues.NozzleDiameter;

    // One run, noting which results it wrote: whatever a run does not reach keeps its value.
    auto calculate = [&](const std::function<int()>& step) {
        // RunNotingResults records in Computed which outputs each step wrote, so JSON can give
        // null for the rest.
        return RunNotingResults(output, FOutcome.Computed, step);
    };
    // The initial result always runs; the recalculation at --vacuum runs only after it succeeds,
    // and its code then replaces the first.
    int code = calculate([&] { return CalcFirstResult(input, run, FOutcome.Chart); });
    if (code == CalcCodeOK && FUseVacuum)
        code = calculate([&] { return CalcAtUseVacuum(input, run, FOutcome.Chart, *FUseVacuum); });
    FOutcome.Code = code;
    // Code and Status start out equal; afterwards only Status changes, through CheckJob or
    // WriteCurves.
    FOutcome.Status = code;
    FOutcome.System_Cat = input.System_Cat;
    FOutcome.Error =
        CalcCodeMessage(code, QString::fromStdString(run.Problem), run.MissingRow, FDbFile);
}

// The physical model on the record's circuit, at the use vacuum asked for (or 95 % of its own
// maximum). With the physical model alone its result is the invocation's.
void TCalcCommand::CalculatePhysical() {
    // A copy, so setting UseVacuum here leaves the record's input unchanged for the catalogue
    // method.
    CalcInput input = FRecord.Input;
    input.UseVacuum = FUseVacuum ? *FUseVacuum : -1;
    PhysicalResult& r = FOutcome.PhysicalOut;
    std::string problem;
    const int code =
        PhysicalInputFor(input, FCatalogue, FPhysicalOptions, FOutcome.PhysicalIn, problem);
    // When the input cannot be built, the result is reset to defaults carrying only the code and
    // the problem, so no figure from an earlier state remains.
    if (code == CalcCodeOK) {
        RunPhysicalModel(FOutcome.PhysicalIn, r);
    } else {
        r = PhysicalResult{};
        r.Code = code;
        r.Problem = problem;
    }
    // With both models, the invocation keeps the catalogue method's code, status and error.
    if (FOutcome.Catalogue) return;
    FOutcome.Code = r.Code;
    FOutcome.Status = r.Code;
    FOutcome.System_Cat = input.System_Cat;
    FOutcome.Error = PhysicalError(r);
}

// The advice of the result page, in the words of the English language file.
void TCalcCommand::AddAdvice() {
    const CalcInput& input = FRecord.Input;
    CalcAdviceInput advice;
    // Selection mode holds only when the record's OperateType is exactly "otSelect".
    advice.SelectionMode = FRecord.OperateType == QLatin1String("otSelect");
    advice.Attitude = FRecord.Attitude;
    advice.SafetyFactor = FOutcome.Output.SafetyFactor;
    advice.CircuitNum = input.CircuitNum;
    advice.NozzleDiameter = FNozzleDiameter;
    // The supply valve's C1to2 is used only when its catalogue row is found.
    if (CalcRecord valve;
        FCatalogue.Row("M_VA", input.SupplyValve_ID, valve) == CalcRowResult::Found)
        advice.SupplyValveC = valve.AsFloat("C1to2");
    // The advice always uses the English language file, whatever language the program is set to.
    const TXMLLan english(ProgramFile(QStringLiteral("Language/English.xml")));
    for (const CalcAdvice& a : CalcResultAdvice(advice)) FOutcome.Advice << AdviceText(english, a);
}

// The load cases and the energy of the job at the result.
void TCalcCommand::CheckJob() {
    const CalcInput& input = FRecord.Input;
    double padArea = 0;
    // The pad area is PAD_S from the pad's catalogue row, and 0 when the row is not found.
    if (CalcRecord pad; FCatalogue.Row("M_PT", input.PT_ID, pad) == CalcRowResult::Found)
        padArea = pad.AsFloat("PAD_S");
    FOutcome.Checks =
        JobChecksFor(input, FOutcome.Output, padArea, FRecord.JobChecks, FRecord.SafetyFactor);
    FOutcome.Currency = FRecord.JobChecks.Currency;
    // A refused figure changes Status to CalcCodeRejected while Code stays at success, so JSON
    // shows both and the text form drops the catalogue lines.
    if (const QString refused = RefusedFigure(); !refused.isEmpty()) {
        FOutcome.Status = CalcCodeRejected;
        FOutcome.Error = refused;
    }
}

// A figure the checks take beyond any number refuses the input: what is wrong, or empty.
QString TCalcCommand::RefusedFigure() const {
    // Called only from CheckJob, right after Checks has been set.
    const TJobChecks& c = *FOutcome.Checks;
    // Only one refusal is reported, and the load cases come before energy; each counts only when
    // its check was asked for.
    if (const OutOfRangeFigure& r = c.Load.OutOfRange; FOutcome.WithLoadCases && !r.Empty()) {
        // A negative field means the figure is not one of the job check fields, so the record or
        // catalogue key from LoadCaseKey names it instead.
        const int field = OutOfRangeJobCheckField(c);
        return QStringLiteral("the load cases cannot use %1: %2")
            .arg(field >= 0 ? FigureName(field) : QLatin1String(LoadCaseKey(r.Field)),
                 c.LoadProblem);
    }
    // Energy figures count only for an ejector circuit, since other circuits get no estimate.
    if (const OutOfRangeFigure& e = c.Energy.OutOfRange;
        FOutcome.WithEnergy && c.EjectorCircuit && !e.Empty()) {
        const int field = OutOfRangeJobCheckField(c);
        return QStringLiteral("the energy check cannot use %1: %2")
            .arg(field >= 0 ? FigureName(field) : QLatin1String(EnergyKey(e.Field)),
                 c.EnergyProblem);
    }
    return {};
}

// A figure of the checks named as it came: the option, or the record's key.
QString TCalcCommand::FigureName(int field) const {
    // A figure given on the command line is named as its option, e.g. "--mu"; otherwise the
    // record's key is used.
    for (const TFigureOption& f : FFigureOptions)
        if (f.Field == field && FParser.isSet(f.Option))
            return QStringLiteral("--") + f.Option.names().first();
    return QString::fromLatin1(JobCheckRecordKey(TJobCheckField(field)));
}

void TCalcCommand::WriteCurves() {
    if (!FParser.isSet(FCurvesOption)) return;
    QString error;
    // A write failure sets the status to 1 and replaces any earlier error message.
    if (!WriteFileAtomically(FParser.value(FCurvesOption), CurvesCsv(FOutcome), &error)) {
        FOutcome.Status = ExitUnusable;
        FOutcome.Error = error;
    }
}

bool TCalcCommand::Fail(const QString& message) {
    // Fail returns false so that callers can use it in && chains and in "error.isEmpty() ||
    // Fail(error)".
    FOutcome.Status = ExitUnusable;
    FOutcome.Error = message;
    return false;
}

int TCalcCommand::Finish() const {
    QString text;
    // JSON is printed whenever asked for; keys only once a code exists. Otherwise the text form is
    // used, which prints nothing for a failure before any run, such as an unreadable record.
    if (FJson)
        text = JsonText(FOutcome, FWithChart, FWithTrace);
    else if (FKeys && FOutcome.Code)
        text = KeysText(FOutcome, FWithChart, FWithTrace);
    else
        text = HumanText(FOutcome, FWithChart, FWithTrace);
    std::fputs(text.toUtf8().constData(), stdout);
    // stdout is flushed before the stderr line, so the two keep their order when both go to one
    // place.
    std::fflush(stdout);
    if (!FOutcome.Error.isEmpty())
        std::fprintf(stderr, "zelt-calc: %s\n", FOutcome.Error.toUtf8().constData());
    // The exit status is Status, which a refused figure or an unwritten curves file can set apart
    // from Code.
    return FOutcome.Status;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The name and version set here are what --version and --help show.
    QCoreApplication::setApplicationName(QStringLiteral("zelt-calc"));
    QCoreApplication::setApplicationVersion(ProgramVersion());
    // The command is built after QCoreApplication, since Run reads QCoreApplication::arguments.
    TCalcCommand command;
    return command.Run();
}
