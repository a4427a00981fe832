#pragma once
// A box of several lines (a remark, a folder shown) is no drag source, as a box of one line
// is not: a press on its selected text puts the cursor there and begins a new selection,
// as a press anywhere else does. Qt's text edit starts a drag of the selection there
// instead; after that drag was dropped, the box's own timer that scrolls a selection being
// made could start another from the same press, which took all input and dropped the text
// again at each click (and held the program while a message was shown).
class QPlainTextEdit;

// From now on `box` starts no drag.
void startNoDrags(QPlainTextEdit* box);
