#pragma once
// Puts the meet-conditions screens into the screen catalog under their form
// names, which the main window's menu items and tree nodes open.
void registerSetupScreens();
