/*
 * The actuator selection wizard: six pages (circuit, PT, tube, EJ, valves, result) stacked in
 * Notebook1, with the step indicator Nbsetup following the page shown. Construction runs
 * FormCreate once, which builds the pages and binds each condition box to a field value in
 * Conditions through its unit button, reporting its progress through the callback. Leaving a box
 * is caught by an application-wide event filter that rounds and checks the value, while Next
 * checks a whole page with CheckConditions. A calculation reads the circuit choice into the
 * context's CalcInput, runs on the bundle returned by Selection and ends on the result page. The
 * remembered units are loaded for the mode of creation and saved for that same mode when the
 * window closes.
 */
#include "wizard/UFrmActuatorSelection.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UNumberFormat.h"
#include "lang/UXMLLan.h"
#include "results/UFrmDebugInfo.h"
#include "results/UResultChart.h"
#include "selection/UHandOff.h"
#include "selection/USelectionJob.h"
#include "selection/UUnitMemory.h"
#include "shell/UApplyTexts.h"
#include "shell/UImage.h"
#include "shell/UMessageDialog.h"
#include "shell/UPostedWork.h"
#include "shell/USkinControls.h"
#include "shell/UUnitBinding.h"
#include "ui_UFrmActuatorSelection.h"
#include "ui_UPageCircuit.h"
#include "ui_UPagePT.h"
#include "ui_UPageResult.h"
#include "ui_UPageTube.h"
#include "ui_UPageVa.h"
#include "units/UUnitManager.h"
#include "wizard/UFrmModelSel.h"
#include "wizard/UPageCircuit.h"
#include "wizard/UPageEJ.h"
#include "wizard/UPagePT.h"
#include "wizard/UPageResult.h"
#include "wizard/UPageTube.h"
#include "wizard/UPageVa.h"
#include "wizard/UStepIndicator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zelt {

namespace {

// The window built last; as a QPointer it reads null once that window has been destroyed.
QPointer<TFrmActuatorSelection> gCurrent;

// Also the section under which every text of this window is looked up in the language file.
const QString kWindowName = QStringLiteral("FrmActuatorSelection");

// The unit buttons whose captions are drawn again after the remembered units were applied.
const char* const kRedrawnButtons[] = {"Btnyingdashijian",
                                       "Btngongjianzhiliang",
                                       "BtnZhenKongPengYaLi",
                                       "BtnGongYingYaLi",
                                       "btngongjianxielouliang_calc",
                                       "btnTubeLength_calc",
                                       "btnTubeRongji_calc",
                                       "btnTubeYinSu_calc",
                                       "BtnZhenKongYaLi",
                                       "Btngongjianxielouliang",
                                       "BtnTubeLength",
                                       "Btnzhenkongyl_out"};

}  // namespace

// The window built last, or null once it is gone.
TFrmActuatorSelection* TFrmActuatorSelection::Current() {
    return gCurrent;
}

// gCurrent is set before FormCreate, so anything reached during the build that asks Current()
// already finds this window.
TFrmActuatorSelection::TFrmActuatorSelection(QWidget* parent,
                                             std::function<void(int)> buildProgress)
    : QWidget(parent), FBuildProgress(std::move(buildProgress)) {
    gCurrent = this;
    setObjectName(kWindowName);
    FormCreate();
}

// FormClose runs once, whether through closeEvent or here; the application-wide filter installed
// at the end of FormCreate is removed with the window.
TFrmActuatorSelection::~TFrmActuatorSelection() {
    if (!FClosed) FormClose();
    qApp->removeEventFilter(this);
}

// True in selection mode; any other OperateType is treated as calculation mode.
bool TFrmActuatorSelection::SelectMode() const {
    return Ctx().OperateType == otSelect;
}

// Empty when no language is loaded.
QString TFrmActuatorSelection::Text(const QString& key) const {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetItemText(kWindowName, key) : QString();
}

// Does nothing without a progress callback.
void TFrmActuatorSelection::Progress(int value) {
    if (FBuildProgress) FBuildProgress(value);
}

