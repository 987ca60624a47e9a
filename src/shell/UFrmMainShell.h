#pragma once
// The main window now lives with the program (program/UFrmMainShell.h). This header stays only
// until the print dialog stops reading the main window's title; nothing else includes it.
#include "program/UFrmMainShell.h"
