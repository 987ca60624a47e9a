#pragma once
// Where the files the program writes go.
//
// A program folder the user can write (the build folder, a copy kept anywhere) keeps them all,
// as it always did. An installed copy leaves its folder alone: its folder is not writable, or
// it was installed for every user of the machine (it then holds the file kInstalledMarker, so
// that not even the administrator's own runs change the installed files). Each user's files
// then go to that user's own folders:
//
//   System.ini, Unit.ini,    the settings folder        ~/.config/ZELT/
//   Folders.ini
//   any other file           the data folder            ~/.local/share/ZELT/
//   records, reports         where the user last put them, first the documents folder
//
// The user's System.ini holds only the keys the program changed; it lies over the program
// folder's System.ini, whose keys stay the defaults (OpenSystemIni).

#include "app/UIniFile.h"

#include <QString>

#include <functional>

namespace zelt {

// A file in the program folder that marks a copy installed for all users.
inline constexpr const char* kInstalledMarker = "INSTALLED";

// The program folder takes the files the program writes.
bool ProgramFolderWritable();

// The file a program file of that name (relative to the program folder, "/" between names:
// "Unit.ini", "Tem.ini") is written to and read back from: the program folder's file while it
// is writable, else the user's own. The user's folder is made when it is missing.
QString UserWritableFile(const QString& name);

// The folder a file dialog of a kind ("Records" for saving and opening records, "Pdf", "Html"
// for the report's exports) opens in: the one the user last used there while it still exists,
// else the user's documents folder (the home folder when there is none). The folders are kept
// per user in Folders.ini, beside the user's Unit.ini.
QString LastUsedFolder(const QString& kind);
void RememberFolder(const QString& kind, const QString& folder);

// System.ini as the program reads and writes it. While the program folder is writable, the
// program folder's file. Otherwise the user's System.ini laid over the program folder's: reads
// find the user's value first, writes and UpdateFile() change the user's file only.
TMemIniFile OpenSystemIni();

// The same for a settings file named by its path: OpenSystemIni() for the program folder's
// System.ini, the file alone for any other (a test's, a folder being updated).
TMemIniFile OpenSettingsFile(const QString& iniPath);

// A write of one of the settings files the program keeps by itself (System.ini, Unit.ini, in
// the program folder or the user's settings folder) failed; the writer has logged it. The
// handler (the windows install one that tells the user) hears of each file once per run, so a
// refused write is never silent and never nags. The one writer of files reports by itself.
void ReportRefusedWrite(const QString& fileName);
bool IsOwnSettingsFile(const QString& fileName);
using TRefusedWriteHandler = std::function<void(const QString& fileName)>;
void SetRefusedWriteHandler(TRefusedWriteHandler handler);  // an empty one: log only
void ForgetReportedWrites();  // a new run as far as reporting goes (tests)

}  // namespace zelt
