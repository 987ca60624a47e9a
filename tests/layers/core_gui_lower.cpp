// Fixture of the layer check.
#include "qpixmap.h"
