// The help pages: the generator's checks on small sources, and the pages the build wrote for
// the ten languages (every topic a window opens, links and pictures that resolve, control
// names exactly as the language file has them, translations complete).

#include "app/UHelpTopics.h"
#include "lang/UHelpPages.h"
#include "lang/UXMLLan.h"
#include "support/ZeltTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

// ---------------------------------------------------------------------------------------------
// The generator on a small topic.

const QByteArray kTopic = R"(<topic id="t">
  <title t="title">Pads</title>
  <body>
    <p t="intro">Press <ctl key="FrmA/BtnNext.Caption"/> to go on.</p>
    <table><tr><td t="cell">Mass</td><td><code>m · g</code></td></tr></table>
    <p t="warn">See <msg key="MSGLEAK"/> &amp; more.</p>
    <img src="img/circuit.png" alt=""/>
  </body>
</topic>)";

// Builds the smallest language file the generator needs: window FrmA with BtnNext.Caption set to
// next and BtnBack.Caption fixed as "Back", message MSGLEAK set to leak, and no named texts. Both
// arguments go into the XML as they are, so callers pass them already escaped ("&amp;" for "&").
QByteArray Language(const char* next, const char* leak) {
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><L><Windows><FrmA>)") +
           R"(<Item ItemName="BtnNext.Caption" value=")" + next + R"("/>)" +
           R"(<Item ItemName="BtnBack.Caption" value="Back"/>)" +
           R"(</FrmA></Windows><Messages><MSGLEAK>)" + leak +
           R"(</MSGLEAK></Messages><NamedTexts/></L>)";
}

// One translation fed to the generator. With Error set, an error containing it and an empty page
// are expected; otherwise no errors, a page containing PageHas, and warnings containing Warning,
// or no warnings when Warning is nullptr.
struct TGenCase {
    const char* Name;
    const char* Translation;  // nullptr: no translation file
    const char* Error;        // part of an error expected, or nullptr
    const char* Warning;      // part of a warning expected, or nullptr
    const char* PageHas;      // part of the page, when it is written
};

// The cases run against kTopic in this order, and the first one is reused at the end of the test.
// "complete" expects the German caption "&Weiter && los" to show as "Weiter & los", which is
// HTML-escaped to "Weiter &amp; los"; the untranslated case expects "&Next" to show as "Next".
const TGenCase kGenCases[] = {
    {"complete",
     R"(<translation topic="t"><t id="title">Sauger</t><t id="intro">Mit <ctl
        key="FrmA/BtnNext.Caption"/> weiter.</t><t id="cell">Masse</t><t id="warn"><msg
        key="MSGLEAK"/> beachten.</t></translation>)",
     nullptr, nullptr,
     "<h1>Sauger</h1>\n<p>Mit <span class=\"ctl\">Weiter &amp; los</span> weiter.</p>"},
    {"no translation: English page with English names", nullptr, nullptr, "no translation yet",
     "<p>Press <span class=\"ctl\">Next</span> to go on.</p>"},
    {"missing segment: English for it",
     R"(<translation topic="t"><t id="title">Sauger</t><t id="intro">Mit <ctl
        key="FrmA/BtnNext.Caption"/>.</t><t id="warn"><msg key="MSGLEAK"/></t></translation>)",
     nullptr, "English for segment(s) cell", "<td>Mass</td>"},
    {"unknown segment",
     R"(<translation topic="t"><t id="title">Sauger</t><t id="intro2">x</t></translation>)",
     "de.xml:intro2: no such segment", nullptr, nullptr},
    {"key missing from the segment",
     R"(<translation topic="t"><t id="intro">Weiter.</t></translation>)",
     "de.xml:intro: quotes other keys than the English segment; missing ctl:FrmA/BtnNext.Caption",
     nullptr, nullptr},
    {"key the English segment lacks",
     R"(<translation topic="t"><t id="intro"><ctl key="FrmA/BtnNext.Caption"/> <ctl
        key="FrmA/BtnBack.Caption"/></t></translation>)",
     "not in English ctl:FrmA/BtnBack.Caption", nullptr, nullptr},
    {"key not in the language file",
     R"(<translation topic="t"><t id="cell"><ctl key="FrmA/Nothing.Caption"/></t></translation>)",
     "de.xml:cell: <ctl key=\"FrmA/Nothing.Caption\"/> is not in", nullptr, nullptr},
    {"translation of another topic", R"(<translation topic="u"/>)",
     "the root must be <translation topic=\"t\">", nullptr, nullptr},
    {"not well formed", R"(<translation topic="t"><t id="title">x</translation>)", "de.xml: line",
     nullptr, nullptr},
};

