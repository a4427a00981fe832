// ｺｰｽ条件 driven by mouse and keys: the lane-box swap on the screen, save with F5,
// the question on leaving, and a screen that did not load.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "SetupMeet.h"
#include "report/PrintParameters.h"
#include "reports/MeetDocumentReports.h"
#include "setup/FormKeys.h"
#include "setup/frmSetCourse.h"
#include "support/FakePrinters.h"
#include "support/OtherWritesQuestion.h"

namespace {

class frmSetCourseTest : public SetupMeetTest {
protected:
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static int shownBox(frmSetCourse& form, int lane) {
        int found = -1;
        for (int column = 0; column <= 9; ++column)
            if (form.opt(lane, column)->isChecked()) {
                EXPECT_EQ(found, -1) << "two boxes shown on lane " << lane;
                found = column;
            }
        return found;
    }
};

}  // namespace

TEST_F(frmSetCourseTest, ClickingABoxSwapsAndF5SavesWhatIsShown) {
    frmSetCourse form;
    form.show();
    ASSERT_TRUE(form.loaded());
    for (int round = 2; round <= 4; ++round)  // the lane-count rows stand 360 twips apart
        EXPECT_EQ(form.cmbSuiro(round)->y() - form.cmbSuiro(round - 1)->y(), tw(360));
    click(form.opt(2, 5));
    EXPECT_EQ(shownBox(form, 2), 5);
    EXPECT_EQ(shownBox(form, 5), 2);
    // A selection made in code runs the same rule.
    form.opt(3, 0)->setChecked(true);
    EXPECT_EQ(shownBox(form, 10), 3);
    click(form.chkCourse(7));
    form.cmbSuiro(1)->setCurrentIndex(form.cmbSuiro(1)->findData(10));
    click(form.optPool(3));
    click(form.optTach(2));
    saveScreenshot(form, "frmSetCourse");

    QTest::keyClick(form.CmdEnd, Qt::Key_F5);
    ASSERT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(storedBox(2), 5);
    EXPECT_EQ(storedBox(5), 2);
    EXPECT_EQ(storedBox(3), 0);
    EXPECT_EQ(storedBox(10), 3);
    EXPECT_FALSE(storedUse(7));
    EXPECT_EQ(setting("使用水路予選").toInt(), 10);
    EXPECT_EQ(setting("プール").toInt(), 3);
    EXPECT_EQ(setting("タッチ板").toInt(), 4);
    EXPECT_TRUE(form.close());  // nothing changed since the save: no question
    EXPECT_EQ(boxes.prompts().size(), 1);
}

TEST_F(frmSetCourseTest, EditsAfterASaveAreStillAskedAbout) {
    frmSetCourse form;
    form.show();
    click(form.opt(1, 4));
    click(form.CmdSave);
    click(form.opt(1, 6));
    boxes.answer(vbCancel);
    EXPECT_FALSE(form.close());
    boxes.answer(vbNo);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("内容が変更されています。保存しますか？"));
    EXPECT_EQ(storedBox(1), 4);
}

TEST_F(frmSetCourseTest, LeavingWithYesSavesAndARefusedSaveKeepsTheScreen) {
    frmSetCourse form;
    form.show();
    click(form.optPool(2));
    otherTerminalHolds(1014);
    boxes.answer(vbYes);
    EXPECT_FALSE(form.close());
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("他の処理でレーン設定の登録中です。\r\nこの登録処理は中断します。ご確認ください。"));
    exec("DELETE FROM ACCESS_TABLE");
    boxes.answer(vbYes);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(setting("プール").toInt(), 2);
}

TEST_F(frmSetCourseTest, AScreenThatDidNotLoadCannotBeSaved) {
    exec("UPDATE レーンボックス SET レーンボックス = 11 WHERE 番号 = 1");
    frmSetCourse form;
    form.show();
    EXPECT_FALSE(form.loaded());
    EXPECT_FALSE(form.CmdSave->isEnabled());
    QTest::keyClick(form.CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts().size(), 1);  // the load's message only
    EXPECT_TRUE(form.close());
}

