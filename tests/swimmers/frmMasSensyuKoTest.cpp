// The single-swimmer editor driven offscreen: opening on the right swimmer,
// the four navigation buttons and the number field, the rules of the fields,
// the save, delete and cancel, the question before a swimmer with unsaved
// edits is left (also when the window is closed), and a second terminal that
// holds, changes or deletes the swimmer being saved.
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/box/DateBox.h"
#include "platform/box/NumberBox.h"
#include "platform/box/TextBox.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "setup/ScreenHost.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmMain.h"
#include "support/DropText.h"
#include "support/InputMethodTyping.h"
#include "support/MeetFixture.h"
#include "support/RealMsgBoxes.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/StatementTrap.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerScreens.h"
#include "swimmers/frmMasSensyu.h"
#include "swimmers/frmMasSensyuKo.h"
#include "swimmers/frmMasSensyuSub.h"

using namespace gridtest;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }
QT_END_NAMESPACE

namespace {

const QString kAsk = QStringLiteral("登録されていません、登録しますか？");
const QString kSaved = QStringLiteral("入力内容を保存しました");
const QString kNotSaved = QStringLiteral("登録できませんでした、各項目を確認して下さい。");
const QString kOtherTerminal = QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");
const QString kFirst = QStringLiteral("先頭のレコードです。");
const QString kNone = QStringLiteral("レコードは登録されていません。");

class frmMasSensyuKoTest : public ::testing::Test {
protected:
    void SetUp() override {
        frmMasSensyuKo::setStartNumber(0);
        meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01"))
            .insert(QStringLiteral("所属"), {{"所属番号", 7}, {"所属名", "みなとＳＣ"}, {"ヨミガナ", "ﾐﾅﾄSC"}})
            .insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 12}, {"加盟団体名称", "千葉"}})
            .insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 15}, {"加盟団体名称", "東京"}})
            .insert(QStringLiteral("団体"), {{"団体番号", 5}, {"団体名", "北部"}})
            .addEvent({.sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m")})
            .addEvent({.sex = 1, .stroke = QStringLiteral("平泳ぎ"), .distance = QStringLiteral("  50m")});
    }
    void TearDown() override {
        if (screen) {
            boxes.answer(vbNo);
            host.close(screen);
        }
        frmMasSensyuKo::setStartNumber(0);
    }

    // Swimmers 3, 7 and 12 (中学 1st grade), swimmer 12 with two entries.
    void threeSwimmers() {
        for (int n : {3, 7, 12})
            meet.addSwimmer({.number = n, .name = QStringLiteral("選手%1").arg(n),
                             .extra = {{"学校", "中学"}, {"学年", 1}, {"生年月日", ""}}});
        meet.addEntry({.swimmer = 12, .entryTime = QStringLiteral(" 1:02.34")});
        meet.addEntry({.swimmer = 12, .stroke = QStringLiteral("平泳ぎ"), .distance = QStringLiteral("  50m")});
        meet.addEntry({.swimmer = 7, .stroke = QStringLiteral("平泳ぎ"), .distance = QStringLiteral("  50m")});
    }

    frmMasSensyuKo* open() {
        screen = host.open(new frmMasSensyuKo);
        QObject::connect(screen, &QObject::destroyed, [this] { screen = nullptr; });
        return screen;
    }

    void click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Types into a field (the focus entering it first) and leaves it for `next`.
    void type(QLineEdit* field, const QString& text, QWidget* next = nullptr) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii) QTest::keyClicks(field, text);
        else field->insert(text);  // what the input method commits
        if (next) next->setFocus();
        QApplication::processEvents();
    }
    void typeNumber(const QString& text, Qt::Key key) {
        screen->Text3->setFocus();
        screen->Text3->selectAll();
        QTest::keyClicks(screen->Text3, text);
        QTest::keyClick(screen->Text3, key);
        QApplication::processEvents();
    }
    void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, k);
        QApplication::processEvents();
    }

    QVariant stored(int number, const QString& column) {
        return meet.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM 選手マスター WHERE 選手番号 = ?"),
                           {number});
    }
    int entryCount(int number) {
        return meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = ?"), {number}).toInt();
    }
    SpreadGrid& entries() { return *screen->vasData2; }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    ScreenHost host;
    frmMasSensyuKo* screen = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- opening and navigation

TEST_F(frmMasSensyuKoTest, AnEmptyTableOpensOnNumberOneAndEveryButtonSaysSo) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("選手個人登録"));
    EXPECT_EQ(screen->Text3->text(), QStringLiteral("1"));
    EXPECT_TRUE(screen->Option1[0]->isChecked());
    EXPECT_TRUE(screen->Option3[4]->isChecked());
    EXPECT_EQ(screen->Combo2->currentIndex(), 0);
    EXPECT_EQ(lastEntryRow(entries()), 0);
    for (QPushButton* b : {screen->SSCommandA, screen->SSCommandB, screen->SSCommandC, screen->SSCommandD}) {
        boxes.clear();
        click(b);
        EXPECT_EQ(boxes.prompts(), QStringList{kNone});
    }
}

TEST_F(frmMasSensyuKoTest, StepsThroughTheSwimmersInNumberOrder) {
    threeSwimmers();
    open();
    // The first opening shows the last swimmer with its entries.
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("選手12"));
    EXPECT_EQ(entries().maxRows(), 3);
    EXPECT_EQ(entries().text(entrycol::Stroke, 1), QStringLiteral("1:自由形"));
    EXPECT_EQ(entries().text(entrycol::Time, 1), QStringLiteral(" 1:02.34"));

    click(screen->SSCommandC);  // past the last: a new swimmer 13
    EXPECT_EQ(screen->currentNumber(), 13);
    EXPECT_EQ(screen->Text3->text().trimmed(), QStringLiteral("13"));
    EXPECT_EQ(screen->ImText1->text(), QString());
    EXPECT_EQ(lastEntryRow(entries()), 0);
    click(screen->SSCommandC);  // nothing moves
    EXPECT_EQ(screen->currentNumber(), 13);
    click(screen->SSCommandB);
    EXPECT_EQ(screen->currentNumber(), 12);
    click(screen->SSCommandA);
    EXPECT_EQ(screen->currentNumber(), 3);
    EXPECT_EQ(lastEntryRow(entries()), 0);
    click(screen->SSCommandB);
    EXPECT_EQ(boxes.prompts(), QStringList{kFirst});
    EXPECT_EQ(screen->currentNumber(), 3);
    click(screen->SSCommandC);
    EXPECT_EQ(screen->currentNumber(), 7);
    EXPECT_EQ(entries().text(entrycol::Stroke, 1), QStringLiteral("3:平泳ぎ"));
    click(screen->SSCommandD);
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(boxes.prompts(), QStringList{kFirst});  // no question: nothing was edited
}

TEST_F(frmMasSensyuKoTest, ANumberTypedMovesToItsSwimmerOrToANewOne) {
    threeSwimmers();
    open();
    typeNumber(QStringLiteral("7"), Qt::Key_Tab);
    EXPECT_EQ(screen->currentNumber(), 7);
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("選手7"));
    EXPECT_EQ(screen->Text3->text(), QStringLiteral("    7"));
    EXPECT_EQ(QApplication::focusWidget(), screen->Option1[0]);
    // A number without a swimmer: an empty screen under that number.
    typeNumber(QStringLiteral("5"), Qt::Key_Return);
    EXPECT_EQ(screen->currentNumber(), 5);
    EXPECT_EQ(screen->ImText1->text(), QString());
    EXPECT_EQ(lastEntryRow(entries()), 0);
    click(screen->SSCommandC);  // a new swimmer: nothing moves
    EXPECT_EQ(screen->currentNumber(), 5);
    click(screen->SSCommandB);  // from a new swimmer back to the last one
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_TRUE(boxes.shown().empty());
}

// A click into the number field selects its number whole, as entering it does: the number
// typed next replaces it ("11" after a click on "10" is swimmer 11, never 1110).
TEST_F(frmMasSensyuKoTest, AClickIntoTheNumberFieldSelectsItsNumberWhole) {
    threeSwimmers();
    open();
    typeNumber(QStringLiteral("12"), Qt::Key_Return);
    ASSERT_EQ(screen->currentNumber(), 12);
    screen->ImText1->setFocus();
    QApplication::processEvents();
    // A click behind the digits, where the cursor would go.
    QTest::mouseClick(screen->Text3, Qt::LeftButton, {}, QPoint(screen->Text3->width() - 6, screen->Text3->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), screen->Text3);
    EXPECT_EQ(screen->Text3->selectedText(), screen->Text3->text());
    QTest::keyClicks(screen->Text3, QStringLiteral("7"));
    QTest::keyClick(screen->Text3, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(screen->currentNumber(), 7);
    EXPECT_TRUE(boxes.shown().empty());
}

// The number field takes five characters: a number pasted longer is refused aloud and the
// field keeps the swimmer's number; it is never cut to five digits, which would choose
// another swimmer.
TEST_F(frmMasSensyuKoTest, ANumberPastedPastTheRoomOfTheNumberFieldIsRefusedAloud) {
    threeSwimmers();
    open();
    typeNumber(QStringLiteral("12"), Qt::Key_Return);
    ASSERT_EQ(screen->currentNumber(), 12);
    boxes.clear();
    screen->Text3->setFocus();
    screen->Text3->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    QTest::keyClick(screen->Text3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(screen->Text3->text().trimmed(), QStringLiteral("12"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    QTest::keyClick(screen->Text3, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("選手12"));
    EXPECT_EQ(boxes.prompts().size(), 1);
}

TEST_F(frmMasSensyuKoTest, TheNumberFieldRefusesNumbersOutsideTheRange) {
    threeSwimmers();
    open();
    for (const QString& text : {QStringLiteral("0"), QStringLiteral("30000"), QStringLiteral("ab")}) {
        boxes.clear();
        typeNumber(text, Qt::Key_Return);
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("登録Ｎｏ．が入力範囲外です。")}) << text.toStdString();
        // The box keeps the shown swimmer's number, selected to be typed over.
        EXPECT_EQ(screen->Text3->text(), QStringLiteral("12"));
        EXPECT_EQ(screen->Text3->selectedText(), QStringLiteral("12"));
        EXPECT_TRUE(screen->Text3->hasFocus());
        EXPECT_EQ(screen->currentNumber(), 12);
    }
    // An empty field left for a navigation button says nothing.
    boxes.clear();
    screen->Text3->setFocus();
    screen->Text3->clear();
    click(screen->SSCommandA);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(screen->currentNumber(), 3);
    typeNumber(QStringLiteral("29999"), Qt::Key_Return);
    EXPECT_EQ(screen->currentNumber(), 29999);
    click(screen->SSCommandC);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("これより大きい登録Ｎｏ．は使用できません。")});
}

TEST_F(frmMasSensyuKoTest, ALaterOpeningStartsWhereTheFirstOneDid) {
    threeSwimmers();
    open();
    click(screen->SSCommandA);
    host.close(screen);
    open();
    EXPECT_EQ(screen->currentNumber(), 12);  // the number the previous opening started with
    host.close(screen);
    meet.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 12"));
    open();
    EXPECT_EQ(screen->currentNumber(), 0);
    EXPECT_EQ(screen->Text3->text(), QString());
    host.close(screen);
    open();
    EXPECT_EQ(screen->currentNumber(), 7);
}

