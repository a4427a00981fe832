// The intake writes what it changed and nothing more, tried over the link: the simulated
// unit on a pseudo-terminal, the program started as a person starts it, and another
// terminal (a connection of its own to the meet file) writing the same lanes. A goal
// stored apart from its lap text is one value with it; the cells this screen or its race
// wrote stay its changes whatever another writer stored in the other cells of the same
// column; and the save's question about another writer names the heat and, for each
// time, what is stored and what this screen would write.
#include <QTest>

#include "common/IniFile.h"

#include "online/IntakeScreenFixture.h"
#include "online/races/TimingJournal.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

namespace {

// A lap text of 180 characters holding `times` at their 25 m slots.
QString lapText(std::initializer_list<std::pair<int, const char*>> times) {
    QString text(180, u' ');
    for (const auto& [slot, time] : times) text.replace((slot - 1) * 9, 8, QString::fromLatin1(time));
    return text;
}

class IntakeWritesTest : public IntakeScreenFixture {
protected:
    // Another terminal stores values into a lane's row.
    void storeElsewhere(int uid, int heat, int lane, const QVariantMap& values) {
        Workspace ws;
        Database terminal = meet->openSecondTerminal(ws);
        for (auto it = values.begin(); it != values.end(); ++it)
            terminal.Execute(QStringLiteral("UPDATE 記録マスター SET %1 = ? WHERE UID = ? AND 組 = ? AND 水路 = ?").arg(it.key()),
                             {it.value(), uid, heat, lane});
        terminal.Close();
    }
    QString text(int uid, int heat, int lane, const char* column) {
        return stored(uid, heat, lane, QString::fromUtf8(column)).toString();
    }
    // The unit sends a record that asks: the questions shown, answered `answer`.
    QStringList askedOn(const QByteArray& fourteen, int answer) {
        boxes.clear();
        boxes.answer(answer);
        unit.queueRecord(fourteen);
        if (!waitFor([&] { return !boxes.shown().empty(); })) return {};
        waitFor([] { return false; }, 100);
        return boxes.prompts();
    }
    // The records of the journal that wait, by their times.
    QStringList waitingTimes() {
        QStringList times;
        for (const TimingJournal::Entry& e : OnlineBar::of(main)->records().openJournal()->waiting())
            times << parseTimingRecord(e.text).timeField.mid(2).trimmed();
        return times;
    }
};

// 100 m, lane 3 stored with its goal 1:01.50 and no lap text (as the old system's set
// brings goals back, and as any writer of the goal column alone leaves it). The operator
// corrects the lane's 50 m lap, or its reaction, and saves (F5): the goal is kept, as
// stored, and nothing is asked. The lap grid shows the goal as the lane's one goal.
TEST_F(IntakeWritesTest, AGoalStoredApartFromItsLapsIsKeptWhenTheLaneIsSaved) {
    struct Case {
        const char* name;
        int col;
        const char* typed;
        const char* column;
        int from;  // where the typed time is stored in the column
        const char* storedAs;
    };
    const Case cases[] = {
        {"a lap", 4, "30.10", "ラップ１", 9, "   30.10 "},
        {"a reaction", frmKSetOnline::kReaction, "0.71", "リアクション", 0, " 0.71"},
    };
    funINIWrite(QStringLiteral("PrintSetting"), QStringLiteral("REACTION"), QStringLiteral("1"));  // reaction shown
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:01.50', ラップ１ = NULL, リアクション = NULL,"
                                       " LapCount = 0 WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
        frmKSetOnline* s = openCorrecting(1, 1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:01.50"));
        EXPECT_EQ(s->vasOnlineLap->text(6, 3), QStringLiteral(" 1:01.50"));
        boxes.clear();
        typeLap(s, c.col, 3, QString::fromLatin1(c.typed));
        QTest::keyClick(s, Qt::Key_F5);
        EXPECT_FALSE(s->changed());
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(text(1, 1, 3, "ゴール"), QStringLiteral(" 1:01.50"));
        EXPECT_EQ(text(1, 1, 3, c.column).mid(c.from, 9), QString::fromUtf8(c.storedAs));
        EXPECT_EQ(shown(s, 3, frmKSetOnline::kTime), QStringLiteral(" 1:01.50"));
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// 200 m, lane 5: the race's 50, 100 and 150 m laps are taken (not saved); another
// terminal stores the goal 2:10.00. The unit's 2:11.00 is asked about, naming the heat,
// the lane and both times; No. The lane shows the goal stored, and the save (F5) keeps
// it: the laps go in beside it.
TEST_F(IntakeWritesTest, AGoalTheOperatorKeptOverTheUnitsIsNotBlankedByTheSave) {
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('5', '1', "   31.00", 'L'), record('5', '1', " 1:04.00", 'L'),
          record('5', '1', " 1:37.00", 'L')});
    ASSERT_TRUE(s->changed());
    storeElsewhere(2, 1, 5, {{QStringLiteral("ゴール"), QStringLiteral(" 2:10.00")}});
    EXPECT_EQ(askedOn(record('5', '1', " 2:11.00", 'G'), vbNo), QStringList{QStringLiteral("競技No.3 1組の次のタイムは受信データと異なります。\r\n"
                                                          "5水路 ゴール 2:10.00 → 2:11.00\r\n受信データで書き換えますか？")});
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kTime), QStringLiteral(" 2:10.00"));
    EXPECT_EQ(s->vasOnlineLap->text(10, 5), QStringLiteral(" 2:10.00"));

    QTest::keyClick(s, Qt::Key_F5);
    EXPECT_FALSE(s->changed());
    EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(text(2, 1, 5, "ゴール"), QStringLiteral(" 2:10.00"));
    EXPECT_EQ(text(2, 1, 5, "ラップ１"), lapText({{2, "   31.00"}, {4, " 1:04.00"}, {6, " 1:37.00"}}));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kTime), QStringLiteral(" 2:10.00"));
}

