#include "calc/UCalcVacuum.h"

#include "calc/UCalcFormula.h"
#include "calc/UCircuit.h"
#include "calc/UCalcNumber.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace zelt {

namespace {

constexpr double Patm = AtmosphericPressure;
constexpr double TimeStep = 0.001;  // s, of both simulations
// Gas constant of air times 20 °C (287 · 293.15 / 1000) and the density of air at ANR.
constexpr double BreakK = 1e-8 * 84.13405 * 1.185;
// The adsorption curve's base: four decimals of e, so the curve reaches the used vacuum a hair
// after the response time and the marker lands just right of it.
constexpr double CurveE = 2.7182;

bool IsOneOf(const std::string& circuit, std::initializer_list<std::string_view> codes) {
    for (std::string_view c : codes)
        if (circuit == c) return true;
    return false;
}

bool KnownCircuit(const std::string& c) {
    return FindCircuit(c) != nullptr;
}

bool HasText(const std::string& s) {
    return s.find_first_not_of(" \t") != std::string::npos;
}

// Equality with the tolerance of the axis rules: max(min(|a|, |b|)·1e-16, 1e-16).
bool SameValue(double a, double b) {
    const double eps = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-16, 1e-16);
    return std::fabs(a - b) <= eps;
}

// 0 - x rather than -x: a vacuum of 0 is drawn and stored as 0, not -0.
double Negate(double x) {
    return 0.0 - x;
}

// The inflow of one restriction of conductance C from a source at absolute pressure Pin into
// the pads at p: choked below half the source pressure, else the elliptic relation. A source not
// above the pads delivers nothing (the relation is not defined there).
double BreakInflow(double Pin, double C, double p) {
    const double r = p / Pin;
    if (r >= 1.0 || !(Pin > 0)) return 0.0;
    if (r > 0.5) return Pin * C * std::sqrt(1 - ((r - 0.5) / 0.5) * ((r - 0.5) / 0.5));
    return Pin * C;
}

// Reads one row. Found: `row` holds it. Failed: `row` is empty, so every value reads 0 and the
// run goes on. NotFound: the run ends here (false). A blank key leaves the statement without
// a value to compare and so cannot run: it counts as failed, without asking the catalogue.
bool ReadRow(CalcRun& run, std::string_view table, const std::string& key, CalcRecord& row) {
    row.Clear();
    if (!HasText(key)) return true;
    switch (run.Catalogue.Row(table, key, row)) {
        case CalcRowResult::Found:
            return true;
        case CalcRowResult::Failed:
            row.Clear();
            return true;
        case CalcRowResult::NotFound:
            break;
    }
    row.Clear();
    run.MissingRow = std::string(table) + " ID=" + key;
    return false;
}

int Reject(CalcRun& run, std::string problem) {
    run.Problem = std::move(problem);
    return CalcCodeRejected;
}

// Stores a result; a value that is not finite is refused and the run is rejected.
bool Store(double& field, double value) {
    if (!std::isfinite(value)) return false;
    field = value;
    return true;
}

void AddCurvePoint(CalcSeries& series, double t, double vacuum) {
    series.push_back({t, Negate(vacuum)});
}

}  // namespace

const char* CalcMessageKey(int code) {
    switch (code) {
        case CalcCodeLeakage:
            return "QLError1";
        case CalcCodeNoVacuum:
            return "QLError2";
        case CalcCodeRejected:
            return "MSGCALC004";
        default:
            return "";
    }
}

std::string CheckCalcInput(const CalcInput& in, bool OnlyResponseTime) {
    const int cat = in.System_Cat;
    if (cat < 1 || cat > 4) return "System_Cat " + std::to_string(cat) + " is not 1, 2, 3 or 4";
    if (!KnownCircuit(in.CircuitNum))
        return "CircuitNum \"" + in.CircuitNum + "\" is not a circuit";
    if (in.CircuitNum == "6" && cat != 3)
        return "circuit 6 takes its vacuum from a vacuum unit (System_Cat 3)";
    if (cat <= 3 && !HasText(in.EJ_ID))
        return cat == 3
                   ? "System_Cat 3 needs a vacuum unit (EJ_ID is empty)"
                   : "System_Cat " + std::to_string(cat) + " needs an ejector (EJ_ID is empty)";
    if (!(in.V > 0) || !std::isfinite(in.V)) return "V (volume) must be greater than 0";
    if (!(in.Se > 0) || !std::isfinite(in.Se))
        return "Se (tubing effective area) must be greater than 0";
    if (!(in.n > 0) || !std::isfinite(in.n)) return "n (pad count) must be greater than 0";
    if (!(in.gongjianxielouliang >= 0) || !std::isfinite(in.gongjianxielouliang))
        return "gongjianxielouliang (leakage per pad) must not be negative";
    if (!OnlyResponseTime && (!(in.gongjianzhiliang > 0) || !std::isfinite(in.gongjianzhiliang)))
        return "gongjianzhiliang (workpiece mass) must be greater than 0";
    if (!std::isfinite(in.zhenkongyali)) return "zhenkongyali is not a number";
    if (!std::isfinite(in.k)) return "k (throttle opening) is not a number";
    if (cat <= 2 && !std::isfinite(in.BiaoZhunGongyingYaLi))
        return "BiaoZhunGongyingYaLi is not a number";
    if (cat >= 3 && !std::isfinite(in.PoHuaiYaLi)) return "PoHuaiYaLi is not a number";
    if (cat >= 3 && !std::isfinite(in.ZhenKongPengYaLi)) return "ZhenKongPengYaLi is not a number";
    return {};
}

