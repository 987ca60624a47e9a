// Content checks of the development catalogue that the build makes from data/catalogue/*.csv:
// the parameters behind the wizard's fields, the unit tables, the references between tables,
// the plausibility of the equipment figures, and that every circuit can be selected end to end
// with the selection pages' own rules.

#include "calc/UCalcFormula.h"
#include "calc/UCircuit.h"
#include "catalogue/UDMComm.h"
#include "catalogue/USql.h"
#include "selection/UExplore.h"
#include "selection/UWizardTables.h"
#include "support/ZeltTestSupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

const char* const kRegions[] = {"ASIA", "EUROPE", "SOUTHAMERICA", "NORTHAMERICA"};

class CatalogueContent : public ::testing::Test {
protected:
    // Runs once before the first test of the suite and keeps the connection result in connected
    // instead of asserting here, so that each test's SetUp can report it together with the
    // catalogue path.
    static void SetUpTestSuite() {
        dm = new TDMComm;
        connected = dm->ConnectTo(zelt::test::BuiltCatalogue());
    }
    // Deletes the shared connection after the last test and resets the pointer to null, so that a
    // later suite setup starts again from nothing.
    static void TearDownTestSuite() {
        delete dm;
        dm = nullptr;
    }
    // The ASSERT ends the current test before its body runs, so no test queries a catalogue that
    // failed to open. The message names the catalogue file the build was expected to produce.
    void SetUp() override { ASSERT_TRUE(connected) << zelt::test::BuiltCatalogue().toStdString(); }

    // Runs sql and returns the data set positioned on its first row, so callers can loop on Eof
    // straight away. A failed fetch records a non-fatal failure with the statement and the
    // connection's last error, and the test then carries on with whatever the data set holds.
    static TDataSet Rows(const QString& sql) {
        TDataSet ds;
        EXPECT_TRUE(dm->FetchDataPacket(sql, ds))
            << sql.toStdString() << ": " << dm->LastError.toStdString();
        ds.First();
        return ds;
    }

    // One connection shared by every test in the suite. It is owned by the fixture from
    // SetUpTestSuite until TearDownTestSuite.
    static TDMComm* dm;
    static bool connected;
};

TDMComm* CatalogueContent::dm = nullptr;
bool CatalogueContent::connected = false;

// ---------------------------------------------------------------------------------------------
// Parameters
// ---------------------------------------------------------------------------------------------

enum class Kind { Input, Output };

// One expected shape of a parameter. kind maps to ParaType, with 0 for inputs and 1 for result
// displays. unit is compared with the UnitName of the parameter's single default unit.
struct ParameterCase {
    int paraId;
    Kind kind;         // input fields carry preset lists, result displays do not
    const char* unit;  // the unit the calculation takes the value in (the default unit)
    bool vacuum;       // a vacuum field: shown negative, so its range lies at or below 0
};

// The codes bound to the wizard's fields and result displays, and the intermediate results.
const ParameterCase kParameters[] = {
    {100, Kind::Input, "s", false},           {101, Kind::Input, "kPa", true},
    {102, Kind::Input, "L/min", false},       {103, Kind::Output, "mm2", false},
    {104, Kind::Output, "L/min", false},      {105, Kind::Input, "pcs", false},
    {106, Kind::Input, "m", false},           {107, Kind::Input, "dm3", false},
    {108, Kind::Input, "dm3/(s*bar)", false}, {109, Kind::Input, "pcs", false},
    {110, Kind::Input, "%", false},           {111, Kind::Input, "MPa", false},
    {112, Kind::Input, "kPa", true},          {113, Kind::Input, "kg", false},
    {114, Kind::Output, "kPa", true},         {115, Kind::Output, "s", false},
    {116, Kind::Output, "s", false},          {117, Kind::Output, "L/min", false},
    {118, Kind::Input, "kPa", true},          {119, Kind::Output, "kPa", true},
    {120, Kind::Output, "mm2", false},        {121, Kind::Output, "MPa", false},
    {122, Kind::Output, "mm", false},         {123, Kind::Output, "L/min", false},
    {1000, Kind::Input, "-", false},
};

// One ParaInfo row joined with its UnitCategory entry. min, max and def are expressed in this
// unit, while multiplier and addNum convert this unit to its category's base.
struct ParaUnit {
    // confine chooses which ends of the range are inclusive, as InRange reads it.
    int category = 0, unit = 0, decimals = 0, confine = 0;
    bool isDefault = false;
    double min = 0, max = 0, def = 0, multiplier = 0, addNum = 0;
    QString name;
    bool known = false;  // the unit exists in UnitCategory
    // Converts a value in this unit to base terms as v*multiplier-addNum. For example, multiplier
    // 2 and addNum 1 turn 3 into 5, and the identity unit (1 and 0) leaves every value unchanged.
    double ToBase(double v) const { return v * multiplier - addNum; }
};

