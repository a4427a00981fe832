// The lane save guard with two terminals on one meet file: a save writes over no lane
// that the other terminal changed after the screen loaded it unless the operator says
// so, asked with the lanes named and with no transaction open.
#include <gtest/gtest.h>

#include <functional>

#include "competition/LaneSaveGuard.h"
#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// The question of a save over lanes another writer changed, naming them.
QString otherWrites(const QString& names) {
    return QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") + names +
           QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
}


class LaneSaveGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.addEvent({.uid = 1, .round = QStringLiteral("決勝")});
        for (int lane = 1; lane <= 4; ++lane)
            meet.addLane({.uid = 1, .heat = 1, .lane = lane, .swimmer = 10 + lane, .goal = QStringLiteral("   58.00 ")});
        meet.addLane({.uid = 1, .heat = 1, .lane = 50, .swimmer = 31});
        two = meet.openSecondTerminal(twoWs);
    }

    // The other terminal's save of one lane's time.
    void otherSaves(int lane, const QString& goal, int heat = 1) {
        two.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ? WHERE UID = 1 AND 組 = ? AND 水路 = ?"),
                    {goal, heat, lane});
    }
    QString goal(int lane) {
        return meet.scalar(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE UID = 1 AND 組 = 1 AND 水路 = ?"), {lane})
            .toString();
    }
    // The scope of a save of some lanes of heat 1 of event 1.
    static LaneSaveScope lanesOf(RowsAsLoaded& loaded, const QList<int>& lanes) {
        return {lanes, &loaded, [lanes] { return RowsAsLoaded::readLanes(1, 1, lanes); }, false, {}, allLaneFields()};
    }
    // This terminal's write of lane times, as a screen's save does.
    std::function<bool()> writes(std::vector<std::pair<int, QString>> goals) {
        return [goals] {
            for (const auto& [lane, goal] : goals)
                gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ? WHERE UID = 1 AND 組 = 1 AND 水路 = ?"),
                                {goal, lane});
            return true;
        };
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    Workspace twoWs;
    Database two;
};

TEST_F(LaneSaveGuardTest, ASaveOverNobodysChangeAsksNothingAndBecomesWhatTheScreenHolds) {
    RowsAsLoaded loaded = readHeatRows(1, 1, 1, 49);
    EXPECT_EQ(LaneSaveResult::Saved, saveLanesGuarded({lanesOf(loaded, {3})}, writes({{3, "   57.00 "}})));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("   57.00 "), goal(3));
    // The next save of the same screen compares with what it wrote.
    EXPECT_EQ(LaneSaveResult::Saved, saveLanesGuarded({lanesOf(loaded, {3})}, writes({{3, "   56.00 "}})));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LaneSaveGuardTest, ALaneTheOtherTerminalChangedIsNamedAndNoWritesNothing) {
    RowsAsLoaded loaded = readHeatRows(1, 1, 1, 49);
    otherSaves(3, QStringLiteral("   55.00 "));
    boxes.answer(vbNo);
    EXPECT_EQ(LaneSaveResult::Declined, saveLanesGuarded({lanesOf(loaded, {2, 3})}, writes({{2, "   57.00 "}, {3, "   57.00 "}})));
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_EQ(otherWrites(QStringLiteral("3水路（ゴール）")), boxes.last().prompt);
    EXPECT_EQ(vbYesNo + vbExclamation + vbDefaultButton2, boxes.last().style);
    EXPECT_EQ(QStringLiteral("   58.00 "), goal(2));
    EXPECT_EQ(QStringLiteral("   55.00 "), goal(3));

    // Asked again at the next save; Yes writes, and once over.
    boxes.clear();
    boxes.answer(vbYes);
    EXPECT_EQ(LaneSaveResult::Saved, saveLanesGuarded({lanesOf(loaded, {2, 3})}, writes({{2, "   57.00 "}, {3, "   57.00 "}})));
    EXPECT_EQ(1u, boxes.shown().size());
    EXPECT_EQ(QStringLiteral("   57.00 "), goal(3));
    boxes.clear();
    EXPECT_EQ(LaneSaveResult::Saved, saveLanesGuarded({lanesOf(loaded, {3})}, writes({{3, "   56.50 "}})));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LaneSaveGuardTest, ChangesToLanesTheSaveDoesNotWriteAreLeftAloneAndStayUnseen) {
    RowsAsLoaded loaded = readHeatRows(1, 1, 1, 49);
    otherSaves(4, QStringLiteral("   54.00 "));
    EXPECT_EQ(LaneSaveResult::Saved, saveLanesGuarded({lanesOf(loaded, {1})}, writes({{1, "   57.00 "}})));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("   54.00 "), goal(4));
    // The screen still shows lane 4 as loaded: writing it later is asked about.
    boxes.answer(vbNo);
    EXPECT_EQ(LaneSaveResult::Declined, saveLanesGuarded({lanesOf(loaded, {4})}, writes({{4, "   57.00 "}})));
    EXPECT_EQ(QStringLiteral("   54.00 "), goal(4));
}

