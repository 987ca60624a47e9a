/*
 * Holds the circuit page of the working window. A four-row grid picks the circuit row. That row
 * switches the option book, sets the system category in the shared calculation input, clears the
 * device choices and redraws the step layout and the circuit picture through the window. The
 * option radio buttons are read into W.State.Circuit and shown from it. Seven device kinds each
 * have a "…" button, an edit and a label, found by design name. Each button carries its kind as a
 * tag, so one handler opens the right picker. In calculation mode, hovering a device control names
 * the part that the circuit picture highlights. Next checks the conditions, then either calculates
 * or opens the PT page.
 */
#include "wizard/UPageCircuit.h"

#include "app/UAppContext.h"
#include "results/ULeakageReferenceDialog.h"
#include "selection/UWizardTables.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "shell/UUnitBinding.h"
#include "ui_UPageCircuit.h"
#include "wizard/UFrmActuatorSelection.h"
#include "wizard/UPagePT.h"
#include "wizard/UStepIndicator.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

namespace zelt {

namespace {

// Device kinds, in order, with the design names of their "…" button, edit and label.
struct TDeviceNames {
    const char* Button;
    const char* Edit;
    const char* Label;
};
// Indexed by kind minus 1 for kinds 1 to 7. The enabled[] table in EnableDeviceFields and each
// button's tag follow this order: kind 2 is the tube and kind 3 the ejector.
constexpr TDeviceNames kDevices[] = {
    {"BtnPTsel", "EdtPTsel", "LblPTsel"},
    {"BtnTubesel", "EdtTubesel", "LblTubesel"},
    {"BtnEJsel", "EdtEJsel", "LblEJsel"},
    {"BtnGongyingVAsel", "EdtGongyingVAsel", "LblGongyingVAsel"},
    {"BtnQiehuanVAsel", "EdtQiehuanVAsel", "lblQiehuanVAsel"},
    {"BtnPohuaiVAsel", "EdtPohuaiVAsel", "lblPohuaiVAsel"},
    {"BtnjieliuVAsel", "EdtjieliuVAsel", "lbljieliuVAsel"},
};

}  // namespace

TPageCircuit::TPageCircuit(TFrmActuatorSelection& window, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::PageCircuit>()), W(window) {
    ui->setupUi(this);
    UseSkinnedButtons(this);
    ui->pageLayout->setColumnStretch(0, 4);
    ui->pageLayout->setColumnStretch(1, 5);
    ui->pageLayout->setRowStretch(0, 1);

    // The circuit grid: four rows of two columns, whole rows selected.
    // A narrow window wraps the descriptions and the rows grow, so no text is cut off.
    QTableWidget* grid = ui->Sghuilu;
    // Tab leaves the grid (a Tab that moved the row would change the circuit unseen); the
    // arrow keys choose the row.
    grid->setTabKeyNavigation(false);
    // The first column fits its text and the rows have a fixed height mode. FitCircuitGrid then
    // sets the row heights and the whole grid's height itself.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid->setWordWrap(true);
    grid->setTextElideMode(Qt::ElideNone);
    grid->verticalHeader()->setMinimumSectionSize(24);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed vertical policy keeps the layout from stretching the grid. Its height comes only
    // from FitCircuitGrid.
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->installEventFilter(this);
    FitCircuitGrid();
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // Selecting the row that is already current does not clear the device choices again.
        if (row >= 0 && row != previous) SghuiluSelectCell(row);
    });

    // These buttons are wired to clicked, not toggled. Only a user's click runs CircuitRadioClick,
    // while setChecked from code does not.
    for (QRadioButton* rb :
         {ui->Rbpohuai_shiyoug1, ui->Rbpohuai_bushiyoug1, ui->Rbpohuai_shiyoug2,
          ui->Rbpohuai_bushiyoug2, ui->Rbhuilu2_1, ui->Rbhuilu2_2, ui->Rbhuilu2_3,
          ui->Rbjeliu_shiyoug1, ui->Rbjeliu_bushiyoug1, ui->Rbhuilu4_1, ui->Rbhuilu4_2,
          ui->Rbjeliu_shiyoug2, ui->Rbjeliu_bushiyoug2})
        connect(rb, &QAbstractButton::clicked, this, &TPageCircuit::CircuitRadioClick);
    connect(ui->Notebook2, &QStackedWidget::currentChanged, this,
            &TPageCircuit::Notebook2PageChanged);
    connect(ui->CbAnZhuangZiShi, &QComboBox::currentIndexChanged, this,
            &TPageCircuit::CbAnZhuangZiShiChange);
    connect(ui->RbTubeLen_calc, &QAbstractButton::clicked, this,
            &TPageCircuit::RbTubeLen_calcClick);
    connect(ui->rbTubeRongji_calc, &QAbstractButton::clicked, this,
            &TPageCircuit::rbTubeRongji_calcClick);
    connect(ui->BtnCanKao2, &QAbstractButton::clicked, this,
            [this] { TLeakageReferenceDialog::BtnCanKaoClick(&W); });
    connect(ui->SkbNext_huilu, &QAbstractButton::clicked, this, &TPageCircuit::SkbNext_huiluClick);
    connect(ui->SkbCancel_huilu, &QAbstractButton::clicked, this,
            &TPageCircuit::SkbCancel_huiluClick);
    // The tag carries the kind, so DeviceButtonClick finds the device from whichever button sent
    // the click.
    for (int kind = 1; kind <= 7; ++kind) {
        QToolButton* b = DeviceButton(kind);
        SetControlTag(b, kind);
        connect(b, &QAbstractButton::clicked, this, &TPageCircuit::DeviceButtonClick);
    }
    // Mouse tracking makes MouseMove arrive without a pressed button, which the event filter turns
    // into the hovered picture part.
    for (QWidget* w :
         {static_cast<QWidget*>(ui->RbTubeLen_calc), static_cast<QWidget*>(ui->rbTubeRongji_calc),
          static_cast<QWidget*>(ui->lblTubeYinSu_calc)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    for (int kind = 1; kind <= 7; ++kind) {
        DeviceButton(kind)->setMouseTracking(true);
        DeviceButton(kind)->installEventFilter(this);
    }
    FitOptionPages();
}

TPageCircuit::~TPageCircuit() = default;

QToolButton* TPageCircuit::DeviceButton(int kind) const {
    // Kinds outside 1 to 7 give nullptr, as does a design name that no child of this page has.
    if (kind < 1 || kind > 7) return nullptr;
    return findChild<QToolButton*>(QLatin1String(kDevices[kind - 1].Button));
}

QWidget* TPageCircuit::DeviceEdit(int kind) const {
    if (kind < 1 || kind > 7) return nullptr;
    return findChild<QWidget*>(QLatin1String(kDevices[kind - 1].Edit));
}

QWidget* TPageCircuit::DeviceLabel(int kind) const {
    if (kind < 1 || kind > 7) return nullptr;
    return findChild<QWidget*>(QLatin1String(kDevices[kind - 1].Label));
}

void TPageCircuit::ReadCircuitChoice() {
    TCircuitChoice& c = W.State.Circuit;
    c.Row = W.State.CircuitRow;
    c.BreakUsed1 = ui->Rbpohuai_shiyoug1->isChecked();
    c.BreakUsed2 = ui->Rbpohuai_shiyoug2->isChecked();
    // The three radio buttons are read as 1, 2 or 3. When neither the second nor the third is
    // checked, the value is 1.
    c.Circuit2 = ui->Rbhuilu2_3->isChecked() ? 3 : ui->Rbhuilu2_2->isChecked() ? 2 : 1;
    c.Throttle1 = ui->Rbjeliu_shiyoug1->isChecked();
    c.Circuit4 = ui->Rbhuilu4_2->isChecked() ? 2 : 1;
    c.Throttle2 = ui->Rbjeliu_shiyoug2->isChecked();
}

void TPageCircuit::ShowCircuitChoice() {
    const TCircuitChoice& c = W.State.Circuit;
    // setChecked does not emit clicked, so showing the stored choice leaves the device choices and
    // the picture alone.
    const QSignalBlocker quiet(ui->Notebook2);
    (c.BreakUsed1 ? ui->Rbpohuai_shiyoug1 : ui->Rbpohuai_bushiyoug1)->setChecked(true);
    (c.BreakUsed2 ? ui->Rbpohuai_shiyoug2 : ui->Rbpohuai_bushiyoug2)->setChecked(true);
    QRadioButton* circuit2[] = {ui->Rbhuilu2_1, ui->Rbhuilu2_2, ui->Rbhuilu2_3};
    // qBound keeps a stored value outside 1 to 3 usable: 0 checks the first button and 5 the
    // third.
    circuit2[qBound(1, c.Circuit2, 3) - 1]->setChecked(true);
    (c.Throttle1 ? ui->Rbjeliu_shiyoug1 : ui->Rbjeliu_bushiyoug1)->setChecked(true);
    (c.Circuit4 == 2 ? ui->Rbhuilu4_2 : ui->Rbhuilu4_1)->setChecked(true);
    (c.Throttle2 ? ui->Rbjeliu_shiyoug2 : ui->Rbjeliu_bushiyoug2)->setChecked(true);
    // Matches CircuitRadioClick: without the break valve in the second group, its sub-choices are
    // hidden.
    ui->GbHuilu2->setVisible(c.BreakUsed2);
    ui->GbJieliu1->setVisible(c.BreakUsed2);
}

void TPageCircuit::SghuiluSelectCell(int row) {
    // Only the grid's four rows, 0 to 3, are circuits.
    if (row < 0 || row > 3) return;
    TSelectionState& s = W.State;
    s.CircuitRow = row;
    ui->Notebook2->setCurrentIndex(row);
    CalcInput& in = Ctx().CalcInput;
    in.System_Cat = SystemCatOfRow(row);
    SetEjectorLabels(row);
    // The supply-pressure and vacuum-pressure boxes are enabled only for system categories 3 and
    // 4.
    const bool pressures = in.System_Cat == 3 || in.System_Cat == 4;
    for (QWidget* box :
         {static_cast<QWidget*>(ui->CbGongYingYaLi), static_cast<QWidget*>(ui->CbZhenKongPengYaLi)})
        PaintEnabled(box, pressures);
    // The devices are cleared and the circuit number is recomputed before the picture, step layout
    // and hints. Those read the new circuit.
    W.ClearDeviceChoices();
    W.UpdateCircuitNum();
    // The photo name is taken from the row, so row 2 shows "C_2".
    ui->ImgCircuitPhoto->ShowPicture(QStringLiteral("C_%1").arg(row));
    W.ShowStepLayout(row);
    // The row was changed by hand, so the window no longer counts as restoring a record.
    s.Restoring = false;
    W.SetNavigationHints();
    CopyDeviceHints();
    W.UpdateCircuitPicture();
}

void TPageCircuit::SetEjectorLabels(int row) {
    // Row 2 takes the "…2" texts for both the ejector label and the result label. An empty caption
    // keeps the current text, but the hint is set even when it is empty.
    const bool unit = row == 2;
    const QString caption =
        W.Text(unit ? QStringLiteral("LblEJsel2.Caption") : QStringLiteral("LblEJsel.Caption"));
    const QString hint =
        W.Text(unit ? QStringLiteral("LblEJsel2.Hint") : QStringLiteral("LblEJsel.Hint"));
    if (!caption.isEmpty()) ui->LblEJsel->setText(caption);
    SetHint(ui->LblEJsel, hint);
    // The result label is looked up by name across the whole window. Nothing happens when it is
    // absent.
    if (auto* result = W.findChild<QLabel*>(QStringLiteral("LblSelectET"))) {
        const QString c = W.Text(unit ? QStringLiteral("LblSelectET2.Caption")
                                      : QStringLiteral("LblSelectET.Caption"));
        if (!c.isEmpty()) result->setText(c);
        SetHint(result, W.Text(unit ? QStringLiteral("LblSelectET2.Hint")
                                    : QStringLiteral("LblSelectET.Hint")));
    }
}

void TPageCircuit::CopyDeviceHints() {
    // Each "…" button takes over its label's hint, so the hint is the same whichever of the two
    // the pointer rests on.
    for (int kind = 1; kind <= 7; ++kind) SetHint(DeviceButton(kind), HintOf(DeviceLabel(kind)));
}

void TPageCircuit::CircuitRadioClick() {
    // "Not used" for the break valve of the separate-valve circuits hides the other choices.
    const bool breakUsed = ui->Rbpohuai_shiyoug2->isChecked();
    ui->GbHuilu2->setVisible(breakUsed);
    ui->GbJieliu1->setVisible(breakUsed);
    W.UpdateCircuitPicture();
    W.UpdateCircuitNum();
    W.ClearDeviceChoices();
    W.State.Restoring = false;
}

void TPageCircuit::Notebook2PageChanged() {
    FitOptionPages();
    W.UpdateCircuitPicture();
}

void TPageCircuit::FitOptionPages() {
    // The option book is as tall as the page shown, so the conditions follow right below.
    QStackedWidget* book = ui->Notebook2;
    // The pages not shown get an Ignored vertical policy, so only the current page sets the book's
    // size hint. adjustSize then shrinks or grows the book to fit that page.
    for (int i = 0; i < book->count(); ++i)
        book->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == book->currentIndex()
                                                                   ? QSizePolicy::Preferred
                                                                   : QSizePolicy::Ignored);
    book->adjustSize();
    book->updateGeometry();
}

