// The start-time timetable driven with real keys and clicks from the programme
// time settings screen: calculation in both modes, hand edits, the Delete key, the
// save into プログラム.時間 and the close question.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ProgTimeMeet.h"
#include "ScreenHost.h"
#include "setup/frmSetProgTime.h"
#include "setup/frmSetProgTimeTable.h"
#include "support/OtherWritesQuestion.h"
#include "support/StatementTrap.h"

using namespace gridtest;
using Col = frmSetProgTimeTable::Col;

namespace {

const QString kCloseQuestion = QStringLiteral("設定は保存されていません。終了してよろしいですか？");

}  // namespace

class frmSetProgTimeTableTest : public ProgTimeMeetTest {
protected:
    void SetUp() override {
        ProgTimeMeetTest::SetUp();
        addEvent({.number = 1, .half = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("  50m"), .heats = 3});
        addEvent({.number = 2, .half = 1, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral(" 100m"), .heats = 2});
        addEvent({.number = 3, .half = 2, .stroke = QStringLiteral("平泳ぎ"), .distance = QStringLiteral(" 200m"), .heats = 1});
        addEvent({.number = 4, .date = QStringLiteral("2024/07/02"), .heats = 2});
        settings = host.open(new frmSetProgTime);
        settings->sprEvent->setText(2, 1, QStringLiteral(" 2:30"));  // 自由形 50 m
        settings->sprEvent->setText(3, 2, QStringLiteral(" 2:10"));  // 背泳ぎ 100 m
        settings->sprStart->setText(1, 1, QStringLiteral(" 9:00"));
        settings->sprStart->setText(1, 2, QStringLiteral("13:00"));
    }

    // F3 on the settings screen opens the timetable.
    frmSetProgTimeTable* openTimetable() {
        settings->sprEvent->setFocus();
        QTest::keyClick(settings->sprEvent->view(), Qt::Key_F3);
        QApplication::processEvents();
        table = settings->timetable();
        EXPECT_NE(table, nullptr);
        return table;
    }
    void press(int key) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QApplication::processEvents();
    }
    // Durations from the entry times: 0:30 a heat of 自由形 50 m, and a first entry.
    void calculateFromEntryTimes() {
        QTest::mouseClick(settings->chkCalcType, Qt::LeftButton);
        settings->sprEvent->setText(2, 1, QStringLiteral("   30"));
        addEntry(1, 1, 1, QStringLiteral(" 1:02.50 "));
    }
    SpreadGrid& grid() { return *table->sprTable; }
    QStringList column(int col) { return gridtest::column(grid(), col); }

    ScreenHost host;
    frmSetProgTime* settings = nullptr;
    frmSetProgTimeTable* table = nullptr;
};

