/*
 * Reads the leakage reference from the catalogue table Material and turns it into display text.
 * FillLeakageList fetches one LOW row and one HIGH row. It reads both rows through the column
 * pairs of LeakageColumns and formats each value with LeakageValueText. It then joins the two
 * values of a cell with LeakageCellText. The other functions give the pad series list and the
 * title and file of each workpiece photograph.
 */
#include "selection/ULeakageReference.h"

#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"

namespace zelt {

// The entry order is the row order of TLeakageList. Each pair names the pressure column and the
// leakage column of the same workpiece.
const std::array<TLeakageColumns, kLeakageRows> LeakageColumns = {{
    {"P_STEEL", "L_STEEL"},
    {"P_S_WOOD", "L_S_WOOD"},
    {"P_C_WOOD", "L_C_WOOD"},
    {"P_S_CONCRETE", "L_S_CONCRETE"},
    {"P_C_CONCRETE", "L_C_CONCRETE"},
    {"P_CIRCUIT", "L_CIRCUIT"},
    {"P_ST_CARDBOARD", "L_ST_CARDBOARD"},
    {"P_T_CARDBOARD", "L_T_CARDBOARD"},
    {"P_CARDBOARD", "L_CARDBOARD"},
    {"P_NEWS", "L_NEWS"},
    {"P_COPY", "L_COPY"},
    {"P_VINYL", "L_VINYL"},
    {"P_S_STYROFOAM", "L_S_STYROFOAM"},
    {"P_C_STYROFOAM", "L_C_STYROFOAM"},
    {"P_CD", "L_CD"},
    {"P_S_MARBLE", "L_S_MARBLE"},
    {"P_C_MARBLE", "L_C_MARBLE"},
}};

namespace sql {

// Text values go through SqlStr, and shape and material are written as plain numbers. For example,
// pad "X", shape 0, material 1 and "LOW" give: SELECT * FROM Material WHERE SK_PAD='X' AND
// SHAPE_Type=0 AND MATERIA_Type=1 AND PRESSTURE='LOW'.
QString LeakageRow(const QString& pad, int shape, int material, const QString& pressure) {
    return QStringLiteral("SELECT * FROM Material WHERE SK_PAD='") + SqlStr(pad) +
           QStringLiteral("' AND SHAPE_Type=") + QString::number(shape) +
           QStringLiteral(" AND MATERIA_Type=") + QString::number(material) +
           QStringLiteral(" AND PRESSTURE='") + SqlStr(pressure) + QLatin1Char('\'');
}

QString LeakagePadSeries() {
    // GROUP BY yields each SK_PAD once, and ORDER BY MIN(ID) ranks each series by its first row in
    // the table.
    return QStringLiteral("SELECT SK_PAD FROM Material GROUP BY SK_PAD ORDER BY MIN(ID)");
}

}  // namespace sql

QString LeakageValueText(const QString& stored, bool leakage, QChar separator) {
    const QString text = stored.trimmed();
    // An empty value stays empty, and a leakage of exactly "0" stays "0" rather than becoming
    // "0.00".
    if (text.isEmpty() || (leakage && text == QLatin1String("0"))) return text;
    // Stored numbers always use '.', whatever the locale. The user's separator only applies to the
    // output, so 0.5 with ',' shows "0,50".
    const std::optional<double> value = ParseNumber(text, QLatin1Char('.'));
    if (!value) return text;
    return leakage ? FormatFixed(*value, 2, separator) : FormatShortest(*value, separator);
}

QString LeakageCellText(const QString& low, const QString& high) {
    if (!low.isEmpty() && !high.isEmpty())
        return low == high ? low : low + QStringLiteral(" to ") + high;
    // When only one value is present it is returned. When both are missing the result is empty.
    return low.isEmpty() ? high : low;
}

TLeakageList FillLeakageList(TDMComm& dm, const QString& pad, int shape, int material,
                             QChar separator) {
    // One statement per test pressure serves every column: the same rows as a statement per
    // cell would read.
    TDataSet rows[2];
    // A pressure counts as found only when its statement ran and returned a row. Otherwise every
    // value read for that pressure is empty.
    bool found[2] = {false, false};
    const QString pressures[2] = {QStringLiteral("LOW"), QStringLiteral("HIGH")};
    for (int i = 0; i < 2; ++i) {
        found[i] =
            dm.FetchDataPacket(sql::LeakageRow(pad, shape, material, pressures[i]), rows[i]) &&
            !rows[i].IsEmpty();
        // FieldByName reads the current row, so only the first matching row of each pressure is
        // used.
        if (found[i]) rows[i].First();
    }
    auto value = [&](int i, const char* column, bool leakage) {
        if (!found[i]) return QString();
        const TField field = rows[i].FieldByName(QLatin1String(column));
        // A column the table lacks gives an empty value instead of failing.
        return field.Exists() ? LeakageValueText(field.AsString(), leakage, separator) : QString();
    };
    TLeakageList list;
    for (int r = 0; r < kLeakageRows; ++r) {
        const TLeakageColumns& c = LeakageColumns[std::size_t(r)];
        // For example, a low value "-65" and a high value "-80" give "-65 to -80", while "-80" and
        // "-80" give "-80".
        list[std::size_t(r)].Pressure =
            LeakageCellText(value(0, c.Pressure, false), value(1, c.Pressure, false));
        list[std::size_t(r)].Leakage =
            LeakageCellText(value(0, c.Leakage, true), value(1, c.Leakage, true));
    }
    return list;
}

QStringList LeakagePadSeries(TDMComm& dm) {
    QStringList series;
    TDataSet rows;
    if (!dm.FetchDataPacket(sql::LeakagePadSeries(), rows)) return series;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString pad = rows.Fields(0).AsString().trimmed();
        // Blank SK_PAD values are skipped, so they never appear in the series list.
        if (!pad.isEmpty()) series << pad;
    }
    return series;
}

QString WorkpiecePhotoTitle(const QStringList& materials, const QStringList& surfaces, int n) {
    QString title;
    for (int r = n - 1; r >= 0 && title.isEmpty(); --r) title = materials.value(r);
    const QString surface = surfaces.value(n - 1);
    if (!surface.isEmpty()) title += QStringLiteral(" -- ") + surface;
    return title;
}

QString WorkpiecePhotoPath(int n) {
    return QStringLiteral("Img/M_") + QString::number(n) + QStringLiteral(".jpg");
}

}  // namespace zelt