void TPageCircuit::CbAnZhuangZiShiChange() {
    const int item = ui->CbAnZhuangZiShi->currentIndex();
    // No selection (-1) is stored as 0. Items 0 and 1 preset the safety factor to 4 and 8 and run
    // the shared change handler as typing would. Other items leave the factor alone.
    W.State.AttitudeIndex = qMax(0, item);
    if (item == 0 || item == 1) {
        ui->CbAnquanlv->setEditText(item == 0 ? QStringLiteral("4") : QStringLiteral("8"));
        W.ConditionChange(ui->CbAnquanlv);
    }
    W.State.Restoring = false;
}

void TPageCircuit::RbTubeLen_calcClick() {
    // With the tube given by length, the tube model can be picked and the volume and factor boxes
    // are off.
    W.State.TubeByLength = true;
    PaintEnabled(ui->CbTubeLength_calc, true);
    PaintEnabled(ui->EdtTubesel, true);
    ui->BtnTubesel->setEnabled(true);
    PaintEnabled(ui->CbTubeRongji_calc, false);
    PaintEnabled(ui->CbTubeYinSu_calc, false);
}

void TPageCircuit::rbTubeRongji_calcClick() {
    W.State.TubeByLength = false;
    PaintEnabled(ui->CbTubeLength_calc, false);
    ui->EdtTubesel->clear();
    PaintEnabled(ui->EdtTubesel, false);
    ui->BtnTubesel->setEnabled(false);
    PaintEnabled(ui->CbTubeRongji_calc, true);
    PaintEnabled(ui->CbTubeYinSu_calc, true);
    // With the tube given by volume, the chosen tube is dropped from the calculation input too, so
    // no earlier tube model goes into the calculation.
    CalcInput& in = Ctx().CalcInput;
    in.Tube_Series_ID.clear();
    in.Tube_ID.clear();
    in.Tube_Name.clear();
}