// The generated frame is freed at the end of this function: only the widget pointers taken from it
// are kept, since setupUi made the widgets children of this window.
void TFrmActuatorSelection::FormCreate() {
    auto frame = std::make_unique<Ui::FrmActuatorSelection>();
    frame->setupUi(this);
    Nbsetup = frame->Nbsetup;
    LblTitle = frame->LblTitle;
    Notebook1 = frame->Notebook1;
    QFont titleFont = LblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    LblTitle->setFont(titleFont);
    LblTitle->setStyleSheet(QStringLiteral("color: #1d3f66;"));

    // Each page gets this window and Notebook1; the addWidget loop below numbers them 0 to 5 in
    // this order, which Page and ShowPage index by.
    Circuit = new TPageCircuit(*this, Notebook1);
    PT = new TPagePT(*this, Notebook1);
    Tube = new TPageTube(*this, Notebook1);
    EJ = new TPageEJ(*this, Notebook1);
    Va = new TPageVa(*this, Notebook1);
    Result = new TPageResult(*this, Notebook1);
    for (QWidget* page :
         {static_cast<QWidget*>(Circuit), static_cast<QWidget*>(PT), static_cast<QWidget*>(Tube),
          static_cast<QWidget*>(EJ), static_cast<QWidget*>(Va), static_cast<QWidget*>(Result)})
        Notebook1->addWidget(page);

    // Back buttons of the device pages.
    connect(PT->ui->SkbReturn_PT, &QAbstractButton::clicked, this, [this] { ShowPage(pgCircuit); });
    // The valve page goes back to a page that depends on System_Cat; a negative target leaves the
    // button without effect.
    connect(Tube->ui->SkbReturn_Tube, &QAbstractButton::clicked, this, [this] { ShowPage(pgPT); });
    connect(Va->ui->SkbReturn_VA, &QAbstractButton::clicked, this, [this] {
        const int back = ValvePageBackTarget(Ctx().CalcInput.System_Cat);
        if (back >= 0) ShowPage(back);
    });
    connect(Result->ui->SkbReturn_Result, &QAbstractButton::clicked, this,
            [this] { ShowPage(pgCircuit); });

    // 1. Texts, settings, units, and the condition fields bound to their parameters.
    Progress(30);
    // The unit manager loads its categories and parameters before BindUnitFields, which binds the
    // fields through it.
    TAppContext& ctx = Ctx();
    if (const TXMLLan* lan = CurrentLan()) ApplySelectionTexts(*lan, this, MainHintHandler());
    Progress(50);
    ReadCommonSettings();
    if (ctx.BaseClass && ctx.BaseClass->UnitManager) {
        ctx.BaseClass->UnitManager->LoadCategories();
        ctx.BaseClass->UnitManager->ReloadParameters();
    }
    Progress(55);
    // The boxes are wired only after binding, so the start values set by BindUnitFields fire no
    // change handlers.
    BindUnitFields();
    Result->BindFields();
    WireConditionBoxes();
    Progress(60);

    // 2. Circuit group titles and the chart's series titles (the result page).
    const QString circuitCaption = Circuit->ui->Lblhuilu->text();
    // Both circuit group boxes take the caption of Lblhuilu.
    Circuit->ui->GbHuilu2->setTitle(circuitCaption);
    Circuit->ui->GbHuilu4->setTitle(circuitCaption);
    TResultChart* chart = Result->ui->Chart;
    // Only these series of the chart get a title from the language file, under
    // "Chart.Series[i].Title".
    for (int i : {0, 1, 4, 5, 6, 7})
        chart->SetSeriesTitle(i, Text(QStringLiteral("Chart.Series[%1].Title").arg(i)));
    chart->SetAxisTitles(Text(QStringLiteral("Chart.LeftAxis.Title.Caption")),
                         Text(QStringLiteral("Chart.BottomAxis.Title.Caption")));
    Progress(65);

    // 3. First pages, the starting circuit and its picture.
    Notebook1->setCurrentIndex(pgCircuit);
    Circuit->ui->Notebook2->setCurrentIndex(0);
    Nbsetup->setCurrentIndex(1);
    Circuit->ui->ImgHuilu->ShowPicture(QStringLiteral("00"));
    // The starting system category and ejector settings are set before the first circuit row is
    // selected and handled.
    ctx.CalcInput.System_Cat = 2;
    State.EJ_Type = QStringLiteral("1");
    State.EJ_Valve_V2 = QStringLiteral("Valve_V2=1");
    Circuit->ui->Sghuilu->setCurrentCell(0, 0);
    Circuit->SghuiluSelectCell(0);
    Progress(70);

    // 4. Attitude, safety factor and pad count; the device area's tube by length.
    {
        // The blocker keeps the attitude box's change handler from running while its start index
        // is set.
        const QSignalBlocker quiet(Circuit->ui->CbAnZhuangZiShi);
        Circuit->ui->CbAnZhuangZiShi->setCurrentIndex(0);
    }
    // BindUnitFields skipped these two boxes; ConditionChange reads their start into their values
    // even when index 0 was already current and no change signal fires.
    for (const char* name : {"CbAnquanlv", "Cbxipanshuliang"}) {
        if (QComboBox* box = ConditionBox(QLatin1String(name))) {
            if (box->count() > 0) box->setCurrentIndex(0);
            ConditionChange(box);
        }
    }
    // setChecked does not emit clicked, so the click handler is called by hand.
    Circuit->ui->RbTubeLen_calc->setChecked(true);
    Circuit->RbTubeLen_calcClick();
    Progress(75);

    // 5. The circuit code, no device choices yet, the mode's layout and the indicator.
    UpdateCircuitNum();
    ClearDeviceChoices();
    ApplyModeLayout();
    Nbsetup->Reset();
    Nbsetup->CopyCaptions();
    // Layout 1 with step 0 highlighted, matching the index set on Nbsetup in step 3.
    Nbsetup->Highlight(1, 0);
    Progress(80);

    // 6. Captions and hints of the "…" buttons, the page title, the navigation hints.
    const QString dots = Circuit->ui->BtnPTsel->text();
    // Device kinds 2 to 7 take the caption of the PT button.
    for (int kind = 2; kind <= 7; ++kind) Circuit->DeviceButton(kind)->setText(dots);
    Circuit->ui->BtnCanKao2->setText(Circuit->ui->BtnCanKao2->text());
    LblTitle->setText(Text(PageTitleKey(pgCircuit, State.CircuitRow)));
    // Each mode has its own hints for Next and Cancel, read under a different key.
    const bool select = SelectMode();
    SetHint(Circuit->ui->SkbNext_huilu, Text(select ? QStringLiteral("SkbNext_huilu.Hint")
                                                    : QStringLiteral("SkbNext_huilu2.Hint")));
    SetHint(Circuit->ui->SkbCancel_huilu, Text(select ? QStringLiteral("SkbCancel_huilu.Hint")
                                                      : QStringLiteral("SkbCancel_huilu2.Hint")));
    Circuit->CopyDeviceHints();
    AssignPageMnemonics();
    Progress(90);

    // 7. The region's column and the remembered units.
    QString region;
    // RegionColumnName fills its second argument with the column name of the context's
    // AreaProduct.
    RegionColumnName(ctx.AreaProduct, region);
    State.RegionColumn = region;
    // The mode of the units loaded, so SaveUnitChoices writes them back to the same section even
    // if the mode changes meanwhile.
    FUnitsOfSelectMode = SelectMode();
    if (ctx.BaseClass && ctx.BaseClass->UnitFreedom) LoadUnitChoices();

    // In calculation mode a hovered device shows its part of the diagram until the mouse
    // moves elsewhere.
    qApp->installEventFilter(this);
}

