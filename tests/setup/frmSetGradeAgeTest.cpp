// The school grade to age window driven with real keys: the boxes, the save,
// the question on leaving and a second terminal.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TwoTerminalMeet.h"
#include "platform/db/MeetConnection.h"
#include "setup/frmSetGradeAge.h"
#include "meet/WriteMarks.h"
#include "support/OtherWritesQuestion.h"
#include "support/TypeText.h"
#include "platform/box/NumberBox.h"

namespace {

const QString kUnload = QStringLiteral("内容が変更されています。保存しますか？");

}  // namespace

class frmSetGradeAgeTest : public MeetTest {
protected:
    void SetUp() override {
        MeetTest::SetUp();
        form = std::make_unique<frmSetGradeAge>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        form.reset();
        MeetTest::TearDown();
    }

    // Clicks into the box, selects what it holds and types the text.
    void type(int school, int grade, const QString& text) {
        QLineEdit* box = form->box(school, grade);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        typeText(box, text);
    }

    // 終了 closes the window without a question.
    void closesAskingNothing() {
        boxes.clear();
        QTest::mouseClick(form->cmdEnd, Qt::LeftButton);
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_FALSE(form->isVisible());
    }

    int stored(const QString& school, int grade) {
        return scalar(QStringLiteral("SELECT 年齢 FROM 学種年齢 WHERE 学種 = ? AND 学年 = ?"), {school, grade}).toInt();
    }

    std::unique_ptr<frmSetGradeAge> form;
};

TEST_F(frmSetGradeAgeTest, ShowsTheStoredAgesAndSavesTypedOnes) {
    EXPECT_EQ(QStringLiteral("学年別年齢設定"), form->windowTitle());
    EXPECT_EQ(QStringLiteral("保　存"), form->cmdSave->text());
    EXPECT_EQ(QStringLiteral("終　了"), form->cmdEnd->text());
    EXPECT_EQ(QStringLiteral("7"), form->box(0, 1)->text());
    EXPECT_EQ(QStringLiteral("26"), form->box(4, 8)->text());

    type(1, 2, QStringLiteral("12.7"));   // 中学2: 12
    type(4, 1, QStringLiteral(""));       // 大学1 emptied: 0
    boxes.answer(vbOK);
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("設定内容を保存しました")}, boxes.prompts());
    EXPECT_EQ(12, stored(QStringLiteral("中学"), 2));
    EXPECT_EQ(0, stored(QStringLiteral("大学"), 1));
    EXPECT_EQ(QString(), form->box(4, 1)->text());   // 0 shows empty after the reload
    EXPECT_EQ(QStringLiteral("12"), form->box(1, 2)->text());
    EXPECT_TRUE(form->isVisible());  // saving does not close
}

// Letters typed into an age box are no age: leaving the box by Tab, or clicking 保存 while
// it has the cursor, refuses them with the screen's message; the box shows its age again
// with the focus, the stored age stays, and nothing is reported saved. A box of each school
// type, those that take their value when left (小学) and at every keystroke.
TEST_F(frmSetGradeAgeTest, LettersInAnAgeBoxAreRefusedAndNothingIsSaved) {
    const struct {
        int school;
        int grade;
        const char* name;
    } cases[] = {{0, 1, "小学"}, {1, 2, "中学"}, {2, 3, "高校"}, {3, 5, "高専"}, {4, 8, "大学"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = form->box(c.school, c.grade);
        const int age = stored(QString::fromUtf8(c.name), c.grade);
        const QString shown = box->text();
        ASSERT_EQ(shown, age == 0 ? QString() : QString::number(age));
        for (const bool bySave : {false, true}) {
            SCOPED_TRACE(bySave ? "保存" : "Tab");
            boxes.clear();
            type(c.school, c.grade, QStringLiteral("abc"));
            if (bySave) QTest::mouseClick(form->cmdSave, Qt::LeftButton);
            else QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), shown);
            EXPECT_EQ(form->screenValues().ages[size_t(c.school)][size_t(c.grade - 1)], age);
            EXPECT_EQ(stored(QString::fromUtf8(c.name), c.grade), age);
        }
    }
    closesAskingNothing();  // nothing was changed
}

