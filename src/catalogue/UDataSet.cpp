/*
 * Holds a query's rows as vectors of QVariant, with a cursor that moves over FVisible, the indexes
 * of the rows the current filter lets through. TField reads one column of the cursor's row and
 * converts it. SetFilter parses filter text once into a predicate by recursive descent (or, and,
 * not, parentheses, comparisons). The constructor, AppendRow, DeleteCurrent and SetFilter end with
 * Rebuild, which tests every row again and puts the cursor on the first visible one; a value
 * changed by SetCurrentValue is not tested again until the next Rebuild.
 */
#include "catalogue/UDataSet.h"

#include "app/UNumberFormat.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace zelt {

// ---------------------------------------------------------------------------------------------
// Fields

QString TField::FieldName() const {
    // QStringList::value gives an empty name for a column out of range.
    return Exists() ? FDataSet->FieldNames().value(FColumn) : QString();
}

QVariant TField::Value() const {
    return Exists() ? FDataSet->CurrentValue(FColumn) : QVariant();
}

// The static null lets a reference be returned when the field has no data set; RawValue gives its
// own null when there is no current row.
const QVariant& TField::Raw() const {
    static const QVariant null;
    return Exists() ? FDataSet->RawValue(FDataSet->CurrentRow(), FColumn) : null;
}

bool TField::IsNull() const {
    return Raw().isNull();
}

QString TField::AsString() const {
    const QVariant& v = Raw();
    if (v.isNull()) return QString();
    // Doubles go through FormatShortest with '.' as the separator rather than through QVariant's
    // own conversion.
    if (v.typeId() == QMetaType::Double) return FormatShortest(v.toDouble(), QLatin1Char('.'));
    return v.toString();
}

// Integers come back as they are and doubles are rounded with llround (2.5 gives 3). Texts are
// tried as a whole integer first, which keeps every digit of values beyond a double's precision,
// and then through ParseNumber ("2.6" gives 3). Any other type, null included, reads 0.
qint64 TField::AsLargeInt() const {
    const QVariant& v = Raw();
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            return v.toLongLong();
        case QMetaType::Double: {
            const double d = v.toDouble();
            // 9.2e18 lies just below 2^63, so the rounded value always fits in qint64; infinities,
            // NaN and larger magnitudes read 0.
            return std::isfinite(d) && std::fabs(d) < 9.2e18 ? std::llround(d) : 0;
        }
        case QMetaType::QString: {
            bool ok = false;
            const qint64 i = v.toString().trimmed().toLongLong(&ok);
            if (ok) return i;
            const auto d = ParseNumber(v.toString(), QLatin1Char('.'));
            return d && std::fabs(*d) < 9.2e18 ? std::llround(*d) : 0;
        }
        default:
            return 0;
    }
}

int TField::AsInteger() const {
    // A number beyond int reads as 0 like any other non-integer, never wrapped (2^32 + 1 is not 1).
    const qint64 v = AsLargeInt();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? int(v)
                                                                                        : 0;
}

// A text that ParseNumber cannot read gives 0.0, as null and other types do.
double TField::AsFloat() const {
    const QVariant& v = Raw();
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
            return v.toDouble();
        case QMetaType::QString:
            return ParseNumber(v.toString(), QLatin1Char('.')).value_or(0.0);
        default:
            return 0.0;
    }
}

// A text is true when it is "true" in any case or rounds to a number other than 0: "0.4" rounds to
// 0 and reads false.
bool TField::AsBoolean() const {
    const QVariant& v = Raw();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || AsLargeInt() != 0;
    }
    return AsLargeInt() != 0;
}

// ---------------------------------------------------------------------------------------------
// Filter expressions: field op literal, and/or/not, parentheses.

struct TDataSet::TFilterExpr {
    std::function<bool(const QVector<QVariant>&)> test;
};

