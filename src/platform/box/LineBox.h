#pragma once
// A box of one line that a screen stores from (the common ground of TextBox, NumberBox
// and DateBox): a QLineEdit whose focus events run the checks of a stored box
// (platform/box/StoredBox.h). A text dropped on it is taken as a paste of it, where it
// was dropped, and copied, never moved; one the box's limit refuses is refused at the
// drop (platform/box/LineDrop.h).
#include <QLineEdit>

#include "platform/box/StoredBox.h"

class LineBox : public QLineEdit, public StoredBox {
    Q_OBJECT
public:
    explicit LineBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QString boxText() const override { return text(); }
    void setBoxText(const QString& text) override { setText(text); }
    void selectBoxText() override { selectAll(); }
    // A text pasted at the cursor, as the box takes a paste.
    virtual void pasteText(const QString& text) { insert(text); }
};
