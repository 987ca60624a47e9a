#pragma once
// The program's start-up: the terms-of-use gate, the splash while the long-lived objects and
// windows are made, then the main window.

class QApplication;

namespace zelt {

class TFrmMainShell;

struct TStartUp {
    bool Agreed = true;  // false: the terms were refused and nothing else was made
    TFrmMainShell* MainShell = nullptr;
    int SplashProgress = 0;  // the gauge when the splash closed
};

// Everything up to the message loop. The program folder and common settings must be set.
TStartUp StartUp();

// The whole program: start-up, the main window shown, the message loop. Returns the exit code.
int RunProgram(QApplication& app);

}  // namespace zelt