TEST(SwimmerScreens, TheSingleSwimmerEditorOpensFromItsMenuItem) {
    ScopedProgramState state;
    registerSwimmerScreens();
    const ScreenEntry* entry = ScreenCatalog::screen(QStringLiteral("frmMasSensyuKo"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, ScreenKind::Single);
}

// ---------------------------------------------------------------- field rules

TEST_F(frmMasSensyuKoTest, AffiliationAndBodyNumbersAreLookedUp) {
    open();
    type(screen->Text11, QStringLiteral("7"), screen->ImText2);
    EXPECT_EQ(screen->Text11->text(), QStringLiteral("   7"));
    EXPECT_EQ(screen->ImText2->text(), QStringLiteral("みなとＳＣ"));
    EXPECT_EQ(screen->Text21->text(), QStringLiteral("ﾐﾅﾄSC"));
    type(screen->Text12, QStringLiteral("8"), screen->ImText3);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力された所属番号は未登録です。")});
    EXPECT_EQ(screen->Text12->text(), QString());
    // Regional bodies: a known number selects it, an unknown one is refused.
    boxes.clear();
    type(screen->Text14, QStringLiteral("5"), screen->Text17);
    EXPECT_EQ(screen->Combo4->currentText(), QStringLiteral("北部"));
    type(screen->Text14, QStringLiteral("6"), screen->Text17);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力された団体番号は未登録です。")});
    // The field shows the region it held again, and keeps the cursor.
    EXPECT_EQ(screen->Text14->text().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(QApplication::focusWidget(), screen->Text14);
    EXPECT_EQ(screen->Combo4->currentText(), QStringLiteral("北部"));
    // Member bodies are matched by number on leaving as on Enter (12 and 15 here).
    type(screen->Text15, QStringLiteral("15"), screen->Text4);
    EXPECT_EQ(screen->Combo5->currentText(), QStringLiteral("東京"));
    EXPECT_EQ(screen->Text15->text(), QStringLiteral("15"));
    type(screen->Text15, QStringLiteral("12"));
    QTest::keyClick(screen->Text15, Qt::Key_Return);
    EXPECT_EQ(screen->Combo5->currentText(), QStringLiteral("千葉"));
    boxes.clear();
    type(screen->Text15, QStringLiteral("2"), screen->Text4);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力された加盟団体番号は未登録です。")});
    EXPECT_EQ(screen->Combo5->currentText(), QStringLiteral("千葉"));
    EXPECT_EQ(screen->Text15->text(), QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), screen->Text15);
    // A number emptied or 0 chooses no body.
    type(screen->Text15, QStringLiteral("0"), screen->Text4);
    EXPECT_EQ(screen->Combo5->currentIndex(), 0);
    EXPECT_EQ(screen->Text15->text(), QString());
}

// A number that cannot be looked up (unknown, or its read fails) goes back to the number
// the names beside it came with, so that a save never stores one affiliation's number
// with another's names.
TEST_F(frmMasSensyuKoTest, ANumberThatCannotBeLookedUpGoesBackToTheNumberItsNamesCameWith) {
    threeSwimmers();
    open();
    ASSERT_EQ(screen->currentNumber(), 12);
    const QString lookup = QStringLiteral("SELECT 所属名, ヨミガナ FROM 所属");
    type(screen->Text11, QStringLiteral("7"), screen->ImText2);
    type(screen->Text12, QStringLiteral("7"), screen->ImText3);
    boxes.clear();
    struct Case {
        const char* what;
        QLineEdit* number;
        QLineEdit* name;
        QLineEdit* kana;
        QString typed;
        bool readFails;
        QString told;
    };
    const Case cases[] = {
        {"unknown on slot 1", screen->Text11, screen->ImText2, screen->Text21, QStringLiteral("8"), false,
         QStringLiteral("入力された所属番号は未登録です。")},
        {"read fails on slot 2", screen->Text12, screen->ImText3, screen->Text2, QStringLiteral("1234"), true,
         QStringLiteral("[Text12_LostFocus:")},
        {"unknown on slot 3 (blank before)", screen->Text13, screen->ImText4, screen->Text1, QStringLiteral("9"),
         false, QStringLiteral("入力された所属番号は未登録です。")},
        {"read fails on slot 3 (blank before)", screen->Text13, screen->ImText4, screen->Text1,
         QStringLiteral("7"), true, QStringLiteral("[Text13_LostFocus:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<StatementTrap> trap;
        if (c.readFails) {
            trap = std::make_unique<StatementTrap>(lookup, StatementTrap::failStatement);
            reopenProgramMeet(meet.path());
        }
        const QString numberBefore = c.number->text();
        boxes.clear();
        type(c.number, c.typed, screen->Text17);
        if (trap) EXPECT_TRUE(trap->fired());
        ASSERT_EQ(boxes.prompts().size(), 1);
        EXPECT_TRUE(boxes.prompts().front().startsWith(c.told)) << boxes.prompts().front().toStdString();
        EXPECT_EQ(c.number->text().trimmed(), numberBefore.trimmed());
        EXPECT_EQ(QApplication::focusWidget(), c.number);
    }
    EXPECT_EQ(screen->ImText2->text(), QStringLiteral("みなとＳＣ"));
    EXPECT_EQ(screen->Text21->text(), QStringLiteral("ﾐﾅﾄSC"));
    EXPECT_EQ(screen->ImText3->text(), QStringLiteral("みなとＳＣ"));
    EXPECT_EQ(screen->Text2->text(), QStringLiteral("ﾐﾅﾄSC"));
    EXPECT_EQ(screen->Text13->text(), QString());
    EXPECT_EQ(screen->ImText4->text(), QString());

    boxes.clear();
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    for (const char* slot : {"１", "２"}) {
        SCOPED_TRACE(slot);
        const QString n = QString::fromUtf8(slot);
        EXPECT_EQ(stored(12, QStringLiteral("所属") + n).toInt(), 7);
        EXPECT_EQ(stored(12, QStringLiteral("所属名称") + n).toString().trimmed(), QStringLiteral("みなとＳＣ"));
        EXPECT_EQ(stored(12, QStringLiteral("所属名称") + n + QStringLiteral("カナ")).toString().trimmed(),
                  QStringLiteral("ﾐﾅﾄSC"));
    }
    EXPECT_EQ(stored(12, QStringLiteral("所属３")).toInt(), 0);
    EXPECT_EQ(stored(12, QStringLiteral("所属名称３")).toString().trimmed(), QString());
}

TEST_F(frmMasSensyuKoTest, GradesFollowTheSchoolTypesRange) {
    open();
    // No school chosen: entering blanks the grade; a grade typed anyway is kept with a message.
    type(screen->Text16, QStringLiteral("3"), screen->Text4);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("学校を選択するか学年を削除してください。")});
    EXPECT_EQ(screen->Text16->text(), QStringLiteral("3"));
    screen->Combo2->setCurrentIndex(screen->Combo2->findText(QStringLiteral("2:中学")));
    screen->Text16->setFocus();
    EXPECT_EQ(screen->Label2->text(), QStringLiteral("1～3を入力してください"));
    type(screen->Text16, QStringLiteral("4"), screen->Text4);
    EXPECT_EQ(screen->Text16->text(), QStringLiteral(" "));
    type(screen->Text16, QStringLiteral("2"), screen->Text4);
    EXPECT_EQ(screen->Text16->text(), QStringLiteral("2"));
    screen->Combo2->setCurrentIndex(screen->Combo2->findText(QStringLiteral("1:小学")));
    type(screen->Text16, QStringLiteral("6"), screen->Text4);
    EXPECT_EQ(screen->Text16->text(), QStringLiteral("6"));
}

// 学年 reached by a click, the cursor placed where it falls, with no school chosen: the
// digit typed goes in (the box shows nothing to type after), and leaving asks for a school
// as by Tab.
TEST_F(frmMasSensyuKoTest, AGradeTypedAfterAClickWithNoSchoolIsTakenAndAskedAbout) {
    open();
    ASSERT_EQ(screen->Combo2->currentIndex(), 0);
    for (const double at : {0.1, 0.9}) {
        SCOPED_TRACE(at);
        boxes.clear();
        screen->Text4->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(screen->Text16, Qt::LeftButton, {},
                          QPoint(int(screen->Text16->width() * at), screen->Text16->height() / 2));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), screen->Text16);
        QTest::keyClicks(screen->Text16, QStringLiteral("3"));
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(screen->Text16->text(), QStringLiteral("3"));
        QTest::keyClick(screen->Text16, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("学校を選択するか学年を削除してください。")});
    }
}

namespace {

// A swimmer whose every number field holds a number: affiliations 7 (みなとＳＣ), member
// body 12, region 5, 中学 grade 2.
void numberedSwimmer(MeetFixture& meet, int number) {
    meet.addSwimmer({.number = number, .name = QStringLiteral("選手%1").arg(number),
                     .affiliation = QStringLiteral("みなとＳＣ"),
                     .extra = {{"所属１", 7}, {"所属名称１カナ", "ﾐﾅﾄSC"}, {"所属２", 7}, {"所属名称２", "みなとＳＣ"},
                               {"所属名称２カナ", "ﾐﾅﾄSC"}, {"所属３", 7}, {"所属名称３", "みなとＳＣ"},
                               {"所属名称３カナ", "ﾐﾅﾄSC"}, {"加盟団体番号", 12}, {"団体番号", 5},
                               {"学校", "中学"}, {"学年", 2}, {"生年月日", "2011/05/06"}}});
}

}  // namespace

// A number field entered by a click, wherever the click falls in it, holds its number
// trimmed as on entry by Tab and selected whole: the number typed next replaces it, never
// goes beside it or past the field's room ("   7" of 所属No.1 stays right-aligned as
// entered, the others lose their blanks).
TEST_F(frmMasSensyuKoTest, ANumberFieldEnteredByAClickSelectsItsNumberWholeAsByTab) {
    numberedSwimmer(meet, 5);
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    const struct {
        NumberBox* box;
        const char* name;
        const char* entered;  // as the click leaves it
        const char* typed;    // the swimmer's own number again
    } fields[] = {
        {screen->Text11, "所属No.1", "   7", "7"}, {screen->Text12, "所属No.2", "7", "7"},
        {screen->Text13, "所属No.3", "7", "7"},   {screen->Text16, "学年", "2", "2"},
        {screen->Text15, "加盟団体", "12", "12"}, {screen->Text14, "地域団体No.", "5", "5"},
    };
    for (const auto& f : fields) {
        for (const double at : {0.05, 0.5, 0.95}) {
            SCOPED_TRACE(std::string(f.name) + " clicked at " + std::to_string(at));
            screen->Text17->setFocus();
            QApplication::processEvents();
            boxes.clear();
            QTest::mouseClick(f.box, Qt::LeftButton, {}, QPoint(int(f.box->width() * at), f.box->height() / 2));
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), f.box);
            EXPECT_EQ(f.box->text(), QString::fromUtf8(f.entered));
            EXPECT_EQ(f.box->selectedText(), f.box->text());
            QTest::keyClicks(f.box, QString::fromUtf8(f.typed));
            EXPECT_EQ(f.box->text(), QString::fromUtf8(f.typed));
            EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        }
    }
    screen->Text17->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->Sensyu_check(5), 0);
}

