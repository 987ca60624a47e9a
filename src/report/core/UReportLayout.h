#pragma once
// The one-page result report as data: its pieces, filled from the result page and the print
// dialog, and the page layout that places them on A4 portrait paper in millimetres. Every
// output (preview, printer, PDF, image, HTML) draws the same list of placed items, so they all
// show the same page.

#include "calc/UCalcVacuum.h"
#include "selection/UJobChecks.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <Qt>

#include <array>
#include <vector>

namespace zelt {

// A label with its value (a result or an input of the summary). A row that is not used is
// hidden: neither its label nor its value is placed.
struct TReportPair {
    QString Label;
    QString Value;
    bool Visible = true;
};

// One row of the equipment table: the device, its model and how many.
struct TReportDevice {
    QString Label;
    QString Model;
    QString Count;
};

// The rows of the results box, in the order the report shows them.
enum TReportResultRow {
    rrResponseTime,
    rrSafetyFactor,
    rrBreakTime,
    rrMaximumVacuum,
    rrStandardPressure,  // or the pump flow, for a vacuum pump line
    rrAirConsumption,
    rrUseVacuum,
    rrCount
};

// The result chart as the report draws it: the curves and axes, the legend's series titles
// and the axis titles as the result page shows them; beside the calculation's six series the
// physical model's adsorption and release (titles 6 and 7), drawn when the page draws them.
struct TReportChart {
    CalcChart Chart;
    std::array<QString, 8> SeriesTitles;
    QString LeftTitle;
    QString BottomTitle;
    bool ShowCatalogue = true;
    bool ShowPhysical = false;
    std::array<CalcSeries, 2> Physical;  // adsorption, release
};

// The report's pieces, named as the report's design names them. The result page fills them
// with what it shows; the print dialog adds the title, registrant, date and comment.
struct TReportPage {
    // Page header: the program's title, then the title, registrant and date lines.
    QString qrTitle;
    QString QRLabelPrintTitle;
    QString QRLabelReg;
    QString QRLabelDateTime;
    // The equipment table: heading, column titles and the seven devices.
    QString LblSelectResult;
    QString LblSelectjiqi;
    QString LblSelectmodel;
    QString LblSelectgeshu;
    std::array<TReportDevice, 7> Devices;
    // The chart box (its picture is QRImage1, drawn from Chart) and the circuit box (QRImage2,
    // the picture named CircuitPicture, and the note).
    QString Lbltexing;
    TReportChart Chart;
    QString Lblhuilutu;
    QString CircuitPicture;
    QString LblCircuitNote;
    // The results box: label and value pieces Lbl..._out / Lbl..._out2, and the advice.
    std::array<TReportPair, rrCount> Results;
    QStringList MeoCaclResultMsg;
    // The physical model's figures beside them, when the page shows both (PhysicalColumn: a
    // second column of values under the two headings) or the physical model alone (its values
    // stand in Results); its own rows (the time to a switch point, the holding time) follow the
    // results, and the reason when it has no figures.
    bool PhysicalColumn = false;
    QString CatalogueHead;
    QString PhysicalHead;
    std::array<QString, rrCount> PhysicalValues;
    std::vector<TReportPair> PhysicalRows;
    QString PhysicalNote;
    QString PhysicalInputs;  // the model's inputs as the page shows them, in one paragraph
    // The summary box: its heading and the rows QRLabel1..10 / QRLabel1_1..10_1.
    QString Lblrulizhi;
    std::array<TReportPair, 10> Summary;
    // The comment box.
    QString LblCommentTitle;
    QStringList MemComment;
    // Page footer.
    QString QRLabel105 = QStringLiteral("TAF");
    QString labVersion;

    // The second page, when asked for (WithChecks): the load cases and the compressed-air
    // energy as the result page's dialog shows them.
    bool WithChecks = false;
    QString ChecksTitle;  // the dialog's title
    QString LoadTitle;    // its two group titles
    QString EnergyTitle;
    QString FrictionNote;  // what μ to take, and that a test confirms it
    TJobCheckTexts Checks;
};

// The names of the results box's label pieces, by row; each value piece adds "2".
extern const std::array<const char*, rrCount> kReportResultNames;

// The paper and the printable area, in millimetres.
inline constexpr double kReportPaperWidth = 210.0;
inline constexpr double kReportPaperHeight = 297.0;
inline constexpr double kReportMargin = 10.0;

// The look every output shares: line widths in millimetres and colours as "#rrggbb".
inline constexpr double kReportRuleWidth = 0.25;
inline constexpr double kReportFrameWidth = 0.3;
inline constexpr const char* kReportInk = "#1b1f24";
inline constexpr const char* kReportLineColour = "#3a4552";
inline constexpr const char* kReportBandColour = "#e4eaf1";
inline constexpr const char* kReportMutedColour = "#68727d";
inline constexpr const char* kReportPassColour = "#1b7f3b";
inline constexpr const char* kReportFailColour = "#c01c28";

// What a placed item draws.
enum class TReportItemKind {
    Text,     // a label or a memo
    Rule,     // a line along the top edge of Rect
    Frame,    // the outline of Rect
    Band,     // a shaded background (the heading strips)
    Picture,  // QRImage1 (the chart) or QRImage2 (the circuit)
};

struct TReportItem {
    TReportItemKind Kind = TReportItemKind::Text;
    QString Name;  // the piece's name; empty for rules, frames and bands
    QRectF Rect;   // millimetres from the paper's top-left corner
    QString Text;  // lines separated by '\n'; what a picture shows, in words
    double Points = 8.0;
    bool Bold = false;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter;
    // A memo: its lines wrap, and a text too long for the box is set smaller until it fits.
    bool Memo = false;
    bool Muted = false;  // grey text (the footer)
    QString Colour;      // "#rrggbb" for a text of its own colour (a verdict); empty: the ink
};

// The page: every piece placed, in the report's order; each box brings its shading and rules
// before the texts drawn over them.
std::vector<TReportItem> ReportLayout(const TReportPage& page);
// The second page: the same header and footer, the load cases and the energy between them.
std::vector<TReportItem> ReportChecksLayout(const TReportPage& page);
// The pages of the report: the first, and the second when the page asks for it.
std::vector<std::vector<TReportItem>> ReportPages(const TReportPage& page);

// The placed item of a piece, or nullptr.
const TReportItem* FindReportItem(const std::vector<TReportItem>& items, const QString& name);

}  // namespace zelt
