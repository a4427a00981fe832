#pragma once
// Fails every test that leaves the program's global state other than it found it:
// the screen catalogue, the report registry, the replaceable services and the
// printers, the open meet, the main window, the program folder and the meet globals.
// A test that leaves one of them changed makes the tests after it depend on the
// order they run in.
#include <gtest/gtest.h>

#include <QStringList>

class GlobalStateCheck : public ::testing::EmptyTestEventListener {
public:
    // What the check compares, each item as a name and its value in words.
    static QStringList describe();

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    QStringList m_before;
};
