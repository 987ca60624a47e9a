// Fixture of the layer check.
#include<QtGui>
