// Every statement text the program runs against the catalogue, with representative values,
// run unchanged on the development catalogue. A statement that the engine cannot run, or that
// finds nothing where the catalogue is meant to answer, fails here first.

#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"
#include "selection/USelectionSql.h"
#include "support/ZeltTestSupport.h"

#include <gtest/gtest.h>

using namespace zelt;

namespace {

class StatementTest : public ::testing::Test {
protected:
    // Connects to the development catalogue, and a fatal failure here skips the test body.
    void SetUp() override { ASSERT_TRUE(dm.ConnectTo(zelt::test::BuiltCatalogue())); }

    // The first value of a column, to fill statements with keys that exist.
    QString First(const QString& sql) {
        // Takes field 0 of the first row as text, or an empty string when there are no rows, and
        // closes QComm. An empty value is reported as a failure but still returned, so the
        // statements below are still built and run.
        EXPECT_TRUE(dm.OpenQuery(sql)) << qPrintable(sql);
        const QString v = dm.QComm.IsEmpty() ? QString() : dm.QComm.Fields(0).AsString();
        dm.QComm.Close();
        EXPECT_FALSE(v.isEmpty()) << "the catalogue has no row for: " << qPrintable(sql);
        return v;
    }

    TDMComm dm;
};

TEST_F(StatementTest, EveryStatementRunsUnchanged) {
    // R is the region column, put into the statements the way the program puts it in.
    const QString R = QStringLiteral("ASIA");
    // The keys come from the catalogue itself, so each statement is filled with series codes and
    // IDs that exist. For example, padId is the lowest ID in the first ASIA, non-buffer pad
    // series.
    const QString pad = First("SELECT SERIESID FROM M_PT WHERE ASIA<>0 AND BUFFER=0 ORDER BY ID");
    const QString padId = First("SELECT ID FROM M_PT WHERE SERIESID='" + pad + "' ORDER BY ID");
    const QString tube = First("SELECT SERIESID FROM M_Tube WHERE ASIA<>0 ORDER BY ID");
    const QString tubeId = First("SELECT ID FROM M_Tube WHERE SERIESID='" + tube + "' ORDER BY ID");
    const QString ej =
        First("SELECT SERIESID FROM M_EJ WHERE System_Cat=1 AND Type=1 AND ASIA<>0 ORDER BY ID");
    const QString ejId = First("SELECT ID FROM M_EJ WHERE SERIESID='" + ej + "' ORDER BY ID");
    const QString unit =
        First("SELECT SERIESID FROM M_EJ WHERE System_Cat=2 AND ASIA<>0 ORDER BY ID");
    const QString va = First("SELECT SERIESID FROM M_VA WHERE USE=0 AND ASIA<>0 ORDER BY ID");
    const QString vaId = First("SELECT ID FROM M_VA WHERE SERIESID='" + va + "' ORDER BY ID");
    const QString vaId2 = First("SELECT ID FROM M_VA WHERE SERIESID='" + va + "' ORDER BY ID DESC");
    const QString sp = First("SELECT SERIESID FROM M_SPECON WHERE ASIA<>0 ORDER BY ID");
    const QString mat = First("SELECT SK_PAD FROM Material ORDER BY ID");
    // The filter joins two ejector IDs with OR: the first ID of ej's series and the highest ID
    // with System_Cat=1.
    const QString filter =
        "ID=" + ejId + " OR ID=" + First("SELECT MAX(ID) FROM M_EJ WHERE System_Cat=1");
    QString eFilter = filter;
    // replace changes every "ID" in the text, so "ID=a OR ID=b" becomes "E.ID=a OR E.ID=b" for the
    // join with alias E.
    eFilter.replace("ID", "E.ID");
    // The circuit condition that the ejector statements share.
    const QString valve = "(Valve_V2=1 or Valve_V2=2)";

    struct Statement {
        QString sql;
        // Set to false where the statement uses test values, such as Flow_Type 'S' with a stand
        // pressure of 0.5, that may match nothing. Such a statement only has to run.
        bool rows;  // the development catalogue is meant to answer it
    };
    // The statements are grouped by the part of the program that runs them. They use the same
    // concatenation, including its spacing, and SqlNumber formats the numbers.
    const QVector<Statement> statements = {
        // data module and settings
        {"SELECT * FROM EJ", true},
        {"SELECT PAD_S FROM M_PT WHERE ID =" + padId, true},
        {"Select * From DBVersion", true},
        // unit manager
        {"select UnitCategoryId,SubUnitCategoryId,UnitName,MultiPlier,AddNum from UnitCategory "
         "order by UnitCategoryId,SubUnitCategoryId",
         true},
        {"Select * from UnitSchemeDetail", true},
        {"select "
         "A.ParaId,A.UnitCategoryID,A.SubUnitCategoryID,A.IsDefaultUnit,A.Avail_DecPoint,A."
         "InputMin,A.InputMax,A.Confine,A.LanId,A.DefNum,B.SortNo,B.NumPopData from ParaInfo as "
         "A,CommonValue as B where ParaType=0 and A.ParaId=B.ParaId and "
         "A.UnitCategoryID=B.UnitCategoryID and A.SubUnitCategoryID=B.SubUnitCategoryID and "
         "A.LanId=B.LanId  and A.LanId=1033 order by "
         "A.ParaId,A.UnitCategoryID,A.SubUnitCategoryID,B.SortNo,B.NumPopData",
         true},
        {"select "
         "ParaId,UnitCategoryID,SubUnitCategoryID,IsDefaultUnit,Avail_DecPoint,InputMin,InputMax,"
         "LanId,DefNum, Confine from ParaInfo where ParaType=1 and LanId=1033 order by "
         "ParaId,UnitCategoryID,SubUnitCategoryID",
         true},
        {"SELECT * FROM ModelDetail WHERE ParaID=113", true},
        // calculation
        {"SELECT * FROM M_EJ WHERE ID=" + ejId, true},
        {"SELECT * FROM M_Tube WHERE ID=" + tubeId + " ORDER BY DIAMETER_IN ASC", true},
        {"SELECT Stand_Pressure FROM M_EJ WHERE ID=" + ejId, true},
        {"SELECT C1to2 FROM M_VA WHERE ID=" + vaId, true},
        {"SELECT Nozzle_Diameter FROM M_EJ WHERE ID=" + ejId, true},
        // pad page
        {"SELECT ID,SERIES_Note FROM SERIES WHERE SERIESID ='" + pad + "'", true},
        {"SELECT SERIES_PIC FROM SERIES WHERE SERIESID ='" + pad + "'", true},
        {"SELECT DISTINCT(P.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." + R +
             " AS " + R + " FROM SERIES AS S,M_PT AS P WHERE (S.SERIESID = P.SERIESID)" +
             " AND (S." + R + "<>0) ORDER BY S." + R + " ASC",
         true},
        {"SELECT ID,M_NAME,PAD_S FROM M_PT WHERE SERIESID ='" + pad + "'" + " AND BUFFER=0" +
             " AND " + R + "<>0" + " ORDER BY PAD_S ASC",
         true},
        {"SELECT ID,M_NAME,PAD_S FROM M_PT WHERE SERIESID ='" + pad + "'" + " AND BUFFER=0" +
             " AND PAD_S>=" + SqlNumber(12.5) + " AND " + R + "<>0" + " ORDER BY PAD_S ASC",
         true},
        {"SELECT PAD_S FROM M_PT WHERE ID =" + padId, true},
        {"SELECT M_Name FROM M_PT WHERE ID=" + padId, true},
        // tube page
        {"SELECT DISTINCT(T.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." + R +
             " AS " + R + " FROM SERIES AS S,M_Tube AS T WHERE (S.SERIESID = T.SERIESID)" +
             " AND (S." + R + "<>0) ORDER BY S." + R + " ASC",
         true},
        {"SELECT M_Name FROM M_Tube WHERE ID=" + tubeId, true},
        {"SELECT * FROM M_Tube WHERE SERIESID='" + tube + "'" + " AND " + R + "<>0" +
             " ORDER BY DIAMETER_IN ASC",
         true},
        // ejector page
        {"SELECT M_Name,M_Name1 FROM M_EJ WHERE ID=" + ejId, true},
        {"SELECT * FROM M_EJ WHERE System_Cat=1 AND Type=1 AND " + valve + " AND " + R + "<>0" +
             " AND SERIESID<>'' ORDER BY ID",
         true},
        {"SELECT * FROM M_EJ WHERE System_Cat=1 AND Type=2 AND " + R + "<>0" +
             " AND SERIESID<>'' ORDER BY ID",
         true},
        {"SELECT * FROM M_EJ WHERE " + filter + " ORDER BY ID", true},
        {"SELECT DISTINCT(E.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." + R +
             " AS " + R + " FROM SERIES AS S,M_EJ AS E WHERE S.SERIESID = E.SERIESID " + " AND (" +
             eFilter + ")" + " AND E.Flow_Type=" + "'" + "S" + "'" + " AND (S." + R +
             "<>0) ORDER BY S." + R + " ASC",
         false},
        {"SELECT DISTINCT(E.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." + R +
             " AS " + R + " FROM SERIES AS S,M_EJ AS E WHERE S.SERIESID = E.SERIESID " +
             " AND (S." + R + "<>0) AND System_Cat=2 ORDER BY S." + R + " ASC",
         true},
        {"SELECT * FROM M_EJ WHERE (" + filter + ")" + " AND SeriesID=" + "'" + ej + "'" +
             " AND Flow_Type=" + "'" + "S" + "'" + "AND stand_pressure=" + SqlNumber(0.5) +
             " AND Max_flow>=" + SqlNumber(1.5) + " AND " + R + "<>0" +
             " ORDER BY Nozzle_Diameter ASC",
         false},
        {"SELECT * FROM M_EJ WHERE (" + filter + ")" + " AND SeriesID=" + "'" + ej + "'" +
             " AND Flow_Type=" + "'" + "S" + "'" + "AND stand_pressure=" + SqlNumber(0.5) +
             " AND " + R + "<>0" + " ORDER BY Max_flow DESC",
         false},
        {"SELECT * FROM M_EJ WHERE SeriesID='" + unit + "'" + " AND " + R + "<>0" +
             " AND System_Cat=2 ORDER BY Sup_C ASC",
         true},
        // valve page
        {"SELECT DISTINCT(V.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." + R +
             " AS " + R + " FROM SERIES AS S,M_VA AS V WHERE S.SERIESID = V.SERIESID" +
             " AND (Port=2 OR Port=3) AND USE=0 AND C1to2>=" + SqlNumber(0.05) + " AND (S." + R +
             "<>0) ORDER BY S." + R + " ASC",
         true},
        {"SELECT DISTINCT(V.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,S." + R +
             " AS " + R + " FROM SERIES AS S,M_SPECON AS V WHERE S.SERIESID = V.SERIESID" +
             " AND C1to2>=" + SqlNumber(0.05) + " AND (S." + R + "<>0) ORDER BY S." + R + " ASC",
         true},
        {"SELECT * FROM M_VA  WHERE " + R + "<>0" + " ORDER BY C1to2 ASC", true},
        {"SELECT ID,SERIESID,SERIES_NAME FROM SERIES WHERE SERIESID = '" + va + "'" + " AND " + R +
             "<>0 ORDER BY " + R + " ASC",
         true},
        {"SELECT * FROM M_VA WHERE USE=0 AND C1to2>=" + SqlNumber(0.05) +
             " AND (Port=2 OR Port=3)" + " AND SeriesID=" + "'" + va + "'" + " AND " + R + "<>0" +
             " ORDER BY C1to2 ASC",
         true},
        {"SELECT * FROM M_VA WHERE USE=0 AND C1to2>=" + SqlNumber(0.05) + " AND SeriesID=" + "'" +
             va + "'" + " AND " + R + "<>0" + " ORDER BY C1to2 ASC",
         true},
        {"SELECT * FROM M_VA WHERE SERIESID= '" + va + "'" + " AND " + R + "<>0" +
             " ORDER BY C1to2 ASC",
         true},
        {"SELECT * FROM M_SPECON WHERE C1to2>=" + SqlNumber(0.05) + " AND SeriesID=" + "'" + sp +
             "'" + " AND " + R + "<>0" + " ORDER BY C1to2 ASC",
         true},
        // series and model picker
        {"SELECT DISTINCT(P.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID FROM "
         "SERIES AS S,M_PT AS P WHERE S.SERIESID = P.SERIESID  AND (S." +
             R + "<>0)" + " AND (P." + R + "<>0)" + " ORDER BY P.SERIESID",
         true},
        {"SELECT DISTINCT(T.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID FROM "
         "SERIES AS S,M_Tube AS T WHERE S.SERIESID = T.SERIESID  AND (S." +
             R + "<>0)" + " AND (T." + R + "<>0)" + " ORDER BY T.SERIESID",
         true},
        {"SELECT DISTINCT(E.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID FROM "
         "SERIES AS S,M_EJ AS E WHERE S.SERIESID = E.SERIESID AND E.System_Cat=1 AND E.Type=1 "
         "AND " +
             valve + " AND (S." + R + "<>0)" + " AND (E." + R + "<>0)" + " ORDER BY E.SERIESID",
         true},
        {"SELECT DISTINCT(E.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID FROM "
         "SERIES AS S,M_EJ AS E WHERE S.SERIESID = E.SERIESID AND E.System_Cat=2  AND (S." +
             R + "<>0)" + " AND (E." + R + "<>0)" + " ORDER BY E.SERIESID",
         true},
        {"SELECT DISTINCT(V.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID FROM "
         "SERIES AS S,M_VA AS V WHERE S.SERIESID = V.SERIESID AND (Port=2 OR Port=3) AND USE=0  "
         "AND (S." +
             R + "<>0)" + " AND (V." + R + "<>0)" + " ORDER BY V.SERIESID",
         true},
        {"SELECT DISTINCT(V.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID FROM "
         "SERIES AS S,M_SPECON AS V WHERE S.SERIESID = V.SERIESID  AND (S." +
             R + "<>0)" + " AND (V." + R + "<>0)" + " ORDER BY V.SERIESID",
         true},
        {"SELECT ID,M_Name,PAD_S FROM M_PT WHERE SERIESID ='" + pad + "'" + " AND BUFFER=0" +
             " ORDER BY PAD_S ASC",
         true},
        {"SELECT ID,M_Name FROM M_Tube WHERE SERIESID ='" + tube + "'", true},
        {"SELECT ID,M_Name,M_Name1,Stand_Pressure,Flow_Type FROM M_EJ AS E WHERE SERIESID='" + ej +
             "'" + " AND E.System_Cat=1 " + " AND Flow_Type='S'" + " " + " AND Stand_Pressure=" +
             SqlNumber(0.5) + " AND E.Type=1" + " AND " + valve + " ORDER BY id",
         false},
        {"SELECT ID,M_Name,M_Name1,Stand_Pressure,Flow_Type FROM M_EJ AS E WHERE SERIESID='" + ej +
             "'" + " AND E.System_Cat=1 " + "" + " " + "" + " AND E.Type=1" + " ORDER BY id",
         true},
        {"SELECT ID,M_Name,M_Name1,Stand_Pressure,Flow_Type FROM M_EJ AS E WHERE SERIESID='" +
             unit + "'" + " AND E.System_Cat=2 ORDER BY ID",
         true},
        {"SELECT ID,M_Name,C1to2 FROM M_VA WHERE USE=0 AND (Port=2 OR Port=3) AND SeriesID='" + va +
             "'" + " ORDER BY C1to2 ASC",
         true},
        {"SELECT ID,M_Name,C1to2 FROM M_SPECON WHERE SERIESID ='" + sp + "'" +
             " ORDER BY C1to2 ASC",
         true},
        {"SELECT * FROM M_VA WHERE " + R + "<>0" + " ORDER BY C1to2 ASC", true},
        {"SELECT DISTINCT(V.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID FROM "
         "SERIES AS S,M_VA AS V WHERE (S.SERIESID = V.SERIESID)" +
             QString(" AND (V.SERIESID = ") + "'" + va + "'" + " " + " OR V.SERIESID = " + "'" +
             sp + "'" + " " + ") ORDER BY V.SERIESID",
         true},
        {"SELECT * FROM M_VA WHERE SERIESID= '" + va + "'" + " ORDER BY C1to2 ASC", true},
        {"SELECT ID,M_Name,C1to2 FROM M_VA WHERE SERIESID ='" + va + "'" + " AND (ID=" + vaId +
             " OR ID=" + vaId2 + ") ORDER BY ID ASC",
         true},
        // leakage reference
        {"SELECT * FROM Material WHERE SK_PAD='" + mat + "'" + " AND SHAPE_Type=" + "0" +
             " AND MATERIA_Type=" + "1" + " AND PRESSTURE='LOW'",
         true},
        {"SELECT * FROM Material WHERE SK_PAD='" + mat + "'" + " AND SHAPE_Type=" + "1" +
             " AND MATERIA_Type=" + "2" + " AND PRESSTURE='HIGH'",
         true},
    };
    // ASSERT stops at the first statement the engine refuses and prints the statement with
    // LastError. Rows are checked only where rows is true, and QComm is closed after each
    // statement.
    for (const Statement& s : statements) {
        ASSERT_TRUE(dm.OpenQuery(s.sql)) << qPrintable(s.sql) << "\n" << qPrintable(dm.LastError);
        if (s.rows) {
            EXPECT_FALSE(dm.QComm.IsEmpty()) << "no row for: " << qPrintable(s.sql);
        }
        dm.QComm.Close();
    }
    // The data packets of the unit manager and the settings dialog.
    TDataPacket packet;
    // The packet fetch must succeed and must not come back empty.
    EXPECT_TRUE(dm.FetchDataPacket("Select * from UnitSchemeDetail", packet));
    EXPECT_FALSE(packet.IsEmpty());
}

}  // namespace

