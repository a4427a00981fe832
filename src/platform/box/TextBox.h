#pragma once
// A box of one line of text that the screen loads from the meet or the settings and
// writes back. It lets one type a number of CP932 bytes (a full-width character counts
// two); a stored text longer than that (an import's, an older meet's) shows whole and is
// given back exactly as stored until the operator changes it, and an edit of it is taken
// as typed up to its length (platform/text/HeldText.h). A tab or a line break typed or
// pasted becomes a blank, one for each (CR LF is one line break). A full box takes
// nothing more and says so; a paste longer than its room is not taken, with the same word
// (platform/box/OutOfRoom.h).
#include "platform/box/LineBox.h"
#include "platform/text/HeldText.h"

class Cp932LengthValidator;

class TextBox : public LineBox {
    Q_OBJECT
public:
    // `maxBytes`: the CP932 bytes one may type; 0 for no limit.
    explicit TextBox(QWidget* parent = nullptr, int maxBytes = 0);

    BoxKind boxKind() const override { return BoxKind::Text; }

    // The bytes one may type (0: no limit), the stored text aside.
    int maxBytes() const { return m_maxBytes; }
    void setMaxBytes(int maxBytes);
    // The most one may type now: the limit, or the stored text's length when longer. A
    // screen that cuts a changed text to its length cuts it to this.
    int roomBytes() const { return m_held.roomBytes(); }

    // Shows a stored text, whole: what the box holds from now on.
    void showStored(const QString& text);
    // The text last given by showStored.
    const QString& stored() const { return m_held.stored(); }
    // Whether the operator changed the stored text (blanks at its end aside).
    bool changed() const { return !m_held.unchanged(text()); }
    // What to store: the stored text as it was given while unchanged, else the text shown.
    QString value() const { return m_held.toStore(text()); }

private:
    // The room for typing: the limit, or the held text's length.
    void holdText(const QString& text);

    int m_maxBytes = 0;
    HeldText m_held;
    Cp932LengthValidator* m_limit = nullptr;
};
