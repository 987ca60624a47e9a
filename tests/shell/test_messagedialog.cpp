/*
 * Tests the message dialog helpers and LoadPicture without showing a modal box. Answer installs a
 * callback through SetModalSeam that records what the QMessageBox displays into seen. The callback
 * then clicks the requested button or rejects the box. Answer must be called before the helper
 * call it answers. TearDown resets the seam to an empty function after each test.
 */
#include "app/UAppContext.h"
#include "shell/ULoadPicture.h"
#include "shell/UMessageDialog.h"
#include "support/ZeltTestSupport.h"

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zelt;

namespace {

// What a message box showed, and the button the seam pressed.
struct Seen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // minimumWidth of each button, keyed by its caption.
    QStringList buttons;  // captions, in the box's order of standard buttons
    QMap<QString, int> widths;
    bool closable = true;
};

class MessageDialogTest : public ::testing::Test {
protected:
    void Answer(QMessageBox::StandardButton press) {
        SetModalSeam([this, press](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            // seen is reset on every run, so it always describes the latest box.
            seen = Seen();
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.closable = box->windowFlags() & Qt::WindowCloseButtonHint;
            // Buttons are collected in this fixed order, not in the box's layout order, so
            // expected lists do not depend on the platform's arrangement.
            for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
                if (QAbstractButton* button = box->button(b)) {
                    seen.buttons << button->text();
                    seen.widths[button->text()] = button->minimumWidth();
                }
            // NoButton stands for closing the box without pressing any button.
            if (press == QMessageBox::NoButton) {
                box->reject();
            } else if (QAbstractButton* b = box->button(press)) {
                b->click();
            }
        });
    }
    void TearDown() override { SetModalSeam({}); }
    Seen seen;
};

TEST_F(MessageDialogTest, ButtonCaptionsComeFromTheListAndResultsAreThePlatforms) {
    // The list maps by position: Yes, No, OK, Cancel; "Gut" at index 2 captions the OK button.
    const QString texts = "Ja;Nein;Gut;Abbrechen";
    Answer(QMessageBox::Yes);
    EXPECT_EQ(ShowMessageDialog("Quit?", "ZELT", mtWarning, 1, texts, mbYes | mbNo), mrYes);
    EXPECT_EQ(seen.buttons, (QStringList{"Ja", "Nein"}));
    EXPECT_EQ(seen.caption, "ZELT");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    Answer(QMessageBox::No);
    EXPECT_EQ(ShowMessageDialog("Quit?", "ZELT", mtConfirmation, 1, texts, mbYes | mbNo), mrNo);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    Answer(QMessageBox::Ok);
    EXPECT_EQ(ShowMessageDialog("Done", "ZELT", mtInformation, 1, texts, mbOK), mrOk);
    EXPECT_EQ(seen.buttons, QStringList{"Gut"});
    Answer(QMessageBox::Cancel);
    EXPECT_EQ(ShowMessageDialog("?", "", mtError, 1, texts, mbOK | mbCancel), mrCancel);
    EXPECT_EQ(seen.buttons, (QStringList{"Gut", "Abbrechen"}));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    // A short list leaves empty captions; no list keeps the standard ones.
    Answer(QMessageBox::Ok);
    // A two-entry list has no index 2, so the OK caption comes out empty.
    ShowMessageDialog("x", "", mtCustom, 1, "Ja;Nein", mbOK);
    EXPECT_EQ(seen.buttons, QStringList{""});
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    ShowMessageDialog("x", "", mtCustom, 1, "", mbOK);
    EXPECT_FALSE(seen.buttons.value(0).isEmpty());
    // Closed without a button: Cancel when there is one.
    Answer(QMessageBox::NoButton);
    // With Cancel among the buttons, a rejected box yields mrCancel.
    EXPECT_EQ(ShowMessageDialog("?", "", mtWarning, 1, texts, mbYes | mbNo | mbCancel), mrCancel);
}

TEST_F(MessageDialogTest, WideButtonDialogHasWiderCaptionedButtonsAndNoCloseButton) {
    Answer(QMessageBox::No);
    EXPECT_EQ(ShowWideButtonDialog("Show again?", "Confirm", mtInformation,
                                   "Show again;Do not show", mbYes | mbNo),
              mrNo);
    EXPECT_EQ(seen.buttons, (QStringList{"Show again", "Do not show"}));
    // The close flag is read from the window flags, so false means no close button in the title
    // bar.
    EXPECT_FALSE(seen.closable);
    EXPECT_GT(seen.widths["Show again"], 20);
}

TEST_F(MessageDialogTest, ShowMessageKeyUsesTheLanguageInForce) {
    zelt::test::TTempProgramFolder folder;
    folder.Context().ButtonTexts = "Yes;No;OK;Cancel";
    Answer(QMessageBox::Ok);
    ShowMessageKey("MSG006", mtWarning, mbOK, "before ", " after");
    // No language file is present, so the key's text is empty and the result is "before " + "" + "
    // after".
    EXPECT_EQ(seen.text, "before  after");  // no language file: the key's text is empty
}

TEST_F(MessageDialogTest, LoadPictureFindsBitmapOrJpegAndReportsAMissingOne) {
    zelt::test::TTempProgramFolder folder;
    QImage jpeg(40, 20, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    QDir().mkpath(folder.File("Img"));
    // The picture is saved as Main.JPG; LoadPicture gets the folder with a backslash and the name
    // without extension, and still finds it.
    ASSERT_TRUE(jpeg.save(folder.File("Img/Main.JPG"), "JPG"));
    QLabel image;
    Answer(QMessageBox::Ok);
    EXPECT_TRUE(LoadPicture(&image, "Img\\", "Main", true));
    EXPECT_EQ(image.pixmap().size(), QSize(40, 20));
    EXPECT_TRUE(seen.text.isEmpty());

    seen = Seen();
    EXPECT_FALSE(LoadPicture(&image, "Img\\", "Missing", false));
    EXPECT_TRUE(seen.text.isEmpty());  // silent without the report flag
    EXPECT_FALSE(LoadPicture(&image, "Img\\", "Missing", true));
    // With the report flag set, the message ends with the missing file's name and a .JPG suffix.
    EXPECT_TRUE(seen.text.endsWith("Missing.JPG Load Image Error!")) << seen.text.toStdString();
}

}  // namespace
