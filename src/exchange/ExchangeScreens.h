#pragma once
// Registers the screens of the data exchange with the screen catalogue.
void registerExchangeScreens();
