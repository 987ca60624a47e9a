#pragma once
// What the device pages share: putting a filler's rows into a grid, a series' notes and photo,
// and the pages' warnings.

#include <QString>

#include <array>

class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

namespace zelt {

class TImage;
struct TGridFill;
struct TSelectionContext;
struct TEjectorOptions;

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

// The ejector options' radio buttons: the supply pressures 0.35 to 0.5 MPa, standard or large
// flow. The ejector page and the picker name them alike.
struct TEjectorOptionButtons {
    std::array<QRadioButton*, 4> Pressure{};
    QRadioButton* Standard = nullptr;
    QRadioButton* Large = nullptr;
};
template <class Form>
TEjectorOptionButtons EjectorOptionButtons(Form& ui) {
    return {{ui.RbGyyldot35, ui.RbGyyldot4, ui.RbGyyldot45, ui.RbGyyldot5},
            ui.RbBiaoZhun,
            ui.RbDaLiuLiang};
}
// The options onto the buttons: which are enabled and which is checked (none of the pressures
// may be).
void ShowEjectorOptions(const TEjectorOptionButtons& b, const TEjectorOptions& o);
// The options as the buttons show them.
TEjectorOptions ReadEjectorOptions(const TEjectorOptionButtons& b);

// A warning of the pages: caption "MSGMESSAGE", the key's text, one Yes button.
void ShowWarning(const QString& key);

}  // namespace zelt
