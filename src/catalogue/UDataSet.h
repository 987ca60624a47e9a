#pragma once
// In-memory result sets: the rows of a query, walked and filtered by field name.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace zelt {

class TDataSet;

// One field of the current row. A field that does not exist reads as null (and is logged).
class TField {
public:
    TField() = default;
    TField(const TDataSet* ds, int column) : FDataSet(ds), FColumn(column) {}

    bool Exists() const { return FDataSet != nullptr && FColumn >= 0; }
    QString FieldName() const;
    QVariant Value() const;
    // The same where it lies in the data set, without a copy (valid until the row changes).
    const QVariant& Raw() const;
    bool IsNull() const;
    QString AsString() const;  // numbers in shortest form with "."
    qint64 AsLargeInt() const;
    int AsInteger() const;   // numbers are rounded, texts parsed, otherwise 0
    double AsFloat() const;  // texts parsed with "." as decimal point, otherwise 0
    bool AsBoolean() const;

private:
    const TDataSet* FDataSet = nullptr;
    int FColumn = -1;
};

class TDataSet {
public:
    TDataSet() = default;
    TDataSet(QStringList fieldNames, QStringList declaredTypes, QVector<QVector<QVariant>> rows);

    bool Active() const { return FActive; }
    void Close();  // forgets fields and rows

    const QStringList& FieldNames() const { return FFieldNames; }
    QString DeclaredType(int column) const;
    int FieldCount() const { return int(FFieldNames.size()); }
    int FieldIndex(const QString& name) const;  // without regard to case; -1 when absent
    TField FieldByName(const QString& name) const;
    TField Fields(int column) const { return TField(this, column); }

    // Navigation over the visible rows (all rows, or those passing the filter).
    int RecordCount() const { return int(FVisible.size()); }
    bool IsEmpty() const { return FVisible.isEmpty(); }
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const { return FBof; }
    int RecNo() const { return FCursor + 1; }  // 1-based, 0 when empty
    void SetRecNo(int recNo);
    // Moves to the first visible row whose field equals the value (texts without regard to case).
    bool Locate(const QString& field, const QVariant& value);

    // Filter text of the form "SchemeID= 3 and ItemID= 5 and ModelID=1": comparisons
    // (=, <>, <, >, <=, >=) of a field with a number or a quoted text, joined by and/or, with
    // parentheses. An empty text shows all rows. False (and no filter) when the text is malformed.
    bool SetFilter(const QString& filterText);
    const QString& Filter() const { return FFilterText; }

    // Raw access by absolute row index, ignoring filter and cursor.
    int TotalRowCount() const { return int(FRows.size()); }
    const QVariant& RawValue(int row, int column) const;
    // A whole row, shared with this data set until either is changed.
    const QVector<QVariant>& RawRow(int row) const { return FRows[row]; }
    int CurrentRow() const;  // the absolute index of the cursor's row, -1 when there is none
    QVariant CurrentValue(int column) const;

    // Editing in memory (the catalogue itself is changed by statements).
    void AppendRow(const QVector<QVariant>& values);
    void SetCurrentValue(int column, const QVariant& value);
    void DeleteCurrent();

private:
    friend class TField;
    void Rebuild();

    QStringList FFieldNames;
    QStringList FDeclaredTypes;
    QVector<QVector<QVariant>> FRows;
    QVector<int> FVisible;  // indexes into FRows that pass the filter
    QString FFilterText;
    struct TFilterExpr;
    std::shared_ptr<const TFilterExpr> FFilter;
    int FCursor = 0;
    bool FBof = true;
    bool FEof = true;
    bool FActive = false;
};

}  // namespace zelt
