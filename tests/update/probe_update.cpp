// zelt-update-probe: the data update of a program folder from the command line, for the
// end-to-end probe scripts/probe-signed-update.sh.
//
//   zelt-update-probe update PROGRAM_FOLDER   the update as the wizard runs it: the server of
//                                             its System.ini, its UpdateKeys.txt; no proxy,
//                                             nothing downloaded again when all is up to date
//   zelt-update-probe sign KEY_FILE LIST      writes LIST.sig, the signature of LIST by KEY_FILE
//
// Ends 0 when the update was installed (or the list signed), 1 otherwise.

#include "app/UAppContext.h"
#include "update/core/UProxySettings.h"
#include "update/core/UUpdateRun.h"
#include "update/core/UUpdateSignature.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <memory>

using namespace zelt;

namespace {

int Update(const QString& folder) {
    SetAppPath(folder);
    SetSecretStore(std::make_unique<TMemorySecretStore>());
    TUpdateRun run(Ctx().AppPath, ReadHttpSettings(Ctx().AppPath + QLatin1String(kSettingsName)));
    run.AskProxy = [](TProxySettings&) { return false; };
    run.AskDownloadAll = [] { return false; };
    run.Inform = [](const QString& key, const QString& detail) {
        std::printf("message %s%s\n", qPrintable(key),
                    qPrintable(QString(detail).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    };
    bool installed = false;
    QObject::connect(&run, &TUpdateRun::Finished, [&](bool ok) {
        installed = ok;
        QCoreApplication::quit();
    });
    run.Start();
    if (run.Running()) QCoreApplication::exec();
    for (const TFileInfo& f : run.Files())
        if (installed && !f.UpToDate) std::printf("installed %s\n", qPrintable(f.RelativePath()));
    std::printf("%s%s\n",
                installed ? "update installed" : "update refused: ", qPrintable(run.Error()));
    return installed ? 0 : 1;
}

int Sign(const QString& keyFile, const QString& list) {
    TSigningKey key;
    QString error;
    QFile in(list);
    if (!ReadSigningKey(keyFile, &key, &error) || !in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "zelt-update-probe: %s\n",
                     qPrintable(error.isEmpty() ? in.errorString() : error));
        return 1;
    }
    QFile out(list + QStringLiteral(".sig"));
    const QByteArray line = SignatureLine(in.readAll(), key);
    return out.open(QIODevice::WriteOnly) && out.write(line) == line.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("update")) return Update(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("sign")) return Sign(args[2], args[3]);
    std::fprintf(stderr,
                 "usage: zelt-update-probe update PROGRAM_FOLDER\n"
                 "       zelt-update-probe sign KEY_FILE LIST\n");
    return 2;
}
