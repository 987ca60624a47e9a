#pragma once
// A selection (.SEL) or calculation (.CAL) record: section [History] of an INI-style text file,
// one key=value a line, in a fixed order. One table of keys drives reading and writing; the
// working window, the history, the command-line tools and the tests all read and write records
// through here.

#include "calc/UCalcVacuum.h"
#include "records/UJobCheckSettings.h"
#include "records/UPhysicalSettings.h"

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zelt {

// What a value of the record is.
enum class TRecordKind { Text, Float, Integer, Checked };

// Which mode reads an entry back: the device area of the calculation, the pages of the
// selection, or both.
enum class TRecordScope { Both, Calc, Select };

// What a record holds as values rather than as the state of the working window's controls:
// the head the selection writes, the calculation input, the figures of the job's checks, and
// the few conditions the calculator reads from the window's fields.
struct TRecordValues {
    QString SoftName;     // kRecordSoftName in a record of this program
    QString OperateType;  // "otSelect" or "otCalc"
    QString EJ_Type;
    QString EJ_Valve_V2;
    double Tube_QMax = 0;  // the flow found at the tube step
    double SupplyValveRequirement = 0;
    double BreakValveRequirement = 0;
    double ThrottleValveRequirement = 0;
    CalcInput Input;
    TJobCheckSettings JobChecks;
    TPhysicalSettings Physical;
    // Read only: the window writes these from its fields.
    double RequiredVacuum = 0;  // the required vacuum of the pad page
    int Attitude = 0;           // mounting attitude: 0 horizontal
    double SafetyFactor = 0;    // the job's safety factor condition, 0 when it is no number
};

// The member of TRecordValues an entry is read into and written from; none for the state of a
// control.
using TRecordMember =
    std::variant<std::monostate, QString TRecordValues::*, double TRecordValues::*,
                 int TRecordValues::*, std::string CalcInput::*, double CalcInput::*,
                 int CalcInput::*, double TJobCheckSettings::*, QString TJobCheckSettings::*,
                 double TPhysicalSettings::*, std::optional<double> TPhysicalSettings::*,
                 bool TPhysicalSettings::*, QString TPhysicalSettings::*>;

// One line of the layout: a key with its kind, the reader's default, the member it maps to and
// what it means; or an empty line.
struct TRecordKey {
    QString Key;  // empty: an empty line
    TRecordKind Kind = TRecordKind::Text;
    QString Default;
    TRecordScope Scope = TRecordScope::Both;
    TRecordMember Member;
    const char* Meaning = "";  // in English, as a user who edits the file thinks of it
    const char* Unit = "";     // of a number the program reads: the calculation's unit
    bool Strict = false;       // the calculator refuses a record whose value here is no number
    bool FromControl = false;  // the window writes it from its control, not from the values
    // Written only when the record holds it: a record without it is written without it (an
    // empty line before such keys only when one of them follows).
    bool Optional = false;
};

// The keys in the order a record writes them: the one table of record keys.
const QVector<TRecordKey>& RecordLayout();
// The key a member is stored under: RecordKeyOf(&CalcInput::V) is "CalcInput.V".
const QString& RecordKeyOf(const TRecordMember& member);
const TRecordKey* FindRecordKey(const QString& key);  // matched without regard to case

// The unit buttons whose unit a record keeps (NAME.ItemIndex, NAME.Caption at its end).
const QStringList& RecordUnitButtons();

inline constexpr const char* kRecordSection = "History";
// Records are a few kilobytes; a larger file is refused unread.
inline constexpr qint64 kMaxRecordBytes = 4 * 1024 * 1024;

// A record file's bytes when it is a regular file of at most kMaxRecordBytes; false with the
// reason ("cannot read FILE: ...") in *error.
bool ReadRecordBytes(const QString& fileName, QByteArray& bytes, QString* error = nullptr);

inline constexpr const char* kRecordSoftName = "ZELT1";

class TRecord {
public:
    // The record in a file's bytes, each line decoded on its own: UTF-8, else Shift_JIS, else
    // Windows-1252 (records written on older systems); keys matched without regard to case, the
    // first of a key counts. None,
    // with the reason in *error, when the bytes hold no [History] section.
    static std::optional<TRecord> FromBytes(const QByteArray& bytes, QString* error = nullptr);
    static std::optional<TRecord> FromFile(const QString& fileName, QString* error = nullptr);
    // The file's bytes: the layout's order, lines ending in CR LF, UTF-8; keys the layout does
    // not know (stored SQL fragments among them) follow unchanged. A value read from a line that
    // was not UTF-8 keeps its bytes while it is unchanged.
    QByteArray ToBytes() const;

    bool Has(const QString& key) const;
    // The value as written, or the layout's default.
    QString Value(const QString& key) const;
    // Numbers read with "." or "," as decimal point; a value that is no number gives nothing.
    std::optional<double> Number(const QString& key) const;
    double Float(const QString& key) const;   // the default (or 0) for no number
    int Integer(const QString& key) const;    // likewise, rounded
    bool Checked(const QString& name) const;  // NAME.Checked is exactly 1
    QString SoftName() const;
    bool SelectMode() const;  // OperateType is otSelect

    // Writing: numbers with the separator given (the user's, as records always were).
    void Set(const QString& key, const QString& value);
    void SetFloat(const QString& key, double value);
    void SetInteger(const QString& key, int value);
    void SetChecked(const QString& name, bool checked);
    void SetSeparator(QChar separator) { FSeparator = separator; }
    QChar Separator() const { return FSeparator; }

    // Lines of [History] whose keys the layout does not know, as read.
    const QStringList& ExtraLines() const { return FExtra; }

    // What a record that was read brings along into a record written again in a mode: the
    // entries only the other mode reads (its controls are not in use, so the record keeps
    // them as they were) and the lines the layout does not know.
    void CarryFrom(const TRecord& read, bool selectMode);

private:
    QHash<QString, QString> FValues;  // by key in upper case
    // The values read from lines that are not UTF-8: the text as decoded and the bytes as read,
    // by key in upper case. While the value is unchanged, the bytes are written back.
    QHash<QString, std::pair<QString, QByteArray>> FRaw;
    QStringList FExtra;
    QList<QByteArray> FExtraRaw;  // for each extra line: its bytes when not UTF-8, else null
    QChar FSeparator = QLatin1Char('.');
};

// The one reader and the one writer of the values. A value that is no number takes the key's
// default, a whole number is rounded; a figure of the checks they cannot work with takes its
// default too. The writer leaves out what the window writes from its controls.
void ReadRecordValues(const TRecord& record, TRecordValues& values);
TRecordValues ReadRecordValues(const TRecord& record);
void WriteRecordValues(TRecord& record, const TRecordValues& values);
// The CalcInput entries of a record, missing ones with the layout's defaults.
void TakeCalcInput(const TRecord& record, CalcInput& input);
// Why the text of a number entry is no number the reader can take as it stands ("is not a
// number", "is not a whole number"); null for a number, an empty or missing value, and a text
// entry.
const char* RecordNumberProblem(const TRecord& record, const TRecordKey& key);

// A text of a record (a condition box's) in the user's decimal separator, whichever the record
// was written with.
QString RecordTextInLocale(const QString& text);

// A line of a record decoded: UTF-8 when the bytes are valid UTF-8, else Shift_JIS when they
// decode as such, else Windows-1252.
QString DecodeRecordText(const QByteArray& bytes);

}  // namespace zelt
