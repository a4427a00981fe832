// The programme list and the preliminary seeding screen in the main window, driven by
// keys and clicks on a fixture meet: select events, seed, re-seed after the question,
// refuse a final round; the seeding conditions and the classes seeded together.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "CompetitionMainWindow.h"
#include "SeedingTestSupport.h"
#include "competition/CompetitionScreens.h"
#include "competition/frmKSetGame.h"
#include "competition/frmSetHan.h"
#include "report/PrintParameters.h"
#include "report/frmPreview.h"
#include "reports/StartListReports.h"
#include "shell/ScreenCatalog.h"
#include "meet/WriteMarks.h"
#include "shell/frmMain.h"
#include "support/FakePrinters.h"
#include "support/OtherWritesQuestion.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedFileDialogs.h"

namespace {

class CompetitionScreensTest : public CompetitionMainWindow<SeedingMeet> {
protected:
    void TearDown() override {
        CompetitionMainWindow::TearDown();
        setWriteMarkHolderSource({});
    }

    frmKSetGame* openHub() {
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        return qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
    }
    // Clicks the row of the list (with Ctrl: adds it to the selection).
    void clickRow(frmKSetGame* hub, int row, Qt::KeyboardModifiers mods = {}) {
        QTreeWidgetItem* item = hub->lstView->topLevelItem(row);
        hub->lstView->scrollToItem(item);
        const QPoint at = hub->lstView->visualItemRect(item).center();
        QTest::mouseClick(hub->lstView->viewport(), Qt::LeftButton, mods, at);
    }
    QStringList rowTexts(frmKSetGame* hub, int row) {
        QStringList texts;
        for (int c = 0; c < hub->lstView->columnCount(); ++c) texts << hub->lstView->topLevelItem(row)->text(c);
        return texts;
    }
    // F3 on the programme list: the seeding screen, on the events selected there.
    frmSetHan* seedingScreen(frmKSetGame* hub) {
        QTest::keyClick(hub->lstView, Qt::Key_F3);
        return qobject_cast<frmSetHan*>(main->findForm(QStringLiteral("frmSetHan")));
    }
    // Another terminal takes write mark `id`.
    void otherTerminalTakes(qint16 id) { ASSERT_TRUE(otherTerminalMark(true, id)); }
};

TEST_F(CompetitionScreensTest, TheHubSeedsTheSelectedEventsAndReseedsAfterTheQuestion) {
    meet.addEvent({.uid = 1, .eventNumber = 1, .sex = 1});
    meet.addEvent({.uid = 2, .eventNumber = 2, .sex = 2, .stroke = QStringLiteral("背泳ぎ"), .round = QStringLiteral("予選")});
    meet.addEvent({.uid = 3, .eventNumber = 3, .sex = 1, .stroke = QStringLiteral("平泳ぎ"), .round = QStringLiteral("決勝")});
    meet.addEvent({.uid = 4, .eventNumber = 4, .sex = 3, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m"),
                   .extra = {{"Point", 1}, {"計算", false}, {"印刷用番号", QVariant()}}});
    meet.addLane({.uid = 4, .heat = 1, .lane = 4, .swimmer = 0, .goal = "        "});
    addEntrants(1, 5);
    addEntrants(101, 10, 2, QStringLiteral("背泳ぎ"));

    frmKSetGame* hub = openHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(4, hub->lstView->topLevelItemCount());
    EXPECT_EQ((QStringList{"1", "1", "男子", "自由形", " 100m", "タイム決勝", "", "0", "未", "", "", "1"}), rowTexts(hub, 0));
    EXPECT_EQ((QStringList{"4", "4", "混合", "リレー", " 200m", "タイム決勝", "", "1", "済", "未", "未", ""}), rowTexts(hub, 3));
    EXPECT_TRUE(hub->lstView->isColumnHidden(kListClass));  // a meet without classes

    // Events 1 and 2 selected; F3 opens the seeding screen, whose F3 seeds them and
    // prints their start lists.
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    printers.recordJobs();
    clickRow(hub, 0);
    clickRow(hub, 1, Qt::ControlModifier);
    QTest::keyClick(hub->lstView, Qt::Key_F3);
    auto* seeding = qobject_cast<frmSetHan*>(main->findForm(QStringLiteral("frmSetHan")));
    ASSERT_NE(seeding, nullptr);
    EXPECT_EQ(QStringLiteral("予選班組"), seeding->windowTitle());
    QTest::keyClick(seeding, Qt::Key_F3);
    EXPECT_EQ(QStringList{QStringLiteral("班組処理が終了しました。")}, boxes.prompts());
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].ended);
    EXPECT_EQ(printers.jobs()[0].pages, 2);  // one page for each event
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("スタートリスト")));
    EXPECT_EQ(8, rows(1));
    EXPECT_EQ(16, rows(2));
    EXPECT_EQ(1, heats(1));
    EXPECT_EQ(2, heats(2));
    EXPECT_EQ(QStringLiteral("1"), hub->lstView->topLevelItem(0)->text(kListHeats));
    EXPECT_EQ(QStringLiteral("済"), hub->lstView->topLevelItem(0)->text(kListSeeded));
    EXPECT_EQ(QStringLiteral("2"), hub->lstView->topLevelItem(1)->text(kListHeats));
    EXPECT_EQ(QStringLiteral("済"), hub->lstView->topLevelItem(1)->text(kListSeeded));

    // Again: event 1 is replaced after Yes, event 2 kept after No; a skipped event
    // ends the run without the completion message.
    boxes.clear();
    meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = '   40.00' WHERE UID IN (1, 2)"));
    boxes.answer(vbYes).answer(vbNo);
    QTest::keyClick(seeding, Qt::Key_F3);
    EXPECT_EQ((QStringList{"№1は、既に班組が行われています。続けますか？", "№2は、既に班組が行われています。続けますか？"}),
              boxes.prompts());
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE UID = 1 AND ゴール IS NOT NULL")));
    EXPECT_EQ(16, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE UID = 2 AND ゴール IS NOT NULL")));
    EXPECT_EQ(printers.jobs().size(), 1u);  // a skipped event: no start lists

    // A final among the selection: refused by the run and by the hub; nothing seeded.
    boxes.clear();
    clickRow(hub, 2, Qt::ControlModifier);
    QTest::keyClick(seeding, Qt::Key_F3);
    EXPECT_EQ(QStringList{QStringLiteral("「予選」と「タイム決勝」のみ選択することが出来ます。 [競技No:3]")}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("Warning"), boxes.last().title);
    QTest::keyClick(hub->lstView, Qt::Key_F3);
    EXPECT_EQ(QStringLiteral("「予選」と「タイム決勝」のみ選択することが出来ます。"), boxes.last().prompt);
    EXPECT_EQ(0, rows(3));
    EXPECT_EQ(2, boxes.pendingAnswers() + int(boxes.shown().size()));
    EXPECT_TRUE(main->closeAllForms());
}