// Bundles the wizard's state and condition values with the context's calculation input, output,
// chart, trace, database link and language for the selection functions; DMComm must be set when
// this is called.
TSelectionContext TFrmActuatorSelection::Selection() {
    TAppContext& ctx = Ctx();
    return {State,         Conditions,    ctx.CalcInput, ctx.CalcOutput,
            ctx.CalcChart, ctx.CalcTrace, *ctx.DMComm,   CurrentLan()};
}

// Checks the free-text condition fields in the order of kConditionTextFields; the first wrong one
// is told and makes the result false. Without a unit manager nothing is checked and the result is
// true.
bool TFrmActuatorSelection::ConditionTextsValid(int page) {
    TBaseClass* base = Ctx().BaseClass.get();
    if (!base || !base->UnitManager) return true;
    for (const TConditionTextField& field : kConditionTextFields) {
        QComboBox* box = ConditionBox(QLatin1String(field.Box));
        if (!box) continue;
        const TConditionTextCheck check =
            CheckConditionText(box->currentText(), field, *base->UnitManager, base->Lan.get());
        if (check.Valid) continue;
        // A negative page shows the message without changing the page.
        if (page >= 0) ShowPage(page);
        ShowMessageDialog(check.Message, base->Lan->GetMessageText(QStringLiteral("MSGMESSAGE")),
                          mtWarning, 1, Ctx().ButtonTexts, mbOK);
        // The box gets the focus and its text is selected only if it sits on the page now shown.
        if (box->isVisibleTo(this) && Notebook1->currentWidget()->isAncestorOf(box)) {
            box->setFocus(Qt::OtherFocusReason);
            if (box->lineEdit()) box->lineEdit()->selectAll();
        }
        return false;
    }
    return true;
}

// In selection mode the calculation runs here; in calculation mode the outputs are shown as left
// by the calculation before. A failed run shows its error, goes back to the circuit page when
// ShowCalcError returns true, and leaves Unsaved untouched.
void TFrmActuatorSelection::ShowResult() {
    const bool select = SelectMode();
    // The step indicator follows the page: ShowPage highlights the result step once the
    // result is there; a failed calculation leaves the page and its step as they were.
    Result->ui->LblSelectResult->setText(Text(select ? QStringLiteral("LblSelectResult.Caption")
                                                     : QStringLiteral("LblCaclResult.Caption")));
    TSelectionContext x = Selection();
    Result->ShowInputValues();
    Result->ShowSelectionList(FillSelectionList(x, select));
    if (select) {
        BuildCalcInput(x, true, 0.0);
        const TCalcResult r = RunFirstResult(x);
        CalculationTrace(r);
        if (!r.Ok()) {
            if (Result->ShowCalcError(r)) ShowPage(pgCircuit);
            return;
        }
    }
    Result->ShowCalcOutput(true);
    Result->EnableSaveAndPrint(true);
    Result->SetOutputHints(true);
    // Marks the result as one that ConfirmDiscardResult asks about before it is given up.
    Result->Unsaved = true;
    // Last: the page is painted once it is shown, whole.
    ShowPage(pgResult);
    // Set after ShowPage, which leaves the help topic alone on the result page.
    if (TBaseClass* base = Ctx().BaseClass.get())
        base->HelpTopic = QLatin1String(select ? kResultHelpSelect : kResultHelpCalc);
}

