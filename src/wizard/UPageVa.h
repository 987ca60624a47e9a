#pragma once
// A page of the working window.

#include <QWidget>

#include <memory>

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

private:
    TFrmActuatorSelection& W;
};

}  // namespace zelt
