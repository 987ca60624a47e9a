/*
 * Holds catalogue columns as CalcField values that carry floating-point, integer and text readings
 * at once, gathers them into CalcRecord rows looked up by name without regard to case, and serves
 * rows from an in-memory map to callers without a database. Fields built from a finite plain
 * number or a whole number write their text only when Text() is called; every other field keeps
 * its text as given. TCalcMemoryCatalogue keys its rows by the upper-cased table name and the
 * exact key, and can make whole tables fail.
 */
#include "calc/UCalcCatalogue.h"

#include "calc/UCalcNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace zelt {

namespace {

// Column names are ASCII: compared without regard to case, without a call per letter.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        // Setting bit 0x20 lowercases ASCII letters. Bytes that differ match only when both become
        // the same letter, so "@" and "`", which differ only in that bit, do not match.
        const unsigned char lower = x | 0x20;
        if (lower != (y | 0x20) || lower < 'a' || lower > 'z') return false;
    }
    return true;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

int RoundToInt(double v) {
    // NaN, infinities and magnitudes above 2e9 become 0, which keeps lround within int; 2.5 rounds
    // to 3, halves going away from zero.
    if (!std::isfinite(v) || std::fabs(v) > 2e9) return 0;
    return static_cast<int>(std::lround(v));
}

}  // namespace

CalcField CalcField::FromNumber(double value) {
    CalcField f;
    f.IsNull = false;
    f.IsNumber = std::isfinite(value);
    // A non-finite value reads as 0 and is not counted as a number.
    f.Number = f.IsNumber ? value : 0.0;
    f.Integer = RoundToInt(f.Number);
    // A finite number is written when asked; anything else keeps its text now, as Number is 0.
    if (f.IsNumber)
        f.FForm = TTextForm::Real;
    else
        f.FText = FormatCalcNumber(value, '.');
    return f;
}

CalcField CalcField::FromNumber(double value, std::string text) {
    CalcField f;
    f.IsNull = false;
    f.IsNumber = std::isfinite(value);
    f.Number = f.IsNumber ? value : 0.0;
    f.Integer = RoundToInt(f.Number);
    // The database's own text is kept; the form stays Stored, so Text() returns that text as
    // given.
    f.FText = std::move(text);
    return f;
}

CalcField CalcField::FromWhole(long long value) {
    CalcField f;
    f.IsNull = false;
    f.IsNumber = true;
    f.Number = double(value);
    // Integer comes through the double, so a whole number beyond the int range reads 0 there,
    // while Text() keeps all of its digits.
    f.Integer = RoundToInt(f.Number);
    f.FForm = TTextForm::Whole;
    f.FWhole = value;
    return f;
}

CalcField CalcField::FromText(std::string text) {
    CalcField f;
    f.IsNull = false;
    f.FText = std::move(text);
    // "." as decimal point whatever the process locale.
    double v = 0;
    const char* begin = f.FText.data();
    const char* end = begin + f.FText.size();
    const auto [stop, error] = std::from_chars(begin, end, v);
    // The whole text must be one finite decimal number: "1.5" reads as 1.5, while " 1.5", "1,5"
    // and "1.5mm" stay texts with Number 0.
    if (error == std::errc() && stop == end && std::isfinite(v)) {
        f.IsNumber = true;
        f.Number = v;
        f.Integer = RoundToInt(v);
    }
    return f;
}

std::string CalcField::Text() const {
    switch (FForm) {
        case TTextForm::Real:
            return FormatCalcNumber(Number, '.');
        case TTextForm::Whole:
            return std::to_string(FWhole);
        case TTextForm::Stored:
            break;
    }
    // Stored fields, nulls among them with their empty text, return the text unchanged.
    return FText;
}

CalcRecord::CalcRecord(std::initializer_list<std::pair<std::string, CalcField>> fields) {
    for (const auto& [column, field] : fields) Set(column, field);
}

void CalcRecord::Set(const std::string& column, CalcField field) {
    for (auto& [name, value] : FFields) {
        // A column of the same name in any case is overwritten and keeps its first spelling, so a
        // record never holds two spellings of one column.
        if (SameName(name, column)) {
            value = std::move(field);
            return;
        }
    }
    FFields.emplace_back(column, std::move(field));
}

const CalcField* CalcRecord::Find(std::string_view column) const {
    for (const auto& [name, value] : FFields)
        if (SameName(name, column)) return &value;
    return nullptr;
}

bool CalcRecord::IsNull(std::string_view column) const {
    const CalcField* f = Find(column);
    // A missing column counts as null; the readings below give 0, 0 and an empty string for it.
    return f == nullptr || f->IsNull;
}

double CalcRecord::AsFloat(std::string_view column) const {
    const CalcField* f = Find(column);
    return f == nullptr ? 0.0 : f->Number;
}

int CalcRecord::AsInteger(std::string_view column) const {
    const CalcField* f = Find(column);
    return f == nullptr ? 0 : f->Integer;
}

std::string CalcRecord::AsString(std::string_view column) const {
    const CalcField* f = Find(column);
    return f == nullptr ? std::string() : f->Text();
}

double CalcCatalogue::PadArea(const std::string& padId) {
    CalcRecord row;
    // NotFound and Failed both give 0, so this cannot tell a missing pad from a read error.
    if (Row("M_PT", padId, row) != CalcRowResult::Found) return 0.0;
    return row.AsFloat("PAD_S");
}

void TCalcMemoryCatalogue::Add(const std::string& table, const std::string& key, CalcRecord row) {
    // Only the table name is upper-cased, so the key must match exactly; adding the same table and
    // key again replaces the earlier row.
    FRows[{Upper(table), key}] = std::move(row);
}

void TCalcMemoryCatalogue::SetFailing(const std::string& table, bool failing) {
    const std::string name = Upper(table);
    // Erasing first keeps at most one entry per table, however often it is set.
    std::erase(FFailing, name);
    if (failing) FFailing.push_back(name);
}

CalcRowResult TCalcMemoryCatalogue::Row(std::string_view table, const std::string& key,
                                        CalcRecord& row) {
    // Every call is counted, failed and missing reads included.
    ++FReads;
    // Cleared first, so Failed and NotFound leave the row empty, as the interface promises.
    row.Clear();
    const std::string name = Upper(table);
    if (std::find(FFailing.begin(), FFailing.end(), name) != FFailing.end())
        return CalcRowResult::Failed;
    const auto it = FRows.find({name, key});
    if (it == FRows.end()) return CalcRowResult::NotFound;
    row = it->second;
    return CalcRowResult::Found;
}

}  // namespace zelt
