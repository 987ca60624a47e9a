#pragma once
// Pictures of the program folder loaded by base name into an image control.

#include <QString>

class QLabel;

namespace zelt {

// Loads AppPath + folder + baseName + ".bmp" (else ".JPG") into the image, held as a bitmap.
// When neither loads and `report` is set, a plain message box shows the last path tried
// followed by " Load Image Error!". True when a picture was loaded.
bool LoadPicture(QLabel* image, const QString& folder, const QString& baseName, bool report);

}  // namespace zelt