// 地域団体No. refuses a letter as it comes, typed, pasted or dropped, over its number or
// beside it in a full field, with the field's one message under the screen's title: the
// field keeps its number and the cursor, and nothing waits to be refused as it is left.
// Digits still go in, and a save stores the region held.
TEST_F(frmMasSensyuKoTest, TheRegionFieldRefusesALetterAsItComesWithItsOneMessage) {
    numberedSwimmer(meet, 5);
    meet.insert(QStringLiteral("団体"), {{"団体番号", 123}, {"団体名", "東部"}});
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    NumberBox* region = screen->Text14;
    const QString message = QStringLiteral("地域団体Ｎｏ．が入力範囲外です。");
    enum class Road { TypedOverIt, TypedBesideIt, Pasted, PastedFullWidth, Dropped };
    const struct {
        Road road;
        const char* name;
    } roads[] = {{Road::TypedOverIt, "typed over the number"},
                 {Road::TypedBesideIt, "typed after the number, the field full"},
                 {Road::Pasted, "pasted"},
                 {Road::PastedFullWidth, "pasted full-width"},
                 {Road::Dropped, "dropped"}};
    region->setFocus();
    QApplication::processEvents();
    region->setText(QStringLiteral("123"));
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        if (r.road == Road::Dropped) screen->Text17->setFocus();
        else region->setFocus();
        QApplication::processEvents();
        const QString held = region->text();
        region->selectAll();
        if (r.road == Road::TypedBesideIt) region->end(false);
        boxes.clear();
        switch (r.road) {
        case Road::TypedOverIt:
        case Road::TypedBesideIt: QTest::keyClicks(region, QStringLiteral("a")); break;
        case Road::Pasted:
            QApplication::clipboard()->setText(QStringLiteral("1a"));
            QTest::keyClick(region, Qt::Key_V, Qt::ControlModifier);
            break;
        case Road::PastedFullWidth:
            QApplication::clipboard()->setText(QStringLiteral("２ｘ"));
            QTest::keyClick(region, Qt::Key_V, Qt::ControlModifier);
            break;
        case Road::Dropped: dropText(region, QStringLiteral("ab")); break;
        }
        QApplication::processEvents();
        EXPECT_EQ(region->text(), held);
        ASSERT_EQ(boxes.prompts(), QStringList{message});
        EXPECT_EQ(boxes.last().title, QStringLiteral("選手個人登録"));
        EXPECT_EQ(boxes.last().icon(), vbExclamation);
    }
    // Digits, also full-width ones, go in as before.
    region->setFocus();
    QApplication::processEvents();
    region->selectAll();
    boxes.clear();
    QTest::keyClicks(region, QStringLiteral("5"));
    EXPECT_EQ(region->text(), QStringLiteral("5"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(5, QStringLiteral("団体番号")).toInt(), 5);
}

// Letters in a number field ("ab", "1x", a pasted "abc") are refused with the field's
// message, whether the field is left by Tab or Enter or F5 or a click on 保存 or on a
// navigation button asks for a save or a move: the field shows the number it held again,
// selected, with the cursor, and nothing is saved, moved or reported saved. Full-width
// digits are digits, and a blank region is no region. (地域団体No. refuses letters as they
// come: TheRegionFieldRefusesALetterAsItComesWithItsOneMessage.)
TEST_F(frmMasSensyuKoTest, LettersInANumberFieldAreRefusedWithItsMessageAndNothingIsSaved) {
    numberedSwimmer(meet, 5);
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    const QString affiliationMessage = QStringLiteral("所属Ｎｏ．が入力範囲外です。");
    struct Field {
        QLineEdit* box;
        const char* column;
        int held;
        QString message;
        int room;  // a typo is cut to the field's room from its start, so that letters stay
    };
    const Field fields[] = {
        {screen->Text11, "所属１", 7, affiliationMessage, 4},
        {screen->Text12, "所属２", 7, affiliationMessage, 4},
        {screen->Text13, "所属３", 7, affiliationMessage, 4},
        {screen->Text15, "加盟団体番号", 12, QStringLiteral("加盟団体Ｎｏ．が入力範囲外です。"), 2},
        {screen->Text16, "学年", 2, QStringLiteral("学年が入力範囲外です。"), 1},
    };
    struct Typo {
        const char* text;
        bool pasted;
    };
    const Typo typos[] = {{"ab", false}, {"1x", false}, {"abc", true}};
    const std::vector<std::pair<const char*, std::function<void()>>> endings{
        {"Tab", [this] { key(Qt::Key_Tab); }},
        {"Enter", [this] { key(Qt::Key_Return); }},
        {"F5", [this] { key(Qt::Key_F5); }},
        {"a click on 保存", [this] { click(screen->Command5); }},
        {"a click on the next swimmer", [this] { click(screen->SSCommandC); }},
    };
    for (const Field& f : fields) {
        for (const Typo& typo : typos) {
            for (const auto& [ending, act] : endings) {
                const QString text = QString::fromLatin1(typo.text).right(f.room);
                SCOPED_TRACE(std::string(f.column) + ": " + text.toStdString() + (typo.pasted ? " pasted" : "") + ", " +
                             ending);
                f.box->setFocus();
                QApplication::processEvents();
                f.box->selectAll();
                if (typo.pasted) {
                    QGuiApplication::clipboard()->setText(text);
                    QTest::keyClick(f.box, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(f.box, text);
                }
                ASSERT_EQ(f.box->text(), text);
                boxes.clear();
                act();
                EXPECT_EQ(boxes.prompts(), QStringList{f.message});
                if (!boxes.shown().empty()) {
                    EXPECT_EQ(boxes.last().icon(), vbExclamation);
                    EXPECT_EQ(boxes.last().title, QStringLiteral("選手個人登録"));
                }
                EXPECT_EQ(f.box->text().trimmed(), QString::number(f.held));
                EXPECT_EQ(f.box->selectedText(), f.box->text());
                EXPECT_EQ(QApplication::focusWidget(), f.box);
                EXPECT_EQ(screen->currentNumber(), 5);
                EXPECT_EQ(stored(5, QString::fromUtf8(f.column)).toInt(), f.held);
            }
        }
    }
    EXPECT_EQ(stored(5, QStringLiteral("所属名称１")).toString(), QStringLiteral("みなとＳＣ"));

    boxes.clear();
    type(screen->Text11, QStringLiteral("７"), screen->ImText2);
    EXPECT_EQ(screen->Text11->text(), QStringLiteral("   7"));
    type(screen->Text15, QStringLiteral("１５"), screen->Text4);
    EXPECT_EQ(screen->Text15->text(), QStringLiteral("15"));
    EXPECT_EQ(screen->Combo5->currentText(), QStringLiteral("東京"));
    type(screen->Text16, QStringLiteral("３"), screen->Text4);
    EXPECT_EQ(screen->Text16->text(), QStringLiteral("3"));
    type(screen->Text14, QString(), screen->Text17);
    EXPECT_TRUE(boxes.shown().empty());
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(5, QStringLiteral("所属１")).toInt(), 7);
    EXPECT_EQ(stored(5, QStringLiteral("加盟団体番号")).toInt(), 15);
    EXPECT_EQ(stored(5, QStringLiteral("学年")).toInt(), 3);
    EXPECT_EQ(stored(5, QStringLiteral("団体番号")).toInt(), 0);
}

// Letters dropped on 所属No.1 (emptied first, so that they fit its room) while the cursor is
// in 検索ｺｰﾄﾞ are taken as a paste of them is: F5 refuses them with the field's message, stores
// nothing and reports nothing saved.
TEST_F(frmMasSensyuKoTest, LettersDroppedOnANumberFieldWhileAnotherHasTheCursorAreRefusedAtF5) {
    numberedSwimmer(meet, 5);
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    type(screen->Text11, QString(), screen->Text17);
    ASSERT_EQ(screen->Text11->text(), QString());
    dropText(screen->Text11, QStringLiteral("ab"));
    ASSERT_EQ(screen->Text11->text(), QStringLiteral("ab"));
    boxes.clear();
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("所属Ｎｏ．が入力範囲外です。")});
    EXPECT_EQ(screen->Text11->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), screen->Text11);
    EXPECT_EQ(stored(5, QStringLiteral("所属１")).toInt(), 7);
    EXPECT_EQ(screen->currentNumber(), 5);
}

// Each number field has its room: 所属No.1-3 four characters, 学年 one, 地域団体No. three and
// 加盟団体 two. A number typed past it is refused key by key, and one pasted or dropped past
// it whole, each aloud as it comes ("入力範囲外です。", 文字入力チェック): the field keeps
// what it held, never a number cut to fit, and a save stores what the fields held.
TEST_F(frmMasSensyuKoTest, ANumberPastTheRoomOfItsFieldIsRefusedAloudAsItComes) {
    numberedSwimmer(meet, 5);
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    const QString tooLong = QStringLiteral("1234567");
    const QString outOfRoom = QStringLiteral("入力範囲外です。");
    const struct {
        QLineEdit* box;
        const char* column;
        int room;
        int held;
    } fields[] = {
        {screen->Text11, "所属１", 4, 7}, {screen->Text12, "所属２", 4, 7},       {screen->Text13, "所属３", 4, 7},
        {screen->Text16, "学年", 1, 2},   {screen->Text14, "団体番号", 3, 5}, {screen->Text15, "加盟団体番号", 2, 12},
    };
    enum class Road { Typed, Pasted, Dropped };
    const struct {
        Road road;
        const char* name;
    } roads[] = {{Road::Typed, "typed"}, {Road::Pasted, "pasted"}, {Road::Dropped, "dropped"}};
    for (const auto& f : fields) {
        const QString held = f.box->text();
        for (const auto& r : roads) {
            SCOPED_TRACE(std::string(f.column) + ": \"1234567\" " + r.name);
            if (r.road == Road::Dropped) screen->Text17->setFocus();
            else f.box->setFocus();
            QApplication::processEvents();
            f.box->selectAll();
            boxes.clear();
            QString shown = held;
            int refusals = 1;
            switch (r.road) {
            case Road::Typed:
                QTest::keyClicks(f.box, tooLong);
                shown = tooLong.left(f.room);
                refusals = int(tooLong.size()) - f.room;
                break;
            case Road::Pasted:
                QApplication::clipboard()->setText(tooLong);
                QTest::keyClick(f.box, Qt::Key_V, Qt::ControlModifier);
                break;
            case Road::Dropped: dropText(f.box, tooLong); break;
            }
            QApplication::processEvents();
            EXPECT_EQ(f.box->text(), shown);
            EXPECT_EQ(boxes.prompts(), QStringList(refusals, outOfRoom));
            if (!boxes.shown().empty()) EXPECT_EQ(boxes.last().title, QStringLiteral("文字入力チェック"));
            f.box->setText(held);
        }
    }
    screen->Text17->setFocus();
    boxes.clear();
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    for (const auto& f : fields) EXPECT_EQ(stored(5, QString::fromUtf8(f.column)).toInt(), f.held) << f.column;
}