TEST(HelpGenerator, ChecksTranslationsAndFallsBackToEnglish) {
    THelpSources sources;
    QStringList errors;
    ASSERT_TRUE(sources.AddTopic("topics/t.xml", kTopic, errors))
        << errors.join('\n').toStdString();
    // Segment ids come from the t attributes, in the order they appear in the topic.
    EXPECT_EQ(sources.SegmentIds("t"), (QStringList{"title", "intro", "cell", "warn"}));
    // Both files start without a path and take their content from Language().
    TXMLLan english{QString()}, german{QString()};
    ASSERT_TRUE(english.LoadContent(Language("&amp;Next", "Mind the leakage.")));
    // "&&" is a literal "&", a single "&" the accelerator.
    ASSERT_TRUE(german.LoadContent(Language("&amp;Weiter &amp;&amp; los", "Leckage &lt;hoch&gt;")));

    for (const TGenCase& c : kGenCases) {
        SCOPED_TRACE(c.Name);
        // Kept alive outside the call because its address is passed; no Translation means a null
        // pointer, that is, no translation file.
        const QByteArray translation = c.Translation ? QByteArray(c.Translation) : QByteArray();
        // The file name only labels messages, as in "de.xml:intro2: no such segment"; the bytes
        // come from the pointer.
        const THelpPageResult page = sources.BuildPageFrom("t", "German", german, english, "de.xml",
                                                           c.Translation ? &translation : nullptr);
        if (c.Error) {
            EXPECT_TRUE(page.Errors.join('\n').contains(QString::fromUtf8(c.Error)))
                << page.Errors.join('\n').toStdString();
            // Any error suppresses the whole page.
            EXPECT_TRUE(page.Html.isEmpty());  // no page with an error
            continue;
        }
        EXPECT_TRUE(page.Errors.isEmpty()) << page.Errors.join('\n').toStdString();
        EXPECT_TRUE(page.Html.contains(QString::fromUtf8(c.PageHas))) << page.Html.toStdString();
        if (c.Warning)
            EXPECT_TRUE(page.Warnings.join('\n').contains(c.Warning))
                << page.Warnings.join('\n').toStdString();
        else
            EXPECT_TRUE(page.Warnings.isEmpty()) << page.Warnings.join('\n').toStdString();
        // Shared structure stays, pictures point into the shared folder.
        EXPECT_TRUE(page.Html.contains("<code>m · g</code>"));
        // The topic's "img/circuit.png" points one folder up, since the shared pictures sit beside
        // the language folders, and Pictures lists only the file name.
        EXPECT_TRUE(page.Html.contains("<img src=\"../img/circuit.png\" alt=\"\">"));
        EXPECT_EQ(page.Pictures, QStringList{"circuit.png"});
    }

    // The complete translation's message is escaped and its language tag set.
    const QByteArray full(kGenCases[0].Translation);
    const THelpPageResult page =
        sources.BuildPageFrom("t", "German", german, english, "de.xml", &full);
    // "&lt;hoch&gt;" in the language XML is the text "<hoch>", which has to be escaped again in
    // the page.
    EXPECT_TRUE(page.Html.contains("<span class=\"msg\">Leckage &lt;hoch&gt;</span> beachten."));
    // The page for German carries the "de" language tag.
    EXPECT_TRUE(page.Html.contains("<html lang=\"de\">"));
}

