#pragma once
// The data update wizard: welcome, the destination folder, ready to install, the download with
// its progress and copy log, then the list of updated files or the note that the update was
// cancelled. The download run itself is TUpdateRun; the window shows it and answers its
// questions.

#include "shell/UFrmShell.h"
#include "update/core/UProxySettings.h"

#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace Ui {
class TFrmUpdate;
}

namespace zelt {

class TFrmSetProxy;
class TSkinButton;
class TUpdateRun;

class TFrmUpdate : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmUpdate(QWidget* parent = nullptr);
    ~TFrmUpdate() override;

    // The wizard's steps; each shows one page of the page book.
    enum TStep {
        stWelcome = 1,
        stSelectPath = 3,
        stBeforeCopy = 4,
        stCopyFile = 5,
        stFinish = 6,
        stCancel = 7
    };
    int Step() const { return FStep; }
    const QString& Destination() const { return FDestination; }
    void SetDestination(const QString& folder);
    // This wizard put a new program in place for the update script (UpdatePrepared is set).
    bool ProgramPrepared() const { return FProgramPrepared; }
    // The run in progress or ended, for those who watch it; nullptr before step 5.
    TUpdateRun* Run() const { return FRun.get(); }
    // The status line as shown, without the animation.
    const QString& StatusText() const { return FStatusText; }
    TFrmSetProxy* ProxyDialog() const;

    // Controls, named as in the window's design.
    QStackedWidget* nbUpdate = nullptr;
    TSkinButton* btnBack = nullptr;
    TSkinButton* btnNext = nullptr;
    TSkinButton* btnCancel = nullptr;
    TSkinButton* btnChangeFolder = nullptr;
    TSkinButton* btnDetailed1 = nullptr;
    TSkinButton* btnDetailed2 = nullptr;
    QLabel* lbl4InstallFolder = nullptr;
    QPlainTextEdit* mem8Install = nullptr;
    QProgressBar* pbarSecondary = nullptr;
    QProgressBar* pbarMain = nullptr;
    QTableWidget* sgCopyLog = nullptr;
    QTableWidget* sgLog = nullptr;
    QLabel* lblLog = nullptr;
    QTimer* Tm8Install = nullptr;

    // Event handlers, named as in the window's design.
    void btnNextClick();
    void btnBackClick();
    void btnCancelClick();
    void btnChangeFolderClick();
    void btnDetailed1Click();
    void btnDetailed2Click();
    void Tm8InstallTimer();

protected:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void GoToStep(int step);
    bool CheckBeforeDownload();
    void StartRun();
    void RunFinished(bool ok);
    void SetStatus(const QString& text);
    void FillLog(QTableWidget* grid, int count);
    bool AskProxy(TProxySettings& proxy);
    void SetNextTexts(int index);
    void FitFinishText();
    QString Text(const QString& key) const;

    std::unique_ptr<Ui::TFrmUpdate> ui;
    int FStep = 0;
    QString FDestination;  // without a trailing "/"
    THttpSettings FSettings;
    bool FCancelled = false;
    QString FStatusText;
    QString FSuffix;  // the status animation
    bool FCopyLogShown = false;
    bool FActivated = false;
    bool FProgramPrepared = false;
    QString FNextCaptions[3];
    QString FNextHints[3];
    std::unique_ptr<TUpdateRun> FRun;
    QPointer<TFrmSetProxy> FProxyDialog;
};

}  // namespace zelt
