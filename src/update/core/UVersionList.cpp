/*
 * Turns the version list, an INI text, into a TVersionList and back, and builds the server URLs of
 * the list, of its signature and of each listed file. Parsing reads the FileVersion section for
 * the catalogue and settings files, then up to kMaxVersionListEntries numbered FileInfo and
 * VersionInfo entries. Each path must pass SplitEntryPath and each file needs a SHA-256, and every
 * problem found is recorded as text in Refused. FormatVersionList writes the same sections: the
 * catalogue and settings hashes go back into FileVersion, and the other files are numbered from 1.
 */
#include "update/core/UVersionList.h"

#include "app/UCommon.h"
#include "app/UIniFile.h"

#include <QHash>
#include <QRegularExpression>

namespace zelt {

namespace {

bool Same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Names the update itself writes: at the top of the destination folder the script, the new
// program and the local version list, anywhere its temporary files. An entry of such a name
// could smuggle a script or a program past the checks.
bool ReservedName(const QString& folder, const QString& name) {
    // Example: "update.sh" at the top of the folder is reserved and "tools/update.sh" is not,
    // while a name ending in the part or old suffix is reserved in any folder.
    if (folder.isEmpty())
        for (const char* reserved : {"update.sh", "ZELT.bak", kLocalVersionListName})
            if (Same(name, reserved)) return true;
    return name.endsWith(QLatin1String(kPartSuffix), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(kOldSuffix), Qt::CaseInsensitive);
}

bool IsSha256(const QString& text) {
    // Upper- and lower-case digits are both accepted; TakeHash stores the hash lower-cased.
    static const QRegularExpression re(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return re.match(text).hasMatch();
}

// Adds the list's hash to the entry; a missing hash, or one that is not one, refuses the entry.
void TakeHash(TFileInfo& file, const QString& hash, const QString& entry, TVersionList& list) {
    // A missing hash is also listed in Unhashed by path, while a malformed one is only refused.
    // Either way the file keeps an empty Sha256, and the caller still adds it to Files.
    if (hash.isEmpty()) {
        list.Refused << entry + QStringLiteral(": no SHA256");
        list.Unhashed << file.RelativePath();
        return;
    }
    if (!IsSha256(hash)) {
        list.Refused << entry + QStringLiteral(": SHA256 is not 64 hexadecimal digits");
        return;
    }
    file.Sha256 = hash.toLower();
}

}  // namespace

QString TFileInfo::RelativePath() const {
    // Example: Folder "data" and Name "a.db" give "data/a.db"; an empty Folder gives just the
    // name.
    return Folder.isEmpty() ? Name : Folder + QLatin1Char('/') + Name;
}

bool TFileInfo::IsCatalogue() const {
    // IsCatalogue and IsSettings compare the name only, ignoring case and folder; IsProgram also
    // needs the top folder and the exact case.
    return Same(Name, kCatalogueName);
}

bool TFileInfo::IsSettings() const {
    return Same(Name, kSettingsName);
}

bool TFileInfo::IsProgram() const {
    return Folder.isEmpty() && Name == QLatin1String(kProgramName);
}

bool SplitEntryPath(const QString& path, QString* folder, QString* name, QString* reason) {
    auto refuse = [reason](const char* why) {
        if (reason) *reason = QString::fromLatin1(why);
        return false;
    };
    // Checks run in order on the trimmed path, and the first failure gives the reason. Both
    // separators count, so "a\b/c" becomes folder "a/b" and name "c". Example: "x/../y" fails on
    // "..", "/x" as absolute, and "a//b" as an empty name. *folder and *name are written only on
    // success.
    const QString p = path.trimmed();
    if (p.isEmpty()) return refuse("empty path");
    for (const QChar c : p)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return refuse("control character");
    // Any colon is refused, which covers drive letters and alternate stream names.
    if (p.contains(QLatin1Char(':'))) return refuse("drive or stream name");
    if (p.startsWith(QLatin1Char('/')) || p.startsWith(QLatin1Char('\\')))
        return refuse("absolute path");
    QString unified = p;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = unified.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty()) return refuse("empty name between separators");
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return refuse("\".\" or \"..\"");
    }
    const QString file = parts.last();
    const QString dir = parts.mid(0, parts.size() - 1).join(QLatin1Char('/'));
    if (ReservedName(dir, file)) return refuse("name reserved for the update");
    if (folder) *folder = dir;
    if (name) *name = file;
    return true;
}

