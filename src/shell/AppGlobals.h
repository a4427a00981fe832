#pragma once
// Application-wide values of the shell: the program's titles and version, the main
// window and its status bar, and the meet that is open.
#include <QString>

class frmMain;
class MainStatusBar;

// The application title, shown in the main window's caption and the exit question.
extern const QString gsAppTitle;
// The short program title: the title of message boxes without one and of the about box.
extern const QString gsProgramTitle;
// The program version shown in the window title (one decimal).
extern const float gfVersion;
// The program file's version, shown with its revision on the splash and in the about box.
inline constexpr int kVersionMajor = 5;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 2;

// The plain window title (funWindowTitle), kept by the main window for screens that
// put it back into the caption.
extern QString gsWinTitle;
extern frmMain* glMainForm;
extern MainStatusBar* goStatusBar;
// [DENKO] Denko_USE as read when the main window loaded: the scoreboard link is in use.
extern bool gbDenkoUse;

// The open meet: its file number ("01".."99"), the meet file, and the database folder
// as the meet list last read it.
extern QString gsTaikaiNo;
extern QString gsMdbPath;
extern QString gsDbPath;

// gsAppTitle followed by "(Ver" and gfVersion with one decimal and ")": 競泳ミオラ(Ver5.1).
QString funWindowTitle();

// The main window's caption while a meet is open: funWindowTitle, the meet's name in
// brackets and its file number: 競泳ミオラ(Ver5.1)[市民大会] ファイルNo04.
QString meetWindowTitle(const QString& meetName);

// "major.minor.revision" of the program file: 5.1.2.
QString programFileVersion();
