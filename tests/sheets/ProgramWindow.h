#pragma once
// The program's main window with every screen registered and the meet list closed, for
// tests that open a screen from its menu item; deleted with the object.
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/ProgramScreens.h"
#include "shell/frmMain.h"
#include "support/ScopedProgramState.h"

class ProgramWindow {
public:
    ProgramWindow() {
        registerProgramScreens();
        main = new frmMain;
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main));
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
    }
    ~ProgramWindow() {
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // Runs the menu item; the form of that name it opened, or null.
    QWidget* fromMenu(const QString& item, const QString& form) {
        main->runMenuItem(item);
        return main->findForm(form);
    }

    ScopedProgramState state;
    frmMain* main = nullptr;
};