void TPageCircuit::EnableDeviceFields() {
    // The circuit number decides which devices are enabled. The PT is always on. The tube's entry
    // is replaced by TubeByLength.
    const TDeviceFields f = EnabledDeviceFields(QString::fromStdString(Ctx().CalcInput.CircuitNum));
    const bool enabled[] = {true, true, f.Ejector, f.Supply, f.Switch, f.Break, f.Throttle};
    for (int kind = 1; kind <= 7; ++kind) {
        bool on = enabled[kind - 1];
        if (kind == 2) on = W.State.TubeByLength;
        DeviceButton(kind)->setEnabled(on);
        PaintEnabled(DeviceEdit(kind), on);
    }
    PaintEnabled(ui->cbEJCount, f.EjectorCount);
    PaintEnabled(ui->cbjieliuVAKaidu, f.ThrottleOpening);
}

void TPageCircuit::SkbNext_huiluClick() {
    // The conditions are checked first. In calculation mode Next then runs the calculation instead
    // of opening the PT page.
    if (!W.CheckConditions(pgCircuit)) return;
    if (!W.SelectMode()) {
        W.CalculateClick();
        return;
    }
    // The PT page is opened, and the circuit number and filters updated, before it is shown, so it
    // shows the current circuit's choices.
    W.PT->Open();
    W.UpdateCircuitNum();
    W.ApplyCircuitFilters();
    W.ShowPage(pgPT);
}

