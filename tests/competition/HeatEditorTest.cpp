// The heat editor in the main window, opened from the programme list on a fixture
// meet and driven by keys and clicks: a heat loads under its write mark, numbers typed
// into lanes fill them, times are checked, the record marks follow the time, a swimmer
// found in the search window is pasted into a lane, the heats change with the save
// question, and two editors of one heat exclude each other.
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include "SeedingTestSupport.h"
#include "competition/Alternates.h"
#include "competition/CompetitionScreens.h"
#include "competition/HeatLoader.h"
#include "competition/HeatSave.h"
#include "competition/frmKSetGame.h"
#include "competition/frmKSetOrder.h"
#include "competition/frmKSetSearch.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/records/RecordUpdate.h"
#include "meet/GameSetting.h"
#include "reports/NewRecordData.h"
#include "reports/ResultPrinting.h"
#include "platform/db/Transaction.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/GridView.h"
#include "shell/EditMenu.h"
#include "shell/ScreenCatalog.h"
#include "meet/WriteMarks.h"
#include "shell/frmMain.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/FakePrinters.h"
#include "support/CommitStall.h"
#include "support/ScopedProgramState.h"
#include "support/RealMsgBoxes.h"
#include "support/ScrollBarArrow.h"
#include "support/StatementTrap.h"
#include "common/AgesAndClasses.h"
#include "common/CodeTables.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <iostream>
#include <string>

using namespace gridtest;

namespace {

// The question of a save over lanes another writer changed, naming them.
QString otherWrites(const QString& names) {
    return QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") + names +
           QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
}


const QString kHeldHeatQuestion = QStringLiteral(
    "この組は他の処理で編集中でした。このまま登録を行うと\r\n以前の登録がキャンセルされる可能性があります。\r\n"
    "ここでの登録を行いますか？");

// Types over what a cell holds.
void retypeCell(SpreadGrid& grid, int col, int row, const QString& text) {
    clickCell(grid, col, row);
    grid.setEditMode(true);
    QTest::keyClick(keyTarget(grid), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keyTarget(grid), Qt::Key_Backspace);
    typeKeys(grid, text);
    pressKey(grid, Qt::Key_Return);
}

// The other terminal of a test of two: the meet named by MIORA_DB_CHILD_PATH opened, the
// main window shown with the competition hub (frmKSetGame) opened from its menu; the hub
// is null when it did not open.
struct ChildHub {
    frmMain* main = nullptr;
    frmKSetGame* hub = nullptr;
};
ChildHub openChildHub() {
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(qEnvironmentVariable("MIORA_DB_CHILD_PATH"));
    registerCompetitionScreens();
    ChildHub child;
    child.main = new frmMain;
    child.main->show();
    if (QWidget* list = child.main->findForm(QStringLiteral("frmInit"))) child.main->closeForm(list);
    child.main->GetMenuSet(true);
    child.main->runMenuItem(QStringLiteral("mnuKSetGame"));
    child.hub = qobject_cast<frmKSetGame*>(child.main->findForm(QStringLiteral("frmKSetGame")));
    return child;
}

// The other side of the kill test: a terminal that opens the heat editor on the final
// (event 3), types a time and an alternate and saves; its commit stops at its first
// write into the meet, where the test kills it.
int heatSaveChildMain() {
    useStallingFileSystem();
    ScriptedMsgBox boxes;
    frmKSetGame* hub = openChildHub().hub;
    if (!hub) return 2;
    hub->lstView->setCurrentItem(hub->lstView->topLevelItem(2));
    QTest::keyClick(hub->lstView, Qt::Key_F2);
    frmKSetOrder* editor = frmKSetOrder::goOrderForm();
    if (!editor || editor->GetUID() != 3 || editor->vasData3->isHidden()) return 3;
    typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("1:01.5"));
    typeIntoCell(*editor->vasData3, 1, 3, QStringLiteral("9"));
    stallAtTheNextWrite();
    editor->Exit_SaveData();
    std::printf("the save did not stop\n");
    return 1;
}
const bool kHeatSaveChildRegistered = registerChildProcessMain("MIORA_HEAT_SAVE_CHILD", heatSaveChildMain);

// The other side of the test of two terminals on one heat: a terminal that opens the
// heat editor on heat 1 of event 1 and so holds its mark, says READY; on a line of its
// input it types a time into lane 1, saves and says SAVED; on the next line it closes
// the editor and ends.
int heatHoldChildMain() {
    ScriptedMsgBox boxes;
    const ChildHub child = openChildHub();
    frmMain* mainWindow = child.main;
    frmKSetGame* hub = child.hub;
    if (!hub) return 2;
    QTest::keyClick(hub->lstView, Qt::Key_F2);
    frmKSetOrder* editor = frmKSetOrder::goOrderForm();
    if (!editor || editor->GetUID() != 1 || !editor->markHeld()) return 3;
    editor->parentWidget()->resize(1000, 500);
    QApplication::processEvents();
    std::printf("READY\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("1:01.5"));
    QTest::keyClick(editor, Qt::Key_F5);
    std::printf("%s\n", boxes.prompts() == QStringList{"入力内容を保存しました"} ? "SAVED" : qPrintable(boxes.prompts().join(u'/')));
    std::fflush(stdout);
    std::getline(std::cin, line);
    return mainWindow->closeForm(editor) ? 0 : 4;
}
const bool kHeatHoldChildRegistered = registerChildProcessMain("MIORA_HEAT_HOLD_CHILD", heatHoldChildMain);

// Every column of each row of a heat, by lane: what a save left alone stays as it was.
QMap<int, QString> storedRows(int uid, int heat) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? ORDER BY 水路"),
                                         {uid, heat}, dbOpenSnapshot);
    QMap<int, QString> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << (rs.Fields(i).isNull() ? QStringLiteral("<Null>") : rs.Fields(i).Value().toString());
        rows.insert(rs.value(QStringLiteral("水路")).toInt(), values.join(u'|'));
    }
    return rows;
}

class HeatEditorTest : public SeedingMeet {
protected:
    // Runs the record update and gives the men's meet record it stored, as
    // "time|holder|affiliation|day".
    QString updateTheMeetRecord(GameSetting& gs) {
        QuietProgress progress;
        EXPECT_EQ(RecordUpdateOutcome::Updated, funNewRecUpdate(gs, progress).outcome);
        return meet.scalar(QStringLiteral("SELECT 記録 || '|' || 記録保持者 || '|' || 所属 || '|' || 日付 FROM 新記録"
                                          " WHERE 記録区分番号 = 0 AND 記録名称番号 = 6 AND 性別 = 1")).toString();
    }
    // The print and board marks of a lane of heat 1, blanks removed (Null as no mark).
    QString storedMarks(int uid, int lane) {
        return meet.scalar(QStringLiteral("SELECT COALESCE(新記録印刷マーク, '') || '|' || COALESCE(新記録電光マーク, '')"
                                          " FROM 記録マスター"
                                          " WHERE UID = ? AND 組 = 1 AND 水路 = ?"),
                           {uid, lane}).toString().remove(u' ');
    }
    // The preliminary (event 1) and its final (event 3) swum on one day: in the morning's
    // heat swimmer 1 sets the meet's record with 57.10, and the record update stores it
    // under the swimmer on that day.
    void setTheMeetRecordInTheMorningHeat() {
        meet.exec(QStringLiteral("UPDATE プログラム SET 日付 = '2024/05/03' WHERE UID IN (1, 3)"));
        frmKSetOrder* heat = openEditor();
        ASSERT_NE(heat, nullptr);
        ASSERT_EQ(1, heat->GetUID());
        typeIntoCell(*heat->vasData, heatcol::Goal, 1, QStringLiteral("57.1"));
        QTest::keyClick(heat, Qt::Key_F5);
        ASSERT_TRUE(main->closeForm(heat));
        ASSERT_EQ(QStringLiteral("大会新|GR"), storedMarks(1, 1));
        GameSetting gs;
        ASSERT_TRUE(funGetGameSetting(gs));
        ASSERT_EQ(QStringLiteral("   57.10|選手1|青組|2024/05/03"), updateTheMeetRecord(gs));
    }
    // First member, so it goes last: puts back what the main window changes.
    ScopedProgramState programState;

    void SetUp() override {
        registerCompetitionScreens();
        meet.addEvent({.uid = 1, .eventNumber = 1, .sex = 1, .round = QStringLiteral("予選")});
        for (int n = 1; n <= 4; ++n)
            meet.addSwimmer({.number = n, .sex = 1, .name = QStringLiteral("選手%1").arg(n),
                             .kana = QStringLiteral("センシュ"), .affiliation = QStringLiteral("青組")});
        meet.addSwimmer({.number = 9, .sex = 1, .name = QStringLiteral("山本"), .affiliation = QStringLiteral("赤組")});
        for (int n : {1, 2, 3, 4, 9})
            meet.addEntry({.swimmer = n, .entryTime = QStringLiteral(" 1:0%1.00 ").arg(n)});
        meet.addLane({.uid = 1, .heat = 1, .lane = 1, .swimmer = 1});
        meet.addLane({.uid = 1, .heat = 2, .lane = 1, .swimmer = 2});
        // A relay; its team belongs to affiliation 1, 青組.
        meet.addEvent({.uid = 2, .eventNumber = 2, .sex = 1, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m")});
        meet.addTeam({.number = 501, .name = QStringLiteral("クラブＡ"), .entryTime = QStringLiteral(" 1:50.00 "),
                      .legs = {1}});
        meet.addLane({.uid = 2, .heat = 1, .lane = 4, .swimmer = 0});
        // A final without a B final: its alternates (swimmers 3 and 4) stand under heat 1.
        meet.addEvent({.uid = 3, .eventNumber = 3, .sex = 1, .round = QStringLiteral("決勝")});
        meet.addLane({.uid = 3, .heat = 1, .lane = 1, .swimmer = 1});
        meet.addLane({.uid = 3, .heat = 1, .lane = 2, .swimmer = 2});
        meet.addLane({.uid = 3, .heat = 1, .lane = 50, .swimmer = 3, .extra = {{"引継タイム１", "*a"}}});
        meet.addLane({.uid = 3, .heat = 1, .lane = 51, .swimmer = 4});
        // An event without heats yet.
        meet.addEvent({.uid = 4, .eventNumber = 4, .sex = 2});
        // The template's record kind 6 is 大会 (GR).
        meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 0}, {"記録名称番号", 6}, {"性別", 1}, {"種目", "自由形"},
                                               {"距離", " 100m"}, {"記録", "   58.00"}});
        main = new frmMain;
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        hub = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
        ASSERT_NE(hub, nullptr);
    }
    void TearDown() override {
        for (QWidget* form : main->openForms())
            if (auto* editor = qobject_cast<frmKSetOrder*>(form)) editor->LetUPD(false);
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setWriteMarkHolderSource({});
    }

    void selectEvent(int index) {
        QTreeWidgetItem* item = hub->lstView->topLevelItem(index);
        QTest::mouseClick(hub->lstView->viewport(), Qt::LeftButton, {}, hub->lstView->visualItemRect(item).center());
    }
    frmKSetOrder* openEditor() {
        QTest::keyClick(hub->lstView, Qt::Key_F2);
        auto* editor = frmKSetOrder::goOrderForm();
        if (editor) editor->parentWidget()->resize(1000, 500);
        QApplication::processEvents();
        return editor;
    }
    // The editor on heat 1 of the final (event 3), which has a heat 2 with swimmer 9;
    // null when it did not open on that event.
    frmKSetOrder* openFinalWithTwoHeats() {
        meet.addLane({.uid = 3, .heat = 2, .lane = 1, .swimmer = 9});
        if (!hub->GetListUp()) return nullptr;
        selectEvent(2);
        frmKSetOrder* editor = openEditor();
        return editor && editor->GetUID() == 3 ? editor : nullptr;
    }
    bool markHeld(int heat) {
        return meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE 番号 = 1016 AND lUID = 1 AND 組 = ? AND フラグ <> 0"),
                           {heat}).toInt() == 1;
    }
    // The swimmers of heat h of event 1 in lane order, empty lanes left out.
    QString placed(int h) { return heat(1, h).remove(QStringLiteral(" -")); }
    frmKSetSearch* search() { return qobject_cast<frmKSetSearch*>(main->findForm(QStringLiteral("frmKSetSearch"))); }

    frmMain* main = nullptr;
    frmKSetGame* hub = nullptr;
};

