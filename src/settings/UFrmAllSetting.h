#pragma once
// The settings dialog: the preset values of the input items ("GeneralMaster"), the language
// and sales area ("Language"), the unit schemes ("UnitScheme") and the program's version
// ("About"), one page class each. The dialog holds the frame around them: the page book, the
// save question and the one transaction every catalogue change lies in, from the dialog's
// creation to the answer: Yes commits, No and every other way of closing roll back.

#include "settings/USettingsPage.h"
#include "shell/UFrmShell.h"

#include <QString>
#include <QVector>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTreeWidget;

namespace Ui {
class TFrmAllSetting;
}

namespace zelt {

class TCommonValueList;
class TDialogTransaction;
class TSettingsAboutPage;
class TSettingsGeneralPage;
class TSettingsLanguagePage;
class TSettingsUnitSchemePage;
class TSkinButton;
class TSkinImage;

class TFrmAllSetting : public TFrmShell, private TSettingsPageHost {
    Q_OBJECT

public:
    explicit TFrmAllSetting(QWidget* parent = nullptr);
    ~TFrmAllSetting() override;

    // Read by the main window after the dialog closed: the answer was Yes, so texts, language
    // and area are renewed; the scheme in force was saved; preset values changed.
    bool Renew = false;
    bool SchemesSaved = false;
    bool ValuesChanged = false;

    // What the dialog holds, for the main window and tests.
    QString SchemeID() const;  // the selected scheme
    int SchemeRow() const;     // its row in SgUnitGroup, -1 when none
    int ModelID() const { return FModelID; }
    bool ValidationFailed() const;
    TCommonValueList& Values();

    // Controls, named as in the window's design.
    TSkinButton* BitBtnGenaral = nullptr;
    TSkinButton* BitBtnLanguage = nullptr;
    TSkinButton* BitBtnUnit = nullptr;
    TSkinButton* BitBtnAbout = nullptr;
    TSkinButton* BitBtnClose = nullptr;
    QStackedWidget* nbMain = nullptr;
    QLabel* labTitle = nullptr;
    QLabel* LabHint = nullptr;
    QTableWidget* SgUnit = nullptr;
    QLabel* labDrop = nullptr;
    QComboBox* cboUnitList = nullptr;
    QLabel* labUnitItem = nullptr;
    QLabel* labInputRange = nullptr;
    QTableView* dbgUnitItem = nullptr;
    TSkinButton* sbAdd = nullptr;
    TSkinButton* sbDelete = nullptr;
    QTreeWidget* lvLanguage = nullptr;
    QCheckBox* cbDefault = nullptr;
    QComboBox* cboAreaProduct = nullptr;
    QTableWidget* SgUnitGroup = nullptr;
    QTableWidget* SgUnitGroupDetail = nullptr;
    QLabel* LabNewUnit = nullptr;
    QComboBox* CmbCheck = nullptr;
    TSkinButton* BitBtnAdd = nullptr;
    TSkinButton* BitBtnMod = nullptr;
    TSkinButton* BitBtnDel = nullptr;
    TSkinImage* imgAbout = nullptr;
    QLabel* LblVersion = nullptr;
    QLabel* LblWebAddress = nullptr;
    QLabel* LblRights = nullptr;

    // Event handlers, named as in the window's design.
    void BitBtnGenaralClick();
    void BitBtnLanguageClick();
    void BitBtnUnitClick();
    void BitBtnAboutClick();
    void BitBtnCloseClick();
    void HelpActExecute() override;

protected:
    void FormCreate();
    void FormClose();
    void done(int result) override;
    void CloseButtonMouseMove(Qt::KeyboardModifiers shift, int x, int y) override;

private:
    // What the pages ask of the dialog.
    QWidget* DialogWidget() override { return this; }
    bool Editable() const override;
    void CatalogueNotStored() override;
    void SetValuesChanged(bool changed) override { ValuesChanged = changed; }

    void ShowPage(int index);
    void SetTitle();
    void ShowHint(QWidget* control);

    std::unique_ptr<Ui::TFrmAllSetting> ui;
    std::unique_ptr<TDialogTransaction> FTransaction;
    std::unique_ptr<TSettingsGeneralPage> FGeneralPage;
    std::unique_ptr<TSettingsLanguagePage> FLanguagePage;
    std::unique_ptr<TSettingsUnitSchemePage> FUnitSchemePage;
    std::unique_ptr<TSettingsAboutPage> FAboutPage;

    QString FTitleBase;
    int FPage = 0;
    int FModelID = 0;
    bool FUnitFreedomBefore = true;  // given back when the answer is not Yes
    bool FClosed = false;
};

}  // namespace zelt
