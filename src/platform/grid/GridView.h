#pragma once
// The item view inside a SpreadGrid. It turns the view's input into the grid's
// notices (key down, mouse down, right click, edit start and end) and asks
// before the active cell moves, so that the grid can let the screen refuse.
#include <functional>

#include <QTableView>

class QLineEdit;

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    // Asked before the user moves the active cell from `from` to `to`;
    // false keeps the active cell where it is.
    std::function<bool(const QModelIndex& from, const QModelIndex& to)> allowMove;
    // While true the active cell stays where it is: neither a key, Tab nor a click moves
    // it (a refused cell waiting for its text to be typed again).
    std::function<bool()> holdCell;

    bool isEditing() const { return state() == EditingState; }
    QWidget* activeEditor() const;
    // The line a cell editor's text is typed into: the editor itself, or an editable
    // list's line; none for a list that takes only its items.
    static QLineEdit* editorLine(QWidget* editor);
    void startEditing() { QTableView::edit(currentIndex()); }
    void stopEditing(bool keepChange);
    // A key typed on a cell that takes no typing (locked, shown only) goes nowhere: the
    // item view's search for a row by its text would move the active cell.
    void keyboardSearch(const QString&) override {}

signals:
    // `key` is a Qt::Key; setting it to 0 swallows the key.
    void keyDown(int& key, Qt::KeyboardModifiers modifiers);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QModelIndex& index);
    void rightClick(const QModelIndex& index, const QPoint& globalPos);
    void copyKey();
    void pasteKey();
    void editStarted(const QModelIndex& index);
    void editEnded(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A text the input method commits on a cell that is not being edited (letters typed
    // where the desktop's input method delivers them so) opens the cell's editor and
    // replaces what the cell holds, as a key typed there does.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // The delegate hands Enter's commit and close over through the event queue; by the
    // time they arrive the grid may have ended that edit itself (a screen that refused
    // the value, or moved on). Notices for an editor that is no longer the active one
    // are dropped. While a commit is under way its editor is neither committed again
    // nor closed: a message box shown by the commit takes the focus from the editor,
    // and what the editor does on losing it waits for the commit to end. The edit
    // ends before the move its closing key asks for (Tab, Shift+Tab).
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The cells' own borders and the outlined block, over the grid lines.
    void paintEvent(QPaintEvent* event) override;

private:
    bool held() const { return holdCell && holdCell(); }
    void moveAfterEdit(QAbstractItemDelegate::EndEditHint hint);

    QModelIndex m_editing;
    bool m_openingKey = false;  // an editor is being opened by a typed key
    bool m_committing = false;
};
