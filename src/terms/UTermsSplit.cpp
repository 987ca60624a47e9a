/*
 * Finds and applies the row at which a terms picture is cut into printed pages.
 */
#include "terms/UTermsSplit.h"

namespace zelt {

int FindSplitRow(const QImage& picture, int startRow) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    for (int row = startRow; row >= 0; --row) {
        // Rows past the bottom are skipped, so scanning starts from the last row.
        if (row >= rgb.height()) continue;
        const uchar* p = rgb.constScanLine(row);
        bool white = true;
        for (int x = 0; x < rgb.width() && white; ++x)
            white = p[3 * x] == 0xFF && p[3 * x + 1] == 0xFF && p[3 * x + 2] == 0xFF;
        if (white) return row;
    }
    // No white row at or above the start: break where a page ends.
    return startRow;
}

TTermsPages SplitTermsPicture(const QImage& picture, int row, int width) {
    TTermsPages pages;
    // Row 0, or a row at or past the bottom, gives one page: with row 1025, a picture of 900 rows
    // comes back whole.
    if (row >= picture.height() || row <= 0) {
        pages.First = picture;
        return pages;
    }
    const int w = std::min(width, picture.width());
    pages.First = picture.copy(0, 0, w, row);
    pages.Second = picture.copy(0, row, w, picture.height() - row);
    return pages;
}

}  // namespace zelt
