// Course conditions in the meet: load, save in one transaction under marks 1021
// and 1014, and the change check.
#include <gtest/gtest.h>

#include "SetupMeet.h"
#include "setup/CourseConditionsStore.h"
#include "meet/WriteMarks.h"

namespace {

// Loads the course conditions from a test meet, edits them as the screen would and checks what
// SaveData stores. Each test starts with load, which fills both the editable conditions and the
// record of what was read; Form_ChkSave later compares the two, and SaveData takes both. The tests
// also cover the failing paths: a mark held by another terminal, a stored value out of range and a
// lane write that is refused. In those a message is shown, and after a failed save the stored
// settings are as before.
class CourseConditionsStoreTest : public SetupMeetTest {
protected:
    CourseConditions course;
    CourseAsLoaded loaded;
};

}  // namespace

TEST_F(CourseConditionsStoreTest, SavesAndReloadsEveryValue) {
    ASSERT_TRUE(CourseConditionsStore::load(course, loaded));
    // Straight after loading an unspoiled meet there is nothing to save, so loading by itself must
    // not count as an edit.
    EXPECT_FALSE(CourseConditionsStore::Form_ChkSave(course, loaded));

    course.chooseLaneCount(1, 10);
    course.chooseLaneCount(2, 6);
    course.chooseLaneCount(3, 9);
    course.chooseLaneCount(4, 7);
    course.choosePool(4);
    // Touch choice 2 with pool 4 is held and stored as 4, which is why the stored タッチ板 below
    // differs from the number chosen here.
    course.chooseTouch(2);
    // Box 0 belonged to lane 10, so lane 10 takes lane 3's old box 3. One choice therefore changes
    // two stored rows.
    course.chooseBox(3, 0);
    course.setLaneUse(9, false);
    EXPECT_TRUE(CourseConditionsStore::Form_ChkSave(course, loaded));
    ASSERT_TRUE(CourseConditionsStore::SaveData(course, loaded));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    EXPECT_EQ(setting("使用水路予選").toInt(), 10);
    EXPECT_EQ(setting("使用水路準決勝").toInt(), 6);
    EXPECT_EQ(setting("使用水路決勝").toInt(), 9);
    EXPECT_EQ(setting("使用水路タイム決勝").toInt(), 7);
    EXPECT_EQ(setting("プール").toInt(), 4);
    EXPECT_EQ(setting("タッチ板").toInt(), 4);
    EXPECT_EQ(storedBox(3), 0);
    EXPECT_EQ(storedBox(10), 3);
    EXPECT_FALSE(storedUse(9));
    EXPECT_EQ(scalar("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0").toInt(), 0);  // marks released

    CourseConditions again;
    CourseAsLoaded reread;
    ASSERT_TRUE(CourseConditionsStore::load(again, reread));
    EXPECT_EQ(again.shownLaneCount(1), 10);
    EXPECT_EQ(again.shownPool(), 4);
    EXPECT_EQ(again.shownTouch(), 2);
    EXPECT_EQ(again.heldTouch(), 4);
    EXPECT_EQ(again.box(3), 0);
    EXPECT_EQ(again.box(10), 3);
    EXPECT_FALSE(again.laneUse(9));
    EXPECT_FALSE(CourseConditionsStore::Form_ChkSave(again, reread));
}

TEST_F(CourseConditionsStoreTest, ARefusedMarkWritesNothing) {
    for (qint16 mark : {qint16(1021), qint16(1014)}) {
        SCOPED_TRACE(mark);
        // Clears the mark the other terminal held in the previous round, so that just one mark is
        // refused each time.
        exec("DELETE FROM ACCESS_TABLE");
        otherTerminalHolds(mark);
        CourseConditions c;
        CourseAsLoaded gs;
        ASSERT_TRUE(CourseConditionsStore::load(c, gs));
        c.choosePool(2);
        c.chooseBox(1, 2);
        // The message list keeps growing over both rounds, so the new message is counted from
        // here.
        const int shown = boxes.prompts().size();
        EXPECT_FALSE(CourseConditionsStore::SaveData(c, gs));
        ASSERT_EQ(boxes.prompts().size(), shown + 1);
        EXPECT_EQ(boxes.prompts().last(), funWriteMarkRefusal(mark));
        EXPECT_EQ(setting("プール").toInt(), 1);
        EXPECT_EQ(storedBox(1), 1);
        // The mark taken before the refused one is released again.
        EXPECT_EQ(scalar("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0").toInt(), 1);
    }
}

TEST_F(CourseConditionsStoreTest, MissingLaneRowsAreAddedBySave) {
    exec("DELETE FROM レーンボックス");
    ASSERT_TRUE(CourseConditionsStore::load(course, loaded));
    // With no rows to load, the lanes keep their starting boxes: 1 to 9 for lanes 1 to 9 and 0 for
    // lane 10. The save then has to insert all ten rows, including the lanes nobody touched.
    EXPECT_TRUE(course.boxesArePermutation());
    course.chooseBox(1, 9);
    ASSERT_TRUE(CourseConditionsStore::SaveData(course, loaded));
    EXPECT_EQ(scalar("SELECT count(*) FROM レーンボックス").toInt(), 10);
    EXPECT_EQ(storedBox(1), 9);
    EXPECT_EQ(storedBox(9), 1);
    EXPECT_EQ(storedBox(10), 0);
}

