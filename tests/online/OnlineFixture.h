#pragma once
// A fresh program folder with its settings file, scripted message boxes, the online
// screens and commands registered (and removed again), and a main window on demand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QFile>
#include <QPointer>
#include <QTest>

#include "common/Cp932.h"
#include "common/IniFile.h"
#include "online/scoreboard/DenkoLines.h"
#include "online/screens/OnlineScreens.h"
#include "platform/scoreboard/SharedTextBlock.h"
#include "shell/AppGlobals.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmMain.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

class OnlineFixture : public ::testing::Test {
protected:
    // First member, so it goes last: puts back what the main window changes.
    ScopedProgramState programState;


protected:
    void SetUp() override { registerOnlineScreens(); }
    void TearDown() override {
        if (main) {
            delete main.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const char* name : {"frmSetOnline", "frmKSetLight", "frmKSetOnline", "frmKSetPT", "subOnlineConnect",
                                 "subOnlineDisconnect", "subOnlineResume", "getProg_List", "funDenkoQuit"})
            ScreenCatalog::unregister(QLatin1String(name));
        gbDenkoUse = false;
        giDenkoHyu = 0;
        gsDenkoVenue.clear();
        scoreboard::setScope(QString());
    }

    // Scoreboard channels and blocks of this test alone.
    static void ownScoreboardScope() {
        static int run = 0;
        scoreboard::setScope(QStringLiteral("t%1x%2").arg(QCoreApplication::applicationPid()).arg(++run));
    }

    // Writes ReviVor5.ini where the program reads it (lines joined with CR LF, CP932).
    void writeIni(const QStringList& lines) {
        QFile f(iniFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    QString ini(const QString& section, const QString& key) {
        QString value;
        funINIRead(section, key, value);
        return value;
    }

    // Runs `act` on the first visible top-level window of type T as soon as one shows
    // (a modal dialog opened by the code under test).
    template <typename T, typename Act>
    static void whenShown(Act act) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* target = qobject_cast<T*>(w);
                if (!target || !target->isVisible()) continue;
                poll->stop();
                poll->deleteLater();
                act(target);
                return;
            }
        });
        poll->start(10);
    }

    frmMain* startMain() {
        main = new frmMain;
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main));
        return main;
    }

    TempProgramFolder folder;
    ScriptedMsgBox boxes;
    QPointer<frmMain> main;
};

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
