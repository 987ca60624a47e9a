/*
 * Builds the one start-up line: version, program folder, language, region, unit scheme and whether
 * units are free, taken from the base class when there is one and from the context's defaults
 * otherwise. When the catalogue is connected, it adds the catalogue's version and the row count of
 * six equipment tables; otherwise it adds where the catalogue was expected.
 */
#include "catalogue/UStartupReport.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "catalogue/UDMComm.h"

#include <iterator>

namespace zelt {

QString StartupReport() {
    const TAppContext& ctx = Ctx();
    const TBaseClass* base = ctx.BaseClass.get();
    // The line shows "?" for the region if RegionColumnName leaves this text as it was.
    QString region = QStringLiteral("?");
    const int area = base ? base->AreaProduct : ctx.AreaProduct;
    RegionColumnName(area, region);
    QString line =
        QStringLiteral("ZELT %1: folder %2; language %3, region %4 (%5), unit scheme %6, %7 units")
            .arg(ProgramVersion(), ctx.AppPath, base ? base->Language : ctx.DefaultLanguage)
            .arg(area)
            .arg(region)
            .arg(base ? base->DefaultSchemeID : 0)
            .arg(!base || base->UnitFreedom ? QStringLiteral("free") : QStringLiteral("fixed"));
    TDMComm* db = ctx.DMComm.get();
    if (!db || !db->Connected())
        return line + QStringLiteral("; no catalogue at ") +
               ProgramFile(QStringLiteral("Data/ZELTDB.mdb"));
    // Each query runs on the shared QComm data set and is closed before the next one, so a failed
    // or empty query yields an empty text and never leaves a data set open.
    auto first = [db](const QString& sql) {
        QString v;
        if (db->OpenQuery(sql) && !db->QComm.IsEmpty()) v = db->QComm.Fields(0).AsString();
        db->QComm.Close();
        return v;
    };
    line +=
        QStringLiteral("; catalogue %1 (").arg(first(QStringLiteral("Select * From DBVersion")));
    const char* tables[][2] = {{"SERIES", "series"}, {"M_PT", "pads"},
                               {"M_Tube", "tubes"},  {"M_EJ", "ejectors and vacuum units"},
                               {"M_VA", "valves"},   {"M_SPECON", "throttle valves"}};
    for (size_t i = 0; i < std::size(tables); ++i) {
        if (i) line += QStringLiteral(", ");
        line += first(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tables[i][0])) +
                QLatin1Char(' ') + QLatin1String(tables[i][1]);
    }
    return line + QLatin1Char(')');
}

}  // namespace zelt
