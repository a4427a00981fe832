// The swimmer list editor driven offscreen with real keys, clicks and input-method
// events: typing swimmers with their readings, the cells it fills by itself,
// entries picked from the event picker, the save under the write marks (also
// against a second terminal), the refusals, the search by every target, and the
// questions before unsaved changes are left.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "setup/ScreenHost.h"
#include "meet/WriteMarks.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/RealMsgBoxes.h"
#include "support/ScriptedMsgBox.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/frmMasSensyu.h"
#include "swimmers/frmMasSensyuSub.h"
#include "swimmers/SwimmerScreens.h"
#include "shell/ScreenCatalog.h"

using namespace gridtest;

namespace {

// The grids are wider than the window: a cell is scrolled into view first.
void clickInView(SpreadGrid& g, int col, int row) {
    // Cells are addressed by column first and then row throughout the grid helpers; row 0 is the
    // header and data rows start at 1.
    g.showCell(col, row);
    // Events queued by the scroll are run before the click, so that the click meets the grid in
    // its new position.
    QApplication::processEvents();
    clickCell(g, col, row);
}

// Return ends the edit the way an operator would. When the cell refuses the text, the editor may
// still be open afterwards, so tests of a refusal check or close it themselves.
void typeInto(SpreadGrid& g, int col, int row, const QString& text) {
    clickInView(g, col, row);
    typeKeys(g, text);
    pressKey(g, Qt::Key_Return);
}

}  // namespace

namespace {

// Both texts are compared whole with what the boxes showed, so a change of wording on the screen
// has to be made here as well.
const QString kSaved = QStringLiteral("入力内容を保存しました");
const QString kUnsaved = QStringLiteral("内容が変更されています。保存しますか？");

// Sends composition text that is not yet part of the field's value. The attribute list is empty,
// so no formatting or cursor position goes with it.
void preedit(QWidget* target, const QString& text) {
    QInputMethodEvent e(text, {});
    QApplication::sendEvent(target, &e);
}

// The event carries an empty composition and a commit string, which in Qt ends the composition
// under way and inserts the text as final.
void commit(QWidget* target, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(target, &e);
}

// Base fixture for the screen tests. The window that hosts the screen owns the running state,
// while screen is a plain pointer that is null before open() and again once the screen has been
// destroyed. The tests drive the screen through the helpers below and then check three things: the
// grids, the box texts and the rows stored in the meet.
class frmMasSensyuTest : public ::testing::Test {
protected:
    // Seeds what the expectations are computed from. Ages are taken at the reference date
    // 2024/04/01. The first two events are the same men's 100m freestyle and differ only in the
    // round, which lets a test see that the picker lists the event once; the backstroke is the one
    // women's event.
    void SetUp() override {
        meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01"))
            .setting(QStringLiteral("選手使用所属"), 1)
            .insert(QStringLiteral("所属"), {{"所属番号", 7}, {"所属名", "みなとＳＣ"}, {"ヨミガナ", "ﾐﾅﾄSC"}})
            .insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 12}, {"加盟団体名称", "千葉"}})
            .insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 13}, {"加盟団体名称", "東京"}})
            .addEvent({.sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m")})
            .addEvent({.sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m"),
                       .round = QStringLiteral("決勝")})
            .addEvent({.sex = 1, .stroke = QStringLiteral("平泳ぎ"), .distance = QStringLiteral("  50m")})
            .addEvent({.sex = 2, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral("  50m")});
    }
    void TearDown() override {
        // A screen that a test has closed and destroyed has already cleared this pointer through
        // the connection made in open(), so it is not closed a second time.
        if (screen) {
            boxes.answer(vbNo);  // drop whatever a failed test left unsaved
            host.close(screen);
        }
        // The holder source is set program-wide by the two-terminal tests; resetting it keeps the
        // next test from running under the name of terminal1 or terminal2.
        setWriteMarkHolderSource({});
    }

    frmMasSensyu* open() {
        screen = host.open(new frmMasSensyu);
        // Lets a test close the screen and call open() again. The handler clears whatever screen
        // points to at that moment, so the earlier screen has to be gone before the next one is
        // opened.
        QObject::connect(screen, &QObject::destroyed, [this] { screen = nullptr; });
        return screen;
    }
    // Both accessors dereference screen, so they may be used only between open() and the closing
    // of the screen.
    SpreadGrid& grid() { return *screen->vasData; }
    SpreadGrid& entries() { return *screen->vasData2; }

    // Types a name through the input method: the kana composition, then the
    // converted text committed.
    void typeName(int col, int row, const QString& kana, const QString& converted) {
        clickInView(grid(), col, row);
        // The composition grows by one character at a time, as with a real input method: やまだ
        // arrives as や, やま, やまだ. The focus widget is looked up for each event, so the text keeps
        // following the focus if the composition opens an editor.
        for (int n = 1; n <= kana.size(); ++n) preedit(QApplication::focusWidget(), kana.left(n));
        // The conversion replaces the kana while still composing. The reading therefore has to be
        // collected from the earlier steps, since neither this text nor the commit contains it.
        preedit(QApplication::focusWidget(), converted);
        commit(QApplication::focusWidget(), converted);
        pressKey(grid(), Qt::Key_Return);
    }

    void choose(SpreadGrid& g, int col, int row, const QString& item) { chooseListItem(g, col, row, item); }

    // A swimmer typed into row `row`: name by the input method, sex, school type.
    void typeSwimmer(int row, const QString& kana, const QString& name, const QString& sex) {
        typeName(swimmercol::Name, row, kana, name);
        // The sex is chosen even for 1:男子, so the row does not depend on the default that the
        // first change fills in.
        choose(grid(), swimmercol::Sex, row, sex);
        choose(grid(), swimmercol::School, row, QStringLiteral("5:一般"));
    }

    // Picks line `line` of the event picker for entry row `row` and types the time.
    void pickEvent(int row, int line, const QString& time) {
        clickInView(entries(), entrycol::Pick, row);
        // The click on the pick cell opens the picker as a child of the host window, which is
        // where it is looked up. A failed assertion here ends only this helper and not the calling
        // test.
        auto* picker = host.window.findChild<frmMasSensyuSub*>();
        ASSERT_NE(picker, nullptr);
        doubleClickCell(*picker->vasData, 1, line);
        QApplication::processEvents();
        // With an empty time the cell is left untouched; tests that save such an entry expect
        // 99:99.99 to be stored.
        if (!time.isEmpty()) typeInto(entries(), entrycol::Time, row, time);
    }

    // Runs a search as the operator would: choose the target, fill in the bounds, press F2. The
    // target is the index in the search combo box, and GetSortKey2() reports the same index
    // afterwards.
    void search(int target, const QString& from, const QString& to = QString()) {
        screen->cmbFind->setCurrentIndex(target);
        // Setting the index from code does not emit activated, which Qt reserves for a choice made
        // by the user, so the signal is raised by hand to let the screen react to the new target.
        QMetaObject::invokeMethod(screen->cmbFind, "activated", Q_ARG(int, target));
        screen->cmbSt->setEditText(from);
        // Targets without a range disable the To box, so its text is set only when the screen has
        // enabled it. This check has to come after activated has been handled.
        if (screen->cmbEd->isEnabled()) screen->cmbEd->setEditText(to);
        QTest::keyClick(screen->cmbSt->lineEdit(), Qt::Key_F2);
        QApplication::processEvents();
    }

    // Lists the numbers in row order. The count leaves out the blank row at the end: with two
    // swimmers listed, dataRowCount() gives 2 while maxRows() gives 3.
    QStringList numbers() {
        QStringList out;
        for (int r = 1; r <= grid().dataRowCount(); ++r) out << grid().text(swimmercol::Number, r);
        return out;
    }

    // Returns each stored entry as sex|stroke|distance|time with its padding kept, for example
    // "1|平泳ぎ|  50m|   35.20". Ordering by rowid gives the order of insertion where nothing has
    // been deleted. The query goes through gdbMain, so it reads on whichever terminal is current.
    QStringList storedEntries(int number) {
        QStringList out;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT * FROM エントリー WHERE 選手番号 = ? ORDER BY rowid"), {number}, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringList{rs.value(QStringLiteral("性別")).toString(), rs.value(QStringLiteral("種目")).toString(),
                               rs.value(QStringLiteral("距離")).toString(),
                               rs.value(QStringLiteral("エントリータイム")).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }

    // The column name is joined into the statement because a placeholder can stand only for a
    // value; the number is bound. A swimmer who is not stored yields a null value, which the tests
    // use to check that a row is gone.
    QVariant stored(int number, const QString& column) {
        return meet.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM 選手マスター WHERE 選手番号 = ?"),
                           {number});
    }

    void save() {
        // F5 goes to the focused widget, so an open cell editor receives it first, as when an
        // operator saves in the middle of an edit. Without any focus the screen itself gets the
        // key.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_F5);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the host and the screen inside it go before the
    // scripted boxes and the meet they may still use. Keep the meet first.
    MeetFixture meet;
    ScriptedMsgBox boxes;
    ScreenHost host;
    frmMasSensyu* screen = nullptr;
};

}  // namespace

// Covers the state before the first search: the From box reads 全て, the To box is empty, and there
// is one row to type into.
TEST_F(frmMasSensyuTest, OpensWithTheSearchBarReadyAndOneBlankRow) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("選手一覧登録"));
    EXPECT_EQ(screen->cmbFind->currentText(), QStringLiteral("登録番号"));
    EXPECT_EQ(screen->cmbSex->currentText(), QStringLiteral("全て"));
    EXPECT_EQ(screen->cmbSt->currentText(), QStringLiteral("全て"));
    EXPECT_EQ(screen->cmbEd->currentText(), QString());
    EXPECT_EQ(grid().maxRows(), 1);
    // No search has run yet, so there is no sort key; -1 lies outside the target indexes, which
    // start at 0.
    EXPECT_EQ(screen->GetSortKey1(), -1);
    EXPECT_EQ(screen->referenceDate(), QDate(2024, 4, 1));
    // 氏名 empties and disables To; 生年月日 enables it again.
    screen->cmbFind->setCurrentIndex(1);
    // As in search(), the signal is raised by hand because setCurrentIndex alone would leave the
    // To box as it was.
    QMetaObject::invokeMethod(screen->cmbFind, "activated", Q_ARG(int, 1));
    EXPECT_FALSE(screen->cmbEd->isEnabled());
    EXPECT_TRUE(boxes.shown().empty());
}

