#pragma once
// A fresh program folder, scripted message boxes and a main window built on them.
#include <gtest/gtest.h>

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QPointer>
#include <QTest>
#include <memory>

#include "common/Cp932.h"
#include "shell/AppGlobals.h"
#include "shell/frmMain.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

class ShellFixture : public ::testing::Test {
protected:
    void TearDown() override {
        if (main) {
            delete main.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Writes ReviVor5.ini of the program folder (lines joined with CR LF, CP932).
    void writeIni(const QStringList& lines) {
        QFile f(folder.file(QStringLiteral("ReviVor5.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    QString readIni() {
        QFile f(folder.file(QStringLiteral("ReviVor5.ini")));
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return cp932::decode(f.readAll());
    }

    frmMain* startMain() {
        main = new frmMain;
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main));
        return main;
    }

    // The state after a meet was opened from the meet list.
    void enterMeetState() {
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
    }

    // The tree node of a key ("DataInit"), and a double click on it as the mouse gives it.
    QTreeWidgetItem* node(const QString& key) {
        for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    }
    void doubleClickNode(const QString& key) {
        QTreeWidgetItem* item = node(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        QWidget* viewport = main->TView1->viewport();
        const QPointF at = main->TView1->visualItemRect(item).center();
        const QPointF global = viewport->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
    }

    QStringList openFormNames() const {
        QStringList names;
        for (QWidget* w : main->openForms()) names << w->objectName();
        return names;
    }

    // Closes the main window answering the exit question.
    bool closeMain(int answer) {
        boxes.answer(answer);
        return main->close();
    }

    ScopedProgramState state;  // start-up registers the program's screens and reports
    TempProgramFolder folder;
    ScriptedMsgBox boxes;
    QPointer<frmMain> main;
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
