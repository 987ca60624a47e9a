// The calculation on rows read through the data module: the worked examples on a catalogue
// made for them, the key validation, and the built development catalogue (its pads' volumes in
// the physical model).

#include "calc/CalcExamples.h"
#include "calc/UCalcNumber.h"
#include "calc/UCalcVacuum.h"
#include "calc/UPhysicalModel.h"
#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"
#include "support/FixtureCatalogue.h"
#include "support/ZeltTestSupport.h"

#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace zelt {
namespace {

// A catalogue file with the schema of the program and the worked examples' rows.
class ExampleCatalogue : public ::testing::Test {
protected:
    // Each test gets a fresh catalogue file in its own temporary folder. The first rows repeat
    // AddExampleRows, so database runs can be compared with memory runs. Rows 12, 23 and 24 carry
    // figures of the wrong size or kind for FiguresOutsidePhysicalSenseStopTheRun.
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("ZELTDB.mdb"));
        const QString error = test::MakeCatalogue(FFile, R"(
            INSERT INTO M_EJ (ID, SERIESID, M_Name, System_Cat, Max_pressure, Max_flow, Air_Comsuption, N, P1, Q1,
                              Nozzle_Diameter, Sup_C, Sup_b, Hakai_C, Hakai_b, Diu_Diameter)
                VALUES (11, 'EJX', 'EJ-07', 1, -84, 20, 46, 1, NULL, NULL, 0.7, 0.2, '0.25', 0.5, '0.3', 0.3);
            INSERT INTO M_PT (ID, SERIESID, M_NAME, PAD_S) VALUES (21, 'PX', 'P-20', 314), (22, 'PX', 'P-16', 200);
            INSERT INTO M_VA (ID, SERIESID, M_Name, Port, USE, C1to2, C2to3)
                VALUES (31, 'VX', 'V3-1', 3, 0, 2.5, 3), (32, 'VX', 'V2-1', 2, 0, 1, NULL);
            INSERT INTO M_EJ (ID, SERIESID, M_Name, System_Cat, Max_pressure, Max_flow, Air_Comsuption, N, P1, Q1,
                              Nozzle_Diameter, Sup_C, Sup_b, Hakai_C, Hakai_b, Diu_Diameter)
                VALUES (12, 'EJX', 'EJ-wrapped', 1, -84, 20, 46, 4294967297, NULL, NULL, 0.7, 0.2, '0.25', 0.5, '0.3', 0.3);
            INSERT INTO M_PT (ID, SERIESID, M_NAME, PAD_S) VALUES (23, 'PX', 'P-word', 'large'), (24, 'PX', 'P-neg', -314);
        )");
        // MakeCatalogue returns an empty string on success, and otherwise the error text that the
        // assertion prints.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The connection is made only after the file exists; LastError explains a failed connect.
        ASSERT_TRUE(FDM.ConnectTo(FFile)) << FDM.LastError.toStdString();
    }

    QTemporaryDir FDir;
    QString FFile;
    TDMComm FDM;
};

struct RunResult {
    int code = -1;
    CalcOutput output;
    CalcTrace trace;
    CalcChart chart;
};

// Runs the calculation with the arguments of a first, non-quick result. Output, trace, chart and
// code are gathered in one value, so two catalogues' runs can be compared field by field.
RunResult RunOn(CalcCatalogue& catalogue, const CalcInput& input) {
    RunResult r;
    CalcRun run{input, r.output, catalogue, r.trace};
    r.code = CalcVacuumSystem(run, r.chart, false, true);
    return r;
}

