// zelt-bare-window: the anchor of the start-up benchmark. A bare QMainWindow of the main
// window's size with a line of text in each font the main window's first page draws (the
// desktop's default and the language file's "Noto Sans"), ended at its first paint like ZELT
// (ZELT_EXIT_AT_FIRST_PAINT). bench/startup.sh measures both side by side.

#include "shell/UFirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZELT"));
    auto* text = new QLabel(QStringLiteral("Vacuum Equipment Selection"), &window);
    QFont font = text->font();
    font.setFamily(QStringLiteral("Noto Sans"));
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(text);
    window.statusBar()->showMessage(QStringLiteral("Version: 1.0.0"));
    window.resize(1024, 738);
    window.move(0, 0);
    zelt::ExitAtFirstPaintIfAsked(&window);
    window.show();
    return app.exec();
}
