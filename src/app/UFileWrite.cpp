#include "app/UFileWrite.h"

#include <QSaveFile>

namespace zelt {

bool WriteFileAtomically(const QString& fileName, const QByteArray& content, QString* error) {
    QSaveFile f(fileName);
    if (f.open(QIODevice::WriteOnly) && f.write(content) == content.size() && f.commit())
        return true;
    if (error) *error = QStringLiteral("cannot write %1: %2").arg(fileName, f.errorString());
    return false;
}

}  // namespace zelt
