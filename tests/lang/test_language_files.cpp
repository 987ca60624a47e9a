// The ten language files of the program folder: each loads, carries the keys the program looks
// up and the named texts the catalogue needs, and is a translation rather than a copy.

#include "app/UBaseClass.h"
#include "catalogue/UDMComm.h"
#include "lang/ULanguageKeys.h"
#include "lang/UXMLLan.h"
#include "support/ZeltTestSupport.h"

#include <QDomDocument>
#include <QSet>

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <span>
#include <string>
#include <vector>

using namespace zelt;

namespace {

// The font name and character set a language file must declare.
struct TFontCase {
    const char* Language;
    const char* FontName;
    int CharSet;
};

// In the order of the language table.
constexpr TFontCase kFonts[] = {
    {"Japanese", "Noto Sans CJK JP", 128},
    {"Chinese", "Noto Sans CJK SC", 134},
    {"Korean", "Noto Sans CJK KR", 129},
    {"English", "Noto Sans", 0},
    {"Spanish", "Noto Sans", 0},
    {"French", "Noto Sans", 0},
    {"German", "Noto Sans", 0},
    {"Italian", "Noto Sans", 0},
    {"Portuguese", "Noto Sans", 0},
    {"Russian", "Noto Sans", 204},
};

// The language file as copied into the built program folder.
QString LanguageFile(const QString& language) {
    return test::BuiltProgramDir() + QStringLiteral("Language/") + language +
           QStringLiteral(".xml");
}

// Names in kLanguages order, so these tests cover the languages the table lists, not whatever the
// folder holds.
std::vector<QString> Languages() {
    std::vector<QString> names;
    for (const TLanguageInfo& l : kLanguages) names.push_back(QString::fromUtf8(l.Name));
    return names;
}

// Every key a file offers: "window/item", message keys, "group/entry".
struct TKeySets {
    QSet<QString> Items;
    QSet<QString> Messages;
    QSet<QString> Named;
};

// Reads the three sections by position, not by tag: the root's first child holds windows, the next
// sibling messages, the one after that named texts. Keys are "window/ItemName attribute", message
// tag names, and "group/entry tag". A file that does not parse adds a failure and returns empty
// sets.
TKeySets ReadKeys(const QString& file) {
    TKeySets keys;
    QDomDocument doc;
    const QByteArray bytes = test::ReadFile(file);
    if (!doc.setContent(bytes)) {
        ADD_FAILURE() << file.toStdString() << " does not parse";
        return keys;
    }
    // If a section is absent, the null element has no children, so its set stays empty.
    const QDomElement windows = doc.documentElement().firstChildElement();
    const QDomElement messages = windows.nextSiblingElement();
    const QDomElement named = messages.nextSiblingElement();
    for (QDomElement w = windows.firstChildElement(); !w.isNull(); w = w.nextSiblingElement())
        for (QDomElement i = w.firstChildElement(); !i.isNull(); i = i.nextSiblingElement())
            keys.Items << w.tagName() + QLatin1Char('/') + i.attribute(QStringLiteral("ItemName"));
    for (QDomElement m = messages.firstChildElement(); !m.isNull(); m = m.nextSiblingElement())
        keys.Messages << m.tagName();
    for (QDomElement g = named.firstChildElement(); !g.isNull(); g = g.nextSiblingElement())
        for (QDomElement e = g.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            keys.Named << g.tagName() + QLatin1Char('/') + e.tagName();
    return keys;
}

// Sorted, so a failure message lists keys in the same order on every run.
std::string Describe(const QSet<QString>& keys) {
    QStringList list(keys.begin(), keys.end());
    list.sort();
    return list.join(QStringLiteral(", ")).toStdString();
}

}  // namespace

TEST(LanguageFiles, EveryFileLoadsWithItsFontAndGivesEveryRegistryKey) {
    // kFonts must match kLanguages entry by entry: equal counts here, equal names for each entry
    // below.
    ASSERT_EQ(std::size(kFonts), kLanguages.size());
    for (size_t l = 0; l < std::size(kFonts); ++l) {
        const TFontCase& c = kFonts[l];
        SCOPED_TRACE(c.Language);
        ASSERT_STREQ(c.Language, kLanguages[l].Name);
        const QString file = LanguageFile(QString::fromUtf8(c.Language));

        // The declaration first, then the root element at once: no comment or doctype between.
        const QByteArray bytes = test::ReadFile(file);
        ASSERT_TRUE(bytes.startsWith("<?xml "))
            << "no XML declaration at the start of " << file.toStdString();
        // Skips past "?>"; if it were missing, indexOf gives -1, the cut falls at position 1, and
        // the remainder starts with '?', so the check below fails.
        const QByteArray afterDeclaration = bytes.mid(bytes.indexOf("?>") + 2).trimmed();
        ASSERT_FALSE(afterDeclaration.isEmpty());
        // A letter right after '<' rules out a comment, a doctype or another processing
        // instruction before the root.
        EXPECT_TRUE(afterDeclaration.startsWith('<') && std::isalpha(uchar(afterDeclaration.at(1))))
            << "the root element must follow the declaration";

        TXMLLan lan(file);
        ASSERT_TRUE(lan.Loaded());
        EXPECT_EQ(lan.FontName(), QString::fromUtf8(c.FontName));
        // The character set must be present, not only equal.
        EXPECT_EQ(lan.CharSet(), std::optional<int>(c.CharSet));

        // Every message the program looks up must have text that is not blank.
        for (const char* key : LanguageMessageKeys) {
            const QString text = lan.GetMessageText(QString::fromUtf8(key));
            EXPECT_FALSE(text.trimmed().isEmpty()) << key;
            // Lines of a message are joined with a carriage return alone.
            EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << key;
        }
        // Window items and settings items are checked the same way.
        for (const std::span<const TLanguageItemKey> keys :
             {std::span<const TLanguageItemKey>(LanguageItemKeys),
              std::span<const TLanguageItemKey>(SettingsItemKeys)})
            for (const TLanguageItemKey& k : keys)
                EXPECT_FALSE(lan.GetItemText(QString::fromUtf8(k.Window), QString::fromUtf8(k.Item))
                                 .trimmed()
                                 .isEmpty())
                    << k.Window << " " << k.Item;
    }
}

// Each section is compared both ways with English: keys English has and the file lacks, and keys
// the file has that English lacks. English itself is in the list and compares with itself.
TEST(LanguageFiles, EveryFileOffersTheKeysOfEnglish) {
    const TKeySets english = ReadKeys(LanguageFile(QStringLiteral("English")));
    ASSERT_FALSE(english.Items.isEmpty());
    ASSERT_FALSE(english.Messages.isEmpty());
    ASSERT_FALSE(english.Named.isEmpty());
    for (const QString& language : Languages()) {
        SCOPED_TRACE(language.toStdString());
        const TKeySets keys = ReadKeys(LanguageFile(language));
        const struct {
            const char* Section;
            const QSet<QString>& Mine;
            const QSet<QString>& Reference;
        } sections[] = {{"window items", keys.Items, english.Items},
                        {"messages", keys.Messages, english.Messages},
                        {"named texts", keys.Named, english.Named}};
        for (const auto& s : sections) {
            // QSet's minus is the set difference.
            EXPECT_TRUE((s.Reference - s.Mine).isEmpty())
                << s.Section << " missing: " << Describe(s.Reference - s.Mine);
            EXPECT_TRUE((s.Mine - s.Reference).isEmpty())
                << s.Section << " not in English: " << Describe(s.Mine - s.Reference);
        }
    }
}

// Collects every code the catalogue uses and requires each language file to have the named texts
// for it.
TEST(LanguageFiles, EveryCatalogueCodeHasItsNamedTexts) {
    TDMComm db;
    ASSERT_TRUE(db.ConnectTo(test::BuiltCatalogue())) << db.LastError.toStdString();

    // Series: a name and a note of two to four lines; vacuum units also their "_2" variant.
    QStringList seriesCodes;
    TDataPacket rows;
    ASSERT_TRUE(db.FetchDataPacket(QStringLiteral("SELECT ID FROM SERIES ORDER BY ID"), rows));
    for (rows.First(); !rows.Eof(); rows.Next())
        seriesCodes << rows.FieldByName(QStringLiteral("ID")).AsString();
    // At least 24 series are expected in the catalogue.
    ASSERT_GE(seriesCodes.size(), 24);
    ASSERT_TRUE(db.FetchDataPacket(
        QStringLiteral("SELECT DISTINCT S.ID AS ID FROM SERIES AS S, M_EJ AS E "
                       "WHERE S.SERIESID = E.SERIESID AND E.System_Cat = 2 ORDER BY S.ID"),
        rows));
    ASSERT_FALSE(rows.IsEmpty()) << "the catalogue has no vacuum unit series";
    // Series that have M_EJ rows with System_Cat 2 are added a second time, with "_2" appended.
    for (rows.First(); !rows.Eof(); rows.Next())
        seriesCodes << rows.FieldByName(QStringLiteral("ID")).AsString() + QStringLiteral("_2");

    // Units: category and unit written one after the other.
    QStringList unitCodes;
    ASSERT_TRUE(db.FetchDataPacket(
        QStringLiteral("SELECT UnitCategoryId, SubUnitCategoryId FROM UnitCategory"), rows));
    for (rows.First(); !rows.Eof(); rows.Next())
        unitCodes << rows.FieldByName(QStringLiteral("UnitCategoryId")).AsString() +
                         rows.FieldByName(QStringLiteral("SubUnitCategoryId")).AsString();
    ASSERT_FALSE(unitCodes.isEmpty());

    // Input items: model and item.
    QStringList itemCodes;
    ASSERT_TRUE(
        db.FetchDataPacket(QStringLiteral("SELECT ModelID, ItemID FROM ModelDetail"), rows));
    for (rows.First(); !rows.Eof(); rows.Next())
        itemCodes << rows.FieldByName(QStringLiteral("ModelID")).AsString() +
                         rows.FieldByName(QStringLiteral("ItemID")).AsString();
    ASSERT_FALSE(itemCodes.isEmpty());

    const QString series = QStringLiteral("SERIES");
    const QString units = QStringLiteral("UnitCategory");
    for (const QString& language : Languages()) {
        SCOPED_TRACE(language.toStdString());
        TXMLLan lan(LanguageFile(language));
        ASSERT_TRUE(lan.Loaded());
        for (const QString& code : seriesCodes) {
            EXPECT_FALSE(
                lan.GetNamedText(series, code, QStringLiteral("SERIES_Name")).trimmed().isEmpty())
                << "SERIES_Name" << code.toStdString();
            QStringList note;
            // The note must exist as a list, then have two to four lines, none of them blank.
            EXPECT_TRUE(lan.GetNamedList(series, code, note, QStringLiteral("SERIES_Note")))
                << "SERIES_Note" << code.toStdString();
            EXPECT_TRUE(note.size() >= 2 && note.size() <= 4)
                << "SERIES_Note" << code.toStdString();
            for (const QString& line : note)
                EXPECT_FALSE(line.trimmed().isEmpty()) << "SERIES_Note" << code.toStdString();
        }
        for (const QString& code : unitCodes)
            for (const char* prefix : {"UnitName", "UnitNameExt"})
                EXPECT_FALSE(
                    lan.GetNamedText(units, code, QString::fromUtf8(prefix)).trimmed().isEmpty())
                    << prefix << code.toStdString();
        for (const QString& code : itemCodes)
            EXPECT_FALSE(
                lan.GetNamedText(QStringLiteral("ModelDetail"), code, QStringLiteral("ItemName"))
                    .trimmed()
                    .isEmpty())
                << "ItemName" << code.toStdString();
    }
}

// No more than a tenth of the messages may equal English. With 200 keys, up to 20 may match.
TEST(LanguageFiles, OtherLanguagesTranslateTheMessages) {
    // A few short words may match English ("OK", "No"); a copied file would match nearly all.
    const TXMLLan english(LanguageFile(QStringLiteral("English")));
    ASSERT_TRUE(english.Loaded());
    const int total = int(std::size(LanguageMessageKeys));
    for (const QString& language : Languages()) {
        if (language == QLatin1String("English")) continue;
        SCOPED_TRACE(language.toStdString());
        const TXMLLan lan(LanguageFile(language));
        QStringList same;
        for (const char* key : LanguageMessageKeys)
            if (lan.GetMessageText(QString::fromUtf8(key)) ==
                english.GetMessageText(QString::fromUtf8(key)))
                same << QString::fromUtf8(key);
        // Multiplying rather than dividing keeps the comparison in integers.
        EXPECT_LE(same.size() * 10, total)
            << "same text as English: " << same.join(QStringLiteral(", ")).toStdString();
    }
}

// Each format message must hold exactly one conversion, %.3f, apart from literal "%%". Printing
// 0.4712 with it must show "0.471".
TEST(LanguageFiles, FormatMessagesTakeOneDouble) {
    for (const QString& language : Languages()) {
        SCOPED_TRACE(language.toStdString());
        const TXMLLan lan(LanguageFile(language));
        for (const char* key : LanguageFormatKeys) {
            const QString format = lan.GetMessageText(QString::fromUtf8(key));
            // Exactly one conversion, and it is the one the caller passes a double to.
            QString directives = format;
            // Literal percent signs are removed first, so "Safety %.3f %%" leaves a single '%'.
            directives.remove(QStringLiteral("%%"));
            ASSERT_EQ(directives.count(QLatin1Char('%')), 1) << key;
            ASSERT_TRUE(directives.contains(QStringLiteral("%.3f"))) << key;
            // The text is used as a printf format with one double, which matches the one
            // conversion checked above.
            const QString shown = QString::asprintf(format.toUtf8().constData(), 0.4712);
            EXPECT_TRUE(shown.contains(QStringLiteral("0.471")))
                << key << ": " << shown.toStdString();
        }
    }
}

// Each argument message must have markers %1 to %n for its n arguments and no %(n+1). Filling them
// one by one with QString::arg, which replaces the lowest-numbered marker left, must leave every
// "<a>" in the text.
TEST(LanguageFiles, NumberedArgumentsArePresent) {
    for (const QString& language : Languages()) {
        SCOPED_TRACE(language.toStdString());
        const TXMLLan lan(LanguageFile(language));
        for (const TLanguageArgumentKey& k : LanguageArgumentKeys) {
            const QString text = lan.GetMessageText(QString::fromUtf8(k.Key));
            for (int a = 1; a <= k.Arguments; ++a)
                EXPECT_TRUE(text.contains(QLatin1Char('%') + QString::number(a)))
                    << k.Key << " %" << a;
            EXPECT_FALSE(text.contains(QLatin1Char('%') + QString::number(k.Arguments + 1)))
                << k.Key;
            QString shown = text;
            // "%1 of %2" becomes "<1> of <2>"; a marker that arg could not fill would leave its
            // "<a>" missing.
            for (int a = 1; a <= k.Arguments; ++a) shown = shown.arg(QStringLiteral("<%1>").arg(a));
            for (int a = 1; a <= k.Arguments; ++a)
                EXPECT_TRUE(shown.contains(QStringLiteral("<%1>").arg(a))) << k.Key << " " << a;
        }
    }
}
