#include "platform/box/NotesBox.h"

#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QSignalBlocker>

#include <algorithm>

#include "platform/text/Cp932.h"

NotesBox::NotesBox(QWidget* parent, int maxBytes)
    : QPlainTextEdit(parent), StoredBox(this), m_maxBytes(maxBytes), m_held(QString(), maxBytes) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &NotesBox::keepToRoom);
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
    enteredNow();
}

void NotesBox::setBoxText(const QString& text) {
    const QSignalBlocker block(this);
    setPlainText(text);
}

void NotesBox::keepToRoom() {
    const QString stored = asStored();
    if (m_held.fits(stored)) return;
    // The leading whole characters that fit, without blanks left at the end.
    QString cut = cp932::leftBytes(stored, m_held.roomBytes());
    while (cut.size() > 0 && cut.back().isSpace()) cut.chop(1);
    const QSignalBlocker block(this);
    setPlainText(shown(cut));
    moveCursor(QTextCursor::End);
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
    // A text moved within the box is an edit of the box being typed in.
    if (event->source() == this || event->source() == viewport()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    // Copied, never moved: where it came from keeps it whatever the box makes of it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QString text = event->mimeData()->text();
    const int at = cursorForPosition(event->position().toPoint()).position();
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