// A birth date stored in any form the date box reads ("2011/5/6", as 選手一覧登録 keeps a
// date typed so, or the eight digits "20110506") shows as a date, and is no change: leaving
// the swimmer asks nothing, and a save of another field (検索コード) leaves it as stored,
// byte for byte.
TEST_F(frmMasSensyuKoTest, ABirthDateStoredInAnyFormTheBoxReadsShowsAsADateAndIsNoChange) {
    numberedSwimmer(meet, 5);
    numberedSwimmer(meet, 6);
    open();
    for (const char* form : {"2011/5/6", "20110506", "2011-05-06", "2011-5-6", "2011/05/06"}) {
        SCOPED_TRACE(form);
        meet.exec(QStringLiteral("UPDATE 選手マスター SET 生年月日 = ?, 検索コード = '' WHERE 選手番号 = 5"),
                  {QString::fromLatin1(form)});
        boxes.clear();
        typeNumber(QStringLiteral("5"), Qt::Key_Return);
        ASSERT_EQ(screen->currentNumber(), 5);
        EXPECT_EQ(screen->Text6->maskedText(), QStringLiteral("2011/05/06"));
        click(screen->SSCommandC);
        EXPECT_EQ(screen->currentNumber(), 6);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        click(screen->SSCommandB);
        ASSERT_EQ(screen->currentNumber(), 5);
        type(screen->Text17, QStringLiteral("KENSAKU"), screen->ImText1);
        key(Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
        EXPECT_EQ(stored(5, QStringLiteral("検索コード")).toString(), QStringLiteral("KENSAKU"));
        EXPECT_EQ(stored(5, QStringLiteral("生年月日")).toString(), QString::fromLatin1(form));
        EXPECT_EQ(screen->Text6->maskedText(), QStringLiteral("2011/05/06"));
        // On to swimmer 6, so that the next form is read as swimmer 5 is shown again.
        boxes.clear();
        typeNumber(QStringLiteral("6"), Qt::Key_Return);
        ASSERT_EQ(screen->currentNumber(), 6);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    }
}

// Letters in a number field refused in a real box that takes the focus as it does for the
// operator, the window taking the keys again sooner or later: the field has the cursor
// with the number it held selected, and the keys typed next replace it. 加盟団体 refuses
// them as it is left, 地域団体No. as they are typed.
TEST_F(frmMasSensyuKoTest, AfterARealMessageBoxTheNextKeysReplaceTheRefusedNumber) {
    numberedSwimmer(meet, 5);
    meet.insert(QStringLiteral("団体"), {{"団体番号", 6}, {"団体名", "南部"}});
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    const struct {
        NumberBox* box;
        const char* typed;  // the letters, and Tab where they are refused as the field is left
        QString message;
        QString first, second;  // the numbers typed after the refusal, in turn
        QString pad;            // the blanks the field shows its number behind once left
    } fields[] = {
        {screen->Text15, "ab\t", QStringLiteral("加盟団体Ｎｏ．が入力範囲外です。"), QStringLiteral("15"),
         QStringLiteral("12"), QString()},
        {screen->Text14, "a", QStringLiteral("地域団体Ｎｏ．が入力範囲外です。"), QStringLiteral("6"), QStringLiteral("5"),
         QStringLiteral("  ")},
    };
    for (const auto& f : fields) {
        for (RealMsgBoxes::Reactivation reactivation :
             {RealMsgBoxes::Reactivation::Later, RealMsgBoxes::Reactivation::AtOnce}) {
            SCOPED_TRACE(f.box->objectName().toStdString() +
                         (reactivation == RealMsgBoxes::Reactivation::Later ? ", later" : ", at once"));
            f.box->setFocus();
            QApplication::processEvents();
            const QString held = f.box->text();
            f.box->selectAll();
            RealMsgBoxes real(reactivation);
            for (const char c : std::string(f.typed)) {
                if (c == '\t') QTest::keyClick(f.box, Qt::Key_Tab);
                else QTest::keyClicks(f.box, QString(QChar(c)));
            }
            real.waitForAnswers(1);
            EXPECT_EQ(real.texts(), QStringList{f.message});
            ASSERT_EQ(QApplication::focusWidget(), f.box);
            EXPECT_EQ(f.box->text(), held);
            const QString next = held.trimmed() == f.first ? f.second : f.first;
            QTest::keyClicks(QApplication::focusWidget(), next);
            EXPECT_EQ(f.box->text(), next);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(f.box->text(), f.pad + next);
            EXPECT_NE(QApplication::focusWidget(), f.box);
            EXPECT_EQ(real.texts().size(), 1);
        }
    }
}

// F5 pressed with the cursor still in a field checks it as leaving it does: a number
// typed is looked up and stored with its names; one that cannot be is told, and nothing
// is saved.
TEST_F(frmMasSensyuKoTest, F5WithTheCursorInAFieldChecksItAsLeavingItDoes) {
    threeSwimmers();
    open();
    ASSERT_EQ(screen->currentNumber(), 12);
    type(screen->Text12, QStringLiteral("7"));
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(12, QStringLiteral("所属２")).toInt(), 7);
    EXPECT_EQ(stored(12, QStringLiteral("所属名称２")).toString(), QStringLiteral("みなとＳＣ"));
    EXPECT_EQ(stored(12, QStringLiteral("所属名称２カナ")).toString(), QStringLiteral("ﾐﾅﾄSC"));

    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* column;
        const char* told;
    };
    const Case cases[] = {
        {screen->Text13, "8", "所属３", "入力された所属番号は未登録です。"},
        {screen->Text15, "3", "加盟団体番号", "入力された加盟団体番号は未登録です。"},
        {screen->Text14, "6", "団体番号", "入力された団体番号は未登録です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        typeNumber(QStringLiteral("12"), Qt::Key_Return);
        ASSERT_EQ(screen->currentNumber(), 12);
        type(c.box, QString::fromLatin1(c.typed));
        boxes.clear();
        key(Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_EQ(screen->currentNumber(), 12);
        EXPECT_EQ(stored(12, QString::fromUtf8(c.column)).toInt(), 0);
        c.box->clear();
    }
}

// A name stored longer than its field lets one type (an import's, an older meet's),
// edited: stored as typed, the same from 選手一覧登録's grid and from here, whether the
// field was left before F5 or not; never cut to the field's bytes.
TEST_F(frmMasSensyuKoTest, AnEditOfALongStoredNameIsStoredAsTypedAsFromTheSwimmerList) {
    const QString longName = QStringLiteral("江東区水泳連盟").repeated(3) + QStringLiteral("水泳部");  // 24 characters
    const QString edited = longName.chopped(1);
    for (int n : {5, 6, 7})
        meet.addSwimmer({.number = n, .name = longName, .extra = {{"学校", "中学"}, {"学年", 1}}});
    // From the list's grid, all swimmers listed.
    {
        frmMasSensyu* list = host.open(new frmMasSensyu);
        list->cmbSt->setEditText(QStringLiteral("全て"));
        if (list->cmbEd->isEnabled()) list->cmbEd->setEditText(QStringLiteral("全て"));
        QTest::keyClick(list->cmbSt->lineEdit(), Qt::Key_F2);
        QApplication::processEvents();
        SpreadGrid& grid = *list->vasData;
        int row = 1;
        while (row <= grid.dataRowCount() && grid.rowItemData(row) != 5) ++row;
        ASSERT_LE(row, grid.dataRowCount());
        grid.showCell(swimmercol::Name, row);
        QApplication::processEvents();
        doubleClickCell(grid, swimmercol::Name, row);
        ASSERT_TRUE(grid.isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        pressKey(grid, Qt::Key_Return);
        key(Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
        host.close(list);
    }
    EXPECT_EQ(stored(5, QStringLiteral("氏名")).toString(), edited);
    open();
    for (int n : {6, 7}) {
        SCOPED_TRACE(n);
        typeNumber(QString::number(n), Qt::Key_Return);
        ASSERT_EQ(screen->ImText1->text(), longName);
        screen->ImText1->setFocus();
        screen->ImText1->deselect();
        screen->ImText1->end(false);
        QTest::keyClick(screen->ImText1, Qt::Key_Backspace);
        if (n == 6) key(Qt::Key_Tab);  // left before F5, or not
        boxes.clear();
        key(Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
        EXPECT_EQ(stored(n, QStringLiteral("氏名")).toString(), edited);
    }
}

// A stored text longer than its column holds (an import's, an older meet's), edited near
// its end: stored as typed, up to the stored text's length, whether the field was left
// before F5 or not; also a reading the screen itself puts in a reading box.
TEST_F(frmMasSensyuKoTest, AnEditOfATextStoredLongerThanItsColumnIsStoredAsTyped) {
    struct Case {
        const char* field;
        const char* column;
        int fits;
    };
    const Case cases[] = {
        {"Text5", "カナ", 30},         {"Text21", "所属名称１カナ", 16}, {"Text2", "所属名称２カナ", 16},
        {"Text1", "所属名称３カナ", 16}, {"ImText1", "氏名", 60},          {"ImText2", "所属名称１", 32},
        {"ImText3", "所属名称２", 32},   {"ImText4", "所属名称３", 32},     {"Text4", "登録団体", 5},
        {"Text10", "新日水連コード", 7}, {"Text7", "日水連コード", 12},     {"Text17", "検索コード", 20},
    };
    // Each text stored 17 characters beyond its column: カナ at 47 characters.
    const auto tooLong = [](const Case& c) { return QString(c.fits + 17, QChar(u'ｱ')); };
    // Two characters before the last replaced by a kanji, which gives a name no reading.
    const auto edited = [&](const Case& c) { return tooLong(c).chopped(3) + QStringLiteral("渡ｱ"); };
    QVariantMap extra{{"学校", "中学"}, {"学年", 1}};
    for (const Case& c : cases) extra.insert(QString::fromUtf8(c.column), tooLong(c));
    meet.addSwimmer({.number = 5, .extra = extra});
    meet.addSwimmer({.number = 6, .name = QStringLiteral("太郎"), .kana = QString(35, QChar(u'ｱ')),
                     .extra = {{"学校", "中学"}, {"学年", 1}}});
    open();
    typeNumber(QStringLiteral("5"), Qt::Key_Return);
    ASSERT_EQ(screen->currentNumber(), 5);
    boxes.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        auto* field = screen->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        const QString held = tooLong(c);
        ASSERT_EQ(field->text(), held);
        field->setFocus();
        QApplication::processEvents();
        field->deselect();
        field->setCursorPosition(int(held.size()) - 1);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QStringLiteral("渡"), {});
        ASSERT_EQ(field->text(), edited(c));
        // The last one is saved with the cursor still in it.
        key(&c == &cases[std::size(cases) - 1] ? Qt::Key_F5 : Qt::Key_Tab);
    }
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    for (const Case& c : cases) EXPECT_EQ(stored(5, QString::fromUtf8(c.column)).toString(), edited(c)) << c.column;

    // A reading stored longer than its column, shortened to what the column holds and
    // left; a conversion typed into the name then adds its reading to it, as the screen does:
    // within the stored length, it is stored as it shows.
    typeNumber(QStringLiteral("6"), Qt::Key_Return);
    ASSERT_EQ(screen->currentNumber(), 6);
    boxes.clear();
    type(screen->Text5, QString(30, QChar(u'ｱ')), screen->ImText1);
    EXPECT_TRUE(boxes.shown().empty());
    screen->ImText1->end(false);
    ime::compose(screen->ImText1, QStringLiteral("ｂ"), QStringLiteral("B"));
    ASSERT_EQ(screen->ImText1->text(), QStringLiteral("太郎B"));
    ASSERT_EQ(screen->Text5->text(), QString(30, QChar(u'ｱ')) + QStringLiteral("B"));
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(6, QStringLiteral("氏名")).toString(), QStringLiteral("太郎B"));
    EXPECT_EQ(stored(6, QStringLiteral("カナ")).toString(), QString(30, QChar(u'ｱ')) + QStringLiteral("B"));
}

// A birth date refused when its box is left, answered in a real box that takes the
// focus as it does for the operator: the box keeps the typed text and the focus with that
// text selected, and the keys typed next go into it.
TEST_F(frmMasSensyuKoTest, ARefusedBirthDateKeepsTheTypedTextAndTheNextKeysGoIntoIt) {
    meet.addSwimmer({.number = 5, .name = QStringLiteral("選手5"),
                     .extra = {{"学校", "中学"}, {"学年", 1}, {"生年月日", "2011/05/06"}}});
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    ASSERT_EQ(screen->Text6->text(), QStringLiteral("2011/05/06"));
    // The box that Tab goes on to from the birth date.
    QLineEdit* next = nullptr;
    for (QWidget* w = screen->Text6->nextInFocusChain(); w != screen->Text6 && !next; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) next = qobject_cast<QLineEdit*>(w);
    ASSERT_NE(next, nullptr);
    const QString nextText = next->text();
    // The window manager gives the screen its activation back after the box has gone,
    // sooner or later than the check that showed it goes on.
    struct Case {
        RealMsgBoxes::Reactivation reactivation;
        const char* retyped;
        const char* stored;
    };
    const Case cases[] = {{RealMsgBoxes::Reactivation::Later, "20100707", "2010/07/07"},
                          {RealMsgBoxes::Reactivation::AtOnce, "20090808", "2009/08/08"}};
    screen->Text6->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString typed = QStringLiteral("1990/02/30");
        screen->Text6->selectAll();
        RealMsgBoxes real(c.reactivation);
        QTest::keyClicks(screen->Text6, QStringLiteral("19900230"));
        QTest::keyClick(screen->Text6, Qt::Key_Tab);
        real.waitForAnswers(1);
        EXPECT_EQ(real.texts(), QStringList{QStringLiteral("生年月日を正しく入力してください。")});
        EXPECT_EQ(QApplication::focusWidget(), screen->Text6);
        EXPECT_EQ(screen->Text6->text(), typed);
        EXPECT_EQ(screen->Text6->selectedText(), typed);

        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.retyped));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(50);
        EXPECT_EQ(screen->Text6->text(), QString::fromLatin1(c.stored));
        EXPECT_EQ(next->text(), nextText);
        EXPECT_EQ(real.texts().size(), 1);
        screen->Text6->setFocus();  // back to the date for the next case
    }
}

