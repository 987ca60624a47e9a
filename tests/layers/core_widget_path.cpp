// Fixture of the layer check.
#  include <QtWidgets/QWidget>