TEST_F(HeatEditorTest, TheHubOpensAHeatThatIsFilledByNumbersAndTimes) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QStringLiteral("ｴﾝﾄﾘｰｵｰﾀﾞｰ登録( 1 男子 自由形  100m 予選 )"), editor->windowTitle());
    EXPECT_EQ(QStringLiteral("2"), editor->txtMax->text());
    EXPECT_EQ(QStringLiteral("選手1"), editor->vasData->text(heatcol::Name, 1));
    EXPECT_EQ(QStringLiteral("100m"), editor->vasData->text(16, 0));
    EXPECT_TRUE(editor->vasData->colHidden(17));
    EXPECT_TRUE(editor->markHeld());
    EXPECT_TRUE(markHeld(1));
    ASSERT_NE(search(), nullptr);

    SpreadGrid& grid = *editor->vasData;
    typeIntoCell(grid, heatcol::Number, 2, QStringLiteral("3"));
    EXPECT_EQ(QStringLiteral("選手3"), grid.text(heatcol::Name, 2));
    EXPECT_EQ(QStringLiteral("青組"), grid.text(heatcol::Affiliation, 2));
    EXPECT_EQ(QStringLiteral(" 1:03.00 "), grid.text(heatcol::EntryTime, 2));
    EXPECT_TRUE(editor->GetUPD());

    // The same swimmer in another lane is refused; the lane keeps what it had.
    typeIntoCell(grid, heatcol::Number, 3, QStringLiteral("4"));
    retypeCell(grid, heatcol::Number, 3, QStringLiteral("3"));
    EXPECT_EQ(QStringList{"その選手はすでにエントリーされています"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("4"), grid.text(heatcol::Number, 3));
    EXPECT_EQ(QStringLiteral("選手4"), grid.text(heatcol::Name, 3));
    EXPECT_EQ(QStringLiteral("3"), grid.text(heatcol::Number, 2));
    EXPECT_EQ(QStringLiteral("3"), grid.editText());  // open again on what was typed
    QTest::keyClick(keyTarget(grid), Qt::Key_Escape);

    // A time is checked and rewritten, copied to the lap at the full distance, and
    // marked when it beats the record.
    boxes.clear();
    typeIntoCell(grid, heatcol::Goal, 2, QStringLiteral("57.5"));
    EXPECT_EQ(QStringLiteral("   57.50"), grid.text(heatcol::Goal, 2));
    EXPECT_EQ(QStringLiteral("   57.50"), grid.text(16, 2));
    EXPECT_TRUE(grid.text(heatcol::PrintMark, 2).startsWith(QStringLiteral("大会新")));
    EXPECT_TRUE(grid.text(heatcol::BoardMark, 2).startsWith(QStringLiteral("GR")));
    typeIntoCell(grid, heatcol::Goal, 3, QStringLiteral("59"));
    EXPECT_EQ(QString(30, u' '), grid.text(heatcol::PrintMark, 3));

    typeIntoCell(grid, heatcol::EntryTime, 3, QStringLiteral("1:75"));
    EXPECT_EQ(QStringList{"入力範囲外です。"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("タイム入力チェック"), boxes.last().title);
    EXPECT_EQ(QStringLiteral(" 1:04.00 "), grid.text(heatcol::EntryTime, 3));
    EXPECT_EQ(heatcol::EntryTime, grid.activeCol());
    EXPECT_EQ(QStringLiteral("1:75"), grid.editText());
    QTest::keyClick(keyTarget(grid), Qt::Key_Escape);

    // A disqualified lane takes no time and loses its mark.
    grid.setText(heatcol::Status, 2, QStringLiteral("2:失格"));
    typeIntoCell(grid, heatcol::Goal, 2, QStringLiteral("57.4"));
    EXPECT_EQ(QString(), grid.text(heatcol::Goal, 2));
    EXPECT_EQ(QString(30, u' '), grid.text(heatcol::PrintMark, 2));
}

// The rows of a grid that do not show whole in its window: "grid:row".
QStringList rowsCut(SpreadGrid& grid) {
    QStringList cut;
    const GridView* view = grid.view();
    for (int r = 0; r < grid.maxRows(); ++r) {
        const int y = view->rowViewportPosition(r);
        if (y < 0 || y + view->rowHeight(r) > view->viewport()->height())
            cut << grid.objectName() + u':' + QString::number(r + 1);
    }
    return cut;
}

// On a 1280x1024 screen the lane grid shows every lane of the heat whole, with the legs
// of a relay and the alternates of a final whole under it: the window grows to them,
// and a window with nothing under the lanes gives them all its room.
TEST_F(HeatEditorTest, EveryLaneAndEveryLegShowWholeOnTheScreen) {
    main->showNormal();
    main->setGeometry(0, 0, 1280, 1024 - 30 - 40);
    QApplication::processEvents();
    for (int event : {0, 1, 2}) {  // the preliminary, the relay and the final
        SCOPED_TRACE(event);
        selectEvent(event);
        QTest::keyClick(hub->lstView, Qt::Key_F2);
        frmKSetOrder* editor = frmKSetOrder::goOrderForm();
        ASSERT_NE(editor, nullptr);
        QApplication::processEvents();
        ASSERT_EQ(8, editor->vasData->maxRows());
        EXPECT_EQ(event == 1, !editor->vasData2->isHidden());
        EXPECT_EQ(event == 2, !editor->vasData3->isHidden());
        QStringList cut = rowsCut(*editor->vasData);
        if (!editor->vasData2->isHidden()) cut += rowsCut(*editor->vasData2);
        if (!editor->vasData3->isHidden()) cut += rowsCut(*editor->vasData3);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u' ').toStdString();
        auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size()).contains(sub->geometry()));
        const QRect lanes = editor->vasData->geometry();
        if (event == 0) EXPECT_EQ(editor->height(), lanes.bottom() + 1);  // nothing left empty under the lanes
        ASSERT_TRUE(main->closeForm(editor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(HeatEditorTest, MovingToAnotherHeatAsksWhetherToSaveAndMovesTheWriteMark) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    typeIntoCell(grid, heatcol::Number, 2, QStringLiteral("3"));

    boxes.answer(vbCancel);
    editor->HScroll->setValue(2);
    EXPECT_EQ(QStringList{"内容が変更されています。保存しますか？"}, boxes.prompts());
    EXPECT_EQ(1, editor->GetKumi());
    EXPECT_EQ(1, editor->HScroll->value());
    EXPECT_EQ(QStringLiteral("3"), grid.text(heatcol::Number, 2));

    boxes.answer(vbYes);
    editor->HScroll->setValue(2);
    EXPECT_EQ(2, editor->GetKumi());
    EXPECT_EQ(QStringLiteral("選手2"), grid.text(heatcol::Name, 1));
    EXPECT_EQ(QStringLiteral("1 3"), placed(1));  // saved before leaving
    EXPECT_FALSE(markHeld(1));
    EXPECT_TRUE(markHeld(2));
    EXPECT_FALSE(editor->GetUPD());

    // Typed heat numbers outside 1..2 put the shown heat back.
    for (const QString typed : {"0", "3", "x"}) {
        editor->txtKumi->setText(typed);
        emit editor->txtKumi->editingFinished();
        EXPECT_EQ(QStringLiteral("2"), editor->txtKumi->text());
    }
    editor->txtKumi->setText(QStringLiteral("1"));
    emit editor->txtKumi->editingFinished();
    EXPECT_EQ(1, editor->GetKumi());
    EXPECT_EQ(QStringLiteral("3"), grid.text(heatcol::Number, 2));

    typeIntoCell(grid, heatcol::Number, 3, QStringLiteral("4"));
    boxes.answer(vbNo);
    editor->HScroll->setValue(2);
    EXPECT_EQ(QStringLiteral("1 3"), placed(1));  // dropped
}

// The heat box selects its whole text however it gets the focus: a click anywhere in it,
// then the heat typed and Enter, moves to that heat; so do Tab and Shift+Tab.
TEST_F(HeatEditorTest, TheHeatBoxTakesTheHeatTypedAfterAClick) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QLineEdit* box = editor->txtKumi;
    ASSERT_EQ(QStringLiteral("1"), box->text());
    // Left of the right-aligned 「1」: the press alone would put the caret before it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(QStringLiteral("1"), box->selectedText());
    QTest::keyClicks(box, QStringLiteral("2"));
    EXPECT_EQ(QStringLiteral("2"), box->text());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(2, editor->GetKumi());
    EXPECT_TRUE(editor->vasData->containsFocus());
    // Right of it, from the grid.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
    EXPECT_EQ(QStringLiteral("2"), box->selectedText());
    QTest::keyClicks(box, QStringLiteral("1"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(1, editor->GetKumi());
    // A second click in the box that has the focus places the caret as a click does.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
    EXPECT_FALSE(box->hasSelectedText());
    // By Tab, and back from elsewhere (a message answered).
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::OtherFocusReason}) {
        editor->vasData->setFocus();
        box->setFocus(reason);
        EXPECT_EQ(QStringLiteral("1"), box->selectedText()) << reason;
    }
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// A status is chosen as the guide says: a click selects the cell and opens nothing; a
// double-click makes it a drop-down, a click on that opens the list, and the item picked
// is taken with Enter. The status's number typed on the cell and Enter does the same.
TEST_F(HeatEditorTest, AStatusIsChosenAsTheGuideSays) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    grid.showCell(heatcol::Status, 1);
    clickCell(grid, heatcol::Status, 1);
    EXPECT_FALSE(grid.isEditing());
    doubleClickCell(grid, heatcol::Status, 1);
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->view()->isVisible());
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }));
    QAbstractItemView* list = combo->view();
    const QModelIndex disqualified = list->model()->index(2, 0);
    ASSERT_EQ(QStringLiteral("2:失格"), disqualified.data().toString());
    QTest::qWait(QApplication::doubleClickInterval() + 100);  // at a person's pace: the list takes no click at once
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(disqualified).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("2:失格"), grid.text(heatcol::Status, 1));

    grid.showCell(heatcol::Status, 2);
    clickCell(grid, heatcol::Status, 2);
    typeKeys(grid, QStringLiteral("1"));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("1:棄権"), grid.text(heatcol::Status, 2));
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(2, cell(1, 1, 1, "事由入力ステータス").toInt());
    EXPECT_EQ(1, cell(1, 1, 2, "事由入力ステータス").toInt());
}

TEST_F(HeatEditorTest, AHeatThatCouldNotBeLoadedShowsNoLanesOfTheHeatBeforeAndASaveWritesNoneIntoIt) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QStringLiteral("選手1"), editor->vasData->text(heatcol::Name, 1));
    const QMap<int, QString> heatTwo = storedRows(1, 2);
    // The swimmers cannot be read while heat 2 is being loaded.
    gdbMain.Execute(QStringLiteral("ALTER TABLE 選手マスター RENAME TO 選手控え"));
    editor->HScroll->setValue(2);
    gdbMain.Execute(QStringLiteral("ALTER TABLE 選手控え RENAME TO 選手マスター"));
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("[GetListUp:")));
    EXPECT_EQ(2, editor->GetKumi());

    // Heat 1's swimmers do not stand in the grid as heat 2's, and a time typed and
    // saved writes nothing of heat 1 into heat 2.
    for (int lane = 1; lane <= editor->vasData->maxRows(); ++lane)
        EXPECT_NE(QStringLiteral("選手1"), editor->vasData->text(heatcol::Name, lane)) << lane;
    if (editor->vasData->maxRows() >= 1) typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("1:01.5"));
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(heatTwo, storedRows(1, 2));
}

// The next school-kind look-up (read from its table, not from the cache) fails once: it
// shows its own box and gives nothing.
std::unique_ptr<StatementTrap> failSchoolKindLookUp(const QString& meetPath) {
    clearCodeTextCache();
    auto trap = std::make_unique<StatementTrap>(QStringLiteral("SELECT sGaku AS fld1"), StatementTrap::failStatement);
    reopenProgramMeet(meetPath);
    return trap;
}

// A heat whose entrants' school kinds cannot be read is told once, by the look-up's own
// box, and not shown: no lane of it stands in the grid with a made-up code, nothing is
// offered for saving, and its write mark is let go. The heat before is left whole, and
// a heat that reads is shown again as usual.
TEST_F(HeatEditorTest, AHeatWhoseSchoolKindsCannotBeReadIsNeitherShownNorOfferedForSaving) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QStringLiteral("選手1"), editor->vasData->text(heatcol::Name, 1));
    const QMap<int, QString> heatOne = storedRows(1, 1);
    const QMap<int, QString> heatTwo = storedRows(1, 2);
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 学校 = '中学'"));
    const auto trap = failSchoolKindLookUp(meet.path());
    editor->HScroll->setValue(2);
    ASSERT_TRUE(trap->fired());
    ASSERT_EQ(1, boxes.prompts().size()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("[funGet_StoC:"))) << qPrintable(boxes.prompts().front());
    EXPECT_EQ(2, editor->GetKumi());
    for (int lane = 1; lane <= editor->vasData->maxRows(); ++lane) {
        EXPECT_EQ(QString(), editor->vasData->text(heatcol::Name, lane)) << lane;
        EXPECT_EQ(QString(), editor->vasData->text(heatcol::EntrantSchool, lane)) << lane;
    }
    EXPECT_FALSE(editor->markHeld());
    EXPECT_FALSE(markHeld(2));
    EXPECT_FALSE(editor->CmdSave->isEnabled());
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(heatOne, storedRows(1, 1));
    EXPECT_EQ(heatTwo, storedRows(1, 2));

    editor->HScroll->setValue(1);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(QStringLiteral("選手1"), editor->vasData->text(heatcol::Name, 1));
    EXPECT_TRUE(editor->CmdSave->isEnabled());
    EXPECT_TRUE(editor->markHeld());
}

