// The timetable's reads of the programme and the save of its start times: one
// transaction under the programme's write mark, all rows or none.
#include "ProgTimeMeet.h"
#include "platform/db/MeetConnection.h"
#include "setup/StartTimetableStore.h"
#include "meet/WriteMarkHold.h"
#include "support/StatementTrap.h"
#include "meet/WriteMarks.h"

namespace {

// Keeps the order of the events, so comparing its result checks the sorting as well as the
// selection.
std::vector<int> numbers(const std::vector<TimetableEvent>& events) {
    std::vector<int> out;
    for (const TimetableEvent& e : events) out.push_back(e.eventNumber);
    return out;
}

}  // namespace

// Gives each test four events: 1 to 3 on 2024/07/01 with different halves and sides, and 4 on the
// next day, all stored with the start 08:00.
class StartTimetableStoreTest : public ProgTimeMeetTest {
protected:
    void SetUp() override {
        ProgTimeMeetTest::SetUp();
        // Added as 3, 1, 2 on purpose of order: a read that returned rows as inserted would fail
        // the comparisons with 1, 2, 3.
        addEvent({.number = 3, .half = 2, .side = 0, .heats = 2});
        addEvent({.number = 1, .half = 1, .side = 1, .heats = 3});
        addEvent({.number = 2, .half = 1, .side = 2});
        addEvent({.number = 4, .date = QStringLiteral("2024/07/02")});
    }
    // A row of event `number` as the timetable loaded it (its UID is its number), with a start.
    static TimetableSaveRow row(int number, std::optional<QString> start) {
        TimetableEvent e;
        e.uid = number;
        e.eventNumber = number;
        // The same time as the meet holds, so a row built here looks freshly loaded. A start of
        // nullopt stands for a row the save is to leave alone.
        e.storedTime = QStringLiteral("08:00");
        return {e, std::move(start)};
    }
};

