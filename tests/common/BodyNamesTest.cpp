/*
 * Checks the look-up of body and class names and the choice of a swimmer's main affiliation. Class
 * names come in a trimmed screen form and in a fixed form of 20 bytes, affiliations in 16 bytes, a
 * full-width character taking two. The database tests run on a SmallMeet, while ScriptedMsgBox
 * records the messages, so a test can tell a missing name, which is silent, from a failed read,
 * which is reported.
 */
#include <gtest/gtest.h>

#include "common/BodyNames.h"
#include "common/VbText.h"

namespace {

// The choices are QVariant because they may be null, a number or text; slot 0 stands for no
// affiliation.
struct SlotCase {
    QVariant own;
    QVariant meet;
    int slot;
};

// An own choice of 1 to 3 wins whatever the meet says, and 4 hands the choice to the meet: 4 with
// 3 gives 3. The meet's own 4, 0 or null leads nowhere and gives 0. A null, 0, 5 or empty own
// choice gives 0 too, without falling back on the meet.
TEST(MainShozokuSlot, OwnChoiceOrTheMeetsForFour) {
    const QVariant null;
    const SlotCase cases[] = {
        {1, 2, 1},     {2, null, 2},  {3, 1, 3},   {4, 2, 2},    {4, 3, 3},
        {4, null, 0},  {4, 4, 0},     {4, 0, 0},   {null, 2, 0}, {0, 2, 0},
        {5, 1, 0},     {QString(" 2 "), null, 2}, {QString(""), 1, 0}, {4, QString("1"), 1},
    };
    for (const SlotCase& c : cases)
        EXPECT_EQ(funMainShozokuSlot(c.own, c.meet), c.slot)
            << c.own.toString().toStdString() << " / " << c.meet.toString().toStdString();
}

}  // namespace

// ---- Look-ups in the meet ----

#include "common/TextTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"

using texttest::t;

namespace {

// A NULL name, a blank one and a missing row each give an empty text without a message. A failed
// read gives nullopt and a critical message, so that callers can tell it from an unknown body.
TEST(BodyNames, MemberAndRegionalBodies) {
    SmallMeet meet;
    ScriptedMsgBox boxes;
    meet.exec("INSERT INTO 加盟団体 VALUES (13, '東京都')");
    meet.exec("INSERT INTO 加盟団体 VALUES (14, NULL)");
    meet.exec("INSERT INTO 加盟団体 VALUES (15, '   ')");
    meet.exec("INSERT INTO 団体 (団体番号, 団体名) VALUES (40000, ' 関東 ')");
    EXPECT_EQ(funGetKamei(13), "東京都");
    EXPECT_EQ(funGetKamei(14), "");
    EXPECT_EQ(funGetKamei(15), "");
    EXPECT_EQ(funGetKamei(99), "");
    EXPECT_EQ(funGetDantai(40000), " 関東 ");  // as stored
    EXPECT_EQ(funGetDantai(1), "");
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // The table goes only after the check for no messages, so the single prompt counted below
    // belongs to the failed read.
    meet.exec("DROP TABLE 団体");
    EXPECT_EQ(funGetDantai(40000), std::nullopt);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("[funGetDantai:"));
    EXPECT_EQ(boxes.last().icon(), vbCritical);
}

class ClassNames : public ::testing::Test {
protected:
    void SetUp() override {
        meet.exec("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (1, 'Ａクラス', 'ｴｰ')");
        // 24 bytes: cut to 20 in the fixed form, the 10th character halved.
        meet.exec("INSERT INTO クラス (番号, クラス名称) VALUES (2, ?)", {t(u"␣一二三四五六七八九十十一")});
        meet.exec("INSERT INTO クラス (番号, クラス名称) VALUES (3, '  Ｃ  ')");
    }
    void useClasses(bool on) { meet.exec("UPDATE 大会設定 SET クラス分け = ?", {on}); }
    // Runs `read` while another terminal holds `table`.
    template <class Read>
    void whileHeld(const char* table, Read read) {
        // The second terminal's table stays open with read and write denied until `read` returns.
        // Nothing is written in its transaction, so the rollback leaves the rows as they were.
        Workspace otherWs;
        Database other = meet.openSecondTerminal(otherWs);
        otherWs.BeginTrans();
        Recordset held = other.OpenRecordset(table, dbOpenTable, dbDenyRead | dbDenyWrite);
        read();
        held.Close();
        otherWs.Rollback();
    }
    SmallMeet meet;
    ScriptedMsgBox boxes;
};

