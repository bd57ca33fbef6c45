#pragma once

// The Windows parts of the host, built on Windows only (host/CMakeLists.txt).
class QWidget;

// Gives the process its parent's console (or a new one under a debugger) and initialises COM for
// the window's thread as a single-threaded apartment.
void prepareWin32Process();
// Undoes the COM initialisation at the end.
void finishWin32Process();
// The title bar dark or light as the Windows colour mode says, now and whenever it changes.
void followSystemTheme(QWidget* window);