TEST_F(StartTimetableStoreTest, TheSelectionTakesTheDayHalfAndSideInEventOrder) {
    struct Case {
        TimetableSelection selection;
        std::vector<int> numbers;
    };
    // A half or side that is not given does not filter. Side 2 finds event 2 alone: event 1 has
    // side 1 and event 3 has side 0, which does not count as belonging to either side.
    const std::vector<Case> cases = {
        {{.date = QStringLiteral("2024/07/01")}, {1, 2, 3}},
        {{.date = QStringLiteral("2024/07/01"), .half = 1}, {1, 2}},
        {{.date = QStringLiteral("2024/07/01"), .half = 2}, {3}},
        {{.date = QStringLiteral("2024/07/01"), .side = 2}, {2}},
        {{.date = QStringLiteral("2024/07/02")}, {4}},
        {{.date = QStringLiteral("2024/07/03")}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.numbers, numbers(readTimetableEvents(c.selection))) << c.selection.date.toStdString();
    const std::vector<TimetableEvent> day1 = readTimetableEvents({.date = QStringLiteral("2024/07/01")});
    // The first row is event 1, which was added with 3 heats.
    EXPECT_EQ(3, day1[0].heats);
    EXPECT_EQ(QStringLiteral("08:00"), day1[0].storedTime);
}

// Events whose day is stored in another form than the program's own (as an older meet
// or an import holds it) are events of that day.
TEST_F(StartTimetableStoreTest, AnEventsDayStoredInAnotherFormIsThatDay) {
    // Events 5 and 6 write 2 July without leading zeros and without separators, and event 7 writes
    // 3 July with hyphens. The first two must come back together with event 4, sorted by number.
    addEvent({.number = 5, .date = QStringLiteral("2024/7/2")});
    addEvent({.number = 6, .date = QStringLiteral("20240702")});
    addEvent({.number = 7, .date = QStringLiteral("2024-07-03")});
    EXPECT_EQ((std::vector<int>{4, 5, 6}), numbers(readTimetableEvents({.date = QStringLiteral("2024/07/02")})));
    EXPECT_EQ(std::vector<int>{7}, numbers(readTimetableEvents({.date = QStringLiteral("2024/07/03")})));
}

// A load tells events, none and a failed read apart: a failure shows its error once and
// is never taken for a day without events.
TEST_F(StartTimetableStoreTest, ALoadTellsEventsNoneAndAFailedReadApart) {
    const struct {
        QString date;
        TimetableRead outcome;
        std::vector<int> numbers;
    } cases[] = {
        {QStringLiteral("2024/07/01"), TimetableRead::Events, {1, 2, 3}},
        {QStringLiteral("2024/07/03"), TimetableRead::Empty, {}},
        {QString(), TimetableRead::Empty, {}},  // no day chosen
    };
    for (const auto& c : cases) {
        const TimetableEvents read = loadTimetableEvents(QStringLiteral("CmdLoad_Click"), {.date = c.date});
        EXPECT_EQ(c.outcome, read.outcome) << c.date.toStdString();
        EXPECT_EQ(c.numbers, numbers(read.events)) << c.date.toStdString();
    }
    // A day without events and a day not chosen are ordinary results, so neither may show a
    // message.
    EXPECT_TRUE(boxes.prompts().isEmpty());

    StatementTrap trap(QStringLiteral("SELECT プログラム.UID"), StatementTrap::failStatement);
    // Reopened after the trap is set, so the load below works on a connection opened with the trap
    // in place.
    reopenProgramMeet(path());
    const TimetableEvents read = loadTimetableEvents(QStringLiteral("CmdLoad_Click"), {.date = QStringLiteral("2024/07/01")});
    // Checked first, so that a Failed outcome is known to come from the trapped statement and not
    // from something else.
    ASSERT_TRUE(trap.fired());
    EXPECT_EQ(TimetableRead::Failed, read.outcome);
    EXPECT_TRUE(read.events.empty());
    ASSERT_EQ(1, boxes.prompts().size()) << qPrintable(boxes.prompts().join(u'|'));
    // The name passed to the load comes back at the start of the error text, which ties the
    // message to the calling step.
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[CmdLoad_Click:")));
}

// Reads the meet in three states: with events, with a failing count, and with an empty programme.
// Failed and Empty must stay apart, and only the failure shows a message.
TEST_F(StartTimetableStoreTest, TheMeetAsTheTimetableOpensOnIt) {
    TimetableMeet meet = readTimetableMeet(QStringLiteral("subFilterListSet"));
    EXPECT_EQ(TimetableRead::Events, meet.outcome);
    EXPECT_EQ(QStringLiteral("2024/07/01"), meet.firstDay);
    {
        // The inner block ends the trap before the empty programme is read, so that read can run
        // its count normally.
        StatementTrap trap(QStringLiteral("SELECT COUNT(*) FROM プログラム"), StatementTrap::failStatement);
        reopenProgramMeet(path());
        EXPECT_EQ(TimetableRead::Failed, readTimetableMeet(QStringLiteral("subFilterListSet")).outcome);
        ASSERT_TRUE(trap.fired());
        ASSERT_EQ(1, boxes.prompts().size()) << qPrintable(boxes.prompts().join(u'|'));
        EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[subFilterListSet:")));
    }
    // The failure's message is dropped here; otherwise the last check would find it and blame the
    // empty programme.
    boxes.clear();
    exec(QStringLiteral("DELETE FROM プログラム"));
    reopenProgramMeet(path());
    EXPECT_EQ(TimetableRead::Empty, readTimetableMeet(QStringLiteral("subFilterListSet")).outcome);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(StartTimetableStoreTest, WithClassesOnlyEventsOfAnExistingClassAreSelected) {
    exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学生')"));
    addEvent({.number = 5, .classNo = 1});
    // Class 7 has no row in the class table, so event 6 must drop out, while event 5 is found and
    // carries the name of class 1.
    addEvent({.number = 6, .classNo = 7});
    const auto events = readTimetableEvents({.date = QStringLiteral("2024/07/01"), .classes = true});
    const auto found = std::find_if(events.begin(), events.end(), [](const TimetableEvent& e) { return e.eventNumber == 5; });
    ASSERT_NE(found, events.end());
    EXPECT_EQ(QStringLiteral("小学生"), found->className);
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const TimetableEvent& e) { return e.eventNumber == 6; }));
}

TEST_F(StartTimetableStoreTest, EntryTimesLeaveOutLanesWithoutOne) {
    addEntry(1, 1, 1, QStringLiteral(" 1:02.50 "));
    addEntry(1, 2, 1, QStringLiteral("99:99.99 "));
    addEntry(1, 2, 2, QStringLiteral(""));
    addEntry(1, 2, 3, QVariant());
    const auto entries = readEntryTimes(1);
    // The empty text and the null are left out. 99:99.99 stays in as the second entry, since the
    // read goes by whether a time is present and not by its value.
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(1, entries[0].heat);
    // The time comes back as stored, with its leading and trailing blank.
    EXPECT_EQ(QStringLiteral(" 1:02.50 "), entries[0].time);
}

// Saves three rows of the first day: two with a start and one without. Event 2 keeps 08:00 because
// its row has no start, and event 4 because it lies on another day.
TEST_F(StartTimetableStoreTest, ASaveWritesEveryStartAndLeavesRowsWithoutOne) {
    const TimetableSelection day1{.date = QStringLiteral("2024/07/01")};
    EXPECT_EQ(TimetableSave::Saved,
              saveStartTimes(day1, {row(1, QStringLiteral("09:00")), row(2, std::nullopt), row(3, QStringLiteral("24:10"))}));
    EXPECT_EQ(QStringLiteral("09:00"), storedTime(1));
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(2));
    // A start after midnight is stored as 24:10 and is not turned into 00:10.
    EXPECT_EQ(QStringLiteral("24:10"), storedTime(3));
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(4));
    // A finished save leaves no write mark set and no transaction open; either would block later
    // saves.
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
    EXPECT_EQ(0, gwsMain.transactionLevel());
}

