/*
 * Decides whether a switching valve suits a circuit and gives the conductance a valve needs.
 * SwitchRule holds five combinations of use, port and circuit code, each with its own conductance
 * test. SwitchValveQualifies and SwitchValveFits run it with real tests or with every test
 * passing.
 */
#include "calc/UCircuit.h"

#include <initializer_list>

namespace zelt {

namespace {

// Compares the code with each listed code in turn; an empty list gives false.
bool In(std::string_view code, std::initializer_list<std::string_view> codes) {
    for (std::string_view c : codes)
        if (code == c) return true;
    return false;
}

// The five kinds of switch valve a circuit may use; `c12ok`/`c23ok` tell whether the valve's
// conductances reach the requirement of that line.
template <typename C23, typename C12, typename Nozzle>
bool SwitchRule(int use, int port, std::string_view circuit, C23 c23ok, C12 c12ok,
                Nozzle nozzleOk) {
    // The conductance checks run only after use, port and circuit match, by short-circuit. Only
    // circuits 7 and 8 accept port 2 as well as port 3.
    return (port == 3 && use == 0 && In(circuit, {"3b", "4b", "7b", "8b"}) && c23ok()) ||
           ((port == 2 || port == 3) && use == 0 && In(circuit, {"7", "8"}) && c12ok()) ||
           (port == 3 && use == 0 && In(circuit, {"9", "9b"}) && nozzleOk()) ||
           (port == 3 && use == 1 && In(circuit, {"3b", "7b"}) && c23ok()) ||
           (port == 3 && use == 2 && In(circuit, {"4b", "8b"}) && c23ok());
}

}  // namespace

// For the nozzle need, diameter 1.0 gives 0.471. For the flow need, q 60 gives 2. Any other need
// yields 0.
double RequiredConductance(TValveNeed need, double d, double q) {
    switch (need) {
        case TValveNeed::Nozzle:
            return 0.471 * d * d;
        case TValveNeed::Flow:
            return q / 30;
        default:
            return 0;
    }
}

bool SwitchValveQualifies(int use, int port, double c1to2, double c2to3, std::string_view circuit,
                          double q, double d) {
    // These tests use the same formulas as RequiredConductance, so q 60 requires a conductance of
    // at least 2 on the tested line.
    return SwitchRule(
        use, port, circuit, [&] { return c2to3 >= q / 30; }, [&] { return c1to2 >= q / 30; },
        [&] { return c1to2 >= 0.471 * d * d; });
}

// Checks only that use, port and circuit form one of the five combinations, whatever the valve's
// conductances.
bool SwitchValveFits(int use, int port, std::string_view circuit) {
    const auto yes = [] { return true; };
    return SwitchRule(use, port, circuit, yes, yes, yes);
}

}  // namespace zelt
