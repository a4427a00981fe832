#pragma once
// The print dialogs of the report module that the menus, the tree and other screens
// open by name.
void registerReportScreens();
