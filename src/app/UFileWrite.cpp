#include "app/UFileWrite.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UUserFiles.h"
#include "lang/UXMLLan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zelt {

bool WriteFileAtomically(const QString& fileName, const QByteArray& content, QString* error) {
    QSaveFile f(fileName);
    auto fail = [&](const QString& why) {
        f.cancelWriting();
        const QString text =
            QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(fileName), why);
        std::fprintf(stderr, "ZELT: %s\n", qPrintable(text));
        if (error) *error = text;
        if (IsOwnSettingsFile(fileName)) ReportRefusedWrite(fileName);
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail(f.errorString());
    if (f.write(content) != content.size()) return fail(f.errorString());
    // What is still buffered would be written inside commit(), which then reports success even
    // when that write fails (a full disk, a file size limit) and an empty or cut file replaces
    // the old one. So everything goes to the disk and is counted before the rename.
    if (!f.flush()) return fail(f.errorString());
    if (::fsync(f.handle()) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (f.size() != content.size())
        return fail(
            QStringLiteral("only %1 of %2 bytes were written").arg(f.size()).arg(content.size()));
    if (!f.commit()) return fail(f.errorString());
    return true;
}

int RemoveInterruptedWrites(const QString& fileName) {
    const QFileInfo target(fileName);
    const QRegularExpression leftover(QLatin1Char('^') +
                                      QRegularExpression::escape(target.fileName()) +
                                      QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QFileInfoList entries =
        target.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& e : entries) {
        if (!leftover.match(e.fileName()).hasMatch()) continue;
        if (QFile::remove(e.absoluteFilePath())) ++removed;
    }
    return removed;
}

QString WriteFailedMessage(const QString& fileName) {
    const QString file = QDir::toNativeSeparators(fileName);
    QString text = LanguageMessage(QStringLiteral("MSGWRITEFAILED"));
    if (text.isEmpty()) text = QStringLiteral("%1 could not be written.");
    return text.arg(file);
}

}  // namespace zelt
