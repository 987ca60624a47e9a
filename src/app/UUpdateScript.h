#pragma once
// The update hand-over: a shell script in the program folder that puts a downloaded program in
// place once ZELT has ended, and optionally starts it again.

#include <QString>

namespace zelt {

inline constexpr const char* kUpdateScript = "update.sh";
inline constexpr const char* kProgramBackup = "ZELT.bak";
// The update's local copy of the server's version list, of use during a run only.
inline constexpr const char* kLocalVersionList = "TmpVersion.ini";
inline constexpr const char* kRestartLine = "nohup ./ZELT >/dev/null 2>&1 &";
inline constexpr const char* kCleanupLine = "if [ -f update.sh ]; then rm -f update.sh; fi";

QString UpdateScriptPath();

// Left-overs of an earlier update (the script, the replaced program, the local version list of
// a run that was cut off) go at start-up; a file that cannot be removed stays.
void RemoveUpdateLeftovers();

// Writes the script anew for a downloaded program waiting as ZELT.bak in `folder` (with a
// trailing "/"): once this process has ended (it waits up to 10 s), remove the local version
// list and put ZELT.bak in place of ZELT. AppendUpdateEnding adds the end. False when the
// script cannot be written.
bool PrepareProgramReplacement(const QString& folder);

// The end of the script: with restart, the lines that start ZELT again and remove the script
// (the script is created with just these when there is none); without, the removal only.
bool AppendUpdateEnding(bool restart);

// Starts the prepared script detached in the program folder, when the update prepared one.
bool StartPreparedUpdate();

}  // namespace zelt
