// The affiliations screen: its own columns and mark, and the re-assignment
// button with the grid's unsaved edits.
#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>

#include "OrganisationScreenTest.h"
#include "setup/frmMasShozoku.h"
#include "meet/WriteMarks.h"

namespace {

const QString kQuestion = QStringLiteral(
    "この処理は、所属情報を削除し、選手登録を元に所属情報を再登録します。\r\n"
    "所属番号の変更は選手へ反映されます。また、番号再割当後、\r\n"
    "チーム登録へ該当チーム名のみ番号が反映されます。\r\n"
    "このため、現在登録してあります所属№が変更になります。\r\n"
    "なお、選手使用所属の設定をしている所属名が対象になります。\r\n"
    "\r\n"
    "処理を続けますか？\r\n");
const QString kDone = QStringLiteral("所属再割当が終了しました");

}  // namespace

class frmMasShozokuTest : public OrganisationScreenTest<frmMasShozoku> {
protected:
    void SetUp() override {
        OrganisationScreenTest::SetUp();
        exec(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (20, '旧クラブ', 'ｷｭｳ')"));
        exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属１, 所属名称１, 所属名称１カナ) "
                            "VALUES (1, 'x', 1, 20, '新クラブ', 'ｼﾝ')"));
    }
    QStringList stored() { return rows(QStringLiteral("SELECT 所属番号, 所属名, ヨミガナ FROM 所属 ORDER BY 所属番号")); }
};

