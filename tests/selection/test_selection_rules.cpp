// The selection rules of the device pages on small catalogues made for each case.

#include "calc/UCalcFormula.h"
#include "catalogue/UDMComm.h"
#include "selection/UEjectorSelection.h"
#include "selection/UHandOff.h"
#include "selection/UPadSelection.h"
#include "selection/UPicker.h"
#include "selection/USelectionSql.h"
#include "selection/UTubeSelection.h"
#include "selection/UValveSelection.h"
#include "support/FixtureCatalogue.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace zelt;

namespace {

// A catalogue of the rows a case gives, and the selection's objects around it, region ASIA.
class SelectionRules : public ::testing::Test {
protected:
    void Catalogue(const QByteArray& rows) {
        const QString file = dir.filePath(QStringLiteral("c%1.mdb").arg(++files));
        const QString error = test::MakeCatalogue(file, rows);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_TRUE(dm.ConnectTo(file)) << dm.LastError.toStdString();
    }
    void Set(const char* button, double value) {
        conditions[QLatin1String(button)].CurNum = value;
        conditions[QLatin1String(button)].Text = QString::number(value);
    }
    TSelectionContext X() { return {state, conditions, input, output, chart, trace, dm, nullptr}; }
    // Series A with `count` standard ejectors of 0.5 MPa and the flow and nozzle of each ID,
    // every one of them feasible for one pad at 50 kPa; the check is run.
    void FeasibleSeriesA(int count, const std::function<double(int)>& flow,
                         const std::function<double(int)>& nozzle) {
        QByteArray rows =
            "INSERT INTO SERIES (ID,SERIESID,ASIA) VALUES (1,'A',1);\n"
            "INSERT INTO M_EJ (ID,SERIESID,M_Name,System_Cat,Type,Flow_Type,"
            "Max_pressure,Max_flow,Stand_Pressure,N,Nozzle_Diameter,ASIA) VALUES ";
        for (int id = 1; id <= count; ++id)
            rows += QStringLiteral("%1(%2,'A','A-%2',1,2,'S',-90,%3,0.5,1,%4,1)")
                        .arg(id > 1 ? "," : "")
                        .arg(id)
                        .arg(flow(id))
                        .arg(nozzle(id))
                        .toUtf8();
        Catalogue(rows + ";");
        state.PadCount = 1;
        Set("Btngongjianxielouliang", 0.1);
        state.EJ_Type = "2";
        state.RequiredVacuum = 50;
        TSelectionContext x = X();
        ASSERT_EQ(FeasibilityCheck(x), TFeasibility::Found);
    }

    QTemporaryDir dir;
    int files = 0;
    TDMComm dm;
    TSelectionState state;
    TConditions conditions;
    CalcInput input;
    CalcOutput output;
    CalcChart chart;
    CalcTrace trace;

