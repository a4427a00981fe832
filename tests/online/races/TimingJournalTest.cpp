// The receive journal with the meet's proof of a save: the intake's save writes the
// journal's identity of its records into the meet, the journal marks them done after the
// commit, and a terminal started again after a crash between the two takes as done what
// the meet holds, and nothing else.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>

#include <memory>

#include "common/MeetSchema.h"
#include "common/SchemaSql.h"
#include "online/intake/IntakeHeat.h"
#include "online/races/TimingJournal.h"
#include "online/link/TimingRecord.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "meet/WriteMarks.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

const QString kStamp = QStringLiteral("yyyy/MM/dd HH:mm:ss.zzz");

// A record of the queue: STX, the 14 characters and ETX.
QString record(char box, char place, const char* time8, char kind) {
    return QStringLiteral("\x02  %1%2 %3%4\x03").arg(QChar(box)).arg(QChar(place)).arg(QString::fromLatin1(time8)).arg(QChar(kind));
}

QList<qint64> idsOf(const QList<TimingJournal::Entry>& entries) {
    QList<qint64> ids;
    for (const TimingJournal::Entry& e : entries) ids << e.id;
    return ids;
}

class TimingJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.touchPadPool(8);
        meet.addEvent({.uid = 1, .eventNumber = 1, .distance = QStringLiteral(" 100m"), .heats = 1});
        for (int lane = 1; lane <= 8; ++lane)
            meet.addSwimmer({.number = 100 + lane}).addLane({.uid = 1, .heat = 1, .lane = lane, .swimmer = 100 + lane});
    }

    std::unique_ptr<IntakeHeat> loaded() {
        auto h = std::make_unique<IntakeHeat>(owner);
        EXPECT_EQ(h->load(1, 1).result, IntakeHeat::Load::Loaded);
        return h;
    }

    // The meet's proof of saved records: (journal, number, receive time) as stored.
    QStringList savedInMeet() {
        QStringList rows;
        if (!gdbMain.TableExists(schema::kSavedReceiptsTable)) return rows;
        for (Recordset rs = gdbMain.OpenRecordset(
                 QStringLiteral("SELECT 受信記録ファイル, 番号, 受信日時 FROM 保存済受信記録 ORDER BY 番号"), dbOpenSnapshot);
             !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1 %2 %3").arg(rs.Fields(0).Value().toString()).arg(rs.Fields(1).Value().toLongLong())
                        .arg(rs.Fields(2).Value().toString());
        return rows;
    }
    QString savedRow(const TimingJournal& journal, const TimingJournal::Entry& e) {
        return QStringLiteral("%1 %2 %3").arg(journal.identity()).arg(e.id).arg(e.received.toString(kStamp));
    }
    QString goalOf(int lane) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT ゴール FROM 記録マスター WHERE UID = 1 AND 組 = 1 AND 水路 = ?"), {lane}, dbOpenSnapshot);
        return rs.Fields(0).Value().toString();
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    WriteMarkOwner owner;
};

