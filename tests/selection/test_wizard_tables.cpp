// The circuit page's rules and the frame's tables, row by row.

#include "calc/UCircuit.h"
#include "selection/UWizardTables.h"
#include "support/ZeltTestSupport.h"

#include <gtest/gtest.h>

using namespace zelt;

namespace {

// Every circuit choice: the code, the diagram, the system kind and the ejector filters.
TEST(CircuitChoice, CodeDiagramAndFiltersOfEveryOption) {
    struct Case {
        TCircuitChoice choice;
        const char* code;
        const char* picture;
        int systemCat;
        const char* ejType;
        const char* valveFilter;
    };
    // Builds a row-1 choice and sets only BreakUsed2, Circuit2 and Throttle1; every other field
    // keeps its default. For example, row1(true, 2, false) is expected to give code "4b" and
    // picture "1011".
    auto row1 = [](bool brk, int circuit, bool throttle) {
        TCircuitChoice c;
        c.Row = 1;
        c.BreakUsed2 = brk;
        c.Circuit2 = circuit;
        c.Throttle1 = throttle;
        return c;
    };
    // Builds a row-3 choice and sets only Circuit4 and Throttle2. For example, row3(2, true) is
    // expected to give "7b" and picture "310".
    auto row3 = [](int circuit, bool throttle) {
        TCircuitChoice c;
        c.Row = 3;
        c.Circuit4 = circuit;
        c.Throttle2 = throttle;
        return c;
    };
    // row0used is left at its defaults and is expected to give code "1" with system kind 1.
    // row0not differs only in BreakUsed1 being cleared, which gives code "2".
    TCircuitChoice row0used, row0not, row2;
    row0not.BreakUsed1 = false;
    row2.Row = 2;
    const Case cases[] = {
        {row0used, "1", "00", 1, "1", "(Valve_V2=1 or Valve_V2=2)"},
        {row0not, "2", "01", 1, "1", "Valve_V2=1"},
        {row1(true, 1, true), "3", "1000", 2, "2", ""},
        {row1(true, 1, false), "4", "1001", 2, "2", ""},
        {row1(true, 2, true), "3b", "1010", 2, "2", ""},
        {row1(true, 2, false), "4b", "1011", 2, "2", ""},
        {row1(true, 3, true), "9", "1020", 2, "2", ""},
        {row1(true, 3, false), "9b", "1021", 2, "2", ""},
        // Without a break valve the circuit and throttle choices do not count.
        {row1(false, 1, true), "5", "11", 2, "2", ""},
        {row1(false, 3, false), "5", "11", 2, "2", ""},
        {row2, "6", "2", 3, "2", ""},
        {row3(1, true), "7", "300", 4, "", ""},
        {row3(1, false), "8", "301", 4, "", ""},
        {row3(2, true), "7b", "310", 4, "", ""},
        {row3(2, false), "8b", "311", 4, "", ""},
    };
    // Each case checks the code, the picture and the system kind, then feeds the code back through
    // ApplyCircuitFilters, so code and filters must agree. The scoped trace labels any failure
    // with the code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(UpdateCircuitNum(c.choice), c.code);
        EXPECT_EQ(CircuitPictureCode(c.choice), c.picture);
        EXPECT_EQ(SystemCatOfRow(c.choice.Row), c.systemCat);
        TCircuitFilters f;
        // An ASSERT inside the loop returns from the whole test, so one refused code skips every
        // later case.
        ASSERT_TRUE(ApplyCircuitFilters(QString::fromLatin1(c.code), f));
        EXPECT_EQ(f.System_Cat, c.systemCat);
        EXPECT_EQ(f.EJ_Type, c.ejType);
        EXPECT_EQ(f.EJ_Valve_V2, c.valveFilter);
    }
    // A code that is no circuit changes nothing.
    TCircuitFilters f{7, "x", "y"};
    // "10" is no circuit code, so the prefilled values 7 and "x" must come back untouched and the
    // call must report false.
    EXPECT_FALSE(ApplyCircuitFilters(QStringLiteral("10"), f));
    EXPECT_EQ(f.System_Cat, 7);
    EXPECT_EQ(f.EJ_Type, "x");
    // Row 4 lies outside the rows the choice knows, and both code and picture come back empty.
    TCircuitChoice outside;
    outside.Row = 4;
    EXPECT_EQ(UpdateCircuitNum(outside), "");
    EXPECT_EQ(CircuitPictureCode(outside), "");
}

