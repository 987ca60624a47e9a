// The small windows around a result: the leakage reference with the workpiece photographs, the
// result notes, and the calculation trace after a full calculation.

#include "WizardFixture.h"

#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "results/UFrmDebugInfo.h"
#include "results/UFrmResultNote.h"
#include "results/UFrmShowMaterial.h"
#include "results/ULeakageReferenceDialog.h"
#include "selection/ULeakageReference.h"
#include "shell/UApplyTexts.h"
#include "shell/ULoadPicture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

using namespace zelt;

namespace {

// Adds helpers for the result windows' tests. Expected texts come from the language file loaded at
// the moment of the check, so they still hold after a language switch.
class ResultWindows : public test::WizardFixture {
protected:
    // Looks the text up by window name and key, the same pair the windows use, so a test never
    // compares against a literal string.
    QString Item(const char* window, const QString& key) const {
        return Ctx().BaseClass->Lan->GetItemText(QLatin1String(window), key);
    }
    // Enter and Leave are sent as plain events because they carry no position. Every other type
    // becomes a left-button mouse event at local point (4,4). The button is reported held only on
    // a press, so a release carries no buttons.
    static void Send(QWidget* w, QEvent::Type type) {
        if (type == QEvent::Enter || type == QEvent::Leave) {
            QEvent e(type);
            QApplication::sendEvent(w, &e);
            return;
        }
        QMouseEvent e(type, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // The program folder without pictures: its Img is a folder of its own, empty.
    void WithoutPictures() {
        // Both steps are asserted: if Img cannot be replaced by an empty folder, the test stops
        // here instead of going on with the pictures still there.
        ASSERT_TRUE(QFile::remove(folder.File("Img")));
        ASSERT_TRUE(QDir().mkpath(folder.File("Img")));
    }
    // Converts to QImage so that equality compares the pixels and not the pixmap objects.
    static QImage Picture(const QString& file) { return ReadPicture(file).toImage(); }
};

TEST_F(ResultWindows, LeakageReferenceListsTheCatalogueAndShowsPhotographs) {
    ASSERT_TRUE(New(otSelect));
    Click("SkbNext_huilu");
    ASSERT_EQ(W->CurrentPage(), pgPT);
    TDMComm& dm = *Ctx().DMComm;
    // The expected list is built with the same locale separator as the dialog's, so numbers such
    // as pressures compare as text.
    const QChar sep = LocaleDecimalSeparator();
    QStringList photos;
    // Runs for every dialog the click opens. Photograph windows only record their caption and
    // check the 640×480 picture, then return. Any other dialog must be the leakage reference.
    onDialog = [&](QDialog& d) {
        if (auto* photo = qobject_cast<TFrmShowMaterial*>(&d)) {
            photos << photo->CaptionTitle();
            EXPECT_EQ(photo->Image1->pixmap().deviceIndependentSize(), QSizeF(640, 480));
            return;
        }
        auto* x = qobject_cast<TLeakageReferenceDialog*>(&d);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->CaptionTitle(), Item("FrmXieLouLiang", "labTitle.Caption"));
        // The pad series of the catalogue's leakage data; the first choice in every box.
        const QStringList pads = LeakagePadSeries(dm);
        ASSERT_EQ(x->CbSK_PAD->count(), pads.size());
        for (int i = 0; i < pads.size(); ++i) EXPECT_EQ(x->CbSK_PAD->itemText(i), pads[i]);
        EXPECT_EQ(x->CbSHAPE->count(), 2);
        EXPECT_EQ(x->CbMATERIA->count(), 3);
        for (QComboBox* box : {x->CbSK_PAD, x->CbSHAPE, x->CbMATERIA})
            EXPECT_EQ(box->currentIndex(), 0);

        // An absent cell yields an empty string, so a missing item fails the comparison instead of
        // dereferencing null.
        auto cell = [x](int r, int c) {
            const QTableWidgetItem* item = x->SgList->item(r, c);
            return item ? item->text() : QString();
        };
        // Checks every one of the kLeakageRows rows against FillLeakageList for the same pad,
        // shape and material. Only columns 2 and 3 (pressure and leakage) depend on the boxes.
        auto expectList = [&](const QString& pad, int shape, int material) {
            const TLeakageList list = FillLeakageList(dm, pad, shape, material, sep);
            for (int r = 0; r < kLeakageRows; ++r) {
                EXPECT_EQ(cell(r, 2), list[std::size_t(r)].Pressure) << r;
                EXPECT_EQ(cell(r, 3), list[std::size_t(r)].Leakage) << r;
            }
        };
        expectList(pads[0], 0, 0);
        EXPECT_TRUE(cell(1, 2).contains(" to "));
        // Any box refills the whole list; the workpieces stay.
        const QString material = cell(0, 0), surface = cell(0, 1);
        EXPECT_EQ(material, Item("FrmXieLouLiang", "SgList.Cells[0,0]"));
        x->CbMATERIA->setCurrentIndex(2);
        expectList(pads[0], 0, 2);
        // Two refills in a row; the list must then match all three later choices together:
        // pads[2], shape 1, material 2.
        x->CbSK_PAD->setCurrentIndex(2);
        x->CbSHAPE->setCurrentIndex(1);
        expectList(pads[2], 1, 2);
        EXPECT_EQ(cell(0, 0), material);
        EXPECT_EQ(cell(0, 1), surface);

        // Seventeen links, each with the caption of the first; the pointer over one marks it.
        ASSERT_EQ(x->Links.size(), kLeakageRows);
        for (QLabel* link : x->Links)
            EXPECT_EQ(link->text(), Item("FrmXieLouLiang", "LblCanZhao.Caption"));
        QLabel* sawn = x->Links[2];
        EXPECT_EQ(sawn->objectName(), "Label11");
        Send(sawn, QEvent::Enter);
        EXPECT_TRUE(sawn->font().bold() && sawn->font().underline());
        Send(sawn, QEvent::Leave);
        EXPECT_FALSE(sawn->font().bold() || sawn->font().underline());
        // Row 3 has no material of its own: the photograph takes the one above.
        Send(sawn, QEvent::MouseButtonPress);
        Send(sawn, QEvent::MouseButtonRelease);
        Send(x->Links[14], QEvent::MouseButtonPress);  // the compact disc: no surface
        Send(x->Links[14], QEvent::MouseButtonRelease);
    };
    Click("BtnCanKao");
    // Dialogs are recorded in opening order: the reference, then the two photographs opened from
    // inside it.
    EXPECT_EQ(dialogs, (QStringList{"FrmXieLouLiang", "FrmShowMaterial", "FrmShowMaterial"}));
    EXPECT_EQ(photos, (QStringList{Item("FrmXieLouLiang", "SgList.Cells[0,1]") + " -- " +
                                       Item("FrmXieLouLiang", "SgList.Cells[1,2]"),
                                   Item("FrmXieLouLiang", "SgList.Cells[0,14]")}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // The calculation's conditions have their own reference button; a missing photograph is
    // reported by the picture loader and opens no empty window.
    ASSERT_TRUE(New(otCalc));
    WithoutPictures();
    dialogs.clear();
    messages.clear();
    onDialog = [](QDialog& d) {
        // Calls the link handler directly with index 1. Its picture is absent, so the loader's
        // message names M_1.
        if (auto* x = qobject_cast<TLeakageReferenceDialog*>(&d)) x->LblCanZhaoClick(1);
    };
    Click("BtnCanKao2");
    EXPECT_EQ(dialogs, QStringList{"FrmXieLouLiang"});
    // Exactly one message and no FrmShowMaterial entry: the missing picture is reported once and
    // no photograph window opens.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("M_1") && messages[0].endsWith(" Load Image Error!"))
        << messages[0].toStdString();
}

TEST_F(ResultWindows, ResultNotesInTheLanguageWithItsPicture) {
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    QStringList text;
    QString title;
    QImage picture;
    onDialog = [&](QDialog& d) {
        auto* notes = qobject_cast<TFrmResultNote*>(&d);
        ASSERT_NE(notes, nullptr);
        title = notes->CaptionTitle();
        // The note text is split into lines so that each line can be compared with its own
        // language entry.
        text = notes->EdtCaclResultNote->toPlainText().split('\n');
        picture = notes->Image1->pixmap().toImage();
    };
    auto expectNotes = [&](const QString& language) {
        SCOPED_TRACE(language.toStdString());
        Click("BtnCaclResultNote");
        EXPECT_EQ(title, CaptionWithoutMnemonic(Get<QAbstractButton>("BtnCaclResultNote")->text()));
        QStringList lines;
        // Caption entries 1 to 8, then an empty line, then entry 9.
        for (int i = 1; i <= 8; ++i)
            lines << Item("FrmResultNote", QStringLiteral("EdtCaclResultNote%1.Caption").arg(i));
        lines << QString() << Item("FrmResultNote", "EdtCaclResultNote9.Caption");
        EXPECT_EQ(text, lines);
        EXPECT_FALSE(lines.first().isEmpty());
        // The expected picture path depends on the language name given.
        EXPECT_EQ(picture, Picture(ProgramFile(TFrmResultNote::PicturePath(language))));
    };
    expectNotes("English");
    const QStringList english = text;

    // Another language: its text and its picture.
    TBaseClass& base = *Ctx().BaseClass;
    // Both the file and the Language field are switched: the expected text comes from the file,
    // and the picture path from the name.
    base.Lan->SwitchFile(TBaseClass::LanguageFile("Japanese"));
    base.Language = "Japanese";
    expectNotes("Japanese");
    EXPECT_NE(text, english);

    // Without a picture of the language the window keeps its own.
    base.Lan->SwitchFile(TBaseClass::LanguageFile("English"));
    base.Language = "English";
    // With no pictures on disk, the window's built-in resource picture stays.
    WithoutPictures();
    Click("BtnCaclResultNote");
    EXPECT_EQ(text, english);
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture, Picture(":/results/ResultNotePic.jpg"));
    // One dialog for each of the three clicks: English, Japanese, then English without pictures.
    EXPECT_EQ(dialogs.size(), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(ResultWindows, TheTraceWindowAfterAFullCalculationWhenDebugIsOn) {
    // Converts the context's trace to the form the window returns, so the two can be compared.
    auto traceLines = [] {
        QStringList lines;
        for (const std::string& line : Ctx().CalcTrace) lines << QString::fromStdString(line);
        return lines;
    };
    Settings("Debug=0");
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    // The pointer is kept across the second New, so the same window object must be the one that
    // appears when debugging is on.
    TFrmDebugInfo* window = FrmDebugInfo();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());

    Settings("Debug=1");
    ASSERT_TRUE(New(otSelect));
    RunToResult();
    ASSERT_EQ(W->CurrentPage(), pgResult);
    EXPECT_TRUE(window->isVisible());
    const QStringList first = window->Trace();
    EXPECT_EQ(first, traceLines());
    // The trace runs from the Q1= line to the final Pmax line.
    EXPECT_TRUE(first.first().startsWith("Q1=")) << first.first().toStdString();
    EXPECT_TRUE(first.last().startsWith("Pmax = ")) << first.last().toStdString();

    // Closed, it keeps its text until the next full calculation, which brings it up again.
    window->Button1->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Trace(), first);
    // Changing the use vacuum and recalculating is a full calculation: it reopens the window with
    // a new trace that differs from the first one.
    Type("CBzhenkongyl_out", "-40");
    Click("Btnzaijisuan");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Trace(), traceLines());
    EXPECT_NE(window->Trace(), first);
    window->BtnCancel->click();
}

}  // namespace