TEST_F(frmSetCourseTest, F4PrintsTheStoredMeetSettingsSheet) {
    registerMeetDocumentReports();
    ScopedPrintParameters params{PrintParameters{}};
    FakePrinters printers{{"Laser 1"}, "Laser 1"};
    printers.recordJobs();
    exec("UPDATE 大会設定 SET プール = 4");
    frmSetCourse form;
    form.show();
    click(form.optPool(1));  // not saved: the sheet shows what is stored
    QTest::keyClick(form.CmdEnd, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains("屋外・短水路"));
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains("大会設定"));
    boxes.answer(vbNo);
    EXPECT_TRUE(form.close());
}

// Another terminal stores while the screen is open; the screen then saves a change of its
// own that leaves the lane boxes alone. The other's course columns, lane boxes and lane
// uses stay, and the screen shows them.
TEST_F(frmSetCourseTest, ASaveKeepsWhatAnotherTerminalStoredMeanwhile) {
    frmSetCourse form;
    form.show();
    otherTerminalRuns("UPDATE 大会設定 SET プール = 3, タッチ板 = 3, 使用水路決勝 = 6");
    otherTerminalRuns("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 7");
    otherTerminalRuns("UPDATE レーンボックス SET レーンボックス = 9 WHERE 番号 = 8");
    otherTerminalRuns("UPDATE レーンボックス SET レーンボックス = 8 WHERE 番号 = 9");
    click(form.chkCourse(2));
    QTest::keyClick(form.CmdEnd, Qt::Key_F5);
    ASSERT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_FALSE(storedUse(2));
    EXPECT_EQ(storedBox(2), 2);
    EXPECT_EQ(storedBox(8), 9);
    EXPECT_EQ(storedBox(9), 8);
    EXPECT_FALSE(storedUse(7));
    EXPECT_EQ(setting("プール").toInt(), 3);
    EXPECT_EQ(setting("使用水路決勝").toInt(), 6);
    EXPECT_TRUE(form.optPool(3)->isChecked());
    EXPECT_FALSE(form.chkCourse(7)->isChecked());
    EXPECT_EQ(shownBox(form, 8), 9);
    EXPECT_TRUE(form.close());  // nothing changed since the save: no question
    EXPECT_EQ(boxes.prompts().size(), 1);
}

// Both terminals changed a lane count and a lane's box: the save asks, naming them (the
// lane boxes the other changed). No writes nothing; Yes writes the screen's values, the
// lane boxes whole, and keeps the other's other changes.
TEST_F(frmSetCourseTest, WhatBothTerminalsChangedIsAskedAboutNamingIt) {
    frmSetCourse form;
    form.show();
    otherTerminalRuns("UPDATE 大会設定 SET 使用水路予選 = 6, プール = 2, タッチ板 = 1");
    otherTerminalRuns("UPDATE レーンボックス SET レーンボックス = 8 WHERE 番号 = 3");
    otherTerminalRuns("UPDATE レーンボックス SET レーンボックス = 3 WHERE 番号 = 8");
    form.cmbSuiro(1)->setCurrentIndex(form.cmbSuiro(1)->findData(10));
    click(form.opt(3, 5));
    const QString question =
        otherWritesQuestion({"ｺｰｽ条件（予選使用水路）", "3水路（ﾚｰﾝﾎﾞｯｸｽ）", "8水路（ﾚｰﾝﾎﾞｯｸｽ）"});
    boxes.answer(vbNo);
    QTest::keyClick(form.CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(setting("使用水路予選").toInt(), 6);
    EXPECT_EQ(storedBox(3), 8);
    EXPECT_EQ(storedBox(5), 5);
    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(form.CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{question, "設定内容を保存しました"}));
    EXPECT_EQ(setting("使用水路予選").toInt(), 10);
    EXPECT_EQ(storedBox(3), 5);
    EXPECT_EQ(storedBox(5), 3);
    EXPECT_EQ(storedBox(8), 8);
    EXPECT_EQ(setting("プール").toInt(), 2);
}

