// The result page's report: what the page shows, copied as text into the report's pieces.

#include "app/UAppContext.h"
#include "lang/UXMLLan.h"
#include "report/UFrmPrint.h"
#include "report/core/UReportLayout.h"
#include "results/UResultChart.h"
#include "shell/UApplyTexts.h"
#include "shell/UImage.h"
#include "shell/USkinControls.h"
#include "ui_UPageResult.h"
#include "wizard/UPageResult.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace zelt {

namespace {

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
    return {ReportCaption(label->text()), WithUnit(Shown(display), unit), true};
}

TReportPair Text(const QLabel* label, const QLineEdit* edit) {
    return {ReportCaption(label->text()), edit->isHidden() ? QString() : edit->text().trimmed(),
            true};
}

// The program's title as the main window shows it.
// The report is headed by the title of the window the job is shown in (the main window's title
// line, which it also gives its window).
QString MainTitle(const QWidget* page) {
    const QString title = page->window()->windowTitle();
    return title.isEmpty() ? QStringLiteral("ZELT") : title;
}

}  // namespace

TReportPage TPageResult::ReportPage() {
    const Ui::PageResult& r = *ui;
    TReportPage p;

    // 1. Header and equipment table.
    p.qrTitle = MainTitle(this);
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

    // 2. The chart: the curves the page shows, with its titles.
    p.Chart.Chart = Ctx().CalcChart;
    for (int s = 0; s < kResultSeriesCount; ++s)
        p.Chart.SeriesTitles[std::size_t(s)] = r.Chart->SeriesTitle(s);
    // The axes as the page draws them, the models' curves it draws.
    p.Chart.Chart.LeftAxis = r.Chart->DrawnLeftAxis();
    p.Chart.Chart.BottomAxis = r.Chart->DrawnBottomAxis();
    p.Chart.ShowCatalogue = r.Chart->ShowsCatalogue();
    p.Chart.ShowPhysical = r.Chart->ShowsPhysical();
    if (p.Chart.ShowPhysical) p.Chart.Physical = {FPhysical.Adsorption, FPhysical.Release};
    p.Chart.LeftTitle = r.Chart->AxisTitle(Qt::Vertical);
    p.Chart.BottomTitle = r.Chart->AxisTitle(Qt::Horizontal);

    // 3. The circuit: its title, its picture and the note.
    p.Lblhuilutu = r.Lblhuilutu->text();
    p.CircuitPicture = r.ImgHuilu_Result->PictureName();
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
    p.Results[rrUseVacuum] = {ReportCaption(r.Lblzhenkongyl_out->text()),
                              WithUnit(r.CBzhenkongyl_out->currentText(), r.Btnzhenkongyl_out),
                              true};
    // The physical model's figures as the page shows them: alone in the rows it fills (the rows
    // only the catalogue method fills are not shown), or in a column of their own.
    const TResultModel model = Model();
    if (model != TResultModel::Catalogue) {
        const std::pair<TReportResultRow, QTextEdit*> shared[] = {
            {rrResponseTime, r.Edtxizhuoyingdashijian_out},
            {rrBreakTime, r.Edtpohuaiyingdashijian_out},
            {rrMaximumVacuum, r.Edtzuidazhenkongyali_out},
        };
        for (const auto& [row, catalogue] : shared) {
            QString value;
            for (const TPhysicalRow& own : FPhysicalRows)
                if (own.Row == catalogue->objectName())
                    value = WithUnit(Shown(own.Display), own.Unit);
            if (model == TResultModel::Both)
                p.PhysicalValues[std::size_t(row)] = value;
            else
                p.Results[std::size_t(row)].Value = value;
        }
        if (model == TResultModel::Physical)
            for (int row : {rrSafetyFactor, rrStandardPressure, rrAirConsumption})
                p.Results[std::size_t(row)].Visible = false;
        p.PhysicalColumn = model == TResultModel::Both;
        p.CatalogueHead = FCatalogueHead->text();
        p.PhysicalHead = FPhysicalHead->text();
        for (const TPhysicalRow& row : FPhysicalRows)
            if (row.Label && !row.Display->isHidden())
                p.PhysicalRows.push_back({ReportCaption(static_cast<QLabel*>(row.Label)->text()),
                                          WithUnit(Shown(row.Display), row.Unit), true});
        if (!FPhysicalNote->isHidden()) p.PhysicalNote = FPhysicalNote->text();
        // The inputs as the page shows them: each field that holds a figure, with its unit.
        QStringList inputs;
        for (const TPhysicalField& f : FPhysicalFields) {
            if (f.Edit->text().trimmed().isEmpty()) continue;
            auto* grid = qobject_cast<QGridLayout*>(FPhysicalGroup->layout());
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(f.Edit), &row, &column, &rows, &columns);
            auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget());
            auto* unit = qobject_cast<QLabel*>(grid->itemAtPosition(row, column + 1)->widget());
            inputs << QStringLiteral("%1 %2 %3")
                          .arg(ReportCaption(label->text()), f.Edit->text().trimmed(),
                               unit->text());
        }
        if (FCheckValve->isChecked()) inputs << CaptionWithoutMnemonic(FCheckValve->text());
        p.PhysicalInputs = ReportCaption(FPhysicalGroup->title()) + QLatin1Char(' ') +
                           inputs.join(QStringLiteral(", "));
    }
    // The advice as the page shows it: a hidden box shows none.
    p.MeoCaclResultMsg = r.EdtCaclResultMsg->isHidden()
                             ? QStringList()
                             : ReportLines(r.EdtCaclResultMsg->toPlainText());

    // 5. The summary of the inputs, by mode.
    p.Lblrulizhi = r.GbInput->title();
    if (Ctx().OperateType == otCalc) {
        TReportPair opening = Pair(r.LbljieliuVAKaidu_in, r.EdtjieliuVAKaidu_in, nullptr);
        if (!opening.Value.isEmpty()) opening.Value += QStringLiteral(" %");
        p.Summary = {
            Pair(r.Lblgongjianzhiliang_in, r.Edtgongjianzhiliang_in, r.Btngongjianzhiliang_in),
            Pair(r.LblZhenKongPengYaLi_in, r.EdtZhenKongPengYaLi_in, r.BtnZhenKongPengYaLi_in),
            Pair(r.LblGongYingYaLi_in, r.EdtGongYingYaLi_in, r.BtnGongYingYaLi_in),
            Pair(r.Lblgongjianxielouliang_in, r.Edtgongjianxielouliang_in,
                 r.Btngongjianxielouliang_in),
            Pair(r.LblTubeLength_in, r.EdtTubeLength_in, r.BtnTubeLength_in),
            Pair(r.LblTubeRongji_in, r.EdtTubeRongji_in, r.BtnTubeRongji_in),
            Pair(r.LblTubeYinSu_in, r.EdtTubeYinSu_in, r.BtnTubeYinSu_in),
            opening,
            TReportPair{QString(), QString(), false},
            TReportPair{QString(), QString(), false},
        };
    } else {
        p.Summary = {
            Pair(r.Lblyingdashijian_in, r.Edtyingdashijian_in, r.Btnyingdashijian_in),
            Text(r.LblAnZhuangZiShi_in, r.EdtAnZhuangZiShi_in),
            Text(r.LblAnquanlv_in, r.EdtAnquanlv_in),
            Pair(r.Lblgongjianzhiliang_in, r.Edtgongjianzhiliang_in, r.Btngongjianzhiliang_in),
            Pair(r.LblZhenKongPengYaLi_in, r.EdtZhenKongPengYaLi_in, r.BtnZhenKongPengYaLi_in),
            Pair(r.LblGongYingYaLi_in, r.EdtGongYingYaLi_in, r.BtnGongYingYaLi_in),
            Pair(r.LblZhenKongYaLi_in, r.EdtZhenKongYaLi_in, r.BtnZhenKongYaLi_in),
            Text(r.LblXuanding_in, r.EdtXuanding_in),
            Pair(r.Lblgongjianxielouliang_in, r.Edtgongjianxielouliang_in,
                 r.Btngongjianxielouliang_in),
            Pair(r.LblTubeLength_in, r.EdtTubeLength_in, r.BtnTubeLength_in),
        };
    }

    // 6. The second page, printed when the print dialog asks for it: the load cases and the
    // energy as the page's dialog has them.
    p.ChecksTitle = CurrentItemText("FrmLoadCases", "labTitle.Caption", "Load cases and energy");
    p.LoadTitle = CurrentItemText("FrmLoadCases", "GbLoadCases.Caption", "Load cases");
    p.EnergyTitle = CurrentItemText("FrmLoadCases", "GbEnergy.Caption", "Compressed-air energy");
    p.FrictionNote = CurrentItemText("FrmLoadCases", "LblFrictionNote.Caption", "");
    p.Checks = JobCheckTexts(JobChecks(JobCheckSettings()), JobCheckSettings(), CurrentLan());
    return p;
}

}  // namespace zelt
