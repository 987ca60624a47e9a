// The settings dialog opened from the main window and driven as a user drives it: preset
// values, unit schemes, language and area, and what every way of closing leaves behind.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UCommon.h"
#include "app/UIniFile.h"
#include "catalogue/UDMComm.h"
#include "lang/UXMLLan.h"
#include "program/UFrmMainShell.h"
#include "settings/CatalogueCopy.h"
#include "settings/UFrmAllSetting.h"
#include "settings/UFrmUnitAdd.h"
#include "settings/core/UCommonValueList.h"
#include "shell/UApplyTexts.h"
#include "shell/UFrmHelp.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "shell/UUnitBinding.h"
#include "support/ZeltTestSupport.h"
#include "units/UUnitManager.h"
#include "wizard/UFrmActuatorSelection.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace zelt;
using zelt::test::ReadFile;

namespace {

QString Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

int RowWith(const QTableWidget* grid, int column, const QString& text) {
    for (int r = 1; r < grid->rowCount(); ++r)
        if (Cell(grid, r, column) == text) return r;
    return -1;
}

QString Value(const TFrmAllSetting& s, int row, int column) {
    const QAbstractItemModel* m = s.dbgUnitItem->model();
    return m->data(m->index(row, column)).toString();
}

// A program folder with the built settings, languages, help and a copy of the catalogue; the
// main window made on it; every dialog answered through the modal seam.
class SettingsDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.CopyBuiltProgram());
        SetModalSeam([this](QDialog& d) { Answer(d); });
    }
    void TearDown() override {
        SetModalSeam({});
        delete shell;
        delete HelpWindow();
    }

    TFrmMainShell& Shell() {
        if (!shell) {
            ReadCommonSettings();
            shell = new TFrmMainShell;
        }
        return *shell;
    }
    TBaseClass& Base() {
        Shell();
        return *folder.Context().BaseClass;
    }
    TDMComm& Db() {
        Shell();
        return *folder.Context().DMComm;
    }

    // Opens the settings with the main window's button and runs the script on the dialog.
    void OpenSettings(std::function<void(TFrmAllSetting&)> run) {
        script = std::move(run);
        Shell().skbOtherSet->click();
    }

    void Answer(QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            messages << box->text();
            const QMessageBox::StandardButton wanted =
                answers.isEmpty() ? QMessageBox::Yes : answers.takeFirst();
            QAbstractButton* b = box->button(wanted);
            if (!b) b = box->buttons().value(0);
            if (b) b->click();
        } else if (auto* add = qobject_cast<TFrmUnitAdd*>(&d)) {
            add->EdiSchemeName->setText(schemeName);
            add->EdiMemo->setText(schemeMemo);
            (schemeName.isEmpty() ? add->BitBtnCancel : add->BitBtnOK)->click();
        } else if (auto* settings = qobject_cast<TFrmAllSetting*>(&d)) {
            settings->show();
            QApplication::processEvents();
            if (script) script(*settings);
        }
    }

    QString Message(const char* key) { return Base().Lan->GetMessageText(key); }
    QString Dump() { return zelt::test::DumpSettingsTables(Db()); }
    QByteArray CatalogueBytes() { return ReadFile(folder.File("Data/ZELTDB.mdb")); }
    TMemIniFile SystemIni() { return TMemIniFile(folder.File("System.ini")); }

    // Chooses a unit for a detail row of the scheme page, as picking it from the floating list.
    static void ChooseUnit(TFrmAllSetting& s, int row, const QString& unit) {
        s.SgUnitGroupDetail->setCurrentCell(row, 1);
        QApplication::processEvents();
        ASSERT_FALSE(s.CmbCheck->isHidden());
        const int index = s.CmbCheck->findText(unit);
        ASSERT_GE(index, 0) << unit.toStdString();
        s.CmbCheck->setCurrentIndex(index);
        emit s.CmbCheck->activated(index);
    }

    zelt::test::TTempProgramFolder folder;
    TFrmMainShell* shell = nullptr;
    std::function<void(TFrmAllSetting&)> script;
    QStringList messages;
    QList<QMessageBox::StandardButton> answers;
    QString schemeName;
    QString schemeMemo = "memo";
};

