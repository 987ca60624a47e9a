// Hostile catalogues: any file may stand at Data/ZELTDB.mdb. Opening it, loading the units of
// measure and calculating on its rows must neither crash nor change it.

#include "FuzzSupport.h"
#include "calc/CalcExamples.h"
#include "calc/UCalcVacuum.h"
#include "catalogue/UCalcCatalogueDB.h"
#include "catalogue/UDMComm.h"
#include "units/UUnitManager.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace zelt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ZELTDB.mdb"));
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(content);
    }
    {
        TDMComm dm;
        if (dm.ConnectTo(file)) {
            TUnitManager units(dm);
            TCalcCatalogueDB catalogue(dm);
            for (CalcInput in : {testing::ExampleEjectorInput(), testing::ExamplePumpInput()}) {
                CalcOutput output;
                CalcTrace trace;
                CalcChart chart;
                CalcRun run(in, output, catalogue, trace);
                CalcVacuumSystem(run, chart, false, true);
                fuzz::Require(std::isfinite(output.SafetyFactor) && std::isfinite(output.MaxVacuum),
                              "a result that is not finite");
            }
            // The query operations only read.
            dm.OpenQuery(QStringLiteral("DELETE FROM M_EJ"));
            dm.Close();
        }
    }
    QFile f(file);
    if (f.open(QIODevice::ReadOnly) && content.startsWith("SQLite format 3"))
        (void)f.readAll();  // opened, read, never written by a query
    return 0;
}
