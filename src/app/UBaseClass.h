#pragma once
// The settings of the running program: System.ini, the user-interface language, the sales
// region and the unit scheme in force.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace zelt {

class TXMLLan;
class TUnitManager;

// The ten languages: file name and language identifier, in the order of the language files.
struct TLanguageInfo {
    const char* Name;
    int Id;
};
inline constexpr std::array<TLanguageInfo, 10> kLanguages{{
    {"Japanese", 1041},
    {"Chinese", 2052},
    {"Korean", 1042},
    {"English", 1033},
    {"Spanish", 1034},
    {"French", 1036},
    {"German", 1031},
    {"Italian", 1040},
    {"Portuguese", 1044},
    {"Russian", 1049},
}};
// The order of TBaseClass::LanguageEnabled and of the enable keys of section "System".
inline constexpr std::array<const char*, 10> kLanguageEnableOrder{
    "Chinese", "English", "German",     "Italian", "Japanese",
    "Korean",  "French",  "Portuguese", "Spanish", "Russian"};

QString LanguageNameForId(int id);         // empty for an identifier not in the table
bool IsLanguageName(const QString& name);  // one of the ten, spelled exactly

class TMemIniFile;
// DefaultLanguage of section "System": one of the ten language names, else "English". The name
// becomes part of file paths (Language/<name>.xml), so nothing else may pass. While no language
// has been chosen (the key is missing or empty, as shipped), the desktop's language is taken
// when it is one of the ten and its enable key allows it (LanguageForLocales).
QString ReadDefaultLanguage(const TMemIniFile& ini);

// The first of the user's preferred languages (BCP 47 names such as "de-AT", most wanted first)
// that is one of the ten and enabled; "English" when none is. The desktop's list is
// QLocale::system().uiLanguages().
QString LanguageForLocales(const QStringList& uiLanguages,
                           const std::function<bool(const QString&)>& enabled);
// The enable keys of section "System" as the program reads them: exactly 1 offers a language
// (Russian is off unless set).
bool LanguageEnabledIn(const TMemIniFile& ini, const QString& name);

// The installer's hand-over of the language chosen at installation: the file named by
// InstallLanPath holds a language identifier on its first line. While StartNum is 0, the
// identifier's language (English when `enabled` refuses it) becomes DefaultLanguage when it
// differs from `current`, and StartNum becomes 1, in one write of System.ini; the file is deleted
// once that write succeeded (and at once when StartNum is already 1). A file that does not read
// as a hand-over file is left alone. Returns the language; empty when the hand-over did not
// apply, the identifier is unknown or the settings could not be written.
QString RunLanguageHandOver(const QString& iniPath,
                            const std::function<bool(const QString&)>& enabled,
                            const QString& current);

// Reads AreaProduct, DefaultLanguage, Version and Debug of System.ini into the context.
void ReadCommonSettings();

class TBaseClass {
public:
    // Reads System.ini, runs the installation hand-over, and settles the language and scheme.
    // The language file (LoadLanguageFile) and the unit manager are loaded by the layers that
    // know them.
    TBaseClass();
    ~TBaseClass();
    TBaseClass(const TBaseClass&) = delete;
    TBaseClass& operator=(const TBaseClass&) = delete;

    std::shared_ptr<TXMLLan> Lan;  // the language text manager
    QString HelpTopic;
    std::shared_ptr<TUnitManager> UnitManager;  // loads its tables from the open catalogue
    QString Language;
    QString DefaultLanguage;
    std::array<bool, 10> LanguageEnabled{};  // in kLanguageEnableOrder
    int AreaProduct = 0;
    int DefaultSchemeID = 0;
    bool UnitFreedom = true;
    QString InstallLanPath;
    int StartNum = 0;

    bool IsLanguageEnabled(const QString& name) const;
    // The language file of a language: AppPath + "Language/" + name + ".xml".
    static QString LanguageFile(const QString& name);
};

}  // namespace zelt
