// The report's page layout and its HTML page, without windows: the pieces in their order and
// places on A4, hidden summary rows, the page as well-formed text with its pictures' names,
// and the names an export may take.

#include "report/core/UReportHtml.h"
#include "report/core/UReportLayout.h"

#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

// Fills every part of the page so each piece gets placed; the print title carries <, & and " so
// the HTML test can check they are escaped.
TReportPage FilledPage() {
    TReportPage p;
    p.qrTitle = "Vacuum Equipment Selection Program Ver1.0.0-Equipment Selection";
    p.QRLabelPrintTitle = "Title : Line 3 <gripper> & \"stacker\"";
    p.QRLabelReg = "Registrant : A. Engineer";
    p.QRLabelDateTime = "Date : 2024-03-05";
    p.LblSelectResult = "Selected equipment";
    p.Devices[0] = {"Pad", "ZPT10BN-A5", "4"};
    p.Lbltexing = "Characteristic chart";
    p.Lblhuilutu = "Circuit diagram";
    // Every result row is visible with the same text, so none of them is left out of the layout.
    for (int r = 0; r < rrCount; ++r) p.Results[std::size_t(r)] = {"Label:", "1.0 s", true};
    // The use-vacuum row keeps its label and visible flag but has an empty value.
    p.Results[rrUseVacuum].Value.clear();
    p.MeoCaclResultMsg = {"First advice", "Second advice"};
    p.Lblrulizhi = "Input values";
    // Ten summary rows where only the first eight are visible (r < 8). Rows 9 and 10 are hidden,
    // which the hidden-rows test relies on.
    for (int r = 0; r < 10; ++r) p.Summary[std::size_t(r)] = {"Row:", "2 kg", r < 8};
    p.LblCommentTitle = "Comment:";
    p.MemComment = {"Checked with the customer", "second line"};
    p.labVersion = "Version: 1.0.0";
    return p;
}

// Collects item names in layout order and skips items with an empty name.
QStringList Names(const std::vector<TReportItem>& items) {
    QStringList names;
    for (const TReportItem& i : items)
        if (!i.Name.isEmpty()) names << i.Name;
    return names;
}

}  // namespace

TEST(ReportLayout, PiecesInTheReportsOrderInsideTheMargins) {
    const std::vector<TReportItem> items = ReportLayout(FilledPage());
    const QStringList names = Names(items);
    // A name that appears twice makes the list longer than the set built from it.
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size()) << "a piece twice";
    // Header, equipment, chart, circuit, results, summary, comment, footer.
    const char* order[] = {"qrTitle",
                           "QRLabelDateTime",
                           "LblSelectResult",
                           "EdtSelectVAJieLiuCount",
                           "Lbltexing",
                           "QRImage1",
                           "Lblhuilutu",
                           "QRImage2",
                           "LblCircuitNote",
                           "Lblxizhuoyingdashijian_out",
                           "Lblzhenkongyl_out2",
                           "MeoCaclResultMsg",
                           "Lblrulizhi",
                           "QRLabel1",
                           "QRLabel8_1",
                           "LblCommentTitle",
                           "MemComment",
                           "QRLabel105",
                           "labVersion"};
    // Each expected name must come strictly after the one before it, so the list is an ordered
    // subsequence of the layout. Other pieces may sit between two listed names.
    int last = -1;
    for (const char* name : order) {
        // indexOf gives -1 for a missing name, and the ASSERT then stops the test before the order
        // check.
        const int at = int(names.indexOf(QLatin1String(name)));
        ASSERT_GE(at, 0) << name;
        EXPECT_GT(at, last) << name;
        last = at;
    }
    // Inside the margins of 10 mm (rules are lines: rectangles without height or width).
    for (const TReportItem& i : items) {
        // A4 is 210 x 297 mm, so 10 mm margins give the bounds 10..200 across and 10..287 down.
        // The 1e-9 slack absorbs floating-point rounding.
        EXPECT_GE(i.Rect.left(), 10 - 1e-9) << i.Name.toStdString() << " at " << i.Rect.top();
        EXPECT_GE(i.Rect.top(), 10 - 1e-9) << i.Name.toStdString();
        EXPECT_LE(i.Rect.right(), 200 + 1e-9) << i.Name.toStdString() << " at " << i.Rect.top();
        EXPECT_LE(i.Rect.bottom(), 287 + 1e-9) << i.Name.toStdString();
    }
    // The pictures where the report's design puts them.
    const struct {
        const char* name;
        QRectF rect;
    } places[] = {{"QRImage1", QRectF(20.3, 90.9, 72.2, 55.8)},
                  {"QRImage2", QRectF(106.3, 74.3, 92.1, 82.6)}};
    for (const auto& p : places) {
        // FindReportItem returns nullptr when no item has the name, so the ASSERT guards the
        // dereferences below.
        const TReportItem* i = FindReportItem(items, QLatin1String(p.name));
        ASSERT_NE(i, nullptr);
        EXPECT_NEAR(i->Rect.left(), p.rect.left(), 1e-9) << p.name;
        EXPECT_NEAR(i->Rect.top(), p.rect.top(), 1e-9) << p.name;
        // The position is compared with a tolerance, but the size must match exactly.
        EXPECT_EQ(i->Rect.size(), p.rect.size()) << p.name;
    }
    // The footer ends where the printable area does.
    EXPECT_NEAR(FindReportItem(items, "labVersion")->Rect.bottom(), 287.0, 1e-9);
}

