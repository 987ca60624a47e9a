#pragma once
// Record files on disk: the name a save takes, the atomic write, and the copy with the other
// decimal separator that the history reads.

#include "records/URecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelt {

// The extension of the mode's records: ".SEL" for a selection, ".CAL" for a calculation.
QString RecordExtension(bool selectMode);

// The file a save writes for the name the user chose: the extension cut off when the name ends
// with it exactly (case counts), then added: "abc.SEL" and "abc" give "abc.SEL", "abc.sel" gives
// "abc.sel.SEL". *askOverwrite: the name is longer than the extension and the file exists, so the
// user is asked before it is replaced (a name no longer than the extension is not asked about).
QString RecordSaveName(const QString& chosen, bool selectMode, bool* askOverwrite);

// Writes the record as a whole: a temporary file beside it, then renamed into place, so a
// failed write leaves the old record as it was. False with the reason in *error.
bool SaveRecordFile(const QString& fileName, const TRecord& record, QString* error = nullptr);

// The folder the record dialogs (Save, History) start in: the one the user last saved to or
// opened from, kept per user, else the user's documents folder.
QString RecordFolder();
void SetRecordFolder(const QString& folder);

// Copies a record file, turning "." into "," (mode 0) or "," into "." (mode 1) in the values.
// Lines holding stored SQL ("SpconRBaseSql", "SpconLBaseSql") and lines containing "JOINT"
// keep their text. The target is replaced atomically. False, with the reason in *error, when
// the source cannot be read or the target cannot be written.
// The same on a record's bytes.
QByteArray ConvertRecordSeparators(const QByteArray& content, int mode);
bool ConvertRecordFile(const QString& source, const QString& target, int mode,
                       QString* error = nullptr);

// A record file read as the history and zelt-select read it: its values turned to the decimal
// separator of mode 0 or 1 as above, all in memory (nothing is written, so a full disk or a
// read-only folder does not stop it). None, with the reason in *error, when the file cannot be
// read or holds no record.
std::optional<TRecord> ReadConvertedRecord(const QString& fileName, int mode,
                                           QString* error = nullptr);

}  // namespace zelt