TEST_F(ExampleCatalogue, WorkedExamplesGiveTheSameResultsAsInMemory) {
    TCalcCatalogueDB db(FDM);
    TCalcMemoryCatalogue memory;
    testing::AddExampleRows(memory);
    for (const CalcInput& input : {testing::ExampleEjectorInput(), testing::ExamplePumpInput()}) {
        const RunResult a = RunOn(db, input);
        const RunResult b = RunOn(memory, input);
        ASSERT_EQ(a.code, CalcCodeOK);
        // Equal traces need the database catalogue to hand over the same values, of the same
        // kinds, as the memory one.
        EXPECT_EQ(a.trace, b.trace);
        EXPECT_EQ(a.output.MaxVacuum, b.output.MaxVacuum);
        EXPECT_EQ(a.output.SafetyFactor, b.output.SafetyFactor);
        EXPECT_EQ(a.output.AirConsumption, b.output.AirConsumption);
        EXPECT_EQ(a.output.ResponseTime, b.output.ResponseTime);
        EXPECT_EQ(a.output.BreakTime, b.output.BreakTime);
        // For the release series only the point count is compared, not the points.
        EXPECT_EQ(a.chart.SeriesPoints(SeriesRelease).size(),
                  b.chart.SeriesPoints(SeriesRelease).size());
    }
    // The formatted break times pin the figures themselves, not just the agreement of the two
    // catalogues.
    EXPECT_EQ(FormatCalcNumber(RunOn(db, testing::ExampleEjectorInput()).output.BreakTime),
              "0.028");
    EXPECT_EQ(FormatCalcNumber(RunOn(db, testing::ExamplePumpInput()).output.BreakTime), "0.062");
    // After the runs, the data module's query is no longer active.
    EXPECT_FALSE(FDM.QComm.Active());
}

TEST_F(ExampleCatalogue, RowsByValidatedKey) {
    TCalcCatalogueDB db(FDM);
    CalcRecord row;
    // Column names match regardless of case, as max_pressure, Diu_DIAMETER and C1TO2 show.
    ASSERT_EQ(db.Row("M_EJ", "11", row), CalcRowResult::Found);
    EXPECT_EQ(row.AsFloat("max_pressure"), -84);
    EXPECT_EQ(row.AsInteger("N"), 1);
    EXPECT_TRUE(row.IsNull("P1"));
    EXPECT_EQ(row.AsString("Hakai_b"), "0.3");
    EXPECT_EQ(row.AsString("Diu_DIAMETER"), "0.3");
    // Spaces around the key are ignored.
    ASSERT_EQ(db.Row("M_VA", " 31 ", row), CalcRowResult::Found);
    EXPECT_EQ(row.AsInteger("Use"), 0);
    EXPECT_EQ(row.AsFloat("C1TO2"), 2.5);

    // A key that is no whole number never reaches the statement: it finds nothing.
    for (const char* key : {"", "11 OR 1=1", "11; DROP TABLE M_EJ", "1.5", "abc"}) {
        // Empty, fractional and non-numeric keys, and keys carrying SQL text, all give NotFound
        // rather than Failed, and leave the row empty.
        EXPECT_EQ(db.Row("M_EJ", key, row), CalcRowResult::NotFound) << key;
        EXPECT_TRUE(row.Empty());
    }
    // The row is still found after the key carrying DROP TABLE, so that text was never executed.
    EXPECT_EQ(db.Row("M_EJ", "11", row), CalcRowResult::Found);  // the table is still there
    // Table SERIES gives Failed, a result kept apart from a key that finds nothing.
    EXPECT_EQ(db.Row("SERIES", "1", row), CalcRowResult::Failed);
    // PadArea gives 0 for an unknown or empty key instead of reporting an error.
    EXPECT_EQ(db.PadArea("21"), 314);
    EXPECT_EQ(db.PadArea("99"), 0);
    EXPECT_EQ(db.PadArea(""), 0);

    // Once the data module is closed, lookups report Failed, not NotFound.
    FDM.Close();
    EXPECT_EQ(db.Row("M_EJ", "11", row), CalcRowResult::Failed);
}

