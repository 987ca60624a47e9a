// zelt-calc: runs the characteristic calculation of a record file against the catalogue and
// prints the results, as the result page would show them.
//
//   zelt-calc [--db FILE] [--vacuum KPA] [--chart] [--trace] [--curves FILE.csv]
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
#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"
#include "cli/UCalcRecord.h"
#include "lang/UXMLLan.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zelt;

namespace {

constexpr int ExitUnusable = 1;

QString Number(double value) {
    return FormatShortest(value, QLatin1Char('.'));
}

// What the engineer reads: four significant digits.
QString Figure(double value) {
    return FormatGeneral4(value, QLatin1Char('.'));
}

// The results in the calculation's order, with the words and units of the result page.
struct TResult {
    const char* Name;  // the key of --keys and --json
    const char* Label;
    const char* Unit;
    double CalcOutput::*Field;
};
constexpr std::array<TResult, 7> Results{{
    {"zuidazhenkongyali", "Maximum vacuum", "kPa", &CalcOutput::zuidazhenkongyali},
    {"zhenkongyl", "Used vacuum", "kPa", &CalcOutput::zhenkongyl},
    {"kongqixiaofeiliang", "Air consumption", "L/min (ANR)", &CalcOutput::kongqixiaofeiliang},
    {"anquanlv", "Lifting safety factor", "", &CalcOutput::anquanlv},
    {"xizhuoyingdashijian", "Adsorption response time", "s", &CalcOutput::xizhuoyingdashijian},
    {"pohuaiyingdashijian", "Vacuum break time", "s", &CalcOutput::pohuaiyingdashijian},
    {"biyaozhenkongbengliuliang", "Vacuum pump flow", "L/min (ANR)",
     &CalcOutput::biyaozhenkongbengliuliang},
}};

// What one invocation found, for whichever form prints it.
struct TOutcome {
    int Status = 0;                  // the exit status
    std::optional<int> Code;         // the calculation's result code, when it ran
    QString Error;                   // what went wrong, empty on success
    CalcOutput Output;               // as the last run left it (0 where no run wrote)
    std::array<bool, 7> Computed{};  // which results the last run computed
    CalcChart Chart;
    CalcTrace Trace;
    QStringList Advice;
    int System_Cat = 0;
};

QString JsonString(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            default:
                if (c.unicode() < 0x20)
                    out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
                else
                    out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString JsonStrings(const QStringList& items) {
    QStringList quoted;
    for (const QString& item : items) quoted << JsonString(item);
    return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

QStringList TraceLines(const CalcTrace& trace) {
    QStringList lines;
    for (const std::string& line : trace) lines << QString::fromStdString(line);
    return lines;
}

const char* SeriesNames[6] = {"release",           "adsorption",      "marker",
                              "horizontal marker", "vertical marker", "complete curve"};

// --keys: name=value lines for scripts, exactly as they always were.
QString KeysText(const TOutcome& o, bool withChart, bool withTrace) {
    QString out = QStringLiteral("code=%1\n").arg(o.Code.value_or(ExitUnusable));
    for (const TResult& r : Results)
        out += QLatin1String(r.Name) + QLatin1Char('=') + Number(o.Output.*r.Field) +
               QLatin1Char('\n');
    if (withChart) {
        const CalcChart& c = o.Chart;
        const std::pair<const char*, double> axes[] = {
            {"LeftAxis.Minimum", c.LeftAxis.Minimum},
            {"LeftAxis.Maximum", c.LeftAxis.Maximum},
            {"BottomAxis.Minimum", c.BottomAxis.Minimum},
            {"BottomAxis.Maximum", c.BottomAxis.Maximum},
            {"BottomAxis.Increment", c.BottomAxis.Increment}};
        for (const auto& [name, value] : axes)
            out += QLatin1String(name) + QLatin1Char('=') + Number(value) + QLatin1Char('\n');
        for (int s = 0; s < CalcChart::SeriesCount; ++s)
            out += QStringLiteral("Series%1.Count=%2\n").arg(s).arg(c.SeriesPoints(s).size());
    }
    if (withTrace) {
        out += QStringLiteral("[trace]\n");
        for (const QString& line : TraceLines(o.Trace)) out += line + QLatin1Char('\n');
    }
    return out;
}

// The result page's rows: the air consumption for an ejector, the pump flow for a pump line.
bool ShownOnResultPage(const TResult& r, int System_Cat) {
    const bool ejector = System_Cat == 1 || System_Cat == 2;
    if (r.Field == &CalcOutput::kongqixiaofeiliang) return ejector;
    if (r.Field == &CalcOutput::biyaozhenkongbengliuliang) return !ejector;
    return true;
}

// The default: one line per result as the result page shows it, then the advice.
QString HumanText(const TOutcome& o, bool withChart, bool withTrace) {
    if (o.Status != 0) return {};
    QString out;
    for (const TResult& r : Results) {
        if (!ShownOnResultPage(r, o.System_Cat)) continue;
        double v = o.Output.*r.Field;
        QString value;
        if (r.Field == &CalcOutput::pohuaiyingdashijian && v < 0) {
            value = QStringLiteral("not applicable (the switching valve holds the vacuum)");
        } else {
            if (r.Field == &CalcOutput::zuidazhenkongyali) v = -v;  // shown as vacuum, negative
            value = Figure(v);
            if (*r.Unit) value += QLatin1Char(' ') + QLatin1String(r.Unit);
        }
        out += QStringLiteral("%1 %2\n")
                   .arg(QLatin1String(r.Label) + QLatin1Char(':'), -26)
                   .arg(value);
    }
    for (const QString& advice : o.Advice)
        out += QStringLiteral("\nAdvice: ") + advice + QLatin1Char('\n');
    if (withChart) {
        const CalcChart& c = o.Chart;
        out += QStringLiteral(
                   "\nChart: vacuum from %1 to %2 kPa, time from %3 to %4 s in steps "
                   "of %5 s\n")
                   .arg(Figure(c.LeftAxis.Minimum), Figure(c.LeftAxis.Maximum),
                        Figure(c.BottomAxis.Minimum), Figure(c.BottomAxis.Maximum),
                        Figure(c.BottomAxis.Increment));
        QStringList counts;
        for (int s = 0; s < 6; ++s)
            counts << QStringLiteral("%1 %2")
                          .arg(QLatin1String(SeriesNames[s]))
                          .arg(c.SeriesPoints(s).size());
        out += QStringLiteral("Chart points: ") + counts.join(QStringLiteral(", ")) +
               QLatin1Char('\n');
    }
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
    members << QStringLiteral("\"status\":%1").arg(o.Status);
    members << QStringLiteral("\"code\":") +
                   (o.Code ? QString::number(*o.Code) : QStringLiteral("null"));
    members << QStringLiteral("\"error\":") +
                   (o.Error.isEmpty() ? QStringLiteral("null") : JsonString(o.Error));
    if (o.Code) {
        QStringList results;
        for (std::size_t i = 0; i < Results.size(); ++i) {
            const TResult& r = Results[i];
            const double v = o.Output.*r.Field;
            const bool notApplicable = r.Field == &CalcOutput::pohuaiyingdashijian && v < 0;
            const QString value =
                o.Computed[i] && !notApplicable ? Number(v) : QStringLiteral("null");
            results << JsonString(QLatin1String(r.Name)) +
                           QStringLiteral(":{\"value\":%1,\"unit\":%2,\"label\":%3}")
                               .arg(value, JsonString(QLatin1String(r.Unit)),
                                    JsonString(QLatin1String(r.Label)));
        }
        members << QStringLiteral("\"results\":{") + results.join(QLatin1Char(',')) +
                       QLatin1Char('}');
        members << QStringLiteral("\"advice\":") + JsonStrings(o.Advice);
    } else {
        members << QStringLiteral("\"results\":null");
    }
    if (withChart && o.Code) {
        const CalcChart& c = o.Chart;
        auto axis = [](const CalcAxis& a, const char* unit) {
            return QStringLiteral(
                       "{\"Minimum\":%1,\"Maximum\":%2,\"Increment\":%3,\"unit\":\"%4\"}")
                .arg(Number(a.Minimum), Number(a.Maximum), Number(a.Increment),
                     QLatin1String(unit));
        };
        QStringList counts;
        for (int s = 0; s < CalcChart::SeriesCount; ++s)
            counts << QString::number(c.SeriesPoints(s).size());
        members << QStringLiteral(
                       "\"chart\":{\"LeftAxis\":%1,\"BottomAxis\":%2,\"SeriesCount\":[%3]}")
                       .arg(axis(c.LeftAxis, "kPa"), axis(c.BottomAxis, "s"),
                            counts.join(QLatin1Char(',')));
    }
    if (withTrace && o.Code)
        members << QStringLiteral("\"trace\":") + JsonStrings(TraceLines(o.Trace));
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QStringLiteral("}\n");
}

// Every point of every series: series,index,time_s,vacuum_kPa.
QByteArray CurvesCsv(const CalcChart& chart) {
    QByteArray text = "series,index,time_s,vacuum_kPa\n";
    for (int s = 0; s < CalcChart::SeriesCount; ++s) {
        const CalcSeries& series = chart.SeriesPoints(s);
        for (std::size_t i = 0; i < series.size(); ++i) {
            text += QByteArray::number(s) + ',' + QByteArray::number(qulonglong(i)) + ',' +
                    Number(series[i].x).toLatin1() + ',' + Number(series[i].y).toLatin1() + '\n';
        }
    }
    return text;
}

QString CodeMessage(int code, const CalcRun& run, const QString& catalogue) {
    switch (code) {
        case CalcCodeLeakage:
            return QStringLiteral(
                "the suction flow of the vacuum source or the tube cannot carry "
                "the leakage of the workpiece");
        case CalcCodeNoVacuum:
            return QStringLiteral(
                "no vacuum can be built up with this equipment: the maximum "
                "vacuum comes out at 0 or less");
        case CalcCodeRejected:
            return QStringLiteral("the calculation cannot use the input: ") +
                   QString::fromStdString(run.Problem);
        case CalcCodeMissingRow: {
            const CalcMissingRow& m = run.MissingRow;
            const QString where =
                QStringLiteral("ID %1 in %2 (%3)")
                    .arg(QString::fromStdString(m.Key), QString::fromStdString(m.Table),
                         QLatin1String(CalcTableDescription(m.Table)));
            if (m.Problem.empty())
                return QStringLiteral(
                           "the catalogue %1 has no row with %2, so the calculation "
                           "stopped there")
                    .arg(catalogue, where);
            return QStringLiteral("the row with %1 of the catalogue %2 cannot be used: %3")
                .arg(where, catalogue, QString::fromStdString(m.Problem));
        }
        default:
            return {};
    }
}

// A language file's advice text with its one number put in ("%.3f").
QString AdviceText(const TXMLLan& lan, const CalcAdvice& advice) {
    QString text = lan.GetMessageText(QString::fromStdString(advice.Key));
    if (text.isEmpty()) return QString::fromStdString(advice.Key);
    if (advice.HasNumber) text = FormatMessageNumber(text, advice.Number);
    return text.replace(QChar(13), QLatin1Char(' '));
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelt-calc"));
    QCoreApplication::setApplicationVersion(FormatFileVersion(CompiledVersion(), 3));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Calculates the vacuum circuit of a ZELT record file (.SEL or .CAL) against the catalogue "
        "and prints the results as the result page shows them: one line per result with its "
        "unit, then the advice.\n"
        "The run starts from the initial result (95 % of the maximum vacuum), as reopening the "
        "record in ZELT does; --vacuum then recalculates at a use vacuum of its own.\n"
        "Exit status: 0 success; 2 the vacuum source cannot carry the leakage; 3 no vacuum is "
        "reached; 4 the input was refused (a use vacuum outside the range the result page allows, "
        "a volume of 0, a throttle opening above 100 %, ...); 6 the catalogue has no usable row "
        "for a device of the record; 1 the command line, the record or the catalogue cannot be "
        "used, or the curves cannot be written. Every failure ends with one line on stderr that "
        "says what is wrong."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption dbOption(
        QStringLiteral("db"),
        QStringLiteral("The catalogue (default: Data/ZELTDB.mdb of the program folder)."),
        QStringLiteral("FILE"));
    const QCommandLineOption vacuumOption(
        QStringLiteral("vacuum"),
        QStringLiteral("Recalculate at this use vacuum, in kPa, as the result page's "
                       "recalculation does. Its magnitude counts (50 and -50 are the same); "
                       "\".\" or \",\" is the decimal point. It must be more than 0 and at most "
                       "99 % of the maximum vacuum."),
        QStringLiteral("KPA"));
    const QCommandLineOption chartOption(
        QStringLiteral("chart"),
        QStringLiteral("Also print the axes and the number of points of each series."));
    const QCommandLineOption traceOption(QStringLiteral("trace"),
                                         QStringLiteral("Also print the calculation trace."));
    const QCommandLineOption curvesOption(
        QStringLiteral("curves"),
        QStringLiteral("Write every point of the six series to a CSV file "
                       "(series,index,time_s,vacuum_kPa)."),
        QStringLiteral("FILE.csv"));
    const QCommandLineOption keysOption(
        QStringLiteral("keys"),
        QStringLiteral("Print code=N and one line name=value per result, for scripts (values in "
                       "the calculation's units: kPa, L/min (ANR), s; the maximum vacuum "
                       "positive)."));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("Print one JSON object: status, code, error, and each result with its "
                       "value (null when not computed) and unit."));
    parser.addOptions(
        {dbOption, vacuumOption, chartOption, traceOption, curvesOption, keysOption, jsonOption});
    parser.addPositionalArgument(QStringLiteral("RECORD"),
                                 QStringLiteral("The record file (.SEL or .CAL)."));

    const bool parsed = parser.parse(QCoreApplication::arguments());
    const bool json = parser.isSet(jsonOption);
    const bool keys = parser.isSet(keysOption);
    const bool withChart = parser.isSet(chartOption);
    const bool withTrace = parser.isSet(traceOption);
    TOutcome outcome;
    auto finish = [&]() {
        QString text;
        if (json)
            text = JsonText(outcome, withChart, withTrace);
        else if (keys && outcome.Code)
            text = KeysText(outcome, withChart, withTrace);
        else
            text = HumanText(outcome, withChart, withTrace);
        std::fputs(text.toUtf8().constData(), stdout);
        std::fflush(stdout);
        if (!outcome.Error.isEmpty())
            std::fprintf(stderr, "zelt-calc: %s\n", outcome.Error.toUtf8().constData());
        return outcome.Status;
    };
    auto fail = [&](const QString& message) {
        outcome.Status = ExitUnusable;
        outcome.Error = message;
        return finish();
    };

    if (!parsed) return fail(parser.errorText() + QStringLiteral(" (see --help)"));
    if (parser.isSet(helpOption)) parser.showHelp(0);
    if (parser.isSet(versionOption)) parser.showVersion();
    if (json && keys) return fail(QStringLiteral("--keys and --json cannot be used together"));
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return fail(positional.isEmpty()
                        ? QStringLiteral("no RECORD file given (see --help)")
                        : QStringLiteral("one RECORD file only, %1 given (see --help)")
                              .arg(positional.size()));

    std::optional<double> useVacuum;
    if (parser.isSet(vacuumOption)) {
        // Either decimal separator, as in record files.
        const QString text = parser.value(vacuumOption);
        useVacuum = ParseNumber(text, QLatin1Char(','));
        if (!useVacuum || !std::isfinite(*useVacuum))
            return fail(QStringLiteral("--vacuum: \"%1\" is not a number of kPa").arg(text));
        useVacuum = std::fabs(*useVacuum);
    }

    TCalcRecord record;
    if (const QString error = ReadCalcRecord(positional.front(), record); !error.isEmpty())
        return fail(error);

    SetAppPath(QCoreApplication::applicationDirPath());
    const QString dbFile = parser.isSet(dbOption) ? parser.value(dbOption)
                                                  : ProgramFile(QStringLiteral("Data/ZELTDB.mdb"));
    if (!QFileInfo(dbFile).isFile())
        return fail(QStringLiteral("there is no catalogue at %1").arg(dbFile));
    TDMComm dm;
    if (!dm.ConnectTo(dbFile)) {
        if (dm.LastError == QLatin1String(kNotCatalogue))
            return fail(QStringLiteral("%1 is not a ZELT catalogue").arg(dbFile));
        return fail(QStringLiteral("cannot open the catalogue %1: %2").arg(dbFile, dm.LastError));
    }
    TCalcCatalogueDB catalogue(dm);

    CalcInput& input = record.Input;
    CalcOutput& output = outcome.Output;
    CalcRun run(input, output, catalogue, outcome.Trace);
    run.TraceValues.RequiredVacuum = std::fabs(record.RequiredVacuum);
    run.TraceValues.Tube_QMax = record.Tube_QMax;
    CalcRecord ejector;
    if (catalogue.Row("M_EJ", input.EJ_ID, ejector) == CalcRowResult::Found)
        run.TraceValues.NozzleDiameter = ejector.AsFloat("Nozzle_Diameter");

    // One run, noting which results it wrote: whatever a run does not reach keeps its value.
    auto calculate = [&](double zhenkongyali, bool drawFullCurve) {
        input.zhenkongyali = zhenkongyali;
        const CalcOutput before = output;
        for (const TResult& r : Results) output.*r.Field = std::numeric_limits<double>::quiet_NaN();
        const int code = CalcVacuumSystem(run, outcome.Chart, false, drawFullCurve);
        for (std::size_t i = 0; i < Results.size(); ++i) {
            double& field = output.*Results[i].Field;
            outcome.Computed[i] = !std::isnan(field);
            if (std::isnan(field)) field = before.*Results[i].Field;
        }
        return code;
    };
    // The initial result, as every calculation start has it; then the recalculation.
    int code = calculate(-1, true);
    if (code == CalcCodeOK && useVacuum) code = calculate(*useVacuum, false);
    outcome.Code = code;
    outcome.Status = code;
    outcome.System_Cat = input.System_Cat;
    outcome.Error = CodeMessage(code, run, dbFile);

    if (code == CalcCodeOK) {
        // The advice of the result page, in the words of the English language file.
        CalcAdviceInput advice;
        advice.SelectionMode = record.OperateType == QLatin1String("otSelect");
        advice.Attitude = record.Attitude;
        advice.SafetyFactor = output.anquanlv;
        advice.CircuitNum = input.CircuitNum;
        advice.NozzleDiameter = run.TraceValues.NozzleDiameter;
        if (CalcRecord valve;
            catalogue.Row("M_VA", input.VA_Gongying_ID, valve) == CalcRowResult::Found)
            advice.SupplyValveC = valve.AsFloat("C1to2");
        const TXMLLan english(ProgramFile(QStringLiteral("Language/English.xml")));
        for (const CalcAdvice& a : CalcResultAdvice(advice))
            outcome.Advice << AdviceText(english, a);
    }

    if (parser.isSet(curvesOption)) {
        QString error;
        if (!WriteFileAtomically(parser.value(curvesOption), CurvesCsv(outcome.Chart), &error)) {
            outcome.Status = ExitUnusable;
            outcome.Error = error;
        }
    }
    return finish();
}