// An editor opened on a heat one of whose look-ups fails shows that look-up's box alone
// and no lane; it offers no save, holds no mark and closes without a question.
TEST_F(HeatEditorTest, AnEditorOpenedOnAHeatThatCannotBeReadShowsNoLaneAndOffersNoSave) {
    const auto expectNothingShown = [&](int event, const QString& shown) {
        const QMap<int, QString> stored = storedRows(event + 1, 1);
        selectEvent(event);
        boxes.clear();
        frmKSetOrder* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(1, boxes.prompts().size()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.prompts().front().startsWith(shown)) << qPrintable(boxes.prompts().front());
        for (int lane = 1; lane <= editor->vasData->maxRows(); ++lane) {
            EXPECT_EQ(QString(), editor->vasData->text(heatcol::Number, lane)) << lane;
            EXPECT_EQ(QString(), editor->vasData->text(heatcol::EntrantSchool, lane)) << lane;
            EXPECT_EQ(QString(), editor->vasData->text(heatcol::School, lane)) << lane;
        }
        EXPECT_FALSE(editor->CmdSave->isEnabled());
        EXPECT_FALSE(editor->markHeld());
        boxes.clear();
        QTest::keyClick(editor, Qt::Key_F5);
        EXPECT_TRUE(main->closeForm(editor));
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(stored, storedRows(event + 1, 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    {
        // The record the event's marks are judged by is of a school kind that cannot be
        // read: the heat would be marked without it.
        SCOPED_TRACE("a record's school kind");
        gdbMain.Execute(QStringLiteral("UPDATE 新記録名称 SET 対象 = '高校' WHERE 記録区分番号 = 0 AND 記録名称番号 = 6"));
        const auto trap = failSchoolKindLookUp(meet.path());
        expectNothingShown(0, QStringLiteral("[funGet_StoC:"));
    }
    {
        SCOPED_TRACE("a swimmer's school kind");
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 学校 = '中学'"));
        const auto trap = failSchoolKindLookUp(meet.path());
        expectNothingShown(0, QStringLiteral("[funGet_StoC:"));
    }
    {
        // A relay team's age sum, in a meet that shows ages, whose legs' birth dates
        // cannot be read.
        SCOPED_TRACE("a relay team's ages");
        meet.addLane({.uid = 2, .heat = 1, .lane = 3, .swimmer = 501, .legs = {1}});
        gdbMain.Execute(QStringLiteral("UPDATE 大会設定 SET 学校 = 3"));
        StatementTrap trap(QStringLiteral("SELECT 生年月日 FROM 選手マスター"), StatementTrap::failStatement);
        reopenProgramMeet(meet.path());
        expectNothingShown(1, QStringLiteral("[funCalcYear_Team:"));
        EXPECT_TRUE(trap.fired());
    }
}

// In a meet that shows ages, a relay whose leg has no age (no birth date, or one after
// the reference date) shows the team's age sum blank, not the other legs' sum nor 0; its
// heat opens with every lane, takes a time and saves it. With every leg's age, whatever
// form its birth date is stored in, the sum is shown.
TEST_F(HeatEditorTest, ARelayLegWithoutABirthDateLeavesTheAgeSumBlankAndTheHeatOpensAndSaves) {
    meet.setting(QStringLiteral("学校"), 3);
    meet.setting(QStringLiteral("基準日"), QStringLiteral("2025/04/01"));
    const std::pair<int, const char*> born[] = {{1, "2012/4/2"}, {3, "2011/04/01"}, {4, " 2013/12/31 "}};
    for (const auto& [swimmer, date] : born)
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = ? WHERE 選手番号 = ?"),
                        {QString::fromUtf8(date), swimmer});
    meet.addLane({.uid = 2, .heat = 1, .lane = 3, .swimmer = 501, .legs = {1, 2, 3, 4}});
    struct Case {
        QVariant born;  // leg 2's birth date
        QString sum;    // as the lane shows it
        QString time;   // typed into the lane
        QString saved;  // as the heat editor stores it
    } cases[] = {
        {QVariant(), QString(), QStringLiteral("2:01.5"), QStringLiteral(" 2:01.50 ")},
        {QString(), QString(), QStringLiteral("2:02.3"), QStringLiteral(" 2:02.30 ")},
        {QStringLiteral("          "), QString(), QStringLiteral("2:03.1"), QStringLiteral(" 2:03.10 ")},
        // after the reference date
        {QStringLiteral("2030/01/01"), QString(), QStringLiteral("2:04.25"), QStringLiteral(" 2:04.25 ")},
        // 12 + 12 + 14 + 11
        {QStringLiteral("2012/04/02"), QStringLiteral(" 49"), QStringLiteral("2:05.4"), QStringLiteral(" 2:05.40 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.born.toString().toStdString());
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = ? WHERE 選手番号 = 2"), {c.born});
        boxes.clear();
        selectEvent(1);
        frmKSetOrder* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(2, editor->GetUID());
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
        SpreadGrid& grid = *editor->vasData;
        EXPECT_EQ(QStringLiteral("クラブＡ"), grid.text(heatcol::Name, 3));
        EXPECT_EQ(c.sum, grid.text(heatcol::School, 3));
        EXPECT_TRUE(editor->markHeld());
        EXPECT_TRUE(editor->CmdSave->isEnabled());

        typeIntoCell(grid, heatcol::Goal, 3, c.time);
        QTest::keyClick(editor, Qt::Key_F5);
        EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT ゴール FROM 記録マスター WHERE UID = 2 AND 組 = 1 AND 水路 = 3"), dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(c.saved, rs.Fields(0).Value().toString());
        EXPECT_TRUE(main->closeForm(editor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A number typed into a lane whose swimmer's school kind cannot be read is told once;
// the lane keeps what it had, without a made-up code, and nothing is left to save.
TEST_F(HeatEditorTest, ANumberWhoseSchoolKindCannotBeReadLeavesTheLaneAsItWas) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    const QStringList laneOne = editor->laneRow(1).cells;
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 学校 = '中学'"));
    const auto trap = failSchoolKindLookUp(meet.path());
    retypeCell(grid, heatcol::Number, 1, QStringLiteral("3"));
    ASSERT_TRUE(trap->fired());
    ASSERT_EQ(1, boxes.prompts().size()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("[funGet_StoC:"))) << qPrintable(boxes.prompts().front());
    EXPECT_EQ(laneOne, editor->laneRow(1).cells);
    EXPECT_EQ(QStringLiteral("選手1"), grid.text(heatcol::Name, 1));
    EXPECT_FALSE(editor->GetUPD());
    // The number typed waits in its cell to be tried again; Esc drops it.
    EXPECT_EQ(QStringLiteral("3"), grid.editText());
    QTest::keyClick(keyTarget(grid), Qt::Key_Escape);
    boxes.clear();
    EXPECT_TRUE(main->closeForm(editor));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(QStringLiteral("1"), placed(1));
}

// A heat whose mark could not be taken for a database error is told by that error alone:
// it is not said to be edited elsewhere on top of it.
TEST_F(HeatEditorTest, AMarkThatCannotBeTakenForAnErrorIsToldByItsErrorAlone) {
    // The read of the mark's row, as the dynaset runs it.
    StatementTrap trap(QStringLiteral("SELECT rowid AS __rowid__, * FROM ACCESS_TABLE WHERE"), StatementTrap::failStatement);
    reopenProgramMeet(meet.path());
    frmKSetOrder* editor = openEditor();
    ASSERT_TRUE(trap.fired());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(1, boxes.prompts().size()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("DBWrite_Check: TB=1016 Flg=True ("))) << qPrintable(boxes.prompts()[0]);
    EXPECT_FALSE(editor->markHeld());
    EXPECT_EQ(QStringLiteral("選手1"), editor->vasData->text(heatcol::Name, 1));  // loaded all the same

    // No one else held the heat: the save takes the mark now, without asking whether to
    // write over another editor's work.
    boxes.clear();
    typeIntoCell(*editor->vasData, heatcol::Number, 2, QStringLiteral("3"));
    QTest::mouseClick(editor->CmdSave, Qt::LeftButton);
    EXPECT_FALSE(boxes.prompts().contains(kHeldHeatQuestion)) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(editor->markHeld());
    EXPECT_FALSE(editor->GetUPD());
}

TEST_F(HeatEditorTest, TwoEditorsOfOneHeatExcludeEachOtherAndTheSearchGoesWithTheLast) {
    frmKSetOrder* first = openEditor();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(boxes.shown().empty());
    frmKSetOrder* second = openEditor();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(QStringList{"他の処理でこの組を編集中です。ご確認ください。"}, boxes.prompts());
    EXPECT_FALSE(second->markHeld());
    EXPECT_EQ(QStringLiteral("選手1"), second->vasData->text(heatcol::Name, 1));  // loaded all the same

    // The editor without the mark asks before it writes the heat; No writes nothing.
    boxes.clear();
    typeIntoCell(*second->vasData, heatcol::Number, 2, QStringLiteral("3"));
    boxes.answer(vbNo);
    QTest::mouseClick(second->CmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{kHeldHeatQuestion}, boxes.prompts());
    EXPECT_EQ(vbYesNo + vbCritical, boxes.last().style);
    EXPECT_EQ(QStringLiteral("1"), placed(1));
    EXPECT_TRUE(second->GetUPD());
    second->LetUPD(false);

    // Closing the editor that was refused releases nothing.
    ASSERT_TRUE(main->closeForm(second));
    EXPECT_TRUE(markHeld(1));
    EXPECT_NE(search(), nullptr);  // another editor is still open
    ASSERT_TRUE(main->closeForm(first));
    EXPECT_FALSE(markHeld(1));
    EXPECT_EQ(search(), nullptr);

    // Once the heat is free, a refused editor's save asks all the same, then takes the
    // mark and writes.
    boxes.clear();
    frmKSetOrder* third = openEditor();
    ASSERT_NE(third, nullptr);
    frmKSetOrder* fourth = openEditor();
    ASSERT_TRUE(main->closeForm(third));
    typeIntoCell(*fourth->vasData, heatcol::Number, 2, QStringLiteral("3"));
    boxes.clear();
    boxes.answer(vbYes);
    QTest::mouseClick(fourth->CmdSave, Qt::LeftButton);
    EXPECT_EQ((QStringList{kHeldHeatQuestion, "入力内容を保存しました"}), boxes.prompts());
    EXPECT_EQ(QStringLiteral("1 3"), placed(1));
    EXPECT_TRUE(fourth->markHeld());
}

TEST_F(HeatEditorTest, AHeatThatAnotherTerminalEditsIsShownWithTheWarning) {
    ASSERT_TRUE(otherTerminalMark(true, 1016, 1, 1));
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QStringList{"他の処理でこの組を編集中です。ご確認ください。"}, boxes.prompts());
    EXPECT_FALSE(editor->markHeld());
    EXPECT_EQ(QStringLiteral("選手1"), editor->vasData->text(heatcol::Name, 1));
    // Heat 2 is free.
    editor->HScroll->setValue(2);
    EXPECT_TRUE(editor->markHeld());
    EXPECT_TRUE(markHeld(1));  // the other terminal's mark stays
}

// ▶ pressed onto heat 2, which another terminal holds: heat 2 is shown behind the box
// that says so, and the press has done its one step, whether the button is still held
// while the box stands long enough for the scroll bar to repeat under it, or after a box
// answered at once. Heats 3 and 4 are never loaded nor marked.
TEST_F(HeatEditorTest, OneClickOnTheArrowMovesOneHeatWhenTheHeatItBringsIsHeldElsewhere) {
    meet.addLane({.uid = 1, .heat = 3, .lane = 1, .swimmer = 3});
    meet.addLane({.uid = 1, .heat = 4, .lane = 1, .swimmer = 4});
    ASSERT_TRUE(hub->GetListUp());
    ASSERT_TRUE(otherTerminalMark(true, 1016, 1, 2));
    const struct {
        const char* road;
        int boxUp;     // ms the box stands before it is answered
        int heldAfter; // ms the button is held after it
    } cases[] = {{"the scroll bar's repeat comes under the box", 1200, 200},
                 {"the button is held after the box", 0, 1200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        frmKSetOrder* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(1, editor->GetKumi());
        QScrollBar& bar = *editor->HScroll;
        ASSERT_EQ(4, bar.maximum());
        QStringList behindTheBox;  // the heat box, the scroll bar, lane 1
        const auto shown = [&] {
            return QStringLiteral("%1 %2 %3")
                .arg(editor->txtKumi->text())
                .arg(bar.value())
                .arg(editor->vasData->text(heatcol::Name, 1));
        };
        boxes.clear();
        boxes.whileShown([&](const MsgBoxRequest&) {
            behindTheBox << shown();
            QTest::qWait(c.boxUp);
            behindTheBox << shown();
        });
        const QPoint arrow = scrollBarPart(bar, QStyle::SC_ScrollBarAddLine);
        QTest::mousePress(&bar, Qt::LeftButton, {}, arrow);
        QTest::qWait(c.heldAfter);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, arrow);
        boxes.whileShown({});

        EXPECT_EQ(QStringList{"他の処理でこの組を編集中です。ご確認ください。"}, boxes.prompts());
        EXPECT_EQ((QStringList{"2 2 選手2", "2 2 選手2"}), behindTheBox);
        EXPECT_EQ(QStringLiteral("2 2 選手2"), shown());
        EXPECT_EQ(2, editor->GetKumi());
        EXPECT_FALSE(editor->markHeld());  // the other terminal's
        EXPECT_FALSE(markHeld(1));
        EXPECT_FALSE(markHeld(3));
        EXPECT_FALSE(markHeld(4));
        ASSERT_TRUE(main->closeForm(editor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Heat 1 of six: a click on the track beside the slider and a notch of the wheel each move
// one heat, as a click on ▶ does; a press held on the track stops at the heat whose box it
// brings up (heat 3, held by another terminal). Only the heat shown is marked, here or
// by the other terminal.
TEST_F(HeatEditorTest, OneClickOnTheTrackOrOneNotchOfTheWheelMovesOneHeat) {
    meet.addSwimmer({.number = 5, .sex = 1, .name = QStringLiteral("選手5"), .affiliation = QStringLiteral("青組")});
    meet.addSwimmer({.number = 6, .sex = 1, .name = QStringLiteral("選手6"), .affiliation = QStringLiteral("青組")});
    for (int heat : {3, 4, 5, 6}) meet.addLane({.uid = 1, .heat = heat, .lane = 1, .swimmer = heat == 6 ? 9 : heat});
    ASSERT_TRUE(hub->GetListUp());
    const auto click = [](QScrollBar& bar, QStyle::SubControl part, int heldFor) {
        const QPoint at = scrollBarPart(bar, part);
        QTest::mousePress(&bar, Qt::LeftButton, {}, at);
        QTest::qWait(heldFor);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
    };
    const auto wheel = [](QScrollBar& bar, int notches) {
        const QPoint at = bar.rect().center();
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent notch(at, bar.mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&bar, &notch);
            QApplication::processEvents();
        }
    };
    const struct {
        const char* road;
        std::function<void(QScrollBar&)> move;
        bool heat3Held;  // heat 3 is held by another terminal (the last case)
        QString shown;   // the heat box, the scroll bar, lane 1
        QStringList prompts;
    } cases[] = {
        {"a click on the track right of the slider", [&](QScrollBar& bar) { click(bar, QStyle::SC_ScrollBarAddPage, 0); },
         false, "2 2 選手2", {}},
        {"a notch of the wheel down", [&](QScrollBar& bar) { wheel(bar, 1); }, false, "2 2 選手2", {}},
        {"two notches of the wheel down", [&](QScrollBar& bar) { wheel(bar, 2); }, false, "3 3 選手3", {}},
        {"two notches down and one up", [&](QScrollBar& bar) { wheel(bar, 2); wheel(bar, -1); }, false, "2 2 選手2", {}},
        {"a press held on the track up to a heat held elsewhere",
         [&](QScrollBar& bar) {
             // The pointer stays at the track's right end, beyond every heat the press reaches.
             const QPoint far(scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).x() - bar.height(), bar.height() / 2);
             QTest::mousePress(&bar, Qt::LeftButton, {}, far);
             QTest::qWait(1500);
             QTest::mouseRelease(&bar, Qt::LeftButton, {}, far);
         },
         true, "3 3 選手3", {"他の処理でこの組を編集中です。ご確認ください。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        if (c.heat3Held) ASSERT_TRUE(otherTerminalMark(true, 1016, 1, 3));
        frmKSetOrder* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(1, editor->GetKumi());
        QScrollBar& bar = *editor->HScroll;
        ASSERT_EQ(6, bar.maximum());
        boxes.clear();
        c.move(bar);
        QApplication::processEvents();

        EXPECT_EQ(c.prompts, boxes.prompts());
        EXPECT_EQ(c.shown, QStringLiteral("%1 %2 %3")
                               .arg(editor->txtKumi->text())
                               .arg(bar.value())
                               .arg(editor->vasData->text(heatcol::Name, 1)));
        EXPECT_EQ(!c.heat3Held, editor->markHeld());
        for (int heat = 1; heat <= 6; ++heat)
            EXPECT_EQ(heat == editor->GetKumi(), markHeld(heat)) << "heat " << heat;  // here, or elsewhere
        ASSERT_TRUE(main->closeForm(editor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(HeatEditorTest, ClosingWithChangesAsksAndCancelKeepsTheEditor) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoCell(*editor->vasData, heatcol::Number, 2, QStringLiteral("3"));
    boxes.answer(vbCancel);
    EXPECT_FALSE(main->closeForm(editor));
    EXPECT_TRUE(markHeld(1));
    boxes.answer(vbNo);
    EXPECT_TRUE(main->closeForm(editor));
    EXPECT_FALSE(markHeld(1));
    EXPECT_EQ(QStringLiteral("1"), placed(1));
}

TEST_F(HeatEditorTest, ASwimmerFoundInTheSearchIsPastedIntoTheActiveLane) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    clickCell(grid, heatcol::Name, 3);
    frmKSetSearch* finder = search();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(1, finder->cmbSex->currentIndex());  // the event's sex
    EXPECT_EQ(4, finder->cmbFind->currentIndex());  // 所属名

    finder->cmbFind_Click(1);  // 氏名
    finder->cmbSt->setEditText(QStringLiteral("山"));
    QTest::mouseClick(finder->cmdFind, Qt::LeftButton);
    ASSERT_EQ(1, finder->lstView->topLevelItemCount());
    EXPECT_EQ(QStringLiteral("9"), finder->lstView->topLevelItem(0)->text(0));
    EXPECT_EQ(QStringLiteral("赤組"), finder->lstView->topLevelItem(0)->text(4));

    finder->cmbSt->setEditText(QStringLiteral("山' OR '1'='1"));
    QTest::mouseClick(finder->cmdFind, Qt::LeftButton);
    EXPECT_EQ(0, finder->lstView->topLevelItemCount());
    EXPECT_TRUE(boxes.shown().empty());

    finder->cmbSt->setEditText(QStringLiteral("山"));
    QTest::mouseClick(finder->cmdFind, Qt::LeftButton);
    QTreeWidgetItem* item = finder->lstView->topLevelItem(0);
    QTest::mouseClick(finder->lstView->viewport(), Qt::LeftButton, {},
                      finder->lstView->visualItemRect(item).center());
    EXPECT_EQ(QStringLiteral("9"), grid.text(heatcol::Number, 3));
    EXPECT_EQ(QStringLiteral("山本"), grid.text(heatcol::Name, 3));
    EXPECT_EQ(QStringLiteral(" 1:09.00 "), grid.text(heatcol::EntryTime, 3));
    EXPECT_EQ(4, grid.activeRow());
    EXPECT_EQ(heatcol::Number, grid.activeCol());
    EXPECT_FALSE(frmKSetOrder::gbSearchPaste);
    EXPECT_TRUE(editor->GetUPD());
}

TEST_F(HeatEditorTest, ARelayTeamIsPlacedByItsNumberAndItsClubIsSearched) {
    QTreeWidgetItem* relay = hub->lstView->topLevelItem(1);
    QTest::mouseClick(hub->lstView->viewport(), Qt::LeftButton, {}, hub->lstView->visualItemRect(relay).center());
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(2, editor->GetTable());
    EXPECT_FALSE(editor->vasData2->isHidden());
    SpreadGrid& grid = *editor->vasData;
    EXPECT_EQ(QStringLiteral("200m"), grid.text(20, 0));
    typeIntoCell(grid, heatcol::Number, 2, QStringLiteral("501"));
    EXPECT_EQ(QStringLiteral("クラブＡ"), grid.text(heatcol::Name, 2));
    EXPECT_EQ(QStringLiteral("青組"), grid.text(heatcol::Affiliation, 2));
    EXPECT_EQ(QStringLiteral(" 1:50.00 "), grid.text(heatcol::EntryTime, 2));
    EXPECT_EQ(QStringLiteral("男子1"), grid.text(heatcol::TeamSex, 2));
    // The club's swimmers are listed for the legs.
    frmKSetSearch* finder = search();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(QStringLiteral("青組"), finder->cmbSt->currentText());
    ASSERT_EQ(4, finder->lstView->topLevelItemCount());  // swimmers 1-4, not 9 of 赤組
    EXPECT_EQ(QStringLiteral("1"), finder->lstView->topLevelItem(0)->text(0));
}

TEST_F(HeatEditorTest, TheEditMenuPastesANumberThroughTheChangeHandling) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    typeIntoCell(grid, heatcol::Number, 3, QStringLiteral("4"));
    clickCell(grid, heatcol::Number, 1);
    EXPECT_EQ(QColor(128, 255, 255), grid.backColor(heatcol::Number, 1));  // the current lane
    EXPECT_EQ(QColor(Qt::white), grid.backColor(heatcol::Number, 3));
    main->editMenu()->mnuEditCopy_Click();

    // Onto a lane that holds another swimmer: refused, and that lane keeps its swimmer.
    clickCell(grid, heatcol::Number, 3);
    main->editMenu()->mnuEditPaste_Click();
    // The refusal names the column and the text the paste brought.
    EXPECT_EQ(QStringList{"その選手はすでにエントリーされています\r\n登録№「1」"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("4"), grid.text(heatcol::Number, 3));
    EXPECT_EQ(QStringLiteral("選手4"), grid.text(heatcol::Name, 3));

    // Lane 1 emptied, the number pasted into lane 2 fills it.
    boxes.clear();
    retypeCell(grid, heatcol::Number, 1, QString());
    EXPECT_EQ(QString(), grid.text(heatcol::Name, 1));
    clickCell(grid, heatcol::Number, 2);
    main->editMenu()->mnuEditPaste_Click();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("選手1"), grid.text(heatcol::Name, 2));
    EXPECT_TRUE(editor->GetUPD());
}

// A lane's time and laps pasted over a lane meet the checks of typing and are taken
// whole or not at all: a time out of range refuses the row, the lap beside it included.
TEST_F(HeatEditorTest, APastedLaneWithARefusedTimeIsLeftWhole) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    const int lap50 = heatcol::FirstLap + 1;
    typeIntoCell(grid, lap50, 1, QStringLiteral("32.5"));
    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("1:05.3"));
    grid.setSelection(heatcol::Goal, 1, lap50, 1);
    main->editMenu()->mnuEditCopy_Click();
    const QString copied = QApplication::clipboard()->text();
    ASSERT_TRUE(copied.contains(QStringLiteral(" 1:05.30")) && copied.contains(QStringLiteral("   32.50")))
        << copied.toStdString();
    const std::vector<QStringList> before = allCells(grid);
    editor->LetUPD(false);

    QString pasted = copied;
    QApplication::clipboard()->setText(pasted.replace(QStringLiteral(" 1:05.30"), QStringLiteral("99:99.99"))
                                           .replace(QStringLiteral("   32.50"), QStringLiteral("   31.90")));
    clickCell(grid, heatcol::Goal, 1);
    boxes.clear();
    main->editMenu()->mnuEditPaste_Click();
    EXPECT_EQ(QStringList{"入力範囲外です。\r\nﾀｲﾑ「99:99.99」"}, boxes.prompts());
    EXPECT_EQ(before, allCells(grid));
    EXPECT_FALSE(editor->GetUPD());

    // The same row with a time in range is taken whole.
    pasted = copied;
    QApplication::clipboard()->setText(pasted.replace(QStringLiteral(" 1:05.30"), QStringLiteral(" 1:04.00"))
                                           .replace(QStringLiteral("   32.50"), QStringLiteral("   31.90")));
    boxes.clear();
    main->editMenu()->mnuEditPaste_Click();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(QStringLiteral(" 1:04.00"), grid.text(heatcol::Goal, 1));
    EXPECT_EQ(QStringLiteral("   31.90"), grid.text(lap50, 1));
    EXPECT_TRUE(editor->GetUPD());
}

TEST_F(HeatEditorTest, TheEditMenuFollowsTheFocusFromGridToGrid) {
    EditMenu& menu = *main->editMenu();
    // menu, copy, paste, insert, delete, cut, insert cut rows
    auto state = [&menu] {
        QString s;
        for (const QAction* a : {menu.menu()->menuAction(), menu.mnuEditCopy(), menu.mnuEditPaste(), menu.mnuEditInsert(),
                                 menu.mnuEditDelete(), menu.mnuEditCut(), menu.mnuEditInsert2()})
            s += a->isEnabled() ? u'1' : u'0';
        return s;
    };
    const QString lanes = QStringLiteral("1110100");
    const QString all = QStringLiteral("1111111");

    selectEvent(1);  // the relay: lanes and legs
    frmKSetOrder* relay = openEditor();
    ASSERT_NE(relay, nullptr);
    clickCell(*relay->vasData, heatcol::Number, 1);
    EXPECT_EQ(lanes, state());
    clickCell(*relay->vasData2, 1, 2);
    EXPECT_FALSE(menu.menu()->menuAction()->isEnabled());
    clickCell(*relay->vasData, heatcol::Name, 1);
    EXPECT_EQ(lanes, state());
    QTest::keyClick(relay->vasData->view(), Qt::Key_Return);  // on to the legs
    ASSERT_TRUE(relay->vasData2->containsFocus());
    EXPECT_FALSE(menu.menu()->menuAction()->isEnabled());

    selectEvent(2);  // the final: lanes and alternates
    frmKSetOrder* withAlternates = openEditor();
    ASSERT_NE(withAlternates, nullptr);
    ASSERT_NE(withAlternates, relay);
    ASSERT_FALSE(withAlternates->vasData3->isHidden());
    clickCell(*withAlternates->vasData3, altcol::Number, 1);
    EXPECT_EQ(all, state());
    clickCell(*withAlternates->vasData, heatcol::Number, 2);
    EXPECT_EQ(lanes, state());
    clickCell(*withAlternates->vasData3, altcol::Number, 2);
    EXPECT_EQ(all, state());
}

TEST_F(HeatEditorTest, BlockDeleteEmptiesTheSelectedLanes) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    typeIntoCell(grid, heatcol::Number, 2, QStringLiteral("3"));
    typeIntoCell(grid, heatcol::Goal, 2, QStringLiteral("1:01.5"));
    clickRowHeader(grid, 2);
    grid.setFocus();
    pressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(QString(), grid.text(heatcol::Number, 2));
    EXPECT_EQ(QString(), grid.text(heatcol::Name, 2));
    EXPECT_EQ(QString(), grid.text(heatcol::Goal, 2));
    EXPECT_EQ(QStringLiteral("選手1"), grid.text(heatcol::Name, 1));
}

TEST_F(HeatEditorTest, RelayLegsAreTypedCheckedAndSaved) {
    selectEvent(1);
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(2, editor->GetUID());
    EXPECT_TRUE(editor->vasData3->isHidden());  // a preliminary has no alternates
    SpreadGrid& lanes = *editor->vasData;
    SpreadGrid& legs = *editor->vasData2;
    typeIntoCell(lanes, heatcol::Number, 2, QStringLiteral("501"));
    clickCell(lanes, heatcol::Name, 2);
    EXPECT_EQ(QString(), legs.text(1, 1));  // a team placed by hand starts without legs

    typeIntoCell(legs, 1, 1, QStringLiteral("1"));
    EXPECT_EQ(QStringLiteral("選手1"), legs.text(2, 1));
    EXPECT_EQ(QStringLiteral("1"), lanes.text(heatcol::Leg1, 2));
    EXPECT_EQ(1, legs.activeRow());  // typed: the cursor stays where the keys put it
    typeIntoCell(legs, 1, 2, QStringLiteral("99"));
    EXPECT_EQ(QStringList{"入力された登録番号は存在しません。"}, boxes.prompts());
    EXPECT_EQ(QString(), legs.text(1, 2));
    EXPECT_EQ(QStringLiteral("99"), legs.editText());  // open again on what was typed
    QTest::keyClick(keyTarget(legs), Qt::Key_Escape);
    typeIntoCell(legs, 1, 2, QStringLiteral("1"));
    for (int leg = 3; leg <= 4; ++leg) typeIntoCell(legs, 1, leg, QString::number(leg));

    // The same swimmer twice: the check names the later leg, the cursor on the earlier.
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"2泳者の選手と重複しています。確認して下さい。"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
    EXPECT_EQ(1, legs.activeRow());
    EXPECT_EQ(2, lanes.activeRow());
    EXPECT_EQ(QStringLiteral("-"), heat(2, 1));  // nothing saved

    // Lane 4's team may not swim with a swimmer of lane 2's either.
    boxes.clear();
    retypeCell(legs, 1, 2, QStringLiteral("2"));
    typeIntoCell(lanes, heatcol::Number, 4, QStringLiteral("501"));
    EXPECT_EQ(QStringList{"その選手はすでにエントリーされています"}, boxes.prompts());
    QTest::keyClick(keyTarget(lanes), Qt::Key_Escape);
    lanes.setText(heatcol::Leg1 + 2, 4, QStringLiteral("3"));
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"4ｺｰｽの3泳者の選手と重複しています。確認して下さい。"}, boxes.prompts());
    lanes.setText(heatcol::Leg1 + 2, 4, QString());

    // A swimmer picked in the search window fills the active leg and moves to the next.
    clickCell(lanes, heatcol::Name, 2);
    clickCell(legs, 1, 3);
    editor->pasteSearchNumber(QStringLiteral("9"));
    EXPECT_EQ(QStringLiteral("山本"), legs.text(2, 3));
    EXPECT_EQ(4, legs.activeRow());
    retypeCell(legs, 1, 3, QStringLiteral("3"));

    boxes.clear();
    hub->lstView->topLevelItem(1)->setText(kListSeeded, QStringLiteral("未"));
    selectEvent(3);  // another event is selected when the heat is saved
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(k + 1, meet.scalar(QStringLiteral("SELECT 第%1泳者 FROM 記録マスター WHERE UID = 2 AND 組 = 1 AND 水路 = 2")
                                         .arg(QChar(u'１' + k))).toInt());
    EXPECT_EQ(QStringLiteral("一般"), meet.scalar(QStringLiteral("SELECT 学校 FROM チームマスター WHERE チーム番号 = 501")).toString());
    EXPECT_EQ(QStringLiteral("済"), hub->lstView->topLevelItem(1)->text(kListSeeded));
    EXPECT_EQ(QStringLiteral("未"), hub->lstView->topLevelItem(3)->text(kListSeeded));
    EXPECT_FALSE(editor->GetUPD());

    // Another lane shows its own legs; coming back shows these again.
    clickCell(lanes, heatcol::Name, 4);
    EXPECT_EQ(QString(), legs.text(1, 1));
    clickCell(lanes, heatcol::Name, 2);
    EXPECT_EQ(QStringLiteral("選手3"), legs.text(2, 3));
}

TEST_F(HeatEditorTest, AlternatesAreTypedCheckedAndSaved) {
    selectEvent(2);
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(3, editor->GetUID());
    SpreadGrid& alt = *editor->vasData3;
    ASSERT_FALSE(alt.isHidden());
    ASSERT_EQ(3, alt.maxRows());
    EXPECT_EQ(QStringLiteral("選手3"), alt.text(altcol::Name, 1));
    EXPECT_EQ(QStringLiteral("*a"), alt.text(altcol::TieMark, 1));
    EXPECT_EQ(QString(), alt.text(altcol::Number, 3));

    typeIntoCell(alt, altcol::Number, 3, QStringLiteral("1"));
    EXPECT_EQ(4, alt.maxRows());  // always one empty row at the end
    EXPECT_TRUE(editor->GetHoketuUPD());
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"補欠選手が、1ｺｰｽの選手と重複しています。確認して下さい。"}, boxes.prompts());
    EXPECT_EQ(3, alt.activeRow());
    retypeCell(alt, altcol::Number, 3, QStringLiteral("3"));
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"補欠選手が、3行目の補欠選手と重複しています。確認して下さい。"}, boxes.prompts());
    EXPECT_EQ(1, alt.activeRow());
    retypeCell(alt, altcol::Number, 3, QStringLiteral("9"));
    EXPECT_EQ(QStringLiteral("山本"), alt.text(altcol::Name, 3));

    // The first alternate cut: it alone is deleted, the second keeps its lane and the one
    // typed here goes after it.
    clickRowHeader(alt, 1);
    main->editMenu()->mnuEditCut_Click();
    EXPECT_TRUE(alt.rowHidden(1));
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1/51:4 1/52:9"), alternateRows(3));
    EXPECT_FALSE(editor->GetHoketuUPD());

    // A status that takes no time clears the time and its marks.
    SpreadGrid& lanes = *editor->vasData;
    retypeCell(lanes, heatcol::Goal, 1, QStringLiteral("57.5"));
    EXPECT_TRUE(lanes.text(heatcol::BoardMark, 1).startsWith(QStringLiteral("GR")));
    lanes.pasteText(heatcol::Status, 1, QStringLiteral("1:棄権"), true);
    EXPECT_EQ(QString(), lanes.text(heatcol::Goal, 1));
    EXPECT_EQ(QString(30, u' '), lanes.text(heatcol::BoardMark, 1));
}

