/*
 * Shows the alternatives window. A background walk (Explore) over the catalogue for the selection
 * job fills a sortable, filterable table and, when the chart module is present, a chart; the user
 * then picks one row to use. Build lays out the window and reads the job's circuit to decide which
 * columns to show. showEvent starts the walk once, on a QThread with its own catalogue connection;
 * the thread reports progress through queued calls and leaves its result in FResult. WalkEnded
 * runs on the window's thread when the thread finishes and moves the rows into TAlternativesModel,
 * which TAlternativesProxy filters and sorts. The table selection and the chart mark are kept in
 * step through source row numbers, and the rows as shown can be written out as CSV.
 */
#include "results/UFrmAlternatives.h"

#include "results/UAlternativesChart.h"
#include "results/UResultChart.h"

#include "app/UAppContext.h"
#include "app/UFileWrite.h"
#include "app/UHelpTopics.h"
#include "app/UNumberFormat.h"
#include "app/UUserFiles.h"
#include "calc/UCircuit.h"
#include "catalogue/UDMComm.h"
#include "lang/ULanguageMessages.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

namespace zelt {

// With no language loaded every caption and heading comes out empty instead of failing.
QString AlternativesText(const char* item) {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetItemText(QStringLiteral("FrmAlternatives"), QLatin1String(item))
               : QString();
}

// -1 means the physical model has no result for the row; the table shows it as "-" and sorts it
// last.
double AlternativesResponse(const TExploreRow& r, bool physical) {
    if (!physical) return r.Output.ResponseTime;
    return r.Physical ? r.PhysicalResponse : -1;
}

namespace {

// Fixed decimals with the user's decimal separator, for display only; the CSV writer formats
// figures itself with '.'.
QString Number(double value, int decimals) {
    return FormatFixed(value, decimals, LocaleDecimalSeparator());
}

// The columns the table can show; which it shows depends on the circuit.
enum TColumn {
    colPad,
    colTube,
    colSource,
    colSupply,
    colBreak,
    colSwitch,
    colThrottle,
    // colResponse through colCost form the block of numeric columns: alignment, sorting and the
    // CSV writer all test this range, so a new figure column belongs between them and a new text
    // column outside.
    colResponse,
    colBreakTime,
    colSafetyFactor,
    colMaxVacuum,
    colFlow,
    colEnergy,
    colCost,
    colMeets,
    colReason,
};

// The row of the result list each device column shows.
int DeviceOf(int column) {
    // The sr constants index both the row's Devices and the valves array built in Build; -1 marks
    // a column that shows no device.
    switch (column) {
        case colPad:
            return srPad;
        case colTube:
            return srTube;
        case colSource:
            return srEjector;
        case colSupply:
            return srSupply;
        case colBreak:
            return srBreak;
        case colSwitch:
            return srSwitch;
        case colThrottle:
            return srThrottle;
        default:
            return -1;
    }
}

// The figures a row shows: the physical model's response, break time and maximum vacuum where
// the window shows that model.
double BreakOf(const TExploreRow& r, bool physical) {
    if (!physical) return r.Output.BreakTime;
    return r.Physical ? r.PhysicalBreak : -1;
}
// The stored vacuum is negated for display, so a stored -80 shows as 80. A missing physical result
// is NaN rather than -1 because a negated figure can itself be negative.
double MaxVacuumOf(const TExploreRow& r, bool physical) {
    if (!physical) return -r.Output.MaxVacuum;
    return r.Physical ? -r.PhysicalMaxVacuum : std::numeric_limits<double>::quiet_NaN();
}

// Ejector rows with a name get the flow letter S or L and the supply pressure, and a count when
// there is more than one ejector: a row "E1", standard flow, 0.5 MPa, two ejectors gives "E1 (S,
// 0.5 MPa) × 2".
QString SourceText(const TExploreRow& r) {
    const TExploreDevice& d = r.Devices[srEjector];
    QString text = d.Name;
    if (r.Ejector && !text.isEmpty()) {
        text += QStringLiteral(" (%1, %2 MPa)")
                    .arg(r.StandardFlow ? QStringLiteral("S") : QStringLiteral("L"),
                         FormatShortest(r.Pressure, LocaleDecimalSeparator()));
        if (r.EJ_n > 1) text += QStringLiteral(" × %1").arg(r.EJ_n);
    }
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table's model: one line per row of the walk, in the walk's default order.

class TAlternativesModel : public QAbstractTableModel {
public:
    // The columns are fixed when the model is built: energy and cost only for ejector circuits,
    // and a valve column only where the valves array, indexed by sr constant, marks the circuit as
    // needing that valve.
    TAlternativesModel(bool ejectorCircuit, bool physical, const bool valves[7],
                       const QString& currency, QObject* parent)
        : QAbstractTableModel(parent),
          FPhysical(physical),
          FEjectorCircuit(ejectorCircuit),
          FCurrency(currency) {
        // The pad, the tube and the source, their figures, then the valves: the figures are in
        // sight without scrolling.
        FColumns = {colPad, colTube, colSource};
        FColumns << colResponse << colBreakTime << colSafetyFactor << colMaxVacuum << colFlow;
        if (ejectorCircuit) FColumns << colEnergy << colCost;
        FColumns << colMeets;
        for (int c : {colSupply, colBreak, colSwitch, colThrottle})
            if (valves[DeviceOf(c)]) FColumns << c;
        FColumns << colReason;
    }

    // Only hides: asking to show does nothing. Build calls it before the view gets the model, so
    // no reset needs signalling.
    void SetSourceShown(bool shown) {
        if (shown || !FColumns.contains(colSource)) return;
        FColumns.removeAll(colSource);
    }

    // The miss reasons are computed once per row here, so the cell text, tooltip, sort value and
    // CSV all read the same list. The reset makes the proxy and view rebuild.
    void SetRows(std::vector<TExploreRow> rows) {
        beginResetModel();
        FRows = std::move(rows);
        FReasons.clear();
        for (const TExploreRow& r : FRows)
            FReasons << ExploreMissText(r, CurrentLan(), LocaleDecimalSeparator());
        endResetModel();
    }
    const std::vector<TExploreRow>& Rows() const { return FRows; }
    // Indexed by source row; FReasons runs parallel to Rows().
    const QString& Reason(int row) const { return FReasons[row]; }
    // Maps between view column and kind; both give -1 when the column or kind is not present.
    int ColumnKind(int column) const { return FColumns.value(column, -1); }
    int ColumnOf(int kind) const { return int(FColumns.indexOf(kind)); }

    // A flat table: a valid parent has no children.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(FRows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(FColumns.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return Title(FColumns.value(section, -1));
    }

    // Display: the text; UserRole: the figure to sort by (a number, or the text).
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(FRows.size())) return {};
        const TExploreRow& r = FRows[std::size_t(index.row())];
        const int kind = FColumns.value(index.column(), -1);
        switch (role) {
            case Qt::DisplayRole:
                return Cell(r, index.row(), kind);
            case Qt::UserRole:
                return SortValue(r, index.row(), kind);
            case Qt::ToolTipRole:
                // The tooltip appears only on rows that miss the job, and it shows why they miss.
                return r.Meets ? QVariant() : QVariant(FReasons[index.row()]);
            case Qt::ForegroundRole:
                if (!r.Meets) return QColor(0x80, 0x80, 0x80);
                return {};
            case Qt::TextAlignmentRole:
                // Figures are right-aligned and text left-aligned, using the numeric block of
                // kinds.
                if (kind >= colResponse && kind <= colCost)
                    return int(Qt::AlignRight | Qt::AlignVCenter);
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            default:
                return {};
        }
    }

