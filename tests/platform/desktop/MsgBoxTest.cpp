#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/desktop/MsgBox.h"
#include "support/HeldKey.h"
#include "support/ScriptedMsgBox.h"

namespace {

TEST(MsgBox, ScriptedAnswersAreGivenInOrderAndEveryBoxIsRecorded) {
    ScriptedMsgBox boxes;
    boxes.answer(vbNo).answer(vbCancel);
    EXPECT_EQ(MsgBox(QStringLiteral("内容が変更されています。保存しますか？"), vbYesNoCancel + vbQuestion), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("終了します。よろしいですか？ "), vbOKCancel, QStringLiteral("競泳ミオラ")),
              vbCancel);
    EXPECT_EQ(MsgBox(QStringLiteral("入力内容を保存しました")), vbOK);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.prompts().at(1), QStringLiteral("終了します。よろしいですか？ "));
    EXPECT_EQ(boxes.shown()[0].icon(), vbQuestion);
    EXPECT_EQ(boxes.shown()[0].buttons(), vbYesNoCancel);
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("競泳ミオラ"));
}

TEST(MsgBox, TitleDefaultsToTheShortTitle) {
    ScriptedMsgBox boxes;
    MsgBox(QStringLiteral("該当ﾃﾞｰﾀがありません。"), vbExclamation);
    EXPECT_EQ(boxes.last().title, QStringLiteral("zu"));
}

TEST(MsgBox, UnansweredQuestionFailsTheTestAndGetsTheDefaultButton) {
    int result = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMsgBox boxes;
            result = MsgBox(QStringLiteral("よろしいですか？"), vbYesNo + vbDefaultButton2);
        },
        "unanswered question");
    EXPECT_EQ(result, vbNo);
}

TEST(MsgBox, InstallingADoubleAndRemovingItRestoresThePrevious) {
    MsgBoxService* before = &msgBoxService();
    {
        ScriptedMsgBox boxes;
        EXPECT_EQ(&msgBoxService(), &boxes);
        {
            ScriptedMsgBox inner;
            EXPECT_EQ(&msgBoxService(), &inner);
        }
        EXPECT_EQ(&msgBoxService(), &boxes);
    }
    EXPECT_EQ(&msgBoxService(), before);
}

struct ResultCase {
    int style;
    int defaultResult;
    int cancelResult;
};

TEST(MsgBox, DefaultAndCancelResultsFollowTheButtons) {
    const ResultCase cases[] = {
        {vbOKOnly, vbOK, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel, vbCancel},
        {vbYesNo, vbYes, 0},
        {vbYesNo + vbDefaultButton2, vbNo, 0},
        {vbYesNoCancel + vbDefaultButton3 + vbCritical, vbCancel, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton2, vbRetry, 0},
        {vbRetryCancel, vbRetry, vbCancel},
    };
    for (const ResultCase& c : cases) {
        MsgBoxRequest r;
        r.style = c.style;
        EXPECT_EQ(r.defaultResult(), c.defaultResult) << c.style;
        EXPECT_EQ(r.cancelResult(), c.cancelResult) << c.style;
    }
}

TEST(MsgBox, CarriageReturnsBecomeLineBreaks) {
    EXPECT_EQ(msgBoxDisplayText(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\nb\nc"));
}

// Runs `act` on the modal message box as soon as it is up; gives up after two seconds.
void whenBoxIsUp(std::function<void(QMessageBox*)> act) {
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(box);
        } else if (++*elapsed > 200) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no message box came up";
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        }
    });
    timer->start(10);
}

// The program's own service: a real message box, answered by a key press.
TEST(MsgBox, TheProgramsBoxShowsTheTextAndReturnsTheButtonPressed) {
    QString seenText, seenTitle;
    whenBoxIsUp([&](QMessageBox* box) {
        seenText = box->text();
        seenTitle = box->windowTitle();
        QAbstractButton* no = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("いいえ(&N)")) no = b;
        ASSERT_NE(no, nullptr);
        QTest::mouseClick(no, Qt::LeftButton);
    });
    const int result = MsgBox(QStringLiteral("保存しますか？\r\n次の行"), vbYesNo + vbQuestion);
    EXPECT_EQ(result, vbNo);
    EXPECT_EQ(seenText, QStringLiteral("保存しますか？\n次の行"));
    EXPECT_EQ(seenTitle, QStringLiteral("zu"));
}

