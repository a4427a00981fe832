// Write marks between two terminals: two connections to one meet file, each with
// its own workspace and holder, taking turns as the program's gwsMain/gdbMain.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTimer>

#include <functional>
#include <memory>
#include <tuple>

#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "shell/AccessTable.h"
#include "meet/WriteMarks.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"

namespace {

// One simulated terminal: its connection pair and the identity its marks are stored under. The
// three belong together, because a mark taken over one terminal's connection with the other's
// holder would be stored under the wrong owner; as() therefore switches them in one go.
struct Terminal {
    Workspace ws;
    Database db;
    WriteMarkHolder holder;
};

class WriteMarks : public ::testing::Test {
protected:
    // t1 copies the program's own gwsMain and gdbMain, so it must be filled before the first as()
    // call puts another terminal into those globals. The set-up ends with t1 as the current
    // terminal.
    void SetUp() override {
        subAccessTableCreate();
        t1 = {gwsMain, gdbMain, WriteMarkHolder{writeMarkHostKey("t1"), 101, 7001, 0, {}}};
        t2.db = meet.openSecondTerminal(t2.ws);
        t2.holder = WriteMarkHolder{writeMarkHostKey("t2"), 202, 7002, 0, {}};
        setWriteMarkWaitUnit(0.001);
        // Every holder counts as running unless a test says otherwise, so a take that meets a
        // foreign mark is refused without a take-over question.
        setWriteMarkHolderAlive([](const WriteMarkHolder&) { return true; });
        as(t1);
    }
    // The order matters: as(t1) puts the program's own connection back but also installs t1's
    // holder source, so the source can be cleared only after it. The other settings are global too
    // and would carry over into the next test.
    void TearDown() override {
        as(t1);
        setWriteMarkHolderSource({});
        setWriteMarkHolderAlive({});
        setWriteMarkHostName({});
        setWriteMarkWaitUnit(0);
    }
    // Makes the terminal the program's workspace, database and holder.
    void as(Terminal& t) {
        gwsMain = t.ws;
        gdbMain = t.db;
        // The source stays installed after this function returns, so the lambda keeps its own copy
        // of the holder. A later change to t.holder takes effect only at the next as().
        const WriteMarkHolder who = t.holder;
        setWriteMarkHolderSource([who] { return who; });
    }
    // Leaves t as the current terminal. A test that calls DBWrite_Check directly after take(t2,
    // ...) must first switch back with as(t1).
    bool take(Terminal& t, qint16 TB, qint32 uid = 0, qint32 kumi = 0) {
        as(t);
        return DBWrite_Check(TB, true, uid, kumi);
    }
    // The result is also true when the mark is free or belongs to another holder, so a test that
    // wants to know what the release did has to look at row().
    bool release(Terminal& t, qint16 TB, qint32 uid = 0, qint32 kumi = 0) {
        as(t);
        return DBWrite_Check(TB, false, uid, kumi);
    }
    // What the table holds for one mark. The defaults stand for a mark without a row; heldBy needs
    // both the flag and a holder text that parses to the terminal's own holder.
    struct Row {
        int count = 0;
        bool held = false;
        QString holder;
        bool heldBy(const Terminal& t) const { return held && WriteMarkHolder::parse(holder).sameHolder(t.holder); }
    };
    // Reads through t1.db whichever terminal is current, and leaves the globals alone. A mark is
    // found by number, UID and heat together; a mark that belongs to no heat has 0 for the last
    // two. The fields are read only when there is a row, since an empty recordset has no current
    // record.
    Row row(qint16 TB, qint32 uid = 0, qint32 kumi = 0) {
        Recordset rs = t1.db.OpenRecordset("SELECT フラグ, 予備 FROM ACCESS_TABLE WHERE 番号 = ? AND lUID = ? AND 組 = ?",
                                           {TB, uid, kumi}, dbOpenSnapshot);
        Row r;
        r.count = int(rs.RecordCount());
        if (r.count) {
            r.held = rs.value("フラグ").toBool();
            r.holder = vbCStr(rs.value("予備"));
        }
        return r;
    }
    int rowCount() {
        Recordset rs = t1.db.OpenRecordset("SELECT * FROM ACCESS_TABLE", dbOpenSnapshot);
        return int(rs.RecordCount());
    }

