/*
 * Builds the fixed catalogue rows and inputs of two worked calculations, an ejector circuit and a
 * vacuum pump circuit, so several tests can run the same figures against different catalogues. The
 * inputs name their rows by ID strings. The ejector input needs M_EJ 11 and M_PT 21; the pump
 * input needs M_PT 22 and M_VA 31 and 32. AddExampleRows files exactly these rows under those
 * keys. The database fixture inserts the same values, so runs on either catalogue can be compared.
 */
#pragma once
// The worked examples of the calculation as catalogue rows and inputs, shared by the tests.

#include "calc/UCalcVacuum.h"

namespace zelt::testing {

// Ejector circuit "1": one ejector with a one-segment characteristic.
inline CalcRecord ExampleEjectorRow() {
    // P1 and Q1 stay null because N is 1. Hakai_b and Sup_b are text, as the database fixture also
    // inserts them.
    return {{"ID", CalcField::FromNumber(11)},
            {"Max_pressure", CalcField::FromNumber(-84)},
            {"Max_flow", CalcField::FromNumber(20)},
            {"Air_Comsuption", CalcField::FromNumber(46)},
            {"N", CalcField::FromNumber(1)},
            {"P1", CalcField::Null()},
            {"Q1", CalcField::Null()},
            {"Nozzle_Diameter", CalcField::FromNumber(0.7)},
            {"Hakai_C", CalcField::FromNumber(0.5)},
            {"Hakai_b", CalcField::FromText("0.3")},
            {"Sup_C", CalcField::FromNumber(0.2)},
            {"Sup_b", CalcField::FromText("0.25")},
            {"Diu_Diameter", CalcField::FromNumber(0.3)}};
}

inline CalcInput ExampleEjectorInput() {
    CalcInput in;
    in.System_Cat = 1;
    in.CircuitNum = "1";
    in.PT_ID = "21";
    in.EJ_ID = "11";
    in.EJ_Name = "EJ-07";
    in.n = 2;
    in.LeakagePerPad = 0.5;
    in.Se = 10;
    in.V = 0.05;
    // -1 leaves the vacuum in use unchosen, as for a first result; a recalculation sets a value
    // here.
    in.UseVacuum = -1;
    in.k = 1;
    in.StandardSupplyPressure = 0.5;
    in.WorkpieceMass = 1;
    in.EJ_n = 1;
    return in;
}

// Vacuum pump line, circuit "8": switching valve (3 ports) and break valve.
inline CalcInput ExamplePumpInput() {
    CalcInput in;
    in.System_Cat = 4;
    in.CircuitNum = "8";
    in.PT_ID = "22";
    // These IDs must match the M_VA rows filed by AddExampleRows.
    in.SwitchingValve_ID = "31";
    in.BreakValve_ID = "32";
    in.PumpPressure = 90;
    in.BreakPressure = 0.2;
    in.n = 4;
    in.LeakagePerPad = 0.2;
    in.Se = 20;
    in.V = 0.1;
    in.UseVacuum = -1;
    in.k = 1;
    in.WorkpieceMass = 2;
    return in;
}

inline CalcRecord ExampleSwitchValveRow() {
    return {{"ID", CalcField::FromNumber(31)},
            {"Port", CalcField::FromNumber(3)},
            {"USE", CalcField::FromNumber(0)},
            {"C1to2", CalcField::FromNumber(2.5)},
            {"C2to3", CalcField::FromNumber(3)}};
}

inline CalcRecord ExampleBreakValveRow() {
    // A two-port valve, so C2to3 is null.
    return {{"ID", CalcField::FromNumber(32)},
            {"Port", CalcField::FromNumber(2)},
            {"USE", CalcField::FromNumber(0)},
            {"C1to2", CalcField::FromNumber(1)},
            {"C2to3", CalcField::Null()}};
}

// The keys are the same strings the example inputs carry, so lookups by those inputs find these
// rows. The pad rows hold only ID and PAD_S.
inline void AddExampleRows(TCalcMemoryCatalogue& cat) {
    cat.Add("M_EJ", "11", ExampleEjectorRow());
    cat.Add("M_PT", "21",
            {{"ID", CalcField::FromNumber(21)}, {"PAD_S", CalcField::FromNumber(314)}});
    cat.Add("M_PT", "22",
            {{"ID", CalcField::FromNumber(22)}, {"PAD_S", CalcField::FromNumber(200)}});
    cat.Add("M_VA", "31", ExampleSwitchValveRow());
    cat.Add("M_VA", "32", ExampleBreakValveRow());
}

}  // namespace zelt::testing
