/*
 * Edits the job-check figures (load cases and compressed-air energy) and shows their results live.
 * Every change in an edit or the currency runs Recalculate. It parses each field, writes the valid
 * ones into FSettings and runs the FRun callback to get a TJobChecks. It then rolls back any field
 * whose figure pushes a result out of range, marks the bad fields and fills both tables and their
 * labels from JobCheckTexts. kFields and FEdits are both indexed by TJobCheckField; friction's
 * entry in FEdits is the line edit inside an editable combo. The window is sized in the
 * constructor and again on first show, when the style's heights are known.
 */
#include "results/UFrmLoadCases.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UHelpTopics.h"
#include "app/UNumberFormat.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/UFrmHelp.h"
#include "shell/UUnitBinding.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace zelt {

namespace {

// Colours for a passing and a failing verdict, used in the verdict column and on the worst and
// static lines.
const QColor kPassColour(0x1b, 0x7f, 0x3b);
const QColor kFailColour(0xc0, 0x1c, 0x28);

// Where each figure's edit sits and its unit (plain symbols, the same in every language).
struct TFieldPlace {
    const char* Label;
    const char* Edit;
    const char* Unit;
};
// Indexed by TJobCheckField value, so its order has to follow that enumeration. An empty Unit
// means place adds no unit label.
constexpr TFieldPlace kFields[kJobCheckFieldCount] = {
    {"LblAcceleration", "EdtAcceleration", "m/s²"},
    {"LblFriction", "EdtFriction", ""},
    {"LblSafetyFactor", "EdtSafetyFactor", ""},
    {"LblCycleTime", "EdtCycleTime", "s"},
    {"LblCyclesPerHour", "EdtCyclesPerHour", "1/h"},
    {"LblHoursPerYear", "EdtHoursPerYear", "h"},
    {"LblEnergyPerVolume", "EdtEnergyPerVolume", "kWh/m³ (ANR)"},
    {"LblPrice", "EdtPrice", ""},
};

// Figures appear in their shortest form with the locale's decimal separator.
QString Figure(double value) {
    return FormatShortest(value, LocaleDecimalSeparator());
}

// Builds a display-only grid with no editing, selection, focus or scroll bars, so it has to be
// sized to show every row. Every cell gets its item up front, so later code can call item(r,
// c)->setText without a null check. Columns after the first hold figures and are right-aligned.
QTableWidget* MakeTable(const QString& name, int rows, int columns) {
    auto* t = new QTableWidget(rows, columns);
    t->setObjectName(name);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->verticalHeader()->setDefaultSectionSize(24);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, c, item);
        }
    return t;
}

// The table as high as its rows and header.
void FitTableHeight(QTableWidget* t) {
    // Counts both frame sides, the header when it is visible, then every row. For example, frame
    // 1, header 22 and four rows of 24 give 2 + 22 + 96 = 120.
    int h = 2 * t->frameWidth() +
            (t->horizontalHeader()->isVisible() ? t->horizontalHeader()->sizeHint().height() : 0);
    for (int r = 0; r < t->rowCount(); ++r) h += t->rowHeight(r);
    t->setFixedHeight(h);
}

}  // namespace

