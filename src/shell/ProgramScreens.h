#pragma once
// Puts every screen and command the program has into the screen catalog, so that
// the main window's menu items and tree nodes find them. Called once at start-up,
// before the main window is created.
void registerProgramScreens();
