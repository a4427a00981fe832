// The heat data move: the final's lane order, who moves, and the window on a fixture
// meet moving the heats of a preliminary into its final.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CompetitionMainWindow.h"
#include "SeedingTestSupport.h"
#include "competition/HeatDataMove.h"
#include "competition/frmKSetHanMove.h"
#include "platform/grid/SpreadGrid.h"
#include "meet/WriteMarks.h"

namespace {

// Checks the move of a preliminary's heats into its final at three levels: the lane given to a
// place, the plan computed from plain rows, and the window run against a database. The two plain
// tests need no window. The fixture supplies a meet whose final starts without rows, and its tests
// load event 11, choose the final and press the move button, in that order. Results are then read
// back from the stored rows and from the message boxes that were shown.
TEST(FinalLane, CentreOutWithNoLanePassedOver) {
    // The first place takes the middle lane, the lower one when the count is even (4 of 8, 5 of
    // 10, 5 of 9). Later places alternate one step right and one step left, so place 4 of 8 swims
    // in lane 6.
    const struct {
        int lanes;
        std::vector<int> order;
    } cases[] = {
        {8, {4, 5, 3, 6, 2, 7, 1, 8}},
        {10, {5, 6, 4, 7, 3, 8, 2, 9, 1, 10}},
        {9, {5, 6, 4, 7, 3, 8, 2, 9, 1}},
    };
    for (const auto& c : cases) {
        std::vector<int> order;
        for (int p = 1; p <= c.lanes; ++p) order.push_back(funFinalLane(c.lanes, p));
        EXPECT_EQ(c.order, order) << c.lanes;
    }
}

// Swimmer 4 is fastest at 29.00, 3 and 5 tie at 31.00 and go by number, and 1 follows at 32.00.
// These fill the four lanes in the order 2, 3, 1, 4. Swimmer 9 would be second on time but is
// absent, so the lane passes to the next swimmer.
TEST(MovePlanTest, EntryTimeThenNumberAbsentAndUntimedRows) {
    std::vector<MoveRow> rows;
    const struct {
        int number;
        const char* time;
        bool absent;
    } lanes[] = {{5, "   31.00", false}, {3, "   31.00", false}, {9, "   30.00", true}, {2, "        ", false},
                {7, "99:99.99", false}, {1, "   32.00", false}, {4, "   29.00", false}};
    for (const auto& s : lanes) rows.push_back({.absent = s.absent, .number = s.number, .entryTime = QString::fromUtf8(s.time)});
    const MovePlan plan = planMove(rows, 4);
    std::vector<std::pair<int, int>> moved;  // (lane, number)
    // The plan refers to swimmers by index into rows, so rows must keep its order for as long as
    // the plan is read.
    for (const auto& [lane, index] : plan.moved) moved.emplace_back(lane, rows[size_t(index)].number);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 4}, {3, 3}, {1, 5}, {4, 1}}), moved);
    ASSERT_EQ(1u, plan.withdrawn.size());
    EXPECT_EQ(9, rows[size_t(plan.withdrawn[0])].number);
    // The count is not capped at the four lanes, which lets a caller notice that more swimmers
    // qualify than fit.
    EXPECT_EQ(5, plan.eligible);
}

class HeatDataMoveWindowTest : public CompetitionMainWindow<SeedingMeet> {
protected:
    // The base set-up runs first because the events and swimmers go into the meet it prepares.
    // Event 12, the final, gets no lanes here, so a test that needs an occupied final adds them
    // itself.
    void SetUp() override {
        CompetitionMainWindow::SetUp();
        meet.addEvent({.uid = 1, .eventNumber = 11, .round = QStringLiteral("予選")})
            .addEvent({.uid = 2, .eventNumber = 12, .round = QStringLiteral("決勝")});
        for (int k = 1; k <= 6; ++k) {
            meet.addSwimmer({.number = k, .name = QStringLiteral("選手%1").arg(k)});
            // Three swimmers to a heat, in lanes 3 to 5: swimmer 5 gets heat 2, lane 4. Entry
            // times fall as numbers rise, from 36.00 for swimmer 1 to 31.00 for swimmer 6, so the
            // highest number is the fastest.
            meet.addLane({.uid = 1, .heat = (k - 1) / 3 + 1, .lane = (k - 1) % 3 + 3, .swimmer = k,
                          .extra = {{"エントリータイム", QStringLiteral("   3%1.00").arg(7 - k)}}});
        }
    }

