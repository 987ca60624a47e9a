/*
 * Fixture that writes a small unit catalogue into a fresh temporary folder before each test,
 * connects to it and builds a TUnitManager over that connection. Tests use the manager through um
 * and fetch one unit option of a parameter with Unit.
 */
#pragma once
// A small catalogue of units for the unit tests: mass (kg, g, t), pressure (kPa, MPa),
// temperature (degC, K, degF, f), presets, one model and two schemes.

#include "catalogue/UDMComm.h"
#include "support/FixtureCatalogue.h"
#include "units/UUnitManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelt::test {

class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const QString file = dir.filePath("ZELTDB.mdb");
        // Parameter 113 is in category 3, 111 and 114 in category 1, 200 in category 6; model
        // items 4 and 9 point at 113 and 111, and scheme 2 names item 4 while scheme 5 names only
        // item 9.
        const QString error = MakeCatalogue(file, R"(
            INSERT INTO DBVersion VALUES ('t');
            INSERT INTO UnitCategory VALUES
              (3,0,'kg','kilogram',1,0), (3,1,'g','gram',0.001,0), (3,2,'t','tonne',1000,0),
              (1,0,'kPa','kilopascal',1,0), (1,1,'MPa','megapascal',1000,0),
              (6,0,'degC','degree Celsius',1,0), (6,1,'K','kelvin',1,273.15),
              (6,2,'degF','degree Fahrenheit',0.5,3), (6,3,'f','not Fahrenheit',2,0);
            INSERT INTO ParaInfo VALUES
              (113,0,3,0,1,2,0,1000,1,1,1033), (113,0,3,1,0,0,0,1000000,1,1000,1033),
              (113,0,3,2,0,4,0,1,1,0.001,1033),
              (111,0,1,0,0,0,0,1000,3,400,1033), (111,0,1,1,1,2,0,1,3,0.4,1033),
              (114,1,1,0,1,1,0,101.13,3,0,1033), (114,1,1,1,0,3,0,0.10113,3,0,1033),
              (200,1,6,0,1,1,-50,200,3,20,1033), (200,1,6,1,0,1,0,500,3,293,1033),
              (200,1,6,2,0,1,0,500,3,68,1033), (200,1,6,3,0,1,0,500,3,68,1033);
            INSERT INTO CommonValue (ParaID,UnitCategoryID,SubUnitCategoryID,LanId,SortNo,NumPopData) VALUES
              (113,3,0,1033,1,1), (113,3,0,1033,2,1), (113,3,0,1033,3,2),
              (113,3,1,1033,1,500), (113,3,2,1033,1,0.5),
              (111,1,0,1033,1,300), (111,1,1,1033,1,0.3), (111,1,1,1033,2,0.5);
            INSERT INTO ModelMaster VALUES (1,'m');
            INSERT INTO ModelDetail VALUES (1,4,113,1,3,0), (1,9,111,1,1,1);
            INSERT INTO UnitSchemeDetail VALUES (2,1,4,3,2), (5,1,9,1,0);
        )");
        // A fatal failure here skips the test body, with the catalogue's error in the message.
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_TRUE(dm.ConnectTo(file));
        um = std::make_unique<TUnitManager>(dm);
    }

    // Uses at(), so an index past the parameter's options throws instead of reading outside them.
    const TSinglePop& Unit(int para, int index) {
        return um->FindParameter(para)->Options.at(index);
    }

    // Declared first, so it is destroyed last, after um and dm.
    QTemporaryDir dir;
    TDMComm dm;
    std::unique_ptr<TUnitManager> um;
};

}  // namespace zelt::test
