#pragma once
// The help topics: the page each window opens with F1 (HELP/<Language>/<topic>). Every window
// names its topic from here, so that the list below is the whole set the help must provide.

#include <QStringList>

namespace zelt {

inline const char* const kHelpContents = "1.htm";           // the Help button of the main window
inline const char* const kHelpMainWindow = "4.htm";         // the main window, no job open
inline const char* const kHelpSelectCircuit = "9-2-1.htm";  // selection: circuit, conditions
inline const char* const kHelpPadTube = "9-2-3.htm";        // selection: pad and tube pages
inline const char* const kHelpEjector = "9-2-4.htm";        // selection: ejector page
inline const char* const kHelpVacuumUnit = "9-2-5.htm";     // selection: vacuum unit page
inline const char* const kHelpValves = "9-2-6.htm";         // selection: valve page
inline const char* const kHelpSelectResult = "9-2-7.htm";   // selection: result page
inline const char* const kHelpCalcInput = "10-2-1.htm";     // calculation: devices, quantities
inline const char* const kHelpCalcResult = "10-2-2.htm";    // calculation: result page
// The settings dialog, by its page: general, language, unit schemes, about.
inline const char* const kHelpSettingsPages[] = {"11-1.htm", "11-2.htm", "11-3.htm", "11-4.htm"};
inline const char* const kHelpReport = "12-1.htm";      // print and export dialog
inline const char* const kHelpUpdate = "13-1.htm";      // data update wizard, proxy settings
inline const char* const kHelpTerms = "14-1.htm";       // terms of use
inline const char* const kHelpHistory = "15-1.htm";     // opening a record file
inline const char* const kHelpLoadCases = "16-1.htm";   // load cases and energy dialog
inline const char* const kHelpLeakage = "leakage.htm";  // leakage reference dialog
inline const char* const kHelpAlternatives = "alternatives.htm";  // the alternatives window

// Every topic above, once each.
QStringList AllHelpTopics();

}  // namespace zelt
