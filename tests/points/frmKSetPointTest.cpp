#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "PointMeet.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "points/frmKSetPoint.h"
#include "setup/ScreenHost.h"
#include "support/ScriptedMsgBox.h"

using namespace gridtest;

namespace {

QVariant point(PointMeet& meet, int event, const QString& unit, const QString& sex = QStringLiteral("1")) {
    return meet.scalar(QStringLiteral("SELECT FLDE FROM SWRSTN WHERE FLDA = ? AND FLDB = '11' AND FLDC = ? AND FLDSex = ?"),
                       {event, unit, sex});
}

QVariant total(PointMeet& meet, const QString& unit, const QString& slot) {
    return meet.scalar(QStringLiteral("SELECT FLDE FROM SWPTOT WHERE FLDA = '11' AND FLDB = ? AND FLDC = ? AND FLDD = 0"),
                       {unit, slot});
}

bool optSexShown(frmKSetPoint* form, int index) { return form->optSex[index]->isChecked(); }

class frmKSetPointTest : public ::testing::Test {
protected:
    // The combined totals (all classes) under search-code counting whose code begins with `head`.
    QStringList combinedTotalsOf(const QString& head) {
        QStringList out;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT FLDE FROM SWPTOT WHERE FLDA = '41' AND FLDB LIKE ? AND FLDC = '3' AND FLDD = 0"),
            {head + QLatin1Char('%')}, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) out << rs.value(QStringLiteral("FLDE")).toString();
        return out;
    }

    PointMeet meet;
    ScriptedMsgBox boxes;
    ScreenHost host;
    FakeProgrammeList list{{{1, QStringLiteral("男子")}, {2, QStringLiteral("混合")}, {3, QStringLiteral("男子")}}};
};

}  // namespace

TEST_F(frmKSetPointTest, F1CalculatesTheSelectedEventsAndTheTotals) {
    auto* form = host.open(new frmKSetPoint(&list));
    EXPECT_EQ(form->shownEvent(), 1);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("通常計算"));
    QTest::keyClick(form, Qt::Key_F1);

    // Event 1: 13 first (10.0), 14 and 13 tie for second: (6 + 4) / 2 each.
    EXPECT_EQ(point(meet, 1, meet.unit(13)).toString(), QStringLiteral("  15.0"));
    EXPECT_EQ(point(meet, 1, meet.unit(14)).toString(), QStringLiteral("   5.0"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDNyu FROM SWRSTN WHERE FLDA = 1 AND FLDC = ?"), {meet.unit(13)}),
              2);
    // Event 2, mixed: each sex ranked on its own.
    EXPECT_EQ(point(meet, 2, meet.unit(13)).toString(), QStringLiteral("  10.0"));
    EXPECT_EQ(point(meet, 2, meet.unit(14), QStringLiteral("2")).toString(), QStringLiteral("  10.0"));
    // Event 3, relay counting four placings.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDRelay FROM SWRSTN WHERE FLDA = 3 AND FLDC = ?"), {meet.unit(14)})
                  .toString(),
              QStringLiteral("  10.0"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDNo02 FROM SWRSTN WHERE FLDA = 3 AND FLDC = ?"), {meet.unit(13)}),
              4);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(list.points(i), QStringLiteral("済"));
    EXPECT_EQ(meet.count(QStringLiteral("SWRSTN")), 6);

    // Totals: 13 has 15 + 10 + 6 = 31.0 men, and 31.0 combined; 14 has 5 + 10 = 15 men and 10 women.
    EXPECT_EQ(total(meet, meet.unit(13), QStringLiteral("1")).toString(), QStringLiteral("  31.0"));
    EXPECT_EQ(total(meet, meet.unit(13), QStringLiteral("3")).toString(), QStringLiteral("  31.0"));
    EXPECT_EQ(total(meet, meet.unit(14), QStringLiteral("1")).toString(), QStringLiteral("  15.0"));
    EXPECT_EQ(total(meet, meet.unit(14), QStringLiteral("2")).toString(), QStringLiteral("  10.0"));
    EXPECT_EQ(total(meet, meet.unit(14), QStringLiteral("3")).toString(), QStringLiteral("  25.0"));

    // The last event is shown: two lines and the spare row.
    EXPECT_EQ(form->shownEvent(), 3);
    EXPECT_EQ(form->lblNum->text(), QStringLiteral("2"));
    EXPECT_EQ(form->VSS->maxRows(), 3);
    EXPECT_EQ(form->VSS->text(1, 1), meet.unit(14));
    EXPECT_EQ(form->VSS->text(2, 1).trimmed(), QStringLiteral("神奈川"));
    EXPECT_TRUE(boxes.shown().empty());

    // A second run replaces the rows instead of adding to them.
    QTest::keyClick(form, Qt::Key_F1);
    EXPECT_EQ(meet.count(QStringLiteral("SWRSTN")), 6);
    EXPECT_EQ(total(meet, meet.unit(13), QStringLiteral("3")).toString(), QStringLiteral("  31.0"));

    // A run reads the point table as it is then: a first place worth 20 gives event 1's
    // winner 20 + 5.
    meet.exec(QStringLiteral("UPDATE SWPNT SET FLDB = 20 WHERE FLDA = 1"));
    QTest::keyClick(form, Qt::Key_F1);
    EXPECT_EQ(point(meet, 1, meet.unit(13)).toString(), QStringLiteral("  25.0"));
    EXPECT_EQ(point(meet, 1, meet.unit(14)).toString(), QStringLiteral("   5.0"));
}

