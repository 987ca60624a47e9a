#pragma once
// A command-line tool of the built program folder, run as a user runs it: its exit status and
// what it printed.

#include "support/ZeltTestSupport.h"

#include <QProcess>
#include <QStringList>

namespace zelt::test {

struct TCliRun {
    int exitCode = -1;  // -1: it did not end normally within the time allowed
    QString out;
    QString err;
    QStringList Lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // The lines that begin with `head`.
    QStringList Starting(const QString& head) const {
        QStringList lines;
        for (const QString& line : Lines())
            if (line.startsWith(head)) lines << line;
        return lines;
    }
    // The value of a line name=value, or a marker when there is none.
    QString Value(const QString& name) const {
        for (const QString& line : Lines())
            if (line.startsWith(name + QLatin1Char('='))) return line.mid(name.size() + 1);
        return QStringLiteral("<no ") + name + QLatin1Char('>');
    }
};

inline TCliRun RunCli(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(BuiltProgramDir() + program, args);
    TCliRun r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace zelt::test
