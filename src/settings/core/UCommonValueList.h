#pragma once
// The preset values of one input item in one unit: the rows of CommonValue that the settings
// page's value grid shows and edits. A row is edited or appended in memory and stored by Post,
// which runs the page's checks first; a row that fails a check stays open for correction.

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace zelt {

class TDMComm;

// A message for the user: the text of a message key, with texts before and after it.
struct TValueMessage {
    QString Key;
    QString Before;
    QString After;
    bool IsEmpty() const { return Key.isEmpty(); }
};

// The checks before a value row is stored, in their order: both fields given ("MSG0020"), the
// sort number a whole number (the conversion message) within 1 to 10000 ("MSG0021"), the value
// a number (the conversion message) within the unit's input range, both bounds allowed
// ("MSG0017" followed by rangeText), and, when checkDuplicate, the sort number not yet used in
// the list ("MSG0019"; sortNoTaken answers nothing when the search fails, which refuses too).
// An empty message: the row may be stored.
TValueMessage CheckValueRow(const QString& sortNo, const QString& value, double inputMin,
                            double inputMax, const QString& rangeText, bool checkDuplicate,
                            const std::function<std::optional<bool>(int sortNo)>& sortNoTaken);

struct TValueRow {
    qint64 RecNumber = 0;  // 0 for a row not yet stored
    QString SortNo;        // as shown: a whole number
    QString NumPopData;    // as shown: shortest form with the user's decimal separator
};

class TCommonValueList {
public:
    enum TState { dsInactive, dsBrowse, dsEdit, dsInsert };
    enum TColumn { colSortNo = 0, colNumPopData = 1 };
    // Failed: the catalogue refused the deletion (a full disk); NoRow: the index is not a row.
    enum class TDeleteResult { Deleted, Protected, LastRow, Failed, NoRow };

    // The outcome of storing a row: stored, refused by a check (with its message) or failed
    // in the catalogue (no message).
    struct TPostResult {
        bool Ok = true;
        TValueMessage Message;
    };

    explicit TCommonValueList(TDMComm& db);

    // Reads the rows of a parameter in a unit, ordered by SortNo. inputMin and inputMax are
    // the unit's input range, rangeText how the page shows it. False when the rows cannot be
    // read (the list is then empty).
    bool Open(int paraId, int categoryId, int subUnitId, double inputMin, double inputMax,
              const QString& rangeText);
    void Close();
    bool Refresh();  // reads the rows again; an open row is given up

    TState State() const { return FState; }
    int RecordCount() const { return int(FRows.size()); }
    const TValueRow& Row(int index) const { return FRows.at(index); }
    int EditRow() const { return FEditRow; }  // the open row, -1 when none
    int IndexOfRecord(qint64 recNumber) const;
    int ParaId() const { return FParaId; }
    double InputMin() const { return FInputMin; }

    // Opens a stored row for editing, remembering its sort number. False when another row is
    // open or the index is not a row.
    bool Edit(int row);
    // Changes a field of a row, opening it first when nothing is open. False when another row
    // is open.
    bool SetField(int row, TColumn column, const QString& text);
    TPostResult Post();                                // stores the open row (nothing open: Ok)
    qint64 LastPosted() const { return FLastPosted; }  // RecNumber of the row stored last
    void Cancel();                                     // gives up the open row

    // A new last row: sort number one above the last row's (1 in an empty list), the unit's
    // lower input bound as value, stored at once. An open row is stored first. A new row that
    // the catalogue refuses without a check message is given up.
    TPostResult Append();
    // Deletes a row unless it is protected or the list's only row. An appended row not yet
    // stored is simply given up.
    TDeleteResult Delete(int row);

private:
    std::optional<bool> SortNoTaken(int sortNo);

    TDMComm& FDb;
    QVector<TValueRow> FRows;
    TState FState = dsInactive;
    int FEditRow = -1;
    TValueRow FOriginal;  // the open row before editing
    qint64 FLastPosted = 0;
    int FParaId = 0;
    int FCategoryId = 0;
    int FSubUnitId = 0;
    double FInputMin = 0.0;
    double FInputMax = 0.0;
    QString FRangeText;
};

}  // namespace zelt
