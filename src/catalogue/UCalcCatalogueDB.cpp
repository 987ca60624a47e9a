#include "catalogue/UCalcCatalogueDB.h"

#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"

#include <QString>

#include <sqlite3.h>

#include <array>

namespace zelt {

namespace {

// The equipment tables the calculation reads, each with its statement. Only these texts reach
// the catalogue; the key is bound as a value.
struct TTable {
    std::string_view Name;
    const char* Statement;
};
constexpr std::array<TTable, 5> CalcTables = {{
    {"M_EJ", "SELECT * FROM M_EJ WHERE ID=?"},
    {"M_VA", "SELECT * FROM M_VA WHERE ID=?"},
    {"M_SPECON", "SELECT * FROM M_SPECON WHERE ID=?"},
    {"M_PT", "SELECT * FROM M_PT WHERE ID=?"},
    {"M_Tube", "SELECT * FROM M_Tube WHERE ID=?"},
}};

// A column of the current row, as the calculation reads it: numbers stay numbers; a text is
// read as one only when it is one, so the calculation can tell a figure from a word in a
// numeric column.
CalcField ColumnField(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return CalcField::FromWhole(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            return CalcField::FromNumber(sqlite3_column_double(stmt, column));
        case SQLITE_NULL:
            return CalcField::Null();
        default: {
            // Text, and a blob read as its bytes.
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            return CalcField::FromText(
                std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(stmt, column))));
        }
    }
}

}  // namespace

CalcRowResult TCalcCatalogueDB::Row(std::string_view table, const std::string& key,
                                    CalcRecord& row) {
    // The row keeps its storage for the columns of the next read; anything but Found empties it.
    auto none = [&row](CalcRowResult result) {
        row.Clear();
        return result;
    };
    const TTable* found = nullptr;
    for (const TTable& t : CalcTables)
        if (t.Name == table) found = &t;
    if (!found || !FDM.Connected()) return none(CalcRowResult::Failed);
    // A key that is no whole number finds no row.
    const auto id = ParseSqlKey(QString::fromStdString(key));
    if (!id) return none(CalcRowResult::NotFound);

    // Prepared once per connection; the use resets it.
    const TKeptStatement use = FDM.Kept(found->Statement);
    if (!use) return none(CalcRowResult::Failed);
    sqlite3_stmt* stmt = use.Statement();
    if (sqlite3_bind_int64(stmt, 1, *id) != SQLITE_OK) return none(CalcRowResult::Failed);
    switch (sqlite3_step(stmt)) {
        case SQLITE_ROW:
            break;
        case SQLITE_DONE:
            return none(CalcRowResult::NotFound);
        default:
            return none(CalcRowResult::Failed);
    }
    const int columns = sqlite3_column_count(stmt);
    row.Resize(std::size_t(columns));
    for (int c = 0; c < columns; ++c)
        row.SetAt(std::size_t(c), sqlite3_column_name(stmt, c), ColumnField(stmt, c));
    return CalcRowResult::Found;
}

double TCalcCatalogueDB::PadArea(const std::string& padId) {
    return FDM.GetPadArea(QString::fromStdString(padId));
}

}  // namespace zelt
