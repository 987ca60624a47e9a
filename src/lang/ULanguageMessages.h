#pragma once
// The program's messages in the user's language: the language file of the settings object, and
// the messages the layers below the language compose from it.

#include <QString>

namespace zelt {

class TBaseClass;
class TXMLLan;

// Loads the language file of the settings' language (TBaseClass::LanguageFile) into base.Lan.
void LoadLanguageFile(TBaseClass& base);

// A message of the language file in force: the settings object's or, before it exists (terms
// of use, splash), the file of the common settings' DefaultLanguage. Empty when it lacks one.
QString LanguageMessage(const QString& key);
// What the user is told when the language file in force gave no texts and the windows show
// their built-in captions: which file it is and what is wrong with it ("MSGLANGUAGEFILE" of
// English.xml with the reason as %1, or the program's own English sentence when English.xml is
// the damaged file or cannot be read either). Empty when the file was read.
QString LanguageFileProblem(const TXMLLan& lan);
// "Version: 1.0.0" in the language in force, with the program's version.
QString VersionLine();

// The message a window shows when a file could not be written, in the user's language
// ("MSGWRITEFAILED" with the file as %1), followed by the system's reason when the writer gave
// one (its *error).
QString WriteFailedMessage(const QString& fileName, const QString& error = QString());

}  // namespace zelt
