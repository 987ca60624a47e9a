// The record file without a window: its layout, reading with either decimal separator and in
// older encodings, writing, the name a save takes.

#include "records/UCalcRecord.h"
#include "records/URecord.h"
#include "records/URecordFile.h"
#include "support/ZeltTestSupport.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

TEST(Record, TheExamplesReadAndWriteBackByteForByte) {
    for (const char* name :
         {"selection-row0-ejector.SEL", "ejector-valves-circuit3.SEL",
          "selection-row2-vacuum-unit.SEL", "selection-row3-pump-line.SEL", "ejector-circuit1.CAL",
          "vacuum-unit-circuit6.CAL", "pump-line-circuit8.CAL"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = test::ReadFile(test::ExampleFile(name));
        QString error;
        const std::optional<TRecord> r = TRecord::FromBytes(bytes, &error);
        ASSERT_TRUE(r) << error.toStdString();
        EXPECT_EQ(r->SoftName(), "ZELT1");
        EXPECT_EQ(r->ToBytes(), bytes);
        EXPECT_TRUE(r->ExtraLines().isEmpty());
    }
}

TEST(Record, LayoutDefaultsAndTheFirstOfAKey) {
    // Lines end in CR LF; the layout's order; the reader's defaults.
    TRecord empty;
    QByteArray bytes = empty.ToBytes();
    EXPECT_TRUE(bytes.startsWith("[History]\r\nSoftName=\r\nOperateType=otSelect\r\nEJ_Type=\r\n"));
    EXPECT_FALSE(bytes.contains("\r\r") || bytes.replace("\r\n", "").contains('\n'));
    EXPECT_EQ(empty.Integer("Sghuilu.RowCount"), 4);
    EXPECT_TRUE(empty.Checked("RbTubeLen_calc"));
    EXPECT_FALSE(empty.Checked("rbTubeRongji_calc"));
    // Keys in another case; the first of a key counts, also for ItemIndex written twice.
    const auto r = TRecord::FromBytes(
        "[history]\r\nsoftname=ZELT1\nCALCINPUT.V=0,25\nBtnTubeLength.ItemIndex=2\n"
        "BtnTubeLength.ItemIndex=0\n[Other]\nCalcInput.V=9\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->SoftName(), "ZELT1");
    EXPECT_DOUBLE_EQ(r->Float("CalcInput.V"), 0.25);
    EXPECT_EQ(r->Integer("BtnTubeLength.ItemIndex"), 2);
    // Stored SQL and other foreign keys are carried through, never looked at.
    const auto sql = TRecord::FromBytes(
        "[History]\nSoftName=ZELT1\nSpconRBaseSql=SELECT * FROM M_VA WHERE C1to2>=0.5\n");
    ASSERT_TRUE(sql);
    EXPECT_TRUE(sql->ToBytes().endsWith("SpconRBaseSql=SELECT * FROM M_VA WHERE C1to2>=0.5\r\n"));
    EXPECT_FALSE(TRecord::FromBytes("just text").has_value());
}

// A record written again in a mode keeps what only the other mode reads, and the unknown lines.
TEST(Record, WrittenAgainItKeepsTheOtherModesEntries) {
    const auto read = TRecord::FromBytes(
        "[History]\nSoftName=ZELT1\nCbxipanshuliang.Text=4\ncbPTCount.Text=2\n"
        "CbAnquanlv.Text=3\nSpconLBaseSql=x=1\n");
    ASSERT_TRUE(read);
    for (bool select : {true, false}) {
        TRecord again;
        again.Set("Cbxipanshuliang.Text", "1");
        again.Set("cbPTCount.Text", "1");
        again.Set("CbAnquanlv.Text", "1");
        again.CarryFrom(*read, select);
        EXPECT_EQ(again.Value("Cbxipanshuliang.Text"), select ? "1" : "4");
        EXPECT_EQ(again.Value("cbPTCount.Text"), select ? "2" : "1");
        EXPECT_EQ(again.Value("CbAnquanlv.Text"), "1");  // both modes read it: the window's
        EXPECT_TRUE(again.ToBytes().endsWith("SpconLBaseSql=x=1\r\n"));
    }
}

TEST(Record, NumbersWithEitherSeparatorAndTheCalculationsKeys) {
    const QByteArray comma = test::ReadFile(test::ExampleFile("ejector-valves-circuit3.SEL"));
    ASSERT_TRUE(comma.contains("Tube_QMax=2,"));
    QByteArray dot = comma;
    dot.replace(',', '.');
    TCalcRecord a, b;
    ASSERT_EQ(ParseCalcRecord(comma, "comma", a), "");
    ASSERT_EQ(ParseCalcRecord(dot, "dot", b), "");
    EXPECT_DOUBLE_EQ(a.Tube_QMax, b.Tube_QMax);
    EXPECT_DOUBLE_EQ(a.Input.Se, b.Input.Se);
    EXPECT_DOUBLE_EQ(a.Input.V, b.Input.V);
    EXPECT_EQ(a.Input.EJ_ID, b.Input.EJ_ID);
    // Written with "," the numbers carry ","; read back they are the same.
    TRecord r;
    r.SetSeparator(QLatin1Char(','));
    r.SetFloat("CalcInput.k", 0.125);
    EXPECT_EQ(r.Value("CalcInput.k"), "0,125");
    EXPECT_DOUBLE_EQ(TRecord::FromBytes(r.ToBytes())->Float("CalcInput.k"), 0.125);
}

TEST(Record, OlderEncodingsKeepTheirTexts) {
    // A record written on a Japanese system: Shift_JIS unit captions.
    QStringEncoder sjis("Shift_JIS");
    ASSERT_TRUE(sjis.isValid());
    const QByteArray japanese =
        sjis(QStringLiteral("[History]\r\nSoftName=ZELT1\r\nbtnPTCount.Caption=個\r\n"
                            "Cbgongjianzhiliang.Text=０.５\r\n"));
    auto r = TRecord::FromBytes(japanese);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Value("btnPTCount.Caption"), QStringLiteral("個"));
    // Written again as it was while unchanged, as UTF-8 once changed.
    EXPECT_TRUE(
        r->ToBytes().contains(QByteArray(sjis(QStringLiteral("\r\nbtnPTCount.Caption=個\r\n")))));
    r->Set("btnPTCount.Caption", QStringLiteral("個"));
    EXPECT_TRUE(
        r->ToBytes().contains(QByteArray(sjis(QStringLiteral("\r\nbtnPTCount.Caption=個\r\n")))));
    r->Set("btnPTCount.Caption", QStringLiteral("個数"));
    EXPECT_TRUE(r->ToBytes().contains(QStringLiteral("\r\nbtnPTCount.Caption=個数\r\n").toUtf8()));
    // A Western one in Windows-1252 (that is no Shift_JIS).
    r = TRecord::FromBytes("[History]\r\nSoftName=ZELT1\r\nEdtPTsel.Text=Ventouse caf\xe9\r\n");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Value("EdtPTsel.Text"), QStringLiteral("Ventouse café"));
}