// 200 m, lane 5: the race's 50 and 100 m laps taken, not saved; another terminal stores
// the lap text holding only the 150 m 1:35.00. The unit's 150 m is asked about; No. The
// save writes the race's laps beside the other terminal's: the lap text holds all three,
// and the journal holds the two laps' records done, the 150 m's not saved.
TEST_F(IntakeWritesTest, TheIntakesOwnLapsStayBesideALapAnotherTerminalStored) {
    frmKSetOnline* s = open(3, 1);
    ASSERT_NE(s, nullptr);
    feed({kTimerReset, record('5', '1', "   31.00", 'L'), record('5', '1', " 1:04.00", 'L')});
    storeElsewhere(2, 1, 5, {{QStringLiteral("ラップ１"), lapText({{6, " 1:35.00"}})}});
    EXPECT_EQ(askedOn(record('5', '1', " 1:35.50", 'L'), vbNo), QStringList{QStringLiteral("競技No.3 1組の次のタイムは受信データと異なります。\r\n"
                                                          "5水路 150m 1:35.00 → 1:35.50\r\n受信データで書き換えますか？")});
    EXPECT_EQ(s->vasOnlineLap->text(8, 5), QStringLiteral(" 1:35.00"));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kDistance), QStringLiteral("150m"));
    EXPECT_EQ(shown(s, 5, frmKSetOnline::kTime), QStringLiteral(" 1:35.00"));

    QTest::keyClick(s, Qt::Key_F5);
    EXPECT_FALSE(s->changed());
    EXPECT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(text(2, 1, 5, "ラップ１"), lapText({{2, "   31.00"}, {4, " 1:04.00"}, {6, " 1:35.00"}}));
    EXPECT_FALSE(waitingTimes().contains(QStringLiteral("31.00")));
    EXPECT_FALSE(waitingTimes().contains(QStringLiteral("1:04.00")));

    // The race's goal goes in without a word, after the laps.
    boxes.clear();
    feed({record('5', '1', " 2:08.00", 'G')});
    ASSERT_SOON(!s->changed());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(text(2, 1, 5, "ゴール"), QStringLiteral(" 2:08.00"));
    EXPECT_EQ(text(2, 1, 5, "ラップ１"),
              lapText({{2, "   31.00"}, {4, " 1:04.00"}, {6, " 1:35.00"}, {8, " 2:08.00"}}));
}

