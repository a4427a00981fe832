#pragma once
// Registers the meet-condition screens that the main window opens by name.
void registerSetupScreens();