TEST_F(SettingsDialog, ValuesAreAddedAndDeletedExceptProtectedRowsAndTheLastRow) {
    OpenSettings([&](TFrmAllSetting& s) {
        EXPECT_EQ(s.labTitle->text(), Base().Lan->GetItemText("FrmAllSetting", "labTitle.Caption") +
                                          "-" + s.BitBtnGenaral->text());
        // Number of pads: every row protected.
        s.SgUnit->setCurrentCell(RowWith(s.SgUnit, 2, "105"), 1);
        QAbstractItemModel* m = s.dbgUnitItem->model();
        ASSERT_EQ(m->rowCount(), 6);
        s.dbgUnitItem->setCurrentIndex(m->index(0, 0));
        s.sbDelete->click();
        EXPECT_EQ(m->rowCount(), 6);
        EXPECT_TRUE(messages.isEmpty());
        s.sbAdd->click();
        ASSERT_EQ(m->rowCount(), 7);
        EXPECT_EQ(Value(s, 6, 0), "7");
        EXPECT_EQ(Value(s, 6, 1), "1");  // the lower input bound
        EXPECT_EQ(s.dbgUnitItem->currentIndex().row(), 6);
        EXPECT_TRUE(s.ValuesChanged);
        s.sbDelete->click();
        EXPECT_EQ(m->rowCount(), 6);

        // Response time in milliseconds: down to one row, which stays.
        s.SgUnit->setCurrentCell(RowWith(s.SgUnit, 2, "100"), 1);
        s.cboUnitList->setCurrentIndex(1);
        EXPECT_EQ(s.labInputRange->text(), "0 - 60000");
        ASSERT_EQ(m->rowCount(), 9);
        while (m->rowCount() > 1) {
            s.dbgUnitItem->setCurrentIndex(m->index(0, 0));
            s.sbDelete->click();
        }
        s.sbDelete->click();
        EXPECT_EQ(m->rowCount(), 1);
        EXPECT_EQ(messages, QStringList{Message("MSG0068")});
        s.BitBtnClose->click();  // saved
    });
    EXPECT_EQ(Base().UnitManager->FindParameter(100)->Options.at(1).PopValues.size(), 1u);
    EXPECT_EQ(Base().UnitManager->FindParameter(105)->Options.at(0).PopValues.size(), 6u);
    EXPECT_FALSE(Db().InTransaction());
}

