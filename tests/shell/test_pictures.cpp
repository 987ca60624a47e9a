// The program's pictures: the loader's rule for sharp pictures on screens with a device pixel
// ratio above 1, and the pictures the build draws into the program folder's Img/.
//
// The executable runs with a screen scale of 2 (its own main), so the loader's own choice of the
// pixel ratio is what a user of a sharp screen gets.

#include "app/UCommon.h"
#include "catalogue/UDMComm.h"
#include "shell/ULoadPicture.h"
#include "support/ZeltTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::TTempProgramFolder;

namespace {

void SavePicture(const QString& file, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(file).absolutePath());
    ASSERT_TRUE(image.save(file, "JPG")) << file.toStdString();
}

TEST(PictureLoader, SharpScreenLoadsTheDoubleSizePictureAtItsBaseSize) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    TTempProgramFolder folder;
    SavePicture(folder.File("Img/1000.JPG"), QSize(48, 32), Qt::white);
    SavePicture(folder.File("Img/1000@2x.JPG"), QSize(96, 64), Qt::white);
    SavePicture(folder.File("Img/C_0.JPG"), QSize(20, 13), Qt::white);

    QLabel image;
    ASSERT_TRUE(LoadPicture(&image, "Img\\", "1000", true));
    EXPECT_EQ(image.pixmap().size(), QSize(96, 64));
    EXPECT_EQ(image.pixmap().devicePixelRatio(), 2.0);
    EXPECT_EQ(image.pixmap().deviceIndependentSize(), QSizeF(48, 32));
    EXPECT_EQ(image.sizeHint(), QSize(48, 32));

    // Without a double-size file the picture itself; at a ratio of 1 always the picture itself.
    ASSERT_TRUE(LoadPicture(&image, "Img", "C_0", true));
    EXPECT_EQ(image.pixmap().size(), QSize(20, 13));
    EXPECT_EQ(image.pixmap().devicePixelRatio(), 1.0);
    ASSERT_TRUE(LoadPicture(&image, "img", "1000", true, 1.0));
    EXPECT_EQ(image.pixmap().size(), QSize(48, 32));
    EXPECT_EQ(image.pixmap().devicePixelRatio(), 1.0);
}

TEST(PictureLoader, PicturesByPathFollowTheSameRule) {
    TTempProgramFolder folder;
    SavePicture(folder.File("Img/S_ZPS.JPG"), QSize(24, 18), Qt::gray);
    SavePicture(folder.File("Img/S_ZPS@2x.JPG"), QSize(48, 36), Qt::gray);
    SavePicture(folder.File("Img/S_ZVU_2.JPG"), QSize(24, 18), Qt::gray);

    QLabel image;
    // The way the pages name a series photo: the program folder, "Img\", the name, ".jpg".
    ASSERT_TRUE(LoadPictureFile(&image, folder.Path() + "Img\\S_ZPS.jpg", false));
    EXPECT_EQ(image.pixmap().deviceIndependentSize(), QSizeF(24, 18));
    EXPECT_EQ(image.pixmap().devicePixelRatio(), 2.0);
    ASSERT_TRUE(LoadPictureFile(&image, "Img/S_ZVU_2.jpg", false));
    EXPECT_EQ(image.pixmap().devicePixelRatio(), 1.0);
    ASSERT_TRUE(LoadPictureFile(&image, "Img/S_ZPS.jpg", false, 1.0));
    EXPECT_EQ(image.pixmap().size(), QSize(24, 18));
    EXPECT_FALSE(LoadPictureFile(&image, "Img/S_ZPS_B.jpg", false));
    EXPECT_EQ(image.pixmap().size(), QSize(24, 18));  // a missing file leaves the picture

    EXPECT_TRUE(ReadPicture(folder.File("Img/none.JPG")).isNull());
}

// The start picture read ahead comes out as the file reads, whether from the file, from the
// cache of its pixels, or past a damaged cache; other content is not taken from the cache.
// Pictures are decoded once per run and kept; a file rewritten in place, even at the same size
// and within the same second, or replaced by renaming, shows its new content.
TEST(PictureLoader, AKeptPictureFollowsItsFile) {
    TTempProgramFolder folder;
    const QString file = folder.File("Img/S_KEPT.JPG");
    SavePicture(file, QSize(40, 30), Qt::red);
    QLabel image;
    ASSERT_TRUE(LoadPicture(&image, "Img", "S_KEPT", true, 1.0));
    EXPECT_GT(qRed(image.pixmap().toImage().pixel(5, 5)), 200);
    ASSERT_TRUE(LoadPicture(&image, "Img", "S_KEPT", true, 1.0));  // the kept one
    EXPECT_GT(qRed(image.pixmap().toImage().pixel(5, 5)), 200);

    SavePicture(file, QSize(40, 30), Qt::blue);  // the same name, size and second
    ASSERT_TRUE(LoadPicture(&image, "Img", "S_KEPT", true, 1.0));
    EXPECT_GT(qBlue(image.pixmap().toImage().pixel(5, 5)), 200);

    SavePicture(folder.File("Img/new.JPG"), QSize(40, 30), Qt::green);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(folder.File("Img/new.JPG"), file));
    ASSERT_TRUE(LoadPicture(&image, "Img", "S_KEPT", true, 1.0));
    EXPECT_GT(qGreen(image.pixmap().toImage().pixel(5, 5)), 200);

    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(LoadPicture(&image, "Img", "S_KEPT", false, 1.0));
}

