/*
 * Reads the language, sales-region and scheme settings of System.ini and applies the installer's
 * one-time language hand-over. A language name is accepted only when it is one of the fixed table
 * kLanguages, before it can become part of a file path; when no DefaultLanguage is set, the
 * desktop's preferred languages are matched to the table and filtered by the enable keys.
 * ReadCommonSettings copies a few settings into the shared context. TBaseClass reads its own copy,
 * runs RunLanguageHandOver, and only then reads StartNum and DefaultSchemeID from a fresh read of
 * the file, so those reflect what the hand-over wrote.
 */
#include "app/UBaseClass.h"

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UIniFile.h"
#include "app/UUserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <optional>

namespace zelt {

namespace {

const QString kSystem = QStringLiteral("System");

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
    // A missing key counts as 0 for Russian and 1 for every other language; only an exact 1
    // enables, so a value of 2 disables as 0 does.
    const int def = name == QLatin1String("Russian") ? 0 : 1;
    return ini.ReadInteger(kSystem, name, def) == 1;
}

QString LanguageForLocales(const QStringList& uiLanguages,
                           const std::function<bool(const QString&)>& enabled) {
    // Only the language part of a tag is compared, so region and script are ignored: "de-AT" and
    // "de-DE" both give German.
    static const std::pair<QLocale::Language, const char*> kLocaleLanguages[] = {
        {QLocale::Japanese, "Japanese"},     {QLocale::Chinese, "Chinese"},
        {QLocale::Korean, "Korean"},         {QLocale::English, "English"},
        {QLocale::Spanish, "Spanish"},       {QLocale::French, "French"},
        {QLocale::German, "German"},         {QLocale::Italian, "Italian"},
        {QLocale::Portuguese, "Portuguese"}, {QLocale::Russian, "Russian"}};
    // Tags are tried in the user's order and the first table language that `enabled` accepts wins;
    // a null `enabled` accepts all ten. For example, {"ru-RU", "fr-FR"} with Russian off yields
    // French.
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
    // Only an exact table name passes; "english" or "../x" is reported on stderr and replaced by
    // English.
    if (IsLanguageName(name)) return name;
    std::fprintf(stderr, "ZELT: DefaultLanguage \"%s\" is not a language of the program: English\n",
                 qPrintable(name));
    return QStringLiteral("English");
}

void ReadCommonSettings() {
    const TMemIniFile ini = OpenSystemIni();
    TAppContext& c = Ctx();
    c.AreaProduct = ini.ReadInteger(kSystem, QStringLiteral("AreaProduct"), 0);
    c.DefaultLanguage = ReadDefaultLanguage(ini);
    c.Version = ini.ReadString(kSystem, QStringLiteral("Version"), QStringLiteral("0"));
    c.Debug = ini.ReadBool(kSystem, QStringLiteral("Debug"), false);
}

TBaseClass::TBaseClass() {
    const QString iniPath = SystemIniPath();
    {
        // The first read lives in its own block, so its copy is dropped before RunLanguageHandOver
        // opens and may rewrite System.ini.
        const TMemIniFile ini = OpenSystemIni();
        AreaProduct = ini.ReadInteger(kSystem, QStringLiteral("AreaProduct"), 0);
        DefaultLanguage = ReadDefaultLanguage(ini);
        Language = DefaultLanguage;
        for (size_t i = 0; i < kLanguageEnableOrder.size(); ++i)
            LanguageEnabled[i] = LanguageEnabledIn(ini, QLatin1String(kLanguageEnableOrder[i]));
        UnitFreedom = ini.ReadInteger(kSystem, QStringLiteral("UnitFreedom"), 1) == 1;
        InstallLanPath = ini.ReadString(kSystem, QStringLiteral("InstallLanPath"), QString());
    }
    // The hand-over sees the enable flags just read, and Language is passed as `current`, so an
    // unchanged language is written only while the key is still empty.
    const QString chosen = RunLanguageHandOver(
        iniPath, [this](const QString& name) { return IsLanguageEnabled(name); }, Language);
    // An empty result means the hand-over did not apply, and the language read from System.ini
    // stays.
    if (!chosen.isEmpty()) {
        DefaultLanguage = chosen;
        Language = chosen;
    }
    // Read again after the hand-over, so StartNum is 1 once the hand-over wrote it, not the 0 the
    // first read saw.
    const TMemIniFile ini = OpenSystemIni();
    StartNum = ini.ReadInteger(kSystem, QStringLiteral("StartNum"), 0);
    DefaultSchemeID = ini.ReadInteger(kSystem, QStringLiteral("DefaultSchemeID"), 0);
}

QString TBaseClass::LanguageFile(const QString& name) {
    // An unknown name falls back to English, so the path never holds arbitrary text.
    const QString language = IsLanguageName(name) ? name : QStringLiteral("English");
    return ProgramFile(QStringLiteral("Language/") + language + QStringLiteral(".xml"));
}

TBaseClass::~TBaseClass() = default;

bool TBaseClass::IsLanguageEnabled(const QString& name) const {
    // A name that is not one of the ten counts as disabled.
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
    // A NUL byte marks binary content, which is not a hand-over file.
    if (content.contains('\0')) return std::nullopt;
    QList<QByteArray> lines = content.split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    if (lines.isEmpty() || lines.size() > 2) return std::nullopt;
    const QByteArray first = lines.first().trimmed();
    // At most six digits, all checked below, so toInt cannot overflow; a sign, an inner space or a
    // letter rejects the file.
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
    // Without InstallLanPath there is nothing to hand over and nothing is written.
    if (handOver.isEmpty()) return QString();
    const std::optional<int> id = ReadHandOverFile(handOver);
    if (!id) return QString();

    // Used once: after the first start it is only cleared away.
    if (startNum != 0) {
        QFile::remove(handOver);
        return QString();
    }
    // An identifier not in kLanguages gives an empty name: DefaultLanguage is then left unwritten,
    // but StartNum still becomes 1, the file is removed and the result is empty.
    QString name = LanguageNameForId(*id);
    // A disabled language is replaced by English without checking English's own enable key.
    if (!name.isEmpty() && !enabled(name)) name = QStringLiteral("English");
    // Written also when it equals the desktop's language it was taken from: it is a choice now.
    if (!name.isEmpty() &&
        (name != current ||
         ini.ReadString(kSystem, QStringLiteral("DefaultLanguage"), QString()).isEmpty()))
        ini.WriteString(kSystem, QStringLiteral("DefaultLanguage"), name);
    // StartNum goes into the same write as the language, so the hand-over applies only once.
    ini.WriteInteger(kSystem, QStringLiteral("StartNum"), 1);
    // The installer's choice is dropped only once the settings hold it: if they cannot be
    // written, the next start tries again.
    if (!ini.UpdateFile()) return QString();
    QFile::remove(handOver);
    return name;
}

}  // namespace zelt