void TPageCircuit::SkbCancel_huiluClick() {
    W.CancelClick();
}

void TPageCircuit::DeviceButtonClick() {
    if (auto* b = qobject_cast<QWidget*>(sender())) W.PickDevice(ControlTag(b));
}

void TPageCircuit::SetHoveredPart(const QString& part, QWidget* control) {
    // Moving within the same part does nothing. The picture is redrawn and the hint asked for only
    // when the pointer enters another part.
    if (part == FHovered) return;
    FHovered = part;
    W.UpdateCircuitPicture();
    if (control) emit W.HintRequested(control);
}

bool TPageCircuit::IsHoverControl(const QWidget* w) const {
    if (!w) return false;
    for (int kind = 1; kind <= 7; ++kind)
        if (w == DeviceButton(kind)) return true;
    return w == ui->RbTubeLen_calc || w == ui->rbTubeRongji_calc || w == ui->lblTubeYinSu_calc;
}

void TPageCircuit::FitCircuitGrid() {
    QTableWidget* grid = ui->Sghuilu;
    grid->resizeRowsToContents();
    // The height is twice the frame width plus every row's height. Setting it only when it differs
    // stops the Resize from setFixedHeight from starting the fit again and again.
    int height = 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
    if (grid->height() != height) grid->setFixedHeight(height);
}

bool TPageCircuit::eventFilter(QObject* watched, QEvent* event) {
    // Once the grid has laid out its columns for the new width.
    if (watched == ui->Sghuilu && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &TPageCircuit::FitCircuitGrid);
    if (event->type() == QEvent::MouseMove && !W.SelectMode() &&
        IsHoverControl(qobject_cast<QWidget*>(watched))) {
        auto* w = static_cast<QWidget*>(watched);
        const int kind = ControlTag(w);
        // Device tool buttons map to their kind's part code. The tube radio buttons and label map
        // to "TU".
        const QString part = (kind >= 1 && kind <= 7 && qobject_cast<QToolButton*>(w))
                                 ? DevicePartCode(kind)
                                 : QStringLiteral("TU");
        SetHoveredPart(part, w);
        // Returning false lets the control still get its own mouse move.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zelt
