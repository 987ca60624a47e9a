#pragma once
// The step indicator above the wizard's pages: four layouts (one per circuit row), each a row of
// arrows with captions; the step of the page shown is highlighted.

#include <QLabel>
#include <QStackedWidget>
#include <QVector>

namespace zelt {

// One step: an arrow picture with its caption (white on the highlight arrow, black otherwise).
class TStepLabel : public QLabel {
    Q_OBJECT

public:
    explicit TStepLabel(QWidget* parent = nullptr);
    bool Highlighted() const { return FHighlighted; }
    void SetHighlighted(bool on);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FHighlighted = false;
};

class TStepIndicator : public QStackedWidget {
    Q_OBJECT

public:
    explicit TStepIndicator(QWidget* parent = nullptr);

    // The steps of a layout, in order (layout 1 also holds its hidden seventh caption).
    QVector<TStepLabel*> Steps(int layout) const;
    // Copies the captions of layout 1 to the steps of the other layouts.
    void CopyCaptions();
    // Every step of every layout back to normal.
    void Reset();
    void Highlight(int layout, int step);
    // The position of the highlighted step of the layout shown, -1 when none.
    int HighlightedStep() const;

private:
    QVector<QVector<TStepLabel*>> FSteps;
};

}  // namespace zelt
