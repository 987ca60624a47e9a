#pragma once
// The picture families of the program folder's Img/, each drawn from a description in data/.

#include <QString>
#include <QStringList>

namespace drawings {

// Circuit diagrams: "<code>" and "<code>_<part>" for every circuit of the description.
QStringList CircuitPictureNames(const QString& description);
void DrawCircuits(const QString& description, const QString& folder);

// Product drawings: the series photos and the circuit photos.
QStringList ProductPictureNames(const QString& description);
void DrawProducts(const QString& description, const QString& folder);

// Workpiece photographs "M_<n>".
QStringList WorkpiecePictureNames(const QString& description);
void DrawWorkpieces(const QString& description, const QString& folder);

// The marked-up chart of the result notes, "ResultNotePic_<Language>", with the axis titles
// from the language files in languageFolder where they have them.
QStringList ResultNotePictureNames(const QString& description);
void DrawResultNotes(const QString& description, const QString& languageFolder,
                     const QString& folder);

}  // namespace drawings