TEST_F(HeatEditorTest, AKillDuringTheSaveLeavesTheHeatAsItWas) {
    ChildTerminal terminal(QStringLiteral("save"), meet.path(), "MIORA_HEAT_SAVE_CHILD");
    const bool ready = terminal.waitReady();
    ASSERT_TRUE(ready) << terminal.waitFinished() << terminal.output().toStdString();
    terminal.kill();
    ASSERT_TRUE(hasHotJournal(meet.path()));
    EXPECT_EQ(QStringLiteral("1 2 3 4"), heat(3, 1));
    EXPECT_EQ(QString(), meet.scalar(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE UID = 3 AND 組 = 1 AND 水路 = 1")).toString());
    EXPECT_EQ(QStringLiteral("1/50:3 1/51:4"), alternateRows(3));
    EXPECT_FALSE(hasHotJournal(meet.path()));
    // The meet takes the next save of the heat (the killed editor's mark stays until
    // it is cleared, so the heat is written here without the screen).
    HeatSaveInput in;
    ASSERT_TRUE(loadHeatEvent(3, in.event));
    HeatAsLoaded loaded = loadHeatAsLoaded(in.event, 1);
    loadAlternatesAsLoaded(in.event, loaded);
    in.lanes = loaded.lanes;
    in.writeAlternates = true;
    in.alternates = loaded.alternates;
    AlternateRow added;
    added.cells[altcol::Number] = QStringLiteral("9");
    in.alternates.push_back(added);
    ASSERT_EQ(GuardedSave::Saved, saveHeat(in, loaded));
    EXPECT_EQ(QStringLiteral("1/50:3 1/51:4 1/52:9"), alternateRows(3));
}

TEST_F(HeatEditorTest, AnotherTerminalsResultsAreNeitherRevertedNorOverwrittenUnseen) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->markHeld());
    SpreadGrid& grid = *editor->vasData;
    // After the heat was loaded here, another terminal saves lane 1: the intake that was
    // refused the heat, or the re-judging of its standards.
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   59.10 ', 標準１ = 'A' WHERE UID = 1 AND 組 = 1 AND 水路 = 1"));

    // Saving a swimmer placed in lane 2 leaves lane 1 as the other terminal stored it.
    typeIntoCell(grid, heatcol::Number, 2, QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1 3"), placed(1));
    EXPECT_EQ(QStringLiteral("   59.10 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(QStringLiteral("A"), cell(1, 1, 1, "標準１").toString());

    // A time typed over lane 1 here is asked about, the lane and the column named (the
    // standard the other stored is not this screen's); No writes nothing.
    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("58.5"));
    boxes.clear();
    boxes.answer(vbNo);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{otherWrites(QStringLiteral("1水路（ゴール）"))}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("   59.10 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_TRUE(editor->GetUPD());
    // Yes writes this screen's time; the other's standard stays.
    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ((QStringList{otherWrites(QStringLiteral("1水路（ゴール）")), "入力内容を保存しました"}), boxes.prompts());
    EXPECT_EQ(QStringLiteral("   58.50 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(QStringLiteral("A"), cell(1, 1, 1, "標準１").toString());
    EXPECT_FALSE(editor->GetUPD());
}

// A save keeps what it wrote as the rows it compares the next save with: saving again
// asks nothing, however the lanes were filled (numbers, times in every form, a status,
// a time that beats the record, an emptied lane), while another terminal's change
// after the save is still named.
TEST_F(HeatEditorTest, TheNextSaveComparesWithWhatTheSaveWroteAndStillSeesOtherTerminals) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->markHeld());
    SpreadGrid& grid = *editor->vasData;
    typeIntoCell(grid, heatcol::Number, 2, QStringLiteral("3"));
    typeIntoCell(grid, heatcol::Number, 3, QStringLiteral("4"));
    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("1:01.5"));
    typeIntoCell(grid, heatcol::Goal, 2, QStringLiteral("57.5"));  // a record
    typeIntoCell(grid, heatcol::FirstLap, 2, QStringLiteral("27.31"));
    grid.setText(heatcol::Status, 3, QStringLiteral("1:棄権"));
    editor->LetUPD(true);
    ASSERT_TRUE(editor->Exit_SaveData());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(QStringLiteral("   57.50 "), cell(1, 1, 2, "ゴール").toString());

    // Every lane written again over what this save wrote: nothing to ask.
    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("1:01.4"));
    typeIntoCell(grid, heatcol::Goal, 2, QStringLiteral("57.6"));
    typeIntoCell(grid, heatcol::FirstLap, 2, QStringLiteral("27.30"));
    grid.setText(heatcol::Status, 3, QString());
    typeIntoCell(grid, heatcol::Goal, 3, QStringLiteral("59"));
    editor->LetUPD(true);
    ASSERT_TRUE(editor->Exit_SaveData());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
    EXPECT_EQ(QStringLiteral("   57.60 "), cell(1, 1, 2, "ゴール").toString());
    EXPECT_EQ(QStringLiteral("   59.00 "), cell(1, 1, 3, "ゴール").toString());

    // Another terminal's change to lane 2 after that save is named when this screen
    // changes the same column of lane 2.
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   57.65 ', 標準１ = 'A' WHERE UID = 1 AND 組 = 1 AND 水路 = 2"));
    typeIntoCell(grid, heatcol::Goal, 2, QStringLiteral("57.7"));
    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("1:01.3"));
    boxes.answer(vbNo);
    EXPECT_FALSE(editor->Exit_SaveData());
    EXPECT_EQ(QStringList{otherWrites(QStringLiteral("2水路（ゴール）"))}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("   57.65 "), cell(1, 1, 2, "ゴール").toString());
    editor->LetUPD(false);
}