    QString Title(int kind) const {
        // The unit goes in parentheses after the language's heading: a heading "Response" with
        // unit "s" gives "Response (s)".
        auto t = [](const char* item, const QString& unit = QString()) {
            const QString text = AlternativesText(item);
            return unit.isEmpty() ? text : text + QStringLiteral(" (") + unit + QLatin1Char(')');
        };
        switch (kind) {
            case colPad:
                return t("ColPad.Caption");
            case colTube:
                return t("ColTube.Caption");
            case colSource:
                return t(FEjectorCircuit ? "ColEjector.Caption" : "ColVacuumUnit.Caption");
            case colSupply:
                return t("ColSupply.Caption");
            case colBreak:
                return t("ColBreak.Caption");
            case colSwitch:
                return t("ColSwitch.Caption");
            case colThrottle:
                return t("ColThrottle.Caption");
            case colResponse:
                return t("ColResponse.Caption", QStringLiteral("s"));
            case colBreakTime:
                return t("ColBreakTime.Caption", QStringLiteral("s"));
            case colSafetyFactor:
                return t("ColSafetyFactor.Caption");
            case colMaxVacuum:
                return t("ColMaxVacuum.Caption", QStringLiteral("kPa"));
            case colFlow:
                return FEjectorCircuit ? t("ColAir.Caption", QStringLiteral("L/min (ANR)"))
                                       : t("ColPumpFlow.Caption", QStringLiteral("L/min (ANR)"));
            case colEnergy:
                return t("ColEnergy.Caption", QStringLiteral("kWh"));
            case colCost:
                // Cost is in the job's own currency.
                return t("ColCost.Caption", FCurrency);
            case colMeets:
                return t("ColMeets.Caption");
            case colReason:
                return t("ColReason.Caption");
            default:
                return {};
        }
    }