namespace {

// A numeric literal compares numerically. A text field is parsed first, and one that is no number
// is flagged as not comparable. Any other literal compares as text, ignoring case, so the field
// "12" against the literal 9 is greater, while against '9' it is less.
int CompareValues(const QVariant& field, const QVariant& literal, bool* comparable) {
    *comparable = true;
    if (literal.typeId() == QMetaType::Double) {
        double f = 0;
        if (field.typeId() == QMetaType::QString) {
            const auto p = ParseNumber(field.toString(), QLatin1Char('.'));
            if (!p) {
                *comparable = false;
                return 0;
            }
            f = *p;
        } else {
            f = field.toDouble();
        }
        const double l = literal.toDouble();
        return f < l ? -1 : (f > l ? 1 : 0);
    }
    const QString f = field.typeId() == QMetaType::Double
                          ? FormatShortest(field.toDouble(), QLatin1Char('.'))
                          : field.toString();
    return f.compare(literal.toString(), Qt::CaseInsensitive);
}

// The grammar is Or := And {or And}, And := Not {and Not}, Not := not Not | ( Or ) | Comparison,
// so and binds tighter than or. A fault sets failed, and Parse reports success only when nothing
// failed and the whole text was consumed.
class FilterParser {
public:
    FilterParser(const QString& text, const TDataSet& ds) : s(text), ds(ds) {}

    std::function<bool(const QVector<QVariant>&)> Parse(bool* ok) {
        auto e = Or();
        SkipBlanks();
        *ok = !failed && pos == s.size();
        return e;
    }

private:
    using Pred = std::function<bool(const QVector<QVariant>&)>;

