// A box of a number kept to its room, whose own rule (a whole number from 0 to 99) has the
// screen's words for what it refuses: each input the rule refuses, typed, pasted or dropped,
// is said once with those words and leaves the box as it was; one past the room is said
// as a full box says it; a text the program gives the box is said to be refused by nobody.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QIntValidator>
#include <QLineEdit>
#include <QTest>

#include "platform/box/OutOfRoom.h"
#include "platform/desktop/MsgBox.h"
#include "support/DropText.h"
#include "support/ScriptedMsgBox.h"

namespace {

const QString kNoGrade = QStringLiteral("級は数字です。");
const QString kFull = QStringLiteral("入力範囲外です。");

struct GradeBox {
    GradeBox() {
        line.setValidator(new QIntValidator(0, 99, &line));
        keepToRoom(&line, 2);
        tellRuleRefusals(&line, [] { MsgBox(kNoGrade, vbInformation); });
        line.show();
        line.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&line));
        line.setFocus();
    }
    QLineEdit line;
};

}  // namespace

TEST(RuleRefusals, WhatTheBoxsRuleRefusesIsSaidByItsWordsOnEveryRoadAndWhatPassesItsRoomAsAFullBox) {
    ScriptedMsgBox boxes;
    GradeBox box;
    QTest::keyClicks(&box.line, QStringLiteral("1x-23"));
    QApplication::processEvents();
    EXPECT_EQ(box.line.text(), QStringLiteral("12"));
    EXPECT_EQ(boxes.prompts(), (QStringList{kNoGrade, kNoGrade, kFull}));

    boxes.clear();
    box.line.selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("a"));
    QTest::keyClick(&box.line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.line.text(), QStringLiteral("12"));
    EXPECT_EQ(boxes.prompts(), QStringList{kNoGrade});

    boxes.clear();
    box.line.selectAll();
    QTest::keyClick(&box.line, Qt::Key_Backspace);
    EXPECT_TRUE(dropText(&box.line, QStringLiteral("ab")) == false);
    EXPECT_EQ(box.line.text(), QString());
    EXPECT_EQ(boxes.prompts(), QStringList{kNoGrade});

    // Given by the program, a text the rule refuses is no input of the operator's.
    boxes.clear();
    box.line.setText(QStringLiteral("x "));
    QApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty());
}
