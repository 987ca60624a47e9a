#pragma once
// A whole folder copied with everything in it, for tools that start the program on a copy of
// the built program folder (the picture maker, the latency benchmark).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace zelt::test {

inline bool CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    bool ok = true;
    for (const QFileInfo& e :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + e.fileName();
        ok = (e.isDir() ? CopyFolder(e.filePath(), target) : QFile::copy(e.filePath(), target)) &&
             ok;
    }
    return ok;
}

}  // namespace zelt::test