    // Declared first and so destroyed last, after both terminals have let go of their connections.
    SmallMeet meet;
    ScriptedMsgBox boxes;
    Terminal t1;
    Terminal t2;
};

TEST_F(WriteMarks, TakenRefusedToTheOtherAndReleased) {
    EXPECT_TRUE(take(t1, 1021));
    Row r = row(1021);
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.heldBy(t1));

    EXPECT_FALSE(take(t2, 1021));
    EXPECT_TRUE(take(t1, 1021));  // the holder may take its own mark again

    EXPECT_TRUE(release(t2, 1021));  // not its mark: nothing happens
    EXPECT_TRUE(row(1021).held);
    EXPECT_FALSE(take(t2, 1021));

    EXPECT_TRUE(release(t1, 1021));
    r = row(1021);
    EXPECT_FALSE(r.held);
    EXPECT_EQ(r.holder, "");
    EXPECT_TRUE(release(t1, 1021));  // a free mark: unchanged
    EXPECT_FALSE(row(1021).held);

    EXPECT_TRUE(take(t2, 1021));
    EXPECT_TRUE(row(1021).heldBy(t2));
    // A release keeps the row and only frees it, so t2 has taken over the row t1 created instead
    // of adding a second one.
    EXPECT_EQ(row(1021).count, 1);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A release of a mark that has no row yet succeeds and stores one with the flag off. That row must
// not stand in the way of the next terminal's first take.
TEST_F(WriteMarks, ReleasingAnUnusedMarkAddsAFreeRow) {
    EXPECT_TRUE(release(t1, 1010));
    const Row r = row(1010);
    EXPECT_EQ(r.count, 1);
    EXPECT_FALSE(r.held);
    EXPECT_TRUE(take(t2, 1010));
}

TEST_F(WriteMarks, HeatMarksAreIndependentAndTakeLargeUids) {
    EXPECT_TRUE(take(t1, 1016));
    EXPECT_TRUE(take(t2, 1016, 40000, 2));  // UID above 32767
    EXPECT_TRUE(take(t2, 1016, 40000, 3));
    EXPECT_FALSE(take(t1, 1016, 40000, 2));
    // The mark without a heat is t1's and refused to t2, although t2 holds two heat marks of the
    // same number: 1016/0/0, 1016/40000/2 and 1016/40000/3 are three separate rows.
    EXPECT_FALSE(take(t2, 1016));
    EXPECT_TRUE(row(1016, 40000, 2).held);
    EXPECT_EQ(rowCount(), 3);
}

// A meet day's heat marks and more: the marks of `heats` heats of event 900, every
// third one held by the second terminal.
void addHeatMarks(Database& db, Workspace& ws, int heats, const WriteMarkHolder& holder) {
    ws.BeginTrans();
    // Twenty heats go to each UID from 900 up: n = 45 gives UID 902, heat 6, held because 45
    // divides by 3. The UIDs 1 to 3 measured below can therefore never meet one of these rows.
    for (int n = 0; n < heats; ++n)
        db.Execute("INSERT INTO ACCESS_TABLE VALUES (1016, ?, ?, ?, ?)",
                   {900 + n / 20, 1 + n % 20, n % 3 == 0, n % 3 == 0 ? QVariant(holder.text()) : QVariant()});
    ws.CommitTrans();
}

// What a take and a release cost in rows read and engine steps, for a mark whose row
// exists and for one seen for the first time, with `others` rows of other marks in the
// table. Each call reads its own row at most, and scans nothing.
struct MarkWork {
    // The work of one call each, as the difference of the connection's counters before and after
    // it.
    DbWork takeExisting, releaseExisting, takeNew, releaseNew;
};

TEST_F(WriteMarks, TheMarkReadsItsOwnRowWhateverTheTableHolds) {
    // Empties the table, fills it with the given number of other marks and measures four calls.
    // Their order counts: the take of UID 1 finds the free row left by the preparation, and the
    // release after it finds the mark just taken.
    auto measure = [&](int others) {
        as(t1);
        EXPECT_TRUE(Access_Table_DELETE());
        addHeatMarks(t1.db, t1.ws, others, t2.holder);
        EXPECT_EQ(rowCount(), others);
        EXPECT_TRUE(take(t1, 1016, 1, 1));  // the row exists from here on
        EXPECT_TRUE(release(t1, 1016, 1, 1));
        MarkWork w;
        auto workOf = [&](bool Flg, qint32 uid) {
            as(t1);
            // Work() keeps counting over the life of the connection, so only the difference
            // belongs to this call. The switch to t1 is made before the first reading.
            const DbWork before = t1.db.Work();
            EXPECT_TRUE(DBWrite_Check(1016, Flg, uid, 1));
            return t1.db.Work() - before;
        };
        w.takeExisting = workOf(true, 1);
        w.releaseExisting = workOf(false, 1);
        // The first take creates the row of UID 2, so the first release needs a UID of its own, 3,
        // to meet a mark without a row.
        w.takeNew = workOf(true, 2);
        w.releaseNew = workOf(false, 3);
        EXPECT_TRUE(row(1016, 2, 1).heldBy(t1));
        EXPECT_EQ(row(1016, 3, 1).count, 1);
        EXPECT_FALSE(row(1016, 3, 1).held);
        // The three additional rows are those of UID 1, 2 and 3.
        EXPECT_EQ(rowCount(), others + 3);
        return w;
    };
    const MarkWork alone = measure(0);
    const MarkWork crowded = measure(3000);
    for (const auto& [name, small, large] :
         {std::tuple{"take", alone.takeExisting, crowded.takeExisting},
          std::tuple{"release", alone.releaseExisting, crowded.releaseExisting},
          std::tuple{"first take", alone.takeNew, crowded.takeNew},
          std::tuple{"first release", alone.releaseNew, crowded.releaseNew}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(large.scanSteps, 0);
        EXPECT_EQ(large.rowsRead, small.rowsRead);
        EXPECT_EQ(large.engineSteps, small.engineSteps);
        // Without this, counters that stayed at 0 would pass the comparisons above.
        EXPECT_GT(large.engineSteps, 0);
    }
    EXPECT_EQ(crowded.takeExisting.rowsRead, 1);
    EXPECT_EQ(crowded.releaseExisting.rowsRead, 1);
    // A mark seen for the first time has no row to read, so the look-up by key ends with nothing.
    EXPECT_EQ(crowded.takeNew.rowsRead, 0);
    EXPECT_EQ(crowded.releaseNew.rowsRead, 0);
}

// The table keeps one row per mark: a second row of a mark is refused by its key.
TEST_F(WriteMarks, TheKeyHoldsOneRowPerMark) {
    t1.db.Execute("INSERT INTO ACCESS_TABLE VALUES (1021, 0, 0, 1, ?)", {t2.holder.text()});
    int error = 0;
    try {
        // Differs from the first row only in flag and holder, so the refusal has to come from the
        // number, UID and heat. Had nothing been thrown, error would stay 0 and fail the check
        // below.
        t1.db.Execute("INSERT INTO ACCESS_TABLE VALUES (1021, 0, 0, 0, NULL)");
    } catch (const DbError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, dberr::DuplicateKey);
    EXPECT_FALSE(take(t1, 1021));
    EXPECT_EQ(row(1021).count, 1);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(WriteMarks, LockedTableBacksOffThenAsksAndNoGivesUp) {
    as(t2);
    t2.ws.BeginTrans();
    // t2 keeps the whole table closed to other readers and writers inside a pending transaction,
    // so t1's take cannot get at it however often it tries.
    Recordset locked = t2.db.OpenRecordset("ACCESS_TABLE", dbOpenDynaset, dbDenyRead | dbDenyWrite);

    bool windowServed = false;
    // A zero timer fires only when the event loop runs, which makes it a probe for whether the
    // window is still served during the waits.
    QTimer::singleShot(0, [&] { windowServed = true; });
    boxes.answer(vbNo);
    EXPECT_FALSE(take(t1, 1021));
    EXPECT_TRUE(windowServed);  // the waits kept the event loop running
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], "データ管理情報が取得できませんでした。再取得しますか？");
    EXPECT_EQ(boxes.last().buttons(), vbYesNo);

    // The lock has to go before row() can read the table through t1's connection.
    locked.Close();
    t2.ws.Rollback();
    EXPECT_EQ(row(1021).count, 0);  // nothing written
}

// Stands in for the installed message box service during its lifetime and puts the previous one
// back at the end. The callback runs while the question is open, that is between the failed tries
// and the retry, and the answer is Yes every time.
class ReleasingService final : public MsgBoxService {
public:
    explicit ReleasingService(std::function<void()> onQuestion) : m_onQuestion(std::move(onQuestion)) {
        m_previous = setMsgBoxService(this);
    }
    ~ReleasingService() override { setMsgBoxService(m_previous); }
    int show(const MsgBoxRequest& request) override {
        prompts << request.prompt;
        m_onQuestion();
        return vbYes;
    }
    QStringList prompts;

private:
    std::function<void()> m_onQuestion;
    MsgBoxService* m_previous;
};

TEST_F(WriteMarks, YesRetriesAndSucceedsOnceTheTableIsFree) {
    as(t2);
    t2.ws.BeginTrans();
    Recordset locked = t2.db.OpenRecordset("ACCESS_TABLE", dbOpenDynaset, dbDenyRead | dbDenyWrite);
    // Frees the table at the moment the operator is asked. The two conditions let the callback run
    // again without harm if a second question came.
    ReleasingService service([&] {
        if (locked.isOpen()) locked.Close();
        if (t2.ws.transactionLevel() > 0) t2.ws.Rollback();
    });
    EXPECT_TRUE(take(t1, 1021));
    EXPECT_EQ(service.prompts, QStringList{"データ管理情報が取得できませんでした。再取得しますか？"});
    EXPECT_TRUE(row(1021).held);
}

TEST_F(WriteMarks, StaleMarkIsOfferedForTakeOver) {
    EXPECT_TRUE(take(t2, 1020));
    // From here t2's process counts as ended while its mark is still stored, which is the case
    // that brings up the take-over question.
    setWriteMarkHolderAlive([&](const WriteMarkHolder& h) { return !h.sameProcess(t2.holder); });

    boxes.answer(vbNo);
    EXPECT_FALSE(take(t1, 1020));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("他の処理（端末" + writeMarkHostKey("t2") + " プロセス202 "))
        << boxes.prompts()[0].toStdString();
    EXPECT_TRUE(boxes.prompts()[0].contains("）が選手データの書込み情報を持ったまま終了しています。"));
    EXPECT_EQ(boxes.last().defaultResult(), vbNo);
    EXPECT_TRUE(row(1020).heldBy(t2));

