// What the operator decides about a received record (a No to a time stored, a No to a
// time typed) holds for what it named and nothing more, and lives on disk with the record:
// tried over the link with the simulated unit, the program started as a person starts it,
// another terminal on the meet file, and the program started again.
#include <QTest>
#include <QTreeWidget>

#include "online/IntakeScreenFixture.h"
#include "online/races/TimingJournal.h"
#include "online/screens/frmKSetPT.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

namespace {

QString lapText(std::initializer_list<std::pair<int, const char*>> times) {
    QString text(180, u' ');
    for (const auto& [slot, time] : times) text.replace((slot - 1) * 9, 8, QString::fromLatin1(time));
    return text;
}

QString storedOver(int eventNo, int lane, const char* cell, const char* held, const char* received) {
    return QStringLiteral("競技No.%1 1組の次のタイムは受信データと異なります。\r\n%2水路 %3 %4 → %5\r\n受信データで書き換えますか？")
        .arg(eventNo)
        .arg(lane)
        .arg(QString::fromUtf8(cell), QString::fromLatin1(held), QString::fromLatin1(received));
}

class IntakeDecisionsTest : public IntakeScreenFixture {
protected:
    void storeElsewhere(int uid, int heat, int lane, const QString& column, const QVariant& value) {
        Workspace ws;
        Database terminal = meet->openSecondTerminal(ws);
        terminal.Execute(QStringLiteral("UPDATE 記録マスター SET %1 = ? WHERE UID = ? AND 組 = ? AND 水路 = ?").arg(column),
                         {value, uid, heat, lane});
        terminal.Close();
    }
    QString text(int uid, int heat, int lane, const char* column) {
        return stored(uid, heat, lane, QString::fromUtf8(column)).toString();
    }
    void closeIntake(frmKSetOnline* s) {
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    }
    // The program ends and is started again, as a person starts it: the main window, then
    // the meet.
    void restart() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (frmKSetOnline* screen : main->findChildren<frmKSetOnline*>()) delete screen;
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        received = 0;
        start();
    }
    // How many rows of TBXﾃﾞｰﾀ list a record of `time` set aside for `reason`.
    static int listed(const QString& time, const QString& reason) {
        const ScriptedMsgBox quiet;  // a day without a timing log says so
        frmKSetPT viewer;
        int rows = 0;
        for (int r = 0; r < viewer.lstPT->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* row = viewer.lstPT->topLevelItem(r);
            rows += row->text(3) == time && row->text(6) == reason;
        }
        return rows;
    }
};

// 200 m, lane 5: another terminal stores the 50 m lap 30.50 after the load; the unit's
// 31.00 is asked about, naming both times; No keeps 30.50. The lane's later laps and goal
// go in without a word, each into its own cell, and the lane is saved with its goal:
// nothing waits, and TBXﾃﾞｰﾀ lists the declined lap once, set aside for the stored time.
TEST_F(IntakeDecisionsTest, AfterANoTheLanesLaterRecordsGoIn) {
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset});
    storeElsewhere(2, 1, 5, QStringLiteral("ラップ１"), lapText({{2, "   30.50"}}));
    boxes.clear();
    boxes.answer(vbNo);
    unit.queueRecord(record('5', '1', "   31.00", 'L'));
    ASSERT_SOON(!boxes.shown().empty());
    EXPECT_EQ(boxes.prompts(), QStringList{storedOver(3, 5, "50m", "30.50", "31.00")});
    EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion + vbDefaultButton2);

    feed({record('5', '1', " 1:04.00", 'L'), record('5', '1', " 1:37.00", 'L'), record('5', '1', " 2:10.00", 'G')});
    ASSERT_SOON(!s->changed());
    EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(text(2, 1, 5, "ラップ１"),
              lapText({{2, "   30.50"}, {4, " 1:04.00"}, {6, " 1:37.00"}, {8, " 2:10.00"}}));
    EXPECT_EQ(text(2, 1, 5, "ゴール"), QStringLiteral(" 2:10.00"));
    EXPECT_EQ(s->vasOnlineLap->text(4, 5), QStringLiteral("   30.50"));
    EXPECT_TRUE(OnlineBar::of(main)->records().openJournal()->waiting().isEmpty());
    EXPECT_EQ(listed(QStringLiteral("   31.00"), QStringLiteral("保存タイム優先")), 1);
}