// After a save the editor still shows, of the fields it did not write, what it loaded,
// and its next save compares with that: another terminal's time, which this screen never
// showed, is named when a time is typed over it later, however many saves came between;
// each save writes only what was changed since the one before.
TEST_F(HeatEditorTest, ATimeTypedLaterOverAnotherTerminalsTimeIsAskedAfterSavesInBetween) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->markHeld());
    SpreadGrid& grid = *editor->vasData;
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   59.10 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 1"));

    typeIntoCell(grid, heatcol::EntryTime, 1, QStringLiteral("1:05"));
    typeIntoCell(grid, heatcol::Number, 2, QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral(" 1:05.00"), cell(1, 1, 1, "エントリータイム").toString());
    EXPECT_EQ(QStringLiteral("   59.10 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(QString(), grid.text(heatcol::Goal, 1));

    // Lane 2's result stored there now; lane 1's entry time changed here again.
    other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   58.00 ', 標準１ = 'A' WHERE UID = 1 AND 組 = 1 AND 水路 = 2"));
    typeIntoCell(grid, heatcol::EntryTime, 1, QStringLiteral("1:04"));
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral(" 1:04.00"), cell(1, 1, 1, "エントリータイム").toString());
    EXPECT_EQ(QStringLiteral("   58.00 "), cell(1, 1, 2, "ゴール").toString());
    EXPECT_EQ(QStringLiteral("A"), cell(1, 1, 2, "標準１").toString());

    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("1:01.5"));
    boxes.clear();
    boxes.answer(vbNo);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{otherWrites(QStringLiteral("1水路（ゴール）"))}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("   59.10 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_TRUE(editor->GetUPD());
    editor->LetUPD(false);
}

// A lane's result is one. Lane 1 shows no time here; the intake on another terminal
// stores its time. 1:棄権 set here is asked about, naming lane 1 and what the intake
// stored; No writes nothing; Yes writes 棄権 with the time and the lap emptied.
TEST_F(HeatEditorTest, AStatusSetOverAnotherTerminalsTimeIsAskedAndWritesTheTimeEmptied) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ' 1:03.33', ラップ１ = ? WHERE UID = 1 AND 組 = 1 AND 水路 = 1"),
                  {QString(27, u' ') + QStringLiteral(" 1:03.33 ") + QString(144, u' ')});

    grid.pasteText(heatcol::Status, 1, QStringLiteral("1:棄権"), true);
    boxes.answer(vbNo);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{otherWrites(QStringLiteral("1水路（ゴール・ラップ１）"))}, boxes.prompts());
    EXPECT_EQ(QStringLiteral(" 1:03.33"), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(0, cell(1, 1, 1, "事由入力ステータス").toInt());
    EXPECT_EQ(QStringLiteral("1:棄権"), grid.text(heatcol::Status, 1));
    EXPECT_TRUE(editor->GetUPD());

    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ((QStringList{otherWrites(QStringLiteral("1水路（ゴール・ラップ１）")), "入力内容を保存しました"}),
              boxes.prompts());
    EXPECT_EQ(1, cell(1, 1, 1, "事由入力ステータス").toInt());
    EXPECT_EQ(QStringLiteral("棄権"), cell(1, 1, 1, "棄権印刷マーク").toString());
    EXPECT_EQ(QString(), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(QString(), cell(1, 1, 1, "ラップ１").toString().trimmed());
    EXPECT_FALSE(editor->GetUPD());
}

TEST_F(HeatEditorTest, ASaveAfterTheEventLeftTheProgrammeWritesNothingAndSaysSo) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("1:01.5"));
    meet.exec(QStringLiteral("DELETE FROM プログラム WHERE UID = 1"));
    boxes.clear();
    EXPECT_FALSE(editor->Exit_SaveData());
    EXPECT_EQ((QStringList{"[funGetProgSetting:この番号は登録されていません。ご確認ください。",
                           "[GetUpdate:ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"}),
              boxes.prompts());
    EXPECT_TRUE(cell(1, 1, 1, "ゴール").toString().trimmed().isEmpty());
    EXPECT_TRUE(editor->GetUPD());
    editor->LetUPD(false);
}

TEST_F(HeatEditorTest, AnEditorRefusedTheHeatAsksAndThenNamesTheLanesTheHolderSaved) {
    ASSERT_TRUE(otherTerminalMark(true, 1016, 1, 1));
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->markHeld());
    Workspace ws;
    Database holder = meet.openSecondTerminal(ws);
    holder.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   59.10 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 1"));

    typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("58.5"));
    boxes.clear();
    boxes.answer(vbYes).answer(vbNo);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ((QStringList{kHeldHeatQuestion, otherWrites(QStringLiteral("1水路（ゴール）"))}), boxes.prompts());
    EXPECT_EQ(QStringLiteral("   59.10 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_FALSE(editor->markHeld());  // the holder still has it
    editor->LetUPD(false);
}

// Two terminals edit one heat: the holder of its mark saves a time in lane 1, the one
// refused the mark goes on and saves a swimmer in lane 2. Each writes its own lane and
// no other; the second asks nothing, since nobody changed what it writes, and once it
// writes lane 1 as well, it names lane 1 and what the holder changed there.
TEST_F(HeatEditorTest, TwoTerminalsOnOneHeatWriteOnlyTheirOwnLanesAndNameOnlyWhatTheOtherChanged) {
    // Lanes 5 to 8 stand empty as the seeding leaves them; lanes 2 to 4 have no row.
    for (int lane = 5; lane <= 8; ++lane) meet.addLane({.uid = 1, .heat = 1, .lane = lane});
    ChildTerminal holder(QStringLiteral("hold"), meet.path(), "MIORA_HEAT_HOLD_CHILD");
    const bool ready = holder.waitReady();
    ASSERT_TRUE(ready) << holder.waitFinished() << holder.output().toStdString();
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QStringList{"他の処理でこの組を編集中です。ご確認ください。"}, boxes.prompts());
    ASSERT_FALSE(editor->markHeld());

    const QMap<int, QString> before = storedRows(1, 1);
    holder.tell("save");
    ASSERT_TRUE(holder.waitForOutput(QStringLiteral("SAVED"))) << holder.output().toStdString();
    EXPECT_EQ(QStringLiteral(" 1:01.50 "), cell(1, 1, 1, "ゴール").toString());
    const QMap<int, QString> afterHolder = storedRows(1, 1);
    QMap<int, QString> othersThen = afterHolder, othersBefore = before;
    othersThen.remove(1);
    othersBefore.remove(1);
    EXPECT_EQ(othersBefore, othersThen);  // the holder wrote lane 1 and nothing else

    SpreadGrid& grid = *editor->vasData;
    typeIntoCell(grid, heatcol::Number, 2, QStringLiteral("3"));
    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ((QStringList{kHeldHeatQuestion, "入力内容を保存しました"}), boxes.prompts());
    EXPECT_EQ(3, cell(1, 1, 2, "選手番号").toInt());
    QMap<int, QString> afterSecond = storedRows(1, 1);
    EXPECT_EQ(1, afterSecond.remove(2));
    EXPECT_EQ(afterHolder, afterSecond);  // lane 2 added; lane 1's time and every other row as they were
    EXPECT_FALSE(editor->GetUPD());

    // Lane 1 typed here now: the question names it with exactly what the holder
    // changed (the time, and the lap at the full distance it copies); lane 4, which
    // nobody else touched, is not named. No writes nothing.
    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("1:02.5"));
    typeIntoCell(grid, heatcol::Number, 4, QStringLiteral("4"));
    boxes.clear();
    boxes.answer(vbYes).answer(vbNo);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ((QStringList{kHeldHeatQuestion, otherWrites(QStringLiteral("1水路（ゴール・ラップ１）"))}), boxes.prompts());
    EXPECT_EQ(QStringLiteral(" 1:01.50 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(QStringLiteral("1 3"), placed(1));
    EXPECT_TRUE(editor->GetUPD());
    editor->LetUPD(false);
    holder.tell("end");
    EXPECT_EQ(0, holder.waitFinished()) << holder.output().toStdString();
}

// The programme list shows a heat saved here as stored, without being opened again: a
// time saved puts "済" under 記録.
TEST_F(HeatEditorTest, TheProgrammeListShowsWhatASaveStoredAtOnce) {
    QTreeWidgetItem* event1 = hub->lstView->topLevelItem(0);
    ASSERT_EQ(QStringLiteral("1"), event1->text(kListEventNumber));
    ASSERT_EQ(QStringLiteral("済"), event1->text(kListSeeded));
    ASSERT_EQ(QStringLiteral("未"), event1->text(kListResults));
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoCell(*editor->vasData, heatcol::Number, 2, QStringLiteral("3"));
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringLiteral("未"), event1->text(kListResults));  // a swimmer is no result
    typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("1:01.5"));
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ((QStringList{"入力内容を保存しました", "入力内容を保存しました"}), boxes.prompts());
    EXPECT_EQ(QStringLiteral("済"), event1->text(kListResults));
    EXPECT_EQ(QStringLiteral("未"), hub->lstView->topLevelItem(2)->text(kListResults));  // another event
}

