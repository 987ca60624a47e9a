#include "shell/UFirstPaint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace zelt {

namespace {

class TFirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // The children paint in the same pass and the picture is flushed after it: end once
            // the pass is over, without the shutdown, which is no part of the start.
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool FSeen = false;
};

}  // namespace

void ExitAtFirstPaintIfAsked(QWidget* window) {
    if (!window || qEnvironmentVariableIsEmpty("ZELT_EXIT_AT_FIRST_PAINT")) return;
    window->installEventFilter(new TFirstPaintExit(window));
}

}  // namespace zelt
