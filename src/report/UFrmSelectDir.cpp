#include "report/UFrmSelectDir.h"

#include "app/UHelpTopics.h"
#include "app/UUserFiles.h"
#include "report/UFrmPrint.h"
#include "report/core/UReportHtml.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "ui_UFrmSelectDir.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>

namespace zelt {

TFrmSelectDir::TFrmSelectDir(QWidget* parent)
    : TFrmShell(parent), ui(std::make_unique<Ui::TFrmSelectDir>()) {
    FormCreate();
    // The dialog is made afresh for every export: it starts as it shows.
    FormShow();
}

TFrmSelectDir::~TFrmSelectDir() = default;

void TFrmSelectDir::FormCreate() {
    setObjectName(QStringLiteral("FrmSelectDir"));
    SetHelpTopic(QLatin1String(kHelpReport));
    ui->setupUi(panClient);
    tvPath = ui->tvPath;
    ediPath = ui->ediPath;
    labDir = ui->labDir;
    ediDir = ui->ediDir;
    labFileName = ui->labFileName;
    ediFileName = ui->ediFileName;
    btnOk = ui->btnOk;
    btnCancel = ui->btnCancel;
    SetCaptionTitle(QStringLiteral("Export to HTML"));

    // Folders only, the whole file system, hidden folders left out.
    Folders = new QFileSystemModel(this);
    Folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    Folders->setRootPath(QDir::rootPath());
    tvPath->setModel(Folders);
    for (int c = 1; c < Folders->columnCount(); ++c) tvPath->hideColumn(c);
    connect(tvPath->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrmSelectDir::tvPathChange);
    // The tree reads its folders in the background and sorts them as they come: the selected
    // folder is kept in view until the user moves in the tree.
    connect(Folders, &QFileSystemModel::directoryLoaded, this, &TFrmSelectDir::ShowSelection);
    connect(Folders, &QAbstractItemModel::layoutChanged, this, &TFrmSelectDir::ShowSelection);
    for (QObject* o : {static_cast<QObject*>(tvPath), static_cast<QObject*>(tvPath->viewport()),
                       static_cast<QObject*>(tvPath->verticalScrollBar())})
        o->installEventFilter(this);
    connect(btnOk, &QAbstractButton::clicked, this, &TFrmSelectDir::btnOkClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &TFrmSelectDir::btnCancelClick);

    DressReportDialog(*this, QSize(460, 440));
}

void TFrmSelectDir::FormShow() {
    // The folder of the last export, opened in the tree.
    SelectFolder(LastUsedFolder(QStringLiteral("Html")));
    ediDir->clear();
    ediFileName->clear();
    Confirmed = false;
}

void TFrmSelectDir::SelectFolder(const QString& path) {
    const QModelIndex index = Folders->index(QDir(path).absolutePath());
    if (!index.isValid()) return;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) tvPath->expand(up);
    tvPath->setCurrentIndex(index);
    FollowSelection = true;
    ShowSelection();
    tvPathChange();
}

void TFrmSelectDir::ShowSelection() {
    const QModelIndex current = tvPath->currentIndex();
    if (FollowSelection && current.isValid())
        tvPath->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

bool TFrmSelectDir::eventFilter(QObject* watched, QEvent* event) {
    // Once the user moves in the tree, the tree stays where the user put it.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            FollowSelection = false;
            break;
        default:
            break;
    }
    return TFrmShell::eventFilter(watched, event);
}

void TFrmSelectDir::showEvent(QShowEvent* event) {
    TFrmShell::showEvent(event);
    ShowSelection();
}

void TFrmSelectDir::tvPathChange() {
    const QModelIndex current = tvPath->currentIndex();
    ediPath->setText(current.isValid() ? Folders->filePath(current) : QString());
}

QString TFrmSelectDir::PageFile() const {
    return ReportPageFile(ediPath->text(), ediDir->text().trimmed(), ediFileName->text().trimmed());
}

void TFrmSelectDir::btnOkClick() {
    // Each check stops at its message and leaves the entries as they are.
    auto refuse = [](const char* key, QLineEdit* entry) {
        ShowMessageKey(QLatin1String(key), mtWarning, mbOK);
        if (entry) entry->setFocus();
    };
    auto go = [](const char* key) {
        return ShowMessageKey(QLatin1String(key), mtConfirmation, mbYes | mbNo) == mrYes;
    };
    const QString path = ediPath->text();
    if (path.isEmpty() || !QFileInfo(path).isDir()) return refuse("MSG0038", nullptr);
    // The sub-folder and the page stay inside the chosen folder: plain names only.
    const QString dir = ediDir->text().trimmed();
    if (dir.isEmpty()) return refuse("MSG0030", ediDir);
    if (!IsPlainFileName(dir)) return refuse("MSGPLAINNAME", ediDir);
    if (QFileInfo::exists(QDir(path).filePath(dir)) && !go("MSG0036")) return;
    const QString name = ediFileName->text().trimmed();
    if (name.isEmpty()) return refuse("MSG0031", ediFileName);
    if (!IsPlainFileName(name)) return refuse("MSGPLAINNAME", ediFileName);
    if (QFileInfo::exists(PageFile()) && !go("MSG0033")) return;
    RememberFolder(QStringLiteral("Html"), path);
    Confirmed = true;
    accept();
}

void TFrmSelectDir::btnCancelClick() {
    Confirmed = false;
    reject();
}

}  // namespace zelt
