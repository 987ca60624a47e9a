#pragma once
// The update server's version list TAF_VERSION.ini and what the update reads from it: the file
// list, the settings of System.ini to keep, where each file comes from and where it goes.
//
// The version list is a stranger's text until its signature is checked (UUpdateSignature.h).
// Reading it never touches the disk; an entry whose path could leave the destination folder,
// or that gives no SHA-256 for its file, is refused before anything is written.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

namespace zelt {

inline constexpr const char* kVersionListName = "TAF_VERSION.ini";
// The publisher's signature of the version list, beside it on the server.
inline constexpr const char* kVersionListSignatureName = "TAF_VERSION.ini.sig";
inline constexpr const char* kLocalVersionListName = "TmpVersion.ini";
inline constexpr const char* kCatalogueName = "ZELTDB.mdb";
inline constexpr const char* kCatalogueFolder = "Data";
inline constexpr const char* kSettingsName = "System.ini";
// The program file; a new one is put in place by the update script when ZELT has ended.
inline constexpr const char* kProgramName = "ZELT";

// Suffixes of the update's own files beside a target: the download in progress, and the old
// file while the new ones are put in place.
inline constexpr const char* kPartSuffix = ".zelt-part";
inline constexpr const char* kOldSuffix = ".zelt-old";

// Versions carried by the list for the two fixed entries.
inline constexpr const char* kDefaultFileVersion = "1.0";

// One file of the update.
struct TFileInfo {
    QString Folder;  // relative to the destination folder, "/" between names, no trailing "/"
    QString Name;
    QString Stamp;  // "yyyy-MM-dd hh:mm" or empty
    QString Note;
    QString Version;
    QString Sha256;  // lower-case hex; a list that gives none is refused
    bool UpToDate = false;

    QString RelativePath() const;  // Folder + "/" + Name, or Name alone
    bool IsCatalogue() const;
    bool IsSettings() const;
    bool IsProgram() const;  // the program file itself, at the top of the destination folder
};

// A setting of System.ini whose local value is carried over into a new System.ini.
struct TVersionInfo {
    QString Section;
    QString Key;
    QString Value;
};

struct TVersionList {
    QString DataBaseVersion = QString::fromLatin1(kDefaultFileVersion);
    QString IniFileVersion = QString::fromLatin1(kDefaultFileVersion);
    // The catalogue, System.ini, then the entries of section "FileInfo" in order.
    QVector<TFileInfo> Files;
    QVector<TVersionInfo> KeptSettings;  // section and key; values are read locally
    // Entries refused (their path could leave the destination folder, a missing or malformed
    // hash), each as "FileName[i]: reason". A list with refused entries must not be used at all.
    QStringList Refused;
    // Of those, the entries refused for want of a SHA-256, by their path.
    QStringList Unhashed;
};

// The largest version list read, and the most entries taken from it.
inline constexpr qsizetype kMaxVersionListBytes = 1 << 20;
inline constexpr int kMaxVersionListEntries = 10000;

// Reads a version list. Never fails: what is missing takes its default, and what is unsafe
// ends up in Refused.
TVersionList ParseVersionList(const QByteArray& bytes);

// The text of a version list, as ParseVersionList reads it back: the versions and hashes of
// the catalogue and System.ini in [FileVersion], every further entry as path;time stamp;note
// with its hash, and the settings to keep.
QByteArray FormatVersionList(const TVersionList& list);

// Splits a path of the list ("Language\English.xml", "Data/x.db", "ZELT") into folder and
// name with "/" between names. False, with the reason, when the path is empty, absolute, names
// a drive, holds "." or ".." or a character that is no part of a file name, or would
// otherwise leave the folder it is relative to.
bool SplitEntryPath(const QString& path, QString* folder, QString* name, QString* reason);

// The server's addresses: base address ([HTTPURL] Url, with "/" added) + FilePath + "/" + the
// file's relative path. Empty parts leave out their "/". Only http and https addresses.
bool IsUpdateAddress(const QString& url);
QUrl VersionListUrl(const QString& baseUrl, const QString& filePath);
QUrl VersionListSignatureUrl(const QString& baseUrl, const QString& filePath);
QUrl UpdateFileUrl(const QString& baseUrl, const QString& filePath, const TFileInfo& file);

// A row of the update logs: the entries that needed downloading among the first `count`.
struct TLogRow {
    QString Name;
    QString Note;
    QString Stamp;
};
QVector<TLogRow> UpdateLogRows(const QVector<TFileInfo>& files, int count);

}  // namespace zelt
