// A box of several lines: a stored text longer than it lets one type stays whole, line
// breaks as stored, until the operator changes it; an edit of it keeps within its length,
// counted as it is stored.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMouseEvent>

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
    // More than the stored length is not taken.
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

// A full remark takes nothing more: a key typed into it or a paste longer than its room
// is refused aloud, once each, the remark kept whole and the cursor where it was.
TEST(NotesBox, AFullRemarkTakesNothingMoreAndNeverLosesItsEnd) {
    const QString full = QString(50, u'備') + QStringLiteral("\r\n") + QString(49, u'考');  // 200 bytes
    const QString shown = QString(50, u'備') + u'\n' + QString(49, u'考');
    const QString oneLine = QString(50, u'備') + QString(50, u'考');
    const struct {
        const char* what;
        int from, to;  // the cursor, and the end of the text selected from it
        QString entered;
        bool paste;
        bool oneLine = false;  // the remark of one line, 100 full-width characters
    } cases[] = {
        {"a key five characters before the end", int(shown.size()) - 5, int(shown.size()) - 5, QStringLiteral("X"), false},
        {"a line break in the middle", 20, 20, QString(), false},
        {"a paste at the start", 0, 0, QStringLiteral("ZZZ"), true},
        {"a paste over one character", 10, 11, QStringLiteral("長い文"), true},
        {"a key five characters before the end of one line", 95, 95, QStringLiteral("X"), false, true},
        {"a paste at the start of one line", 0, 0, QStringLiteral("ZZZ"), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMsgBox boxes;
        BoxWindow<NotesBox> w(200);
        w.box->showStored(c.oneLine ? oneLine : full);
        w.box->setFocus(Qt::TabFocusReason);
        QTextCursor cursor = w.box->textCursor();
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        w.box->setTextCursor(cursor);
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.entered);
            QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
        } else if (c.entered.isEmpty()) {
            QTest::keyClick(w.box, Qt::Key_Return);
        } else {
            typeText(w.box, c.entered);
        }
        EXPECT_EQ(w.box->toPlainText(), c.oneLine ? oneLine : shown);
        EXPECT_EQ(w.box->textCursor().anchor(), c.from);
        EXPECT_EQ(w.box->textCursor().position(), c.to);
        ASSERT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
        EXPECT_EQ(boxes.last().title, QStringLiteral("文字入力チェック"));
        w.tabAway();
        EXPECT_FALSE(w.box->changed());
        EXPECT_EQ(w.box->value(), c.oneLine ? oneLine : full);
    }

    // Room left: a key is taken where it is typed, and nothing is said.
    ScriptedMsgBox boxes;
    BoxWindow<NotesBox> w(200);
    w.box->showStored(QString(50, u'備'));
    w.box->setFocus(Qt::TabFocusReason);
    QTextCursor cursor = w.box->textCursor();
    cursor.setPosition(10);
    w.box->setTextCursor(cursor);
    typeText(w.box, QStringLiteral("考"));
    EXPECT_EQ(w.box->toPlainText(), QString(10, u'備') + u'考' + QString(40, u'備'));
    EXPECT_EQ(w.box->textCursor().position(), 11);
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // A drop onto the full remark, while another box has the cursor, is refused as a paste
    // is, at the drop: the drag ends with nothing moved, and the refusal is said after it.
    boxes.clear();
    w.box->showStored(full);
    w.focusOther();
    EXPECT_EQ(dragEnds(w.box, QStringLiteral("追記"), QPoint(2, 2), true), Qt::IgnoreAction);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(w.box->value(), full);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
}

// A remark is no drag source, as a box of one line is not: a press on its selected text
// and a move of the mouse far out of it, the button held, start no drag; they select from
// where the press was, as they do anywhere else, and the remark keeps its text.
TEST(NotesBox, APressOnItsSelectedTextStartsNoDrag) {
    ScriptedMsgBox boxes;
    BoxWindow<NotesBox> w(200);
    const QString remark = QStringLiteral("会場は東京辰巳国際水泳場、開門は８時です。");
    w.box->showStored(remark);
    w.box->setFocus(Qt::TabFocusReason);
    w.box->selectAll();
    // A drag is a QDrag made as a child of the remark's text area.
    struct DragWatch : QObject {
        bool started = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::ChildAdded && qobject_cast<QDrag*>(static_cast<QChildEvent*>(event)->child()))
                started = true;
            return false;
        }
    } watch;
    QWidget* area = w.box->viewport();
    area->installEventFilter(&watch);
    const QPoint press = w.box->cursorRect(w.box->cursorForPosition(QPoint(0, 0))).center() + QPoint(40, 0);
    const QPoint far = press + QPoint(0, 300);  // out of the remark, down into the window below
    const auto send = [area](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, area->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(area, &event);
    };
    send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, press + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, far, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, far, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(watch.started);
    EXPECT_EQ(w.box->textCursor().anchor(), w.box->cursorForPosition(press).position());
    EXPECT_EQ(w.box->toPlainText(), remark);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}