// The crash between the meet's commit and the journal's word: the meet holds the goal as
// saved, the journal still has it waiting. Started again, the journal takes it as done;
// the lap that was never saved waits as before, and a later save of it clears the proof.
TEST_F(TimingJournalTest, ARecordTheMeetHoldsAsSavedIsDoneAfterACrashBeforeTheJournalMarkedIt) {
    const QString lap = record('4', '1', "   30.00", 'L');
    const QString goal = record('3', '1', " 1:02.34", 'G');
    qint64 lapId = 0;
    qint64 goalId = 0;
    {
        TimingJournal journal;
        ASSERT_TRUE(journal.isOpen()) << journal.problem().toStdString();
        lapId = journal.add(lap);
        goalId = journal.add(goal);
        auto h = loaded();
        h->apply(parseTimingRecord(goal), goalId);
        // The save as the intake makes it, cut off after its commit.
        JournalInSave inSave(&journal, gdbMain);
        Transaction tx(gwsMain);
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:02.34' WHERE UID = 1 AND 組 = 1 AND 水路 = 3"));
        inSave.markSaved({goalId});
        tx.Commit();
        EXPECT_EQ(idsOf(journal.waiting()), (QList<qint64>{lapId, goalId}));
    }
    TimingJournal again;
    ASSERT_TRUE(again.isOpen());
    again.doneWhereSaved(gdbMain);
    EXPECT_EQ(idsOf(again.waiting()), QList<qint64>{lapId});
    const QList<TimingJournal::Entry> all = again.all();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].state, TimingJournal::kDone);
    EXPECT_EQ(savedInMeet(), QStringList{savedRow(again, all[1])});
    // The lap is applied and saved now: the goal's proof goes, the lap's stays until the next save.
    auto h = loaded();
    h->apply(parseTimingRecord(lap), lapId);
    ASSERT_EQ(h->save(4, &again).result, IntakeHeat::Save::Saved);
    EXPECT_TRUE(again.waiting().isEmpty());
    EXPECT_EQ(savedInMeet(), QStringList{savedRow(again, again.all()[0])});
    EXPECT_EQ(goalOf(3), QStringLiteral(" 1:02.34"));
}

// A waiting record is done only by its own proof: the same number of another journal
// (another terminal, or this folder's journal made anew) or of another day is not it.
TEST_F(TimingJournalTest, OnlyTheRecordsOwnJournalNumberAndTimeMakeItSaved) {
    TimingJournal journal;
    ASSERT_TRUE(journal.isOpen());
    const qint64 a = journal.add(record('1', '1', " 1:01.00", 'G'));
    const qint64 b = journal.add(record('2', '1', " 1:02.00", 'G'));
    const qint64 c = journal.add(record('3', '1', " 1:03.00", 'G'));
    const QList<TimingJournal::Entry> entries = journal.all();
    gdbMain.CreateTable(schema::tableDef(*schema::findTable(schema::kSavedReceiptsTable)));
    auto prove = [](const QString& identity, qint64 id, const QString& stamp) {
        gdbMain.Execute(QStringLiteral("INSERT INTO 保存済受信記録 (受信記録ファイル, 番号, 受信日時) VALUES (?, ?, ?)"),
                        {identity, id, stamp});
    };
    prove(QStringLiteral("{00000000-0000-0000-0000-000000000001}"), a, entries[0].received.toString(kStamp));
    prove(journal.identity(), b, entries[1].received.addDays(-1).toString(kStamp));
    prove(journal.identity(), c, entries[2].received.toString(kStamp));
    journal.doneWhereSaved(gdbMain);
    EXPECT_EQ(idsOf(journal.waiting()), (QList<qint64>{a, b}));
}

// Each save leaves the meet the proof of its own records only: the rows of the records
// the journal marked done after an earlier save go in the next save's transaction. The
// table is made by the first save that needs it.
TEST_F(TimingJournalTest, TheMeetKeepsTheProofOfTheLastSaveOnly) {
    TimingJournal journal;
    ASSERT_TRUE(journal.isOpen());
    EXPECT_FALSE(gdbMain.TableExists(schema::kSavedReceiptsTable));
    auto h = loaded();
    for (int lane = 1; lane <= 8; ++lane) {
        const QString lap = record(char('0' + lane), '1', "   30.00", 'L');
        const QString goal = record(char('0' + lane), char('0' + lane), " 1:01.00", 'G');
        const qint64 lapId = journal.add(lap);
        const qint64 goalId = journal.add(goal);
        h->apply(parseTimingRecord(lap), lapId);
        h->apply(parseTimingRecord(goal), goalId);
        ASSERT_EQ(h->save(lane, &journal).result, IntakeHeat::Save::Saved);
        QStringList want;
        for (const TimingJournal::Entry& e : journal.all())
            if (e.id == lapId || e.id == goalId) want << savedRow(journal, e);
        EXPECT_EQ(savedInMeet(), want) << "lane " << lane;
    }
    EXPECT_TRUE(journal.waiting().isEmpty());
    EXPECT_EQ(journal.all().size(), 16);
}

