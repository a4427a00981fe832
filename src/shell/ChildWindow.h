#pragma once
// Helpers for forms shown as child windows of the main window.
#include <QPoint>
#include <QSize>

class QMdiSubWindow;
class QWidget;

// The one close of a screen, whichever road asked for it (its close box, its window
// menu, Ctrl+F4, its end button or key, the main window closing every window): closes
// the form's child window (or the form itself when it has none) through the form's own
// close handling, which commits what is typed in the form and in the windows it opened
// (commitWhatIsTypedFirst) and asks as the screen asks, brought to the front first so
// that the operator sees which window asks. A window that goes with the screen that
// opened it (OwnedWindowClose::WithItsOwner) closes that screen instead.
// False when it stayed open: a refused commit, a Cancel, a save that failed.
bool unloadForm(QWidget* form);
bool closeChildWindow(QMdiSubWindow* sub);

// Gives the form's child window a fixed single border sized to the form, without
// minimise and maximise boxes; with `closeBox` false it has no close box either.
// With `place`, moves it there in the main window's client area. Nothing for a
// form that is no child window. A window placed by these helpers always stays whole in
// the client area: where `place` would put part of it beyond the right or bottom edge,
// it is moved left or up just enough.
void fixChildWindow(QWidget* form, bool closeBox = true);
void fixChildWindow(QWidget* form, const QPoint& place, bool closeBox = true);
// The same for a window that has its designed size with its frame: the form takes
// what the frame leaves of `windowSize`.
void fixChildWindow(QWidget* form, const QPoint& place, const QSize& windowSize, bool closeBox = true);

// Moves the form's child window to `place` in the main window's client area and, with
// a valid `size`, gives the window that size (a width or height of 0: the client
// area's). Nothing for a form that is no child window.
void placeChildWindow(QWidget* form, const QPoint& place, const QSize& size = QSize());
// Moves the form's child window directly below the child window of `above`, `gap`
// pixels lower, at its left edge.
void placeChildWindowBelow(QWidget* form, const QWidget* above, int gap = 0);

// Moves the child window to `place` (or leaves it where it is), lifted and pushed left as
// far as needed for it to stay whole inside the main window's client area, never beyond
// the area's top-left corner.
void keepInClientArea(QMdiSubWindow* sub, const QPoint& place);
void keepInClientArea(QMdiSubWindow* sub);