    QString Cell(const TExploreRow& r, int row, int kind) const {
        const int device = DeviceOf(kind);
        // The source is checked before the generic device case because DeviceOf also maps
        // colSource, to srEjector, and that case would show only the name.
        if (kind == colSource) return SourceText(r);
        if (device >= 0) return r.Devices[std::size_t(device)].Name;
        const double v = Figure(r, kind);
        switch (kind) {
            case colResponse:
            case colBreakTime:
                // For times, -1 means no figure and shows "-"; the vacuum column uses NaN for this
                // instead.
                return v < 0 ? QStringLiteral("-") : Number(v, 3);
            case colSafetyFactor:
                return Number(v, 2);
            case colMaxVacuum:
                return std::isnan(v) ? QStringLiteral("-") : Number(v, 1);
            case colFlow:
                return Number(v, 1);
            case colEnergy:
                return v < 0 ? QStringLiteral("-") : Number(v, 1);
            case colCost:
                return v < 0 ? QStringLiteral("-") : Number(v, 2);
            case colMeets:
                return AlternativesText(r.Meets ? "Yes.Caption" : "No.Caption");
            case colReason:
                return FReasons[row];
            default:
                return {};
        }
    }

    // A figure of a row in the column's base unit (-1 or NaN: none).
    double Figure(const TExploreRow& r, int kind) const {
        switch (kind) {
            case colResponse:
                return AlternativesResponse(r, FPhysical);
            case colBreakTime:
                return BreakOf(r, FPhysical);
            case colSafetyFactor:
                return r.Output.SafetyFactor;
            case colMaxVacuum:
                return MaxVacuumOf(r, FPhysical);
            case colFlow:
                // Air consumption for ejector circuits, required pump flow otherwise, matching the
                // column's heading.
                return FEjectorCircuit ? r.Output.AirConsumption : r.Output.RequiredPumpFlow;
            case colEnergy:
                return r.EnergyPerYear;
            case colCost:
                return r.CostPerYear;
            default:
                return std::numeric_limits<double>::quiet_NaN();
        }
    }

    // Meeting rows get 0, so an ascending sort puts them first, and device columns sort by name.
    // For figures, NaN and negative values (except vacuum) become infinity, so they sort last in
    // ascending order.
    QVariant SortValue(const TExploreRow& r, int row, int kind) const {
        if (kind == colMeets) return r.Meets ? 0 : 1;
        if (kind == colReason) return FReasons[row];
        if (DeviceOf(kind) >= 0) return Cell(r, row, kind);
        double v = Figure(r, kind);
        // No figure sorts last.
        if (std::isnan(v) || (v < 0 && kind != colMaxVacuum))
            v = std::numeric_limits<double>::infinity();
        // Safety factors 2.5 and 1.8 sort as -2.5 and -1.8, so 2.5 comes first in ascending order.
        if (kind == colSafetyFactor) v = -v;  // the highest first
        return v;
    }

private:
    bool FPhysical;
    bool FEjectorCircuit;
    QString FCurrency;
    // Column kinds in display order; a view column number indexes this list.
    QList<int> FColumns;
    std::vector<TExploreRow> FRows;
    QStringList FReasons;
};

// ---------------------------------------------------------------------------------------------
// The filter "only the choices that meet the job"; otherwise the order of the source until a
// column is chosen.

class TAlternativesProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Changing this has no effect until Refilter runs.
    bool OnlyMeeting = false;
    void Refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override {
        if (!OnlyMeeting) return true;
        const auto* m = static_cast<const TAlternativesModel*>(sourceModel());
        // The row number is the source model's, so it indexes Rows() directly.
        return m->Rows()[std::size_t(sourceRow)].Meets;
    }
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
        const QVariant va = a.data(Qt::UserRole), vb = b.data(Qt::UserRole);
        // If either side is text, both are compared as text in the locale's order; otherwise as
        // numbers.
        if (va.typeId() == QMetaType::QString || vb.typeId() == QMetaType::QString) {
            const int c = QString::localeAwareCompare(va.toString(), vb.toString());
            if (c != 0) return c < 0;
        } else if (va.toDouble() != vb.toDouble()) {
            return va.toDouble() < vb.toDouble();
        }
        // Equal figures keep the default order.
        return a.row() < b.row();
    }
};

