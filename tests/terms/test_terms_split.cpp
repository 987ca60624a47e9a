/*
 * Checks where a tall terms picture is cut and the two pages that result. As these cases show,
 * FindSplitRow looks upward from row 1025, or from the last row of a shorter picture, for a row
 * that is white in every pixel, and gives 1025 when a 1389-row picture has none.
 */
#include "terms/UTermsSplit.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

// A picture of `rows` rows, all ink except the white rows given.
QImage Picture(int rows, std::initializer_list<int> whiteRows) {
    // Sixty pixels wide; every ink row carries a single dark pixel in its last column.
    QImage image(60, rows, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int r = 0; r < rows; ++r) {
        // Rows named white are skipped and keep the white fill.
        if (std::find(whiteRows.begin(), whiteRows.end(), r) != whiteRows.end()) continue;
        p.setPen(QColor(30, 30, 30));
        p.drawPoint(59, r);  // ink at the right end: the scan must read whole rows
    }
    return image;
}

TEST(TermsSplit, SplitRows) {
    struct Case {
        const char* name;
        QImage picture;
        int split;
    } cases[] = {
        {"white at 1025", Picture(1389, {1025, 980}), 1025},
        {"first white above is 980", Picture(1389, {980, 1026, 1100}), 980},
        {"short picture, last row white", Picture(1000, {999}), 999},
        {"no white row at all", Picture(1389, {}), 1025},
        {"almost white is not white",
         [] {
             QImage i = Picture(1389, {1000, 1025});
             // One channel is off by one at column 0, so row 1025 is no longer white and the
             // upward scan goes on to row 1000.
             i.setPixel(0, 1025, qRgb(254, 255, 255));
             return i;
         }(),
         1000},
    };
    for (const Case& c : cases) EXPECT_EQ(FindSplitRow(c.picture), c.split) << c.name;
}

TEST(TermsSplit, PagesOfAPicture) {
    const QImage picture = Picture(1000, {999});
    // Row 999 of 1000 is white, so the cut there leaves a one-row second page.
    TTermsPages pages = SplitTermsPicture(picture, FindSplitRow(picture));
    EXPECT_EQ(pages.First.height(), 999);
    ASSERT_FALSE(pages.Second.isNull());
    EXPECT_EQ(pages.Second.height(), 1);

    const QImage tall = Picture(1389, {});
    pages = SplitTermsPicture(tall, 1025);
    EXPECT_EQ(pages.First.height(), 1025);
    EXPECT_EQ(pages.Second.height(), 364);

    // No white row in 900 rows: the first page holds the whole picture and no second page is made.
    const QImage shortOne = Picture(900, {});
    pages = SplitTermsPicture(shortOne, FindSplitRow(shortOne));
    EXPECT_EQ(pages.First.height(), 900);
    EXPECT_TRUE(pages.Second.isNull());
}

}  // namespace
