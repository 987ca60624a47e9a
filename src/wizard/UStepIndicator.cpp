/*
 * Draws the wizard's step indicator as a stack of four pages, each a row of TStepLabel arrows.
 * Layout 1 holds the seven design captions, the seventh hidden and kept out of the row. The other
 * layouts take their step count from StepLayout and copy their captions from layout 1. Each label
 * keeps its own highlight: Reset clears all of them, Highlight sets one, and HighlightedStep reads
 * the shown layout's.
 */
#include "wizard/UStepIndicator.h"

#include "selection/UWizardTables.h"
#include "shell/USkinControls.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace zelt {

namespace {

// Also sets the text inset on each side and enters both size hints.
constexpr int kArrowEdge = 14;  // the arrow's point and notch keep their shape when stretched

// The captions of layout 1's steps as the design gives them.
const char* const kDesignCaptions[] = {"条件入力",        "パッド選定", "チューブ選定",
                                       "エジェクタ選定",  "バルブ選定", "結果",
                                       "真空ユニット選定"};

}  // namespace

TStepLabel::TStepLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(30);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TStepLabel::SetHighlighted(bool on) {
    // Repaints only when the state really changes.
    if (FHighlighted == on) return;
    FHighlighted = on;
    update();
}

QSize TStepLabel::sizeHint() const {
    const QFontMetrics fm(font());
    // For text 60 pixels wide this gives 60 + 2*14 + 16 = 104 pixels of width; the height is at
    // least 30.
    return QSize(fm.horizontalAdvance(text()) + 2 * kArrowEdge + 16, qMax(30, fm.height() + 10));
}

QSize TStepLabel::minimumSizeHint() const {
    // 2*14 + 20 = 48 pixels at least, so a narrow arrow elides its caption instead of widening the
    // row.
    return QSize(2 * kArrowEdge + 20, 30);
}

void TStepLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString name =
        FHighlighted ? QStringLiteral("stepHighlight") : QStringLiteral("stepNormal");
    const QPixmap arrow = skin::EdgeStretched(name, size(), kArrowEdge, devicePixelRatioF());
    if (!arrow.isNull()) {
        p.drawPixmap(0, 0, arrow);
    } else {
        // Drawn by hand where the skin has no arrow.
        const qreal w = width(), h = height(), e = kArrowEdge;
        // With w = 100 and h = 30 the outline runs (0,0), (86,0), point (99,15), (86,30), (0,30),
        // notch (12,15).
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(w - e, 0);
        path.lineTo(w - 1, h / 2);
        path.lineTo(w - e, h);
        path.lineTo(0, h);
        path.lineTo(e - 2, h / 2);
        path.closeSubpath();
        p.setPen(QPen(FHighlighted ? QColor(0x1d, 0x5f, 0x9e) : QColor(0xb4, 0xc0, 0xcc), 1));
        p.setBrush(FHighlighted ? QColor(0x2f, 0x7b, 0xc4) : QColor(0xe9, 0xee, 0xf3));
        p.drawPath(path);
    }
    p.setPen(FHighlighted ? Qt::white : Qt::black);
    QFont f = font();
    f.setBold(FHighlighted);
    p.setFont(f);
    // The text stays between the notch and the point, and is elided on the right to that width.
    const QRect textRect = rect().adjusted(kArrowEdge, 0, -kArrowEdge, 0);
    p.drawText(textRect, Qt::AlignCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

TStepIndicator::TStepIndicator(QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("Nbsetup"));
    for (int layout = 0; layout < 4; ++layout) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("PageSetup%1").arg(layout));
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        QVector<TStepLabel*> steps;
        // Layout 1 always has seven steps, whatever StepLayout gives for it.
        const int count = layout == 1 ? 7 : int(StepLayout(layout).size());
        for (int i = 0; i < count; ++i) {
            auto* step = new TStepLabel(page);
            step->setObjectName(QStringLiteral("LblStep%1_%2").arg(layout).arg(i + 1));
            if (layout == 1) step->setText(QString::fromUtf8(kDesignCaptions[i]));
            // The seventh label is created and kept but not put in the row, so it takes no space
            // yet its caption can still be copied.
            if (layout == 1 && i == 6)
                step->hide();  // the caption the vacuum-unit layout borrows
            else
                row->addWidget(step, 1);
            // Hidden or not, every label is appended, so a step's index in FSteps matches its
            // position in the layout.
            steps << step;
        }
        FSteps << steps;
        addWidget(page);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(30);
    // This runs last because it needs all four layouts built and layout 1's captions already set.
    CopyCaptions();
}

QVector<TStepLabel*> TStepIndicator::Steps(int layout) const {
    // Any other layout yields an empty list, which Highlight and HighlightedStep then ignore.
    return layout >= 0 && layout < FSteps.size() ? FSteps[layout] : QVector<TStepLabel*>();
}

void TStepIndicator::CopyCaptions() {
    for (int layout : {0, 2, 3}) {
        const QVector<int> captions = StepLayout(layout);
        // StepLayout's entries are one-based positions in layout 1: an entry of 3 copies layout
        // 1's third caption.
        for (int i = 0; i < captions.size() && i < FSteps[layout].size(); ++i)
            FSteps[layout][i]->setText(FSteps[1][captions[i] - 1]->text());
    }
}

// Highlight clears no other step, so callers reset first to leave only one step lit.
void TStepIndicator::Reset() {
    for (const auto& steps : FSteps)
        for (TStepLabel* s : steps) s->SetHighlighted(false);
}

void TStepIndicator::Highlight(int layout, int step) {
    const QVector<TStepLabel*> steps = Steps(layout);
    if (step >= 0 && step < steps.size()) steps[step]->SetHighlighted(true);
}

int TStepIndicator::HighlightedStep() const {
    // Looks only at the layout page now shown and returns its first highlighted step.
    const QVector<TStepLabel*> steps = Steps(currentIndex());
    for (int i = 0; i < steps.size(); ++i)
        if (steps[i]->Highlighted()) return i;
    return -1;
}

}  // namespace zelt