// ---------------------------------------------------------------------------------------------

std::function<void()> TFrmAlternatives::WalkStarts;
// Both statics are shared by every window. Start reads KeepRows and passes it to the walk, and
// runs WalkStarts first on the walk's thread when it is set.
std::size_t TFrmAlternatives::KeepRows = TFrmAlternatives::kKeptRows;

// Only this constructor sets FHasJob; the parentless one builds a window that shows a no-job
// message and never starts a walk.
TFrmAlternatives::TFrmAlternatives(const TSelectionJob& job, const QString& regionColumn,
                                   const QString& catalogueFile, bool physical, QWidget* parent)
    : TFrmShell(parent),
      FJob(job),
      FRegion(regionColumn),
      FCatalogueFile(catalogueFile),
      FPhysical(physical),
      FHasJob(true) {
    Build();
}

TFrmAlternatives::TFrmAlternatives(QWidget* parent) : TFrmShell(parent) {
    Build();
}

// The thread captures this and writes FResult and FWalkError, so the destructor asks it to cancel
// and waits for it to end before the members go.
TFrmAlternatives::~TFrmAlternatives() {
    if (FThread) {
        FCancel = true;
        FThread->wait();
        delete FThread;
    }
}

QString TFrmAlternatives::Text(const char* item) const {
    return AlternativesText(item);
}

