#pragma once
// The units the user chose in the working window, remembered from one run to the next in
// Unit.ini: section "Select" in selection mode, "Cacl" in calculation mode; per unit button
// NAME.ItemIndex, NAME.Caption and NAME.CurNum.

#include <QChar>
#include <QString>
#include <QVector>

namespace zelt {

class TFieldValue;

struct TRememberedField {
    QString Name;  // the unit button's name
    TFieldValue* Value;
    QString Caption;  // the caption shown on the button (written only)
};

QString UnitMemoryFile();  // Unit.ini: the program folder's, or the user's for an installed copy
QString UnitMemorySection(bool selectMode);

// Applies the section to the fields: unit index and value. True when the section was found;
// an unreadable or missing file, or a missing section, changes nothing. Stored numbers may
// use "." or "," as decimal point; a unit index the parameter does not have is ignored.
bool LoadUnitMemory(const QString& file, const QString& section,
                    const QVector<TRememberedField>& fields);
// Writes the three keys of every field into the section (other sections and keys stay), the
// file replaced as a whole. False when it could not be written.
bool SaveUnitMemory(const QString& file, const QString& section,
                    const QVector<TRememberedField>& fields);

}  // namespace zelt