// F5 with a birth date that is no date, answered in a real box that takes the focus as it
// does for the operator: the box's one message, and the box keeps the typed text and the
// focus, to be corrected; nothing is saved until it is. The date is typed into a stored
// swimmer's date and into a new swimmer's empty box, entered by Tab.
TEST_F(frmMasSensyuKoTest, F5WithABirthDateThatIsNoDateKeepsTheTypedTextWithOneMessage) {
    meet.addSwimmer({.number = 5, .name = QStringLiteral("選手5"),
                     .extra = {{"学校", "中学"}, {"学年", 1}, {"生年月日", "2011/05/06"}}});
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    // The box that Tab comes to the birth date from.
    QWidget* before = nullptr;
    for (QWidget* w = screen->Text6->previousInFocusChain(); w != screen->Text6 && !before; w = w->previousInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) before = w;
    ASSERT_NE(before, nullptr);
    for (int number : {5, 6}) {
        if (number == 6) {
            typeNumber(QStringLiteral("6"), Qt::Key_Return);
            ASSERT_EQ(screen->currentNumber(), 6);
            screen->Combo2->setCurrentIndex(screen->Combo2->findText(QStringLiteral("2:中学")));
            type(screen->Text16, QStringLiteral("1"));
        }
        for (RealMsgBoxes::Reactivation reactivation : {RealMsgBoxes::Reactivation::Later, RealMsgBoxes::Reactivation::AtOnce}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(number).arg(reactivation == RealMsgBoxes::Reactivation::Later ? "later" : "at once").toStdString());
            before->setFocus();
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), screen->Text6);
            screen->Text6->selectAll();
            RealMsgBoxes real(reactivation);
            QTest::keyClicks(screen->Text6, QStringLiteral("20071340"));
            QTest::keyClick(screen->Text6, Qt::Key_F5);
            real.waitForAnswers(1);
            QTest::qWait(50);
            EXPECT_EQ(real.texts(), QStringList{QStringLiteral("生年月日を正しく入力してください。")});
            EXPECT_EQ(QApplication::focusWidget(), screen->Text6);
            EXPECT_EQ(screen->Text6->text(), QStringLiteral("2007/13/40"));
            EXPECT_EQ(screen->currentNumber(), number);
            QTest::keyClick(screen->Text6, Qt::Key_Delete);  // emptied, the box can be left
        }
        // Corrected, it saves.
        screen->Text6->selectAll();
        QTest::keyClicks(screen->Text6, QStringLiteral("20070131"));
        boxes.clear();
        key(Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
        EXPECT_EQ(stored(number, QStringLiteral("生年月日")).toString(), QStringLiteral("2007/01/31"));
    }
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 選手マスター WHERE 生年月日 = '2007/13/40'")).toInt(), 0);
}

// Letters typed or pasted (Ctrl+V, Shift+Insert, the box's menu) over a stored birth date
// change nothing:
// F5 stores the date as it was, never a blank. A date that is no date (20110230), Tab:
// its one message, and the box keeps what was typed, with the focus, to be corrected.
TEST_F(frmMasSensyuKoTest, LettersOverABirthDateChangeNothingAndARefusedDateKeepsItsText) {
    meet.addSwimmer({.number = 5, .name = QStringLiteral("選手5"),
                     .extra = {{"学校", "中学"}, {"学年", 1}, {"生年月日", "2011/02/28"}}});
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    struct Case {
        const char* letters;
        Qt::Key pasteKey;  // Qt::Key_unknown: typed
        Qt::KeyboardModifier pasteModifier;
    } cases[] = {{"abc", Qt::Key_unknown, Qt::NoModifier},
                 {"x", Qt::Key_unknown, Qt::NoModifier},
                 {"abc", Qt::Key_V, Qt::ControlModifier},
                 {"1x", Qt::Key_V, Qt::ControlModifier},
                 {"abc", Qt::Key_Insert, Qt::ShiftModifier}};
    for (const Case& c : cases) {
        const bool typed = c.pasteKey == Qt::Key_unknown;
        SCOPED_TRACE(std::string(c.letters) + (typed ? " typed" : " pasted"));
        screen->Text6->setFocus();
        QApplication::processEvents();
        screen->Text6->selectAll();
        if (typed) {
            QTest::keyClicks(screen->Text6, QString::fromLatin1(c.letters));
        } else {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.letters));
            QTest::keyClick(screen->Text6, c.pasteKey, c.pasteModifier);
        }
        EXPECT_EQ(screen->Text6->text(), QStringLiteral("2011/02/28"));
        boxes.clear();
        key(Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
        EXPECT_EQ(stored(5, QStringLiteral("生年月日")).toString(), QStringLiteral("2011/02/28"));
        typeNumber(QStringLiteral("5"), Qt::Key_Return);  // back to the swimmer after the save moved on
        ASSERT_EQ(screen->currentNumber(), 5);
    }
    // The paste of the box's menu (a right click, then P for 貼り付け) likewise.
    screen->Text6->setFocus();
    QApplication::processEvents();
    screen->Text6->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::mouseClick(screen->window()->windowHandle(), Qt::RightButton, {},
                      screen->Text6->mapTo(screen->window(), QPoint(4, screen->Text6->height() / 2)));
    QApplication::processEvents();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_P);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(screen->Text6->text(), QStringLiteral("2011/02/28"));

    screen->Text6->setFocus();
    QApplication::processEvents();
    screen->Text6->selectAll();
    boxes.clear();
    QTest::keyClicks(screen->Text6, QStringLiteral("20110230"));
    QTest::keyClick(screen->Text6, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("生年月日を正しく入力してください。")});
    EXPECT_EQ(QApplication::focusWidget(), screen->Text6);
    EXPECT_EQ(screen->Text6->text(), QStringLiteral("2011/02/30"));
    EXPECT_EQ(stored(5, QStringLiteral("生年月日")).toString(), QStringLiteral("2011/02/28"));
}

TEST_F(frmMasSensyuKoTest, BirthDateAndOldFederationCode) {
    open();
    type(screen->Text6, QStringLiteral("19900230"), screen->Text4);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("生年月日を正しく入力してください。")});
    EXPECT_EQ(QApplication::focusWidget(), screen->Text6);
    QTest::keyClick(screen->Text6, Qt::Key_Delete);
    EXPECT_EQ(screen->Text6->displayText(), QStringLiteral("____/__/__"));
    // The Delete of the numeric keypad empties it as well.
    type(screen->Text6, QStringLiteral("20010203"));
    QTest::keyClick(screen->Text6, Qt::Key_Delete, Qt::KeypadModifier);
    EXPECT_EQ(screen->Text6->displayText(), QStringLiteral("____/__/__"));
    boxes.clear();
    screen->Text4->setFocus();
    EXPECT_TRUE(boxes.shown().empty());
    // A code of a swimmer born in 2005 ending in 0 (男子) after 女子 was chosen.
    screen->Option1[1]->click();
    type(screen->Text7, QStringLiteral("120010505120"), screen->Text17);
    EXPECT_EQ(screen->Text6->displayText(), QStringLiteral("2005/05/12"));
    EXPECT_TRUE(screen->Option1[0]->isChecked());
    EXPECT_FALSE(screen->Option1[1]->isChecked());
    EXPECT_EQ(screen->Text15->text(), QStringLiteral("12"));
    EXPECT_EQ(screen->Combo5->currentText(), QStringLiteral("千葉"));
    EXPECT_EQ(screen->Text4->text(), QStringLiteral("12001"));
    // A birth date already there stays; 11 characters fill nothing.
    type(screen->Text7, QStringLiteral("150029001015"), screen->Text17);
    EXPECT_EQ(screen->Text6->displayText(), QStringLiteral("2005/05/12"));
    EXPECT_TRUE(screen->Option1[1]->isChecked());
    EXPECT_EQ(screen->Text4->text(), QStringLiteral("12001"));
    screen->Option1[0]->click();
    type(screen->Text7, QStringLiteral("15002900101"), screen->Text17);
    EXPECT_TRUE(screen->Option1[0]->isChecked());
}

// Eight digits typed into the birth date box fill the whole date however the cursor
// came into it: by a click anywhere in the box, empty or holding a date, by Tab, or by
// a second click anywhere in the empty box once it has the focus;
// Enter then takes the date as a date, and the save stores it.
TEST_F(frmMasSensyuKoTest, EightDigitsFillTheBirthDateWhereverTheBoxWasEntered) {
    open();
    ASSERT_EQ(screen->currentNumber(), 1);  // a new swimmer
    type(screen->ImText1, QStringLiteral("新人"));
    screen->Combo2->setCurrentIndex(screen->Combo2->findText(QStringLiteral("3:高校")));
    type(screen->Text16, QStringLiteral("2"), screen->Text4);
    QLineEdit* const box = screen->Text6;
    // The box that Tab comes to the birth date from.
    QWidget* before = box->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible() || !before->isEnabled())
        before = before->previousInFocusChain();
    const double kTab = -1;
    const double kNone = -2;
    struct Case {
        const char* entry;
        const char* held;
        double clickedAt;  // across the box's width; kTab: entered by Tab
        double clickedAgainAt;  // a second click once the box has the focus; kNone: none
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"a click in the middle of the empty box", "", 0.5, kNone, "19960505", "1996/05/05"},
        {"a click at the left of the empty box", "", 0.03, kNone, "19970606", "1997/06/06"},
        {"a click at the right of the empty box", "", 0.97, kNone, "19980707", "1998/07/07"},
        {"a click in the middle of a date", "2001/02/03", 0.5, kNone, "19990808", "1999/08/08"},
        {"a click in the middle, the short form typed", "", 0.5, kNone, "2012/4/2", "2012/04/02"},
        {"a second click into the middle of the empty box", "", 0.5, 0.5, "19960505", "1996/05/05"},
        {"a second click at the end of the empty box", "", 0.5, 0.97, "19970606", "1997/06/06"},
        {"a click after Tab into the empty box", "", kTab, 0.6, "19980707", "1998/07/07"},
        {"Tab into the empty box", "", kTab, kNone, "20000909", "2000/09/09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        screen->Text4->setFocus();
        box->setText(QString::fromLatin1(c.held));
        QApplication::processEvents();
        boxes.clear();
        if (c.clickedAt == kTab) {
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
        } else {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(int(box->width() * c.clickedAt), box->height() / 2));
        }
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        if (c.clickedAgainAt != kNone) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(int(box->width() * c.clickedAgainAt), box->height() / 2),
                              QApplication::doubleClickInterval() + 10);
            QApplication::processEvents();
        }
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(box->displayText(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_NE(QApplication::focusWidget(), box);
    }
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(1, QStringLiteral("生年月日")).toString(), QStringLiteral("2000/09/09"));
}

