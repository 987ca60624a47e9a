// Fixture of the layer check.
#include<QtCore/qstring.h>
