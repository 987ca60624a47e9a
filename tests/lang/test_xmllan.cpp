#include "lang/UXMLLan.h"
#include "support/ZeltTestSupport.h"

#include <QDataStream>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using zelt::test::WriteFile;

namespace {

const QByteArray kFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Language>
  <Forms FontName="Noto Sans" CharSet="128">
    <FrmMainShell>
      <Item ItemName="skbNew.Caption" value="New"/>
      <Item ItemName="skbnew.Caption" value="lower"/>
      <Item ItemName="skbNew.Caption" value="second"/>
      <Item ItemName="skbNew.Hint" value=""/>
    </FrmMainShell>
    <FrmMainShell><Item ItemName="skbNew.Caption" value="other window"/></FrmMainShell>
  </Forms>
  <Messages>
    <MSGONE>plain text</MSGONE>
    <MSGELEMENT><Line>inside</Line></MSGELEMENT>
    <MSGLINES><L>A</L><L>B</L><L>C</L></MSGLINES>
    <MSGMIXED>text<L>child</L></MSGMIXED>
    <MSGEMPTY/>
    <MSGONE>second</MSGONE>
  </Messages>
  <Named>
    <SERIES>
      <SERIES_Name1>Flat pad</SERIES_Name1>
      <SERIES_Note1><L>line one</L><L>line two</L></SERIES_Note1>
      <SERIES_Note2/>
    </SERIES>
    <UnitCategory>
      <UnitName111>first</UnitName111>
      <UnitName111>second</UnitName111>
    </UnitCategory>
  </Named>
  <Ignored><MSGONE>never</MSGONE></Ignored>
</Language>
)";

class XMLLanTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(Path("English.xml"), kFile);
        // The tables' cache goes to a folder of the test's own, empty at the start.
        FOldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", Path("cache").toUtf8());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", FOldCache); }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QStringList CacheFiles() const {
        QStringList files;
        for (QDirIterator it(Path("cache"), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            files << it.next();
        return files;
    }
    QTemporaryDir dir;
    QByteArray FOldCache;
};

// Every kind of answer of a manager, to compare two of them.
QStringList Answers(const TXMLLan& lan) {
    QStringList a{lan.Loaded() ? "loaded" : "not loaded", lan.FontName(),
                  QString::number(lan.CharSet().value_or(-1))};
    for (const char* key : {"skbNew.Caption", "skbnew.Caption", "skbNew.Hint", "none"})
        a << lan.FindItemText("FrmMainShell", key).value_or("<none>")
          << QString::number(lan.FindFormItem(0, key));
    for (const char* key : {"MSGONE", "MSGELEMENT", "MSGLINES", "MSGMIXED", "MSGEMPTY", "MSGNONE"})
        a << lan.GetMessageText(key);
    for (const char* name : {"FrmMainShell", "MSGONE", "SERIES", "UnitCategory", "Ignored"})
        for (int section = 0; section < 3; ++section)
            a << QString::number(lan.FindSectionChild(name, section));
    for (const char* code : {"1", "2", "9"}) {
        QStringList list{"kept"};
        a << lan.GetNamedText("SERIES", code, "SERIES_Name")
          << (lan.GetNamedList("SERIES", code, list, "SERIES_Note") ? "found" : "none") << list;
    }
    a << lan.GetNamedText("UnitCategory", "111", "UnitName");
    return a;
}

TEST_F(XMLLanTest, WindowItemsMatchExactlyAndTheFirstWins) {
    const TXMLLan lan(Path("English.xml"));
    ASSERT_TRUE(lan.Loaded());
    EXPECT_EQ(lan.GetItemText("FrmMainShell", "skbNew.Caption"), "New");
    EXPECT_EQ(lan.GetItemText("FrmMainShell", "skbnew.Caption"), "lower");
    EXPECT_EQ(lan.GetItemText("FrmMainShell", "SKBNEW.Caption"), "");
    EXPECT_EQ(lan.GetItemText("frmMainShell", "skbNew.Caption"), "");
    EXPECT_EQ(lan.GetItemText("FrmMainShell", "skbNew.Hint"), "");
    EXPECT_TRUE(lan.FindItemText("FrmMainShell", "skbNew.Hint").has_value());
    EXPECT_FALSE(lan.FindItemText("FrmMainShell", "none").has_value());
    EXPECT_EQ(lan.FindSectionChild("FrmMainShell", 0), 0);
    EXPECT_EQ(lan.FindFormItem(0, "skbNew.Caption"), 0);
    EXPECT_EQ(lan.FindFormItem(0, "skbNew.Hint"), 3);
    EXPECT_EQ(lan.FontName(), "Noto Sans");
    EXPECT_EQ(lan.CharSet(), 128);
}

TEST_F(XMLLanTest, MessageTextsJoinChildrenWithALoneCarriageReturn) {
    const TXMLLan lan(Path("English.xml"));
    struct Case {
        const char* key;
        QString text;
    } cases[] = {
        {"MSGONE", "plain text"},
        {"MSGELEMENT", "inside"},
        {"MSGLINES", QString("A") + QChar(13) + "B" + QChar(13) + "C"},
        {"MSGMIXED", QString("text") + QChar(13) + "child"},
        {"MSGEMPTY", ""},
        {"MSGNONE", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lan.GetMessageText(c.key), c.text) << c.key;
}

TEST_F(XMLLanTest, MessagesAroundAValueUseTheWholeSentenceWhereThereIsOne) {
    // Without the whole sentences, the design's pieces glued together.
    const QByteArray glued = R"(<?xml version="1.0"?><L><F/><M>
        <MSG0017>Out of range: </MSG0017><MSG0014>. Enter another.</MSG0014>
        <MSGConvertError> is no number.</MSGConvertError></M><N/></L>)";
    WriteFile(Path("Glued.xml"), glued);
    const TXMLLan old(Path("Glued.xml"));
    EXPECT_EQ(old.ComposeMessage("MSG0017", "", "[0~10]kg", "MSG0014"),
              "Out of range: [0~10]kg. Enter another.");
    EXPECT_EQ(old.ComposeMessage("MSGConvertError", "abc", ""), "abc is no number.");
    // With them, the translator's word order.
    WriteFile(Path("Whole.xml"),
              QByteArray(glued).replace("</M>",
                                        "<MSGOUTOFRANGE>Allowed is %1 only.</MSGOUTOFRANGE>"
                                        "<MSGNOTANUMBER>\"%1\" is no number.</MSGNOTANUMBER>"
                                        "<MSGSORTNOOUTOFRANGE>Sort %1.</MSGSORTNOOUTOFRANGE>"
                                        "</M>"));
    const TXMLLan lan(Path("Whole.xml"));
    EXPECT_EQ(lan.ComposeMessage("MSG0017", "", "[0~10]kg", "MSG0014"),
              "Allowed is [0~10]kg only.");
    EXPECT_EQ(lan.ComposeMessage("MSGConvertError", "abc", ""), "\"abc\" is no number.");
    EXPECT_EQ(lan.ComposeMessage("MSG0021", "", "1-10000"), "Sort 1-10000.");
    EXPECT_EQ(lan.ComposeMessage("MSG0014", "x", "y"), "x. Enter another.y");  // no sentence
}

TEST_F(XMLLanTest, NamedTextsAndLists) {
    const TXMLLan lan(Path("English.xml"));
    EXPECT_EQ(lan.GetNamedText("SERIES", "1", "SERIES_Name"), "Flat pad");
    EXPECT_EQ(lan.GetNamedText("SERIES", "9", "SERIES_Name"), "");
    EXPECT_EQ(lan.GetNamedText("NoGroup", "1", "SERIES_Name"), "");
    // Codes are joined without a separator: 1 & 11 and 11 & 1 share the first entry.
    EXPECT_EQ(
        lan.GetNamedText("UnitCategory", QString::number(1) + QString::number(11), "UnitName"),
        "first");
    EXPECT_EQ(
        lan.GetNamedText("UnitCategory", QString::number(11) + QString::number(1), "UnitName"),
        "first");

    QStringList list{"kept"};
    EXPECT_FALSE(lan.GetNamedList("SERIES", "7", list, "SERIES_Note"));
    EXPECT_EQ(list, QStringList{"kept"});
    EXPECT_FALSE(lan.GetNamedList("Nope", "1", list, "SERIES_Note"));
    EXPECT_TRUE(lan.GetNamedList("SERIES", "1", list, "SERIES_Note"));
    EXPECT_EQ(list, (QStringList{"line one", "line two"}));
    EXPECT_TRUE(lan.GetNamedList("SERIES", "2", list, "SERIES_Note"));
    EXPECT_TRUE(list.isEmpty());
}

// The second load of the same content is answered from the cache of the first, alike in every
// answer; a cache that is damaged or belongs to other content is never believed.
TEST_F(XMLLanTest, TheCachedTablesAnswerAsTheFile) {
    const QStringList fromFile = Answers(TXMLLan(Path("English.xml")));
    ASSERT_EQ(fromFile.first(), "loaded");
    ASSERT_EQ(CacheFiles().size(), 1);
    const QString cache = CacheFiles().first();
    WriteFile(Path("Copy.xml"), kFile);
    EXPECT_EQ(Answers(TXMLLan(Path("Copy.xml"))), fromFile);
    EXPECT_EQ(CacheFiles().size(), 1);
    // It is the cache that answers: a text changed there comes out changed (the value "New" as
    // the stream holds it, its length in bytes and then UTF-16, apart from the keys it is part
    // of).
    QByteArray tables = test::ReadFile(cache);
    const QByteArray New("\0\0\0\6\0N\0e\0w", 10);
    ASSERT_TRUE(tables.contains(New));
    ASSERT_TRUE(QFile::remove(cache));
    WriteFile(cache, QByteArray(tables).replace(New, QByteArray("\0\0\0\6\0N\0e\0u", 10)));
    EXPECT_EQ(TXMLLan(Path("Copy.xml")).GetItemText("FrmMainShell", "skbNew.Caption"), "Neu");
    ASSERT_TRUE(QFile::remove(cache));
    WriteFile(cache, tables);

    // A damaged cache is passed by, and written anew.
    for (const QByteArray& damage :
         {QByteArray(), QByteArray("ZLAN"), test::ReadFile(cache).left(40),
          test::ReadFile(cache) + "more"}) {
        ASSERT_TRUE(QFile::remove(cache));
        WriteFile(cache, damage);
        EXPECT_EQ(Answers(TXMLLan(Path("English.xml"))), fromFile) << damage.size();
        EXPECT_EQ(Answers(TXMLLan(Path("English.xml"))), fromFile) << damage.size();
    }

    // Other content, other answers; a malformed file leaves no cache.
    QByteArray changed = kFile;
    changed.replace("value=\"New\"", "value=\"Changed\"");
    WriteFile(Path("English.xml"), changed);
    EXPECT_EQ(TXMLLan(Path("English.xml")).GetItemText("FrmMainShell", "skbNew.Caption"),
              "Changed");
    EXPECT_EQ(CacheFiles().size(), 2);
    WriteFile(Path("English.xml"), QByteArray(kFile).replace("</Language>", ""));
    EXPECT_FALSE(TXMLLan(Path("English.xml")).Loaded());
    EXPECT_EQ(CacheFiles().size(), 2);
}

// The cache as the program writes it: one window "FrmX" with one item "Item" at `itemPos`,
// a message "MSGA" at `messagePos`; or, with `damagedCount`, the window's texts cut off after
// a count of that many.
QByteArray CacheBytes(int itemPos, int messagePos, quint32 damagedCount = 0) {
    QByteArray bytes;
    QDataStream d(&bytes, QIODevice::WriteOnly);
    d.setVersion(QDataStream::Qt_6_4);
    d << quint32(0x5a4c414e) << quint32(1) << QString("Noto Sans") << false << QString();
    d << true << 1 << QHash<QString, int>{{"FrmX", 0}};
    d << true << 1 << QHash<QString, int>{{"MSGA", messagePos}};
    d << false << 0 << QHash<QString, int>{};
    d << qint32(1) << QHash<QString, int>{{"Item", itemPos}};
    if (damagedCount) {
        d << damagedCount;
        return bytes;
    }
    d << QVector<QString>{"value"};
    d << QVector<QString>{"message"} << qint32(0);
    return bytes;
}

// A cache file is anybody's to edit: one whose positions lie outside its tables is not read.
TEST(XMLLanCache, PositionsOutsideTheirTablesAreRefused) {
    TXMLLan lan(QString{});
    ASSERT_TRUE(lan.LoadCachedTables(CacheBytes(0, 0)));
    EXPECT_EQ(lan.GetItemText("FrmX", "Item"), "value");
    EXPECT_EQ(lan.GetMessageText("MSGA"), "message");
    EXPECT_EQ(lan.CachedTables(), CacheBytes(0, 0));
    for (const auto& [item, message] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, 1000000}}) {
        EXPECT_FALSE(lan.LoadCachedTables(CacheBytes(item, message))) << item << ' ' << message;
        EXPECT_FALSE(lan.Loaded());
        EXPECT_EQ(lan.GetItemText("FrmX", "Item"), "");
    }
    EXPECT_FALSE(lan.LoadCachedTables(CacheBytes(0, 0).chopped(1)));
    // A damaged count is refused before room is reserved for it (4 billion texts).
    EXPECT_FALSE(lan.LoadCachedTables(CacheBytes(0, 0, 0xfffffff0u)));
}

