/*
 * Supports the update's file work: where each file goes, whether the installed copy already
 * matches the offered one, which settings values survive a replaced settings file, and the staged
 * download. TStagedUpdate takes one part file per target from NewPart and sets its permissions in
 * FinishPart. Commit then renames the parts over their targets and undoes the ones already placed
 * on the first failure; otherwise Discard deletes the parts and the folders made for them. The
 * destructor discards whatever is still uncommitted. UpdateEnvironment holds replaceable checks
 * for a local disk and a reachable network.
 */
#include "update/core/UUpdateFiles.h"

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UIniFile.h"
#include "catalogue/UDMComm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace zelt {

namespace {

// QFile::encodeName gives std::filesystem the same bytes that Qt's own file calls use.
std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString FsError(const std::error_code& ec) {
    return QString::fromLocal8Bit(ec.message().c_str());
}

// canonicalFilePath is empty for a missing file, so two missing paths never count as the same
// file.
bool SameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Compared without case, so the proxy password is never carried over from one settings file to
// another under any spelling.
bool IsPasswordKey(const TVersionInfo& s) {
    return s.Section.compare(QLatin1String("HTTPURL"), Qt::CaseInsensitive) == 0 &&
           s.Key.compare(QLatin1String("UserPassword"), Qt::CaseInsensitive) == 0;
}

bool DefaultLocalDisk(const QString& folder) {
    const QStorageInfo storage(folder);
    // A folder on an unknown or unready volume counts as not local.
    return storage.isValid() && storage.isReady() && !IsNetworkFileSystem(storage.fileSystemType());
}

bool DefaultNetworkPresent() {
    // Loads a reachability backend once. When none loads, the instance stays null and the network
    // counts as present, as does an unknown reachability.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = QNetworkInformation::instance();
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

}  // namespace

bool EntryTarget(const QString& destination, const TFileInfo& file, QString* target,
                 QString* reason) {
    QString root = destination;
    // The trailing "/" makes mid(root.size()) drop exactly the destination and its separator.
    if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    const QString path = FileInFolder(root, file.RelativePath());
    // Every part of the way that exists must be a real folder, and the file a real file.
    const QStringList names = path.mid(root.size()).split(QLatin1Char('/'));
    QString walked = root;
    for (int i = 0; i < names.size(); ++i) {
        walked += names[i];
        const QFileInfo info(walked);
        const bool last = i + 1 == names.size();
        // Checked before exists, so a link is refused even when it points nowhere.
        if (info.isSymLink()) {
            if (reason) *reason = QStringLiteral("symbolic link in the way: ") + walked;
            return false;
        }
        // Parts that do not exist yet are allowed. For names "data" and "x.db", a file called
        // "data" gives "not a folder: …/data", and a folder called "x.db" gives "a folder is in
        // the way".
        if (info.exists() && info.isDir() == last) {
            if (reason)
                *reason = (last ? QStringLiteral("a folder is in the way: ")
                                : QStringLiteral("not a folder: ")) +
                          walked;
            return false;
        }
        walked += QLatin1Char('/');
    }
    if (target) *target = path;
    return true;
}

QString CatalogueVersion(const QString& fileName) {
    TDataPacket rows;
    const QString sql = QStringLiteral("Select * From DBVersion");
    TDMComm* open = Ctx().DMComm.get();
    // Reuses the program's open connection when it is to this same file, rather than opening a
    // second one.
    if (open && open->Connected() && SameFile(open->DatabaseFile(), fileName)) {
        open->FetchDataPacket(sql, rows);
    } else {
        TDMComm own;
        if (own.ConnectTo(fileName)) own.FetchDataPacket(sql, rows);
    }
    // A failed connection or an empty table gives an empty version, which matches only an empty
    // offered version.
    if (rows.IsEmpty()) return QString();
    rows.First();
    return rows.FieldByName(QStringLiteral("VersionID")).AsString().trimmed();
}

void MarkUpToDate(QVector<TFileInfo>& files, const QStringList& targets) {
    for (int i = 0; i < files.size(); ++i) {
        TFileInfo& f = files[i];
        // value(i) gives an empty path when targets is shorter, and a file with an empty path does
        // not exist, so it counts as out of date.
        const QString& target = targets.value(i);
        const QFileInfo info(target);
        if (!info.exists()) {
            f.UpToDate = false;
        } else if (f.IsCatalogue()) {
            f.UpToDate = CatalogueVersion(target) == f.Version.trimmed();
        } else if (f.IsSettings()) {
            const QString local = TIniFile(target).ReadString(
                QStringLiteral("System"), QStringLiteral("IniFileVersion"), QString());
            f.UpToDate = local.trimmed() == f.Version.trimmed();
        } else {
            // Any other file compares its local modification time, written in kStampFormat, with
            // the offered stamp.
            const QString stamp =
                info.lastModified().toLocalTime().toString(QLatin1String(kStampFormat));
            f.UpToDate = stamp == f.Stamp.trimmed();
        }
    }
}

QVector<TVersionInfo> ReadKeptValues(const QVector<TVersionInfo>& kept,
                                     const QString& settingsFile) {
    QVector<TVersionInfo> values;
    const TMemIniFile ini(settingsFile);
    // Taken by value so Value can be filled in. Keys absent from the file are skipped, so they
    // will not be written back later.
    for (TVersionInfo s : kept) {
        if (IsPasswordKey(s) || !ini.ValueExists(s.Section, s.Key)) continue;
        s.Value = ini.ReadString(s.Section, s.Key, QString());
        values << s;
    }
    return values;
}

bool WriteKeptValues(const QString& settingsFile, const QVector<TVersionInfo>& kept) {
    TMemIniFile ini(settingsFile);
    for (const TVersionInfo& s : kept)
        if (!IsPasswordKey(s)) ini.WriteString(s.Section, s.Key, s.Value);
    // A clear-text password goes even when the new file brought one.
    ini.DeleteKey(QStringLiteral("HTTPURL"), QStringLiteral("UserPassword"));
    return ini.UpdateFile();
}

TUpdateEnvironment& UpdateEnvironment() {
    // Returned by non-const reference, so its two checks can be replaced.
    static TUpdateEnvironment environment{DefaultLocalDisk, DefaultNetworkPresent};
    return environment;
}

bool IsNetworkFileSystem(const QByteArray& type) {
    static const QList<QByteArray> network = {
        "nfs",          "nfs4",        "cifs",      "smb",         "smb2",
        "smb3",         "smbfs",       "ncpfs",     "ncp",         "afs",
        "coda",         "9p",          "ceph",      "glusterfs",   "lustre",
        "gpfs",         "beegfs",      "ocfs2",     "gfs2",        "davfs",
        "orangefs",     "pvfs2",       "sshfs",     "fuse.sshfs",  "fuse.glusterfs",
        "fuse.davfs2",  "fuse.rclone", "fuse.s3fs", "fuse.cephfs", "fuse.gcsfuse",
        "fuse.smbnetfs"};
    // Case and surrounding blanks are ignored, so "NFS4 " matches; only whole names match, so
    // "fuse.sshfs" needs that full name.
    const QByteArray t = type.trimmed().toLower();
    return network.contains(t);
}

namespace {

// The names NewPart gives the download of a target are ".NAME.XXXXXX.zelt-part": what follows
// "." and the target's name.
QString StalePartPattern() {
    return QStringLiteral("\\.[A-Za-z0-9]{6}") +
           QRegularExpression::escape(QLatin1String(kPartSuffix));
}

}  // namespace

TStagedUpdate::~TStagedUpdate() {
    // An uncommitted stage leaves neither its part files nor the folders it made.
    Discard();
}

QString TStagedUpdate::NewPart(const QString& target, QString* error) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    // Make the missing folders one by one, so that a discarded run can take them away again.
    QStringList missing;
    // Walks upward and prepends, so the outermost missing folder is made first. The loop stops at
    // the root, where absolutePath returns the path itself.
    for (QString f = folder; !QFileInfo::exists(f); f = QFileInfo(f).absolutePath()) {
        missing.prepend(f);
        if (f == QFileInfo(f).absolutePath()) break;
    }
    for (const QString& f : missing) {
        // Folders made before a failing mkdir stay listed, for Discard to remove.
        if (!QDir().mkdir(f)) {
            if (error) *error = QStringLiteral("cannot make the folder ") + f;
            return QString();
        }
        FMadeFolders << f;
    }
    // The part sits in the target's own folder, so Commit's rename stays on one file system.
    QTemporaryFile part(folder + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX") + QLatin1String(kPartSuffix));
    // Without this, the part would vanish when this object goes out of scope; Commit renames it
    // over its target or Discard deletes it.
    part.setAutoRemove(false);
    if (!part.open()) {
        if (error) *error = part.errorString() + QStringLiteral(": ") + part.fileTemplate();
        return QString();
    }
    // Commit places the targets in this order.
    FItems.append({part.fileName(), target});
    return part.fileName();
}

bool TStagedUpdate::FinishPart(const QString& part, bool executable, QString* error) {
    QString target;
    // The last matching item wins. An unknown part leaves the target empty, and the default
    // permissions apply.
    for (const Item& item : FItems)
        if (item.Part == part) target = item.Target;
    // An existing target keeps its permissions; a new file gets owner read-write and read for
    // group and others.
    QFileDevice::Permissions p = QFile::exists(target)
                                     ? QFile::permissions(target)
                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Adds execute and read for everyone, so a new file's rw-r--r-- becomes rwxr-xr-x.
    if (executable)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther |
             QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!QFile::setPermissions(part, p)) {
        if (error) *error = QStringLiteral("cannot set the permissions of ") + part;
        return false;
    }
    return true;
}

