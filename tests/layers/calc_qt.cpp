// Fixture of the layer check: the calculation is standard C++ only.
#include <QString>