// The lane boxes are one permutation of 0 to 9 over lanes 1 to 10. The other terminal
// moves lanes' boxes, this screen moves others' (overlapping or apart): the save asks,
// naming the boxes the other changed. No writes nothing; Yes stores the screen's whole
// set, the screen shows it and closing asks nothing.
TEST_F(frmSetCourseTest, TheLaneBoxesOfBothTerminalsAreOneSet) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> other;  // lane, box the other terminal stores
        int lane, box;                           // the box clicked here
        QStringList named;
        std::vector<int> shown;                  // boxes of lanes 1 to 10 as shown here
    };
    const std::vector<Case> cases = {
        {"overlapping", {{8, 9}, {9, 8}}, 7, 9, {"8水路（ﾚｰﾝﾎﾞｯｸｽ）", "9水路（ﾚｰﾝﾎﾞｯｸｽ）"}, {1, 2, 3, 4, 5, 6, 9, 8, 7, 0}},
        {"apart", {{1, 2}, {2, 1}}, 10, 6, {"1水路（ﾚｰﾝﾎﾞｯｸｽ）", "2水路（ﾚｰﾝﾎﾞｯｸｽ）"}, {1, 2, 3, 4, 5, 0, 7, 8, 9, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE レーンボックス SET レーンボックス = CASE WHEN 番号 = 10 THEN 0 ELSE 番号 END");
        boxes.clear();
        frmSetCourse form;
        form.show();
        for (const auto& [lane, box] : c.other)
            otherTerminalRuns("UPDATE レーンボックス SET レーンボックス = ? WHERE 番号 = ?", {box, lane});
        click(form.opt(c.lane, c.box));
        const QString question = otherWritesQuestion(c.named);
        boxes.answer(vbNo);
        QTest::keyClick(form.CmdEnd, Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{question});
        for (const auto& [lane, box] : c.other) EXPECT_EQ(storedBox(lane), box);
        EXPECT_EQ(storedBox(c.lane), c.lane % 10);
        boxes.clear();
        boxes.answer(vbYes);
        QTest::keyClick(form.CmdEnd, Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), (QStringList{question, "設定内容を保存しました"}));
        std::vector<int> stored, shown;
        for (int lane = 1; lane <= 10; ++lane) {
            stored.push_back(storedBox(lane));
            shown.push_back(shownBox(form, lane));
        }
        EXPECT_EQ(stored, c.shown);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(form.close());  // the screen shows what is stored: no question
        EXPECT_EQ(boxes.prompts().size(), 2);
    }
}

// Lanes 9 and 10 have no rows: the screen shows them by default. Another terminal stores
// lane 9 meanwhile. A save of a course column alone keeps the other's lane unasked and
// gives lane 10 its row as shown; a field of lane 9 changed here is the only one written
// over the other's row.
TEST_F(frmSetCourseTest, ALaneWithoutItsRowKeepsWhatAnotherTerminalStoredForIt) {
    exec("DELETE FROM レーンボックス WHERE 番号 >= 9");
    {
        frmSetCourse form;
        form.show();
        ASSERT_TRUE(form.chkCourse(9)->isChecked());
        otherTerminalRuns("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (9, 9, 0)");
        form.cmbSuiro(1)->setCurrentIndex(form.cmbSuiro(1)->findData(10));
        QTest::keyClick(form.CmdEnd, Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
        EXPECT_EQ(setting("使用水路予選").toInt(), 10);
        EXPECT_EQ(storedBox(9), 9);
        EXPECT_FALSE(storedUse(9));
        EXPECT_EQ(storedBox(10), 0);
        EXPECT_TRUE(storedUse(10));
        EXPECT_FALSE(form.chkCourse(9)->isChecked());  // the screen shows what is stored
        EXPECT_TRUE(form.close());
    }
    exec("DELETE FROM レーンボックス WHERE 番号 >= 9");
    boxes.clear();
    frmSetCourse form;
    form.show();
    otherTerminalRuns("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (9, 0, 1)");
    otherTerminalRuns("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (10, 9, 1)");
    click(form.chkCourse(9));
    QTest::keyClick(form.CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(storedBox(9), 0);
    EXPECT_FALSE(storedUse(9));
    EXPECT_EQ(storedBox(10), 9);
    EXPECT_TRUE(storedUse(10));
    EXPECT_TRUE(form.close());
}
