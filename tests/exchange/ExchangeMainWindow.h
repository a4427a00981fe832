#pragma once
// The main window of the program with the exchange screens registered, on a meet, with
// the tree menu shown: for the tests that open a screen from the Data menu and its tree
// node as the operator does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "common/WorkDatabase.h"
#include "exchange/ExchangeScreens.h"
#include "shell/frmMain.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"

class ExchangeMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile ini(meet.folder().file(QStringLiteral("ReviVor5.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SYSTEM]\r\nMENU=TRUE\r\n");
        ini.close();
        registerExchangeScreens();
        main = std::make_unique<frmMain>();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
    }
    void TearDown() override {
        main->closeAllForms();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (gdbTemp.isOpen()) gdbTemp.Close();
    }

    // The screen the Data menu item opens.
    QWidget* openFromMenu(const QString& menuItem, const QString& form) {
        main->menuItem(menuItem)->trigger();
        QApplication::processEvents();
        return main->findForm(form);
    }
    // Double-clicks the tree's node; how many windows of the form are open afterwards.
    int openFromTree(const QString& node, const QString& form) {
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == node) item = *it;
        if (!item) return -1;
        main->TView1->scrollToItem(item);
        QTest::mouseDClick(main->TView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                           main->TView1->visualItemRect(item).center());
        QApplication::processEvents();
        int open = 0;
        for (QWidget* w : main->openForms()) open += w->objectName() == form;
        return open;
    }

    ScopedProgramState state;
    MeetFixture meet;
    ScriptedMsgBox boxes;
    std::unique_ptr<frmMain> main;
};
