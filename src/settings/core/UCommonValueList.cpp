/*
 * Keeps the preset values of one parameter in one unit as an in-memory list read from CommonValue,
 * with at most one row open for editing or insertion. Open fixes the parameter, unit and input
 * range and reads the rows; Edit or SetField opens a row, and Post checks it with CheckValueRow,
 * writes an INSERT or UPDATE and rereads the whole list. Append and Delete build on Post and
 * Cancel. Sort numbers are whole numbers; values are kept as text with the user's decimal
 * separator and parsed again before storing.
 */
#include "settings/core/UCommonValueList.h"

#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "settings/core/USettingRules.h"

#include <cmath>

namespace zelt {

namespace {

// Bounds of a sort number, both allowed.
constexpr int kMinSortNo = 1;
constexpr int kMaxSortNo = 10000;
// Written into LanId of every inserted row.
constexpr int kLanId = 1033;

// A sort number as typed: a whole number ("7", " 7 ", "7.0"), or nothing.
std::optional<qint64> WholeNumber(const QString& text) {
    // Integer text first, otherwise a number in the user's format with no fraction: with a '.'
    // separator "7.0" gives 7 and "7.5" nothing. The 1e15 bound keeps the value within whole
    // numbers a double holds exactly.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (ok) return n;
    const auto v = ParseNumber(text, LocaleDecimalSeparator());
    if (v && std::isfinite(*v) && std::fabs(*v) < 1e15 && *v == std::floor(*v)) return qint64(*v);
    return std::nullopt;
}

}  // namespace

TValueMessage CheckValueRow(const QString& sortNo, const QString& value, double inputMin,
                            double inputMax, const QString& rangeText, bool checkDuplicate,
                            const std::function<std::optional<bool>(int sortNo)>& sortNoTaken) {
    // Fields are trimmed, so blanks alone count as empty.
    const QString s = sortNo.trimmed();
    const QString v = value.trimmed();
    if (s.isEmpty() || v.isEmpty()) return {QStringLiteral("MSG0020"), {}, {}};
    const auto n = WholeNumber(s);
    // The conversion message carries the text that failed.
    if (!n) return {QStringLiteral("MSGConvertError"), s, {}};
    if (*n < kMinSortNo || *n > kMaxSortNo)
        return {
            QStringLiteral("MSG0021"), {}, QStringLiteral("%1-%2").arg(kMinSortNo).arg(kMaxSortNo)};
    const auto x = ParseNumber(v, LocaleDecimalSeparator());
    if (!x) return {QStringLiteral("MSGConvertError"), v, {}};
    if (*x < inputMin || *x > inputMax) return {QStringLiteral("MSG0017"), {}, rangeText};
    if (checkDuplicate) {
        // With no search function the answer counts as failed, which refuses the row like a taken
        // number.
        const std::optional<bool> taken = sortNoTaken ? sortNoTaken(int(*n)) : std::nullopt;
        if (!taken || *taken) return {QStringLiteral("MSG0019"), {}, {}};
    }
    return {};
}

TCommonValueList::TCommonValueList(TDMComm& db) : FDb(db) {}

// The state goes to browse before Refresh, which does nothing on an inactive list.
bool TCommonValueList::Open(int paraId, int categoryId, int subUnitId, double inputMin,
                            double inputMax, const QString& rangeText) {
    FParaId = paraId;
    FCategoryId = categoryId;
    FSubUnitId = subUnitId;
    FInputMin = inputMin;
    FInputMax = inputMax;
    FRangeText = rangeText;
    FState = dsBrowse;
    return Refresh();
}

void TCommonValueList::Close() {
    FRows.clear();
    FState = dsInactive;
    FEditRow = -1;
}

// On a failed read the list stays empty but in browse state.
bool TCommonValueList::Refresh() {
    if (FState == dsInactive) return false;
    FRows.clear();
    FState = dsBrowse;
    FEditRow = -1;
    TDataPacket rows;
    if (!FDb.FetchDataPacket(
            QStringLiteral("SELECT RecNumber, SortNo, NumPopData FROM CommonValue WHERE ParaID=%1 "
                           "AND UnitCategoryID=%2 AND SubUnitCategoryID=%3 ORDER BY SortNo")
                .arg(FParaId)
                .arg(FCategoryId)
                .arg(FSubUnitId),
            rows))
        return false;
    const QChar sep = LocaleDecimalSeparator();
    // Values become text as they are read, so the grid shows and edits them with the user's
    // decimal separator.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TValueRow r;
        r.RecNumber = rows.FieldByName(QStringLiteral("RecNumber")).AsLargeInt();
        r.SortNo = rows.FieldByName(QStringLiteral("SortNo")).AsString();
        r.NumPopData =
            FormatShortest(rows.FieldByName(QStringLiteral("NumPopData")).AsFloat(), sep);
        FRows.push_back(r);
    }
    return true;
}

// Linear search; -1 when the record is not in the list.
int TCommonValueList::IndexOfRecord(qint64 recNumber) const {
    for (int i = 0; i < FRows.size(); ++i)
        if (FRows[i].RecNumber == recNumber) return i;
    return -1;
}