namespace {

// The selection pages build their statements in one place: each builds the text above, and a
// value from outside stays a value.
TEST(SelectionStatements, BuildTheTextsTheCatalogueRuns) {
    using namespace zelt::sql;
    // Each builder's output is compared with its exact text, then fetched from the development
    // catalogue to show that the text runs.
    const QString R = "ASIA";
    // The filter is unprefixed; EjectorSeries adds the E. prefix itself, as its expected text
    // shows.
    const QString filter = "ID=3 OR ID=7";
    const struct {
        QString built, text;
    } cases[] = {
        {SeriesNote("ZPM"), "SELECT ID,SERIES_Note FROM SERIES WHERE SERIESID ='ZPM'"},
        {PadSeries(R, true, 12.5),
         "SELECT DISTINCT(P.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,"
         "S.ASIA AS ASIA FROM SERIES AS S,M_PT AS P WHERE (S.SERIESID = P.SERIESID) AND "
         "(P.PAD_S>=12.5) AND (S.ASIA<>0) ORDER BY S.ASIA ASC"},
        {PadModels("ZPM", true, R, false, 0),
         "SELECT ID,M_NAME,PAD_S FROM M_PT WHERE SERIESID ='ZPM' AND BUFFER=1 AND ASIA<>0 "
         "ORDER BY PAD_S ASC"},
        {TubeModels("ZTU", R),
         "SELECT * FROM M_Tube WHERE SERIESID='ZTU' AND ASIA<>0 ORDER BY DIAMETER_IN ASC"},
        {FeasibleEjectors("1", "(Valve_V2=1 or Valve_V2=2)", R),
         "SELECT ID,SERIESID,Max_pressure,Max_flow,P1,Q1,N,Stand_Pressure,Flow_Type FROM M_EJ "
         "WHERE System_Cat=1 AND Type=1 AND (Valve_V2=1 or Valve_V2=2) AND ASIA<>0 AND "
         "SERIESID<>'' ORDER BY ID"},
        {EjectorSet("ID IN (3,7)"),
         "SELECT ID,SERIESID,Stand_Pressure,Flow_Type FROM M_EJ WHERE ID IN (3,7) ORDER BY ID"},
        {EjectorSeries(R, filter, true),
         "SELECT DISTINCT(E.SERIESID) AS SERIESID,S.SERIES_NAME AS SERIES_NAME,S.ID AS ID,"
         "S.ASIA AS ASIA FROM SERIES AS S,M_EJ AS E WHERE S.SERIESID = E.SERIESID  AND "
         "(E.ID=3 OR E.ID=7) AND E.Flow_Type='S' AND (S.ASIA<>0) ORDER BY S.ASIA ASC"},
        {EjectorChoice(filter, "ZES", false, 0.45, 9.5, R),
         "SELECT * FROM M_EJ WHERE (ID=3 OR ID=7) AND SeriesID='ZES' AND Flow_Type='L'AND "
         "stand_pressure=0.45 AND Max_flow>=9.5 AND ASIA<>0 ORDER BY Nozzle_Diameter ASC"},
        {VacuumUnits("ZVU", R),
         "SELECT * FROM M_EJ WHERE SeriesID='ZVU' AND ASIA<>0 AND System_Cat=2 ORDER BY Sup_C ASC"},
        {AllValves(R), "SELECT * FROM M_VA  WHERE ASIA<>0 ORDER BY C1to2 ASC"},
        {BreakValveModel(0.5, "ZVS", R),
         "SELECT * FROM M_VA WHERE USE=0 AND C1to2>=0.5 AND SeriesID='ZVS' AND ASIA<>0 ORDER BY "
         "C1to2 ASC"},
        // Outside values: a quote stays inside the text, a key that is no number is NULL, and
        // an ejector filter that is not the circuit table's is left out.
        {SeriesPicture("X' OR '1'='1"),
         "SELECT SERIES_PIC FROM SERIES WHERE SERIESID ='X'' OR ''1''=''1'"},
        {PadArea("1; DROP TABLE M_PT"), "SELECT PAD_S FROM M_PT WHERE ID =NULL"},
        {FeasibleEjectors("1 OR 1=1", "Valve_V2=1; DELETE FROM M_EJ", R),
         "SELECT ID,SERIESID,Max_pressure,Max_flow,P1,Q1,N,Stand_Pressure,Flow_Type FROM M_EJ "
         "WHERE System_Cat=1 AND Type=NULL AND ASIA<>0 AND SERIESID<>'' ORDER BY ID"},
    };
    // The fetch only has to succeed. Rows are not checked, because these keys are made up and need
    // not exist.
    TDMComm dm;
    ASSERT_TRUE(dm.ConnectTo(zelt::test::BuiltCatalogue()));
    for (const auto& c : cases) {
        // Some traced values: PadModels with true gives BUFFER=1. EjectorChoice with false gives
        // Flow_Type='L', while EjectorSeries with true gives 'S'. In SeriesPicture each quote is
        // doubled.
        EXPECT_EQ(c.built, c.text);
        zelt::TDataSet ds;
        EXPECT_TRUE(dm.FetchDataPacket(c.built, ds)) << c.built.toStdString();
    }
}

}  // namespace