// Follows one new swimmer from the first key to the stored rows, then a second one with a typed
// number, then both after the screen is reopened. The steps build on each other: the numbers, the
// entries and the final list depend on all that was typed before.
TEST_F(frmMasSensyuTest, TypedSwimmersWithPickedEntriesAreSavedAndReopened) {
    open();
    typeName(swimmercol::Name, 1, QStringLiteral("やまだたろう"), QStringLiteral("山田太郎"));
    // The reading comes from the composed kana, turned into half-width katakana; the voiced だ
    // becomes the two characters ﾀ and ﾞ.
    EXPECT_EQ(grid().text(swimmercol::Kana, 1), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
    // The first change gives the row its defaults, its mark and a blank row below.
    EXPECT_EQ(grid().text(swimmercol::Sex, 1), QStringLiteral("1:男子"));
    EXPECT_EQ(grid().text(swimmercol::MainSlot, 1), QStringLiteral("4:設定値"));
    EXPECT_EQ(grid().text(0, 1), QStringLiteral("*"));
    // The blank row below appears as soon as row 1 is in use, so there is a place for the next
    // swimmer without any command.
    EXPECT_EQ(grid().maxRows(), 2);
    EXPECT_TRUE(screen->GetUPD());

    choose(grid(), swimmercol::School, 1, QStringLiteral("2:中学"));
    typeInto(grid(), swimmercol::Grade, 1, QStringLiteral("2"));
    typeInto(grid(), swimmercol::Aff1, 1, QStringLiteral("7"));
    EXPECT_EQ(grid().text(swimmercol::AffName1, 1), QStringLiteral("みなとＳＣ"));
    EXPECT_EQ(grid().text(swimmercol::AffKana1, 1), QStringLiteral("ﾐﾅﾄSC"));
    typeInto(grid(), swimmercol::Club, 1, QStringLiteral("13001"));
    typeInto(grid(), swimmercol::Birth, 1, QStringLiteral("2010/05/12"));
    // Born on 2010/05/12, the swimmer turns 14 only in May 2024, so on the reference date
    // 2024/04/01 the age is still 13.
    EXPECT_EQ(grid().text(swimmercol::Age, 1), QStringLiteral("13"));
    // The code is put together from the cells: club 13001, the birth date as 100512, and a final
    // 0, giving 130011005120.
    EXPECT_EQ(grid().text(swimmercol::FedCode, 1), QStringLiteral("130011005120"));
    // Nobody typed the member association. It follows from the leading 13 of club 13001, which is
    // 東京 in the seeded table.
    EXPECT_EQ(grid().text(swimmercol::Member, 1), QStringLiteral("13:東京"));

    // Entries of this new swimmer: the picker lists the men's events once each.
    clickInView(entries(), entrycol::Pick, 1);
    auto* picker = host.window.findChild<frmMasSensyuSub*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ選択"));
    // Freestyle appears once although the heats and the final are two events, and the women's
    // backstroke is missing because the swimmer is a man. The number before the colon belongs to
    // the stroke and is not the line in the list.
    EXPECT_EQ(column(*picker->vasData, 1), (QStringList{QStringLiteral("1:自由形"), QStringLiteral("3:平泳ぎ")}));
    doubleClickCell(*picker->vasData, 1, 2);
    QApplication::processEvents();
    EXPECT_EQ(entries().text(entrycol::Stroke, 1), QStringLiteral("3:平泳ぎ"));
    EXPECT_EQ(entries().text(entrycol::Distance, 1), QStringLiteral("2:  50m"));
    EXPECT_EQ(entries().maxRows(), 2);
    EXPECT_TRUE(screen->GetEntryUPD());
    typeInto(entries(), entrycol::Time, 1, QStringLiteral("35.2"));
    // Times are padded to eight characters, so 35.2 becomes three blanks followed by 35.20. The
    // database holds the same padded form.
    EXPECT_EQ(entries().text(entrycol::Time, 1), QStringLiteral("   35.20"));
    pickEvent(2, 1, QStringLiteral("102.34"));
    // Digits typed without a colon are split from the right: in 102.34 the 02.34 are seconds and
    // the leading 1 is minutes.
    EXPECT_EQ(entries().text(entrycol::Time, 2), QStringLiteral(" 1:02.34"));

    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_FALSE(screen->GetUPD());
    EXPECT_FALSE(screen->GetEntryUPD());
    // No number was typed and no swimmer was stored, so the save gives out 1 and shows it in the
    // cell.
    EXPECT_EQ(grid().text(swimmercol::Number, 1), QStringLiteral("1"));
    EXPECT_EQ(grid().text(0, 1), QString());
    EXPECT_EQ(stored(1, QStringLiteral("氏名")).toString(), QStringLiteral("山田太郎"));
    EXPECT_EQ(stored(1, QStringLiteral("カナ")).toString(), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
    // List cells are not all stored alike: of 4:設定値 the number before the colon is kept, while for
    // the school it is the word after the colon, as the next check shows.
    EXPECT_EQ(stored(1, QStringLiteral("主所属")).toInt(), 4);
    EXPECT_EQ(stored(1, QStringLiteral("学校")).toString(), QStringLiteral("中学"));
    EXPECT_EQ(stored(1, QStringLiteral("加盟団体番号")).toInt(), 13);
    EXPECT_EQ(stored(1, QStringLiteral("日水連コード")).toString(), QStringLiteral("130011005120"));
    // The entries are stored in the order of the entry grid, breaststroke first, and not in the
    // order of the picker.
    EXPECT_EQ(storedEntries(1), (QStringList{QStringLiteral("1|平泳ぎ|  50m|   35.20"),
                                             QStringLiteral("1|自由形| 100m| 1:02.34")}));

    // A second swimmer with a typed number; moving to its row asks nothing now.
    typeInto(grid(), swimmercol::Number, 2, QStringLiteral("50"));
    typeSwimmer(2, QStringLiteral("すずきはなこ"), QStringLiteral("鈴木花子"), QStringLiteral("2:女子"));
    pickEvent(1, 1, QString());
    EXPECT_EQ(entries().text(entrycol::Stroke, 1), QStringLiteral("2:背泳ぎ"));
    save();
    EXPECT_EQ(stored(50, QStringLiteral("氏名")).toString(), QStringLiteral("鈴木花子"));
    // An entry saved without a time is stored with 99:99.99.
    EXPECT_EQ(storedEntries(50), QStringList{QStringLiteral("2|背泳ぎ|  50m|99:99.99")});
    EXPECT_EQ(storedEntries(1).size(), 2);

    // Reopened: a search lists both, and the first row's entries are shown.
    ASSERT_TRUE(host.close(screen));
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("1"), QStringLiteral("50")}));
    EXPECT_EQ(grid().text(swimmercol::School, 1), QStringLiteral("2:中学"));
    EXPECT_EQ(grid().text(swimmercol::Aff1, 1), QStringLiteral("7"));
    // The third, empty value belongs to the blank row that follows the two entries.
    EXPECT_EQ(column(entries(), entrycol::Time), (QStringList{QStringLiteral("   35.20"), QStringLiteral(" 1:02.34"), QString()}));
}

// A number typed on a filled 所属 cell replaces the number, and the affiliation's name and
// reading beside it follow.
TEST_F(frmMasSensyuTest, AnAffiliationTypedOverAnotherReplacesItAndItsName) {
    // A second affiliation is needed so that the replacement has a name and a reading of its own
    // to show.
    meet.insert(QStringLiteral("所属"), {{"所属番号", 8}, {"所属名", "大阪ＳＣ"}, {"ヨミガナ", "ｵｵｻｶSC"}});
    open();
    typeName(swimmercol::Name, 1, QStringLiteral("やまだたろう"), QStringLiteral("山田太郎"));
    typeInto(grid(), swimmercol::Aff1, 1, QStringLiteral("7"));
    ASSERT_EQ(grid().text(swimmercol::AffName1, 1), QStringLiteral("みなとＳＣ"));
    // The cell holds 7 when the 8 is typed. Had the key been appended, the cell would read 78,
    // which names no seeded affiliation.
    typeInto(grid(), swimmercol::Aff1, 1, QStringLiteral("8"));
    EXPECT_EQ(grid().text(swimmercol::Aff1, 1), QStringLiteral("8"));
    EXPECT_EQ(grid().text(swimmercol::AffName1, 1), QStringLiteral("大阪ＳＣ"));
    EXPECT_EQ(grid().text(swimmercol::AffKana1, 1), QStringLiteral("ｵｵｻｶSC"));
    EXPECT_TRUE(boxes.shown().empty());
}

