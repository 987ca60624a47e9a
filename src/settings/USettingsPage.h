#pragma once
// What the pages of the settings dialog share: the dialog's form, which holds every page's
// controls under their design names, and what a page asks of the dialog around it.

#include <QColor>

class QTableWidget;
class QString;
class QWidget;

namespace Ui {
class TFrmAllSetting;
}

namespace zelt {

// The dialog around the pages: it holds the one transaction every catalogue change lies in.
class TSettingsPageHost {
public:
    virtual QWidget* DialogWidget() = 0;  // the owner of the page's own modal dialogs
    // Whether a change may still be stored: the transaction is open and the dialog not closing.
    virtual bool Editable() const = 0;
    // Says that the catalogue refused a change; closes the dialog when the refusal took the
    // whole transaction with it.
    virtual void CatalogueNotStored() = 0;
    // The preset values were added to (or an addition failed), for the main window.
    virtual void SetValuesChanged(bool changed) = 0;

protected:
    ~TSettingsPageHost() = default;
};

// The face of what cannot be chosen or changed: a greyed language, a built-in scheme's units.
inline const QColor kDisabledColour(212, 208, 200);

// Grid helpers of the pages. Row 0 of a grid holds its column titles.
QString GridCell(const QTableWidget* grid, int row, int column);
void SetGridCell(QTableWidget* grid, int row, int column, const QString& text);
void SetupSettingsGrid(QTableWidget* grid, int visibleColumns);

// A text of the language in force by group, code and prefix; empty without a language.
QString NamedText(const QString& group, const QString& code, const QString& prefix);
QString UnitNameText(int category, int unit, const char* prefix = "UnitName");

}  // namespace zelt
