#pragma once
// Page 3 of the working window: the ejector (or vacuum unit) series, with the ejector's type and
// standard supply pressure.

#include <QWidget>

#include <memory>

namespace Ui {
class PageEJ;
}

namespace zelt {

class TFrmActuatorSelection;

class TPageEJ : public QWidget {
    Q_OBJECT

public:
    TPageEJ(TFrmActuatorSelection& window, QWidget* parent);
    ~TPageEJ() override;

    std::unique_ptr<Ui::PageEJ> ui;

    // The page as the tube page's Next opens it for the system kind.
    void Open();
    // The type and pressure radio buttons from the state, and back.
    void ShowOptions();
    void ReadOptions();

    void SgEJSeriesSelectCell(int row);
    void SkbNext_EJClick();
    void SkbReturn_EJClick();

private:
    void ShowCurrentSeries();
    void GoOnWithEjector();
    TFrmActuatorSelection& W;
};

}  // namespace zelt