// The record update stores the meet's new record under the swimmer who swam it, on the
// event's day. That swim, its time typed again and saved, is still 大会新 in the heat and
// in the new-records list; another swimmer's equal time ties the record.
TEST_F(HeatEditorTest, TheSwimThatSetARecordKeepsItsNewWhenTypedAndSavedAgainAfterTheRecordUpdate) {
    meet.exec(QStringLiteral("UPDATE プログラム SET 日付 = '2024/05/03' WHERE UID = 1"));
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("57.1"));
    EXPECT_TRUE(editor->vasData->text(heatcol::PrintMark, 1).startsWith(QStringLiteral("大会新")));
    QTest::keyClick(editor, Qt::Key_F5);
    ASSERT_TRUE(main->closeForm(editor));

    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    ASSERT_EQ(QStringLiteral("   57.10|選手1|青組|2024/05/03"), updateTheMeetRecord(gs));

    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    retypeCell(grid, heatcol::Goal, 1, QStringLiteral("57.1"));
    EXPECT_TRUE(grid.text(heatcol::PrintMark, 1).startsWith(QStringLiteral("大会新")))
        << qPrintable(grid.text(heatcol::PrintMark, 1));
    EXPECT_TRUE(grid.text(heatcol::BoardMark, 1).startsWith(QStringLiteral("GR ")));
    typeIntoCell(grid, heatcol::Number, 2, QStringLiteral("3"));
    typeIntoCell(grid, heatcol::Goal, 2, QStringLiteral("57.1"));
    EXPECT_TRUE(grid.text(heatcol::PrintMark, 2).startsWith(QStringLiteral("大会ﾀｲ")));
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ((QStringList{"入力内容を保存しました", "入力内容を保存しました"}), boxes.prompts());
    const auto markOf = [&](int lane) {
        return meet.scalar(QStringLiteral("SELECT 新記録印刷マーク FROM 記録マスター WHERE UID = 1 AND 組 = 1 AND 水路 = ?"),
                           {lane}).toString().trimmed();
    };
    EXPECT_EQ(QStringLiteral("大会新"), markOf(1));
    EXPECT_EQ(QStringLiteral("大会ﾀｲ"), markOf(2));

    // The new-records list shows them so.
    const std::vector<newrecords::EventRows> listed = newrecords::readNewRecords({1}, gs, newrecords::NewRecordUse::List);
    ASSERT_EQ(1u, listed.size());
    QStringList shown;
    for (const newrecords::Row& row : listed[0].rows)
        if (newrecords::isListed(listed[0].event, row.r))
            shown << QString::number(row.r.lane) + u':' + row.goalMarkList.join(u',');
    EXPECT_EQ((QStringList{"1:大会新", "2:大会ﾀｲ"}), shown);
}

// A swimmer sets the meet's record in the morning's heat, and the record update stores it
// under the swimmer on that day. The heat, judged again, keeps its 大会新; the same
// swimmer's equal time in the evening's final of that day ties the record, and stays a
// tie when the final is judged again.
TEST_F(HeatEditorTest, TheRecordSettersEqualFinalOnTheSameDayTiesTheRecordItsHeatSet) {
    setTheMeetRecordInTheMorningHeat();
    if (HasFatalFailure()) return;

    // The morning's heat, judged again, is still the record.
    frmKSetOrder* heat = openEditor();
    ASSERT_NE(heat, nullptr);
    retypeCell(*heat->vasData, heatcol::Goal, 1, QStringLiteral("57.1"));
    EXPECT_TRUE(heat->vasData->text(heatcol::PrintMark, 1).startsWith(QStringLiteral("大会新")));
    QTest::keyClick(heat, Qt::Key_F5);
    ASSERT_TRUE(main->closeForm(heat));
    EXPECT_EQ(QStringLiteral("大会新|GR"), storedMarks(1, 1));

    // The evening's final: the same swimmer, the same time, the same day.
    selectEvent(2);
    frmKSetOrder* final = openEditor();
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(3, final->GetUID());
    ASSERT_EQ(QStringLiteral("選手1"), final->vasData->text(heatcol::Name, 1));
    typeIntoCell(*final->vasData, heatcol::Goal, 1, QStringLiteral("57.1"));
    EXPECT_TRUE(final->vasData->text(heatcol::PrintMark, 1).startsWith(QStringLiteral("大会ﾀｲ")))
        << qPrintable(final->vasData->text(heatcol::PrintMark, 1));
    EXPECT_TRUE(final->vasData->text(heatcol::BoardMark, 1).startsWith(QStringLiteral("GT ")));
    QTest::keyClick(final, Qt::Key_F5);
    ASSERT_TRUE(main->closeForm(final));
    EXPECT_EQ(QStringLiteral("大会ﾀｲ|GT"), storedMarks(3, 1));

    final = openEditor();
    ASSERT_NE(final, nullptr);
    retypeCell(*final->vasData, heatcol::Goal, 1, QStringLiteral("57.1"));
    EXPECT_TRUE(final->vasData->text(heatcol::PrintMark, 1).startsWith(QStringLiteral("大会ﾀｲ")));
}

// The morning's heat sets the meet's record; in the evening's final of that day its
// swimmer and another swim the same time, and both tie it. The record update run again
// leaves the record with the morning's swim, which, judged again, is still 大会新.
TEST_F(HeatEditorTest, TheRecordUpdateRunAfterTwoTiesInTheFinalLeavesTheRecordWithTheHeatThatSetIt) {
    setTheMeetRecordInTheMorningHeat();
    if (HasFatalFailure()) return;

    selectEvent(2);
    frmKSetOrder* final = openEditor();
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(3, final->GetUID());
    SpreadGrid& grid = *final->vasData;
    ASSERT_EQ(QStringLiteral("選手1"), grid.text(heatcol::Name, 1));
    ASSERT_EQ(QStringLiteral("選手2"), grid.text(heatcol::Name, 2));
    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("57.1"));
    typeIntoCell(grid, heatcol::Goal, 2, QStringLiteral("57.1"));
    QTest::keyClick(final, Qt::Key_F5);
    ASSERT_TRUE(main->closeForm(final));
    EXPECT_EQ(QStringLiteral("大会ﾀｲ|GT"), storedMarks(3, 1));
    EXPECT_EQ(QStringLiteral("大会ﾀｲ|GT"), storedMarks(3, 2));

    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    EXPECT_EQ(QStringLiteral("   57.10|選手1|青組|2024/05/03"), updateTheMeetRecord(gs));

    selectEvent(0);
    frmKSetOrder* heat = openEditor();
    ASSERT_NE(heat, nullptr);
    ASSERT_EQ(1, heat->GetUID());
    retypeCell(*heat->vasData, heatcol::Goal, 1, QStringLiteral("57.1"));
    EXPECT_TRUE(heat->vasData->text(heatcol::PrintMark, 1).startsWith(QStringLiteral("大会新")))
        << qPrintable(heat->vasData->text(heatcol::PrintMark, 1));
}

// The morning's heat and the evening's final of one day are typed before the record
// update: swimmer 1 swims 57.10 in both, swimmer 2 57.10 in the final, and all three
// break the record of 58.00. The update gives the record to the morning's heat, the
// earliest. The final's times typed again both tie it, swimmer 1's too; the heat typed
// again is still 大会新.
TEST_F(HeatEditorTest, AfterTheUpdateTheFinalTypedAgainTiesTheRecordItsSwimmersHeatSetThatDay) {
    meet.exec(QStringLiteral("UPDATE プログラム SET 日付 = '2024/05/03' WHERE UID IN (1, 3)"));
    frmKSetOrder* heat = openEditor();
    ASSERT_NE(heat, nullptr);
    typeIntoCell(*heat->vasData, heatcol::Goal, 1, QStringLiteral("57.1"));
    QTest::keyClick(heat, Qt::Key_F5);
    ASSERT_TRUE(main->closeForm(heat));
    selectEvent(2);
    frmKSetOrder* final = openEditor();
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(3, final->GetUID());
    typeIntoCell(*final->vasData, heatcol::Goal, 1, QStringLiteral("57.1"));
    typeIntoCell(*final->vasData, heatcol::Goal, 2, QStringLiteral("57.1"));
    QTest::keyClick(final, Qt::Key_F5);
    ASSERT_TRUE(main->closeForm(final));
    ASSERT_EQ(QStringLiteral("大会新|GR"), storedMarks(1, 1));
    ASSERT_EQ(QStringLiteral("大会新|GR"), storedMarks(3, 1));
    ASSERT_EQ(QStringLiteral("大会新|GR"), storedMarks(3, 2));

    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    ASSERT_EQ(QStringLiteral("   57.10|選手1|青組|2024/05/03"), updateTheMeetRecord(gs));

    final = openEditor();
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(3, final->GetUID());
    SpreadGrid& grid = *final->vasData;
    ASSERT_EQ(QStringLiteral("選手1"), grid.text(heatcol::Name, 1));
    for (int lane : {1, 2}) {
        retypeCell(grid, heatcol::Goal, lane, QStringLiteral("57.1"));
        EXPECT_TRUE(grid.text(heatcol::PrintMark, lane).startsWith(QStringLiteral("大会ﾀｲ")))
            << lane << qPrintable(grid.text(heatcol::PrintMark, lane));
    }
    QTest::keyClick(final, Qt::Key_F5);
    ASSERT_TRUE(main->closeForm(final));
    EXPECT_EQ(QStringLiteral("大会ﾀｲ|GT"), storedMarks(3, 1));
    EXPECT_EQ(QStringLiteral("大会ﾀｲ|GT"), storedMarks(3, 2));

    selectEvent(0);
    heat = openEditor();
    ASSERT_NE(heat, nullptr);
    ASSERT_EQ(1, heat->GetUID());
    retypeCell(*heat->vasData, heatcol::Goal, 1, QStringLiteral("57.1"));
    EXPECT_TRUE(heat->vasData->text(heatcol::PrintMark, 1).startsWith(QStringLiteral("大会新")))
        << qPrintable(heat->vasData->text(heatcol::PrintMark, 1));
    QTest::keyClick(heat, Qt::Key_F5);
    ASSERT_TRUE(main->closeForm(heat));
    EXPECT_EQ(QStringLiteral("大会新|GR"), storedMarks(1, 1));
}

// A time that breaks the world record, ties the Japanese record and breaks the meet's
// gets three marks, the most a lane holds; the 新記録 column shows them whole.
TEST_F(HeatEditorTest, EveryRecordMarkOfALaneIsShownWhole) {
    for (const auto& [number, time] : {std::pair{1, "   57.90"}, std::pair{2, "   57.50"}})
        meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 0}, {"記録名称番号", number}, {"性別", 1},
                                               {"種目", "自由形"}, {"距離", " 100m"}, {"記録", time}});
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("57.5"));
    ASSERT_EQ(QStringLiteral("世界新    日本ﾀｲ    大会新"), grid.text(heatcol::PrintMark, 1).trimmed());
    const GridView& cells = *grid.view();
    EXPECT_GE(cells.columnWidth(heatcol::PrintMark - 1),
              static_cast<const QAbstractItemView&>(cells).sizeHintForColumn(heatcol::PrintMark - 1));
}