// A code typed into 所属1 or 所属2 is the code typed, never an affiliation whose number
// begins with it: with affiliations 7, 12 and 30, "12" and "30" name theirs; "1" and "3"
// name none and are refused, said once each, whichever key ends them, the cell keeping
// what it held (the swimmer is never given an affiliation that is not there, beside
// another's name).
TEST_F(frmMasSensyuTest, AnAffiliationCodeTypedIsTheCodeTypedNeverOneThatBeginsWithIt) {
    // Together with affiliation 7 from the fixture these give the numbers 7, 12 and 30, so 1 and 3
    // are each the start of an existing number without being one.
    meet.insert(QStringLiteral("所属"), {{"所属番号", 12}, {"所属名", "大阪ＳＣ"}, {"ヨミガナ", "ｵｵｻｶSC"}})
        .insert(QStringLiteral("所属"), {{"所属番号", 30}, {"所属名", "京都ＳＣ"}, {"ヨミガナ", "ｷｮｳﾄSC"}});
    open();
    typeName(swimmercol::Name, 1, QStringLiteral("やまだたろう"), QStringLiteral("山田太郎"));
    // The cases share one row and run in order: the first puts 12 into 所属1, and the two refusals
    // after it must leave that 12 in place. 所属2 starts empty, so its refusal must leave it empty.
    // Moving a case changes what the following ones expect.
    const struct {
        int col;
        const char* typed;
        Qt::Key end;
        const char* code;
        const char* name;
        bool refused;
    } cases[] = {
        {swimmercol::Aff1, "12", Qt::Key_Return, "12", "大阪ＳＣ", false},
        {swimmercol::Aff1, "1", Qt::Key_Return, "12", "大阪ＳＣ", true},
        {swimmercol::Aff1, "3", Qt::Key_Tab, "12", "大阪ＳＣ", true},
        {swimmercol::Aff2, "1", Qt::Key_Tab, "", "", true},
        {swimmercol::Aff2, "30", Qt::Key_Tab, "30", "京都ＳＣ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(grid().text(c.col, 0), QString::fromUtf8(c.typed)).toStdString());
        // Clearing per case makes the comparison below exact, so a refusal that was shown twice
        // would fail.
        boxes.clear();
        clickInView(grid(), c.col, 1);
        typeKeys(grid(), QString::fromUtf8(c.typed));
        pressKey(grid(), c.end);
        // A refused code may leave the editor open. Escape drops the typed text, so that what is
        // checked next is the value the cell kept.
        if (grid().isEditing()) pressKey(grid(), Qt::Key_Escape);
        EXPECT_EQ(grid().text(c.col, 1), QString::fromUtf8(c.code));
        // The name column stands directly to the right of its code column, for both affiliations.
        EXPECT_EQ(grid().text(c.col + 1, 1), QString::fromUtf8(c.name));
        EXPECT_EQ(boxes.prompts(), c.refused ? QStringList{QStringLiteral("入力された所属番号は未登録です。")} : QStringList{})
            << boxes.prompts().join(u'|').toStdString();
    }
}

// The two swimmers differ in each column searched, so a wrong column or a wrong match shows up as
// a wrong number. For example, target 3 from 2009/01/01 keeps the swimmer born in 2010 and drops
// the one born in 2008.
TEST_F(frmMasSensyuTest, SearchByEachTarget) {
    meet.insert(QStringLiteral("選手マスター"),
                {{"選手番号", 10}, {"性別", 1}, {"氏名", "山田太郎"}, {"カナ", "ﾔﾏﾀﾞﾀﾛｳ"}, {"主所属", 1},
                 {"所属名称１", "みなとＳＣ"}, {"所属名称１カナ", "ﾐﾅﾄSC"}, {"生年月日", "2010/05/12"},
                 {"団体番号", 3}, {"日水連コード", "130011005120"}, {"検索コード", "A1"}, {"新日水連コード", "N1"},
                 {"学校", "中学"}})
        .insert(QStringLiteral("選手マスター"),
                {{"選手番号", 20}, {"性別", 2}, {"氏名", "鈴木花子"}, {"カナ", "ｽｽﾞｷﾊﾅｺ"}, {"主所属", 4},
                 {"所属名称１", "さくらＳＣ"}, {"所属名称１カナ", "ｻｸﾗSC"}, {"生年月日", "2008/01/01"},
                 {"団体番号", 5}, {"日水連コード", "120010801015"}, {"検索コード", "B1"}, {"新日水連コード", "N2"}});
    open();
    struct Case {
        int target;
        const char* from;
        const char* to;
        QStringList expected;
    } cases[] = {
        {0, "20", "", {"20"}},
        {1, "山", "", {"10"}},
        {2, "すずき", "", {"20"}},  // typed in hiragana, matched as half-width kana
        {3, "2009/01/01", "全て", {"10"}},
        {4, "さくら", "", {"20"}},
        {5, "ﾐﾅﾄ", "", {"10"}},
        {6, "12", "", {"20"}},
        {7, "3", "", {"10"}},
        {8, "B", "", {"20"}},
        {9, "N", "", {"10", "20"}},
    };
    // Each search replaces the list of the one before. The last case matches both N1 and N2, and
    // the checks after the loop rely on those two rows still being listed.
    for (const Case& c : cases) {
        search(c.target, QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(numbers(), c.expected) << c.target;
        // The target of the last search is kept as a sort key, so it changes with each case.
        EXPECT_EQ(screen->GetSortKey2(), c.target);
    }
    EXPECT_EQ(grid().maxRows(), 3);  // one blank row after the swimmers
    EXPECT_EQ(grid().text(swimmercol::Sex, 2), QStringLiteral("2:女子"));
    // Swimmer 20 was inserted without a school; the cell shows 5:一般 for it.
    EXPECT_EQ(grid().text(swimmercol::School, 2), QStringLiteral("5:一般"));
    EXPECT_EQ(grid().text(swimmercol::Age, 1), QStringLiteral("13"));
    // The blank row at the end, row 3, is not among the list rows.
    EXPECT_EQ(screen->listRows(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(boxes.shown().empty());

    // A single blank counts as no condition. The refused search leaves the list from the last case
    // as it was.
    search(1, QStringLiteral(" "));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("条件が入力されていません。入力してください。")});
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    EXPECT_EQ(numbers(), (QStringList{"10", "20"}));
}

// Takes the question before a search through its three answers: Cancel keeps the edit and does not
// search, No drops the edit and reloads, and Yes saves first.
TEST_F(frmMasSensyuTest, ASearchAsksAboutUnsavedChanges) {
    meet.addSwimmer({.number = 10, .name = QStringLiteral("山田太郎")});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    typeInto(grid(), swimmercol::Name, 1, QStringLiteral("X"));
    boxes.answer(vbCancel);
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    // A single prompt also shows that the very first search, made before anything was edited,
    // asked nothing.
    EXPECT_EQ(boxes.prompts(), QStringList{kUnsaved});
    EXPECT_EQ(grid().text(swimmercol::Name, 1), QStringLiteral("X"));
    EXPECT_TRUE(screen->GetUPD());
    boxes.answer(vbNo);
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    // The stored name is back, which proves that the list was read again and that X was never
    // written.
    EXPECT_EQ(grid().text(swimmercol::Name, 1), QStringLiteral("山田太郎"));
    EXPECT_FALSE(screen->GetUPD());
    typeInto(grid(), swimmercol::Name, 1, QStringLiteral("Y"));
    boxes.clear();
    boxes.answer(vbYes);
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    // The save made on Yes announces nothing of its own: the question is the only box, and the
    // stored name checked next is the proof that it ran.
    EXPECT_EQ(boxes.prompts(), QStringList{kUnsaved});
    EXPECT_EQ(stored(10, QStringLiteral("氏名")).toString(), QStringLiteral("Y"));
}

// Entry edits alone count as unsaved, even with no swimmer cell touched. Cancel must stop the
// closing and keep the edit, as the second close still has it to save.
TEST_F(frmMasSensyuTest, TheCloseBoxAsksAboutUnsavedEntries) {
    meet.addSwimmer({.number = 10});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    pickEvent(1, 2, QStringLiteral("40.00"));
    boxes.answer(vbCancel);
    EXPECT_FALSE(host.close(screen));
    EXPECT_EQ(boxes.prompts(), QStringList{kUnsaved});
    // The title has no brackets here, unlike the [Warning] of a search without a condition.
    EXPECT_EQ(boxes.last().title, QStringLiteral("Warning"));
    boxes.answer(vbYes);
    EXPECT_TRUE(host.close(screen));
    EXPECT_EQ(storedEntries(10), QStringList{QStringLiteral("1|平泳ぎ|  50m|   40.00")});
}

// The entry grid belongs to the current swimmer, so edited entries have to be settled before
// another row becomes current. Cancel keeps the row; Yes stores swimmer and entries and then lets
// the move go on.
TEST_F(frmMasSensyuTest, LeavingARowWithEditedEntriesOffersTheRowSave) {
    meet.addSwimmer({.number = 10}).addSwimmer({.number = 11});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    pickEvent(1, 1, QString());
    const QString question = QStringLiteral("ｴﾝﾄﾘｰ情報が修正されています。選手情報とｴﾝﾄﾘｰを更新してもよろしいですか？");
    boxes.answer(vbCancel);
    clickInView(grid(), swimmercol::Name, 2);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    // The click on row 2 was refused, so its edited entries are still beside the swimmer they
    // belong to.
    EXPECT_EQ(grid().activeRow(), 1);
    boxes.answer(vbYes);
    clickInView(grid(), swimmercol::Name, 2);
    EXPECT_EQ(grid().activeRow(), 2);
    EXPECT_EQ(storedEntries(10), QStringList{QStringLiteral("1|自由形| 100m|99:99.99")});
    EXPECT_FALSE(screen->GetEntryUPD());
    EXPECT_EQ(entries().maxRows(), 1);  // swimmer 11 has none
}

// Runs through three refusals of a number on the same two rows. After each one the stored swimmers
// must be untouched, and the rows are then changed just enough to reach the next refusal.
TEST_F(frmMasSensyuTest, NumberRefusals) {
    meet.addSwimmer({.number = 5, .name = QStringLiteral("既存")}).addSwimmer({.number = 6, .name = QStringLiteral("六")});
    open();
    // Only swimmer 6 is loaded. Swimmer 5 exists in the database but not in the grid, so the clash
    // can be found only by asking the database.
    search(0, QStringLiteral("6"), QString());
    ASSERT_EQ(numbers(), QStringList{"6"});
    // A typed number of a swimmer not in the grid: refused, never an overwrite.
    typeInto(grid(), swimmercol::Number, 2, QStringLiteral("5"));
    typeSwimmer(2, QStringLiteral("あらた"), QStringLiteral("新田"), QStringLiteral("1:男子"));
    save();
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("登録番号5の選手は既に登録されています。正しく設定してください。")});
    // The cell cursor is put on the number to correct, in the row that holds it.
    EXPECT_EQ(grid().activeCol(), swimmercol::Number);
    EXPECT_EQ(grid().activeRow(), 2);
    EXPECT_EQ(stored(5, QStringLiteral("氏名")).toString(), QStringLiteral("既存"));
    // The same number twice in the grid.
    boxes.clear();
    typeInto(grid(), swimmercol::Number, 2, QStringLiteral("6"));
    save();
    // The message names row 1, the other row with the number, although the 6 was typed in row 2.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("1行目で番号が重複しています。正しく設定してください。")});
    // A loaded swimmer renumbered to a used number is refused as well...
    boxes.clear();
    clickInView(grid(), swimmercol::Number, 2);
    // Emptying the number of row 2 removes the duplicate, so that the refusal expected next can
    // come only from the 5 typed in row 1.
    pressKey(grid(), Qt::Key_Delete);
    typeInto(grid(), swimmercol::Number, 1, QStringLiteral("5"));
    save();
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("登録番号5の選手は既に登録されています。正しく設定してください。")});
    // Nothing was moved or overwritten: swimmer 6 is still stored under the old number.
    EXPECT_EQ(stored(6, QStringLiteral("氏名")).toString(), QStringLiteral("六"));
}

