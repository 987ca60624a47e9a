/*
 * Places every piece of the report on A4 paper in millimetres. A small builder collects typed
 * items in order, and two page functions call it to draw the header, the boxes with their grids
 * and texts, and the footer. Both pages share the header and footer helpers and the same row and
 * column constants, so changing a constant moves every output alike. Shading and frames are
 * appended before the texts over them, and each text keeps its design name so other code can find
 * it. Hidden rows still take their place, so the remaining rows keep fixed positions.
 */
#include "report/core/UReportLayout.h"

namespace zelt {

// Indexed by TReportResultRow, so its order must follow that enum's; the value piece appends "2"
// and the physical value "_phys".
const std::array<const char*, rrCount> kReportResultNames = {
    "Lblxizhuoyingdashijian_out", "Lblanquanlv_out",     "Lblpohuaiyingdashijian_out",
    "Lblzuidazhenkongyali_out",   "LblBiaoZhunYaLI_out", "Lblkongqixiaofeiliang_out",
    "Lblzhenkongyl_out"};

namespace {

// The printable area starts at the margin; the bands follow each other in it.
constexpr double kLeft = kReportMargin;
constexpr double kWidth = kReportPaperWidth - 2 * kReportMargin;  // 190
constexpr double kHeaderTop = kReportMargin;
constexpr double kHeaderHeight = 13.2;
constexpr double kDetailTop = kHeaderTop + kHeaderHeight;
constexpr double kDetailHeight = 258.5;
// The bands stack from the top margin: 10 + 13.2 + 258.5 puts the footer at 281.7. Its 5.3 height
// ends it at 287, the bottom margin of the 297 paper.
constexpr double kFooterTop = kDetailTop + kDetailHeight;
constexpr double kFooterHeight = 5.3;

// Geometry of the detail band, from its top-left corner.
constexpr double kGridTop = 5.8;
constexpr double kGridRow = 4.5;  // a heading row and seven devices: 5.8 to 41.8
constexpr double kGridColumn1 = 48.4;
constexpr double kGridColumn2 = 148.4;
// Just under the grid, which ends at 41.8; the two upper boxes run from here to kLowerTop.
constexpr double kBoxTop = 44.7;
constexpr double kLowerTop = 152.4;
// The comment box ends at 233.4 + 25.1 = 258.5, the detail band's full height.
constexpr double kCommentTop = 233.4;
constexpr double kCommentHeight = 25.1;
constexpr double kRightBoxLeft = 94.7;
constexpr double kStrip = 6.4;  // the heading strip of a box
constexpr double kRow = 5.0;    // a row of the results and the summary
constexpr double kPad = 1.5;    // text inside a box keeps this far from its edges

// Neighbouring boxes share one border: where the design's boxes overlap by a fraction of a
// millimetre, the later box's edge is the border of both.
constexpr double kUpperHeight = kLowerTop - kBoxTop;
// 152.4 - 44.7 = 107.7 for the upper pair and 233.4 - 152.4 = 81 for the lower pair, so each pair
// meets the next at one border.
constexpr double kLowerHeight = kCommentTop - kLowerTop;

constexpr Qt::Alignment kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRightMiddle = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentreMiddle = Qt::AlignHCenter | Qt::AlignVCenter;

// Collects items in the order they are added; callers adjust the last one through Items.back()
// right after adding it, for the memo, muted or colour flags.
class TLayout {
public:
    std::vector<TReportItem> Items;

