#pragma once
// Every file the program writes (System.ini, Unit.ini, records, their converted copies, exported
// curves) goes through here: the content is written to a temporary file beside the target and
// renamed into place, so a crash never leaves half a file.

#include <QByteArray>
#include <QString>

namespace zelt {

// Replaces `fileName` with `content` in one step. False, with the reason in *error (a sentence
// naming the file), when the file cannot be written; the old file is then left as it was.
bool WriteFileAtomically(const QString& fileName, const QByteArray& content,
                         QString* error = nullptr);

}  // namespace zelt
