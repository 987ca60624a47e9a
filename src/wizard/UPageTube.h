#pragma once
// Page 2 of the working window: the tube series and the tube length.

#include <QWidget>

#include <memory>

namespace Ui {
class PageTube;
}

namespace zelt {

class TFrmActuatorSelection;

class TPageTube : public QWidget {
    Q_OBJECT

public:
    TPageTube(TFrmActuatorSelection& window, QWidget* parent);
    ~TPageTube() override;

    std::unique_ptr<Ui::PageTube> ui;

    // The series grid, then notes and photo of Tube_Series_ID.
    void Open();

    void SgTubeSeriesSelectCell(int row);
    void SkbNext_TubeClick();

private:
    void ShowCurrentSeries();
    TFrmActuatorSelection& W;
};

}  // namespace zelt