// A changed number on a loaded row is a move and not a new swimmer: the old number disappears and
// the entries are found under the new one.
TEST_F(frmMasSensyuTest, RenumberingMovesTheSwimmerWithItsEntries) {
    meet.addSwimmer({.number = 6, .name = QStringLiteral("六")})
        .addEntry({.swimmer = 6, .stroke = QStringLiteral("平泳ぎ"), .distance = QStringLiteral("  50m")});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    typeInto(grid(), swimmercol::Number, 1, QStringLiteral("60"));
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_TRUE(stored(6, QStringLiteral("氏名")).isNull());
    EXPECT_EQ(stored(60, QStringLiteral("氏名")).toString(), QStringLiteral("六"));
    EXPECT_EQ(storedEntries(60).size(), 1);
    // The row's item data holds the swimmer number the row is known by, so it has to follow the
    // move; a later save would otherwise look for 6.
    EXPECT_EQ(grid().rowItemData(1), 60);
}

// A row that was new when typed counts as stored after its save, so deleting it later must remove
// it from the database. The test deletes such a row together with one that was loaded.
TEST_F(frmMasSensyuTest, DeletedRowsAndRowsDeletedAfterTheirFirstSave) {
    meet.addSwimmer({.number = 6})
        .addEntry({.swimmer = 6})
        .addSwimmer({.number = 7})
        .addEntry({.swimmer = 7});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    typeSwimmer(3, QStringLiteral("あ"), QStringLiteral("亜"), QStringLiteral("1:男子"));
    save();
    // The new swimmer gets 8, the number after the highest stored one.
    EXPECT_EQ(grid().text(swimmercol::Number, 3), QStringLiteral("8"));
    // Swimmer 6 and the row saved just now are deleted through the Edit menu.
    for (int row : {3, 1}) {
        clickRowHeader(grid(), row);
        host.editMenu->mnuEditDelete_Click();
    }
    EXPECT_TRUE(screen->GetUPD());
    boxes.clear();
    // Deletions reach the database only here; until then they are an unsaved change like any
    // other.
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 選手マスター")).toInt(), 1);
    // The entry that went with swimmer 6 is deleted as well, so the one found belongs to swimmer
    // 7.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 選手番号 FROM エントリー")).toInt(), 7);
    EXPECT_EQ(numbers(), QStringList{"7"});
}

