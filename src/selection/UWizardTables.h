#pragma once
// The rules of the working window that are plain tables: the circuit chosen on the circuit page
// and what follows from it (circuit code, system kind, ejector filters, devices, diagram), the
// pages and their order, the step indicator, titles, help topics and navigation hints.

#include "app/UHelpTopics.h"

#include <QString>
#include <QVector>

namespace zelt {

struct TCircuit;

// The pages of the working window, in their fixed order.
enum TWizardPage { pgCircuit = 0, pgPT = 1, pgTube = 2, pgEJ = 3, pgVa = 4, pgResult = 5 };
inline constexpr int kWizardPageCount = 6;
QString WizardPageName(int page);  // "Huilu", "PT", "Tube", "EJ", "Va", "Result"

// The circuit page's choice: the grid row and the radio buttons of the option pages.
struct TCircuitChoice {
    int Row = 0;             // Sghuilu: 0 ejector with valves, 1 separate valves, 2 unit, 3 pump
    bool BreakUsed1 = true;  // Rbpohuai_shiyoug1 (else Rbpohuai_bushiyoug1)
    bool BreakUsed2 = true;  // Rbpohuai_shiyoug2 (else Rbpohuai_bushiyoug2)
    int Circuit2 = 1;        // Rbhuilu2_1 .. Rbhuilu2_3
    bool Throttle1 = true;   // Rbjeliu_shiyoug1 (else Rbjeliu_bushiyoug1)
    int Circuit4 = 1;        // Rbhuilu4_1, Rbhuilu4_2
    bool Throttle2 = true;   // Rbjeliu_shiyoug2 (else Rbjeliu_bushiyoug2)

    bool operator==(const TCircuitChoice&) const = default;
};

// The system kind of a grid row (row + 1).
int SystemCatOfRow(int row);
// The circuit code of a choice; empty for a row outside 0..3.
QString UpdateCircuitNum(const TCircuitChoice& choice);
// The diagram of the choice (its visible options page is the row); empty outside 0..3.
QString CircuitPictureCode(const TCircuitChoice& choice);

// The ejector-table filters of a circuit code. False, and nothing changed, for a code that is
// no circuit.
struct TCircuitFilters {
    int System_Cat = 0;
    QString EJ_Type;
    QString EJ_Valve_V2;
};
bool ApplyCircuitFilters(const QString& circuitNum, TCircuitFilters& filters);

// The device fields of the calculation mode that a circuit enables (pad, tube and leakage
// always are).
struct TDeviceFields {
    bool Ejector = false;          // BtnEJsel, EdtEJsel
    bool EjectorCount = false;     // cbEJCount, btnEJCount
    bool Supply = false;           // V1: BtnGongyingVAsel, EdtGongyingVAsel
    bool Break = false;            // V2: BtnPohuaiVAsel, EdtPohuaiVAsel
    bool Switch = false;           // V3: BtnQiehuanVAsel, EdtQiehuanVAsel
    bool Throttle = false;         // BtnjieliuVAsel, EdtjieliuVAsel
    bool ThrottleOpening = false;  // cbjieliuVAKaidu, btnjieliuVAKaidu

    bool operator==(const TDeviceFields&) const = default;
};
TDeviceFields EnabledDeviceFields(const QString& circuitNum);

// Device kinds of the "…" buttons and the picker, and the part code of their highlighted
// diagrams: 1 pad "PT", 2 tube "TU", 3 ejector "EJ", 4 supply valve "V1", 5 switch valve "V3",
// 6 break valve "V2", 7 throttle valve "V4".
QString DevicePartCode(int deviceKind);

// Step indicator: the layout of a circuit row lists its steps by the number of their caption
// in layout 1 (1 condition input … 6 result, 7 vacuum unit selection).
QVector<int> StepLayout(int layout);
// The step highlighted on a page (0-based position in the layout), -1 when the page has none.
int StepOfPage(int layout, int page);

// Title key of a page ("LblTitle1.Caption" …) and its help topic; the result page's topic is
// set when the result is shown.
QString PageTitleKey(int page, int circuitRow);
QString PageHelpTopic(int page, bool selectMode, int systemCat);
inline const char* const kResultHelpSelect = kHelpSelectResult;
inline const char* const kResultHelpCalc = kHelpCalcResult;
inline const char* const kClosedHelpTopic = kHelpMainWindow;

// Navigation hint keys by system kind; empty where the hint stays as it is.
struct TNavigationHints {
    QString SkbNext_Tube;
    QString SkbNext_EJ;
    QString SkbReturn_VA;
};
TNavigationHints NavigationHints(int systemCat);

// Where Back on the valve page goes: the ejector page for system kind 2, the tube page for 4;
// -1 (stay) otherwise.
int ValvePageBackTarget(int systemCat);

}  // namespace zelt
