#pragma once
// The table of multi-terminal write marks, ACCESS_TABLE, in the open meet database.

// Creates ACCESS_TABLE (番号, lUID, 組, フラグ, 予備; unique index メインキー on 番号,
// lUID, 組, so that each mark is one row found by its key) in gdbMain when it does
// not exist. An existing table keeps its rows; one of an older meet whose key is not
// unique loses the copies of a mark's row (the first row of each key stays) and gets
// the unique key. Shows the hourglass while it works; any failure but another
// terminal's lock is shown as the error's description followed by "(", its number
// and ")".
void subAccessTableCreate();
