#pragma once
// The update hand-over: a shell script in the program folder that puts a downloaded program in
// place once ZELT has ended, and optionally starts it again.

#include <QString>

namespace zelt {

inline constexpr const char* kUpdateScript = "update.sh";
inline constexpr const char* kProgramBackup = "ZELT.bak";
inline constexpr const char* kRestartLine = "nohup ./ZELT >/dev/null 2>&1 &";
inline constexpr const char* kCleanupLine = "if [ -f update.sh ]; then rm -f update.sh; fi";

QString UpdateScriptPath();

// Left-overs of an earlier update (the script, the replaced program) go at start-up; a file
// that cannot be removed stays.
void RemoveUpdateLeftovers();

// The end of the script: with restart, the lines that start ZELT again and remove the script
// (the script is created with just these when there is none); without, the removal only.
bool AppendUpdateEnding(bool restart);

// Starts the prepared script detached in the program folder, when the update prepared one.
bool StartPreparedUpdate();

}  // namespace zelt
