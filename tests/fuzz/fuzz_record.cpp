// The record reader (the one entry point every reader of record content comes through), and a
// calculation of whatever it accepts, on the worked examples' rows.

#include "FuzzSupport.h"
#include "calc/CalcExamples.h"
#include "calc/UCalcVacuum.h"
#include "records/UCalcRecord.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace zelt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    TCalcRecord record;
    if (!ParseCalcRecord(content, QStringLiteral("fuzz.CAL"), record).isEmpty()) return 0;

    TCalcMemoryCatalogue catalogue;
    testing::AddExampleRows(catalogue);
    CalcOutput output;
    CalcTrace trace;
    CalcChart chart;
    CalcRun run(record.Input, output, catalogue, trace);
    const int code = CalcVacuumSystem(run, chart, size % 2 == 0, true);
    fuzz::Require(code == 0 || code == 2 || code == 3 || code == 4 || code == 6, "unknown code");
    for (double v : {output.zuidazhenkongyali, output.anquanlv, output.xizhuoyingdashijian,
                     output.pohuaiyingdashijian})
        fuzz::Require(std::isfinite(v), "a result that is not finite");
    return 0;
}