// One line in another code page does not change how the others read, and lines not changed
// are written back byte for byte.
TEST(Record, EachLineIsDecodedOnItsOwn) {
    QStringEncoder sjis("Shift_JIS");
    ASSERT_TRUE(sjis.isValid());
    const QByteArray currency = "Energy.Currency=\x80";  // a euro sign in Windows-1252
    const QByteArray name = "CalcInput.PT_Name=" + QByteArray(sjis(QStringLiteral("吸着パッド")));
    const QByteArray extra = "Foreign.Note=caf\xe9";
    const QByteArray bytes = "[History]\r\nSoftName=ZELT1\r\n" + currency + "\r\n" + name +
                             "\r\nbtnTubeRongji_calc.Caption=dm\xc2\xb3\r\n" + extra + "\r\n";
    auto r = TRecord::FromBytes(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Value("btnTubeRongji_calc.Caption"), QStringLiteral("dm³"));
    EXPECT_EQ(r->Value("Energy.Currency"), QStringLiteral("€"));
    EXPECT_EQ(r->Value("CalcInput.PT_Name"), QStringLiteral("吸着パッド"));
    EXPECT_EQ(r->ExtraLines(), QStringList{QStringLiteral("Foreign.Note=café")});

    const QByteArray again = r->ToBytes();
    for (const QByteArray& line :
         {currency, name, extra, QByteArray("btnTubeRongji_calc.Caption=dm\xc2\xb3")})
        EXPECT_TRUE(again.contains("\r\n" + line + "\r\n")) << line.toStdString();
    EXPECT_FALSE(again.contains("\xc3\x82")) << "dm³ garbled";
    // Read again, the same; and carried into a record written anew, still the same bytes.
    EXPECT_EQ(TRecord::FromBytes(again)->ToBytes(), again);
    TRecord carried;
    carried.CarryFrom(*r, false);  // the selection's entries come along into a calculation
    EXPECT_TRUE(carried.ToBytes().contains("\r\n" + extra + "\r\n"));
    // A changed value is written as UTF-8.
    r->Set("Energy.Currency", QStringLiteral("€"));
    EXPECT_TRUE(r->ToBytes().contains("\r\n" + currency + "\r\n"));
    r->Set("Energy.Currency", QStringLiteral("EUR €"));
    EXPECT_TRUE(r->ToBytes().contains("\r\nEnergy.Currency=EUR \xe2\x82\xac\r\n"));
}

TEST(Record, TheNameASaveTakes) {
    test::TTempProgramFolder folder;
    const QString dir = folder.Path();
    ASSERT_TRUE(folder.Write("old.SEL", "x"));
    struct Case {
        QString chosen;
        bool select;
        QString file;
        bool ask;
    } cases[] = {
        {dir + "abc.SEL", true, dir + "abc.SEL", false},
        {dir + "abc", true, dir + "abc.SEL", false},
        {dir + "abc.sel", true, dir + "abc.sel.SEL", false},
        {dir + "abc.SEL", false, dir + "abc.SEL.CAL", false},
        {dir + "old.SEL", true, dir + "old.SEL", true},
        {dir + "old", true, dir + "old.SEL", true},
        {".SEL", true, ".SEL.SEL", false},  // not longer than the extension: never asked
    };
    for (const Case& c : cases) {
        bool ask = false;
        EXPECT_EQ(RecordSaveName(c.chosen, c.select, &ask), c.file) << c.chosen.toStdString();
        EXPECT_EQ(ask, c.ask) << c.chosen.toStdString();
    }
}

}  // namespace
