#pragma once
// A page of the working window.

#include <QWidget>

#include <memory>

namespace Ui {
class PageResult;
}

namespace zelt {

class TFrmActuatorSelection;

class TPageResult : public QWidget {
    Q_OBJECT

public:
    TPageResult(TFrmActuatorSelection& window, QWidget* parent);
    ~TPageResult() override;

    std::unique_ptr<Ui::PageResult> ui;

private:
    TFrmActuatorSelection& W;
};

}  // namespace zelt