    void SetUp() override { state.RegionColumn = QStringLiteral("ASIA"); }
};

TEST_F(SelectionRules, PadSeriesAndModelsForTheAreaNeeded) {
    Catalogue(R"(
        INSERT INTO SERIES (ID,SERIESID,SERIES_NAME,SERIES_PIC,ASIA) VALUES
          (1,'SMALL','small',NULL,1), (2,'BIG','big',NULL,2), (3,'GONE','gone',NULL,0);
        INSERT INTO M_PT (ID,SERIESID,M_NAME,PAD_S,BUFFER,ASIA) VALUES
          (1,'SMALL','S-10',78.5,1,1), (2,'SMALL','S-20',314,1,1),
          (3,'BIG','B-25',490,1,1), (4,'BIG','B-32',804,1,1), (5,'BIG','B-40',1256,1,1),
          (6,'BIG','B-25N',490,0,1), (7,'BIG','B-50',1963,1,0), (8,'GONE','G-99',9999,1,1);
    )");
    // -60 kPa, 1 kg, safety factor 4, 2 pads: 326.67 mm² a pad.
    Set("BtnZhenKongYaLi", -60);
    Set("Btngongjianzhiliang", 1);
    Set("BtnAnquanlv", 4);
    Set("Btnxipanshuliang", 2);
    TSelectionContext x = X();
    EXPECT_NEAR(CalcPadAreaNeeded(x), 326.6667, 1e-4);
    EXPECT_DOUBLE_EQ(state.SpecifiedVacuum, 60);

    TGridFill series = FillPadSeries(x);
    EXPECT_EQ(series.Keys, QStringList{"BIG"});
    EXPECT_EQ(series.Select, 0);
    EXPECT_EQ(input.PT_Series_ID, "BIG");
    TGridFill models = FillPadModels(x, "BIG");
    EXPECT_EQ(models.Cells, QStringList{"B-25"});  // the smallest adequate pad only
    EXPECT_EQ(models.Select, 1);

    // The specified form lists every series with pads and the buffer kind's models in order.
    state.AutoSelect = false;
    input.PT_Series_ID = "SMALL";
    series = FillPadSeries(x);
    EXPECT_EQ(series.Keys, (QStringList{"SMALL", "BIG"}));
    EXPECT_EQ(series.Select, 0);
    models = FillPadModels(x, "BIG");
    EXPECT_EQ(models.Cells, (QStringList{"B-25", "B-32", "B-40"}));
    EXPECT_EQ(models.Cells2.first(), "490");
    state.Buffer = false;
    EXPECT_EQ(FillPadModels(x, "BIG").Cells, QStringList{"B-25N"});

    // A record being restored keeps the grids' rows.
    state.Restoring = true;
    EXPECT_EQ(FillPadSeries(x).Select, -1);
    EXPECT_EQ(FillPadModels(x, "BIG").Select, -1);
}

TEST_F(SelectionRules, PadNextChecksTheVacuumSource) {
    Catalogue(R"(
        INSERT INTO SERIES (ID,SERIESID,ASIA) VALUES (1,'P',1), (2,'E',1);
        INSERT INTO M_PT (ID,SERIESID,M_NAME,PAD_S,BUFFER,ASIA,EUROPE) VALUES
          (1,'P','P-20',314,1,1,1);
        INSERT INTO M_EJ (ID,SERIESID,M_Name,System_Cat,Type,Valve_V2,Max_pressure,Max_flow,N,ASIA)
          VALUES (1,'E','E-1',1,2,NULL,-90,40,1,1);
    )");
    Set("Btngongjianzhiliang", 1);
    Set("BtnAnquanlv", 4);
    Set("Btnxipanshuliang", 2);
    Set("Btngongjianxielouliang", 5);
    Set("BtnZhenKongPengYaLi", -80);
    state.EJ_Type = "2";
    state.PTSeriesList = {"P"};  // as the series grid lists it
    TSelectionContext x = X();
    struct Case {
        int systemCat;
        bool automatic;
        double vacuum;         // entered required vacuum (automatic form)
        const char* expected;  // "go", "" (stay without a message) or the warning
    } cases[] = {
        {2, true, -67.5, "go"},                           // 90 − 90/40 · 10 = 67.5 kPa reached
        {2, true, -68, "MSG002"},   {2, false, 0, "go"},  // 2 pads of 314 mm² need 62.4 kPa
        {4, true, -80, "go"},                             // the pump's −80 kPa serves exactly 80
        {4, true, -80.5, "MSG004"}, {3, false, 0, "go"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.systemCat) + " " + std::to_string(c.vacuum));
        input.System_Cat = c.systemCat;
        state.AutoSelect = c.automatic;
        Set("BtnZhenKongYaLi", c.vacuum);
        FillPadModels(x, "P");
        const TStepResult r = PadNext(x, 1);
        if (QString(c.expected) == "go") {
            EXPECT_EQ(r.Page, pgTube);
        } else {
            EXPECT_FALSE(r.Go());
            EXPECT_EQ(r.MessageKey, c.expected);
        }
    }
    EXPECT_EQ(input.PT_ID, "1");
    EXPECT_DOUBLE_EQ(state.PadArea, 314);
    // The specified form with a pad too small for the ejector, and for the pump.
    Set("Btngongjianzhiliang", 3);
    state.AutoSelect = false;
    FillPadModels(x, "P");
    input.System_Cat = 2;
    EXPECT_EQ(PadNext(x, 1).MessageKey, "MSG001");
    input.System_Cat = 4;
    EXPECT_EQ(PadNext(x, 1).MessageKey, "MSG003");
    // A circuit whose ejector type the catalogue does not have stays without a word.
    input.System_Cat = 1;
    state.EJ_Type = "1";
    const TStepResult none = PadNext(x, 1);
    EXPECT_FALSE(none.Go());
    EXPECT_TRUE(none.MessageKey.isEmpty());
    // No model to go on with.
    FillPadModels(x, "NONE");
    EXPECT_EQ(PadNext(x, 1).MessageKey, "MSGNOPADMODEL");
    // No series listed in the region (its pad is): the series chosen before offers no model.
    state.RegionColumn = "EUROPE";
    for (bool automatic : {true, false}) {
        state.AutoSelect = automatic;
        input.PT_Series_ID = "P";
        EXPECT_TRUE(FillPadSeries(x).Keys.isEmpty());
        EXPECT_TRUE(FillPadModels(x, "P").Keys.isEmpty());
        EXPECT_EQ(PadNext(x, 1).MessageKey, "MSGNOPADMODEL");
    }
}

TEST_F(SelectionRules, TheThinnestTubeThatCarriesTheFlow) {
    Catalogue(R"(
        INSERT INTO SERIES (ID,SERIESID,ASIA) VALUES (1,'T',1);
        INSERT INTO M_Tube (ID,SERIESID,M_Name,DIAMETER_IN,ASIA) VALUES
          (1,'T','T-2',2,1), (2,'T','T-25',2.5,1), (3,'T','T-4',4,1);
    )");
    Set("BtnTubeLength", 5);
    Set("Btnyingdashijian", 1);
    Set("Btnxipanshuliang", 2);
    Set("Btngongjianxielouliang", 0.1);
    TSelectionContext x = X();
    const TGridFill series = FillTubeSeries(x);
    EXPECT_EQ(series.Keys, QStringList{"T"});
    EXPECT_EQ(input.Tube_Series_ID, "T");
    input.System_Cat = 2;
    EXPECT_EQ(TubeNext(x).Page, pgEJ);
    EXPECT_EQ(input.Tube_ID, "2");
    EXPECT_NEAR(state.Tube_QMax, 9.2313, 1e-4);
    EXPECT_NEAR(input.V, 0.024531, 1e-6);
    EXPECT_NEAR(12 * input.Se, 10.633, 1e-3);
    input.System_Cat = 4;
    EXPECT_EQ(TubeNext(x).Page, pgVa);
    // A long tube makes every diameter fail.
    Set("BtnTubeLength", 200);
    EXPECT_EQ(TubeNext(x).MessageKey, "MSG005");
}

