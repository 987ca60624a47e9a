#pragma once
// The vacuum circuits: for each circuit code, the system kind, the ejector-table filters and
// which devices the circuit has. The calculation, the selection pages, the device fields of the
// calculation mode and the tests all read this one table.

#include <array>
#include <string_view>

namespace zelt {

// What a valve of the circuit must pass, as a sonic conductance: 0.471 times the square of the
// ejector's nozzle diameter, or the tube step's flow divided by 30.
enum class TValveNeed { None, Nozzle, Flow, Switch };

struct TCircuit {
    std::string_view CircuitNum;
    int System_Cat;                // 1, 2 ejector; 3 vacuum unit; 4 vacuum pump line
    std::string_view EJ_Type;      // compared with M_EJ.Type; empty: no ejector filter
    std::string_view EJ_Valve_V2;  // condition on M_EJ.Valve_V2; empty: none
    bool Ejector;                  // an ejector or vacuum unit is chosen
    bool EjectorCount;             // the ejector count applies
    TValveNeed Supply;             // V1
    TValveNeed Break;              // V2
    TValveNeed Switch;             // V3 (its own rule, SwitchValveQualifies)
    TValveNeed Throttle;           // the throttle valve after the break valve
    bool ThrottleOpening;          // the throttle opening applies (also for built-in throttles)
};

inline constexpr std::array<TCircuit, 14> kCircuits{{
    // clang-format off
    //  code  cat EJ_Type EJ_Valve_V2                 ejector count  V1                  V2                  V3                    throttle            opening
    {"1",  1, "1", "(Valve_V2=1 or Valve_V2=2)", true,  true,  TValveNeed::None,   TValveNeed::None,   TValveNeed::None,   TValveNeed::None,   true},
    {"2",  1, "1", "Valve_V2=1",                 true,  true,  TValveNeed::None,   TValveNeed::None,   TValveNeed::None,   TValveNeed::None,   false},
    {"3",  2, "2", "",                           true,  true,  TValveNeed::Nozzle, TValveNeed::Nozzle, TValveNeed::None,   TValveNeed::Nozzle, true},
    {"4",  2, "2", "",                           true,  true,  TValveNeed::Nozzle, TValveNeed::Nozzle, TValveNeed::None,   TValveNeed::None,   false},
    {"3b", 2, "2", "",                           true,  true,  TValveNeed::Nozzle, TValveNeed::None,   TValveNeed::Switch, TValveNeed::Nozzle, true},
    {"4b", 2, "2", "",                           true,  true,  TValveNeed::Nozzle, TValveNeed::None,   TValveNeed::Switch, TValveNeed::None,   false},
    {"9",  2, "2", "",                           true,  true,  TValveNeed::None,   TValveNeed::None,   TValveNeed::Switch, TValveNeed::Nozzle, true},
    {"9b", 2, "2", "",                           true,  true,  TValveNeed::None,   TValveNeed::None,   TValveNeed::Switch, TValveNeed::None,   false},
    {"5",  2, "2", "",                           true,  true,  TValveNeed::Nozzle, TValveNeed::None,   TValveNeed::None,   TValveNeed::None,   false},
    {"6",  3, "2", "",                           true,  false, TValveNeed::None,   TValveNeed::None,   TValveNeed::None,   TValveNeed::None,   true},
    {"7",  4, "",  "",                           false, false, TValveNeed::None,   TValveNeed::Flow,   TValveNeed::Switch, TValveNeed::Flow,   true},
    {"8",  4, "",  "",                           false, false, TValveNeed::None,   TValveNeed::Flow,   TValveNeed::Switch, TValveNeed::None,   false},
    {"7b", 4, "",  "",                           false, false, TValveNeed::None,   TValveNeed::None,   TValveNeed::Switch, TValveNeed::Flow,   true},
    {"8b", 4, "",  "",                           false, false, TValveNeed::None,   TValveNeed::None,   TValveNeed::Switch, TValveNeed::None,   false},
    // clang-format on
}};

// The circuit of a code, or nullptr for a code that is none.
constexpr const TCircuit* FindCircuit(std::string_view code) {
    for (const TCircuit& c : kCircuits)
        if (c.CircuitNum == code) return &c;
    return nullptr;
}

// The sonic conductance a valve with this need must reach, for an ejector nozzle of d mm and a
// tube-step flow of q L/min; 0 for no need (and for the switch valve, which has its own rule).
double RequiredConductance(TValveNeed need, double d, double q);

// Whether a valve of the valve table may serve as switch valve (V3) of the circuit: its use
// (0 general, 1 and 2 special switching valves), port count and conductances against the flow
// q of the tube step and the ejector nozzle d.
bool SwitchValveQualifies(int use, int port, double c1to2, double c2to3, std::string_view circuit,
                          double q, double d);
// The same rule without the conductances: which valves the picker offers as switch valves.
bool SwitchValveFits(int use, int port, std::string_view circuit);

}  // namespace zelt