void TFrmAlternatives::Build() {
    setObjectName(QStringLiteral("FrmAlternatives"));
    // The circuit: its source, its valves.
    bool valves[7] = {};
    const TCircuit* circuit = nullptr;
    // Without a job or catalogue, category 1 stands, so the window is laid out as an ejector
    // circuit.
    int systemCat = 1;
    if (FHasJob && Ctx().DMComm) {
        // The job is started on the window's catalogue connection only to learn the system
        // category, the circuit and the wanted figures; the walk itself uses its own connection.
        TOwnSelection started(*Ctx().DMComm);
        StartJob(started.X, FJob, FRegion);
        systemCat = started.Input.System_Cat;
        circuit = FindCircuit(started.Input.CircuitNum);
        FWants = JobWantsOf(started.X);
    }
    LblWanted = new QLabel;
    LblWanted->setObjectName(QStringLiteral("LblWantedLine"));
    LblWanted->setWordWrap(true);
    if (circuit) {
        valves[srSupply] = circuit->Supply != TValveNeed::None;
        valves[srBreak] = circuit->Break != TValveNeed::None;
        valves[srSwitch] = circuit->Switch != TValveNeed::None;
        valves[srThrottle] = circuit->Throttle != TValveNeed::None;
    }
    // Categories 1 and 2 count as ejector circuits: they decide the energy and cost columns, the
    // flow heading and the chart title.
    FEjectorCircuit = systemCat == 1 || systemCat == 2;

    auto* page = new QVBoxLayout(panClient);
    page->setContentsMargins(10, 8, 10, 8);
    page->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->addWidget(LblWanted, 1);
    if (FPhysical) {
        auto* physicalNote = new QLabel(Text("LblPhysical.Caption"));
        physicalNote->setObjectName(QStringLiteral("LblPhysicalNote"));
        top->addWidget(physicalNote);
    }
    page->addLayout(top);

    // The walk's progress, with its Cancel.
    auto* progress = new QHBoxLayout;
    LblProgress = new QLabel;
    LblProgress->setObjectName(QStringLiteral("LblProgressText"));
    PbProgress = new QProgressBar;
    PbProgress->setObjectName(QStringLiteral("PbProgress"));
    // A range of 0 to 0 shows a busy bar until the first progress report sets a real range.
    PbProgress->setRange(0, 0);
    PbProgress->setTextVisible(false);
    PbProgress->setMaximumHeight(18);
    BtnCancel = new QPushButton;
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setMinimumWidth(90);
    progress->addWidget(LblProgress, 1);
    progress->addWidget(PbProgress, 1);
    progress->addWidget(BtnCancel);
    page->addLayout(progress);

    auto* filter = new QHBoxLayout;
    ChkMeets = new QCheckBox;
    ChkMeets->setObjectName(QStringLiteral("ChkMeets"));
    LblStatus = new QLabel;
    LblStatus->setObjectName(QStringLiteral("LblStatusLine"));
    LblStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filter->addWidget(ChkMeets);
    filter->addStretch(1);
    filter->addWidget(LblStatus);
    page->addLayout(filter);

    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("SplitAlternatives"));
    split->setChildrenCollapsible(false);
    SgAlternatives = new QTableView;
    // Tab leaves the table for the buttons: the arrows move within it.
    SgAlternatives->setTabKeyNavigation(false);
    SgAlternatives->setObjectName(QStringLiteral("SgAlternatives"));
    SgAlternatives->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgAlternatives->setSelectionMode(QAbstractItemView::SingleSelection);
    SgAlternatives->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgAlternatives->setSortingEnabled(true);
    SgAlternatives->setAlternatingRowColors(true);
    SgAlternatives->setWordWrap(false);
    SgAlternatives->verticalHeader()->setDefaultSectionSize(22);
    SgAlternatives->horizontalHeader()->setSortIndicatorShown(true);
    SgAlternatives->horizontalHeader()->setHighlightSections(false);
    SgAlternatives->setMinimumWidth(380);
    FModel =
        new TAlternativesModel(FEjectorCircuit, FPhysical, valves, FJob.JobChecks.Currency, this);
    if (systemCat == 4) FModel->SetSourceShown(false);  // a pump line has no source to choose
    auto* proxy = new TAlternativesProxy(this);
    proxy->setSourceModel(FModel);
    // The proxy sorts by the UserRole values the model gives from SortValue.
    proxy->setSortRole(Qt::UserRole);
    FProxy = proxy;
    SgAlternatives->setModel(FProxy);
    // The default order until a heading is clicked.
    SgAlternatives->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The chart comes with the chart library's module; without it the table stands alone.
    const TChartPart* charts = ChartPart();
    // Chart stays null when the module or its factory is missing, and every use of Chart checks
    // this.
    Chart =
        charts && charts->MakeAlternativesChart ? charts->MakeAlternativesChart(nullptr) : nullptr;
    auto* chartSide = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartSide);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(2);
    // The chart's title above it, wrapped: the chart's own cuts a long title short.
    auto* chartTitle =
        new QLabel(Text(FEjectorCircuit ? "ChartTitle.Caption" : "ChartTitlePump.Caption"));
    chartTitle->setObjectName(QStringLiteral("LblChartTitle"));
    chartTitle->setAlignment(Qt::AlignCenter);
    chartTitle->setWordWrap(true);
    QFont bold = chartTitle->font();
    bold.setBold(true);
    chartTitle->setFont(bold);
    chartLayout->addWidget(chartTitle);
    // An empty widget holds the chart's place so the layout stays the same.
    chartLayout->addWidget(Chart ? Chart->Widget() : new QWidget, 1);
    // The label is rich text, so the caption is HTML-escaped; line picks the glyph for a line or
    // for a point.
    auto legend = [&](const char* name, const char* item, const QColor& colour, bool line) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::RichText);
        l->setText(QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;%3")
                       .arg(colour.name(),
                            line ? QStringLiteral("&#9473;&#9473;") : QStringLiteral("&#9679;"),
                            Text(item).toHtmlEscaped()));
        chartLayout->addWidget(l);
    };
    legend("LblLegendMeets", "SeriesMeets.Caption", kAlternativesMeetsColour, false);
    legend("LblLegendOthers", "SeriesOthers.Caption", kAlternativesOthersColour, false);
    legend("LblLegendPareto", "SeriesPareto.Caption", kAlternativesFrontColour, true);
    split->addWidget(SgAlternatives);
    split->addWidget(chartSide);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    FSplit = split;
    page->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    BtnExport = new QPushButton;
    BtnExport->setObjectName(QStringLiteral("BtnExport"));
    BtnUse = new QPushButton;
    BtnUse->setObjectName(QStringLiteral("BtnUse"));
    BtnClose = new QPushButton;
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    for (QPushButton* b : {BtnExport, BtnUse, BtnClose}) b->setMinimumWidth(100);
    buttons->addWidget(BtnExport);
    buttons->addStretch(1);
    buttons->addWidget(BtnUse);
    buttons->addWidget(BtnClose);
    page->addLayout(buttons);
    BtnUse->setDefault(true);
    BtnUse->setAutoDefault(true);
    for (QPushButton* b : {BtnExport, BtnClose, BtnCancel}) b->setAutoDefault(false);
    // Use waits for a selected row, and Export and the filter wait for the walk's rows.
    BtnUse->setEnabled(false);
    BtnExport->setEnabled(false);
    ChkMeets->setEnabled(false);

    setTabOrder(ChkMeets, SgAlternatives);
    setTabOrder(SgAlternatives, BtnUse);
    setTabOrder(BtnUse, BtnClose);
    setTabOrder(BtnClose, BtnExport);
    setTabOrder(BtnExport, BtnCancel);

    connect(BtnCancel, &QPushButton::clicked, this, &TFrmAlternatives::CancelClick);
    connect(BtnUse, &QPushButton::clicked, this, &TFrmAlternatives::UseClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnExport, &QPushButton::clicked, this, &TFrmAlternatives::ExportClick);
    connect(ChkMeets, &QCheckBox::toggled, this, &TFrmAlternatives::FilterClick);
    connect(SgAlternatives, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) UseClick();
    });
    connect(SgAlternatives->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFrmAlternatives::TableSelectionChanged);
    // A clicked point selects its table row, and that selection then marks the point through
    // TableSelectionChanged.
    if (Chart) Chart->SetClicked([this](int row) { ChartPointClicked(row); });

    SetHelpTopic(QLatin1String(kHelpAlternatives));
    ApplyDialogTexts();
    AssignMnemonics({ChkMeets, BtnCancel, BtnExport, BtnUse, BtnClose});
    SetCaptionTitle(Text("Caption") + QStringLiteral(" – ") + Text("labTitle.Caption"));
    ChkMeets->setToolTip(Text("ChkMeets.Hint"));
    BtnUse->setToolTip(Text("BtnUse.Hint"));
    BtnExport->setToolTip(Text("BtnExport.Hint"));
    BtnCancel->setToolTip(Text("BtnCancel.Hint"));

    // The window fits a screen of 1024 × 768 with its frame.
    SetClientSize(980, 640);
    LblWanted->setText(Text("LblWanted.Caption")
                           .arg(FormatShortest(FWants.ResponseTime, LocaleDecimalSeparator()),
                                FormatShortest(FWants.SafetyFactor, LocaleDecimalSeparator())));
    // Without a job, the wanted-figures line set above is replaced and the progress controls are
    // hidden.
    if (!FHasJob) {
        LblWanted->setText(Text("MsgNoJob.Caption"));
        LblProgress->hide();
        PbProgress->hide();
        BtnCancel->hide();
    }
}

