// The record kinds screen driven offscreen: kinds of the priority group and of
// a class, the standard kinds, the refused inputs and the write mark.
#include <QApplication>
#include <QClipboard>

#include "ScreenHost.h"
#include "TwoTerminalMeet.h"
#include "platform/db/MeetConnection.h"
#include "setup/frmSetNew.h"
#include "meet/WriteMarks.h"

using namespace gridtest;

class frmSetNewTest : public MeetTest {
protected:
    void SetUp() override {
        MeetTest::SetUp();
        exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = 1"));
        exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (1, '小学生'), (3, '一般の部')"));
        exec(QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象) VALUES "
                            "(1, 1, '大会', 'GR', ''), (3, 1, '大会', 'GR', '')"));
    }
    frmSetNew* openScreen() {
        screen = host.open(new frmSetNew);
        return screen;
    }
    SpreadGrid& kinds() { return *screen->vasData; }
    QString kind(int group, int number) {
        Recordset rs = one().db().OpenRecordset(
            QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {group, number},
            dbOpenSnapshot);
        if (rs.Eof()) return QStringLiteral("none");
        return QStringList{rs.value(QStringLiteral("記録名称")).toString(), rs.value(QStringLiteral("カナ")).toString(),
                           rs.value(QStringLiteral("対象")).toString()}
            .join(QLatin1Char('|'));
    }
    // Types a text that may hold Japanese: the cell's editor is opened first.
    void typeText(SpreadGrid& grid, int col, int row, const QString& text) {
        clickCell(grid, col, row);
        grid.setEditMode(true);
        typeKeys(grid, text);
        pressKey(grid, Qt::Key_Return);
    }
    // F5 on the kinds, as the operator saves.
    void pressF5() {
        boxes.clear();
        QTest::keyClick(kinds().view(), Qt::Key_F5);
        QApplication::processEvents();
    }
    void chooseGroup(int row) {
        clickCell(*screen->vasCls, 1, row);
        QApplication::processEvents();
    }

    ScreenHost host;
    frmSetNew* screen = nullptr;
};