// Loads every unit row of paraId through a LEFT JOIN, so a row whose unit is missing from
// UnitCategory still comes back, flagged by a null Known. The rows are ordered by category and
// then unit, so front() is the lowest unit number. paraType is overwritten on each row and keeps
// the last row's value; with no rows it stays untouched, which is why callers preset it.
std::vector<ParaUnit> LoadParaUnits(TDMComm& dm, int paraId, int* paraType) {
    TDataSet ds;
    dm.FetchDataPacket(QStringLiteral("SELECT P.*,U.UnitName,U.MultiPlier,U.AddNum,"
                                      "U.UnitCategoryId AS Known FROM ParaInfo AS P "
                                      "LEFT JOIN UnitCategory AS U ON "
                                      "U.UnitCategoryId=P.UnitCategoryID AND "
                                      "U.SubUnitCategoryId=P.SubUnitCategoryID "
                                      "WHERE P.ParaID=%1 AND P.LanId=1033 "
                                      "ORDER BY P.UnitCategoryID,P.SubUnitCategoryID")
                           .arg(paraId),
                       ds);
    std::vector<ParaUnit> units;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ParaUnit u;
        u.category = ds.FieldByName("UnitCategoryID").AsInteger();
        u.unit = ds.FieldByName("SubUnitCategoryID").AsInteger();
        u.isDefault = ds.FieldByName("IsDefaultUnit").AsInteger() == 1;
        u.decimals = ds.FieldByName("Avail_DecPoint").AsInteger();
        u.confine = ds.FieldByName("Confine").AsInteger();
        u.min = ds.FieldByName("InputMin").AsFloat();
        u.max = ds.FieldByName("InputMax").AsFloat();
        u.def = ds.FieldByName("DefNum").AsFloat();
        u.name = ds.FieldByName("UnitName").AsString();
        u.multiplier = ds.FieldByName("MultiPlier").AsFloat();
        u.addNum = ds.FieldByName("AddNum").AsFloat();
        // Known is the UnitCategory key aliased in the SELECT. It is null exactly when the LEFT
        // JOIN matched no unit.
        u.known = !ds.FieldByName("Known").IsNull();
        *paraType = ds.FieldByName("ParaType").AsInteger();
        units.push_back(u);
    }
    return units;
}

// Checks a value against the range according to confine. Confine 1 makes the lower bound
// inclusive, 2 the upper bound, 3 both, and any other value leaves both bounds exclusive. For
// example, with min 0, max 100 and confine 2, the value 0 fails while 100 and 50 pass.
bool InRange(double v, const ParaUnit& u) {
    const bool lo = (u.confine == 1 || u.confine == 3) ? v >= u.min : v > u.min;
    const bool hi = (u.confine == 2 || u.confine == 3) ? v <= u.max : v < u.max;
    return lo && hi;
}

// Checks each parameter the wizard binds. It must have at least one unit and a ParaType that
// matches its kind. Its lowest-numbered unit must be the identity conversion. Every unit must be
// known and lie in one category. Exactly one unit must be the default, with the expected name, and
// vacuum parameters must keep their ranges at or below zero in every unit.
TEST_F(CatalogueContent, EveryFieldParameterHasItsCalculationUnitAndAnIdentityFirstUnit) {
    for (const ParameterCase& c : kParameters) {
        SCOPED_TRACE(c.paraId);
        int paraType = -1;
        const std::vector<ParaUnit> units = LoadParaUnits(*dm, c.paraId, &paraType);
        ASSERT_FALSE(units.empty());
        EXPECT_EQ(paraType, c.kind == Kind::Input ? 0 : 1);

        // The first unit holds values in base terms: it must be the identity conversion.
        EXPECT_TRUE(units.front().known);
        // Compared exactly, because any factor other than 1, or any offset other than 0, would
        // scale or shift the values held in base terms.
        EXPECT_EQ(units.front().multiplier, 1.0);
        EXPECT_EQ(units.front().addNum, 0.0);

        int defaults = 0;
        for (const ParaUnit& u : units) {
            EXPECT_TRUE(u.known) << "unit " << u.category << "/" << u.unit;
            EXPECT_EQ(u.category, units.front().category) << "one category per parameter";
            if (!u.isDefault) continue;
            ++defaults;
            // The name is checked only on the default row, so the parameter's other units may
            // carry any name.
            EXPECT_EQ(u.name, QString::fromLatin1(c.unit));
        }
        // Fails both on zero default units and on two or more default units.
        EXPECT_EQ(defaults, 1);
        // A range such as -100 to 0 passes both checks, while 0 to 100 fails both. A max of
        // exactly 0 is allowed, but the min must be strictly negative.
        if (c.vacuum) {
            for (const ParaUnit& u : units) {
                EXPECT_LE(u.max, 0.0) << u.name.toStdString();
                EXPECT_LT(u.min, 0.0) << u.name.toStdString();
            }
        }
    }
}

// Covers every parameter in ParaInfo, not only those listed in kParameters. Each unit's min, max
// and default must equal the default unit's once both are converted to base. For input parameters,
// each default must also lie inside its own range, and each unit needs presets that all lie in
// range.
TEST_F(CatalogueContent, RangesDefaultsAndPresetsAgreeInEveryUnit) {
    TDataSet ids = Rows(QStringLiteral("SELECT DISTINCT ParaID FROM ParaInfo WHERE LanId=1033"));
    // Requires at least as many distinct parameters as kParameters lists, so the loop cannot pass
    // on an empty table.
    ASSERT_GE(ids.RecordCount(), int(std::size(kParameters)));
    for (; !ids.Eof(); ids.Next()) {
        const int paraId = ids.FieldByName("ParaID").AsInteger();
        SCOPED_TRACE(paraId);
        int paraType = -1;
        const std::vector<ParaUnit> units = LoadParaUnits(*dm, paraId, &paraType);
        const auto def =
            std::find_if(units.begin(), units.end(), [](const ParaUnit& u) { return u.isDefault; });
        // The ASSERT ends the test at the first parameter without a default unit, because same()
        // dereferences def.
        ASSERT_NE(def, units.end());
        for (const ParaUnit& u : units) {
            SCOPED_TRACE(u.name.toStdString());
            // The same quantity in every unit, up to what the unit's decimals can show.
            const auto same = [&](double a, double b) {
                const double ba = u.ToBase(a), bb = def->ToBase(b);
                const double slack = std::pow(10.0, -u.decimals) * std::fabs(u.multiplier) +
                                     std::pow(10.0, -def->decimals) * std::fabs(def->multiplier);
                return std::fabs(ba - bb) <= slack + 1e-6 * std::fabs(bb);
            };
            EXPECT_LT(u.min, u.max);
            EXPECT_TRUE(same(u.min, def->min)) << u.min;
            EXPECT_TRUE(same(u.max, def->max)) << u.max;
            EXPECT_TRUE(same(u.def, def->def)) << u.def;
            // Only inputs (ParaType 0) go on to the default-in-range and preset checks. Result
            // displays must have no presets, as the CommonValue reference rule also demands.
            if (paraType != 0) continue;
            EXPECT_TRUE(InRange(u.def, u)) << u.def;

            TDataSet presets = Rows(QStringLiteral("SELECT NumPopData FROM CommonValue WHERE "
                                                   "ParaID=%1 AND UnitCategoryID=%2 AND "
                                                   "SubUnitCategoryID=%3 AND LanId=1033 "
                                                   "ORDER BY SortNo")
                                        .arg(paraId)
                                        .arg(u.category)
                                        .arg(u.unit));
            // An input unit without presets drops out of the unit manager's joined load.
            EXPECT_GT(presets.RecordCount(), 0);
            // Each preset must pass the same confine rule that typed input is held to.
            for (; !presets.Eof(); presets.Next()) {
                const double v = presets.FieldByName("NumPopData").AsFloat();
                EXPECT_TRUE(InRange(v, u)) << "preset " << v;
            }
        }
    }
}