// Under class mixing, points calculated without the classes would be wrong: the screen
// closes after the one error box and nothing is calculated.
TEST_F(frmKSetPointTest, ClassesThatCannotBeReadCloseTheScreenBeforeAnyCalculation) {
    meet.setting(QStringLiteral("クラス分け"), true).setting(QStringLiteral("iLMode1"), 2);
    meet.exec(QStringLiteral("DROP TABLE クラス"));
    QPointer<frmKSetPoint> form = host.open(new frmKSetPoint(&list));
    if (form && form->isVisible()) QTest::keyClick(form, Qt::Key_F1);  // only while it stays open
    QApplication::processEvents();
    QStringList titles;
    for (const auto& shown : boxes.shown()) titles << shown.title;
    ASSERT_EQ(boxes.prompts().size(), 1) << titles.join(u'|').toStdString();
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("クラスコンボ作成"));
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
    EXPECT_EQ(meet.count(QStringLiteral("SWRSTN")), 0);
    EXPECT_EQ(meet.count(QStringLiteral("SWPTOT")), 0);
}

TEST_F(frmKSetPointTest, AnEventWithoutTableIsLeftAloneAndAWideUnitIsRefused) {
    meet.exec(QStringLiteral("UPDATE プログラム SET Point = 0 WHERE UID = 2"));
    meet.exec(QStringLiteral("UPDATE チームマスター SET 加盟団体番号 = 123 WHERE チーム番号 = 8"));
    meet.insert(QStringLiteral("SWRSTN"), {{"FLDA", 3}, {"FLDB", "11"}, {"FLDC", meet.unit(5)}, {"FLDD", 0},
                                           {"FLDE", "   1.0"}, {"FLDSex", "1"}, {"FLDNyu", 1}});
    auto* form = host.open(new frmKSetPoint(&list));
    form->cmdCalc_Click();
    EXPECT_EQ(list.points(2), QString());
    EXPECT_EQ(list.points(3), QStringLiteral("未"));
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().front().prompt,
              QStringLiteral("競技No:3\r\n計算対象ｺｰﾄﾞが桁数を超えています。（加盟団体番号 123）\r\n"
                             "この競技のポイント計算は中止します。"));
    // The refused event keeps its old rows and is not calculated.
    EXPECT_EQ(point(meet, 3, meet.unit(5)).toString(), QStringLiteral("   1.0"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 計算 FROM プログラム WHERE UID = 3")).toBool(), false);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 計算 FROM プログラム WHERE UID = 1")).toBool(), true);
}