// The save's question about another writer's change names the heat and, for each time,
// the time stored and the time this screen would write; the other fields by name. No
// writes nothing.
TEST_F(IntakeWritesTest, TheSavesQuestionNamesTheHeatAndBothTimes) {
    struct Case {
        const char* name;
        QVariantMap elsewhere;
        const char* line;
    };
    const Case cases[] = {
        {"a goal", {{QStringLiteral("ゴール"), QStringLiteral(" 1:09.99")}}, "3水路 ゴール 1:09.99 → 1:05.00"},
        {"a lap", {{QStringLiteral("ラップ１"), lapText({{2, "   31.90"}})}}, "3水路 50m 31.90 → （空欄）"},
        {"a goal with its lap, as the heat editor stores it",
         {{QStringLiteral("ゴール"), QStringLiteral(" 1:09.99")}, {QStringLiteral("ラップ１"), lapText({{4, " 1:09.99"}})}},
         "3水路 ゴール 1:09.99 → 1:05.00"},
        {"a status",
         {{QStringLiteral("事由入力ステータス"), 2}, {QStringLiteral("棄権印刷マーク"), QStringLiteral("失格")}},
         "3水路（棄権印刷マーク・事由入力ステータス）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = NULL, ラップ１ = NULL, 事由入力ステータス = 0,"
                                       " 棄権印刷マーク = NULL WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
        frmKSetOnline* s = openCorrecting(1, 1);
        ASSERT_NE(s, nullptr);
        typeLap(s, 6, 3, QStringLiteral("1:05.00"));
        storeElsewhere(1, 1, 3, c.elsewhere);
        boxes.clear();
        boxes.answer(vbNo);
        QTest::keyClick(s, Qt::Key_F6);
        EXPECT_EQ(boxes.prompts().join(u'|').toStdString(),
                  (QStringLiteral("競技No.1 1組の次の水路は、この画面に読み込んだ後に他の処理で変更されています。\r\n") +
                              QString::fromUtf8(c.line) +
                              QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？"))
                      .toStdString());
        EXPECT_EQ(boxes.last().style, vbYesNo + vbExclamation + vbDefaultButton2);
        EXPECT_TRUE(s->changed());
        EXPECT_NE(text(1, 1, 3, "ゴール"), QStringLiteral(" 1:05.00"));
        boxes.answer(vbNo);
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The record marks a goal is saved with are judged at the save, against the meet record
// as stored then: another terminal lowers the record (1:00.00 to 58.50) while the intake
// shows the heat, and the unit's 58.90 is saved without a mark; raised (58.50 to 1:00.00),
// the same goal is saved 新大会, GR, and its row flashes. The screen shows the marks as
// stored.
TEST_F(IntakeWritesTest, AGoalsRecordMarksAreJudgedAgainstTheRecordsStoredAtTheSave) {
    struct Case {
        const char* name;
        const char* atLoad;
        const char* atSave;
        const char* print;
        const char* board;
    };
    const Case cases[] = {
        {"lowered", "   60.00", "   58.50", "", ""},
        {"raised", "   58.50", " 1:00.00", "新大会", "GR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = NULL, ラップ１ = NULL, 新記録印刷マーク = NULL,"
                                       " 新記録電光マーク = NULL WHERE UID = 1"));
        meetRecord(QStringLiteral(" 100m"), QString::fromLatin1(c.atLoad));
        frmKSetOnline* s = open(1, 1);
        ASSERT_NE(s, nullptr);
        {
            Workspace ws;
            Database terminal = meet->openSecondTerminal(ws);
            terminal.Execute(QStringLiteral("UPDATE 新記録 SET 記録 = ?"), {QString::fromLatin1(c.atSave)});
            terminal.Close();
        }
        feed({kTimerReset, record('3', '1', "   58.90", 'G')});
        ASSERT_SOON(!s->changed());
        const QString print = QString::fromUtf8(c.print), board = QString::fromUtf8(c.board);
        EXPECT_EQ(text(1, 1, 3, "ゴール"), QStringLiteral("   58.90"));
        EXPECT_EQ(text(1, 1, 3, "新記録印刷マーク").trimmed(), print);
        EXPECT_EQ(text(1, 1, 3, "新記録電光マーク").trimmed(), board);
        EXPECT_EQ(shown(s, 3, frmKSetOnline::kPrintMark).trimmed(), print);
        EXPECT_EQ(s->vasOnline->comboIndex(frmKSetOnline::kNewRec, s->funGetLaneRow(3)), print.isEmpty() ? 0 : 1);
        // The row of a new record flashes; one the save found none for does not.
        EXPECT_EQ(s->heat().lane(3).flashing, !print.isEmpty());
        if (!print.isEmpty()) EXPECT_TRUE(s->timFlash->isActive());
        EXPECT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
