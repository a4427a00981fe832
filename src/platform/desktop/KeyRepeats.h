#pragma once
// The keyboard repeats a key held down past its delay into whatever has the keys by then:
// the screen after the one the key closed, the box the key's check brought up. A repeat
// belongs to the window the key went down in and to no other: elsewhere it is a stray.
// A repeat is a press marked as repeated, or a key of the keyboard going down at the very
// moment it came up (the keyboard's repeat comes as the key coming up and going down
// again at one moment, and Qt does not always mark that press).
// KeyRepeats notes where each key went down, for as long as it lives, and tells a stray
// (or refuses every stray itself). The program refuses every stray in one place, the
// application's guard (Guard), held by the main window for every window of the program,
// and by whatever acts on keys without it (a screen's keys, a message box).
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

    // The application's guard: one KeyRepeats refusing every stray, there for as long as
    // any Guard is. A key comes from the window system to a window first, and a stray is
    // refused there, before any control, filter or shortcut of any window sees it: a key
    // held down in a box or a screen that its press closed acts nowhere until it is
    // released.
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Held {
        Pressed,    // a key going down anew, or coming up
        Repeating,  // a repeat of a key held down since it went down
        CameUp,     // a repeat of a key that came up since
    };
    Held heldAs(const QKeyEvent& key) const;

    Strays m_strays;
    QHash<int, QPointer<QWidget>> m_wentDownIn;  // the window each key last went down in
    struct CameUp {
        quint64 at = 0;         // the moment
        quint32 scanCode = 0;   // the keyboard's code of the key, 0 for a key from elsewhere
    };
    QHash<int, CameUp> m_cameUp;                 // each key that is up, as it came up
};