TFrmLoadCases::TFrmLoadCases(const TJobCheckSettings& settings, double jobSafetyFactor,
                             TRunChecks run, QWidget* parent)
    : TFrmShell(parent),
      FSettings(settings),
      FJobSafetyFactor(jobSafetyFactor),
      FJobsOwnSafetyFactor(!(settings.SafetyFactor > 0)),
      FRun(std::move(run)) {
    setObjectName(QStringLiteral("FrmLoadCases"));
    SetCaptionTitle(QStringLiteral("荷重ケースとエネルギー"));
    auto* page = new QVBoxLayout(panClient);
    page->setContentsMargins(12, 10, 12, 10);
    page->setSpacing(10);

    auto label = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Stores each new edit in FEdits at its field index, so Recalculate can walk all fields by
    // number.
    auto edit = [this](TJobCheckField f) {
        auto* e = new QLineEdit;
        e->setObjectName(QLatin1String(kFields[f].Edit));
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(80);
        e->setMaximumWidth(110);
        FEdits[f] = e;
        return e;
    };
    auto place = [&](QGridLayout* grid, TJobCheckField f, int row, int column, QWidget* field) {
        QLabel* l = label(kFields[f].Label);
        l->setBuddy(field);
        grid->addWidget(l, row, column);
        grid->addWidget(field, row, column + 1);
        if (*kFields[f].Unit)
            grid->addWidget(new QLabel(QString::fromUtf8(kFields[f].Unit)), row, column + 2);
    };

    // The load cases.
    auto* gbLoad = new QGroupBox;
    gbLoad->setObjectName(QStringLiteral("GbLoadCases"));
    auto* load = new QVBoxLayout(gbLoad);
    auto* loadGrid = new QGridLayout;
    loadGrid->setHorizontalSpacing(8);
    place(loadGrid, jcAcceleration, 0, 0, edit(jcAcceleration));
    place(loadGrid, jcSafetyFactor, 1, 0, edit(jcSafetyFactor));
    // Friction is an editable combo of preset figures. Its line edit stands in FEdits, so parsing
    // and recalculation treat it like any other field.
    CbFriction = new QComboBox;
    CbFriction->setObjectName(QStringLiteral("CbFriction"));
    CbFriction->setEditable(true);
    CbFriction->setMinimumWidth(80);
    CbFriction->setMaximumWidth(110);
    for (double mu : kFrictionPresets) CbFriction->addItem(Figure(mu));
    FEdits[jcFriction] = CbFriction->lineEdit();
    FEdits[jcFriction]->setAlignment(Qt::AlignRight);
    place(loadGrid, jcFriction, 0, 3, CbFriction);
    loadGrid->setColumnMinimumWidth(3, 0);
    loadGrid->setColumnMinimumWidth(2, 40);
    loadGrid->setColumnStretch(6, 1);
    load->addLayout(loadGrid);
    QLabel* note = label("LblFrictionNote");
    note->setWordWrap(true);
    load->addWidget(note);
    LblHoldingForce = label("LblHoldingForce");
    LblHoldingForce->setWordWrap(true);
    load->addWidget(LblHoldingForce);
    SgLoadCases = MakeTable(QStringLiteral("SgLoadCases"), kLoadCaseCount, 5);
    SgLoadCases->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 5; ++c)
        SgLoadCases->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    load->addWidget(SgLoadCases);
    LblWorst = label("LblWorst");
    LblWorst->setWordWrap(true);
    load->addWidget(LblWorst);
    // The job's own safety factor is the static one: a line apart, below a rule.
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    load->addWidget(rule);
    LblStatic = label("LblStatic");
    LblStatic->setWordWrap(true);
    load->addWidget(LblStatic);
    page->addWidget(gbLoad);

    // The compressed air.
    GbEnergy = new QGroupBox;
    GbEnergy->setObjectName(QStringLiteral("GbEnergy"));
    auto* energy = new QVBoxLayout(GbEnergy);
    auto* energyGrid = new QGridLayout;
    energyGrid->setHorizontalSpacing(8);
    place(energyGrid, jcCycleTime, 0, 0, edit(jcCycleTime));
    place(energyGrid, jcCyclesPerHour, 1, 0, edit(jcCyclesPerHour));
    place(energyGrid, jcHoursPerYear, 2, 0, edit(jcHoursPerYear));
    place(energyGrid, jcEnergyPerVolume, 0, 3, edit(jcEnergyPerVolume));
    place(energyGrid, jcPrice, 1, 3, edit(jcPrice));
    EdtCurrency = new QLineEdit;
    EdtCurrency->setObjectName(QStringLiteral("EdtCurrency"));
    EdtCurrency->setMaximumWidth(70);
    EdtCurrency->setMaxLength(12);
    energyGrid->addWidget(EdtCurrency, 1, 5);
    energyGrid->setColumnMinimumWidth(2, 40);
    energyGrid->setColumnStretch(6, 1);
    energy->addLayout(energyGrid);
    LblAirInfo = label("LblAirInfo");
    energy->addWidget(LblAirInfo);
    SgEnergy = MakeTable(QStringLiteral("SgEnergy"), 4, 2);
    SgEnergy->horizontalHeader()->hide();
    SgEnergy->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SgEnergy->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    energy->addWidget(SgEnergy);
    LblPumpNote = label("LblPumpNote");
    LblPumpNote->setWordWrap(true);
    energy->addWidget(LblPumpNote);
    page->addWidget(GbEnergy);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnClose = new QPushButton;
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setMinimumWidth(90);
    buttons->addWidget(BtnClose);
    page->addLayout(buttons);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);

    SetHelpTopic(QLatin1String(kHelpLoadCases));

    ApplyDialogTexts();
    // Texts built from an empty TJobChecks give only the fixed headings, case names and energy
    // labels; the figures come from Recalculate.
    const TJobCheckTexts words = JobCheckTexts(TJobChecks(), FSettings, CurrentLan());
    SgLoadCases->setHorizontalHeaderLabels(
        {words.Columns[0], words.Columns[1], words.Columns[2], words.Columns[3], words.Columns[4]});
    for (int i = 0; i < kLoadCaseCount; ++i)
        SgLoadCases->item(i, 0)->setText(words.Cases[std::size_t(i)][0]);
    for (int i = 0; i < 4; ++i) SgEnergy->item(i, 0)->setText(words.EnergyLabels[std::size_t(i)]);

    // The figures as the job has them; the safety factor shows the job's where the job's figures
    // hold 0.
    for (int f = 0; f < kJobCheckFieldCount; ++f) {
        double v = JobCheckValue(FSettings, TJobCheckField(f));
        // A stored factor that is not above zero means the job's own, so the edit shows the job's
        // figure instead.
        if (f == jcSafetyFactor && !(v > 0)) v = FJobSafetyFactor;
        FEdits[f]->setText(Figure(v));
    }
    EdtCurrency->setText(FSettings.Currency);
    // Every figure is a number of zero or more.
    for (QLineEdit* e : FEdits)
        if (e != FEdits[jcFriction]) FilterNumberKeys(e, TKeyClass::Decimal);
    FilterNumberKeys(CbFriction, TKeyClass::Decimal);
    // These connections are made after the texts are filled, so the initial setText calls run no
    // recalculation; one explicit Recalculate follows.
    for (QLineEdit* e : FEdits)
        connect(e, &QLineEdit::textChanged, this, &TFrmLoadCases::Recalculate);
    connect(EdtCurrency, &QLineEdit::textChanged, this, &TFrmLoadCases::Recalculate);
    Recalculate();
    // A first size for the constructor. showEvent fits again once style metrics are real.
    FitSize();
}

