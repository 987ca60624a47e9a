#include "lang/ULanguageMessages.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "lang/UXMLLan.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <mutex>

namespace zelt {

namespace {

// The language file read for a text before the settings object exists (the splash's version
// line at start-up): kept with the file's size and time, so that loading the settings object's
// language takes it over instead of reading the same file again.
struct TEarlyLan {
    std::unique_ptr<TXMLLan> Lan;
    qint64 Size = -1;
    QDateTime Modified;
};

TEarlyLan& EarlyLan() {
    static TEarlyLan early;
    return early;
}

// Texts may be asked for from any thread (a write that failed says so in the user's words), and
// again while a language file is read.
std::recursive_mutex& EarlyLanLock() {
    static std::recursive_mutex lock;
    return lock;
}

// The kept file when it is still the file as it was read, else nullptr.
std::unique_ptr<TXMLLan>* KeptEarlyLan(const QString& fileName) {
    TEarlyLan& early = EarlyLan();
    if (!early.Lan || early.Lan->FileName() != fileName) return nullptr;
    const QFileInfo info(fileName);
    if (info.size() != early.Size || info.lastModified() != early.Modified) return nullptr;
    return &early.Lan;
}

}  // namespace

void LoadLanguageFile(TBaseClass& base) {
    const QString fileName = TBaseClass::LanguageFile(base.Language);
    {
        const std::lock_guard<std::recursive_mutex> hold(EarlyLanLock());
        if (std::unique_ptr<TXMLLan>* kept = KeptEarlyLan(fileName)) {
            base.Lan = std::move(*kept);
            EarlyLan() = TEarlyLan();
            return;
        }
        EarlyLan() = TEarlyLan();
    }
    base.Lan = std::make_shared<TXMLLan>(fileName);
}

QString LanguageMessage(const QString& key) {
    if (const TBaseClass* base = Ctx().BaseClass.get(); base && base->Lan)
        return base->Lan->GetMessageText(key);
    const QString fileName = TBaseClass::LanguageFile(Ctx().DefaultLanguage);
    const std::lock_guard<std::recursive_mutex> hold(EarlyLanLock());
    if (std::unique_ptr<TXMLLan>* kept = KeptEarlyLan(fileName))
        return (*kept)->GetMessageText(key);
    TEarlyLan& early = EarlyLan();
    const QFileInfo info(fileName);
    early.Size = info.size();
    early.Modified = info.lastModified();
    early.Lan = std::make_unique<TXMLLan>(fileName);
    return early.Lan->GetMessageText(key);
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
