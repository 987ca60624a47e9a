#pragma once
// Every file the program writes (System.ini, Unit.ini, records, reports, exported curves and
// tables, caches) goes through here: the content is written to a temporary file beside the
// target, flushed to the disk, counted and renamed into place, so neither a crash nor a full
// disk leaves half a file.
//
// The temporary file has a name nobody else gives a file: ".NAME.zelt-tmp-XXXXXX" beside NAME
// (six letters or digits). Only such files are ever cleared away, and only those older than the
// running program, so a user's "System.ini.backup" is never touched and another copy of the
// program that is writing at the same moment keeps its file.

#include <QByteArray>
#include <QString>

namespace zelt {

// Replaces `fileName` with `content` in one step. False, with the reason in *error (a sentence
// naming the file and the system's reason, also logged), when the file cannot be written in
// full; the old file is then left exactly as it was and no temporary file remains. A link is
// followed: the file it points to is replaced. A successful write clears away what earlier
// writes of the same file left behind when they were cut off (RemoveInterruptedWrites).
bool WriteFileAtomically(const QString& fileName, const QByteArray& content,
                         QString* error = nullptr);

// The same without the log line and without telling the user, for files that are a help and
// never a need (caches).
bool WriteFileQuietly(const QString& fileName, const QByteArray& content, QString* error = nullptr);

// The name a write of `fileName` gives its temporary files, without the six random characters:
// ".NAME.zelt-tmp-" in the same folder.
QString TemporaryFilePrefix(const QString& fileName);

// Removes what writes of `fileName` left beside it when they were cut off between writing and
// renaming: regular files named ".NAME.zelt-tmp-" and six letters or digits, last written
// before this program started. Returns how many went.
int RemoveInterruptedWrites(const QString& fileName);

// The same rule for the leftovers of another writer beside `fileName` (a download's part
// files): regular files in its folder named "." + the file's name + what matches
// `suffixPattern` (a regular expression), last written before this program started. Returns how
// many went.
int RemoveStaleFilesBeside(const QString& fileName, const QString& suffixPattern);

}  // namespace zelt
