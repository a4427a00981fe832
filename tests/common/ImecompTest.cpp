// Reading capture through synthetic input-method events: the kana composition
// before a commit becomes the half-width reading in the work box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "common/ImeReadingCapture.h"
#include "common/Imecomp.h"
#include "platform/grid/SpreadGrid.h"

namespace {

void preedit(QWidget* target, const QString& text) {
    QInputMethodEvent e(text, {});
    QApplication::sendEvent(target, &e);
}

void commit(QWidget* target, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(target, &e);
}

// Composes `kana`, converts it to `converted` and commits that.
void compose(QWidget* target, const QString& kana, const QString& converted) {
    for (int n = 1; n <= kana.size(); ++n) preedit(target, kana.left(n));
    if (converted != kana) preedit(target, converted);
    commit(target, converted);
}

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

TEST_F(ImeReading, CharactersTypedWithoutTheInputMethodAreTakenUnchanged) {
    QTest::keyClicks(&name, "ab c");
    QTest::keyClick(&name, Qt::Key_Left);
    QTest::keyClick(&name, Qt::Key_Delete);
    QTest::keyClick(&name, Qt::Key_Tab);
    EXPECT_EQ(name.text(), "ab ");
    EXPECT_EQ(work.text(), "ab c");
}

// A key event may carry any text (an on-screen keyboard's, a remote desktop's): it is
// taken as it is when it is a reading (kana, Latin letters, digits), never when it
// carries kanji.
TEST_F(ImeReading, KeysThatCarryKanjiGiveNoReading) {
    for (const char* typed : {"鈴木", "す", "ズ", "ｷ", "１", "漢a", "b"})
        QTest::sendKeyEvent(QTest::Click, &name, Qt::Key_unknown, QString::fromUtf8(typed), {});
    EXPECT_EQ(name.text(), QStringLiteral("鈴木すズｷ１漢ab"));
    EXPECT_EQ(work.text(), QStringLiteral("すズｷ１b"));
}

TEST(ImeReadingOf, ChoosesTheCommitOrTheComposition) {
    struct Case {
        const char* commit;
        const char* kana;
        const char* reading;
    } cases[] = {
        {"鈴木", "すずき", "ｽｽﾞｷ"}, {"ガッコウ", "がっこう", "ｶﾞｯｺｳ"}, {"ＡＢ１", "", "AB1"},
        {"すずき", "", "ｽｽﾞｷ"},    {"漢字", "", ""},                  {"ヴァー", "", "ｳﾞｧｰ"},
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

TEST_F(ImeReadingGridTyping, KeysTypedWithoutTheInputMethod) {
    // Each key goes where the focus is, as a keyboard's would.
    QTest::keyClick(QApplication::focusWidget(), 'A');
    QTest::keyClick(QApplication::focusWidget(), 'B');
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editText(), QStringLiteral("AB"));
    EXPECT_EQ(work.text(), QStringLiteral("AB"));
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

}  // namespace
