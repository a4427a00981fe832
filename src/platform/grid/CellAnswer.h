#pragma once
// How a screen answers the user's edit of a cell: in its Change handler, or in its
// EditMode handler as the edit ends. The screen says so itself; a message alone refuses
// nothing (a warning that leaves the value alone keeps it).
enum class CellAnswer {
    Taken,    // the cell holds what the screen made of the typed text
    Cut,      // the screen cut the text to its length and said so: the cut text stands,
              // and the cell stays the active cell, whatever key or click ended the edit
    Refused,  // the screen refused the text and said so: the row goes back to what it
              // held, so do the flags given to SpreadGrid::restoreOnRefusal, and the
              // cell's editor opens again on the typed text
};