// A database error in one event's calculation is told once and ends the run there: the
// event keeps what it had, the events after it are not calculated and the totals are not
// rebuilt from a run that failed.
TEST_F(frmKSetPointTest, ADatabaseErrorInAnEventStopsTheRunThere) {
    meet.exec(QStringLiteral("CREATE TRIGGER refused BEFORE INSERT ON SWRSTN WHEN NEW.FLDA = 2"
                             " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    auto* form = host.open(new frmKSetPoint(&list));
    boxes.clear();
    QTest::keyClick(form, Qt::Key_F1);
    EXPECT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(list.points(1), QStringLiteral("済"));
    EXPECT_EQ(list.points(3), QString()) << "not reached";
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM SWRSTN WHERE FLDA = 2")).toInt(), 0);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM SWRSTN WHERE FLDA = 3")).toInt(), 0);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 計算 FROM プログラム WHERE UID = 3")).toBool(), false);
    EXPECT_EQ(meet.count(QStringLiteral("SWPTOT")), 0);
}

TEST_F(frmKSetPointTest, GridEditsAreCheckedStoredAndTotalled) {
    auto* form = host.open(new frmKSetPoint(&list));
    form->cmdCalc_Click();
    form->Command1_Click(0);  // ▼: the first selected event
    EXPECT_EQ(form->shownEvent(), 1);
    SpreadGrid& grid = *form->VSS;
    ASSERT_EQ(grid.text(1, 1), meet.unit(13));

    // A points value that is no number is refused on save.
    typeIntoCell(grid, 3, 1, QStringLiteral("abc"));
    EXPECT_TRUE(form->changed());
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ポイントは0～9999.9で入力してください。（13）"));
    EXPECT_EQ(point(meet, 1, meet.unit(13)).toString(), QStringLiteral("  15.0"));

    typeIntoCell(grid, 3, 1, QStringLiteral("20"));
    // A new unit typed into the spare row: 5 becomes " 5" with its name, and a new spare row.
    typeIntoCell(grid, 1, 3, QStringLiteral("5"));
    EXPECT_EQ(grid.text(1, 3), meet.unit(5));
    EXPECT_EQ(grid.text(2, 3).trimmed(), QStringLiteral("岩手"));
    EXPECT_EQ(grid.maxRows(), 4);
    typeIntoCell(grid, 3, 3, QStringLiteral("7.5"));
    typeIntoCell(grid, 6, 3, QStringLiteral("1"));
    // A code another line holds is refused.
    boxes.clear();
    typeIntoCell(grid, 1, 4, QStringLiteral("14"));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("同じコードが存在します。"));
    EXPECT_EQ(grid.text(1, 4), QString());
    // The refused code stays in its cell's editor to correct: F5 saves nothing while it does.
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editText(), QStringLiteral("14"));
    QTest::keyClick(form, Qt::Key_F5);
    QApplication::processEvents();  // the refused cell opens again through the queue
    QApplication::processEvents();
    EXPECT_TRUE(form->changed());
    EXPECT_EQ(point(meet, 1, meet.unit(13)).toString(), QStringLiteral("  15.0"));
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editText(), QStringLiteral("14"));
    pressKey(grid, Qt::Key_Escape);
    ASSERT_FALSE(grid.isEditing());

    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_FALSE(form->changed());
    EXPECT_EQ(point(meet, 1, meet.unit(13)).toString(), QStringLiteral("  20.0"));
    EXPECT_EQ(point(meet, 1, meet.unit(5)).toString(), QStringLiteral("   7.5"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDNyu FROM SWRSTN WHERE FLDA = 1 AND FLDC = ?"), {meet.unit(5)}), 1);
    // 13: 20 + 10 + 6.
    EXPECT_EQ(total(meet, meet.unit(13), QStringLiteral("3")).toString(), QStringLiteral("  36.0"));
    EXPECT_EQ(total(meet, meet.unit(5), QStringLiteral("1")).toString(), QStringLiteral("   7.5"));
}

// When the member bodies cannot be read, the failure is told once: an event's lines are
// not shown under names that could not be read, and a typed unit is not refused as
// unknown on top of the error.
TEST_F(frmKSetPointTest, AnEventWhoseUnitNamesCannotBeReadShowsNoLines) {
    auto* form = host.open(new frmKSetPoint(&list));
    form->cmdCalc_Click();
    meet.exec(QStringLiteral("ALTER TABLE 加盟団体 RENAME TO gone"));
    boxes.clear();
    form->Command1_Click(0);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funGetKamei:")));
    const SpreadGrid& grid = *form->VSS;
    EXPECT_EQ(grid.text(1, 1), QString()) << "no line under a name that could not be read";
    EXPECT_EQ(grid.text(2, 1), QString());
    meet.exec(QStringLiteral("ALTER TABLE gone RENAME TO 加盟団体"));
}

TEST_F(frmKSetPointTest, ATypedUnitWhoseNameCannotBeReadIsToldOnce) {
    auto* form = host.open(new frmKSetPoint(&list));
    form->cmdCalc_Click();
    form->Command1_Click(0);
    SpreadGrid& grid = *form->VSS;
    ASSERT_EQ(grid.text(1, 1), meet.unit(13));
    const int spare = grid.maxRows();
    meet.exec(QStringLiteral("ALTER TABLE 加盟団体 RENAME TO gone"));
    boxes.clear();
    typeIntoCell(grid, 1, spare, QStringLiteral("5"));
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funGetKamei:")));
    EXPECT_EQ(grid.text(1, spare), QString());
    meet.exec(QStringLiteral("ALTER TABLE gone RENAME TO 加盟団体"));
}

// Under affiliation counting a typed unit is named from 所属: when that read fails, the
// error is the only box, not followed by "データがありません。" as if it were unknown.
TEST_F(frmKSetPointTest, ATypedAffiliationWhoseNameCannotBeReadIsToldOnce) {
    meet.setting(QStringLiteral("FLDB"), 2);
    meet.insert(QStringLiteral("所属"), {{"所属番号", 5}, {"所属名", "みなとＳＣ"}});
    meet.insert(QStringLiteral("所属"), {{"所属番号", 6}, {"所属名", "港中学校"}});
    auto* form = host.open(new frmKSetPoint(&list));
    SpreadGrid& grid = *form->VSS;
    boxes.clear();
    typeIntoCell(grid, 1, grid.maxRows(), QStringLiteral("5"));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(grid.text(2, 1).trimmed(), QStringLiteral("みなとＳＣ"));

    const int spare = grid.maxRows();
    meet.exec(QStringLiteral("ALTER TABLE 所属 RENAME TO gone"));
    typeIntoCell(grid, 1, spare, QStringLiteral("6"));
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_NE(boxes.prompts()[0], QStringLiteral("データがありません。"));
    EXPECT_EQ(grid.text(1, spare), QString());
    EXPECT_EQ(grid.text(2, spare), QString());
    meet.exec(QStringLiteral("ALTER TABLE gone RENAME TO 所属"));
}

// Lines stored under affiliation counting whose names cannot be read: the read's error is
// told once and no line is shown without its name.
TEST_F(frmKSetPointTest, AffiliationLinesWhoseNamesCannotBeReadAreNotShown) {
    meet.setting(QStringLiteral("FLDB"), 2);
    meet.insert(QStringLiteral("所属"), {{"所属番号", 5}, {"所属名", "みなとＳＣ"}});
    auto* form = host.open(new frmKSetPoint(&list));
    SpreadGrid& grid = *form->VSS;
    typeIntoCell(grid, 1, 1, QStringLiteral("5"));
    typeIntoCell(grid, 3, 1, QStringLiteral("7.5"));
    QTest::keyClick(form, Qt::Key_F5);
    ASSERT_FALSE(form->changed());
    ASSERT_EQ(meet.count(QStringLiteral("SWRSTN")), 1);

    meet.exec(QStringLiteral("ALTER TABLE 所属 RENAME TO gone"));
    boxes.clear();
    form->Command1_Click(0);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(boxes.last().title, form->windowTitle());
    EXPECT_EQ(grid.text(1, 1), QString());
    EXPECT_EQ(grid.text(2, 1), QString());
    meet.exec(QStringLiteral("ALTER TABLE gone RENAME TO 所属"));
}

TEST_F(frmKSetPointTest, MovingAndActivationOfferTheEditsAndTheEndsOfTheSelection) {
    auto* form = host.open(new frmKSetPoint(&list));
    form->Command1_Click(1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("選択競技の最初です。"));
    form->Command1_Click(0);
    form->Command1_Click(0);
    EXPECT_EQ(form->shownEvent(), 2);
    EXPECT_TRUE(form->fraSex->isVisibleTo(form));
    form->Command1_Click(0);
    form->Command1_Click(0);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("選択競技の最後です。"));
    EXPECT_EQ(form->shownEvent(), 3);
    EXPECT_FALSE(form->fraSex->isVisibleTo(form));

    // An edit, then the screen made active again: asked, and No drops the edit.
    typeIntoCell(*form->VSS, 4, 1, QStringLiteral("2"));
    boxes.answer(vbNo);
    form->Form_Activate();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("登録しますか？"));
    EXPECT_EQ(form->shownEvent(), 1);
    EXPECT_FALSE(form->changed());

    // An edit, then "▼": asked too; Yes stores it before moving on.
    form->cmdCalc_Click();
    form->Command1_Click(1);
    EXPECT_EQ(form->shownEvent(), 2);
    typeIntoCell(*form->VSS, 3, 1, QStringLiteral("9"));
    boxes.answer(vbYes);
    form->Command1_Click(0);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("登録しますか？"));
    EXPECT_EQ(form->shownEvent(), 3);
    EXPECT_EQ(point(meet, 2, meet.unit(13)).toString(), QStringLiteral("   9.0"));
}

