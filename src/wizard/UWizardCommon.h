#pragma once
// What the device pages share: putting a filler's rows into a grid, a series' notes and photo,
// and the pages' warnings.

#include <QString>

class QPlainTextEdit;
class QTableWidget;

namespace zelt {

class TImage;
struct TGridFill;
struct TSelectionContext;

// Sets the grid's rows from the fill (grid rows from `firstRow`, which keeps a heading row)
// unless its statement failed. A row to select that differs from the current one is selected
// as a click would, so the grid's selection handler runs; the current row runs nothing.
void ApplyGridFill(QTableWidget* grid, const TGridFill& fill, int firstRow = 0);
// The grid's rows and its selection as whole rows, without a heading and fixed height.
void SetUpSeriesGrid(QTableWidget* grid);

// The notes of a series into the memo (unchanged when the series is unknown).
void ShowSeriesNote(TSelectionContext& x, const QString& series, QPlainTextEdit* memo,
                    bool variant);
// The photo of a series ("_B" with a buffer when the page is buffer-aware, "_2" variant); a
// missing photo leaves the image empty, without a message.
void ShowSeriesPicture(TSelectionContext& x, const QString& series, TImage* image, bool variant,
                       bool withBuffer);

// A warning of the pages: caption "MSGMESSAGE", the key's text, one Yes button.
void ShowWarning(const QString& key);

}  // namespace zelt
