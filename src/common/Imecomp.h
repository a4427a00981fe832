#pragma once
// Reading capture for name boxes: while a name is typed through the input
// method, the half-width reading of each committed text is added to a hidden
// work box, from which the screen fills the name's kana field.
//
// Use: subImeHook(nameBox, txtWork) once when the screen is built, then
// subImeReading(nameBox, txtWork) from the name box's change handler (for a
// grid: from its EditChange notice of the name column). The name control is a
// QLineEdit or a SpreadGrid (its cell editors are watched).
class QLineEdit;
class QWidget;
class SpreadGrid;

void subImeHook(QWidget* nameControl, QLineEdit* workBox);
void subImeUnhook(QWidget* nameControl);
// Adds the readings captured since the last call to the work box (in front of
// its text for text committed at the start of the name, else behind it), and
// empties the work box when the name is now empty; a text typed over the whole name
// empties it first.
void subImeReading(QWidget* nameControl, QLineEdit* workBox);
// subImeReading for a name cell of a grid whose reading goes into the kana cell of its
// row (column kanaCol), through the work box: the readings are added to what that cell
// holds, and the cell takes the result as its type takes a typed text (cut to the
// column's bytes); the name emptied empties it.
void subImeReadingCell(SpreadGrid* grid, QLineEdit* workBox, int kanaCol, int row);
