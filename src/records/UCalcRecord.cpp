/*
 * Reads a calculation record into a TCalcRecord: ReadCalcRecord loads the file's bytes,
 * ParseCalcRecord turns them into a TRecord, and CalcRecordFrom checks the program name and each
 * strict key's number before copying the values. Each returns an empty string on success, or else
 * a message that starts with the given name; on error the record is left as it was.
 */
#include "records/UCalcRecord.h"

#include "records/URecord.h"

#include <optional>

namespace zelt {

// Empty for an unknown key or one that is not strict, so only the keys that CalcRecordFrom checks
// get a meaning.
QString CalcRecordKeyMeaning(const QString& key) {
    const TRecordKey* k = FindRecordKey(key);
    return k && k->Strict ? QString::fromUtf8(k->Meaning) : QString();
}

QString ReadCalcRecord(const QString& fileName, TCalcRecord& record) {
    QByteArray bytes;
    QString error;
    if (!ReadRecordBytes(fileName, bytes, &error)) return error;
    return ParseCalcRecord(bytes, fileName, record);
}

QString ParseCalcRecord(const QByteArray& content, const QString& name, TCalcRecord& record) {
    const std::optional<TRecord> read = TRecord::FromBytes(content);
    if (!read)
        return QStringLiteral("%1 is not a ZELT record: it has no [History] section").arg(name);
    return CalcRecordFrom(*read, name, record);
}

QString CalcRecordFrom(const TRecord& source, const QString& name, TCalcRecord& record) {
    // The history refuses records of other programs; so does the calculator.
    if (source.SoftName() != QLatin1String(kRecordSoftName))
        return QStringLiteral("%1 is not a ZELT record: SoftName is not ZELT1").arg(name);

    // The window's reading, and the first value it would have to guess is the error.
    for (const TRecordKey& k : RecordLayout())
        if (k.Strict)
            if (const char* what = RecordNumberProblem(source, k))
                return QStringLiteral("%1: %2 (%3) %4: \"%5\"")
                    .arg(name, QString::fromUtf8(k.Meaning), k.Key, QLatin1String(what),
                         source.Value(k.Key).trimmed());
    // Reached only when every strict key has passed. Just these eight fields are set, and the
    // record's other fields keep their values.
    const TRecordValues v = ReadRecordValues(source);
    record.Input = v.Input;
    record.OperateType = v.OperateType;
    record.Tube_QMax = v.Tube_QMax;
    record.RequiredVacuum = v.RequiredVacuum;
    record.Attitude = v.Attitude;
    record.SafetyFactor = v.SafetyFactor;
    record.JobChecks = v.JobChecks;
    record.Physical = v.Physical;
    return {};
}

}  // namespace zelt
