#pragma once
// Puts the screens of the competition phase into the screen catalog.
void registerCompetitionScreens();