// The world record changed by another terminal while the editor is open: a time typed is
// marked against the record the editor read, but the save (F5, or the save button) stores
// the marks judged against the record as stored then, and the lane shows them from then
// on; a time typed after the save is judged against that record too.
TEST_F(HeatEditorTest, ASaveJudgesTheMarksItStoresAgainstTheRecordsAsStoredThen) {
    meet.exec(QStringLiteral("DELETE FROM 新記録"));
    meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 0}, {"記録名称番号", 1}, {"性別", 1}, {"種目", "自由形"},
                                           {"距離", " 100m"}, {"記録", "   50.00"}});
    const auto setRecord = [&](const char* time) {
        meet.exec(QStringLiteral("UPDATE 新記録 SET 記録 = ? WHERE 記録名称番号 = 1"), {QString::fromUtf8(time)});
    };
    const struct {
        const char* change;
        bool byButton;          // saved with the save button, else with F5
        const char* atLoad;     // the record when the editor opens
        const char* atSave;     // and when the editor saves
        const char* typed;
        const char* shownTyped; // the lane's print and board marks as the time is typed
        const char* stored;     // as the save stores them
        const char* typedAfter; // a time typed after the save
        const char* shownAfter;
    } cases[] = {
        {"lowered", false, "   50.00", "   12.00", "31.5", "世界新|WR", "|", "31.4", "|"},
        {"raised", true, "   12.00", "   40.00", "35", "|", "世界新|WR", "35.1", "世界新|WR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        setRecord(c.atLoad);
        frmKSetOrder* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(1, editor->GetUID());
        SpreadGrid& grid = *editor->vasData;
        const auto saveTheHeat = [&] {
            boxes.clear();
            if (c.byButton) QTest::mouseClick(editor->CmdSave, Qt::LeftButton);
            else QTest::keyClick(editor, Qt::Key_F5);
            EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
        };
        const auto shownMarks = [&] {
            QString marks = grid.text(heatcol::PrintMark, 1) + u'|' + grid.text(heatcol::BoardMark, 1);
            return marks.remove(u' ');
        };
        setRecord(c.atSave);
        retypeCell(grid, heatcol::Goal, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(QString::fromUtf8(c.shownTyped), shownMarks());
        saveTheHeat();
        EXPECT_EQ(QString::fromUtf8(c.stored), storedMarks(1, 1));
        EXPECT_EQ(QString::fromUtf8(c.stored), shownMarks());
        EXPECT_FALSE(editor->GetUPD());

        retypeCell(grid, heatcol::Goal, 1, QString::fromUtf8(c.typedAfter));
        EXPECT_EQ(QString::fromUtf8(c.shownAfter), shownMarks());
        saveTheHeat();
        EXPECT_EQ(QString::fromUtf8(c.shownAfter), storedMarks(1, 1));
        ASSERT_TRUE(main->closeForm(editor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The world record changed by another terminal after the heat was stored and the editor
// opened on it: F5 with nothing typed judges the marks of every lane again from its time as
// stored, against the record as stored then, and writes the marks that change, and only
// those: a lane whose marks are already right is left byte for byte, a lane another
// terminal gave another time or other marks is judged from its time as stored and asked
// nothing about. The lanes show the marks stored, and so does the printed heat.
TEST_F(HeatEditorTest, F5JudgesTheMarksOfEveryLaneAgainFromItsStoredTimeAgainstTheRecordsStoredThen) {
    meet.exec(QStringLiteral("DELETE FROM 新記録"));
    meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 0}, {"記録名称番号", 1}, {"性別", 1}, {"種目", "自由形"},
                                           {"距離", " 100m"}, {"記録", "   50.00"}});
    for (int n : {5, 6})
        meet.addSwimmer({.number = n, .sex = 1, .name = QStringLiteral("選手%1").arg(n), .affiliation = QStringLiteral("青組")});
    const struct {
        int lane;
        int swimmer;
        const char* goal;         // as stored when the editor opens
        const char* print;        // the marks stored with it
        const char* board;
        const char* otherGoal;    // the time another terminal stores after the editor opened
        const char* marksAfter;   // print|board, blanks removed, after F5
    } lanes[] = {
        {2, 3, "   55.00 ", "", "", nullptr, "世界新|WR"},                     // unmarked: now a record
        {3, 4, " 1:05.00 ", "世界新", "WR", nullptr, "|"},                     // marked: no longer one
        {4, 9, "   58.00 ", "世界新", "WR", nullptr, "世界新|WR"},             // right already
        {5, 5, " 1:02.00 ", "", "", "   59.50 ", "世界新|WR"},                  // the other's time is judged
        {6, 6, " 1:01.00 ", "", "", nullptr, "|"},                             // the other's marks are judged
    };
    for (const auto& l : lanes)
        meet.addLane({.uid = 1, .heat = 1, .lane = l.lane, .swimmer = l.swimmer, .goal = QString::fromUtf8(l.goal),
                      .extra = {{"新記録印刷マーク", QString::fromUtf8(l.print)},
                                {"新記録電光マーク", QString::fromUtf8(l.board)}}});
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(1, editor->GetUID());
    ASSERT_TRUE(editor->markHeld());
    SpreadGrid& grid = *editor->vasData;
    ASSERT_EQ(QStringLiteral("55.00"), grid.text(heatcol::Goal, 2).trimmed());

    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("UPDATE 新記録 SET 記録 = ' 1:00.00' WHERE 記録名称番号 = 1"));
    other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   59.50 ' WHERE UID = 1 AND 組 = 1 AND 水路 = 5"));
    other.Execute(QStringLiteral("UPDATE 記録マスター SET 新記録印刷マーク = '世界新', 新記録電光マーク = 'WR'"
                                 " WHERE UID = 1 AND 組 = 1 AND 水路 = 6"));
    const QMap<int, QString> before = storedRows(1, 1);

    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_FALSE(editor->GetUPD());
    const QMap<int, QString> after = storedRows(1, 1);
    EXPECT_EQ(before.value(1), after.value(1));  // no time, no mark: nothing written
    EXPECT_EQ(before.value(4), after.value(4));  // its marks were right
    EXPECT_EQ(QStringLiteral("   59.50 "), cell(1, 1, 5, "ゴール").toString());
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    printers.recordJobs();
    ASSERT_TRUE(printHeatResults(nullptr, 1, 1));
    ASSERT_EQ(printers.jobs().size(), 1u);
    const FakePrinters::Job& printed = printers.jobs()[0];
    for (const auto& l : lanes) {
        SCOPED_TRACE(l.lane);
        const QString marks = QString::fromUtf8(l.marksAfter);
        EXPECT_EQ(marks, storedMarks(1, l.lane));
        QString shown = grid.text(heatcol::PrintMark, l.lane) + u'|' + grid.text(heatcol::BoardMark, l.lane);
        EXPECT_EQ(marks, shown.remove(u' '));
        // The printed line of the lane's swimmer, found by the time beside the name.
        const QString time = QString::fromUtf8(l.otherGoal ? l.otherGoal : l.goal).trimmed();
        QStringList line;
        for (const RecordingTarget::Text& t : printed.texts)
            if (t.text.trimmed() == time)
                for (const RecordingTarget::Text& u : printed.texts)
                    if (u.page == t.page && qAbs(u.y - t.y) < 0.5) line << u.text.trimmed();
        ASSERT_FALSE(line.isEmpty()) << time.toStdString();
        const QString printMark = marks.section(u'|', 0, 0);
        EXPECT_EQ(!printMark.isEmpty(), line.join(u' ').contains(QStringLiteral("世界新")))
            << line.join(u' ').toStdString();
    }

    // Saved again with nothing changed: nothing is written, nothing asked.
    const QMap<int, QString> saved = storedRows(1, 1);
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(saved, storedRows(1, 1));
}

TEST_F(HeatEditorTest, AlternatesAreWrittenOnlyWhenChangedHereAndUnderTheMarkOfHeatOne) {
    frmKSetOrder* editor = openFinalWithTwoHeats();
    ASSERT_NE(editor, nullptr);
    editor->HScroll->setValue(2);
    ASSERT_EQ(2, editor->GetKumi());
    SpreadGrid& alternates = *editor->vasData3;
    ASSERT_FALSE(alternates.isHidden());  // a final without a B final shows them on every heat
    ASSERT_EQ(QStringLiteral("選手4"), alternates.text(altcol::Name, 2));

    // Another terminal edits heat 1 and withdraws the second alternate.
    ASSERT_TRUE(otherTerminalMark(true, 1016, 3, 1));
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 3 AND 組 = 1 AND 水路 = 51"));

    // Heat 2 saved here leaves the alternates as the other terminal left them.
    typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("1:01.5"));
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1/50:3"), alternateRows(3));

    // An alternate typed here while heat 1 is held there: refused, nothing written.
    typeIntoCell(alternates, altcol::Number, 3, QStringLiteral("1"));
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"他の処理で1組を編集中のため、補欠選手は登録できません。ご確認ください。"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1/50:3"), alternateRows(3));
    EXPECT_TRUE(editor->GetHoketuUPD());

    // Heat 1 free again: the alternate typed here is written after the others, and the
    // one withdrawn there since, which this screen left alone, stays withdrawn.
    ASSERT_TRUE(otherTerminalMark(false, 1016, 3, 1));
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1/50:3 1/52:1"), alternateRows(3));
    EXPECT_FALSE(editor->GetHoketuUPD());

    // Another swimmer typed over the withdrawn alternate is named before it is written.
    typeIntoCell(alternates, altcol::Number, 2, QStringLiteral("2"));
    boxes.clear();
    boxes.answer(vbNo);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{otherWrites(QStringLiteral("51水路（削除されています）"))}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1/50:3 1/52:1"), alternateRows(3));
    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringLiteral("1/50:3 1/51:2 1/52:1"), alternateRows(3));
    EXPECT_FALSE(editor->GetHoketuUPD());
    // Heat 1's mark was taken for the save only.
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE 番号 = 1016 AND lUID = 3 AND 組 = 1"
                                            " AND フラグ <> 0")).toInt());
}

// Alternates edited on two terminals at once: one typed here goes after the one the other
// added meanwhile, and one cut here, after the other deleted the next, brings nothing
// back; nothing is asked, since no one else changed what this screen changed. Each row
// keeps the lane it is stored at.
TEST_F(HeatEditorTest, AlternatesAddedAndDeletedOnTwoTerminalsKeepEachOthers) {
    meet.addSwimmer({.number = 5, .sex = 1, .name = QStringLiteral("選手5"), .affiliation = QStringLiteral("青組")});
    selectEvent(2);
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(3, editor->GetUID());
    SpreadGrid& alt = *editor->vasData3;
    ASSERT_FALSE(alt.isHidden());
    EXPECT_EQ((QList<qint32>{50, 51, 0}), (QList<qint32>{alt.rowItemData(1), alt.rowItemData(2), alt.rowItemData(3)}));
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);

    other.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号) VALUES (3, 1, 52, 9)"));
    typeIntoCell(alt, altcol::Number, 3, QStringLiteral("5"));
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1/50:3 1/51:4 1/52:9 1/53:5"), alternateRows(3));
    EXPECT_EQ(53, alt.rowItemData(3));
    EXPECT_EQ(QStringLiteral("選手5"), alt.text(altcol::Name, 3));

    other.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 3 AND 組 = 1 AND 水路 = 51"));
    clickRowHeader(alt, 1);
    main->editMenu()->mnuEditCut_Click();
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1/52:9 1/53:5"), alternateRows(3));
    EXPECT_EQ(0, alt.rowItemData(1));
}

// Heat 1's mark, taken to write the alternates from heat 2, that cannot be taken for a
// database error: that error is all the save says, and nothing is written.
TEST_F(HeatEditorTest, AlternatesWhoseHeatOneMarkCannotBeTakenForAnErrorAreToldByItAlone) {
    frmKSetOrder* editor = openFinalWithTwoHeats();
    ASSERT_NE(editor, nullptr);
    editor->HScroll->setValue(2);
    ASSERT_EQ(2, editor->GetKumi());
    const QString before = alternateRows(3);
    typeIntoCell(*editor->vasData3, altcol::Number, 3, QStringLiteral("1"));
    // The read of the mark's row, as the dynaset runs it.
    StatementTrap trap(QStringLiteral("SELECT rowid AS __rowid__, * FROM ACCESS_TABLE WHERE"), StatementTrap::failStatement);
    reopenProgramMeet(meet.path());
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    ASSERT_TRUE(trap.fired());
    ASSERT_EQ(1, boxes.prompts().size()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("DBWrite_Check: TB=1016 Flg=True ("))) << qPrintable(boxes.prompts()[0]);
    EXPECT_EQ(before, alternateRows(3));
    EXPECT_TRUE(editor->GetHoketuUPD());
}

TEST_F(HeatEditorTest, AlternatesThatCouldNotBeReadAreNeitherShownNorSavedOver) {
    frmKSetOrder* editor = openFinalWithTwoHeats();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& alternates = *editor->vasData3;
    ASSERT_FALSE(alternates.isHidden());
    clickCell(alternates, altcol::Number, 1);

    // Reading heat 2's alternates fails.
    StatementTrap trap(QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 性別"), StatementTrap::failStatement);
    reopenProgramMeet(meet.path());
    editor->HScroll->setValue(2);
    ASSERT_TRUE(trap.fired());
    ASSERT_EQ(2, editor->GetKumi());
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("[subHoketu:"))) << qPrintable(boxes.prompts().front());
    EXPECT_EQ(QStringLiteral("山本"), editor->vasData->text(heatcol::Name, 1));

    // An Edit menu command on the alternates and a save leave the stored alternates
    // alone: the screen does not offer what it could not read.
    EXPECT_TRUE(alternates.isHidden());
    main->editMenu()->mnuEditInsert_Click();
    typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("1:01.5"));
    boxes.clear();
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("1:01.50"), cell(3, 2, 1, "ゴール").toString().trimmed());
    EXPECT_EQ(QStringLiteral("1/50:3 1/51:4"), alternateRows(3));
}

TEST_F(HeatEditorTest, ATimeStillBeingTypedGoesThroughItsCheckBeforeAnyKeyCommandButtonOrClose) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    auto typeWithoutEnter = [&grid](int col, int row, const QString& text) {
        clickCell(grid, col, row);
        typeKeys(grid, text);
        ASSERT_TRUE(grid.isEditing());
    };

    // F5: the time typed is checked and saved.
    typeWithoutEnter(heatcol::Goal, 1, QStringLiteral("58.5"));
    QTest::keyClick(keyTarget(grid), Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("   58.50 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_FALSE(editor->GetUPD());

    // A time the check refuses stops the key, the button and the command.
    boxes.clear();
    typeWithoutEnter(heatcol::Goal, 1, QStringLiteral("1:75"));
    QTest::keyClick(keyTarget(grid), Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力範囲外です。"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("   58.50 "), cell(1, 1, 1, "ゴール").toString());
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("1:75"), grid.editText());  // open again, to be corrected
    QTest::keyClick(keyTarget(grid), Qt::Key_Escape);
    boxes.clear();
    typeWithoutEnter(heatcol::Goal, 1, QStringLiteral("1:75"));
    QTest::mouseClick(editor->CmdSave, Qt::LeftButton);
    EXPECT_EQ(QStringList{"入力範囲外です。"}, boxes.prompts());
    QApplication::processEvents();
    QTest::keyClick(keyTarget(grid), Qt::Key_Escape);
    boxes.clear();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    typeWithoutEnter(heatcol::EntryTime, 1, QStringLiteral("1:75"));
    main->editMenu()->mnuEditCopy()->trigger();
    EXPECT_EQ(QStringList{"入力範囲外です。"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("before"), QApplication::clipboard()->text());
    QApplication::processEvents();
    QTest::keyClick(keyTarget(grid), Qt::Key_Escape);
    // A command acts on the time as checked.
    typeWithoutEnter(heatcol::EntryTime, 1, QStringLiteral("1:1.5"));
    main->editMenu()->mnuEditCopy()->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral(" 1:01.50")))
        << QApplication::clipboard()->text().toStdString();

    // F10: the time typed makes the close ask; Cancel keeps it on the screen.
    boxes.clear();
    typeWithoutEnter(heatcol::Goal, 1, QStringLiteral("57.9"));
    boxes.answer(vbCancel);
    QTest::keyClick(keyTarget(grid), Qt::Key_F10);
    EXPECT_EQ(QStringList{"内容が変更されています。保存しますか？"}, boxes.prompts());
    EXPECT_EQ(editor, frmKSetOrder::goOrderForm());
    EXPECT_EQ(QStringLiteral("   57.90"), grid.text(heatcol::Goal, 1));
    // A refused time keeps the editor open without a question.
    boxes.clear();
    typeWithoutEnter(heatcol::Goal, 1, QStringLiteral("1:75"));
    QTest::keyClick(keyTarget(grid), Qt::Key_F10);
    EXPECT_EQ(QStringList{"入力範囲外です。"}, boxes.prompts());
    EXPECT_TRUE(editor->isVisible());
}