    // Gives null when the menu item did not bring up this window, so callers assert on the result
    // before using it.
    frmKSetHanMove* open() {
        main->runMenuItem(QStringLiteral("mnuKSetHanMove"));
        return qobject_cast<frmKSetHanMove*>(main->findForm(QStringLiteral("frmKSetHanMove")));
    }
    // Selecting the old text first makes the typed number replace it, and Enter is what loads the
    // heats.
    void load(frmKSetHanMove* w, const QString& number) {
        w->txtNo->setFocus();
        w->txtNo->selectAll();
        QTest::keyClicks(w->txtNo, number);
        QTest::keyClick(w->txtNo, Qt::Key_Return);
    }
    void chooseFinal(frmKSetHanMove* w) {
        w->cboFinal->setFocus();
        QTest::keyClick(w->cboFinal, Qt::Key_Down);
    }
    // Finds the row by the number in column 4, so tests do not depend on how the grid sorts
    // swimmers. Rows count from 1, and 0 means the swimmer is not listed.
    int heatRowOf(frmKSetHanMove* w, int number) {
        for (int r = 1; r <= w->SS_Heat->maxRows(); ++r)
            if (w->SS_Heat->text(4, r).toInt() == number) return r;
        return 0;
    }
    // Reads the preliminary's row. The column name is put into the SQL text because a placeholder
    // can stand only for a value.
    QVariant sourceCell(int swimmer, const char* column) {
        return meet.scalar(QStringLiteral("SELECT %1 FROM 記録マスター WHERE UID = 1 AND 選手番号 = ?")
                               .arg(QString::fromUtf8(column)),
                           {swimmer});
    }
};

TEST_F(HeatDataMoveWindowTest, MovesTheHeatsIntoTheFinalAndMarksTheAbsent) {
    frmKSetHanMove* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(QStringLiteral("班組ﾃﾞｰﾀ移動"), w->windowTitle());
    EXPECT_FALSE(w->cmdMove->isEnabled());
    // The move button is an arrow drawn without a symbol font, not the letter it was in one.
    EXPECT_TRUE(w->cmdMove->text().isEmpty());
    EXPECT_FALSE(w->cmdMove->icon().isNull());
    load(w, QStringLiteral("11"));
    EXPECT_EQ(6, w->SS_Heat->maxRows());
    EXPECT_EQ(QStringLiteral("男子  100m 自由形 予選"), w->lblShumokName->text().trimmed().left(18).trimmed());
    EXPECT_TRUE(w->cmdMove->isEnabled());
    chooseFinal(w);
    // Swimmer 5 is second fastest at 32.00, so this absence moves everyone slower up one place.
    w->SS_Heat->setText(3, heatRowOf(w, 5), QStringLiteral("1"));  // 欠場

    QTest::mouseClick(w->cmdMove, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("決勝にﾃﾞｰﾀを移動しました")}, boxes.prompts());
    // Fastest entry time first: 6, (5 absent), 4, 3, 2, 1 into lanes 4, 5, 3, 6, 2.
    EXPECT_EQ(QStringLiteral("1 3 6 4 2"), heat(2, 1));  // lanes 2 to 6
    EXPECT_EQ(4, meet.scalar(QStringLiteral("SELECT 水路 FROM 記録マスター WHERE UID = 2 AND 選手番号 = 6")));
    // The moved rows must carry the final's event number, not the 11 of the rows they came from.
    EXPECT_EQ(12, meet.scalar(QStringLiteral("SELECT MIN(競技番号) FROM 記録マスター WHERE UID = 2")));
    EXPECT_EQ(1, heats(2));
    // The absence is written back to the preliminary, as a status together with its print and
    // board marks.
    EXPECT_EQ(1, sourceCell(5, "事由入力ステータス"));
    EXPECT_EQ(QStringLiteral("棄権"), sourceCell(5, "棄権印刷マーク"));
    EXPECT_EQ(QStringLiteral("DS   DNS"), sourceCell(5, "棄権電光マーク"));
    EXPECT_EQ(6, sourceCell(5, "事由表示"));
    EXPECT_EQ(QStringLiteral("6"), w->SS_Final->text(1, 4));
}

TEST_F(HeatDataMoveWindowTest, MovingAgainEmptiesTheLanesItNoLongerFills) {
    frmKSetHanMove* w = open();
    ASSERT_TRUE(w);
    // One stored lane is enough for the final to count as already seeded, so the move asks before
    // going on.
    meet.addLane({.uid = 2, .heat = 1, .lane = 8, .swimmer = 99});
    load(w, QStringLiteral("11"));
    chooseFinal(w);
    // The answer is queued before the click because the box opens while the click is being
    // handled.
    boxes.answer(vbOK);
    QTest::mouseClick(w->cmdMove, Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("既に班組が行われています。続けますか？"), boxes.prompts().value(0));
    // Lane 8 lost swimmer 99 but kept its row, which shows as a dash.
    EXPECT_EQ(QStringLiteral("2 4 6 5 3 1 -"), heat(2, 1));  // lanes 2 to 8

    // Swimmers 1 and 2 absent now: lanes 2 and 7 are emptied.
    w->SS_Heat->setText(3, heatRowOf(w, 1), QStringLiteral("1"));
    w->SS_Heat->setText(3, heatRowOf(w, 2), QStringLiteral("1"));
    boxes.clear();
    boxes.answer(vbOK);
    QTest::mouseClick(w->cmdMove, Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("- 4 6 5 3 - -"), heat(2, 1));
}

