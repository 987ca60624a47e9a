/*
 * Builds the catalogue SQL text of the selection pages and of the series and model picker as plain
 * strings, with no statement run here. Series names go in through SqlStr (usually inside single
 * quotes), IDs through SqlInt and figures through SqlNumber. The ejector type and valve filter are
 * let in only when they equal an entry of kCircuits, while the region column R and the ID filters
 * are pasted in as given. Most statements keep only rows whose R column is non-zero and order
 * series by that column, so the grids list series in the region's own order.
 */
#include "selection/USelectionSql.h"

#include "calc/UCircuit.h"
#include "catalogue/USql.h"

namespace zelt {

namespace {

// Wraps the SqlStr form of the text in single quotes, for comparisons written as SeriesID=<text>.
QString Quoted(const QString& text) {
    return QLatin1Char('\'') + SqlStr(text) + QLatin1Char('\'');
}

// The Flow_Type literal: 'S' for standard flow, 'L' otherwise.
QString Flow(bool standard) {
    return standard ? QStringLiteral("'S'") : QStringLiteral("'L'");
}

}  // namespace

// Exact, case-sensitive match against the four names; "Asia" or " ASIA" give false.
bool IsRegionColumn(const QString& column) {
    return column == QLatin1String("ASIA") || column == QLatin1String("EUROPE") ||
           column == QLatin1String("SOUTHAMERICA") || column == QLatin1String("NORTHAMERICA");
}

// Returns the type only when it equals a non-empty EJ_Type of some circuit; an empty or unknown
// type gives an empty string, which callers write as "Type=NULL", a test SQL never passes.
QString SafeEjectorType(const QString& type) {
    for (const TCircuit& c : kCircuits)
        if (!c.EJ_Type.empty() && type == QLatin1String(c.EJ_Type.data(), c.EJ_Type.size()))
            return type;
    return QString();
}

// Same test against the circuits' EJ_Valve_V2 entries, plus the wizard's start filter.
QString SafeValveFilter(const QString& filter) {
    for (const TCircuit& c : kCircuits)
        if (!c.EJ_Valve_V2.empty() &&
            filter == QLatin1String(c.EJ_Valve_V2.data(), c.EJ_Valve_V2.size()))
            return filter;
    // The wizard starts with this one before any circuit is applied.
    if (filter == QLatin1String("Valve_V2=2")) return filter;
    // Callers drop the valve clause on an empty result, so an unknown filter leaves the valve
    // column unrestricted.
    return QString();
}

namespace sql {

QString SeriesNote(const QString& series) {
    return "SELECT ID,SERIES_Note FROM SERIES WHERE SERIESID ='" + SqlStr(series) + "'";
}

QString SeriesPicture(const QString& series) {
    return "SELECT SERIES_PIC FROM SERIES WHERE SERIESID ='" + SqlStr(series) + "'";
}

// R serves both as the region filter and as the sort key.
QString SeriesName(const QString& series, const QString& R) {
    return "SELECT ID,SERIESID,SERIES_NAME FROM SERIES WHERE SERIESID = '" + SqlStr(series) + "'" +
           " AND " + R + "<>0 ORDER BY " + R + " ASC";
}

// With automatic on, only series owning at least one pad of PAD_S >= S are listed; DISTINCT
// applies to the whole selected tuple, so one row per series.
QString PadSeries(const QString& R, bool automatic, double S) {
    return "SELECT DISTINCT(P.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." +
           R + " AS " + R + " FROM SERIES AS S,M_PT AS P WHERE (S.SERIESID = P.SERIESID)" +
           (automatic ? " AND (P.PAD_S>=" + SqlNumber(S) + ")" : QString()) + " AND (S." + R +
           "<>0) ORDER BY S." + R + " ASC";
}

// BUFFER is written as 1 or 0; models come smallest area first, so the first row is the smallest
// pad that passes.
QString PadModels(const QString& series, bool buffer, const QString& R, bool automatic, double S) {
    return "SELECT ID,M_NAME,PAD_S FROM M_PT WHERE SERIESID ='" + SqlStr(series) + "'" +
           " AND BUFFER=" + (buffer ? "1" : "0") +
           (automatic ? " AND PAD_S>=" + SqlNumber(S) : QString()) + " AND " + R + "<>0" +
           " ORDER BY PAD_S ASC";
}

QString PadArea(const QString& padId) {
    return "SELECT PAD_S FROM M_PT WHERE ID =" + SqlInt(padId);
}

QString PadName(const QString& padId) {
    return "SELECT M_Name FROM M_PT WHERE ID=" + SqlInt(padId);
}

// Series that have at least one tube row, with no size condition.
QString TubeSeries(const QString& R) {
    return "SELECT DISTINCT(T.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." +
           R + " AS " + R + " FROM SERIES AS S,M_Tube AS T WHERE (S.SERIESID = T.SERIESID)" +
           " AND (S." + R + "<>0) ORDER BY S." + R + " ASC";
}

// Tubes ordered by DIAMETER_IN, smallest first.
QString TubeModels(const QString& series, const QString& R) {
    return "SELECT * FROM M_Tube WHERE SERIESID='" + SqlStr(series) + "'" + " AND " + R + "<>0" +
           " ORDER BY DIAMETER_IN ASC";
}

QString TubeName(const QString& tubeId) {
    return "SELECT M_Name FROM M_Tube WHERE ID=" + SqlInt(tubeId);
}

QString TubeById(const QString& tubeId) {
    return "SELECT * FROM M_Tube WHERE ID=" + SqlInt(tubeId) + " ORDER BY DIAMETER_IN ASC";
}

// Reads only the columns the feasibility test and the ejector page use; only System_Cat=1 rows
// with a non-empty SERIESID, ordered by ID.
QString FeasibleEjectors(const QString& ejType, const QString& valveFilter, const QString& R) {
    const QString type = SafeEjectorType(ejType);
    const QString valve = SafeValveFilter(valveFilter);
    // The columns of the feasibility test and of the ejector page's options, not the whole row:
    // on a large catalogue the page waits for every value read.
    return "SELECT ID,SERIESID,Max_pressure,Max_flow,P1,Q1,N,Stand_Pressure,Flow_Type FROM M_EJ "
           "WHERE System_Cat=1 AND Type=" +
           (type.isEmpty() ? "NULL" : type) + (valve.isEmpty() ? QString() : " AND " + valve) +
           " AND " + R + "<>0" + " AND SERIESID<>'' ORDER BY ID";
}

// idFilter is inserted verbatim, so it must already be a complete condition such as the state's
// "ID IN (…)".
QString EjectorSet(const QString& idFilter) {
    return "SELECT ID,SERIESID,Stand_Pressure,Flow_Type FROM M_EJ WHERE " + idFilter +
           " ORDER BY ID";
}

QString EjectorSeries(const QString& R, const QString& idFilter, bool standardFlow) {
    QString e = idFilter;
    // Every "ID" in the filter becomes "E.ID" so it names the ejector table, not SERIES, in the
    // join; "ID IN (3,7)" becomes "E.ID IN (3,7)".
    e.replace(QLatin1String("ID"), QLatin1String("E.ID"));
    return "SELECT DISTINCT(E.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." +
           R + " AS " + R + " FROM SERIES AS S,M_EJ AS E WHERE S.SERIESID = E.SERIESID " +
           " AND (" + e + ")" + " AND E.Flow_Type=" + Flow(standardFlow) + " AND (S." + R +
           "<>0) ORDER BY S." + R + " ASC";
}

// The vacuum units (System_Cat=2) series, with no ID filter or flow type.
QString VacuumUnitSeries(const QString& R) {
    return "SELECT DISTINCT(E.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." +
           R + " AS " + R + " FROM SERIES AS S,M_EJ AS E WHERE S.SERIESID = E.SERIESID " +
           " AND (S." + R + "<>0) AND System_Cat=2 ORDER BY S." + R + " ASC";
}

namespace {

// "SELECT * FROM M_EJ WHERE (<filter>) AND SeriesID=… AND Flow_Type=…AND stand_pressure=…",
// written into one string: the filter may list thousands of IDs, and a chain of + would copy it
// once per part.
QString EjectorOfSeries(const QString& idFilter, const QString& series, bool standardFlow,
                        double pressure, qsizetype rest) {
    // Quoted and number texts are made first so their lengths can size the buffer.
    const QString seriesText = Quoted(series);
    const QString pressureText = SqlNumber(pressure);
    QString sql;
    // The fixed literals of this function take under 96 characters, and rest is the caller's
    // estimate of its own tail, so the appends below fit in one allocation even when idFilter
    // lists thousands of IDs.
    sql.reserve(idFilter.size() + seriesText.size() + pressureText.size() + rest + 96);
    sql += QLatin1String("SELECT * FROM M_EJ WHERE (");
    sql += idFilter;
    sql += QLatin1String(") AND SeriesID=");
    sql += seriesText;
    sql += QLatin1String(" AND Flow_Type=");
    sql += Flow(standardFlow);
    sql += QLatin1String("AND stand_pressure=");
    sql += pressureText;
    return sql;
}

}  // namespace

QString EjectorChoice(const QString& idFilter, const QString& series, bool standardFlow,
                      double pressure, double tubeQMax, const QString& R) {
    // rest covers the flow text, R, and the under-64 characters of the literals appended below.
    const QString flow = SqlNumber(tubeQMax);
    QString sql =
        EjectorOfSeries(idFilter, series, standardFlow, pressure, flow.size() + R.size() + 64);
    sql += QLatin1String(" AND Max_flow>=");
    sql += flow;
    sql += QLatin1String(" AND ");
    sql += R;
    // Smallest nozzle first, so the first row is the smallest ejector of the series whose Max_flow
    // carries tubeQMax.
    sql += QLatin1String("<>0 ORDER BY Nozzle_Diameter ASC");
    return sql;
}

// No flow condition; the first row has the highest Max_flow of the series at this pressure and
// flow type.
QString EjectorLargest(const QString& idFilter, const QString& series, bool standardFlow,
                       double pressure, const QString& R) {
    QString sql = EjectorOfSeries(idFilter, series, standardFlow, pressure, R.size() + 40);
    sql += QLatin1String(" AND ");
    sql += R;
    sql += QLatin1String("<>0 ORDER BY Max_flow DESC");
    return sql;
}

// Vacuum units of one series, ordered by Sup_C ascending.
QString VacuumUnits(const QString& series, const QString& R) {
    return "SELECT * FROM M_EJ WHERE SeriesID='" + SqlStr(series) + "'" + " AND " + R + "<>0" +
           " AND System_Cat=2 ORDER BY Sup_C ASC";
}

QString EjectorName(const QString& ejId) {
    return "SELECT M_Name,M_Name1 FROM M_EJ WHERE ID=" + SqlInt(ejId);
}

// Only the two listed columns reach the statement; any other column becomes SELECT NULL, which
// still returns one row with a null value for an existing ID.
QString EjectorFigure(const QString& column, const QString& ejId) {
    static const QStringList allowed = {"Stand_Pressure", "Nozzle_Diameter"};
    return "SELECT " + (allowed.contains(column) ? column : QStringLiteral("NULL")) +
           " FROM M_EJ WHERE ID=" + SqlInt(ejId);
}

QString ValveConductance(const QString& valveId) {
    return "SELECT C1to2 FROM M_VA WHERE ID=" + SqlInt(valveId);
}

// Series with at least one two- or three-port valve of USE=0 whose C1to2 reaches C.
QString GeneralValveSeries(double C, const QString& R) {
    return "SELECT DISTINCT(V.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." +
           R + " AS " + R + " FROM SERIES AS S,M_VA AS V WHERE S.SERIESID = V.SERIESID" +
           " AND (Port=2 OR Port=3) AND USE=0 AND C1to2>=" + SqlNumber(C) + " AND (S." + R +
           "<>0) ORDER BY S." + R + " ASC";
}

// Throttle series come from M_SPECON, with only the C1to2 requirement.
QString ThrottleSeries(double C, const QString& R) {
    return "SELECT DISTINCT(V.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." +
           R + " AS " + R + " FROM SERIES AS S,M_SPECON AS V WHERE S.SERIESID = V.SERIESID" +
           " AND C1to2>=" + SqlNumber(C) + " AND (S." + R + "<>0) ORDER BY S." + R + " ASC";
}

QString AllValves(const QString& R) {
    return "SELECT * FROM M_VA  WHERE " + R + "<>0" + " ORDER BY C1to2 ASC";
}

// The supply model needs Port 2 or 3, the break model below does not; both give the smallest C1to2
// that meets C first.
QString SupplyValveModel(double C, const QString& series, const QString& R) {
    return "SELECT * FROM M_VA WHERE USE=0 AND C1to2>=" + SqlNumber(C) + " AND (Port=2 OR Port=3)" +
           " AND SeriesID=" + Quoted(series) + " AND " + R + "<>0" + " ORDER BY C1to2 ASC";
}

QString BreakValveModel(double C, const QString& series, const QString& R) {
    return "SELECT * FROM M_VA WHERE USE=0 AND C1to2>=" + SqlNumber(C) +
           " AND SeriesID=" + Quoted(series) + " AND " + R + "<>0" + " ORDER BY C1to2 ASC";
}

// Switch valve models carry no conductance requirement.
QString SwitchValveModels(const QString& series, const QString& R) {
    return "SELECT * FROM M_VA WHERE SERIESID= '" + SqlStr(series) + "'" + " AND " + R + "<>0" +
           " ORDER BY C1to2 ASC";
}

QString ThrottleModel(double C, const QString& series, const QString& R) {
    return "SELECT * FROM M_SPECON WHERE C1to2>=" + SqlNumber(C) +
           " AND SeriesID=" + Quoted(series) + " AND " + R + "<>0" + " ORDER BY C1to2 ASC";
}

// head holds %1 for the device table's alias; each branch fills it and appends its own table and
// conditions.
QString PickerSeries(int deviceKind, int systemCat, const QString& ejType,
                     const QString& valveFilter, const QString& R) {
    const QString head = QStringLiteral(
        "SELECT DISTINCT(%1.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,"
        "S.ID AS ID FROM SERIES AS S,");
    // Requires R non-zero on both the series row and the device row, and orders by SERIESID rather
    // than by R.
    auto region = [&R](const QString& alias) {
        return " AND (S." + R + "<>0)" + " AND (" + alias + "." + R + "<>0)" + " ORDER BY " +
               alias + ".SERIESID";
    };
    switch (deviceKind) {
        case 1:
            return head.arg("P") + "M_PT AS P WHERE S.SERIESID = P.SERIESID " + region("P");
        case 2:
            return head.arg("T") + "M_Tube AS T WHERE S.SERIESID = T.SERIESID " + region("T");
        case 3:
            // System kinds 1 and 2 both query System_Cat=1 ejectors with the type and valve
            // filters; any other kind lists System_Cat=2.
            if (systemCat == 1 || systemCat == 2) {
                const QString type = SafeEjectorType(ejType);
                const QString valve = SafeValveFilter(valveFilter);
                return head.arg("E") +
                       "M_EJ AS E WHERE S.SERIESID = E.SERIESID AND E.System_Cat=1 AND E.Type=" +
                       (type.isEmpty() ? "NULL" : type) +
                       (valve.isEmpty() ? QString() : " AND " + valve) + region("E");
            }
            return head.arg("E") + "M_EJ AS E WHERE S.SERIESID = E.SERIESID AND E.System_Cat=2 " +
                   region("E");
        case 4:
        // Kinds 4 and 6 share one statement; unlike the page queries, no conductance requirement
        // applies.
        case 6:
            return head.arg("V") +
                   "M_VA AS V WHERE S.SERIESID = V.SERIESID AND (Port=2 OR Port=3) AND USE=0 " +
                   region("V");
        case 7:
            return head.arg("V") + "M_SPECON AS V WHERE S.SERIESID = V.SERIESID " + region("V");
        // Kind 5 and any unlisted kind give an empty string, which the caller has to check before
        // running it.
        default:
            return QString();
    }
}

QString PickerSwitchSeries(const QStringList& series) {
    QString sql =
        "SELECT DISTINCT(V.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS "
        "ID FROM SERIES AS S,M_VA AS V WHERE (S.SERIESID = V.SERIESID) AND (";
    // Each series is quoted and joined with OR, in the list's order.
    for (int i = 0; i < series.size(); ++i)
        sql += QLatin1String(i == 0 ? "V.SERIESID = " : " OR V.SERIESID = ") + Quoted(series[i]) +
               QLatin1Char(' ');
    return sql + ") ORDER BY V.SERIESID";
}

// flowFilter and pressureFilter go in verbatim, unlike the series, so the caller must build them
// itself; the picker's model lists carry no region condition.
QString PickerModels(int deviceKind, int systemCat, const QString& series, bool buffer,
                     const QString& flowFilter, const QString& pressureFilter,
                     const QString& ejType, const QString& valveFilter) {
    const QString s = SqlStr(series);
    switch (deviceKind) {
        case 1:
            return "SELECT ID,M_Name,PAD_S FROM M_PT WHERE SERIESID ='" + s + "'" +
                   " AND BUFFER=" + (buffer ? "1" : "0") + " ORDER BY PAD_S ASC";
        case 2:
            // Tube models come unordered.
            return "SELECT ID,M_Name FROM M_Tube WHERE SERIESID ='" + s + "'";
        case 3:
            if (systemCat == 1 || systemCat == 2) {
                const QString type = SafeEjectorType(ejType);
                const QString valve = SafeValveFilter(valveFilter);
                return "SELECT ID,M_Name,M_Name1,Stand_Pressure,Flow_Type FROM M_EJ AS E WHERE "
                       "SERIESID='" +
                       s + "'" + " AND E.System_Cat=1 " + flowFilter + " " + pressureFilter +
                       " AND E.Type=" + (type.isEmpty() ? "NULL" : type) +
                       (valve.isEmpty() ? QString() : " AND " + valve) + " ORDER BY id";
            }
            return "SELECT ID,M_Name,M_Name1,Stand_Pressure,Flow_Type FROM M_EJ AS E WHERE "
                   "SERIESID='" +
                   s + "'" + " AND E.System_Cat=2 ORDER BY ID";
        case 4:
        case 6:
            return "SELECT ID,M_Name,C1to2 FROM M_VA WHERE USE=0 AND (Port=2 OR Port=3) AND "
                   "SeriesID='" +
                   s + "'" + " ORDER BY C1to2 ASC";
        case 7:
            return "SELECT ID,M_Name,C1to2 FROM M_SPECON WHERE SERIESID ='" + s + "'" +
                   " ORDER BY C1to2 ASC";
        default:
            return QString();
    }
}

QString PickerSwitchModels(const QString& series, const QStringList& ids) {
    QString sql =
        "SELECT ID,M_Name,C1to2 FROM M_VA WHERE SERIESID ='" + SqlStr(series) + "'" + " AND (ID=";
    // Each ID passes through SqlInt and the IDs are joined as ID=a OR ID=b.
    for (int i = 0; i < ids.size(); ++i)
        sql += (i == 0 ? QString() : QStringLiteral(" OR ID=")) + SqlInt(ids[i]);
    return sql + ") ORDER BY ID ASC";
}

// Every valve of one series, with no region or use condition.
QString ValvesOfSeries(const QString& series) {
    return "SELECT * FROM M_VA WHERE SERIESID= '" + SqlStr(series) + "'" + " ORDER BY C1to2 ASC";
}

QString ValvesOfRegion(const QString& R) {
    return "SELECT * FROM M_VA WHERE " + R + "<>0" + " ORDER BY C1to2 ASC";
}

}  // namespace sql

}  // namespace zelt