TEST_F(XMLLanTest, SwitchingToTheSameFileDoesNotReadItAgain) {
    TXMLLan lan(Path("English.xml"));
    QByteArray changed = kFile;
    changed.replace("value=\"New\"", "value=\"Changed\"");
    WriteFile(Path("English.xml"), changed);
    lan.SwitchFile(Path("English.xml"));
    EXPECT_EQ(lan.GetItemText("FrmMainShell", "skbNew.Caption"), "New");
    WriteFile(Path("German.xml"), changed);
    lan.SwitchFile(Path("German.xml"));
    EXPECT_EQ(lan.GetItemText("FrmMainShell", "skbNew.Caption"), "Changed");
    lan.SwitchFile(Path("English.xml"));
    EXPECT_EQ(lan.GetItemText("FrmMainShell", "skbNew.Caption"), "Changed");
}

TEST_F(XMLLanTest, MissingOrMalformedFilesAnswerEmpty) {
    WriteFile(Path("Broken.xml"), "<?xml version=\"1.0\"?><Language><Forms>");
    for (const char* name : {"Missing.xml", "Broken.xml"}) {
        const TXMLLan lan(Path(name));
        EXPECT_FALSE(lan.Loaded()) << name;
        EXPECT_EQ(lan.GetItemText("FrmMainShell", "skbNew.Caption"), "");
        EXPECT_EQ(lan.GetMessageText("MSGONE"), "");
        EXPECT_EQ(lan.GetNamedText("SERIES", "1", "SERIES_Name"), "");
        QStringList list{"kept"};
        EXPECT_FALSE(lan.GetNamedList("SERIES", "1", list, "SERIES_Note"));
        EXPECT_EQ(lan.FindSectionChild("FrmMainShell", 0), -1);
        EXPECT_FALSE(lan.CharSet().has_value());
    }
    // A broken file after a good one leaves nothing of the good one behind.
    TXMLLan lan(Path("English.xml"));
    lan.SwitchFile(Path("Broken.xml"));
    EXPECT_EQ(lan.GetMessageText("MSGONE"), "");
}

