/*
 * Builds a folder that can be served as an update from a program folder. PublishUpdate first
 * checks that the two folders differ, that the catalogue and System.ini exist and that there is a
 * signing key. It then copies the catalogue, an edited System.ini and every other eligible file
 * into the output, and builds a TFileInfo entry for each with its stamp, note and SHA-256. The
 * anonymous helpers hash, match wildcards, write with the source's time, test folder containment
 * and spot key files. The version list is formatted from the collected entries, signed with each
 * key, and written after its signature.
 */
#include "update/core/UUpdatePublish.h"

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UIniFile.h"
#include "update/core/UUpdateFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zelt {

namespace {

// Files of a program folder that belong to its user, never to an update.
const QStringList kUserFiles = {QStringLiteral("Unit.ini"),
                                QStringLiteral("Tem.ini"),
                                QStringLiteral("update.sh"),
                                QStringLiteral("ZELT.bak"),
                                QString::fromLatin1(kLocalVersionListName),
                                QString::fromLatin1(kVersionListName),
                                QString::fromLatin1(kVersionListSignatureName),
                                QStringLiteral("*") + QLatin1String(kPartSuffix),
                                QStringLiteral(".*.zelt-tmp-*"),
                                QStringLiteral("*") + QLatin1String(kOldSuffix),
                                QStringLiteral("*.SEL"),
                                QStringLiteral("*.CAL")};

// Lowercase hexadecimal of the digest, 64 characters, the form stored in each entry's Sha256
// field.
QString Sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Each pattern is a wildcard matched against the whole string, ignoring case, so "*.SEL" leaves
// out "plan.sel". An empty pattern list leaves out nothing.
bool Excluded(const QString& name, const QStringList& patterns) {
    for (const QString& p : patterns)
        if (QRegularExpression::fromWildcard(p, Qt::CaseInsensitive).match(name).hasMatch())
            return true;
    return false;
}

// Writes the bytes as the file (in one step) with the source's time.
bool Put(const QString& path, const QByteArray& bytes, const QDateTime& time, QString* error) {
    // The target's folders are made first so nested entries such as Data/ZELTDB.mdb can be
    // written; the result is not checked here, so a folder that cannot be made shows up as the
    // write failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!WriteFileQuietly(path, bytes, error)) return false;
    QFile done(path);
    // The time is set on a second handle after the write, which gave the file the current time;
    // when that open fails, the file keeps the current time and Put still reports success.
    if (done.open(QIODevice::ReadWrite)) done.setFileTime(time, QFileDevice::FileModificationTime);
    return true;
}

// The file lies in the folder (with a trailing "/") or below it, links resolved.
bool Inside(const QString& file, const QString& folder) {
    const QFileInfo info(file);
    // Canonical paths resolve links and "..", and are empty for a path that does not exist, which
    // makes the answer false.
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (dir.isEmpty() || root.isEmpty()) return false;
    // The "/" keeps a sibling such as "/opt/prog2" from counting as inside "/opt/prog".
    return dir == root || dir.startsWith(root + QLatin1Char('/'));
}

// What a signing key file of zelt-publish holds; such a file is never published.
bool LooksLikeSigningKey(const QByteArray& bytes) {
    // The marker counts at the very start of the file or at the start of any later line.
    return bytes.startsWith("ed25519-secret ") || bytes.contains("\ned25519-secret ");
}

// An empty file and a failed read both give empty bytes; only *error tells them apart, so callers
// test the error string rather than the bytes.
QByteArray ReadAll(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = path + QStringLiteral(": ") + f.errorString();
        return QByteArray();
    }
    return f.readAll();
}

}  // namespace

// Seven keys of [System] and seven of [HTTPURL], each with an empty third field; UserPassword is
// not among them.
QVector<TVersionInfo> TPublishOptions::DefaultKeptSettings() {
    QVector<TVersionInfo> keep;
    for (const char* key : {"DisplayAgree", "AreaProduct", "DefaultLanguage", "UnitFreedom",
                            "DefaultSchemeID", "InstallLanPath", "StartNum"})
        keep.append({QStringLiteral("System"), QLatin1String(key), QString()});
    for (const char* key :
         {"Url", "FilePath", "UseProxy", "ProxyAddress", "ProxyPort", "UserLogin", "UserName"})
        keep.append({QStringLiteral("HTTPURL"), QLatin1String(key), QString()});
    return keep;
}