TEST(ReportLayout, HiddenSummaryRowsAreNotPlaced) {
    const std::vector<TReportItem> items = ReportLayout(FilledPage());
    // Summary row r is drawn as the label QRLabel<r> and the value QRLabel<r>_1. Rows 1 to 8 map
    // to Summary[0..7], the visible ones.
    for (int r = 1; r <= 10; ++r) {
        const QString label = QStringLiteral("QRLabel%1").arg(r);
        EXPECT_EQ(FindReportItem(items, label) != nullptr, r <= 8) << r;
        EXPECT_EQ(FindReportItem(items, label + "_1") != nullptr, r <= 8) << r;
    }
    // Row 9 keeps its place below row 8: hidden rows leave their room empty.
    TReportPage all = FilledPage();
    // Same page, but all ten summary rows visible.
    for (TReportPair& p : all.Summary) p.Visible = true;
    const std::vector<TReportItem> ten = ReportLayout(all);
    // Row 8 sits in the same place whether rows 9 and 10 are shown, so showing later rows never
    // moves earlier ones.
    EXPECT_EQ(FindReportItem(items, "QRLabel8")->Rect, FindReportItem(ten, "QRLabel8")->Rect);
    // With all ten rows shown, the last still ends above the comment title, so the hidden rows'
    // space is kept free.
    EXPECT_LT(FindReportItem(ten, "QRLabel10")->Rect.bottom(),
              FindReportItem(ten, "LblCommentTitle")->Rect.top());
}

TEST(ReportHtml, AWellFormedPageOfRealTextNamingItsOwnPictures) {
    const std::vector<TReportItem> items = ReportLayout(FilledPage());
    TReportHtmlOptions options;
    options.Title = "Line 3 <gripper>";
    options.Language = "Japanese";
    options.FontFamily = "Noto Sans CJK JP";
    options.Generator = "ZELT 1.0.0";
    options.PageFileName = "result.html";
    const QString html = ReportHtml(items, options);

    // Reading the page as XML makes any unescaped "<" or unclosed tag a parse error.
    QXmlStreamReader xml(html);
    QSet<QString> ids;
    QStringList pictures;
    QString text;
    QString lang;
    // Collects the html lang attribute, every id, the img sources in document order, and all
    // character data with entities decoded.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("html")) lang = a.value("lang").toString();
            if (a.hasAttribute("id")) ids << a.value("id").toString();
            if (xml.name() == QLatin1String("img")) pictures << a.value("src").toString();
        }
        if (xml.isCharacters()) text += xml.text();
    }
    // The line number points at the first place the page stops being well-formed.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
    EXPECT_EQ(lang, "ja");
    // Each named layout item must appear as an element id in the page.
    for (const QString& name : Names(items)) EXPECT_TRUE(ids.contains(name)) << name.toStdString();
    // Each picture is named from the page file name plus "_", the item name and ".jpg", in layout
    // order.
    EXPECT_EQ(pictures, (QStringList{"result.html_QRImage1.jpg", "result.html_QRImage2.jpg"}));
    // The texts as text, escaped where HTML needs it, the lines of a memo kept apart.
    EXPECT_TRUE(text.contains("Title : Line 3 <gripper> & \"stacker\""));
    EXPECT_TRUE(text.contains("Checked with the customer\nsecond line"));
    EXPECT_TRUE(text.contains("ZPT10BN-A5"));
    // Neither the title option nor the print title may reach the markup unescaped.
    EXPECT_FALSE(html.contains("<gripper>"));
    EXPECT_TRUE(html.contains("<title>Line 3 &lt;gripper&gt;</title>"));
    // QRImage1's size of 72.2 x 55.8 mm is written in millimetres with two decimals.
    EXPECT_TRUE(html.contains("width:72.20mm;height:55.80mm"));
}

TEST(ReportFiles, PagesSharingAFolderKeepTheirPicturesApart) {
    // The folder, sub-folder and name are joined, and ".html" is appended.
    const QString first = ReportPageFile("/home/u/Documents", "reports", "first");
    const QString second = ReportPageFile("/home/u/Documents", "reports", "second");
    EXPECT_EQ(first, "/home/u/Documents/reports/first.html");
    // Picture names are prefixed with the page file name, so two pages in one folder do not
    // overwrite each other's pictures.
    EXPECT_NE(ReportPictureFileName("first.html", "QRImage1"),
              ReportPictureFileName("second.html", "QRImage1"));
    EXPECT_EQ(ReportPictureFileName("result.html", "QRImage2"), "result.html_QRImage2.jpg");
}

TEST(ReportFiles, NamesThatWouldLeaveTheFolderAreRefused) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {{"result", true}, {"Line 3 (rev. b)", true},
                 {"報告書", true}, {"..hidden", true},
                 {"", false},      {".", false},
                 {"..", false},    {"../up", false},
                 {"a/b", false},   {"/etc", false},
                 {"a\\b", false},  {"tab\there", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainFileName(QString::fromUtf8(c.name)), c.plain) << c.name;
    // "/" becomes "-" and the rest of the text, spaces included, is kept.
    EXPECT_EQ(PlainFileName("Line 3 / rev. b", "ZELT"), "Line 3 - rev. b");
    // A name that is not plain falls back to the second argument, and so does one that is only
    // blanks.
    EXPECT_EQ(PlainFileName("..", "ZELT"), "ZELT");
    EXPECT_EQ(PlainFileName("  ", "ZELT"), "ZELT");
}

TEST(ReportFiles, LanguageTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"Japanese", "ja"},   {"Chinese", "zh"}, {"Korean", "ko"}, {"English", "en"},
        {"Spanish", "es"},    {"French", "fr"},  {"German", "de"}, {"Italian", "it"},
        {"Portuguese", "pt"}, {"Russian", "ru"}, {"Klingon", "en"}};
    // An unknown language name falls back to "en".
    for (const auto& [name, tag] : cases) EXPECT_EQ(LanguageTag(name), tag) << name;
}
