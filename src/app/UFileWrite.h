#pragma once
// Every file the program writes (System.ini, Unit.ini, records, their converted copies, exported
// curves) goes through here: the content is written to a temporary file beside the target,
// checked, and renamed into place, so neither a crash nor a full disk leaves half a file.

#include <QByteArray>
#include <QString>

namespace zelt {

// Replaces `fileName` with `content` in one step. False, with the reason in *error (a sentence
// naming the file, also logged), when the file cannot be written in full; the old file is then
// left exactly as it was and no temporary file remains.
bool WriteFileAtomically(const QString& fileName, const QByteArray& content,
                         QString* error = nullptr);

// Removes what a write of `fileName` interrupted between writing and renaming left beside it:
// regular files named like the file plus "." and six letters or digits ("System.ini.Ab12Cd").
// Returns how many went.
int RemoveInterruptedWrites(const QString& fileName);

// The message a window shows when a file could not be written, in the user's language
// ("MSGWRITEFAILED" with the file as %1).
QString WriteFailedMessage(const QString& fileName);

}  // namespace zelt