// Checks the preset each field starts on, counted by position in the default unit's list ordered
// by SortNo. It also checks that ParaID 1000 holds one preset of 8, and that two fixed ranges of
// record numbers are present.
TEST_F(CatalogueContent, FieldStartItemsAndProtectedPresetsArePresent) {
    struct StartItem {
        int paraId, item;
        double value;  // in the default unit
    };
    // Start items the wizard selects by position, and the values other code writes by number
    // (the safety factor starts at 4 for horizontal lifting; vertical lifting writes 8).
    const StartItem items[] = {
        {111, 2, 0.3}, {112, 2, -80}, {113, 0, 0.1}, {105, 0, 1},   {106, 1, 1},  {107, 2, 0.02},
        {108, 0, 0.5}, {109, 0, 1},   {110, 4, 100}, {101, 0, -60}, {1000, 0, 4},
    };
    for (const StartItem& s : items) {
        SCOPED_TRACE(s.paraId);
        TDataSet ds = Rows(QStringLiteral("SELECT C.NumPopData FROM CommonValue AS C,ParaInfo AS P "
                                          "WHERE C.ParaID=P.ParaID AND C.UnitCategoryID="
                                          "P.UnitCategoryID AND C.SubUnitCategoryID="
                                          "P.SubUnitCategoryID AND C.LanId=P.LanId AND "
                                          "P.IsDefaultUnit=1 AND P.LanId=1033 AND P.ParaID=%1 "
                                          "ORDER BY C.SortNo")
                               .arg(s.paraId));
        // item counts from zero, so the list must hold more rows than item.
        ASSERT_GT(ds.RecordCount(), s.item);
        // The zero-based item becomes record number item+1, so item 2 reads record 3, the third
        // preset.
        ds.SetRecNo(s.item + 1);
        // EXPECT_DOUBLE_EQ allows only a few ULPs of difference, so the stored preset must equal
        // the value as written, such as 0.02 for ParaID 107.
        EXPECT_DOUBLE_EQ(ds.FieldByName("NumPopData").AsFloat(), s.value);
    }
    // This query has no unit or language filter, so 8 must appear exactly once among all of ParaID
    // 1000's presets.
    EXPECT_EQ(Rows("SELECT * FROM CommonValue WHERE ParaID=1000 AND NumPopData=8").RecordCount(),
              1);

    // The two inclusive ranges span six numbers each, so 12 rows means one row per number,
    // provided each record number occurs once.
    TDataSet prot =
        Rows(QStringLiteral("SELECT RecNumber FROM CommonValue WHERE RecNumber "
                            "BETWEEN 104 AND 109 OR RecNumber BETWEEN 652 AND 657"));
    EXPECT_EQ(prot.RecordCount(), 12);
}

// ---------------------------------------------------------------------------------------------
// Units
// ---------------------------------------------------------------------------------------------

TEST_F(CatalogueContent, UnitCategoriesStartWithTheirBaseAndNameUnambiguously) {
    // Ordered by category and then unit, so the first row of each category is the unit whose
    // factors must be the identity.
    TDataSet ds =
        Rows(QStringLiteral("SELECT * FROM UnitCategory ORDER BY "
                            "UnitCategoryId,SubUnitCategoryId"));
    ASSERT_GT(ds.RecordCount(), 0);
    QSet<int> categories;
    QSet<QString> codes;
    bool fahrenheit = false;
    // last starts at -1, so the first row always counts as the start of a category. Identity
    // factors are checked only on rows where the category changes.
    for (int last = -1; !ds.Eof(); ds.Next()) {
        const int cat = ds.FieldByName("UnitCategoryId").AsInteger();
        const int sub = ds.FieldByName("SubUnitCategoryId").AsInteger();
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(cat).arg(sub).toStdString());
        if (cat != last) {
            EXPECT_EQ(ds.FieldByName("MultiPlier").AsFloat(), 1.0);
            EXPECT_EQ(ds.FieldByName("AddNum").AsFloat(), 0.0);
            last = cat;
        }
        // A zero multiplier would map every value to -AddNum and lose the value.
        EXPECT_NE(ds.FieldByName("MultiPlier").AsFloat(), 0.0);
        categories.insert(cat);
        // Language entries are named by category and unit written one after the other.
        const QString code = QString::number(cat) + QString::number(sub);
        EXPECT_FALSE(codes.contains(code)) << code.toStdString();
        codes.insert(code);
        // Only the degF row of category 6 gets the round-trip check, and finding it sets the flag
        // checked after the loop.
        if (cat == 6 && ds.FieldByName("UnitName").AsString() == QLatin1String("degF")) {
            fahrenheit = true;
            // Shown by the Fahrenheit rule; the stored factors must still read degF back to degC.
            const double c =
                212 * ds.FieldByName("MultiPlier").AsFloat() - ds.FieldByName("AddNum").AsFloat();
            EXPECT_NEAR(c, 100.0, 1e-3);
        }
    }
    // Fails when category 6 has no unit named degF.
    EXPECT_TRUE(fahrenheit);
    // pressure, flow, volume, mass, time, temperature, length, area, conductance, count,
    // percent, dimensionless
    EXPECT_GE(categories.size(), 12);
}

