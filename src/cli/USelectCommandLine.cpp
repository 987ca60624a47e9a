// zelt-select: runs the selection pages on the job of a selection record without a window, as a
// user clicks them through, and prints what each page chose and the result; or walks every
// combination the pages could offer for that job and lists those that work, sorted.
//
//   zelt-select [--db FILE] [--region 0-3] [--json] [--write OUT.SEL] RECORD.SEL
//   zelt-select --explore [--sort time|air|sf|flow|energy] [--csv FILE] [--threads N] [--db FILE]
//               [--region 0-3] [--model catalogue|physical] RECORD.SEL
//
// Exit status: 0 success; 5 a page stopped with a warning; the calculation's code (2, 3, 4, 6)
// when it did not succeed; 1 when the command line, the record, the catalogue or an output file
// cannot be used.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UNumberFormat.h"
#include "calc/UCircuit.h"
#include "catalogue/UDMComm.h"
#include "cli/UCliCommon.h"
#include "lang/UXMLLan.h"
#include "records/URecord.h"
#include "records/URecordFile.h"
#include "selection/UExplore.h"
#include "selection/USelectionRun.h"
#include "units/UUnitManager.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <cstdio>
#include <optional>

using namespace zelt;

namespace {

// These are the tool's own exit statuses. A failed calculation's code is returned as it is (see
// ConcludeRun).
constexpr int ExitUnusable = 1;
constexpr int ExitStopped = 5;
// --explore keeps the best this many rows unless --keep says otherwise.
constexpr std::size_t kDefaultKeep = 100000;

void Say(const QString& message) {
    // Every diagnostic goes to stderr with the tool's name in front, so stdout carries only the
    // result lines, the JSON or the table.
    std::fprintf(stderr, "zelt-select: %s\n", message.toUtf8().constData());
}

void Print(const QString& text) {
    // No line end is added; callers put their own line ends into the text.
    std::fputs(text.toUtf8().constData(), stdout);
}

// A message of the English language file on one line; the key itself when it has none.
QString EnglishMessage(const TXMLLan& english, const QString& key) {
    // simplified() folds the message's line breaks and runs of spaces into single spaces, so a
    // warning fits on one stderr line or in one JSON string.
    QString text = english.GetMessageText(key).simplified();
    return text.isEmpty() ? key : text;
}

// ---------------------------------------------------------------------------------------------
// One run

QString StepText(const TStepLine& line) {
    // Gives a line such as "step=PT series=... id=... name=...", followed by each of the page's
    // figures as name=value. The valve word appears only when the step names one.
    QString out = QStringLiteral("step=") + QLatin1String(WalkStepName(line.Step));
    if (!line.Valve.isEmpty()) out += QStringLiteral(" valve=") + line.Valve;
    out += QStringLiteral(" series=%1 id=%2 name=%3").arg(line.Series, line.Id, line.Name);
    for (const auto& [name, value] : line.Figures)
        out += QLatin1Char(' ') + name + QLatin1Char('=') + value;
    return out + QLatin1Char('\n');
}

QString StepJson(const TStepLine& line) {
    QStringList members;
    members << QStringLiteral("\"step\":") + JsonString(QLatin1String(WalkStepName(line.Step)));
    if (!line.Valve.isEmpty()) members << QStringLiteral("\"valve\":") + JsonString(line.Valve);
    members << QStringLiteral("\"series\":") + JsonString(line.Series)
            << QStringLiteral("\"id\":") + JsonString(line.Id)
            << QStringLiteral("\"name\":") + JsonString(line.Name);
    for (const auto& [name, value] : line.Figures) {
        // Figures are numbers, the ejector type a word.
        const std::optional<double> number = ParseNumber(value, QLatin1Char('.'));
        members << JsonString(name) + QLatin1Char(':') +
                       (number ? JsonNumber(*number) : JsonString(value));
    }
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Status is the exit status, and Error the line for stderr. StopMessage is the English warning of
// a page that stopped; only the JSON form prints it separately.
struct TRunOutcome {
    int Status = 0;
    QString Error;  // the line for stderr
    QString StopMessage;
};

void PrintRun(const TSelectionRun& run, const CalcOutput& output, const TRunOutcome& o, bool json) {
    // The text form prints only what happened: the steps, a stopped line when a page stayed, and
    // the code and results only when the calculation ran.
    if (!json) {
        QString out;
        for (const TStepLine& line : run.Steps) out += StepText(line);
        if (run.Stayed)
            out += QStringLiteral("stopped=%1 step=%2\n")
                       .arg(run.StayKey, QLatin1String(WalkStepName(run.StayStep)));
        if (run.Calculated) out += CalcKeysLines(run.Result.Code, output);
        Print(out);
        return;
    }
    QStringList steps;
    for (const TStepLine& line : run.Steps) steps << StepJson(line);
    QStringList members;
    // The JSON object always has every member, in this fixed order, with null where the run has
    // nothing to give.
    members << QStringLiteral("\"status\":%1").arg(o.Status)
            << QStringLiteral("\"code\":") +
                   (run.Calculated ? QString::number(run.Result.Code) : QStringLiteral("null"))
            << QStringLiteral("\"error\":") +
                   (o.Error.isEmpty() ? QStringLiteral("null") : JsonString(o.Error))
            << QStringLiteral("\"steps\":[") + steps.join(QLatin1Char(',')) + QLatin1Char(']')
            << QStringLiteral("\"several\":") +
                   (run.Several ? QStringLiteral("true") : QStringLiteral("false"));
    if (run.Stayed)
        members << QStringLiteral("\"stopped\":{\"key\":%1,\"step\":%2,\"message\":%3}")
                       .arg(JsonString(run.StayKey),
                            JsonString(QLatin1String(WalkStepName(run.StayStep))),
                            JsonString(o.StopMessage));
    else
        members << QStringLiteral("\"stopped\":null");
    // The results are null when no calculation ran, for example when a page stopped before it.
    members << (run.Calculated ? CalcResultsJson(output, run.Result.Computed)
                               : QStringLiteral("\"results\":null"));
    Print(QLatin1Char('{') + members.join(QLatin1Char(',')) + QStringLiteral("}\n"));
}

// ---------------------------------------------------------------------------------------------
// The design space

const char* const kDeviceNames[7] = {"pad",    "tube",     "ejector", "supply",
                                     "switch", "throttle", "break"};

// The valves, in the order the table shows them: supply, break, switch, throttle.
constexpr int kValveColumns[] = {srSupply, srBreak, srSwitch, srThrottle};

QString DeviceCell(const TExploreDevice& d) {
    // A device with neither a name nor an ID is one the row does not have; it shows as "-".
    if (d.Name.isEmpty() && d.Id.isEmpty()) return QStringLiteral("-");
    return d.Name + QStringLiteral(" [") + d.Id + QLatin1Char(']');
}

QString EjectorCell(const TExploreRow& row) {
    QString cell = DeviceCell(row.Devices[srEjector]);
    // For an ejector this adds its type, pressure, count and a "+" when several were needed. For
    // example, a standard type at 0.5 MPa with 2 ejectors, several of them, gives "name [id] S
    // 0.5MPa x2+". The first arg fills %1 and %2, and the next two fill %3 and %4.
    if (row.Ejector)
        cell += QStringLiteral(" %1 %2MPa x%3%4")
                    .arg(row.StandardFlow ? QStringLiteral("S") : QStringLiteral("L"),
                         CliNumber(row.Pressure))
                    .arg(row.EJ_n)
                    .arg(row.Several ? QStringLiteral("+") : QString());
    return cell;
}

QString BreakTime(double t) {
    // A negative break time is one that does not apply, so it is printed as n/a.
    return t < 0 ? QStringLiteral("n/a") : CliFigure(t);
}

// The table for the engineer, printed line by line: the devices of the circuit, then the
// figures; the air consumption for ejector circuits, the vacuum pump flow for the others.
void PrintExploreTable(const TExploreResult& r, int systemCat, const bool valves[7],
                       bool physical) {
    // System_Cat 1 and 2 are the ejector circuits. 4 is a pump line, which gets no source column.
    // Any other value is shown as a vacuum unit circuit.
    const bool ejectorCircuit = systemCat == 1 || systemCat == 2;
    const bool source = systemCat != 4;  // a pump line has no ejector and no vacuum unit
    QStringList head = {QStringLiteral("#"), QStringLiteral("pad"), QStringLiteral("tube")};
    if (source)
        head << (ejectorCircuit ? QStringLiteral("ejector") : QStringLiteral("vacuum unit"));
    for (int v : kValveColumns)
        if (valves[v]) head << QLatin1String(kDeviceNames[v]);
    head << QStringLiteral("response s") << QStringLiteral("break s") << QStringLiteral("SF")
         << QStringLiteral("max vacuum kPa")
         << (ejectorCircuit ? QStringLiteral("air L/min") : QStringLiteral("pump L/min"));
    if (ejectorCircuit) head << QStringLiteral("kWh/year");
    head << QStringLiteral("meets");
    // The figure columns are response, break, SF, maximum vacuum and air or pump flow, plus
    // kWh/year for ejector circuits: 6 or 5. The alignment below counts them back from the
    // verdict.
    const int figures = ejectorCircuit ? 6 : 5;  // the figure columns before the verdict
    // Line 0 is the heading, line i the row of rank i.
    auto cellsOf = [&](std::size_t line) {
        if (line == 0) return head;
        const TExploreRow& row = r.Rows[line - 1];
        const CalcOutput& o = row.Output;
        // The rank shown is the line number, so it follows the order of r.Rows.
        QStringList cells = {QString::number(line), DeviceCell(row.Devices[srPad]),
                             DeviceCell(row.Devices[srTube])};
        if (source) cells << EjectorCell(row);
        for (int v : kValveColumns)
            if (valves[v]) cells << DeviceCell(row.Devices[std::size_t(v)]);
        // With the physical model its response, break and maximum vacuum stand in the columns.
        if (!physical)
            cells << CliFigure(o.ResponseTime) << BreakTime(o.BreakTime);
        else if (row.Physical)
            cells << (row.PhysicalResponse < 0 ? QStringLiteral("-")
                                               : CliFigure(row.PhysicalResponse))
                  << BreakTime(row.PhysicalBreak);
        else
            cells << QStringLiteral("-") << QStringLiteral("-");
        // The maximum vacuum is printed with its sign reversed in the table; the CSV keeps it as
        // calculated.
        cells << CliFigure(o.SafetyFactor)
              << (!physical      ? CliFigure(-o.MaxVacuum)
                  : row.Physical ? CliFigure(-row.PhysicalMaxVacuum)
                                 : QStringLiteral("-"))
              << CliFigure(ejectorCircuit ? o.AirConsumption : o.RequiredPumpFlow);
        if (ejectorCircuit)
            cells << (row.EnergyPerYear < 0 ? QStringLiteral("-") : CliFigure(row.EnergyPerYear));
        cells << (row.Meets ? QStringLiteral("yes") : QStringLiteral("no"));
        return cells;
    };
    // The widths first, then the lines: no table of every row is kept.
    QVector<int> widths(head.size(), 0);
    // The first pass only measures widths over the heading and every row. The second rebuilds each
    // line's cells and prints them, so only one line's cells are held at a time, at the cost of
    // building each line twice.
    for (std::size_t line = 0; line <= r.Rows.size(); ++line) {
        const QStringList cells = cellsOf(line);
        for (int c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], int(cells[c].size()));
    }
    for (std::size_t line = 0; line <= r.Rows.size(); ++line) {
        const QStringList cells = cellsOf(line);
        QString text;
        for (int c = 0; c < cells.size(); ++c) {
            // Figures right, names and the verdict left.
            const bool figure = c == 0 || (c >= cells.size() - 1 - figures && c < cells.size() - 1);
            text +=
                (figure ? cells[c].rightJustified(widths[c]) : cells[c].leftJustified(widths[c]));
            // Columns are separated by two spaces; the trailing padding of the last column is cut
            // off below.
            if (c + 1 < cells.size()) text += QStringLiteral("  ");
        }
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        Print(text + QLatin1Char('\n'));
    }
}

QString CsvField(const QString& text) {
    // A field is quoted only when it holds a comma, a quote or a line break, with each quote
    // doubled. For example, a"b,c becomes "a""b,c".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QByteArray ExploreCsv(const TExploreResult& r, bool physical, const TXMLLan& english) {
    // The CSV has a fixed set of columns whatever the circuit: every device, the ejector figures
    // and both flows. The three physical columns are added only with --model physical.
    QStringList head = {QStringLiteral("rank")};
    // Three columns per name of kDeviceNames, 21 in all, are filled from row.Devices in its own
    // order.
    for (const char* device : kDeviceNames)
        for (const char* what : {"series", "id", "name"})
            head << QLatin1String(device) + QLatin1Char('_') + QLatin1String(what);
    head << QStringLiteral("ejector_type") << QStringLiteral("standard_pressure_MPa")
         << QStringLiteral("ejector_count") << QStringLiteral("several_ejectors")
         << QStringLiteral("response_time_s") << QStringLiteral("break_time_s")
         << QStringLiteral("safety_factor") << QStringLiteral("max_vacuum_kPa")
         << QStringLiteral("air_consumption_L_min") << QStringLiteral("pump_flow_L_min")
         << QStringLiteral("air_energy_kWh_year");
    if (physical)
        head << QStringLiteral("physical_response_time_s")
             << QStringLiteral("physical_break_time_s")
             << QStringLiteral("physical_max_vacuum_kPa");
    head << QStringLiteral("meets") << QStringLiteral("reason");
    QString out = head.join(QLatin1Char(',')) + QLatin1Char('\n');
    int rank = 0;
    for (const TExploreRow& row : r.Rows) {
        // Ranks start at 1 in the order of r.Rows.
        QStringList cells = {QString::number(++rank)};
        for (const TExploreDevice& d : row.Devices)
            cells << CsvField(d.Series) << CsvField(d.Id) << CsvField(d.Name);
        const CalcOutput& o = row.Output;
        // The ejector fields are empty for rows without an ejector, and several_ejectors is 1 or
        // 0.
        cells << (row.Ejector ? (row.StandardFlow ? QStringLiteral("S") : QStringLiteral("L"))
                              : QString())
              << (row.Ejector ? CliNumber(row.Pressure) : QString())
              << (row.Ejector ? QString::number(row.EJ_n) : QString())
              << (row.Several ? QStringLiteral("1") : QStringLiteral("0"))
              << CliNumber(o.ResponseTime) << (o.BreakTime < 0 ? QString() : CliNumber(o.BreakTime))
              << CliNumber(o.SafetyFactor) << CliNumber(o.MaxVacuum) << CliNumber(o.AirConsumption)
              << CliNumber(o.RequiredPumpFlow)
              << (row.EnergyPerYear < 0 ? QString() : CliNumber(row.EnergyPerYear));
        if (physical) {
            auto time = [&row](double t) {
                // A physical time is left empty when the row has no physical figures or the time
                // is negative.
                return row.Physical && t >= 0 ? CliNumber(t) : QString();
            };
            cells << time(row.PhysicalResponse) << time(row.PhysicalBreak)
                  << (row.Physical ? CliNumber(row.PhysicalMaxVacuum) : QString());
        }
        cells << (row.Meets ? QStringLiteral("yes") : QStringLiteral("no"))
              << CsvField(ExploreMissText(row, &english, QLatin1Char('.')));
        out += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    // UTF-8 bytes, as WriteFileAtomically takes them.
    return out.toUtf8();
}

// A bar on stderr, drawn again in place: the walk goes by pairs of a pad and a tube series.
void ShowProgress(int done, int parts) {
    constexpr int width = 30;
    // For example, 7 of 20 pairs fill 7 * 30 / 20 = 10 cells, since integer division drops the
    // fraction. With no parts the bar is drawn full.
    const int filled = parts > 0 ? done * width / parts : width;
    std::fprintf(stderr, "\r[%s%s] %d of %d pad and tube series pairs",
                 QByteArray(filled, '#').constData(), QByteArray(width - filled, '.').constData(),
                 done, parts);
    // Once done reaches parts, the line is overwritten with spaces and the cursor returned to its
    // start, so the next output begins on a clean line.
    if (done >= parts) std::fprintf(stderr, "\r%s\r", QByteArray(width + 60, ' ').constData());
    std::fflush(stderr);
}

// The valves the circuit has, by device: the table's valve columns.
void CircuitValves(const std::string& circuitNum, bool valves[7]) {
    const TCircuit* circuit = FindCircuit(circuitNum);
    // An unknown circuit leaves the flags as the caller set them (all false), so the table gets no
    // valve column.
    if (!circuit) return;
    // A valve gets a column whenever the circuit needs it in any way other than None.
    valves[srSupply] = circuit->Supply != TValveNeed::None;
    valves[srBreak] = circuit->Break != TValveNeed::None;
    valves[srSwitch] = circuit->Switch != TValveNeed::None;
    valves[srThrottle] = circuit->Throttle != TValveNeed::None;
}

// One invocation: its command line, the record and its job, the region and the catalogue; then
// either one run of the pages or the walk over every combination. A step that cannot go on says
// why on stderr and returns false.
class TSelectCommand {
public:
    TSelectCommand();
    int Run();

private:
    bool ReadCommandLine();
    bool OptionsFitTheMode();
    bool ReadModel();
    bool ReadSort();
    bool ReadThreads();
    bool ReadKeep();
    bool ReadRecord();
    bool ReadRegion();
    bool OpenCatalogue();
    int ExploreJob();
    void PrintExploreResult(const TExploreResult& r, double seconds);
    int RunSelection();
    TRunOutcome ConcludeRun(const TSelectionRun& run);
    bool Fail(const QString& message) const;

    // The option members below are initialized after FParser, in the order they are declared, so
    // addHelpOption and addVersionOption run on a parser that already exists.
    QCommandLineParser FParser;
    const QCommandLineOption FHelpOption = FParser.addHelpOption();
    const QCommandLineOption FVersionOption = FParser.addVersionOption();
    const QCommandLineOption FDbOption = CliCatalogueOption();
    const QCommandLineOption FRegionOption{
        QStringLiteral("region"),
        QStringLiteral("The sales region whose products the pages list: 0 Asia, 1 Europe, "
                       "2 South America, 3 North America (default: AreaProduct of System.ini)."),
        QStringLiteral("0-3")};
    const QCommandLineOption FJsonOption{
        QStringLiteral("json"),
        QStringLiteral("Print one JSON object: status, code, error, the steps, several, stopped "
                       "and the results (each with its value and unit).")};
    const QCommandLineOption FWriteOption{
        QStringLiteral("write"),
        QStringLiteral("Write the selection record of the result (when the calculation "
                       "succeeds), as the result page's Save does; ZELT's History opens it on "
                       "the same result page."),
        QStringLiteral("OUT.SEL")};
    const QCommandLineOption FExploreOption{
        QStringLiteral("explore"),
        QStringLiteral("List every combination the pages could offer for the record's job that "
                       "reaches a result, and count those that stop.")};
    const QCommandLineOption FSortOption{
        QStringLiteral("sort"),
        QStringLiteral("--explore: order the rows by the shortest response time (time), the "
                       "least air consumption (air), the highest safety factor (sf), the least "
                       "vacuum pump flow (flow; vacuum units and pump lines) or the least "
                       "compressed-air energy a year with the record's cycle figures (energy; "
                       "ejector circuits). Without it the rows that meet the job come first, "
                       "then the rest, each by the least energy a year (ejector circuits) or "
                       "the least vacuum pump flow (vacuum units and pump lines)."),
        QStringLiteral("time|air|sf|flow|energy")};
    const QCommandLineOption FKeepOption{
        QStringLiteral("keep"),
        QStringLiteral("--explore: keep and print only the best N rows in the order chosen "
                       "(default: 100000), so that a large catalogue does not fill the memory; "
                       "every combination is still counted. 0 keeps every row, however many "
                       "there are."),
        QStringLiteral("N")};
    const QCommandLineOption FCsvOption{
        QStringLiteral("csv"),
        QStringLiteral("--explore: also write every row kept with every key, name and figure to "
                       "a CSV file."),
        QStringLiteral("FILE")};
    const QCommandLineOption FThreadsOption{
        QStringLiteral("threads"),
        QStringLiteral("--explore: the number of threads (default: one per core). The rows are "
                       "the same whatever the number."),
        QStringLiteral("N")};

    const QCommandLineOption FModelOption{
        QStringLiteral("model"),
        QStringLiteral("--explore: catalogue (the default) ranks and shows the catalogue "
                       "method's figures; physical shows the physical model's response time, "
                       "break time and maximum vacuum (as zelt-calc --model physical works them "
                       "out), judges the job's response time by it and, with --sort time, ranks "
                       "by it."),
        QStringLiteral("catalogue|physical")};
    // Set only by --model physical.
    bool FPhysical = false;
    bool FExplore = false;
    // Default unless --sort names another order.
    TExploreSort FSort = TExploreSort::Default;
    // 0 unless --threads is given; it is passed to the walk as it is.
    int FThreads = 0;
    // 0 from --keep means every row is kept.
    std::size_t FKeep = kDefaultKeep;
    QString FRecordFile;
    // Empty until ReadRecord succeeds. ConcludeRun builds the --write record from it.
    std::optional<TRecord> FRecord;
    // Filled from the record by ReadRecord, then checked against the catalogue's unit ranges by
    // OpenCatalogue.
    TSelectionJob FJob;
    QString FRegion;  // the catalogue's column of the sales region
    // The catalogue connection, opened by OpenCatalogue and used by every selection and walk
    // afterwards.
    TDMComm FDm;
    // Set by OpenCliCatalogue even when opening fails. CalcCodeMessage names this file when a row
    // is missing.
    QString FDbFile;
    // Read once the program folder is known.
    std::optional<TXMLLan> FEnglish;
};

TSelectCommand::TSelectCommand() {
    // This text is what --help prints; the exit statuses it lists are the ones Run returns.
    FParser.setApplicationDescription(QStringLiteral(
        "Runs the selection of a ZELT selection record (.SEL) again without a window: the pad, "
        "tube, ejector or vacuum unit and valve pages in turn, with the rules of their Next "
        "buttons, against the catalogue and the sales region of today. On each page it takes "
        "the series the record names when the page lists it, else the page's first row (in the "
        "specified form of the pad page, the record's pad model likewise), and the record's "
        "ejector type and standard supply pressure when the page offers them, else the page's "
        "own. When one ejector cannot deliver the flow it always uses two or more, and says so "
        "(several=1).\n\n"
        "It prints one line per page, step=PT|Tube|EJ|VA with the series, model ID and name "
        "chosen and the page's figures, then code=N and the results as zelt-calc --keys prints "
        "them. Where the window would stop with a warning it prints stopped=KEY step=PAGE and "
        "the warning in English on stderr.\n\n"
        "With --explore it walks every combination the pages could offer for the record's job "
        "(each listed pad series, in the specified form each model, each tube series, each "
        "ejector or vacuum unit series with each type and standard pressure offered, and each "
        "valve series) and prints one row per combination that reaches a result, sorted (the "
        "best 100000 unless --keep says otherwise), then how many stopped and where. The job is "
        "the record's: its circuit, conditions, pad "
        "count, buffer choice and selection form. Each device shows its model name with its "
        "catalogue ID in brackets; an ejector also its type (S standard, L large flow), standard "
        "supply pressure and count, marked + when one alone was not enough. A row meets the job "
        "(column meets) when its response time is at most the job's, its lifting safety factor "
        "at least the job's and the load cases with the record's figures hold (where they can "
        "be checked); with --model physical the response time is the physical model's. The "
        "first line says how many combinations there were, how many meet the job, how many rows "
        "were kept when not all were, and how long the walk took; --csv writes every row kept "
        "with the series, IDs and figures for a spreadsheet, and for a row that misses the job "
        "the reason.\n\n"
        "Exit status: 0 success; 5 a page stopped with a warning; 2, 3, 4 or 6 the "
        "calculation's code, as zelt-calc; 1 the command line, the record, the catalogue or an "
        "output file cannot be used."));
    FParser.addOptions({FDbOption, FRegionOption, FJsonOption, FWriteOption, FExploreOption,
                        FSortOption, FKeepOption, FCsvOption, FThreadsOption, FModelOption});
    // Only one record is accepted; ReadCommandLine refuses any other count.
    FParser.addPositionalArgument(QStringLiteral("RECORD.SEL"),
                                  QStringLiteral("The selection record file."));
}

int TSelectCommand::Run() {
    // The order matters. The record needs the file name from the command line. ReadRegion sets the
    // program folder before OpenCatalogue looks there for the default catalogue and English.xml.
    // The condition check needs the job from ReadRecord. The first failure stops the chain with
    // exit status 1.
    if (!ReadCommandLine() || !ReadRecord() || !ReadRegion() || !OpenCatalogue())
        return ExitUnusable;
    return FExplore ? ExploreJob() : RunSelection();
}

bool TSelectCommand::ReadCommandLine() {
    // parse() is used rather than process(), so a bad command line goes through Fail with the
    // tool's prefix and exit status 1.
    if (!FParser.parse(QCoreApplication::arguments()))
        return Fail(FParser.errorText() + QStringLiteral(" (see --help)"));
    // showHelp and showVersion both end the process.
    if (FParser.isSet(FHelpOption)) FParser.showHelp(0);
    if (FParser.isSet(FVersionOption)) FParser.showVersion();
    // The mode must be known before OptionsFitTheMode can tell which options belong to it.
    FExplore = FParser.isSet(FExploreOption);
    if (!OptionsFitTheMode() || !ReadModel() || !ReadSort() || !ReadThreads() || !ReadKeep())
        return false;
    const QStringList positional = FParser.positionalArguments();
    // Exactly one record is required. For example, two files give "one RECORD.SEL file only, 2
    // given".
    if (positional.size() != 1)
        return Fail(positional.isEmpty()
                        ? QStringLiteral("no RECORD.SEL file given (see --help)")
                        : QStringLiteral("one RECORD.SEL file only, %1 given (see --help)")
                              .arg(positional.size()));
    FRecordFile = positional.front();
    return true;
}

// A single run and the walk each have options of their own.
bool TSelectCommand::OptionsFitTheMode() {
    if (FExplore && (FParser.isSet(FJsonOption) || FParser.isSet(FWriteOption)))
        return Fail(QStringLiteral("--json and --write belong to a single run, not to --explore"));
    if (!FExplore) {
        for (const QCommandLineOption* o :
             {&FSortOption, &FKeepOption, &FCsvOption, &FThreadsOption, &FModelOption})
            if (FParser.isSet(*o))
                return Fail(QStringLiteral("--%1 belongs to --explore").arg(o->names().first()));
    }
    return true;
}

bool TSelectCommand::ReadModel() {
    if (!FParser.isSet(FModelOption)) return true;
    const QString model = FParser.value(FModelOption);
    // The word must match exactly, in lower case.
    if (model != QLatin1String("catalogue") && model != QLatin1String("physical"))
        return Fail(QStringLiteral("--model: \"%1\" is neither catalogue nor physical").arg(model));
    FPhysical = model == QLatin1String("physical");
    return true;
}

bool TSelectCommand::ReadSort() {
    // ParseExploreSort fills FSort only for a word it knows; any other word is refused.
    if (FParser.isSet(FSortOption) && !ParseExploreSort(FParser.value(FSortOption), FSort))
        return Fail(QStringLiteral("--sort: \"%1\" is none of time, air, sf, flow, energy")
                        .arg(FParser.value(FSortOption)));
    return true;
}

bool TSelectCommand::ReadThreads() {
    if (!FParser.isSet(FThreadsOption)) return true;
    bool ok = false;
    FThreads = FParser.value(FThreadsOption).toInt(&ok);
    // Only 1 to 256 is accepted here; the default of 0 comes from not giving the option.
    if (!ok || FThreads < 1 || FThreads > 256)
        return Fail(QStringLiteral("--threads: \"%1\" is not a number of threads from 1 to 256")
                        .arg(FParser.value(FThreadsOption)));
    return true;
}

bool TSelectCommand::ReadKeep() {
    if (!FParser.isSet(FKeepOption)) return true;
    bool ok = false;
    const qlonglong keep = FParser.value(FKeepOption).toLongLong(&ok);
    // Negative and non-numeric values are refused; 0 is accepted and keeps every row.
    if (!ok || keep < 0)
        return Fail(QStringLiteral("--keep: \"%1\" is not a number of rows (0 keeps every row)")
                        .arg(FParser.value(FKeepOption)));
    FKeep = std::size_t(keep);
    return true;
}

// The record and its job, read as the history reads it: in the user's decimal separator.
bool TSelectCommand::ReadRecord() {
    QString why;
    QByteArray bytes;
    if (!ReadRecordBytes(FRecordFile, bytes, &why)) return Fail(why);
    FRecord = TRecord::FromBytes(
        ConvertRecordSeparators(bytes, LocaleDecimalSeparator() == QLatin1Char(',') ? 0 : 1), &why);
    if (!FRecord) return Fail(QStringLiteral("%1: %2").arg(FRecordFile, why));
    // A record that parses can still be refused here when no selection job can be built from it.
    if (!SelectionJobFromRecord(*FRecord, FJob, &why))
        return Fail(QStringLiteral("%1 cannot be selected again: %2").arg(FRecordFile, why));
    return true;
}

// The program folder's settings and the sales region, the option's or theirs.
bool TSelectCommand::ReadRegion() {
    // The program folder is set before the common settings are read, so AreaProduct comes from
    // that folder's System.ini.
    SetAppPath(QCoreApplication::applicationDirPath());
    ReadCommonSettings();
    int area = Ctx().AreaProduct;
    if (FParser.isSet(FRegionOption)) {
        bool ok = false;
        area = FParser.value(FRegionOption).toInt(&ok);
        // toInt gives 0 on failure, so a text that is not a number is set to -1 rather than being
        // taken as region 0.
        if (!ok) area = -1;
    }
    // An empty FRegion afterwards is the failure signal. The message then blames either the option
    // or the settings file.
    RegionColumnName(area, FRegion);
    if (FRegion.isEmpty())
        return Fail(FParser.isSet(FRegionOption)
                        ? QStringLiteral("--region: \"%1\" is not 0, 1, 2 or 3")
                              .arg(FParser.value(FRegionOption))
                        : QStringLiteral("AreaProduct=%1 of System.ini is no sales region (0 to 3)")
                              .arg(area));
    return true;
}

// The catalogue, and the texts the pages read as numbers against its ranges.
bool TSelectCommand::OpenCatalogue() {
    // Without --db the option's value is empty, so OpenCliCatalogue takes the program folder's
    // catalogue.
    if (const QString error = OpenCliCatalogue(FDm, FParser.value(FDbOption), &FDbFile);
        !error.isEmpty())
        return Fail(error);
    // The English texts give the stop messages of a single run and the reasons in the CSV.
    FEnglish.emplace(ProgramFile(QStringLiteral("Language/English.xml")));
    QString why;
    // The job's condition texts are read as numbers against the ranges of this catalogue's unit
    // manager; a record whose texts fail cannot be selected again.
    if (const TUnitManager units(FDm); !CheckJobConditionTexts(FJob, units, &why))
        return Fail(QStringLiteral("%1 cannot be selected again: %2").arg(FRecordFile, why));
    return true;
}

int TSelectCommand::ExploreJob() {
    // A selection is started here only to learn the circuit's System_Cat, so the option is refused
    // before the walk begins.
    if (FSort == TExploreSort::Flow) {
        // Compressed air drives an ejector circuit: it has no vacuum pump flow to rank by.
        TOwnSelection started(FDm);
        StartJob(started.X, FJob, FRegion);
        if (started.Input.System_Cat == 1 || started.Input.System_Cat == 2) {
            Fail(QStringLiteral("--sort flow: the circuit of %1 has an ejector, which needs no "
                                "vacuum pump flow; sort by air or energy instead")
                     .arg(FRecordFile));
            return ExitUnusable;
        }
    }
    TExploreOptions options;
    options.Threads = FThreads;
    options.Sort = FSort;
    options.Physical = FPhysical;
    options.KeepRows = FKeep;
    // The bar is drawn only when stderr is a terminal, so redirected output does not fill with
    // carriage-return redraws.
    if (isatty(STDERR_FILENO)) options.Progress = ShowProgress;
    QElapsedTimer clock;
    clock.start();
    const TExploreResult r = Explore(FDm, FJob, FRegion, options);
    // For example, 2500000000 ns gives 2.5 s.
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    PrintExploreResult(r, seconds);
    // The CSV is written after the table is printed. A write failure still returns exit status 1,
    // even though the table is already out.
    if (FParser.isSet(FCsvOption)) {
        QString error;
        if (!WriteFileAtomically(FParser.value(FCsvOption), ExploreCsv(r, FPhysical, *FEnglish),
                                 &error)) {
            Fail(error);
            return ExitUnusable;
        }
    }
    return 0;
}

// What the job is, and what the walk found: a line on the walk, the table, and the stops.
void TSelectCommand::PrintExploreResult(const TExploreResult& r, double seconds) {
    // The job is started again to get its CalcInput, whose circuit and System_Cat decide the
    // heading line and the table's columns.
    TOwnSelection started(FDm);
    StartJob(started.X, FJob, FRegion);
    const CalcInput& input = started.Input;
    bool valves[7] = {};
    CircuitValves(input.CircuitNum, valves);
    // QString::arg fills the lowest free placeholder first. The three-string arg fills %1 to %3,
    // and the following calls fill %4 to %12 in turn, which is why %11 and %12 stand before %7 in
    // the text. The rate, for example 50000 combinations in 2.5 s, is 20000 a second; a time of 0
    // gives 0.
    QString out =
        QStringLiteral(
            "# circuit %1, region %2, %3 pad selection: %4 combinations, %5 "
            "reach a result, %6 stopped, %11 meet the job%12; %7 s on %8 threads (%9 "
            "combinations/s)%10\n")
            .arg(QString::fromStdString(input.CircuitNum), FRegion,
                 FJob.AutoSelect ? QStringLiteral("automatic") : QStringLiteral("specified"))
            .arg(r.Combinations())
            .arg(r.Reached)
            .arg(r.StoppedCount())
            .arg(QString::number(seconds, 'f', 2))
            .arg(r.Threads)
            .arg(seconds > 0 ? qint64(double(r.Combinations()) / seconds) : 0)
            .arg(FPhysical ? QStringLiteral("; response, break and maximum vacuum of the "
                                            "physical model")
                           : QString())
            .arg(r.MeetCount())
            .arg(r.Dropped() ? QStringLiteral(", the best %1 kept").arg(r.Rows.size()) : QString());
    Print(out);
    PrintExploreTable(r, input.System_Cat, valves, FPhysical);
    out.clear();
    // Each stop is keyed by its step and message key, with its count as the value. The lines read
    // "stopped=COUNT step=STEP key=KEY: message".
    for (auto it = r.Stops.cbegin(); it != r.Stops.cend(); ++it)
        out +=
            QStringLiteral("stopped=%1 step=%2 key=%3: %4\n")
                .arg(it.value())
                .arg(it.key().first, it.key().second, EnglishMessage(*FEnglish, it.key().second));
    Print(out);
    std::fflush(stdout);
}

// One run, as a user clicks it through.
int TSelectCommand::RunSelection() {
    TOwnSelection own(FDm);
    // The run works on own.X, and its calculation results are read from own.Output when printed.
    const TSelectionRun run(own.X, FJob, FRegion);
    const TRunOutcome o = ConcludeRun(run);
    PrintRun(run, own.Output, o, FParser.isSet(FJsonOption));
    std::fflush(stdout);
    // stdout is flushed first, so the result lines come out before the error on stderr when both
    // streams go to one place.
    if (!o.Error.isEmpty()) Say(o.Error);
    // A stop or a failed calculation gives no record to write, so this says so. Status 1 here
    // comes from a failed save, which ConcludeRun has already reported.
    if (o.Status != 0 && o.Status != ExitUnusable && FParser.isSet(FWriteOption))
        Say(QStringLiteral("%1 not written: the selection has no result")
                .arg(FParser.value(FWriteOption)));
    return o.Status;
}

// Where the run ended; a run that reached a result is written when --write asks for it.
TRunOutcome TSelectCommand::ConcludeRun(const TSelectionRun& run) {
    TRunOutcome o;
    // A page that stopped takes precedence, then a failed calculation, then writing the record. A
    // run with neither a stop nor a calculation keeps status 0.
    if (run.Stayed) {
        o.Status = ExitStopped;
        o.StopMessage = EnglishMessage(*FEnglish, run.StayKey);
        o.Error = o.StopMessage;
    } else if (run.Calculated && !run.Result.Ok()) {
        o.Status = run.Result.Code;
        o.Error =
            CalcCodeMessage(run.Result.Code, run.Result.Problem, run.Result.MissingRow, FDbFile);
    } else if (run.Calculated && FParser.isSet(FWriteOption)) {
        QString error;
        // The record written is built from the run together with the record read at the start.
        if (!SaveRecordFile(FParser.value(FWriteOption), run.Record(*FRecord), &error)) {
            o.Status = ExitUnusable;
            o.Error = error;
        }
    }
    return o;
}

bool TSelectCommand::Fail(const QString& message) const {
    // Returns false every time, so a step can end with return Fail(...).
    Say(message);
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The application object has to exist before Run reads arguments() and applicationDirPath().
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelt-select"));
    // This is the version that --version prints.
    QCoreApplication::setApplicationVersion(ProgramVersion());
    TSelectCommand command;
    return command.Run();
}
