// zelt-calc-instructions WHAT COUNT: runs the full 10 s calculation (WHAT = full), its floor
// (floor) or the quick run of the vacuum unit selection (quick) COUNT times, for counting the
// instructions of one run under valgrind: (instructions at COUNT = 101) − (at COUNT = 1), over
// 100. bench/calc.sh does that and prints the ratio of the run to its floor.

#include "CalcBench.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace zelt;

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zelt-calc-instructions full|floor|quick COUNT\n");
        return 2;
    }
    const char* what = argv[1];
    const int count = std::atoi(argv[2]);
    TCalcMemoryCatalogue catalogue;
    testing::AddExampleRows(catalogue);
    const CalcInput input = bench::TenSecondInput();
    CalcOutput output;
    CalcTrace trace;
    CalcChart chart;
    CalcRun run(input, output, catalogue, trace);
    if (CalcVacuumSystem(run, chart, false, true) != CalcCodeOK) return 1;
    const bench::CurveShape shape = bench::ShapeOf(input, output, trace, chart);
    CalcSeries release, curve;
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(what, "floor") == 0) {
            bench::CurveFloor(shape, release, curve);
            sum += curve.back().y;
        } else {
            if (CalcVacuumSystem(run, chart, std::strcmp(what, "quick") == 0, true) != CalcCodeOK)
                return 1;
            sum += output.ResponseTime;
        }
    }
    std::printf("%.17g\n", sum);
    return 0;
}