TEST_F(frmSetProgTimeTableTest, ManualCalculationChainsTheStartsOfTheDay) {
    openTimetable();
    EXPECT_EQ(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定一覧"), table->windowTitle());
    EXPECT_EQ(QStringLiteral("　手 動 設 定　"), table->LblCalcMode->text());
    EXPECT_EQ(2, table->CbxDate->count());
    EXPECT_EQ(QStringLiteral("   1 日 目"), table->CbxDate->currentText());
    grid().setFocus();
    press(Qt::Key_F5);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(QStringList({"1", "2", "3"}), column(Col::kNo));
    EXPECT_EQ(QStringList({"男子", "男子", "男子"}), column(Col::kSex));
    EXPECT_EQ(QStringList({"自由形", "背泳ぎ", "平泳ぎ"}), column(Col::kStroke));
    EXPECT_EQ(QStringList({"3", "2", "1"}), column(Col::kHeats));
    // 3 x 2:30; 2 x 2:10; no setting for 平泳ぎ 200 m.
    EXPECT_EQ(QStringList({"7:30", "4:20", "0"}), column(Col::kDuration));
    EXPECT_EQ(QStringList({"9:00", "9:08", "9:12"}), column(Col::kStart));
    EXPECT_EQ(QStringList({"09:00", "09:08", "09:12"}), column(Col::kStartValue));
    EXPECT_EQ(QStringList({"08:00", "08:00", "08:00"}), column(Col::kStored));
    EXPECT_TRUE(grid().colHidden(Col::kStartValue));
    EXPECT_TRUE(grid().lock(Col::kNo, 1));
    EXPECT_FALSE(table->GetUPD());
}

TEST_F(frmSetProgTimeTableTest, TheAfternoonStartsFromItsOwnTimeAndDayTwoFromTheSecondDay) {
    openTimetable();
    table->CbxAmPm->setCurrentIndex(2);
    table->CmdLoad->click();
    EXPECT_EQ(QStringList({"3"}), column(Col::kNo));
    EXPECT_EQ(QStringList({"13:00"}), column(Col::kStart));
    table->CbxAmPm->setCurrentIndex(0);
    table->CbxDate->setCurrentIndex(1);
    table->CmdLoad->click();
    EXPECT_EQ(QStringList({"4"}), column(Col::kNo));
    EXPECT_EQ(QStringList({""}), column(Col::kStart));  // day 2 has no start time
}

TEST_F(frmSetProgTimeTableTest, HandEditsMoveTheLaterStartsAndARejectedStartKeepsItsValue) {
    openTimetable();
    table->CmdLoad->click();
    typeIntoCell(grid(), Col::kDuration, 1, QStringLiteral("530"));
    EXPECT_EQ(QStringLiteral("5:30"), grid().text(Col::kDuration, 1));
    EXPECT_EQ(QStringList({"9:00", "9:06", "9:10"}), column(Col::kStart));
    EXPECT_TRUE(table->GetUPD());

    typeIntoCell(grid(), Col::kStart, 2, QStringLiteral("930"));
    EXPECT_EQ(QStringList({"9:00", "9:30", "9:34"}), column(Col::kStart));

    typeIntoCell(grid(), Col::kStart, 3, QStringLiteral("9:75"));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("タイム入力チェック"), boxes.last().title);
    EXPECT_EQ(QStringLiteral("9:34"), grid().text(Col::kStart, 3));
    EXPECT_EQ(QStringLiteral("09:34"), grid().text(Col::kStartValue, 3));
    EXPECT_EQ(QStringLiteral("9:75"), grid().editText());  // open again, to be corrected
    pressKey(grid(), Qt::Key_Escape);

    // A rejected duration keeps the duration it had, and the later starts theirs.
    boxes.clear();
    const QString duration = grid().text(Col::kDuration, 2);
    typeIntoCell(grid(), Col::kDuration, 2, QStringLiteral("1:05:00"));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(duration, grid().text(Col::kDuration, 2));
    EXPECT_EQ(QStringList({"9:00", "9:30", "9:34"}), column(Col::kStart));
    pressKey(grid(), Qt::Key_Escape);
}

TEST_F(frmSetProgTimeTableTest, DeleteUpdatesWhatIsSavedAndRecalculates) {
    openTimetable();
    table->CmdLoad->click();
    typeIntoCell(grid(), Col::kStart, 2, QStringLiteral("930"));
    clickCell(grid(), Col::kStart, 2);
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(QStringList({"9:00", "9:08", "9:12"}), column(Col::kStart));
    clickCell(grid(), Col::kDuration, 1);
    pressKey(grid(), Qt::Key_Delete);
    EXPECT_EQ(QStringLiteral("0"), grid().text(Col::kDuration, 1));
    EXPECT_EQ(QStringList({"9:00", "9:00", "9:04"}), column(Col::kStart));
    EXPECT_EQ(QStringList({"1", "2", "3"}), column(Col::kNo));  // locked columns keep their text
    EXPECT_TRUE(boxes.prompts().isEmpty());

    boxes.answer(vbOK).answer(vbOK);
    press(Qt::Key_F10);
    EXPECT_EQ(QStringLiteral("09:00"), storedTime(2));
    EXPECT_EQ(QStringLiteral("09:04"), storedTime(3));
}

TEST_F(frmSetProgTimeTableTest, TheSaveWritesTheShownStartsAndLeavesRowsWithoutOne) {
    openTimetable();
    grid().setFocus();
    press(Qt::Key_F5);
    boxes.answer(vbOK).answer(vbOK);
    press(Qt::Key_F10);
    EXPECT_EQ(QStringList({QStringLiteral("プログラム登録に保存してよろしいですか？"), QStringLiteral("設定内容を保存しました。")}),
              boxes.prompts());
    EXPECT_EQ(QStringLiteral("時間更新完了"), boxes.last().title);
    EXPECT_EQ(QStringLiteral("09:00"), storedTime(1));
    EXPECT_EQ(QStringLiteral("09:08"), storedTime(2));
    EXPECT_EQ(QStringLiteral("09:12"), storedTime(3));
    EXPECT_EQ(QStringList({"09:00", "09:08", "09:12"}), column(Col::kStored));
    EXPECT_FALSE(table->GetUPD());

    // Day 2 has no start time: its event keeps its stored time.
    table->CbxDate->setCurrentIndex(1);
    table->CmdLoad->click();
    boxes.clear();
    boxes.answer(vbOK).answer(vbOK);
    table->CmdSave->click();
    EXPECT_EQ(QStringLiteral("設定内容を保存しました。"), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(4));
}