// Kind k's edit text lands in names[k-1], so kind 1 is names[0] and kind 7 is names[6]. The
// circuit code is refreshed before the names are checked against it, and the filters then set
// System_Cat and the ejector settings from that code.
void TFrmActuatorSelection::CalculateClick() {
    std::array<QString, 7> names;
    for (int kind = 1; kind <= 7; ++kind)
        if (auto* edit = qobject_cast<QLineEdit*>(Circuit->DeviceEdit(kind)))
            names[std::size_t(kind - 1)] = edit->text();
    UpdateCircuitNum();
    if (!DeviceNamesComplete(QString::fromStdString(Ctx().CalcInput.CircuitNum), State.TubeByLength,
                             names)) {
        ShowMessageKey(QStringLiteral("MSGPLEASEINPUTMODELNO"), mtWarning, mbOK);
        return;
    }
    ApplyCircuitFilters();
    // BusyChanged brackets only the calculation itself; it is reported false again before any
    // error is shown.
    emit BusyChanged(true);
    TSelectionContext x = Selection();
    const TFrmModelSel* picker = TFrmModelSel::Instance();
    // The supply pressure comes from the model picker when one exists, and is 0.35 otherwise.
    BuildCalcInput(x, false, picker ? picker->StandardSupplyPressure() : 0.35);
    const TCalcResult r = RunFirstResult(x);
    emit BusyChanged(false);
    CalculationTrace(r);
    if (!r.Ok()) {
        if (Result->ShowCalcError(r)) ShowPage(pgCircuit);
        return;
    }
    ShowResult();
}

void TFrmActuatorSelection::CalculationTrace(const TCalcResult& r) {
    // The trace window is shown with its second argument true only for a successful calculation
    // with Debug on.
    ShowCalcTrace(Ctx().CalcTrace, r.Ok() && Ctx().Debug);
}

// Fills the model picker's request from the current circuit and the device's present choice, and
// on a pick writes series id, model id and name back into CalcInput and the device's edit. A
// cancelled pick changes nothing.
void TFrmActuatorSelection::PickDevice(int kind) {
    TFrmModelSel* picker = TFrmModelSel::Instance();
    if (!picker) return;
    UpdateCircuitNum();
    ApplyCircuitFilters();
    CalcInput& in = Ctx().CalcInput;
    // Row k holds series id, model id and name of device kind k; row 0 is empty so kinds 1 to 7
    // index directly, for example kind 2 gives the tube fields.
    std::string* fields[8][3] = {
        {},
        {&in.PT_Series_ID, &in.PT_ID, &in.PT_Name},
        {&in.Tube_Series_ID, &in.Tube_ID, &in.Tube_Name},
        {&in.EJ_Series_ID, &in.EJ_ID, &in.EJ_Name},
        {&in.SupplyValve_Series_ID, &in.SupplyValve_ID, &in.SupplyValve_Name},
        {&in.SwitchingValve_Series_ID, &in.SwitchingValve_ID, &in.SwitchingValve_Name},
        {&in.BreakValve_Series_ID, &in.BreakValve_ID, &in.BreakValve_Name},
        {&in.ThrottleValve_Series_ID, &in.ThrottleValve_ID, &in.ThrottleValve_Name},
    };
    // Out-of-range kinds are refused before the table is read.
    if (kind < 1 || kind > 7) return;
    TPickerRequest& r = picker->Request;
    r.DeviceKind = kind;
    r.CircuitNum = QString::fromStdString(in.CircuitNum);
    r.System_Cat = in.System_Cat;
    r.EJ_Type = State.EJ_Type;
    r.EJ_Valve_V2 = State.EJ_Valve_V2;
    r.Series = QString::fromStdString(*fields[kind][0]);
    r.Model = QString::fromStdString(*fields[kind][1]);
    r.R = State.RegionColumn;
    picker->LoadingRecord = State.LoadingRecord;
    const TXMLLan* lan = CurrentLan();
    const QString title =
        lan ? lan->GetItemText(picker->objectName(), QStringLiteral("labTitle.Caption"))
            : QString();
    const auto* label = qobject_cast<QLabel*>(Circuit->DeviceLabel(kind));
    // The caption is the picker's own title, "-", then the caption of the device's label, e.g.
    // "T-L" for title T and label L.
    picker->SetCaptionTitle(title + QLatin1Char('-') + (label ? label->text() : QString()));
    if (auto* head = picker->findChild<QLabel*>(QStringLiteral("labTitle")))
        head->setText(picker->CaptionTitle());
    if (!picker->Pick()) return;
    *fields[kind][0] = picker->SeriesId.toStdString();
    *fields[kind][1] = picker->ModelId.toStdString();
    *fields[kind][2] = picker->ModelName.toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(Circuit->DeviceEdit(kind)))
        edit->setText(picker->ModelName);
}

// Searches all descendants by object name; null when none matches.
TSpeedButtonEx* TFrmActuatorSelection::UnitButton(const QString& name) const {
    return findChild<TSpeedButtonEx*>(name);
}

QComboBox* TFrmActuatorSelection::ConditionBox(const QString& name) const {
    return findChild<QComboBox*>(name);
}

