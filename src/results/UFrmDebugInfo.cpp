/*
 * Keeps one trace dialog for the running program behind two QPointer globals, made lazily under
 * the parent named at start-up. ShowCalcTrace turns the trace's std::string lines into a
 * QStringList, hands them to SetTrace and, on request, shows and raises the non-modal dialog.
 * SetTrace only stores the lines while the dialog is hidden and sets FEditorBehind. showEvent then
 * fills the editor once, just before the dialog appears. SetFrmDebugInfoParent must run before the
 * first FrmDebugInfo call, or no window is made.
 */
#include "results/UFrmDebugInfo.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelt {

namespace {
// QPointer resets itself to null when the dialog is destroyed (with its parent, say), so
// FrmDebugInfo makes a fresh one instead of using a dangling pointer.
QPointer<TFrmDebugInfo> gDebugInfo;
QPointer<QWidget> gDebugInfoParent;
}  // namespace

// Returns nullptr while no parent has been named; a window set through SetFrmDebugInfo is returned
// as it is.
TFrmDebugInfo* FrmDebugInfo() {
    // Most runs never show the trace: the window is made when it is first wanted.
    if (!gDebugInfo && gDebugInfoParent) gDebugInfo = new TFrmDebugInfo(gDebugInfoParent);
    return gDebugInfo;
}
void SetFrmDebugInfoParent(QWidget* parent) {
    gDebugInfoParent = parent;
}
void SetFrmDebugInfo(TFrmDebugInfo* window) {
    gDebugInfo = window;
}

// With no window the trace is dropped. With show false the lines are still stored, so a later show
// displays this run's trace.
void ShowCalcTrace(const CalcTrace& trace, bool show) {
    TFrmDebugInfo* window = FrmDebugInfo();
    if (!window) return;
    QStringList lines;
    lines.reserve(qsizetype(trace.size()));
    for (const std::string& line : trace) lines << QString::fromStdString(line);
    window->SetTrace(lines);
    if (!show) return;
    window->show();
    // raise brings an already open window to the front, since show alone leaves it where it is.
    window->raise();
}

TFrmDebugInfo::TFrmDebugInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmDebugInfo"));
    setWindowTitle(QStringLiteral("For TAF check info(Temp)"));
    setModal(false);
    resize(640, 480);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A fixed-pitch font keeps the trace's columns aligned.
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    Button1 = new QPushButton(QStringLiteral("Continue"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TFrmDebugInfo::Button1Click);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmDebugInfo::BtnCancelClick);
}

void TFrmDebugInfo::SetTrace(const QStringList& lines) {
    FLines = lines;
    // Laying out a few hundred lines costs a tenth of a page change: a hidden window, which
    // most calculations leave it, does it when it comes up.
    FEditorBehind = true;
    if (isVisible()) PutTextInEditor();
}

QStringList TFrmDebugInfo::Trace() const {
    return FLines;
}

void TFrmDebugInfo::showEvent(QShowEvent* event) {
    if (FEditorBehind) PutTextInEditor();
    QDialog::showEvent(event);
}

void TFrmDebugInfo::PutTextInEditor() {
    FEditorBehind = false;
    Memo1->setPlainText(FLines.join(QLatin1Char('\n')));
}

// close only hides a QDialog here, so the window and its lines stay for the next calculation.
void TFrmDebugInfo::Button1Click() {
    close();
}

void TFrmDebugInfo::BtnCancelClick() {
    close();
}

}  // namespace zelt
