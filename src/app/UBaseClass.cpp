#include "app/UBaseClass.h"

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UIniFile.h"
#include "app/UUserFiles.h"
#include "catalogue/UDMComm.h"
#include "lang/UXMLLan.h"
#include "units/UUnitManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>

namespace zelt {

namespace {

const QString kSystem = QStringLiteral("System");

// The language file read for a text before the settings object exists (the splash's version
// line at start-up): kept with the file's size and time, so that the settings object takes it
// over instead of reading the same file again.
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

QString LanguageNameForId(int id) {
    for (const TLanguageInfo& l : kLanguages)
        if (l.Id == id) return QString::fromLatin1(l.Name);
    return QString();
}

bool IsLanguageName(const QString& name) {
    for (const TLanguageInfo& l : kLanguages)
        if (name == QLatin1String(l.Name)) return true;
    return false;
}

bool LanguageEnabledIn(const TMemIniFile& ini, const QString& name) {
    const int def = name == QLatin1String("Russian") ? 0 : 1;
    return ini.ReadInteger(kSystem, name, def) == 1;
}

QString LanguageForLocales(const QStringList& uiLanguages,
                           const std::function<bool(const QString&)>& enabled) {
    static const std::pair<QLocale::Language, const char*> kLocaleLanguages[] = {
        {QLocale::Japanese, "Japanese"},     {QLocale::Chinese, "Chinese"},
        {QLocale::Korean, "Korean"},         {QLocale::English, "English"},
        {QLocale::Spanish, "Spanish"},       {QLocale::French, "French"},
        {QLocale::German, "German"},         {QLocale::Italian, "Italian"},
        {QLocale::Portuguese, "Portuguese"}, {QLocale::Russian, "Russian"}};
    for (const QString& tag : uiLanguages) {
        const QLocale::Language language = QLocale(tag).language();
        for (const auto& [locale, name] : kLocaleLanguages) {
            if (locale != language) continue;
            const QString candidate = QString::fromLatin1(name);
            if (!enabled || enabled(candidate)) return candidate;
        }
    }
    return QStringLiteral("English");
}

QString ReadDefaultLanguage(const TMemIniFile& ini) {
    const QString name = ini.ReadString(kSystem, QStringLiteral("DefaultLanguage"), QString());
    if (name.isEmpty())
        return LanguageForLocales(QLocale::system().uiLanguages(),
                                  [&ini](const QString& l) { return LanguageEnabledIn(ini, l); });
    if (IsLanguageName(name)) return name;
    std::fprintf(stderr, "ZELT: DefaultLanguage \"%s\" is not a language of the program: English\n",
                 qPrintable(name));
    return QStringLiteral("English");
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

void ReadCommonSettings() {
    const TMemIniFile ini = OpenSystemIni();
    TAppContext& c = Ctx();
    c.AreaProduct = ini.ReadInteger(kSystem, QStringLiteral("AreaProduct"), 0);
    c.DefaultLanguage = ReadDefaultLanguage(ini);
    c.Version = ini.ReadString(kSystem, QStringLiteral("Version"), QStringLiteral("0"));
    c.Debug = ini.ReadBool(kSystem, QStringLiteral("Debug"), false);
}

QString StartupReport() {
    const TAppContext& ctx = Ctx();
    const TBaseClass* base = ctx.BaseClass.get();
    QString region = QStringLiteral("?");
    const int area = base ? base->AreaProduct : ctx.AreaProduct;
    RegionColumnName(area, region);
    QString line =
        QStringLiteral("ZELT %1: folder %2; language %3, region %4 (%5), unit scheme %6, %7 units")
            .arg(ProgramVersion(), ctx.AppPath, base ? base->Language : ctx.DefaultLanguage)
            .arg(area)
            .arg(region)
            .arg(base ? base->DefaultSchemeID : 0)
            .arg(!base || base->UnitFreedom ? QStringLiteral("free") : QStringLiteral("fixed"));
    TDMComm* db = ctx.DMComm.get();
    if (!db || !db->Connected())
        return line + QStringLiteral("; no catalogue at ") +
               ProgramFile(QStringLiteral("Data/ZELTDB.mdb"));
    auto first = [db](const QString& sql) {
        QString v;
        if (db->OpenQuery(sql) && !db->QComm.IsEmpty()) v = db->QComm.Fields(0).AsString();
        db->QComm.Close();
        return v;
    };
    line +=
        QStringLiteral("; catalogue %1 (").arg(first(QStringLiteral("Select * From DBVersion")));
    const char* tables[][2] = {{"SERIES", "series"}, {"M_PT", "pads"},
                               {"M_Tube", "tubes"},  {"M_EJ", "ejectors and vacuum units"},
                               {"M_VA", "valves"},   {"M_SPECON", "throttle valves"}};
    for (size_t i = 0; i < std::size(tables); ++i) {
        if (i) line += QStringLiteral(", ");
        line += first(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tables[i][0])) +
                QLatin1Char(' ') + QLatin1String(tables[i][1]);
    }
    return line + QLatin1Char(')');
}

TBaseClass::TBaseClass() {
    const QString iniPath = SystemIniPath();
    {
        const TMemIniFile ini = OpenSystemIni();
        AreaProduct = ini.ReadInteger(kSystem, QStringLiteral("AreaProduct"), 0);
        DefaultLanguage = ReadDefaultLanguage(ini);
        Language = DefaultLanguage;
        for (size_t i = 0; i < kLanguageEnableOrder.size(); ++i)
            LanguageEnabled[i] = LanguageEnabledIn(ini, QLatin1String(kLanguageEnableOrder[i]));
        UnitFreedom = ini.ReadInteger(kSystem, QStringLiteral("UnitFreedom"), 1) == 1;
        InstallLanPath = ini.ReadString(kSystem, QStringLiteral("InstallLanPath"), QString());
    }
    const QString chosen = RunLanguageHandOver(
        iniPath, [this](const QString& name) { return IsLanguageEnabled(name); }, Language);
    if (!chosen.isEmpty()) {
        DefaultLanguage = chosen;
        Language = chosen;
    }
    const TMemIniFile ini = OpenSystemIni();
    StartNum = ini.ReadInteger(kSystem, QStringLiteral("StartNum"), 0);
    DefaultSchemeID = ini.ReadInteger(kSystem, QStringLiteral("DefaultSchemeID"), 0);
    const QString lanFile = LanguageFile(Language);
    {
        const std::lock_guard<std::recursive_mutex> hold(EarlyLanLock());
        if (std::unique_ptr<TXMLLan>* kept = KeptEarlyLan(lanFile)) Lan = std::move(*kept);
        EarlyLan() = TEarlyLan();
    }
    if (!Lan) Lan = std::make_unique<TXMLLan>(lanFile);
    // The catalogue is open by now (the data module comes first at start-up).
    if (Ctx().DMComm) UnitManager = std::make_unique<TUnitManager>(*Ctx().DMComm);
}

QString TBaseClass::LanguageFile(const QString& name) {
    const QString language = IsLanguageName(name) ? name : QStringLiteral("English");
    return ProgramFile(QStringLiteral("Language/") + language + QStringLiteral(".xml"));
}

TBaseClass::~TBaseClass() = default;

bool TBaseClass::IsLanguageEnabled(const QString& name) const {
    for (size_t i = 0; i < kLanguageEnableOrder.size(); ++i)
        if (name == QLatin1String(kLanguageEnableOrder[i])) return LanguageEnabled[i];
    return false;
}

namespace {

// The installer's hand-over file: a language identifier on its first line, at most one more
// line, a few bytes in all. Anything else (a missing file, a folder, a link, a document someone
// named in InstallLanPath) is not one, and is neither read further nor deleted.
std::optional<int> ReadHandOverFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || info.size() > 256) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray content = f.readAll();
    if (content.contains('\0')) return std::nullopt;
    QList<QByteArray> lines = content.split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    if (lines.isEmpty() || lines.size() > 2) return std::nullopt;
    const QByteArray first = lines.first().trimmed();
    if (first.isEmpty() || first.size() > 6) return std::nullopt;
    for (const char c : first)
        if (c < '0' || c > '9') return std::nullopt;
    return first.toInt();
}

}  // namespace