TEST_F(HeatDataMoveWindowTest, RefusesANumberNotLoadedAndACancelWritesNothing) {
    frmKSetHanMove* w = open();
    ASSERT_TRUE(w);
    load(w, QStringLiteral("11"));
    chooseFinal(w);
    // The box now reads 112 while the heats of 11 are still shown, and the move must not go by
    // either.
    QTest::keyClicks(w->txtNo, QStringLiteral("2"));  // "112", no Enter
    QTest::mouseClick(w->cmdMove, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("競技Noを入力してください")}, boxes.prompts());
    EXPECT_EQ(0, rows(2));

    // Six swimmers against four lanes brings up the question. Loading again also replaces the 112
    // left in the box.
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 使用水路決勝 = 4"));
    load(w, QStringLiteral("11"));
    chooseFinal(w);
    boxes.clear();
    boxes.answer(vbCancel);
    QTest::mouseClick(w->cmdMove, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("移動ﾃﾞｰﾀ数が使用水路を超えています。\r続行しますか？")}, boxes.prompts());
    EXPECT_EQ(0, rows(2));
}

TEST_F(HeatDataMoveWindowTest, ALaneMovedIntoKeepsNothingOfTheSwimmerItHeldBefore) {
    // Lane 4 goes to the fastest swimmer, 6, so this row is certain to be overwritten.
    meet.addLane({.uid = 2, .heat = 1, .lane = 4, .swimmer = 99, .goal = QStringLiteral("   50.00 "),
                  .extra = {{"事由入力ステータス", 2}, {"棄権印刷マーク", "失格"}, {"棄権電光マーク", "DQ   DSQ"},
                            {"事由表示", 1}, {"新記録印刷マーク", "大会新"}, {"引継タイム１", "*a"},
                            {"予選タイム", "   49.00"}, {"ラップ１", "   25.00"}, {"中間記録", "   25.00 "}}});
    frmKSetHanMove* w = open();
    ASSERT_TRUE(w);
    load(w, QStringLiteral("11"));
    chooseFinal(w);
    boxes.answer(vbOK);
    QTest::mouseClick(w->cmdMove, Qt::LeftButton);
    // The first prompt is the question about the existing heat, so the completion message comes
    // second.
    ASSERT_EQ(QStringLiteral("決勝にﾃﾞｰﾀを移動しました"), boxes.prompts().value(1));
    EXPECT_EQ(6, cell(2, 1, 4, "選手番号").toInt());
    EXPECT_EQ(QStringLiteral("   31.00"), cell(2, 1, 4, "エントリータイム").toString());
    for (const char* column : {"ゴール", "棄権印刷マーク", "棄権電光マーク", "新記録印刷マーク", "引継タイム１", "予選タイム",
                               "ラップ１", "中間記録"})
        EXPECT_TRUE(cell(2, 1, 4, column).toString().trimmed().isEmpty()) << column;
    EXPECT_EQ(0, cell(2, 1, 4, "事由入力ステータス").toInt());
    EXPECT_EQ(0, cell(2, 1, 4, "事由表示").toInt());
}

TEST_F(HeatDataMoveWindowTest, AFinalWhoseHeatIsOpenOnAnotherTerminalIsNotMovedInto) {
    // The mark is on event UID 2, heat 1, the heat the move would write.
    ASSERT_TRUE(otherTerminalMark(true, 1016, 2, 1));
    frmKSetHanMove* w = open();
    ASSERT_TRUE(w);
    load(w, QStringLiteral("11"));
    chooseFinal(w);
    w->SS_Heat->setText(3, heatRowOf(w, 5), QStringLiteral("1"));
    QTest::mouseClick(w->cmdMove, Qt::LeftButton);
    ASSERT_EQ(1, boxes.prompts().size());
    const QString refusal = boxes.prompts().front();
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("競技№12の1組は他の処理（端末") + writeMarkHostKey(QStringLiteral("terminal2")) +
                                   QStringLiteral(" プロセス4242 ")))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("）で編集中です。\r\nこの処理は行えません。編集を終えてから行ってください。")));
    EXPECT_EQ(0, rows(2));
    // The refusal covers the whole move: the withdrawal is not written to the preliminary either.
    EXPECT_EQ(0, sourceCell(5, "事由入力ステータス").toInt());

    // A heat of the preliminary whose swimmer would be marked withdrawn, held here by an
    // editor: refused the same way.
    WriteMarkOwner editor;
    // The final is released first, so the next refusal can come only from the preliminary's heat.
    ASSERT_TRUE(otherTerminalMark(false, 1016, 2, 1));
    ASSERT_TRUE(DBWrite_Check(1016, true, 1, 2, editor));  // swimmer 5 swims in heat 2
    boxes.clear();
    QTest::mouseClick(w->cmdMove, Qt::LeftButton);
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("競技№11の2組は他の処理（この端末"))) << boxes.prompts().front().toStdString();
    EXPECT_EQ(0, rows(2));

    // Free: the move writes, and leaves no mark behind.
    ASSERT_TRUE(DBWrite_Check(1016, false, 1, 2, editor));
    boxes.clear();
    QTest::mouseClick(w->cmdMove, Qt::LeftButton);
    EXPECT_EQ(QStringList{"決勝にﾃﾞｰﾀを移動しました"}, boxes.prompts());
    // Marks the move took for its own writing must be let go again once it is done.
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE 番号 = 1016 AND フラグ <> 0")).toInt());
}

}  // namespace
