#pragma once
// A text dropped on a line edit (a box of one line, a cell's editor) from elsewhere. Qt's
// own line edit takes a drop as a move before it checks it (the text leaves where it came
// from even when the line refuses it), and moves its caret as the drag passes over it.
// Here a text dropped is copied, never moved, so that where it came from keeps it whatever
// the line makes of it; and one that the line's limit refuses (it would take the line past
// its room, platform/box/OutOfRoom.h) is refused before anything is taken: the drag ends
// with nothing moved, the line keeps its text with the caret where it stood before the
// drag came; one that the line's own rule refuses is refused so too, said as the line says
// its rule's refusals (tellRuleRefusals). A text moved within the line itself is the line
// edit's own.
#include <functional>

#include <QObject>
#include <QString>

class QLineEdit;

class LineDrop final : public QObject {
    Q_OBJECT
public:
    // Watches the drops on `line` from now on (the line owns what watches them): the one
    // that watches them already, or a new one.
    static LineDrop* watch(QLineEdit* line);

    // Puts a text taken in, at the place it was dropped: by default, as a paste there.
    std::function<void(const QString& text, int at)> put;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LineDrop(QLineEdit* line);

    QLineEdit* m_line;
    int m_cursor = 0;
    int m_selectionStart = -1;
    int m_selectionLength = 0;
};