// A splash stays above every window: a box that came while it was up would be hidden
// under it. The box is up only once the splash has gone, and is not owned by it.
TEST(MsgBox, TheProgramsBoxIsNeverHiddenUnderTheSplash) {
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    splash.resize(400, 200);
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    splash.activateWindow();
    bool splashUp = true;
    QWidget* owner = &splash;
    whenBoxIsUp([&](QMessageBox* box) {
        splashUp = splash.isVisible();
        owner = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox(QStringLiteral("[PortOpen:8002]ポート番号 3 に対応する装置がありません。"), vbCritical), vbOK);
    EXPECT_FALSE(splashUp) << "the box came up under the splash";
    EXPECT_NE(owner, &splash);
}

TEST(MsgBox, TheProgramsBoxAnswersEscapeWithCancel) {
    whenBoxIsUp([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox(QStringLiteral("保存しますか？"), vbYesNoCancel), vbCancel);
}

// A key held down as the box came up (Enter on a cell whose check asks) repeats into the
// box at the keyboard's pace: none of its repeats answers it, whichever key it is; the box
// waits for the operator.
TEST(MsgBox, AKeyHeldDownAsTheBoxCameUpDoesNotAnswerIt) {
    struct HeldKey {
        Qt::Key key;
        const char* text;
    };
    const HeldKey keys[] = {{Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"}, {Qt::Key_Space, " "},
                            {Qt::Key_Y, "y"},        {Qt::Key_Escape, "\x1b"}};
    for (const HeldKey& held : keys) {
        SCOPED_TRACE(held.text);
        bool stillUp = false;
        whenBoxIsUp([&](QMessageBox* box) {
            QWindow* window = box->windowHandle();
            for (int i = 0; i < 3; ++i) {
                QTest::simulateEvent(window, false, held.key, {}, QString::fromLatin1(held.text), true);
                QTest::simulateEvent(window, true, held.key, {}, QString::fromLatin1(held.text), true);
            }
            QTest::simulateEvent(window, false, held.key, {}, QString::fromLatin1(held.text), false);
            QTest::qWait(300);  // a click the key would have animated is done by now
            stillUp = box->isVisible();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("いいえ(&N)")) QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_EQ(MsgBox(QStringLiteral("登録されていません、登録しますか？"), vbYesNoCancel + vbQuestion), vbNo);
        EXPECT_TRUE(stillUp);
    }
}

// A key pressed down inside the box and held repeats there, as in any window: Tab or →
// held moves the focus on across the buttons as the box shows them, one button at the
// press and at each repeat.
TEST(MsgBox, AKeyPressedDownInTheBoxAndHeldRepeatsThere) {
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Right}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Right");
        QStringList expected;  // the buttons the focus should reach, in turn
        QStringList reached;
        whenBoxIsUp([&](QMessageBox* box) {
            [&] {
                std::vector<QAbstractButton*> shown;  // left to right
                for (QAbstractButton* b : box->buttons()) shown.push_back(b);
                std::sort(shown.begin(), shown.end(), [](QAbstractButton* a, QAbstractButton* b) {
                    return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
                });
                ASSERT_EQ(shown.size(), 3u);
                // The box takes the keys as it comes up: a button of it has the focus.
                const auto focused = [&] { return std::find(shown.begin(), shown.end(), QApplication::focusWidget()); };
                ASSERT_TRUE(QTest::qWaitFor([&] { return focused() != shown.end(); })) << "no button has the focus";
                const size_t first = size_t(focused() - shown.begin());
                for (size_t i = 1; i <= 4; ++i) expected << shown[(first + i) % 3]->text();
                const QMetaObject::Connection noted =
                    QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
                        if (auto* b = qobject_cast<QAbstractButton*>(now)) reached << b->text();
                    });
                holdKey(box->windowHandle(), key);  // down, three repeats, up
                QObject::disconnect(noted);
            }();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("キャンセル")) QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_EQ(MsgBox(QStringLiteral("内容が変更されています。保存しますか？"), vbYesNoCancel + vbQuestion), vbCancel);
        EXPECT_EQ(reached.join(u'|').toStdString(), expected.join(u'|').toStdString());
        EXPECT_EQ(reached.size(), 4);
    }
}

}  // namespace
