#pragma once
// Registers the online screens and the main window's online commands.
void registerOnlineScreens();