// Checks the two levels at which an entry can be refused: a time as soon as it is typed, and a
// duplicate event when the swimmer is saved.
TEST_F(frmMasSensyuTest, EntryChecks) {
    meet.addSwimmer({.number = 10});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    // The form is right but 60 is no valid number of seconds after a minute.
    typeInto(entries(), entrycol::Time, 1, QStringLiteral("1:60.00"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(boxes.last().title, QStringLiteral("タイム入力チェック"));
    EXPECT_EQ(entries().text(entrycol::Time, 1), QString());
    EXPECT_EQ(entries().editText(), QStringLiteral("1:60.00"));  // open again, to be corrected
    // Escape ends the refused edit, so that the picking below starts from a closed editor.
    pressKey(entries(), Qt::Key_Escape);
    boxes.clear();
    pickEvent(1, 1, QString());
    // The picker itself lets the same event be chosen twice; the save is what refuses it.
    pickEvent(2, 1, QString());
    save();
    // Here the later of the two rows is named.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("2行目でエントリーが重複しています。正しく設定してください。")});
    // The refusal stops the whole save, so the first, valid entry is not stored either.
    EXPECT_TRUE(storedEntries(10).isEmpty());
}

// An entry time refused in a real box (which takes the focus as it does for the
// operator): the cell keeps the time it held, the keys typed next go into it, no other
// cell of either grid changes, and the save stores the time the cell holds.
TEST_F(frmMasSensyuTest, ARefusedEntryTimeKeepsTheTimeTheCellHeldAndTheNextKeysGoIntoIt) {
    meet.addSwimmer({.number = 10, .name = QStringLiteral("十")});
    meet.addEntry({.swimmer = 10, .entryTime = QStringLiteral("   30.20")});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    // The click makes swimmer 10 the current row, which brings the stored entry into the entry
    // grid.
    clickInView(grid(), swimmercol::Name, 1);
    const QString held = entries().text(entrycol::Time, 1);
    ASSERT_EQ(held.trimmed(), QStringLiteral("30.20"));

    RealMsgBoxes real;
    // Types a time that must be refused and compares both grids cell by cell with their state
    // before. It ends with the editor open again and the refused text selected. An assertion that
    // fails in here ends only the lambda.
    auto refuse = [&](const QString& typed) {
        const std::vector<QStringList> swimmers = allCells(grid());
        const std::vector<QStringList> entered = allCells(entries());
        clickInView(entries(), entrycol::Time, 1);
        typeKeys(entries(), typed);
        QTest::keyClick(keyTarget(entries()), Qt::Key_Return);
        real.waitForAnswers(1);
        EXPECT_EQ(real.texts(), QStringList{QStringLiteral("入力範囲外です。")});
        EXPECT_EQ(allCells(grid()), swimmers);
        EXPECT_EQ(allCells(entries()), entered);
        EXPECT_EQ(entries().activeCol(), entrycol::Time);
        EXPECT_EQ(entries().activeRow(), 1);
        auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(typing, nullptr);
        EXPECT_TRUE(entries().isAncestorOf(typing));
        // The whole refused text is selected, so the next key replaces it and nothing has to be
        // deleted first.
        EXPECT_EQ(typing->selectedText(), typed);
        real.clear();
    };
    refuse(QStringLiteral("1:60.00"));
    // Typed without another click: the keys must reach the editor that the refusal opened again.
    typeKeys(entries(), QStringLiteral("29.9"));
    pressKey(entries(), Qt::Key_Return);
    EXPECT_EQ(entries().text(entrycol::Time, 1), QStringLiteral("   29.90"));
    EXPECT_TRUE(real.texts().isEmpty());

    // Refused again and dropped with Esc: the save stores the time the cell kept.
    refuse(QStringLiteral("99"));
    QTest::keyClick(keyTarget(entries()), Qt::Key_Escape);
    EXPECT_EQ(entries().text(entrycol::Time, 1), QStringLiteral("   29.90"));
    save();
    real.waitForAnswers(1);
    EXPECT_EQ(real.texts(), QStringList{kSaved});
    // The stored time is the 29.9 that was accepted, not the original 30.20 and not the refused
    // 99.
    EXPECT_EQ(storedEntries(10), QStringList{QStringLiteral("1|自由形| 100m|   29.90")});
}

// A click on another swimmer that ends a refused entry time goes nowhere: nothing is
// asked about leaving the row (the refused time changed nothing), the swimmer stays, and
// the operator's next keys land in the refused cell; Esc there gives back the time it
// held, and closing then asks nothing.
class frmMasSensyuClickAfterRefusal : public frmMasSensyuTest {
protected:
    void SetUp() override {
        frmMasSensyuTest::SetUp();
        // Three swimmers fill rows 1 to 3; only the first has an entry, so the entry grid would
        // visibly change if the click moved the row.
        for (int number : {101, 102, 103}) meet.addSwimmer({.number = number});
        meet.addEntry({.swimmer = 101, .stroke = QStringLiteral("平泳ぎ"), .distance = QStringLiteral("  50m"),
                       .entryTime = QStringLiteral("   30.10")});
        open();
        search(0, QStringLiteral("全て"), QStringLiteral("全て"));
        clickInView(grid(), swimmercol::Name, 1);
        ASSERT_EQ(entries().text(entrycol::Time, 1), QStringLiteral("   30.10"));
    }

    // Types into swimmer 101's entry time and clicks swimmer 103 without Enter.
    void refuseByAClickOnAnotherSwimmer() {
        clickInView(entries(), entrycol::Time, 1);
        typeKeys(entries(), QStringLiteral("abc"));
        // No Return comes before this click, so the click itself ends the edit and sets off the
        // check of the time.
        clickInView(grid(), swimmercol::Name, 3);
        real.waitForAnswers(1);
        EXPECT_EQ(real.texts(), QStringList{QStringLiteral("入力範囲外です。")});
        real.clear();
        EXPECT_EQ(grid().activeRow(), 1);
        EXPECT_EQ(entries().text(entrycol::Time, 1), QStringLiteral("   30.10"));
        // A refused time is no change. If it counted as one, the row question would be asked and
        // closing would ask too.
        EXPECT_FALSE(screen->GetEntryUPD());
        EXPECT_EQ(entries().activeCol(), entrycol::Time);
        EXPECT_EQ(entries().activeRow(), 1);
        auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(typing, nullptr);
        EXPECT_TRUE(entries().isAncestorOf(typing));
        EXPECT_EQ(typing->selectedText(), QStringLiteral("abc"));
    }

    // Being a member, it is constructed before SetUp runs, so it is in place for the whole of each
    // test.
    RealMsgBoxes real;
};

// After the refused click the operator simply types on: the new time replaces the refused text, is
// accepted without a box, and is saved for swimmer 101.
TEST_F(frmMasSensyuClickAfterRefusal, TheNextKeysLandInTheRefusedCell) {
    refuseByAClickOnAnotherSwimmer();
    typeKeys(entries(), QStringLiteral("29.99"));
    pressKey(entries(), Qt::Key_Return);
    real.waitForAnswers(0);
    EXPECT_EQ(entries().text(entrycol::Time, 1), QStringLiteral("   29.99"));
    EXPECT_TRUE(real.texts().isEmpty());
    EXPECT_EQ(grid().activeRow(), 1);
    save();
    real.waitForAnswers(1);
    EXPECT_EQ(real.texts(), QStringList{kSaved});
    EXPECT_EQ(storedEntries(101), QStringList{QStringLiteral("1|平泳ぎ|  50m|   29.99")});
}

// Escape must leave nothing behind: no open editor, no change flag and therefore no question when
// the screen closes.
TEST_F(frmMasSensyuClickAfterRefusal, EscapeGivesBackTheTimeAndClosingAsksNothing) {
    refuseByAClickOnAnotherSwimmer();
    QTest::keyClick(keyTarget(entries()), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(entries().isEditing());
    EXPECT_EQ(entries().text(entrycol::Time, 1), QStringLiteral("   30.10"));
    EXPECT_TRUE(host.close(screen));
    real.waitForAnswers(0);
    EXPECT_TRUE(real.texts().isEmpty());
    // Closing stored nothing new; the entry is as the fixture inserted it.
    EXPECT_EQ(storedEntries(101), QStringList{QStringLiteral("1|平泳ぎ|  50m|   30.10")});
}

// 生年月日 is a date cell: a text that is no date is refused, typed or pasted, and the
// row, the changed state and the stored birth date stay as they were (a typed one is
// there to correct, Esc drops it). Eight digits and a date of one-digit month and day
// are taken in the stored form, and the age follows.
TEST_F(frmMasSensyuTest, ABirthDateThatIsNoDateIsRefusedTypedOrPasted) {
    const QString forms = QStringLiteral("日付は「2026/08/01」「2026/8/1」「20260801」のいずれかの形で入力して下さい。");
    meet.addSwimmer({.number = 10, .name = QStringLiteral("十"), .extra = {{"生年月日", "2010/05/12"}}});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    ASSERT_EQ(grid().text(swimmercol::Birth, 1), QStringLiteral("2010/05/12"));
    // Taken before any edit, so that each refusal can be compared with the complete grid, the row
    // mark in column 0 included if it is part of the copy.
    const std::vector<QStringList> before = allCells(grid());
    // One text is no date at all; the other has the right form but names a day February does not
    // have.
    for (const QString typed : {QStringLiteral("abc"), QStringLiteral("2011/02/30")}) {
        SCOPED_TRACE(typed.toStdString());
        boxes.clear();
        typeInto(grid(), swimmercol::Birth, 1, typed);
        EXPECT_EQ(boxes.prompts(), QStringList{forms});
        ASSERT_TRUE(grid().isEditing());
        EXPECT_EQ(grid().editText(), typed);
        // Escape is needed before the grids are compared, and it also leaves the cell closed for
        // the paste that follows.
        pressKey(grid(), Qt::Key_Escape);
        EXPECT_EQ(allCells(grid()), before);
        EXPECT_FALSE(screen->GetUPD());

        boxes.clear();
        QApplication::clipboard()->setText(typed);
        clickInView(grid(), swimmercol::Birth, 1);
        // A paste has no editor to return to, so its message adds a line with the column and the
        // refused text.
        host.editMenu->mnuEditPaste()->trigger();
        EXPECT_EQ(boxes.prompts(), QStringList{forms + QStringLiteral("\r\n生年月日「") + typed + QStringLiteral("」")});
        EXPECT_EQ(allCells(grid()), before);
        EXPECT_FALSE(screen->GetUPD());
    }
    // Nothing was accepted so far, so this save must leave the stored date alone. Its message is
    // cleared before the next part.
    save();
    EXPECT_EQ(stored(10, QStringLiteral("生年月日")).toString(), QStringLiteral("2010/05/12"));

    boxes.clear();
    typeInto(grid(), swimmercol::Birth, 1, QStringLiteral("20120502"));
    EXPECT_EQ(grid().text(swimmercol::Birth, 1), QStringLiteral("2012/05/02"));
    // Born on 2012/05/02, the swimmer is 11 on 2024/04/01, a month before turning 12. The pasted
    // 2011/5/2 below gives 12 in the same way.
    EXPECT_EQ(grid().text(swimmercol::Age, 1), QStringLiteral("11"));
    QApplication::clipboard()->setText(QStringLiteral("2011/5/2"));
    clickInView(grid(), swimmercol::Birth, 1);
    host.editMenu->mnuEditPaste()->trigger();
    // Month and day are padded to two digits, so the cell and the database hold one form whatever
    // was entered.
    EXPECT_EQ(grid().text(swimmercol::Birth, 1), QStringLiteral("2011/05/02"));
    EXPECT_EQ(grid().text(swimmercol::Age, 1), QStringLiteral("12"));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(10, QStringLiteral("生年月日")).toString(), QStringLiteral("2011/05/02"));
}

// A search code longer than its 20 bytes is cut with a message and kept cut: Tab does
// not leave the cell, and the save stores the cut code.
TEST_F(frmMasSensyuTest, ASearchCodeTooLongIsKeptCutAndTheCellStaysActive) {
    meet.addSwimmer({.number = 10});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    RealMsgBoxes real;
    clickInView(grid(), swimmercol::SearchCode, 1);
    // One letter more than the cell takes: the U is cut and A to T remain.
    typeKeys(grid(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));  // 21 bytes
    QTest::keyClick(keyTarget(grid()), Qt::Key_Tab);
    real.waitForAnswers(1);
    EXPECT_EQ(real.texts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(grid().text(swimmercol::SearchCode, 1), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    // Tab would normally move on. Staying in the cell lets the operator see what was cut.
    EXPECT_EQ(grid().activeCol(), swimmercol::SearchCode);
    EXPECT_EQ(grid().activeRow(), 1);
    EXPECT_TRUE(grid().containsFocus());
    real.clear();
    save();
    real.waitForAnswers(1);
    EXPECT_EQ(real.texts(), QStringList{kSaved});
    // Trimmed, so that the comparison does not depend on any padding of the stored code.
    EXPECT_EQ(stored(10, QStringLiteral("検索コード")).toString().trimmed(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
}

// Lets a second terminal hold first the swimmer mark and then the entry mark, and saves each time
// from the first. A refused save must name the data concerned, keep the edit and store nothing;
// once both marks are free, the same edit is saved.
TEST_F(frmMasSensyuTest, WriteMarksHeldByAnotherTerminal) {
    meet.addSwimmer({.number = 10});
    Workspace ws2;
    Database db2 = meet.openSecondTerminal(ws2);
    // Switches the program between terminals by replacing the global workspace, the database and
    // the source of the mark holder. Both terminals run in this one process and share its process
    // id, so the host key is what tells them apart.
    auto asTerminal = [&](const QString& host, Workspace& ws, Database& db) {
        gwsMain = ws;
        gdbMain = db;
        setWriteMarkHolderSource([host] {
            WriteMarkHolder h;
            h.hostKey = writeMarkHostKey(host);
            h.pid = QCoreApplication::applicationPid();
            return h;
        });
    };
    // Copies of the first terminal's handles, kept to switch back, since asTerminal overwrites the
    // globals.
    Workspace ws1 = gwsMain;
    Database db1 = gdbMain;
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    typeInto(grid(), swimmercol::Name, 1, QStringLiteral("新"));
    // 1020 marks the swimmer data and 1009 the entry data, as the words chosen below show. The
    // second round is the one in which the save already holds a mark when it is refused.
    for (qint16 mark : {qint16(1020), qint16(1009)}) {
        asTerminal(QStringLiteral("terminal2"), ws2, db2);
        // The mark is taken with true and given back with false, each time as terminal2, so that
        // it belongs to the right holder.
        ASSERT_TRUE(DBWrite_Check(mark, true));
        asTerminal(QStringLiteral("terminal1"), ws1, db1);
        boxes.clear();
        save();
        const QString word = mark == 1020 ? QStringLiteral("選手データ") : QStringLiteral("エントリーデータ");
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("他の処理で") + word +
                                               QStringLiteral("の登録中です。\r\nこの登録処理は中断します。ご確認ください。")});
        EXPECT_TRUE(screen->GetUPD());
        EXPECT_NE(stored(10, QStringLiteral("氏名")).toString(), QStringLiteral("新"));
        asTerminal(QStringLiteral("terminal2"), ws2, db2);
        ASSERT_TRUE(DBWrite_Check(mark, false));
        asTerminal(QStringLiteral("terminal1"), ws1, db1);
    }
    // The swimmer mark taken before the refused entry mark was released.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE 番号 = 1020 AND フラグ <> 0")).toInt(), 0);
    boxes.clear();
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    // Read through the second connection, which shows that the save was committed and not just
    // visible to the terminal that wrote it.
    EXPECT_EQ(scalarOf(db2, QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 10")).toString(),
              QStringLiteral("新"));
}

// A refused entry mark is told once the swimmer mark taken before it is let go again:
// while the box is open, this terminal holds no mark.
TEST_F(frmMasSensyuTest, ARefusedEntryMarkIsToldWithTheSwimmerMarkLetGo) {
    meet.addSwimmer({.number = 10});
    Workspace ws2;
    Database db2 = meet.openSecondTerminal(ws2);
    Workspace ws1 = gwsMain;
    Database db1 = gdbMain;
    auto asTerminal = [&](const QString& host, Workspace& ws, Database& db) {
        gwsMain = ws;
        gdbMain = db;
        setWriteMarkHolderSource([host] {
            WriteMarkHolder h;
            h.hostKey = writeMarkHostKey(host);
            h.pid = QCoreApplication::applicationPid();
            return h;
        });
    };
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    typeInto(grid(), swimmercol::Name, 1, QStringLiteral("新"));
    asTerminal(QStringLiteral("terminal2"), ws2, db2);
    ASSERT_TRUE(DBWrite_Check(1009, true));
    asTerminal(QStringLiteral("terminal1"), ws1, db1);
    // Starts at -1, so the expected 0 can only come from the callback, that is, from a box that
    // was really shown.
    int swimmerMarksHeld = -1;
    // The count is taken while the box is open. A check after save() could not tell whether the
    // mark was released before or after the message.
    boxes.whileShown([&](const MsgBoxRequest&) {
        swimmerMarksHeld = meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE 番号 = 1020 AND フラグ <> 0")).toInt();
    });
    boxes.clear();
    save();
    // The callback refers to a local variable, so it is removed as soon as the save is over.
    boxes.whileShown({});
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("他の処理でエントリーデータの登録中です。\r\n"
                                                          "この登録処理は中断します。ご確認ください。")});
    EXPECT_EQ(swimmerMarksHeld, 0);
    asTerminal(QStringLiteral("terminal2"), ws2, db2);
    ASSERT_TRUE(DBWrite_Check(1009, false));
    asTerminal(QStringLiteral("terminal1"), ws1, db1);
    db2.Close();
}

// The opposite direction to the first test: one typed code fills the other cells. 120010505127
// splits into club 12001, birth date 050512 and a final 7.
TEST_F(frmMasSensyuTest, FederationCodeTypedByHandIsSplit) {
    open();
    typeInto(grid(), swimmercol::FedCode, 1, QStringLiteral("120010505127"));
    EXPECT_EQ(grid().text(swimmercol::Club, 1), QStringLiteral("12001"));
    // The member association comes from the first two digits, 12.
    EXPECT_EQ(grid().text(swimmercol::Member, 1), QStringLiteral("12:千葉"));
    EXPECT_EQ(grid().text(swimmercol::Birth, 1), QStringLiteral("2005/05/12"));
    // The swimmer turns 19 in May 2024 and is therefore 18 on the reference date.
    EXPECT_EQ(grid().text(swimmercol::Age, 1), QStringLiteral("18"));
    // A new row would show 1:男子 by default, so 2:女子 can only have been read from the code.
    EXPECT_EQ(grid().text(swimmercol::Sex, 1), QStringLiteral("2:女子"));
    // A 4-character club leaves the code as it is; the age still follows.
    typeInto(grid(), swimmercol::Club, 1, QStringLiteral("1300"));
    EXPECT_EQ(grid().text(swimmercol::FedCode, 1), QStringLiteral("120010505127"));
}

// Checks what the catalog records for each screen, namely whether one window or several are
// allowed. No screen is opened here.
TEST(SwimmerScreens, TheSwimmerScreensOpenOnceOrAsNewWindows) {
    ScopedProgramState state;
    registerSwimmerScreens();
    const std::pair<const char*, ScreenKind> kinds[] = {{"frmMasSensyu", ScreenKind::Single},
                                                        {"frmMasSensyuKo", ScreenKind::Single},
                                                        {"frmEntryCheck", ScreenKind::Single},
                                                        {"frmEntryTeam", ScreenKind::Single},
                                                        {"frmKSetEntryList", ScreenKind::Multiple}};
    // A missing entry ends the test at once, because the kind is read through the pointer on the
    // next line.
    for (const auto& [name, kind] : kinds) {
        const ScreenEntry* entry = ScreenCatalog::screen(QString::fromUtf8(name));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->kind, kind) << name;
    }
}

// Checks the order of the rows in both directions, and that each row moves as a whole with its
// number, name and mark.
TEST_F(frmMasSensyuTest, AClickOnTheKanaHeaderSortsHundredsOfSwimmersBothWays) {
    // The index (n * 7) % 6 equals n % 6, so the six readings, one of them empty, are dealt out in
    // turn and each is shared by 50 of the 300 swimmers. That gives plenty of equal readings to
    // check the order within a group.
    const QStringList readings{QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"), QStringLiteral("ｱｵｷ ﾊﾅｺ"), QStringLiteral("ｶﾄｳ ｼﾞﾛｳ"),
                               QStringLiteral("ﾜﾀﾅﾍﾞ ｹﾝ"), QStringLiteral("ｻﾄｳ ﾕｲ"), QString()};
    for (int n = 1; n <= 300; ++n)
        meet.addSwimmer({.number = n, .name = QStringLiteral("選手%1").arg(n), .kana = readings[(n * 7) % readings.size()]});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    ASSERT_EQ(grid().dataRowCount(), 300);
    typeInto(grid(), swimmercol::Name, 5, QStringLiteral("改名"));  // an unsaved edit moves with its row
    // The first click on the header sorts upwards and the second click on the same header turns
    // the order round.
    for (const bool ascending : {true, false}) {
        clickColHeader(grid(), swimmercol::Kana);
        ASSERT_EQ(grid().dataRowCount(), 300);
        // Compares each row with the next, so the loop stops at 299.
        for (int r = 1; r < 300; ++r) {
            const QString a = grid().text(swimmercol::Kana, r), b = grid().text(swimmercol::Kana, r + 1);
            EXPECT_TRUE(ascending ? a <= b : a >= b) << r << ": " << a.toStdString() << " / " << b.toStdString();
            // Equal readings keep the number order they were listed in.
            if (a == b) EXPECT_LT(grid().rowItemData(r), grid().rowItemData(r + 1));
        }
        for (int r = 1; r <= 300; ++r) {
            // The item data tells which swimmer a row is, independently of the cells, so a cell
            // left behind by the sort would be noticed.
            const int number = grid().rowItemData(r);
            EXPECT_EQ(grid().text(swimmercol::Number, r), QString::number(number));
            EXPECT_EQ(grid().text(swimmercol::Name, r), number == 5 ? QStringLiteral("改名") : QStringLiteral("選手%1").arg(number));
            // The mark has to travel with swimmer 5, since it shows which row still has to be
            // saved.
            EXPECT_EQ(grid().text(0, r), number == 5 ? QStringLiteral("*") : QString());
        }
    }
    // The sort is no edit: the one edit is what the save writes.
    boxes.clear();
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(5, QStringLiteral("氏名")).toString(), QStringLiteral("改名"));
    // A swimmer who was next to the edited one before the sort keeps the stored name, so the edit
    // was not written to the wrong number.
    EXPECT_EQ(stored(6, QStringLiteral("氏名")).toString(), QStringLiteral("選手6"));
}

// Numbers are given out with the typed ones in mind. After swimmer 10 the next free number is 11,
// but row 3 has claimed it, so row 2 receives 12 even though it stands first.
TEST_F(frmMasSensyuTest, ANewRowWithoutANumberTakesOneNoOtherRowHolds) {
    meet.addSwimmer({.number = 10, .name = QStringLiteral("十")});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    // A row left without a number above a row typed with the next free number.
    typeSwimmer(2, QStringLiteral("あ"), QStringLiteral("亜"), QStringLiteral("1:男子"));
    typeInto(grid(), swimmercol::Number, 3, QStringLiteral("11"));
    typeSwimmer(3, QStringLiteral("い"), QStringLiteral("伊"), QStringLiteral("2:女子"));
    boxes.clear();
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(stored(11, QStringLiteral("氏名")).toString(), QStringLiteral("伊"));
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("亜"));
    // The rows keep their places after the save and are not put into number order.
    EXPECT_EQ(numbers(), (QStringList{"10", "12", "11"}));
}

