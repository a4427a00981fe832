#pragma once
// Reading capture for name boxes: while a name is typed through the input
// method, the half-width reading of each committed text is added to a hidden
// work box, from which the screen fills the name's kana field.
//
// Use: subImeHook(nameBox, txtWork) once when the screen is built, then from the name's
// change handler (for a grid: from its EditChange notice of the name column)
// subImeReadingCell or subImeReadingBox, which put the reading where it belongs. The name
// control is a QLineEdit or a SpreadGrid (its cell editors are watched).
//
// A reading belongs to the edit of the name that brought it: an edit that leaves the name
// as it found it (Esc on a cell or in a box, a refused edit, an edit undone or typed back)
// leaves the reading as it found it too, whatever it wrote there meanwhile. Esc in a name
// box takes back what was typed into it since it took the focus, as Esc on a cell does.
class QLineEdit;
class QWidget;
class SpreadGrid;
class TextBox;

void subImeHook(QWidget* nameControl, QLineEdit* workBox);
void subImeUnhook(QWidget* nameControl);
// Adds the readings captured since the last call to the work box (in front of
// its text for text committed at the start of the name, else behind it), and
// empties the work box when the name is now empty; a text typed over the whole name
// empties it first.
void subImeReading(QWidget* nameControl, QLineEdit* workBox);
// subImeReading for a name cell of a grid (column nameCol) whose reading goes into the
// kana cell of its row (column kanaCol), through the work box: the readings are added to
// what that cell holds, and the cell takes the result as its type takes a typed text (cut
// to the column's bytes); the name emptied empties it.
void subImeReadingCell(SpreadGrid* grid, QLineEdit* workBox, int nameCol, int kanaCol, int row);

// How a name box gives its reading box what is read: a person's name adds each reading
// to its reading box and empties it with the name (blank), as a name cell does; an
// affiliation's name gives it the reading of its last conversion and leaves it as it is
// when the name is emptied.
enum class ReadingBox { Adds, TakesLast };
// subImeReading for a name box and its reading box, through the work box (left empty).
void subImeReadingBox(TextBox* nameBox, QLineEdit* kanaBox, QLineEdit* workBox, ReadingBox how);