const QByteArray kEjectors = R"(
    INSERT INTO SERIES (ID,SERIESID,ASIA) VALUES (1,'A',1), (2,'B',2);
    INSERT INTO M_EJ (ID,SERIESID,M_Name,System_Cat,Type,Flow_Type,Max_pressure,Max_flow,
                      Stand_Pressure,N,Nozzle_Diameter,ASIA) VALUES
      (1,'A','A-07',1,2,'S',-90,20,0.5,1,0.7,1),
      (2,'A','A-10',1,2,'S',-90,40,0.5,1,1.0,1),
      (3,'A','A-05',1,2,'S',-90,30,0.4,1,0.5,1),
      (4,'A','A-10L',1,2,'L',-76,75,0.5,1,1.0,1),
      (5,'B','B-3',1,2,'S',-90,40,0.45,3,1.0,1),
      (6,'B','B-10',1,1,'S',-90,40,0.45,1,1.0,1);
)";

TEST_F(SelectionRules, FeasibleEjectorsTheirSeriesAndOptions) {
    Catalogue(kEjectors);
    state.PadCount = 2;
    Set("Btngongjianxielouliang", 5);
    state.EJ_Type = "2";
    input.System_Cat = 2;
    TSelectionContext x = X();
    // Row 5 has a characteristic of three segments: skipped.
    state.RequiredVacuum = 67.5;
    ASSERT_EQ(FeasibilityCheck(x), TFeasibility::Found);
    EXPECT_EQ(state.FeasibleEjectorFilter, "ID IN (2)");  // 90 − 90/40 · 10
    state.RequiredVacuum = 68;
    EXPECT_EQ(FeasibilityCheck(x), TFeasibility::None);
    state.EJ_Type = "7";  // no such type: no ejectors at all
    EXPECT_EQ(FeasibilityCheck(x), TFeasibility::NoEjectors);

    state.EJ_Type = "2";
    state.RequiredVacuum = 50;
    ASSERT_EQ(FeasibilityCheck(x), TFeasibility::Found);
    const TGridFill series = FillEjectorSeries(x);
    EXPECT_EQ(series.Keys, QStringList{"A"});
    EXPECT_EQ(input.EJ_Series_ID, "A");
    UpdateEjectorOptions(x, "A");
    const TEjectorOptions& o = state.Ejector;
    EXPECT_FALSE(o.PressureEnabled[0]);
    EXPECT_TRUE(o.PressureEnabled[1]);
    EXPECT_FALSE(o.PressureEnabled[2]);
    EXPECT_TRUE(o.PressureEnabled[3]);
    EXPECT_EQ(o.Pressure, 1);  // the lowest pressure offered: 0.4 MPa
    EXPECT_DOUBLE_EQ(StandardSupplyPressure(o), 0.4);
    EXPECT_TRUE(o.StandardEnabled);
    EXPECT_TRUE(o.LargeEnabled);
    // A series offering no pressure checks none: 0.35 MPa.
    UpdateEjectorOptions(x, "B");
    EXPECT_EQ(o.Pressure, -1);
    EXPECT_DOUBLE_EQ(StandardSupplyPressure(o), 0.35);
    EXPECT_FALSE(o.StandardEnabled);
}

// Runs that share their answers (the exploration) make a feasibility check once for the same
// statement and figures and take its outcome after: the same filter, rows and verdict, and what
// each series offers. Other figures make the check anew.
TEST_F(SelectionRules, FeasibilityChecksKeptForRunsThatShareThem) {
    struct TKeeping : TSelectionData {
        TDMComm& DM;
        QHash<QString, TFeasibleEjectors> Kept;
        int Checks = 0;
        explicit TKeeping(TDMComm& dm) : DM(dm) {}
        bool Fetch(const QString& sql, TDataSet& out) override {
            return DM.FetchDataPacket(sql, out);
        }
        bool KeptFeasibility(const QString& key, TFeasibleEjectors& found) override {
            if (!Kept.contains(key)) return false;
            found = Kept[key];
            return true;
        }
        void KeepFeasibility(const QString& key, const TFeasibleEjectors& found) override {
            ++Checks;
            Kept.insert(key, found);
        }
    };
    Catalogue(kEjectors);
    TKeeping keeping(dm);
    state.PadCount = 2;
    Set("Btngongjianxielouliang", 5);
    state.EJ_Type = "2";
    input.System_Cat = 2;
    TSelectionContext x = X();
    x.Data = &keeping;
    state.RequiredVacuum = 50;
    ASSERT_EQ(FeasibilityCheck(x), TFeasibility::Found);
    EXPECT_EQ(keeping.Checks, 1);
    const QString filter = state.FeasibleEjectorFilter;
    const int rows = state.FeasibleEjectors.RecordCount();
    ASSERT_TRUE(state.FeasibleOffers);
    TEjectorOptions offered;
    state.FeasibleOffers->Apply("A", offered);
    EXPECT_EQ(offered.Pressure, 1);

    for (int again = 0; again < 2; ++again) {
        state.FeasibleEjectorFilter = "ID IN (99)";
        state.FeasibleEjectors = TDataSet();
        state.FeasibleOffers.reset();
        ASSERT_EQ(FeasibilityCheck(x), TFeasibility::Found);
        EXPECT_EQ(keeping.Checks, 1);
        EXPECT_EQ(state.FeasibleEjectorFilter, filter);
        EXPECT_EQ(state.FeasibleEjectors.RecordCount(), rows);
        EXPECT_TRUE(state.FeasibleOffers);
    }
    state.RequiredVacuum = 68;  // beyond every ejector: checked anew
    EXPECT_EQ(FeasibilityCheck(x), TFeasibility::None);
    EXPECT_EQ(state.FeasibleEjectorFilter, "");
    EXPECT_EQ(FeasibilityCheck(x), TFeasibility::None);
    EXPECT_EQ(keeping.Checks, 2);
    state.RequiredVacuum = 67.5;
    Set("Btngongjianxielouliang", 4);  // less leakage: A-10 and A-10L reach it
    ASSERT_EQ(FeasibilityCheck(x), TFeasibility::Found);
    EXPECT_EQ(keeping.Checks, 3);
    EXPECT_EQ(state.FeasibleEjectorFilter, "ID IN (2,4)");
}

