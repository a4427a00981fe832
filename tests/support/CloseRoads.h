#pragma once
// Every road by which the operator or the desktop closes a screen of the main window or
// the program itself, as the tests of a screen try each of them in one table.
#include <vector>

class frmMain;
class QWidget;

enum class CloseRoad {
    MainCloseBox,     // the main window's close box (the window system's close)
    AltF4,            // Alt+F4 pressed where the operator types
    MenuExit,         // ﾒﾆｭｰ → 終了
    LogOut,           // the desktop's session manager asks the program to end
    CtrlF4,           // Ctrl+F4 pressed where the operator types
    WindowMenuClose,  // 閉じる in the system menu of the screen's child window
    ScreenCloseBox,   // a click on the close box of the screen's child window
};

struct CloseRoadCase {
    CloseRoad road;
    const char* name;
    bool endsProgram;  // the road closes the main window, which asks "終了します。よろしいですか？ " first
};

// Every road, the program's first.
const std::vector<CloseRoadCase>& closeRoads();

// Closes through `road`: `screen` is the screen whose child window the window's roads
// close, `keys` the control the operator types in (the keys' roads are pressed there).
// Returns once the events the road set going are processed.
void closeThrough(CloseRoad road, frmMain& main, QWidget& screen, QWidget& keys);
