/*
 * Reads and writes unit schemes through a catalogue connection. Lookups build SELECT statements
 * from integer ids and return an empty vector, nullopt or 0 when a query fails or finds nothing,
 * while changes bind names and memos as parameters. AddScheme, ModifyScheme and DeleteScheme each
 * pass their statements to InTransaction, which begins a transaction, commits only when every
 * statement succeeded, and otherwise logs and rolls back. Every change refuses the built-in ids 0
 * and 1. Two free helpers pick the list row for a scheme id and the unit ids offered for an item.
 */
#include "settings/core/UUnitSchemeStore.h"

#include "catalogue/UDMComm.h"
#include "units/UUnitManager.h"

#include <cstdio>

namespace zelt {

TUnitSchemeStore::TUnitSchemeStore(TDMComm& db) : FDb(db) {}

int TUnitSchemeStore::FirstModelID() {
    TDataPacket rows;
    if (!FDb.FetchDataPacket(QStringLiteral("SELECT ModelID FROM ModelMaster ORDER BY ModelID"),
                             rows) ||
        rows.IsEmpty())
        return 0;
    // ORDER BY puts the lowest id in the first row.
    return rows.FieldByName(QStringLiteral("ModelID")).AsInteger();
}

QVector<TSchemeRow> TUnitSchemeStore::StoredSchemes() {
    QVector<TSchemeRow> schemes;
    TDataPacket rows;
    if (!FDb.FetchDataPacket(QStringLiteral("SELECT SchemeID, SchemeName, Memol FROM "
                                            "UnitSchemeMaster ORDER BY SchemeID"),
                             rows))
        return schemes;
    // A failed query returns the empty vector, so it looks the same as a table with no schemes.
    for (rows.First(); !rows.Eof(); rows.Next())
        schemes.push_back({rows.FieldByName(QStringLiteral("SchemeID")).AsInteger(),
                           rows.FieldByName(QStringLiteral("SchemeName")).AsString(),
                           rows.FieldByName(QStringLiteral("Memol")).AsString()});
    return schemes;
}

std::optional<TSchemeRow> TUnitSchemeStore::Scheme(int schemeId) {
    TDataPacket rows;
    if (!FDb.FetchDataPacket(QStringLiteral("SELECT SchemeID, SchemeName, Memol FROM "
                                            "UnitSchemeMaster WHERE SchemeID=%1")
                                 .arg(schemeId),
                             rows) ||
        rows.IsEmpty())
        return std::nullopt;
    // The id comes from the argument, not from the row.
    return TSchemeRow{schemeId, rows.FieldByName(QStringLiteral("SchemeName")).AsString(),
                      rows.FieldByName(QStringLiteral("Memol")).AsString()};
}

QVector<TSchemeDetailRow> TUnitSchemeStore::Details(int schemeId, int modelId) {
    QVector<TSchemeDetailRow> details;
    TDataPacket rows;
    if (!FDb.FetchDataPacket(
            QStringLiteral("SELECT ItemID, UnitCategoryID, SubUnitCategoryID FROM "
                           "UnitSchemeDetail WHERE SchemeID=%1 AND ModelID=%2 ORDER BY ItemID")
                .arg(schemeId)
                .arg(modelId),
            rows))
        return details;
    for (rows.First(); !rows.Eof(); rows.Next())
        details.push_back({rows.FieldByName(QStringLiteral("ItemID")).AsInteger(),
                           rows.FieldByName(QStringLiteral("UnitCategoryID")).AsInteger(),
                           rows.FieldByName(QStringLiteral("SubUnitCategoryID")).AsInteger()});
    return details;
}

int TUnitSchemeStore::ParameterOfItem(int modelId, int itemId) {
    TDataPacket rows;
    if (!FDb.FetchDataPacket(
            QStringLiteral("SELECT ParaID FROM ModelDetail WHERE ModelID=%1 AND ItemID=%2")
                .arg(modelId)
                .arg(itemId),
            rows) ||
        rows.IsEmpty())
        return 0;
    return rows.FieldByName(QStringLiteral("ParaID")).AsInteger();
}

template <typename Work>
bool TUnitSchemeStore::InTransaction(Work work) {
    // A failed begin runs no work and logs nothing.
    if (!FDb.BeginTrans()) return false;
    // The && short-circuits: failed work skips the commit, and a failed commit falls through to
    // the rollback as well.
    if (work() && FDb.CommitTrans()) return true;
    std::fprintf(stderr, "ZELT: unit schemes: change undone: %s\n", qPrintable(FDb.LastError));
    FDb.RollbackTrans();
    return false;
}

int TUnitSchemeStore::AddScheme(const QString& name, const QString& memo) {
    // Stays 0 on any failure; ok decides whether it is returned.
    int id = 0;
    const bool ok = InTransaction([&] {
        if (!FDb.Execute(
                QStringLiteral("INSERT INTO UnitSchemeMaster (SchemeName, Memol) VALUES (?, ?)"),
                {name, memo}))
            return false;
        // Taken before any other statement runs on the connection.
        id = int(FDb.LastInsertId());
        // The built-in schemes are never shadowed by a stored one.
        if (IsBuiltIn(id)) return false;
        // Copies one detail row for each ModelDetail row, across every model, with that item's
        // default category and sub-unit, all under the new id.
        return FDb.Execute(QStringLiteral("INSERT INTO UnitSchemeDetail (SchemeID, ModelID, "
                                          "ItemID, UnitCategoryID, SubUnitCategoryID) SELECT ?, "
                                          "ModelID, ItemID, DefUnitCategoryID, "
                                          "DefSubUnitCategoryID FROM ModelDetail"),
                           {id});
    });
    return ok ? id : 0;
}

bool TUnitSchemeStore::ModifyScheme(int schemeId, const QString& name, const QString& memo) {
    // Checked before any transaction begins, so refusing a built-in scheme touches nothing.
    if (IsBuiltIn(schemeId)) return false;
    return InTransaction([&] {
        return FDb.Execute(
            QStringLiteral("UPDATE UnitSchemeMaster SET SchemeName=?, Memol=? WHERE SchemeID=?"),
            {name, memo, schemeId});
    });
}

bool TUnitSchemeStore::DeleteScheme(int schemeId) {
    if (IsBuiltIn(schemeId)) return false;
    return InTransaction([&] {
        // Details are deleted first so none are left pointing at a deleted master; if either
        // statement fails, both are undone.
        return FDb.Execute(QStringLiteral("DELETE FROM UnitSchemeDetail WHERE SchemeID=?"),
                           {schemeId}) &&
               FDb.Execute(QStringLiteral("DELETE FROM UnitSchemeMaster WHERE SchemeID=?"),
                           {schemeId});
    });
}

bool TUnitSchemeStore::SetDetailUnit(int schemeId, int modelId, int itemId, int subUnitId) {
    if (IsBuiltIn(schemeId)) return false;
    // Runs as a single statement, without a nested transaction of its own.
    return FDb.Execute(QStringLiteral("UPDATE UnitSchemeDetail SET SubUnitCategoryID=? WHERE "
                                      "SchemeID=? AND ItemID=? AND ModelID=?"),
                       {subUnitId, schemeId, itemId, modelId});
}

int SchemeRowFor(const QVector<int>& rowIds, int schemeId) {
    // Rows are numbered from 1, so index i is row i + 1.
    for (int i = 0; i < rowIds.size(); ++i)
        if (rowIds[i] == schemeId) return i + 1;
    // Example with rowIds {0, 1, 5, 7}: id 7 is found at row 4; id 2 is not shown, and row 3
    // exists, so 3; id 9 would need row 10, past the 4 rows, so -1.
    const int row = schemeId + 1;
    return row >= 1 && row <= rowIds.size() ? row : -1;
}

QVector<int> UnitChoices(const TUnitManager& units, int paraId, int categoryId) {
    QVector<int> ids;
    // The parameter's own options are used only when its category is the one asked for.
    if (const TSinglePara* para = units.FindParameter(paraId);
        para && para->Category && para->Category->ID == categoryId) {
        for (const TSinglePop& option : para->Options)
            if (option.Unit) ids.push_back(option.Unit->ID);
        // When no option carries a unit, the choice falls through to the whole category.
        if (!ids.isEmpty()) return ids;
    }
    // An unknown category gives an empty vector.
    if (const TSingleUnit* category = units.FindCategory(categoryId))
        for (const TUnit& u : category->Units) ids.push_back(u.ID);
    return ids;
}

}  // namespace zelt
