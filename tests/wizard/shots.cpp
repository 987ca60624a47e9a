// zelt-shots: runs ZELT on a copy of the built program folder, does a list of actions a user
// would do, and saves pictures of the main window (and of dialogs) along the way.
//
//   zelt-shots OUTPUT_FOLDER [--language NAME] [--size WxH] [--separator C] ACTION...
//
// Actions: calc | select (mode buttons), new, row:N (circuit row), save:FILE (the result page's
// Save, answered with FILE), open:FILE (History, answered with FILE), pick:BUTTON=S/M (a "…"
// button, the picker answered with series row S and model row M), click:NAME (a button of the
// main window or the dialog on top), text:NAME=VALUE (a drop-down box), choose:NAME=INDEX (an
// entry of a drop-down list), hover:NAME (mouse over a control), keys:NAME=TEXT (the focus into
// a control, then TEXT typed key by key), tab (the Tab key), erase:NAME (the focus into a
// control, all of its text selected and deleted), mouse:NAME (a mouse click on a control, as the
// window system delivers it), page:N, dump:NAME (a control's
// class, visibility and geometry on stderr), shot:NAME (the main window to NAME.png), screen:NAME
// (the whole screen to NAME.png), window:OBJECT=NAME (a window by its object name to NAME.png),
// dialog:NAME (the next dialog to NAME.png as it opens, before it is answered), and on the result
// page: report:NAME (the print dialog filled with a sample title, registrant and comment; the
// report to NAME.png, NAME.pdf and NAME.html with its pictures; reportchecks:NAME the same with the
// load cases' page, its picture NAME-2.png), printdialog:NAME, folderdialog:NAME and preview:NAME
// (those windows shown, filled, and saved to NAME.png). Message boxes are answered with their
// default button and printed on stderr. Run it under a display (xvfb-run) to see the window as the
// window system shows it, or on the offscreen platform.
//
// Any other dialog is shown and works off the actions queued for it with in:ACTION, in order,
// until in:close (or the queue's end) closes it: shot:NAME (the dialog to NAME.png),
// screen:NAME, wait:MS (events handled for MS milliseconds), click:NAME (a button or a link of the
// dialog; a dialog it opens takes the next queued actions), hover:NAME, combo:NAME=INDEX,
// dump:NAME. --debug turns the Debug setting on, so the trace window comes up after each full
// calculation.

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UIniFile.h"
#include "app/UNumberFormat.h"
#include "program/UFrmMainShell.h"
#include "program/UStartUp.h"
#include "report/UFrmPrint.h"
#include "report/UFrmPrintRes.h"
#include "report/UFrmSelectDir.h"
#include "report/UReportPrintPart.h"
#include "shell/UMessageDialog.h"
#include "shell/USkinControls.h"
#include "support/CopyFolder.h"
#include "terms/UTermsPrintPart.h"
#include "update/UUpdatePart.h"
#include "wizard/UFrmActuatorSelection.h"
#include "wizard/UFrmModelSel.h"
#include "wizard/UPageCircuit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>

using namespace zelt;

namespace {

QWidget* Find(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        if (top->objectName() == name) return top;
        if (auto* w = top->findChild<QWidget*>(name)) return w;
    }
    return nullptr;
}

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void SendMouse(QWidget* w, QEvent::Type type) {
    QMouseEvent e(type, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void GrabScreen(const QString& file) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) screen->grabWindow(0).save(file);
}

