/*
 * Holds the working window's fixed lookup tables, with no state kept between calls. They map the
 * circuit page choice to a circuit code and a diagram code. Through FindCircuit they map a circuit
 * code to ejector filters and to the device fields it enables. They also give page names, step
 * indicator layouts, the step shown on each page, title keys, help topics, navigation hints and
 * the Back target of the valve page. Input outside a table gives an empty string, -1 or a default
 * struct.
 */
#include "selection/UWizardTables.h"

#include "calc/UCircuit.h"

namespace zelt {

QString WizardPageName(int page) {
    static const char* const names[kWizardPageCount] = {"Huilu", "PT", "Tube",
                                                        "EJ",    "Va", "Result"};
    // A page outside 0..5 gives an empty name.
    return page >= 0 && page < kWizardPageCount ? QString::fromLatin1(names[page]) : QString();
}

int SystemCatOfRow(int row) {
    return row + 1;
}

QString UpdateCircuitNum(const TCircuitChoice& c) {
    switch (c.Row) {
        case 0:
            return c.BreakUsed1 ? QStringLiteral("1") : QStringLiteral("2");
        case 1: {
            if (!c.BreakUsed2) return QStringLiteral("5");
            static const char* const withThrottle[] = {"3", "3b", "9"};
            static const char* const without[] = {"4", "4b", "9b"};
            // A Circuit2 value outside 1..3 is treated as 1. For example, Circuit2 = 2 gives "3b"
            // with a throttle valve and "4b" without one.
            const int i = c.Circuit2 >= 1 && c.Circuit2 <= 3 ? c.Circuit2 - 1 : 0;
            return QString::fromLatin1(c.Throttle1 ? withThrottle[i] : without[i]);
        }
        case 2:
            return QStringLiteral("6");
        case 3:
            // Only Circuit4 = 2 selects the "b" codes; any other value gives "7" or "8".
            if (c.Circuit4 == 2) return c.Throttle2 ? QStringLiteral("7b") : QStringLiteral("8b");
            return c.Throttle2 ? QStringLiteral("7") : QStringLiteral("8");
        default:
            return QString();
    }
}

QString CircuitPictureCode(const TCircuitChoice& c) {
    switch (c.Row) {
        case 0:
            return c.BreakUsed1 ? QStringLiteral("00") : QStringLiteral("01");
        case 1: {
            if (!c.BreakUsed2) return QStringLiteral("11");
            const int i = c.Circuit2 >= 1 && c.Circuit2 <= 3 ? c.Circuit2 - 1 : 0;
            // For example, Circuit2 = 3 without a throttle valve gives "10" + "2" + "1" = "1021".
            return QStringLiteral("10%1%2").arg(i).arg(c.Throttle1 ? 0 : 1);
        }
        case 2:
            return QStringLiteral("2");
        case 3:
            // For example, Circuit4 = 2 with a throttle valve gives "310", and Circuit4 = 1
            // without one gives "301".
            return QStringLiteral("3%1%2").arg(c.Circuit4 == 2 ? 1 : 0).arg(c.Throttle2 ? 0 : 1);
        default:
            return QString();
    }
}

bool ApplyCircuitFilters(const QString& circuitNum, TCircuitFilters& filters) {
    const TCircuit* c = FindCircuit(circuitNum.toStdString());
    // An unknown code returns false before any filter field is written.
    if (!c) return false;
    filters.System_Cat = c->System_Cat;
    // The length is passed explicitly, so the copy uses exactly the stored characters.
    filters.EJ_Type = QString::fromLatin1(c->EJ_Type.data(), qsizetype(c->EJ_Type.size()));
    filters.EJ_Valve_V2 =
        QString::fromLatin1(c->EJ_Valve_V2.data(), qsizetype(c->EJ_Valve_V2.size()));
    return true;
}

TDeviceFields EnabledDeviceFields(const QString& circuitNum) {
    TDeviceFields f;
    const TCircuit* c = FindCircuit(circuitNum.toStdString());
    // An unknown code leaves every device field false.
    if (!c) return f;
    f.Ejector = c->Ejector;
    f.EjectorCount = c->EjectorCount;
    f.Supply = c->Supply != TValveNeed::None;
    f.Break = c->Break != TValveNeed::None;
    f.Switch = c->Switch != TValveNeed::None;
    f.Throttle = c->Throttle != TValveNeed::None;
    f.ThrottleOpening = c->ThrottleOpening;
    return f;
}

QString DevicePartCode(int deviceKind) {
    static const char* const codes[] = {"PT", "TU", "EJ", "V1", "V3", "V2", "V4"};
    // A kind is turned into an index by subtracting 1, so kind 5 gives "V3" and kind 6 gives "V2".
    return deviceKind >= 1 && deviceKind <= 7 ? QString::fromLatin1(codes[deviceKind - 1])
                                              : QString();
}

QVector<int> StepLayout(int layout) {
    switch (layout) {
        case 0:
            return {1, 2, 3, 4, 6};
        case 1:
            return {1, 2, 3, 4, 5, 6};
        case 2:
            return {1, 2, 3, 7, 6};
        case 3:
            return {1, 2, 3, 5, 6};
        default:
            return {};
    }
}

int StepOfPage(int layout, int page) {
    // An unknown layout gives -1 for every page.
    const QVector<int> steps = StepLayout(layout);
    if (steps.isEmpty()) return -1;
    switch (page) {
        case pgCircuit:
        case pgPT:
        case pgTube:
            return page;
        case pgEJ:
            // Layout 3 has no ejector step. The other layouts put it at position 3, which in
            // layout 2 is step 7.
            return layout == 3 ? -1 : 3;
        case pgVa:
            // Layouts 0 and 2 have no step 5, so this gives -1 for them; layout 1 gives 4 and
            // layout 3 gives 3.
            return int(steps.indexOf(5));
        case pgResult:
            // The result is always the last position: 5 in layout 1 and 4 in the other layouts.
            return int(steps.size()) - 1;
        default:
            return -1;
    }
}

QString PageTitleKey(int page, int circuitRow) {
    // This check comes before the range check, so the ejector page of row 2 uses title 7.
    if (page == pgEJ && circuitRow == 2) return QStringLiteral("LblTitle7.Caption");
    if (page < 0 || page >= kWizardPageCount) return QString();
    // Page 0 gives "LblTitle1.Caption".
    return QStringLiteral("LblTitle%1.Caption").arg(page + 1);
}

QString PageHelpTopic(int page, bool selectMode, int systemCat) {
    switch (page) {
        case pgCircuit:
            return QLatin1String(selectMode ? kHelpSelectCircuit : kHelpCalcInput);
        case pgPT:
        case pgTube:
            return QLatin1String(kHelpPadTube);
        case pgEJ:
            // System kind 3 gets the vacuum unit topic; every other kind gets the ejector topic.
            return QLatin1String(systemCat == 3 ? kHelpVacuumUnit : kHelpEjector);
        case pgVa:
            return QLatin1String(kHelpValves);
        case pgResult:
            return QLatin1String(selectMode ? kResultHelpSelect : kResultHelpCalc);
        default:
            return QString();
    }
}

TNavigationHints NavigationHints(int systemCat) {
    switch (systemCat) {
        case 1:
            // An empty key leaves that hint as it is; kind 4 has no ejector hint.
            return {"SkbNext_Tube.Hint", "SkbNext_EJ2.Hint", ""};
        case 2:
            return {"SkbNext_Tube.Hint", "SkbNext_EJ.Hint", "SkbReturn_VA.Hint"};
        case 3:
            return {"SkbNext_Tube2.Hint", "SkbNext_EJ2.Hint", ""};
        case 4:
            return {"SkbNext_Tube3.Hint", "", "SkbReturn_VA2.Hint"};
        default:
            return {};
    }
}

int ValvePageBackTarget(int systemCat) {
    if (systemCat == 2) return pgEJ;
    if (systemCat == 4) return pgTube;
    return -1;
}

}  // namespace zelt
