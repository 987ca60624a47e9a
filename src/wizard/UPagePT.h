#pragma once
// A page of the working window.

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

private:
    TFrmActuatorSelection& W;
};

}  // namespace zelt
