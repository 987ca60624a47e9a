// Fixture of the layer check: what each layer may include.
#include <QString>
#include <QXmlStreamReader>
#include <QtCore/QFile>
#include <vector>
#include "app/UIniFile.h"