// After a save each row's time is what the next save compares with: the start written, as
// stored now, and for a row the save left alone the time as loaded, not the one another
// terminal stored since, which that save keeps unless the operator changes the start.
TEST_F(StartTimetableStoreTest, AfterASaveEachRowHoldsTheTimeTheNextSaveComparesWith) {
    // The other terminal changes event 2 after this one has loaded it with 08:00.
    two().db().Execute(QStringLiteral("UPDATE プログラム SET 時間 = '09:40' WHERE UID = 2"));
    const TimetableSelection day1{.date = QStringLiteral("2024/07/01")};
    std::vector<QString> after;
    EXPECT_EQ(TimetableSave::Saved, saveStartTimes(day1,
                                                   {row(1, QStringLiteral("09:00")), row(2, QStringLiteral("08:00")),
                                                    row(3, std::nullopt)},
                                                   nullptr, &after));
    // Row 2 asks for 08:00, the time it was loaded with, so it counts as unchanged and is not
    // written. Its entry stays 08:00 although the meet now holds 09:40; row 3 has no start and
    // keeps its loaded time too.
    EXPECT_EQ((std::vector<QString>{QStringLiteral("09:00"), QStringLiteral("08:00"), QStringLiteral("08:00")}), after);
    EXPECT_EQ(QStringLiteral("09:40"), storedTime(2));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(StartTimetableStoreTest, ARowWhoseEventIsGoneWritesNothingAtAll) {
    qint32 missing = 0;
    EXPECT_EQ(TimetableSave::Mismatch,
              saveStartTimes({.date = QStringLiteral("2024/07/01")},
                             {row(1, QStringLiteral("09:00")), row(4, QStringLiteral("10:00"))}, &missing));
    EXPECT_EQ(4, missing);
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(1));
    // A day without a single event has an outcome of its own, separate from a row that finds no
    // event.
    EXPECT_EQ(TimetableSave::NoEvents,
              saveStartTimes({.date = QStringLiteral("2024/07/09")}, {row(1, QStringLiteral("09:00"))}));
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(1));
    EXPECT_EQ(0, gwsMain.transactionLevel());
}

TEST_F(StartTimetableStoreTest, WhileAnotherTerminalSavesTheProgrammeTheSaveIsRefused) {
    two().use();
    ASSERT_TRUE(DBWrite_Check(1013, true));
    // Switches back before saving; otherwise the save would run as the terminal that holds the
    // mark and would not be refused.
    one().use();
    EXPECT_EQ(TimetableSave::Refused,
              saveStartTimes({.date = QStringLiteral("2024/07/01")}, {row(1, QStringLiteral("09:00"))}));
    EXPECT_EQ(QStringList{writeMarkRefusalText(1013)}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(1));
}
