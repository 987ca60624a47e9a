#pragma once
// The built program folder copied for a benchmark that runs the program in its own process
// (zelt-page-latency, zelt-alternatives-fill).

#include "app/UIniFile.h"
#include "support/CopyFolder.h"

#include "GrowCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace bench {

// Copies the program folder beside the benchmark's own folder into `folder`, grows its catalogue
// (seriesCopies × modelCopies; 0 keeps it as built), and sets it to start in English without the
// terms of use. Empty, or what failed.
inline QString CopyBuiltProgram(const QString& folder, int seriesCopies, int modelCopies) {
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../ZELT");
    if (!zelt::test::CopyFolder(QDir(built).absolutePath(), folder))
        return QStringLiteral("cannot copy ") + built;
    if (seriesCopies > 0) {
        const QString error = GrowProgramCatalogue(folder, seriesCopies, modelCopies);
        if (!error.isEmpty()) return error;
    }
    zelt::TIniFile ini(folder + QStringLiteral("/System.ini"));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("DisplayAgree"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("DefaultLanguage"),
                    QStringLiteral("English"));
    return {};
}

}  // namespace bench
