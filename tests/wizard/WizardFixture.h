#pragma once
// A started program on a temporary copy of the built program folder, with the working window
// opened from the main window as a user opens it; every dialog is answered through the modal
// seam and remembered.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UIniFile.h"
#include "lang/UXMLLan.h"
#include "program/UFrmMainShell.h"
#include "program/UStartUp.h"
#include "selection/UWizardTables.h"
#include "shell/UImage.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "support/ZeltTestSupport.h"
#include "wizard/UFrmActuatorSelection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

namespace zelt::test {

class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.CopyFromBuilt("System.ini"));
        ASSERT_TRUE(folder.CopyFromBuilt("Language"));
        // The pictures are only read: the built folder serves.
        ASSERT_TRUE(QFile::link(BuiltProgramDir() + "Img", folder.File("Img")));
        ASSERT_TRUE(folder.CopyCatalogue());
        Settings("DisplayAgree=0");
        SetModalSeam([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                messages << box->text();
                QAbstractButton* b = box->button(answers.isEmpty() ? answer : answers.takeFirst());
                if (!b) b = box->buttons().value(0);
                if (b) b->click();
                return;
            }
            dialogs << d.objectName();
            if (onDialog)
                onDialog(d);
            else
                d.reject();
        });
    }
    void TearDown() override {
        SetModalSeam({});
        if (shell) {
            shell->ExitConfirmed = true;
            delete shell.data();
        }
    }
    void Settings(const QString& keys) {
        TIniFile ini(folder.File("System.ini"));
        for (const QString& line : keys.split(';', Qt::SkipEmptyParts))
            ini.WriteString("System", line.section('=', 0, 0), line.section('=', 1));
    }
    // Starts the program (once) and presses New in the mode.
    TFrmActuatorSelection* New(TOperateType mode) {
        if (!shell) {
            ReadCommonSettings();
            shell = StartUp().MainShell;
            if (!shell) return nullptr;
            shell->resize(1024, 738);
            shell->show();
        }
        (mode == otSelect ? shell->skbActuatorSelect : shell->skbActuatorCalc)->click();
        shell->skbNew->click();
        QApplication::processEvents();
        W = TFrmActuatorSelection::Current();
        return W;
    }
    // Presses the Next buttons from the circuit page on until the result page (or a stop).
    void RunToResult() {
        const char* next[] = {"SkbNext_huilu", "SkbNext_PT", "SkbNext_Tube", "SkbNext_EJ",
                              "SkbNext_VA"};
        for (int guard = 0; guard < 6 && W->CurrentPage() != pgResult; ++guard) {
            const int page = W->CurrentPage();
            Click(next[page]);
            if (W->CurrentPage() == page) return;  // stopped with a warning
        }
    }
    // File dialogs (History, Save) choose `fileAnswer`; other dialogs, and a file dialog
    // without an answer, are refused.
    void AnswerFileDialogs() {
        onDialog = [this](QDialog& d) {
            auto* files = qobject_cast<QFileDialog*>(&d);
            if (!files || fileAnswer.isNull()) {
                d.reject();
                return;
            }
            files->selectFile(fileAnswer);
            static_cast<QDialog*>(files)->accept();
        };
    }
    // History (the program started first when it is not), its file dialog answered with
    // `file`; W is then the window it opened.
    void OpenFromHistory(const QString& file) {
        if (!shell) New(otSelect);
        fileAnswer = file;
        shell->skbHistory->click();
        QApplication::processEvents();
        W = TFrmActuatorSelection::Current();
    }
    // The series picker answers with its first series and model.
    void PickFirst() {
        onDialog = [](QDialog& d) {
            if (auto* b = d.findChild<QAbstractButton*>("btnOk")) b->click();
        };
    }
    template <typename T = QWidget>
    T* Get(const QString& name) const {
        T* w = W ? W->findChild<T*>(name) : nullptr;
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void Click(const QString& name) {
        if (auto* b = Get<QAbstractButton>(name)) b->click();
        QApplication::processEvents();
    }
    void Type(const QString& box, const QString& text) {
        if (auto* b = Get<QComboBox>(box)) b->setEditText(text);
    }
    void Row(const QString& grid, int row) {
        if (auto* g = Get<QTableWidget>(grid)) g->setCurrentCell(row, 0);
        QApplication::processEvents();
    }
    QString Picture(const QString& image) const {
        auto* img = Get<TImage>(image);
        return img ? img->PictureName() : QString();
    }
    QString Lan(const QString& key) const {
        return Ctx().BaseClass->Lan->GetItemText(QStringLiteral("FrmActuatorSelection"), key);
    }
    QString Message(const QString& key) const { return Ctx().BaseClass->Lan->GetMessageText(key); }

    TTempProgramFolder folder;
    QPointer<TFrmMainShell> shell;
    QPointer<TFrmActuatorSelection> W;
    QStringList messages;
    QStringList dialogs;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QList<QMessageBox::StandardButton> answers;  // taken in turn first, then `answer`
    std::function<void(QDialog&)> onDialog;
    QString fileAnswer;  // what the next file dialog chooses
};

}  // namespace zelt::test
