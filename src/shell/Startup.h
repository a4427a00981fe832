#pragma once
// The start of the program: the splash window with the single-instance test, the
// splash wait, then the main window with the meet database list.
class frmMain;
class SingleInstance;

// Runs the start-up. Returns the main window (shown, maximised), or nullptr when
// another copy of the program is running: then the user has been told so and
// nothing else has been created, read or written. Without splashWait the main window
// follows the splash at once (for measuring the start).
frmMain* Main(SingleInstance& instance, bool splashWait = true);
