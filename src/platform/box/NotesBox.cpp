#include "platform/box/NotesBox.h"

#include <algorithm>

#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextDocument>

#include "platform/box/NoTextDrag.h"
#include "platform/box/OutOfRoom.h"

NotesBox::NotesBox(QWidget* parent, int maxBytes)
    : QPlainTextEdit(parent), StoredBox(this), m_maxBytes(maxBytes), m_held(QString(), maxBytes) {
    setTabChangesFocus(true);
    startNoDrags(this);
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        if (!m_puttingBack) m_change = Change{from, removed, added};
    });
    connect(this, &QPlainTextEdit::textChanged, this, &NotesBox::refuseOverRoom);
}

QString NotesBox::joined(const QString& shown, const QString& lineBreak) {
    QString text = QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lineBreak == u"\n" ? text : text.replace(QLatin1Char('\n'), lineBreak);
}

QString NotesBox::shown(const QString& stored) { return QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QString NotesBox::lineBreakOf(const QString& stored) {
    const bool lineFeedsAlone = stored.contains(QLatin1Char('\n')) && !stored.contains(QStringLiteral("\r\n"));
    return lineFeedsAlone ? QStringLiteral("\n") : QStringLiteral("\r\n");
}

void NotesBox::showStored(const QString& text) {
    m_held = HeldText(text, m_maxBytes);
    m_lineBreak = lineBreakOf(text);
    {
        // Not kept to its room: the room is the text's own.
        const QSignalBlocker block(this);
        setPlainText(shown(text));
    }
    takeShown();
    enteredNow();
}

void NotesBox::setBoxText(const QString& text) {
    {
        const QSignalBlocker block(this);
        setPlainText(text);
    }
    takeShown();
}

void NotesBox::refuseOverRoom() {
    if (m_puttingBack) return;
    if (m_held.fits(asStored())) {
        takeShown();
        return;
    }
    // The characters the change added give way to those it removed: the text it held. The
    // document may name a wider stretch than the edit (a whole line laid out again): the
    // characters it left as they were at either end are no part of it.
    Change change = m_change;
    const QString now = toPlainText();
    // The document counts the end of its last line as a character the text has not.
    const int pastEnd =
        std::min(std::max(0, change.from + change.added - int(now.size())), std::min(change.removed, change.added));
    change.removed -= pastEnd;
    change.added -= pastEnd;
    while (change.removed > 0 && change.added > 0 && change.from < now.size() && change.from < m_taken.size() &&
           now[change.from] == m_taken[change.from]) {
        ++change.from;
        --change.removed;
        --change.added;
    }
    while (change.removed > 0 && change.added > 0 &&
           now.size() >= change.from + change.added && m_taken.size() >= change.from + change.removed &&
           now[change.from + change.added - 1] == m_taken[change.from + change.removed - 1]) {
        --change.removed;
        --change.added;
    }
    {
        const QScopedValueRollback<bool> puttingBack(m_puttingBack, true);
        const QSignalBlocker block(this);
        QTextCursor edit(document());
        edit.setPosition(std::min(change.from, document()->characterCount() - 1));
        edit.setPosition(std::min(change.from + change.added, document()->characterCount() - 1),
                         QTextCursor::KeepAnchor);
        edit.insertText(m_taken.mid(change.from, change.removed));
        if (toPlainText() != m_taken) setPlainText(m_taken);
    }
    // The cursor where it was: before the text typed, or on the text pasted over.
    QTextCursor cursor = textCursor();
    const int end = int(m_taken.size());
    cursor.setPosition(std::clamp(change.from, 0, end));
    if (change.removed > 0) cursor.setPosition(std::clamp(change.from + change.removed, 0, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    tellOutOfRoom();
}

void NotesBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    focusEntered(event);
}

void NotesBox::focusOutEvent(QFocusEvent* event) {
    if (focusLeaving(event)) QPlainTextEdit::focusOutEvent(event);
}

void NotesBox::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const QString text = event->mimeData()->text();
    const int at = cursorForPosition(event->position().toPoint()).position();
    // Refused at the drop when the remark has no room for it: the drag ends as nothing
    // moved, and what the remark holds stays with the cursor where it was.
    QString after = toPlainText();
    after.insert(std::min(at, int(after.size())), shown(text));
    if (!m_held.fits(joined(after, m_lineBreak))) {
        refuseDrop(this, event);
        return;
    }
    // Copied, never moved: where it came from keeps it whatever the box makes of it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop point's caret goes, as when a drop is let go.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    takeDrop([this, text, at] {
        QTextCursor cursor = textCursor();
        cursor.setPosition(std::min(at, document()->characterCount() - 1));
        setTextCursor(cursor);
        // As a paste puts it in.
        QMimeData pasted;
        pasted.setText(text);
        insertFromMimeData(&pasted);
    });
}