TVersionList ParseVersionList(const QByteArray& bytes) {
    TVersionList list;
    // Bytes beyond kMaxVersionListBytes are ignored. Missing versions keep TVersionList's
    // defaults.
    const TMemIniFile ini = TMemIniFile::FromBytes(bytes.left(kMaxVersionListBytes));
    const QString version = QStringLiteral("FileVersion");
    list.DataBaseVersion =
        ini.ReadString(version, QStringLiteral("DataBaseVersion"), list.DataBaseVersion);
    list.IniFileVersion =
        ini.ReadString(version, QStringLiteral("IniFileVersion"), list.IniFileVersion);

    TFileInfo catalogue;
    catalogue.Folder = QString::fromLatin1(kCatalogueFolder);
    catalogue.Name = QString::fromLatin1(kCatalogueName);
    catalogue.Version = list.DataBaseVersion;
    TakeHash(catalogue, ini.ReadString(version, QStringLiteral("DataBaseSHA256"), QString()),
             QStringLiteral("DataBaseSHA256"), list);
    // The catalogue and settings entries are always the first two in Files, in this order,
    // whatever the list holds.
    list.Files << catalogue;
    TFileInfo settings;
    settings.Name = QString::fromLatin1(kSettingsName);
    settings.Version = list.IniFileVersion;
    TakeHash(settings, ini.ReadString(version, QStringLiteral("IniFileSHA256"), QString()),
             QStringLiteral("IniFileSHA256"), list);
    list.Files << settings;

    const QHash<QString, QString> info = ini.ReadSectionValues(QStringLiteral("FileInfo"));
    bool ok = false;
    const int count =
        qBound(0, info.value(QStringLiteral("filecount")).toInt(&ok, 10), kMaxVersionListEntries);
    for (int i = 1; i <= count; ++i) {
        const QString entry = QStringLiteral("FileName[%1]").arg(i);
        const QString text = info.value(entry.toLower());
        // FormatVersionList writes each entry as "path;stamp;note"; the hash is a separate SHA256
        // value with the same number.
        const QString path = GetListItem(text, QStringLiteral(";"), 1);
        TFileInfo file;
        QString reason;
        if (!SplitEntryPath(path, &file.Folder, &file.Name, &reason)) {
            list.Refused << entry + QStringLiteral(" ") + path.trimmed() + QStringLiteral(": ") +
                                reason;
            continue;
        }
        file.Stamp = GetListItem(text, QStringLiteral(";"), 2).trimmed();
        file.Note = GetListItem(text, QStringLiteral(";"), 3).trimmed();
        TakeHash(file, info.value(QStringLiteral("sha256[%1]").arg(i)).trimmed(), entry, list);
        list.Files << file;
    }

    const QHash<QString, QString> kept = ini.ReadSectionValues(QStringLiteral("VersionInfo"));
    const int keptCount =
        qBound(0, kept.value(QStringLiteral("infocount")).toInt(&ok, 10), kMaxVersionListEntries);
    for (int j = 1; j <= keptCount; ++j) {
        const QString text = kept.value(QStringLiteral("infostring[%1]").arg(j));
        TVersionInfo setting;
        setting.Section = GetListItem(text, QStringLiteral(";"), 1).trimmed();
        setting.Key = GetListItem(text, QStringLiteral(";"), 2).trimmed();
        // A VersionInfo entry without a section or a key is dropped without a note in Refused.
        if (!setting.Section.isEmpty() && !setting.Key.isEmpty()) list.KeptSettings << setting;
    }
    return list;
}

