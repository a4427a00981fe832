// The entry list of one event in the main window, opened from the programme list's
// F1 button and its menu item: the event's entries in entry-time order with their
// flags, the save of the changed flags only (also against a second terminal on the
// same meet file), the question before closing with unsaved changes, and the rounds
// that list nothing.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "ScreenTexts.h"
#include "competition/CompetitionMainWindow.h"
#include "competition/frmKSetGame.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ScreenHost.h"
#include "swimmers/SwimmerScreens.h"
#include "shell/frmMain.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "swimmers/frmKSetEntryList.h"

using namespace gridtest;

namespace {

const QString kSaved = QStringLiteral("設定内容を保存しました");
const QString kUnsaved = QStringLiteral("内容が変更されています。保存しますか？");
const QString kChooseEvent = QStringLiteral("ｴﾝﾄﾘｰ一覧を表示するﾌﾟﾛｸﾞﾗﾑを選択してください。");

enum : int { kHeats = 0, kFinal = 1, kRelay = 2 };  // programme list rows

// The meet of the tests: three events of one class, swimmers and teams entered.
class EntryListMeet : public ::testing::Test {
protected:
    EntryListMeet() {
        meet.setting(QStringLiteral("クラス分け"), true).addClass({.number = 1, .name = QStringLiteral("一般")});
        meet.addEvent({.uid = 1, .eventNumber = 1, .sex = 1, .round = QStringLiteral("予選"), .classNo = 1})
            .addEvent({.uid = 2, .eventNumber = 2, .sex = 1, .round = QStringLiteral("決勝"), .classNo = 1})
            .addEvent({.uid = 3, .eventNumber = 3, .sex = 3, .stroke = QStringLiteral("リレー"),
                       .distance = QStringLiteral(" 200m"), .round = QStringLiteral("タイム決勝"), .classNo = 1});
        for (int n = 1; n <= 6; ++n) meet.addSwimmer({.number = n, .sex = n == 6 ? 2 : 1, .name = QStringLiteral("選手%1").arg(n)});
        entry(1, " 1:02.00");
        entry(2, "   59.5#", true);  // withdrawn; "#" shown as 0
        entry(3, "99:99.99", false, true);
        entry(4, "   58.00");
        entry(5, " 1:00.00", false, false, 2);  // another class
        entry(6, "   57.00");                  // a woman
        meet.addEntry({.swimmer = 9, .sex = 1, .classNo = 1, .entryTime = QStringLiteral("   50.00")});  // no swimmer 9
        meet.addTeam({.number = 21, .name = QStringLiteral("男子Ａ"), .sex = 1, .classNo = 1, .entryTime = QStringLiteral(" 2:00.00")});
        meet.addTeam({.number = 22, .name = QStringLiteral("女子Ａ"), .sex = 2, .classNo = 1, .entryTime = QStringLiteral(" 1:59.00"),
                      .extra = {{"オープン", true}}});
    }

    void entry(int swimmer, const char* time, bool withdrawn = false, bool open = false, int classNo = 1) {
        meet.addEntry({.swimmer = swimmer, .classNo = classNo, .entryTime = QString::fromUtf8(time),
                       .extra = {{"不参加", withdrawn}, {"オープン", open}}});
    }

    MeetFixture meet;
};

class frmKSetEntryListTest : public CompetitionMainWindow<EntryListMeet> {
protected:
    void SetUp() override {
        registerSwimmerScreens();
        CompetitionMainWindow::SetUp();
    }
    void TearDown() override {
        // A window a failed test left with unsaved flags closes without them.
        boxes.answer(vbNo);
        boxes.answer(vbNo);
        CompetitionMainWindow::TearDown();
        if (db2.isOpen()) db2.Close();
    }

