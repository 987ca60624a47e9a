// Fixture of the layer check.
#include <vector>
#include "calc/UCalcVacuum.h"
