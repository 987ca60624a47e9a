/*
 * Asks for a unit scheme's name and memo and reports the answer through Confirmed and the two text
 * getters. The constructor runs FormCreate and only then fills the boxes, because the edit
 * pointers stay null until FormCreate copies them out of the designed form. OK and Enter in either
 * box go through BitBtnOKClick, which accepts only when both boxes hold more than blanks. Cancel
 * and every rejection clear Confirmed, so it is true only after an accepted OK.
 */
#include "settings/UFrmUnitAdd.h"

#include "app/UHelpTopics.h"
#include "lang/UXMLLan.h"
#include "shell/UApplyTexts.h"
#include "shell/USkinControls.h"
#include "ui_UFrmUnitAdd.h"

#include <QLineEdit>

namespace zelt {

TFrmUnitAdd::TFrmUnitAdd(QWidget* parent, const QString& name, const QString& memo)
    : TFrmShell(parent), ui(new Ui::TFrmUnitAdd) {
    FormCreate();
    EdiSchemeName->setText(name);
    EdiMemo->setText(memo);
}

TFrmUnitAdd::~TFrmUnitAdd() = default;

void TFrmUnitAdd::FormCreate() {
    setObjectName(QStringLiteral("FrmUnitAdd"));
    SetHelpTopic(QLatin1String(kHelpSettingsPages[2]));
    ui->setupUi(panClient);
    EdiSchemeName = ui->EdiSchemeName;
    EdiMemo = ui->EdiMemo;
    BitBtnOK = ui->BitBtnOK;
    BitBtnCancel = ui->BitBtnCancel;
    SetCaptionTitle(QStringLiteral("UnitSchemeAdd"));
    Confirmed = false;

    // The designed texts stand where the language file has none.
    if (const TXMLLan* lan = CurrentLan()) {
        ApplyFormTexts(*lan, this, MainHintHandler());
        if (const auto title = lan->FindItemText(objectName(), QStringLiteral("labTitle.Caption")))
            SetCaptionTitle(*title);
    }
    // The width is at least 380 pixels and a wider panel hint wins: a hint of 300 gives 380, a
    // hint of 420 gives 420.
    SetClientSize(std::max(380, panClient->sizeHint().width()), panClient->sizeHint().height());

    connect(BitBtnOK, &QAbstractButton::clicked, this, &TFrmUnitAdd::BitBtnOKClick);
    connect(BitBtnCancel, &QAbstractButton::clicked, this, &TFrmUnitAdd::BitBtnCancelClick);
    // Enter in either box answers as OK does.
    connect(EdiSchemeName, &QLineEdit::returnPressed, this, &TFrmUnitAdd::BitBtnOKClick);
    connect(EdiMemo, &QLineEdit::returnPressed, this, &TFrmUnitAdd::BitBtnOKClick);
    // Escape and the close box reject without passing through BitBtnCancelClick, so this handler
    // keeps Confirmed false for those ways out too.
    connect(this, &QDialog::rejected, this, [this] { Confirmed = false; });
    EdiSchemeName->setFocus();
}

QString TFrmUnitAdd::SchemeName() const {
    return EdiSchemeName->text();
}

QString TFrmUnitAdd::Memo() const {
    return EdiMemo->text();
}

void TFrmUnitAdd::BitBtnOKClick() {
    // Both texts are needed; the empty one gets the focus, no message.
    if (EdiSchemeName->text().trimmed().isEmpty()) {
        EdiSchemeName->setFocus();
        return;
    }
    if (EdiMemo->text().trimmed().isEmpty()) {
        EdiMemo->setFocus();
        return;
    }
    Confirmed = true;
    accept();
}

void TFrmUnitAdd::BitBtnCancelClick() {
    Confirmed = false;
    reject();
}

}  // namespace zelt