QString RunLanguageHandOver(const QString& iniPath,
                            const std::function<bool(const QString&)>& enabled,
                            const QString& current) {
    TMemIniFile ini = OpenSettingsFile(iniPath);
    const QString handOver = ini.ReadString(kSystem, QStringLiteral("InstallLanPath"), QString());
    const int startNum = ini.ReadInteger(kSystem, QStringLiteral("StartNum"), 0);
    if (handOver.isEmpty()) return QString();
    const std::optional<int> id = ReadHandOverFile(handOver);
    if (!id) return QString();

    // Used once: after the first start it is only cleared away.
    if (startNum != 0) {
        QFile::remove(handOver);
        return QString();
    }
    QString name = LanguageNameForId(*id);
    if (!name.isEmpty() && !enabled(name)) name = QStringLiteral("English");
    // Written also when it equals the desktop's language it was taken from: it is a choice now.
    if (!name.isEmpty() &&
        (name != current ||
         ini.ReadString(kSystem, QStringLiteral("DefaultLanguage"), QString()).isEmpty()))
        ini.WriteString(kSystem, QStringLiteral("DefaultLanguage"), name);
    ini.WriteInteger(kSystem, QStringLiteral("StartNum"), 1);
    // The installer's choice is dropped only once the settings hold it: if they cannot be
    // written, the next start tries again.
    if (!ini.UpdateFile()) return QString();
    QFile::remove(handOver);
    return name;
}

}  // namespace zelt
