// ZELT: engineering of vacuum pick-up systems.
//
// For now the program settles its settings and catalogue and reports what it found; the
// windows follow.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "catalogue/UDMComm.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace zelt;

namespace {

// The row count of a table, or 0 when the query cannot be opened, so a table that cannot be read
// shows as having no rows.
int CountRows(TDMComm& db, const char* table) {
    if (!db.OpenQuery(QStringLiteral("SELECT COUNT(*) AS N FROM ") + QLatin1String(table)))
        return 0;
    const int n = db.QComm.FieldByName(QStringLiteral("N")).AsInteger();
    // The shared QComm query is closed before the next count uses it.
    db.QComm.Close();
    return n;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZELT"));
    QCoreApplication::setApplicationVersion(FormatFileVersion(CompiledVersion(), 3));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "ZELT selects and calculates vacuum pick-up systems: suction pads, tube, ejector or "
        "vacuum unit, and valves."));
    parser.addHelpOption();
    parser.addVersionOption();
    // process() prints and exits for --help and --version, before any settings or the database are
    // touched.
    parser.process(app);

    // The program folder is recorded before any settings are read.
    SetAppPath(QCoreApplication::applicationDirPath());
    ReadCommonSettings();
    RecordSystemIniStamp(SystemIniPath());

    TAppContext& ctx = Ctx();
    ctx.DMComm = std::make_unique<TDMComm>();
    // A failed connection is not fatal: the base settings are still built and printed, and only
    // the exit code changes.
    const bool connected = ctx.DMComm->ConnectDB();
    if (!connected) std::fprintf(stderr, "ConnectDB error!\n");
    ctx.BaseClass = std::make_unique<TBaseClass>();
    const TBaseClass& base = *ctx.BaseClass;

    // Starts as "?" for the case where RegionColumnName writes no name into it.
    QString region = QStringLiteral("?");
    RegionColumnName(base.AreaProduct, region);
    QString line = QStringLiteral("ZELT %1: folder %2; language %3, region %4 (%5), unit scheme %6, %7 units")
                       .arg(QCoreApplication::applicationVersion(), ctx.AppPath, base.Language)
                       .arg(base.AreaProduct)
                       .arg(region)
                       .arg(base.DefaultSchemeID)
                       .arg(base.UnitFreedom ? QStringLiteral("free") : QStringLiteral("fixed"));
    if (connected) {
        TDMComm& db = *ctx.DMComm;
        QString version = QStringLiteral("?");
        // The version stays "?" when the query fails or DBVersion has no row; the query is closed
        // in either case.
        if (db.OpenQuery(QStringLiteral("Select * From DBVersion")) && !db.QComm.IsEmpty())
            version = db.QComm.FieldByName(QStringLiteral("VersionID")).AsString();
        db.QComm.Close();
        // Each count runs its own query, so one unreadable table shows 0 without hiding the
        // others.
        line += QStringLiteral("; catalogue %1 (%2 series, %3 pads, %4 tubes, %5 ejectors and vacuum units, %6 valves, %7 throttle valves)")
                    .arg(version)
                    .arg(CountRows(db, "SERIES"))
                    .arg(CountRows(db, "M_PT"))
                    .arg(CountRows(db, "M_Tube"))
                    .arg(CountRows(db, "M_EJ"))
                    .arg(CountRows(db, "M_VA"))
                    .arg(CountRows(db, "M_SPECON"));
    } else {
        line += QStringLiteral("; no catalogue at ") + ctx.DMComm->DatabaseFile();
    }
    std::printf("%s\n", qPrintable(line));
    // Exit code 1 lets a script see that the catalogue could not be opened.
    return connected ? 0 : 1;
}