    void SkipBlanks() {
        while (pos < s.size() && s.at(pos).isSpace()) ++pos;
    }
    // Only a whole word matches, ignoring case: the "or" at the start of "order" is not taken,
    // since a letter follows it.
    bool Keyword(const char* word) {
        SkipBlanks();
        const QString w = QString::fromLatin1(word);
        if (s.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
        const int after = int(pos + w.size());
        if (after < s.size() && (s.at(after).isLetterOrNumber() || s.at(after) == '_'))
            return false;
        pos = after;
        return true;
    }
    bool Peek(QChar c) {
        SkipBlanks();
        return pos < s.size() && s.at(pos) == c;
    }
    // The returned predicate is never used once failed is set, because Parse then reports failure.
    Pred Fail() {
        failed = true;
        return [](const QVector<QVariant>&) { return false; };
    }

    Pred Or() {
        Pred left = And();
        while (!failed && Keyword("or")) {
            Pred right = And();
            left = [left, right](const QVector<QVariant>& r) { return left(r) || right(r); };
        }
        return left;
    }
    Pred And() {
        Pred left = Not();
        while (!failed && Keyword("and")) {
            Pred right = Not();
            left = [left, right](const QVector<QVariant>& r) { return left(r) && right(r); };
        }
        return left;
    }
    Pred Not() {
        if (Keyword("not")) {
            Pred inner = Not();
            return [inner](const QVector<QVariant>& r) { return !inner(r); };
        }
        if (Peek(QLatin1Char('('))) {
            ++pos;
            Pred inner = Or();
            if (!Peek(QLatin1Char(')'))) return Fail();
            ++pos;
            return inner;
        }
        return Comparison();
    }
    // A name is either bracketed, which allows blanks, or a run of letters, digits and
    // underscores. An unknown field fails here, at parse time, and a known one is fixed to its
    // column index.
    Pred Comparison() {
        SkipBlanks();
        QString name;
        if (Peek(QLatin1Char('['))) {
            const int close = int(s.indexOf(QLatin1Char(']'), pos));
            if (close < 0) return Fail();
            name = s.mid(pos + 1, close - pos - 1);
            pos = close + 1;
        } else {
            while (pos < s.size() && (s.at(pos).isLetterOrNumber() || s.at(pos) == '_'))
                name += s.at(pos++);
        }
        const int column = ds.FieldIndex(name);
        if (column < 0) return Fail();
        SkipBlanks();
        QString op;
        while (pos < s.size() && QStringLiteral("<>=").contains(s.at(pos))) op += s.at(pos++);
        if (op != QLatin1String("=") && op != QLatin1String("<>") && op != QLatin1String("<") &&
            op != QLatin1String(">") && op != QLatin1String("<=") && op != QLatin1String(">="))
            return Fail();
        SkipBlanks();
        QVariant literal;
        // Two quotes inside a quoted literal stand for one: 'O''Brien' gives O'Brien. A literal
        // that is never closed fails.
        if (Peek(QLatin1Char('\''))) {
            ++pos;
            QString text;
            bool closed = false;
            while (pos < s.size()) {
                if (s.at(pos) == '\'') {
                    if (pos + 1 < s.size() && s.at(pos + 1) == '\'') {
                        text += QLatin1Char('\'');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                text += s.at(pos++);
            }
            if (!closed) return Fail();
            literal = text;
        } else {
            // Unquoted literals are numbers built from digits and ".-+eE", so "1e3" gives 1000; a
            // quoted literal stays text even on a numeric column.
            QString number;
            while (pos < s.size() &&
                   (s.at(pos).isDigit() || QStringLiteral(".-+eE").contains(s.at(pos))))
                number += s.at(pos++);
            const auto v = ParseNumber(number, QLatin1Char('.'));
            if (!v) return Fail();
            literal = *v;
        }
        return [column, op, literal](const QVector<QVariant>& row) {
            const QVariant& v = row.at(column);
            // A null field matches no comparison, not even "<>".
            if (v.isNull()) return false;
            bool comparable = true;
            const int c = CompareValues(v, literal, &comparable);
            // A text field that is no number against a numeric literal counts as different from
            // it.
            if (!comparable) return op == QLatin1String("<>");
            if (op == QLatin1String("=")) return c == 0;
            if (op == QLatin1String("<>")) return c != 0;
            if (op == QLatin1String("<")) return c < 0;
            if (op == QLatin1String(">")) return c > 0;
            if (op == QLatin1String("<=")) return c <= 0;
            return c >= 0;
        };
    }

    // The parser refers to the caller's text and data set only while Parse runs; the predicates it
    // builds capture column, operator and literal by value.
    const QString& s;
    const TDataSet& ds;
    int pos = 0;
    bool failed = false;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Data sets

TDataSet::TDataSet(QStringList fieldNames, QStringList declaredTypes,
                   QVector<QVector<QVariant>> rows)
    : FFieldNames(std::move(fieldNames)),
      FDeclaredTypes(std::move(declaredTypes)),
      FRows(std::move(rows)),
      FActive(true) {
    // Without a filter every row is visible, and the cursor starts on the first.
    Rebuild();
}

// The filter is dropped along with the rows, so a reopened set starts unfiltered.
void TDataSet::Close() {
    FFieldNames.clear();
    FDeclaredTypes.clear();
    FRows.clear();
    FVisible.clear();
    FFilterText.clear();
    FFilter.reset();
    FCursor = 0;
    FBof = FEof = true;
    FActive = false;
}

QString TDataSet::DeclaredType(int column) const {
    return FDeclaredTypes.value(column);
}

int TDataSet::FieldIndex(const QString& name) const {
    for (int i = 0; i < FFieldNames.size(); ++i)
        if (FFieldNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

TField TDataSet::FieldByName(const QString& name) const {
    const int i = FieldIndex(name);
    if (i < 0) std::fprintf(stderr, "ZELT: data set has no field %s\n", qPrintable(name));
    return TField(i < 0 ? nullptr : this, i);
}

void TDataSet::Rebuild() {
    FVisible.clear();
    for (int i = 0; i < FRows.size(); ++i)
        if (!FFilter || FFilter->test(FRows[i])) FVisible.push_back(i);
    First();
}

// Eof is set at once only when no row is visible.
void TDataSet::First() {
    FCursor = 0;
    FBof = true;
    FEof = FVisible.isEmpty();
}

// Past the last row only Eof is set; the cursor stays there, so fields still read the last row.
void TDataSet::Next() {
    if (FEof) return;
    if (FCursor + 1 < FVisible.size()) {
        ++FCursor;
        FBof = false;
    } else {
        FEof = true;
    }
}

// From Eof after Next, Prior moves back from the last row itself, not from beyond it.
void TDataSet::Prior() {
    if (FCursor > 0) {
        --FCursor;
        FEof = false;
    } else {
        FBof = true;
    }
}

void TDataSet::Last() {
    FCursor = FVisible.isEmpty() ? 0 : int(FVisible.size()) - 1;
    FEof = FVisible.isEmpty();
    FBof = FVisible.isEmpty();
}

bool TDataSet::Eof() const {
    return FEof;
}

// Record numbers count visible rows from 1; one out of range leaves the cursor where it was.
void TDataSet::SetRecNo(int recNo) {
    if (recNo < 1 || recNo > FVisible.size()) return;
    FCursor = recNo - 1;
    FBof = FEof = false;
}

// Values that are not text become doubles, so an int 5 finds 5, 5.0 or "5", and a bool true finds
// 1. A null value finds nothing. The cursor moves only on a hit, to the first visible match.
bool TDataSet::Locate(const QString& field, const QVariant& value) {
    const int column = FieldIndex(field);
    if (column < 0) return false;
    const QVariant literal = (value.typeId() == QMetaType::QString || value.isNull())
                                 ? value
                                 : QVariant(value.toDouble());
    for (int i = 0; i < FVisible.size(); ++i) {
        const QVariant& v = FRows[FVisible[i]][column];
        if (v.isNull() || literal.isNull()) continue;
        bool comparable = true;
        if (CompareValues(v, literal, &comparable) == 0 && comparable) {
            SetRecNo(i + 1);
            return true;
        }
    }
    return false;
}

// A blank or malformed filter both leave every row visible; only the malformed one returns false.
// Either way the cursor goes back to the first row.
bool TDataSet::SetFilter(const QString& filterText) {
    if (filterText.trimmed().isEmpty()) {
        FFilter.reset();
        FFilterText.clear();
        Rebuild();
        return true;
    }
    bool ok = false;
    // Field names resolve against the current columns, so the filter is set once the rows are in.
    auto test = FilterParser(filterText, *this).Parse(&ok);
    if (!ok) {
        std::fprintf(stderr, "ZELT: malformed filter: %s\n", qPrintable(filterText));
        FFilter.reset();
        FFilterText.clear();
        Rebuild();
        return false;
    }
    FFilter = std::make_shared<TFilterExpr>(TFilterExpr{std::move(test)});
    FFilterText = filterText;
    Rebuild();
    return true;
}

const QVariant& TDataSet::RawValue(int row, int column) const {
    static const QVariant null;
    if (row < 0 || row >= FRows.size() || column < 0 || column >= FRows[row].size()) return null;
    return FRows[row][column];
}

// The result is an index into FRows, not a record number, or -1 when no row is current.
int TDataSet::CurrentRow() const {
    if (FEof && FVisible.isEmpty()) return -1;
    if (FCursor < 0 || FCursor >= FVisible.size()) return -1;
    return FVisible[FCursor];
}

QVariant TDataSet::CurrentValue(int column) const {
    const int row = CurrentRow();
    return row < 0 ? QVariant() : RawValue(row, column);
}

// The row is padded or cut to the field count. When the filter hides it, Last lands on the last
// visible row instead.
void TDataSet::AppendRow(const QVector<QVariant>& values) {
    QVector<QVariant> row = values;
    row.resize(FFieldNames.size());
    FRows.push_back(row);
    FActive = true;
    Rebuild();
    Last();
}

// The changed row is not tested against the filter again until the next Rebuild.
void TDataSet::SetCurrentValue(int column, const QVariant& value) {
    if (FCursor < 0 || FCursor >= FVisible.size() || column < 0 || column >= FFieldNames.size())
        return;
    FRows[FVisible[FCursor]][column] = value;
}

// The cursor keeps its place: deleting the third of three visible rows (keep 2) leaves two, with
// the cursor on record 2.
void TDataSet::DeleteCurrent() {
    if (FCursor < 0 || FCursor >= FVisible.size()) return;
    const int keep = FCursor;
    FRows.removeAt(FVisible[FCursor]);
    Rebuild();
    if (!FVisible.isEmpty()) SetRecNo(std::min(keep, int(FVisible.size()) - 1) + 1);
}

}  // namespace zelt
