#pragma once
// The state of the working window apart from its controls, and the values of its condition
// fields. The window shows and edits these; a run without windows holds the same objects.

#include "catalogue/UDataSet.h"
#include "records/UJobCheckSettings.h"
#include "records/UPhysicalSettings.h"
#include "selection/UKeyFilter.h"
#include "selection/UWizardTables.h"
#include "units/UFieldValue.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace zelt {

class TEjectorOffers;

class TUnitManager;
class TXMLLan;

// A numeric field of the window: its drop-down box, its unit button, the parameter it is bound
// to, its start (an entry of the preset list, or a fixed text), and the keys it accepts.
struct TConditionFieldDef {
    const char* Box;
    const char* Button;
    int ParaId;
    int StartItem;  // -1: no start entry; -2: the text "0" + separator + "1"
    TKeyClass Keys;
};
// In the order the window binds them.
const std::vector<TConditionFieldDef>& ConditionFieldDefs();
const TConditionFieldDef* FindConditionField(const QString& boxOrButton);

// The standard supply pressures the ejector page (and the picker) offer, in the order of their
// radio buttons RbGyyldot35, RbGyyldot4, RbGyyldot45, RbGyyldot5.
inline constexpr double kStandardPressures[4] = {0.35, 0.4, 0.45, 0.5};

// The type and standard supply pressure radio buttons of the ejector page.
struct TEjectorOptions {
    bool PressureEnabled[4] = {false, false, false, false};
    int Pressure = 3;             // the checked pressure; -1 when none is
    bool StandardEnabled = true;  // RbBiaoZhun
    bool LargeEnabled = true;     // RbDaLiuLiang
    bool StandardFlow = true;     // RbBiaoZhun checked (else RbDaLiuLiang)
};
// 0.5, 0.45, 0.4 or 0.35 by the checked button; 0.35 when none is checked.
double StandardSupplyPressure(const TEjectorOptions& options);

// The window state the pages share, by the names the rules use.
struct TSelectionState {
    QString RegionColumn;  // "ASIA" …; every catalogue query adds "<column><>0"
    int CircuitRow = 0;
    QString EJ_Type;
    QString EJ_Valve_V2;
    double WorkMass = 0;
    int PadCount = 0;
    double PadArea = 0;
    double SpecifiedVacuum = 0;
    double RequiredVacuum = 0;
    QString FeasibleEjectorFilter;  // "ID IN (…)": the ejectors that reach RequiredVacuum
    double Tube_QMax = 0;
    double NozzleDiameter = 0;
    double SupplyValveRequirement = 0;
    double BreakValveRequirement = 0;
    double ThrottleValveRequirement = 0;
    bool Restoring = false;
    bool LoadingRecord = false;

    // The SERIESID (or model ID) behind each row of the eight series and model grids.
    QStringList PTSeriesList, PTModelList, TubeSeriesList, EJSeriesList;
    QStringList SupplyValveSeriesList, BreakValveSeriesList, SwitchingValveSeriesList,
        ThrottleValveSeriesList;

    // Choices made with radio buttons and pick-only lists.
    TCircuitChoice Circuit;
    int AttitudeIndex = 0;   // CbAnZhuangZiShi: 0 horizontal, 1 vertical
    bool Buffer = true;      // Rbhuangchong_yes (else Rbhuangchong_no)
    bool AutoSelect = true;  // Rbzidong (else Rbzhiding)
    TEjectorOptions Ejector;
    // The ejectors that reach RequiredVacuum (the feasibility check keeps them).
    TDataSet FeasibleEjectors;
    // What each series of FeasibleEjectors offers, where it was read for all of them at once
    // (the exploration's checks); empty otherwise, and emptied whenever they are read anew.
    std::shared_ptr<const TEjectorOffers> FeasibleOffers;
    bool TubeByLength = true;     // RbTubeLen_calc (else rbTubeRongji_calc)
    TJobCheckSettings JobChecks;  // the load cases' and the energy check's figures
    TPhysicalSettings Physical;   // the physical model's inputs and the model shown
};

// The values of the condition fields, by unit button name.
class TConditions {
public:
    TConditions();
    TFieldValue& operator[](const QString& button);
    const TFieldValue& operator[](const QString& button) const;
    TFieldValue* Find(const QString& button);
    // Binds every field to its parameter and sets its start value (the start entry of the
    // parameter's preset list, or the start text).
    void BindAll(TUnitManager& manager, int schemeId, const TXMLLan* lan, QChar separator);
    // After the unit manager reloaded its parameters: each value looks its parameter up again.
    void Rebind(const TUnitManager& manager);
    // Unit buttons that take part in the unit memory: more than one preset number.
    QStringList RememberedButtons() const;

private:
    std::map<QString, TFieldValue> FValues;
};

// The start text of a field: entry `item` of its presets, or "0" + separator + "1".
QString ConditionStartText(const TConditionFieldDef& def, const TFieldValue& value,
                           QChar separator);

}  // namespace zelt