// ---------------------------------------------------------------------------------------------
// References between tables and plausibility of the figures
// ---------------------------------------------------------------------------------------------

struct RuleCase {
    // Printed with every offender list and with every failed fetch of the rule.
    const char* what;
    const char* offenders;  // rows that break the rule; the catalogue must have none
};

// A statement with %1 runs once per region column, with the column's name in its place.
void ExpectNoOffenders(TDMComm& dm, const RuleCase& rule) {
    // A statement with %1 has every occurrence replaced by the region name, since QString::arg
    // fills all instances of the lowest placeholder. The region rule repeats %1 ten times, and all
    // ten become the same column.
    const QString sql = QString::fromUtf8(rule.offenders);
    QStringList variants;
    if (sql.contains(QLatin1String("%1"))) {
        for (const char* region : kRegions) variants << sql.arg(QLatin1String(region));
    } else {
        variants << sql;
    }
    for (const QString& s : variants) {
        TDataSet ds;
        // A failed fetch returns from this helper through the ASSERT, which skips the rule's
        // remaining region variants; the calling test moves on to its next rule.
        ASSERT_TRUE(dm.FetchDataPacket(s, ds)) << rule.what << ": " << dm.LastError.toStdString();
        QStringList rows;
        // Only the first column of each offending row is collected, so each rule selects an
        // identifying value first, such as a name or a composed SchemeID/ItemID.
        for (ds.First(); !ds.Eof(); ds.Next()) rows << ds.Fields(0).AsString();
        // Each variant that finds offenders yields one failure listing all of them, separated by
        // commas.
        EXPECT_TRUE(rows.isEmpty()) << rule.what << ": " << rows.join(", ").toStdString();
    }
}

// Each statement returns the rows that break one reference rule, and an empty result means the
// rule holds. Schemes 0 and 1 need no master row, but scheme 1 and every stored scheme must cover
// every ModelDetail item. Stored schemes must be numbered 2 or above. The || operator concatenates
// in SQLite to form a composite label.
const RuleCase kReferences[] = {
    {"ParaInfo unit missing from UnitCategory",
     "SELECT P.ParaID FROM ParaInfo AS P LEFT JOIN UnitCategory AS U ON "
     "U.UnitCategoryId=P.UnitCategoryID AND U.SubUnitCategoryId=P.SubUnitCategoryID "
     "WHERE U.UnitCategoryId IS NULL"},
    {"CommonValue row without its ParaInfo unit",
     "SELECT C.RecNumber FROM CommonValue AS C LEFT JOIN ParaInfo AS P ON C.ParaID=P.ParaID AND "
     "C.UnitCategoryID=P.UnitCategoryID AND C.SubUnitCategoryID=P.SubUnitCategoryID AND "
     "C.LanId=P.LanId WHERE P.ParaID IS NULL"},
    {"CommonValue row of a result display",
     "SELECT C.RecNumber FROM CommonValue AS C,ParaInfo AS P WHERE C.ParaID=P.ParaID AND "
     "P.ParaType<>0"},
    {"ParaInfo row of another language", "SELECT ParaID FROM ParaInfo WHERE LanId<>1033"},
    {"ModelDetail item without its parameter",
     "SELECT ItemID FROM ModelDetail WHERE ParaID NOT IN (SELECT ParaID FROM ParaInfo)"},
    {"parameter without a ModelDetail item",
     "SELECT DISTINCT ParaID FROM ParaInfo WHERE ParaID NOT IN (SELECT ParaID FROM ModelDetail)"},
    {"parameter in two items (the scheme lookup takes the first)",
     "SELECT ParaID FROM ModelDetail GROUP BY ParaID HAVING COUNT(*)>1"},
    {"ModelDetail default unit that is not the parameter's default unit",
     "SELECT D.ItemID FROM ModelDetail AS D LEFT JOIN ParaInfo AS P ON P.ParaID=D.ParaID AND "
     "P.UnitCategoryID=D.DefUnitCategoryID AND P.SubUnitCategoryID=D.DefSubUnitCategoryID AND "
     "P.IsDefaultUnit=1 WHERE P.ParaID IS NULL"},
    {"ModelDetail input flag not matching the parameter (inputs 1, result displays 0)",
     "SELECT D.ItemID FROM ModelDetail AS D,ParaInfo AS P WHERE P.ParaID=D.ParaID AND "
     "P.IsDefaultUnit=1 AND D.InputFlag<>(1-P.ParaType)"},
    {"ModelDetail of a model missing from ModelMaster",
     "SELECT ItemID FROM ModelDetail WHERE ModelID NOT IN (SELECT ModelID FROM ModelMaster)"},
    {"scheme detail of a scheme that does not exist",
     "SELECT SchemeID FROM UnitSchemeDetail WHERE SchemeID NOT IN (0,1) AND "
     "SchemeID NOT IN (SELECT SchemeID FROM UnitSchemeMaster)"},
    {"stored scheme with a master row below 2",
     "SELECT SchemeID FROM UnitSchemeMaster WHERE SchemeID<2"},
    {"scheme detail of an unknown item",
     "SELECT S.ItemID FROM UnitSchemeDetail AS S LEFT JOIN ModelDetail AS D ON "
     "D.ModelID=S.ModelID AND D.ItemID=S.ItemID WHERE D.ItemID IS NULL"},
    {"scheme detail in a unit the item's parameter does not allow",
     "SELECT S.SchemeID||'/'||S.ItemID FROM UnitSchemeDetail AS S JOIN ModelDetail AS D ON "
     "D.ModelID=S.ModelID AND D.ItemID=S.ItemID LEFT JOIN ParaInfo AS P ON P.ParaID=D.ParaID AND "
     "P.UnitCategoryID=S.UnitCategoryID AND P.SubUnitCategoryID=S.SubUnitCategoryID "
     "WHERE P.ParaID IS NULL"},
    {"item missing from scheme 1 or a stored scheme",
     "SELECT K.SchemeID||'/'||D.ItemID FROM ModelDetail AS D,(SELECT 1 AS SchemeID UNION "
     "SELECT SchemeID FROM UnitSchemeMaster) AS K WHERE NOT EXISTS (SELECT * FROM "
     "UnitSchemeDetail AS S WHERE S.SchemeID=K.SchemeID AND S.ModelID=D.ModelID AND "
     "S.ItemID=D.ItemID)"},
    {"pad series missing from SERIES",
     "SELECT ID FROM M_PT WHERE SERIESID NOT IN (SELECT SERIESID FROM SERIES)"},
    {"tube series missing from SERIES",
     "SELECT ID FROM M_Tube WHERE SERIESID NOT IN (SELECT SERIESID FROM SERIES)"},
    {"ejector series missing from SERIES (an empty code marks a discontinued row)",
     "SELECT ID FROM M_EJ WHERE SERIESID<>'' AND SERIESID NOT IN (SELECT SERIESID FROM SERIES)"},
    {"valve series missing from SERIES",
     "SELECT ID FROM M_VA WHERE SERIESID NOT IN (SELECT SERIESID FROM SERIES)"},
    {"throttle series missing from SERIES",
     "SELECT ID FROM M_SPECON WHERE SERIESID NOT IN (SELECT SERIESID FROM SERIES)"},
    {"series of two kinds of equipment",
     "SELECT SERIESID FROM (SELECT DISTINCT SERIESID FROM M_PT UNION ALL SELECT DISTINCT SERIESID "
     "FROM M_Tube UNION ALL SELECT DISTINCT SERIESID FROM M_EJ WHERE SERIESID<>'' UNION ALL "
     "SELECT DISTINCT SERIESID FROM M_VA UNION ALL SELECT DISTINCT SERIESID FROM M_SPECON) "
     "GROUP BY SERIESID HAVING COUNT(*)>1"},
    {"series without equipment",
     "SELECT SERIESID FROM SERIES WHERE SERIESID NOT IN (SELECT SERIESID FROM M_PT UNION SELECT "
     "SERIESID FROM M_Tube UNION SELECT SERIESID FROM M_EJ UNION SELECT SERIESID FROM M_VA UNION "
     "SELECT SERIESID FROM M_SPECON)"},
    {"Material row of a pad series that has no pads",
     "SELECT ID FROM Material WHERE SK_PAD NOT IN (SELECT SERIESID FROM M_PT)"},
    {"model offered in a region where its series is not",
     "SELECT M.M_NAME FROM M_PT AS M,SERIES AS S WHERE S.SERIESID=M.SERIESID AND M.%1<>0 AND "
     "S.%1=0 UNION SELECT M.M_Name FROM M_Tube AS M,SERIES AS S WHERE S.SERIESID=M.SERIESID AND "
     "M.%1<>0 AND S.%1=0 UNION SELECT M.M_Name FROM M_EJ AS M,SERIES AS S WHERE "
     "S.SERIESID=M.SERIESID AND M.%1<>0 AND S.%1=0 UNION SELECT M.M_Name FROM M_VA AS M,SERIES AS "
     "S WHERE S.SERIESID=M.SERIESID AND M.%1<>0 AND S.%1=0 UNION SELECT M.M_Name FROM M_SPECON "
     "AS M,SERIES AS S WHERE S.SERIESID=M.SERIESID AND M.%1<>0 AND S.%1=0"},
};