// Every box takes its age when it is left, those of 小学 and of the other schools alike:
// a readable start of what is being typed ("1" of "1x") is never taken on its own.
TEST_F(frmSetGradeAgeTest, EveryBoxTakesItsAgeWhenLeft) {
    type(0, 3, QStringLiteral("20"));
    EXPECT_EQ(9, form->screenValues().ages[0][2]);
    form->box(1, 1)->setFocus();
    EXPECT_EQ(20, form->screenValues().ages[0][2]);
    type(2, 1, QStringLiteral("30"));
    EXPECT_EQ(16, form->screenValues().ages[2][0]);
    QTest::keyClick(form->box(2, 1), Qt::Key_Tab);
    EXPECT_EQ(30, form->screenValues().ages[2][0]);
}

// A text that is no age ("1x", letters) or an age out of 0 to 99 (a negative one, or
// 40000, which funCInt would make 0) is refused by every way out of the box: Tab, 保存,
// 終了 or Esc answered Yes to saving. The message is the screen's, the box shows its age
// again with the focus, nothing is asked or stored and the window stays.
TEST_F(frmSetGradeAgeTest, AgesThatAreNoAgeOrOutOfRangeAreRefusedByEveryWayOut) {
    const struct {
        int school;
        int grade;
        const char* name;
        int age;
    } ages[] = {{0, 1, "小学", 7}, {1, 1, "中学", 13}, {4, 8, "大学", 26}};
    const char* const typos[] = {"1x", "abc", "40000", "99999", "-4", "100"};
    enum Ending { Tab, Save, End, Esc };
    const struct {
        Ending ending;
        const char* name;
    } endings[] = {{Tab, "Tab"}, {Save, "保存"}, {End, "終了, Yes"}, {Esc, "Esc, Yes"}};
    for (const auto& a : ages) {
        QLineEdit* box = form->box(a.school, a.grade);
        ASSERT_EQ(box->text(), QString::number(a.age));
        for (const char* typo : typos) {
            for (const auto& ending : endings) {
                SCOPED_TRACE(std::string(a.name) + " " + typo + ", " + ending.name);
                boxes.clear();
                type(a.school, a.grade, QString::fromUtf8(typo));
                boxes.answer(vbYes);
                switch (ending.ending) {
                case Tab: QTest::keyClick(box, Qt::Key_Tab); break;
                case Save: QTest::mouseClick(form->cmdSave, Qt::LeftButton); break;
                case End: QTest::mouseClick(form->cmdEnd, Qt::LeftButton); break;
                case Esc: QTest::keyClick(box, Qt::Key_Escape); break;
                }
                QApplication::processEvents();
                EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
                EXPECT_EQ(vbCritical, boxes.last().icon());
                EXPECT_TRUE(form->isVisible());
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(box->text(), QString::number(a.age));
                EXPECT_EQ(form->screenValues().ages[size_t(a.school)][size_t(a.grade - 1)], a.age);
                EXPECT_EQ(stored(QString::fromUtf8(a.name), a.grade), a.age);
            }
        }
    }
    closesAskingNothing();  // nothing was changed
}

// Full-width digits are an age as ASCII ones are; a decimal age is taken as funCInt
// reads it.
TEST_F(frmSetGradeAgeTest, FullWidthDigitsAreAnAge) {
    type(1, 1, QStringLiteral("１４"));
    type(1, 2, QStringLiteral("１５．８"));
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("設定内容を保存しました")}, boxes.prompts());
    EXPECT_EQ(14, stored(QStringLiteral("中学"), 1));
    EXPECT_EQ(15, stored(QStringLiteral("中学"), 2));
}

TEST_F(frmSetGradeAgeTest, ClosingAsksOnlyAfterARealChange) {
    type(1, 1, QStringLiteral("13"));  // the stored value typed again
    QTest::mouseClick(form->cmdEnd, Qt::LeftButton);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(frmSetGradeAgeTest, CancelKeepsTheWindowYesSavesAndCloses) {
    type(2, 3, QStringLiteral("19"));
    boxes.answer(vbCancel);
    QTest::mouseClick(form->cmdEnd, Qt::LeftButton);
    EXPECT_EQ(QStringList{kUnload}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("Warning"), boxes.last().title);
    EXPECT_EQ(0, boxes.last().icon());
    EXPECT_TRUE(form->isVisible());

    boxes.answer(vbYes);
    QTest::keyClick(form.get(), Qt::Key_Escape);  // Esc closes through the same question
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(19, stored(QStringLiteral("高校"), 3));
}

TEST_F(frmSetGradeAgeTest, NoClosesWithoutSaving) {
    type(2, 3, QStringLiteral("19"));
    boxes.answer(vbNo);
    QTest::mouseClick(form->cmdEnd, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(18, stored(QStringLiteral("高校"), 3));
}

// A negative age is refused as its box is left, not first at the save: the box shows
// its age again, and the age typed next into another box is saved alone.
TEST_F(frmSetGradeAgeTest, ANegativeAgeIsRefusedAsItsBoxIsLeft) {
    type(2, 1, QStringLiteral("-4"));
    boxes.answer(vbOK);
    form->box(2, 2)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(QApplication::focusWidget(), form->box(2, 1));
    EXPECT_EQ(QStringLiteral("16"), form->box(2, 1)->text());
    type(2, 2, QStringLiteral("40"));
    boxes.clear();
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("設定内容を保存しました")}, boxes.prompts());
    EXPECT_EQ(16, stored(QStringLiteral("高校"), 1));
    EXPECT_EQ(40, stored(QStringLiteral("高校"), 2));
}

