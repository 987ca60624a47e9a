/*
 * Builds record file names, keeps the record folder in the per-user folder memory under "Records",
 * and saves records through the atomic file writer. The separator conversion works on raw bytes
 * line by line. ConvertRecordFile writes its result to a target file, while ReadConvertedRecord
 * hands it straight to TRecord::FromBytes and never writes to disk.
 */
#include "records/URecordFile.h"

#include "app/UFileWrite.h"
#include "app/UUserFiles.h"
#include "records/URecord.h"

#include <QFile>
#include <QFileInfo>

namespace zelt {

QString RecordExtension(bool selectMode) {
    return selectMode ? QStringLiteral(".SEL") : QStringLiteral(".CAL");
}

QString RecordSaveName(const QString& chosen, bool selectMode, bool* askOverwrite) {
    const QString ext = RecordExtension(selectMode);
    QString name = chosen;
    bool ask = false;
    // The extension is cut and the file checked only for a name longer than the extension: ".SEL"
    // (4 characters against 4) is kept whole, gives ".SEL.SEL", and asks nothing.
    if (name.size() > ext.size()) {
        if (name.endsWith(ext, Qt::CaseSensitive)) name.chop(ext.size());
        ask = QFileInfo::exists(name + ext);
    }
    if (askOverwrite) *askOverwrite = ask;
    return name + ext;
}

QString RecordFolder() {
    return LastUsedFolder(QStringLiteral("Records"));
}

void SetRecordFolder(const QString& folder) {
    RememberFolder(QStringLiteral("Records"), folder);
}

bool SaveRecordFile(const QString& fileName, const TRecord& record, QString* error) {
    return WriteFileAtomically(fileName, record.ToBytes(), error);
}

QByteArray ConvertRecordSeparators(const QByteArray& content, int mode) {
    // Plain 8-bit text: bytes other than the separators pass through untouched, line ends too.
    const char from = mode == 0 ? '.' : ',';
    const char to = mode == 0 ? ',' : '.';
    QByteArray out;
    out.reserve(content.size());
    // Splitting on '\n' leaves any '\r' at the end of a line's value, where no separator
    // replacement touches it; joining with '\n' puts the bytes back as they were.
    const QList<QByteArray> lines = content.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (!line.contains("SpconRBaseSql") && !line.contains("SpconLBaseSql")) {
            // Only the text after the first '=' changes, so a key is never altered; a line without
            // '=' passes through whole. Any mode other than 0 or 1 leaves every line as it is.
            const int eq = int(line.indexOf('='));
            if (eq >= 0 && !line.contains("JOINT") && (mode == 0 || mode == 1)) {
                QByteArray value = line.mid(eq + 1);
                value.replace(from, to);
                line = line.left(eq + 1) + value;
            }
        }
        out += line;
        if (i + 1 < lines.size()) out += '\n';
    }
    return out;
}

bool ConvertRecordFile(const QString& source, const QString& target, int mode, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // A stale copy must never be read in place of this one.
    if (QFile::exists(target)) QFile::remove(target);
    QByteArray content;
    QString why;
    if (!ReadRecordBytes(source, content, &why)) return fail(why);
    const QByteArray out = ConvertRecordSeparators(content, mode);
    if (!WriteFileAtomically(target, out, &why)) return fail(why);
    return true;
}

std::optional<TRecord> ReadConvertedRecord(const QString& fileName, int mode, QString* error) {
    QByteArray content;
    if (!ReadRecordBytes(fileName, content, error)) return std::nullopt;
    return TRecord::FromBytes(ConvertRecordSeparators(content, mode), error);
}

}  // namespace zelt
