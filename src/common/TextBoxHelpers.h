#pragma once
// Tidying of a text box when it gets or loses the focus. Each acts only on a text box
// (QLineEdit) and leaves any other control alone.
class QWidget;

// Removes trailing spaces and selects the whole text, so that typing replaces it.
void subTextSelect(QWidget* control);
// Removes leading and trailing spaces and selects the whole text.
void subTextTrim(QWidget* control);
// Selects the whole text again once the event that gave the box the focus is over, while
// the box still has it: a click puts the cursor where it fell after the box took the focus,
// and what is typed next is still to replace the whole text, as after Tab.
void selectWholeOnceEntered(QWidget* control);
// Right-aligns the trimmed text in the box's maximum length, read as a width in CP932
// bytes (12 in a box of maximum length 4 becomes two spaces and 12). A box without a
// maximum length, or whose trimmed text is longer than it, is left as it is.
void subTextPadMax(QWidget* control);