// Typing stops at a name field's bytes, saying so; a longer name put there while the cursor is in it
// (the input method's commit) is cut to them with a message as the field is left, and the
// cursor stays.
TEST_F(frmMasSensyuKoTest, NamesAndSearchCodeAreCutToTheirBytes) {
    open();
    screen->Text17->setFocus();
    QTest::keyClicks(screen->Text17, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(screen->Text17->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    // Each key past the 20 bytes was refused aloud.
    EXPECT_EQ(boxes.prompts(), QStringList(6, QStringLiteral("入力範囲外です。")));
    boxes.clear();
    screen->ImText2->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().empty());
    screen->ImText2->setText(QStringLiteral("あいうえおかきくけ"));
    screen->Text17->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(screen->ImText2->text(), QStringLiteral("あいうえおかきく"));
    EXPECT_EQ(QApplication::focusWidget(), screen->ImText2);
}

// A paste of 5,000 characters into 氏名 is refused aloud, the name as it was; so is a key
// typed into the name once it is full.
TEST_F(frmMasSensyuKoTest, APasteLongerThanTheNameIsRefusedAloud) {
    open();
    screen->ImText1->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(screen->ImText1, QStringLiteral("ab"));
    boxes.clear();
    QGuiApplication::clipboard()->setText(QString(5000, QChar(u'あ')));
    QTest::keyClick(screen->ImText1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("ab"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(boxes.last().title, QStringLiteral("文字入力チェック"));
    boxes.clear();
    screen->ImText1->selectAll();
    QTest::keyClicks(screen->ImText1, QString(30, QChar(u'w')));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    QTest::keyClicks(screen->ImText1, QStringLiteral("x"));
    EXPECT_EQ(screen->ImText1->text(), QString(30, QChar(u'w')));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
}

// Texts stored longer than their fields let one type (an import's, an older meet's), one of
// them padded as other programs store it: each field shows its text whole, entering and
// leaving it says nothing and keeps it, and F5 after a change of the sex stores the sex and
// leaves every such text as it was stored.
TEST_F(frmMasSensyuKoTest, TextsStoredLongerThanTheirFieldsStayWholeWhenAnotherFieldIsSaved) {
    struct Case {
        TextBox* SingleSwimmerWidgets::*field;
        const char* column;
        QString stored;
    };
    const Case cases[] = {
        {&SingleSwimmerWidgets::ImText1, "氏名", QString(61, QChar(u'渡')) + QStringLiteral("  ")},
        {&SingleSwimmerWidgets::Text5, "カナ", QString(45, QChar(u'ﾜ'))},
        {&SingleSwimmerWidgets::ImText2, "所属名称１", QString(20, QChar(u'港'))},
        {&SingleSwimmerWidgets::Text21, "所属名称１カナ", QString(24, QChar(u'ﾐ'))},
        {&SingleSwimmerWidgets::ImText3, "所属名称２", QStringLiteral("横浜市立みなと中学校水泳部")},
        {&SingleSwimmerWidgets::Text1, "所属名称３カナ", QStringLiteral("ABCDEFGHIJKLMNOPQRSTU")},
        {&SingleSwimmerWidgets::Text4, "登録団体", QStringLiteral("1234567")},
        {&SingleSwimmerWidgets::Text10, "新日水連コード", QStringLiteral("123456789")},
        {&SingleSwimmerWidgets::Text7, "日水連コード", QStringLiteral("1234567890ABCDE")},
        {&SingleSwimmerWidgets::Text17, "検索コード", QStringLiteral("ﾜﾀﾅﾍﾞ ﾀﾛｳ ﾐﾅﾄ ﾁｭｳｶﾞｯｺｳ 2011")},
    };
    // Its first affiliation as stored, which leaving the affiliation's number looks up.
    meet.insert(QStringLiteral("所属"), {{"所属番号", 1}, {"所属名", cases[2].stored}, {"ヨミガナ", cases[3].stored}});
    QVariantMap extra{{"学校", "中学"}, {"学年", 1}, {"生年月日", "2011/02/28"}};
    for (const Case& c : cases) extra.insert(QString::fromUtf8(c.column), c.stored);
    meet.addSwimmer({.number = 5, .name = cases[0].stored, .affiliation = cases[2].stored, .extra = extra});
    open();
    ASSERT_EQ(screen->currentNumber(), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        QLineEdit* field = screen->*c.field;
        EXPECT_EQ(field->text().trimmed(), c.stored.trimmed());
        field->setFocus();
        QApplication::processEvents();
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(field->text().trimmed(), c.stored.trimmed());
    }
    EXPECT_TRUE(boxes.shown().empty());
    QTest::mouseClick(screen->Option1[1], Qt::LeftButton);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(5, QStringLiteral("性別")).toInt(), 2);
    for (const Case& c : cases)
        EXPECT_EQ(stored(5, QString::fromUtf8(c.column)).toString(), c.stored) << c.column;
}

// ---------------------------------------------------------------- save, delete, cancel

TEST_F(frmMasSensyuKoTest, ANewSwimmerIsSavedWithItsEntriesAndTheNextNumberShown) {
    threeSwimmers();
    open();
    click(screen->SSCommandC);
    ASSERT_EQ(screen->currentNumber(), 13);
    type(screen->ImText1, QStringLiteral("新人"));
    screen->Option1[1]->click();
    screen->Combo2->setCurrentIndex(screen->Combo2->findText(QStringLiteral("3:高校")));
    type(screen->Text16, QStringLiteral("2"), screen->Text4);
    type(screen->Text6, QStringLiteral("20080401"), screen->Text4);
    entries().setText(entrycol::Stroke, 1, QStringLiteral("1:自由形"));
    entries().setText(entrycol::Distance, 1, QStringLiteral("3: 100m"));
    entries().setText(entrycol::Time, 1, QStringLiteral("1:05.3"));
    screen->Command5->click();
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(13, QStringLiteral("氏名")).toString(), QStringLiteral("新人"));
    EXPECT_EQ(stored(13, QStringLiteral("性別")).toInt(), 2);
    EXPECT_EQ(stored(13, QStringLiteral("学校")).toString(), QStringLiteral("高校"));
    EXPECT_EQ(stored(13, QStringLiteral("学年")).toInt(), 2);
    EXPECT_EQ(stored(13, QStringLiteral("生年月日")).toString(), QStringLiteral("2008/04/01"));
    EXPECT_EQ(stored(13, QStringLiteral("主所属")).toInt(), 4);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT エントリータイム || '|' || 性別 FROM エントリー WHERE 選手番号 = 13"))
                  .toString(),
              QStringLiteral(" 1:05.30|2"));
    EXPECT_EQ(screen->currentNumber(), 14);
    EXPECT_EQ(screen->ImText1->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), screen->Option1[0]);
}

TEST_F(frmMasSensyuKoTest, TheSaveChecksRefuseWithoutWriting) {
    threeSwimmers();
    meet.addSwimmer({.number = 20, .sex = 0, .extra = {{"学校", "中学"}, {"学年", 1}}});
    meet.addSwimmer({.number = 21, .extra = {{"学校", "中学"}, {"学年", 1}, {"主所属", 6}}});
    open();
    struct Case {
        int number;
        std::function<void()> edit;
        QStringList prompts;
    };
    const std::vector<Case> cases{
        {20, [] {}, {QStringLiteral("性別を選択して下さい。"), kNotSaved}},
        {21, [] {}, {QStringLiteral("通常の出力所属を選択してください。"), kNotSaved}},
        {7, [this] { screen->Combo2->setCurrentIndex(0); }, {kNotSaved}},
        {7, [this] { screen->Text16->setText(QStringLiteral("5")); },
         {QStringLiteral("学年は、1～3の範囲で入力してください。"), kNotSaved}},
        {7, [this] { entries().setText(entrycol::Stroke, 1, QString()); },
         {QStringLiteral("種目が入力されていません。入力してください。")}},
    };
    for (const Case& c : cases) {
        // Away and back, dropping the previous case's edits.
        if (screen->Sensyu_check(screen->currentNumber()) == 1) boxes.answer(vbNo);
        typeNumber(QStringLiteral("3"), Qt::Key_Return);
        typeNumber(QString::number(c.number), Qt::Key_Return);
        ASSERT_EQ(screen->currentNumber(), c.number);
        c.edit();
        boxes.clear();
        key(Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), c.prompts) << c.number;
        EXPECT_EQ(screen->currentNumber(), c.number);
    }
    EXPECT_EQ(stored(20, QStringLiteral("性別")).toInt(), 0);
    EXPECT_EQ(stored(21, QStringLiteral("主所属")).toInt(), 6);
    EXPECT_EQ(entryCount(7), 1);
    // A sex chosen lets the swimmer save.
    boxes.answer(vbNo);
    typeNumber(QStringLiteral("20"), Qt::Key_Return);
    screen->Option1[1]->click();
    boxes.clear();
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(20, QStringLiteral("性別")).toInt(), 2);
}

TEST_F(frmMasSensyuKoTest, DeleteRemovesTheSwimmerWithItsEntries) {
    threeSwimmers();
    open();
    typeNumber(QStringLiteral("7"), Qt::Key_Return);
    boxes.answer(vbYes);
    key(Qt::Key_F8);
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("登録Ｎｏ．    7 の選手のデータを削除します、よろしいですか？"),
                                            QStringLiteral("データは削除されました。")}));
    EXPECT_TRUE(stored(7, QStringLiteral("氏名")).isNull());
    EXPECT_EQ(entryCount(7), 0);
    EXPECT_EQ(entryCount(12), 2);
    EXPECT_EQ(screen->currentNumber(), 12);
    // A number without a swimmer has nothing to delete.
    click(screen->SSCommandC);
    boxes.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("データは登録されていません。")});
    // The only swimmer left deleted: nothing to show.
    meet.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 <> 12"));
    click(screen->SSCommandB);
    boxes.clear();
    boxes.answer(vbYes);
    key(Qt::Key_F8);
    EXPECT_EQ(boxes.prompts().last(), kNone);
}

// The delete question answered by Enter, in a real box as the operator sees it: its default
// is いいえ, so nothing is deleted and the swimmer stays on the screen.
TEST_F(frmMasSensyuKoTest, EnterOnTheDeleteQuestionDeletesNothing) {
    threeSwimmers();
    open();
    typeNumber(QStringLiteral("12"), Qt::Key_Return);
    ASSERT_EQ(screen->currentNumber(), 12);
    RealMsgBoxes real;
    key(Qt::Key_F8);
    real.waitForAnswers(1);
    EXPECT_EQ(real.texts(), QStringList{QStringLiteral("登録Ｎｏ．   12 の選手のデータを削除します、よろしいですか？")});
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("選手12"));
    EXPECT_EQ(entryCount(12), 2);
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("選手12"));
}

TEST_F(frmMasSensyuKoTest, CancelRestoresTheFieldsAndTheEntries) {
    threeSwimmers();
    open();
    key(Qt::Key_F9);
    EXPECT_TRUE(boxes.shown().empty());  // nothing changed: no question
    type(screen->ImText1, QStringLiteral("別人"));
    entries().setRowHidden(2, true);
    boxes.answer(vbYes);
    key(Qt::Key_F9);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("変更が加えられています、元に戻しますか？")});
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("選手12"));
    EXPECT_EQ(lastEntryRow(entries()), 2);
    EXPECT_FALSE(entries().rowHidden(2));
}

// ---------------------------------------------------------------- the question before a move

TEST_F(frmMasSensyuKoTest, LeavingAnEditedSwimmerAsksFirst) {
    threeSwimmers();
    open();
    // A trailing blank is no change; a leading one is.
    screen->ImText1->setText(QStringLiteral("選手12  "));
    click(screen->SSCommandB);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(screen->currentNumber(), 7);
    click(screen->SSCommandD);
    screen->ImText1->setText(QStringLiteral(" 選手12"));
    boxes.answer(vbCancel);
    click(screen->SSCommandB);
    EXPECT_EQ(boxes.prompts(), QStringList{kAsk});
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral(" 選手12"));
    // No drops the edit and moves.
    boxes.clear();
    boxes.answer(vbNo);
    click(screen->SSCommandB);
    EXPECT_EQ(screen->currentNumber(), 7);
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("選手12"));
    // An entry added below the stored ones counts; Yes saves it before moving.
    entries().setText(entrycol::Stroke, 2, QStringLiteral("1:自由形"));
    entries().setText(entrycol::Distance, 2, QStringLiteral("3: 100m"));
    boxes.clear();
    boxes.answer(vbYes);
    click(screen->SSCommandA);
    EXPECT_EQ(boxes.prompts(), QStringList{kAsk});
    EXPECT_EQ(screen->currentNumber(), 3);
    EXPECT_EQ(entryCount(7), 2);
    // A stored entry hidden by the Edit menu counts too.
    click(screen->SSCommandC);
    entries().setRowHidden(1, true);
    boxes.clear();
    boxes.answer(vbYes);
    typeNumber(QStringLiteral("12"), Qt::Key_Tab);
    EXPECT_EQ(boxes.prompts(), QStringList{kAsk});
    EXPECT_EQ(entryCount(7), 1);
    EXPECT_EQ(screen->currentNumber(), 12);
}

