#pragma once
// The general page of the settings dialog: the input items of the model, the units of the
// chosen item and the preset values of the chosen unit ("GeneralMaster"). Values are stored as
// soon as a row is left, inside the dialog's transaction.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Ui {
class TFrmAllSetting;
}

namespace zelt {

class TCommonValueList;
class TDMComm;
class TSettingsPageHost;
struct TValueMessage;

class TSettingsGeneralPage : public QObject {
    Q_OBJECT

public:
    TSettingsGeneralPage(Ui::TFrmAllSetting& ui, TDMComm& db, TSettingsPageHost& host);
    ~TSettingsGeneralPage() override;

    // Connects the page's controls, once the dialog has filled them.
    void Connect();

    TCommonValueList& Values() { return *FValues; }
    bool ValidationFailed() const { return FValidationFailed; }

    // Fills the item grid with the input items of a model and shows the first.
    void ShowModelItems(int modelID);
    // Stores a row still open before the save; false when the catalogue refused it (a check
    // that refuses it says so and gives the row up without failing the save).
    bool StoreOpenRow();

    // Event handlers, named as in the window's design.
    void SgUnitSelectCell(int row);
    void cboUnitListChange(int index);
    void sbAddClick();
    void sbDeleteClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupValueGrid();
    void PostLater();
    void ReloadValues(qint64 currentRecord);
    void PostValueRow();
    void ShowValueMessage(const TValueMessage& message);

    Ui::TFrmAllSetting& ui;
    TSettingsPageHost& FHost;
    std::unique_ptr<TCommonValueList> FValues;
    class TValueGridModel;
    std::unique_ptr<TValueGridModel> FValueModel;  // goes before the list it shows

    int FModelID = 0;
    bool FItemsLoading = false;
    bool FUnitsLoading = false;
    int FItemRow = -1;
    QString FParaID;
    QVector<int> FUnitCategoryIDs, FSubUnitCategoryIDs;
    QVector<double> FInputMins, FInputMaxs;
    QStringList FUnitNamesExt;
    bool FValidationFailed = false;
    bool FPostPending = false;
};

}  // namespace zelt
