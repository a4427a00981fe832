#pragma once
// Registers the organisation master screens (regional bodies, member bodies,
// affiliations, relay teams) that the main window opens by name.
void registerOrganisationScreens();
