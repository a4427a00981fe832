// The timetable's reads of the programme and the save of its start times: one
// transaction under the programme's write mark, all rows or none.
#include "ProgTimeMeet.h"
#include "platform/db/MeetConnection.h"
#include "setup/StartTimetableStore.h"
#include "setup/WriteMarkHold.h"
#include "meet/WriteMarks.h"

namespace {

std::vector<int> numbers(const std::vector<TimetableEvent>& events) {
    std::vector<int> out;
    for (const TimetableEvent& e : events) out.push_back(e.eventNumber);
    return out;
}

}  // namespace

class StartTimetableStoreTest : public ProgTimeMeetTest {
protected:
    void SetUp() override {
        ProgTimeMeetTest::SetUp();
        addEvent({.number = 3, .half = 2, .side = 0, .heats = 2});
        addEvent({.number = 1, .half = 1, .side = 1, .heats = 3});
        addEvent({.number = 2, .half = 1, .side = 2});
        addEvent({.number = 4, .date = QStringLiteral("2024/07/02")});
    }
};

TEST_F(StartTimetableStoreTest, TheSelectionTakesTheDayHalfAndSideInEventOrder) {
    struct Case {
        TimetableSelection selection;
        std::vector<int> numbers;
    };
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
    EXPECT_EQ(3, day1[0].heats);
    EXPECT_EQ(QStringLiteral("08:00"), day1[0].storedTime);
}

TEST_F(StartTimetableStoreTest, WithClassesOnlyEventsOfAnExistingClassAreSelected) {
    exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学生')"));
    addEvent({.number = 5, .classNo = 1});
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
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(1, entries[0].heat);
    EXPECT_EQ(QStringLiteral(" 1:02.50 "), entries[0].time);
}

TEST_F(StartTimetableStoreTest, ASaveWritesEveryStartAndLeavesRowsWithoutOne) {
    const TimetableSelection day1{.date = QStringLiteral("2024/07/01")};
    EXPECT_EQ(TimetableSave::Saved,
              saveStartTimes(day1, {{1, QStringLiteral("09:00")}, {2, std::nullopt}, {3, QStringLiteral("24:10")}}));
    EXPECT_EQ(QStringLiteral("09:00"), storedTime(1));
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(2));
    EXPECT_EQ(QStringLiteral("24:10"), storedTime(3));
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(4));
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
    EXPECT_EQ(0, gwsMain.transactionLevel());
}

TEST_F(StartTimetableStoreTest, ARowWhoseEventIsGoneWritesNothingAtAll) {
    qint32 missing = 0;
    EXPECT_EQ(TimetableSave::Mismatch,
              saveStartTimes({.date = QStringLiteral("2024/07/01")},
                             {{1, QStringLiteral("09:00")}, {4, QStringLiteral("10:00")}}, &missing));
    EXPECT_EQ(4, missing);
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(1));
    EXPECT_EQ(TimetableSave::NoEvents,
              saveStartTimes({.date = QStringLiteral("2024/07/09")}, {{1, QStringLiteral("09:00")}}));
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(1));
    EXPECT_EQ(0, gwsMain.transactionLevel());
}

TEST_F(StartTimetableStoreTest, WhileAnotherTerminalSavesTheProgrammeTheSaveIsRefused) {
    two().use();
    ASSERT_TRUE(DBWrite_Check(1013, true));
    one().use();
    EXPECT_EQ(TimetableSave::Refused,
              saveStartTimes({.date = QStringLiteral("2024/07/01")}, {{1, QStringLiteral("09:00")}}));
    EXPECT_EQ(QStringList{writeMarkRefusalText(1013)}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(1));
}