TEST_F(CompetitionScreensTest, TheCurrentEventIsTheSelectedOneNotAFocusedRowLeftUnselected) {
    meet.addEvent({.uid = 1, .eventNumber = 1, .round = QStringLiteral("予選")});
    meet.addEvent({.uid = 2, .eventNumber = 2, .round = QStringLiteral("タイム決勝")});
    meet.addLane({.uid = 1, .heat = 1, .lane = 1, .swimmer = 0});
    frmKSetGame* hub = openHub();
    ASSERT_NE(hub, nullptr);
    // Event 1 selected; event 2 Ctrl-clicked twice: focused, but not selected.
    clickRow(hub, 0);
    clickRow(hub, 1, Qt::ControlModifier);
    clickRow(hub, 1, Qt::ControlModifier);
    ASSERT_EQ(hub->lstView->topLevelItem(1), hub->lstView->currentItem());
    ASSERT_FALSE(hub->lstView->topLevelItem(1)->isSelected());

    QTest::keyClick(hub->lstView, Qt::Key_F4);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_NE(main->findForm(QStringLiteral("frmKSetHan")), nullptr);
    QTest::keyClick(hub->lstView, Qt::Key_F2);
    QWidget* editor = main->findForm(QStringLiteral("frmKSetOrder"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->windowTitle().startsWith(QStringLiteral("ｴﾝﾄﾘｰｵｰﾀﾞｰ登録( 1 "))) << editor->windowTitle().toStdString();

    // Nothing selected: the finals seeding is refused.
    ASSERT_TRUE(main->closeForm(main->findForm(QStringLiteral("frmKSetHan"))));
    clickRow(hub, 0, Qt::ControlModifier);
    ASSERT_TRUE(hub->lstView->selectedItems().isEmpty());
    boxes.clear();
    QTest::keyClick(hub->lstView, Qt::Key_F4);
    EXPECT_EQ(QStringList{"決勝班組するﾌﾟﾛｸﾞﾗﾑを１つ選択してください。"}, boxes.prompts());
    EXPECT_EQ(main->findForm(QStringLiteral("frmKSetHan")), nullptr);
}

TEST_F(CompetitionScreensTest, AnEmptyProgrammeRefusesTheCommandsThatNeedAnEvent) {
    frmKSetGame* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(0, hub->lstView->topLevelItemCount());
    QTest::keyClick(hub->lstView, Qt::Key_F2);
    QTest::keyClick(hub->lstView, Qt::Key_F3);
    QTest::keyClick(hub->lstView, Qt::Key_F4);
    QTest::keyClick(hub->lstView, Qt::Key_F6);
    EXPECT_EQ((QStringList{"プログラム登録を行ってください。", "班組するﾌﾟﾛｸﾞﾗﾑを選択してください。",
                           "決勝班組するﾌﾟﾛｸﾞﾗﾑを１つ選択してください。", "プログラム登録を行ってください。"}),
              boxes.prompts());
    EXPECT_EQ(nullptr, main->findForm(QStringLiteral("frmSetHan")));
    // F10 closes the list.
    QTest::keyClick(hub->lstView, Qt::Key_F10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nullptr, main->findForm(QStringLiteral("frmKSetGame")));
}

TEST_F(CompetitionScreensTest, ClassesShowInTheListAndADoubleClickPointsTheOnlineBarAtTheEvent) {
    meet.setting("クラス分け", true).addClass({.number = 2, .name = QStringLiteral("中学")});
    meet.addEvent({.uid = 9, .eventNumber = 15, .sex = 2, .classNo = 2});
    frmKSetGame* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->lstView->isColumnHidden(kListClass));
    EXPECT_EQ(QStringLiteral("2:中学"), hub->lstView->topLevelItem(0)->text(kListClass));
    const QPoint at = hub->lstView->visualItemRect(hub->lstView->topLevelItem(0)).center();
    QTest::mouseClick(hub->lstView->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(hub->lstView->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(QStringLiteral("15"), main->txtEvNo->text());
    EXPECT_EQ(QStringLiteral("1"), main->txtKumi->text());
    EXPECT_EQ(2, giEventSex);
}

TEST_F(CompetitionScreensTest, TheScreenNamesTheEventsItSeedsAndPreviewsTheirStartListsWhenAsked) {
    registerStartListReports();  // as the program's start does
    meet.addEvent({.uid = 1, .eventNumber = 1, .sex = 1});
    meet.addEvent({.uid = 2, .eventNumber = 2, .sex = 2, .stroke = QStringLiteral("背泳ぎ"), .round = QStringLiteral("予選")});
    addEntrants(1, 5);
    addEntrants(101, 10, 2, QStringLiteral("背泳ぎ"));
    frmKSetGame* hub = openHub();
    ASSERT_NE(hub, nullptr);
    clickRow(hub, 1);
    frmSetHan* seeding = seedingScreen(hub);
    ASSERT_NE(seeding, nullptr);
    EXPECT_EQ(seeding->lblEvents->text(), QStringLiteral("班組する競技：№2 女子 背泳ぎ 100m 予選"));
    // The label follows the selection of the list.
    clickRow(hub, 0, Qt::ControlModifier);
    EXPECT_EQ(seeding->lblEvents->text(), QStringLiteral("班組する競技（2競技）：№1、№2"));

    // プレビュー chosen: after the seeding the start lists of both events are shown in the
    // preview window (no printer, no file asked for).
    QTest::mouseClick(seeding->Option2, Qt::LeftButton);
    ASSERT_TRUE(seeding->Option2->isChecked());
    QTest::keyClick(seeding, Qt::Key_F3);
    EXPECT_EQ(QStringList{QStringLiteral("班組処理が終了しました。")}, boxes.prompts());
    EXPECT_EQ(2, heats(2));
    frmPreview* preview = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<frmPreview*>(w); p && p->isVisible()) preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->session().parameters().gsRptID, QStringLiteral("Rpt030200"));
    EXPECT_EQ(preview->mlMaxPage(), 2);  // one page for each event
    EXPECT_TRUE(gsSeedUIDList.isEmpty());  // the program's own parameters untouched
    preview->cmdClose_Click();
    EXPECT_TRUE(main->closeAllForms());
}