// This runs on every show, but Start guards itself, so the walk starts only on the first show.
void TFrmAlternatives::showEvent(QShowEvent* event) {
    TFrmShell::showEvent(event);
    // Two thirds for the table: its figures stand beside the devices.
    const int width = FSplit->width();
    // The integer split gives the chart the remainder: a width of 901 becomes 600 and 301.
    FSplit->setSizes({width * 2 / 3, width - width * 2 / 3});
    CentreOnScreen();
    Start();
}

void TFrmAlternatives::Start() {
    if (FStarted || !FHasJob) return;
    FStarted = true;
    FCancel = false;
    LblProgress->setText(Text("LblProgress.Caption").arg(0).arg(QStringLiteral("…")));
    BtnCancel->setEnabled(true);
    // The walk reads the catalogue through a connection of its own, opened on its thread: the
    // window's connection serves this thread alone.
    const TSelectionJob job = FJob;
    const QString region = FRegion, file = FCatalogueFile;
    const bool physical = FPhysical;
    const std::size_t keep = KeepRows;
    // Besides the copies, the thread uses this: it writes FWalkError or FResult and reads FCancel
    // through a pointer. The window reads those results only after WalkEnded has waited for the
    // thread.
    FThread = QThread::create([this, job, region, file, physical, keep, starts = WalkStarts] {
        if (starts) starts();
        TDMComm dm;
        // On a failed connection FResult stays null, and WalkEnded shows FWalkError.
        if (!dm.ConnectTo(file)) {
            FWalkError = dm.LastError;
            return;
        }
        TExploreOptions options;
        options.Physical = physical;
        options.KeepRows = keep;
        options.Cancel = &FCancel;
        // Progress is reported on the walk's thread, so it is queued to run ShowProgress on the
        // window's thread, where widgets may be touched.
        options.Progress = [this](int done, int parts) {
            QMetaObject::invokeMethod(
                this, [this, done, parts] { ShowProgress(done, parts); }, Qt::QueuedConnection);
        };
        FResult = std::make_unique<TExploreResult>(Explore(dm, job, region, options));
    });
    FThread->setObjectName(QStringLiteral("Alternatives"));
    // finished is emitted on the walk's thread, and Qt delivers it to WalkEnded on the window's
    // thread.
    connect(FThread, &QThread::finished, this, &TFrmAlternatives::WalkEnded);
    FThread->start();
}

