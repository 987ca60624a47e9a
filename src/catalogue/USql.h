#pragma once
// Values that enter catalogue statements. Statement texts are built by concatenation, so every
// value that may come from outside (a record file, a typed text) passes through one of these.

#include <QString>
#include <optional>

namespace zelt {

// A numeric key as it stands in SQL text. A text that does not read as a whole number becomes
// NULL, so "... WHERE ID=" + SqlInt(key) still runs and simply finds no row.
QString SqlInt(const QString& key);
std::optional<qint64> ParseSqlKey(const QString& key);

// A text value for use between single quotes: every ' is doubled.
QString SqlStr(const QString& text);

// A number in SQL text: shortest form, "." as decimal point whatever the user's locale.
// NaN and infinities become NULL, so a comparison with them finds no row.
QString SqlNumber(double value);

}  // namespace zelt