// The options of every series read in one pass are those each series' own pass gives, whatever
// the type checked before, for series interleaved with others, rows without a pressure, a
// pressure that is no standard one and a series with no rows.
TEST_F(SelectionRules, EjectorOffersOfEverySeriesAtOnce) {
    Catalogue(R"(
        INSERT INTO SERIES (ID,SERIESID,ASIA) VALUES (1,'A',1), (2,'B',1), (3,'C',1);
        INSERT INTO M_EJ (ID,SERIESID,M_Name,System_Cat,Type,Flow_Type,Max_pressure,Max_flow,
                          Stand_Pressure,N,Nozzle_Diameter,ASIA) VALUES
          (1,'A','A-1',1,2,'S',-90,20,0.5,1,0.7,1),
          (2,'B','B-1',1,2,'L',-90,40,0.35,1,1.0,1),
          (3,'A','A-2',1,2,'L',-90,30,0.4,1,0.5,1),
          (4,'B','B-2',1,2,'S',-90,75,NULL,1,1.0,1),
          (5,'C','C-1',1,2,'S',-90,40,0.6,1,1.0,1),
          (6,'A','A-3',1,2,'S',-90,40,0.45,1,1.0,1);
    )");
    TDataSet rows;
    ASSERT_TRUE(dm.FetchDataPacket(
        "SELECT ID,SeriesID,Stand_Pressure,Flow_Type FROM M_EJ ORDER BY ID", rows));
    const TEjectorOffers offers(rows);
    for (const char* series : {"A", "B", "C", "D"})
        for (const bool standardFlow : {true, false}) {
            SCOPED_TRACE(std::string(series) + (standardFlow ? " standard" : " large"));
            TEjectorOptions one, all;
            one.StandardFlow = all.StandardFlow = standardFlow;
            const QString key = QLatin1String(series);
            EjectorOptionsFromRows(rows, &key, one);
            offers.Apply(key, all);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(all.PressureEnabled[i], one.PressureEnabled[i]);
            EXPECT_EQ(all.Pressure, one.Pressure);
            EXPECT_EQ(all.StandardEnabled, one.StandardEnabled);
            EXPECT_EQ(all.LargeEnabled, one.LargeEnabled);
            EXPECT_EQ(all.StandardFlow, one.StandardFlow);
        }
    TEjectorOptions a;
    offers.Apply("A", a);
    EXPECT_EQ(a.Pressure, 1);  // 0.4, 0.45 and 0.5 offered
    EXPECT_FALSE(a.PressureEnabled[0]);
    EXPECT_TRUE(a.PressureEnabled[2]);
    EXPECT_TRUE(a.StandardEnabled && a.LargeEnabled);
    TEjectorOptions c;
    c.StandardFlow = false;
    offers.Apply("C", c);  // 0.6 MPa is no standard pressure; no large type: standard checked
    EXPECT_EQ(c.Pressure, -1);
    EXPECT_TRUE(c.StandardFlow);
}

// The ejector statements as the catalogue is asked them: the series quoted, the flow type and
// the figures written as the statements write numbers.
TEST(EjectorStatements, WrittenAsTheCatalogueIsAsked) {
    const QString filter = QStringLiteral("ID IN (1,2,3)");
    EXPECT_EQ(
        sql::EjectorChoice(filter, QStringLiteral("O'K"), true, 0.45, 12.5, QStringLiteral("ASIA")),
        "SELECT * FROM M_EJ WHERE (ID IN (1,2,3)) AND SeriesID='O''K' AND Flow_Type='S'AND "
        "stand_pressure=0.45 AND Max_flow>=12.5 AND ASIA<>0 ORDER BY Nozzle_Diameter ASC");
    EXPECT_EQ(
        sql::EjectorLargest(filter, QStringLiteral("ZEC"), false, 0.5, QStringLiteral("EUROPE")),
        "SELECT * FROM M_EJ WHERE (ID IN (1,2,3)) AND SeriesID='ZEC' AND Flow_Type='L'AND "
        "stand_pressure=0.5 AND EUROPE<>0 ORDER BY Max_flow DESC");
}

// A large catalogue: more feasible ejectors than the engine takes terms in one expression.
TEST_F(SelectionRules, ThousandsOfFeasibleEjectors) {
    input.System_Cat = 1;
    ASSERT_NO_FATAL_FAILURE(FeasibleSeriesA(
        1500, [](int) { return 40.0; }, [](int) { return 1.0; }));
    EXPECT_EQ(state.FeasibleEjectors.RecordCount(), 1500);
    TSelectionContext x = X();
    const TGridFill series = FillEjectorSeries(x);
    EXPECT_EQ(series.Keys, QStringList{"A"});
}

