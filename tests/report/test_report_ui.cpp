// The report from a real result page: the print dialog copies the page in the user's units, the
// page drawn to an image, the PDF export (checked with poppler's pdfinfo and pdftotext), the
// HTML export of two pages into one folder, the folder dialog's checks, the preview and the
// printer.

#include "wizard/WizardFixture.h"

#include "app/UIniFile.h"
#include "app/UNumberFormat.h"
#include "lang/ULanguageMessages.h"
#include "report/UFrmPrint.h"
#include "report/UFrmPrintRes.h"
#include "report/UFrmSelectDir.h"
#include "report/UReportPrintPart.h"
#include "report/core/UReportHtml.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QXmlStreamReader>

using namespace zelt;

namespace {

// A poppler tool's output for a PDF (the test's set-up installs poppler-utils).
QString Poppler(const char* tool, const QStringList& args) {
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    EXPECT_FALSE(program.isEmpty()) << tool << " is missing (Debian package poppler-utils)";
    if (program.isEmpty()) return QString();
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pixels of the image inside a rectangle of the page (millimetres) that are not white.
int Inked(const QImage& page, const QRectF& mm) {
    const double dots = page.width() / kReportPaperWidth;
    const QRect r(int(mm.left() * dots), int(mm.top() * dots), int(mm.width() * dots),
                  int(mm.height() * dots));
    int inked = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(page.pixel(x, y)) < 200) ++inked;
    return inked;
}

class Report : public test::WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        ProvideReportPrintPart(&ReportPrintPartItself());
        AnswerReportDialogs();
    }
    // The report's dialogs are worked by the test's handlers below.
    void AnswerReportDialogs() {
        onDialog = [this](QDialog& d) {
            if (auto* print = qobject_cast<TFrmPrint*>(&d)) {
                if (onPrint) onPrint(*print);
                printResult = print->result();
            } else if (auto* folder = qobject_cast<TFrmSelectDir*>(&d)) {
                if (onFolder) onFolder(*folder);
            } else if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                fileDialogs << files->selectedFiles().value(0);
                fileFolders << files->directory().absolutePath();
                if (fileAnswer.isEmpty()) return files->reject();
                files->selectFile(fileAnswer);
                static_cast<QDialog*>(files)->accept();
            } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&d)) {
                if (onPreview) onPreview(*preview);
                preview->reject();
            } else {
                d.reject();
            }
        };
    }
    // A calculation of the first pad, tube and ejector the pickers offer, on its result page.
    void CalcOfTheFirstDevices() {
        ASSERT_TRUE(New(otCalc));
        PickFirst();
        for (const char* button : {"BtnPTsel", "BtnTubesel", "BtnEJsel"}) Click(button);
        AnswerReportDialogs();
        Click("SkbNext_huilu");
        ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
    }
    // Opens the print dialog of the result page; `use` works it.
    void Print(const std::function<void(TFrmPrint&)>& use) {
        onPrint = use;
        printResult = -1;
        Click("SkbPrint_Result");
    }
    // Fills the dialog as a user would and keeps the report it makes.
    void FillAndKeep(TFrmPrint& p) {
        p.ediTitle->setText("Line 3 gripper");
        p.ediReg->setText("A. Engineer");
        p.dtpDate->setDate(QDate(2024, 3, 5));
        p.memComment->setPlainText("Checked with the customer\nsecond line");
        p.FillReport();
        page = p.Report().Page;
    }
    // What the page shows in a display and its unit, as the report should print it.
    QString Value(const char* display, const char* unit) {
        const QString text = Get<QTextEdit>(display)->toPlainText();
        return text.isEmpty() ? QString() : text + " " + Get<QAbstractButton>(unit)->text();
    }
    QString Caption(const char* label) { return Get<QLabel>(label)->text() + ":"; }

    std::function<void(TFrmPrint&)> onPrint;
    std::function<void(TFrmSelectDir&)> onFolder;
    std::function<void(QPrintPreviewDialog&)> onPreview;
    QStringList fileDialogs;
    QStringList fileFolders;  // where each file dialog opened
    int printResult = -1;
    TReportPage page;
    QTemporaryDir out;
};

