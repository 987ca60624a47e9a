#pragma once
// The unit scheme page of the settings dialog ("UnitScheme"): the free units, the standard
// units and the stored schemes, the unit of every item in the chosen scheme, and adding,
// renaming and deleting schemes. Every change is stored at once, inside the dialog's
// transaction; choosing the free units row takes effect at once as well.

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class QComboBox;

namespace Ui {
class TFrmAllSetting;
}

namespace zelt {

class TDMComm;
class TSettingsPageHost;
class TUnitSchemeStore;

class TSettingsUnitSchemePage : public QObject {
    Q_OBJECT

public:
    TSettingsUnitSchemePage(Ui::TFrmAllSetting& ui, TDMComm& db, TSettingsPageHost& host);
    ~TSettingsUnitSchemePage() override;

    // Connects the page's controls, once the dialog has filled them.
    void Connect();

    // The model whose items the schemes give units to.
    int FirstModelID() const;
    // Lists the schemes and selects the one in force; `modelID` is the model shown.
    void Load(int modelID, const QString& schemeID);

    QString SchemeID() const { return FSchemeID; }  // the selected scheme
    int SchemeRow() const { return FSchemeRow; }    // its row in SgUnitGroup, -1 when none
    QComboBox* UnitChoice() const { return CmbCheck; }

    // Event handlers, named as in the window's design.
    void SgUnitGroupSelectCell(int row);
    void SgUnitGroupDetailSelectCell(int row);
    void SgUnitGroupDetailTopLeftChanged();
    void CmbCheckExit();
    void BitBtnAddClick();
    void BitBtnModClick();
    void BitBtnDelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadSchemeList();
    void SelectSchemeRow(int row);
    void LoadDetails();
    void FillUnitChoices(int row);
    void SgUnitGroupMouseMove(int y);

    Ui::TFrmAllSetting& ui;
    TSettingsPageHost& FHost;
    std::unique_ptr<TUnitSchemeStore> FStore;
    QComboBox* CmbCheck = nullptr;  // floats over the unit column of the current row

    int FModelID = 0;
    QString FSchemeID;
    int FSchemeRow = -1;
    bool FSchemeLoading = false;
    bool FDetailLoading = false;
    bool FDetailReadOnly = false;
    int FDetailRow = -1;
    QVector<int> FUnitChoiceIDs;  // sub-unit id of each entry of CmbCheck
};

}  // namespace zelt