TEST_F(frmKSetPointTest, ARiriOffIsRefusedAndItsGridCannotBeSaved) {
    meet.addEvent({.uid = 4, .sex = 1, .round = QStringLiteral("スイムオフ")});
    FakeProgrammeList one{{{4, QStringLiteral("男子")}}};
    auto* form = host.open(new frmKSetPoint(&one));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("スイムオフ競技は計算対象外です。"));
    EXPECT_EQ(form->VSS->maxRows(), 1);
    form->cmdCalc_Click();
    EXPECT_EQ(one.points(1), QString());
    EXPECT_EQ(meet.count(QStringLiteral("SWRSTN")), 0);
}

TEST_F(frmKSetPointTest, AUnitAddedByHandIsTheSameUnitAsTheCalculatedOneInTheTotals) {
    // Counting by search code, full-width: a code of 20 characters is longer than 20 bytes.
    meet.setting(QStringLiteral("FLDB"), 4);
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 検索コード = CASE 選手番号 WHEN 1 THEN 'ヤマダ' ELSE 'スズキ' END"));
    meet.addEvent({.uid = 5, .sex = 1, .stroke = QStringLiteral("背泳ぎ"), .extra = {{"Point", 1}}});
    FakeProgrammeList two{{{1, QStringLiteral("男子")}, {5, QStringLiteral("男子")}}};
    auto* form = host.open(new frmKSetPoint(&two));
    form->cmdCalc_Click();
    form->Command1_Click(0);
    form->Command1_Click(0);
    ASSERT_EQ(form->shownEvent(), 5);
    SpreadGrid& grid = *form->VSS;
    typeIntoCell(grid, 1, 1, QStringLiteral("ヤマダ"));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("ヤマダ").leftJustified(20));
    typeIntoCell(grid, 3, 1, QStringLiteral("5"));
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_FALSE(form->changed());
    // One unit in the event rows and in the totals: 10 calculated in event 1, 5 by hand in event 5.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(DISTINCT FLDC) FROM SWRSTN WHERE FLDC LIKE 'ヤマダ%'")).toInt(), 1);
    EXPECT_EQ(combinedTotalsOf(QStringLiteral("ヤマダ")), QStringList{QStringLiteral("  15.0")});
    // Typed again in another line, the code is the same unit.
    boxes.clear();
    typeIntoCell(grid, 1, 2, QStringLiteral("ヤマダ "));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("同じコードが存在します。"));
}

