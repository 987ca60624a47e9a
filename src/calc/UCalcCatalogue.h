#pragma once
// How the calculation reads the catalogue: "the row of table T whose ID is K", nothing more.
// The program answers through the data module; tests and benchmarks use the in-memory
// catalogue below.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelt {

// One column of a row, already read the ways the calculation may ask for it. A number's text is
// written only when somebody asks for it: a run reads dozens of figures and shows a handful.
struct CalcField {
    bool IsNull = true;
    bool IsNumber = false;  // a finite number, or a text that reads as one
    double Number = 0;      // as floating point; 0 for a null or a text that is no number
    int Integer = 0;        // as integer, rounded; 0 likewise and beyond the range of int

    static CalcField Null() { return {}; }
    static CalcField FromNumber(double value);
    static CalcField FromText(std::string text);
    // A value of the database: numbers keep their text as the catalogue shows it.
    static CalcField FromNumber(double value, std::string text);
    // A whole number of the database, written as its digits.
    static CalcField FromWhole(long long value);

    // As text: numbers in the shortest form with "." (15 significant digits), whole numbers of
    // the database as their digits, texts as they stand; empty for a null.
    std::string Text() const;
    // The text is the number in that shortest form ("." as separator), written when asked.
    bool TextIsNumber() const { return FForm == TTextForm::Real; }

private:
    enum class TTextForm : unsigned char { Stored, Real, Whole };
    TTextForm FForm = TTextForm::Stored;
    long long FWhole = 0;
    std::string FText;
};

// A row: columns by name, matched without regard to case (the catalogue spells some names in
// two ways, C1to2 and C1TO2). A column the row does not have reads as null.
class CalcRecord {
public:
    CalcRecord() = default;
    CalcRecord(std::initializer_list<std::pair<std::string, CalcField>> fields);

    void Set(const std::string& column, CalcField field);
    void Clear() { FFields.clear(); }
    // Refilling column by column, in place (a reader that fills rows again and again keeps their
    // storage): Resize to the count of columns, then SetAt each of them once.
    void Resize(std::size_t columns) { FFields.resize(columns); }
    void SetAt(std::size_t index, std::string_view column, CalcField field) {
        FFields[index].first.assign(column);
        FFields[index].second = std::move(field);
    }
    bool Empty() const { return FFields.empty(); }
    const std::vector<std::pair<std::string, CalcField>>& Fields() const { return FFields; }

    const CalcField* Find(std::string_view column) const;
    bool IsNull(std::string_view column) const;
    double AsFloat(std::string_view column) const;
    int AsInteger(std::string_view column) const;
    std::string AsString(std::string_view column) const;

private:
    std::vector<std::pair<std::string, CalcField>> FFields;
};

enum class CalcRowResult {
    Found,     // the row was read
    NotFound,  // the statement ran and returned no row
    Failed,    // the statement could not run (no connection, a database error)
};

class CalcCatalogue {
public:
    virtual ~CalcCatalogue() = default;
    // The row of `table` (M_EJ, M_VA, M_SPECON, M_PT) whose ID is `key`. Anything but Found
    // leaves `row` empty.
    virtual CalcRowResult Row(std::string_view table, const std::string& key, CalcRecord& row) = 0;
    // PAD_S of a pad, 0 when there is no such pad or it cannot be read.
    virtual double PadArea(const std::string& padId);
};

// Rows held in memory: for tests, benchmarks and any caller without a database.
class TCalcMemoryCatalogue : public CalcCatalogue {
public:
    void Add(const std::string& table, const std::string& key, CalcRecord row);
    // Every read of this table fails, as a broken statement would.
    void SetFailing(const std::string& table, bool failing = true);
    int Reads() const { return FReads; }

    CalcRowResult Row(std::string_view table, const std::string& key, CalcRecord& row) override;

private:
    std::map<std::pair<std::string, std::string>, CalcRecord> FRows;  // (TABLE, key)
    std::vector<std::string> FFailing;
    int FReads = 0;
};

}  // namespace zelt
