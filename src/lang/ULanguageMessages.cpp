#include "lang/ULanguageMessages.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "lang/UXMLLan.h"

#include <QDir>
#include <QFileInfo>

namespace zelt {

void LoadLanguageFile(TBaseClass& base) {
    base.Lan = std::make_shared<TXMLLan>(TBaseClass::LanguageFile(base.Language));
}

QString LanguageMessage(const QString& key) {
    if (const TBaseClass* base = Ctx().BaseClass.get(); base && base->Lan)
        return base->Lan->GetMessageText(key);
    return TXMLLan(TBaseClass::LanguageFile(Ctx().DefaultLanguage)).GetMessageText(key);
}

QString LanguageFileProblem(const TXMLLan& lan) {
    if (lan.Loaded()) return QString();
    QString reason = lan.LoadError();
    if (reason.isEmpty()) reason = QDir::toNativeSeparators(lan.FileName());
    if (reason.endsWith(QLatin1Char('.'))) reason.chop(1);  // it stands in parentheses
    const QString english = TBaseClass::LanguageFile(QStringLiteral("English"));
    QString text;
    if (QFileInfo(english) != QFileInfo(lan.FileName()))
        text = TXMLLan(english).GetMessageText(QStringLiteral("MSGLANGUAGEFILE"));
    if (!text.contains(QLatin1String("%1")))
        text = QStringLiteral(
            "The window texts could not be loaded (%1). Install ZELT again, or choose another "
            "language in the settings.");
    return text.arg(reason);
}

QString VersionLine() {
    QString line = LanguageMessage(QStringLiteral("MSGVERSION"));
    if (!line.contains(QLatin1String("%1"))) line = QStringLiteral("Version: %1");
    return line.arg(ProgramVersion());
}

QString WriteFailedMessage(const QString& fileName, const QString& error) {
    const QString file = QDir::toNativeSeparators(fileName);
    QString text = LanguageMessage(QStringLiteral("MSGWRITEFAILED"));
    if (text.isEmpty()) text = QStringLiteral("%1 could not be written.");
    text = text.arg(file);
    if (!error.isEmpty()) text += QStringLiteral("\n\n") + error;
    return text;
}

}  // namespace zelt
