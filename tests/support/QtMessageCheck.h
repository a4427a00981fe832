#pragma once
// Fails the test in which Qt writes a warning to standard error: the program itself
// prints nothing there, so such a line is a fault of the code under test (a text without
// "%1" given to arg(), an editor closed twice ...). The offscreen platform's notices of
// what it cannot do (raise a window, grab the keyboard) are not the program's and pass.
// A test that provokes a warning on purpose says so with an ExpectedQtWarning.
#include <QString>
#include <QStringList>

// Installs the check for the rest of the process (call once, in the test main).
void installQtMessageCheck();

// True when a live ExpectedQtWarning expects the message (it is then counted there).
bool takeExpectedQtWarning(const QString& message);

// While it lives, warnings containing `part` are expected: they pass, and are counted.
class ExpectedQtWarning {
public:
    explicit ExpectedQtWarning(const QString& part);
    ~ExpectedQtWarning();
    ExpectedQtWarning(const ExpectedQtWarning&) = delete;
    ExpectedQtWarning& operator=(const ExpectedQtWarning&) = delete;

    int seen() const { return m_seen; }

private:
    friend bool takeExpectedQtWarning(const QString& message);
    QString m_part;
    int m_seen = 0;
    ExpectedQtWarning* m_outer = nullptr;
};
