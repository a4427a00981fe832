#pragma once
// The function keys of a screen (F4 print, F5 save, F10 close, or the keys a screen
// names), seen by the screen before any of its controls, whatever control has the keys:
// a list box does not keep F4 for its list, nor a date box, a grid or a cell editor
// theirs; controls made after the screen (cell editors, pages filled later) included.
// Only keys pressed inside the screen reach it: never those of another screen, nor of
// a window it opened, nor the repeats of a key held down in another window (F10 held in
// a screen closes that screen alone, not the one that has the keys after it): the
// application's guard (KeyRepeats::Guard), which the screen holds, refuses them first.
// It keeps what is being typed into the form's grids: a function key commits the cell
// being typed first, as Enter does, and does nothing else when the cell is refused;
// a button and the form's close commit the cell first too (SpreadGrid).
// Also the screen's measures, given in twips as the forms were laid out.
#include <QList>
#include <QObject>
#include <QRect>
#include <functional>

#include "platform/desktop/KeyRepeats.h"

class QLabel;
class QString;
class QWidget;

class FormKeys : public QObject {
    Q_OBJECT
public:
    // handler: returns true when it took the key; a key it leaves goes on to the control.
    FormKeys(QWidget* form, std::function<bool(int key)> handler,
             QList<int> keys = {Qt::Key_F4, Qt::Key_F5, Qt::Key_F10});

    // The keys the screen takes.
    const QList<int>& keys() const { return m_keys; }
    // Puts another handler in the screen's place (tests watch the keys reaching a screen).
    void setHandler(std::function<bool(int key)> handler) { m_handler = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the key press went to a control of this form (and not of a screen inside it
    // that takes its own keys).
    bool isOwnControl(QObject* receiver) const;

    QWidget* m_form;
    std::function<bool(int key)> m_handler;
    QList<int> m_keys;
    KeyRepeats::Guard m_strays;
};

// Twips (1/1440 inch) as pixels of a 96-dpi screen.
constexpr int tw(int twips) { return twips / 15; }
inline QRect twRect(int left, int top, int width, int height) {
    return QRect(tw(left), tw(top), tw(width), tw(height));
}
// A label of its text's size at a place given in twips.
QLabel* twLabel(QWidget* parent, const QString& text, int left, int top);

// Closes the screen by its one close (unloadForm): its child window in the main window,
// or the form itself. False when the screen refused to close.
bool closeScreen(QWidget* form);