void TFrmLoadCases::FitSize() {
    // The tables show all their rows and the case names whole; the window is as tall as its
    // contents.
    int width = 2 * SgLoadCases->frameWidth() + 12;
    const QFontMetrics metrics(SgLoadCases->font());
    int caseWidth = 0;
    for (int i = 0; i < kLoadCaseCount; ++i)
        caseWidth = std::max(caseWidth, metrics.horizontalAdvance(SgLoadCases->item(i, 0)->text()));
    width += caseWidth + 12;
    for (int c = 1; c < SgLoadCases->columnCount(); ++c) {
        SgLoadCases->resizeColumnToContents(c);
        width += SgLoadCases->columnWidth(c);
    }
    SgLoadCases->setMinimumWidth(width);
    FitTableHeight(SgLoadCases);
    FitTableHeight(SgEnergy);
    // activate makes the layout's minimumSize and sizeHint reflect the fixed table heights just
    // set. The client area is at least 640 wide.
    panClient->layout()->activate();
    SetClientSize(std::max(640, panClient->layout()->minimumSize().width()),
                  panClient->layout()->sizeHint().height());
    CentreOnScreen();
}

void TFrmLoadCases::showEvent(QShowEvent* event) {
    TFrmShell::showEvent(event);
    // Only a shown window has its style's row and header heights.
    FitSize();
}

TFrmLoadCases::~TFrmLoadCases() = default;

QLineEdit* TFrmLoadCases::Edit(TJobCheckField field) const {
    return FEdits[field];
}

QString TFrmLoadCases::Text(const QString& item) const {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetItemText(objectName(), item) : QString();
}