// Covers a number that is free when the save checks it and taken when it is written. The whole
// save has to be undone, including the row that was already inserted.
TEST_F(frmMasSensyuTest, ANumberAnotherWriterStoresDuringTheSaveIsRefusedNamingTheRow) {
    meet.addSwimmer({.number = 10, .name = QStringLiteral("十")});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    typeSwimmer(2, QStringLiteral("あ"), QStringLiteral("亜"), QStringLiteral("1:男子"));
    // With 10 stored and 12 typed here, row 2 is left to receive 11. That insert fires the trigger
    // below, which stores a foreign swimmer 12 just before row 3 is written.
    typeInto(grid(), swimmercol::Number, 3, QStringLiteral("12"));
    typeSwimmer(3, QStringLiteral("い"), QStringLiteral("伊"), QStringLiteral("2:女子"));
    // Another writer stores swimmer 12 while this save is writing (after the checks).
    meet.exec(QStringLiteral("CREATE TEMP TRIGGER other_writer AFTER INSERT ON 選手マスター WHEN NEW.選手番号 = 11 "
                             "BEGIN INSERT INTO 選手マスター (選手番号, 氏名) VALUES (12, 'よそ'); END"));
    boxes.clear();
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("登録番号12の選手は既に登録されています。正しく設定してください。")});
    EXPECT_EQ(grid().activeCol(), swimmercol::Number);
    // The cursor goes to the row whose number clashed, not to the row that was being written when
    // the other one appeared.
    EXPECT_EQ(grid().activeRow(), 3);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 選手マスター")).toInt(), 1);  // rolled back whole
    EXPECT_EQ(grid().text(swimmercol::Number, 2), QString());  // the number given by the failed save is taken back
    EXPECT_TRUE(screen->GetUPD());
    // The marks are given back even though the save failed, so other terminals are not kept
    // waiting.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt(), 0);
}

