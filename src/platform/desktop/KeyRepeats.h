#pragma once
// The keyboard repeats a key held down past its delay into whatever has the keys by then:
// the screen after the one the key closed, the box the key's check brought up. A repeat
// belongs to the window the key went down in and to no other: elsewhere it is a stray.
// KeyRepeats notes where each key went down, for as long as it lives, and tells a stray
// (or refuses every stray itself).
#include <QHash>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

class KeyRepeats final : public QObject {
public:
    enum class Strays {
        Told,     // isStray tells; the repeat goes on
        Refused,  // a stray goes nowhere
    };
    // Watches the whole application's keys until it is deleted.
    explicit KeyRepeats(QObject* parent, Strays strays = Strays::Told);

    // Whether `key`, sent to `receiver`, repeats a key that went down in another window
    // (or before this began watching, or in a window gone since).
    bool isStray(const QObject* receiver, const QKeyEvent& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Strays m_strays;
    QHash<int, QPointer<QWidget>> m_wentDownIn;  // the window each key held down went down in
};