TEST_F(frmKSetPointTest, RowsStoredWithTheCodeFilledToTwentyBytesJoinTheirUnitInTheTotals) {
    meet.setting(QStringLiteral("FLDB"), 4);
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 検索コード = CASE 選手番号 WHEN 1 THEN 'ヤマダ' ELSE 'スズキ' END"));
    FakeProgrammeList one{{{1, QStringLiteral("男子")}}};
    auto* form = host.open(new frmKSetPoint(&one));
    form->cmdCalc_Click();
    // A row an earlier version stored with the code filled to 20 bytes (17 characters).
    meet.exec(QStringLiteral("INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE, FLDSex, FLDNyu) "
                             "VALUES (2, '41', ?, 0, '   5.0', '1', 1)"),
              {QStringLiteral("ヤマダ") + QString(14, QLatin1Char(' '))});
    form->cmdCalc_Click();
    EXPECT_EQ(combinedTotalsOf(QStringLiteral("ヤマダ")), QStringList{QStringLiteral("  15.0")});
}

TEST_F(frmKSetPointTest, ARefusedSaveAfterTheQuestionKeepsTheScreenWhereItIsWithItsEdit) {
    auto* form = host.open(new frmKSetPoint(&list));
    form->cmdCalc_Click();
    form->Command1_Click(0);
    form->Command1_Click(0);
    ASSERT_EQ(form->shownEvent(), 2);  // the mixed event, 男子 shown
    SpreadGrid& grid = *form->VSS;
    const QString refusal = QStringLiteral("ポイントは0～9999.9で入力してください。（13）");
    const QStringList askedAndRefused{QStringLiteral("登録しますか？"), refusal};
    auto editRefused = [&] {
        typeIntoCell(grid, 3, 1, QStringLiteral("abc"));
        ASSERT_TRUE(form->changed());
        boxes.clear();
        boxes.answer(vbYes);
    };
    auto expectKept = [&](const char* what) {
        EXPECT_EQ(boxes.prompts(), askedAndRefused) << what;
        EXPECT_EQ(form->shownEvent(), 2) << what;
        EXPECT_TRUE(optSexShown(form, 1)) << what;
        EXPECT_EQ(grid.text(3, 1), QStringLiteral("abc")) << what;
        EXPECT_TRUE(form->changed()) << what;
    };
    editRefused();
    form->Command1_Click(0);  // ▼
    expectKept("▼");
    editRefused();
    form->Command1_Click(1);  // ▲
    expectKept("▲");
    editRefused();
    form->optSex[2]->click();  // 女子
    expectKept("sex");
    EXPECT_FALSE(form->optSex[2]->isChecked());
    editRefused();
    form->Form_Activate();
    expectKept("activation");
    editRefused();
    form->cmdCalc_Click();
    expectKept("F1");
    editRefused();
    EXPECT_FALSE(host.close(form));
    expectKept("closing");
    // Corrected, the same question stores the edit and the move goes on.
    typeIntoCell(grid, 3, 1, QStringLiteral("8"));
    boxes.clear();
    boxes.answer(vbYes);
    form->Command1_Click(0);
    EXPECT_EQ(form->shownEvent(), 3);
    EXPECT_EQ(point(meet, 2, meet.unit(13)).toString(), QStringLiteral("   8.0"));
}