QByteArray FormatVersionList(const TVersionList& list) {
    TMemIniFile ini;
    const QString version = QStringLiteral("FileVersion");
    const QString info = QStringLiteral("FileInfo");
    ini.WriteString(version, QStringLiteral("DataBaseVersion"), list.DataBaseVersion);
    ini.WriteString(version, QStringLiteral("IniFileVersion"), list.IniFileVersion);
    int n = 0;
    QVector<const TFileInfo*> further;
    for (const TFileInfo& f : list.Files) {
        // The catalogue and settings are recognised by name and by their expected folder. A file
        // of such a name in another folder is written as an ordinary entry.
        if (f.IsCatalogue() && f.Folder == QLatin1String(kCatalogueFolder))
            ini.WriteString(version, QStringLiteral("DataBaseSHA256"), f.Sha256);
        else if (f.IsSettings() && f.Folder.isEmpty())
            ini.WriteString(version, QStringLiteral("IniFileSHA256"), f.Sha256);
        else
            further << &f;
    }
    // The two hashes above are written even when empty. An ordinary file without a hash gets no
    // SHA256 line, and ParseVersionList later refuses it as "no SHA256".
    ini.WriteInteger(info, QStringLiteral("FileCount"), int(further.size()));
    for (const TFileInfo* f : further) {
        ++n;
        ini.WriteString(
            info, QStringLiteral("FileName[%1]").arg(n),
            f->RelativePath() + QLatin1Char(';') + f->Stamp + QLatin1Char(';') + f->Note);
        if (!f->Sha256.isEmpty())
            ini.WriteString(info, QStringLiteral("SHA256[%1]").arg(n), f->Sha256);
    }
    const QString kept = QStringLiteral("VersionInfo");
    ini.WriteInteger(kept, QStringLiteral("InfoCount"), int(list.KeptSettings.size()));
    for (int j = 0; j < list.KeptSettings.size(); ++j)
        ini.WriteString(kept, QStringLiteral("InfoString[%1]").arg(j + 1),
                        list.KeptSettings[j].Section + QLatin1Char(';') + list.KeptSettings[j].Key);
    return ini.Text().toUtf8();
}

bool IsUpdateAddress(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !u.host().isEmpty();
}

namespace {

QUrl ServerUrl(const QString& baseUrl, const QStringList& parts) {
    QUrl url(baseUrl.trimmed());
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    QStringList names;
    for (const QString& part : parts) {
        QString p = part;
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        names << p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    url.setPath(path + names.join(QLatin1Char('/')), QUrl::DecodedMode);
    return url;
}

}  // namespace

QUrl VersionListUrl(const QString& baseUrl, const QString& filePath) {
    return ServerUrl(baseUrl, {filePath, QString::fromLatin1(kVersionListName)});
}

QUrl VersionListSignatureUrl(const QString& baseUrl, const QString& filePath) {
    return ServerUrl(baseUrl, {filePath, QString::fromLatin1(kVersionListSignatureName)});
}

QUrl UpdateFileUrl(const QString& baseUrl, const QString& filePath, const TFileInfo& file) {
    return ServerUrl(baseUrl, {filePath, file.Folder, file.Name});
}

QVector<TLogRow> UpdateLogRows(const QVector<TFileInfo>& files, int count) {
    QVector<TLogRow> rows;
    // Only the first count files are looked at, limited to the list's size, and a zero or negative
    // count gives no rows. Each file not up to date gives a row of its name, note and stamp.
    for (int i = 0; i < qMin(count, int(files.size())); ++i) {
        const TFileInfo& f = files[i];
        if (!f.UpToDate) rows.append({f.Name.trimmed(), f.Note.trimmed(), f.Stamp.trimmed()});
    }
    return rows;
}

}  // namespace zelt