// Runs every reference rule in turn, so one broken rule does not hide the others.
TEST_F(CatalogueContent, RowsReferToRowsThatExist) {
    for (const RuleCase& rule : kReferences) ExpectNoOffenders(*dm, rule);
}

// Sets bounds on the equipment figures. The pad rules read the diameter from the text after the
// first hyphen, and SQLite's CAST keeps the leading number: ZPM-20F-N yields 20. Its area must
// then lie between 0.6 and 1.01 times pi*20*20/4=314.16, that is between 188.5 and 317.3. The
// nozzle rules compare pairs of ejectors in the same series, flow type and standard pressure.
const RuleCase kPlausibility[] = {
    {"pad area not about pi/4 d2 of the diameter in the name (0.6 to 1.01)",
     "SELECT M_NAME FROM (SELECT M_NAME,PAD_S,CAST(substr(M_NAME,instr(M_NAME,'-')+1) AS REAL) "
     "AS D FROM M_PT) WHERE D<=0 OR PAD_S<0.6*3.14159265*D*D/4 OR PAD_S>1.01*3.14159265*D*D/4"},
    {"pad diameter outside 2 to 50 mm",
     "SELECT M_NAME FROM M_PT WHERE CAST(substr(M_NAME,instr(M_NAME,'-')+1) AS REAL) NOT BETWEEN "
     "2 AND 50"},
    {"pad buffer flag not 0 or 1", "SELECT M_NAME FROM M_PT WHERE BUFFER NOT IN (0,1)"},
    {"tube inner diameter outside 1.8 to 8 mm",
     "SELECT M_Name FROM M_Tube WHERE DIAMETER_IN NOT BETWEEN 1.8 AND 8"},
    {"ejector with an unknown kind, type, valve variant or flow type",
     "SELECT M_Name FROM M_EJ WHERE System_Cat NOT IN (1,2) OR (System_Cat=1 AND (Type NOT IN "
     "(1,2) OR Flow_Type NOT IN ('S','L') OR (Type=1 AND Valve_V2 NOT IN (1,2))))"},
    {"ejector vacuum outside 80 to 93 kPa",
     "SELECT M_Name FROM M_EJ WHERE System_Cat=1 AND abs(Max_pressure) NOT BETWEEN 80 AND 93"},
    {"ejector nozzle outside 0.5 to 2.0 mm or standard pressure not offered",
     "SELECT M_Name FROM M_EJ WHERE System_Cat=1 AND (Nozzle_Diameter NOT BETWEEN 0.5 AND 2.0 OR "
     "Stand_Pressure NOT IN (0.35,0.4,0.45,0.5))"},
    {"ejector characteristic not 1 or 2 segments, or a knee outside the curve",
     "SELECT M_Name FROM M_EJ WHERE System_Cat=1 AND (N IS NULL OR N NOT IN (1,2) OR Max_flow<=0 "
     "OR (N=2 AND (Q1 IS NULL OR P1 IS NULL OR Q1<=0 OR Q1>=Max_flow OR abs(P1)<=0 OR "
     "abs(P1)>=abs(Max_pressure))))"},
    {"ejector whose exhaust cannot break the vacuum (circuits 2 and 5 break only through it)",
     "SELECT M_Name FROM M_EJ WHERE System_Cat=1 AND NOT (Diu_Diameter>0)"},
    {"ejector without air consumption or supply conductance",
     "SELECT M_Name FROM M_EJ WHERE System_Cat=1 AND NOT (Air_Comsuption>0 AND Sup_C>0)"},
    {"ejector with built-in valves but no break conductance",
     "SELECT M_Name FROM M_EJ WHERE System_Cat=1 AND Type=1 AND NOT (Hakai_C>0)"},
    {"ejector offered without break valve but with no model name for it",
     "SELECT M_Name FROM M_EJ WHERE System_Cat=1 AND Type=1 AND Valve_V2=1 AND "
     "(M_Name1 IS NULL OR M_Name1='')"},
    {"larger nozzle with no more suction flow or air consumption in the same line",
     "SELECT B.M_Name FROM M_EJ AS A,M_EJ AS B WHERE A.System_Cat=1 AND B.System_Cat=1 AND "
     "A.SERIESID=B.SERIESID AND A.Flow_Type=B.Flow_Type AND A.Stand_Pressure=B.Stand_Pressure AND "
     "A.Nozzle_Diameter<B.Nozzle_Diameter AND (A.Max_flow>=B.Max_flow OR "
     "A.Air_Comsuption>=B.Air_Comsuption)"},
    {"large-flow ejector with no more flow than its standard twin",
     "SELECT B.M_Name FROM M_EJ AS A,M_EJ AS B WHERE A.System_Cat=1 AND A.SERIESID=B.SERIESID AND "
     "A.Flow_Type='S' AND B.Flow_Type='L' AND A.Stand_Pressure=B.Stand_Pressure AND "
     "A.Nozzle_Diameter=B.Nozzle_Diameter AND (B.Max_flow<=A.Max_flow OR "
     "abs(B.Max_pressure)>=abs(A.Max_pressure))"},
    {"vacuum unit without supply or break conductance",
     "SELECT M_Name FROM M_EJ WHERE System_Cat=2 AND NOT (Sup_C>0 AND Hakai_C>0)"},
    {"valve with unknown ports or use, or a 3-port use on a 2-port valve",
     "SELECT M_Name FROM M_VA WHERE Port NOT IN (2,3) OR USE NOT IN (0,1,2) OR (Port=2 AND "
     "(USE<>0 OR C2to3 IS NOT NULL)) OR (Port=3 AND NOT (C2to3>0))"},
    {"valve conductance outside 0.1 to 5.5",
     "SELECT M_Name FROM M_VA WHERE C1to2 NOT BETWEEN 0.1 AND 5.5 OR C2to3 NOT BETWEEN 0.1 AND "
     "5.5"},
    {"throttle conductance outside 0.1 to 5.5",
     "SELECT M_Name FROM M_SPECON WHERE C1to2 NOT BETWEEN 0.1 AND 5.5"},
};