// The journal's word after a save is on disk before the save returns: the next save
// takes the proof of those records out of the meet and leaves its own.
TEST_F(TimingJournalTest, TheNextSaveTakesOutTheProofOfRecordsTheJournalHasMarkedDone) {
    TimingJournal journal;
    ASSERT_TRUE(journal.isOpen());
    const QString goal3 = record('3', '1', " 1:01.00", 'G');
    const QString goal4 = record('4', '2', " 1:02.00", 'G');
    const qint64 id3 = journal.add(goal3);
    const qint64 id4 = journal.add(goal4);
    auto h = loaded();
    h->apply(parseTimingRecord(goal3), id3);
    h->apply(parseTimingRecord(goal4), id4);
    ASSERT_EQ(h->save(3, &journal).result, IntakeHeat::Save::Saved);
    EXPECT_EQ(savedInMeet(), QStringList{savedRow(journal, journal.all()[0])});
    ASSERT_EQ(h->save(4, &journal).result, IntakeHeat::Save::Saved);
    EXPECT_TRUE(journal.waiting().isEmpty());
    EXPECT_EQ(savedInMeet(), QStringList{savedRow(journal, journal.all()[1])});
    const QString lap = record('5', '1', "   30.00", 'L');
    const qint64 lapId = journal.add(lap);
    h->apply(parseTimingRecord(lap), lapId);
    ASSERT_EQ(h->save(5, &journal).result, IntakeHeat::Save::Saved);
    EXPECT_EQ(savedInMeet(), QStringList{savedRow(journal, journal.all()[2])});
}