// Each condition field's value is stored in Conditions under its unit button's name. A field whose
// box or button is not found gets a value bound without widgets and set to its start text.
void TFrmActuatorSelection::BindUnitFields() {
    TBaseClass* base = Ctx().BaseClass.get();
    if (!base || !base->UnitManager) return;
    const QChar sep = LocaleDecimalSeparator();
    for (const TConditionFieldDef& d : ConditionFieldDefs()) {
        QComboBox* box = ConditionBox(QLatin1String(d.Box));
        TSpeedButtonEx* button = UnitButton(QLatin1String(d.Button));
        TFieldValue* value = &Conditions[QLatin1String(d.Button)];
        if (!box || !button) {
            // Fields of pages still to come are bound without a window.
            value->Bind(*base->UnitManager, d.ParaId, base->DefaultSchemeID, CurrentLan());
            value->Reset(sep);
            value->SetText(ConditionStartText(d, *value, sep), sep);
            continue;
        }
        BindValueField(*base->UnitManager, d.ParaId, box, button, value);
        // The safety factor and the pad page's pad count take their start later.
        const QString name = QLatin1String(d.Button);
        if (name == QLatin1String("BtnAnquanlv") || name == QLatin1String("Btnxipanshuliang"))
            continue;
        // A StartItem of -2 puts the start text into the edit; an index within the list selects
        // that item, and any other value keeps the box as it is (StartItem 3 in a box of two items
        // changes nothing).
        if (d.StartItem == -2) {
            box->setEditText(ConditionStartText(d, *value, sep));
        } else if (d.StartItem >= 0 && d.StartItem < box->count()) {
            box->setCurrentIndex(d.StartItem);
        }
        // A blank text is not read, so the value keeps what binding gave it.
        value->Text = box->currentText();
        if (!value->Text.trimmed().isEmpty()) ReadFieldValue(box);
    }
}

void TFrmActuatorSelection::WireConditionBoxes() {
    for (const TConditionFieldDef& d : ConditionFieldDefs()) {
        QComboBox* box = ConditionBox(QLatin1String(d.Box));
        if (!box) continue;
        // Leaving the box reaches eventFilter through the application's events, which the
        // window watches: a filter on the box as well would check each leaving twice.
        FilterNumberKeys(box, d.Keys);
        const QString name = QLatin1String(d.Box);
        // The pad count and vacuum pressure boxes are handled by the PT page; every other box goes
        // to ConditionChange.
        if (name == QLatin1String("CBzhenkongyl_out")) {
            // The use vacuum has its own handler on the result page.
        } else if (name == QLatin1String("Cbxipanshuliang") ||
                   name == QLatin1String("CbZhenKongYaLi"))
            connect(box, &QComboBox::currentTextChanged, PT,
                    [this, box] { PT->PadConditionChange(box); });
        else
            connect(box, &QComboBox::currentTextChanged, this,
                    [this, box] { ConditionChange(box); });
        // Each click on a unit button moves its field to the next unit.
        if (TSpeedButtonEx* button = UnitButton(QLatin1String(d.Button)))
            connect(button, &QAbstractButton::clicked, this, [button] { NextUnit(button); });
    }
}

// Copies the box's text into the field value of its unit button and reads it when not blank; any
// change ends the Restoring state.
void TFrmActuatorSelection::ConditionChange(QComboBox* box) {
    if (!box) return;
    TSpeedButtonEx* button = UnitButtonOf(box);
    if (button) button->Value()->Text = box->currentText();
    if (!box->currentText().trimmed().isEmpty()) ReadFieldValue(box);
    State.Restoring = false;
}

// Disabled boxes are skipped; `tell` decides whether a value out of range is reported to the user.
void TFrmActuatorSelection::ConditionExit(QComboBox* box, bool tell) {
    if (!box || !box->isEnabled()) return;
    // An empty use vacuum is no value: passing through it leaves the result as it is.
    if (box == Result->ui->CBzhenkongyl_out && box->currentText().trimmed().isEmpty()) return;
    CheckFieldRange(box, tell);
}

