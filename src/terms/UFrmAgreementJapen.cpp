/*
 * Shows the Japanese terms of use as a picture in a white area that scrolls only vertically, with
 * a bold title above it and print and close buttons below it. The constructor builds and connects
 * the widgets and then calls FormCreate. FormCreate loads the picture into FPicture and the image
 * label, and sets the font family of labels and skin buttons from Version.ini. Print passes
 * FPicture to a TFrmPrintAgree report and opens its preview.
 */
#include "terms/UFrmAgreementJapen.h"

#include "app/UAppContext.h"
#include "app/UIniFile.h"
#include "shell/UComponentUnit.h"
#include "terms/UFrmAgreement.h"
#include "terms/UFrmPrintAgree.h"
#include "terms/UTermsSplit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelt {

TFrmAgreement_Japen::TFrmAgreement_Japen(QWidget* parent) : TFrmShell(parent) {
    setObjectName(QStringLiteral("FrmAgreement_Japen"));
    resize(528, 593);
    labTitle1 = new QLabel(panClient);
    labTitle1->setObjectName(QStringLiteral("labTitle1"));
    labTitle1->setAlignment(Qt::AlignCenter);
    QFont titleFont = labTitle1->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(15);
    labTitle1->setFont(titleFont);

    scbAgree = new QScrollArea(panClient);
    scbAgree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scbAgree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scbAgree->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scbAgree->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    // imgAgree is created without a parent; setWidget makes it the content of the scroll area, and
    // FormCreate sizes it to the picture so that the area scrolls over the picture's full height.
    imgAgree = new QLabel;
    imgAgree->setObjectName(QStringLiteral("imgAgree"));
    imgAgree->setStyleSheet(QStringLiteral("background: white;"));
    scbAgree->setWidget(imgAgree);

    auto makeButton = [this](const char* name) {
        auto* b = new TSkinButton(panClient);
        b->setObjectName(QLatin1String(name));
        b->SetSkinButtonStyle(TSkinButton::sbsBtn);
        b->setFixedSize(112, 30);
        return b;
    };
    skbPrint1 = makeButton("skbPrint1");
    skbClose = makeButton("skbClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(skbPrint1);
    buttons->addStretch();
    buttons->addWidget(skbClose);
    auto* layout = new QVBoxLayout(panClient);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addWidget(labTitle1);
    layout->addWidget(scbAgree, 1);
    layout->addLayout(buttons);

    connect(skbPrint1, &QAbstractButton::clicked, this, &TFrmAgreement_Japen::skbPrint1Click);
    connect(skbClose, &QAbstractButton::clicked, this, &TFrmAgreement_Japen::skbCloseClick);
    // FormCreate runs last because its font loop reaches only widgets that already exist under the
    // window.
    FormCreate();
}

void TFrmAgreement_Japen::FormCreate() {
    // The Japanese terms are part of the window; Version.ini names the font of the language
    // the program was installed in.
    FPicture = QImage(ProgramFile(QStringLiteral("Language/Japanese.bmp")));
    // If the bitmap is missing or unreadable, FPicture stays null, the scroll area stays empty and
    // the report gets a null picture.
    if (!FPicture.isNull()) {
        imgAgree->setPixmap(QPixmap::fromImage(FPicture));
        imgAgree->resize(FPicture.size());
    }
    const QString versionIni = ProgramFile(QStringLiteral("Version.ini"));
    // Version.ini is read twice: once for the language name from its Version section (English when
    // the key is absent), then for FontName in that language's own section.
    const QString language = TMemIniFile(versionIni).ReadString(
        QStringLiteral("Version"), QStringLiteral("DefaultLanguageName"), QStringLiteral("English"));
    const QString face = TMemIniFile(versionIni).ReadString(language, QStringLiteral("FontName"), QString());
    // Without a FontName the widgets keep the constructor's fonts; with one, only the family
    // changes, so labTitle1 stays bold at 15 pixels.
    if (!face.isEmpty()) {
        for (QWidget* w : findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<TSkinButton*>(w)) continue;
            QFont f = w->font();
            f.setFamily(face);
            w->setFont(f);
        }
    }
}

void TFrmAgreement_Japen::skbPrint1Click() {
    TFrmPrintAgree report;
    // The split row is kTermsPageRows, so a picture of 1025 rows or fewer prints on one page.
    report.SetPicture(FPicture, kTermsPageRows);
    report.Preview();
}

void TFrmAgreement_Japen::skbCloseClick() { close(); }

}  // namespace zelt
