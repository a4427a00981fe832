#pragma once
// Registers the team-point screens that the main window opens by name.
void registerPointScreens();
