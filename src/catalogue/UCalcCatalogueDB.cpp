#include "catalogue/UCalcCatalogueDB.h"

#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"

#include <QString>

#include <array>

namespace zelt {

namespace {

// The only texts that go into the statement as table names.
constexpr std::array<std::string_view, 5> CalcTables = {"M_EJ", "M_VA", "M_SPECON", "M_PT",
                                                        "M_Tube"};

}  // namespace

CalcRowResult TCalcCatalogueDB::Row(std::string_view table, const std::string& key,
                                    CalcRecord& row) {
    row.Clear();
    bool known = false;
    for (std::string_view t : CalcTables) known = known || t == table;
    if (!known) return CalcRowResult::Failed;

    const QString sql = QStringLiteral("SELECT * FROM ") +
                        QString::fromUtf8(table.data(), qsizetype(table.size())) +
                        QStringLiteral(" WHERE ID=") + SqlInt(QString::fromStdString(key));
    if (!FDM.OpenQuery(sql)) return CalcRowResult::Failed;
    TQuery& q = FDM.QComm;
    if (q.IsEmpty()) {
        q.Close();
        return CalcRowResult::NotFound;
    }
    q.First();
    for (int i = 0; i < q.FieldCount(); ++i) {
        const TField f = q.Fields(i);
        // Numbers stay numbers; a text is read as one only when it is one, so the calculation
        // can tell a figure from a word in a numeric column.
        CalcField field;
        switch (f.Value().typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
            case QMetaType::Double:
                field = CalcField::FromNumber(f.Value().toDouble(), f.AsString().toStdString());
                break;
            default:
                if (!f.IsNull()) field = CalcField::FromText(f.AsString().toStdString());
        }
        row.Set(f.FieldName().toStdString(), std::move(field));
    }
    q.Close();
    return CalcRowResult::Found;
}

double TCalcCatalogueDB::PadArea(const std::string& padId) {
    return FDM.GetPadArea(QString::fromStdString(padId));
}

}  // namespace zelt
