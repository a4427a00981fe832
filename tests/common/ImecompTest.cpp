// Reading capture through synthetic input-method events: the kana composition
// before a commit becomes the half-width reading in the work box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "common/ImeReadingCapture.h"
#include "common/Imecomp.h"
#include "platform/grid/Cp932LengthValidator.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/SpreadGrid.h"
#include "support/InputMethodTyping.h"

namespace {

using ime::commit;
using ime::compose;
using ime::preedit;

class ImeReading : public ::testing::Test {
protected:
    void SetUp() override {
        subImeHook(&name, &work);
        QObject::connect(&name, &QLineEdit::textChanged, [this] { subImeReading(&name, &work); });
    }
    QLineEdit name;
    QLineEdit work;
};

TEST_F(ImeReading, KanjiTakesTheKanaCompositionNarrowed) {
    compose(&name, "すずき", "鈴木");
    EXPECT_EQ(name.text(), "鈴木");
    EXPECT_EQ(work.text(), "ｽｽﾞｷ");
}

TEST_F(ImeReading, KatakanaAndFullWidthLettersAreTakenAsCommitted) {
    compose(&name, "すずき", "スズキ");
    EXPECT_EQ(work.text(), "ｽｽﾞｷ");
    compose(&name, "ＡＢＣ", "ＡＢＣ");
    EXPECT_EQ(work.text(), "ｽｽﾞｷABC");
}

TEST_F(ImeReading, LaterConversionsAppendAndOnesAtTheStartGoInFront) {
    compose(&name, "たろう", "太郎");
    compose(&name, "ぱぱ", "パパ");
    EXPECT_EQ(work.text(), "ﾀﾛｳﾊﾟﾊﾟ");
    name.setCursorPosition(0);
    compose(&name, "すずき", "鈴木");
    EXPECT_EQ(name.text(), "鈴木太郎パパ");
    EXPECT_EQ(work.text(), "ｽｽﾞｷﾀﾛｳﾊﾟﾊﾟ");
}

TEST_F(ImeReading, CompositionWithoutCommitAddsNothing) {
    preedit(&name, "すず");
    preedit(&name, "");
    commit(&name, "");
    subImeReading(&name, &work);
    EXPECT_EQ(work.text(), "");
}

TEST_F(ImeReading, EmptyingTheNameEmptiesTheWorkBox) {
    compose(&name, "たろう", "太郎");
    ASSERT_EQ(work.text(), "ﾀﾛｳ");
    name.setCursorPosition(2);
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_EQ(work.text(), "ﾀﾛｳ");  // the name is not empty yet
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_EQ(work.text(), "");
}

// Only the input method's composition is a reading: keys typed without it are none,
// whatever they carry (a Latin letter, kana or kanji from an on-screen keyboard or a
// remote desktop), and so is a text the input method commits with no composition before
// it (letters it hands over as they are typed).
TEST_F(ImeReading, KeysAndTextsCommittedWithoutACompositionAreNoReading) {
    QTest::keyClicks(&name, "ab c");
    QTest::keyClick(&name, Qt::Key_Left);
    QTest::keyClick(&name, Qt::Key_Delete);
    for (const char* typed : {"鈴木", "す", "ズ", "ｷ", "１", "漢a", "b"})
        QTest::sendKeyEvent(QTest::Click, &name, Qt::Key_unknown, QString::fromUtf8(typed), {});
    commit(&name, QStringLiteral("xy"));
    EXPECT_EQ(name.text(), QStringLiteral("ab 鈴木すズｷ１漢abxy"));
    EXPECT_EQ(work.text(), QString());
    // A conversion after them is a reading; the letters committed after it are not.
    compose(&name, QStringLiteral("すずき"), QStringLiteral("鈴木"));
    commit(&name, QStringLiteral("z"));
    EXPECT_EQ(work.text(), QStringLiteral("ｽｽﾞｷ"));
}

// A conversion the name refuses (a full name takes nothing more) gives no reading, neither
// now nor with the next edit that the name takes.
TEST_F(ImeReading, AConversionTheNameRefusesLeavesNoReadingBehind) {
    name.setValidator(new Cp932LengthValidator(4, 0, &name));
    compose(&name, QStringLiteral("たろう"), QStringLiteral("太郎"));
    ASSERT_EQ(work.text(), QStringLiteral("ﾀﾛｳ"));
    compose(&name, QStringLiteral("すずき"), QStringLiteral("鈴木"));
    EXPECT_EQ(name.text(), QStringLiteral("太郎"));
    EXPECT_EQ(work.text(), QStringLiteral("ﾀﾛｳ"));
    QTest::keyClick(&name, Qt::Key_Backspace);
    EXPECT_EQ(name.text(), QStringLiteral("太"));
    EXPECT_EQ(work.text(), QStringLiteral("ﾀﾛｳ"));
}

TEST(ImeReadingOf, ChoosesTheCommitOrTheComposition) {
    struct Case {
        const char* commit;
        const char* kana;
        const char* reading;
    } cases[] = {
        {"鈴木", "すずき", "ｽｽﾞｷ"}, {"ガッコウ", "がっこう", "ｶﾞｯｺｳ"}, {"ＡＢ１", "ＡＢ１", "AB1"},
        {"すずき", "すずき", "ｽｽﾞｷ"}, {"漢字", "", ""},                  {"ヴァー", "ゔぁー", "ｳﾞｧｰ"},
        {"ab", "", ""},             {"スズキ", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImeReadingCapture::readingOf(QString::fromUtf8(c.commit), QString::fromUtf8(c.kana)),
                  QString::fromUtf8(c.reading))
            << c.commit;
}

TEST(ImeReadingGrid, TheGridsCellEditorIsWatched) {
    SpreadGrid grid;
    grid.setMaxCols(3);
    grid.setMaxRows(2);
    QLineEdit work;
    subImeHook(&grid, &work);
    QObject::connect(&grid, &SpreadGrid::EditChange, [&](int col, int) {
        if (col == 2) subImeReading(&grid, &work);
    });
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setActiveCell(2, 1);
    grid.setEditMode(true);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(grid.isEditing());
    compose(editor, "みずの", "水野");
    EXPECT_EQ(grid.editText(), "水野");
    EXPECT_EQ(work.text(), "ﾐｽﾞﾉ");
}

// Typing into a cell that is not being edited opens its editor; what opened it
// counts as typed too.
class ImeReadingGridTyping : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setMaxCols(3);
        grid.setMaxRows(2);
        subImeHook(&grid, &work);
        QObject::connect(&grid, &SpreadGrid::EditChange, [this](int col, int) {
            if (col == 2) subImeReading(&grid, &work);
        });
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setActiveCell(2, 1);
        ASSERT_FALSE(grid.isEditing());
    }
    SpreadGrid grid;
    QLineEdit work;
};