// A save that fails writes no proof: its records wait, and its lane stays unsaved.
TEST_F(TimingJournalTest, ASaveThatFailsLeavesItsRecordsWaiting) {
    TimingJournal journal;
    ASSERT_TRUE(journal.isOpen());
    const qint64 goalId = journal.add(record('3', '1', " 1:02.34", 'G'));
    auto h = loaded();
    h->apply(parseTimingRecord(record('3', '1', " 1:02.34", 'G')), goalId);
    // Another terminal holds the meet's write lock past the busy wait.
    Workspace ws;
    Database other = ws.OpenDatabase(meet.path());
    other.Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    Transaction held(ws);
    other.Execute(QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1"));
    gdbMain.Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    EXPECT_EQ(h->save(3, &journal).result, IntakeHeat::Save::Failed);
    held.Rollback();
    EXPECT_EQ(idsOf(journal.waiting()), QList<qint64>{goalId});
    EXPECT_TRUE(savedInMeet().isEmpty());
    EXPECT_TRUE(h->changed());
}

// A journal written by the earlier version (its one table, a rollback journal) keeps
// working: what waits in it comes back, and it gets an identity that stays.
TEST_F(TimingJournalTest, AJournalOfTheEarlierVersionKeepsItsRecords) {
    const QString path = TimingJournal::defaultPath();
    const QString today = QDateTime::currentDateTime().toString(kStamp);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        const QByteArray script =
            QStringLiteral("PRAGMA journal_mode = PERSIST;"
                           "CREATE TABLE 受信記録 (番号 INTEGER PRIMARY KEY, 受信日時 TEXT NOT NULL,"
                           " 記録 TEXT NOT NULL, 状態 INTEGER NOT NULL DEFAULT 0, 理由 TEXT);"
                           "INSERT INTO 受信記録 VALUES (1, '%1', 'done', 3, NULL);"
                           "INSERT INTO 受信記録 VALUES (2, '%1', 'waits', 0, NULL);"
                           "INSERT INTO 受信記録 VALUES (3, '%1', 'aside', 2, 'タイムエラー');")
                .arg(today)
                .toUtf8();
        ASSERT_EQ(sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    QString identity;
    {
        TimingJournal journal;
        ASSERT_TRUE(journal.isOpen()) << journal.problem().toStdString();
        identity = journal.identity();
        EXPECT_FALSE(identity.isEmpty());
        ASSERT_EQ(journal.waiting().size(), 1);
        EXPECT_EQ(journal.waiting()[0].text, QStringLiteral("waits"));
        EXPECT_FALSE(journal.waiting()[0].decision);
        EXPECT_EQ(journal.setAsideOn(QDate::currentDate()).size(), 1);
        EXPECT_EQ(journal.add(QStringLiteral("new")), 4);
        EXPECT_TRUE(journal.done({2}));
    }
    TimingJournal again;
    ASSERT_TRUE(again.isOpen());
    EXPECT_EQ(again.identity(), identity);
    ASSERT_EQ(again.waiting().size(), 1);
    EXPECT_EQ(again.waiting()[0].text, QStringLiteral("new"));
}

// What the operator decided about a record, with what it named, and what each race wrote
// into its heat's cells, are on disk: a journal opened again (the program started again
// after a crash) gives them back, each decision with its record, the last word standing.
// A journal of the version before keeps its records, without a decision.
TEST_F(TimingJournalTest, DecisionsAndWhatARaceWroteOutliveTheProgram) {
    const RecordDecision keepStored{RecordDecision::KeepStored, RaceHeat{1, 1}, {3, 4, QStringLiteral(" 1:01.11"), QStringLiteral("   59.00")}};
    const RecordDecision yes{RecordDecision::Yes, RaceHeat{1, 2}, {5, 2, QStringLiteral("   30.12"), QStringLiteral("   30.50")}};
    const RecordDecision keepTyped{RecordDecision::KeepTyped, RaceHeat{1, 1}, {4, 2, QStringLiteral("   30.00"), QStringLiteral("   30.12")}};
    {
        TimingJournal journal;
        ASSERT_TRUE(journal.isOpen()) << journal.problem().toStdString();
        TimingRaces::Race race{1, true, {QStringLiteral("meet"), RaceHeat{1, 1}}, QStringLiteral("春季大会")};
        const qint64 a = journal.add(record('3', '1', "   59.00", 'G'), QDateTime::currentDateTime(), &race);
        const qint64 b = journal.add(record('5', '1', "   30.50", 'L'), QDateTime::currentDateTime(), &race);
        const qint64 c = journal.add(record('4', '1', "   30.12", 'L'), QDateTime::currentDateTime(), &race);
        EXPECT_TRUE(journal.decide(a, keepTyped));
        EXPECT_TRUE(journal.decide(a, keepStored));  // the last word stands
        EXPECT_TRUE(journal.decide(b, yes));
        EXPECT_TRUE(journal.decide(c, keepTyped));
        EXPECT_TRUE(journal.noteWritten({1, RaceHeat{1, 1}, 4, 4, QStringLiteral("   59.50")}));
        EXPECT_TRUE(journal.noteWritten({1, RaceHeat{1, 1}, 4, 4, QStringLiteral("   59.40")}));
        EXPECT_TRUE(journal.noteWritten({1, RaceHeat{1, 1}, 5, 4, QStringLiteral("   59.60")}));
    }
    TimingJournal again;
    ASSERT_TRUE(again.isOpen());
    const QList<TimingJournal::Entry> waits = again.waiting();
    ASSERT_EQ(waits.size(), 3);
    EXPECT_EQ(waits[0].decision, keepStored);
    EXPECT_EQ(waits[1].decision, yes);
    EXPECT_EQ(waits[2].decision, keepTyped);
    TimingRaces races;
    races.restore(again.races(), again.written());
    EXPECT_EQ(races.wrote(1, RaceHeat{1, 1}, 4, 4), QStringLiteral("   59.40"));
    EXPECT_EQ(races.wrote(1, RaceHeat{1, 1}, 5, 4), QStringLiteral("   59.60"));
    EXPECT_FALSE(races.wrote(1, RaceHeat{1, 2}, 4, 4).has_value());
    EXPECT_TRUE(races.wroteAny(1));
}

}  // namespace