TEST_F(ClassNames, ScreenFormIsTrimmedAndWhole) {
    EXPECT_EQ(funClassNameByNo(1), "Ａクラス");
    EXPECT_EQ(funClassNameByNo(2), "一二三四五六七八九十十一");
    EXPECT_EQ(funClassNameByNo(3), "Ｃ");
    EXPECT_EQ(funClassNameByNo(9), "");
}

// kana starts as "x" to prove that it is overwritten. Class 1 exists, yet with classes switched
// off both texts are 20 blanks.
TEST_F(ClassNames, FixedFormWithoutClassesIsBlank) {
    useClasses(false);
    QString kana = "x";
    EXPECT_EQ(funGetClassName(1, &kana), vbSpace(20));
    EXPECT_EQ(kana, vbSpace(20));
}

// Ａクラス takes 8 bytes and gets 12 blanks. In class 2 the leading blank and nine characters fill 19
// bytes; the tenth would need two more, so a blank takes byte 20. A missing class gives クラス名なし
// unpadded, with 20 blanks as its kana.
TEST_F(ClassNames, FixedFormWithClasses) {
    useClasses(true);
    QString kana;
    EXPECT_EQ(funGetClassName(1, &kana), "Ａクラス" + vbSpace(12));
    EXPECT_EQ(kana, "ｴｰ" + vbSpace(18));
    EXPECT_EQ(funGetClassName(2, &kana), t(u"␣一二三四五六七八九␣"));
    EXPECT_EQ(kana, vbSpace(20));
    EXPECT_EQ(funGetClassName(9, &kana), "クラス名なし");
    EXPECT_EQ(kana, vbSpace(20));
    EXPECT_EQ(funGetClassName(1), "Ａクラス" + vbSpace(12));
    meet.exec("DELETE FROM クラス");
    EXPECT_EQ(funGetClassName(1, &kana), "クラス名なし");
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// The returned text is the same as for a missing class; only the message tells that the table was
// locked.
TEST_F(ClassNames, LockedClassTableShowsTheLockMessage) {
    useClasses(true);
    whileHeld("クラス", [] { EXPECT_EQ(funGetClassName(1), "クラス名なし"); });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().title, "クラス名取得");
    EXPECT_EQ(boxes.last().icon(), vbExclamation);
}

// The 20 blanks equal the answer for a meet without classes, so a caller that must tell the two
// apart has to look at `failed`.
TEST_F(ClassNames, AClassSettingThatCannotBeReadIsAFailureNotANameWithoutClasses) {
    useClasses(true);
    bool failed = false;
    whileHeld("大会設定", [&] { EXPECT_EQ(funGetClassName(1, nullptr, &failed), vbSpace(20)); });
    EXPECT_TRUE(failed);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().title, "クラス有無取得");
}

// The first name is cut after eight full-width characters, 16 bytes. Swimmer 2 leaves the choice
// to the meet: slot 2 gives 二 and 14 blanks, no slot gives 16 blanks. Swimmer 3 chose an empty
// column and swimmer 4 chose nothing, so both stay blank although the meet names slot 1.
TEST(MainShozoku, ChosenColumnFittedTo16Bytes) {
    SmallMeet meet;
    meet.exec("INSERT INTO 選手マスター (選手番号, 所属名称１, 所属名称２, 所属名称３, 主所属) VALUES"
              " (1, 'ＡＢＣスイミングクラブ', '第二', NULL, 1), (2, '一', '二', '三', 4),"
              " (3, '一', '二', NULL, 3), (4, '一', '二', '三', NULL)");
    struct Case {
        int swimmer;
        QVariant meetSlot;
        QString expected;
    };
    const Case cases[] = {
        {1, 2, "ＡＢＣスイミング"},
        {2, 2, "二" + vbSpace(14)},
        {2, QVariant(), vbSpace(16)},
        {3, 1, vbSpace(16)},
        {4, 1, vbSpace(16)},
    };
    for (const Case& c : cases) {
        // The setting is written before the snapshots are opened, as an open snapshot would not
        // show the change.
        meet.exec("UPDATE 大会設定 SET 選手使用所属 = ?", {c.meetSlot});
        Recordset settings = gdbMain.OpenRecordset("SELECT * FROM 大会設定", dbOpenSnapshot);
        Recordset swimmer = gdbMain.OpenRecordset("SELECT * FROM 選手マスター WHERE 選手番号 = ?", {c.swimmer},
                                                  dbOpenSnapshot);
        EXPECT_EQ(funSensyuShozoku(settings, swimmer), c.expected) << c.swimmer;
    }
}

}  // namespace