TEST_F(frmSetProgTimeTableTest, SavingBeforeACalculationWritesNothing) {
    openTimetable();
    boxes.answer(vbOK).answer(vbOK);
    table->CmdSave->click();
    EXPECT_EQ(QStringLiteral("計算が行われていません"), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(1));
}

TEST_F(frmSetProgTimeTableTest, EntryTimeCalculationAddsEachHeatsSlowestEntry) {
    calculateFromEntryTimes();
    addEntry(1, 2, 1, QStringLiteral(" 1:03.20 "));
    addEntry(1, 2, 2, QStringLiteral("99:99.99 "));
    openTimetable();
    EXPECT_EQ(QStringLiteral("エントリー取込"), table->LblCalcMode->text());
    table->CmdLoad->click();
    // Event 1: 3 x 0:30 + 62.50 + 63.20 + 63.20 (heat 3 has none: the slowest of all) + 0.50 = 279.40 seconds.
    // Event 2 has no entry times: 0.
    EXPECT_EQ(QStringList({"4:39", "0", "0"}), column(Col::kDuration));
    EXPECT_EQ(QStringList({"9:00", "9:05", "9:05"}), column(Col::kStart));
}

TEST_F(frmSetProgTimeTableTest, EveryWayOfClosingAsksWhileEditsAreUnsaved) {
    openTimetable();
    table->CmdLoad->click();
    typeIntoCell(grid(), Col::kDuration, 1, QStringLiteral("530"));
    boxes.answer(vbCancel);
    EXPECT_FALSE(host.close(table));
    EXPECT_EQ(QStringList{kCloseQuestion}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("終了確認"), boxes.last().title);
    boxes.answer(vbCancel);
    press(Qt::Key_F9);
    EXPECT_EQ(2u, boxes.shown().size());
    // Closing the settings screen closes the timetable too, after its own question.
    boxes.clear();
    boxes.answer(vbCancel);
    EXPECT_FALSE(host.close(settings));
    EXPECT_EQ(QStringList{kCloseQuestion}, boxes.prompts());
    EXPECT_NE(settings->timetable(), nullptr);
    boxes.answer(vbOK);
    EXPECT_TRUE(host.close(settings));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
}

