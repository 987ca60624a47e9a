/*
 * Builds and launches a shell script in the program folder that carries out an update after this
 * process has ended. PrepareProgramReplacement truncates the script and writes the waiting and
 * file-moving part. AppendUpdateEnding then appends the restart and self-removal lines, starting a
 * new script with the header if none exists. StartPreparedUpdate runs the script detached, and
 * only when the context marks the update as prepared. RemoveUpdateLeftovers clears the script, the
 * backup and the version list at start-up.
 */
#include "app/UUpdateScript.h"

#include "app/UAppContext.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <cstdio>

namespace zelt {

QString UpdateScriptPath() {
    return Ctx().AppPath + QLatin1String(kUpdateScript);
}

void RemoveUpdateLeftovers() {
    for (const char* name : {kUpdateScript, kProgramBackup, kLocalVersionList}) {
        const QString path = Ctx().AppPath + QLatin1String(name);
        if (QFile::exists(path) && !QFile::remove(path))
            std::fprintf(stderr, "ZELT: cannot remove %s\n", qPrintable(path));
    }
}

namespace {

// Every script begins with this; the cd makes the relative names in kRestartLine and kCleanupLine
// refer to the script's own folder.
const char* const kScriptStart = "#!/bin/sh\ncd \"$(dirname \"$0\")\" || exit 1\n";

QByteArray ShellQuoted(const QString& text) {
    QByteArray quoted = text.toLocal8Bit();
    // A single quote inside the text closes the quoting, adds an escaped quote and reopens it, so
    // a'b becomes 'a'\''b'.
    quoted.replace('\'', "'\\''");
    return '\'' + quoted + '\'';
}

bool WriteScript(QIODevice::OpenMode mode, const QByteArray& lines) {
    QFile f(UpdateScriptPath());
    if (!f.open(mode)) return false;
    const bool ok = f.write(lines) == lines.size();
    f.close();
    // The execute bits are added even after a short write; the return value still reports that the
    // write fell short.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return ok;
}

}  // namespace

bool PrepareProgramReplacement(const QString& folder) {
    const QString program = folder + QLatin1String("ZELT");
    QByteArray lines = kScriptStart;
    // Polls this process id every 0.1 s, at most 100 times, so the script waits about 10 s at most
    // for ZELT to end before it touches the files.
    lines += "n=0\nwhile kill -0 " + QByteArray::number(QCoreApplication::applicationPid()) +
             " 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n+1)); done\n";
    lines += "rm -f " + ShellQuoted(folder + QLatin1String(kLocalVersionList)) + "\n";
    lines += "if [ -f " + ShellQuoted(program + QLatin1String(".bak")) + " ]; then mv -f " +
             ShellQuoted(program + QLatin1String(".bak")) + " " + ShellQuoted(program) + "; fi\n";
    return WriteScript(QIODevice::WriteOnly | QIODevice::Truncate, lines);
}

bool AppendUpdateEnding(bool restart) {
    QByteArray lines;
    if (!QFile::exists(UpdateScriptPath())) lines += kScriptStart;
    if (restart) lines += QByteArray(kRestartLine) + '\n';
    lines += QByteArray(kCleanupLine) + '\n';
    return WriteScript(QIODevice::WriteOnly | QIODevice::Append, lines);
}

bool StartPreparedUpdate() {
    if (!Ctx().UpdatePrepared || !QFile::exists(UpdateScriptPath())) return false;
    return QProcess::startDetached(QStringLiteral("/bin/sh"), {UpdateScriptPath()}, Ctx().AppPath);
}

}  // namespace zelt