// Checks the enabled, visible boxes of the page that have a unit button and stops at the first
// failing one; a missing page passes.
bool TFrmActuatorSelection::CheckConditions(int page) {
    QWidget* shown = Page(page);
    if (!shown) return true;
    // In the order of the page, top to bottom: the first field that is wrong is told.
    QList<QComboBox*> boxes;
    for (const TConditionFieldDef& d : ConditionFieldDefs()) {
        QComboBox* box = shown->findChild<QComboBox*>(QLatin1String(d.Box));
        if (box && box->isEnabled() && box->isVisibleTo(shown) && UnitButtonOf(box)) boxes << box;
    }
    // Sorted by position in the page, top first, then left first: a box at (200, 20) comes before
    // one at (10, 50). The stable sort keeps the definition order for boxes at the same point.
    std::stable_sort(boxes.begin(), boxes.end(), [shown](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(shown, QPoint()), pb = b->mapTo(shown, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (QComboBox* box : boxes)
        if (!CheckFieldValue(box)) return false;
    return true;
}

bool TFrmActuatorSelection::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a condition box rounds its value and checks its range. A wrong value is told
    // when the keyboard left the box (Tab); a mouse click goes where it was meant to (Next
    // checks the page), and a dialog or a list popping up is no leaving.
    if (event->type() == QEvent::FocusOut) {
        // Only condition boxes inside this window count; the filter also sees every other widget
        // of the application.
        if (auto* box = qobject_cast<QComboBox*>(watched);
            box && FindConditionField(box->objectName()) && isAncestorOf(box)) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                    // Once the focus has arrived where the key sent it: a message inside the
                    // focus change would be told again by the focus coming back.
                    QTimer::singleShot(0, box, [this, box] { ConditionExit(box, true); });
                    break;
                case Qt::MouseFocusReason:
                case Qt::ShortcutFocusReason:  // Alt+letter presses its button, which checks
                case Qt::OtherFocusReason:
                    ConditionExit(box, false);
                    break;
                default:
                    break;
            }
        }
    }
    // Any mouse movement away from the hovered device shows the plain diagram again. A move
    // over a device control also reaches its parents (the control ignores it): what counts is
    // the control under the mouse.
    if (event->type() == QEvent::MouseMove && Circuit && !Circuit->HoveredPart().isEmpty()) {
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            QWidget* target = w->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            bool overDevice = false;
            for (QWidget* t = target ? target : w; t && !overDevice; t = t->parentWidget()) {
                overDevice = Circuit->IsHoverControl(t);
                if (t == w) break;
            }
            if (!overDevice) Circuit->SetHoveredPart(QString(), nullptr);
        }
    }
    // Events are never consumed here: the base result is passed on.
    return QWidget::eventFilter(watched, event);
}

// Page numbers outside 0 to kWizardPageCount-1 are ignored. The focus moves when the page changes
// or when it is not already in the page, and the valve page runs Enter each time it is shown.
// State.CircuitRow chooses the step layout.
void TFrmActuatorSelection::ShowPage(int page) {
    if (page < 0 || page >= kWizardPageCount) return;
    const bool moved = Notebook1->currentIndex() != page;
    Notebook1->setCurrentIndex(page);
    if (moved || !Page(page)->isAncestorOf(QApplication::focusWidget())) FocusPage(page);
    if (page == pgVa) Va->Enter();
    const int layout = State.CircuitRow;
    Nbsetup->Reset();
    Nbsetup->Highlight(layout, StepOfPage(layout, page));
    LblTitle->setText(Text(PageTitleKey(page, State.CircuitRow)));
    if (page != pgResult)
        if (TBaseClass* base = Ctx().BaseClass.get())
            base->HelpTopic = PageHelpTopic(page, SelectMode(), Ctx().CalcInput.System_Cat);
    UpdateCircuitPicture();
    // What showing the page left for later is done before the window's paint; the result
    // page's chart does it along with its own layout.
    if (page == pgResult)
        Result->ui->Chart->Settle();
    else
        DeliverPostedLayoutsAndRepaints();
}