TEST_F(frmSetGradeAgeTest, ASecondTerminalMeetsTheMarkAndKeepsItsValues) {
    ASSERT_TRUE(DBWrite_Check(1024, true));
    two().use();
    type(1, 3, QStringLiteral("16"));
    boxes.answer(vbOK);
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("他の処理で学種年齢の登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    EXPECT_EQ(15, stored(QStringLiteral("中学"), 3));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(QStringLiteral("16"), form->box(1, 3)->text());
    EXPECT_EQ(16, form->screenValues().ages[1][2]);
    boxes.answer(vbCancel);
    QTest::mouseClick(form->cmdEnd, Qt::LeftButton);  // the typed age is still a change
    EXPECT_EQ(kUnload, boxes.last().prompt);
    EXPECT_TRUE(form->isVisible());
    one().use();
    ASSERT_TRUE(DBWrite_Check(1024, false));
    two().use();
    boxes.answer(vbNo);
}

// Another terminal stores ages while the window is open. Leaving asks nothing about
// them; a save of another age keeps them and shows them; an age both changed is asked
// about, naming its grade.
TEST_F(frmSetGradeAgeTest, ASaveKeepsTheAgesAnotherTerminalStoredMeanwhile) {
    two().db().Execute(QStringLiteral("UPDATE 学種年齢 SET 年齢 = 8 WHERE 学種 = '小学' AND 学年 = 1"));
    type(1, 3, QStringLiteral("16"));
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{QStringLiteral("設定内容を保存しました")}, boxes.prompts());
    EXPECT_EQ(16, stored(QStringLiteral("中学"), 3));
    EXPECT_EQ(8, stored(QStringLiteral("小学"), 1));
    EXPECT_EQ(QStringLiteral("8"), form->box(0, 1)->text());

    two().db().Execute(QStringLiteral("UPDATE 学種年齢 SET 年齢 = 9 WHERE 学種 = '小学' AND 学年 = 1"));
    QTest::mouseClick(form->cmdEnd, Qt::LeftButton);
    EXPECT_EQ(1u, boxes.shown().size());  // nothing changed here: no question
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(9, stored(QStringLiteral("小学"), 1));
}

TEST_F(frmSetGradeAgeTest, AnAgeBothTerminalsChangedIsAskedAboutNamingItsGrade) {
    two().db().Execute(QStringLiteral("UPDATE 学種年齢 SET 年齢 = 17 WHERE 学種 = '中学' AND 学年 = 3"));
    two().db().Execute(QStringLiteral("UPDATE 学種年齢 SET 年齢 = 8 WHERE 学種 = '小学' AND 学年 = 1"));
    type(1, 3, QStringLiteral("16"));
    type(2, 1, QStringLiteral("20"));
    const QString question = otherWritesQuestion({QStringLiteral("中３（年齢）")});
    boxes.answer(vbNo);
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{question}, boxes.prompts());
    EXPECT_EQ(17, stored(QStringLiteral("中学"), 3));
    EXPECT_EQ(16, stored(QStringLiteral("高校"), 1));
    EXPECT_EQ(QStringLiteral("16"), form->box(1, 3)->text());
    boxes.clear();
    boxes.answer(vbYes);
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ((QStringList{question, QStringLiteral("設定内容を保存しました")}), boxes.prompts());
    EXPECT_EQ(16, stored(QStringLiteral("中学"), 3));
    EXPECT_EQ(20, stored(QStringLiteral("高校"), 1));
    EXPECT_EQ(8, stored(QStringLiteral("小学"), 1));
}
