/*
 * Gathers the help page names into one list: the single topic constants in a fixed order, then the
 * settings dialog's pages appended in their array order.
 */
#include "app/UHelpTopics.h"

namespace zelt {

QStringList AllHelpTopics() {
    QStringList topics;
    for (const char* t : {kHelpContents, kHelpMainWindow, kHelpSelectCircuit, kHelpPadTube,
                          kHelpEjector, kHelpVacuumUnit, kHelpValves, kHelpSelectResult,
                          kHelpCalcInput, kHelpCalcResult, kHelpReport, kHelpUpdate, kHelpTerms,
                          kHelpHistory, kHelpLoadCases, kHelpLeakage, kHelpAlternatives})
        topics << QLatin1String(t);
    for (const char* t : kHelpSettingsPages) topics << QLatin1String(t);
    return topics;
}

}  // namespace zelt
