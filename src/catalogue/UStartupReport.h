#pragma once
// What the program found at start-up, for its first line on standard output.

#include <QString>

namespace zelt {

// One line: version, folder, language, region, unit scheme and the catalogue (its version and
// how many rows of each kind of equipment).
QString StartupReport();

}  // namespace zelt