TEST(PictureLoader, TheStartPictureReadAheadIsThePictureItself) {
    TTempProgramFolder folder;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", folder.File("cache").toUtf8());
    QImage drawn(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) drawn.setPixel(x, y, qRgb(x * 6, y * 8, 90));
    QDir().mkpath(folder.File("Img"));
    ASSERT_TRUE(drawn.save(folder.File("Img/Main.JPG"), "JPG"));
    const QImage expected = ReadPicture(folder.File("Img/Main.JPG")).toImage();
    ASSERT_FALSE(expected.isNull());
    auto readAhead = [&] {
        PrepareLoadPicture("img", "Main", 1.0);
        QLabel image;
        EXPECT_TRUE(LoadPicture(&image, "img", "Main", true, 1.0));
        return image.pixmap().toImage();
    };

    EXPECT_EQ(readAhead(), expected);  // decoded, and its pixels kept
    const QStringList kept = QDir(folder.File("cache/test_pictures")).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString cache = folder.File("cache/test_pictures/") + kept.first();
    EXPECT_EQ(readAhead(), expected);  // from the pixels kept
    for (const QByteArray& damage : {QByteArray("ZPIX"), test::ReadFile(cache).left(100)}) {
        QFile::remove(cache);
        test::WriteFile(cache, damage);
        EXPECT_EQ(readAhead(), expected);
    }
    SavePicture(folder.File("Img/Main.JPG"), QSize(40, 30), Qt::red);
    EXPECT_EQ(readAhead().pixel(5, 5),
              ReadPicture(folder.File("Img/Main.JPG")).toImage().pixel(5, 5));
    qputenv("XDG_CACHE_HOME", oldCache);
}

TEST(PictureLoader, AnOverlayIsKeptWithThePixelsUnderItsOwnKey) {
    TTempProgramFolder folder;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", folder.File("cache").toUtf8());
    SavePicture(folder.File("Img/Main.JPG"), QSize(40, 30), Qt::white);
    int drawn = 0;
    auto overlay = [&drawn](const QString& key, QColor colour) {
        return TPictureOverlay{key, [&drawn, colour](QImage& picture) {
                                   ++drawn;
                                   QPainter(&picture).fillRect(QRect(0, 0, 10, 10), colour);
                               }};
    };
    auto shown = [](bool ahead, const TPictureOverlay& over) {
        if (ahead) PrepareLoadPicture("img", "Main", 1.0, over);
        QLabel image;
        EXPECT_TRUE(LoadPicture(&image, "img", "Main", true, 1.0, over));
        return image.pixmap().toImage();
    };

    // Drawn once, then found again under its key, read ahead or not.
    for (const bool ahead : {true, false, true}) {
        const QImage picture = shown(ahead, overlay("red", Qt::red));
        EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 0, 0));
        EXPECT_GT(qGreen(picture.pixel(20, 20)), 200);
    }
    EXPECT_EQ(drawn, 1);
    // Another key is another drawing; the picture without one is the file's.
    EXPECT_EQ(shown(true, overlay("blue", Qt::blue)).pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(drawn, 2);
    EXPECT_GT(qGreen(shown(true, {}).pixel(5, 5)), 200);
    EXPECT_GT(qGreen(shown(false, {}).pixel(5, 5)), 200);
    // The picture read ahead with one overlay is not shown for another.
    PrepareLoadPicture("img", "Main", 1.0, overlay("red", Qt::red));
    EXPECT_EQ(shown(false, overlay("blue", Qt::blue)).pixel(5, 5), qRgb(0, 0, 255));
    qputenv("XDG_CACHE_HOME", oldCache);
}

// --- the pictures of the built program folder ----------------------------------------------------

QString Img(const QString& name) {
    return zelt::test::BuiltProgramDir() + QStringLiteral("Img/") + name;
}

