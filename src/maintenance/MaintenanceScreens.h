#pragma once
// Registers the data-maintenance screens with the main window's menus and tree.
void registerMaintenanceScreens();
