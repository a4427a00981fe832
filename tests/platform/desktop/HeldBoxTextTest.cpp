// A text box limited to its bytes, given a stored text longer than that: it shows the text
// whole, takes an edit of it that is no longer (in characters and bytes), and tells a text the operator left alone
// (blanks at its end aside) from one the operator changed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/desktop/HeldBoxText.h"

TEST(HeldBoxText, AStoredTextLongerThanTheBoxShowsWholeAndStaysAsStoredUntilChanged) {
    QLineEdit box;
    limitBoxBytes(&box, 6);
    const QString stored = QStringLiteral("みなと水泳クラブ  ");  // 16 bytes and two blanks
    showHeldText(&box, stored);
    EXPECT_EQ(box.text(), stored);
    EXPECT_TRUE(boxShowsHeldText(&box));
    EXPECT_EQ(boxValue(&box), stored);

    // Entered, the box shows it without its end blanks: still the stored text.
    box.setText(QStringLiteral("みなと水泳クラブ"));
    EXPECT_TRUE(boxShowsHeldText(&box));
    EXPECT_EQ(boxValue(&box), stored);

    // An edit that makes it no longer is taken; one that makes it longer is not.
    box.setFocus();
    box.end(false);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("みなと水泳クラ"));
    EXPECT_FALSE(boxShowsHeldText(&box));
    EXPECT_EQ(boxValue(&box), QStringLiteral("みなと水泳クラ"));
    QTest::keyClicks(&box, QStringLiteral("abc"));  // as many characters as stored
    EXPECT_EQ(box.text(), QStringLiteral("みなと水泳クラabc"));
    QTest::keyClicks(&box, QStringLiteral("d"));
    EXPECT_EQ(box.text(), QStringLiteral("みなと水泳クラabc"));

    // A new stored text within the limit: the box keeps to its bytes again.
    showHeldText(&box, QStringLiteral("ab"));
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("cdefgh"));
    EXPECT_EQ(box.text(), QStringLiteral("abcdef"));
    EXPECT_EQ(boxValue(&box), QStringLiteral("abcdef"));
}

TEST(HeldBoxText, ABoxNeverGivenAStoredTextGivesWhatItShows) {
    QLineEdit box;
    limitBoxBytes(&box, 4);
    box.setText(QStringLiteral("abc"));
    EXPECT_FALSE(boxShowsHeldText(&box));
    EXPECT_EQ(boxValue(&box), QStringLiteral("abc"));
}
