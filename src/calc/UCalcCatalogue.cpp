#include "calc/UCalcCatalogue.h"

#include "calc/UCalcNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace zelt {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

int RoundToInt(double v) {
    if (!std::isfinite(v) || std::fabs(v) > 2e9) return 0;
    return static_cast<int>(std::lround(v));
}

}  // namespace

CalcField CalcField::FromNumber(double value) {
    return FromNumber(value, FormatCalcNumber(value, '.'));
}

CalcField CalcField::FromNumber(double value, std::string text) {
    CalcField f;
    f.IsNull = false;
    f.IsNumber = std::isfinite(value);
    f.Number = f.IsNumber ? value : 0.0;
    f.Integer = RoundToInt(f.Number);
    f.Text = std::move(text);
    return f;
}

CalcField CalcField::FromText(std::string text) {
    CalcField f;
    f.IsNull = false;
    f.Text = std::move(text);
    // "." as decimal point whatever the process locale.
    double v = 0;
    const char* begin = f.Text.data();
    const char* end = begin + f.Text.size();
    const auto [stop, error] = std::from_chars(begin, end, v);
    if (error == std::errc() && stop == end && std::isfinite(v)) {
        f.IsNumber = true;
        f.Number = v;
        f.Integer = RoundToInt(v);
    }
    return f;
}

CalcRecord::CalcRecord(std::initializer_list<std::pair<std::string, CalcField>> fields) {
    for (const auto& [column, field] : fields) Set(column, field);
}

void CalcRecord::Set(const std::string& column, CalcField field) {
    for (auto& [name, value] : FFields) {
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
    return f == nullptr ? std::string() : f->Text;
}

double CalcCatalogue::PadArea(const std::string& padId) {
    CalcRecord row;
    if (Row("M_PT", padId, row) != CalcRowResult::Found) return 0.0;
    return row.AsFloat("PAD_S");
}

void TCalcMemoryCatalogue::Add(const std::string& table, const std::string& key, CalcRecord row) {
    FRows[{Upper(table), key}] = std::move(row);
}

void TCalcMemoryCatalogue::SetFailing(const std::string& table, bool failing) {
    const std::string name = Upper(table);
    std::erase(FFailing, name);
    if (failing) FFailing.push_back(name);
}

CalcRowResult TCalcMemoryCatalogue::Row(std::string_view table, const std::string& key,
                                        CalcRecord& row) {
    ++FReads;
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