TEST_F(CourseConditionsStoreTest, StoredDuplicatesLoadAsAPermutationAndAskToBeSaved) {
    // Lanes 1 and 2 now both hold box 1. Lane 1 loads first and keeps it; lane 2 then takes box 1
    // and hands its own 2 to lane 1. Loading in the other order would leave 1 and 2 unswapped and
    // fail the expectations below.
    exec("UPDATE レーンボックス SET レーンボックス = 1 WHERE 番号 = 2");
    ASSERT_TRUE(CourseConditionsStore::load(course, loaded));
    EXPECT_EQ(course.box(1), 2);
    EXPECT_EQ(course.box(2), 1);
    EXPECT_TRUE(CourseConditionsStore::Form_ChkSave(course, loaded));
}

TEST_F(CourseConditionsStoreTest, TouchPadsOutOfStepWithThePoolAskToBeSaved) {
    exec("UPDATE 大会設定 SET タッチ板 = 1, プール = 3");
    ASSERT_TRUE(CourseConditionsStore::load(course, loaded));
    // Pool 3 turns the stored touch value 1 into 3 during the load. The loaded record still has 1,
    // so the check reports a change though nobody edited anything.
    EXPECT_EQ(course.heldTouch(), 3);
    EXPECT_TRUE(CourseConditionsStore::Form_ChkSave(course, loaded));
}

TEST_F(CourseConditionsStoreTest, BadStoredValuesStopTheLoad) {
    // Boxes run from 0 to 9, so 12 makes the whole load fail with one message instead of being
    // skipped or corrected.
    exec("UPDATE レーンボックス SET レーンボックス = 12 WHERE 番号 = 4");
    EXPECT_FALSE(CourseConditionsStore::load(course, loaded));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("[Form_Load:"));
}

TEST_F(CourseConditionsStoreTest, AFailedLaneWriteRollsTheMeetSettingsBack) {
    ASSERT_TRUE(CourseConditionsStore::load(course, loaded));
    // The trigger is set after the load and aborts any update of a lane row. The pool change
    // belongs to the same transaction, so it must not survive, and the marks must be released on
    // this path too.
    exec("CREATE TRIGGER refuse_lanes BEFORE UPDATE ON レーンボックス BEGIN SELECT RAISE(ABORT, 'refused'); END");
    course.choosePool(2);
    course.chooseBox(1, 5);
    EXPECT_FALSE(CourseConditionsStore::SaveData(course, loaded));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("[SaveData:"));
    EXPECT_EQ(setting("プール").toInt(), 1);
    EXPECT_EQ(storedBox(1), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0").toInt(), 0);
}

TEST_F(CourseConditionsStoreTest, TheSaveReleasesTheMeetSettingsMarkFirst) {
    exec("CREATE TABLE released (番号 INTEGER)");
    // Logs a row whenever a mark's flag is set back to 0, so the order of the rows is the order of
    // release.
    exec("CREATE TRIGGER log_release AFTER UPDATE OF フラグ ON ACCESS_TABLE WHEN new.フラグ = 0"
         " BEGIN INSERT INTO released (番号) VALUES (new.番号); END");
    ASSERT_TRUE(CourseConditionsStore::load(course, loaded));
    course.choosePool(2);
    ASSERT_TRUE(CourseConditionsStore::SaveData(course, loaded));
    // The inner query sorts by rowid before the numbers are joined, since the joined text has to
    // show the order in which they were logged.
    EXPECT_EQ(scalar("SELECT group_concat(番号, ',') FROM (SELECT 番号 FROM released ORDER BY rowid)").toString(),
              "1021,1014");
}

// Closing the screen compares it with what it loaded, not with the stored rows: what
// another terminal stored since is no change of the screen, and rows that cannot be
// read now do not hide the screen's own edits.
TEST_F(CourseConditionsStoreTest, TheChangeCheckComparesWithWhatWasLoaded) {
    ASSERT_TRUE(CourseConditionsStore::load(course, loaded));
    {
        // The second terminal's connection lives only in this block and is gone before the table
        // is renamed below.
        Workspace ws;
        Database other = meet.openSecondTerminal(ws);
        other.Execute("UPDATE 大会設定 SET 使用水路予選 = 6, プール = 2");
        other.Execute("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 3");
    }
    EXPECT_FALSE(CourseConditionsStore::Form_ChkSave(course, loaded));
    // With the lane table gone under its name, a check that read the stored rows again would fail
    // or show a message.
    exec("ALTER TABLE レーンボックス RENAME TO レーンボックス退避");
    course.setLaneUse(9, false);
    EXPECT_TRUE(CourseConditionsStore::Form_ChkSave(course, loaded));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}
