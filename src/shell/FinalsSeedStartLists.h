#pragma once
// The finals seeding dialog prints the start lists of what it seeded through the
// start-list report; the program installs this at start-up.
void installFinalsSeedStartLists();
