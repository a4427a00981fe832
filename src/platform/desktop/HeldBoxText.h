#pragma once
// A text box that lets one type a limited number of characters or CP932 bytes shows a
// stored text whole, also one longer than that (an import's or an older meet's), and that
// text stays as stored until the operator changes it: the box takes any edit of it that
// is no longer, and the checks a screen makes of a typed text (a cut to the box's bytes)
// leave the held text alone, so that a save that writes only what changed writes nothing
// of it.
#include <QString>

class QLineEdit;

// Lets one type at most `maxBytes` CP932 bytes into `box` (as many characters at most).
void limitBoxBytes(QLineEdit* box, int maxBytes);
// Shows `text` in `box` whole; it is the box's held text from now on.
void showHeldText(QLineEdit* box, const QString& text);
// True while `box` shows its held text as it was shown, spaces at its end aside (a box
// entered shows its text without them): the operator did not change it.
bool boxShowsHeldText(const QLineEdit* box);
// What `box` gives to be stored: its held text as it was given while the operator did not
// change it, else the text it shows.
QString boxValue(const QLineEdit* box);