// Another terminal clears or recalculates the points of the event shown: a save of the
// grid writes only the lines and values the operator changed, and asks before it writes
// over a value the other terminal changed too.
TEST_F(frmKSetPointTest, TheGridWritesOnlyItsChangesOverAnotherTerminalsPoints) {
    auto* form = host.open(new frmKSetPoint(&list));
    form->cmdCalc_Click();
    form->Command1_Click(0);
    ASSERT_EQ(form->shownEvent(), 1);
    SpreadGrid& grid = *form->VSS;
    ASSERT_EQ(grid.text(1, 2), meet.unit(14));
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    const auto lines = [&] {
        return meet.scalar(QStringLiteral("SELECT COUNT(*) FROM SWRSTN WHERE FLDA = 1 AND FLDB = '11'")).toInt();
    };
    // The other terminal's clearing took unit 14's line and gave 13 a third place.
    other.Execute(QStringLiteral("DELETE FROM SWRSTN WHERE FLDA = 1 AND FLDC = ?"), {meet.unit(14)});
    other.Execute(QStringLiteral("UPDATE SWRSTN SET FLDNo03 = 1, FLDNyu = FLDNyu + 1 WHERE FLDA = 1 AND FLDC = ?"),
                  {meet.unit(13)});
    typeIntoCell(grid, 4, 1, QStringLiteral("2"));  // 13's first places
    boxes.clear();
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_FALSE(form->changed());
    EXPECT_EQ(lines(), 1);  // 14 is not added again
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDNo01 || '/' || FLDNo03 || '/' || FLDNyu FROM SWRSTN "
                                         "WHERE FLDA = 1 AND FLDC = ?"),
                          {meet.unit(13)})
                  .toString(),
              QStringLiteral("2/1/4"));

    // Both change 13's points: the operator is asked, naming the unit and the column.
    other.Execute(QStringLiteral("UPDATE SWRSTN SET FLDE = '  12.0' WHERE FLDA = 1 AND FLDC = ?"), {meet.unit(13)});
    typeIntoCell(grid, 3, 1, QStringLiteral("20"));
    const QString question = QStringLiteral(
        "次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n13（ポイント）\r\n"
        "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
    for (const int answer : {vbNo, vbYes}) {
        boxes.clear();
        boxes.answer(answer);
        QTest::keyClick(form, Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{question});
        EXPECT_EQ(form->changed(), answer == vbNo);
        EXPECT_EQ(point(meet, 1, meet.unit(13)).toString(), answer == vbNo ? QStringLiteral("  12.0") : QStringLiteral("  20.0"));
    }
    EXPECT_EQ(lines(), 1);
}