// Without a printer the start lists of the seeding are written to a PDF file, whose dialog
// opens at once after 班組 (F3), as the guide says: cancelled, the seeding stands, and no
// start list is made nor the seeding's end said; given a file, the start lists are written
// there and both are said.
TEST_F(CompetitionScreensTest, WithoutAPrinterTheSeedingAsksForTheStartListsFileAtOnce) {
    meet.addEvent({.uid = 1, .eventNumber = 1, .sex = 1});
    addEntrants(1, 5);
    FakePrinters printers;  // none installed
    ScriptedFileDialogs dialogs;
    QTemporaryDir output;  // a folder of the operator's, outside the program's
    frmKSetGame* hub = openHub();
    ASSERT_NE(hub, nullptr);
    clickRow(hub, 0);
    frmSetHan* seeding = seedingScreen(hub);
    ASSERT_NE(seeding, nullptr);
    ASSERT_TRUE(seeding->optStList[0]->isChecked());  // ｽﾀｰﾄﾘｽﾄ印刷: 行う
    ASSERT_TRUE(seeding->Option1->isChecked());       // 印刷

    dialogs.answer(QString());
    QTest::keyClick(seeding, Qt::Key_F3);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].caption, QStringLiteral("PDFファイルに印刷"));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(1, heats(1));

    const QString file = QDir(output.path()).filePath(QStringLiteral("start.pdf"));
    boxes.answer(vbYes);
    dialogs.answer(file);
    QTest::keyClick(seeding, Qt::Key_F3);
    ASSERT_EQ(dialogs.requests().size(), 2u);
    ASSERT_EQ(boxes.prompts().size(), 3);
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("№1は、既に班組が行われています。続けますか？"));
    EXPECT_TRUE(boxes.prompts()[1].startsWith(QStringLiteral("PDFファイル「start.pdf」を作成しました。")));
    EXPECT_EQ(boxes.prompts()[2], QStringLiteral("班組処理が終了しました。"));
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_TRUE(main->closeAllForms());
}

