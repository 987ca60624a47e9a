#pragma once
// The unit schemes as the scheme editor reads and writes them: the stored schemes
// (UnitSchemeMaster), the unit of every item in a scheme (UnitSchemeDetail) and the items of a
// model (ModelDetail). Names and memos enter statements only as bound values. Adding,
// modifying and deleting each run in a transaction of their own, nested in the one in force,
// and are undone whole when a statement fails.

#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

namespace zelt {

class TDMComm;
class TUnitManager;

struct TSchemeRow {
    int SchemeID = 0;
    QString SchemeName;
    QString Memol;
};

struct TSchemeDetailRow {
    int ItemID = 0;
    int UnitCategoryID = 0;
    int SubUnitCategoryID = 0;
};

class TUnitSchemeStore {
public:
    // Built-in schemes, shown before the stored ones: free units (every unit button may be
    // switched) and the standard scheme. Stored schemes have ids from 2 on.
    static constexpr int kFreeUnitsScheme = 0;
    static constexpr int kStandardScheme = 1;
    static bool IsBuiltIn(int schemeId) {
        return schemeId == kFreeUnitsScheme || schemeId == kStandardScheme;
    }
    // A category whose items have no alternative units.
    static constexpr int kNoAlternativeCategory = 99;

    explicit TUnitSchemeStore(TDMComm& db);

    int FirstModelID();                   // lowest ModelID of ModelMaster, 0 when there is none
    QVector<TSchemeRow> StoredSchemes();  // in SchemeID order
    std::optional<TSchemeRow> Scheme(int schemeId);
    QVector<TSchemeDetailRow> Details(int schemeId, int modelId);  // by ItemID
    int ParameterOfItem(int modelId, int itemId);  // ParaID of the item, 0 when unknown

    // The new scheme's id, 0 on failure. Its details give every item of every model the
    // item's default unit.
    int AddScheme(const QString& name, const QString& memo);
    bool ModifyScheme(int schemeId, const QString& name, const QString& memo);
    bool DeleteScheme(int schemeId);
    // The unit of one item of a stored scheme (the category stays).
    bool SetDetailUnit(int schemeId, int modelId, int itemId, int subUnitId);

private:
    // Runs the statements in a nested transaction; all or nothing.
    template <typename Work>
    bool InTransaction(Work work);

    TDMComm& FDb;
};

// The row of the scheme list to select for a scheme id: the row showing that id; otherwise
// row id + 1 (the built-in rows 1 and 2 show ids 0 and 1) when that row exists; otherwise -1.
// rowIds holds the scheme id of every row from row 1 on.
int SchemeRowFor(const QVector<int>& rowIds, int schemeId);

// The units offered for an item of a scheme, as sub-unit ids of its category: those the item's
// parameter allows, in the unit manager's order; all units of the category when the unit
// manager does not know the parameter or gives it another category.
QVector<int> UnitChoices(const TUnitManager& units, int paraId, int categoryId);

}  // namespace zelt
