/*
 * Gives the command-line tools one shared way to open the catalogue and to print a calculation.
 * OpenCliCatalogue turns a failed connection into one line for stderr by comparing the catalogue
 * object's LastError with the not-a-catalogue and damaged markers. CliResults fixes the order,
 * keys, labels and units of the seven results. CalcKeysLines and CalcResultsJson both walk that
 * list and read each value through its member pointer into CalcOutput. The JSON helpers let
 * QJsonDocument write each single value, so escaping and number form come from Qt, while the tools
 * build their objects member by member in an order of their own.
 */
#include "cli/UCliCommon.h"

#include "app/UAppContext.h"
#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace zelt {

QCommandLineOption CliCatalogueOption() {
    return QCommandLineOption(
        QStringLiteral("db"),
        QStringLiteral("The catalogue (default: Data/ZELTDB.mdb of the program folder)."),
        QStringLiteral("FILE"));
}

QString OpenCliCatalogue(TDMComm& dm, const QString& named, QString* file) {
    // An empty name falls back to the program folder's catalogue. The chosen file is reported
    // through *file even when opening fails, so callers can name it in later messages.
    const QString dbFile = named.isEmpty() ? ProgramFile(QStringLiteral("Data/ZELTDB.mdb")) : named;
    if (file) *file = dbFile;
    // This is checked before ConnectTo, so a missing file gets its own message instead of whatever
    // error the connection would give.
    if (!QFileInfo(dbFile).isFile())
        return QStringLiteral("there is no catalogue at %1").arg(dbFile);
    if (dm.ConnectTo(dbFile)) return {};
    if (dm.LastError == QLatin1String(kNotCatalogue))
        return QStringLiteral("%1 is not a ZELT catalogue").arg(dbFile);
    if (dm.LastError == QLatin1String(kDamagedCatalogue))
        return QStringLiteral(
                   "the catalogue %1 is damaged and is not used (%2); install it again "
                   "or restore it from a backup")
            .arg(dbFile, dm.DamageReport());
    // Any other failure passes LastError through as it is.
    return QStringLiteral("cannot open the catalogue %1: %2").arg(dbFile, dm.LastError);
}

QString CliNumber(double value) {
    return FormatShortest(value, QLatin1Char('.'));
}

QString CliFigure(double value) {
    return FormatGeneral4(value, QLatin1Char('.'));
}

// The index of each entry matches kCalcResults and TComputedResults; CalcResultsJson relies on
// this when it pairs computed[i] with CliResults()[i].
const std::array<TCliResult, 7>& CliResults() {
    // By the calculation's order of the results.
    static constexpr std::array<TCliResult, 7> results{{
        {"zuidazhenkongyali", "Maximum vacuum", "kPa", kCalcResults[0]},
        {"zhenkongyl", "Used vacuum", "kPa", kCalcResults[1]},
        {"kongqixiaofeiliang", "Air consumption", "L/min (ANR)", kCalcResults[2]},
        {"anquanlv", "Lifting safety factor", "", kCalcResults[3]},
        {"xizhuoyingdashijian", "Adsorption response time", "s", kCalcResults[4]},
        {"pohuaiyingdashijian", "Vacuum break time", "s", kCalcResults[5]},
        {"biyaozhenkongbengliuliang", "Vacuum pump flow", "L/min (ANR)", kCalcResults[6]},
    }};
    return results;
}

QString CalcKeysLines(int code, const CalcOutput& output) {
    QString out = QStringLiteral("code=%1\n").arg(code);
    // output.*r.Field reads the member of CalcOutput that the entry points to, so the lines follow
    // the order of CliResults.
    for (const TCliResult& r : CliResults())
        out += QLatin1String(r.Name) + QLatin1Char('=') + CliNumber(output.*r.Field) +
               QLatin1Char('\n');
    return out;
}

QString CalcResultsJson(const CalcOutput& output, const TComputedResults& computed) {
    QStringList results;
    for (std::size_t i = 0; i < CliResults().size(); ++i) {
        const TCliResult& r = CliResults()[i];
        const double v = output.*r.Field;
        // A negative break time is one that does not apply.
        const bool notApplicable = r.Field == &CalcOutput::BreakTime && v < 0;
        const QString value =
            computed[i] && !notApplicable ? JsonNumber(v) : JsonValue(QJsonValue::Null);
        results << JsonString(QLatin1String(r.Name)) +
                       QStringLiteral(":{\"value\":%1,\"unit\":%2,\"label\":%3}")
                           .arg(value, JsonString(QLatin1String(r.Unit)),
                                JsonString(QLatin1String(r.Label)));
    }
    return QStringLiteral("\"results\":{") + results.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString JsonValue(const QJsonValue& value) {
    // QJsonDocument writes arrays and objects only: the value alone, without its brackets.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // The value is wrapped in a one-element array and then the first and last bytes are cut off.
    // For example, 1.5 is written as [1.5], and mid(1, size - 2) leaves 1.5.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString JsonNumber(double value) {
    // NaN and the infinities have no JSON form, so they become null.
    if (!std::isfinite(value)) return JsonValue(QJsonValue());
    // The value is rounded to 15 significant digits before QJsonDocument writes it.
    return JsonValue(RoundSignificant(value, 15));
}

QString JsonString(const QString& text) {
    return JsonValue(text);
}

QString JsonStrings(const QStringList& items) {
    // Unlike JsonValue, this keeps the brackets: the whole list is written as one compact array.
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact));
}

QString CalcCodeMessage(int code, const QString& problem, const CalcMissingRow& m,
                        const QString& catalogue) {
    // Only the four codes below have a message; any other code, 0 included, gives an empty string.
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
            return QStringLiteral("the calculation cannot use the input: ") + problem;
        case CalcCodeMissingRow: {
            const QString where =
                QStringLiteral("ID %1 in %2 (%3)")
                    .arg(QString::fromStdString(m.Key), QString::fromStdString(m.Table),
                         QLatin1String(CalcTableDescription(m.Table)));
            // An empty Problem means the row is absent. Otherwise the row exists but could not be
            // used, and Problem says why.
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

}  // namespace zelt