// ---------------------------------------------------------------- another terminal

namespace {

// Builds the exact text of the question asked before another terminal's change is written over.
// The names part lists the rows, with their cells where there are any, separated by 、 when there
// are several.
QString writeOverQuestion(const QString& names) {
    return QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") + names +
           QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
}

// Swimmers 10, 11 and 12, each with one entry, listed in rows 1 to 3; the other
// terminal writes through its own connection to the same meet file.
class frmMasSensyuTwoTerminals : public frmMasSensyuTest {
protected:
    void SetUp() override {
        frmMasSensyuTest::SetUp();
        for (int n : {10, 11, 12})
            meet.addSwimmer({.number = n, .name = QStringLiteral("選手%1").arg(n),
                             .extra = {{"検索コード", "S"}, {"登録団体", "13001"}}})
                .addEntry({.swimmer = n, .entryTime = QStringLiteral(" 1:02.34")});
        db2 = meet.openSecondTerminal(ws2);
        open();
        // This search is the moment of loading. Whatever the other terminal writes afterwards
        // counts as a change made meanwhile.
        search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    }
    void TearDown() override {
        // A transaction left open by a failed test could still hold a lock, so it is undone before
        // the base class closes the screen.
        if (ws2.transactionLevel() > 0) ws2.Rollback();
        frmMasSensyuTest::TearDown();
        db2.Close();
    }
    // Writes directly on the second connection and takes no write mark, so the screen can notice
    // the change only by comparing the data.
    void other(const QString& sql) { db2.Execute(sql); }
    // Counts the marks that are set at this moment, whichever terminal holds them.
    int heldMarks() { return meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt(); }

    Workspace ws2;
    Database db2;
};

}  // namespace

// Both terminals changed the same cell, the name of swimmer 11, so the operator has to decide. No
// leaves the database as it is, and Yes stores this screen's name.
TEST_F(frmMasSensyuTwoTerminals, ACellAnotherTerminalChangedMeanwhileIsAskedAboutNamingRowAndCell) {
    typeInto(grid(), swimmercol::Name, 2, QStringLiteral("こちら"));
    other(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'あちら' WHERE 選手番号 = 11"));
    boxes.clear();
    boxes.answer(vbNo);
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{writeOverQuestion(QStringLiteral("2行目 氏名"))});
    EXPECT_EQ(stored(11, QStringLiteral("氏名")).toString(), QStringLiteral("あちら"));
    EXPECT_EQ(grid().text(swimmercol::Name, 2), QStringLiteral("こちら"));  // the edit stays on the screen
    // After No the cursor stands on the cell the question named.
    EXPECT_EQ(grid().activeRow(), 2);
    EXPECT_EQ(grid().activeCol(), swimmercol::Name);
    EXPECT_TRUE(screen->GetUPD());
    EXPECT_EQ(heldMarks(), 0);  // asked with the marks given back
    // Yes writes over it; saved once, the next save asks nothing.
    boxes.clear();
    boxes.answer(vbYes);
    save();
    EXPECT_EQ(boxes.prompts(), (QStringList{writeOverQuestion(QStringLiteral("2行目 氏名")), kSaved}));
    EXPECT_EQ(stored(11, QStringLiteral("氏名")).toString(), QStringLiteral("こちら"));
    // The save on Yes also renewed what the screen compares with; against the old values this
    // third name would be questioned again.
    typeInto(grid(), swimmercol::Name, 2, QStringLiteral("三度目"));
    boxes.clear();
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(scalarOf(db2, QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 11")).toString(),
              QStringLiteral("三度目"));
}

// Only cells edited on both sides are a conflict. Here the two terminals changed different cells
// of the same swimmers, so the save writes just its own cells and asks nothing.
TEST_F(frmMasSensyuTwoTerminals, CellsTheOperatorLeftAloneKeepWhatAnotherTerminalStoredMeanwhile) {
    typeInto(grid(), swimmercol::Name, 2, QStringLiteral("こちら"));
    // Row 3 is edited in the reading while the other terminal changes the name, so the stored row
    // ends up with one cell from each.
    typeInto(grid(), swimmercol::Kana, 3, QStringLiteral("ｺﾁﾗ"));
    other(QStringLiteral("UPDATE 選手マスター SET 検索コード = 'OTHER', 登録団体 = '12001', 性別 = 2 WHERE 選手番号 = 11"));
    other(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'あちら' WHERE 選手番号 = 12"));
    // Swimmer 10 is deleted on both terminals: nothing to ask about.
    clickRowHeader(grid(), 1);
    host.editMenu->mnuEditDelete_Click();
    other(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 10"));
    boxes.clear();
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    // The other terminal deleted only the swimmer, so the entry is removed by this save.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 10")).toInt(), 0);
    EXPECT_EQ(stored(11, QStringLiteral("氏名")).toString(), QStringLiteral("こちら"));
    EXPECT_EQ(stored(11, QStringLiteral("検索コード")).toString(), QStringLiteral("OTHER"));
    EXPECT_EQ(stored(11, QStringLiteral("登録団体")).toString(), QStringLiteral("12001"));
    EXPECT_EQ(stored(11, QStringLiteral("性別")).toInt(), 2);
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("あちら"));
    EXPECT_EQ(stored(12, QStringLiteral("カナ")).toString(), QStringLiteral("ｺﾁﾗ"));
    // The rows written show what is stored now.
    EXPECT_EQ(numbers(), (QStringList{"11", "12"}));
    // With swimmer 10 deleted, swimmer 11 has moved up to row 1 and swimmer 12 to row 2.
    EXPECT_EQ(grid().text(swimmercol::SearchCode, 1), QStringLiteral("OTHER"));
    EXPECT_EQ(grid().text(swimmercol::Sex, 1), QStringLiteral("2:女子"));
    EXPECT_EQ(grid().text(swimmercol::Name, 2), QStringLiteral("あちら"));
    EXPECT_EQ(grid().text(0, 1), QString());
    EXPECT_FALSE(screen->GetUPD());
}

// An edited row that no longer exists is a conflict too. It is named as deleted instead of by a
// cell, and Yes inserts the swimmer again.
TEST_F(frmMasSensyuTwoTerminals, ARowAnotherTerminalDeletedIsAskedAboutAndStoredAgainOnYes) {
    typeInto(grid(), swimmercol::Name, 2, QStringLiteral("こちら"));
    other(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 11"));
    other(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = 11"));
    boxes.clear();
    boxes.answer(vbNo);
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{writeOverQuestion(QStringLiteral("2行目（削除されています）"))});
    // No must not bring the swimmer back.
    EXPECT_TRUE(stored(11, QStringLiteral("氏名")).isNull());
    boxes.clear();
    boxes.answer(vbYes);
    save();
    EXPECT_EQ(boxes.prompts().last(), kSaved);
    EXPECT_EQ(stored(11, QStringLiteral("氏名")).toString(), QStringLiteral("こちら"));
    EXPECT_EQ(stored(11, QStringLiteral("検索コード")).toString(), QStringLiteral("S"));  // stored again whole
}

// The conflict lies in an entry, and the same question must appear on both ways to save it: F5,
// and the row save offered when the operator moves to another swimmer.
TEST_F(frmMasSensyuTwoTerminals, EntriesAnotherTerminalChangedAreAskedAboutOnSaveAndOnLeavingTheRow) {
    // An entry is named by its stroke and distance, with the column concerned in brackets.
    const QString question = writeOverQuestion(QStringLiteral("1行目 ｴﾝﾄﾘｰ 自由形 100m（ｴﾝﾄﾘｰﾀｲﾑ）"));
    ASSERT_EQ(column(entries(), entrycol::Time).value(0), QStringLiteral(" 1:02.34"));
    typeInto(entries(), entrycol::Time, 1, QStringLiteral("58.00"));
    other(QStringLiteral("UPDATE エントリー SET エントリータイム = ' 0:59.99' WHERE 選手番号 = 10"));
    boxes.clear();
    boxes.answer(vbNo);
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(storedEntries(10), QStringList{QStringLiteral("1|自由形| 100m| 0:59.99")});
    // The typed time is still unsaved, which is why the move to another row below asks again.
    EXPECT_TRUE(screen->GetEntryUPD());
    // Leaving the row offers the row save, which asks the same; No keeps the row.
    boxes.clear();
    boxes.answer(vbYes);
    // The answers are used in the order they are queued: Yes to saving the row, then No to writing
    // over the other terminal's time.
    boxes.answer(vbNo);
    clickInView(grid(), swimmercol::Name, 2);
    EXPECT_EQ(boxes.prompts(),
              (QStringList{QStringLiteral("ｴﾝﾄﾘｰ情報が修正されています。選手情報とｴﾝﾄﾘｰを更新してもよろしいですか？"), question}));
    EXPECT_EQ(grid().activeRow(), 1);
    EXPECT_EQ(storedEntries(10), QStringList{QStringLiteral("1|自由形| 100m| 0:59.99")});
    // Yes to both: written over, and the move goes on.
    boxes.clear();
    boxes.answer(vbYes);
    boxes.answer(vbYes);
    clickInView(grid(), swimmercol::Name, 2);
    // The row save shows no message of its own, so the two questions are all there is.
    EXPECT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(grid().activeRow(), 2);
    EXPECT_EQ(storedEntries(10), QStringList{QStringLiteral("1|自由形| 100m|   58.00")});
}

// After a save the entry grid shows the entries as stored now: the next save compares
// with what it shows, and keeps the time the other terminal stored meanwhile.
TEST_F(frmMasSensyuTwoTerminals, AfterASaveTheEntriesShowWhatIsStoredAndTheNextSaveKeepsTheOtherTerminalsTime) {
    // Turns on a check cell in entry row 1 and makes sure that it changed.
    auto tick = [&](int col) {
        const QString before = entries().text(col, 1);
        clickInView(entries(), col, 1);
        // Space is pressed only if the click has not changed the cell already; pressing it
        // regardless could switch the cell back.
        if (entries().text(col, 1) == before) QTest::keyClick(entries().view(), Qt::Key_Space);
        ASSERT_NE(entries().text(col, 1), before);
    };
    other(QStringLiteral("UPDATE エントリー SET エントリータイム = ' 0:59.99' WHERE 選手番号 = 10"));
    tick(entrycol::Withdrawn);
    boxes.clear();
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    // The time was changed elsewhere and never touched here, so the save keeps it and the grid now
    // shows it.
    EXPECT_EQ(entries().text(entrycol::Time, 1), QStringLiteral(" 0:59.99"));
    EXPECT_EQ(entries().text(entrycol::Withdrawn, 1), QStringLiteral("1"));
    // A second edit of the same entry. If the screen still compared with the time loaded at first,
    // this save would ask, or would write the old time back.
    tick(entrycol::Open);
    boxes.clear();
    save();
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(storedEntries(10), QStringList{QStringLiteral("1|自由形| 100m| 0:59.99")});
    // Both flags are joined into one text, so 11 means that each of the two saves kept its own
    // flag.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 不参加 || オープン FROM エントリー WHERE 選手番号 = 10")).toString(),
              QStringLiteral("11"));
}

// A deletion is compared with what was loaded just as an edit is, and it covers the swimmer's
// entries as well. The three swimmers stand for the three cases: row changed, entry changed,
// nothing changed.
TEST_F(frmMasSensyuTwoTerminals, DeletingASwimmerAnotherTerminalChangedMeanwhileIsAskedAbout) {
    // Swimmer 12 was renamed elsewhere after the search; swimmer 11's entry changes
    // after its row was deleted here; swimmer 10, deleted here, is left alone there.
    other(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'あちら' WHERE 選手番号 = 12"));
    // Deleted from the bottom up, so that the row numbers still to come stay valid.
    for (int row : {3, 2, 1}) {
        clickRowHeader(grid(), row);
        host.editMenu->mnuEditDelete_Click();
    }
    other(QStringLiteral("UPDATE エントリー SET エントリータイム = ' 0:59.99' WHERE 選手番号 = 11"));
    boxes.clear();
    boxes.answer(vbNo);
    save();
    // The rows are named by the places they had before the deletion, with the name as loaded:
    // swimmer 12 appears as 選手12 although it is stored as あちら by now. Swimmer 10 is not mentioned.
    EXPECT_EQ(boxes.prompts(), QStringList{writeOverQuestion(QStringLiteral("2行目（削除した選手 11 選手11）、"
                                                                            "3行目（削除した選手 12 選手12）"))});
    // No stops the whole save, so even swimmer 10, about whom nothing was asked, is still stored.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 選手マスター")).toInt(), 3);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー")).toInt(), 3);
    boxes.clear();
    boxes.answer(vbYes);
    save();
    EXPECT_EQ(boxes.prompts().last(), kSaved);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 選手マスター")).toInt(), 0);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー")).toInt(), 0);
}

