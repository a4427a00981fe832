/*
 * Drives the main window through its menus, tree, bars and keyboard and checks what the user would
 * see. Tests that need screens or ini settings put them in place before startMain, since those
 * decide what the new window offers; many then call enterMeetState to work as if a meet were open.
 * Commands are found by name and triggered, and their effect is read back from openFormNames, the
 * recorded message boxes and the ini file. Fake screens can refuse to close or report a chosen
 * selection, which makes the refusing paths reachable.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QScreen>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>

#include "FakeScreens.h"
#include "ShellFixture.h"
#include "shell/MainStatusBar.h"
#include "shell/frmInit.h"
#include "support/FakeDocumentOpener.h"

namespace {

class frmMainTest : public ShellFixture {
protected:
    // A menu's place on the menu bar is represented by its menuAction, so that is where the
    // enabled state is read. The result of menu() is dereferenced unchecked: the name has to be
    // one the window knows.
    bool menuEnabled(const char* name) { return main->menu(QLatin1String(name))->menuAction()->isEnabled(); }
};

TEST_F(frmMainTest, StartsWithoutAMeetShowingTheMeetList) {
    startMain();
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmInit")});
    // After startMain the caption carries the version and equals gsWinTitle. A window built
    // directly, as in frmMainStartTest.cpp, shows the name alone.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("競泳ミオラ(Ver5.1)"));
    EXPECT_EQ(gsWinTitle, QStringLiteral("競泳ミオラ(Ver5.1)"));
    // These seven menus need a meet. Together with the four in the next loop they make up the
    // eleven menus of the bar, so the state of every menu without a meet is pinned down.
    for (const char* name : {"mnuEdit", "mnuView", "mnuSet", "mnuMas", "mnuKSet", "mnuData", "mnuPrint"})
        EXPECT_FALSE(menuEnabled(name)) << name;
    for (const char* name : {"mnuMenu", "mnuWindow", "mnuLocalSet", "mnuHelp"}) EXPECT_TRUE(menuEnabled(name)) << name;
    EXPECT_FALSE(main->tbOnlineBar->isVisible());
    EXPECT_FALSE(main->picMenuBar->isVisible());
    EXPECT_EQ(main->lblOnline->text(), QStringLiteral("オフライン"));
    EXPECT_EQ(main->sbStatusBar->panelText(1), QStringLiteral("ｽﾃｰﾀｽ"));
    EXPECT_EQ(main->sbStatusBar->panelText(4), QStringLiteral("System"));
    EXPECT_EQ(glMainForm, main.data());
}

TEST_F(frmMainTest, MenuBarHasElevenMenusWithTheirCaptionsAndShortcuts) {
    startMain();
    QStringList captions;
    for (QAction* a : main->menuBar()->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"ﾒﾆｭｰ(&I)", "編集(&E)", "表示(&V)", "設定管理(&S)", "ﾏｽﾀ管理(&M)", "競技処理(&K)",
                                     "帳票(&T)", "ﾃﾞｰﾀ(&D)", "ｳｨﾝﾄﾞｳ(&W)", "設定(&X)", "ﾍﾙﾌﾟ(&H)"}));
    QStringList menuItems;
    // Separators are turned into "-" so that one comparison covers the captions, their order and
    // the grouping. The two neighbouring separators before the exit item are part of the expected
    // menu.
    for (QAction* a : main->menu(QStringLiteral("mnuMenu"))->actions())
        menuItems << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(menuItems, (QStringList{"初期ﾒﾆｭｰ(&M)...", "-", "レストア・コンバート(&C)", "-", "バックアップ(&B)", "-",
                                      "-", "終了(&X)"}));
    EXPECT_EQ(main->menuItem(QStringLiteral("mnuEditCopy"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(main->menuItem(QStringLiteral("mnuEditInsert2"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuEditInsert2"))->isEnabled());
    // The gaps in this caption are ideographic spaces; with ordinary spaces the comparison would
    // fail.
    EXPECT_EQ(main->menuItem(QStringLiteral("mnuViewOnlineBer"))->text(), QStringLiteral("ｵﾝﾗｲﾝ　ﾂｰﾙ　ﾊﾞｰ(&O)"));
    for (const char* name : {"mnuViewStatusBar", "mnuViewOnlineBer"})
        EXPECT_TRUE(main->menuItem(QLatin1String(name))->isChecked()) << name;
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuViewMenuWindow"))->isChecked());  // no [SYSTEM] MENU
    // Without the [DENKO] setting the item still exists and can be looked up, but it is both
    // hidden and disabled. The tree differs: there the matching node is not created at all.
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuKSetLight"))->isVisible());
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuKSetLight"))->isEnabled());
}

TEST_F(frmMainTest, ItemsAndNodesOfScreensNotYetInTheProgramAreDisabled) {
    // An item that opens a screen is enabled when that screen is registered. With frmSetCourse
    // alone, the course item and its node come up enabled while mnuSetTaikai and its node stay
    // off.
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmSetCourse"));
    startMain();
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuSetTaikai"))->isEnabled());
    EXPECT_FALSE(node(QStringLiteral("SetTaikai"))->flags().testFlag(Qt::ItemIsEnabled));
    // No meet is open here, so the mnuSet menu itself is off, yet the item inside it reports
    // enabled. Whether a screen exists and whether a meet is open are tracked separately, on the
    // item and on its menu.
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuSetCourse"))->isEnabled());
    EXPECT_TRUE(node(QStringLiteral("SetCouRSe"))->flags().testFlag(Qt::ItemIsEnabled));
    // The shell's own commands are always there.
    for (const char* name : {"mnuMenuInit", "mnuMenuExit", "mnuHelpAbout", "mnuHelpContents", "mnuWindowCascade"})
        EXPECT_TRUE(main->menuItem(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(frmMainTest, TreeHasFiveExpandedRootsAndTheNodesOfEachMenu) {
    startMain();
    QStringList roots;
    for (int i = 0; i < main->TView1->topLevelItemCount(); ++i) {
        roots << main->TView1->topLevelItem(i)->text(0);
        EXPECT_TRUE(main->TView1->topLevelItem(i)->isExpanded());
    }
    EXPECT_EQ(roots, (QStringList{"設定管理", "ﾏｽﾀ管理", "競技処理", "帳票", "ﾃﾞｰﾀ"}));
    // The children are read by position under the first root, so this checks their order as well
    // as their captions.
    QStringList set;
    for (int i = 0; i < main->TView1->topLevelItem(0)->childCount(); ++i)
        set << main->TView1->topLevelItem(0)->child(i)->text(0);
    EXPECT_EQ(set, (QStringList{"大会条件", "ｺｰｽ条件", "新記録条件", "ﾎﾟｲﾝﾄ条件", "帳票条件"}));
    // node() gives null for a key the tree does not hold, which is how the missing scoreboard
    // entry shows. The two lookups after it dereference the result directly and so rely on their
    // nodes being there.
    EXPECT_EQ(node(QStringLiteral("KSetLight")), nullptr);
    EXPECT_EQ(node(QStringLiteral("DataTeam"))->text(0), QStringLiteral("所属別結果出力"));
    EXPECT_EQ(node(QStringLiteral("KSetGame"))->text(0), QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ一覧表示"));
}

TEST_F(frmMainTest, ScoreboardLinkAddsItsMenuItemAndNode) {
    // The ini has to be written before startMain: the setting is read during start-up, and it
    // decides both gbDenkoUse and whether the extra menu item and node appear.
    writeIni({"[DENKO]", "Denko_USE=yes"});
    startMain();
    EXPECT_TRUE(gbDenkoUse);
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuKSetLight"))->isVisible());
    ASSERT_NE(node(QStringLiteral("KSetLight")), nullptr);
    // A tree item keeps its key in Qt::UserRole, apart from the caption it displays. Reading the
    // parent's key proves that the node was hung under the competition root and not merely added
    // somewhere.
    EXPECT_EQ(node(QStringLiteral("KSetLight"))->parent()->data(0, Qt::UserRole).toString(), QStringLiteral("KSet"));
}

TEST_F(frmMainTest, OpeningAMeetEnablesMenusOnlineBarAndTreeAsRemembered) {
    struct Case {
        QStringList ini;
        bool treeShown;
    };
    // Only the word counts as true. With no MENU entry the tree stays hidden, with "True" it is
    // shown, and with "1" it stays hidden although other programs might read that as true. Other
    // tests here write "TRUE", so the case of the letters does not matter.
    const Case cases[] = {{{}, false}, {{"[SYSTEM]", "MENU=True"}, true}, {{"[SYSTEM]", "MENU=1"}, false}};
    for (const Case& c : cases) {
        writeIni(c.ini);
        startMain();
        ASSERT_TRUE(main->GetMenuSet(true));
        for (const char* name : {"mnuView", "mnuSet", "mnuMas", "mnuKSet", "mnuData", "mnuPrint"})
            EXPECT_TRUE(menuEnabled(name)) << name;
        // The tree takes the focus when it is shown, which switches the Edit menu off.
        EXPECT_EQ(menuEnabled("mnuEdit"), !c.treeShown);
        EXPECT_TRUE(main->tbOnlineBar->isVisible());
        EXPECT_EQ(main->picMenuBar->isVisible(), c.treeShown);
        EXPECT_EQ(main->menuItem(QStringLiteral("mnuViewMenuWindow"))->isChecked(), c.treeShown);
        // The remembered value is taken up by a new window, so the old one is destroyed before the
        // next round rewrites the ini and calls startMain again.
        delete main.data();
    }
}

TEST_F(frmMainTest, TreeDoubleClickRunsTheMenuCommandAndAScreenOpensOnce) {
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmSetTaikai")).add(QStringLiteral("frmPrintTeam"));
    writeIni({"[SYSTEM]", "MENU=TRUE"});
    startMain();
    enterMeetState();
    doubleClickNode(QStringLiteral("Set"));  // a root runs nothing
    EXPECT_EQ(main->findForm(QStringLiteral("frmSetTaikai")), nullptr);
    doubleClickNode(QStringLiteral("SetTaikai"));
    QWidget* first = main->findForm(QStringLiteral("frmSetTaikai"));
    ASSERT_NE(first, nullptr);
    // The menu item and the tree node lead to the same command. Since the screen is already open
    // from the double click, triggering the item must reuse that window, and the count stays at 1
    // instead of rising to 2.
    main->menuItem(QStringLiteral("mnuSetTaikai"))->trigger();
    EXPECT_EQ(openFormNames().count(QStringLiteral("frmSetTaikai")), 1);
    // A node's key does not have to match the name of its screen: DataTeam sits under the data
    // root but opens frmPrintTeam.
    doubleClickNode(QStringLiteral("DataTeam"));
    EXPECT_NE(main->findForm(QStringLiteral("frmPrintTeam")), nullptr);
    doubleClickNode(QStringLiteral("SetNew"));  // not in the program yet: nothing opens
    EXPECT_EQ(main->findForm(QStringLiteral("frmSetNew")), nullptr);
}

TEST_F(frmMainTest, TreeFocusSwitchesTheEditMenuOffAndLeavingItSetsItForTheScreen) {
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmMasDantai"), ScreenKind::Single,
                [] { return new FakeGridScreen(QStringLiteral("frmMasDantai")); });
    writeIni({"[SYSTEM]", "MENU=TRUE"});
    startMain();
    // Qt gives a widget the keyboard focus only while its window is the active one. Without this
    // call the setFocus calls below would not produce the focus changes the test depends on.
    QApplication::setActiveWindow(main);
    enterMeetState();
    auto* screen = main->showForm(QStringLiteral("frmMasDantai"));
    // The edit box is a child of the screen, so focus in it counts as focus in that screen. It
    // needs its own show() because a child added to a parent that is already visible starts
    // hidden, and a hidden widget cannot take the focus.
    auto* box = new QLineEdit(screen);
    box->show();
    main->TView1->setFocus();
    // Lets pending events run, so that the menu state is read after the window has reacted to the
    // focus change.
    QTest::qWait(10);
    EXPECT_FALSE(main->menu(QStringLiteral("mnuEdit"))->menuAction()->isEnabled());
    for (const char* name : {"mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditInsert", "mnuEditDelete"})
        EXPECT_FALSE(main->menuItem(QLatin1String(name))->isEnabled()) << name;
    box->setFocus();
    QTest::qWait(10);
    EXPECT_TRUE(main->menu(QStringLiteral("mnuEdit"))->menuAction()->isEnabled());
    for (const char* name : {"mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditInsert", "mnuEditDelete"})
        EXPECT_TRUE(main->menuItem(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(frmMainTest, ExitAsksFirstAndNoLeavesEveryWindowOpen) {
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmSetTaikai"));
    startMain();
    enterMeetState();
    main->showForm(QStringLiteral("frmSetTaikai"));
    // closeMain supplies the answer to the question and reports whether the window really closed.
    // With vbNo the close is given up before any child window is touched, so frmSetTaikai is still
    // open afterwards.
    EXPECT_FALSE(closeMain(vbNo));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("終了します。よろしいですか？ "));
    EXPECT_EQ(boxes.last().title, QStringLiteral("競泳ミオラ"));
    EXPECT_EQ(boxes.last().style, vbYesNo + vbInformation);
    EXPECT_EQ(openFormNames(), (QStringList{"frmSetTaikai"}));
    EXPECT_TRUE(main->isVisible());

    EXPECT_TRUE(closeMain(vbYes));
    EXPECT_TRUE(openFormNames().isEmpty());
    // Leaving the program writes the state of the tree panel, with CR LF line ends. The panel was
    // never shown in this test, hence False.
    EXPECT_TRUE(readIni().contains(QStringLiteral("[SYSTEM]\r\nMENU=False")));
}

TEST_F(frmMainTest, ExitStopsWhenAChildWindowStaysOpen) {
    auto* keeper = new FakeScreen(QStringLiteral("frmMasTeam"));
    keeper->keepOpen = true;
    startMain();
    // The screen is handed over as a finished window, so it needs no entry in RegisteredScreens.
    // The user's Yes is not enough to end the program: this child refuses to close, and that
    // refusal stops the exit.
    main->addChild(keeper);
    EXPECT_FALSE(closeMain(vbYes));
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(openFormNames().contains(QStringLiteral("frmMasTeam")));
    EXPECT_TRUE(readIni().isEmpty());  // nothing written while the program goes on
    // Clearing the flag lets the screen close again, so it no longer holds the main window open
    // once the test is over.
    keeper->keepOpen = false;
}

TEST_F(frmMainTest, ViewTogglesAndTheTreeTickWrittenAtExit) {
    startMain();
    enterMeetState();
    QAction* status = main->menuItem(QStringLiteral("mnuViewStatusBar"));
    status->trigger();
    EXPECT_FALSE(status->isChecked());
    EXPECT_FALSE(main->sbStatusBar->isVisible());
    status->trigger();
    EXPECT_TRUE(main->sbStatusBar->isVisible());

    QAction* bar = main->menuItem(QStringLiteral("mnuViewOnlineBer"));
    // Triggering the item while it is ticked hides the bar. The tick and the bar can then drift
    // apart: entering a meet shows the bar whatever the tick says.
    bar->trigger();
    EXPECT_FALSE(main->tbOnlineBar->isVisible());
    enterMeetState();  // the online bar comes back, its tick stays off
    EXPECT_TRUE(main->tbOnlineBar->isVisible());
    EXPECT_FALSE(bar->isChecked());

    QAction* tree = main->menuItem(QStringLiteral("mnuViewMenuWindow"));
    EXPECT_FALSE(tree->isChecked());
    tree->trigger();
    EXPECT_TRUE(main->picMenuBar->isVisible());
    EXPECT_TRUE(closeMain(vbYes));
    // The ini held no MENU entry at the start. What is stored is the tick as it stands at exit, so
    // switching the panel on by hand is enough to have True written.
    EXPECT_TRUE(readIni().contains(QStringLiteral("MENU=True")));
}

TEST_F(frmMainTest, ReturnToTheMeetListStopsAtAScreenThatKeepsItsChanges) {
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmSetTaikai")).add(QStringLiteral("frmMasTeam"));
    startMain();
    enterMeetState();
    main->showForm(QStringLiteral("frmSetTaikai"));
    // A screen registered without a factory of its own is created as a FakeScreen, and the
    // unchecked cast depends on that. Registering this name with another type would make the cast
    // invalid.
    auto* team = static_cast<FakeScreen*>(main->showForm(QStringLiteral("frmMasTeam")));
    team->keepOpen = true;

    main->menuItem(QStringLiteral("mnuMenuInit"))->trigger();
    // One refusal keeps both windows, although frmSetTaikai itself would have closed. The meet
    // menus stay on too and frmInit is not opened, so the user remains in the meet with the work
    // as it was.
    EXPECT_EQ(openFormNames(), (QStringList{"frmSetTaikai", "frmMasTeam"}));
    EXPECT_TRUE(main->meetMenusEnabled());

    team->keepOpen = false;
    main->menuItem(QStringLiteral("mnuMenuInit"))->trigger();
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmInit")});
    EXPECT_FALSE(main->meetMenusEnabled());
    EXPECT_EQ(main->windowTitle(), gsWinTitle);
}

TEST_F(frmMainTest, ReturnToTheMeetListStopsAtAnyWindowThatStaysOpen) {
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmSetTaikai"));
    startMain();
    enterMeetState();
    auto* taikai = static_cast<FakeScreen*>(main->showForm(QStringLiteral("frmSetTaikai")));
    taikai->keepOpen = true;
    main->menuItem(QStringLiteral("mnuMenuInit"))->trigger();
    // Even when the refusing screen is the sole window, the meet list must not appear beside it:
    // the form list holds frmSetTaikai alone.
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmSetTaikai")});
    EXPECT_TRUE(main->meetMenusEnabled());
    taikai->keepOpen = false;
}

TEST_F(frmMainTest, CompetitionCommandsFirstOpenTheProgrammeList) {
    FakeProgrammeList* list = nullptr;
    RegisteredScreens screens;
    // The factory stores the new screen in list so that the test can change its data later. It
    // runs when the command first needs the programme list; until then list is null. list is
    // declared before the registration because the lambda captures it by reference.
    screens.add(QStringLiteral("frmKSetGame"), ScreenKind::Single, [&list] { return list = new FakeProgrammeList; })
        .add(QStringLiteral("frmKSetOrder"), ScreenKind::Multiple);
    startMain();
    enterMeetState();
    QAction* order = main->menuItem(QStringLiteral("mnuKSetOrder"));
    ASSERT_TRUE(order->isEnabled());
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuKSetHan"))->isEnabled());  // its screen is not there

    // The same command has three outcomes. The first trigger finds no programme list and merely
    // opens it. The second finds the list without events and answers with a message. Once events
    // is 3, a trigger opens the order screen.
    order->trigger();
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmKSetGame")});
    order->trigger();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("プログラム登録を行ってください。"));
    EXPECT_EQ(boxes.last().style, vbOKOnly + vbInformation);
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmKSetGame")});

    list->events = 3;
    order->trigger();
    order->trigger();
    // frmKSetOrder is registered as Multiple, so two triggers give two windows. A screen
    // registered without a kind, like frmSetTaikai in the double-click test, is reused instead.
    EXPECT_EQ(openFormNames().count(QStringLiteral("frmKSetOrder")), 2);
}

TEST_F(frmMainTest, HelpOpensItsDocumentFromTheProgramFolder) {
    FakeDocumentOpener opener;
    // An empty file is enough. The command needs the document to exist in the program folder, and
    // the fake opener records the path instead of displaying the content.
    QFile help(folder.file(QStringLiteral("Help.pdf")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    startMain();
    main->menuItem(QStringLiteral("mnuHelpContents"))->trigger();
    EXPECT_EQ(opener.opened(), QStringList{folder.file(QStringLiteral("Help.pdf"))});
    EXPECT_TRUE(boxes.shown().empty());
}

// Without xdg-open the desktop cannot hand the document to any viewer: the user learns
// that both xdg-utils and a PDF viewer are needed (a viewer alone does not help). With
// it, the desktop may tell only later that no program took the PDF: then the viewer is
// what is missing. Either way the user learns where the file is.
TEST_F(frmMainTest, HelpWithoutAPdfViewerSaysWhatIsMissingAndWhereTheFileIs) {
    QFile help(folder.file(QStringLiteral("Help.pdf")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    // Both failure messages end with this same advice and the full path of the file; only the
    // sentence about what is missing differs between them.
    const QString where = QStringLiteral("\r\nインストールするか、次のファイルを直接開いてください。\r\n") +
                          folder.file(QStringLiteral("Help.pdf"));
    FakeDocumentOpener opener;
    startMain();

    // In this state the opener fails at once, so the message is already there when trigger()
    // returns.
    opener.setHasProgram(false);
    main->menuItem(QStringLiteral("mnuHelpContents"))->trigger();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("ヘルプファイルを表示できませんでした。\r\n"
                             "ヘルプの表示には、xdg-utils（xdg-open）とPDFを表示するソフトウェア（evince、okular、mupdf など）"
                             "の両方が必要です。") +
                  where);
    EXPECT_EQ(boxes.last().style, vbOKOnly + vbInformation);
    EXPECT_EQ(boxes.last().title, QStringLiteral("zu"));

    boxes.clear();
    opener.setHasProgram(true);
    main->menuItem(QStringLiteral("mnuHelpContents"))->trigger();
    EXPECT_TRUE(boxes.shown().empty());
    // Here the opening seemed to succeed and no message appeared. The failure arrives afterwards
    // through the opener's report, and the window must still be listening for it. The boxes were
    // cleared above, so the count of 1 belongs to this late message.
    opener.reportNoProgram();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ヘルプファイルを表示できませんでした。\r\n"
                                                  "PDFを表示するソフトウェア（evince、okular、mupdf など）が見つかりません。") +
                                       where);
}

TEST_F(frmMainTest, HelpMissingFromTheProgramFolderSaysHowToGetIt) {
    FakeDocumentOpener opener;
    startMain();
    main->menuItem(QStringLiteral("mnuHelpContents"))->trigger();
    // The file is looked for before the opener is involved: with no Help.pdf in the folder,
    // nothing is passed on and the message names the folder instead.
    EXPECT_TRUE(opener.opened().isEmpty());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ヘルプファイル（Help.pdf）がプログラムのフォルダにありません。\r\n") +
                                       folder.path() +
                                       QStringLiteral("\r\n起動コマンド（bash scripts/run.sh）で起動すると用意されます。"));
    EXPECT_EQ(boxes.last().style, vbOKOnly + vbInformation);
}

TEST_F(frmMainTest, WindowArrangementTilesTheChildWindows) {
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmSetTaikai")).add(QStringLiteral("frmSetCourse"));
    startMain();
    enterMeetState();
    QWidget* a = main->showForm(QStringLiteral("frmSetTaikai"));
    QWidget* b = main->showForm(QStringLiteral("frmSetCourse"));
    main->menuItem(QStringLiteral("mnuWindowTileVertical"))->trigger();
    // Each screen sits inside an MDI subwindow, and it is the subwindow that gets arranged. A
    // screen's own geometry is relative to that frame and would not show where the window lies, so
    // the parents are compared. Vertical tiling puts them side by side, with equal tops and
    // different lefts; horizontal tiling stacks them.
    const QRect ra = a->parentWidget()->geometry(), rb = b->parentWidget()->geometry();
    EXPECT_EQ(ra.top(), rb.top());
    EXPECT_NE(ra.left(), rb.left());
    main->menuItem(QStringLiteral("mnuWindowTileHorizontal"))->trigger();
    const QRect ha = a->parentWidget()->geometry(), hb = b->parentWidget()->geometry();
    EXPECT_EQ(ha.left(), hb.left());
    EXPECT_NE(ha.top(), hb.top());
}

TEST_F(frmMainTest, EventAndHeatBoxesChooseFromTheEventList) {
    startMain();
    enterMeetState();
    QApplication::setActiveWindow(main);
    // The list entries begin with the event number, right-aligned in three characters. Typing 12
    // and Return therefore matches the second entry, index 1, rewrites the box as " 12", sets the
    // heat to 1 and moves the focus on to the heat box.
    main->cmbProgLst->addItems({QStringLiteral("  1 男 自由形"), QStringLiteral(" 12 女 背泳ぎ")});
    main->txtEvNo->setFocus();
    QTest::keyClicks(main->txtEvNo, QStringLiteral("12"));
    QTest::keyClick(main->txtEvNo, Qt::Key_Return);
    EXPECT_TRUE(main->txtKumi->hasFocus());
    EXPECT_EQ(main->cmbProgLst->currentIndex(), 1);
    EXPECT_EQ(main->txtEvNo->text(), QStringLiteral(" 12"));
    EXPECT_EQ(main->txtKumi->text(), QStringLiteral("1"));
    QTest::keyClick(main->txtKumi, Qt::Key_Left);
    EXPECT_TRUE(main->txtEvNo->hasFocus());

    EXPECT_EQ(main->getProgListindex(QStringLiteral("01")), -1);  // text, not number
    // Spaces around the number are ignored, so " 1 " finds the entry that starts with "  1". A
    // leading zero is not: "01" is a different text from "1" and gives -1.
    EXPECT_EQ(main->getProgListindex(QStringLiteral(" 1 ")), 0);
}

// The event box takes three characters and the heat box two: more, typed or pasted, is
// refused aloud and the box keeps what it held; it is never cut to what fits, which would
// choose another event or heat.
TEST_F(frmMainTest, AnEventOrHeatPastTheRoomOfItsBoxIsRefusedAloud) {
    startMain();
    enterMeetState();
    QApplication::setActiveWindow(main);
    const QString outOfRoom = QStringLiteral("入力範囲外です。");
    main->txtEvNo->setFocus();
    main->txtEvNo->setText(QStringLiteral("12"));
    // With everything selected, a paste would normally replace the 12. The four characters of
    // "1234" exceed the three allowed, so the whole paste is dropped and 12 remains, rather than
    // 123 being taken.
    main->txtEvNo->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("1234"));
    QTest::keyClick(main->txtEvNo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(main->txtEvNo->text(), QStringLiteral("12"));
    EXPECT_EQ(boxes.prompts(), QStringList{outOfRoom});

    boxes.clear();
    main->txtKumi->setFocus();
    main->txtKumi->selectAll();
    // The typed characters are judged one at a time: 1 replaces the selection, 2 fills the second
    // place and 3 is refused. That leaves 12 and exactly one message.
    QTest::keyClicks(main->txtKumi, QStringLiteral("123"));
    EXPECT_EQ(main->txtKumi->text(), QStringLiteral("12"));
    EXPECT_EQ(boxes.prompts(), QStringList{outOfRoom});
}

}  // namespace

namespace {

TEST_F(frmMainTest, MenusOpenFromTheKeyboard) {
    startMain();
    QApplication::setActiveWindow(main);
    // Alt+H comes from the (&H) in the help menu's caption, so changing the caption's letter
    // changes this key. The A that follows is sent to the popup, which holds the keyboard while it
    // is open. No screen is registered: the about window belongs to the shell itself.
    QTest::keyClick(main, Qt::Key_H, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("mnuHelp"));
    QTest::keyClick(popup, Qt::Key_A);
    EXPECT_NE(main->findForm(QStringLiteral("frmHelpAbout")), nullptr);
}

// Enabling the meet's menus changes no title's size: the bar shows them enabled in the
// places and looks a bar measured afresh gives them, and they open from the keyboard.
TEST_F(frmMainTest, TheMeetMenusAreEnabledInTheirPlacesAndOpenFromTheKeyboard) {
    startMain();
    QMenuBar* bar = main->menuBar();
    const auto places = [bar] {
        QList<QRect> rects;
        for (QAction* a : bar->actions()) rects << bar->actionGeometry(a);
        return rects;
    };
    const QList<QRect> withoutMeet = places();
    // The menus start off, so the rounds cover switching on, switching off and switching on again.
    // Ending with true also matters for the Alt+S below, which needs an enabled mnuSet.
    for (const bool open : {true, false, true}) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(main->GetMenuSet(open));
        EXPECT_EQ(menuEnabled("mnuSet"), open);
        EXPECT_EQ(places(), withoutMeet);
        // The picture is taken before the bar is hidden and shown again, since that makes it lay
        // itself out anew. Equal places and pixels afterwards prove that the first drawing was
        // already right.
        const QImage shown = bar->grab().toImage();
        bar->hide();
        bar->show();  // measured afresh
        EXPECT_EQ(places(), withoutMeet);
        EXPECT_TRUE(bar->grab().toImage() == shown);
    }
    QApplication::setActiveWindow(main);
    QTest::keyClick(main, Qt::Key_S, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("mnuSet"));
    // Closes the popup, which would otherwise stay open and keep taking the keyboard input.
    QTest::keyClick(popup, Qt::Key_Escape);
}

TEST_F(frmMainTest, BackupClosesEveryWindowAndLeavesTheMeetMenusOff) {
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmDataBP")).add(QStringLiteral("frmSetTaikai"));
    startMain();
    // The first run starts from the meet list, and frmInit has to give way to the backup screen.
    // The second, below, starts inside a meet with a screen open and must also switch the meet
    // menus off again.
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmDataBP")});
    EXPECT_FALSE(main->meetMenusEnabled());

    main->menuItem(QStringLiteral("mnuMenuInit"))->trigger();
    enterMeetState();
    main->showForm(QStringLiteral("frmSetTaikai"));
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmDataBP")});
    EXPECT_FALSE(main->meetMenusEnabled());
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuMenuConv"))->isEnabled());  // its screen is not there
}

TEST_F(frmMainTest, SeedingCommandsCheckTheSelectionOfTheProgrammeList) {
    FakeProgrammeList* list = nullptr;
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmKSetGame"), ScreenKind::Single, [&list] { return list = new FakeProgrammeList; })
        .add(QStringLiteral("frmSetHan"))
        .add(QStringLiteral("frmKSetHan"));
    startMain();
    enterMeetState();
    QAction* prelim = main->menuItem(QStringLiteral("mnuKSetYHan"));
    QAction* final = main->menuItem(QStringLiteral("mnuKSetHan"));
    final->trigger();  // only opens the programme list
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmKSetGame")});

    // Two selected events fail both checks for different reasons. The preliminary command accepts
    // just 予選 and タイム決勝, so the 決勝 entry stops it; the final command wants exactly one event.
    // Neither opens its screen.
    list->selected = {QStringLiteral("予選"), QStringLiteral("決勝")};
    prelim->trigger();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("「予選」と「タイム決勝」のみ選択することが出来ます。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Warning"));
    final->trigger();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("決勝班組するﾌﾟﾛｸﾞﾗﾑを１つ選択してください。"));
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmKSetGame")});

    // A single 予選 satisfies both commands, so the next two triggers open frmSetHan and frmKSetHan.
    list->selected = {QStringLiteral("予選")};
    list->current = QStringLiteral("予選");
    prelim->trigger();
    final->trigger();
    QWidget* firstFinal = main->findForm(QStringLiteral("frmKSetHan"));
    ASSERT_NE(firstFinal, nullptr);
    // The name alone cannot tell the old window from its replacement, as both are frmKSetHan. The
    // guarded pointer turns null when the first one is destroyed, which happens once the deferred
    // deletion below has been delivered.
    QPointer<QWidget> watch(firstFinal);
    final->trigger();  // opened anew from the current selection
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(openFormNames(), (QStringList{"frmKSetGame", "frmSetHan", "frmKSetHan"}));
}

}  // namespace

namespace {

TEST_F(frmMainTest, InItsNormalStateTheWindowStaysCentred) {
    startMain();
    main->showNormal();
    // The window has to centre itself again when its size changes, not just when it is first shown
    // in the normal state.
    main->resize(500, 300);
    QTest::qWait(10);
    const QPoint centre = main->screen()->availableGeometry().center();
    // The frame is measured, title bar included. The horizontal and vertical offsets together may
    // reach 4 pixels, which leaves room for centres rounded to whole pixels.
    EXPECT_LE((main->frameGeometry().center() - centre).manhattanLength(), 4);
}

}  // namespace

#include "support/FakePrinters.h"

namespace {

TEST_F(frmMainTest, PrinterSetUpWithoutPrintersSaysSoAndStillShowsTheDialog) {
    FakePrinters printers;
    printers.answerSetup(std::nullopt);
    startMain();
    main->menuItem(QStringLiteral("mnuSetPeinter"))->trigger();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("プリンタがインストールされていません"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("印刷エラー"));
    // The message does not end the command: the dialog still follows it, once.
    EXPECT_EQ(printers.setupDialogsShown(), 1);
}

TEST_F(frmMainTest, PrinterSetUpWithAPrinterGoesStraightToTheDialog) {
    FakePrinters printers({QStringLiteral("PR-1")}, QStringLiteral("PR-1"));
    printers.answerSetup(std::nullopt);
    startMain();
    main->menuItem(QStringLiteral("mnuSetPeinter"))->trigger();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(printers.setupDialogsShown(), 1);
}

TEST_F(frmMainTest, OnlineSettingsAskFirstThenShowTheirDialog) {
    int shown = 0;
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmSetOnline"), ScreenKind::Modal, [&shown] {
        ++shown;
        auto* dialog = new QDialog;
        // The screen is modal, so showing it blocks until it is closed. The zero timer fires as
        // soon as the dialog's event loop runs and accepts it; without it the test would hang in
        // trigger().
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return dialog;
    });
    startMain();
    // The answer is set beforehand because the question is asked and answered inside trigger().
    // Cancel must leave the factory unused, so shown stays 0; OK then raises it to 1.
    boxes.answer(vbCancel);
    main->menuItem(QStringLiteral("mnuOnline"))->trigger();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("この処理を行う前にオンラインを終了させます。\r\n"
                                                  "設定後、再度オンラインを開始します。\r\nよろしいですか？"));
    EXPECT_EQ(boxes.last().style, vbOKCancel + vbInformation);
    EXPECT_EQ(shown, 0);
    boxes.answer(vbOK);
    main->menuItem(QStringLiteral("mnuOnline"))->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(main->lblOnline->text(), QStringLiteral("オフライン"));
}

}  // namespace

namespace {

TEST_F(frmMainTest, WindowMenuListsTheOpenChildWindows) {
    RegisteredScreens screens;
    screens.add(QStringLiteral("frmSetTaikai")).add(QStringLiteral("frmSetCourse"));
    startMain();
    enterMeetState();
    main->showForm(QStringLiteral("frmSetTaikai"));
    main->showForm(QStringLiteral("frmSetCourse"));
    QMenu* windows = main->menu(QStringLiteral("mnuWindow"));
    // The window list is built when the menu is about to open. Sending the signal by hand runs
    // that step without putting up a popup.
    emit windows->aboutToShow();
    QStringList listed;
    // The entries for child windows are the checkable ones here, which sets them apart from the
    // fixed commands such as tiling. A "*" is added for the ticked entry, the active window:
    // frmSetCourse, opened last.
    for (QAction* a : windows->actions())
        if (a->isCheckable()) listed << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
    EXPECT_EQ(listed, (QStringList{"&1 frmSetTaikai", "&2 frmSetCourse*"}));
    emit windows->aboutToShow();  // built afresh, not added twice
    int checkable = 0;
    for (QAction* a : windows->actions()) checkable += a->isCheckable();
    EXPECT_EQ(checkable, 2);
}

TEST_F(frmMainTest, TheTreePanelComesBackAsRememberedWhenAMeetIsOpenedAgain) {
    writeIni({"[SYSTEM]", "MENU=TRUE"});
    startMain();
    enterMeetState();
    // Hiding the panel affects the current view alone, as MENU is written at exit. Opening a meet
    // again therefore goes back to the remembered TRUE and restores both the panel and its tick.
    main->menuItem(QStringLiteral("mnuViewMenuWindow"))->trigger();
    EXPECT_FALSE(main->picMenuBar->isVisible());
    main->menuItem(QStringLiteral("mnuMenuInit"))->trigger();
    enterMeetState();
    EXPECT_TRUE(main->picMenuBar->isVisible());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuViewMenuWindow"))->isChecked());
}

}  // namespace
