// A box of several lines: a stored text longer than it lets one type stays whole, line
// breaks as stored, until the operator changes it; an edit of it keeps within its length,
// counted as it is stored.
#include <gtest/gtest.h>

#include "BoxWindow.h"
#include "platform/box/NotesBox.h"
#include "platform/text/Cp932.h"
#include "platform/desktop/MsgBox.h"
#include "support/DropText.h"
#include "support/ScriptedMsgBox.h"
#include "support/TypeText.h"

TEST(NotesBox, ALongStoredRemarkStaysAsStoredUntilChangedAndAnEditKeepsToItsLength) {
    ScriptedMsgBox boxes;
    BoxWindow<NotesBox> w(200);
    const QString stored = QString(60, u'備') + QStringLiteral("\r\n") + QString(59, u'考');  // 240 bytes
    w.box->showStored(stored);
    EXPECT_EQ(w.box->toPlainText(), QString(60, u'備') + u'\n' + QString(59, u'考'));
    EXPECT_FALSE(w.box->changed());
    EXPECT_EQ(w.box->value(), stored);

    // The first key typed cuts nothing.
    w.box->setFocus(Qt::TabFocusReason);
    w.box->moveCursor(QTextCursor::End);
    QTest::keyClick(w.box, Qt::Key_Backspace);
    typeText(w.box, QStringLiteral("案"));
    EXPECT_EQ(w.box->value(), QString(60, u'備') + QStringLiteral("\r\n") + QString(58, u'考') + u'案');
    // More than the stored length is cut to it.
    typeText(w.box, QStringLiteral("追加"));
    EXPECT_EQ(cp932::byteLength(w.box->value()), 240);
}

TEST(NotesBox, LineBreaksAreStoredAsTheStoredTextWritesThem) {
    ScriptedMsgBox boxes;
    for (const QString& lineBreak : {QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        BoxWindow<NotesBox> w(200);
        w.box->showStored(QStringLiteral("一行目") + lineBreak + QStringLiteral("二行目"));
        w.box->setFocus(Qt::TabFocusReason);
        w.box->moveCursor(QTextCursor::End);
        QTest::keyClick(w.box, Qt::Key_Return);
        typeText(w.box, QStringLiteral("三行目"));
        EXPECT_EQ(w.box->value(), QStringLiteral("一行目") + lineBreak + QStringLiteral("二行目") + lineBreak +
                                      QStringLiteral("三行目"));
    }
}

TEST(NotesBox, TabMovesOnToTheNextBox) {
    ScriptedMsgBox boxes;
    BoxWindow<NotesBox> w(200);
    w.box->showStored(QStringLiteral("メモ"));
    w.tabAway();
    EXPECT_TRUE(w.other->hasFocus());
    EXPECT_EQ(w.box->value(), QStringLiteral("メモ"));
}

// A text dropped on the box, while another box has the focus, is taken as a paste of it is:
// the box takes the focus, and the screen's check of it runs before a button acts.
TEST(NotesBox, ATextDroppedIsTakenAsAPasteAndMeetsTheScreensCheck) {
    ScriptedMsgBox boxes;
    BoxWindow<NotesBox> w(200);
    w.box->setCheck([&] {
        if (!w.box->toPlainText().contains(u'!')) return true;
        MsgBox(QStringLiteral("記号は入力できません。"));
        return false;
    });
    w.box->showStored(QStringLiteral("メモ"));
    w.focusOther();
    ASSERT_TRUE(dropText(w.box, QStringLiteral("追記!")));
    EXPECT_TRUE(w.box->hasFocus());
    EXPECT_TRUE(w.box->toPlainText().contains(QStringLiteral("追記!")));
    EXPECT_TRUE(w.box->changed());
    w.clickSave();
    EXPECT_EQ(w.saves, 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("記号は入力できません。")});
}
