#pragma once
// Which keys a numeric field accepts: whole counts, decimals, signed decimals.

#include <QChar>
#include <QString>

namespace zelt {

enum class TKeyClass { Count, Decimal, SignedDecimal };

inline constexpr QChar kBackspaceKey = QChar(8);

// The field as the key finds it: its text, the selection and the caret.
struct TKeyContext {
    QString Text;
    int SelectionStart = 0;
    int SelectionLength = 0;
    int Caret = 0;
};

// Whether `key` may be typed into the field; `separator` is the locale's decimal separator.
bool FilterKey(TKeyClass keyClass, const TKeyContext& field, QChar key, QChar separator);

}  // namespace zelt