// The page's first control in the Tab order takes the focus, unless the keyboard is busy in
// another visible window.
void TFrmActuatorSelection::FocusPage(int page) {
    // Only while the keyboard is here, or nowhere to be seen (the start page's New just went):
    // a page shown while the user works in another window leaves the focus alone.
    QWidget* focus = QApplication::focusWidget();
    if (focus && !isAncestorOf(focus) && focus->isVisible()) return;
    QWidget* shown = Page(page);
    // The page's first control in the Tab order.
    QWidget* w = shown;
    // The guard of 1000 steps ends a focus chain that never leads back to the page.
    for (int guard = 0; guard < 1000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == shown) break;
        if (shown->isAncestorOf(w) && w->isVisibleTo(shown) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The Next button of each page, the result page's own default, or null for any other number.
QAbstractButton* TFrmActuatorSelection::DefaultButton(int page) const {
    switch (page) {
        case pgCircuit:
            return Circuit->ui->SkbNext_huilu;
        case pgPT:
            return PT->ui->SkbNext_PT;
        case pgTube:
            return Tube->ui->SkbNext_Tube;
        case pgEJ:
            return findChild<QAbstractButton*>(QStringLiteral("SkbNext_EJ"));
        case pgVa:
            return Va->ui->SkbNext_VA;
        case pgResult:
            return Result->DefaultButton();
        default:
            return nullptr;
    }
}

// Only Return or Enter without modifiers (keypad allowed) and not auto-repeated presses the
// default button; anything else goes to QWidget.
void TFrmActuatorSelection::keyPressEvent(QKeyEvent* event) {
    // Return that no control took presses the page's default button, as in a dialog. A skinned
    // button takes the focus first, so the field being left is checked on the way.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        !event->isAutoRepeat()) {
        QAbstractButton* button = DefaultButton(CurrentPage());
        if (button && button->isVisible() && button->isEnabled()) {
            event->accept();
            // If the focus stays in a field that refused to be left, the click is dropped; an
            // inactive window clicks anyway.
            if (qobject_cast<TSkinButton*>(button)) {
                // A field that keeps the focus when it is left (a refused entry) keeps the
                // click from happening, as with the mouse.
                button->setFocus(Qt::OtherFocusReason);
                if (button->isActiveWindow() && !button->hasFocus()) return;
            }
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// Each group is given its letters apart from the others; buttons not found are skipped, and the
// order in a group is the order in which they choose.
void TFrmActuatorSelection::AssignPageMnemonics() {
    // Each page's buttons by themselves: only the page shown takes its letters. Next, Back,
    // Cancel, Save and Print choose first.
    const QList<QStringList> pages = {
        {"SkbNext_huilu", "SkbCancel_huilu"},
        {"SkbNext_PT", "SkbReturn_PT", "SkbCancel_PT"},
        {"SkbNext_Tube", "SkbReturn_Tube", "SkbCancel_Tube"},
        {"SkbNext_EJ", "SkbReturn_EJ", "SkbCancel_EJ"},
        {"SkbNext_VA", "SkbReturn_VA", "SkbCancel_VA"},
        {"SkbReturn_Result", "SkbCancel_Result", "SkbSave_Result", "SkbPrint_Result",
         "Btnzaijisuan", "BtnqichuResult", "SkbCacl_Result", "BtnCaclResultNote", "BtnLoadCases",
         "BtnAlternatives"},
    };
    for (const QStringList& names : pages) {
        QList<QAbstractButton*> buttons;
        for (const QString& name : names)
            if (auto* b = findChild<QAbstractButton*>(name)) buttons << b;
        AssignMnemonics(buttons);
    }
}

// The index of the page shown in Notebook1.
int TFrmActuatorSelection::CurrentPage() const {
    return Notebook1->currentIndex();
}

// The page at that index in Notebook1; callers such as CheckConditions treat null as no page.
QWidget* TFrmActuatorSelection::Page(int page) const {
    return Notebook1->widget(page);
}

// Switches the indicator to another layout and highlights the step of the page shown.
void TFrmActuatorSelection::ShowStepLayout(int layout) {
    Nbsetup->setCurrentIndex(layout);
    Nbsetup->Reset();
    Nbsetup->Highlight(layout, StepOfPage(layout, CurrentPage()));
}

// False also while the result page does not exist.
bool TFrmActuatorSelection::HasUnsavedResult() const {
    return Result && Result->Unsaved;
}

void TFrmActuatorSelection::MarkResultSaved() {
    if (Result) Result->Unsaved = false;
}

// True with no unsaved result; No keeps it and returns false, Yes gives it up.
bool TFrmActuatorSelection::ConfirmDiscardResult() {
    if (!HasUnsavedResult()) return true;
    if (ShowMessageKey(QStringLiteral("MSGRESULTNOTSAVED"), mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    MarkResultSaved();  // given up: not asked again on the way out
    return true;
}

// close runs closeEvent and so FormClose, which saves the units before Closed is emitted.
void TFrmActuatorSelection::CancelClick() {
    if (!ConfirmDiscardResult()) return;
    close();
    emit Closed();
}

// The circuit choice is read into State.Circuit, turned into the code in CalcInput, and the device
// fields are enabled for it.
void TFrmActuatorSelection::UpdateCircuitNum() {
    Circuit->ReadCircuitChoice();
    Ctx().CalcInput.CircuitNum = zelt::UpdateCircuitNum(State.Circuit).toStdString();
    Circuit->EnableDeviceFields();
}

void TFrmActuatorSelection::ApplyCircuitFilters() {
    TCircuitFilters f;
    // When the code gives no filters, System_Cat and the ejector settings stay as they are.
    if (!zelt::ApplyCircuitFilters(QString::fromStdString(Ctx().CalcInput.CircuitNum), f)) return;
    Ctx().CalcInput.System_Cat = f.System_Cat;
    State.EJ_Type = f.EJ_Type;
    State.EJ_Valve_V2 = f.EJ_Valve_V2;
}

// Clears ejector and valve choices in CalcInput and the edits of kinds 3 to 7; PT and tube (kinds
// 1 and 2) keep theirs.
void TFrmActuatorSelection::ClearDeviceChoices() {
    ClearEjectorAndValveChoices(Ctx().CalcInput);
    for (int kind = 3; kind <= 7; ++kind)
        if (auto* edit = qobject_cast<QLineEdit*>(Circuit->DeviceEdit(kind))) edit->clear();
}

// An empty picture code leaves every picture as it is. In selection mode each page's image named
// "ImgHuilu_" plus the page's object name shows the code, and the tube page shows code + "_TU".
void TFrmActuatorSelection::UpdateCircuitPicture() {
    Circuit->ReadCircuitChoice();
    const QString code = CircuitPictureCode(State.Circuit);
    if (code.isEmpty()) return;
    if (SelectMode()) {
        Circuit->ui->ImgHuilu->ShowPicture(code);
        for (QWidget* page : {Page(pgPT), Page(pgEJ), Page(pgVa), Page(pgResult)})
            if (auto* img =
                    page->findChild<TImage*>(QStringLiteral("ImgHuilu_") + page->objectName()))
                img->ShowPicture(code);
        if (auto* img = Page(pgTube)->findChild<TImage*>(QStringLiteral("ImgHuilu_Tube")))
            img->ShowPicture(code + QStringLiteral("_TU"));
    } else {
        if (auto* img = Page(pgResult)->findChild<TImage*>(QStringLiteral("ImgHuilu_Result")))
            img->ShowPicture(code);
        const QString part = Circuit->HoveredPart();
        // In calculation mode a hovered device adds its part: code C with part P shows "C_P".
        Circuit->ui->ImgHuilu->ShowPicture(part.isEmpty() ? code : code + QLatin1Char('_') + part);
    }
}

// Empty keys for System_Cat leave that button's hint as it was.
void TFrmActuatorSelection::SetNavigationHints() {
    const TNavigationHints h = NavigationHints(Ctx().CalcInput.System_Cat);
    auto set = [this](const char* button, const QString& key) {
        if (key.isEmpty()) return;
        if (auto* b = findChild<QWidget*>(QLatin1String(button))) SetHint(b, Text(key));
    };
    set("SkbNext_Tube", h.SkbNext_Tube);
    set("SkbNext_EJ", h.SkbNext_EJ);
    set("SkbReturn_VA", h.SkbReturn_VA);
}

// The selection-only fields are shown in selection mode, the calculation panel otherwise; the
// indicator appears only in selection mode.
void TFrmActuatorSelection::ApplyModeLayout() {
    const bool select = SelectMode();
    Ui::PageCircuit& h = *Circuit->ui;
    for (QWidget* w :
         {static_cast<QWidget*>(h.Lblyingdashijian), static_cast<QWidget*>(h.Cbyingdashijian),
          static_cast<QWidget*>(h.Btnyingdashijian), static_cast<QWidget*>(h.LblAnZhuangZiShi),
          static_cast<QWidget*>(h.CbAnZhuangZiShi), static_cast<QWidget*>(h.LblAnquanlv),
          static_cast<QWidget*>(h.CbAnquanlv)})
        w->setVisible(select);
    h.panCalc->setVisible(!select);
    Nbsetup->setVisible(select);
    Result->ApplyModeLayout(select);
}

// Binds the condition values and this window's parameter widgets again after the unit manager
// reloaded its parameters.
void TFrmActuatorSelection::ParametersReloaded() {
    TBaseClass* base = Ctx().BaseClass.get();
    if (!base || !base->UnitManager) return;
    Conditions.Rebind(*base->UnitManager);
    RebindParameters(this, *base->UnitManager);
}

// The section of the unit file follows the current mode. False when loading fails, and then no
// caption is redrawn.
bool TFrmActuatorSelection::LoadUnitChoices() {
    QVector<TRememberedField> fields;
    for (const QString& name : Conditions.RememberedButtons())
        fields.append({name, Conditions.Find(name), QString()});
    FUnitsOfSelectMode = SelectMode();
    if (!LoadUnitMemory(UnitMemoryFile(), UnitMemorySection(FUnitsOfSelectMode), fields))
        return false;
    // The fixed buttons are redrawn first, then each remembered one.
    for (const char* name : kRedrawnButtons)
        if (TSpeedButtonEx* b = UnitButton(QLatin1String(name))) ShowFieldValue(b);
    for (const TRememberedField& f : fields)
        if (TSpeedButtonEx* b = UnitButton(f.Name)) ShowFieldValue(b);
    return true;
}

// Each remembered field is saved with its unit's caption in the current language.
void TFrmActuatorSelection::SaveUnitChoices() {
    QVector<TRememberedField> fields;
    const TXMLLan* lan = CurrentLan();
    for (const QString& name : Conditions.RememberedButtons()) {
        TFieldValue* v = Conditions.Find(name);
        fields.append({name, v, v->UnitCaption(lan)});
    }
    // The main window's mode buttons may have changed the mode since: the units belong to the
    // mode this window works in.
    SaveUnitMemory(UnitMemoryFile(), UnitMemorySection(FUnitsOfSelectMode), fields);
}

// FClosed is set first, so FormClose runs once. The series and model lists are emptied, the help
// topic is set to the closed one, and the units are saved only when UnitFreedom is set.
void TFrmActuatorSelection::FormClose() {
    FClosed = true;
    for (QStringList* list :
         {&State.PTSeriesList, &State.PTModelList, &State.TubeSeriesList, &State.EJSeriesList,
          &State.SupplyValveSeriesList, &State.BreakValveSeriesList,
          &State.SwitchingValveSeriesList, &State.ThrottleValveSeriesList})
        list->clear();
    TBaseClass* base = Ctx().BaseClass.get();
    if (base) base->HelpTopic = QLatin1String(kClosedHelpTopic);
    if (base && base->UnitFreedom) SaveUnitChoices();
}

// FormClose runs before the base handling, unless it already ran.
void TFrmActuatorSelection::closeEvent(QCloseEvent* event) {
    if (!FClosed) FormClose();
    QWidget::closeEvent(event);
}

}  // namespace zelt