    frmKSetGame* hub() {
        if (auto* open = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")))) return open;
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        return qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
    }
    // Selects the programme list row and presses F1 there; the entry list opened.
    frmKSetEntryList* openFor(int row) {
        frmKSetGame* list = hub();
        if (!list) return nullptr;
        QTreeWidgetItem* item = list->lstView->topLevelItem(row);
        list->lstView->scrollToItem(item);
        QTest::mouseClick(list->lstView->viewport(), Qt::LeftButton, {}, list->lstView->visualItemRect(item).center());
        const QList<QWidget*> before = main->openForms();
        QTest::keyClick(list->lstView, Qt::Key_F1);
        QApplication::processEvents();
        for (QWidget* w : main->openForms())
            if (!before.contains(w)) return qobject_cast<frmKSetEntryList*>(w);
        return nullptr;
    }
    void tick(frmKSetEntryList* screen, int col, int row) {
        SpreadGrid& g = *screen->vasData;
        const QString before = g.text(col, row);
        clickCell(g, col, row);
        if (g.text(col, row) == before) QTest::keyClick(g.view(), Qt::Key_Space);
        ASSERT_NE(g.text(col, row), before);
    }
    void save(frmKSetEntryList* screen) {
        QTest::keyClick(screen->vasData->view(), Qt::Key_F5);
        QApplication::processEvents();
    }
    bool close(frmKSetEntryList* screen) {
        const bool closed = qobject_cast<QMdiSubWindow*>(screen->parentWidget())->close();
        QApplication::processEvents();
        return closed;
    }
    QString flags(const QString& table, const QString& key, int number) {
        const QString sql = QStringLiteral("SELECT 不参加 || '/' || オープン FROM ") + table + QStringLiteral(" WHERE ") + key +
                            QStringLiteral(" = ?");
        return meet.scalar(sql, {number}).toString();
    }
    QString entryFlags(int swimmer) { return flags(QStringLiteral("エントリー"), QStringLiteral("選手番号"), swimmer); }
    QStringList shown(frmKSetEntryList* screen) { return gridRows(*screen->vasData); }
    Database& otherTerminal() {
        if (!db2.isOpen()) db2 = meet.openSecondTerminal(ws2);
        return db2;
    }

    ScriptedMsgBox boxes;
    Workspace ws2;
    Database db2;
};

}  // namespace

TEST_F(frmKSetEntryListTest, ShowsTheEventsEntriesInEntryTimeOrderWithTheirFlags) {
    frmKSetEntryList* screen = openFor(kHeats);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("ｴﾝﾄﾘｰ一覧( 1 男子 自由形  100m 予選 1:一般 )"));
    EXPECT_EQ(shown(screen), (QStringList{"0|0|4|選手4|58.00", "1|0|2|選手2|59.50", "0|0|1|選手1|1:02.00", "0|1|3|選手3|"}));
    EXPECT_EQ(screen->Label1->text(), QStringLiteral("4"));
    // Nothing changed: closing asks nothing.
    EXPECT_TRUE(close(screen));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmKSetEntryListTest, ARelayEventOfMixedSexListsEveryTeamAndSavesTheirFlags) {
    frmKSetEntryList* screen = openFor(kRelay);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), (QStringList{"0|1|22|女子Ａ|1:59.00", "0|0|21|男子Ａ|2:00.00"}));
    tick(screen, 1, 2);
    save(screen);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(flags(QStringLiteral("チームマスター"), QStringLiteral("チーム番号"), 21), QStringLiteral("1/0"));
    EXPECT_EQ(flags(QStringLiteral("チームマスター"), QStringLiteral("チーム番号"), 22), QStringLiteral("0/1"));
}