    boxes.answer(vbYes);
    EXPECT_TRUE(take(t1, 1020));
    EXPECT_TRUE(row(1020).heldBy(t1));
    EXPECT_EQ(boxes.prompts().size(), 2);
}

TEST_F(WriteMarks, MarkOfARunningHolderIsRefusedWithoutAQuestion) {
    EXPECT_TRUE(take(t2, 1020));
    EXPECT_FALSE(take(t1, 1020));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(WriteMarks, ResetListsTheHoldersAsksAndFreesEverything) {
    EXPECT_TRUE(take(t1, 1021));
    EXPECT_TRUE(take(t2, 1016, 7, 2));
    // Leaves a free row. It is counted among the three rows and removed by the reset, but the
    // question names only marks that are held.
    EXPECT_TRUE(release(t2, 1010));

    as(t1);
    boxes.answer(vbNo);
    EXPECT_FALSE(subWriteMarkReset());
    EXPECT_EQ(rowCount(), 3);
    const QString prompt = boxes.prompts()[0];
    EXPECT_TRUE(prompt.contains("・大会設定：端末" + writeMarkHostKey("t1") + " プロセス101 ")) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("・記録データ（UID 7 2組）：端末" + writeMarkHostKey("t2") + " プロセス202 "))
        << prompt.toStdString();
    EXPECT_FALSE(prompt.contains("クラスデータ"));
    EXPECT_TRUE(prompt.endsWith("書込み情報の初期化を行います。よろしいですか？"));
    EXPECT_EQ(boxes.last().title, "データ管理情報初期化");
    EXPECT_EQ(boxes.last().icon(), vbInformation);

    boxes.answer(vbYes);
    EXPECT_TRUE(subWriteMarkReset());
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(take(t2, 1021));
    EXPECT_TRUE(take(t1, 1016, 7, 2));
}

