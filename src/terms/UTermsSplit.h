#pragma once
// Where a printed terms picture breaks between its two pages.

#include <QImage>

namespace zelt {

inline constexpr int kTermsPageRows = 1025;

// The split row: from row `startRow` upwards, the first row whose pixels are all white (rows
// outside the picture never count as white). A picture without such a row splits at startRow.
int FindSplitRow(const QImage& picture, int startRow = kTermsPageRows);

// The page parts of a picture split at `row`: one part when the row is not inside it.
struct TTermsPages {
    QImage First;
    QImage Second;  // null when everything fits on the first page
};
TTermsPages SplitTermsPicture(const QImage& picture, int row, int width = 500);

}  // namespace zelt
