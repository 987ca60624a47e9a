/*
 * Maps the program's language name to Qt's locale and swaps Qt's installed translator. The
 * previous one is always removed and deleted before `qtbase_<locale>` is loaded from Qt's
 * translations folder, so at most one is ever installed.
 */
#include "lang/UQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <cstdio>

namespace zelt {

namespace {

// QPointer turns null when the translator is deleted, so it needs no reset after `delete`.
QPointer<QTranslator> gInstalled;

}  // namespace

QString QtTranslationLocale(const QString& language) {
    static const struct {
        const char* Language;
        const char* Locale;
    } kLocales[] = {
        {"Japanese", "ja"}, {"Chinese", "zh_CN"},    {"Korean", "ko"},
        {"Spanish", "es"},  {"French", "fr"},        {"German", "de"},
        {"Italian", "it"},  {"Portuguese", "pt_BR"}, {"Russian", "ru"},
    };
    // Exact, case-sensitive match: "German" gives "de"; "English" or "german" gives empty.
    for (const auto& l : kLocales)
        if (language == QLatin1String(l.Language)) return QLatin1String(l.Locale);
    return QString();
}

bool InstallQtTranslations(const QString& language) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // Removed before the locale check, so switching to English leaves no translator behind.
    if (gInstalled) {
        QCoreApplication::removeTranslator(gInstalled);
        delete gInstalled;
    }
    const QString locale = QtTranslationLocale(language);
    if (locale.isEmpty()) return true;
    auto* translator = new QTranslator(app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // On failure the previous translator is already gone, so Qt falls back to English.
    if (!translator->load(QStringLiteral("qtbase_") + locale, folder)) {
        std::fprintf(stderr,
                     "ZELT: Qt's translations qtbase_%s are not in %s: Qt's texts stay English\n",
                     qPrintable(locale), qPrintable(folder));
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    gInstalled = translator;
    return true;
}

}  // namespace zelt