TEST_F(CompetitionScreensTest, ConditionsAreStoredOnlyBySuccessfulSavesAndAskedAboutOnClosing) {
    meet.setting("iHan", 5);
    ASSERT_NE(openHub(), nullptr);
    main->showForm(QStringLiteral("frmSetHan"));
    auto* screen = qobject_cast<frmSetHan*>(main->findForm(QStringLiteral("frmSetHan")));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->optHan[5]->isChecked());
    EXPECT_TRUE(screen->fraFree->isEnabled());
    EXPECT_FALSE(screen->fraClass->isVisible());  // a meet without classes

    QTest::mouseClick(screen->optHan[2], Qt::LeftButton);
    EXPECT_FALSE(screen->fraFree->isEnabled());
    // Another terminal holds the meet settings: the save is refused and nothing stored.
    otherTerminalTakes(1021);
    QTest::keyClick(screen, Qt::Key_F5);
    EXPECT_EQ(QStringLiteral("他の処理で大会設定の登録中です。\r\nこの登録処理は中断します。ご確認ください。"), boxes.last().prompt);
    EXPECT_EQ(5, meet.scalar(QStringLiteral("SELECT iHan FROM 大会設定")));
    // The change is still asked about when the screen closes; Cancel keeps it open.
    boxes.clear();
    boxes.answer(vbCancel);
    EXPECT_FALSE(main->closeForm(screen));
    EXPECT_EQ(QStringList{QStringLiteral("内容が変更されています。保存しますか？")}, boxes.prompts());

    meet.exec(QStringLiteral("DELETE FROM ACCESS_TABLE"));
    boxes.clear();
    QTest::keyClick(screen, Qt::Key_F5);
    EXPECT_EQ(QStringList{QStringLiteral("設定内容を保存しました。")}, boxes.prompts());
    EXPECT_EQ(2, meet.scalar(QStringLiteral("SELECT iHan FROM 大会設定")));
    // A change after a save is asked about too; Yes stores it and closes.
    QTest::mouseClick(screen->optAve[0], Qt::LeftButton);
    boxes.clear();
    boxes.answer(vbYes);
    EXPECT_TRUE(main->closeForm(screen));
    EXPECT_EQ(QStringList{QStringLiteral("内容が変更されています。保存しますか？")}, boxes.prompts());
    EXPECT_EQ(true, meet.scalar(QStringLiteral("SELECT bAve FROM 大会設定")).toBool());
}