// Figures that do not fit their columns are not bent into shape: a segment count of 2^32 + 1 is
// not 1, and a word is no pad area.
TEST_F(ExampleCatalogue, FiguresOutsidePhysicalSenseStopTheRun) {
    // Each case swaps one bad row into the ejector example. The run must stop with
    // CalcCodeMissingRow, and its message must name the table, ID, column and value.
    TCalcCatalogueDB db(FDM);
    const struct {
        const char* ejector;
        const char* pad;
        const char* row;
    } cases[] = {{"12", "21", "M_EJ ID=12: N is 4294967297"},
                 {"11", "23", "M_PT ID=23: PAD_S is \"large\", not a number"},
                 {"11", "24", "M_PT ID=24: PAD_S is -314"}};
    for (const auto& c : cases) {
        CalcInput in = testing::ExampleEjectorInput();
        in.EJ_ID = c.ejector;
        in.PT_ID = c.pad;
        CalcOutput output;
        CalcTrace trace;
        CalcChart chart;
        CalcRun run{in, output, db, trace};
        EXPECT_EQ(CalcVacuumSystem(run, chart, false, true), CalcCodeMissingRow) << c.row;
        // Only the start of MissingRow's text is checked.
        EXPECT_TRUE(run.MissingRow.Text().starts_with(c.row)) << run.MissingRow.Text();
    }
    // Read directly, N of row 12 gives 0. So the run's stop cannot rest on a value of 1, which is
    // what cutting 2^32 + 1 to 32 bits would give.
    TDataPacket n;
    ASSERT_TRUE(FDM.FetchDataPacket(QStringLiteral("SELECT N FROM M_EJ WHERE ID=12"), n));
    EXPECT_EQ(n.Fields(0).AsInteger(), 0);  // never wrapped to 1
}

// On the development catalogue: every ejector row reads the same through the data module as
// directly, and a run on it never leaves a non-finite result.
TEST(CalcCatalogueDB, BuiltCatalogueEjectors) {
    TDMComm dm;
    // Runs on the catalogue built for development; the test is skipped while that catalogue holds
    // no ejector.
    ASSERT_TRUE(dm.ConnectTo(test::BuiltCatalogue())) << dm.LastError.toStdString();
    TDataPacket ids;
    ASSERT_TRUE(
        dm.FetchDataPacket(QStringLiteral("SELECT ID, System_Cat FROM M_EJ ORDER BY ID"), ids));
    if (ids.IsEmpty()) GTEST_SKIP() << "the built catalogue has no ejectors yet";
    TCalcCatalogueDB db(dm);
    TDataPacket pads;
    ASSERT_TRUE(dm.FetchDataPacket(QStringLiteral("SELECT ID FROM M_PT ORDER BY ID"), pads));
    // Every ejector is paired with the pad of lowest ID, or with an empty pad key when there are
    // no pads.
    const std::string pad = pads.IsEmpty()
                                ? std::string()
                                : pads.FieldByName(QStringLiteral("ID")).AsString().toStdString();
    for (ids.First(); !ids.Eof(); ids.Next()) {
        const std::string id = ids.FieldByName(QStringLiteral("ID")).AsString().toStdString();
        CalcRecord row;
        ASSERT_EQ(db.Row("M_EJ", id, row), CalcRowResult::Found) << id;
        EXPECT_EQ(row.AsString("ID"), id);
        CalcInput in = testing::ExampleEjectorInput();
        in.EJ_ID = id;
        in.PT_ID = pad;
        // A smaller leak per pad than the example's 0.5.
        in.LeakagePerPad = 0.1;
        // Ejectors of System_Cat 2 run as circuit 6 of system 3 with a pump pressure of 80; the
        // others run as the example's circuit 1.
        if (ids.FieldByName(QStringLiteral("System_Cat")).AsInteger() == 2) {
            in.System_Cat = 3;
            in.CircuitNum = "6";
            in.PumpPressure = 80;
        }
        const RunResult r = RunOn(db, in);
        // Codes 0, 2, 3 and 4 pass and any other code fails. Whatever the code, all four results
        // must be finite.
        EXPECT_TRUE(r.code == 0 || r.code == 2 || r.code == 3 || r.code == 4) << id;
        for (double v :
             {r.output.MaxVacuum, r.output.ResponseTime, r.output.SafetyFactor, r.output.BreakTime})
            EXPECT_TRUE(std::isfinite(v)) << id;
    }
}

