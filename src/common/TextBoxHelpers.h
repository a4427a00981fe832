#pragma once
// Tidying of a text box when it gets or loses the focus. Each acts only on a text box
// (QLineEdit) and leaves any other control alone.
class QWidget;

// Removes trailing spaces and selects the whole text, so that typing replaces it.
void subTextSelect(QWidget* control);
// Removes leading and trailing spaces and selects the whole text.
void subTextTrim(QWidget* control);
// Right-aligns the trimmed text in the box's maximum length, read as a width in CP932
// bytes (12 in a box of maximum length 4 becomes two spaces and 12). A box without a
// maximum length, or whose trimmed text is longer than it, is left as it is.
void subTextPadMax(QWidget* control);
