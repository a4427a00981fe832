// Event ids, the delete cascade and renumbering of the programme, without a window.
#include "TwoTerminalMeet.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "setup/ProgrammeWriter.h"

// Runs ProgrammeWriter against the test meet's database and reads the tables back with plain SQL.
// Starting rows are inserted directly, past the writer, so the tests can set up ids and a counter
// that disagree. Every save follows the same order: open a Transaction, create the writer, add,
// change or delete events, call finish(), then Commit().
class ProgrammeWriterTest : public MeetTest {
protected:
    // Leaves the id counter in mt1000 alone, as the row does not come from the writer.
    void addStored(int uid, int number) {
        exec(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 組, 種目, 距離, 性別, クラス番号, 予決, 日付) "
                            "VALUES (?, ?, 1, '自由形', '  50m', 1, 0, 'タイム決勝', '2024/07/01')"),
             {uid, number});
    }
    // Heat rows carry both the event's id and its number, so the number passed here has to match
    // the one given to addStored.
    void addHeatRow(int uid, int number, int heat, int lane) {
        exec(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号) VALUES (?, ?, ?, ?, 1)"),
             {uid, heat, lane, number});
    }
    // The id is not filled in; the caller sets UID before handing the event to the writer.
    ProgrammeEvent event(int number) {
        ProgrammeEvent e;
        e.競技番号 = number;
        e.性別 = 1;
        e.種目 = QStringLiteral("自由形");
        e.距離 = QStringLiteral("  50m");
        e.予決 = QStringLiteral("タイム決勝");
        e.組 = 1;
        e.日付 = QStringLiteral("2024/07/01");
        return e;
    }
    // Adds `count` new events in one save; their ids.
    std::vector<int> addNew(int count) {
        std::vector<int> uids;
        Transaction tx(gwsMain);
        ProgrammeWriter w(gdbMain);
        for (int i = 0; i < count; ++i) {
            ProgrammeEvent e = event(100 + i);
            // Ids are drawn one by one within the same save, so newUid() has to count on from the
            // id it gave last and not read the same stored value again.
            e.UID = w.newUid();
            w.addEvent(e);
            uids.push_back(e.UID);
        }
        // finish() comes before Commit() so that what it writes belongs to the same transaction as
        // the events.
        w.finish();
        tx.Commit();
        return uids;
    }
    QVariant counter() { return scalar(QStringLiteral("SELECT D0150 FROM mt1000")); }
};

// The next id is the larger of counter and largest stored id, plus one. With ids 5 and 40 and
// counter 12 it is 41; with ids 1 and 2 and counter 10 it is 11.
TEST_F(ProgrammeWriterTest, IdsFollowTheLargerOfCounterAndLargestStoredId) {
    struct Case {
        const char* what;
        std::vector<int> stored;  // ids already in the table
        QVariant counter;         // Null: the counter row is missing
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {"first save, no counter row", {}, QVariant(), {1, 2, 3}},
        {"empty table, counter 25", {}, 25, {26}},
        {"import left the counter behind", {5, 40}, 12, {41}},
        {"highest events deleted: ids are not used again", {1, 2}, 10, {11}},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM プログラム"));
        exec(QStringLiteral("DELETE FROM mt1000"));
        // A Null counter leaves mt1000 without any row, and the save then has to create it.
        if (!c.counter.isNull()) exec(QStringLiteral("INSERT INTO mt1000 (D0150) VALUES (?)"), {c.counter});
        for (int uid : c.stored) addStored(uid, uid);
        EXPECT_EQ(c.expected, addNew(int(c.expected.size()))) << c.what;
        // After the save the counter holds the last id issued, and there is still exactly one
        // counter row.
        EXPECT_EQ(c.expected.back(), counter().toInt()) << c.what;
        EXPECT_EQ(1, count(QStringLiteral("mt1000"))) << c.what;
    }
}

// A NULL counter must not lead to id 1, which is taken: the largest stored id, 2, decides and
// gives 3.
TEST_F(ProgrammeWriterTest, ACounterNullAndATableWithEventsNeverOverwritesAnEvent) {
    exec(QStringLiteral("UPDATE mt1000 SET D0150 = NULL"));
    addStored(1, 1);
    addStored(2, 2);
    EXPECT_EQ(std::vector<int>{3}, addNew(1));
    // An id that is taken is refused, not written over.
    Transaction tx(gwsMain);
    ProgrammeWriter w(gdbMain);
    ProgrammeEvent e = event(9);
    e.UID = 2;
    EXPECT_THROW(w.addEvent(e), DbError);
    tx.Rollback();
    // The stored event still has its number 2, not the 9 of the refused one.
    EXPECT_EQ(2, scalar(QStringLiteral("SELECT 競技番号 FROM プログラム WHERE UID = 2")).toInt());
}

