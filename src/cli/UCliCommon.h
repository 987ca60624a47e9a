#pragma once
// What the command-line tools share: their catalogue option and its opening, and what they
// print of a calculation (the results with their names, words and units, "code=N" and one
// name=value line each for scripts, the same as JSON, and what a calculation code means).
// zelt-calc and zelt-select open the catalogue and print a result the same way.

#include "calc/UCalcVacuum.h"
#include "selection/UHandOff.h"

#include <QCommandLineOption>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <array>

namespace zelt {

class TDMComm;

// --db FILE: the catalogue, by default Data/ZELTDB.mdb of the program folder.
QCommandLineOption CliCatalogueOption();
// Opens the catalogue named (or the program folder's when `named` is empty) into `dm`; the file
// in *file. Empty on success, else the line that says why not.
QString OpenCliCatalogue(TDMComm& dm, const QString& named, QString* file);

// A number for scripts: the shortest form, "." as decimal point.
QString CliNumber(double value);
// A number for the engineer: four significant digits.
QString CliFigure(double value);

// The results in the calculation's order (that of kCalcResults), with the words and units of
// the result page.
struct TCliResult {
    const char* Name;  // the key of the name=value lines and of JSON
    const char* Label;
    const char* Unit;
    double CalcOutput::*Field;
};
const std::array<TCliResult, 7>& CliResults();

// "code=N" and one line name=value per result.
QString CalcKeysLines(int code, const CalcOutput& output);
// The JSON member "results": each result's value (null when the run did not compute it, or
// for a break time that does not apply), unit and label.
QString CalcResultsJson(const CalcOutput& output, const TComputedResults& computed);

// JSON. The tools write their objects member by member, in the order the manual pages and
// scripts know (QJsonObject would sort the keys); every value is written by QJsonDocument.
// A number keeps the 15 significant digits of CliNumber, and one that is not finite is written
// as null: the output is always valid JSON.
QString JsonValue(const QJsonValue& value);
QString JsonNumber(double value);
QString JsonString(const QString& text);
QString JsonStrings(const QStringList& items);

// What a calculation code other than 0 means, for one line on stderr; `catalogue` names the
// catalogue file.
QString CalcCodeMessage(int code, const QString& problem, const CalcMissingRow& missing,
                        const QString& catalogue);

}  // namespace zelt