// The question may stay open for a long time, so other terminals must be able to write meanwhile.
// The price is that the data has to be compared again after the answer, and a new change leads to
// a new question.
TEST_F(frmMasSensyuTwoTerminals, TheQuestionHoldsNoLockAndAChangeWhileItIsOpenIsAskedAgain) {
    typeInto(grid(), swimmercol::Name, 2, QStringLiteral("こちら"));
    other(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'あちら' WHERE 選手番号 = 11"));
    int otherWrites = 0;
    QStringList prompts;
    {
        // While the first question is open the other terminal saves twice: a swimmer
        // this screen leaves alone, and once more the one being asked about.
        AnswerYesWhile answers([&](const QString& prompt) {
            // Writes only during the first question. Without the counter each question would bring
            // a fresh change and with it another question, so the save would never finish.
            if (prompt == kSaved || otherWrites > 0) return;
            other(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'そちら' WHERE 選手番号 = 12"));
            other(QStringLiteral("UPDATE 選手マスター SET 氏名 = 'もう一度' WHERE 選手番号 = 11"));
            ++otherWrites;
        });
        save();
        // Copied before the block ends, since the object that collected the prompts goes with it.
        prompts = answers.prompts;
    }
    const QString question = writeOverQuestion(QStringLiteral("2行目 氏名"));
    // The first Yes covered あちら only. The name had become もう一度 by then, so it is asked about once
    // more before anything is written over.
    EXPECT_EQ(prompts, (QStringList{question, question, kSaved}));
    EXPECT_EQ(stored(11, QStringLiteral("氏名")).toString(), QStringLiteral("こちら"));
    // Swimmer 12 was not edited on this screen, so the save must not put the loaded name back.
    EXPECT_EQ(stored(12, QStringLiteral("氏名")).toString(), QStringLiteral("そちら"));
}

namespace {

// Every stored column of a swimmer, as text.
QStringList swimmerRow(int number) {
    QStringList out;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"), {number},
                                         dbOpenSnapshot);
    // A swimmer who is not stored gives an empty list, since the end of the records is checked
    // before any field is read.
    for (int i = 0; !rs.Eof() && i < rs.FieldCount(); ++i) out << rs.Fields(i).Value().toString();
    return out;
}

}  // namespace

// A name or reading stored longer than its cell lets one type (an import's, an older
// meet's), opened by a double click and committed untouched (by Enter, or by F5),
// changes nothing: shown whole, the editor closes on Enter, no change is counted and the
// row stays as stored.
TEST_F(frmMasSensyuTest, AStoredTextLongerThanItsCellIsKeptWhenCommittedUntouched) {
    using namespace swimmercol;
    const QString longName = QStringLiteral("江東区水泳連盟").repeated(5);  // 35 characters, 70 bytes
    meet.addSwimmer({.number = 10,
                     .name = longName,
                     .kana = QStringLiteral("コウトウクスイエイレンメイ"),  // 13 characters, 26 bytes
                     .affiliation = QStringLiteral("江東区水泳連盟スイミングクラブ１"),  // 16 characters, 32 bytes
                     .extra = {{"所属名称１カナ", QStringLiteral("コウトウクスイエイ")},  // 18 bytes
                               {"所属２", 2}, {"所属名称２", QStringLiteral("江東区水泳連盟Ａ")},  // 16 bytes
                               {"所属名称２カナ", QStringLiteral("コウトウクスイエイ")}}});
    open();
    search(0, QStringLiteral("全て"), QStringLiteral("全て"));
    ASSERT_EQ(grid().rowItemData(1), 10);
    // The complete stored row is kept as text, so that a cut in any column would show, including
    // those not opened below.
    const QStringList before = swimmerRow(10);
    struct Case {
        int col;
        QString stored;
    };
    const Case cases[] = {
        {Name, longName},                                               // 60 bytes
        {Kana, QStringLiteral("コウトウクスイエイレンメイ")},            // 30 bytes
        {AffName1, QStringLiteral("江東区水泳連盟スイミングクラブ１")},  // 32 bytes
        {AffKana1, QStringLiteral("コウトウクスイエイ")},                // 16 bytes
        {AffName2, QStringLiteral("江東区水泳連盟Ａ")},                  // 16 bytes
        {AffKana2, QStringLiteral("コウトウクスイエイ")},                // 16 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(grid().text(c.col, 0).toStdString());
        ASSERT_EQ(grid().text(c.col, 1), c.stored);  // shown whole
        // The double click does not go through clickInView, so the cell is scrolled into view
        // here.
        grid().showCell(c.col, 1);
        QApplication::processEvents();
        doubleClickCell(grid(), c.col, 1);
        ASSERT_TRUE(grid().isEditing());
        // The editor has to hold the whole text. If it were cut on opening, closing it would
        // already count as a change.
        EXPECT_EQ(grid().editText(), c.stored);
        pressKey(grid(), Qt::Key_Return);  // (F2 searches on this screen)
        EXPECT_FALSE(grid().isEditing());
        EXPECT_EQ(grid().text(c.col, 1), c.stored);
    }
    boxes.clear();
    // The other way to commit: the editor is left open and F5 ends it as part of the save.
    doubleClickCell(grid(), AffKana2, 1);
    ASSERT_TRUE(grid().isEditing());
    save();
    EXPECT_FALSE(screen->GetUPD());
    EXPECT_NE(grid().text(0, 1), QStringLiteral("*"));
    EXPECT_EQ(swimmerRow(10), before);
    // The save may announce itself or stay silent; what it must not do is refuse the long text.
    for (const QString& prompt : boxes.prompts()) EXPECT_EQ(prompt, kSaved);
}

// A name typed longer than 氏名 takes: the cell takes the first 30 full-width characters
// (60 bytes), and says of each further key that it is not taken.
TEST_F(frmMasSensyuTest, ANameTypedPastItsCellIsToldForEachKeyNotTaken) {
    open();
    QString name;
    // Forty consecutive characters starting at あ, all different, so that the final comparison
    // shows which ones were kept and not just how many.
    for (int i = 0; i < 40; ++i) name += QChar(u'あ' + i);
    clickInView(grid(), swimmercol::Name, 1);
    boxes.clear();
    typeKeys(grid(), name);
    // Of the 40 keys the first 30 fit, and each of the other 10 brings a message of its own.
    EXPECT_EQ(boxes.prompts(), QStringList(10, QStringLiteral("入力範囲外です。")));
    EXPECT_EQ(boxes.last().title, QStringLiteral("文字入力チェック"));
    pressKey(grid(), Qt::Key_Return);
    EXPECT_EQ(grid().text(swimmercol::Name, 1), name.left(30));
}