// 100 m, lane 3: the operator types the 50 m lap 30.00; the unit's 30.12 is asked about;
// No keeps what was typed. The intake is closed with No to saving: the typed time is gone,
// and the decision with it. Opened again on the heat, the lap goes into the empty cell
// without a word, as it does after the program was ended and started again.
TEST_F(IntakeDecisionsTest, AKeptTypedTimeGoneUnsavedLeavesItsRecordToBeTaken) {
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "the program started again" : "the intake opened again");
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ラップ１ = NULL, LapCount = 0 WHERE UID = 1 AND 組 = 1"));
        frmKSetOnline* s = openCorrecting(1, 1);
        ASSERT_NE(s, nullptr);
        feed({kTimerReset});
        typeLap(s, 4, 3, QStringLiteral("30.00"));
        boxes.clear();
        boxes.answer(vbNo);
        unit.queueRecord(record('3', '1', "   30.12", 'L'));
        ASSERT_SOON(!boxes.shown().empty() && waiting() == 0);
        EXPECT_EQ(boxes.prompts(),
                  QStringList{QStringLiteral("3水路の入力タイム 30.00 と受信データのタイム 30.12 が異なります。\r\n"
                                             "受信データを取り込みますか？")});
        EXPECT_EQ(s->vasOnlineLap->text(4, 3), QStringLiteral("   30.00"));
        boxes.answer(vbNo);  // 内容が変更されています。保存しますか？
        closeIntake(s);
        EXPECT_TRUE(text(1, 1, 3, "ラップ１").trimmed().isEmpty());
        if (restarted) restart();

        boxes.clear();
        s = open(1, 1);
        ASSERT_NE(s, nullptr);
        ASSERT_SOON(waiting() == 0 && s->vasOnlineLap->text(4, 3) == QStringLiteral("   30.12"));
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        // Saved, it is a record taken like any other: done, not listed as set aside.
        boxes.answer(vbYes);
        closeIntake(s);
        EXPECT_EQ(text(1, 1, 3, "ラップ１").mid(9, 9), QStringLiteral("   30.12 "));
        EXPECT_EQ(listed(QStringLiteral("   30.12"), QStringLiteral("入力タイム優先")), 0);
        const QList<TimingJournal::Entry> all = OnlineBar::of(main)->records().openJournal()->all();
        ASSERT_FALSE(all.isEmpty());
        EXPECT_EQ(all.last().state, TimingJournal::kDone);
        boxes.clear();
        OnlineBar::of(main)->records().clear();
    }
}

// Race 1: lanes 4 and 5 of 1-1 taken, lane 3's goal over its stored time declined. The
// program is started again: 1-1 asks nothing about lane 3, and 1-2 shown next is never
// offered the race's declined goal. The questions that write into another heat or over a
// stored time have No as their default button.
TEST_F(IntakeDecisionsTest, AfterARestartADeclinedRecordIsNotAskedAgainNorOfferedToAnotherHeat) {
    meet->addSwimmer({.number = 103}).addLane({.uid = 1, .heat = 1, .lane = 5, .swimmer = 103});
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:01.11' WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    boxes.answer(vbNo);
    feed({kTimerReset});
    unit.queueRecord(record('3', '1', "   59.00", 'G'));
    ASSERT_SOON(!boxes.shown().empty());
    EXPECT_EQ(boxes.prompts(), QStringList{storedOver(1, 3, "ゴール", "1:01.11", "59.00")});
    EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion + vbDefaultButton2);
    unit.queueRecord(record('4', '2', "   59.50", 'G'));
    unit.queueRecord(record('5', '3', "   59.60", 'G'));
    ASSERT_SOON(text(1, 1, 4, "ゴール") == QStringLiteral("   59.50") && text(1, 1, 5, "ゴール") == QStringLiteral("   59.60") &&
                !s->changed());
    closeIntake(s);

    restart();
    boxes.clear();
    s = open(1, 1);
    ASSERT_NE(s, nullptr);
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(text(1, 2, 3, "ゴール").trimmed().isEmpty());
    EXPECT_EQ(text(1, 1, 3, "ゴール"), QStringLiteral(" 1:01.11"));
    // Its race went into its heat: the declined goal is set aside, waiting for nothing.
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(listed(QStringLiteral("   59.00"), QStringLiteral("保存タイム優先")), 1);
}

// The question whether to take another heat's race into the heat shown has No as its
// default: a stray Enter leaves the race where it belongs.
TEST_F(IntakeDecisionsTest, TakingAnotherHeatsRaceIsAskedWithNoAsItsDefault) {
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('4', '1', "   58.10", 'G')});
    QTest::keyClick(s, Qt::Key_F9);
    ASSERT_EQ(s->heat().heat(), 2);
    boxes.clear();
    boxes.answer(vbNo);
    s->timGetList->stop();
    unit.queueRecord(record('3', '2', "   58.20", 'G'));
    ASSERT_SOON(received == 3);
    s->timGetList->start();
    ASSERT_SOON(!boxes.shown().empty());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("競技No.1 1組の受信データが1件あります。\r\nこの組に取り込みますか？")});
    EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion + vbDefaultButton2);
}

}  // namespace