// Every picture the program names is there at its base size and at double size.
void ExpectPicture(const QString& name, QSize base) {
    for (const auto& [file, size] :
         {std::pair{name + ".JPG", base}, std::pair{name + "@2x.JPG", base * 2}}) {
        QImageReader reader(Img(file));
        EXPECT_EQ(reader.size(), size)
            << file.toStdString() << ": " << reader.errorString().toStdString();
    }
}

// Pixels in the warm accent colour of a highlighted device (the drawings are otherwise slate
// and grey on white).
int AccentPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) - qBlue(c) > 50) ++n;
        }
    return n;
}

TEST(BuiltPictures, CircuitDiagramsHighlightExactlyTheDevicesOfTheirCircuit) {
    // Picture code and the device parts its circuit has.
    const std::pair<const char*, QStringList> circuits[] = {
        {"00", {"PT", "TU", "EJ"}},
        {"01", {"PT", "TU", "EJ"}},
        {"1000", {"PT", "TU", "EJ", "V1", "V2", "V4"}},
        {"1001", {"PT", "TU", "EJ", "V1", "V2"}},
        {"1010", {"PT", "TU", "EJ", "V1", "V3", "V4"}},
        {"1011", {"PT", "TU", "EJ", "V1", "V3"}},
        {"1020", {"PT", "TU", "EJ", "V3", "V4"}},
        {"1021", {"PT", "TU", "EJ", "V3"}},
        {"11", {"PT", "TU", "EJ", "V1"}},
        {"2", {"PT", "TU", "EJ"}},
        {"300", {"PT", "TU", "EJ", "V2", "V3", "V4"}},
        {"301", {"PT", "TU", "EJ", "V2", "V3"}},
        {"310", {"PT", "TU", "EJ", "V3", "V4"}},
        {"311", {"PT", "TU", "EJ", "V3"}},
    };
    for (const auto& [code, parts] : circuits) {
        ExpectPicture(code, QSize(480, 320));
        const QImage plain(Img(QString(code) + ".JPG"));
        EXPECT_LT(AccentPixels(plain), 5) << code;
        for (const QString part : {"PT", "TU", "EJ", "V1", "V2", "V3", "V4"}) {
            const QString name = QString(code) + "_" + part;
            ExpectPicture(name, QSize(480, 320));
            const QImage lit(Img(name + ".JPG"));
            if (parts.contains(part))
                EXPECT_GT(AccentPixels(lit), 150) << name.toStdString();
            else
                EXPECT_LT(AccentPixels(lit), 20)
                    << name.toStdString() << " shows a device it lacks";
        }
    }
}

TEST(BuiltPictures, EverySeriesHasItsPhotos) {
    TDMComm dm;
    ASSERT_TRUE(dm.ConnectTo(zelt::test::BuiltCatalogue()));
    auto pictures = [&](const QString& sql) {
        TDataSet ds;
        EXPECT_TRUE(dm.FetchDataPacket(sql, ds)) << sql.toStdString();
        QStringList names;
        for (ds.First(); !ds.Eof(); ds.Next()) names << ds.FieldByName("SERIES_PIC").AsString();
        return names;
    };
    const QStringList all = pictures("SELECT SERIES_PIC FROM SERIES");
    const QStringList pads = pictures(
        "SELECT DISTINCT S.SERIES_PIC FROM SERIES S, M_PT P WHERE S.SERIESID = P.SERIESID");
    const QStringList units = pictures(
        "SELECT DISTINCT S.SERIES_PIC FROM SERIES S, M_EJ E WHERE S.SERIESID = E.SERIESID "
        "AND E.System_Cat = 2");
    EXPECT_EQ(all.size(), 24);
    EXPECT_EQ(pads.size(), 6);
    EXPECT_EQ(units.size(), 2);
    for (const QString& p : all) ExpectPicture(p, QSize(240, 180));
    for (const QString& p : pads) ExpectPicture(p + "_B", QSize(240, 180));
    for (const QString& p : units) ExpectPicture(p + "_2", QSize(240, 180));
}

TEST(BuiltPictures, CircuitPhotosWorkpiecesAndResultNotes) {
    for (int row = 0; row < 4; ++row)
        ExpectPicture(QStringLiteral("C_%1").arg(row), QSize(200, 130));
    for (int n = 1; n <= 17; ++n) ExpectPicture(QStringLiteral("M_%1").arg(n), QSize(640, 480));
    const QStringList languages =
        QDir(zelt::test::BuiltProgramDir() + "Language").entryList({"*.xml"}, QDir::Files);
    ASSERT_EQ(languages.size(), 10);
    for (const QString& file : languages)
        ExpectPicture("ResultNotePic_" + QFileInfo(file).completeBaseName(), QSize(560, 320));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