TEST_F(ProgrammeWriterTest, DeletingAnEventTakesItsHeatsAndLeavesTheOthers) {
    addStored(10, 10);
    addStored(11, 11);
    addHeatRow(10, 10, 1, 1);
    addHeatRow(10, 10, 2, 3);
    addHeatRow(11, 11, 1, 1);
    // FLDA holds the event number, not the id; the renumbering test shows the difference, here
    // both are equal.
    exec(QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC) VALUES (10, 'A', 'x'), (11, 'A', 'y')"));
    {
        Transaction tx(gwsMain);
        ProgrammeWriter w(gdbMain);
        // An empty text means that nothing stood against the deletion.
        EXPECT_EQ(QString(), w.deleteEvent(10));
        EXPECT_EQ(QString(), w.deleteEvent(99));  // without heats and without a row: deletes nothing
        w.finish();
        tx.Commit();
    }
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM プログラム WHERE UID = 10")).toInt());
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE UID = 10")).toInt());
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE UID = 11")).toInt());
    // Its point rows go with it; another event's stay.
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM SWRSTN WHERE FLDA = 10")).toInt());
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT count(*) FROM SWRSTN WHERE FLDA = 11")).toInt());
    // The deleted id is not issued again.
    EXPECT_EQ(std::vector<int>{12}, addNew(1));
}

// Events 12 and 15 trade numbers in one save. Moving the point rows one event at a time would put
// both under 15 after the first step, and the second step would then take both to 12. The row of
// event 7 belongs to neither and has to stay.
TEST_F(ProgrammeWriterTest, RenumberingMovesHeatAndPointRowsAlsoWhenTwoEventsSwap) {
    addStored(1, 12);
    addStored(2, 15);
    addHeatRow(1, 12, 1, 1);
    addHeatRow(1, 12, 2, 1);
    addHeatRow(2, 15, 1, 1);
    exec(QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC) VALUES (12, 'A', 'x'), (15, 'B', 'y'), (7, 'C', 'z')"));
    {
        Transaction tx(gwsMain);
        ProgrammeWriter w(gdbMain);
        ProgrammeEvent a = event(15);
        a.UID = 1;
        ProgrammeEvent b = event(12);
        b.UID = 2;
        w.changeEvent(a);
        w.changeEvent(b);
        w.finish();
        tx.Commit();
    }
    // Heat rows are found by id, which does not change, so both heats of event 1 now carry number
    // 15.
    EXPECT_EQ(2, scalar(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE UID = 1 AND 競技番号 = 15")).toInt());
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT count(*) FROM 記録マスター WHERE UID = 2 AND 競技番号 = 12")).toInt());
    EXPECT_EQ(QStringLiteral("A"), scalar(QStringLiteral("SELECT FLDB FROM SWRSTN WHERE FLDA = 15")).toString());
    EXPECT_EQ(QStringLiteral("B"), scalar(QStringLiteral("SELECT FLDB FROM SWRSTN WHERE FLDA = 12")).toString());
    EXPECT_EQ(QStringLiteral("C"), scalar(QStringLiteral("SELECT FLDB FROM SWRSTN WHERE FLDA = 7")).toString());
}

// The save goes through every step including finish(), but the Transaction is destroyed without
// Commit(). The new id, the added event and the move from 12 to 20 must all disappear together; a
// counter or point row written outside the transaction would show up here.
TEST_F(ProgrammeWriterTest, ARolledBackSaveLeavesCounterEventsAndPointRowsAsTheyWere) {
    addStored(1, 12);
    exec(QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC) VALUES (12, 'A', 'x')"));
    exec(QStringLiteral("UPDATE mt1000 SET D0150 = 1"));
    {
        Transaction tx(gwsMain);
        ProgrammeWriter w(gdbMain);
        ProgrammeEvent a = event(20);
        a.UID = 1;
        w.changeEvent(a);
        ProgrammeEvent n = event(21);
        n.UID = w.newUid();
        w.addEvent(n);
        w.finish();
    }  // not committed
    EXPECT_EQ(1, counter().toInt());
    EXPECT_EQ(1, count(QStringLiteral("プログラム")));
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT count(*) FROM SWRSTN WHERE FLDA = 12")).toInt());
}