// A dialog works off the actions queued for it.
void RunDialog(QDialog& dialog, QStringList& queue, const QString& out) {
    dialog.show();
    Settle();
    while (!queue.isEmpty()) {
        const QString action = queue.takeFirst();
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        const QString arg = action.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("close")) break;
        auto* w = dialog.findChild<QWidget*>(arg.section(QLatin1Char('='), 0, 0));
        if (verb == QLatin1String("shot")) {
            dialog.grab().save(out + QLatin1Char('/') + arg + QStringLiteral(".png"));
        } else if (verb == QLatin1String("screen")) {
            GrabScreen(out + QLatin1Char('/') + arg + QStringLiteral(".png"));
        } else if (verb == QLatin1String("wait")) {
            // A dialog that works in the background (the alternatives' walk) has time to end.
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < arg.toInt()) {
                QApplication::processEvents();
                QThread::msleep(10);
            }
        } else if (!w) {
            std::fprintf(stderr, "zelt-shots: no control %s in %s\n", qPrintable(arg),
                         qPrintable(dialog.objectName()));
        } else if (verb == QLatin1String("click")) {
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                b->click();
            } else {
                SendMouse(w, QEvent::MouseButtonPress);
                SendMouse(w, QEvent::MouseButtonRelease);
            }
        } else if (verb == QLatin1String("hover")) {
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(w, &enter);
        } else if (verb == QLatin1String("dump")) {
            std::fprintf(stderr, "%s: %s visible=%d geometry=%d,%d %dx%d\n", qPrintable(arg),
                         w->metaObject()->className(), int(w->isVisible()), w->x(), w->y(),
                         w->width(), w->height());
        } else if (verb == QLatin1String("combo")) {
            if (auto* box = qobject_cast<QComboBox*>(w))
                box->setCurrentIndex(arg.section(QLatin1Char('='), 1).toInt());
        }
        Settle();
    }
    dialog.reject();
    Settle();
}

// Shows a dialog the seam was handed, lets it paint, and saves it as a picture.
void ShowAndSave(QWidget& dialog, const QString& file) {
    dialog.show();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    dialog.grab().save(file);
}

// What the next print dialog does: an action of the result page and its output name.
struct TPrintAction {
    QString Verb;
    QString Name;
};

