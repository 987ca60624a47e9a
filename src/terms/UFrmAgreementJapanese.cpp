/*
 * Shows a second terms picture in a window with print and close buttons, built with the same
 * shared title and view helpers as the agreement window. FormCreate loads the Japanese picture and
 * the install language's font, and a caller may then switch the picture with ShowTermsOf. Its
 * title and button captions start empty and are set by the opener. FLanguage records which picture
 * is on show, and printing uses it to choose the page break.
 */
#include "terms/UFrmAgreementJapanese.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UHelpTopics.h"
#include "app/UIniFile.h"
#include "shell/USkinControls.h"
#include "terms/UFrmAgreement.h"
#include "terms/UFrmPrintAgree.h"
#include "terms/UTermsSplit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelt {

TFrmAgreementJapanese::TFrmAgreementJapanese(QWidget* parent) : TFrmShell(parent) {
    setObjectName(QStringLiteral("FrmAgreement_Japen"));
    SetHelpTopic(QLatin1String(kHelpTerms));
    resize(528, 593);
    labTitle1 = NewTermsTitle(panClient, QStringLiteral("labTitle1"));
    scbAgree = NewTermsView(panClient, &imgAgree);
    skbPrint1 = NewSkinButton(panClient, QStringLiteral("skbPrint1"), QString(), {112, 30});
    skbClose = NewSkinButton(panClient, QStringLiteral("skbClose"), QString(), {112, 30});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(skbPrint1);
    buttons->addStretch();
    buttons->addWidget(skbClose);
    auto* layout = new QVBoxLayout(panClient);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->addWidget(labTitle1);
    layout->addWidget(scbAgree, 1);
    layout->addLayout(buttons);

    connect(skbPrint1, &QAbstractButton::clicked, this, &TFrmAgreementJapanese::skbPrint1Click);
    connect(skbClose, &QAbstractButton::clicked, this, &TFrmAgreementJapanese::skbCloseClick);
    FormCreate();
}

// The install language, English by default, picks the Version.ini section whose FontName is used.
// With no FontName every widget keeps its font; otherwise labels and skinned buttons change only
// their family.
void TFrmAgreementJapanese::FormCreate() {
    // The Japanese terms are the window's own; Version.ini names the font of the language
    // the program was installed in.
    ShowTermsOf(QStringLiteral("Japanese"));
    const QString versionIni = ProgramFile(QStringLiteral("Version.ini"));
    const QString language =
        TMemIniFile(versionIni)
            .ReadString(QStringLiteral("Version"), QStringLiteral("DefaultLanguageName"),
                        QStringLiteral("English"));
    const QString face =
        TMemIniFile(versionIni).ReadString(language, QStringLiteral("FontName"), QString());
    if (!face.isEmpty()) {
        for (QWidget* w : findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<TSkinButton*>(w)) continue;
            QFont f = w->font();
            f.setFamily(face);
            w->setFont(f);
        }
    }
}

// An unknown name falls back to English. FPicture is replaced even when that language has no
// picture, and is then null.
void TFrmAgreementJapanese::ShowTermsOf(const QString& language) {
    FLanguage = IsLanguageName(language) ? language : QStringLiteral("English");
    FPicture = ShowTermsPicture(imgAgree, FLanguage);
}

// The report gets whichever picture is shown now, so after ShowTermsOf it prints the governing
// text rather than the Japanese one.
void TFrmAgreementJapanese::skbPrint1Click() {
    TFrmPrintAgree report;
    // The Japanese picture breaks its page at a fixed row; another one where a line ends.
    report.SetPicture(
        FPicture, FLanguage == QLatin1String("Japanese") ? kTermsPageRows : FindSplitRow(FPicture));
    report.Preview();
}

void TFrmAgreementJapanese::skbCloseClick() {
    close();
}

}  // namespace zelt
