#pragma once
// The update on the disk: where each file of the version list lands, which files are up to
// date, the settings carried into a new System.ini, and the downloads that wait beside their
// targets until all of them are in hand and then go into place together.

#include "update/core/UVersionList.h"

#include <QString>
#include <QVector>

#include <functional>

namespace zelt {

// Where the entry lands under the destination folder (a folder with a trailing "/"); names
// are matched without regard to case, as the program finds its own files. False, with the
// reason, when a part of the way that exists is a symbolic link or not a folder, or the file
// itself is a link or a folder.
bool EntryTarget(const QString& destination, const TFileInfo& file, QString* target,
                 QString* reason);

// The version of a catalogue file (VersionID of the first row of DBVersion); read through the
// open connection when it is that file. Empty when it cannot be read.
QString CatalogueVersion(const QString& fileName);

// Marks each entry up to date or not: a missing file needs downloading; the catalogue compares
// its version, System.ini its IniFileVersion, every other file its last-write time ("yyyy-MM-dd
// hh:mm", local time) with the entry's time stamp. targets[i] is the entry's target.
void MarkUpToDate(QVector<TFileInfo>& files, const QStringList& targets);

// Reads the local value of each kept setting; settings the file does not have are dropped, and
// the proxy password never travels this way.
QVector<TVersionInfo> ReadKeptValues(const QVector<TVersionInfo>& kept,
                                     const QString& settingsFile);
// Writes the kept values into a (new) settings file; a proxy password the file brings along
// is removed. False when the file cannot be written.
bool WriteKeptValues(const QString& settingsFile, const QVector<TVersionInfo>& kept);

// The machine's answers the update asks for; tests replace them.
struct TUpdateEnvironment {
    // The folder lies on a local disk (not a network file system).
    std::function<bool(const QString& folder)> LocalDisk;
    // The computer is connected to a network; "unknown" counts as connected.
    std::function<bool()> NetworkPresent;
};
TUpdateEnvironment& UpdateEnvironment();
bool IsNetworkFileSystem(const QByteArray& type);

// Downloads waiting beside their targets. Destroying or discarding removes every part and the
// folders made for them; Commit puts all of them in place or, failing that, none.
class TStagedUpdate {
public:
    TStagedUpdate() = default;
    ~TStagedUpdate();
    TStagedUpdate(const TStagedUpdate&) = delete;
    TStagedUpdate& operator=(const TStagedUpdate&) = delete;

    // A new empty file beside the target (its folder made as needed) that the download fills.
    // Empty, with the reason, when it cannot be made.
    QString NewPart(const QString& target, QString* error);
    // The part's permissions for its target: the old file's, or rw-r--r-- (rwxr-xr-x when
    // executable) for a new one.
    bool FinishPart(const QString& part, bool executable, QString* error);

    // Replaces every target by its part, each in one step; when one fails, the targets already
    // replaced get their old content back. False with the reason then.
    bool Commit(QString* error);
    void Discard();

    int Count() const { return int(FItems.size()); }
    // One of the targets is this file.
    bool Replaces(const QString& file) const;

private:
    struct Item {
        QString Part;
        QString Target;
    };
    QVector<Item> FItems;
    QStringList FMadeFolders;  // deepest last
};

}  // namespace zelt
