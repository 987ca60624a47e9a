#pragma once
// The settings dialog: the preset values of the input items ("GeneralMaster"), the language
// and sales area ("Language"), the unit schemes ("UnitScheme") and the program's version
// ("About"). Every catalogue change it makes lies in one transaction, from its creation to the
// answer to the save question: Yes commits, No and every other way of closing roll back.

#include "shell/UFrmShell.h"

#include <QString>
#include <QVector>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class TFrmAllSetting;
}

namespace zelt {

class TCommonValueList;
class TDialogTransaction;
class TSkinButton;
class TSkinImage;
class TUnitSchemeStore;
struct TValueMessage;

class TFrmAllSetting : public TFrmShell {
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
    QString SchemeID() const { return FSchemeID; }  // the selected scheme
    int SchemeRow() const { return FSchemeRow; }    // its row in SgUnitGroup, -1 when none
    int ModelID() const { return FModelID; }
    bool ValidationFailed() const { return FValidationFailed; }
    TCommonValueList& Values() { return *FValues; }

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
    void cboModelChange();
    void SgUnitSelectCell(int row);
    void cboUnitListChange(int index);
    void sbAddClick();
    void sbDeleteClick();
    void lvLanguageSelectItem(QTreeWidgetItem* item);
    void SgUnitGroupSelectCell(int row);
    void SgUnitGroupDetailSelectCell(int row);
    void SgUnitGroupDetailTopLeftChanged();
    void CmbCheckExit();
    void BitBtnAddClick();
    void BitBtnModClick();
    void BitBtnDelClick();

protected:
    void FormCreate();
    void FormClose();
    void done(int result) override;
    void CloseButtonMouseMove(Qt::KeyboardModifiers shift, int x, int y) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Editable() const;
    void ShowPage(int index);
    void SetTitle();
    void SetupGrids();
    void SetupLanguageList();
    void SetupAbout();
    void ShowHint(QWidget* control);
    void InitLanguagePage();
    bool LanguageEnabled(const QString& language) const;
    void LoadSchemeList();
    void SelectSchemeRow(int row);
    void LoadDetails();
    void FillUnitChoices(int row);
    void ReloadValues(qint64 currentRecord);
    void PostValueRow();
    void ShowValueMessage(const TValueMessage& message);
    void CatalogueNotStored();
    void SgUnitGroupMouseMove(int y);

    std::unique_ptr<Ui::TFrmAllSetting> ui;
    std::unique_ptr<TDialogTransaction> FTransaction;
    std::unique_ptr<TUnitSchemeStore> FStore;
    std::unique_ptr<TCommonValueList> FValues;
    class TValueGridModel;
    TValueGridModel* FValueModel = nullptr;

    QString FTitleBase;
    int FPage = 0;
    int FModelID = 0;
    bool FUnitFreedomBefore = true;  // given back when the answer is not Yes
    bool FClosed = false;

    // General page.
    bool FItemsLoading = false;
    bool FUnitsLoading = false;
    int FItemRow = -1;
    QString FParaID;
    QVector<int> FUnitCategoryIDs, FSubUnitCategoryIDs;
    QVector<double> FInputMins, FInputMaxs;
    QStringList FUnitNamesExt;
    bool FValidationFailed = false;
    bool FPostPending = false;

    // Language page.
    bool FLanguageInitialised = false;

    // Unit scheme page.
    QString FSchemeID;
    int FSchemeRow = -1;
    bool FSchemeLoading = false;
    bool FDetailLoading = false;
    bool FDetailReadOnly = false;
    int FDetailRow = -1;
    QVector<int> FUnitChoiceIDs;  // sub-unit id of each entry of CmbCheck
};

}  // namespace zelt