// Each row lists, in the order of the comment below, which device fields a circuit enables.
TEST(CircuitDevices, EnabledFieldsOfEveryCircuit) {
    // ejector, count, V1, V2, V3, throttle, opening
    struct Case {
        const char* code;
        TDeviceFields fields;
    } cases[] = {
        {"1", {true, true, false, false, false, false, true}},
        {"2", {true, true, false, false, false, false, false}},
        {"3", {true, true, true, true, false, true, true}},
        {"4", {true, true, true, true, false, false, false}},
        {"3b", {true, true, true, false, true, true, true}},
        {"4b", {true, true, true, false, true, false, false}},
        {"9", {true, true, false, false, true, true, true}},
        {"9b", {true, true, false, false, true, false, false}},
        {"5", {true, true, true, false, false, false, false}},
        {"6", {true, false, false, false, false, false, true}},
        {"7", {false, false, false, true, true, true, true}},
        {"8", {false, false, false, true, true, false, false}},
        {"7b", {false, false, false, false, true, true, true}},
        {"8b", {false, false, false, false, true, false, false}},
    };
    // The table must hold exactly one row per entry of kCircuits, so adding a circuit without a
    // row here fails at once.
    ASSERT_EQ(std::size(cases), kCircuits.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(EnabledDeviceFields(QString::fromLatin1(c.code)), c.fields);
    }
    // An unknown code gives a default-built TDeviceFields.
    EXPECT_EQ(EnabledDeviceFields(QStringLiteral("x")), TDeviceFields());
}

// With d = 1 the nozzle need is 0.471, with q = 15 the flow need is 0.5, and no need is 0. The
// cases below sit on both sides of these numbers.
TEST(CircuitDevices, ValveRequirementsAndSwitchValveRule) {
    EXPECT_DOUBLE_EQ(RequiredConductance(TValveNeed::Nozzle, 1.0, 15), 0.471);
    EXPECT_DOUBLE_EQ(RequiredConductance(TValveNeed::Flow, 1.0, 15), 0.5);
    EXPECT_DOUBLE_EQ(RequiredConductance(TValveNeed::None, 1.0, 15), 0);
    struct Case {
        int use, port;
        double c12, c23;
        const char* circuit;
        bool qualifies;
    } cases[] = {
        // q = 15 (needs 0.5), d = 1 (needs 0.471)
        {0, 3, 0, 0.5, "3b", true},  {0, 3, 9, 0.49, "4b", false}, {0, 2, 0, 9, "3b", false},
        {0, 2, 0.5, 0, "7", true},   {0, 3, 0.5, 0, "8", true},    {0, 2, 0.5, 0, "7b", false},
        {0, 3, 0.471, 0, "9", true}, {0, 3, 0.47, 9, "9b", false}, {1, 3, 0, 0.5, "3b", true},
        {1, 3, 0, 0.5, "7b", true},  {1, 3, 0, 0.5, "4b", false},  {2, 3, 0, 0.5, "8b", true},
        {2, 3, 0, 0.5, "7b", false}, {0, 3, 0, 0.5, "3", false},
    };
    // The cases probe the thresholds: c23 = 0.5 qualifies for "3b" while 0.49 fails for "4b", and
    // c12 = 0.471 qualifies for "9" while 0.47 fails for "9b". The use value also decides, as "7b"
    // shows with use 1 against use 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.circuit) + " use " + std::to_string(c.use) + " port " +
                     std::to_string(c.port));
        EXPECT_EQ(SwitchValveQualifies(c.use, c.port, c.c12, c.c23, c.circuit, 15, 1.0),
                  c.qualifies);
    }
    // SwitchValveFits looks only at use, port and circuit, with no conductances. Here "8" fits at
    // use 0 and port 2, but "8b" does not.
    EXPECT_TRUE(SwitchValveFits(0, 2, "8"));
    EXPECT_FALSE(SwitchValveFits(0, 2, "8b"));
    EXPECT_TRUE(SwitchValveFits(1, 3, "7b"));
    EXPECT_FALSE(SwitchValveFits(2, 3, "7b"));
}

