#pragma once
// The leakage reference: for a pad series, shape and material, the vacuum reached and the
// leakage measured on seventeen test workpieces (catalogue table Material, one LOW and one HIGH
// row per pad, shape and material). It only informs the user's choice of the leakage per pad.

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

namespace zelt {

class TDMComm;

inline constexpr int kLeakageRows = 17;

// The pressure and leakage columns of Material, in the order of the rows of the list.
struct TLeakageColumns {
    const char* Pressure;
    const char* Leakage;
};
extern const std::array<TLeakageColumns, kLeakageRows> LeakageColumns;

// One row of the list: the vacuum pressure (kPa) and the leakage (L/min ANR) as shown.
struct TLeakageRow {
    QString Pressure;
    QString Leakage;
};
using TLeakageList = std::array<TLeakageRow, kLeakageRows>;

namespace sql {
// The Material row of a pad series, shape (0 flat, 1 bellows), material (0 NBR, 1 silicone,
// 2 fluoro rubber) and test pressure ("LOW" or "HIGH").
QString LeakageRow(const QString& pad, int shape, int material, const QString& pressure);
// The pad series Material holds data for, in the order the catalogue lists them.
QString LeakagePadSeries();
}  // namespace sql

// A stored value as the list shows it. A leakage that is neither empty nor "0" gets exactly two
// decimals (0.5 shows 0.50); numbers take the user's decimal separator; a text that is no
// number is shown as stored.
QString LeakageValueText(const QString& stored, bool leakage, QChar separator);
// A cell from its low and high values: "low to high" when both are there and differ, one of
// them otherwise (the high value, possibly empty, when the low one is missing).
QString LeakageCellText(const QString& low, const QString& high);

// The list for a pad series, shape and material. A row the catalogue lacks (or a statement that
// cannot run) leaves its values empty.
TLeakageList FillLeakageList(TDMComm& dm, const QString& pad, int shape, int material,
                             QChar separator);
// The pad series offered (the SK_PAD values of Material); empty when the table cannot be read.
QStringList LeakagePadSeries(TDMComm& dm);

// The title of a workpiece's photograph, row n counted from 1: its material (named on the first
// of its rows only, so the nearest name above stands for an empty cell), then " -- " and the
// surface when there is one.
QString WorkpiecePhotoTitle(const QStringList& materials, const QStringList& surfaces, int n);
// The photograph of row n, relative to the program folder.
QString WorkpiecePhotoPath(int n);

}  // namespace zelt
