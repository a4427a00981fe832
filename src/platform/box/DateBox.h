#pragma once
// A date box with the mask "####/##/##": eight digits between fixed slashes. It
// reads as it shows: "yyyy/mm/dd" when filled and "____/__/__" when not (partly
// filled boxes keep their underscores). Delete (the keypad's too) empties it. Its
// whole text is selected when it takes the focus, by Tab or by a click anywhere in
// it, so that the eight digits typed next fill the date from its first place; a click
// into a box that holds no digit yet, with the focus already in it, puts the cursor at
// its first place for the same reason. What is typed is read as every date box reads
// it (platform/text/TypedDate.h): "20260801" fills the box, and "2026/8/1" (which
// leaves underscores behind the single digits) reads as 2026/08/01 and is shown so
// once the box is left. A key of a character no date holds (a letter) changes nothing,
// and so does a paste (Ctrl+V, Shift+Insert, the menu, the middle button) or a drop of
// a text that is no date: a date pasted fills the box.
//
// A stored date shows as a date in any form a date is typed ("2026/8/1" as 2026/08/01),
// and the stored text is what the box holds: it is changed only when the operator
// changes the date shown, and is given back as it was stored until then.
#include "platform/box/LineBox.h"

class DateBox : public LineBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    BoxKind boxKind() const override { return BoxKind::Date; }

    // The text as the box shows it.
    QString maskedText() const { return displayText(); }
    // The date typed in the stored form "yyyy/MM/dd"; the text as shown when it is no
    // date, an empty box too (the check that follows names it).
    QString typedDate() const;
    // Shows a date (a text that reads as one in the stored form); a blank one empties
    // the box.
    void setDate(const QString& text);
    // Shows a stored date: what the box holds from now on.
    void showStored(const QString& text);
    // The text last given by showStored, as it was given.
    const QString& stored() const { return m_stored; }
    // Whether the operator changed the date shown for the stored text.
    bool changed() const;
    // What to store: the stored text as it was given while unchanged, else typedDate().
    QString value() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QString boxText() const override { return displayText(); }
    void setBoxText(const QString& text) override { setDate(text); }
    void pasteText(const QString& text) override { pasteDate(text); }

private:
    // An empty box: the cursor at its first place, wherever the mouse put it.
    void fromFirstPlaceWhenEmpty();
    // A pasted text: a date fills the box, anything else changes nothing.
    void pasteDate(const QString& pasted);

    QString m_stored;
    QString m_storedShown = QStringLiteral("____/__/__");
};
