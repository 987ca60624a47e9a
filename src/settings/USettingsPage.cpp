/*
 * Grid and text helpers shared by the settings pages: reading and writing table cells, giving a
 * settings grid its common look, and looking up texts of the language in force.
 */
#include "settings/USettingsPage.h"

#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"

#include <QHeaderView>
#include <QTableWidget>

namespace zelt {

// A cell that has no item yet reads as empty text, so callers need not tell a missing item from an
// empty one.
QString GridCell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetGridCell(QTableWidget* grid, int row, int column, const QString& text) {
    QTableWidgetItem* item = grid->item(row, column);
    // The item is made on first write; the table takes ownership of it.
    if (!item) grid->setItem(row, column, item = new QTableWidgetItem);
    item->setText(text);
}

void SetupSettingsGrid(QTableWidget* grid, int visibleColumns) {
    // Tab goes on to the next control (a Tab that moved the row would switch the item shown);
    // the arrow keys move between the rows.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns from visibleColumns on hold ids that the pages read but do not show; row 0 is hidden
    // as well, so row 1 is the first row shown.
    for (int c = visibleColumns; c < grid->columnCount(); ++c) grid->setColumnHidden(c, true);
    grid->setRowHidden(0, true);
}

QString NamedText(const QString& group, const QString& code, const QString& prefix) {
    const TXMLLan* lan = CurrentLan();
    return lan ? lan->GetNamedText(group, code, prefix) : QString();
}

// The code is the category and unit run together, e.g. category 3 and unit 12 give "312".
QString UnitNameText(int category, int unit, const char* prefix) {
    return NamedText(QStringLiteral("UnitCategory"),
                     QString::number(category) + QString::number(unit), QLatin1String(prefix));
}

}  // namespace zelt
