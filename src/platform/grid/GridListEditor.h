#pragma once
// The editor of a list cell: a drop-down list. The keys that move through a grid (↑ ↓ and
// the page keys) are the grid's while the list is shut, as they are in a text cell: they
// commit what the cell holds and move to another row. A list that takes no typing, having
// no text to move in, leaves Home and End to the grid too. Its item changes only by typing
// its code, by the list opened (F4, Alt+↓) and chosen from, or with the mouse; the wheel
// turned over a shut list scrolls the grid, never steps through the items.
#include <QComboBox>

class GridListEditor : public QComboBox {
    Q_OBJECT
public:
    explicit GridListEditor(QWidget* parent = nullptr);

    // Whether the key opens the list (F4, Alt+↓): the list's own key, not the grid's
    // function key.
    static bool opensList(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool isGridKey(const QKeyEvent* event) const;
};