// False before the walk starts and once the thread has finished.
bool TFrmAlternatives::Running() const {
    return FThread && !FThread->isFinished();
}

const std::vector<TExploreRow>& TFrmAlternatives::Rows() const {
    return FModel->Rows();
}

// A report that arrives after the thread has ended is ignored. max keeps the bar out of busy mode:
// parts 0 gives a range of 0 to 1.
void TFrmAlternatives::ShowProgress(int done, int parts) {
    if (!Running()) return;
    PbProgress->setRange(0, std::max(1, parts));
    PbProgress->setValue(done);
    LblProgress->setText(Text("LblProgress.Caption").arg(done).arg(parts));
}

// Does nothing if no walk ran. wait makes sure the thread has fully returned before FResult is
// read.
void TFrmAlternatives::WalkEnded() {
    if (!FThread) return;
    FThread->wait();
    PbProgress->hide();
    BtnCancel->hide();
    LblProgress->hide();
    if (!FResult) {
        LblStatus->setText(FWalkError);
        emit Filled();
        return;
    }
    // The counts come from the result before its rows are moved into the model.
    std::vector<TExploreRow> rows = std::move(FResult->Rows);
    const bool cancelled = FResult->Cancelled;
    FReached = FResult->Reached;
    FMeeting = FResult->MeetCount();
    FModel->SetRows(std::move(rows));
    // The model keeps the rows, which meets the chart's need that they be held until the next
    // Fill.
    if (Chart) Chart->Fill(FModel->Rows(), FEjectorCircuit, FPhysical, ChkMeets->isChecked());
    // The widths from the first rows: measuring tens of thousands takes longer than the walk.
    SgAlternatives->horizontalHeader()->setResizeContentsPrecision(200);
    SgAlternatives->resizeColumnsToContents();
    // A long reason does not push the figures out of sight.
    const int reason = FModel->ColumnOf(colReason);
    if (reason >= 0)
        SgAlternatives->setColumnWidth(reason, std::min(SgAlternatives->columnWidth(reason), 360));
    ChkMeets->setEnabled(!FModel->Rows().empty());
    BtnExport->setEnabled(!FModel->Rows().empty());
    ShowStatus();
    if (cancelled)
        LblStatus->setText(Text("LblCancelled.Caption") + QStringLiteral("  ") + LblStatus->text());
    if (FModel->Rows().empty() && !cancelled) LblStatus->setText(Text("MsgNothing.Caption"));
    // Selecting the first row fires TableSelectionChanged, which enables Use and marks the chart.
    if (FProxy->rowCount() > 0) {
        SgAlternatives->selectRow(0);
        SgAlternatives->setFocus();
    }
    // Filled is emitted on both the failure path and the success path.
    emit Filled();
}

void TFrmAlternatives::ShowStatus() {
    // The counts are the walk's; the table and the chart hold the rows kept.
    const qint64 shown = qint64(FModel->Rows().size());
    // FReached counts every row the walk reached, so when fewer were kept the label also gives the
    // kept number: for example 50000 reached, 1200 meeting, 10000 shown.
    if (FReached > shown)
        LblStatus->setText(Text("LblKept.Caption").arg(FReached).arg(FMeeting).arg(shown));
    else
        LblStatus->setText(Text("LblStatus.Caption").arg(FReached).arg(FMeeting));
}

// This only raises the flag the walk reads through options.Cancel; the walk then ends as usual,
// and WalkEnded marks the result as cancelled.
void TFrmAlternatives::CancelClick() {
    FCancel = true;
    BtnCancel->setEnabled(false);
}

// The Close button is also connected here, so while the walk runs it cancels instead of closing.
void TFrmAlternatives::reject() {
    // Esc while the walk runs stops the walk; the window stays with what it found.
    if (Running()) {
        CancelClick();
        return;
    }
    TFrmShell::reject();
}

// The chart is refilled with the same rows and the new flag. The selected row may have been
// filtered out, so the Use button and the mark are checked again.
void TFrmAlternatives::FilterClick() {
    auto* proxy = static_cast<TAlternativesProxy*>(FProxy);
    proxy->OnlyMeeting = ChkMeets->isChecked();
    proxy->Refilter();
    if (Chart) Chart->Fill(FModel->Rows(), FEjectorCircuit, FPhysical, ChkMeets->isChecked());
    TableSelectionChanged();
}

int TFrmAlternatives::ChartPoints() const {
    return Chart ? Chart->PointCount() : 0;
}