// Beyond a hundred feasible ejectors the list goes to the engine as one string: the choices made
// from it are those made from the list written out, the smallest nozzle and the largest flow.
TEST_F(SelectionRules, ALongListOfFeasibleEjectorsChoosesAsTheListWrittenOut) {
    input.System_Cat = 2;
    ASSERT_NO_FATAL_FAILURE(FeasibleSeriesA(
        150, [](int id) { return 20.0 + id % 37; },
        [](int id) { return 0.5 + (id * 7 % 150) / 100.0; }));
    TSelectionContext x = X();
    const QString asOneString = state.FeasibleEjectorFilter;
    EXPECT_TRUE(asOneString.startsWith("ID IN (SELECT value FROM json_each('[1,2,3,"))
        << asOneString.left(60).toStdString();
    QStringList ids;
    for (int id = 1; id <= 150; ++id) ids << QString::number(id);
    const QString writtenOut = "ID IN (" + ids.join(',') + ")";
    input.EJ_Series_ID = "A";
    state.Ejector.Pressure = 3;  // 0.5 MPa
    for (const double flow : {21.0, 55.0, 100.0}) {
        SCOPED_TRACE(flow);
        state.Tube_QMax = flow;
        std::string chosen[2];
        int count[2] = {0, 0};
        for (int form = 0; form < 2; ++form) {
            state.FeasibleEjectorFilter = form == 0 ? asOneString : writtenOut;
            if (PickEjector(x) != TEjectorPick::Chosen) {
                ASSERT_TRUE(PickSeveralEjectors(x));
            }
            chosen[form] = input.EJ_ID;
            count[form] = input.EJ_n;
        }
        EXPECT_EQ(chosen[0], chosen[1]);
        EXPECT_EQ(count[0], count[1]);
    }
}

TEST_F(SelectionRules, TheSmallestNozzleOrSeveralOfTheLargest) {
    Catalogue(kEjectors);
    state.PadCount = 1;
    Set("Btngongjianxielouliang", 0.1);
    state.EJ_Type = "2";
    state.RequiredVacuum = 50;
    input.System_Cat = 2;
    TSelectionContext x = X();
    ASSERT_EQ(FeasibilityCheck(x), TFeasibility::Found);
    input.EJ_Series_ID = "A";
    state.Ejector.Pressure = 3;  // 0.5 MPa
    state.Tube_QMax = 15;
    EXPECT_EQ(PickEjector(x), TEjectorPick::Chosen);
    EXPECT_EQ(input.EJ_ID, "1");  // 0.7 mm delivers 20 L/min
    EXPECT_DOUBLE_EQ(state.NozzleDiameter, 0.7);
    EXPECT_EQ(input.EJ_n, 1);
    state.Tube_QMax = 100;
    EXPECT_EQ(PickEjector(x), TEjectorPick::NeedsSeveral);
    ASSERT_TRUE(PickSeveralEjectors(x));
    EXPECT_EQ(input.EJ_ID, "2");  // the largest standard one: 40 L/min
    EXPECT_EQ(input.EJ_n, 3);
    state.Tube_QMax = 80;
    ASSERT_TRUE(PickSeveralEjectors(x));
    EXPECT_EQ(input.EJ_n, 2);
    // Nothing of the flow type and pressure: nothing changes.
    state.Ejector.Pressure = 0;
    input.EJ_ID = "2";
    EXPECT_FALSE(PickSeveralEjectors(x));
    EXPECT_EQ(input.EJ_ID, "2");
    EXPECT_EQ(PageAfterEjector(1), pgResult);
    EXPECT_EQ(PageAfterEjector(2), pgVa);

    EXPECT_EQ(EjectorCountFor(40, 100), 3);
    EXPECT_EQ(EjectorCountFor(40, 80), 2);
    EXPECT_EQ(EjectorCountFor(40, 40), 1);
    EXPECT_EQ(EjectorCountFor(40, 0), 0);
    EXPECT_EQ(EjectorCountFor(0.1, 0.3), 3);
}

const QByteArray kValves = R"(
    INSERT INTO SERIES (ID,SERIESID,SERIES_NAME,ASIA) VALUES
      (1,'V2P','two-port',1), (2,'V3P','three-port',2), (3,'VR','release',3), (4,'TH','throttle',4);
    INSERT INTO M_VA (ID,SERIESID,M_Name,Port,USE,C1to2,C2to3,ASIA) VALUES
      (1,'V2P','V2P-1',2,0,0.3,NULL,1), (2,'V2P','V2P-2',2,0,0.6,NULL,1),
      (3,'V3P','V3P-1',3,0,0.471,0.4,1), (4,'V3P','V3P-2',3,0,1.2,1.0,1),
      (5,'VR','VR-1',3,1,0.8,0.6,1), (6,'VR','VR-2',3,2,0.8,0.6,1);
    INSERT INTO M_SPECON (ID,SERIESID,M_Name,C1to2,ASIA) VALUES
      (1,'TH','TH-1',0.3,1), (2,'TH','TH-2',0.9,1);
)";