// Counts stored rows of the same parameter and unit with that sort number; nothing when the query
// fails or gives no row.
std::optional<bool> TCommonValueList::SortNoTaken(int sortNo) {
    TDataPacket found;
    if (!FDb.FetchDataPacket(
            QStringLiteral("SELECT COUNT(*) FROM CommonValue WHERE ParaID=%1 AND "
                           "UnitCategoryID=%2 AND SubUnitCategoryID=%3 AND SortNo=%4")
                .arg(FParaId)
                .arg(FCategoryId)
                .arg(FSubUnitId)
                .arg(sortNo),
            found) ||
        found.IsEmpty())
        return std::nullopt;
    return found.Fields(0).AsInteger() > 0;
}

bool TCommonValueList::Edit(int row) {
    // While a row is open, asking for that same row succeeds and any other fails.
    if (FState == dsEdit || FState == dsInsert) return row == FEditRow;
    if (FState != dsBrowse || row < 0 || row >= FRows.size()) return false;
    // The saved row lets Cancel restore it and lets Post see whether the sort number changed.
    FOriginal = FRows[row];
    FEditRow = row;
    FState = dsEdit;
    return true;
}

bool TCommonValueList::SetField(int row, TColumn column, const QString& text) {
    if (!Edit(row)) return false;
    (column == colSortNo ? FRows[row].SortNo : FRows[row].NumPopData) = text;
    return true;
}

TCommonValueList::TPostResult TCommonValueList::Post() {
    // With no open row the default result is Ok.
    if (FState != dsEdit && FState != dsInsert) return {};
    const TValueRow& row = FRows[FEditRow];
    // An edited row that keeps its sort number cannot collide with another.
    const bool keepsSortNo = FState == dsEdit && WholeNumber(row.SortNo) &&
                             WholeNumber(row.SortNo) == WholeNumber(FOriginal.SortNo);
    const TValueMessage message =
        CheckValueRow(row.SortNo, row.NumPopData, FInputMin, FInputMax, FRangeText, !keepsSortNo,
                      [this](int n) { return SortNoTaken(n); });
    if (!message.IsEmpty()) return {false, message};

    // The checks above passed on this same text, so both parses succeed.
    const qint64 sortNo = *WholeNumber(row.SortNo);
    const double value = *ParseNumber(row.NumPopData, LocaleDecimalSeparator());
    const bool stored =
        FState == dsInsert
            ? FDb.Execute(QStringLiteral("INSERT INTO CommonValue (ParaID, UnitCategoryID, "
                                         "SubUnitCategoryID, LanId, SortNo, NumPopData, "
                                         "ParaDisName) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {FParaId, FCategoryId, FSubUnitId, kLanId, sortNo, value, QString()})
            : FDb.Execute(QStringLiteral("UPDATE CommonValue SET SortNo=?, NumPopData=? WHERE "
                                         "RecNumber=?"),
                          {sortNo, value, row.RecNumber});
    // A refused write leaves the row open, with no message.
    if (!stored) return {false, {}};
    // Taken before Refresh rebuilds the rows, so IndexOfRecord can find the stored row afterwards.
    FLastPosted = FState == dsInsert ? FDb.LastInsertId() : row.RecNumber;
    Refresh();
    return {};
}

void TCommonValueList::Cancel() {
    // An edited row gets its old fields back; an inserted row is removed; with no open row nothing
    // changes.
    if (FState == dsEdit) {
        FRows[FEditRow] = FOriginal;
    } else if (FState == dsInsert) {
        FRows.removeAt(FEditRow);
    } else {
        return;
    }
    FState = dsBrowse;
    FEditRow = -1;
}

TCommonValueList::TPostResult TCommonValueList::Append() {
    if (FState == dsInactive) return {false, {}};
    // A failure storing the open row is returned and no row is added.
    if (FState != dsBrowse) {
        const TPostResult open = Post();
        if (!open.Ok) return open;
    }
    // Rows are ordered by sort number, e.g. 3, 5, 9 give 10; an empty list or an unreadable last
    // number gives 1. A last number of 10000 gives 10001, which the range check refuses, leaving
    // the row open with its message.
    const qint64 last = FRows.isEmpty() ? 0 : WholeNumber(FRows.last().SortNo).value_or(0);
    FRows.push_back(
        {0, QString::number(last + 1), FormatShortest(FInputMin, LocaleDecimalSeparator())});
    FEditRow = int(FRows.size()) - 1;
    FState = dsInsert;
    const TPostResult result = Post();
    // A check failure keeps the row open for correction; a catalogue failure drops it.
    if (!result.Ok && result.Message.IsEmpty()) Cancel();
    return result;
}

TCommonValueList::TDeleteResult TCommonValueList::Delete(int row) {
    // An appended row not yet stored is dropped without touching the catalogue.
    if (FState == dsInsert && row == FEditRow) {
        Cancel();
        return TDeleteResult::Deleted;
    }
    if (row < 0 || row >= FRows.size()) return TDeleteResult::NoRow;
    if (IsProtectedValueRow(FRows[row].RecNumber)) return TDeleteResult::Protected;
    // An open insert is not counted: two rows, one of them being inserted, count as one and give
    // LastRow.
    const int stored = int(FRows.size()) - (FState == dsInsert ? 1 : 0);
    if (stored <= 1) return TDeleteResult::LastRow;
    // The record number is taken before Cancel, which can remove an inserted row and shift the
    // indexes.
    const qint64 recNumber = FRows[row].RecNumber;
    Cancel();
    if (!FDb.Execute(QStringLiteral("DELETE FROM CommonValue WHERE RecNumber=?"), {recNumber}))
        return TDeleteResult::Failed;
    Refresh();
    return TDeleteResult::Deleted;
}

}  // namespace zelt