bool PublishUpdate(const QString& programFolder, const QString& output,
                   const TPublishOptions& options, TVersionList* list, QString* error) {
    // Both end in "/" so that a file's relative path is simply the part after the program folder's
    // length.
    const QString from = QDir(programFolder).absolutePath() + QLatin1Char('/');
    const QString to = QDir(output).absolutePath() + QLatin1Char('/');
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (QDir(from) == QDir(to))
        return fail(QStringLiteral("the output folder is the program folder"));
    const QString catalogue = FileInFolder(from, QStringLiteral("Data/ZELTDB.mdb"));
    const QString settings = FileInFolder(from, QString::fromLatin1(kSettingsName));
    if (!QFileInfo(catalogue).isFile()) return fail(catalogue + QStringLiteral(": no catalogue"));
    if (!QFileInfo(settings).isFile()) return fail(settings + QStringLiteral(": no System.ini"));

    // The signing keys: none in a folder that is published or served.
    QVector<TSigningKey> keys = options.Keys;
    // The output is made before the keys are checked because Inside needs an existing folder to
    // resolve; under a missing output folder, a key file would not be recognised as inside.
    QDir().mkpath(to);
    for (const QString& file : options.KeyFiles) {
        if (Inside(file, from) || Inside(file, to))
            return fail(file + QStringLiteral(": a signing key must not lie in the program "
                                              "folder or the published folder"));
        TSigningKey key;
        QString e;
        if (!ReadSigningKey(file, &key, &e)) return fail(e);
        keys << key;
    }
    if (keys.isEmpty())
        return fail(QStringLiteral("no signing key: give --key FILE or set ") +
                    QLatin1String(kSigningKeyVariable));

    TVersionList published;
    published.DataBaseVersion = CatalogueVersion(catalogue);
    if (published.DataBaseVersion.isEmpty())
        return fail(catalogue + QStringLiteral(": the catalogue gives no version (DBVersion)"));
    TMemIniFile ini(settings);
    published.IniFileVersion =
        ini.ReadString(QStringLiteral("System"), QStringLiteral("IniFileVersion"), QString());
    published.KeptSettings = options.Keep;
    QString note = options.Note;
    // The same note goes into every entry, with any ";" turned into ",".
    note.replace(QLatin1Char(';'), QLatin1Char(','));

    // Version is left unset here; the catalogue and System.ini get theirs after the call.
    auto entry = [&](const QString& relative, const QByteArray& bytes, const QDateTime& time) {
        TFileInfo f;
        SplitEntryPath(relative, &f.Folder, &f.Name, nullptr);
        f.Stamp = time.toLocalTime().toString(QLatin1String(kStampFormat));
        f.Note = note;
        f.Sha256 = Sha256(bytes);
        return f;
    };

    // The catalogue and System.ini come first; the published System.ini keeps no password.
    QString e;
    const QByteArray catalogueBytes = ReadAll(catalogue, &e);
    if (!e.isEmpty()) return fail(e);
    const QDateTime catalogueTime = QFileInfo(catalogue).lastModified();
    TFileInfo c = entry(QStringLiteral("Data/ZELTDB.mdb"), catalogueBytes, catalogueTime);
    c.Version = published.DataBaseVersion;
    if (!Put(to + QStringLiteral("Data/ZELTDB.mdb"), catalogueBytes, catalogueTime, &e))
        return fail(e);
    published.Files << c;

    // Only the in-memory copy is changed; the program folder's System.ini stays as it is, and the
    // published one is written from this text.
    ini.DeleteKey(QStringLiteral("HTTPURL"), QStringLiteral("UserPassword"));
    if (!options.Url.isEmpty()) {
        ini.WriteString(QStringLiteral("HTTPURL"), QStringLiteral("Url"), options.Url);
        ini.WriteString(QStringLiteral("HTTPURL"), QStringLiteral("FilePath"), options.FilePath);
    }
    // The hash is taken of the edited text, not of the file on disk, so it matches what clients
    // will download; the time is still the source's.
    const QByteArray settingsBytes = ini.Text().toUtf8();
    const QDateTime settingsTime = QFileInfo(settings).lastModified();
    TFileInfo s = entry(QString::fromLatin1(kSettingsName), settingsBytes, settingsTime);
    s.Version = published.IniFileVersion;
    if (!Put(to + QString::fromLatin1(kSettingsName), settingsBytes, settingsTime, &e))
        return fail(e);
    published.Files << s;

    // Every other file, in a stable order; links and the user's own files stay behind.
    QStringList relatives;
    // Hidden includes dot files, so they are published unless a pattern excludes them.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(from.size());
        if (QFileInfo(path).isSymLink()) continue;
        // These two were published above; skipping them here keeps them from being listed twice.
        if (relative.compare(QStringLiteral("Data/ZELTDB.mdb"), Qt::CaseInsensitive) == 0 ||
            relative.compare(QString::fromLatin1(kSettingsName), Qt::CaseInsensitive) == 0)
            continue;
        const QString name = QFileInfo(path).fileName();
        // The built-in user files match by file name only; the caller's patterns match by file
        // name or by relative path, so a pattern may name a folder.
        if (Excluded(name, kUserFiles) || Excluded(name, options.Exclude) ||
            Excluded(relative, options.Exclude))
            continue;
        // Paths that SplitEntryPath rejects are left out silently rather than failing the publish.
        if (!SplitEntryPath(relative, nullptr, nullptr, nullptr)) continue;
        relatives << relative;
    }
    // Sorting without regard to case gives the same order on every run, whatever order the file
    // system returns.
    relatives.sort(Qt::CaseInsensitive);
    for (const QString& relative : relatives) {
        const QString path = from + relative;
        const QByteArray bytes = ReadAll(path, &e);
        if (!e.isEmpty()) return fail(e);
        // The check runs before the file is written, so a file that looks like a key never reaches
        // the output folder.
        if (LooksLikeSigningKey(bytes))
            return fail(path + QStringLiteral(": looks like a signing key; it must not be "
                                              "published (move it out of the program folder)"));
        const QDateTime time = QFileInfo(path).lastModified();
        if (!Put(to + relative, bytes, time, &e)) return fail(e);
        published.Files << entry(relative, bytes, time);
    }

    // The signature, then the list: until both are there, the folder offers nothing.
    const QByteArray text = FormatVersionList(published);
    QByteArray signature;
    // Each key adds one signature line over the same list text; the lines together form the
    // signature file. A key that cannot sign stops the publish after the files are copied but
    // before either the signature or the list is written.
    for (const TSigningKey& key : keys) {
        const QByteArray line = SignatureLine(text, key);
        if (line.isEmpty()) return fail(QStringLiteral("cannot sign the version list"));
        signature += line;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The signature is written before the list, so the list only appears once a signature is
    // already beside it.
    if (!Put(to + QLatin1String(kVersionListSignatureName), signature, now, &e) ||
        !Put(to + QLatin1String(kVersionListName), text, now, &e))
        return fail(e);
    // The caller gets the list exactly as formatted and signed.
    if (list) *list = published;
    return true;
}

}  // namespace zelt