// The lookup tables answer as the document's nodes would: comments, CDATA sections and
// processing instructions are child nodes, entities are resolved, blank text between elements
// is no node, prefixed names are names as written.
TEST_F(XMLLanTest, TablesAnswerAsTheDocumentsNodes) {
    WriteFile(Path("Nodes.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<Language xmlns:x="urn:x">
  <Forms FontName="F" CharSet="1"><W><I ItemName="a" value="v &amp; w"/></W></Forms>
  <Messages>
    <COMMENT>a<!--c-->b</COMMENT>
    <CDATA>x<![CDATA[ y ]]>z</CDATA>
    <ENT>A &amp; B &#65;</ENT>
    <x:PFX>prefixed</x:PFX>
    <PI>p<?pi data?>q</PI>
    <NEST><L>one <b>bold</b> end</L> <L> </L></NEST>
    <SPACE>  padded  </SPACE>
    <WSCDATA><L>a</L><![CDATA[  ]]></WSCDATA>
  </Messages>
  <Named><G><COMMENT>a<!--c-->b</COMMENT><NEST><L>one <b>bold</b> end</L> <L> </L></NEST><CDATA>x<![CDATA[ y ]]>z</CDATA></G></Named>
</Language>
)");
    const TXMLLan lan(Path("Nodes.xml"));
    ASSERT_TRUE(lan.Loaded());
    const QString cr(QChar(13));
    const struct {
        const char* key;
        QString message;
    } messages[] = {
        {"COMMENT", "a" + cr + "c" + cr + "b"},
        {"CDATA", "x" + cr + " y " + cr + "z"},
        {"ENT", "A & B A"},
        {"x:PFX", "prefixed"},
        {"PFX", ""},
        {"PI", "p" + cr + "data" + cr + "q"},
        {"NEST", "one bold end" + cr},
        {"SPACE", "  padded  "},
        {"WSCDATA", "a" + cr + "  "},
    };
    for (const auto& m : messages) EXPECT_EQ(lan.GetMessageText(m.key), m.message) << m.key;
    EXPECT_EQ(lan.GetItemText("W", "a"), "v & w");
    EXPECT_EQ(lan.GetNamedText("G", "COMMENT", ""), "ab");
    EXPECT_EQ(lan.GetNamedText("G", "NEST", ""), "one bold end");
    EXPECT_EQ(lan.GetNamedText("G", "CDATA", ""), "x y z");
    QStringList list;
    ASSERT_TRUE(lan.GetNamedList("G", "NEST", list, ""));
    EXPECT_EQ(list, (QStringList{"one bold end", ""}));
    ASSERT_TRUE(lan.GetNamedList("G", "COMMENT", list, ""));
    EXPECT_EQ(list, (QStringList{"a", "c", "b"}));
}

// A language file beyond any real one is refused unread, rather than held in memory whole.
TEST_F(XMLLanTest, AnOversizedFileIsRefused) {
    QByteArray big = "<?xml version=\"1.0\"?><Language><Forms/><Messages>";
    const QByteArray message = "<MSG>" + QByteArray(1000, 'x') + "</MSG>\n";
    while (big.size() <= TXMLLan::MaxFileSize) big += message;
    big += "</Messages><Named/></Language>\n";
    WriteFile(Path("Big.xml"), big);
    const TXMLLan lan(Path("Big.xml"));
    EXPECT_FALSE(lan.Loaded());
    EXPECT_EQ(lan.GetMessageText("MSG"), "");
    // Just below the limit, the same content loads.
    big.resize(TXMLLan::MaxFileSize / 2);
    big.truncate(big.lastIndexOf("<MSG>"));
    big += "</Messages><Named/></Language>\n";
    WriteFile(Path("Half.xml"), big);
    EXPECT_TRUE(TXMLLan(Path("Half.xml")).Loaded());
}

TEST(FormatMessageNumber, PutsInTheOneNumberAndNothingElse) {
    const struct {
        const char* format;
        const char* shown;
    } cases[] = {
        {"greater than %.3f dm³/(s·bar).", "greater than 0.471 dm³/(s·bar)."},
        {"100 %% sure: %.1f", "100 % sure: 0.5"},
        {"%5.2e and %.3f", "4.71e-01 and %.3f"},  // only the first conversion takes the number
        {"%s %d %.3f", "%s %d 0.471"},            // what is no number conversion stays text
        {"ends in %", "ends in %"},
        {"no conversion", "no conversion"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMessageNumber(QString::fromUtf8(c.format), 0.4712),
                  QString::fromUtf8(c.shown))
            << c.format;
}

}  // namespace
