// The record reader (the one entry point every reader of record content comes through), and a
// calculation of whatever it accepts, on the worked examples' rows. Records written on other
// systems mix code pages line by line: whatever is read is written back and read again to the
// very same bytes.

#include "FuzzSupport.h"
#include "calc/CalcExamples.h"
#include "calc/UCalcVacuum.h"
#include "records/UCalcRecord.h"
#include "records/URecord.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

using namespace zelt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<TRecord> read = TRecord::FromBytes(content)) {
        const QByteArray written = read->ToBytes();
        const std::optional<TRecord> again = TRecord::FromBytes(written);
        fuzz::Require(again.has_value(), "a record written cannot be read back");
        fuzz::Require(again->ToBytes() == written, "a record read back writes other bytes");
        for (const TRecordKey& k : RecordLayout())
            if (!k.Key.isEmpty())
                fuzz::Require(again->Value(k.Key) == read->Value(k.Key),
                              "a value read back differs");
    }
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
    for (double v : {output.MaxVacuum, output.SafetyFactor, output.ResponseTime, output.BreakTime})
        fuzz::Require(std::isfinite(v), "a result that is not finite");
    return 0;
}
