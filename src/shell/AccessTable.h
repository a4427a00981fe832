#pragma once
// The table of multi-terminal write marks, ACCESS_TABLE, in the open meet database.

// Creates ACCESS_TABLE (番号, lUID, 組, フラグ, 予備; index メインキー on 番号, lUID, 組,
// neither primary nor unique) in gdbMain when it does not exist. An existing table
// and its rows are left as they are. Shows the hourglass while it works; any other
// failure is shown as the error's description followed by "(", its number and ")".
void subAccessTableCreate();