// A development pad's PAD_V (mm³) is the pad volume the physical model evacuates, unless one is
// typed.
TEST(CalcCatalogueDB, BuiltCataloguePadVolumeReachesThePhysicalModel) {
    TDMComm dm;
    ASSERT_TRUE(dm.ConnectTo(test::BuiltCatalogue())) << dm.LastError.toStdString();
    TDataPacket pad, ejector;
    ASSERT_TRUE(dm.FetchDataPacket(
        QStringLiteral("SELECT ID, PAD_V FROM M_PT WHERE M_NAME='ZPL-40B-N-K15'"), pad));
    ASSERT_TRUE(dm.FetchDataPacket(QStringLiteral("SELECT ID FROM M_EJ WHERE M_Name='ZEC05S-SB'"),
                                   ejector));
    ASSERT_FALSE(pad.IsEmpty());
    ASSERT_FALSE(ejector.IsEmpty());
    // PAD_V is in mm³, and times 1e-6 it becomes dm³, the unit of in.V.
    const double padVolume = pad.FieldByName(QStringLiteral("PAD_V")).AsFloat() * 1e-6;  // dm³
    ASSERT_GT(padVolume, 0.001);  // a bellows of 40 mm holds several cm³

    TCalcCatalogueDB db(dm);
    CalcInput in = testing::ExampleEjectorInput();
    in.EJ_ID = ejector.FieldByName(QStringLiteral("ID")).AsString().toStdString();
    in.PT_ID = pad.FieldByName(QStringLiteral("ID")).AsString().toStdString();
    // Four pads and a line volume of only 0.005 make the pad volume a large share of the total.
    in.n = 4;
    in.V = 0.005;
    in.LeakagePerPad = 0;  // without a leak the times scale as the volume
    struct {
        const char* Name;
        double Typed;  // dm³ per pad; negative: none typed
        double Volume;
    } cases[] = {{"PAD_V of the catalogue", -1, 0.005 + 4 * padVolume},
                 {"typed volume instead", 0.0005, 0.005 + 4 * 0.0005},
                 {"typed 0", 0, 0.005}};
    std::vector<double> times;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PhysicalOptions options;
        options.PadVolume = c.Typed;
        PhysicalInput model;
        std::string problem;
        ASSERT_EQ(PhysicalInputFor(in, db, options, model, problem), CalcCodeOK) << problem;
        EXPECT_NEAR(model.Volume, c.Volume, 1e-12);
        PhysicalResult result;
        // RunPhysicalModel builds its model from the same input and options, and must succeed with
        // a valid response time.
        RunPhysicalModel(in, db, options, result);
        ASSERT_EQ(result.Code, CalcCodeOK) << result.Problem;
        ASSERT_TRUE(result.ResponseTime.Valid);
        times.push_back(result.ResponseTime.Seconds);
    }
    // With no leak, the first and third times stand in the ratio of their volumes. The middle case
    // only has its volume checked.
    EXPECT_NEAR(times[0] / times[2], cases[0].Volume / cases[2].Volume, 1e-6);
}

// A catalogue whose pads have no PAD_V gives them no volume.
TEST_F(ExampleCatalogue, PadWithoutVolumeAddsNone) {
    TCalcCatalogueDB db(FDM);
    PhysicalInput model;
    std::string problem;
    const CalcInput in = testing::ExampleEjectorInput();
    // Default options type no pad volume, and the fixture's M_PT rows have no PAD_V, so the model
    // volume is in.V alone.
    ASSERT_EQ(PhysicalInputFor(in, db, PhysicalOptions{}, model, problem), CalcCodeOK) << problem;
    EXPECT_EQ(model.Volume, in.V);
}

}  // namespace
}  // namespace zelt
