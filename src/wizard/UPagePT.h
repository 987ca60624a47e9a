#pragma once
// Page 1 of the working window: the pad series and model, the pads' count and leakage, and the
// required vacuum of the automatic selection.

#include <QWidget>

#include <memory>

namespace Ui {
class PagePT;
}

namespace zelt {

class TFrmActuatorSelection;

class TPagePT : public QWidget {
    Q_OBJECT

public:
    TPagePT(TFrmActuatorSelection& window, QWidget* parent);
    ~TPagePT() override;

    std::unique_ptr<Ui::PagePT> ui;

    // The page as the circuit page's Next opens it: series, their notes and photo, models.
    void Open();
    void FillPadSeries();
    void FillPadModels();
    // Notes and photo of PT_Series_ID.
    void ShowCurrentSeries();

    // Event handlers, named as in the window's design.
    void SgPTSeriesSelectCell(int row);
    void SgPThinbanSelectCell(int row);
    void ChoiceClick();                     // the buffer and selection-form radio buttons
    void PadConditionChange(QWidget* box);  // pad count and required vacuum
    void SkbNext_PTClick();

private:
    TFrmActuatorSelection& W;
};

}  // namespace zelt
