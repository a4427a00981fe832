#pragma once
// Registers the point sheet screens that the main window opens by name.
void registerSheetScreens();