TEST_F(Report, ASelectionReportCopiesThePageAsShown) {
    // An ejector circuit and a vacuum pump line, which shows its pump flow instead.
    for (const int row : {0, 3}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(New(otSelect));
        Row("Sghuilu", row);
        RunToResult();
        ASSERT_EQ(W->CurrentPage(), pgResult) << messages.join('|').toStdString();
        QImage image;
        QString help;
        Print([&](TFrmPrint& p) {
            FillAndKeep(p);
            image = p.Report().PageImage(100);
            p.HelpAct->trigger();  // F1
            help = Ctx().BaseClass->HelpTopic;
            p.btnCloseClick();
        });
        EXPECT_EQ(help, "12-1.htm");
        EXPECT_EQ(page.QRLabelPrintTitle,
                  Ctx().BaseClass->Lan->GetItemText("FrmPrint", "labPrintTitle.Caption") +
                      " : Line 3 gripper");
        EXPECT_TRUE(page.QRLabelDateTime.endsWith(" : 2024-03-05"));
        EXPECT_EQ(page.Devices[0].Model, Get<QLineEdit>("EdtSelectPT")->text());
        EXPECT_EQ(page.Devices[0].Count, Get<QLineEdit>("EdtSelectPTCount")->text());
        EXPECT_EQ(page.Results[rrResponseTime].Value,
                  Value("Edtxizhuoyingdashijian_out", "Btnxizhuoyingdashijian_out"));
        EXPECT_EQ(page.Results[rrSafetyFactor].Value,
                  Get<QTextEdit>("Edtanquanlv_out")->toPlainText());
        EXPECT_EQ(page.Results[rrMaximumVacuum].Value,
                  Value("Edtzuidazhenkongyali_out", "Btnzuidazhenkongyali_out"));
        if (row == 0) {
            EXPECT_EQ(page.Results[rrStandardPressure].Label, Caption("LblBiaoZhunYaLI_out"));
            EXPECT_EQ(page.Results[rrAirConsumption].Value,
                      Value("Edtkongqixiaofeiliang_out", "Btnkongqixiaofeiliang_out"));
        } else {
            EXPECT_EQ(page.Results[rrStandardPressure].Label,
                      Caption("Lblbiyaozhenkongbengliuliang_out"));
            EXPECT_EQ(
                page.Results[rrStandardPressure].Value,
                Value("Edtbiyaozhenkongbengliuliang_out", "Btnbiyaozhenkongbengliuliang_out"));
            EXPECT_TRUE(page.Results[rrAirConsumption].Label.isEmpty());
            EXPECT_TRUE(page.Results[rrAirConsumption].Value.isEmpty());
        }
        // No use vacuum chosen: its label with an empty value.
        EXPECT_EQ(page.Results[rrUseVacuum].Label, Caption("Lblzhenkongyl_out"));
        EXPECT_TRUE(page.Results[rrUseVacuum].Value.isEmpty());
        // A first result of a selection shows no advice, and neither does its report.
        EXPECT_TRUE(page.MeoCaclResultMsg.isEmpty());
        // Ten summary rows, in the units the page shows.
        for (const TReportPair& r : page.Summary) EXPECT_TRUE(r.Visible);
        EXPECT_EQ(page.Summary[0].Value, Value("Edtyingdashijian_in", "Btnyingdashijian_in"));
        EXPECT_EQ(page.Summary[1].Value, Get<QLineEdit>("EdtAnZhuangZiShi_in")->text());
        EXPECT_EQ(page.Summary[9].Label, Caption("LblTubeLength_in"));
        EXPECT_EQ(page.Lblrulizhi, Lan("GbInput.Caption"));
        EXPECT_EQ(page.MemComment, (QStringList{"Checked with the customer", "second line"}));
        // The page drawn: the chart and the circuit are there.
        const std::vector<TReportItem> items = ReportLayout(page);
        EXPECT_GT(Inked(image, FindReportItem(items, "QRImage1")->Rect), 500);
        EXPECT_GT(Inked(image, FindReportItem(items, "QRImage2")->Rect), 500);
        EXPECT_GT(Inked(image, FindReportItem(items, "QRLabel10_1")->Rect), 10);
        // The page's help topic is back once the dialog closed.
        EXPECT_EQ(Ctx().BaseClass->HelpTopic, "9-2-7.htm");
        messages.clear();
    }
}

