#pragma once
// Where the keys go in the main window. The operator works in one screen (the active
// child window), or by choice in the tree menu or the online bar, and the keys stay
// there whatever a job does meanwhile; a function key never reaches a screen the
// operator is not in.
// - A control that a job disables while it runs (the print dialogs lock their buttons
//   and tabs) loses the keys: they wait in its screen meanwhile (on its form, unless Qt
//   gave them to another of its controls) and go back to it once it is enabled again,
//   unless the operator took them elsewhere.
// - When the main window is active again (a job's message answered, a dialog closed)
//   and the control that had the keys cannot take them, they go back to where the
//   operator was, not to the window's first control (the online bar's 競技No. box).
// - When a child window closes (the preview, a print dialog), the window the operator
//   came from is active again, with the keys where they were in it; not the window
//   opened first.
// - A screen brought forward by the menu or the tree takes the keys at once
//   (giveKeysTo), also when it was the active child window already.
#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class ScreenFocus final : public QObject {
public:
    // Watches the keys of mainWindow and its child windows in area, for its lifetime.
    ScreenFocus(QWidget* mainWindow, QMdiArea* area);

    // Makes the child window the active one, with the keys at the control that had them
    // last in it (its first control when none had).
    void giveKeysTo(QMdiSubWindow* sub);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusCame(QWidget* widget);
    void focusLeft(QWidget* widget);
    void keysLost();
    void controlEnabled();
    void mainWindowActivated();
    // Waits for `control` (of a child window) to take the keys again, with the keys in its
    // window meanwhile.
    void waitFor(QWidget* control);
    void give(QWidget* control);
    QMdiSubWindow* childWindowOf(QWidget* widget) const;

    QWidget* m_main;
    QMdiArea* m_area;
    QPointer<QWidget> m_where;   // the control that has the keys where the operator works
    QPointer<QWidget> m_lost;    // a disabled control that had them, to give them back to
    QPointer<QWidget> m_holder;  // what holds the keys for it meanwhile
    bool m_lossPending = false;  // Qt is moving the keys away from m_lost just now
    bool m_moving = false;       // the keys are being moved here
};