// A row gone or added counts as changed when it held something; a lane without a row
// shows empty, so an empty row added or deleted changes nothing.
TEST_F(LaneSaveGuardTest, RowsGoneOrAddedCountAsChangedWhenTheyHeldSomething) {
    meet.addLane({.uid = 1, .heat = 1, .lane = 6, .swimmer = 0});
    RowsAsLoaded loaded = readHeatRows(1, 1, 1, 49);
    two.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 1 AND 水路 IN (2, 6)"));
    two.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号) VALUES (1, 1, 5, 99)"));
    two.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, ゴール) VALUES (1, 1, 7, 0, '')"));
    boxes.answer(vbNo);
    EXPECT_EQ(LaneSaveResult::Declined, saveLanesGuarded({lanesOf(loaded, {2, 5, 6, 7})}, writes({})));
    EXPECT_EQ(otherWrites(QStringLiteral("2水路（削除されています）、5水路（選手番号）")), boxes.last().prompt);
}

TEST_F(LaneSaveGuardTest, AReplacedRangeComparesEveryRowOfItAndNamesAlternates) {
    RowsAsLoaded alternates = readHeatRows(1, 1, 50, 999);
    two.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号) VALUES (1, 1, 51, 32)"));
    boxes.answer(vbNo);
    const LaneSaveScope scope{{}, &alternates, [] { return readHeatRows(1, 1, 50, 999); }, true, {}, allLaneFields()};
    EXPECT_EQ(LaneSaveResult::Declined, saveLanesGuarded({scope}, writes({})));
    EXPECT_EQ(otherWrites(QStringLiteral("51水路（選手番号）")), boxes.last().prompt);

    // Yes: the range is replaced, and what it holds afterwards is the screen's.
    boxes.answer(vbYes);
    EXPECT_EQ(LaneSaveResult::Saved, saveLanesGuarded({scope}, [] {
                  gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 1 AND 組 = 1 AND 水路 >= 50"));
                  return true;
              }));
    boxes.clear();
    EXPECT_EQ(LaneSaveResult::Saved, saveLanesGuarded({scope}, writes({})));
    EXPECT_TRUE(boxes.shown().empty());
}

// Answers a question after the other terminal has changed the lane once more.
class ChangingAnswerer final : public MsgBoxService {
public:
    explicit ChangingAnswerer(std::function<void()> change) : m_change(std::move(change)) {
        m_previous = setMsgBoxService(this);
    }
    ~ChangingAnswerer() override { setMsgBoxService(m_previous); }
    int show(const MsgBoxRequest&) override {
        if (++asked == 1) m_change();
        return vbYes;
    }
    int asked = 0;

private:
    std::function<void()> m_change;
    MsgBoxService* m_previous = nullptr;
};

TEST_F(LaneSaveGuardTest, AChangeMadeWhileTheQuestionIsOpenIsAskedAboutAgain) {
    RowsAsLoaded loaded = readHeatRows(1, 1, 1, 49);
    otherSaves(3, QStringLiteral("   55.00 "));
    ChangingAnswerer answerer([this] { otherSaves(3, QStringLiteral("   54.00 ")); });
    EXPECT_EQ(LaneSaveResult::Saved, saveLanesGuarded({lanesOf(loaded, {3})}, writes({{3, "   57.00 "}})));
    EXPECT_EQ(2, answerer.asked);
    EXPECT_EQ(QStringLiteral("   57.00 "), goal(3));
}

TEST_F(LaneSaveGuardTest, AWriteThatFailsIsRolledBack) {
    RowsAsLoaded loaded = readHeatRows(1, 1, 1, 49);
    EXPECT_EQ(LaneSaveResult::Failed, saveLanesGuarded({lanesOf(loaded, {1})}, [this] {
                  writes({{1, "   50.00 "}})();
                  return false;
              }));
    EXPECT_EQ(QStringLiteral("   58.00 "), goal(1));
    EXPECT_EQ(0, gwsMain.transactionLevel());
}

}  // namespace