TEST_F(ImeReadingGridTyping, KeysTypedWithoutTheInputMethodAreNoReading) {
    // Each key goes where the focus is, as a keyboard's would.
    QTest::keyClick(QApplication::focusWidget(), 'A');
    QTest::keyClick(QApplication::focusWidget(), 'B');
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editText(), QStringLiteral("AB"));
    EXPECT_EQ(work.text(), QString());
}

TEST_F(ImeReadingGridTyping, ACompositionStartedBeforeTheEditorOpened) {
    // The input method sends its first composition to the grid itself; the rest
    // goes to the editor that opened.
    preedit(QApplication::focusWidget(), QStringLiteral("み"));
    ASSERT_TRUE(grid.isEditing());
    QWidget* editor = QApplication::focusWidget();
    preedit(editor, QStringLiteral("みず"));
    preedit(editor, QStringLiteral("みずの"));
    preedit(editor, QStringLiteral("水野"));
    commit(editor, QStringLiteral("水野"));
    EXPECT_EQ(grid.editText(), QStringLiteral("水野"));
    EXPECT_EQ(work.text(), QStringLiteral("ﾐｽﾞﾉ"));
}

// A name cell whose reading goes into the kana cell of its row: an edit of the name that
// ends with the name as it was (Esc, the text taken back with Ctrl+Z) gives the reading
// back what it held, whatever the edit wrote there meanwhile.
class ImeReadingCell : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setMaxCols(3);
        grid.setMaxRows(2);
        grid.setText(2, 1, QStringLiteral("山田太郎"));
        grid.setText(3, 1, QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
        subImeHook(&grid, &work);
        QObject::connect(&grid, &SpreadGrid::EditChange, [this](int col, int row) {
            if (col == 2) subImeReadingCell(&grid, &work, 2, 3, row);
        });
        gridtest::showGrid(grid);
        gridtest::clickCell(grid, 2, 1);
    }
    SpreadGrid grid;
    QLineEdit work;
};

TEST_F(ImeReadingCell, EscOnTheNameGivesTheReadingBack) {
    compose(nullptr, QStringLiteral("すずき"), QStringLiteral("鈴木"));
    ASSERT_TRUE(grid.isEditing());
    ASSERT_EQ(grid.text(3, 1), QStringLiteral("ｽｽﾞｷ"));
    gridtest::pressKey(grid, Qt::Key_Escape);
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("山田太郎"));
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
    // Letters typed over the name start its reading anew, with nothing: Esc gives it back.
    gridtest::typeKeys(grid, QStringLiteral("ZZ"));
    ASSERT_EQ(grid.text(3, 1), QString());
    gridtest::pressKey(grid, Qt::Key_Escape);
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("山田太郎"));
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
}

TEST_F(ImeReadingCell, ANameTakenBackTakesItsReadingBack) {
    gridtest::doubleClickCell(grid, 2, 1);
    ASSERT_TRUE(grid.isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    compose(nullptr, QStringLiteral("さん"), QStringLiteral("さん"));
    ASSERT_EQ(grid.text(3, 1), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳｻﾝ"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid.editText(), QStringLiteral("山田太郎"));
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
    gridtest::pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid.text(3, 1), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
}

}  // namespace
