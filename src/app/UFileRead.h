#pragma once
// Reading files that come from outside the program (language files, System.ini, Unit.ini,
// records, version lists, caches, pictures): only a regular file is opened (a link to one
// counts), and never more than its limit and one byte is read, whatever size the file claims.
// A FIFO is not waited on, a device such as /dev/zero is not read from, and a file that grows
// while it is read cannot take the memory.

#include <QByteArray>
#include <QString>

class QFile;

namespace zelt {

enum class TFileReadResult {
    Read,     // the bytes are the whole file
    Missing,  // there is no such file
    Refused,  // not a regular file, larger than the limit, or unreadable: *error says which
};

// Reads the whole file into `bytes` when it is a regular file of at most `limit` bytes (or one
// of the program's built-in resources, ":/...").
// Otherwise `bytes` is left empty and *error holds a sentence naming the file and the reason.
TFileReadResult ReadFileBounded(const QString& fileName, qint64 limit, QByteArray& bytes,
                                QString* error = nullptr);

// The same for a caller that does not tell a missing file from another refusal: the bytes, or
// nothing with the reason in *error.
bool ReadWholeFile(const QString& fileName, qint64 limit, QByteArray& bytes,
                   QString* error = nullptr);

// Opens `file` (not yet open, no name needed) for reading on `fileName` when that is a regular
// file, without waiting on a FIFO; for a caller that maps the file or reads it in parts. False
// with the reason in *error.
bool OpenRegularFile(QFile& file, const QString& fileName, QString* error = nullptr);

}  // namespace zelt
