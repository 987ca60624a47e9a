#pragma once
// Page 4 of the working window: the series of the supply, break, switch and throttle valves the
// circuit has.

#include <QWidget>

#include <memory>

class QTableWidget;

namespace Ui {
class PageVa;
}

namespace zelt {

class TFrmActuatorSelection;

class TPageVa : public QWidget {
    Q_OBJECT

public:
    TPageVa(TFrmActuatorSelection& window, QWidget* parent);
    ~TPageVa() override;

    std::unique_ptr<Ui::PageVa> ui;

    // The valve series of the circuit into the four grids; false (after the warning) when a
    // valve of the circuit has no series that serves.
    bool Prepare();
    // Which panels the circuit shows, and the one that takes the rest of the page.
    void LayoutValvePage();
    // Entering the page: row 0 of each visible supply, break and switch grid, as a click.
    void Enter();

    void SeriesSelectCell(QTableWidget* grid, int row);

private:
    TFrmActuatorSelection& W;
};

}  // namespace zelt
