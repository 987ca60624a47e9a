#include "app/UUpdateScript.h"

#include "app/UAppContext.h"

#include <QFile>
#include <QProcess>

#include <cstdio>

namespace zelt {

QString UpdateScriptPath() {
    return Ctx().AppPath + QLatin1String(kUpdateScript);
}

void RemoveUpdateLeftovers() {
    for (const char* name : {kUpdateScript, kProgramBackup}) {
        const QString path = Ctx().AppPath + QLatin1String(name);
        if (QFile::exists(path) && !QFile::remove(path))
            std::fprintf(stderr, "ZELT: cannot remove %s\n", qPrintable(path));
    }
}

bool AppendUpdateEnding(bool restart) {
    QFile f(UpdateScriptPath());
    const bool existed = f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    QByteArray lines;
    if (!existed) lines += "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n";
    if (restart) lines += QByteArray(kRestartLine) + '\n';
    lines += QByteArray(kCleanupLine) + '\n';
    const bool ok = f.write(lines) == lines.size();
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return ok;
}

bool StartPreparedUpdate() {
    if (!Ctx().UpdatePrepared || !QFile::exists(UpdateScriptPath())) return false;
    return QProcess::startDetached(QStringLiteral("/bin/sh"), {UpdateScriptPath()}, Ctx().AppPath);
}

}  // namespace zelt
