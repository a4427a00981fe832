#pragma once
// Reads that every seeding shares.
#include <array>

// The seeding flags of レーンボックス by lane number (a lane without a row is closed);
// false when the table has no row.
bool readLaneUse(std::array<bool, 11>& flags);