std::optional<QPoint> TFrmAlternatives::ChartPointOf(int sourceRow) const {
    return Chart ? Chart->PointOf(sourceRow) : std::nullopt;
}

int TFrmAlternatives::ChartMarked() const {
    return Chart ? Chart->Marked() : -1;
}

QWidget* TFrmAlternatives::ChartView() const {
    return Chart ? Chart->Widget() : nullptr;
}

// Gives -1 when the row is filtered out, because mapFromSource then returns an invalid index.
int TFrmAlternatives::ViewRow(int sourceRow) const {
    return FProxy->mapFromSource(FModel->index(sourceRow, 0)).row();
}

int TFrmAlternatives::SourceRow(int viewRow) const {
    return FProxy->mapToSource(FProxy->index(viewRow, 0)).row();
}

// Only the first selected row counts; with none, source is -1, which disables Use and clears the
// mark.
void TFrmAlternatives::TableSelectionChanged() {
    const QModelIndexList rows = SgAlternatives->selectionModel()->selectedRows();
    const int source = rows.isEmpty() ? -1 : FProxy->mapToSource(rows.first()).row();
    BtnUse->setEnabled(source >= 0);
    if (Chart) Chart->Mark(source);
}

// A point whose row the filter hides selects nothing.
void TFrmAlternatives::ChartPointClicked(int sourceRow) {
    const int view = ViewRow(sourceRow);
    if (view < 0) return;
    SgAlternatives->selectRow(view);
    SgAlternatives->scrollTo(FProxy->index(view, 0));
}

void TFrmAlternatives::UseClick() {
    const QModelIndexList rows = SgAlternatives->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    // The chosen row is copied before accept, so the caller can read it after the window closes.
    FChosen = FModel->Rows()[std::size_t(FProxy->mapToSource(rows.first()).row())];
    accept();
}

// Writes the header from the model's columns and the rows in the view's current filter and sort
// order, with CRLF line ends. Text fields that hold a comma, quote or newline are quoted with
// quotes doubled: He said "x" becomes "He said ""x""".
bool TFrmAlternatives::WriteCsv(const QString& file, QString* error) const {
    auto field = [](QString text) {
        if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
            text.contains(QLatin1Char('\n')))
            return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                   QLatin1Char('"');
        return text;
    };
    QStringList head;
    for (int c = 0; c < FModel->columnCount(); ++c)
        head << field(FModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    QString out = head.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (int v = 0; v < FProxy->rowCount(); ++v) {
        const int source = SourceRow(v);
        const TExploreRow& r = FModel->Rows()[std::size_t(source)];
        QStringList cells;
        for (int c = 0; c < FModel->columnCount(); ++c) {
            const int kind = FModel->ColumnKind(c);
            // Figures are written unformatted with '.' and need no quoting; a missing figure
            // leaves the cell empty.
            if (kind >= colResponse && kind <= colCost) {
                // Figures with a point, as every program reads them.
                const double value = FModel->Figure(r, kind);
                cells << (std::isnan(value) || (value < 0 && kind != colMaxVacuum)
                              ? QString()
                              : FormatShortest(value, QLatin1Char('.')));
            } else {
                cells << field(FModel->Cell(r, source, kind));
            }
        }
        out += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // A mark at the start tells spreadsheets the file is UTF-8.
    return WriteFileAtomically(file, QByteArray("\xEF\xBB\xBF") + out.toUtf8(), error);
}

void TFrmAlternatives::ExportClick() {
    const QString file =
        AskExportFile(this, {QStringLiteral("CsvDialog"), CaptionWithoutMnemonic(BtnExport->text()),
                             Text("CsvFilter.Caption"), QStringLiteral("Csv"),
                             QStringLiteral("alternatives.csv"), QStringLiteral(".csv")});
    // An empty name means the user cancelled the file dialog.
    if (file.isEmpty()) return;
    QString error;
    // On failure the warning is shown and the window stays open; the folder is remembered only
    // after a successful write.
    if (!WriteCsv(file, &error)) {
        ShowMessageDialog(
            Text("MsgExportFailed.Caption").arg(WriteFailedMessage(file, error)),
            CurrentLan() ? CurrentLan()->GetMessageText(QStringLiteral("MSGMESSAGE")) : QString(),
            mtWarning, 1, Ctx().ButtonTexts, mbOK);
        return;
    }
    RememberFolder(QStringLiteral("Csv"), QFileInfo(file).absolutePath());
}

}  // namespace zelt
