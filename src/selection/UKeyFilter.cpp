/*
 * Decides per key press whether a numeric field takes the key. Backspace and digits always pass,
 * and Count fields take nothing else. Decimal fields also take one separator, and signed ones a
 * minus at the front.
 */
#include "selection/UKeyFilter.h"

namespace zelt {

bool FilterKey(TKeyClass keyClass, const TKeyContext& field, QChar key, QChar separator) {
    if (key == kBackspaceKey || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))) return true;
    if (keyClass == TKeyClass::Count) return false;
    const QString& t = field.Text;
    if (key == separator) {
        if (t.contains(separator)) return false;
        // A signed field needs a digit before the separator, so an empty text or a lone "-"
        // refuses it.
        if (keyClass == TKeyClass::SignedDecimal && (t.isEmpty() || t == QLatin1String("-")))
            return false;
        return true;
    }
    if (key == QLatin1Char('-') && keyClass == TKeyClass::SignedDecimal) {
        const bool allSelected = !t.isEmpty() && field.SelectionLength == t.size();
        return t.isEmpty() || allSelected || field.Caret == 0;
    }
    return false;
}

}  // namespace zelt