TEST_F(CompetitionScreensTest, ATickOfTheClassListIsStoredAtOnceOrTakenBack) {
    meet.setting("クラス分け", true).setting("bMultiClass", true);
    meet.addClass({.number = 1, .name = QStringLiteral("小学")}).addClass({.number = 2, .name = QStringLiteral("中学")});
    meet.insert(QStringLiteral("複数クラス指定"), {{"番号", 2}});
    main->showForm(QStringLiteral("frmSetHan"));
    auto* screen = qobject_cast<frmSetHan*>(main->findForm(QStringLiteral("frmSetHan")));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(2, screen->lstList->count());
    EXPECT_EQ(Qt::Unchecked, screen->lstList->item(0)->checkState());
    EXPECT_EQ(Qt::Checked, screen->lstList->item(1)->checkState());

    screen->lstList->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(2, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 複数クラス指定")));
    otherTerminalTakes(1023);
    screen->lstList->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(QStringLiteral("他の処理で基本項目の登録中です。\r\nこの登録処理は中断します。ご確認ください。"), boxes.last().prompt);
    EXPECT_EQ(Qt::Checked, screen->lstList->item(1)->checkState());
    EXPECT_EQ(2, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 複数クラス指定")));

    // "なし" disables the list and the class order.
    QTest::mouseClick(screen->optClass[1], Qt::LeftButton);
    EXPECT_FALSE(screen->lstList->isEnabled());
    EXPECT_FALSE(screen->fraClass2->isEnabled());
    boxes.answer(vbNo);
    EXPECT_TRUE(main->closeAllForms());
}

// Another terminal changes the seeding conditions while the screen is open. A run seeds
// by what is stored (the screen changed nothing, so it writes nothing), and a save keeps
// the other's conditions; one both changed is asked about, naming it.
TEST_F(CompetitionScreensTest, TheConditionsKeepWhatAnotherTerminalStoredMeanwhile) {
    meet.addEvent({.uid = 1, .eventNumber = 1});
    addEntrants(1, 5);
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    printers.recordJobs();
    frmKSetGame* hub = openHub();
    ASSERT_NE(hub, nullptr);
    clickRow(hub, 0);
    main->showForm(QStringLiteral("frmSetHan"));
    auto* screen = qobject_cast<frmSetHan*>(main->findForm(QStringLiteral("frmSetHan")));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(3, screen->cmbNinsu->currentData().toInt());
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    const auto stored = [this](const char* column) {
        return meet.scalar(QStringLiteral("SELECT %1 FROM 大会設定").arg(QString::fromUtf8(column))).toInt();
    };

    // The run: the other's minimum stays, and the screen shows it.
    other.Execute(QStringLiteral("UPDATE 大会設定 SET 組内最少人数 = 5"));
    QTest::keyClick(screen, Qt::Key_F3);
    EXPECT_EQ(QStringList{QStringLiteral("班組処理が終了しました。")}, boxes.prompts());
    EXPECT_EQ(5, stored("組内最少人数"));
    EXPECT_EQ(5, screen->cmbNinsu->currentData().toInt());

    // F5 with a change of the screen's own: the other's new minimum stays.
    other.Execute(QStringLiteral("UPDATE 大会設定 SET 組内最少人数 = 6"));
    QTest::mouseClick(screen->optHan[2], Qt::LeftButton);
    boxes.clear();
    QTest::keyClick(screen, Qt::Key_F5);
    EXPECT_EQ(QStringList{QStringLiteral("設定内容を保存しました。")}, boxes.prompts());
    EXPECT_EQ(2, stored("iHan"));
    EXPECT_EQ(6, stored("組内最少人数"));

    // Both change the method: asked; No writes nothing, Yes writes the screen's method
    // and keeps the other's other change.
    other.Execute(QStringLiteral("UPDATE 大会設定 SET iHan = 3, bAve = 1"));
    QTest::mouseClick(screen->optHan[4], Qt::LeftButton);
    boxes.clear();
    boxes.answer(vbNo);
    QTest::keyClick(screen, Qt::Key_F5);
    EXPECT_EQ(QStringList{otherWritesQuestion({QStringLiteral("予選班組（班組方法）")})}, boxes.prompts());
    EXPECT_EQ(3, stored("iHan"));
    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(screen, Qt::Key_F5);
    EXPECT_EQ(4, stored("iHan"));
    EXPECT_EQ(1, stored("bAve"));
    EXPECT_TRUE(screen->optAve[0]->isChecked());
    EXPECT_TRUE(main->closeForm(screen));  // nothing left to save
    EXPECT_TRUE(main->closeAllForms());
}

}  // namespace
