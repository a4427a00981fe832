#pragma once
// The editor of a list cell: a drop-down list. The keys that move through a grid (↑ ↓ and
// the page keys) are the grid's while the list is shut, as they are in a text cell: they
// commit what the cell holds and move to another row. A list that takes no typing, having
// no text to move in, leaves Home and End to the grid too. Its item changes only by typing
// its code, by the list opened (F4, Alt+↓) and chosen from, or with the mouse; the wheel
// turned over a shut list scrolls the grid, never steps through the items.
//
// A code typed is the code typed. A list that takes no typing shows the item whose code
// equals it: the characters typed one soon after another (within the desktop's keyboard
// search interval) make one code, "1" then "0" the code 10, and a pause starts a new code.
// A code no item has leaves the list on no item, showing the code; the cell given it
// refuses it as any value it does not know. A list that takes typing takes the text as
// typed: nothing completes it to an item that begins with it. A code typed into the opened
// list shuts it and is typed into the cell the same way, in place of what the cell showed.
#include <QComboBox>
#include <QElapsedTimer>

class GridListEditor : public QComboBox {
    Q_OBJECT
public:
    GridListEditor(const QStringList& items, bool editable, QWidget* parent = nullptr);

    // Whether the key opens the list (F4, Alt+↓): the list's own key, not the grid's
    // function key.
    static bool opensList(int key, Qt::KeyboardModifiers modifiers);

    // What the list gives its cell: the text typed into a list that takes typing; else
    // its item, or the code typed that no item has; null when it holds neither.
    QString cellText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isGridKey(const QKeyEvent* event) const;
    static bool isCodeKey(const QKeyEvent* event);
    void typeCode(const QString& text);

    QString m_code;            // the code being typed
    QElapsedTimer m_lastKey;   // since its last character
};
