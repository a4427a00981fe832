#pragma once
// The main window on a seeding fixture meet, past the meet list, with the competition
// screens registered: their menu items and the programme list's buttons open them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "competition/CompetitionScreens.h"
#include "shell/frmMain.h"
#include "support/ScopedProgramState.h"

template <class Meet>
class CompetitionMainWindow : public Meet {
protected:
    // First member, so it goes last: puts back what the main window changes.
    ScopedProgramState programState;

    void SetUp() override {
        registerCompetitionScreens();
        main = new frmMain;
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
    }
    // The screens registered here go with programState.
    void TearDown() override {
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmMain* main = nullptr;
};