double CalcTimeAxisIncrement(double axisMaximum) {
    double i = 0.01;
    if (axisMaximum / 0.08 > 100000.0) {
        // Far beyond any real chart: the first multiple of 0.01 at which max/i <= 8, directly.
        i = std::ceil(axisMaximum / 0.08) * 0.01;
    } else {
        while (axisMaximum / i > 8) i += 0.01;
    }
    // Round-ish steps: multiples of 0.1 above 0.05, whole seconds above 1.
    if (i > 0.04 && !SameValue(i, 0.04) && !SameValue(i, 0.05)) i = std::nearbyint(i / 0.1) * 0.1;
    if (i > 1) i = std::nearbyint(i);
    return i;
}

int CalcVacuumSystem(CalcRun& run, CalcChart& chart, bool OnlyResponseTime, bool DrawFullCurve) {
    const CalcInput& in = run.Input;
    CalcOutput& out = run.Output;
    run.Problem.clear();
    run.MissingRow.clear();

    if (std::string problem = CheckCalcInput(in, OnlyResponseTime); !problem.empty())
        return Reject(run, std::move(problem));

    const int cat = in.System_Cat;
    const std::string& circuit = in.CircuitNum;
    const char sep = run.TraceDecimalSeparator;
    auto num = [sep](double v) { return FormatCalcNumber(v, sep); };
    CalcRecord row;

    // 1. Leakage and the absolute pressure at the port of the vacuum source.
    const double QL = in.n * in.gongjianxielouliang;
    double Pmax_ej = 0, Qmax_ej = 0, airConsumption = 0, P1 = 0, Q1 = 0;
    int N = 0;
    std::string diuText, hakaiCText, hakaiBText, supCText, supBText;
    double pp = 0;
    double SupC = 0;
    if (cat == 1 || cat == 2) {
        if (!ReadRow(run, "M_EJ", in.EJ_ID, row)) return CalcCodeOK;
        Pmax_ej = std::fabs(row.AsFloat("Max_pressure"));
        Qmax_ej = row.AsFloat("Max_flow");
        airConsumption = row.AsFloat("Air_Comsuption");
        diuText = row.AsString("Diu_DIAMETER");
        hakaiCText = row.AsString("Hakai_C");
        hakaiBText = row.AsString("Hakai_b");
        supCText = row.AsString("Sup_C");
        supBText = row.AsString("Sup_b");
        N = row.AsInteger("N");
        if (N == 2) {
            P1 = std::fabs(row.AsFloat("P1"));
            Q1 = row.AsFloat("Q1");
        }
        if (N != 1 && N != 2)
            return Reject(run, "ejector " + in.EJ_ID + ": N (segments of the characteristic) is " +
                                   std::to_string(N) + ", not 1 or 2");
        pp = Patm - EjectorVacuumAtFlow(N, QL, Q1, P1, Qmax_ej, Pmax_ej);
        if (!(0.5 * Qmax_ej * N > QL)) return CalcCodeLeakage;
        if (!(pp > 0) || !std::isfinite(pp))
            return Reject(
                run, "ejector " + in.EJ_ID +
                         ": its characteristic (Max_pressure, Max_flow, P1, Q1) is not usable");
    } else {
        pp = Patm - in.ZhenKongPengYaLi;
        if (!(pp > 0)) return Reject(run, "ZhenKongPengYaLi must be below 101.13 kPa");
    }
    if (cat == 3) {
        // A vacuum unit limits the flow by its supply conductance: without its row there is none.
        if (!ReadRow(run, "M_EJ", in.EJ_ID, row)) {
            run.MissingRow.clear();
            return Reject(run, "vacuum unit " + in.EJ_ID + " is not in the catalogue");
        }
        SupC = row.AsFloat("Sup_C");
    }

    // 2. Conductance of the adsorption path.
    double traceC1to2 = 0, traceC2to3 = 0;
    double C3 = 0;
    if (IsOneOf(circuit, {"1", "2", "3", "4", "5", "9", "9b"})) {
        C3 = in.Se / 5;
    } else if (IsOneOf(circuit, {"3b", "4b", "7b", "8b"})) {
        if (!ReadRow(run, "M_VA", in.VA_QieHuan_ID, row)) return CalcCodeOK;
        C3 = SeriesEffectiveArea(in.Se / 5, row.AsFloat("C2to3"));
    } else if (circuit == "6") {
        C3 = SeriesEffectiveArea(in.Se / 5, SupC);
    } else {  // "7", "8"
        if (!ReadRow(run, "M_VA", in.VA_QieHuan_ID, row)) return CalcCodeOK;
        double Cv;
        if (row.AsInteger("Port") == 2) {
            Cv = row.AsFloat("C1to2");
            traceC1to2 = Cv;
        } else {
            Cv = row.AsFloat("C2to3");
            traceC2to3 = Cv;
        }
        C3 = SeriesEffectiveArea(in.Se / 5, Cv);
    }
    if (!(C3 > 0) || !std::isfinite(C3))
        return Reject(run,
                      "the suction path has no conductance (a valve or the vacuum unit has C = 0)");

    // 3. Maximum vacuum: the leakage drawn through the tubing below or at the choke limit.
    double Pmax;
    if (1.2 * pp * C3 > QL) {
        const double x = QL / (1.2 * C3);
        Pmax = Patm - (pp + x * x / pp);
    } else {
        Pmax = Patm - QL / (0.6 * C3);
    }
    if (!Store(out.zuidazhenkongyali, Pmax))
        return Reject(run, "the maximum vacuum is out of range");
    if (!(Pmax > 0)) return CalcCodeNoVacuum;
    if (!Store(out.biyaozhenkongbengliuliang, 120 * C3))
        return Reject(run, "the pump flow is out of range");
    if (in.zhenkongyali >= Pmax)
        return Reject(run, "zhenkongyali " + num(in.zhenkongyali) +
                               " kPa is not below the maximum vacuum " + num(Pmax) + " kPa");

    // 4. The trace starts afresh.
    run.Trace.clear();
    run.Trace.push_back("Q1=" + num(Q1));
    run.Trace.push_back("P1=" + num(P1));

    // 5. Adsorption response time.
    const bool useGiven = in.zhenkongyali >= 0;
    const double P = useGiven ? in.zhenkongyali : 0.95 * Pmax;
    out.zhenkongyl = Negate(P);
    double C12 = 0;
    if (cat == 4 && HasText(in.VA_QieHuan_ID)) {
        if (!ReadRow(run, "M_VA", in.VA_QieHuan_ID, row)) return CalcCodeOK;
        C12 = row.AsFloat("C1TO2");
        traceC1to2 = C12;
    }
    double Qs;
    if (cat == 1 || cat == 2)
        Qs = 0.5 * Qmax_ej * in.EJ_n;
    else if (cat == 3)
        Qs = 30 * SupC;
    else
        Qs = 30 * C12;
    const double Q2 = 60 * C3;
    const double Q = std::min(Qs, Q2);
    if (!(Q > QL)) return CalcCodeLeakage;
    const double T1a = 60 * in.V / (Q - QL);
    const double T2a = 0.0 - std::log(1 - P / Pmax) * T1a;
    if (!std::isfinite(T1a) || !std::isfinite(1.1 * T2a))
        return Reject(run, "the response time is out of range");
    out.xizhuoyingdashijian = T2a;
    if (OnlyResponseTime) return CalcCodeOK;

    // 6. Trace of the adsorption step.
    const std::string t2aLine = "--------------------- T2a -----------------------";
    run.Trace.insert(
        run.Trace.end(),
        {t2aLine, "P= " + num(P), "Pmax= " + num(Pmax), "T1a= " + num(T1a), "V= " + num(in.V),
         "Q= " + num(Q), "Q1= " + num(Qs), "Max-flow= " + num(Qmax_ej),
         "C(1to2)= " + num(traceC1to2), "Q2= " + num(Q2), "QL= " + num(QL), t2aLine});

    // 7. Safety factor: the lifting force at the used vacuum (the full maximum when none was
    // given) over the workpiece's weight.
    const double S = run.Catalogue.PadArea(in.PT_ID);
    const double p = useGiven ? in.zhenkongyali : Pmax;
    const double Ta = S * p * in.n / (in.gongjianzhiliang * 1000 * 9.8);
    if (!Store(out.anquanlv, Ta)) return Reject(run, "the safety factor is out of range");
    const std::string taLine = "------------------- Ta -------------------------";
    run.Trace.insert(run.Trace.end(), {taLine, "S= " + num(S), "p= " + num(p), "n= " + num(in.n),
                                       "m= " + num(in.gongjianzhiliang), "g= " + num(9.8), taLine});
    out.kongqixiaofeiliang = std::isfinite(airConsumption) ? airConsumption : 0.0;

    // 8. Start of the vacuum break.
    const double p0 = useGiven ? Patm - P : Patm - P / 0.95;
    const double Ps = (cat == 1 || cat == 2) ? in.BiaoZhunGongyingYaLi : in.PoHuaiYaLi;
    const double Pin = Ps * 1000 + Patm;

    // 9. Conductance from the break supply into the pads.
    double C1 = 0;
    int switchUse = -1;  // Use of the switching valve, when the break goes through it
    if (IsOneOf(circuit, {"1", "6"})) {
        if (!ReadRow(run, "M_EJ", in.EJ_ID, row)) return CalcCodeOK;
        C1 = row.AsFloat("Hakai_C") * in.k;
    } else if (IsOneOf(circuit, {"3", "7"})) {
        if (!ReadRow(run, "M_SPECON", in.VA_Jieliu_ID, row)) return CalcCodeOK;
        const double throttle = row.AsFloat("C1to2") * in.k;
        if (!ReadRow(run, "M_VA", in.VA_Pohuai_ID, row)) return CalcCodeOK;
        C1 = SeriesEffectiveArea(throttle, row.AsFloat("C1to2"));
    } else if (IsOneOf(circuit, {"3b", "7b"})) {
        if (!ReadRow(run, "M_SPECON", in.VA_Jieliu_ID, row)) return CalcCodeOK;
        const double throttle = row.AsFloat("C1to2") * in.k;
        if (!ReadRow(run, "M_VA", in.VA_QieHuan_ID, row)) return CalcCodeOK;
        C1 = SeriesEffectiveArea(throttle, row.AsFloat("C1to2"));
        switchUse = row.AsInteger("Use");
    } else if (IsOneOf(circuit, {"4", "8"})) {
        if (!ReadRow(run, "M_VA", in.VA_Pohuai_ID, row)) return CalcCodeOK;
        C1 = row.AsFloat("C1to2");
    } else if (IsOneOf(circuit, {"4b", "8b"})) {
        if (!ReadRow(run, "M_VA", in.VA_QieHuan_ID, row)) return CalcCodeOK;
        C1 = row.AsFloat("C1to2");
        switchUse = row.AsInteger("Use");
    } else if (circuit == "9") {
        if (!ReadRow(run, "M_SPECON", in.VA_Jieliu_ID, row)) return CalcCodeOK;
        const double throttle = row.AsFloat("C1to2") * in.k;
        if (!ReadRow(run, "M_VA", in.VA_QieHuan_ID, row)) return CalcCodeOK;
        C1 = SeriesEffectiveArea(throttle, row.AsFloat("C2to3"));
        switchUse = row.AsInteger("Use");
    } else if (circuit == "9b") {
        if (!ReadRow(run, "M_VA", in.VA_QieHuan_ID, row)) return CalcCodeOK;
        C1 = row.AsFloat("C2to3");
        traceC2to3 = C1;
        switchUse = row.AsInteger("Use");
    }  // "2", "5": no break supply

    // 10. Conductance from the atmosphere through the ejector's exhaust.
    double C2 = 0;
    if (IsOneOf(circuit, {"1", "2", "3", "4", "5", "9", "9b"})) {
        if (!ReadRow(run, "M_EJ", in.EJ_ID, row)) return CalcCodeOK;
        C2 = row.AsFloat("Diu_Diameter");
    }

    // 11. Half of each, in series with half the tubing.
    const double halfTube = in.Se / 10;
    auto withTube = [halfTube](double c) {
        const double h = 0.5 * c;
        return halfTube * h / std::sqrt(h * h + halfTube * halfTube);
    };
    C1 = withTube(C1);
    C2 = withTube(C2);

    // 12. Chart preparation.
    for (int s = SeriesRelease; s <= SeriesVLine; ++s) chart.Series[s].clear();
    if (DrawFullCurve) {
        chart.Series[SeriesFullCurve].clear();
        chart.LeftAxis.Maximum = 0;
        chart.LeftAxis.Minimum = -1.1 * Pmax;
        chart.LeftAxis.Increment = 0.1;
    }

    // 13. Vacuum break, in steps of 1 ms, recorded straight into the release series.
    CalcSeries& release = chart.Series[SeriesRelease];
    double t = 0;
    double pb = p0;
    bool breakEnds = true;
    release.push_back({t, Negate(Patm - pb)});
    if (pb < Patm && !(C1 > 0) && !(C2 > 0)) {
        breakEnds = false;  // nothing lets air in: the pads never return to atmosphere
    } else {
        int steps = 0;
        while (pb < Patm) {
            if (++steps > CalcMaxBreakSteps) {
                breakEnds = false;
                break;
            }
            const double F1 = BreakInflow(Pin, C1, pb);
            const double F2 = BreakInflow(Patm, C2, pb);
            t = t + TimeStep;
            pb = pb + std::max(F1, F2) * BreakK / (TimeStep * in.V);
            release.push_back({t, Negate(Patm - pb)});
        }
        if (!std::isfinite(pb)) breakEnds = false;
    }
    out.pohuaiyingdashijian = t;

    // 14. Time axis.
    if (DrawFullCurve) {
        chart.BottomAxis.Minimum = 0;
        chart.BottomAxis.Maximum = 1.1 * T2a;
        chart.BottomAxis.Increment = CalcTimeAxisIncrement(chart.BottomAxis.Maximum);
    }

    // 15. Release curve: none when the switching valve takes no break (Use 2) or the break
    // never ends.
    if (switchUse == 2 || !breakEnds) {
        out.pohuaiyingdashijian = -1;
        release.clear();
    }

    // 16. Adsorption curves.
    const double span = 1.1 * T2a;
    const double h = span / TimeStep > CalcMaxCurvePoints ? span / CalcMaxCurvePoints : TimeStep;
    auto vacuumAt = [&](double time) { return (1 - std::pow(CurveE, -time / T1a)) * Pmax; };
    CalcSeries& adsorption = chart.Series[SeriesAdsorption];
    adsorption.reserve(static_cast<std::size_t>(span / h) + 2);
    bool crossed = false;
    for (double tc = 0; span > tc; tc += h) {
        const double v = vacuumAt(tc);
        AddCurvePoint(adsorption, tc, v);
        if (!crossed && v >= P) {
            crossed = true;
            AddCurvePoint(chart.Series[SeriesDot], tc, v);
            AddCurvePoint(chart.Series[SeriesHLine], 0, v);
            AddCurvePoint(chart.Series[SeriesHLine], tc, v);
            AddCurvePoint(chart.Series[SeriesVLine], tc, v);
            chart.Series[SeriesVLine].push_back({tc, chart.LeftAxis.Minimum});
        }
    }
    if (DrawFullCurve) {
        // Runs over the whole time axis, whose maximum is the adsorption curve's end: the same
        // points.
        chart.Series[SeriesFullCurve] = adsorption;
    }

    // 17. Closing trace.
    const CalcTraceValues& tv = run.TraceValues;
    run.Trace.insert(run.Trace.end(), {"Pmin = " + num(tv.RequiredVacuum),
                                       "V = " + num(in.V),
                                       "Se = " + num(in.Se),
                                       "Qmax = " + num(tv.Tube_QMax),
                                       "M-Name = " + in.EJ_Name,
                                       "Nozzle-Diameter = " + num(tv.NozzleDiameter),
                                       "Max-pressure = " + num(Pmax_ej),
                                       "Max-flow  = " + num(Qmax_ej),
                                       "Diu-DIAMETER  = " + diuText,
                                       "N  = " + std::to_string(in.EJ_n),
                                       "Hakai-C  = " + hakaiCText,
                                       "Hakai-b = " + hakaiBText,
                                       "Sup-C = " + supCText,
                                       "Sup-b = " + supBText,
                                       "C1to2 = " + num(traceC1to2),
                                       "C1 = " + num(C1),
                                       "C2 = " + num(C2),
                                       "C2to3 = " + num(traceC2to3),
                                       "C3 = " + num(C3),
                                       "pp = " + num(pp),
                                       "Pmax = " + num(Pmax)});
    return CalcCodeOK;
}

}  // namespace zelt