    void Text(const QString& name, const QRectF& r, const QString& text, double points,
              Qt::Alignment align = kLeftMiddle, bool bold = false) {
        TReportItem i;
        i.Name = name;
        i.Rect = r;
        i.Text = text;
        i.Points = points;
        i.Align = align;
        i.Bold = bold;
        Items.push_back(i);
    }
    // The Memo flag is set on the item that Text has just appended, so these two steps must stay
    // together.
    void Memo(const QString& name, const QRectF& r, const QStringList& lines, double points) {
        Text(name, r, lines.join(QLatin1Char('\n')), points, Qt::AlignLeft | Qt::AlignTop);
        Items.back().Memo = true;
    }
    // An unnamed, textless item; only its kind and rectangle matter.
    void Shape(TReportItemKind kind, const QRectF& r) {
        TReportItem i;
        i.Kind = kind;
        i.Rect = r;
        Items.push_back(i);
    }
    // A horizontal rule has zero height and a vertical one zero width. The HTML output picks the
    // vertical style by a height above zero, so this zero must stay.
    void HorizontalRule(double x, double y, double width) {
        Shape(TReportItemKind::Rule, QRectF(x, y, width, 0));
    }
    void VerticalRule(double x, double y, double height) {
        Shape(TReportItemKind::Rule, QRectF(x, y, 0, height));
    }
    // The name picks the picture; the description goes into Text, which the HTML output uses as
    // alt text.
    void Picture(const QString& name, const QRectF& r, const QString& description) {
        TReportItem i;
        i.Kind = TReportItemKind::Picture;
        i.Name = name;
        i.Rect = r;
        i.Text = description;
        Items.push_back(i);
    }
    // A framed box with a shaded heading strip carrying its title.
    void TitledBox(const QRectF& box, const QString& name, const QString& title) {
        // The band shades the strip first, then the frame and the rule under the strip follow, and
        // the title comes last so it is drawn over the shading.
        Shape(TReportItemKind::Band, QRectF(box.left(), box.top(), box.width(), kStrip));
        Shape(TReportItemKind::Frame, box);
        HorizontalRule(box.left(), box.top() + kStrip, box.width());
        Text(name, QRectF(box.left() + kPad, box.top(), box.width() - 2 * kPad, kStrip), title, 8.5,
             kLeftMiddle, true);
    }
};

// Converts coordinates relative to the detail band's top-left corner to paper coordinates:
// Detail(0, 44.7, …) starts at x 10, y 67.9.
QRectF Detail(double x, double y, double w, double h) {
    return QRectF(kLeft + x, kDetailTop + y, w, h);
}

void PageHeader(TLayout& l, const TReportPage& page) {
    // Page header: the program's title over a rule, the three lines of the print dialog over a
    // second rule (6.6 and 12.7 below the band's top).
    l.Text(QStringLiteral("qrTitle"), QRectF(kLeft, kHeaderTop, kWidth, 6.6), page.qrTitle, 12,
           kLeftMiddle, true);
    // At 16.6, where the title row ends; the second rule lies at 22.7, 0.5 above the header band's
    // end at 23.2.
    l.HorizontalRule(kLeft, kHeaderTop + 6.6, kWidth);
    const double line = kHeaderTop + 6.6;
    const double lineHeight = 12.7 - 6.6;
    // Three columns across the width: title 0–95, registrant 96–148, date 149–190 right-aligned.
    l.Text(QStringLiteral("QRLabelPrintTitle"), QRectF(kLeft, line, 95, lineHeight),
           page.QRLabelPrintTitle, 9);
    l.Text(QStringLiteral("QRLabelReg"), QRectF(kLeft + 96, line, 52, lineHeight), page.QRLabelReg,
           9);
    l.Text(QStringLiteral("QRLabelDateTime"), QRectF(kLeft + 149, line, kWidth - 149, lineHeight),
           page.QRLabelDateTime, 9, kRightMiddle);
    l.HorizontalRule(kLeft, kHeaderTop + 12.7, kWidth);
}

void PageFooter(TLayout& l, const TReportPage& page) {
    // Page footer.
    l.Text(QStringLiteral("QRLabel105"), QRectF(kLeft, kFooterTop, kWidth / 2, kFooterHeight),
           page.QRLabel105, 7);
    // Each footer half is 95 wide; Muted goes on each text right after it is appended.
    l.Items.back().Muted = true;
    l.Text(QStringLiteral("labVersion"),
           QRectF(kLeft + kWidth / 2, kFooterTop, kWidth / 2, kFooterHeight), page.labVersion, 7,
           kRightMiddle);
    l.Items.back().Muted = true;
}

}  // namespace

std::vector<TReportItem> ReportLayout(const TReportPage& page) {
    TLayout l;

    PageHeader(l, page);

    // The equipment table: a heading, then a ruled grid of a title row and seven devices.
    l.Text(QStringLiteral("LblSelectResult"), Detail(0, 0, kWidth, kGridTop), page.LblSelectResult,
           9.5, kLeftMiddle, true);
    // Eight rows of 4.5, the heading and seven devices, 36 high in all.
    const QRectF grid = Detail(0, kGridTop, kWidth, 8 * kGridRow);
    // Only the heading row is shaded, and it is added before the frame and rules so they draw over
    // it.
    l.Shape(TReportItemKind::Band, QRectF(grid.left(), grid.top(), grid.width(), kGridRow));
    l.Shape(TReportItemKind::Frame, grid);
    for (int r = 1; r < 8; ++r) l.HorizontalRule(grid.left(), grid.top() + r * kGridRow, kWidth);
    // Boundaries at 48.4 and 148.4 give columns 48.4, 100 and 41.6 wide.
    l.VerticalRule(kLeft + kGridColumn1, grid.top(), grid.height());
    l.VerticalRule(kLeft + kGridColumn2, grid.top(), grid.height());
    // A cell inset by kPad on both sides: cell(0, 0, 48.4) starts at x 11.5 and is 45.4 wide.
    auto cell = [&](int row, double from, double to) {
        return QRectF(kLeft + from + kPad, grid.top() + row * kGridRow, to - from - 2 * kPad,
                      kGridRow);
    };
    l.Text(QStringLiteral("LblSelectjiqi"), cell(0, 0, kGridColumn1), page.LblSelectjiqi, 8,
           kLeftMiddle, true);
    l.Text(QStringLiteral("LblSelectmodel"), cell(0, kGridColumn1, kGridColumn2),
           page.LblSelectmodel, 8, kLeftMiddle, true);
    l.Text(QStringLiteral("LblSelectgeshu"), cell(0, kGridColumn2, kWidth), page.LblSelectgeshu, 8,
           kCentreMiddle, true);
    // Name suffixes in the order of page.Devices: row 0 gives LblSelectPT, EdtSelectPT and
    // EdtSelectPTCount.
    static const char* const kDevices[7] = {"PT",       "Tube",      "ET",      "VAGongYing",
                                            "VAPoHuai", "VAQieHuan", "VAJieLiu"};
    for (int r = 0; r < 7; ++r) {
        const QString device = QLatin1String(kDevices[r]);
        const TReportDevice& d = page.Devices[std::size_t(r)];
        l.Text(QStringLiteral("LblSelect") + device, cell(r + 1, 0, kGridColumn1), d.Label, 8);
        l.Text(QStringLiteral("EdtSelect") + device, cell(r + 1, kGridColumn1, kGridColumn2),
               d.Model, 8);
        l.Text(QStringLiteral("EdtSelect") + device + QStringLiteral("Count"),
               cell(r + 1, kGridColumn2, kWidth), d.Count, 8, kCentreMiddle);
    }

    // The chart box and the circuit box, side by side.
    l.TitledBox(Detail(0, kBoxTop, kRightBoxLeft, kUpperHeight), QStringLiteral("Lbltexing"),
                page.Lbltexing);
    // A fixed place inside the chart box, detail 67.7 to 123.5; the box title doubles as the
    // description.
    l.Picture(QStringLiteral("QRImage1"), Detail(10.3, 67.7, 72.2, 55.8), page.Lbltexing);
    const QRectF circuitBox = Detail(kRightBoxLeft, kBoxTop, kWidth - kRightBoxLeft, kUpperHeight);
    l.TitledBox(circuitBox, QStringLiteral("Lblhuilutu"), page.Lblhuilutu);
    const QRectF circuit = Detail(96.3, 51.1, 92.1, 82.6);
    l.Picture(QStringLiteral("QRImage2"), circuit, page.Lblhuilutu);
    // The note runs from 1 below the circuit picture to kPad above the box's bottom: 152.4 - 133.7
    // - 1 - 1.5 = 16.2 high. An empty note is still placed, with no lines.
    l.Memo(QStringLiteral("LblCircuitNote"),
           QRectF(circuit.left(), circuit.bottom() + 1, circuit.width(),
                  circuitBox.bottom() - circuit.bottom() - 1 - kPad),
           page.LblCircuitNote.isEmpty() ? QStringList() : QStringList{page.LblCircuitNote}, 7);

    // The results: a label and a value a row, the advice below them.
    const QRectF results = Detail(0, kLowerTop, kRightBoxLeft, kLowerHeight);
    // A frame without a heading strip, so the rows start 2 × kPad below its top.
    l.Shape(TReportItemKind::Frame, results);
    double y = results.top() + 2 * kPad;
    // With both models the values stand in two columns under their headings.
    const double valueLeft = results.left() + 56;
    // Values start 56 into the box and are 37.2 wide (94.7 - 57.5), ending kPad short of the right
    // edge; with both models each column is 18.6.
    const double valueWidth = results.width() - 57.5;
    const double column = valueWidth / 2;
    // The headings take a row of their own and push every result row down by kRow.
    if (page.PhysicalColumn) {
        l.Text(QStringLiteral("LblCatalogueColumn"), QRectF(valueLeft, y, column, kRow),
               page.CatalogueHead, 7.5, kLeftMiddle, true);
        l.Text(QStringLiteral("LblPhysicalColumn"), QRectF(valueLeft + column, y, column, kRow),
               page.PhysicalHead, 7.5, kLeftMiddle, true);
        y += kRow;
    }
    // y advances in the loop header, so a row skipped by continue still leaves its 5 mm gap.
    for (int r = 0; r < rrCount; ++r, y += kRow) {
        const TReportPair& p = page.Results[std::size_t(r)];
        if (!p.Visible) continue;
        const QString name = QLatin1String(kReportResultNames[std::size_t(r)]);
        l.Text(name, QRectF(results.left() + 2 * kPad, y, 52, kRow), p.Label, 8);
        l.Text(name + QLatin1Char('2'),
               QRectF(valueLeft, y, page.PhysicalColumn ? column : valueWidth, kRow), p.Value, 8,
               kLeftMiddle, true);
        // The second column; PhysicalValues is indexed like Results.
        if (page.PhysicalColumn)
            l.Text(name + QStringLiteral("_phys"), QRectF(valueLeft + column, y, column, kRow),
                   page.PhysicalValues[std::size_t(r)], 8, kLeftMiddle, true);
    }
    // Rows LblPhysicalRow1, 2, … follow the results; their value takes the physical column when
    // there are two, else the single value column.
    for (std::size_t r = 0; r < page.PhysicalRows.size(); ++r, y += kRow) {
        const TReportPair& p = page.PhysicalRows[r];
        const QString name = QStringLiteral("LblPhysicalRow%1").arg(r + 1);
        l.Text(name, QRectF(results.left() + 2 * kPad, y, 52, kRow), p.Label, 8);
        l.Text(name + QLatin1Char('2'),
               QRectF(page.PhysicalColumn ? valueLeft + column : valueLeft, y,
                      page.PhysicalColumn ? column : valueWidth, kRow),
               p.Value, 8, kLeftMiddle, true);
    }
    // A 10 mm memo placed 1 below the rows, so y moves by 11.
    if (!page.PhysicalInputs.isEmpty()) {
        l.Memo(QStringLiteral("LblPhysicalInputs"),
               QRectF(results.left() + 2 * kPad, y + 1, results.width() - 4 * kPad, 2 * kRow),
               {page.PhysicalInputs}, 7);
        y += 2 * kRow + 1;
    }
    if (!page.PhysicalNote.isEmpty()) {
        l.Memo(QStringLiteral("LblPhysicalNote"),
               QRectF(results.left() + 2 * kPad, y, results.width() - 4 * kPad, 2 * kRow),
               {page.PhysicalNote}, 7.5);
        y += 2 * kRow;
    }
    // The advice fills whatever height the optional rows above left, down to kPad above the box's
    // bottom.
    y += kPad;
    l.Memo(QStringLiteral("MeoCaclResultMsg"),
           QRectF(results.left() + 2 * kPad, y, results.width() - 4 * kPad,
                  results.bottom() - y - kPad),
           page.MeoCaclResultMsg, 7.5);

    // The summary of the inputs: right-aligned labels 180 report pixels (47.6 mm) wide.
    const QRectF summary = Detail(kRightBoxLeft, kLowerTop, kWidth - kRightBoxLeft, kLowerHeight);
    l.TitledBox(summary, QStringLiteral("Lblrulizhi"), page.Lblrulizhi);
    // Labels run from 106.2 to 153.8, right-aligned; values run from 155.8 to kPad before the
    // box's right edge at 200, so they are 42.7 wide.
    constexpr double kSummaryLabel = 47.6;
    y = summary.top() + kStrip + kPad;
    // As in the results, hidden rows keep their place; pieces are numbered from 1, so row 0 gives
    // QRLabel1 and QRLabel1_1.
    for (int r = 0; r < 10; ++r, y += kRow) {
        const TReportPair& p = page.Summary[std::size_t(r)];
        if (!p.Visible) continue;
        const QString name = QStringLiteral("QRLabel") + QString::number(r + 1);
        l.Text(name, QRectF(summary.left() + kPad, y, kSummaryLabel, kRow), p.Label, 8,
               kRightMiddle);
        const double valueLeft = summary.left() + kPad + kSummaryLabel + 2;
        l.Text(name + QStringLiteral("_1"),
               QRectF(valueLeft, y, summary.right() - kPad - valueLeft, kRow), p.Value, 8);
    }

    // The comment across the page.
    const QRectF comment = Detail(0, kCommentTop, kWidth, kCommentHeight);
    l.TitledBox(comment, QStringLiteral("LblCommentTitle"), page.LblCommentTitle);
    // Under the strip, inset 2 × kPad at the sides and kPad at top and bottom.
    l.Memo(QStringLiteral("MemComment"),
           QRectF(comment.left() + 2 * kPad, comment.top() + kStrip + kPad,
                  comment.width() - 4 * kPad, comment.height() - kStrip - 2 * kPad),
           page.MemComment, 8);

    PageFooter(l, page);
    // Items is a member, so a plain return would copy it; std::move hands the buffer over.
    return std::move(l.Items);
}

std::vector<TReportItem> ReportChecksLayout(const TReportPage& page) {
    TLayout l;
    PageHeader(l, page);
    const TJobCheckTexts& t = page.Checks;
    // This page places items in paper coordinates, not through Detail; y starts 2 below the header
    // band, at 25.2, and each block moves it down.
    double y = kDetailTop + 2;
    l.Text(QStringLiteral("LblChecksTitle"), QRectF(kLeft, y, kWidth, 7), page.ChecksTitle, 11,
           kLeftMiddle, true);
    y += 9;

    // The load cases: their figures, the holding force, a ruled table and the worst case.
    auto strip = [&](const QString& name, const QString& title) {
        l.Shape(TReportItemKind::Band, QRectF(kLeft, y, kWidth, kStrip));
        l.HorizontalRule(kLeft, y + kStrip, kWidth);
        l.Text(name, QRectF(kLeft + kPad, y, kWidth - 2 * kPad, kStrip), title, 9, kLeftMiddle,
               true);
        y += kStrip + 2;
    };
    strip(QStringLiteral("GbLoadCases"), page.LoadTitle);
    // Each input takes a third of the width on one row.
    for (int i = 0; i < t.Inputs.size(); ++i)
        l.Text(QStringLiteral("LoadInput%1").arg(i + 1),
               QRectF(kLeft + kPad + i * (kWidth / 3), y, kWidth / 3 - kPad, kRow), t.Inputs[i],
               8.5);
    y += kRow + 1;
    l.Memo(QStringLiteral("LblFrictionNote"), QRectF(kLeft + kPad, y, kWidth - 2 * kPad, 8.5),
           {page.FrictionNote}, 7.5);
    y += 9.5;
    l.Text(QStringLiteral("LblHoldingForce"), QRectF(kLeft + kPad, y, kWidth - 2 * kPad, kRow),
           t.HoldingForce, 8.5);
    y += kRow + 2;
    // Boundaries of the load-case table, giving columns 88, 25, 25, 18 and 34 wide.
    constexpr double kColumns[6] = {0, 88, 113, 138, 156, kWidth};
    constexpr double kTableRow = 6;
    const QRectF table(kLeft, y, kWidth, (1 + kLoadCaseCount) * kTableRow);
    l.Shape(TReportItemKind::Band, QRectF(table.left(), table.top(), table.width(), kTableRow));
    l.Shape(TReportItemKind::Frame, table);
    // A rule at each boundary between the heading and the case rows; the frame closes top and
    // bottom.
    for (int r = 1; r <= kLoadCaseCount; ++r)
        l.HorizontalRule(table.left(), table.top() + r * kTableRow, kWidth);
    for (int c = 1; c < 5; ++c) l.VerticalRule(kLeft + kColumns[c], table.top(), table.height());
    auto cell = [&](int row, int column) {
        return QRectF(kLeft + kColumns[column] + kPad, table.top() + row * kTableRow,
                      kColumns[column + 1] - kColumns[column] - 2 * kPad, kTableRow);
    };
    for (int c = 0; c < 5; ++c)
        l.Text(QStringLiteral("Head%1").arg(c + 1), cell(0, c), t.Columns[std::size_t(c)], 8,
               c == 0 ? kLeftMiddle : kCentreMiddle, true);
    // Column 0 is left-aligned, the three figures right-aligned, and the verdict column centred
    // and bold. Only the verdict is coloured, and only when the load inputs are valid.
    for (int r = 0; r < kLoadCaseCount; ++r)
        for (int c = 0; c < 5; ++c) {
            l.Text(QStringLiteral("Case%1_%2").arg(r + 1).arg(c + 1), cell(r + 1, c),
                   t.Cases[std::size_t(r)][std::size_t(c)], 8,
                   c == 0 ? kLeftMiddle : (c == 4 ? kCentreMiddle : kRightMiddle), c == 4);
            if (c == 4 && t.LoadValid)
                l.Items.back().Colour =
                    QLatin1String(t.Pass[std::size_t(r)] ? kReportPassColour : kReportFailColour);
        }
    y = table.bottom() + 2;
    l.Text(QStringLiteral("LblWorst"), QRectF(kLeft + kPad, y, kWidth - 2 * kPad, kRow), t.Worst,
           8.5, kLeftMiddle, true);
    // Red only when the worst case failed and has text; a passing one keeps the ink.
    if (!t.WorstPass && !t.Worst.isEmpty())
        l.Items.back().Colour = QLatin1String(kReportFailColour);
    y += kRow + 1;
    // The job's own, static safety factor: a line apart from the three cases.
    l.HorizontalRule(kLeft + kPad, y, kWidth - 2 * kPad);
    y += 1;
    l.Text(QStringLiteral("LblStatic"), QRectF(kLeft + kPad, y, kWidth - 2 * kPad, kRow), t.Static,
           8.5, kLeftMiddle, true);
    // Green or red only when the static factor is known.
    if (t.StaticKnown)
        l.Items.back().Colour = QLatin1String(t.StaticPass ? kReportPassColour : kReportFailColour);
    y += kRow + 4;

    // The compressed air: its figures and a year of it, or the pump line's note.
    strip(QStringLiteral("GbEnergy"), page.EnergyTitle);
    // Without an ejector circuit the section holds only the pump note.
    if (!t.EjectorCircuit) {
        l.Memo(QStringLiteral("LblPumpNote"), QRectF(kLeft + kPad, y, kWidth - 2 * kPad, 12),
               {t.PumpNote}, 8.5);
    } else {
        // Two columns filled row by row: input i goes to column i % 2 and row i / 2, so five
        // inputs take three rows and y moves 3 × 5 + 1 = 16.
        for (int i = 0; i < t.EnergyInputs.size(); ++i)
            l.Text(QStringLiteral("EnergyInput%1").arg(i + 1),
                   QRectF(kLeft + kPad + (i % 2) * (kWidth / 2), y + (i / 2) * kRow,
                          kWidth / 2 - kPad, kRow),
                   t.EnergyInputs[i], 8.5);
        y += ((t.EnergyInputs.size() + 1) / 2) * kRow + 1;
        l.Text(QStringLiteral("LblAirInfo"), QRectF(kLeft + kPad, y, kWidth - 2 * kPad, kRow),
               t.AirInfo, 8.5);
        y += kRow + 2;
        // Four 6 mm rows in a table 120 wide, split at 70, with labels on the left and bold
        // right-aligned values; it has no heading band.
        const QRectF energy(kLeft, y, 120, 4 * kTableRow);
        l.Shape(TReportItemKind::Frame, energy);
        for (int r = 1; r < 4; ++r)
            l.HorizontalRule(energy.left(), energy.top() + r * kTableRow, energy.width());
        l.VerticalRule(energy.left() + 70, energy.top(), energy.height());
        for (int r = 0; r < 4; ++r) {
            l.Text(QStringLiteral("EnergyRow%1").arg(r + 1),
                   QRectF(energy.left() + kPad, energy.top() + r * kTableRow, 70 - 2 * kPad,
                          kTableRow),
                   t.EnergyLabels[std::size_t(r)], 8);
            l.Text(QStringLiteral("EnergyValue%1").arg(r + 1),
                   QRectF(energy.left() + 70 + kPad, energy.top() + r * kTableRow,
                          energy.width() - 70 - 2 * kPad, kTableRow),
                   t.EnergyValues[std::size_t(r)], 8, kRightMiddle, true);
        }
    }
    PageFooter(l, page);
    return std::move(l.Items);
}

std::vector<std::vector<TReportItem>> ReportPages(const TReportPage& page) {
    // The result page is always first; the checks page is appended only when WithChecks is set.
    std::vector<std::vector<TReportItem>> pages{ReportLayout(page)};
    if (page.WithChecks) pages.push_back(ReportChecksLayout(page));
    return pages;
}

// A linear search where the first match wins; the pointer is into items and holds only while that
// vector is neither changed nor destroyed.
const TReportItem* FindReportItem(const std::vector<TReportItem>& items, const QString& name) {
    for (const TReportItem& i : items)
        if (i.Name == name) return &i;
    return nullptr;
}

}  // namespace zelt