TEST_F(frmKSetEntryListTest, TheSaveWritesOnlyTheChangedFlagsAndLaterChangesAreAskedAboutAgain) {
    frmKSetEntryList* screen = openFor(kHeats);
    ASSERT_NE(screen, nullptr);
    // Another terminal sets swimmer 1's open flag: this screen leaves that row alone.
    otherTerminal().Execute(QStringLiteral("UPDATE エントリー SET オープン = 1 WHERE 選手番号 = 1"));
    tick(screen, 1, 1);  // 選手4 withdrawn
    tick(screen, 2, 4);  // 選手3 no longer open
    save(screen);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(entryFlags(4), QStringLiteral("1/0"));
    EXPECT_EQ(entryFlags(3), QStringLiteral("0/0"));
    EXPECT_EQ(entryFlags(1), QStringLiteral("0/1"));
    EXPECT_EQ(entryFlags(2), QStringLiteral("1/0"));
    EXPECT_EQ(entryFlags(5), QStringLiteral("0/0"));  // another class, not listed, not written
    // A later change is asked about when closing; No closes without writing it.
    tick(screen, 1, 2);
    boxes.clear();
    boxes.answer(vbCancel);
    EXPECT_FALSE(close(screen));
    EXPECT_EQ(boxes.prompts(), QStringList{kUnsaved});
    EXPECT_EQ(boxes.last().title, QStringLiteral("Warning"));
    // Yes saves it and closes.
    boxes.clear();
    boxes.answer(vbYes);
    EXPECT_TRUE(close(screen));
    EXPECT_EQ(boxes.prompts(), QStringList{kUnsaved});
    EXPECT_EQ(entryFlags(2), QStringLiteral("0/0"));
}

TEST_F(frmKSetEntryListTest, ClosingAsksOnlyWhileAFlagDiffersAndNoDropsTheChange) {
    frmKSetEntryList* screen = openFor(kHeats);
    ASSERT_NE(screen, nullptr);
    tick(screen, 2, 1);
    tick(screen, 2, 1);  // back as loaded
    EXPECT_TRUE(close(screen));
    EXPECT_TRUE(boxes.shown().empty());
    screen = openFor(kHeats);
    ASSERT_NE(screen, nullptr);
    tick(screen, 2, 1);
    boxes.answer(vbNo);
    EXPECT_TRUE(close(screen));
    EXPECT_EQ(boxes.prompts(), QStringList{kUnsaved});
    EXPECT_EQ(entryFlags(4), QStringLiteral("0/0"));
}

TEST_F(frmKSetEntryListTest, AFlagAnotherTerminalChangedMeanwhileIsAskedAboutBeforeItIsWrittenOver) {
    frmKSetEntryList* screen = openFor(kHeats);
    ASSERT_NE(screen, nullptr);
    tick(screen, 1, 1);  // 選手4 withdrawn here
    tick(screen, 2, 1);  // and open
    otherTerminal().Execute(QStringLiteral("UPDATE エントリー SET 不参加 = 1 WHERE 選手番号 = 4"));
    otherTerminal().Execute(QStringLiteral("UPDATE エントリー SET オープン = 1, 不参加 = 1 WHERE 選手番号 = 1"));
    tick(screen, 2, 3);  // 選手1 open here too; its withdrawn flag, set there, is no change of this screen
    const QString question = QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") +
                             QStringLiteral("1行目 不参加、3行目 Open参加") +
                             QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
    boxes.answer(vbNo);
    save(screen);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(entryFlags(4), QStringLiteral("1/0"));  // nothing written
    EXPECT_EQ(entryFlags(1), QStringLiteral("1/1"));
    boxes.clear();
    boxes.answer(vbYes);
    save(screen);
    EXPECT_EQ(boxes.prompts(), (QStringList{question, kSaved}));
    EXPECT_EQ(entryFlags(4), QStringLiteral("1/1"));
    EXPECT_EQ(entryFlags(1), QStringLiteral("1/1"));
    // The rows written show what is stored, the other terminal's flag included.
    EXPECT_EQ(shown(screen).at(2), QStringLiteral("1|1|1|選手1|1:02.00"));
    EXPECT_TRUE(close(screen));
}

// A database error inside the save is told once the entry mark is let go again, and
// nothing is written.
TEST_F(frmKSetEntryListTest, AnErrorInsideTheSaveIsToldWithTheEntryMarkLetGo) {
    frmKSetEntryList* screen = openFor(kHeats);
    ASSERT_NE(screen, nullptr);
    tick(screen, 1, 1);  // 選手4 withdrawn
    auto held = std::make_unique<Recordset>(otherTerminal().OpenRecordset(QStringLiteral("エントリー"), dbOpenTable, dbDenyRead));
    int marksHeld = -1;
    boxes.whileShown([&](const MsgBoxRequest&) {
        marksHeld = meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt();
    });
    save(screen);
    boxes.whileShown({});
    held.reset();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("[SaveData:"))) << boxes.prompts().front().toStdString();
    EXPECT_EQ(marksHeld, 0);
    EXPECT_EQ(entryFlags(4), QStringLiteral("0/0"));
    // The change is still there to be saved.
    boxes.clear();
    save(screen);
    EXPECT_EQ(boxes.prompts(), QStringList{kSaved});
    EXPECT_EQ(entryFlags(4), QStringLiteral("1/0"));
}