// Events that cannot be counted are told by the read's error alone: the timetable does
// not say there are none.
TEST_F(frmSetProgTimeTableTest, EventsThatCannotBeCountedAreToldByTheErrorAlone) {
    StatementTrap trap(QStringLiteral("SELECT COUNT(*) FROM"), StatementTrap::failStatement);
    reopenProgramMeet(path());
    openTimetable();
    ASSERT_TRUE(trap.fired());
    ASSERT_EQ(1, boxes.prompts().size()) << qPrintable(boxes.prompts().join(u'|'));
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[subFilterListSet:")));
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_EQ(-1, table->CbxDate->currentIndex());
    EXPECT_EQ(0, table->CbxAmPm->count());
}

TEST_F(frmSetProgTimeTableTest, AMeetWithoutEventsSaysSoWhenTheTimetableOpens) {
    exec(QStringLiteral("DELETE FROM プログラム"));
    openTimetable();
    EXPECT_EQ(QStringList{QStringLiteral("プログラムが設定されていません。")}, boxes.prompts());
    EXPECT_EQ(0, table->CbxAmPm->count());
    boxes.clear();
    table->CmdLoad->click();
    EXPECT_EQ(QStringList{QStringLiteral("プログラムが登録されていないため項目が表示できません。")}, boxes.prompts());
    EXPECT_EQ(1, grid().maxRows());
}

// A load whose read fails is told by the read's error alone, and leaves the grid as a
// load that found nothing does: one empty row, nothing to save.
TEST_F(frmSetProgTimeTableTest, ALoadWhoseReadFailsIsToldByTheErrorAloneAndLeavesNothingToSave) {
    openTimetable();
    grid().setFocus();
    press(Qt::Key_F5);
    ASSERT_EQ(QStringList({"1", "2", "3"}), column(Col::kNo));
    StatementTrap trap(QStringLiteral("SELECT プログラム.UID"), StatementTrap::failStatement);
    reopenProgramMeet(path());
    grid().setFocus();
    press(Qt::Key_F5);
    ASSERT_TRUE(trap.fired());
    ASSERT_EQ(1, boxes.prompts().size()) << qPrintable(boxes.prompts().join(u'|'));
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[CmdLoad_Click:")));
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_EQ(1, grid().maxRows());
    EXPECT_EQ(QStringList({""}), column(Col::kNo));
    EXPECT_EQ(QStringList({""}), column(Col::kStart));
    EXPECT_FALSE(table->GetUPD());

    boxes.clear();
    boxes.answer(vbOK).answer(vbOK);
    press(Qt::Key_F10);
    EXPECT_EQ(QStringLiteral("計算が行われていません"), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(1));
}

// A load whose entry times cannot be read, after a load that worked out the day's
// starts, leaves nothing to save: F10 never writes starts worked out from part of it.
TEST_F(frmSetProgTimeTableTest, ALoadThatFailsInTheEntryTimesLeavesNothingToSave) {
    calculateFromEntryTimes();
    openTimetable();
    grid().setFocus();
    press(Qt::Key_F5);
    ASSERT_EQ(QStringList({"9:00", "9:05", "9:05"}), column(Col::kStart));
    StatementTrap trap(QStringLiteral("SELECT 組, エントリータイム"), StatementTrap::failStatement);
    reopenProgramMeet(path());
    boxes.clear();
    grid().setFocus();
    press(Qt::Key_F5);
    ASSERT_TRUE(trap.fired());
    ASSERT_EQ(1, boxes.prompts().size()) << qPrintable(boxes.prompts().join(u'|'));
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[CmdLoad_Click:")));
    EXPECT_EQ(1, grid().maxRows());
    EXPECT_EQ(QStringList({""}), column(Col::kNo));
    EXPECT_EQ(QStringList({""}), column(Col::kStart));

    boxes.clear();
    boxes.answer(vbOK).answer(vbOK);
    press(Qt::Key_F10);
    EXPECT_EQ(QStringLiteral("計算が行われていません"), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(1));
    EXPECT_EQ(QStringLiteral("08:00"), storedTime(2));
}

// A save whose times are written says so, and column 10 shows them, from the save itself:
// nothing is read back after it, so a programme that can no longer be read then changes
// nothing of what the save says, and leaves nothing unsaved.
TEST_F(frmSetProgTimeTableTest, ASaveThatIsWrittenSaysSoWithoutReadingItBack) {
    openTimetable();
    grid().setFocus();
    press(Qt::Key_F5);
    // The save's own reading of the events runs; any reading of them after it would fail.
    std::unique_ptr<StatementTrap> readingBack;
    StatementTrap saveRead(QStringLiteral("SELECT プログラム.UID"), [&] {
        readingBack = std::make_unique<StatementTrap>(QStringLiteral("SELECT プログラム.UID"), StatementTrap::failStatement);
    });
    reopenProgramMeet(path());
    boxes.clear();
    boxes.answer(vbOK).answer(vbOK);
    grid().setFocus();
    press(Qt::Key_F10);
    ASSERT_TRUE(saveRead.fired());
    ASSERT_TRUE(readingBack);
    EXPECT_FALSE(readingBack->fired());
    EXPECT_EQ(QStringList({QStringLiteral("プログラム登録に保存してよろしいですか？"), QStringLiteral("設定内容を保存しました。")}),
              boxes.prompts());
    EXPECT_EQ(QStringLiteral("09:00"), storedTime(1));
    EXPECT_EQ(QStringLiteral("09:12"), storedTime(3));
    EXPECT_EQ(QStringList({"09:00", "09:08", "09:12"}), column(Col::kStored));
    EXPECT_FALSE(table->GetUPD());
}

// When the meet could not be read as the timetable opened, F5 reads it again: a read
// that fails again is told by its error alone, never as a meet without events; one that
// succeeds lists and loads day 1.
TEST_F(frmSetProgTimeTableTest, F5ReadsAgainWhatFailedAsTheTimetableOpened) {
    const struct {
        QString failing;  // the statement that fails
        QString shownAs;  // the start of its error message
    } cases[] = {
        {QStringLiteral("SELECT COUNT(*) FROM プログラム"), QStringLiteral("[subFilterListSet:")},
        {QStringLiteral("SELECT * FROM 大会設定"), QStringLiteral("[funTaikaiGetValue:")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing.toStdString());
        boxes.clear();
        auto trap = std::make_unique<StatementTrap>(c.failing, StatementTrap::failStatement);
        reopenProgramMeet(path());
        openTimetable();
        ASSERT_TRUE(trap->fired());
        ASSERT_EQ(1, boxes.prompts().size()) << qPrintable(boxes.prompts().join(u'|'));

        // Failing again.
        trap.reset();
        trap = std::make_unique<StatementTrap>(c.failing, StatementTrap::failStatement);
        reopenProgramMeet(path());
        boxes.clear();
        table->CmdLoad->click();
        ASSERT_TRUE(trap->fired());
        ASSERT_EQ(1, boxes.prompts().size()) << qPrintable(boxes.prompts().join(u'|'));
        EXPECT_TRUE(boxes.prompts()[0].startsWith(c.shownAs)) << qPrintable(boxes.prompts()[0]);
        EXPECT_EQ(vbCritical, boxes.last().icon());
        EXPECT_EQ(1, grid().maxRows());
        EXPECT_EQ(QStringList({""}), column(Col::kNo));
        EXPECT_EQ(0, table->CbxAmPm->count());

        // Read this time.
        trap.reset();
        boxes.clear();
        grid().setFocus();
        press(Qt::Key_F5);
        EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join(u'|'));
        EXPECT_EQ(QStringLiteral("   1 日 目"), table->CbxDate->currentText());
        EXPECT_EQ(2, table->CbxDate->count());
        EXPECT_EQ(3, table->CbxAmPm->count());
        EXPECT_EQ(QStringList({"1", "2", "3"}), column(Col::kNo));
        EXPECT_EQ(QStringList({"9:00", "9:08", "9:12"}), column(Col::kStart));

        ASSERT_TRUE(host.close(table));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A day, half or side without events says so after any load, with one empty row left.
TEST_F(frmSetProgTimeTableTest, ASelectionWithoutEventsSaysThereIsNoProgramme) {
    openTimetable();
    table->CmdLoad->click();
    ASSERT_EQ(QStringList({"1", "2", "3"}), column(Col::kNo));
    const struct {
        int day, half, side;
    } cases[] = {{0, 0, 1}, {1, 2, 0}};  // day 1 side A; day 2 afternoon
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << ' ' << c.half << ' ' << c.side);
        boxes.clear();
        table->CbxDate->setCurrentIndex(c.day);
        table->CbxAmPm->setCurrentIndex(c.half);
        table->CbxSide->setCurrentIndex(c.side);
        grid().setFocus();
        press(Qt::Key_F5);
        EXPECT_EQ(QStringList{QStringLiteral("プログラムが登録されていないため項目が表示できません。")}, boxes.prompts());
        EXPECT_EQ(QStringLiteral("プログラム登録データ未検出"), boxes.last().title);
        EXPECT_EQ(1, grid().maxRows());
        EXPECT_EQ(QStringList({""}), column(Col::kNo));
        boxes.answer(vbOK);
        press(Qt::Key_F10);
        EXPECT_EQ(QStringLiteral("計算が行われていません"), boxes.last().prompt);
    }
}

// Another terminal types start times into the programme while the timetable is open:
// the timetable writes only the starts that differ from what it loaded, and asks before
// it writes over a time the other terminal stored for the same event.
TEST_F(frmSetProgTimeTableTest, ATimeStoredElsewhereIsKeptOrAskedAboutBeforeItIsOverwritten) {
    exec(QStringLiteral("UPDATE プログラム SET 時間 = CASE UID WHEN 1 THEN '09:00' WHEN 2 THEN '09:08' ELSE '09:12' END"));
    openTimetable();
    grid().setFocus();
    press(Qt::Key_F5);
    ASSERT_EQ(QStringList({"09:00", "09:08", "09:12"}), column(Col::kStartValue));
    const auto other = [&](int uid, const QString& time) {
        two().db().Execute(QStringLiteral("UPDATE プログラム SET 時間 = ? WHERE UID = ?"), {time, uid});
    };
    const QString question = QStringLiteral(
        "次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n競技No3（開始時刻）\r\n"
        "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
    // Both give event 3 a start: No writes nothing, Yes writes this one.
    other(3, QStringLiteral("11:00"));
    typeIntoCell(grid(), Col::kStart, 3, QStringLiteral("945"));
    boxes.clear();
    boxes.answer(vbOK).answer(vbNo);
    press(Qt::Key_F10);
    EXPECT_EQ(QStringList({QStringLiteral("プログラム登録に保存してよろしいですか？"), question}), boxes.prompts());
    EXPECT_EQ(QStringLiteral("11:00"), storedTime(3));
    EXPECT_TRUE(table->GetUPD());
    boxes.clear();
    boxes.answer(vbOK).answer(vbYes).answer(vbOK);
    press(Qt::Key_F10);
    EXPECT_EQ(question, boxes.prompts().value(1));
    EXPECT_EQ(QStringLiteral("設定内容を保存しました。"), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("09:45"), storedTime(3));
    EXPECT_FALSE(table->GetUPD());

    // A start the timetable leaves as it loaded it keeps the time the other terminal typed.
    other(1, QStringLiteral("08:30"));
    typeIntoCell(grid(), Col::kStart, 3, QStringLiteral("950"));
    boxes.clear();
    boxes.answer(vbOK).answer(vbOK);
    press(Qt::Key_F10);
    EXPECT_EQ(QStringLiteral("設定内容を保存しました。"), boxes.last().prompt);
    EXPECT_EQ(2, boxes.prompts().size());
    EXPECT_EQ(QStringLiteral("08:30"), storedTime(1));
    EXPECT_EQ(QStringLiteral("09:08"), storedTime(2));
    EXPECT_EQ(QStringLiteral("09:50"), storedTime(3));
    // Column 10 shows what the next save compares with: the start written, and the time
    // of a row left alone as the screen loaded it.
    EXPECT_EQ(QStringList({"09:00", "09:08", "09:50"}), column(Col::kStored));
}

// The starts worked out equal the stored ones, and another terminal stores event 2's
// start. Every save that leaves event 2's start as the screen worked it out keeps the
// other's time, the second as the first; a start the operator changes over it is asked
// about, as the screen never showed it.
TEST_F(frmSetProgTimeTableTest, EverySaveKeepsAStartAnotherTerminalStoredForARowLeftAlone) {
    exec(QStringLiteral("UPDATE プログラム SET 時間 = CASE UID WHEN 1 THEN '09:00' WHEN 2 THEN '09:08' ELSE '09:12' END"));
    openTimetable();
    grid().setFocus();
    press(Qt::Key_F5);
    ASSERT_EQ(QStringList({"09:00", "09:08", "09:12"}), column(Col::kStartValue));
    two().db().Execute(QStringLiteral("UPDATE プログラム SET 時間 = '09:40' WHERE UID = 2"));
    const auto save = [&] {
        boxes.clear();
        boxes.answer(vbOK).answer(vbOK);
        press(Qt::Key_F10);
        return boxes.prompts();
    };
    const QStringList saved{QStringLiteral("プログラム登録に保存してよろしいですか？"), QStringLiteral("設定内容を保存しました。")};
    for (const char* start : {"945", "950"}) {
        SCOPED_TRACE(start);
        typeIntoCell(grid(), Col::kStart, 3, QString::fromLatin1(start));
        EXPECT_EQ(saved, save());
        EXPECT_EQ(QStringLiteral("09:40"), storedTime(2));
        EXPECT_EQ(QStringLiteral("09:") + QString::fromLatin1(start).right(2), storedTime(3));
        EXPECT_EQ(QStringLiteral("09:08"), column(Col::kStored).value(1));
    }
    typeIntoCell(grid(), Col::kStart, 2, QStringLiteral("935"));
    boxes.clear();
    boxes.answer(vbOK).answer(vbNo);
    press(Qt::Key_F10);
    EXPECT_EQ(QStringList({QStringLiteral("プログラム登録に保存してよろしいですか？"),
                           otherWritesQuestion({QStringLiteral("競技No2（開始時刻）")})}),
              boxes.prompts());
    EXPECT_EQ(QStringLiteral("09:40"), storedTime(2));
}
