#pragma once
// While alive, every message box is the program's own: a real modal window that takes
// the focus as it does for a person. Each box is answered as a person answers it, by
// pressing Enter once the box has the focus, and its text is recorded; then the window
// the box stood over is activated again, as a window manager does: a moment later, or
// at once, before the code that showed the box goes on. A box that never takes the
// focus fails the test and is closed.
#include <QObject>
#include <QStringList>
#include <QTimer>

class MsgBoxService;

class RealMsgBoxes final : public QObject {
public:
    enum class Reactivation { Later, AtOnce };
    explicit RealMsgBoxes(Reactivation reactivation = Reactivation::Later);
    ~RealMsgBoxes() override;
    RealMsgBoxes(const RealMsgBoxes&) = delete;
    RealMsgBoxes& operator=(const RealMsgBoxes&) = delete;

    void setReactivation(Reactivation reactivation) { m_reactivation = reactivation; }
    // The next box is answered by Enter going down in it and staying down, as held by a
    // person: its repeats and its release are the test's (keyRepeatsAndComesUp, HeldKey.h).
    void holdEnterOnTheNextBox() { m_holdNext = true; }
    const QStringList& texts() const { return m_texts; }
    void clear() { m_texts.clear(); }
    // Waits (twenty seconds at most, for a loaded machine) until `count` boxes have been
    // answered and none is open, then until the window behind the last one has its
    // activation back, and a moment for what follows it.
    void waitForAnswers(int count) const;

private:
    void answerTheOpenBox();

    Reactivation m_reactivation;
    MsgBoxService* m_previous = nullptr;
    QTimer m_timer;
    int m_waited = 0;
    int m_givingBack = 0;  // activations given back later that have not run yet
    bool m_holdNext = false;
    QStringList m_texts;
};
