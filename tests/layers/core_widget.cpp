// Fixture of the layer check: a core source that reaches for a widget.
#include <QString>
#include <QWidget>