TEST_F(frmMasSensyuKoTest, AFailedCheckAfterYesKeepsTheSwimmer) {
    threeSwimmers();
    open();
    screen->Combo2->setCurrentIndex(0);
    boxes.answer(vbYes);
    typeNumber(QStringLiteral("3"), Qt::Key_Tab);
    EXPECT_EQ(boxes.prompts(), (QStringList{kAsk, kNotSaved}));
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(screen->Text3->text(), QString());  // emptied after Tab
    EXPECT_EQ(stored(12, QStringLiteral("学校")).toString(), QStringLiteral("中学"));
}

TEST_F(frmMasSensyuKoTest, ClosingAsksAboutUnsavedEdits) {
    threeSwimmers();
    open();
    type(screen->ImText1, QStringLiteral("改名"));
    boxes.answer(vbCancel);
    EXPECT_FALSE(host.close(screen));
    EXPECT_EQ(boxes.prompts(), QStringList{kAsk});
    ASSERT_NE(screen, nullptr);
    boxes.answer(vbYes);
    key(Qt::Key_F10);
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("改名"));
}

// ---------------------------------------------------------------- another terminal

class frmMasSensyuKoTwoTerminals : public frmMasSensyuKoTest {
protected:
    void SetUp() override {
        frmMasSensyuKoTest::SetUp();
        threeSwimmers();
        db2 = meet.openSecondTerminal(ws2);
    }
    void TearDown() override {
        if (ws2.transactionLevel() > 0) ws2.Rollback();
        db2.Close();
        frmMasSensyuKoTest::TearDown();
    }
    Workspace ws2;
    Database db2;
};

TEST_F(frmMasSensyuKoTwoTerminals, ARowHeldByTheOtherTerminalKeepsTheScreenAndItsEdits) {
    open();
    type(screen->ImText1, QStringLiteral("改名"));
    ws2.BeginTrans();
    db2.Execute(QStringLiteral("UPDATE 選手マスター SET カナ = 'X' WHERE 選手番号 = 3"));
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kOtherTerminal});
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("改名"));
    // The question before a move saves into the same lock: the screen stays.
    boxes.clear();
    boxes.answer(vbYes);
    click(screen->SSCommandB);
    EXPECT_EQ(boxes.prompts(), (QStringList{kAsk, kOtherTerminal}));
    EXPECT_EQ(screen->currentNumber(), 12);
    ws2.Rollback();
    boxes.clear();
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(scalarOf(db2, QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 12")).toString(),
              QStringLiteral("改名"));
}

TEST_F(frmMasSensyuKoTwoTerminals, AChangeOrDeletionByTheOtherTerminalIsAskedAbout) {
    open();
    type(screen->ImText1, QStringLiteral("こちら"));
    db2.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'あちら' WHERE 選手番号 = 12"));
    boxes.answer(vbNo);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("他の端末がデータを変更しました。\r登録Ｎｏ．12（氏名）\rこのデータを上書き保存しますか？")});
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("あちら"));
    EXPECT_EQ(screen->currentNumber(), 12);
    boxes.clear();
    boxes.answer(vbYes);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts().last(), kSaved);
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("こちら"));

    click(screen->SSCommandB);
    click(screen->SSCommandB);
    ASSERT_EQ(screen->currentNumber(), 7);
    db2.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 7"));
    boxes.clear();
    boxes.answer(vbYes);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("この選手データは他の端末で削除されました。\r\nこのデータを新規登録しますか？"),
                                            kSaved}));
    EXPECT_EQ(stored(7, QStringLiteral("氏名")).toString(), QStringLiteral("選手7"));
    EXPECT_EQ(entryCount(7), 1);
}

TEST_F(frmMasSensyuKoTwoTerminals, TheSaveBeforeAMoveAsksBeforeWritingOverTheOtherTerminalsChange) {
    const QString overwrite =
        QStringLiteral("他の端末がデータを変更しました。\r登録Ｎｏ．12（氏名）\rこのデータを上書き保存しますか？");
    open();
    ASSERT_EQ(screen->currentNumber(), 12);
    type(screen->Text4, QStringLiteral("12001"));
    db2.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'あちら' WHERE 選手番号 = 12"));
    // Yes to the save, No to writing over: nothing written, the screen stays with its edit.
    boxes.answer(vbYes);
    boxes.answer(vbNo);
    click(screen->SSCommandB);
    EXPECT_EQ(boxes.prompts(), (QStringList{kAsk, overwrite}));
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(screen->Text4->text(), QStringLiteral("12001"));
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("あちら"));
    // Yes to both: the screen is written and the move goes on.
    boxes.clear();
    boxes.answer(vbYes);
    boxes.answer(vbYes);
    click(screen->SSCommandB);
    EXPECT_EQ(boxes.prompts(), (QStringList{kAsk, overwrite}));
    EXPECT_EQ(screen->currentNumber(), 7);
    EXPECT_EQ(stored(12, QStringLiteral("登録団体")).toString(), QStringLiteral("12001"));
    // Yes wrote this screen's field alone: the other terminal's name stays.
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("あちら"));
}

// An entry the other terminal changed is named in the question; Yes writes what this
// screen changed (the name) and keeps the other terminal's entry as it left it.
TEST_F(frmMasSensyuKoTwoTerminals, AnEntryTheOtherTerminalChangedIsNamedAndKeptWhenThisScreenLeftItAlone) {
    const QString overwrite = QStringLiteral(
        "他の端末がデータを変更しました。\rｴﾝﾄﾘｰ 自由形 100m（ｴﾝﾄﾘｰﾀｲﾑ）\rこのデータを上書き保存しますか？");
    open();
    ASSERT_EQ(screen->currentNumber(), 12);
    type(screen->ImText1, QStringLiteral("改名"));
    db2.Execute(QStringLiteral("UPDATE エントリー SET エントリータイム = ' 0:59.99' WHERE 選手番号 = 12 AND 種目 = '自由形'"));
    boxes.answer(vbNo);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{overwrite});
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("選手12"));
    boxes.clear();
    boxes.answer(vbYes);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{overwrite, kSaved}));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT エントリータイム FROM エントリー WHERE 選手番号 = 12 AND 種目 = '自由形'"))
                  .toString(),
              QStringLiteral(" 0:59.99"));
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("改名"));
}

TEST_F(frmMasSensyuKoTwoTerminals, TheOverwriteQuestionHoldsNoLockAndAChangeWhileItIsOpenIsAskedAgain) {
    const QString overwrite =
        QStringLiteral("他の端末がデータを変更しました。\r登録Ｎｏ．12（氏名）\rこのデータを上書き保存しますか？");
    open();
    type(screen->ImText1, QStringLiteral("こちら"));
    db2.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'あちら' WHERE 選手番号 = 12"));
    int otherWrites = 0;
    QStringList prompts;
    {
        // While the first question is open the other terminal saves: a swimmer of its own
        // and, once more, the swimmer being asked about.
        AnswerYesWhile answers([&](const QString& prompt) {
            if (prompt != overwrite || otherWrites > 0) return;
            db2.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'そちら' WHERE 選手番号 = 3"));
            db2.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'もう一度' WHERE 選手番号 = 12"));
            ++otherWrites;
        });
        key(Qt::Key_F5);
        prompts = answers.prompts;
    }
    EXPECT_EQ(otherWrites, 1);
    EXPECT_EQ(prompts, (QStringList{overwrite, overwrite, kSaved}));
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("こちら"));
    EXPECT_EQ(stored(3, QStringLiteral("氏名")).toString(), QStringLiteral("そちら"));
}

TEST_F(frmMasSensyuKoTwoTerminals, ASwimmerDeletedByTheOtherTerminalBeforeTheDeleteIsToldAfterTheTransaction) {
    open();
    ASSERT_EQ(screen->currentNumber(), 12);
    bool otherWrote = false;
    QStringList prompts;
    {
        // The delete's confirmation is open when the other terminal deletes the swimmer;
        // the message that follows leaves the meet free for the other terminal.
        AnswerYesWhile answers([&](const QString& prompt) {
            if (prompt.endsWith(QStringLiteral(" の選手のデータを削除します、よろしいですか？")))
                db2.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 12"));
            else if (prompt == QStringLiteral("データは登録されていません。")) {
                db2.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'そちら' WHERE 選手番号 = 3"));
                otherWrote = true;
            }
        });
        key(Qt::Key_F8);
        prompts = answers.prompts;
    }
    ASSERT_EQ(prompts.size(), 2) << prompts.join(u'|').toStdString();
    EXPECT_EQ(prompts.last(), QStringLiteral("データは登録されていません。"));
    EXPECT_TRUE(otherWrote);
    EXPECT_EQ(stored(3, QStringLiteral("氏名")).toString(), QStringLiteral("そちら"));
    EXPECT_EQ(entryCount(12), 2);  // nothing of this terminal's delete was written
}

TEST_F(frmMasSensyuKoTwoTerminals, EntriesThatCannotBeReadKeepTheSwimmerShownSoNoSaveWritesThemUnderAnother) {
    open();
    ASSERT_EQ(screen->currentNumber(), 12);
    type(screen->ImText1, QStringLiteral("改名"));
    // The other terminal holds the entries while the screen moves to swimmer 3, who has
    // none; the edit is left unsaved.
    auto held = std::make_unique<Recordset>(db2.OpenRecordset(QStringLiteral("エントリー"), dbOpenTable, dbDenyRead));
    boxes.answer(vbNo);
    click(screen->SSCommandA);
    held.reset();
    const QStringList prompts = boxes.prompts();
    ASSERT_EQ(prompts.size(), 2) << prompts.join(u'|').toStdString();
    EXPECT_EQ(prompts.front(), kAsk);
    EXPECT_TRUE(prompts.back().startsWith(QStringLiteral("[SSCommandA_Click:3008]"))) << prompts.back().toStdString();
    // The swimmer shown is still 12, with its own entries and the edit.
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("改名"));
    EXPECT_EQ(entries().text(entrycol::Time, 1), QStringLiteral(" 1:02.34"));

    boxes.clear();
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(entryCount(3), 0) << "swimmer 12's entries written under swimmer 3";
    EXPECT_EQ(entryCount(12), 2);
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("改名"));
    EXPECT_EQ(stored(3, QStringLiteral("氏名")).toString(), QStringLiteral("選手3"));
}

