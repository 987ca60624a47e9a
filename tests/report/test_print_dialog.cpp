// The print dialog from a page of values alone, without a working window: it keeps every piece
// of the page it is given and adds its own title, registrant, date, comment and second page.

#include "report/UFrmPrint.h"
#include "report/UFrmPrintRes.h"
#include "report/core/UReportLayout.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

// A page as a result page hands it over.
TReportPage GivenPage() {
    TReportPage p;
    p.qrTitle = "Selection Program Ver2.1-Calculation";
    p.LblSelectResult = "Selected devices";
    p.Devices[0] = {"Pad", "PAD-20", "4"};
    p.Devices[2] = {"Ejector", "EJ-07", "1"};
    p.Lblhuilutu = "Circuit";
    p.LblCircuitNote = "Valve on the supply side";
    p.Chart.SeriesTitles[0] = "Vacuum";
    p.Chart.LeftTitle = "kPa";
    p.Chart.BottomTitle = "s";
    p.Results[rrResponseTime] = {"Response time:", "0.41 s", true};
    p.Results[rrAirConsumption] = TReportPair();
    p.MeoCaclResultMsg = {"First advice", "Second advice"};
    p.Lblrulizhi = "Inputs";
    p.Summary[0] = {"Mass:", "2.5 kg", true};
    p.Summary[9] = {QString(), QString(), false};
    p.ChecksTitle = "Load cases and energy";
    p.LoadTitle = "Load cases";
    return p;
}

void FillDialog(TFrmPrint& d) {
    d.ediTitle->setText("  Line 3 gripper ");
    d.ediReg->setText("A. Engineer");
    d.dtpDate->setDate(QDate(2024, 3, 5));
    d.memComment->setPlainText("Checked with the customer\nsecond line\n\n");
}

}  // namespace

TEST(PrintDialog, KeepsThePageItIsGivenAndAddsItsOwnLines) {
    const TReportPage given = GivenPage();
    TFrmPrint d(given);
    FillDialog(d);
    d.ChkLoadCases->setChecked(false);
    d.FillReport();
    const TFrmPrintRes& report = d.Report();
    const TReportPage& p = report.Page;

    // The page's pieces as given, the program's title among them.
    EXPECT_EQ(p.qrTitle, given.qrTitle);
    EXPECT_EQ(p.LblSelectResult, given.LblSelectResult);
    for (std::size_t i = 0; i < p.Devices.size(); ++i) {
        EXPECT_EQ(p.Devices[i].Label, given.Devices[i].Label) << i;
        EXPECT_EQ(p.Devices[i].Model, given.Devices[i].Model) << i;
        EXPECT_EQ(p.Devices[i].Count, given.Devices[i].Count) << i;
    }
    for (std::size_t i = 0; i < p.Results.size(); ++i) {
        EXPECT_EQ(p.Results[i].Label, given.Results[i].Label) << i;
        EXPECT_EQ(p.Results[i].Value, given.Results[i].Value) << i;
        EXPECT_EQ(p.Results[i].Visible, given.Results[i].Visible) << i;
    }
    for (std::size_t i = 0; i < p.Summary.size(); ++i) {
        EXPECT_EQ(p.Summary[i].Label, given.Summary[i].Label) << i;
        EXPECT_EQ(p.Summary[i].Value, given.Summary[i].Value) << i;
        EXPECT_EQ(p.Summary[i].Visible, given.Summary[i].Visible) << i;
    }
    EXPECT_EQ(p.MeoCaclResultMsg, given.MeoCaclResultMsg);
    EXPECT_EQ(p.Lblhuilutu, given.Lblhuilutu);
    EXPECT_EQ(p.LblCircuitNote, given.LblCircuitNote);
    EXPECT_EQ(p.Lblrulizhi, given.Lblrulizhi);

    // The dialog's own lines: the caption of each field before what was entered.
    auto caption = [](const QLabel* l) { return l->text().remove('&').trimmed(); };
    EXPECT_EQ(p.QRLabelPrintTitle, caption(d.labPrintTitle) + " : Line 3 gripper");
    EXPECT_EQ(p.QRLabelReg, caption(d.labReg) + " : A. Engineer");
    EXPECT_EQ(p.QRLabelDateTime, caption(d.labDate) + " : 2024-03-05");
    EXPECT_EQ(report.Title, "Line 3 gripper");
    EXPECT_TRUE(p.LblCommentTitle.endsWith(':') || p.LblCommentTitle.endsWith(QChar(0xff1a)));
    EXPECT_EQ(p.MemComment, QStringList({"Checked with the customer", "second line"}));
    EXPECT_FALSE(p.labVersion.isEmpty());
    EXPECT_FALSE(p.Lbltexing.isEmpty());

    // The chart drawn from the page's curves and titles; no circuit picture named, none drawn.
    EXPECT_EQ(report.Pictures.Chart.SeriesTitles, given.Chart.SeriesTitles);
    EXPECT_EQ(report.Pictures.Chart.LeftTitle, "kPa");
    EXPECT_EQ(report.Pictures.Chart.BottomTitle, "s");
    EXPECT_TRUE(report.Pictures.Circuit.isNull());

    // The placed page prints the title the page brought, and one page without the checks.
    const std::vector<TReportItem> items = report.Items();  // the placed items, kept while read
    const TReportItem* title = FindReportItem(items, "qrTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text, given.qrTitle);
    EXPECT_FALSE(p.WithChecks);
    EXPECT_EQ(report.PageCount(), 1);
}

TEST(PrintDialog, TheSecondPageFollowsTheBoxEachTimeTheReportIsFilled) {
    TFrmPrint d(GivenPage());
    FillDialog(d);
    d.ChkLoadCases->setChecked(true);
    d.FillReport();
    EXPECT_TRUE(d.Report().Page.WithChecks);
    EXPECT_EQ(d.Report().Page.ChecksTitle, "Load cases and energy");
    EXPECT_EQ(d.Report().PageCount(), 2);

    // Filled again after the user changed the dialog: the new entries, the same page.
    d.ChkLoadCases->setChecked(false);
    d.ediReg->setText("B. Checker");
    d.memComment->clear();
    d.FillReport();
    EXPECT_FALSE(d.Report().Page.WithChecks);
    EXPECT_EQ(d.Report().PageCount(), 1);
    EXPECT_TRUE(d.Report().Page.QRLabelReg.endsWith(" : B. Checker"));
    EXPECT_TRUE(d.Report().Page.MemComment.isEmpty());
    EXPECT_EQ(d.Report().Page.Devices[0].Model, "PAD-20");
}

TEST(PrintDialog, CaptionsAndLinesAsTheReportPrintsThem) {
    EXPECT_EQ(ReportCaption("&Title"), "Title:");
    EXPECT_EQ(ReportCaption(" Date: "), "Date:");
    EXPECT_EQ(ReportCaption(QString("日付") + QChar(0xff1a)), QString("日付") + QChar(0xff1a));
    EXPECT_EQ(ReportCaption("Comment"), "Comment:");

    EXPECT_EQ(ReportLines("a\nb\n\n"), QStringList({"a", "b"}));
    EXPECT_EQ(ReportLines("a\n\nb"), QStringList({"a", "", "b"}));
    EXPECT_TRUE(ReportLines("").isEmpty());
    EXPECT_TRUE(ReportLines("\n\n").isEmpty());
}