TEST_F(SettingsDialog, TheValueGridTakesNumbersOnly) {
    OpenSettings([&](TFrmAllSetting& s) {
        const QAbstractItemModel* m = s.dbgUnitItem->model();
        const struct {
            int column;
            const char* keys;
            const char* shown;
        } cases[] = {{0, "1a.2", "12"}, {1, "-8x.5.", "-8.5"}, {1, "2-", "2"}};
        for (const auto& c : cases) {
            s.dbgUnitItem->edit(m->index(2, c.column));
            auto* editor = s.dbgUnitItem->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->clear();
            QTest::keyClicks(editor, c.keys);
            EXPECT_EQ(editor->text(), c.shown) << c.keys;
            QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        s.BitBtnClose->click();
    });
}

TEST_F(SettingsDialog, ARefusedValueStaysOpenForCorrection) {
    OpenSettings([&](TFrmAllSetting& s) {
        QAbstractItemModel* m = s.dbgUnitItem->model();  // response time in seconds
        ASSERT_EQ(s.labInputRange->text(), "0 - 60");
        ASSERT_TRUE(m->setData(m->index(2, 0), "4"));  // the sort number of row 3
        QApplication::processEvents();
        EXPECT_EQ(messages, QStringList{Message("MSG0019")});
        EXPECT_TRUE(s.ValidationFailed());
        EXPECT_EQ(s.Values().EditRow(), 2);
        EXPECT_EQ(Value(s, 2, 0), "4");

        ASSERT_TRUE(m->setData(m->index(2, 0), "12"));
        QApplication::processEvents();
        EXPECT_EQ(s.Values().EditRow(), -1);
        EXPECT_EQ(Value(s, 8, 0), "12");  // stored, and sorted to the end
        EXPECT_EQ(s.dbgUnitItem->currentIndex().row(), 8);

        messages.clear();
        ASSERT_TRUE(m->setData(m->index(0, 1), "99"));
        QApplication::processEvents();
        EXPECT_EQ(messages, QStringList{Message("MSGOUTOFRANGE").arg("0 - 60")});
        // Escape gives the row up; the dialog stays.
        s.dbgUnitItem->setFocus();
        QTest::keyClick(s.dbgUnitItem, Qt::Key_Escape);
        EXPECT_EQ(s.Values().EditRow(), -1);
        EXPECT_EQ(Value(s, 0, 1), "0.1");
        EXPECT_TRUE(s.isVisible());
        s.CloseButton->click();
    });
}

// A "No", the close button, Escape: the catalogue is what it was, to the byte.
TEST_F(SettingsDialog, EveryEndButYesLeavesTheCatalogueAsItWas) {
    const QByteArray bytes = CatalogueBytes();
    const QString rows = Dump();
    const QByteArray ini = ReadFile(folder.File("System.ini"));
    const bool freedom = Base().UnitFreedom;
    auto change = [&](TFrmAllSetting& s) {
        s.sbAdd->click();
        s.BitBtnUnit->click();
        schemeName = "temporary";
        s.BitBtnAdd->click();
        ChooseUnit(s, 1, Base().Lan->GetNamedText("UnitCategory", "51", "UnitName"));
        s.SgUnitGroup->setCurrentCell(RowWith(s.SgUnitGroup, 0, "Inch-pound"), 0);
        answers = {QMessageBox::Yes};  // delete it
        s.BitBtnDel->click();
        s.SgUnitGroup->setCurrentCell(1, 0);
        EXPECT_NE(Dump(), rows);
    };
    const std::function<void(TFrmAllSetting&)> ends[] = {
        [&](TFrmAllSetting& s) {
            answers << QMessageBox::No;
            s.BitBtnClose->click();
        },
        [&](TFrmAllSetting& s) { s.CloseButton->click(); },
        [&](TFrmAllSetting& s) { QTest::keyClick(&s, Qt::Key_Escape); },
    };
    for (size_t i = 0; i < std::size(ends); ++i) {
        SCOPED_TRACE(i);
        bool ended = false;
        OpenSettings([&](TFrmAllSetting& s) {
            change(s);
            ends[i](s);
            ended = !s.isVisible();
            EXPECT_FALSE(s.Renew || s.SchemesSaved);
        });
        EXPECT_TRUE(ended);
        EXPECT_FALSE(Db().InTransaction());
        EXPECT_EQ(Dump(), rows);
        EXPECT_EQ(CatalogueBytes(), bytes);
        EXPECT_EQ(ReadFile(folder.File("System.ini")), ini);
        EXPECT_EQ(Base().UnitFreedom, freedom);
    }
}

// A change the catalogue refuses (a full disk: the engine aborts the statement) is said in the
// language in force; the list shows what is stored, and the dialog goes on.
TEST_F(SettingsDialog, AChangeTheCatalogueRefusesIsSaid) {
    for (const char* what : {"INSERT", "DELETE"})
        ASSERT_TRUE(Db().Execute(QStringLiteral("CREATE TRIGGER full_%1 BEFORE %1 ON CommonValue "
                                                "BEGIN SELECT RAISE(ABORT, 'database or disk is "
                                                "full'); END")
                                     .arg(QLatin1String(what))));
    const QString rows = Dump();
    OpenSettings([&](TFrmAllSetting& s) {
        QAbstractItemModel* m = s.dbgUnitItem->model();
        const int count = m->rowCount();
        const QString first = Value(s, 0, 1);
        s.dbgUnitItem->setCurrentIndex(m->index(0, 0));
        s.sbDelete->click();
        EXPECT_EQ(m->rowCount(), count);
        EXPECT_EQ(Value(s, 0, 1), first);
        s.sbAdd->click();
        EXPECT_EQ(m->rowCount(), count);
        EXPECT_EQ(s.Values().EditRow(), -1);
        EXPECT_EQ(messages, QStringList(2, Message("MSGSETNOTSTORED")));
        EXPECT_FALSE(Message("MSGSETNOTSTORED").isEmpty());
        EXPECT_TRUE(s.isVisible());
        messages.clear();
        s.BitBtnClose->click();  // saved: there is nothing to save but the unchanged rest
        EXPECT_EQ(messages, QStringList{Message("MSGSETSAVE")});
    });
    EXPECT_EQ(Dump(), rows);
}

// When the engine gives up the dialog's whole transaction with a failed statement, everything
// changed before it is gone too: the dialog says that nothing was saved and closes, leaving the
// catalogue and System.ini as they were.
TEST_F(SettingsDialog, ATransactionTheEngineGivesUpClosesTheDialogWithNothingSaved) {
    ASSERT_TRUE(Db().Execute(
        QStringLiteral("CREATE TRIGGER full_delete BEFORE DELETE ON CommonValue BEGIN SELECT "
                       "RAISE(ROLLBACK, 'database or disk is full'); END")));
    const QString rows = Dump();
    const QByteArray ini = ReadFile(folder.File("System.ini"));
    const QString language = Base().Language;
    bool closed = false;
    OpenSettings([&](TFrmAllSetting& s) {
        s.sbAdd->click();
        EXPECT_NE(Dump(), rows);  // stored inside the dialog's transaction
        s.BitBtnLanguage->click();
        s.lvLanguage->setCurrentItem(s.lvLanguage->topLevelItem(3));
        s.BitBtnGenaral->click();
        s.dbgUnitItem->setCurrentIndex(s.dbgUnitItem->model()->index(0, 0));
        s.sbDelete->click();
        closed = !s.isVisible();
        EXPECT_FALSE(s.Renew || s.SchemesSaved);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(messages, QStringList{Message("MSGSETNOTSAVED")});
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Dump(), rows);
    EXPECT_EQ(ReadFile(folder.File("System.ini")), ini);
    EXPECT_EQ(Base().Language, language);
}

// OK → Yes with a commit the catalogue refuses: said, and nothing of the dialog is applied.
TEST_F(SettingsDialog, ACommitThatFailsAppliesNothing) {
    // The deletion breaks a reference that is checked only when the transaction commits.
    for (const char* sql :
         {"PRAGMA foreign_keys=ON",
          "CREATE TABLE KeepValue (RecNumber INTEGER REFERENCES CommonValue(RecNumber) "
          "DEFERRABLE INITIALLY DEFERRED)",
          "INSERT INTO KeepValue SELECT RecNumber FROM CommonValue"})
        ASSERT_TRUE(Db().Execute(QString::fromLatin1(sql))) << sql;
    const QString rows = Dump();
    const QByteArray ini = ReadFile(folder.File("System.ini"));
    const QString language = Base().Language;
    bool closed = false;
    OpenSettings([&](TFrmAllSetting& s) {
        s.dbgUnitItem->setCurrentIndex(s.dbgUnitItem->model()->index(0, 0));
        s.sbDelete->click();
        EXPECT_NE(Dump(), rows);
        s.BitBtnLanguage->click();
        s.lvLanguage->setCurrentItem(s.lvLanguage->topLevelItem(3));
        s.BitBtnClose->click();
        closed = !s.isVisible();
        EXPECT_FALSE(s.Renew || s.SchemesSaved);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(messages, (QStringList{Message("MSGSETSAVE"), Message("MSGSETNOTSAVED")}));
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Dump(), rows);
    EXPECT_EQ(ReadFile(folder.File("System.ini")), ini);
    EXPECT_EQ(Base().Language, language);
}

// Done when: a scheme made in the dialog gives a newly bound field its unit.
TEST_F(SettingsDialog, ASchemeNamedWithQuotesIsCreatedChosenRenamedDeletedAndTakesEffect) {
    QWidget window;
    auto* box = new QComboBox(&window);
    auto* button = new TSpeedButtonEx(&window);
    BindValueField(*Base().UnitManager, 100, box, button);
    EXPECT_EQ(UnitCaption(button), "s");
    const QString stamp = folder.Context().SystemIniStamp;
    ASSERT_FALSE(stamp.isEmpty());

    const QString name = R"(O'Brien's "mm")";
    int id = 0;
    OpenSettings([&](TFrmAllSetting& s) {
        s.BitBtnUnit->click();
        EXPECT_EQ(s.SchemeRow(), 1);  // free units in force
        EXPECT_FALSE(s.BitBtnMod->isEnabled());
        schemeName = name;
        s.BitBtnAdd->click();
        const int row = s.SgUnitGroup->rowCount() - 1;
        EXPECT_EQ(s.SchemeRow(), row);
        EXPECT_EQ(Cell(s.SgUnitGroup, row, 0), name);
        EXPECT_EQ(s.LabNewUnit->text(), name);
        id = s.SchemeID().toInt();
        EXPECT_GT(id, 2);
        EXPECT_TRUE(s.BitBtnMod->isEnabled());
        EXPECT_FALSE(Base().UnitFreedom);                // follows the chosen row at once
        EXPECT_EQ(s.SgUnitGroupDetail->rowCount(), 26);  // every item of the model

        // Only the units the item allows are offered: seconds and milliseconds.
        ChooseUnit(s, 1, "ms");
        QStringList offered;
        for (int i = 0; i < s.CmbCheck->count(); ++i) offered << s.CmbCheck->itemText(i);
        EXPECT_EQ(offered, (QStringList{"s", "ms"}));
        EXPECT_EQ(Cell(s.SgUnitGroupDetail, 1, 1), "ms");

        schemeName = "Bob's";
        schemeMemo = "new memo";
        s.BitBtnMod->click();
        EXPECT_EQ(s.SchemeID().toInt(), id);  // the renamed scheme stays chosen
        EXPECT_EQ(Cell(s.SgUnitGroup, s.SchemeRow(), 0), "Bob's");
        EXPECT_EQ(Cell(s.SgUnitGroup, s.SchemeRow(), 1), "new memo");

        answers = {QMessageBox::No};
        s.BitBtnDel->click();
        EXPECT_EQ(s.SgUnitGroup->rowCount(), row + 1);
        answers = {QMessageBox::Yes};
        s.BitBtnDel->click();
        EXPECT_EQ(s.SgUnitGroup->rowCount(), row);
        EXPECT_EQ(RowWith(s.SgUnitGroup, 0, "Bob's"), -1);

        schemeName = name;
        s.BitBtnAdd->click();
        id = s.SchemeID().toInt();
        ChooseUnit(s, 1, "ms");
        s.BitBtnClose->click();  // Yes
    });
    EXPECT_EQ(Base().DefaultSchemeID, id);
    EXPECT_FALSE(Base().UnitFreedom);
    const TMemIniFile ini = SystemIni();
    EXPECT_EQ(ini.ReadInteger("System", "DefaultSchemeID", -1), id);
    EXPECT_EQ(ini.ReadString("System", "UnitFreedom", ""), "0");
    EXPECT_EQ(QFileInfo(folder.File("System.ini")).lastModified().toString("yyyy-MM-dd hh:mm"),
              stamp);
    EXPECT_EQ(Base().HelpTopic, "4.htm");

    // A field bound from now on starts in the scheme's unit.
    auto* box2 = new QComboBox(&window);
    auto* button2 = new TSpeedButtonEx(&window);
    BindValueField(*Base().UnitManager, 100, box2, button2);
    EXPECT_EQ(UnitCaption(button2), "ms");
    EXPECT_EQ(box2->currentText(), "1000");

    // So does a new working window.
    Shell().skbNew->click();
    QApplication::processEvents();
    TFrmActuatorSelection* work = TFrmActuatorSelection::Current();
    ASSERT_TRUE(work);
    ASSERT_TRUE(work->UnitButton("Btnyingdashijian"));
    EXPECT_EQ(UnitCaption(work->UnitButton("Btnyingdashijian")), "ms");
}

TEST_F(SettingsDialog, ALanguageChangeIsAppliedToTheMainWindowAtOnce) {
    const TXMLLan japanese(TBaseClass::LanguageFile("Japanese"));
    ASSERT_TRUE(japanese.Loaded());
    auto* work = new QWidget;
    Shell().SetSelection(work);
    OpenSettings([&](TFrmAllSetting& s) {
        s.BitBtnLanguage->click();
        ASSERT_EQ(s.lvLanguage->selectedItems().size(), 1);
        EXPECT_EQ(s.lvLanguage->selectedItems().first()->text(1), "English");
        EXPECT_TRUE(s.cbDefault->isChecked());
        EXPECT_FALSE(s.cbDefault->isEnabled());
        // Russian is not enabled: choosing it chooses nothing.
        QTreeWidgetItem* russian = s.lvLanguage->topLevelItem(9);
        s.lvLanguage->setCurrentItem(russian);
        EXPECT_TRUE(s.lvLanguage->selectedItems().isEmpty());
        EXPECT_FALSE(s.cbDefault->isEnabled());
        EXPECT_FALSE(s.cboAreaProduct->isEnabled());

        s.lvLanguage->setCurrentItem(s.lvLanguage->topLevelItem(0));
        EXPECT_FALSE(s.cbDefault->isChecked());
        EXPECT_TRUE(s.cbDefault->isEnabled());
        EXPECT_TRUE(s.cboAreaProduct->isEnabled());
        s.cbDefault->setChecked(true);
        s.BitBtnClose->click();
    });
    EXPECT_EQ(Base().Language, "Japanese");
    EXPECT_EQ(Base().DefaultLanguage, "Japanese");
    EXPECT_EQ(SystemIni().ReadString("System", "DefaultLanguage", ""), "Japanese");
    EXPECT_EQ(Shell().Selection(), nullptr);
    EXPECT_EQ(Shell().skbNew->text(), japanese.GetItemText("FrmMainShell", "skbNew.Caption"));
    EXPECT_EQ(Shell().TitleBase,
              japanese.GetItemText("FrmMainShell", "labMainTitle.Caption").arg(ProgramVersion()));
    EXPECT_EQ(HintOf(Shell().sbClose), japanese.GetItemText("FrmMainShell", "sbClose.Hint"));
    EXPECT_TRUE(folder.Context().ButtonTexts.startsWith(japanese.GetMessageText("MSGYES") + ";"));
    // Qt's own dialogs follow: their texts from Qt's Japanese translations.
    QTranslator qtJapanese;
    ASSERT_TRUE(qtJapanese.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
              qtJapanese.translate("QFileDialog", "Look in:"));

    // The next dialog speaks Japanese too; a language chosen without the tick lasts one run.
    OpenSettings([&](TFrmAllSetting& s) {
        EXPECT_EQ(s.BitBtnGenaral->text(),
                  japanese.GetItemText("FrmAllSetting", "BitBtnGenaral.Caption"));
        s.BitBtnLanguage->click();
        s.lvLanguage->setCurrentItem(s.lvLanguage->topLevelItem(3));
        EXPECT_FALSE(s.cbDefault->isChecked());
        s.BitBtnClose->click();
    });
    EXPECT_EQ(Base().Language, "English");
    EXPECT_EQ(SystemIni().ReadString("System", "DefaultLanguage", ""), "Japanese");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
}

TEST_F(SettingsDialog, TabLeavesTheItemListAndTheArrowsMoveInIt) {
    OpenSettings([&](TFrmAllSetting& s) {
        s.SgUnit->setFocus();
        const int row = s.SgUnit->currentRow();
        QTest::keyClick(s.SgUnit, Qt::Key_Down);
        const int below = s.SgUnit->currentRow();
        EXPECT_GT(below, row);
        // Tab goes on to the next control (from cell to cell it would soon reach the next row,
        // and show another item).
        for (int i = 0; i < 3; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : s.SgUnit, Qt::Key_Tab);
        }
        EXPECT_EQ(s.SgUnit->currentRow(), below);
        s.BitBtnClose->click();
    });
}

// The help viewer, opened from the main window before, works beside the modal settings: F1
// shows the dialog's page, and the viewer scrolls and closes under the mouse. After a change
// of language and back, the viewer and the version line speak the language now in force.
TEST_F(SettingsDialog, TheHelpWorksBesideTheDialogAndFollowsTheLanguage) {
    const TXMLLan japanese(TBaseClass::LanguageFile("Japanese"));
    ASSERT_TRUE(japanese.Loaded());
    Shell().resize(1024, 768);
    Shell().show();
    Shell().sbkHelp->click();
    ASSERT_TRUE(HelpWindow());
    auto clickClose = [](TFrmHelp* help) {
        // Through the window system, which keeps input from windows a modal dialog blocks.
        const QPoint at = help->CloseButton->mapTo(help, help->CloseButton->rect().center());
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    auto switchTo = [&](int row, const char* folder) {
        OpenSettings([&](TFrmAllSetting& s) {
            // Modal, as the dialog is for the user (the seam shows it without its own loop).
            s.hide();
            s.setWindowModality(Qt::ApplicationModal);
            s.show();
            QApplication::processEvents();
            s.BitBtnLanguage->click();
            s.HelpAct->trigger();
            TFrmHelp* help = HelpWindow();
            ASSERT_TRUE(help);
            EXPECT_TRUE(help->isVisible());
            EXPECT_TRUE(help->CurrentPage().contains("/HELP/"))
                << help->CurrentPage().toStdString();
            clickClose(help);
            EXPECT_FALSE(help->isVisible()) << "the viewer is blocked by the dialog";
            s.HelpAct->trigger();
            EXPECT_TRUE(help->isVisible());
            s.lvLanguage->setCurrentItem(s.lvLanguage->topLevelItem(row));
            s.BitBtnClose->click();
        });
        QApplication::processEvents();
        // The viewer outlives the dialog and is not blocked by anything now.
        TFrmHelp* help = HelpWindow();
        ASSERT_TRUE(help);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->CurrentPage().contains(QLatin1String(folder)))
            << help->CurrentPage().toStdString();
    };
    switchTo(0, "/HELP/Japanese/");
    EXPECT_EQ(HelpWindow()->CaptionTitle(), japanese.GetItemText("FrmHelp", "labTitle.Caption"));
    EXPECT_EQ(HelpWindow()->btnBack->text(), japanese.GetItemText("FrmHelp", "btnBack.Caption"));
    EXPECT_GE(Shell().labVersion->width(), Shell().labVersion->sizeHint().width());

    switchTo(3, "/HELP/English/");
    EXPECT_EQ(HelpWindow()->CaptionTitle(), "Help");
    EXPECT_EQ(HelpWindow()->btnBack->text(), "Back");
    EXPECT_EQ(HelpWindow()->btnHome->text(), "Contents");
    EXPECT_EQ(Shell().labVersion->text(), "Version: " + ProgramVersion());
    EXPECT_GE(Shell().labVersion->width(), Shell().labVersion->sizeHint().width());
    clickClose(HelpWindow());
    EXPECT_FALSE(HelpWindow()->isVisible());
}

// An area list of three entries offers regions 0, 1 and 3: what is stored is the region, so
// the same area comes back after a restart.
TEST_F(SettingsDialog, TheThirdOfThreeAreasIsRegionThreeNowAndAfterARestart) {
    QByteArray english = ReadFile(folder.File("Language/English.xml"));
    english.replace(R"("cboAreaProduct.Items.Count" value="4")",
                    R"("cboAreaProduct.Items.Count" value="3")");
    english.replace(R"("cboAreaProduct.Items.Strings[2]" value="South America")",
                    R"("cboAreaProduct.Items.Strings[2]" value="North America")");
    ASSERT_TRUE(folder.Write("Language/English.xml", english));
    OpenSettings([&](TFrmAllSetting& s) {
        s.BitBtnLanguage->click();
        ASSERT_EQ(s.cboAreaProduct->count(), 3);
        EXPECT_EQ(s.cboAreaProduct->currentIndex(), 0);
        s.cboAreaProduct->setCurrentIndex(2);
        s.BitBtnClose->click();
    });
    EXPECT_EQ(Base().AreaProduct, 3);
    EXPECT_EQ(SystemIni().ReadInteger("System", "AreaProduct", -1), 3);
    EXPECT_EQ(folder.Context().AreaProduct, 3);  // read back after the dialog

    const TBaseClass restarted;
    EXPECT_EQ(restarted.AreaProduct, 3);
    OpenSettings([&](TFrmAllSetting& s) {
        s.BitBtnLanguage->click();
        EXPECT_EQ(s.cboAreaProduct->currentText(), "North America");
        s.CloseButton->click();
    });
}

TEST_F(SettingsDialog, BuiltInSchemesHintsAndHelpTopics) {
    const bool freedom = Base().UnitFreedom;
    OpenSettings([&](TFrmAllSetting& s) {
        const char* topics[] = {"11-1.htm", "11-2.htm", "11-3.htm", "11-4.htm"};
        TSkinButton* pages[] = {s.BitBtnGenaral, s.BitBtnLanguage, s.BitBtnUnit, s.BitBtnAbout};
        for (int i = 0; i < 4; ++i) {
            pages[i]->click();
            EXPECT_TRUE(pages[i]->DownIn());
            s.HelpAct->trigger();
            EXPECT_EQ(Base().HelpTopic, topics[i]);
        }
        EXPECT_TRUE(s.LblVersion->text().startsWith("Version: "));

        s.BitBtnUnit->click();
        s.SgUnitGroup->setCurrentCell(2, 0);
        EXPECT_FALSE(Base().UnitFreedom);
        EXPECT_FALSE(s.BitBtnDel->isEnabled());
        EXPECT_EQ(s.SgUnitGroupDetail->rowCount(), 26);
        s.SgUnitGroupDetail->setCurrentCell(3, 1);
        EXPECT_TRUE(s.CmbCheck->isHidden());  // the standard scheme is not edited

        // The built-in rows explain themselves in the hint bar.
        const QRect second = s.SgUnitGroup->visualRect(s.SgUnitGroup->model()->index(2, 0));
        QMouseEvent move(QEvent::MouseMove, QPointF(second.center()),
                         s.SgUnitGroup->viewport()->mapToGlobal(QPointF(second.center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s.SgUnitGroup->viewport(), &move);
        EXPECT_EQ(s.LabHint->text(), Cell(s.SgUnitGroup, 2, 3));
        EXPECT_FALSE(s.LabHint->text().isEmpty());
        s.CloseButton->click();
    });
    EXPECT_EQ(Base().UnitFreedom, freedom);  // not saved, not kept
    EXPECT_EQ(Base().HelpTopic, "4.htm");
}

TEST_F(SettingsDialog, TheSchemeNameDialogWantsANameAndAMemo) {
    Shell();
    TFrmUnitAdd add;
    add.show();
    add.EdiSchemeName->setText("   ");
    add.EdiMemo->setText("memo");
    add.BitBtnOK->click();
    EXPECT_FALSE(add.Confirmed);
    EXPECT_EQ(add.focusWidget(), add.EdiSchemeName);
    add.EdiSchemeName->setText("  lead");
    add.EdiMemo->setText(" ");
    add.BitBtnOK->click();
    EXPECT_FALSE(add.Confirmed);
    EXPECT_EQ(add.focusWidget(), add.EdiMemo);
    EXPECT_TRUE(add.isVisible());
    add.EdiMemo->setText("m ");
    add.BitBtnOK->click();
    EXPECT_TRUE(add.Confirmed);
    EXPECT_EQ(add.SchemeName(), "  lead");  // blanks kept
    EXPECT_EQ(add.Memo(), "m ");

    TFrmUnitAdd cancelled(nullptr, "a", "b");
    cancelled.show();
    cancelled.BitBtnCancel->click();
    EXPECT_FALSE(cancelled.Confirmed);
}

}  // namespace
