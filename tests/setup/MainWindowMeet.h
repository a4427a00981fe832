#pragma once
// The main window on a meet of two terminals, past the meet list, so that its
// menu items and tree nodes open the screens registered by `registerScreens`.
#include <QCoreApplication>
#include <QTest>
#include <functional>

#include "TwoTerminalMeet.h"
#include "shell/frmMain.h"

class MainWindowMeetTest : public MeetTest {
protected:
    explicit MainWindowMeetTest(std::function<void()> registerScreens) : m_register(std::move(registerScreens)) {}

    void SetUp() override {
        MeetTest::SetUp();
        m_register();
        main = new frmMain;
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
    }
    void TearDown() override {
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MeetTest::TearDown();
    }

    // How many windows of that form are open.
    int openCount(const QString& name) {
        int n = 0;
        for (QWidget* w : main->openForms()) n += w->objectName() == name;
        return n;
    }

    frmMain* main = nullptr;

private:
    std::function<void()> m_register;
};
