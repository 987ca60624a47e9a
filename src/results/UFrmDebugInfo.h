#pragma once
// The calculation trace window: the plain-text trace of the last full calculation, shown after
// it when the Debug setting is on.

#include "calc/UCalcVacuum.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace zelt {

class TFrmDebugInfo : public QDialog {
    Q_OBJECT

public:
    explicit TFrmDebugInfo(QWidget* parent = nullptr);

    // Replaces the trace with these lines (a full calculation starts it afresh). While the
    // window is hidden the lines wait: the text goes into the editor when it is shown.
    void SetTrace(const QStringList& lines);
    QStringList Trace() const;

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PutTextInEditor();
    void Button1Click();
    void BtnCancelClick();

    QStringList FLines;
    bool FEditorBehind = false;
};

// The trace window of the running program, made when first asked for (as a child window of
// the parent given at start-up); nullptr before start-up named that parent.
TFrmDebugInfo* FrmDebugInfo();
void SetFrmDebugInfoParent(QWidget* parent);
// A window made elsewhere serves instead (tests).
void SetFrmDebugInfo(TFrmDebugInfo* window);

// After a full calculation: the trace window takes the run's trace and, when `show` is set (the
// Debug setting is on and the run went through), comes up without blocking the program.
void ShowCalcTrace(const CalcTrace& trace, bool show);

}  // namespace zelt
