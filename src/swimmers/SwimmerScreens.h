#pragma once
// Registers the screens of the swimmers and entries with the screen catalogue.
void registerSwimmerScreens();