TEST_F(SelectionRules, ValveSeriesByTheConductanceEachMustPass) {
    Catalogue(kValves);
    TSelectionContext x = X();
    // A 1.0 mm nozzle in circuit "3": supply, break and throttle need 0.471; exactly 0.471 will do.
    input.CircuitNum = "3";
    state.NozzleDiameter = 1.0;
    state.Tube_QMax = 15;
    TValveSeries v = SelectValveSeries(x);
    ASSERT_TRUE(v.Ok) << v.MessageKey.toStdString();
    EXPECT_DOUBLE_EQ(state.SupplyValveRequirement, 0.471);
    EXPECT_EQ(v.Supply.Keys, (QStringList{"V2P", "V3P"}));
    EXPECT_EQ(v.Break.Keys, (QStringList{"V2P", "V3P"}));
    EXPECT_EQ(v.Throttle.Keys, QStringList{"TH"});
    EXPECT_TRUE(v.Switch.Keys.isEmpty());
    EXPECT_EQ(input.SupplyValve_Series_ID, "V2P");
    input.SupplyValve_Series_ID = "V3P";
    TValveModels m = ResolveValveModels(x);
    EXPECT_EQ(m.Supply, "V3P-1");
    EXPECT_EQ(input.SupplyValve_ID, "3");
    EXPECT_EQ(m.Break, "V2P-2");
    EXPECT_EQ(m.Throttle, "TH-2");

    // Circuit "7" with 15 L/min: break and throttle need 0.5; a 2-port valve may switch.
    input.CircuitNum = "7";
    v = SelectValveSeries(x);
    ASSERT_TRUE(v.Ok);
    EXPECT_DOUBLE_EQ(state.BreakValveRequirement, 0.5);
    EXPECT_EQ(v.Switch.Keys, (QStringList{"V2P", "V3P"}));
    m = ResolveValveModels(x);
    EXPECT_EQ(m.Switch, "V2P-2");
    input.CircuitNum = "7b";  // 3 ports with use 0 or 1, on C2to3
    v = SelectValveSeries(x);
    EXPECT_EQ(v.Switch.Keys, (QStringList{"VR", "V3P"}));
    input.CircuitNum = "8b";
    EXPECT_EQ(SelectValveSeries(x).Switch.Keys, (QStringList{"VR", "V3P"}));
    input.CircuitNum = "9b";  // C1to2 against the nozzle
    EXPECT_EQ(SelectValveSeries(x).Switch.Keys, QStringList{"V3P"});
}

TEST_F(SelectionRules, EveryValveWarning) {
    Catalogue(kValves);
    TSelectionContext x = X();
    struct Case {
        const char* circuit;
        double nozzle, flow;
        const char* region;
        const char* key;
    } cases[] = {
        {"5", 2.0, 15, "ASIA", "MSG0076"},     // 1.884 for the supply valve
        {"3b", 1.0, 15, "EUROPE", "MSG0076"},  // no valve at all in the region
        {"8", 1.0, 45, "ASIA", "MSG0077"},     // 1.5 for the break valve
        {"8b", 1.0, 15, "EUROPE", "MSG0078"},  // the valve table has no row for the region
        {"9b", 5.0, 15, "ASIA", "MSG0078"},    // valves, but none can switch 11.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.circuit);
        input.CircuitNum = c.circuit;
        state.NozzleDiameter = c.nozzle;
        state.Tube_QMax = c.flow;
        state.RegionColumn = c.region;
        const TValveSeries v = SelectValveSeries(x);
        EXPECT_FALSE(v.Ok);
        EXPECT_EQ(v.MessageKey, c.key);
    }
    input.CircuitNum = "3";
    state.NozzleDiameter = 1.4;  // 0.923: supply and break pass, the throttle does not
    state.RegionColumn = "ASIA";
    EXPECT_EQ(SelectValveSeries(x).MessageKey, "MSG0079");
}

TEST_F(SelectionRules, ValvePageLayoutOfEveryCircuit) {
    EXPECT_EQ(ValvePageLayout("4").Fill, 1);
    const TValvePageLayout l = ValvePageLayout("7");
    EXPECT_EQ(l.Heights[0], 0);
    EXPECT_EQ(l.Heights[1], 186);
    EXPECT_EQ(l.Fill, 3);
    EXPECT_EQ(ValvePageLayout("5").Heights[0], 560);
    EXPECT_EQ(ValvePageLayout("1").Fill, -1);
}

}  // namespace

namespace {

// Vacuum units are tried through the calculation itself, so the development catalogue serves.
TEST(VacuumUnits, TheFirstUnitFasterThanWantedInOrderOfConductance) {
    TDMComm dm;
    ASSERT_TRUE(dm.ConnectTo(test::BuiltCatalogue()));
    TSelectionState state;
    state.RegionColumn = "ASIA";
    TConditions conditions;
    CalcInput input;
    CalcOutput output;
    CalcChart chart;
    CalcTrace trace;
    TSelectionContext x{state, conditions, input, output, chart, trace, dm, nullptr};
    auto set = [&](const char* button, double v) {
        conditions[button].CurNum = v;
        conditions[button].Text = QString::number(v);
    };
    set("Btnxipanshuliang", 2);
    set("Btngongjianzhiliang", 0.5);
    set("BtnGongYingYaLi", 0.3);
    set("BtnZhenKongPengYaLi", -80);
    set("BtnTubeLength", 1);
    set("Btngongjianxielouliang", 0.1);
    input.System_Cat = 3;
    input.CircuitNum = "6";
    input.PT_ID = "101";
    input.V = 0.02;
    input.Se = 3;
    input.EJ_Series_ID = "ZVM";

    // Slow enough for the smallest unit: it is taken although the larger ones are faster.
    set("Btnyingdashijian", 5);
    TUnitPick pick = PickVacuumUnit(x);
    ASSERT_TRUE(pick.Chosen) << pick.MessageKey.toStdString();
    EXPECT_EQ(input.EJ_ID, "211");
    // Faster than any unit of the series.
    set("Btnyingdashijian", 0.001);
    pick = PickVacuumUnit(x);
    EXPECT_FALSE(pick.Chosen);
    EXPECT_EQ(pick.MessageKey, "MSG008");
    // A leakage the unit cannot carry stops the search with the calculation's message.
    set("Btnyingdashijian", 5);
    set("Btngongjianxielouliang", 500);
    pick = PickVacuumUnit(x);
    EXPECT_FALSE(pick.Chosen);
    EXPECT_TRUE(pick.MessageKey == "QLError1" || pick.MessageKey == "QLError2")
        << pick.MessageKey.toStdString();
}

}  // namespace