// Each case needs a fresh source set: the root id must match the file's base name, segment ids
// must be unique, a title is required, and malformed XML is reported with its line.
TEST(HelpGenerator, RefusesBrokenSources) {
    struct {
        const char* File;
        const char* Content;
        const char* Error;
    } cases[] = {
        {"a.xml", "<topic id=\"b\"><title t=\"title\">x</title></topic>",
         "the root must be <topic id=\"a\">"},
        {"a.xml", "<topic id=\"a\"><title t=\"x\">x</title><body><p t=\"x\">y</p></body></topic>",
         "a.xml:x: segment id repeats"},
        {"a.xml", "<topic id=\"a\"><body/></topic>", "no <title"},
        {"a.xml", "<topic id=\"a\"><title>", "a.xml: line"},
    };
    for (const auto& c : cases) {
        THelpSources sources;
        QStringList errors;
        EXPECT_FALSE(sources.AddTopic(c.File, c.Content, errors));
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_TRUE(errors.join('\n').contains(c.Error)) << errors.join('\n').toStdString();
    }
    // A source's own keys must exist in English.
    THelpSources sources;
    QStringList errors;
    ASSERT_TRUE(sources.AddTopic("t.xml", kTopic, errors));
    TXMLLan english{QString()};
    // The empty MSGLEAK text counts as missing, while BtnNext.Caption exists, so kTopic's msg key
    // is the only fault.
    ASSERT_TRUE(english.LoadContent(Language("Next", "")));
    const THelpPageResult page =
        sources.BuildPageFrom("t", "English", english, english, QString(), nullptr);
    // Exactly one error, so the ctl key, which does exist, raises none.
    ASSERT_EQ(page.Errors.size(), 1);
    EXPECT_TRUE(page.Errors[0].startsWith("t.xml:warn: <msg key=\"MSGLEAK\"/> is not in"));
}

// ---------------------------------------------------------------------------------------------
// The pages the build wrote.

QStringList Languages() {
    // Base names of the built Language folder's XML files, sorted by name, so "English.xml" gives
    // "English".
    QStringList names;
    for (const QFileInfo& f :
         QDir(BuiltProgramDir() + "Language").entryInfoList({"*.xml"}, QDir::Files, QDir::Name))
        names << f.completeBaseName();
    return names;
}

QString HelpDir() {
    // The result is joined without a separator, so BuiltProgramDir() must end with one.
    return BuiltProgramDir() + "HELP/";
}

QString Page(const QString& language, const QString& topic) {
    // topic here already carries its file extension; callers with a bare id append ".htm".
    return HelpDir() + language + '/' + topic;
}

// The text a quoted control shows, read here from the language file on its own terms.
QString ShownText(const TXMLLan& lan, const QString& kind, const QString& key) {
    // A msg key is a message name, used whole.
    if (kind == "msg") return lan.GetMessageText(key).toHtmlEscaped();
    // A ctl key is "window/item" and is split at its first slash.
    const qsizetype slash = key.indexOf('/');
    QString text = lan.GetItemText(key.left(slash), key.mid(slash + 1));
    // Removes accelerators the way the generator must: "&&" is parked as QChar(1), every lone "&"
    // is dropped, then the placeholder becomes "&"; "&Weiter && los" gives "Weiter & los".
    text.replace("&&", QChar(1)).remove('&').replace(QChar(1), "&");
    // Escaped, because the page holds the text in HTML form.
    return text.toHtmlEscaped();
}

// Exactly ten language folders, no topic listed twice, and a page for every topic in every
// language, plus the shared stylesheet at the root of the help folder.
TEST(HelpPages, EveryTopicAWindowOpensExistsInEveryLanguage) {
    const QStringList languages = Languages();
    ASSERT_EQ(languages.size(), 10);
    const QStringList topics = AllHelpTopics();
    ASSERT_FALSE(topics.isEmpty());
    // A duplicate would make the set smaller than the list.
    EXPECT_EQ(topics.size(), QSet<QString>(topics.begin(), topics.end()).size());
    for (const QString& language : languages)
        for (const QString& topic : topics)
            EXPECT_TRUE(QFileInfo(Page(language, topic)).isFile())
                << Page(language, topic).toStdString();
    EXPECT_TRUE(QFileInfo(HelpDir() + "help.css").isFile());
}