TEST_F(frmMasShozokuTest, RowsAreSavedUnderTheAffiliationMark) {
    openScreen();
    EXPECT_EQ(QStringLiteral("所属名登録"), screen->windowTitle());
    EXPECT_EQ(QStringLiteral("所属再割当 (F3)"), screen->CmdReLoad->text());
    typeIntoCell(grid(), 2, 2, QStringLiteral("十六バイトまでの名前です"));  // 16 bytes taken
    typeIntoCell(grid(), 3, 2, QStringLiteral("ﾅﾏｴ"));
    EXPECT_EQ(QStringLiteral("十六バイトまでの"), grid().text(2, 2));
    // Each key past the 16 bytes was refused aloud.
    EXPECT_EQ(QStringList(4, QStringLiteral("入力範囲外です。")), boxes.prompts());
    boxes.clear();

    two().use();
    ASSERT_TRUE(DBWrite_Check(1017, true));
    one().use();
    boxes.answer(vbOK);
    EXPECT_FALSE(screen->SaveData());
    EXPECT_EQ(QStringList{QStringLiteral("他の処理で所属データの登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    two().use();
    ASSERT_TRUE(DBWrite_Check(1017, false));
    one().use();

    boxes.clear();
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_EQ(QStringList{kSavedText}, boxes.prompts());
    EXPECT_EQ((QStringList{"20|旧クラブ|ｷｭｳ", "21|十六バイトまでの|ﾅﾏｴ"}), stored());
}

TEST_F(frmMasShozokuTest, CancelOnTheQuestionChangesNothing) {
    openScreen();
    boxes.answer(vbCancel);
    press(Qt::Key_F3);
    EXPECT_EQ(QStringList{kQuestion}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("Information"), boxes.last().title);
    EXPECT_EQ(vbOKCancel | vbDefaultButton2, boxes.last().style);
    EXPECT_EQ(QStringList{"20|旧クラブ|ｷｭｳ"}, stored());
}

TEST_F(frmMasShozokuTest, TheReassignmentReloadsTheGrid) {
    openScreen();
    boxes.answer(vbOK);
    QTest::mouseClick(screen->CmdReLoad, Qt::LeftButton);
    EXPECT_EQ((QStringList{kQuestion, kDone}), boxes.prompts());
    EXPECT_EQ(QStringList{"1|新クラブ|ｼﾝ"}, stored());
    EXPECT_EQ((QStringList{"", "1", "新クラブ", "ｼﾝ"}), gridRow(1, 3));
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT 所属１ FROM 選手マスター")).toInt());
    EXPECT_FALSE(screen->GetUPD());
}

TEST_F(frmMasShozokuTest, UnsavedEditsAreSavedOrGivenUpBeforeTheReassignment) {
    openScreen();
    typeIntoCell(grid(), 3, 1, QStringLiteral("ｷｭｳｸﾗﾌﾞ"));
    // Cancel keeps the edits and runs nothing.
    boxes.answer(vbCancel);
    screen->CmdReLoad_Click();
    EXPECT_EQ(QStringList{kUnloadText}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("ｷｭｳｸﾗﾌﾞ"), grid().text(3, 1));
    EXPECT_EQ(QStringList{"20|旧クラブ|ｷｭｳ"}, stored());

    // Yes saves them, then asks the re-assignment's question.
    boxes.clear();
    boxes.answer(vbYes).answer(vbCancel);
    screen->CmdReLoad_Click();
    EXPECT_EQ((QStringList{kUnloadText, kQuestion}), boxes.prompts());
    EXPECT_EQ(QStringList{"20|旧クラブ|ｷｭｳｸﾗﾌﾞ"}, stored());
    EXPECT_FALSE(screen->GetUPD());

    // No gives them up: after the run the grid shows the new table, unchanged.
    typeIntoCell(grid(), 2, 1, QStringLiteral("別名"));
    boxes.clear();
    boxes.answer(vbNo).answer(vbOK);
    screen->CmdReLoad_Click();
    EXPECT_EQ((QStringList{kUnloadText, kQuestion, kDone}), boxes.prompts());
    EXPECT_EQ((QStringList{"", "1", "新クラブ", "ｼﾝ"}), gridRow(1, 3));
    EXPECT_FALSE(screen->GetUPD());
    boxes.clear();
    EXPECT_TRUE(host.close(screen));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A reading pasted into ﾖﾐｶﾞﾅ meets the check a typed one meets: hiragana is refused
// with the same message, and the row and the screen's changed state stay as they were.
TEST_F(frmMasShozokuTest, APastedReadingInHiraganaIsRefusedAsATypedOneIs) {
    openScreen();
    const QStringList before = gridRow(1, 3);
    clickCell(grid(), 3, 1);
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "typed");
        boxes.clear();
        if (pasted) {
            QApplication::clipboard()->setText(QStringLiteral("ふくおか"));
            host.editMenu->mnuEditPaste()->trigger();
        } else {
            typeKeys(grid(), QStringLiteral("ふくおか"));
            pressKey(grid(), Qt::Key_Return);
            ASSERT_TRUE(grid().isEditing());
            pressKey(grid(), Qt::Key_Escape);
        }
        const QString named = pasted ? QStringLiteral("\r\nｶﾅ「ふくおか」") : QString();
        EXPECT_EQ(QStringList{QStringLiteral("半角のみの入力です") + named}, boxes.prompts());
        EXPECT_EQ(before, gridRow(1, 3));
        EXPECT_FALSE(screen->GetUPD());
    }
    // A half-width reading pasted is taken.
    boxes.clear();
    QApplication::clipboard()->setText(QStringLiteral("ﾌｸｵｶ"));
    host.editMenu->mnuEditPaste()->trigger();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(QStringLiteral("ﾌｸｵｶ"), grid().text(3, 1));
    EXPECT_TRUE(screen->GetUPD());
}

// Names typed into a stored name through the input method add their readings to the
// reading the row holds; what the column cannot store is cut as typing is cut, and the
// save stores it.
TEST_F(frmMasShozokuTest, AReadingAddedPastItsColumnIsCutToIt) {
    exec(QStringLiteral("UPDATE 所属 SET 所属名 = '東京', ヨミガナ = 'ﾄｳｷｮｳ' WHERE 所属番号 = 20"));
    openScreen();
    const auto typeName = [this](const QStringList& composed) {
        clickCell(grid(), 2, 1);
        QTest::keyClick(grid().view(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(grid().isEditing());
        QTest::keyClick(editor, Qt::Key_End);
        for (const QString& step : composed) {
            QInputMethodEvent e(step, {});
            QApplication::sendEvent(editor, &e);
        }
        QInputMethodEvent commit;
        commit.setCommitString(composed.last());
        QApplication::sendEvent(editor, &commit);
        pressKey(grid(), Qt::Key_Return);
    };
    typeName({QStringLiteral("すいえい"), QStringLiteral("すいえいれんめい"), QStringLiteral("水泳連盟")});
    EXPECT_EQ(QStringLiteral("ﾄｳｷｮｳｽｲｴｲﾚﾝﾒｲ"), grid().text(3, 1));
    typeName({QStringLiteral("こう"), QStringLiteral("こうとう"), QStringLiteral("江東")});
    EXPECT_EQ(QStringLiteral("ﾄｳｷｮｳｽｲｴｲﾚﾝﾒｲｺｳﾄ"), grid().text(3, 1));  // 16 bytes: the column's width
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_EQ(QStringList{kSavedText}, boxes.prompts());
    EXPECT_EQ(QStringList{"20|東京水泳連盟江東|ﾄｳｷｮｳｽｲｴｲﾚﾝﾒｲｺｳﾄ"}, stored());
}