// Runs the plausibility rules first, then requires at least one row of each equipment variant the
// wizard tells apart, and finally requires minimum numbers of series per table.
TEST_F(CatalogueContent, EquipmentFiguresArePlausible) {
    for (const RuleCase& rule : kPlausibility) ExpectNoOffenders(*dm, rule);
    // Every kind of equipment the wizard distinguishes is present.
    const char* const kinds[] = {
        "SELECT * FROM M_PT WHERE BUFFER=0",
        "SELECT * FROM M_PT WHERE BUFFER=1",
        "SELECT * FROM M_EJ WHERE System_Cat=1 AND Type=1 AND Valve_V2=1",
        "SELECT * FROM M_EJ WHERE System_Cat=1 AND Type=1 AND Valve_V2=2",
        "SELECT * FROM M_EJ WHERE System_Cat=1 AND Type=2",
        "SELECT * FROM M_EJ WHERE System_Cat=1 AND Flow_Type='L'",
        "SELECT * FROM M_EJ WHERE System_Cat=1 AND N=1",
        "SELECT * FROM M_EJ WHERE N=2",
        "SELECT * FROM M_EJ WHERE Stand_Pressure=0.35",
        "SELECT * FROM M_EJ WHERE Stand_Pressure=0.4",
        "SELECT * FROM M_EJ WHERE Stand_Pressure=0.45",
        "SELECT * FROM M_EJ WHERE Stand_Pressure=0.5",
        "SELECT * FROM M_VA WHERE Port=2",
        "SELECT * FROM M_VA WHERE USE=1",
        "SELECT * FROM M_VA WHERE USE=2",
    };
    // Each query must return at least one row, and the statement is printed when it finds none.
    for (const char* sql : kinds) EXPECT_GT(Rows(QString::fromLatin1(sql)).RecordCount(), 0) << sql;
    // Requires at least six pad series, three tube series and two series of System_Cat 2.
    EXPECT_GE(Rows("SELECT DISTINCT SERIESID FROM M_PT").RecordCount(), 6);
    EXPECT_GE(Rows("SELECT DISTINCT SERIESID FROM M_Tube").RecordCount(), 3);
    EXPECT_GE(Rows("SELECT DISTINCT SERIESID FROM M_EJ WHERE System_Cat=2").RecordCount(), 2);
}