// Layout 2 shows step 7 where layouts 0 and 1 show 4, and layout 3 drops it.
TEST(WizardFrame, StepLayoutsHighlightTheStepOfEachPage) {
    EXPECT_EQ(StepLayout(0), (QVector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(StepLayout(1), (QVector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(StepLayout(2), (QVector<int>{1, 2, 3, 7, 6}));
    EXPECT_EQ(StepLayout(3), (QVector<int>{1, 2, 3, 5, 6}));
    // Rows: layouts 0..3; columns: pages 0..5; -1 for no step.
    const int steps[4][6] = {
        {0, 1, 2, 3, -1, 4},
        {0, 1, 2, 3, 4, 5},
        {0, 1, 2, 3, -1, 4},
        {0, 1, 2, -1, 3, 4},
    };
    // The expected table has six columns, so it holds only while kWizardPageCount is 6. A -1 marks
    // a page with no step: layouts 0 and 2 skip page 4, and layout 3 skips page 3.
    for (int layout = 0; layout < 4; ++layout)
        for (int page = 0; page < kWizardPageCount; ++page)
            EXPECT_EQ(StepOfPage(layout, page), steps[layout][page])
                << "layout " << layout << " page " << page;
}

// With a second argument of 1, page p maps to "LblTitle(p+1)". With 2, only pgEJ changes, to title
// 7.
TEST(WizardFrame, TitlesHelpTopicsHintsAndBackTargets) {
    const char* titles[] = {"LblTitle1.Caption", "LblTitle2.Caption", "LblTitle3.Caption",
                            "LblTitle4.Caption", "LblTitle5.Caption", "LblTitle6.Caption"};
    for (int page = 0; page < kWizardPageCount; ++page)
        EXPECT_EQ(PageTitleKey(page, 1), titles[page]);
    EXPECT_EQ(PageTitleKey(pgEJ, 2), "LblTitle7.Caption");
    EXPECT_EQ(PageTitleKey(pgPT, 2), "LblTitle2.Caption");

    // The boolean picks the "9-" or "10-" family of topics, and pgPT and pgTube share a topic.
    EXPECT_EQ(PageHelpTopic(pgCircuit, true, 1), "9-2-1.htm");
    EXPECT_EQ(PageHelpTopic(pgCircuit, false, 1), "10-2-1.htm");
    EXPECT_EQ(PageHelpTopic(pgPT, true, 1), "9-2-3.htm");
    EXPECT_EQ(PageHelpTopic(pgTube, true, 1), "9-2-3.htm");
    EXPECT_EQ(PageHelpTopic(pgEJ, true, 2), "9-2-4.htm");
    EXPECT_EQ(PageHelpTopic(pgEJ, true, 3), "9-2-5.htm");
    EXPECT_EQ(PageHelpTopic(pgVa, true, 4), "9-2-6.htm");
    EXPECT_EQ(PageHelpTopic(pgResult, false, 4), "10-2-2.htm");

    // One row per system kind 1 to 4. An empty string means that kind has no such hint.
    struct Hints {
        int cat;
        const char *tube, *ej, *back;
    } hints[] = {
        {1, "SkbNext_Tube.Hint", "SkbNext_EJ2.Hint", ""},
        {2, "SkbNext_Tube.Hint", "SkbNext_EJ.Hint", "SkbReturn_VA.Hint"},
        {3, "SkbNext_Tube2.Hint", "SkbNext_EJ2.Hint", ""},
        {4, "SkbNext_Tube3.Hint", "", "SkbReturn_VA2.Hint"},
    };
    for (const Hints& h : hints) {
        const TNavigationHints n = NavigationHints(h.cat);
        EXPECT_EQ(n.SkbNext_Tube, h.tube) << h.cat;
        EXPECT_EQ(n.SkbNext_EJ, h.ej) << h.cat;
        EXPECT_EQ(n.SkbReturn_VA, h.back) << h.cat;
    }
    // Only kinds 2 and 4 have a back target, pgEJ and pgTube; the others give -1.
    EXPECT_EQ(ValvePageBackTarget(2), pgEJ);
    EXPECT_EQ(ValvePageBackTarget(4), pgTube);
    EXPECT_EQ(ValvePageBackTarget(1), -1);
    EXPECT_EQ(ValvePageBackTarget(3), -1);
    // Kinds 0 to 8 are all checked, and both ends map to an empty code.
    const char* parts[] = {"", "PT", "TU", "EJ", "V1", "V3", "V2", "V4", ""};
    for (int kind = 0; kind <= 8; ++kind) EXPECT_EQ(DevicePartCode(kind), parts[kind]);
}

}  // namespace