// A lap or time refused in a real box (which takes the focus as it does for the
// operator): the cell keeps what it held and stays the active cell, its editor opens on
// the refused text, the keys typed next go into it, no other cell changes, and the save
// stores what the cells hold.
TEST_F(HeatEditorTest, ARefusedLapOrTimeKeepsWhatTheCellHeldAndTheNextKeysGoIntoIt) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    const int lap50 = heatcol::FirstLap + 1;
    ASSERT_EQ(QStringLiteral("50m"), grid.text(lap50, 0));
    typeIntoCell(grid, lap50, 1, QStringLiteral("32.5"));
    typeIntoCell(grid, heatcol::Goal, 1, QStringLiteral("1:05.3"));
    QTest::keyClick(keyTarget(grid), Qt::Key_F5);
    ASSERT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());

    const QString entryTime = grid.text(heatcol::EntryTime, 1);
    RealMsgBoxes real;
    const struct {
        int col;
        Qt::Key end;
        const char* retyped;
        const char* held;
        const char* taken;
    } cases[] = {
        {lap50, Qt::Key_Return, "31.9", "   32.50", "   31.90"},
        {heatcol::Goal, Qt::Key_Return, "123", " 1:05.30", " 1:23.00"},
        {lap50, Qt::Key_Tab, "32.1", "   31.90", "   32.10"},
        {heatcol::Goal, Qt::Key_Down, "1:04", " 1:23.00", " 1:04.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(grid.text(c.col, 0).toStdString());
        real.clear();
        const std::vector<QStringList> before = allCells(grid);
        ASSERT_EQ(QString::fromUtf8(c.held), grid.text(c.col, 1));
        clickCell(grid, c.col, 1);
        typeKeys(grid, QStringLiteral("3360"));
        QTest::keyClick(keyTarget(grid), c.end);
        real.waitForAnswers(1);
        EXPECT_EQ(QStringList{"入力範囲外です。"}, real.texts());
        EXPECT_EQ(before, allCells(grid));
        EXPECT_EQ(c.col, grid.activeCol());
        EXPECT_EQ(1, grid.activeRow());
        ASSERT_TRUE(grid.isEditing());
        auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(typing, nullptr);
        EXPECT_EQ(QStringLiteral("3360"), typing->selectedText());

        // The keys typed after the box land in that cell.
        typeKeys(grid, QString::fromUtf8(c.retyped));
        QTest::keyClick(keyTarget(grid), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QString::fromUtf8(c.taken), grid.text(c.col, 1));
        EXPECT_EQ(entryTime, grid.text(heatcol::EntryTime, 1));
        EXPECT_EQ(QString(), main->txtEvNo->text());
        EXPECT_EQ(1, real.texts().size());
    }
    QTest::keyClick(keyTarget(grid), Qt::Key_F5);
    real.waitForAnswers(2);
    // The laps are stored side by side, nine characters each: the 50m lap second.
    EXPECT_EQ(QStringLiteral("   32.10"), cell(1, 1, 1, "ラップ１").toString().mid(9, 8));
    EXPECT_EQ(QStringLiteral(" 1:04.00 "), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(QString(), cell(1, 1, 1, "エントリータイム").toString());  // no entry time, left as stored
}

// A number typed on a lane's 登録№ replaces the number it held; a number that names no
// swimmer is refused with the lane as it was, the typed number open to correct, and the
// save stores the swimmer the lane kept.
TEST_F(HeatEditorTest, ANumberTypedOverALaneReplacesItsSwimmerAndANumberOfNoSwimmerIsRefused) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    ASSERT_EQ(QStringLiteral("1"), grid.text(heatcol::Number, 1));
    clickCell(grid, heatcol::Number, 1);
    typeKeys(grid, QStringLiteral("9"));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(QStringLiteral("9"), grid.text(heatcol::Number, 1));
    EXPECT_EQ(QStringLiteral("山本"), grid.text(heatcol::Name, 1));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();

    const std::vector<QStringList> before = allCells(grid);
    clickCell(grid, heatcol::Number, 1);
    typeKeys(grid, QStringLiteral("2049"));
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(QStringList{"入力された登録番号は存在しません。"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
    EXPECT_EQ(before, allCells(grid));
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(QStringLiteral("2049"), grid.editText());
    pressKey(grid, Qt::Key_Escape);

    boxes.clear();
    QTest::keyClick(keyTarget(grid), Qt::Key_F5);
    EXPECT_EQ(QStringList{"入力内容を保存しました"}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("9"), placed(1));
}

// A refused lap, time or swimmer number changes nothing, the heat's changed state
// included: after Esc, moving to the next heat asks nothing.
TEST_F(HeatEditorTest, ARefusedEditDroppedWithEscapeLeavesTheHeatUnchanged) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    const std::vector<QStringList> loaded = allCells(grid);
    const struct {
        int col;
        int row;
        const char* typed;
        const char* message;
    } cases[] = {
        {heatcol::FirstLap + 1, 1, "3360", "入力範囲外です。"},
        {heatcol::Goal, 1, "x", "入力範囲外です。"},
        {heatcol::Number, 2, "1", "その選手はすでにエントリーされています"},  // lane 1's swimmer
        {heatcol::Number, 1, "49", "入力された登録番号は存在しません。"},     // no swimmer's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(grid.text(c.col, 0).toStdString());
        boxes.clear();
        clickCell(grid, c.col, c.row);
        typeKeys(grid, QString::fromUtf8(c.typed));
        pressKey(grid, Qt::Key_Return);
        EXPECT_EQ(QStringList{QString::fromUtf8(c.message)}, boxes.prompts());
        ASSERT_TRUE(grid.isEditing());
        pressKey(grid, Qt::Key_Escape);
        EXPECT_FALSE(grid.isEditing());
        EXPECT_EQ(loaded, allCells(grid));
        EXPECT_FALSE(editor->GetUPD());
    }
    boxes.clear();
    editor->HScroll->setValue(2);
    EXPECT_EQ(2, editor->GetKumi());
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(HeatEditorTest, TheFirstClickOnARelayLaneShowsThatLanesLegs) {
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 選手番号 = 501, 第１泳者 = 1, 第２泳者 = 2 WHERE UID = 2 AND 水路 = 4"));
    selectEvent(1);
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(2, editor->GetUID());
    SpreadGrid& legs = *editor->vasData2;
    EXPECT_EQ(QString(), legs.text(1, 1));  // lane 1, shown at the opening, has no team

    // No cell is current yet: the first click on lane 4 is a row change like any other.
    clickCell(*editor->vasData, heatcol::Name, 4);
    EXPECT_EQ(QStringLiteral("選手1"), legs.text(2, 1));
    EXPECT_EQ(QStringLiteral("選手2"), legs.text(2, 2));
    EXPECT_EQ(QColor(128, 255, 255), editor->vasData->backColor(heatcol::Number, 4));

    // A leg typed now belongs to lane 4 and leaves its other legs.
    typeIntoCell(legs, 1, 3, QStringLiteral("3"));
    EXPECT_EQ(QStringLiteral("1"), editor->vasData->text(heatcol::Leg1, 4));
    EXPECT_EQ(QStringLiteral("3"), editor->vasData->text(heatcol::Leg1 + 2, 4));
}

// Another lane chosen in the lane grid, by a click or by the arrow keys, shows its legs from
// leg 1, column 1: the numbers then typed as the operator types them (Enter on to the legs,
// a number, Enter, Down ...) go to legs 1 to 4 of that lane, not over the leg the lane
// before was left at.
TEST_F(HeatEditorTest, AnotherLaneChosenInTheLaneGridStartsItsLegsAtLegOne) {
    for (int n = 5; n <= 8; ++n)
        meet.addSwimmer({.number = n, .sex = 1, .name = QStringLiteral("選手%1").arg(n),
                         .kana = QStringLiteral("センシュ"), .affiliation = QStringLiteral("青組")});
    meet.addTeam({.number = 502, .name = QStringLiteral("クラブＢ"), .entryTime = QStringLiteral(" 1:55.00 ")});
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 選手番号 = 501 WHERE UID = 2 AND 組 = 1 AND 水路 = 4"));
    meet.addLane({.uid = 2, .heat = 1, .lane = 5, .swimmer = 502});
    struct Case {
        const char* how;
        std::function<void(SpreadGrid& lanes)> chooseLane5;
    };
    const Case cases[] = {
        {"a click", [](SpreadGrid& lanes) { clickCell(lanes, heatcol::Name, 5); }},
        {"the arrow key", [](SpreadGrid& lanes) {
             clickCell(lanes, heatcol::Name, 4);
             pressKey(lanes, Qt::Key_Down);
         }},
    };
    // Enter on to the legs, then the four numbers, each closed by Enter, Down to the next.
    auto typeLegs = [](SpreadGrid& lanes, SpreadGrid& legs, const QStringList& numbers) {
        pressKey(lanes, Qt::Key_Return);
        ASSERT_TRUE(legs.containsFocus());
        for (const QString& n : numbers) {
            typeKeys(legs, n);
            pressKey(legs, Qt::Key_Return);
            pressKey(legs, Qt::Key_Down);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        selectEvent(1);
        frmKSetOrder* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(2, editor->GetUID());
        SpreadGrid& lanes = *editor->vasData;
        SpreadGrid& legs = *editor->vasData2;
        clickCell(lanes, heatcol::Name, 4);
        typeLegs(lanes, legs, {"1", "2", "3", "4"});
        ASSERT_EQ(4, legs.activeRow());

        c.chooseLane5(lanes);
        EXPECT_EQ(5, lanes.activeRow());
        EXPECT_EQ(1, legs.activeRow());
        EXPECT_EQ(1, legs.activeCol());
        EXPECT_EQ(QColor(255, 128, 255), legs.backColor(1, 1));  // the legs' marker, the lanes having the keys
        EXPECT_EQ(QColor(Qt::white), legs.backColor(1, 4));
        typeLegs(lanes, legs, {"5", "6", "7", "8"});

        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(QString::number(k + 1), lanes.text(heatcol::Leg1 + k, 4)) << "lane 4, leg " << k + 1;
            EXPECT_EQ(QString::number(k + 5), lanes.text(heatcol::Leg1 + k, 5)) << "lane 5, leg " << k + 1;
            EXPECT_EQ(QStringLiteral("選手%1").arg(k + 5), legs.text(2, k + 1));
        }
        EXPECT_EQ(QStringList(), boxes.prompts());
        editor->LetUPD(false);
        ASSERT_TRUE(main->closeForm(editor));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(HeatEditorTest, AStatusWithoutATimeBlanksTheTimeAndTheLapAtTheFullDistance) {
    frmKSetOrder* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    SpreadGrid& grid = *editor->vasData;
    const int full = 16;  // 100m
    for (const QString status : {"1:棄権", "2:失格", "3:途中棄権", "5:OP(失格)", "6:OP(棄権)"}) {
        retypeCell(grid, heatcol::Goal, 1, QStringLiteral("59.5"));
        ASSERT_EQ(QStringLiteral("   59.50"), grid.text(full, 1));
        grid.pasteText(heatcol::Status, 1, status, true);
        EXPECT_EQ(QString(), grid.text(heatcol::Goal, 1)) << status.toStdString();
        EXPECT_EQ(QString(), grid.text(full, 1)) << status.toStdString();
        grid.pasteText(heatcol::Status, 1, QStringLiteral("0:"), true);
    }
    // An open swim keeps its time.
    retypeCell(grid, heatcol::Goal, 1, QStringLiteral("59.5"));
    grid.pasteText(heatcol::Status, 1, QStringLiteral("4:OPEN"), true);
    EXPECT_EQ(QStringLiteral("   59.50"), grid.text(full, 1));

    grid.pasteText(heatcol::Status, 1, QStringLiteral("2:失格"), true);
    QTest::keyClick(editor, Qt::Key_F5);
    EXPECT_EQ(QString(), cell(1, 1, 1, "ゴール").toString());
    EXPECT_EQ(QString(), cell(1, 1, 1, "ラップ１").toString().trimmed());
}

}  // namespace

// The school column of the search's row for the name "山" (swimmer 9); "<none>" when the
// search does not list exactly one swimmer.
QString searchedSchool(frmKSetSearch* finder) {
    finder->cmbFind_Click(1);  // 氏名
    finder->cmbSt->setEditText(QStringLiteral("山"));
    QTest::mouseClick(finder->cmdFind, Qt::LeftButton);
    if (finder->lstView->topLevelItemCount() != 1) return QStringLiteral("<none>");
    return finder->lstView->topLevelItem(0)->text(3);
}

// With ages printed, the search shows a swimmer's age at the meet's reference date, also
// for a birth date stored as typed ("2012/4/2").
TEST_F(HeatEditorTest, TheSearchShowsTheAgeFromABirthDateStoredAsTyped) {
    meet.setting(QStringLiteral("学校"), 3);
    meet.setting(QStringLiteral("基準日"), QStringLiteral("2026/08/01"));
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 学校 = '中学', 生年月日 = '2012/4/2' WHERE 選手番号 = 9"));
    ASSERT_NE(openEditor(), nullptr);
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(QStringLiteral(" 14"), searchedSchool(search()));
}

// A reference date stored as eight digits is the date the ages are counted at, not the
// first day: born 2012/04/02, the swimmer is 13 on 2026/04/01 (14 on the first day).
TEST_F(HeatEditorTest, TheSearchCountsAgesAtAReferenceDateStoredAsEightDigits) {
    meet.setting(QStringLiteral("学校"), 3);
    meet.setting(QStringLiteral("始期間"), QStringLiteral("2026/08/01"));
    meet.setting(QStringLiteral("基準日"), QStringLiteral("20260401"));
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 学校 = '中学', 生年月日 = '20120402' WHERE 選手番号 = 9"));
    ASSERT_NE(openEditor(), nullptr);
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(QStringLiteral(" 13"), searchedSchool(search()));
}

// A meet with neither a reference date nor a first day counts the search's ages at today,
// as the heat editor does.
TEST_F(HeatEditorTest, TheSearchCountsAgesAtTodayWhenTheMeetHasNoDates) {
    meet.setting(QStringLiteral("学校"), 3);
    meet.setting(QStringLiteral("基準日"), QVariant());
    meet.setting(QStringLiteral("始期間"), QVariant());
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 学校 = '中学', 生年月日 = '2012/04/02' WHERE 選手番号 = 9"));
    ASSERT_NE(openEditor(), nullptr);
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(QStringLiteral("%1").arg(funCalcAge(QDate(2012, 4, 2), QDate::currentDate()), 3), searchedSchool(search()));
}

// Letters typed into a number cell of the heat editor, a lane's, a leg's or an
// alternate's 登録№, are refused with the number message: the cell keeps its number and
// its editor the letters to correct, F5 saves nothing and says nothing saved.
TEST_F(HeatEditorTest, LettersTypedIntoANumberAreRefusedAndF5SavesNothing) {
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 選手番号 = 501, 第１泳者 = 1, 第２泳者 = 2 WHERE UID = 2 AND 水路 = 4"));
    struct Case {
        const char* grid;
        int event;  // its place in the programme list
        int row;
    };
    const Case cases[] = {{"vasData", 0, 1}, {"vasData2", 1, 2}, {"vasData3", 2, 1}};
    const auto storedRows = [] {
        QStringList out;
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 記録マスター ORDER BY UID, 組, 水路"),
                                             dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs.FieldCount(); ++i) row << rs.Fields(i).Value().toString();
            out << row.join(u'|');
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        selectEvent(c.event);
        frmKSetOrder* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        if (c.event == 1) clickCell(*editor->vasData, heatcol::Name, 4);  // the lane whose legs show
        SpreadGrid* grid = editor->findChild<SpreadGrid*>(QString::fromUtf8(c.grid));
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->isVisible());
        const std::vector<QStringList> shown = allCells(*grid);
        const QStringList stored = storedRows();
        boxes.clear();
        clickCell(*grid, 1, c.row);
        typeKeys(*grid, QStringLiteral("abc"));
        QTest::keyClick(keyTarget(*grid), Qt::Key_F5);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(QStringList{"登録№は数値を入力してください。"}, boxes.prompts());
        if (!boxes.shown().empty()) EXPECT_EQ(QStringLiteral("[Warning]"), boxes.last().title);
        EXPECT_EQ(shown, allCells(*grid));
        ASSERT_TRUE(grid->isEditing());
        EXPECT_EQ(QStringLiteral("abc"), grid->editText());
        EXPECT_EQ(c.row, grid->activeRow());
        EXPECT_FALSE(editor->GetUPD());
        EXPECT_EQ(stored, storedRows());
        pressKey(*grid, Qt::Key_Escape);
        ASSERT_TRUE(main->closeForm(editor));
    }
}
