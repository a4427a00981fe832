#pragma once
// A date box with the mask "####/##/##": eight digits between fixed slashes. It
// reads as it shows: "yyyy/mm/dd" when filled and "____/__/__" when not (partly
// filled boxes keep their underscores). Delete empties it; its whole text is
// selected when it takes the focus.
#include <QLineEdit>

class MaskedDateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedDateBox(QWidget* parent = nullptr);
    // The text as the box shows it.
    QString maskedText() const { return displayText(); }
    // Shows a stored date; a blank one empties the box.
    void setDate(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
