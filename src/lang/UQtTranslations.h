#pragma once
// Qt's own texts (file dialogs, print and page-setup dialogs, standard buttons) in the
// program's language: Qt's translations, as the system installs them in Qt's translations
// folder, follow the language chosen for the program.

#include <QString>

namespace zelt {

// The name of Qt's translation files for one of the ten languages ("ja", "zh_CN", "pt_BR"),
// empty for English, which Qt speaks by itself, and for a name that is not a language.
QString QtTranslationLocale(const QString& language);

// Puts Qt's translations of the language in force in place of those of the language before
// (none for English). False when the language has translations that Qt's folder lacks; Qt's
// texts are English then.
bool InstallQtTranslations(const QString& language);

}  // namespace zelt
