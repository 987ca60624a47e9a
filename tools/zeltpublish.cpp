// zelt-publish: makes an update folder from a built ZELT program folder.
//
//   zelt-publish [options] PROGRAM_FOLDER OUTPUT_FOLDER
//
// OUTPUT_FOLDER then holds every file of the program with TAF_VERSION.ini, the version list
// that ZELT's data update reads. Serve it with any static web server, for example
//   python3 -m http.server --directory OUTPUT_FOLDER 8000
// and set [HTTPURL] Url=http://HOST:8000/ (FilePath empty) in the users' System.ini.

#include "update/UUpdatePublish.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace zelt;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelt-publish"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes an update folder for ZELT's data update from a built program folder: every file "
        "with the version list TAF_VERSION.ini (versions, time stamps, notes, SHA-256)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("PROGRAM_FOLDER"),
                                 QStringLiteral("the program folder, for example build/ZELT"));
    parser.addPositionalArgument(QStringLiteral("OUTPUT_FOLDER"),
                                 QStringLiteral("the folder to serve"));
    const QCommandLineOption note(QStringLiteral("note"),
                                  QStringLiteral("note shown for every file in the update log"),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption exclude(QStringLiteral("exclude"),
                                     QStringLiteral("leave out files matching the pattern"),
                                     QStringLiteral("PATTERN"));
    const QCommandLineOption keep(
        QStringLiteral("keep"),
        QStringLiteral("another setting users keep when System.ini is replaced"),
        QStringLiteral("SECTION;KEY"));
    const QCommandLineOption url(QStringLiteral("url"),
                                 QStringLiteral("update server address written into the "
                                                "published System.ini"),
                                 QStringLiteral("URL"));
    const QCommandLineOption filePath(QStringLiteral("file-path"),
                                      QStringLiteral("FilePath written with --url"),
                                      QStringLiteral("PATH"));
    parser.addOptions({note, exclude, keep, url, filePath});
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) parser.showHelp(2);

    TPublishOptions options;
    options.Note = parser.value(note);
    options.Exclude = parser.values(exclude);
    for (const QString& k : parser.values(keep)) {
        const QStringList parts = k.split(QLatin1Char(';'));
        if (parts.size() != 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty()) {
            std::fprintf(stderr, "zelt-publish: --keep wants SECTION;KEY, not %s\n", qPrintable(k));
            return 2;
        }
        options.Keep.append({parts[0].trimmed(), parts[1].trimmed(), QString()});
    }
    options.Url = parser.value(url);
    options.FilePath = parser.value(filePath);

    TVersionList list;
    QString error;
    if (!PublishUpdate(args[0], args[1], options, &list, &error)) {
        std::fprintf(stderr, "zelt-publish: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s: %d files, catalogue %s, System.ini %s\n",
                qPrintable(args[1] + QStringLiteral("/") + QLatin1String(kVersionListName)),
                int(list.Files.size()), qPrintable(list.DataBaseVersion),
                qPrintable(list.IniFileVersion));
    for (const TFileInfo& f : list.Files)
        std::printf("  %-28s %s  %s\n", qPrintable(f.RelativePath()), qPrintable(f.Stamp),
                    qPrintable(f.Sha256.left(16)));
    return 0;
}