TEST(HelpPages, LinksAndPicturesResolveInTheGeneratedFolder) {
    // The value stops at a quote or '#', so fragments are dropped, and a pure "#anchor" link does
    // not match at all.
    static const QRegularExpression ref(R"re((href|src)="([^"#]+)")re");
    for (const QString& language : Languages()) {
        for (const QFileInfo& f :
             QDir(HelpDir() + language).entryInfoList({"*.htm"}, QDir::Files)) {
            const QString html = QString::fromUtf8(ReadFile(f.filePath()));
            for (auto it = ref.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(2);
                // A colon marks a scheme such as "https:"; those links are not checked.
                if (target.contains(':')) continue;  // an outside address
                // Resolved against the page's own folder, the way a browser resolves a relative
                // link.
                EXPECT_TRUE(QFileInfo(f.dir().filePath(target)).isFile())
                    << f.filePath().toStdString() << " -> " << target.toStdString();
            }
        }
    }
}

// For every language and topic: the page on disk must equal the page built now from the sources,
// and every key the prose quotes must appear as a span with the text the language file gives it.
TEST(HelpPages, QuoteTheLanguageFilesTextForEveryKey) {
    THelpSources sources;
    QStringList errors;
    ASSERT_TRUE(sources.LoadTopics(SourceDir() + "help/topics", errors))
        << errors.join('\n').toStdString();
    static const QRegularExpression keyRef(R"re(<(ctl|msg) key="([^"]+)"\s*/>)re");
    const TXMLLan english(BuiltProgramDir() + "Language/English.xml");
    for (const QString& language : Languages()) {
        const TXMLLan lan(BuiltProgramDir() + "Language/" + language + ".xml");
        ASSERT_TRUE(lan.Loaded());
        for (const QString& id : sources.TopicIds()) {
            SCOPED_TRACE((language + '/' + id).toStdString());
            const QString translation = SourceDir() + "help/lang/" + language + '/' + id + ".xml";
            // English never uses a translation; other languages count as translated only when the
            // translation file exists.
            const bool translated = language != "English" && QFileInfo(translation).isFile();
            const QString html = QString::fromUtf8(ReadFile(Page(language, id + ".htm")));
            ASSERT_FALSE(html.isEmpty());
            // The page on disk is the one these sources make.
            const THelpPageResult built = sources.BuildPage(
                id, language, lan, english, language == "English" ? QString() : translation);
            EXPECT_TRUE(built.Errors.isEmpty()) << built.Errors.join('\n').toStdString();
            EXPECT_EQ(html, built.Html);
            // Every key the prose quotes shows the language file's text (English prose, where
            // the topic is not translated yet, the English file's).
            const QString prose = QString::fromUtf8(
                ReadFile(translated ? translation : SourceDir() + "help/topics/" + id + ".xml"));
            for (auto it = keyRef.globalMatch(prose); it.hasNext();) {
                const auto m = it.next();
                // An untranslated page shows English control names, so those pages are checked
                // against the English file.
                const QString text =
                    ShownText(translated ? lan : english, m.captured(1), m.captured(2));
                // An empty text would let the span check below pass on an empty span.
                EXPECT_FALSE(text.isEmpty()) << m.captured(2).toStdString();
                // The span's class is the key kind, "ctl" or "msg".
                EXPECT_TRUE(html.contains(
                    QStringLiteral("<span class=\"%1\">%2</span>").arg(m.captured(1), text)))
                    << m.captured(2).toStdString() << " as \"" << text.toStdString() << '"';
            }
        }
    }
}

// Fails until every language's translations are in: a topic without its translation, or a
// translation missing a segment, is shown in English.
TEST(HelpPages, EveryLanguageHasACompleteTranslation) {
    // Runs the generator on each non-English translation and gathers two lists per language:
    // topics that have no translation at all, and the warnings of translated topics, which name
    // the segments that fell back to English.
    THelpSources sources;
    QStringList errors;
    ASSERT_TRUE(sources.LoadTopics(SourceDir() + "help/topics", errors))
        << errors.join('\n').toStdString();
    const TXMLLan english(BuiltProgramDir() + "Language/English.xml");
    for (const QString& language : Languages()) {
        if (language == "English") continue;
        const TXMLLan lan(BuiltProgramDir() + "Language/" + language + ".xml");
        QStringList untranslated, partial;
        for (const QString& id : sources.TopicIds()) {
            const QString file = SourceDir() + "help/lang/" + language + '/' + id + ".xml";
            const THelpPageResult page = sources.BuildPage(id, language, lan, english, file);
            // An untranslated topic's warnings are not gathered; it is already reported by its id.
            if (page.Untranslated)
                untranslated << id;
            else
                partial << page.Warnings;
        }
        // Reports the count and ids of untranslated topics for the language.
        EXPECT_TRUE(untranslated.isEmpty())
            << language.toStdString() << " has no translation of " << untranslated.size()
            << " topic(s): " << untranslated.join(", ").toStdString();
        EXPECT_TRUE(partial.isEmpty()) << partial.join('\n').toStdString();
    }
}

}  // namespace
