// zelt-calc: runs the characteristic calculation of a record file against the catalogue and
// prints the results, as the result page would show them.
//
//   zelt-calc [--db FILE] [--vacuum KPA] [--chart] [--trace] [--curves FILE.csv] [--json] RECORD
//
// Exit status: the calculation's result code (0, 2, 3 or 4); 1 when the command line, the record
// or the catalogue is unusable.

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UNumberFormat.h"
#include "calc/UCalcVacuum.h"
#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"
#include "cli/UCalcRecord.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zelt;

namespace {

constexpr int ExitUnusable = 1;

int Fail(const QString& message) {
    std::fprintf(stderr, "zelt-calc: %s\n", message.toUtf8().constData());
    return ExitUnusable;
}

QString Number(double value) {
    return FormatShortest(value, QLatin1Char('.'));
}

// The printed content, in order: name and value (a number already formatted).
using TLines = std::vector<std::pair<QString, QString>>;

TLines ResultLines(int code, const CalcOutput& o, const CalcChart& chart, bool withChart) {
    TLines lines = {
        {QStringLiteral("code"), QString::number(code)},
        {QStringLiteral("zuidazhenkongyali"), Number(o.zuidazhenkongyali)},
        {QStringLiteral("zhenkongyl"), Number(o.zhenkongyl)},
        {QStringLiteral("kongqixiaofeiliang"), Number(o.kongqixiaofeiliang)},
        {QStringLiteral("anquanlv"), Number(o.anquanlv)},
        {QStringLiteral("xizhuoyingdashijian"), Number(o.xizhuoyingdashijian)},
        {QStringLiteral("pohuaiyingdashijian"), Number(o.pohuaiyingdashijian)},
        {QStringLiteral("biyaozhenkongbengliuliang"), Number(o.biyaozhenkongbengliuliang)},
    };
    if (withChart) {
        lines.insert(
            lines.end(),
            {
                {QStringLiteral("LeftAxis.Minimum"), Number(chart.LeftAxis.Minimum)},
                {QStringLiteral("LeftAxis.Maximum"), Number(chart.LeftAxis.Maximum)},
                {QStringLiteral("BottomAxis.Minimum"), Number(chart.BottomAxis.Minimum)},
                {QStringLiteral("BottomAxis.Maximum"), Number(chart.BottomAxis.Maximum)},
                {QStringLiteral("BottomAxis.Increment"), Number(chart.BottomAxis.Increment)},
            });
        for (int s = 0; s < int(chart.Series.size()); ++s)
            lines.emplace_back(QStringLiteral("Series%1.Count").arg(s),
                               QString::number(chart.Series[s].size()));
    }
    return lines;
}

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

QString PlainText(const TLines& lines, const CalcTrace* trace) {
    QString out;
    for (const auto& [name, value] : lines)
        out += name + QLatin1Char('=') + value + QLatin1Char('\n');
    if (trace) {
        out += QStringLiteral("[trace]\n");
        for (const std::string& line : *trace)
            out += QString::fromStdString(line) + QLatin1Char('\n');
    }
    return out;
}

QString JsonText(const TLines& lines, const CalcTrace* trace) {
    QStringList members;
    for (const auto& [name, value] : lines) members << JsonString(name) + QLatin1Char(':') + value;
    if (trace) {
        QStringList items;
        for (const std::string& line : *trace) items << JsonString(QString::fromStdString(line));
        members << QStringLiteral("\"trace\":[") + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QStringLiteral("}\n");
}

// Every point of every series: series,index,time_s,vacuum_kPa.
bool WriteCurves(const QString& fileName, const CalcChart& chart, QString& error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QByteArray text = "series,index,time_s,vacuum_kPa\n";
    for (int s = 0; s < int(chart.Series.size()); ++s) {
        const CalcSeries& series = chart.Series[s];
        for (std::size_t i = 0; i < series.size(); ++i) {
            text += QByteArray::number(s) + ',' + QByteArray::number(qulonglong(i)) + ',' +
                    Number(series[i].x).toLatin1() + ',' + Number(series[i].y).toLatin1() + '\n';
        }
    }
    file.write(text);
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QString CodeMessage(int code, const std::string& problem) {
    switch (code) {
        case CalcCodeLeakage:
            return QStringLiteral("the vacuum source cannot carry the leakage (code 2)");
        case CalcCodeNoVacuum:
            return QStringLiteral("the circuit reaches no vacuum against the leakage (code 3)");
        case CalcCodeRejected:
            return QStringLiteral("the calculation refused the input (code 4): ") +
                   QString::fromStdString(problem);
        default:
            return {};
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelt-calc"));
    QCoreApplication::setApplicationVersion(FormatFileVersion(CompiledVersion(), 3));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Calculates the vacuum circuit of a ZELT record file (.SEL or .CAL) against the catalogue "
        "and "
        "prints the results: code=N, then one line name=value per result.\n"
        "The run starts from the initial result (95 % of the maximum vacuum), as reopening the "
        "record in ZELT does; --vacuum then recalculates at a vacuum of its own.\n"
        "Exit status: the result code (0 success, 2 the vacuum source cannot carry the leakage, "
        "3 no vacuum is reached, 4 the input was refused); 1 when the command line, the record or "
        "the catalogue cannot be used."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption dbOption(
        QStringLiteral("db"),
        QStringLiteral("The catalogue (default: Data/ZELTDB.mdb of the program folder)."),
        QStringLiteral("FILE"));
    const QCommandLineOption vacuumOption(
        QStringLiteral("vacuum"),
        QStringLiteral("Recalculate at this use vacuum, in kPa (its magnitude counts: 50 and -50 "
                       "are the same), "
                       "as the result page's recalculation does."),
        QStringLiteral("KPA"));
    const QCommandLineOption chartOption(
        QStringLiteral("chart"),
        QStringLiteral("Also print the axes and the number of points of each series."));
    const QCommandLineOption traceOption(
        QStringLiteral("trace"),
        QStringLiteral("Also print the calculation trace after a line [trace]."));
    const QCommandLineOption curvesOption(
        QStringLiteral("curves"),
        QStringLiteral("Write every point of the six series to a CSV file."),
        QStringLiteral("FILE.csv"));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"), QStringLiteral("Print the same content as one JSON object."));
    parser.addOptions({dbOption, vacuumOption, chartOption, traceOption, curvesOption, jsonOption});
    parser.addPositionalArgument(QStringLiteral("RECORD"),
                                 QStringLiteral("The record file (.SEL or .CAL)."));

    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(parser.errorText() + QStringLiteral(" (see --help)"));
    if (parser.isSet(helpOption)) parser.showHelp(0);
    if (parser.isSet(versionOption)) parser.showVersion();
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return Fail(positional.isEmpty()
                        ? QStringLiteral("no RECORD file given (see --help)")
                        : QStringLiteral("one RECORD file only, %1 given (see --help)")
                              .arg(positional.size()));

    std::optional<double> useVacuum;
    if (parser.isSet(vacuumOption)) {
        const QString text = parser.value(vacuumOption);
        useVacuum = ParseNumber(text, QLatin1Char('.'));
        if (!useVacuum || !std::isfinite(*useVacuum))
            return Fail(QStringLiteral("--vacuum: \"%1\" is not a number of kPa").arg(text));
        useVacuum = std::fabs(*useVacuum);
    }

    TCalcRecord record;
    if (const QString error = ReadCalcRecord(positional.front(), record); !error.isEmpty())
        return Fail(error);

    SetAppPath(QCoreApplication::applicationDirPath());
    const QString dbFile = parser.isSet(dbOption) ? parser.value(dbOption)
                                                  : ProgramFile(QStringLiteral("Data/ZELTDB.mdb"));
    if (!QFileInfo(dbFile).isFile()) return Fail(QStringLiteral("no catalogue at %1").arg(dbFile));
    TDMComm dm;
    if (!dm.ConnectTo(dbFile))
        return Fail(QStringLiteral("cannot open the catalogue %1: %2").arg(dbFile, dm.LastError));
    TCalcCatalogueDB catalogue(dm);

    CalcInput& input = record.Input;
    CalcOutput output;
    CalcTrace trace;
    CalcChart chart;
    CalcRun run(input, output, catalogue, trace);
    run.TraceValues.RequiredVacuum = std::fabs(record.RequiredVacuum);
    run.TraceValues.Tube_QMax = record.Tube_QMax;
    if (CalcRecord ejector; catalogue.Row("M_EJ", input.EJ_ID, ejector) == CalcRowResult::Found)
        run.TraceValues.NozzleDiameter = ejector.AsFloat("Nozzle_Diameter");

    // The initial result, as every calculation start has it; then the recalculation.
    input.zhenkongyali = -1;
    int code = CalcVacuumSystem(run, chart, false, true);
    if (code == CalcCodeOK && useVacuum) {
        input.zhenkongyali = *useVacuum;
        code = CalcVacuumSystem(run, chart, false, false);
    }

    const TLines lines = ResultLines(code, output, chart, parser.isSet(chartOption));
    const CalcTrace* shownTrace = parser.isSet(traceOption) ? &trace : nullptr;
    const QString text =
        parser.isSet(jsonOption) ? JsonText(lines, shownTrace) : PlainText(lines, shownTrace);
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);

    if (parser.isSet(curvesOption)) {
        QString error;
        if (!WriteCurves(parser.value(curvesOption), chart, error))
            return Fail(
                QStringLiteral("cannot write %1: %2").arg(parser.value(curvesOption), error));
    }
    if (code != CalcCodeOK) {
        std::fprintf(stderr, "zelt-calc: %s\n",
                     CodeMessage(code, run.Problem).toUtf8().constData());
    } else if (!run.MissingRow.empty()) {
        std::fprintf(
            stderr,
            "zelt-calc: warning: the catalogue has no row %s; the calculation stopped there\n",
            run.MissingRow.c_str());
    }
    return code;
}