void TFrmLoadCases::Recalculate() {
    // A figure that is no valid number keeps the last good one and is marked.
    const TJobCheckSettings before = FSettings;
    std::array<bool, kJobCheckFieldCount> ok{};
    for (int f = 0; f < kJobCheckFieldCount; ++f) {
        const auto v = ParseNumber(FEdits[f]->text());
        // A text that fails parsing or the field's range leaves the setting's previous value in
        // place.
        ok[std::size_t(f)] = v && JobCheckValueValid(TJobCheckField(f), *v);
        if (ok[std::size_t(f)]) {
            double value = *v;
            // A record's "the job's own" stays so while the field shows the job's, so a changed
            // condition follows; a figure typed in a new job is kept as typed.
            if (f == jcSafetyFactor && FJobsOwnSafetyFactor &&
                std::fabs(value - FJobSafetyFactor) < 1e-12)
                value = 0;
            JobCheckValue(FSettings, TJobCheckField(f)) = value;
        }
    }
    FSettings.Currency = EdtCurrency->text().trimmed();
    // Without a callback an empty result is shown.
    TJobChecks c = FRun ? FRun(FSettings) : TJobChecks();
    // So does a figure that takes a result beyond any number (1e308 cycles an hour).
    for (int f = OutOfRangeJobCheckField(c); f >= 0 && ok[std::size_t(f)];
         f = OutOfRangeJobCheckField(c)) {
        ok[std::size_t(f)] = false;
        JobCheckValue(FSettings, TJobCheckField(f)) = JobCheckValue(before, TJobCheckField(f));
        c = FRun(FSettings);
    }
    for (int f = 0; f < kJobCheckFieldCount; ++f) {
        // Friction's mark goes on the whole combo rather than its inner line edit.
        QWidget* shown = f == jcFriction ? static_cast<QWidget*>(CbFriction) : FEdits[f];
        shown->setStyleSheet(ok[std::size_t(f)] ? QString()
                                                : QStringLiteral("background: #fde2e1;"));
    }
    const TJobCheckTexts t = JobCheckTexts(c, FSettings, CurrentLan());
    ShowLoadCases(t);
    ShowEnergy(t);
}

void TFrmLoadCases::ShowLoadCases(const TJobCheckTexts& t) {
    LblHoldingForce->setText(t.HoldingForce);
    for (int i = 0; i < kLoadCaseCount; ++i)
        for (int col = 1; col < 5; ++col) {
            QTableWidgetItem* cell = SgLoadCases->item(i, col);
            cell->setText(t.Cases[std::size_t(i)][std::size_t(col)]);
            // Column 4 holds each case's verdict, bold in the pass or fail colour.
            if (col == 4) {
                cell->setForeground(t.Pass[std::size_t(i)] ? kPassColour : kFailColour);
                QFont bold = cell->font();
                bold.setBold(true);
                cell->setFont(bold);
            }
        }
    LblWorst->setText(t.Worst);
    // The worst-case line turns red and bold only when it has text and fails.
    LblWorst->setStyleSheet(
        t.WorstPass || t.Worst.isEmpty()
            ? QString()
            : QStringLiteral("color: %1; font-weight: bold;").arg(kFailColour.name()));
    LblStatic->setText(t.Static);
    // The static line is coloured only when its verdict is known; otherwise it keeps the default
    // style.
    LblStatic->setStyleSheet(t.StaticKnown
                                 ? QStringLiteral("color: %1; font-weight: bold;")
                                       .arg((t.StaticPass ? kPassColour : kFailColour).name())
                                 : QString());
}

void TFrmLoadCases::ShowEnergy(const TJobCheckTexts& t) {
    // This loop assumes the energy fields run contiguously from cycle time to price in the
    // enumeration. Without an ejector circuit they are disabled, the energy table and air line
    // hide, and the pump note shows instead.
    for (int f = jcCycleTime; f <= jcPrice; ++f) FEdits[f]->setEnabled(t.EjectorCircuit);
    EdtCurrency->setEnabled(t.EjectorCircuit);
    SgEnergy->setVisible(t.EjectorCircuit);
    LblAirInfo->setVisible(t.EjectorCircuit);
    LblPumpNote->setVisible(!t.EjectorCircuit);
    LblPumpNote->setText(t.PumpNote);
    LblAirInfo->setText(t.AirInfo);
    for (int i = 0; i < 4; ++i) SgEnergy->item(i, 1)->setText(t.EnergyValues[std::size_t(i)]);
}

}  // namespace zelt