// A pad's inner volume from its name, as docs/catalogue.md gives it: the lip's cup, the fold
// chamber of a bellows, the stem's bore (longer by a buffer's stroke). 0 for a name it cannot
// read.
double PadVolumeOfName(const QString& series, const QString& name) {
    // The pattern reads letters, a hyphen, the diameter in digits and dots, then F or B, a hyphen,
    // letters, and an optional -K suffix followed by the stroke. Captures 1, 2 and 3 hold
    // diameter, shape and stroke. It is static so it is built only once.
    static const QRegularExpression form(
        QStringLiteral("^[A-Z]+-([0-9.]+)([FB])-[A-Z]+(?:-K([0-9]+))?$"));
    const QRegularExpressionMatch m = form.match(name);
    // A name outside the pattern yields 0, which the pad test treats as an unreadable name.
    if (!m.hasMatch()) return 0;
    const double d = m.captured(1).toDouble();
    // A name without the -K suffix has no buffer stroke, so the stem's bore keeps its base length
    // of 10.
    const double stroke = m.captured(3).isEmpty() ? 0 : m.captured(3).toDouble();
    double fold = 0;
    // Only the B shape has a fold chamber. ZPK takes width 0.80 d and depth 0.35 d, and every
    // other series takes 0.88 d and 0.15 d.
    if (m.captured(2) == QLatin1String("B"))
        fold = series == QLatin1String("ZPK") ? std::pow(0.80 * d, 2) * 0.35 * d
                                              : std::pow(0.88 * d, 2) * 0.15 * d;
    // The bore is a tenth of the diameter but never less than 1, so the 10 mm pad and every
    // smaller pad use bore 1.
    const double bore = std::max(1.0, 0.1 * d);
    // For ZPK-10B-N, the cup is 100*0.5=50, the fold is 8*8*3.5=224 and the bore term is 1*10=10,
    // giving pi/4*284, about 223.05.
    return std::numbers::pi / 4 * (d * d * 0.05 * d + fold + bore * bore * (10 + stroke));
}

TEST_F(CatalogueContent, PadVolumesFollowTheirShape) {
    // The formula on three shapes worked by hand.
    EXPECT_NEAR(PadVolumeOfName("ZPM", "ZPM-20F-N"), std::numbers::pi / 4 * (400 * 1 + 4 * 10),
                1e-9);
    // The K10 suffix lengthens the bore to 20, and the B shape adds a fold of 17.6 squared times
    // 3.
    EXPECT_NEAR(PadVolumeOfName("ZPM", "ZPM-20B-N-K10"),
                std::numbers::pi / 4 * (400 * 1 + 17.6 * 17.6 * 3 + 4 * 20), 1e-9);
    EXPECT_NEAR(PadVolumeOfName("ZPK", "ZPK-10B-N"),
                std::numbers::pi / 4 * (50 + 64 * 3.5 + 1 * 10), 1e-9);
    TDataSet pads = Rows(QStringLiteral("SELECT SERIESID,M_NAME,BUFFER,PAD_V FROM M_PT"));
    ASSERT_GT(pads.RecordCount(), 0);
    for (; !pads.Eof(); pads.Next()) {
        const QString name = pads.FieldByName("M_NAME").AsString();
        SCOPED_TRACE(name.toStdString());
        const double expected = PadVolumeOfName(pads.FieldByName("SERIESID").AsString(), name);
        ASSERT_GT(expected, 0) << "a pad name the formula cannot read";
        // The -K suffix and BUFFER=1 must occur together, in both directions.
        EXPECT_EQ(name.contains(QLatin1String("-K")), pads.FieldByName("BUFFER").AsInteger() == 1);
        ASSERT_FALSE(pads.FieldByName("PAD_V").IsNull());
        // Written to three significant digits.
        EXPECT_NEAR(pads.FieldByName("PAD_V").AsFloat(), expected, 0.005 * expected)
            << "PAD_V should be " << expected << " mm3";
    }
}