TEST_F(frmKSetEntryListTest, ARowTheEventNoLongerHoldsIsRefusedAndTheOthersAreSaved) {
    frmKSetEntryList* screen = openFor(kHeats);
    ASSERT_NE(screen, nullptr);
    tick(screen, 1, 1);  // 選手4
    tick(screen, 1, 3);  // 選手1
    otherTerminal().Execute(QStringLiteral("UPDATE エントリー SET 距離 = '  50m' WHERE 選手番号 = 1"));
    save(screen);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("次の行は、この一覧を読み込んだ後に他の処理で削除されたか種目が変更されたため、保存しませんでした。\r\n"
                                         "3行目 1 選手1\r\nほかの行は保存しました。\r\nこの一覧を閉じて開き直してください。")});
    EXPECT_EQ(entryFlags(4), QStringLiteral("1/0"));
    EXPECT_EQ(entryFlags(1), QStringLiteral("0/0"));
    // The refused change is still unsaved.
    boxes.clear();
    boxes.answer(vbNo);
    EXPECT_TRUE(close(screen));
    EXPECT_EQ(boxes.prompts(), QStringList{kUnsaved});
}

TEST_F(frmKSetEntryListTest, ARoundThatListsNoEntriesStaysEmptyAndAsksNothing) {
    frmKSetEntryList* screen = openFor(kFinal);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->vasData->maxRows(), 0);
    EXPECT_EQ(screen->Label1->text(), QStringLiteral("0"));
    save(screen);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(close(screen));
}

TEST_F(frmKSetEntryListTest, EveryOpeningIsANewWindowAndTheMenuItemNeedsTheProgrammeList) {
    main->runMenuItem(QStringLiteral("mnuKSetEntryList"));
    EXPECT_NE(main->findForm(QStringLiteral("frmKSetGame")), nullptr);
    EXPECT_EQ(main->findForm(QStringLiteral("frmKSetEntryList")), nullptr);
    // The list opens for the event to be chosen in, and the operator is told so.
    EXPECT_EQ(boxes.prompts(), QStringList{kChooseEvent});
    frmKSetEntryList* first = openFor(kHeats);
    frmKSetEntryList* second = openFor(kRelay);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    main->runMenuItem(QStringLiteral("mnuKSetEntryList"));
    int open = 0;
    for (QWidget* w : main->openForms()) open += w->objectName() == QStringLiteral("frmKSetEntryList");
    EXPECT_EQ(open, 3);
}

// A meet without a programme: the entry list has no event to show.
class EmptyProgrammeMeet : public ::testing::Test {
protected:
    MeetFixture meet;
};

class frmKSetEntryListEmptyProgrammeTest : public CompetitionMainWindow<EmptyProgrammeMeet> {
protected:
    void SetUp() override {
        registerSwimmerScreens();
        CompetitionMainWindow::SetUp();
    }
    ScriptedMsgBox boxes;
};

TEST_F(frmKSetEntryListEmptyProgrammeTest, TheMenuAndF1SayThatTheProgrammeIsMissing) {
    main->runMenuItem(QStringLiteral("mnuKSetGame"));
    auto* list = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
    ASSERT_NE(list, nullptr);
    boxes.clear();
    main->runMenuItem(QStringLiteral("mnuKSetEntryList"));
    QTest::keyClick(list->lstView, Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(main->findForm(QStringLiteral("frmKSetEntryList")), nullptr);
    const QString missing = QStringLiteral("プログラム登録を行ってください。");
    EXPECT_EQ(boxes.prompts(), (QStringList{missing, missing}));
}
