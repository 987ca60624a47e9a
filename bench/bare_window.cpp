// zelt-bare-window: the anchor of the start-up benchmark. A bare QMainWindow of the main
// window's size with a line of text in each font ZELT's start draws (the desktop's default, the
// language file's "Noto Sans", and its bold 16-pixel caption), ended at its first paint like
// ZELT (ZELT_EXIT_AT_FIRST_PAINT). bench/startup.sh measures both side by side.

#include "shell/UFirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QVBoxLayout>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZELT"));
    auto* page = new QWidget(&window);
    auto* layout = new QVBoxLayout(page);
    // The main window's caption: bold, 16 pixels, in the language file's face.
    auto* title = new QLabel(QStringLiteral("Vacuum Equipment Selection Program"), page);
    QFont titleFont = title->font();
    titleFont.setFamily(QStringLiteral("Noto Sans"));
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    // The first page's buttons and labels in the language file's face.
    auto* text = new QLabel(QStringLiteral("Vacuum Equipment Selection"), page);
    QFont font = text->font();
    font.setFamily(QStringLiteral("Noto Sans"));
    text->setFont(font);
    layout->addWidget(title);
    layout->addWidget(text, 1, Qt::AlignCenter);
    window.setCentralWidget(page);
    // The desktop's default face (the splash's texts).
    window.statusBar()->showMessage(QStringLiteral("Version: 1.0.0"));
    window.resize(1024, 738);
    window.move(0, 0);
    zelt::ExitAtFirstPaintIfAsked(&window);
    window.show();
    return app.exec();
}
