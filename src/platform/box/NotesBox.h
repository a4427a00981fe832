#pragma once
// A box of several lines of text (a remark) that the screen loads from the meet or the
// settings and writes back: a text box as TextBox is, for a text whose lines are joined
// by a line break. It lets one type a number of CP932 bytes, counted as the text is
// stored (a line break as the stored text writes it: CR LF, or LF alone where the stored
// text held only those); a stored text longer than that shows whole and is given back
// exactly as stored until the operator changes it, and an edit of it is taken as typed
// up to its length (platform/text/HeldText.h). A full box takes nothing more: an edit
// past the room (a key, a paste, a drop) is not taken, what the box held stays whole with
// the cursor where it was, and the box says so (platform/box/OutOfRoom.h). Tab moves on
// to the next box, as from every other. A text dropped on it is taken as a paste of it,
// where it was dropped, copied and never moved; one it has no room for is refused at the
// drop. Like a box of one line, it is no drag source (platform/box/NoTextDrag.h).
#include <QPlainTextEdit>

#include "platform/box/StoredBox.h"
#include "platform/text/HeldText.h"

class NotesBox : public QPlainTextEdit, public StoredBox {
    Q_OBJECT
public:
    NotesBox(QWidget* parent, int maxBytes);

    BoxKind boxKind() const override { return BoxKind::Text; }

    int maxBytes() const { return m_maxBytes; }
    int roomBytes() const { return m_held.roomBytes(); }

    // Shows a stored text whole: what the box holds from now on.
    void showStored(const QString& text);
    const QString& stored() const { return m_held.stored(); }
    // Whether the operator changed the stored text (blanks at its end aside).
    bool changed() const { return !m_held.unchanged(asStored()); }
    // What to store: the stored text as it was given while unchanged, else the text
    // shown with its lines joined as the stored text joins them.
    QString value() const { return m_held.toStore(asStored()); }

    // The shown text with its lines joined by `lineBreak`, and a stored text as shown.
    static QString joined(const QString& shown, const QString& lineBreak);
    static QString shown(const QString& stored);
    // The line break a stored text uses: LF alone when it holds only those, else CR LF.
    static QString lineBreakOf(const QString& stored);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QString boxText() const override { return toPlainText(); }
    void setBoxText(const QString& text) override;
    void selectBoxText() override { selectAll(); }

private:
    QString asStored() const { return joined(toPlainText(), m_lineBreak); }
    // An edit that took the text past its room is put back, and refused aloud.
    void refuseOverRoom();
    // What the box shows now is what it holds.
    void takeShown() { m_taken = toPlainText(); }

    int m_maxBytes;
    HeldText m_held;
    QString m_lineBreak = QStringLiteral("\r\n");
    // The text last taken, as shown, and the last change of the document: where, how many
    // characters it removed and how many it added.
    QString m_taken;
    struct Change {
        int from = 0, removed = 0, added = 0;
    } m_change;
    bool m_puttingBack = false;
};
