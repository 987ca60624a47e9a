// zelt-publish: makes an update folder from a built ZELT program folder.
//
//   zelt-publish --key KEY_FILE [options] PROGRAM_FOLDER OUTPUT_FOLDER
//   zelt-publish --make-key KEY_FILE
//   zelt-publish --public-key KEY_FILE
//
// OUTPUT_FOLDER then holds every file of the program with TAF_VERSION.ini, the version list
// that ZELT's data update reads, and TAF_VERSION.ini.sig, its signature by the key. Serve it
// with any static web server, for example
//   python3 -m http.server --directory OUTPUT_FOLDER 8000
// and set [HTTPURL] Url=http://HOST:8000/ (FilePath empty) in the users' System.ini. Their
// program folder must list the key's public half in UpdateKeys.txt.

#include "update/core/UUpdatePublish.h"
#include "update/core/UUpdateSignature.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

using namespace zelt;

namespace {

// A new signing key, written where no program or update folder is.
int MakeKey(const QString& file) {
    // The check uses the key file's own absolute folder. The presence of any of the three marker
    // files there marks it as a program or published folder, and the key is refused.
    const QDir folder = QFileInfo(file).absoluteDir();
    for (const char* marker : {kSettingsName, kVersionListName, kTrustedKeysName}) {
        if (folder.exists(QLatin1String(marker))) {
            std::fprintf(stderr,
                         "zelt-publish: %s holds %s: a signing key must not lie in a program "
                         "folder or a published folder\n",
                         qPrintable(folder.path()), marker);
            return 1;
        }
    }
    // If only the key generation fails, error stays empty and the generic message is shown
    // instead.
    TSigningKey key;
    QString error;
    if (!MakeSigningKey(&key) || !WriteSigningKey(file, key, &error)) {
        std::fprintf(stderr, "zelt-publish: %s\n",
                     qPrintable(error.isEmpty() ? QStringLiteral("cannot make a key") : error));
        return 1;
    }
    // The notice goes to stderr and the key line alone to stdout, so stdout can be appended to
    // UpdateKeys.txt directly.
    std::fprintf(stderr,
                 "zelt-publish: new signing key in %s; list its public half in the "
                 "program folder's %s:\n",
                 qPrintable(file), kTrustedKeysName);
    // The line is printed exactly as TrustedKeyLine returns it, with no newline added here.
    std::printf("%s", TrustedKeyLine(key.Public).constData());
    return 0;
}

// The line of UpdateKeys.txt for a signing key.
int PublicKey(const QString& file) {
    // Gives the same public-half line as MakeKey for a key made earlier.
    TSigningKey key;
    QString error;
    if (!ReadSigningKey(file, &key, &error)) {
        std::fprintf(stderr, "zelt-publish: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s", TrustedKeyLine(key.Public).constData());
    return 0;
}

}  // namespace

// There are three modes: --make-key, --public-key, and publishing, which needs exactly
// PROGRAM_FOLDER and OUTPUT_FOLDER.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelt-publish"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes an update folder for ZELT's data update from a built program folder: every file "
        "with the version list TAF_VERSION.ini (versions, time stamps, notes, SHA-256) and its "
        "Ed25519 signature TAF_VERSION.ini.sig."));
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
    const QCommandLineOption key(
        QStringLiteral("key"),
        QStringLiteral("the signing key (repeat to sign with several while users change keys); "
                       "default: the file named by ") +
            QLatin1String(kSigningKeyVariable),
        QStringLiteral("KEY_FILE"));
    const QCommandLineOption makeKey(
        QStringLiteral("make-key"),
        QStringLiteral("make a new signing key in KEY_FILE (readable by you only) and print "
                       "the line of its public half for UpdateKeys.txt"),
        QStringLiteral("KEY_FILE"));
    const QCommandLineOption publicKey(
        QStringLiteral("public-key"),
        QStringLiteral("print the line of UpdateKeys.txt for the signing key in KEY_FILE"),
        QStringLiteral("KEY_FILE"));
    parser.addOptions({key, makeKey, publicKey, note, exclude, keep, url, filePath});
    // process() handles --help and unknown options itself and exits the program for them.
    parser.process(app);
    // --make-key wins over --public-key, and both return before the positional check, so neither
    // mode needs any folders.
    if (parser.isSet(makeKey)) return MakeKey(parser.value(makeKey));
    if (parser.isSet(publicKey)) return PublicKey(parser.value(publicKey));
    const QStringList args = parser.positionalArguments();
    // showHelp prints the help and exits with code 2.
    if (args.size() != 2) parser.showHelp(2);

    TPublishOptions options;
    options.Note = parser.value(note);
    options.Exclude = parser.values(exclude);
    // Each --keep must split at ';' into exactly two non-blank parts, which are then trimmed. For
    // example, "HTTPURL; Url" gives section HTTPURL and key Url, while "a;b;c" or "a;" ends with
    // code 2.
    for (const QString& k : parser.values(keep)) {
        const QStringList parts = k.split(QLatin1Char(';'));
        if (parts.size() != 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty()) {
            std::fprintf(stderr, "zelt-publish: --keep wants SECTION;KEY, not %s\n", qPrintable(k));
            return 2;
        }
        // The third field of each kept setting is left empty here.
        options.Keep.append({parts[0].trimmed(), parts[1].trimmed(), QString()});
    }
    options.Url = parser.value(url);
    options.FilePath = parser.value(filePath);
    // The environment variable is read only when no --key is given. If it is unset too, KeyFiles
    // stays empty and is passed on as is.
    options.KeyFiles = parser.values(key);
    const QString fromEnvironment = qEnvironmentVariable(kSigningKeyVariable);
    if (options.KeyFiles.isEmpty() && !fromEnvironment.isEmpty())
        options.KeyFiles << fromEnvironment;

    TVersionList list;
    QString error;
    // PublishUpdate fills list on success and error on failure.
    if (!PublishUpdate(args[0], args[1], options, &list, &error)) {
        std::fprintf(stderr, "zelt-publish: %s\n", qPrintable(error));
        return 1;
    }
    // Users who install this folder must trust one of its keys again for the next update.
    const QVector<QByteArray> trusted =
        ReadTrustedKeys(args[1] + QLatin1Char('/') + QLatin1String(kTrustedKeysName));
    // Each key whose public half is missing from that file draws a warning. A key file that cannot
    // be read here is skipped without a message, because no error text is requested.
    for (const QString& file : options.KeyFiles) {
        TSigningKey signing;
        if (ReadSigningKey(file, &signing, nullptr) && !trusted.contains(signing.Public))
            std::fprintf(stderr,
                         "zelt-publish: warning: %s of the program folder does not list the key "
                         "of %s; programs updated from here will refuse its next update\n",
                         kTrustedKeysName, qPrintable(file));
    }
    // The summary goes to stdout: the version list's path, the file count, and the catalogue and
    // System.ini versions recorded in the list.
    std::printf("%s: %d files, catalogue %s, System.ini %s\n",
                qPrintable(args[1] + QStringLiteral("/") + QLatin1String(kVersionListName)),
                int(list.Files.size()), qPrintable(list.DataBaseVersion),
                qPrintable(list.IniFileVersion));
    // Prints one line per file: its path padded to 28 columns, its stamp, and the first 16
    // characters of its SHA-256 text.
    for (const TFileInfo& f : list.Files)
        std::printf("  %-28s %s  %s\n", qPrintable(f.RelativePath()), qPrintable(f.Stamp),
                    qPrintable(f.Sha256.left(16)));
    return 0;
}
