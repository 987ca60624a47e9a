// The leakage reference list: the cell rules on their own, the list read from a small catalogue
// made for the cases, and the development catalogue's data for every choice the dialog offers.

#include "catalogue/UDMComm.h"
#include "selection/ULeakageReference.h"
#include "support/FixtureCatalogue.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

TEST(LeakageReference, ValuesAndCells) {
    const struct {
        const char* Stored;
        bool Leakage;
        char Separator;
        const char* Shown;
    } values[] = {
        {"0.5", true, '.', "0.50"},  {"0", true, '.', "0"},          {"0.0", true, '.', "0.00"},
        {"2", true, '.', "2.00"},    {"1.256", true, ',', "1,26"},   {"", true, '.', ""},
        {"-50", false, '.', "-50"},  {"-47.5", false, ',', "-47,5"}, {"0", false, '.', "0"},
        {" n/a ", true, '.', "n/a"},
    };
    for (const auto& v : values)
        EXPECT_EQ(
            LeakageValueText(QString::fromUtf8(v.Stored), v.Leakage, QLatin1Char(v.Separator)),
            QString::fromUtf8(v.Shown))
            << v.Stored;

    const struct {
        const char* Low;
        const char* High;
        const char* Cell;
    } cells[] = {
        {"-50", "-85", "-50 to -85"}, {"-50", "-50", "-50"}, {"0", "0.10", "0 to 0.10"},
        {"0.30", "", "0.30"},         {"", "0.40", "0.40"},  {"", "", ""},
    };
    for (const auto& c : cells)
        EXPECT_EQ(LeakageCellText(QString::fromUtf8(c.Low), QString::fromUtf8(c.High)),
                  QString::fromUtf8(c.Cell))
            << c.Low << " / " << c.High;
}

TEST(LeakageReference, ListFromTheCatalogue) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("c.mdb"));
    // Pad ZB: flat NBR measured at both pressures, flat silicone only at the low one; ZA comes
    // first in the catalogue although it sorts after ZB.
    const QString error = test::MakeCatalogue(file, R"(
        INSERT INTO Material (ID,SK_PAD,SHAPE_Type,MATERIA_Type,PRESSTURE,
                              P_STEEL,L_STEEL,P_S_WOOD,L_S_WOOD,P_C_WOOD,L_C_WOOD,P_C_MARBLE,L_C_MARBLE)
          VALUES (1,'ZB',0,0,'LOW', '-50','0','-50','0.5','-47','0','-48','0.25'),
                 (2,'ZB',0,0,'HIGH','-85','0','-84','0.5','-78','0.1','-81',NULL),
                 (3,'ZB',0,1,'LOW', '-49','0.04',NULL,NULL,NULL,NULL,NULL,NULL),
                 (4,'ZB',1,0,'HIGH','-85','0',NULL,NULL,NULL,NULL,NULL,NULL),
                 (0,'ZA',0,0,'LOW', '-50','0',NULL,NULL,NULL,NULL,NULL,NULL);
    )");
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    TDMComm dm;
    ASSERT_TRUE(dm.ConnectTo(file)) << dm.LastError.toStdString();

    EXPECT_EQ(LeakagePadSeries(dm), (QStringList{"ZA", "ZB"}));

    const TLeakageList both = FillLeakageList(dm, "ZB", 0, 0, QLatin1Char('.'));
    EXPECT_EQ(both[0].Pressure, "-50 to -85");
    EXPECT_EQ(both[0].Leakage, "0");  // "0" stays "0"
    EXPECT_EQ(both[1].Pressure, "-50 to -84");
    EXPECT_EQ(both[1].Leakage, "0.50");  // equal values show once, with two decimals
    EXPECT_EQ(both[2].Leakage, "0 to 0.10");
    EXPECT_EQ(both[16].Pressure, "-48 to -81");
    EXPECT_EQ(both[16].Leakage, "0.25");  // the high value is missing
    EXPECT_EQ(both[5].Pressure, "");      // no value for the circuit board
    EXPECT_EQ(both[5].Leakage, "");

    const TLeakageList lowOnly = FillLeakageList(dm, "ZB", 0, 1, QLatin1Char(','));
    EXPECT_EQ(lowOnly[0].Pressure, "-49");
    EXPECT_EQ(lowOnly[0].Leakage, "0,04");
    const TLeakageList highOnly = FillLeakageList(dm, "ZB", 1, 0, QLatin1Char('.'));
    EXPECT_EQ(highOnly[0].Pressure, "-85");

    // A choice the catalogue lacks, and a pad text that is no series at all, give an empty list.
    for (const QString& pad : {QStringLiteral("ZB"), QStringLiteral("ZB' OR '1'='1")}) {
        const TLeakageList none = FillLeakageList(dm, pad, pad == "ZB" ? 1 : 0, 2, '.');
        for (const TLeakageRow& row : none) {
            EXPECT_TRUE(row.Pressure.isEmpty()) << pad.toStdString();
            EXPECT_TRUE(row.Leakage.isEmpty()) << pad.toStdString();
        }
    }
}

TEST(LeakageReference, TheCatalogueMeasuredEveryChoice) {
    TDMComm dm;
    ASSERT_TRUE(dm.ConnectTo(test::BuiltCatalogue())) << dm.LastError.toStdString();
    const QStringList pads = LeakagePadSeries(dm);
    EXPECT_EQ(pads.size(), 4);
    for (const QString& pad : pads)
        for (int shape = 0; shape < 2; ++shape)
            for (int material = 0; material < 3; ++material) {
                const TLeakageList list = FillLeakageList(dm, pad, shape, material, '.');
                for (int r = 0; r < kLeakageRows; ++r) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 row %4")
                                     .arg(pad)
                                     .arg(shape)
                                     .arg(material)
                                     .arg(r + 1)
                                     .toStdString());
                    // A low and a high value in every cell.
                    EXPECT_TRUE(list[std::size_t(r)].Pressure.startsWith('-'));
                    EXPECT_FALSE(list[std::size_t(r)].Leakage.isEmpty());
                }
            }
}

TEST(LeakageReference, PhotographTitleAndFile) {
    const QStringList materials = {"Wood", "", "", "Paper", ""};
    const QStringList surfaces = {"Planed", "Sawn", "", "Newspaper", "Copy paper"};
    EXPECT_EQ(WorkpiecePhotoTitle(materials, surfaces, 1), "Wood -- Planed");
    EXPECT_EQ(WorkpiecePhotoTitle(materials, surfaces, 2), "Wood -- Sawn");
    EXPECT_EQ(WorkpiecePhotoTitle(materials, surfaces, 3), "Wood");  // no surface of its own
    EXPECT_EQ(WorkpiecePhotoTitle(materials, surfaces, 5), "Paper -- Copy paper");
    EXPECT_EQ(WorkpiecePhotoPath(17), "Img/M_17.jpg");
}

}  // namespace