// Another terminal changes a count of a line while the grid shows it. A save of another
// count of the line keeps it; a later save that changes that count here too asks first, as
// the grid never showed the other's value: the second save compares with what the grid
// shows, and writes only what the operator changed since.
TEST_F(frmKSetPointTest, ASecondSaveAsksAboutACountAnotherTerminalChangedBeforeTheFirst) {
    auto* form = host.open(new frmKSetPoint(&list));
    form->cmdCalc_Click();
    form->Command1_Click(0);
    ASSERT_EQ(form->shownEvent(), 1);
    SpreadGrid& grid = *form->VSS;
    ASSERT_EQ(grid.text(1, 1), meet.unit(13));
    const auto counts = [&] {
        return meet.scalar(QStringLiteral("SELECT FLDNo01 || '/' || FLDNo02 || '/' || FLDNo03 FROM SWRSTN "
                                          "WHERE FLDA = 1 AND FLDC = ?"),
                           {meet.unit(13)})
            .toString();
    };
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("UPDATE SWRSTN SET FLDNo03 = 5 WHERE FLDA = 1 AND FLDC = ?"), {meet.unit(13)});
    typeIntoCell(grid, 4, 1, QStringLiteral("2"));  // 13's first places
    boxes.clear();
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_FALSE(form->changed());
    EXPECT_EQ(counts(), QStringLiteral("2/1/5"));

    typeIntoCell(grid, 5, 1, QStringLiteral("3"));  // second places: the other's third stay
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(counts(), QStringLiteral("2/3/5"));

    typeIntoCell(grid, 6, 1, QStringLiteral("4"));  // third places, over the other's 5
    boxes.answer(vbNo);
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral(
                                   "次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n13（3位）\r\n"
                                   "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？")});
    EXPECT_EQ(counts(), QStringLiteral("2/3/5"));
    EXPECT_TRUE(form->changed());
}