bool TStagedUpdate::Replaces(const QString& file) const {
    for (const Item& item : FItems)
        if (SameFile(item.Target, file)) return true;
    return false;
}

bool TStagedUpdate::Commit(QString* error) {
    // Each old file is kept under a second name (a hard link, or a copy where the file system
    // has none) until every new one is in place; each rename replaces its target in one step.
    struct Done {
        QString Target;
        QString Old;  // empty when there was no old file
    };
    QVector<Done> done;
    // Walks the placed files backwards. It deletes each new file that had no old one and renames
    // each kept copy back; errors during undo are ignored.
    auto undo = [&](const QString& why) {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            std::error_code ec;
            if (it->Old.isEmpty())
                std::filesystem::remove(FsPath(it->Target), ec);
            else
                std::filesystem::rename(FsPath(it->Old), FsPath(it->Target), ec);
        }
        if (error) *error = why;
        return false;
    };
    for (const Item& item : FItems) {
        Done d{item.Target, QString()};
        std::error_code ec;
        if (QFileInfo::exists(item.Target)) {
            d.Old = item.Target + QLatin1String(kOldSuffix);
            // Clears a leftover copy first, because create_hard_link fails when that name exists.
            std::filesystem::remove(FsPath(d.Old), ec);
            std::filesystem::create_hard_link(FsPath(item.Target), FsPath(d.Old), ec);
            if (ec) {
                ec.clear();
                std::filesystem::copy_file(FsPath(item.Target), FsPath(d.Old), ec);
            }
            if (ec)
                return undo(QStringLiteral("cannot keep the old ") + item.Target + ": " +
                            FsError(ec));
        }
        std::filesystem::rename(FsPath(item.Part), FsPath(item.Target), ec);
        if (ec) {
            // This target was not replaced, so its kept copy is no longer needed.
            if (!d.Old.isEmpty()) QFile::remove(d.Old);
            return undo(QStringLiteral("cannot put ") + item.Target + " in place: " + FsError(ec));
        }
        done << d;
    }
    for (const Done& d : done) {
        // Kept copies go only after every rename has succeeded.
        if (!d.Old.isEmpty()) QFile::remove(d.Old);
        // A run that was killed while downloading left its part files; this file is now in
        // place, so those of it can go.
        RemoveStaleFilesBeside(d.Target, StalePartPattern());
    }
    // With the items cleared, the destructor's Discard no longer touches the placed files.
    FItems.clear();
    FMadeFolders.clear();
    return true;
}

void TStagedUpdate::Discard() {
    for (const Item& item : FItems) QFile::remove(item.Part);
    FItems.clear();
    // Made folders are removed deepest first; rmdir removes only empty ones.
    for (auto it = FMadeFolders.rbegin(); it != FMadeFolders.rend(); ++it) QDir().rmdir(*it);
    FMadeFolders.clear();
}

}  // namespace zelt