// Material must name exactly four pad series. Each series needs one row for every combination of
// shape (0 to 1), material (0 to 2) and pressure (LOW, HIGH), which makes 12 rows. In each row, 34
// P_ and L_ cells must parse as numbers, with P_ strictly between -101 and 0 and L_ not negative.
TEST_F(CatalogueContent, MaterialCoversFourPadSeriesEveryShapeMaterialAndSource) {
    TDataSet pads = Rows(QStringLiteral("SELECT DISTINCT SK_PAD FROM Material"));
    EXPECT_EQ(pads.RecordCount(), 4);
    for (; !pads.Eof(); pads.Next()) {
        const QString pad = pads.FieldByName("SK_PAD").AsString();
        for (int shape = 0; shape < 2; ++shape) {
            for (int material = 0; material < 3; ++material) {
                for (const char* pressure : {"LOW", "HIGH"}) {
                    // The leakage dialog's own statement.
                    TDataSet ds =
                        Rows(QStringLiteral("SELECT * FROM Material WHERE SK_PAD='") + pad +
                             QStringLiteral("' AND SHAPE_Type=") + QString::number(shape) +
                             " AND MATERIA_Type=" + QString::number(material) + " AND PRESSTURE='" +
                             pressure + "'");
                    // The ASSERT stops the whole test at the first missing or duplicated
                    // combination, because the cell loop below expects exactly one row.
                    ASSERT_EQ(ds.RecordCount(), 1)
                        << pad.toStdString() << shape << material << pressure;
                    int cells = 0;
                    for (int f = 0; f < ds.FieldCount(); ++f) {
                        const QString name = ds.FieldNames().at(f);
                        if (!name.startsWith(QLatin1String("P_")) &&
                            !name.startsWith(QLatin1String("L_")))
                            continue;
                        ++cells;
                        bool number = false;
                        // The cell is read as text and parsed, so a cell that is not numeric text
                        // fails the number check.
                        const double v = ds.Fields(f).AsString().toDouble(&number);
                        EXPECT_TRUE(number) << name.toStdString();
                        if (name.startsWith(QLatin1String("P_")))
                            EXPECT_TRUE(v < 0 && v > -101) << name.toStdString() << v;
                        else
                            EXPECT_GE(v, 0) << name.toStdString();
                    }
                    // The count covers P_ and L_ cells together.
                    EXPECT_EQ(cells, 34);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Complete device chains
// ---------------------------------------------------------------------------------------------

// The job the pages are given: pads, workpiece, tube and the response time wanted.
struct JobCase {
    const char* name;
    // vacuum is given as a positive magnitude and negated in JobOf; the other figures pass through
    // unchanged.
    double mass, safety, pads, vacuum, leakage, tubeLength, responseTime;
};

// Every circuit must reach complete chains for both jobs, a small part and a heavy panel with a
// shorter response time.
const JobCase kJobs[] = {
    {"light part", 0.1, 4, 1, 60, 0.1, 1, 1},
    {"heavy panel", 5, 4, 4, 60, 0.5, 2, 0.3},
};

// The job as the pages are given it for a circuit: the circuit page's choice that makes the
// circuit code, the conditions in the calculation's units, pads with buffer in the automatic
// form, and a pump of -90 kPa for the circuits that have one.
// The circuit page's choice that makes a circuit code.
TCircuitChoice ChoiceOf(std::string_view code) {
    // Searches the circuit page's choices: 4 rows, two break settings, Circuit2 from 1 to 3, two
    // throttle settings and Circuit4 from 1 to 2, which makes 96 tries. It returns the first
    // choice whose UpdateCircuitNum equals code.
    TCircuitChoice c;
    for (c.Row = 0; c.Row < 4; ++c.Row)
        for (bool breakUsed : {true, false})
            for (c.Circuit2 = 1; c.Circuit2 <= 3; ++c.Circuit2)
                for (bool throttle : {true, false})
                    for (c.Circuit4 = 1; c.Circuit4 <= 2; ++c.Circuit4) {
                        // Both break flags share one value, as do both throttle flags, so choices
                        // where the two sides differ are never tried.
                        c.BreakUsed1 = c.BreakUsed2 = breakUsed;
                        c.Throttle1 = c.Throttle2 = throttle;
                        // QLatin1String is given the view's pointer and size, so the comparison
                        // does not need a terminating null.
                        if (UpdateCircuitNum(c) ==
                            QLatin1String(code.data(), qsizetype(code.size())))
                            return c;
                    }
    // When nothing matches, a non-fatal failure is recorded and a default choice is returned, so
    // JobOf still builds a job.
    ADD_FAILURE() << "no choice makes circuit " << code;
    return {};
}

// Builds the job for a circuit. The circuit choice is derived from the circuit's code, and each
// condition is keyed by its button name. The pump is fixed at -90 and the supply pressure at 0.3,
// and the vacuum is negated, so a job vacuum of 60 becomes -60.
TSelectionJob JobOf(const TCircuit& circuit, const JobCase& job) {
    TSelectionJob j;
    j.Circuit = ChoiceOf(circuit.CircuitNum);
    const std::pair<const char*, double> values[] = {{"Btnyingdashijian", job.responseTime},
                                                     {"BtnAnquanlv", job.safety},
                                                     {"Btngongjianzhiliang", job.mass},
                                                     {"BtnZhenKongPengYaLi", -90},
                                                     {"BtnGongYingYaLi", 0.3},
                                                     {"Btnxipanshuliang", job.pads},
                                                     {"BtnZhenKongYaLi", -job.vacuum},
                                                     {"Btngongjianxielouliang", job.leakage},
                                                     {"BtnTubeLength", job.tubeLength}};
    for (const auto& [button, value] : values) {
        TFieldValue& v = j.Conditions[QLatin1String(button)];
        v.CurNum = value;
        // Both the number and its text are set. QString::number writes 0.3 as "0.3" and 4 as "4".
        v.Text = QString::number(value);
    }
    return j;
}

// Explores all four regions for each job and each circuit in kCircuits, and counts a region as
// complete when Explore returns any row. At least two regions must be complete. Otherwise the
// message lists, for each incomplete region, the points where exploration stopped and how often it
// stopped there.
TEST_F(CatalogueContent, EveryCircuitHasACompleteDeviceChainInTwoRegions) {
    for (const JobCase& job : kJobs) {
        for (const TCircuit& circuit : kCircuits) {
            SCOPED_TRACE(std::string(job.name) + ", circuit " + std::string(circuit.CircuitNum));
            // Every combination the pages offer, run with their own rules to a result.
            QStringList complete, missing;
            for (const char* region : kRegions) {
                const TExploreResult found =
                    Explore(*dm, JobOf(circuit, job), QString::fromLatin1(region), {});
                if (!found.Rows.empty()) {
                    complete << QString::fromLatin1(region);
                    continue;
                }
                QStringList stops;
                // Each stop key is a pair of strings and its value is a count, formatted as "first
                // second xcount".
                for (auto it = found.Stops.cbegin(); it != found.Stops.cend(); ++it)
                    stops << QStringLiteral("%1 %2 x%3")
                                 .arg(it.key().first, it.key().second)
                                 .arg(it.value());
                missing << QString::fromLatin1(region) + ": stopped " + stops.join(", ");
            }
            // The message joins the stop reports of every region that returned no rows, separated
            // by semicolons.
            EXPECT_GE(complete.size(), 2) << missing.join("; ").toStdString();
        }
    }
}

}  // namespace