TEST_F(Report, ACalculationReportAtAUseVacuumAsAOnePagePdf) {
    ASSERT_NO_FATAL_FAILURE(CalcOfTheFirstDevices());
    Type("CBzhenkongyl_out", "-40");
    Click("Btnzaijisuan");
    ASSERT_TRUE(Get("SkbPrint_Result")->isEnabled());

    fileAnswer = out.filePath("report");  // the extension is added
    Print([&](TFrmPrint& p) {
        FillAndKeep(p);
        p.btnSavePdfClick();
    });
    EXPECT_EQ(printResult, QDialog::Accepted);
    ASSERT_EQ(fileDialogs.size(), 1);
    EXPECT_EQ(QFileInfo(fileDialogs[0]).fileName(), "Line 3 gripper.pdf");  // offered
    // Eight summary rows; the throttle opening in per cent.
    for (int r = 0; r < 10; ++r) EXPECT_EQ(page.Summary[std::size_t(r)].Visible, r < 8) << r;
    EXPECT_EQ(page.Summary[0].Label, Caption("Lblgongjianzhiliang_in"));
    EXPECT_TRUE(page.Summary[7].Value.endsWith(" %")) << page.Summary[7].Value.toStdString();
    // The tube by its length: the volume and conductance the page hides print empty.
    EXPECT_FALSE(page.Summary[4].Value.isEmpty());
    EXPECT_TRUE(page.Summary[5].Value.isEmpty());
    // The use vacuum as the box shows it once taken for the recalculation.
    EXPECT_EQ(page.Results[rrUseVacuum].Value,
              QString("-40") + LocaleDecimalSeparator() + "0 " +
                  Get<QAbstractButton>("Btnzhenkongyl_out")->text());

    const QString pdf = out.filePath("report.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString info = Poppler("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains("Line 3 gripper")) << info.toStdString();  // its title
    const QString text = Poppler("pdftotext", {"-layout", pdf, "-"});
    for (const QString& shown :
         {Get<QLineEdit>("EdtSelectET")->text(), Get<QTextEdit>("Edtanquanlv_out")->toPlainText(),
          Get<QTextEdit>("Edtxizhuoyingdashijian_out")->toPlainText(), QString("A. Engineer"),
          QString("2024-03-05"), QString("Checked with the customer"), VersionLine()})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
}

