#pragma once
// The folder dialog of the HTML export: a folder in the tree, a sub-folder to export into and
// the page's name. The names stay inside the chosen folder.

#include "shell/UFrmShell.h"

#include <memory>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QTreeView;

namespace Ui {
class TFrmSelectDir;
}

namespace zelt {

class TSkinButton;

class TFrmSelectDir : public TFrmShell {
    Q_OBJECT

public:
    explicit TFrmSelectDir(QWidget* parent = nullptr);
    ~TFrmSelectDir() override;

    // Controls, named as in the window's design.
    QTreeView* tvPath = nullptr;
    QFileSystemModel* Folders = nullptr;
    QLineEdit* ediPath = nullptr;
    QLabel* labDir = nullptr;
    QLineEdit* ediDir = nullptr;
    QLabel* labFileName = nullptr;
    QLineEdit* ediFileName = nullptr;
    TSkinButton* btnOk = nullptr;
    TSkinButton* btnCancel = nullptr;

    // Set when the user confirmed with every check passed.
    bool Confirmed = false;

    // Selects a folder in the tree (its path then shows in ediPath).
    void SelectFolder(const QString& path);
    // The page file confirmed: the folder, the sub-folder and the name with ".html".
    QString PageFile() const;

    // Event handlers, named as in the window's design.
    void tvPathChange();
    void btnOkClick();
    void btnCancelClick();

protected:
    void FormCreate();
    void FormShow();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowSelection();  // the selected folder scrolled into view

    std::unique_ptr<Ui::TFrmSelectDir> ui;
    bool FollowSelection = true;
};

}  // namespace zelt