TEST_F(WriteMarks, ResetWithoutHeldMarksAsksThePlainQuestion) {
    boxes.answer(vbYes);
    EXPECT_TRUE(subWriteMarkReset());
    EXPECT_EQ(boxes.prompts(), QStringList{"書込み情報の初期化を行います。よろしいですか？"});
}

TEST_F(WriteMarks, OtherErrorsAreShownAndRollBack) {
    t1.db.Execute("DROP TABLE ACCESS_TABLE");
    EXPECT_FALSE(take(t1, 1021));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("DBWrite_Check: TB=1021 Flg=True (")) << boxes.prompts()[0].toStdString();
    EXPECT_EQ(boxes.last().icon(), vbCritical);
    // The failed take must not leave a transaction of its own open, or later work of the program
    // would end up inside it.
    EXPECT_EQ(gwsMain.transactionLevel(), 0);

    EXPECT_FALSE(Access_Table_DELETE());
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_TRUE(boxes.prompts()[1].startsWith("Access_Table_DELETE: ("));
}

TEST_F(WriteMarks, CallersTransactionIsLeftToTheCaller) {
    as(t1);
    gwsMain.BeginTrans();
    EXPECT_TRUE(DBWrite_Check(1021, true));
    // The take works inside the caller's transaction and neither commits nor rolls it back: the
    // level is still 1, and the mark becomes permanent with the caller's own commit.
    EXPECT_EQ(gwsMain.transactionLevel(), 1);
    gwsMain.CommitTrans();
    EXPECT_TRUE(row(1021).held);
}