TEST_F(Report, TheLoadCasesAndEnergyAsASecondPageWhenAskedFor) {
    ASSERT_NO_FATAL_FAILURE(CalcOfTheFirstDevices());

    TJobCheckTexts expected;
    QString html;
    fileAnswer = out.filePath("checks");
    Print([&](TFrmPrint& p) {
        FillAndKeep(p);
        EXPECT_FALSE(page.WithChecks);  // one page unless asked for
        EXPECT_EQ(p.Report().PageCount(), 1);
        p.ChkLoadCases->setChecked(true);
        p.FillReport();
        page = p.Report().Page;
        expected = page.Checks;
        ASSERT_TRUE(p.Report().ExportHtml(out.filePath("checks.html")));
        QFile f(out.filePath("checks.html"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        html = QString::fromUtf8(f.readAll());
        p.btnSavePdfClick();
    });
    ASSERT_TRUE(page.WithChecks);
    ASSERT_TRUE(expected.LoadValid);  // the pad, its area and the vacuum are known
    const QString pdf = out.filePath("checks.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(Poppler("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\n")));
    // The second page carries the cases as the dialog figures them, the first none of them
    // (the layout's runs of spaces are not the page's).
    const QString first = Poppler("pdftotext", {"-f", "1", "-l", "1", "-layout", pdf, "-"});
    const QString second = Poppler("pdftotext", {"-f", "2", "-l", "2", "-layout", pdf, "-"});
    EXPECT_FALSE(first.contains(page.LoadTitle));
    for (const QString& shown : {page.ChecksTitle, expected.HoldingForce, expected.Worst,
                                 expected.Cases[0][0], expected.Cases[2][3], expected.Cases[2][4],
                                 expected.EnergyValues[1], QString("Line 3 gripper")})
        EXPECT_TRUE(second.simplified().contains(shown.simplified())) << shown.toStdString() << "\n"
                                                                      << second.toStdString();
    // The HTML page has both pages, the verdicts in their colours.
    EXPECT_EQ(html.count("<div class=\"page\">"), 2);
    EXPECT_TRUE(html.contains(expected.Worst.toHtmlEscaped()));
    EXPECT_TRUE(html.contains(kReportPassColour) || html.contains(kReportFailColour));
}

TEST_F(Report, HtmlExportOfTwoPagesIntoOneFolder) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    // Cancelling the folder dialog closes the print dialog and writes nothing.
    onFolder = [](TFrmSelectDir& f) { f.btnCancelClick(); };
    Print([](TFrmPrint& p) { p.btnSaveClick(); });
    EXPECT_EQ(printResult, QDialog::Rejected);

    for (const char* name : {"first", "second"}) {
        onFolder = [&](TFrmSelectDir& f) {
            f.SelectFolder(out.path());
            f.ediDir->setText("reports");
            f.ediFileName->setText(name);
            f.btnOkClick();
        };
        Print([&](TFrmPrint& p) {
            p.ediTitle->setText(name);
            p.btnSaveClick();
        });
        EXPECT_EQ(printResult, QDialog::Accepted);
    }
    // The second export asked before writing into the existing sub-folder.
    EXPECT_EQ(messages, QStringList{Message("MSG0036")});
    const QDir reports(out.filePath("reports"));
    EXPECT_EQ(reports.entryList(QDir::Files, QDir::Name),
              (QStringList{"first.html", "first.html_QRImage1.jpg", "first.html_QRImage2.jpg",
                           "second.html", "second.html_QRImage1.jpg", "second.html_QRImage2.jpg"}));
    for (const char* name : {"first", "second"}) {
        QFile file(reports.filePath(QString(name) + ".html"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList pictures;
        QString text;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("img"))
                pictures << xml.attributes().value("src").toString();
            if (xml.isCharacters()) text += xml.text();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(pictures, (QStringList{QString(name) + ".html_QRImage1.jpg",
                                         QString(name) + ".html_QRImage2.jpg"}));
        EXPECT_TRUE(text.contains(Get<QLineEdit>("EdtSelectPT")->text()));
        EXPECT_TRUE(text.contains(QString(" : ") + name));
        for (const QString& picture : pictures)
            EXPECT_GT(QImage(reports.filePath(picture)).width(), 400) << picture.toStdString();
    }
    // Nothing was left in the program folder.
    EXPECT_FALSE(QFileInfo::exists(folder.File("Chart.bmp")));
}

TEST_F(Report, ExportDialogsOpenWhereTheLastExportWent) {
    ASSERT_NO_FATAL_FAILURE(CalcOfTheFirstDevices());
    // The first PDF: the documents folder, not the program folder.
    QTemporaryDir pdfs;
    fileAnswer = pdfs.filePath("first");
    Print([](TFrmPrint& p) { p.btnSavePdfClick(); });
    ASSERT_TRUE(QFileInfo::exists(pdfs.filePath("first.pdf")));
    fileAnswer.clear();
    Print([](TFrmPrint& p) { p.btnSavePdfClick(); });
    ASSERT_EQ(fileFolders.size(), 2);
    EXPECT_NE(QDir(fileFolders[0]), QDir(folder.Path()));
    EXPECT_EQ(QDir(fileFolders[1]), QDir(pdfs.path()));

    // The HTML export's folder the same way, each export kind for itself.
    QStringList shown;
    onFolder = [&](TFrmSelectDir& f) {
        shown << f.ediPath->text();
        if (shown.size() > 1) return f.btnCancelClick();
        f.SelectFolder(out.path());
        f.ediDir->setText("reports");
        f.ediFileName->setText("page");
        f.btnOkClick();
    };
    for (int i = 0; i < 2; ++i) Print([](TFrmPrint& p) { p.btnSaveClick(); });
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(QDir(shown[0]), QDir(pdfs.path()));
    EXPECT_EQ(QDir(shown[1]), QDir(out.path()));
    // Kept for the user's next run.
    const TMemIniFile kept(folder.File("Folders.ini"));
    EXPECT_EQ(QDir(kept.ReadString("Folders", "Pdf", "")), QDir(pdfs.path()));
    EXPECT_EQ(QDir(kept.ReadString("Folders", "Html", "")), QDir(out.path()));
}

TEST_F(Report, TheFolderDialogChecksInOrderAndKeepsTheEntries) {
    ASSERT_TRUE(New(otSelect));
    QDir(out.path()).mkdir("existing");
    QFile(out.filePath("existing/page.html")).open(QIODevice::WriteOnly);
    TFrmSelectDir f;
    EXPECT_FALSE(f.ediPath->text().isEmpty());  // the documents folder to start with
    EXPECT_TRUE(f.ediDir->text().isEmpty());

    constexpr auto Yes = QMessageBox::Yes;
    constexpr auto No = QMessageBox::No;
    const struct {
        const char* path;
        const char* dir;
        const char* name;
        QList<QMessageBox::StandardButton> answers;  // to the questions, in turn
        QStringList messages;
        bool confirmed;
    } steps[] = {
        {"missing", "reports", "page", {}, {"MSG0038"}, false},
        {"", "  ", "page", {}, {"MSG0030"}, false},
        {"", "../up", "page", {}, {"MSGPLAINNAME"}, false},
        {"", "existing", "page", {No}, {"MSG0036"}, false},
        {"", "existing", " ", {Yes}, {"MSG0036", "MSG0031"}, false},
        {"", "existing", "a/b", {Yes}, {"MSG0036", "MSGPLAINNAME"}, false},
        {"", "existing", "page", {Yes, No}, {"MSG0036", "MSG0033"}, false},
        {"", "existing", "page", {Yes, Yes}, {"MSG0036", "MSG0033"}, true},
        {"", "new", "page", {}, {}, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.dir) + "/" + s.name);
        f.SelectFolder(out.path());
        if (*s.path) f.ediPath->setText(out.filePath(s.path));
        f.ediDir->setText(s.dir);
        f.ediFileName->setText(s.name);
        answers = s.answers;
        messages.clear();
        f.Confirmed = false;
        f.btnOkClick();
        QStringList expected;
        for (const QString& key : s.messages) expected << Message(key);
        EXPECT_EQ(messages, expected);
        EXPECT_EQ(f.Confirmed, s.confirmed);
        EXPECT_EQ(f.ediDir->text(), s.dir);  // the entries stay as typed
        EXPECT_EQ(f.ediFileName->text(), s.name);
    }
    EXPECT_EQ(f.PageFile(), out.filePath("new/page.html"));
    f.btnCancelClick();
    EXPECT_FALSE(f.Confirmed);
}

TEST_F(Report, PreviewAtFullSizeAndPrinting) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    ASSERT_NE(FrmPrintRes(), nullptr);  // made at start-up

    bool maximised = false;
    double zoom = 0;
    int pages = 0;
    onPreview = [&](QPrintPreviewDialog& d) {
        maximised = d.windowState().testFlag(Qt::WindowMaximized);
        auto* preview = d.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        zoom = preview->zoomFactor();
        pages = preview->pageCount();
    };
    Print([](TFrmPrint& p) {
        p.btnPreviewClick();
        p.btnCloseClick();
    });
    EXPECT_TRUE(maximised);
    EXPECT_DOUBLE_EQ(zoom, 1.0);
    EXPECT_EQ(pages, 1);

    // A printer that writes a file stands in for a real one.
    const QString printed = out.filePath("printed.pdf");
    FrmPrintRes()->Printer().setOutputFileName(printed);
    Print([](TFrmPrint& p) { p.btnPrintClick(); });
    EXPECT_EQ(printResult, QDialog::Accepted);
    ASSERT_TRUE(QFileInfo::exists(printed));
    EXPECT_TRUE(Poppler("pdfinfo", {printed}).contains(QRegularExpression("Pages:\\s+1\\n")));
    EXPECT_TRUE(
        Poppler("pdftotext", {printed, "-"}).contains(Get<QLineEdit>("EdtSelectPT")->text()));
}

}  // namespace
