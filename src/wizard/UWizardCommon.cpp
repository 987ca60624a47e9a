/*
 * Helpers shared by the wizard pages. They move the ejector options between a struct and their
 * radio buttons, set up and fill the series grids, show a series' note and picture, and raise
 * warnings. ApplyGridFill fills a grid with its signals blocked. It then emits currentCellChanged
 * itself, but only when it moves the selection, so the page's handler runs as it would on a click.
 */
#include "wizard/UWizardCommon.h"

#include "app/UAppContext.h"
#include "selection/USelectionContext.h"
#include "shell/UImage.h"
#include "shell/UMessageDialog.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

namespace zelt {

void ShowEjectorOptions(const TEjectorOptionButtons& b, const TEjectorOptions& o) {
    for (int i = 0; i < 4; ++i) {
        QRadioButton* button = b.Pressure[std::size_t(i)];
        button->setEnabled(o.PressureEnabled[i]);
        // None may be checked: the group lets go of its check for a moment.
        button->setAutoExclusive(false);
        // A Pressure of -1, or any value outside 0 to 3, leaves all four buttons unchecked.
        button->setChecked(i == o.Pressure);
        button->setAutoExclusive(true);
    }
    b.Standard->setEnabled(o.StandardEnabled);
    b.Large->setEnabled(o.LargeEnabled);
    (o.StandardFlow ? b.Standard : b.Large)->setChecked(true);
}

TEjectorOptions ReadEjectorOptions(const TEjectorOptionButtons& b) {
    TEjectorOptions o;
    // Stays -1 when no pressure button is checked, which ShowEjectorOptions reads back as none
    // checked.
    o.Pressure = -1;
    for (int i = 0; i < 4; ++i) {
        o.PressureEnabled[i] = b.Pressure[std::size_t(i)]->isEnabled();
        if (b.Pressure[std::size_t(i)]->isChecked()) o.Pressure = i;
    }
    o.StandardEnabled = b.Standard->isEnabled();
    o.LargeEnabled = b.Large->isEnabled();
    // StandardFlow is read from the Standard button alone.
    o.StandardFlow = b.Standard->isChecked();
    return o;
}

void SetUpSeriesGrid(QTableWidget* grid) {
    // Tab goes on to the next control; the arrow keys move between the rows.
    grid->setTabKeyNavigation(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(22);
}

void ApplyGridFill(QTableWidget* grid, const TGridFill& fill, int firstRow) {
    // A null grid or a failed fill leaves the grid's rows and selection untouched.
    if (!grid || fill.Failed) return;
    // Keeps the row count, item and current-cell changes below from reaching the page's handlers.
    QSignalBlocker quiet(grid);
    const int previous = grid->currentRow();
    // Rows before firstRow are kept and rows past the new count are dropped: with firstRow 1 and
    // three cells, the grid has four rows and the cells fill rows 1 to 3.
    grid->setRowCount(firstRow + int(fill.Cells.size()));
    for (int i = 0; i < fill.Cells.size(); ++i) {
        const int row = firstRow + i;
        grid->setItem(row, 0, new QTableWidgetItem(fill.Cells[i]));
        if (grid->columnCount() > 1)
            grid->setItem(row, 1, new QTableWidgetItem(fill.Cells2.value(i)));
    }
    if (grid->columnCount() > 1) {
        // The model column as wide as its longest name, never narrower than designed.
        const char* kDesigned = "designedModelWidth";
        // The first fill records the designed width on the grid itself, so later fills can widen
        // the column but never shrink it below that width.
        if (!grid->property(kDesigned).isValid())
            grid->setProperty(kDesigned, grid->columnWidth(0));
        grid->resizeColumnToContents(0);
        grid->setColumnWidth(0, std::max(grid->columnWidth(0), grid->property(kDesigned).toInt()));
    }
    // An out-of-range Select leaves the grid on its old row if that row still exists.
    if (fill.Select < 0 || fill.Select >= grid->rowCount()) {
        // The grid keeps its row where there still is one.
        if (previous >= 0 && previous < grid->rowCount()) grid->setCurrentCell(previous, 0);
        return;
    }
    // Compared before the move, because setCurrentCell changes currentRow.
    const bool changed = fill.Select != previous;
    grid->setCurrentCell(fill.Select, 0);
    if (changed) {
        // As for a click on the row.
        quiet.unblock();
        emit grid->currentCellChanged(fill.Select, 0, previous, 0);
    }
}

void ShowSeriesNote(TSelectionContext& x, const QString& series, QPlainTextEdit* memo,
                    bool variant) {
    QStringList lines;
    // The memo keeps its old text when it is null or when SeriesNoteLines returns false.
    if (memo && SeriesNoteLines(x, series, variant, lines)) memo->setPlainText(lines.join('\n'));
}

void ShowSeriesPicture(TSelectionContext& x, const QString& series, TImage* image, bool variant,
                       bool withBuffer) {
    if (!image) return;
    const QString file = SeriesPicturePath(x, series, variant, withBuffer);
    // An empty path leaves the picture already shown.
    if (file.isEmpty()) return;
    image->ShowPictureFile(file);
}

void ShowWarning(const QString& key) {
    // Shows the message for the key as a warning with a single Yes button.
    ShowMessageKey(key, mtWarning, mbYes);
}

}  // namespace zelt