namespace {

// The hand-off: the calculation input from the pages or the device fields.
TEST_F(SelectionRules, CalculationInputOfEitherMode) {
    Catalogue(R"(
        INSERT INTO SERIES (ID,SERIESID,ASIA) VALUES (1,'T',1);
        INSERT INTO M_Tube (ID,SERIESID,M_Name,DIAMETER_IN,ASIA) VALUES (1,'T','T-4',4,1);
    )");
    TSelectionContext x = X();
    Set("BtnGongYingYaLi", 0.3);
    Set("BtnZhenKongPengYaLi", -80);
    Set("Btngongjianzhiliang", 2);
    Set("BtnTubeLength", 3);
    Set("Btngongjianxielouliang", 0.5);
    conditions["Btnxipanshuliang"].Text = "4";
    state.Ejector.Pressure = 2;
    input.Se = 7;
    input.V = 0.1;
    input.UseVacuum = 50;  // a use vacuum of an earlier run does not carry over
    BuildCalcInput(x, true, 0.0);
    EXPECT_DOUBLE_EQ(input.BreakPressure, 0.3);
    EXPECT_DOUBLE_EQ(input.PumpPressure, 80);
    EXPECT_DOUBLE_EQ(input.UseVacuum, -1);
    EXPECT_DOUBLE_EQ(input.StandardSupplyPressure, 0.45);
    EXPECT_DOUBLE_EQ(input.TubeLength, 3);
    EXPECT_DOUBLE_EQ(input.LeakagePerPad, 0.5);
    EXPECT_DOUBLE_EQ(input.k, 1);
    EXPECT_DOUBLE_EQ(input.n, 4);
    EXPECT_DOUBLE_EQ(input.Se, 7);  // as the tube page left them
    EXPECT_DOUBLE_EQ(input.V, 0.1);

    // Calculation mode, the tube by model and length.
    Set("btnTubeLength_calc", 2);
    Set("btngongjianxielouliang_calc", 0.2);
    Set("btnjieliuVAKaidu", 50);
    Set("btnPTCount", 3);
    Set("btnEJCount", 2.7);
    input.Tube_ID = "1";
    BuildCalcInput(x, false, 0.4);
    EXPECT_DOUBLE_EQ(input.StandardSupplyPressure, 0.4);
    EXPECT_DOUBLE_EQ(input.k, 0.5);
    EXPECT_DOUBLE_EQ(input.n, 3);
    EXPECT_EQ(input.EJ_n, 2);
    EXPECT_DOUBLE_EQ(input.V, CalcTubeVolume(4, 2));
    EXPECT_DOUBLE_EQ(input.Se, CalcTubeEffectiveArea(4, 2));
    // By volume: the typed number scaled by its unit item, and 5 times the conductance.
    state.TubeByLength = false;
    Set("btnTubeYinSu_calc", 0.6);
    const struct {
        int item;
        double expected;
    } scales[] = {{0, 0.05}, {1, 50}, {2, 0.5}};
    for (const auto& c : scales) {
        conditions["btnTubeRongji_calc"].ItemIndex = c.item;
        conditions["btnTubeRongji_calc"].Text = "50";
        BuildCalcInput(x, false, 0.4);
        EXPECT_DOUBLE_EQ(input.V, c.expected) << c.item;
        EXPECT_DOUBLE_EQ(input.Se, 3);
    }
}

TEST_F(SelectionRules, AdviceOnTheResultAtItsLimits) {
    Catalogue(R"(
        INSERT INTO SERIES (ID,SERIESID,ASIA) VALUES (1,'E',1), (2,'V',1);
        INSERT INTO M_EJ (ID,SERIESID,M_Name,System_Cat,Type,Nozzle_Diameter,Stand_Pressure,ASIA)
          VALUES (1,'E','E-10',1,2,1.0,0.45,1);
        INSERT INTO M_VA (ID,SERIESID,M_Name,Port,USE,C1to2,ASIA) VALUES
          (1,'V','V-1',3,0,0.471,1), (2,'V','V-2',3,0,0.472,1);
    )");
    TSelectionContext x = X();
    input.EJ_ID = "1";
    input.CircuitNum = "3";
    EXPECT_DOUBLE_EQ(EjectorStandardPressure(x), 0.45);
    auto keys = [&](bool select, int attitude, double sf) {
        QStringList k;
        for (const CalcAdvice& a : ResultAdvice(x, select, attitude, sf))
            k << QString::fromStdString(a.Key);
        return k;
    };
    input.SupplyValve_ID = "2";  // 0.472 > 0.471: enough
    EXPECT_EQ(keys(true, 0, 1), QStringList{"MSGCaclResult1"});
    EXPECT_EQ(keys(true, 0, 4), QStringList{"MSGCaclResult2_1"});
    EXPECT_EQ(keys(true, 0, 4.01), QStringList{});
    EXPECT_EQ(keys(true, 1, 8), QStringList{"MSGCaclResult2_2"});
    EXPECT_EQ(keys(false, 0, 8), QStringList{"MSGCaclResult2_3"});
    EXPECT_EQ(keys(false, 0, 8.5), QStringList{});
    // A supply valve of exactly 0.471 · d² is still too small.
    input.SupplyValve_ID = "1";
    EXPECT_EQ(keys(false, 0, 9), QStringList{"MSGCaclResult3"});
    input.CircuitNum = "9";
    EXPECT_EQ(keys(false, 0, 9), QStringList{"MSGCaclResult4"});
    input.CircuitNum = "7";
    EXPECT_EQ(keys(false, 0, 9), QStringList{});

    // The device fields of the calculation mode.
    std::array<QString, 7> names = {"pad", "tube", "unit", "", "", "", ""};
    EXPECT_TRUE(DeviceNamesComplete("6", true, names));
    names[2].clear();
    EXPECT_FALSE(DeviceNamesComplete("6", true, names));
    names = {"pad", "", "", "", "V3", "V2", ""};
    EXPECT_TRUE(DeviceNamesComplete("8", false, names));  // the tube by volume needs no model
    EXPECT_FALSE(DeviceNamesComplete("8", true, names));
}

TEST_F(SelectionRules, ThePickersSeriesAndModels) {
    Catalogue(kValves + R"(
        INSERT INTO SERIES (ID,SERIESID,ASIA) VALUES (5,'P',1), (6,'E',1), (7,'U',1);
        INSERT INTO M_PT (ID,SERIESID,M_NAME,PAD_S,BUFFER,ASIA) VALUES
          (1,'P','P-20',314,1,1), (2,'P','P-10',78,1,0), (3,'P','P-20N',314,0,1);
        INSERT INTO M_EJ (ID,SERIESID,M_Name,M_Name1,System_Cat,Type,Valve_V2,Flow_Type,
                          Stand_Pressure,ASIA) VALUES
          (1,'E','E-05SB','E-05S',1,1,1,'S',0.5,1), (2,'E','E-04SB','E-04S',1,1,1,'S',0.4,1),
          (3,'U','U-2',NULL,2,2,NULL,NULL,NULL,1), (4,'U','U-1',NULL,2,2,NULL,NULL,NULL,1);
    )");
    TPickerRequest r;
    r.R = "ASIA";
    r.DeviceKind = dkPad;
    r.Series = "NOT THERE";
    TGridFill series = PickerSeries(dm, r, nullptr);
    EXPECT_EQ(series.Keys, QStringList{"P"});
    EXPECT_EQ(series.Select, 0);
    // The models of a series are listed whatever the region; the buffer kind filters.
    TPickerModels models = PickerModels(dm, r, "P", true, nullptr);
    EXPECT_EQ(models.Fill.Cells, (QStringList{"P-10", "P-20"}));
    EXPECT_EQ(models.Fill.Cells2.first(), "78");
    EXPECT_EQ(PickerModels(dm, r, "P", false, nullptr).Fill.Cells, QStringList{"P-20N"});
    r.Model = "1";
    EXPECT_EQ(PickerModels(dm, r, "P", true, nullptr).Fill.Select, 1);

    // Ejectors of circuit "2" are listed and returned by their name without break valve.
    r = {dkEjector, "2", 1, "1", "Valve_V2=1", "", "", "ASIA"};
    EXPECT_EQ(PickerSeries(dm, r, nullptr).Keys, QStringList{"E"});
    models = PickerModels(dm, r, "E", true, nullptr);
    EXPECT_EQ(models.Fill.Cells, (QStringList{"E-05S", "E-04S"}));
    TEjectorOptions o;
    EjectorOptionsFromRows(models.Rows, nullptr, o);
    EXPECT_EQ(o.Pressure, 1);  // 0.4 and 0.5 offered: 0.4 checked
    EXPECT_EQ(PickerModels(dm, r, "E", true, &o).Fill.Cells, QStringList{"E-04S"});
    // Vacuum units: every unit of the series in ID order.
    r = {dkEjector, "6", 3, "2", "", "", "", "ASIA"};
    EXPECT_EQ(PickerModels(dm, r, "U", true, nullptr).Fill.Cells, (QStringList{"U-2", "U-1"}));

    // Switch valves of "7b": 3 ports, use 0 or 1; the series by SERIESID.
    r = {dkSwitchValve, "7b", 4, "", "", "", "", "ASIA"};
    EXPECT_EQ(PickerSeries(dm, r, nullptr).Keys, (QStringList{"V3P", "VR"}));
    EXPECT_EQ(PickerModels(dm, r, "VR", true, nullptr).Fill.Cells, QStringList{"VR-1"});
    EXPECT_TRUE(PickerModels(dm, r, "V2P", true, nullptr).Fill.Cells.isEmpty());
    r.DeviceKind = dkThrottleValve;
    EXPECT_EQ(PickerModels(dm, r, "TH", true, nullptr).Fill.Cells2, (QStringList{"0.3", "0.9"}));
}

}  // namespace
