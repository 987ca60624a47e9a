#pragma once
// A page of the working window.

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

private:
    TFrmActuatorSelection& W;
};

}  // namespace zelt
