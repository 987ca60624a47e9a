#include "report/UFrmPrint.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UHelpTopics.h"
#include "app/UUserFiles.h"
#include "lang/UApplyTexts.h"
#include "lang/UXMLLan.h"
#include "report/UFrmPrintRes.h"
#include "report/UFrmSelectDir.h"
#include "report/UReportHtml.h"
#include "results/UResultChart.h"
#include "shell/UComponentUnit.h"
#include "shell/UFrmHelp.h"
#include "shell/UFrmMainShell.h"
#include "shell/UImage.h"
#include "shell/ULoadPicture.h"
#include "shell/UMessageDialog.h"
#include "ui_UFrmPrint.h"
#include "ui_UPageResult.h"
#include "wizard/UPageResult.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QtCharts/QXYSeries>

namespace zelt {

namespace {

// An item of a window's element of the language in force, or the fallback.
QString ItemText(const char* window, const char* key, const char* fallback) {
    const TXMLLan* lan = CurrentLan();
    const QString text =
        lan ? lan->GetItemText(QLatin1String(window), QLatin1String(key)) : QString();
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

QString Message(const QString& key) {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetMessageText(key) : QString();
}

// A caption as the report prints it before a value: the text, then ":".
QString Titled(const QString& caption) {
    const QString c = CaptionWithoutMnemonic(caption).trimmed();
    if (c.endsWith(QLatin1Char(':')) || c.endsWith(QChar(0xff1a))) return c;
    return c + QLatin1Char(':');
}

// A value display's text followed by its unit, or nothing when the display is empty.
QString WithUnit(const QString& text, const QAbstractButton* unit) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    return unit ? t + QLatin1Char(' ') + CaptionWithoutMnemonic(unit->text()) : t;
}

QString Shown(const QTextEdit* display) {
    // A display the page hides shows nothing there, so the report prints nothing for it.
    return display->isHidden() ? QString() : display->toPlainText().trimmed();
}

TReportPair Pair(const QLabel* label, const QTextEdit* display, const QAbstractButton* unit) {
    return {Titled(label->text()), WithUnit(Shown(display), unit), true};
}

QStringList Lines(const QString& text) {
    QString t = text;
    while (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

}  // namespace

void DressReportDialog(TFrmShell& window, const QSize& least) {
    if (const TXMLLan* lan = CurrentLan()) {
        ApplyFormTexts(*lan, &window, MainHintHandler());
        if (const auto title = lan->FindItemText(window.objectName(), QStringLiteral("Caption")))
            window.SetCaptionTitle(*title);
        window.SetCloseHint(
            lan->GetItemText(QStringLiteral("FrmMainShell"), QStringLiteral("sbClose.Hint")));
    }
    // Sized for the texts of the language in force, in the middle of the screen.
    const QSize content = window.panClient->sizeHint().expandedTo(least);
    window.SetClientSize(content.width(), content.height());
    const QWidget* parent = window.parentWidget();
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

TFrmPrint::TFrmPrint(TPageResult& source, QWidget* parent)
    : TFrmShell(parent), ui(std::make_unique<Ui::TFrmPrint>()), FSource(source) {
    FormCreate();
}

TFrmPrint::~TFrmPrint() = default;

void TFrmPrint::FormCreate() {
    setObjectName(QStringLiteral("FrmPrint"));
    ui->setupUi(panClient);
    labPrintTitle = ui->labPrintTitle;
    ediTitle = ui->ediTitle;
    labReg = ui->labReg;
    ediReg = ui->ediReg;
    labDate = ui->labDate;
    dtpDate = ui->dtpDate;
    labComment = ui->labComment;
    memComment = ui->memComment;
    ChkLoadCases = ui->ChkLoadCases;
    btnPreview = ui->btnPreview;
    btnPrint = ui->btnPrint;
    btnPrintSet = ui->btnPrintSet;
    btnSave = ui->btnSave;
    btnSavePdf = ui->btnSavePdf;
    btnClose = ui->btnClose;
    SetCaptionTitle(QStringLiteral("印刷"));

    connect(btnPreview, &QAbstractButton::clicked, this, &TFrmPrint::btnPreviewClick);
    connect(btnPrint, &QAbstractButton::clicked, this, &TFrmPrint::btnPrintClick);
    connect(btnPrintSet, &QAbstractButton::clicked, this, &TFrmPrint::btnPrintSetClick);
    connect(btnSave, &QAbstractButton::clicked, this, &TFrmPrint::btnSaveClick);
    connect(btnSavePdf, &QAbstractButton::clicked, this, &TFrmPrint::btnSavePdfClick);
    connect(btnClose, &QAbstractButton::clicked, this, &TFrmPrint::btnCloseClick);

    DressReportDialog(*this, QSize(560, 300));
    dtpDate->setDate(QDate::currentDate());
}

TFrmPrintRes& TFrmPrint::Report() {
    if (TFrmPrintRes* form = FrmPrintRes()) return *form;
    if (!FOwnReport) FOwnReport = std::make_unique<TFrmPrintRes>();
    return *FOwnReport;
}

void TFrmPrint::FillReport() {
    Ui::PageResult& r = *FSource.ui;
    TFrmPrintRes& report = Report();
    TReportPage& p = report.Page;
    if (const TXMLLan* lan = CurrentLan()) report.FontFamily = lan->FontName();
    if (const TBaseClass* base = Ctx().BaseClass.get()) report.Language = base->Language;
    report.Title = ediTitle->text().trimmed();

    // 1. Header, equipment table and the chart's title.
    const TFrmMainShell* shell = MainShell();
    p.qrTitle = shell ? shell->labMainTitle->text() : QStringLiteral("ZELT");
    auto line = [](const QLabel* label, const QString& value) {
        return CaptionWithoutMnemonic(label->text()).trimmed() + QStringLiteral(" : ") + value;
    };
    p.QRLabelPrintTitle = line(labPrintTitle, ediTitle->text().trimmed());
    p.QRLabelReg = line(labReg, ediReg->text().trimmed());
    p.QRLabelDateTime = line(labDate, dtpDate->date().toString(QStringLiteral("yyyy-MM-dd")));
    p.LblSelectResult = r.LblSelectResult->text();
    p.LblSelectjiqi = r.LblSelectjiqi->text();
    p.LblSelectmodel = r.LblSelectmodel->text();
    p.LblSelectgeshu = r.LblSelectgeshu->text();
    const struct {
        QLabel* label;
        QLineEdit* model;
        QLineEdit* count;
    } devices[7] = {
        {r.LblSelectPT, r.EdtSelectPT, r.EdtSelectPTCount},
        {r.LblSelectTube, r.EdtSelectTube, r.EdtSelectTubeCount},
        {r.LblSelectET, r.EdtSelectET, r.EdtSelectETCount},
        {r.LblSelectVAGongYing, r.EdtSelectVAGongYing, r.EdtSelectVAGongYingCount},
        {r.LblSelectVAPoHuai, r.EdtSelectVAPoHuai, r.EdtSelectVAPoHuaiCount},
        {r.LblSelectVAQieHuan, r.EdtSelectVAQieHuan, r.EdtSelectVAQieHuanCount},
        {r.LblSelectVAJieLiu, r.EdtSelectVAJieLiu, r.EdtSelectVAJieLiuCount},
    };
    for (std::size_t i = 0; i < 7; ++i)
        p.Devices[i] = {devices[i].label->text(), devices[i].model->text().trimmed(),
                        devices[i].count->text().trimmed()};
    p.Lbltexing = ItemText("FrmPrintRes", "Lbltexing.Caption", "特性図");

    // 2. The chart, drawn afresh from the curves the page shows, with its titles.
    TReportChart& chart = report.Pictures.Chart;
    chart.Chart = Ctx().CalcChart;
    for (int s = 0; s < 6; ++s)
        chart.SeriesTitles[std::size_t(s)] =
            r.Chart->Series(s) ? r.Chart->Series(s)->name() : QString();
    chart.LeftTitle = r.Chart->AxisTitle(Qt::Vertical);
    chart.BottomTitle = r.Chart->AxisTitle(Qt::Horizontal);

    // 3. The circuit: its title, its picture at the largest size there is, and the note.
    p.Lblhuilutu = r.Lblhuilutu->text();
    report.Pictures.Circuit = QImage();
    const QString picture = r.ImgHuilu_Result->PictureName();
    if (!picture.isEmpty()) {
        const QString file = FindPictureFile(QStringLiteral("Img"), picture, nullptr, 2.0);
        if (!file.isEmpty()) report.Pictures.Circuit = ReadPictureImage(file);
    }
    p.LblCircuitNote = r.LblCircuitNote->isHidden() ? QString() : r.LblCircuitNote->text();

    // 4. The results. A vacuum pump line shows its pump flow where an ejector shows its
    // standard supply pressure, and no air consumption.
    p.Results[rrResponseTime] = Pair(r.Lblxizhuoyingdashijian_out, r.Edtxizhuoyingdashijian_out,
                                     r.Btnxizhuoyingdashijian_out);
    p.Results[rrSafetyFactor] = Pair(r.Lblanquanlv_out, r.Edtanquanlv_out, nullptr);
    p.Results[rrBreakTime] = Pair(r.Lblpohuaiyingdashijian_out, r.Edtpohuaiyingdashijian_out,
                                  r.Btnpohuaiyingdashijian_out);
    p.Results[rrMaximumVacuum] =
        Pair(r.Lblzuidazhenkongyali_out, r.Edtzuidazhenkongyali_out, r.Btnzuidazhenkongyali_out);
    if (!r.Lblbiyaozhenkongbengliuliang_out->isHidden()) {
        p.Results[rrStandardPressure] =
            Pair(r.Lblbiyaozhenkongbengliuliang_out, r.Edtbiyaozhenkongbengliuliang_out,
                 r.Btnbiyaozhenkongbengliuliang_out);
        p.Results[rrAirConsumption] = TReportPair();
    } else {
        p.Results[rrStandardPressure] =
            Pair(r.LblBiaoZhunYaLI_out, r.EdtBiaoZhunYaLI_out, r.BtnBiaoZhunYaLI_out);
        p.Results[rrAirConsumption] = Pair(r.Lblkongqixiaofeiliang_out, r.Edtkongqixiaofeiliang_out,
                                           r.Btnkongqixiaofeiliang_out);
    }
    p.Results[rrUseVacuum] = {Titled(r.Lblzhenkongyl_out->text()),
                              WithUnit(r.CBzhenkongyl_out->currentText(), r.Btnzhenkongyl_out),
                              true};
    // The advice as the page shows it: a hidden box shows none.
    p.MeoCaclResultMsg =
        r.EdtCaclResultMsg->isHidden() ? QStringList() : Lines(r.EdtCaclResultMsg->toPlainText());

    // 5. The summary of the inputs, by mode.
    p.Lblrulizhi = r.GbInput->title();
    auto value = [](const QLabel* label, const QTextEdit* display, const QAbstractButton* unit) {
        return Pair(label, display, unit);
    };
    auto text = [](const QLabel* label, const QLineEdit* edit) {
        return TReportPair{Titled(label->text()),
                           edit->isHidden() ? QString() : edit->text().trimmed(), true};
    };
    if (Ctx().OperateType == otCalc) {
        TReportPair opening = value(r.LbljieliuVAKaidu_in, r.EdtjieliuVAKaidu_in, nullptr);
        if (!opening.Value.isEmpty()) opening.Value += QStringLiteral(" %");
        p.Summary = {
            value(r.Lblgongjianzhiliang_in, r.Edtgongjianzhiliang_in, r.Btngongjianzhiliang_in),
            value(r.LblZhenKongPengYaLi_in, r.EdtZhenKongPengYaLi_in, r.BtnZhenKongPengYaLi_in),
            value(r.LblGongYingYaLi_in, r.EdtGongYingYaLi_in, r.BtnGongYingYaLi_in),
            value(r.Lblgongjianxielouliang_in, r.Edtgongjianxielouliang_in,
                  r.Btngongjianxielouliang_in),
            value(r.LblTubeLength_in, r.EdtTubeLength_in, r.BtnTubeLength_in),
            value(r.LblTubeRongji_in, r.EdtTubeRongji_in, r.BtnTubeRongji_in),
            value(r.LblTubeYinSu_in, r.EdtTubeYinSu_in, r.BtnTubeYinSu_in),
            opening,
            TReportPair{QString(), QString(), false},
            TReportPair{QString(), QString(), false},
        };
    } else {
        p.Summary = {
            value(r.Lblyingdashijian_in, r.Edtyingdashijian_in, r.Btnyingdashijian_in),
            text(r.LblAnZhuangZiShi_in, r.EdtAnZhuangZiShi_in),
            text(r.LblAnquanlv_in, r.EdtAnquanlv_in),
            value(r.Lblgongjianzhiliang_in, r.Edtgongjianzhiliang_in, r.Btngongjianzhiliang_in),
            value(r.LblZhenKongPengYaLi_in, r.EdtZhenKongPengYaLi_in, r.BtnZhenKongPengYaLi_in),
            value(r.LblGongYingYaLi_in, r.EdtGongYingYaLi_in, r.BtnGongYingYaLi_in),
            value(r.LblZhenKongYaLi_in, r.EdtZhenKongYaLi_in, r.BtnZhenKongYaLi_in),
            text(r.LblXuanding_in, r.EdtXuanding_in),
            value(r.Lblgongjianxielouliang_in, r.Edtgongjianxielouliang_in,
                  r.Btngongjianxielouliang_in),
            value(r.LblTubeLength_in, r.EdtTubeLength_in, r.BtnTubeLength_in),
        };
    }

    // 6. The second page: the load cases and the energy as the result page's dialog has them.
    p.WithChecks = ChkLoadCases->isChecked();
    if (p.WithChecks) {
        p.ChecksTitle = ItemText("FrmLoadCases", "labTitle.Caption", "Load cases and energy");
        p.LoadTitle = ItemText("FrmLoadCases", "GbLoadCases.Caption", "Load cases");
        p.EnergyTitle = ItemText("FrmLoadCases", "GbEnergy.Caption", "Compressed-air energy");
        p.FrictionNote = ItemText("FrmLoadCases", "LblFrictionNote.Caption", "");
        p.Checks = JobCheckTexts(FSource.JobChecks(FSource.JobCheckSettings()),
                                 FSource.JobCheckSettings(), CurrentLan());
    }

    // 7. The comment, and the version line of the language in force.
    p.LblCommentTitle = Titled(labComment->text());
    p.MemComment = Lines(memComment->toPlainText());
    p.labVersion = VersionLine();
}

void TFrmPrint::btnPreviewClick() {
    FillReport();
    Report().Preview(this);
}

void TFrmPrint::btnPrintClick() {
    FillReport();
    accept();
    QString printer;
    if (!Report().Print(parentWidget(), &printer) && !printer.isEmpty())
        ShowWarning(Message(QStringLiteral("MSGPRINTFAILED")).arg(printer));
}

void TFrmPrint::btnPrintSetClick() {
    Report().PrinterSetup(this);
}

void TFrmPrint::btnSaveClick() {
    hide();
    TFrmSelectDir folder(parentWidget());
    if (ExecModal(folder) != QDialog::Accepted || !folder.Confirmed) {
        reject();
        return;
    }
    FillReport();
    QString failed;
    if (!Report().ExportHtml(folder.PageFile(), &failed)) ShowWarning(WriteFailedMessage(failed));
    accept();
}

void TFrmPrint::btnSavePdfClick() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("PdfDialog"));
    dialog.setWindowTitle(CaptionWithoutMnemonic(btnSavePdf->text()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDirectory(LastUsedFolder(QStringLiteral("Pdf")));
    dialog.selectFile(PlainFileName(ediTitle->text(), QStringLiteral("ZELT")) +
                      QStringLiteral(".pdf"));
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString file = dialog.selectedFiles().first();
    if (QFileInfo(file).fileName().trimmed().isEmpty()) return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    if (QFileInfo::exists(file) &&
        ShowMessageKey(QStringLiteral("MSG0033"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    FillReport();
    QString error;
    if (!Report().ExportPdf(file, &error)) {
        // A page that could not be drawn gives the file alone, a failed write its reason.
        ShowWarning(WriteFailedMessage(file, error == file ? QString() : error));
        return;
    }
    RememberFolder(QStringLiteral("Pdf"), QFileInfo(file).absolutePath());
    accept();
}

void TFrmPrint::btnCloseClick() {
    reject();
}

void TFrmPrint::HelpActExecute() {
    if (TBaseClass* base = Ctx().BaseClass.get()) base->HelpTopic = QLatin1String(kHelpReport);
    ShowCurrentHelp();
}

void TFrmPrint::ShowWarning(const QString& text) {
    ShowMessageDialog(text, Message(QStringLiteral("MSGMESSAGE")), mtWarning, 1, Ctx().ButtonTexts,
                      mbOK);
}

}  // namespace zelt
