// mkhelp: builds the help pages of every language from one source per topic.
//
//   mkhelp TOPICS TRANSLATIONS LANGUAGES PICTURES... -o OUTPUT [--css FILE] [--stamp FILE]
//
// TOPICS holds one source per topic, <id>.xml, with the English prose. Any element carrying
// t="<segment>" is translatable: TRANSLATIONS/<Language>/<id>.xml replaces its whole content.
// <ctl key="Window/Item"/> and <msg key="KEY"/> name a control or a message: they become the
// text of that key in LANGUAGES/<Language>.xml, so the help names a control exactly as the
// window shows it. Pages go to OUTPUT/<Language>/<id>.htm; pictures a page shows as "img/NAME"
// are copied from the first PICTURES folder that has them to OUTPUT/img.
//
// A translation that names a segment the source lacks, quotes a key its language file does not
// have, or quotes other keys than the English segment fails the build (file:segment: reason).
// A language without a translation of a topic gets the English page, and a segment missing
// from a translation the English segment, each with a warning.

#include "lang/UHelpPages.h"
#include "lang/UXMLLan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

using namespace zelt;

namespace {

void Print(const QString& line) {
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

// Writes only when the content changed, so that an unchanged page keeps its time.
bool WriteIfChanged(const QString& fileName, const QByteArray& content) {
    QFile old(fileName);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == content) return true;
    old.close();
    QDir().mkpath(QFileInfo(fileName).path());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(content);
    return file.commit();
}

QByteArray ReadFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString output, css, stamp;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if ((a == "-o" || a == "--css" || a == "--stamp") && i + 1 < args.size()) {
            (a == "-o" ? output : a == "--css" ? css : stamp) = args[++i];
        } else {
            positional << a;
        }
    }
    if (positional.size() < 3 || output.isEmpty()) {
        Print(
            "usage: mkhelp TOPICS TRANSLATIONS LANGUAGES [PICTURES...] -o OUTPUT [--css FILE] "
            "[--stamp FILE]");
        return 2;
    }
    const QDir topicsDir(positional[0]);
    const QDir translationsDir(positional[1]);
    const QDir languagesDir(positional[2]);
    const QStringList pictureDirs = positional.mid(3);

    THelpSources sources;
    QStringList errors, warnings;
    if (!sources.LoadTopics(topicsDir.path(), errors)) {
        for (const QString& e : errors) Print(e);
        return 1;
    }

    QStringList languages;
    for (const QFileInfo& f : languagesDir.entryInfoList({"*.xml"}, QDir::Files, QDir::Name))
        languages << f.completeBaseName();
    if (!languages.contains(QLatin1String("English"))) {
        Print(languagesDir.filePath("English.xml") + ": missing");
        return 1;
    }
    const TXMLLan english(languagesDir.filePath("English.xml"));

    QSet<QString> pictures;
    QMap<QString, QStringList> untranslated;  // language -> topics without a translation
    int written = 0;
    for (const QString& language : languages) {
        const TXMLLan lan(languagesDir.filePath(language + ".xml"));
        if (!lan.Loaded()) {
            errors << languagesDir.filePath(language + ".xml") + ": cannot be read";
            continue;
        }
        for (const QString& id : sources.TopicIds()) {
            THelpPageResult page =
                sources.BuildPage(id, language, lan, english,
                                  language == QLatin1String("English")
                                      ? QString()
                                      : translationsDir.filePath(language + '/' + id + ".xml"));
            errors << page.Errors;
            if (page.Untranslated)
                untranslated[language] << id;
            else
                warnings << page.Warnings;
            for (const QString& p : page.Pictures) pictures.insert(p);
            if (!page.Errors.isEmpty()) continue;
            const QString file = QDir(output).filePath(language + '/' + id + ".htm");
            if (!WriteIfChanged(file, page.Html.toUtf8())) {
                errors << file + ": cannot be written";
            }
            ++written;
        }
        // A translation of a topic that does not exist is a mistake too.
        const QDir own(translationsDir.filePath(language));
        for (const QFileInfo& f : own.entryInfoList({"*.xml"}, QDir::Files, QDir::Name)) {
            if (!sources.TopicIds().contains(f.completeBaseName()))
                errors << f.filePath() + ": no topic \"" + f.completeBaseName() + "\" in " +
                              topicsDir.path();
        }
    }

    for (const QString& name : std::as_const(pictures)) {
        QString from;
        for (const QString& dir : pictureDirs) {
            const QString candidate = QDir(dir).filePath(name);
            if (QFileInfo(candidate).isFile()) {
                from = candidate;
                break;
            }
        }
        if (from.isEmpty()) {
            errors << "img/" + name + ": no such picture in " + pictureDirs.join(", ");
            continue;
        }
        if (!WriteIfChanged(QDir(output).filePath("img/" + name), ReadFile(from)))
            errors << QDir(output).filePath("img/" + name) + ": cannot be written";
    }
    // Pages and pictures left from topics or pictures that are gone would be installed too.
    if (errors.isEmpty()) {
        for (const QString& language : languages) {
            const QDir dir(QDir(output).filePath(language));
            for (const QString& f : dir.entryList({"*.htm"}, QDir::Files))
                if (!sources.TopicIds().contains(QFileInfo(f).completeBaseName()))
                    QFile::remove(dir.filePath(f));
        }
        const QDir img(QDir(output).filePath("img"));
        for (const QString& f : img.entryList(QDir::Files))
            if (!pictures.contains(f)) QFile::remove(img.filePath(f));
    }
    if (!css.isEmpty() && !WriteIfChanged(QDir(output).filePath("help.css"), ReadFile(css)))
        errors << QDir(output).filePath("help.css") + ": cannot be written";

    for (auto it = untranslated.cbegin(); it != untranslated.cend(); ++it)
        warnings << translationsDir.filePath(it.key()) +
                        QStringLiteral(": no translation yet of %1 topic(s), English pages: ")
                            .arg(it.value().size()) +
                        it.value().join(QStringLiteral(", "));
    warnings.removeDuplicates();
    for (const QString& w : warnings) Print("warning: " + w);
    for (const QString& e : errors) Print("error: " + e);
    if (!errors.isEmpty()) return 1;
    if (!stamp.isEmpty()) {
        QFile f(stamp);
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::number(written) + " pages\n");
    }
    return 0;
}
