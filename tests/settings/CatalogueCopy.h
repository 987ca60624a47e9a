#pragma once
// A program folder with a copy of the development catalogue opened read-write, and a dump of
// the tables the settings dialog touches, to compare the catalogue before and after.

#include "catalogue/UDMComm.h"
#include "support/ZeltTestSupport.h"

#include <gtest/gtest.h>

namespace zelt::test {

// Every row of the tables the settings dialog touches (and the engine's id counters), in a
// fixed order, to compare the catalogue before and after.
inline QString DumpSettingsTables(TDMComm& dm) {
    QString text;
    const char* tables[][2] = {{"CommonValue", "1"},
                               {"UnitSchemeMaster", "1"},
                               {"UnitSchemeDetail", "1, 2, 3"},
                               {"sqlite_sequence", "1"}};
    for (const auto& table : tables) {
        TDataPacket rows;
        EXPECT_TRUE(dm.FetchDataPacket(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                           .arg(QLatin1String(table[0]), QLatin1String(table[1])),
                                       rows));
        text += QLatin1String(table[0]) + QLatin1Char('\n');
        for (rows.First(); !rows.Eof(); rows.Next()) {
            for (int c = 0; c < rows.FieldCount(); ++c)
                text += rows.Fields(c).AsString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    return text;
}

class CatalogueCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.CopyCatalogue());
        ASSERT_TRUE(dm.ConnectTo(folder.File("Data/ZELTDB.mdb"))) << dm.LastError.toStdString();
    }

    QString Dump() { return DumpSettingsTables(dm); }

    int Count(const QString& sql) {
        TDataPacket rows;
        if (!dm.FetchDataPacket(sql, rows) || rows.IsEmpty()) return -1;
        return rows.Fields(0).AsInteger();
    }

    TTempProgramFolder folder;
    TDMComm dm;
};

}  // namespace zelt::test
