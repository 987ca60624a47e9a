#pragma once
// "Load cases and energy": the holding force of the pads against the three standard handling
// cases, and what the compressed air of an ejector circuit costs in a year. The user's figures
// are the job's (kept in its record); every change is worked out at once.

#include "selection/UJobChecks.h"
#include "shell/UFrmShell.h"

#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zelt {

class TFrmLoadCases : public TFrmShell {
    Q_OBJECT

public:
    // `run` works the checks out for a set of figures (on the job's last result).
    using TRunChecks = std::function<TJobChecks(const TJobCheckSettings&)>;
    TFrmLoadCases(const TJobCheckSettings& settings, double jobSafetyFactor, TRunChecks run,
                  QWidget* parent = nullptr);
    ~TFrmLoadCases() override;

    // The figures as they stand (the ones that read as valid numbers).
    const TJobCheckSettings& Settings() const { return FSettings; }

    // One edit per figure, in the order of TJobCheckField.
    QLineEdit* Edit(TJobCheckField field) const;
    QComboBox* CbFriction = nullptr;  // its line edit is the friction figure
    QLineEdit* EdtCurrency = nullptr;
    QLabel* LblHoldingForce = nullptr;
    QTableWidget* SgLoadCases = nullptr;
    QLabel* LblWorst = nullptr;
    QLabel* LblStatic = nullptr;  // the job's static safety factor and its verdict
    QGroupBox* GbEnergy = nullptr;
    QLabel* LblAirInfo = nullptr;
    QTableWidget* SgEnergy = nullptr;
    QLabel* LblPumpNote = nullptr;
    QPushButton* BtnClose = nullptr;

    // Reads the figures and shows the results again.
    void Recalculate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FitSize();
    QString Text(const QString& item) const;
    void ShowLoadCases(const TJobCheckTexts& t);
    void ShowEnergy(const TJobCheckTexts& t);

    TJobCheckSettings FSettings;
    double FJobSafetyFactor = 0;
    // The job's figures held 0 for the safety factor (a record of an earlier version): it stays
    // "the job's own" while the field shows the job's.
    bool FJobsOwnSafetyFactor = false;
    TRunChecks FRun;
    QLineEdit* FEdits[kJobCheckFieldCount] = {};
};

}  // namespace zelt
