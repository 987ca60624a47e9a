#pragma once
// A page of the working window.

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

private:
    TFrmActuatorSelection& W;
};

}  // namespace zelt
