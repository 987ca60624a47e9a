#pragma once
// The main window: a frameless, skinned window with its own caption bar; a start page with the
// two working modes, New, History, Settings, Help, Data update and Exit; a work page that hosts
// the working window; a hint bar and the version at its bottom edge.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedWidget;

namespace Ui {
class FrmMainShellClient;
}

namespace zelt {

class TSkinButton;
class TSkinFrame;
class TSkinImage;

class TFrmMainShell : public QWidget {
    Q_OBJECT

public:
    // The window's private messages.
    static constexpr int kShowMainPageMessage = 5237;  // back to the start page
    static constexpr int kIgnoredMessage = 5239;       // accepted and ignored

    explicit TFrmMainShell(QWidget* parent = nullptr);
    ~TFrmMainShell() override;

    // Operations other windows use.
    void ShowHint(QWidget* control);
    void SetBusyCursor(bool busy);
    void ShowProgress(int value);
    void SetTitle(const QString& title);
    void PostShellMessage(int message);

    // The hosted working window (the selection wizard), or none; released and replaced, never
    // reset. The wizard registers itself here when it exists.
    QWidget* Selection() const { return FSelection; }
    void SetSelection(QWidget* window);
    void ReleaseSelection();

    // The file-open dialog of the history, made when first asked for (it costs a quarter of
    // the start-up to build and most starts never open it), with the filter given, e.g.
    // "*.SEL". OpenDialog stays null until then.
    QFileDialog& OpenDialogFor(const QString& nameFilter);

    // What the first showing needs, done ahead while the window is still hidden (the splash's
    // wait): the start picture read with its tagline drawn on it, the caption's and the bottom
    // bar's labels sized to their texts (the first use of their faces), the window system's
    // window made and the controls polished by the style.
    void PrepareShow();

    bool StartupFailed() const { return FStartupFailed; }
    bool ExitConfirmed = false;
    QString TitleBase;

    // Controls, named as in the window's design.
    TSkinFrame* Frame = nullptr;
    QFrame* panTop = nullptr;
    TSkinImage* imaTopL = nullptr;
    TSkinImage* imaTopC = nullptr;
    TSkinImage* imaTopR = nullptr;
    QLabel* labMainTitle = nullptr;
    QFrame* panDown = nullptr;
    TSkinImage* imaDownL = nullptr;
    TSkinImage* imaDownC = nullptr;
    TSkinImage* imaDownR = nullptr;
    QLabel* labHint = nullptr;
    QLabel* labVersion = nullptr;
    TSkinImage* imaLeft = nullptr;
    TSkinImage* imaRight = nullptr;
    QScrollArea* scbMain = nullptr;
    QStackedWidget* nbMainShell = nullptr;
    QWidget* MainPage = nullptr;
    QWidget* WorkPage = nullptr;
    QLabel* ImgMain = nullptr;
    TSkinButton* skbNew = nullptr;
    TSkinButton* skbHistory = nullptr;
    QProgressBar* Gue1 = nullptr;
    TSkinButton* skbActuatorSelect = nullptr;
    TSkinButton* skbActuatorCalc = nullptr;
    QLabel* LblSelect = nullptr;
    QLabel* LblCalculat = nullptr;
    TSkinButton* skbOtherSet = nullptr;
    TSkinButton* sbkHelp = nullptr;
    TSkinButton* skbUpdate = nullptr;
    TSkinButton* sbExit = nullptr;
    QFrame* panWorkPage = nullptr;
    QFileDialog* OpenDialog = nullptr;  // null until OpenDialogFor first makes it
    QAction* HelpAct = nullptr;
    TSkinButton* sbClose = nullptr;
    TSkinButton* sbMin = nullptr;
    TSkinButton* sbHelp = nullptr;
    TSkinButton* sbMax = nullptr;

    // Event handlers, named as in the window's design.
    void skbActuatorSelectClick();
    void skbActuatorCalcClick();
    void skbNewClick();
    void skbHistoryClick();
    // Opens a record file in a new working window and brings it to its result (the History
    // button's flow once the file is chosen and checked). False when it could not be read.
    bool OpenRecord(const QString& file);
    void skbOtherSetClick();
    void skbUpdateClick();
    void sbkHelpClick();
    void sbExitClick();
    void HelpActExecute();
    void nbMainShellPageChanged(int index);

protected:
    void FormCreate();
    void FormShow();
    void FormResize();
    bool FormCloseQuery();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void CreateCaptionButtons();
    void PlaceCaptionButtons();
    void CaptionButtonClick();
    void SetCaptionHints();
    void ApplyKeyboardAndVersion();
    void PlaceVersionLine();
    void SetNewHint();
    // What the working window tells: Cancel closed it; its result went on to the calculation.
    void ShowStartPage();
    void ShowCalculationTitle();
    void imaTopCMouseDown(QMouseEvent* event);
    void imaDownRMouseDown(QMouseEvent* event);

    std::unique_ptr<Ui::FrmMainShellClient> FUi;
    QPointer<QWidget> FSelection;
    bool FStartupFailed = false;
    // The caption's and the bottom bar's labels are sized once the window is about to show:
    // until then they only take their texts.
    bool FLabelsSized = false;
    void SizeLabels();
};

}  // namespace zelt