TEST(WriteMarkReset, WithoutAMeetDoesNothing) {
    ScriptedMsgBox boxes;
    // A default Database stands for a program with no meet open. The delete then reports false
    // without showing an error box.
    gdbMain = Database();
    EXPECT_FALSE(Access_Table_DELETE());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Two screens of one program, each with its owner: one screen's mark is refused to the
// other like to another terminal, until it is released or its screen is gone.
TEST_F(WriteMarks, AnotherScreenOfTheSameProgramIsRefused) {
    as(t1);
    WriteMarkOwner editor1;
    auto editor2 = std::make_unique<WriteMarkOwner>();
    EXPECT_TRUE(DBWrite_Check(1016, true, 7, 2, editor1));
    EXPECT_FALSE(DBWrite_Check(1016, true, 7, 2, *editor2));
    EXPECT_FALSE(DBWrite_Check(1016, true, 7, 2));  // nor to the program itself
    EXPECT_TRUE(DBWrite_Check(1016, true, 7, 2, editor1));
    EXPECT_TRUE(DBWrite_Check(1016, false, 7, 2, *editor2));  // not its mark: left held
    EXPECT_FALSE(DBWrite_Check(1016, true, 7, 2, *editor2));
    EXPECT_TRUE(DBWrite_Check(1016, false, 7, 2, editor1));
    EXPECT_TRUE(DBWrite_Check(1016, true, 7, 2, *editor2));
    EXPECT_FALSE(DBWrite_Check(1016, true, 7, 2, editor1));
    EXPECT_FALSE(take(t2, 1016, 7, 2));

    // The second screen goes without releasing: the mark it leaked is this program's
    // to take again, without a question; another terminal is still refused it.
    editor2.reset();
    EXPECT_FALSE(take(t2, 1016, 7, 2));
    // The refused take above made t2 the current terminal, and the direct call below goes through
    // the globals.
    as(t1);
    EXPECT_TRUE(DBWrite_Check(1016, true, 7, 2, editor1));
    // The mark taken over carries the new screen's owner id, not that of the screen that is gone.
    EXPECT_EQ(WriteMarkHolder::parse(row(1016, 7, 2).holder).owner, editor1.id());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// The program's own identity on a host with a 60-byte name: the mark is taken,
// taken again, released and taken again by its holder, refused to others, and a
// dead holder of this host is recognised.
TEST_F(WriteMarks, AHostNameLongerThanTheColumnKeepsMarksWorking) {
    const QString longName = "timing-pc-03.swim-club.example.jp." + QString(26, 'x');
    ASSERT_EQ(longName.size(), 60);
    setWriteMarkHostName(longName);
    // Drops the invented holder and the fixed answer about running holders, so this test works
    // with the real process and the real look-up. For the same reason the globals are set by hand
    // below: as(t1) would install the invented holder again.
    setWriteMarkHolderSource({});
    setWriteMarkHolderAlive({});
    gwsMain = t1.ws;
    gdbMain = t1.db;
    // The first round starts without a row, the second from the row the first one released.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(DBWrite_Check(1021, true));
        EXPECT_TRUE(DBWrite_Check(1021, true));
        const Row r = row(1021);
        EXPECT_TRUE(r.held);
        // The host name alone has 60 bytes, so a holder text within 50 cannot contain it whole.
        EXPECT_LE(r.holder.toUtf8().size(), 50);
        EXPECT_TRUE(WriteMarkHolder::parse(r.holder).sameHolder(currentWriteMarkHolder()));
        EXPECT_TRUE(funWriteMarkHolderAlive(WriteMarkHolder::parse(r.holder)));
        EXPECT_FALSE(take(t2, 1021));
        gwsMain = t1.ws;
        gdbMain = t1.db;
        setWriteMarkHolderSource({});
        EXPECT_TRUE(DBWrite_Check(1021, false));
        EXPECT_FALSE(row(1021).held);
    }

    // A process of this host that ended while holding a mark: offered for take-over.
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    // Read while the process is still known to QProcess, which gives 0 as the id once it has
    // finished.
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    WriteMarkHolder dead = currentWriteMarkHolder();
    dead.pid = pid;
    // Stored directly, because the ended process cannot take a mark itself. Only the process id
    // differs from the current holder, so the question speaks of this terminal and not of another
    // one.
    t1.db.Execute("INSERT INTO ACCESS_TABLE VALUES (1020, 0, 0, 1, ?)", {dead.text()});
    boxes.answer(vbYes);
    EXPECT_TRUE(DBWrite_Check(1020, true));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QString("他の処理（この端末 プロセス%1 ").arg(pid)))
        << boxes.prompts()[0].toStdString();
    EXPECT_TRUE(WriteMarkHolder::parse(row(1020).holder).sameHolder(currentWriteMarkHolder()));
}

TEST(WriteMarkHolderAlive, ProcessesOfThisHost) {
    const WriteMarkHolder me = currentWriteMarkHolder();
    EXPECT_NE(me.started, 0);
    EXPECT_TRUE(funWriteMarkHolderAlive(me));

    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    WriteMarkHolder gone = me;
    gone.pid = pid;
    EXPECT_FALSE(funWriteMarkHolderAlive(gone));

    WriteMarkHolder reused = me;  // this process's id, but another start: a later process
    reused.started = me.started + 1;
    EXPECT_FALSE(funWriteMarkHolderAlive(reused));

    // The same ended process id under another host's key. It cannot be looked up from here, so the
    // holder counts as running, as does an empty holder; neither would be offered for take-over.
    WriteMarkHolder elsewhere = gone;
    elsewhere.hostKey = writeMarkHostKey("another-host");
    EXPECT_TRUE(funWriteMarkHolderAlive(elsewhere));
    EXPECT_TRUE(funWriteMarkHolderAlive(WriteMarkHolder{}));
}

}  // namespace
