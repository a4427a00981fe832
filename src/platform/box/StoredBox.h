#pragma once
// Every box a screen stores from outside its grids is one of three kinds: a text box
// (TextBox, or NotesBox for a text of several lines), a number box (NumberBox) and a date
// box (DateBox). What each does with what the operator typed:
// - it is checked when the box is left (Tab, a click elsewhere, the focus set elsewhere)
//   and before a function key, a button or the close of its screen acts (commitTypedBox):
//   first as its kind reads it (letters are no number), then by the screen's own check;
// - a text left as it was when the box took the focus is no change and is not checked;
// - a refusal is said (the kind's by the message its screen gave the box, the screen's
//   check by its own), and the box keeps the focus with its text selected: the click
//   that ended it goes nowhere, and the key, button or close that asked does nothing else;
// - a text dropped on a box is taken as a paste of it: the box takes the focus first (what
//   the box that had it holds is checked as it is left), and what it then holds is
//   checked as what is typed.
#include <functional>

#include <QString>

class QFocusEvent;
class QWidget;

enum class BoxKind { Text, Number, Date };

class StoredBox {
public:
    virtual ~StoredBox();
    StoredBox(const StoredBox&) = delete;
    StoredBox& operator=(const StoredBox&) = delete;

    virtual BoxKind boxKind() const = 0;
    QWidget* boxWidget() const { return m_self; }

    // The screen's own check of what was typed, run after the kind's: false when it
    // refused, having said so (it may show again what the box held: showEntered).
    void setCheck(std::function<bool()> check) { m_check = std::move(check); }
    // Checks what was typed since the box took the focus. True when it is taken, or when
    // nothing changed; false when refused: the box then has the focus, its text selected.
    bool commit();
    // What the box held when it took the focus: a refusal of the kind shows it again.
    QString enteredText() const { return m_entered; }
    // Shows again what the box held when it took the focus.
    void showEntered();

protected:
    explicit StoredBox(QWidget* self);
    // The kind's own check of the text; says its refusal itself.
    virtual bool kindTakes() { return true; }
    virtual QString boxText() const = 0;
    virtual void setBoxText(const QString& text) = 0;
    virtual void selectBoxText() = 0;

    // From the widget's own focus events. focusLeaving: false when the box refused what
    // it holds and keeps the focus (its own handling of the leave is then skipped).
    void focusEntered(const QFocusEvent* event);
    bool focusLeaving(const QFocusEvent* event);
    // The text shown now is the one the box holds as it takes the focus (a stored value
    // given to it).
    void enteredNow() { m_entered = boxText(); }
    // Back into the box after a refusal, its text selected.
    void holdFocus();
    // A text dropped on the box, taken once the drop is over: the box takes the focus (the
    // box that had it checked first, as it is left) and `paste` puts the text in as a paste
    // of it does. Nothing when the box that had the focus keeps it, refusing what it holds.
    void takeDrop(std::function<void()> paste);

private:

    QWidget* m_self;
    std::function<bool()> m_check;
    QString m_entered;
    bool m_checking = false;
};

// The box of `root` that has the focus (or had it last, while its window is in the
// background): committed. True when there is none or what it holds is taken.
bool commitTypedBox(QWidget* root);

// The stored box that `widget` is, or null.
StoredBox* storedBox(QWidget* widget);
