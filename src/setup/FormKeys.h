#pragma once
// The function keys of a settings screen, seen by the form before its controls
// (F4 print, F5 save, F10 close, or the keys a screen names): a filter on the
// form and every control in it.
// It keeps what is being typed into the form's grids: a key typed into a cell editor,
// a button and the form's close commit the cell first (SpreadGrid).
// Also the screen's measures, given in twips as the forms were laid out.
#include <QList>
#include <QObject>
#include <QRect>
#include <functional>

class QLabel;
class QString;
class QWidget;

class FormKeys : public QObject {
public:
    // handler: returns true when it took the key.
    FormKeys(QWidget* form, std::function<bool(int key)> handler,
             QList<int> keys = {Qt::Key_F4, Qt::Key_F5, Qt::Key_F10});
    // Watches the controls created after the constructor too.
    void watchChildren();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_form;
    std::function<bool(int key)> m_handler;
    QList<int> m_keys;
};

// Twips (1/1440 inch) as pixels of a 96-dpi screen.
constexpr int tw(int twips) { return twips / 15; }
inline QRect twRect(int left, int top, int width, int height) {
    return QRect(tw(left), tw(top), tw(width), tw(height));
}
// A label of its text's size at a place given in twips.
QLabel* twLabel(QWidget* parent, const QString& text, int left, int top);

// Closes the screen: its child window in the main window, or the form itself.
// False when the screen refused to close.
bool closeScreen(QWidget* form);