void WorkPrintDialog(TFrmPrint& print, TPrintAction& action, const QString& out) {
    const QString base = out + QLatin1Char('/') + action.Name;
    print.ediTitle->setText(QStringLiteral("Line 3 — sheet-metal gripper"));
    print.ediReg->setText(QStringLiteral("A. Engineer"));
    print.memComment->setPlainText(
        QStringLiteral("Pads checked against the sheet's surface with the customer.\n"
                       "Second station to follow with the same circuit."));
    if (action.Verb == QLatin1String("printdialog")) {
        ShowAndSave(print, base + QStringLiteral(".png"));
    } else if (action.Verb == QLatin1String("report") ||
               action.Verb == QLatin1String("reportchecks")) {
        print.ChkLoadCases->setChecked(action.Verb == QLatin1String("reportchecks"));
        print.FillReport();
        TFrmPrintRes& report = print.Report();
        report.PageImage(150).save(base + QStringLiteral(".png"));
        for (int page = 1; page < report.PageCount(); ++page)
            report.PageImage(150, page).save(base + QStringLiteral("-%1.png").arg(page + 1));
        if (!report.ExportPdf(base + QStringLiteral(".pdf")))
            std::fprintf(stderr, "zelt-shots: the PDF was not written\n");
        if (!report.ExportHtml(base + QStringLiteral(".html")))
            std::fprintf(stderr, "zelt-shots: the HTML page was not written\n");
    } else if (action.Verb == QLatin1String("folderdialog")) {
        print.btnSaveClick();
        return;
    } else if (action.Verb == QLatin1String("preview")) {
        print.btnPreviewClick();
    }
    print.reject();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ProvideUpdatePart(&UpdatePartItself());
    ProvideReportPrintPart(&ReportPrintPartItself());
    ProvideTermsPrintPart(&TermsPrintPartItself());
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: zelt-shots OUTPUT_FOLDER [--language NAME] [--size WxH] "
                     "ACTION...\n");
        return 2;
    }
    const QString out = args.takeFirst();
    QDir().mkpath(out);
    QString language = QStringLiteral("English");
    QSize size(1024, 738);
    bool debug = false;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--debug")) {
            debug = true;
            continue;
        }
        const QString value = args.isEmpty() ? QString() : args.takeFirst();
        if (option == QLatin1String("--language")) language = value;
        if (option == QLatin1String("--separator") && !value.isEmpty())
            SetLocaleDecimalSeparator(value.at(0));
        if (option == QLatin1String("--size"))
            size = QSize(value.section(QLatin1Char('x'), 0, 0).toInt(),
                         value.section(QLatin1Char('x'), 1, 1).toInt());
    }

    QTemporaryDir folder;
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../../ZELT");
    if (!test::CopyFolder(QDir(built).absolutePath(), folder.path())) {
        std::fprintf(stderr, "zelt-shots: cannot copy %s\n", qPrintable(built));
        return 1;
    }
    TScopedAppContext context(folder.path());
    TIniFile ini(folder.path() + QStringLiteral("/System.ini"));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("DisplayAgree"), QStringLiteral("0"));
    ini.WriteString(QStringLiteral("System"), QStringLiteral("DefaultLanguage"), language);
    if (debug)
        ini.WriteString(QStringLiteral("System"), QStringLiteral("Debug"), QStringLiteral("1"));
    ReadCommonSettings();

    QString fileAnswer;                 // the file the next file dialog chooses
    int pickSeries = 0, pickModel = 0;  // the rows the picker takes
    QStringList dialogActions;          // what the next dialogs do (in:ACTION)
    TPrintAction printAction;
    QString dialogShot;  // the picture the next dialog is saved to
    SetModalSeam([&](QDialog& dialog) {
        if (!dialogShot.isEmpty()) {
            ShowAndSave(dialog, dialogShot);
            dialogShot.clear();
        }
        const QString base = out + QLatin1Char('/') + printAction.Name;
        if (auto* print = qobject_cast<TFrmPrint*>(&dialog)) {
            WorkPrintDialog(*print, printAction, out);
            return;
        }
        if (auto* folder = qobject_cast<TFrmSelectDir*>(&dialog)) {
            folder->ediDir->setText(QStringLiteral("reports"));
            folder->ediFileName->setText(QStringLiteral("line3"));
            ShowAndSave(*folder, base + QStringLiteral(".png"));
            folder->btnCancelClick();
            return;
        }
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog)) {
            preview->resize(1280, 800);
            ShowAndSave(*preview, base + QStringLiteral(".png"));
            preview->reject();
            return;
        }
        if (auto* picker = qobject_cast<TFrmModelSel*>(&dialog)) {
            if (pickSeries < picker->sgSeries->rowCount())
                picker->sgSeries->setCurrentCell(pickSeries, 0);
            if (pickModel < picker->sgModelNo->rowCount())
                picker->sgModelNo->setCurrentCell(pickModel, 0);
            picker->btnOkClick();
            if (picker->isVisible()) picker->reject();
            return;
        }
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            if (fileAnswer.isEmpty()) {
                files->reject();
                return;
            }
            files->selectFile(fileAnswer);
            fileAnswer.clear();
            static_cast<QDialog*>(files)->accept();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            std::fprintf(stderr, "message: %s\n", qPrintable(box->text()));
            QAbstractButton* b = box->defaultButton()
                                     ? static_cast<QAbstractButton*>(box->defaultButton())
                                     : box->buttons().value(0);
            if (b) b->click();
            return;
        }
        RunDialog(dialog, dialogActions, out);
    });
    const TStartUp start = StartUp();
    TFrmMainShell* shell = start.MainShell;
    if (!shell) return 1;
    shell->show();
    shell->resize(size);
    // Keys and focus go to the active window; a virtual screen has no window manager to make
    // the main window active.
    shell->activateWindow();
    Settle();

    for (const QString& action : args) {
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        const QString arg = action.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("calc")) {
            shell->skbActuatorCalc->click();
        } else if (verb == QLatin1String("select")) {
            shell->skbActuatorSelect->click();
        } else if (verb == QLatin1String("new")) {
            shell->skbNew->click();
        } else if (verb == QLatin1String("row")) {
            if (auto* grid = qobject_cast<QTableWidget*>(Find(QStringLiteral("Sghuilu"))))
                grid->setCurrentCell(arg.toInt(), 0);
        } else if (verb == QLatin1String("click")) {
            if (auto* b = qobject_cast<QAbstractButton*>(Find(arg)))
                b->click();
            else
                std::fprintf(stderr, "zelt-shots: no button %s\n", qPrintable(arg));
        } else if (verb == QLatin1String("text")) {
            if (auto* box = qobject_cast<QComboBox*>(Find(arg.section(QLatin1Char('='), 0, 0))))
                box->setEditText(arg.section(QLatin1Char('='), 1));
        } else if (verb == QLatin1String("choose")) {
            if (auto* box = qobject_cast<QComboBox*>(Find(arg.section(QLatin1Char('='), 0, 0))))
                box->setCurrentIndex(arg.section(QLatin1Char('='), 1).toInt());
        } else if (verb == QLatin1String("keys") || verb == QLatin1String("erase")) {
            if (QWidget* w = Find(arg.section(QLatin1Char('='), 0, 0))) {
                w->setFocus(Qt::TabFocusReason);
                Settle();
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
                if (verb == QLatin1String("erase")) {
                    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(target, Qt::Key_Backspace);
                } else {
                    QTest::keyClicks(target, arg.section(QLatin1Char('='), 1));
                }
            }
        } else if (verb == QLatin1String("tab")) {
            if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, Qt::Key_Tab);
        } else if (verb == QLatin1String("mouse")) {
            if (QWidget* w = Find(arg)) QTest::mouseClick(w, Qt::LeftButton);
        } else if (verb == QLatin1String("hover")) {
            if (QWidget* w = Find(arg)) {
                QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(w, &e);
            }
        } else if (verb == QLatin1String("page")) {
            if (TFrmActuatorSelection* w = TFrmActuatorSelection::Current())
                w->ShowPage(arg.toInt());
        } else if (verb == QLatin1String("pick")) {
            // pick:BUTTON=SERIES/MODEL, rows counted from 0.
            const QString button = arg.section(QLatin1Char('='), 0, 0);
            const QString rows = arg.section(QLatin1Char('='), 1);
            pickSeries = rows.section(QLatin1Char('/'), 0, 0).toInt();
            pickModel = rows.section(QLatin1Char('/'), 1, 1).toInt();
            if (auto* b = qobject_cast<QAbstractButton*>(Find(button))) b->click();
        } else if (verb == QLatin1String("save")) {
            fileAnswer = QFileInfo(arg).absoluteFilePath();
            if (auto* b = qobject_cast<QAbstractButton*>(Find(QStringLiteral("SkbSave_Result"))))
                b->click();
        } else if (verb == QLatin1String("report") || verb == QLatin1String("reportchecks") ||
                   verb == QLatin1String("printdialog") || verb == QLatin1String("folderdialog") ||
                   verb == QLatin1String("preview")) {
            printAction = {verb, arg};
            if (auto* b = qobject_cast<QAbstractButton*>(Find(QStringLiteral("SkbPrint_Result"))))
                b->click();
        } else if (verb == QLatin1String("open")) {
            fileAnswer = QFileInfo(arg).absoluteFilePath();
            shell->skbHistory->click();
        } else if (verb == QLatin1String("dump")) {
            if (QWidget* w = Find(arg))
                std::fprintf(stderr, "%s: %s in %s visible=%d geometry=%d,%d %dx%d minimum %dx%d\n",
                             qPrintable(arg), w->metaObject()->className(),
                             w->parentWidget() ? qPrintable(w->parentWidget()->objectName()) : "-",
                             int(w->isVisible()), w->x(), w->y(), w->width(), w->height(),
                             w->minimumSizeHint().width(), w->minimumSizeHint().height());
            if (QWidget* w = Find(arg); w && w->hasHeightForWidth())
                std::fprintf(stderr, "%s: height for its width %d, hint %dx%d\n", qPrintable(arg),
                             w->heightForWidth(w->width()), w->sizeHint().width(),
                             w->sizeHint().height());
        } else if (verb == QLatin1String("dialog")) {
            dialogShot = out + QLatin1Char('/') + arg + QStringLiteral(".png");
            continue;
        } else if (verb == QLatin1String("shot")) {
            Settle();
            shell->grab().save(out + QLatin1Char('/') + arg + QStringLiteral(".png"));
        } else if (verb == QLatin1String("screen")) {
            Settle();
            GrabScreen(out + QLatin1Char('/') + arg + QStringLiteral(".png"));
        } else if (verb == QLatin1String("window")) {
            Settle();
            if (QWidget* w = Find(arg.section(QLatin1Char('='), 0, 0)))
                w->window()->grab().save(out + QLatin1Char('/') + arg.section(QLatin1Char('='), 1) +
                                         QStringLiteral(".png"));
        } else if (verb == QLatin1String("in")) {
            dialogActions << arg;
        }
        Settle();
    }
    shell->ExitConfirmed = true;
    delete shell;
    return 0;
}