TEST_F(frmSetNewTest, KindsOfTheGroupsAndTheStandardsAreSavedAndShownAgain) {
    openScreen();
    EXPECT_EQ(QStringLiteral("新記録条件"), screen->windowTitle());
    EXPECT_EQ((QStringList{"優先記録", "小学生", "一般の部"}), column(*screen->vasCls, 1));
    EXPECT_EQ((QStringList{"世界", "日本", "高校", "中学", "学童", "大会", "", "", "", ""}), column(kinds(), 2));
    EXPECT_EQ(QStringLiteral("5:一般"), kinds().text(4, 1));
    EXPECT_EQ(QStringLiteral("1:小学"), kinds().text(4, 5));
    EXPECT_EQ(QString(), kinds().text(4, 6));  // the meet record names no school type
    EXPECT_FALSE(screen->GetUPD());

    // A new kind 7: typing its name selects the "一般" school type.
    typeText(kinds(), 2, 7, QStringLiteral("県"));
    EXPECT_EQ(QStringLiteral("5:一般"), kinds().text(4, 7));
    typeIntoCell(kinds(), 3, 7, QStringLiteral("PR"));
    // Kind 6, the meet record, names no school type yet:
    boxes.clear();
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{QStringLiteral("対象が入力されていません。入力してください。")}, boxes.prompts());
    EXPECT_EQ(4, kinds().activeCol());
    EXPECT_EQ(6, kinds().activeRow());
    kinds().setText(4, 6, QStringLiteral("3:高校"));
    typeText(*screen->vasHyou, 2, 2, QStringLiteral("県標準"));
    boxes.clear();
    QTest::keyClick(kinds().view(), Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(QStringList{QStringLiteral("入力内容を保存しました")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("県|PR|一般"), kind(0, 7));
    EXPECT_EQ(QStringLiteral("大会|GR|高校"), kind(0, 6));
    EXPECT_EQ(QStringLiteral("||"), kind(0, 8));  // every slot 1..10 is written
    EXPECT_EQ(QStringLiteral("県標準|Q2|0"), kind(200, 2));

    // A class holding only kind 1: moving there with unsaved edits asks, and Yes saves them first.
    typeIntoCell(kinds(), 3, 7, QStringLiteral("KR"));
    boxes.clear();
    boxes.answer(vbYes);
    chooseGroup(3);
    EXPECT_EQ(QStringList{QStringLiteral("内容が変更されています。保存しますか？")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("県|KR|一般"), kind(0, 7));
    EXPECT_EQ((QStringList{"大会", "", "", "", "", "", "", "", "", ""}), column(kinds(), 2));
    kinds().setText(4, 1, QStringLiteral("5:一般"));
    typeText(kinds(), 2, 2, QStringLiteral("市"));
    typeIntoCell(kinds(), 3, 2, QStringLiteral("CR"));
    boxes.clear();
    boxes.answer(vbYes);
    ASSERT_TRUE(host.close(screen));
    EXPECT_EQ(QStringLiteral("市|CR|一般"), kind(3, 2));
    EXPECT_EQ(QStringLiteral("||"), kind(3, 10));

    openScreen();
    chooseGroup(3);
    EXPECT_EQ(QStringLiteral("市"), kinds().text(2, 2));
    EXPECT_EQ(QStringLiteral("県標準"), screen->vasHyou->text(2, 2));
}

TEST_F(frmSetNewTest, AFailedSaveOnLeavingAGroupKeepsTheGroupAndItsKinds) {
    openScreen();
    kinds().setText(4, 6, QStringLiteral("5:一般"));
    typeText(kinds(), 2, 8, QStringLiteral("県"));  // a name without its mark
    boxes.clear();
    boxes.answer(vbYes);
    chooseGroup(2);
    EXPECT_EQ((QStringList{QStringLiteral("内容が変更されています。保存しますか？"),
                           QStringLiteral("略称が入力されていません。入力してください。"),
                           QStringLiteral("登録できませんでした")}),
              boxes.prompts());
    // The list stays on the priority group, whose unsaved kinds are still on the screen.
    EXPECT_EQ(1, screen->vasCls->activeRow());
    EXPECT_EQ(QStringLiteral("県"), kinds().text(2, 8));
    EXPECT_TRUE(screen->GetUPD());
    EXPECT_EQ(QStringLiteral("||"), kind(0, 8));
    EXPECT_EQ(QStringLiteral("none"), kind(1, 8));
}

TEST_F(frmSetNewTest, AGroupWhoseKindsCannotBeReadIsNotChosenAndTheShownGroupKeepsItsKinds) {
    openScreen();
    exec(QStringLiteral("ALTER TABLE 新記録名称 RENAME TO 新記録名称退避"));
    boxes.clear();
    chooseGroup(3);
    exec(QStringLiteral("ALTER TABLE 新記録名称退避 RENAME TO 新記録名称"));
    ASSERT_EQ(1, boxes.prompts().size()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("[GetListUp:"))) << boxes.prompts().front().toStdString();
    // The list shows the group whose kinds are on the screen.
    EXPECT_EQ(1, screen->vasCls->activeRow());
    EXPECT_EQ(QStringLiteral("大会"), kinds().text(2, 6));
    chooseGroup(3);
    EXPECT_EQ(3, screen->vasCls->activeRow());
    EXPECT_EQ((QStringList{"大会", "", "", "", "", "", "", "", "", ""}), column(kinds(), 2));
}

TEST_F(frmSetNewTest, InsertedRowsAreRefusedAndDeleteDoesNothing) {
    openScreen();
    clickRowHeader(kinds(), 2);
    host.editMenu->mnuEditDelete()->trigger();
    EXPECT_FALSE(kinds().rowHidden(2));
    host.editMenu->mnuEditInsert()->trigger();
    EXPECT_TRUE(screen->GetUPD());
    boxes.clear();
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{QStringLiteral("登録データが異常です")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
    EXPECT_EQ(QStringLiteral("日本|NR|一般"), kind(0, 2));
}

TEST_F(frmSetNewTest, AMissingStandardKindIsOfferedAndTheMarkHeldElsewhereRefusesTheSave) {
    exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = 400"));
    openScreen();
    EXPECT_EQ(QStringLiteral("標準４"), screen->vasHyou->text(2, 4));
    EXPECT_TRUE(screen->GetUPD());
    kinds().setText(4, 6, QStringLiteral("5:一般"));
    ASSERT_TRUE(DBWrite_Check(1019, true));
    two().use();
    boxes.clear();
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{QStringLiteral(
                  "他の処理で新記録名称設定の登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    EXPECT_EQ(QStringLiteral("none"), kind(400, 4));
    EXPECT_TRUE(screen->GetUPD());
    one().use();
    ASSERT_TRUE(DBWrite_Check(1019, false));
    two().use();
    boxes.clear();
    boxes.answer(vbYes);
    ASSERT_TRUE(host.close(screen));
    EXPECT_EQ(QStringLiteral("標準４|Q4|0"), kind(400, 4));
}

// Another terminal renames kinds and standards while the screen is open: a save writes
// only the slots and fields the operator changed, and asks before it writes over a
// name the other terminal changed too.
TEST_F(frmSetNewTest, AKindOrStandardRenamedElsewhereIsKeptOrAskedAbout) {
    openScreen();
    const auto other = [&](int group, int number, const QString& name) {
        two().db().Execute(QStringLiteral("UPDATE 新記録名称 SET 記録名称 = ? WHERE 記録区分番号 = ? AND 記録名称番号 = ?"),
                           {name, group, number});
    };
    other(300, 3, QStringLiteral("県標準"));
    other(0, 2, QStringLiteral("日本新"));
    // This screen changes the high-school mark, and the meet record's school type.
    kinds().setText(4, 6, QStringLiteral("3:高校"));
    typeIntoCell(kinds(), 3, 3, QStringLiteral("KR"));
    pressF5();
    EXPECT_EQ(QStringList{QStringLiteral("入力内容を保存しました")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("高校|KR|高校"), kind(0, 3));
    EXPECT_EQ(QStringLiteral("大会|GR|高校"), kind(0, 6));
    EXPECT_EQ(QStringLiteral("日本新|NR|一般"), kind(0, 2));
    EXPECT_EQ(QStringLiteral("県標準|Q3|0"), kind(300, 3));

    // Both rename standard 1: No writes nothing, Yes writes this name.
    other(100, 1, QStringLiteral("全国標準"));
    typeText(*screen->vasHyou, 2, 1, QStringLiteral("市標準"));
    const QString question = QStringLiteral(
        "次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n標準記録1（名称）\r\n"
        "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
    boxes.clear();
    boxes.answer(vbNo);
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{question}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("全国標準|Q1|0"), kind(100, 1));
    EXPECT_TRUE(screen->GetUPD());
    boxes.clear();
    boxes.answer(vbYes);
    screen->CmdSave_Click();
    EXPECT_EQ((QStringList{question, QStringLiteral("入力内容を保存しました")}), boxes.prompts());
    EXPECT_EQ(QStringLiteral("市標準|Q1|0"), kind(100, 1));
    EXPECT_EQ(QStringLiteral("県標準|Q3|0"), kind(300, 3));
}

// Another terminal renames standard 3 while the screen shows it. A save of its kana keeps
// the other's name; a later rename here is asked about, as the screen never showed the
// other's name: the second save compares with what the screen shows.
TEST_F(frmSetNewTest, ASecondSaveAsksAboutAStandardRenamedElsewhereBeforeTheFirst) {
    openScreen();
    kinds().setText(4, 6, QStringLiteral("5:一般"));  // the template's meet record has no school type
    two().db().Execute(QStringLiteral("UPDATE 新記録名称 SET 記録名称 = '県標準' WHERE 記録区分番号 = 300 AND 記録名称番号 = 3"));
    typeIntoCell(*screen->vasHyou, 3, 3, QStringLiteral("K3"));
    pressF5();
    EXPECT_EQ(QStringList{QStringLiteral("入力内容を保存しました")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("県標準|K3|0"), kind(300, 3));

    typeText(*screen->vasHyou, 2, 3, QStringLiteral("市標準"));
    boxes.clear();
    boxes.answer(vbNo);
    screen->CmdSave_Click();
    EXPECT_EQ(QStringList{QStringLiteral(
                  "次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n標準記録3（名称）\r\n"
                  "このまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？")},
              boxes.prompts());
    EXPECT_EQ(QStringLiteral("県標準|K3|0"), kind(300, 3));
}

// Standard 4 is not stored: the screen shows its default. Another terminal stores it
// meanwhile, under another name. A save that leaves it alone keeps the other's standard,
// unasked; a field changed here is the only one written over it.
TEST_F(frmSetNewTest, AStandardNotStoredKeepsWhatAnotherTerminalStoredForIt) {
    exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = 400"));
    openScreen();
    ASSERT_EQ(QStringLiteral("標準４"), screen->vasHyou->text(2, 4));
    kinds().setText(4, 6, QStringLiteral("5:一般"));  // the template's meet record has no school type
    two().db().Execute(QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象) "
                                      "VALUES (400, 4, '県標準', 'Q4', '0')"));
    typeIntoCell(kinds(), 3, 3, QStringLiteral("KR"));
    pressF5();
    EXPECT_EQ(QStringList{QStringLiteral("入力内容を保存しました")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("県標準|Q4|0"), kind(400, 4));

    screen->vasHyou->setFocus();
    typeIntoCell(*screen->vasHyou, 3, 4, QStringLiteral("Q9"));
    ASSERT_EQ(QStringLiteral("Q9"), screen->vasHyou->text(3, 4));
    pressF5();
    EXPECT_EQ(QStringList{QStringLiteral("入力内容を保存しました")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("県標準|Q9|0"), kind(400, 4));
}