TEST_F(frmMasSensyuKoTwoTerminals, ListsThatCannotBeReadWhenTheScreenOpensLetNoSwimmerBeSavedWithoutThem) {
    // The other terminal holds the regions while the screen fills its lists: the
    // schools and bodies after them stay empty too.
    auto held = std::make_unique<Recordset>(db2.OpenRecordset(QStringLiteral("団体"), dbOpenTable, dbDenyRead));
    open();
    held.reset();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("[ComboSet:3008]"))) << boxes.prompts().front().toStdString();
    EXPECT_EQ(screen->ImText1->text(), QString());
    boxes.clear();
    type(screen->ImText1, QStringLiteral("改名"));
    key(Qt::Key_F5);
    // Shown by a move, swimmer 12 is shown without its school; leaving it asks nothing.
    click(screen->SSCommandD);
    ASSERT_EQ(screen->currentNumber(), 12);
    type(screen->ImText1, QStringLiteral("改名"));
    click(screen->SSCommandB);
    EXPECT_EQ(screen->currentNumber(), 7);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("選手12"));
    EXPECT_EQ(stored(12, QStringLiteral("学校")).toString(), QStringLiteral("中学"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 選手マスター")).toInt(), 3);
}

// What the other terminal changed of the entries the delete takes, and how the question
// names it.
struct OtherEntryChange {
    const char* name;
    const char* statement;
    const char* named;
    int entriesKept;  // swimmer 12's entries after No
};

class frmMasSensyuKoDeleteAfterOtherChange : public frmMasSensyuKoTwoTerminals,
                                             public ::testing::WithParamInterface<OtherEntryChange> {};

// The delete takes the swimmer and its entries as the screen showed them: an entry the
// other terminal added since, or moved to another class, is named by what it changed, and
// the delete's question asked again; No deletes nothing and keeps the screen, Yes deletes
// the swimmer with every entry stored now.
TEST_P(frmMasSensyuKoDeleteAfterOtherChange, IsNamedBeforeTheDeleteIsAskedAgain) {
    const OtherEntryChange& c = GetParam();
    const QString deleteTwelve = QStringLiteral("登録Ｎｏ．12 の選手のデータを削除します、よろしいですか？");
    const QString named = QStringLiteral("他の端末がデータを変更しました。\r") + QString::fromUtf8(c.named) +
                          QStringLiteral("\r") + deleteTwelve;
    open();
    ASSERT_EQ(screen->currentNumber(), 12);
    db2.Execute(QString::fromUtf8(c.statement));
    boxes.answer(vbYes);
    boxes.answer(vbNo);
    key(Qt::Key_F8);
    EXPECT_EQ(boxes.prompts(), (QStringList{deleteTwelve, named}));
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("選手12"));
    EXPECT_EQ(entryCount(12), c.entriesKept);
    EXPECT_EQ(screen->currentNumber(), 12);
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("選手12"));
    boxes.clear();
    boxes.answer(vbYes);
    boxes.answer(vbYes);
    key(Qt::Key_F8);
    EXPECT_EQ(boxes.prompts(), (QStringList{deleteTwelve, named, QStringLiteral("データは削除されました。")}));
    EXPECT_TRUE(stored(12, QStringLiteral("氏名")).isNull());
    EXPECT_EQ(entryCount(12), 0);
    EXPECT_EQ(entryCount(7), 1);
    EXPECT_EQ(screen->currentNumber(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, frmMasSensyuKoDeleteAfterOtherChange,
    ::testing::Values(
        OtherEntryChange{"added", "INSERT INTO エントリー (選手番号, 性別, 種目, 距離) VALUES (12, 1, '背泳ぎ', '  50m')",
                         "ｴﾝﾄﾘｰ 背泳ぎ 50m（追加されています）", 3},
        OtherEntryChange{"moved", "UPDATE エントリー SET クラス番号 = 3 WHERE 選手番号 = 12 AND 種目 = '平泳ぎ'",
                         "ｴﾝﾄﾘｰ 平泳ぎ 50m（ｸﾗｽ）", 2}),
    [](const ::testing::TestParamInfo<OtherEntryChange>& info) { return std::string(info.param.name); });

// A swimmer stored with 主所属 0 or Null, as imports store it, shows 設定値 and saves with
// no question; when the other terminal changes its grade, the question names the grade alone.
TEST_F(frmMasSensyuKoTwoTerminals, ASwimmerStoredWithMainSlotZeroOrNullSavesWithNoQuestionAboutIt) {
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 主所属 = 0 WHERE 選手番号 = 3"));
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 主所属 = NULL WHERE 選手番号 = 7"));
    open();
    for (int number : {3, 7}) {
        SCOPED_TRACE(number);
        typeNumber(QString::number(number), Qt::Key_Return);
        ASSERT_EQ(screen->currentNumber(), number);
        EXPECT_TRUE(screen->Option3[4]->isChecked());
        type(screen->ImText1, QStringLiteral("改名"));
        boxes.clear();
        key(Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{kSaved});

        typeNumber(QString::number(number), Qt::Key_Return);
        ASSERT_EQ(screen->currentNumber(), number);
        db2.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 2 WHERE 選手番号 = ?"), {number});
        type(screen->Text4, QStringLiteral("13001"));
        boxes.clear();
        boxes.answer(vbYes);
        key(Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("他の端末がデータを変更しました。\r登録Ｎｏ．%1（学年）\r"
                                                               "このデータを上書き保存しますか？")
                                                    .arg(number),
                                                kSaved}));
        EXPECT_EQ(stored(number, QStringLiteral("学年")).toInt(), 2);
        EXPECT_EQ(stored(number, QStringLiteral("登録団体")).toString(), QStringLiteral("13001"));
    }
    EXPECT_EQ(stored(3, QStringLiteral("主所属")).toInt(), 0);
    EXPECT_FALSE(stored(3, QStringLiteral("主所属")).isNull());
    EXPECT_TRUE(stored(7, QStringLiteral("主所属")).isNull());
}

// The last number stays on the screen after its save: the screen shows the swimmer as
// stored now, the other terminal's grade included, and its next save writes only what the
// operator changed since.
TEST_F(frmMasSensyuKoTwoTerminals, AfterASaveThatStaysTheScreenShowsWhatItsNextSaveComparesWith) {
    const QString last = QStringLiteral("これより大きい登録Ｎｏ．使用できません 。");
    meet.addSwimmer({.number = 29999, .name = QStringLiteral("最後"), .extra = {{"学校", "中学"}, {"学年", 1}}});
    open();
    ASSERT_EQ(screen->currentNumber(), 29999);
    db2.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 2 WHERE 選手番号 = 29999"));
    type(screen->ImText1, QStringLiteral("こちら"));
    boxes.answer(vbYes);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(),
              (QStringList{QStringLiteral("他の端末がデータを変更しました。\r登録Ｎｏ．29999（学年）\rこのデータを上書き保存しますか？"),
                           kSaved, last}));
    ASSERT_EQ(screen->currentNumber(), 29999);
    EXPECT_EQ(screen->Text16->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("こちら"));
    boxes.clear();
    key(Qt::Key_F9);  // shown as stored: nothing to cancel
    EXPECT_TRUE(boxes.shown().empty());

    type(screen->Text4, QStringLiteral("13001"));
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{kSaved, last}));
    EXPECT_EQ(stored(29999, QStringLiteral("学年")).toInt(), 2);
    EXPECT_EQ(stored(29999, QStringLiteral("氏名")).toString(), QStringLiteral("こちら"));
    EXPECT_EQ(stored(29999, QStringLiteral("登録団体")).toString(), QStringLiteral("13001"));
}

// ---------------------------------------------------------------- names and the entry grid

namespace {

void imeType(QWidget* target, const QString& kana, const QString& converted) {
    for (int n = 1; n <= kana.size(); ++n) {
        QInputMethodEvent e(kana.left(n), {});
        QApplication::sendEvent(target, &e);
    }
    QInputMethodEvent e;
    e.setCommitString(converted);
    QApplication::sendEvent(target, &e);
    QApplication::processEvents();
}

}  // namespace

TEST_F(frmMasSensyuKoTest, ReadingsOfTheNamesAreCaptured) {
    open();
    screen->ImText1->setFocus();
    imeType(screen->ImText1, QStringLiteral("やまだ"), QStringLiteral("山田"));
    imeType(screen->ImText1, QStringLiteral("はなこ"), QStringLiteral("花子"));
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("山田花子"));
    EXPECT_EQ(screen->Text5->text(), QStringLiteral("ﾔﾏﾀﾞﾊﾅｺ"));
    // An affiliation's reading is the last conversion's.
    screen->ImText3->setFocus();
    imeType(screen->ImText3, QStringLiteral("みなと"), QStringLiteral("みなと"));
    imeType(screen->ImText3, QStringLiteral("くらぶ"), QStringLiteral("クラブ"));
    EXPECT_EQ(screen->Text2->text(), QStringLiteral("ｸﾗﾌﾞ"));
}

// A key typed without the input method (a Latin letter, or kana or kanji that an
// on-screen keyboard or a remote desktop sends) goes into the name and nothing into its
// reading: only a conversion of the input method is a reading.
TEST_F(frmMasSensyuKoTest, AKeyGivesTheNameNoReading) {
    open();
    screen->ImText1->setFocus();
    for (const char* typed : {"渡辺", "た", "ロウ", "A", "漢"}) {
        QTest::sendKeyEvent(QTest::Click, screen->ImText1, Qt::Key_unknown, QString::fromUtf8(typed), {});
        QApplication::processEvents();
    }
    EXPECT_EQ(screen->ImText1->text(), QStringLiteral("渡辺たロウA漢"));
    EXPECT_EQ(screen->Text5->text(), QString());
    // An affiliation's reading likewise.
    screen->ImText2->setFocus();
    QTest::sendKeyEvent(QTest::Click, screen->ImText2, Qt::Key_unknown, QStringLiteral("港"), {});
    QApplication::processEvents();
    EXPECT_EQ(screen->ImText2->text(), QStringLiteral("港"));
    EXPECT_EQ(screen->Text21->text(), QString());
}

TEST_F(frmMasSensyuKoTest, EntriesArePickedAndTheirTimesChecked) {
    threeSwimmers();
    open();
    typeNumber(QStringLiteral("3"), Qt::Key_Return);
    clickCell(entries(), entrycol::Pick, 1);
    QApplication::processEvents();
    auto* picker = host.window.findChild<frmMasSensyuSub*>();
    ASSERT_NE(picker, nullptr);
    doubleClickCell(*picker->vasData, 1, 2);
    QApplication::processEvents();
    EXPECT_EQ(entries().text(entrycol::Stroke, 1), QStringLiteral("3:平泳ぎ"));
    EXPECT_EQ(entries().maxRows(), 2);
    // A time that is no time is refused as it is typed.
    clickCell(entries(), entrycol::Time, 1);
    typeKeys(entries(), QStringLiteral("1:75.00"));
    pressKey(entries(), Qt::Key_Return);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(entries().text(entrycol::Time, 1), QString());
    // Still typed, the refused time stops the save; Esc drops it.
    EXPECT_EQ(entries().editText(), QStringLiteral("1:75.00"));
    boxes.clear();
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    QApplication::processEvents();
    pressKey(entries(), Qt::Key_Escape);
    boxes.clear();
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 種目 || エントリータイム FROM エントリー WHERE 選手番号 = 3")).toString(),
              QStringLiteral("平泳ぎ99:99.99"));
}

// ---------------------------------------------------------------- in the main window

TEST(SingleSwimmerEditorInTheMainWindow, TheReturnToTheMeetListAsksAndStaysOnCancel) {
    ScopedProgramState state;
    frmMasSensyuKo::setStartNumber(0);
    MeetFixture meet;
    meet.addSwimmer({.number = 4, .extra = {{"学校", "中学"}, {"学年", 1}}});
    ScriptedMsgBox boxes;
    registerSwimmerScreens();
    {
        frmMain main;
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        if (QWidget* list = main.findForm(QStringLiteral("frmInit"))) main.closeForm(list);
        ASSERT_TRUE(main.GetMenuSet(true));
        auto* screen = qobject_cast<frmMasSensyuKo*>(main.showForm(QStringLiteral("frmMasSensyuKo")));
        ASSERT_NE(screen, nullptr);
        QApplication::processEvents();
        ASSERT_EQ(screen->currentNumber(), 4);
        screen->ImText1->setText(QStringLiteral("改名"));
        boxes.answer(vbCancel);
        main.mnuMenuInit_Click();
        QApplication::processEvents();
        EXPECT_EQ(boxes.prompts(), QStringList{kAsk});
        EXPECT_EQ(main.findForm(QStringLiteral("frmMasSensyuKo")), screen);
        EXPECT_TRUE(gdbMain.isOpen());
        boxes.answer(vbNo);
        main.closeAllForms();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmMasSensyuKo::setStartNumber(0);
}
