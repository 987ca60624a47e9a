#include "catalogue/USql.h"

#include "app/UNumberFormat.h"

#include <cmath>

namespace zelt {

std::optional<qint64> ParseSqlKey(const QString& key) {
    bool ok = false;
    const qint64 v = key.trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

QString SqlInt(const QString& key) {
    const auto v = ParseSqlKey(key);
    // NULL equals nothing, so the statement runs and finds no row.
    return v ? QString::number(*v) : QStringLiteral("NULL");
}

QString SqlStr(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return s;
}

QString SqlNumber(double value) {
    // A value that is no number (an empty field, a damaged record) compares with nothing.
    if (!std::isfinite(value)) return QStringLiteral("NULL");
    return FormatShortest(value, QLatin1Char('.'));
}

}  // namespace zelt
