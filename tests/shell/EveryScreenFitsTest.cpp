// Every screen of the program opened on a meet of realistic data, at the place and
// size it opens at and maximised where it can be: it is placed as its Part says,
// fits a 1280x1024 screen and the main window's client area, and shows its controls,
// captions and values whole (ScreenFit). A screen registered in the screen catalog
// is checked once it has its line in kScreens below; the test
// EveryRegisteredScreenHasItsLine fails until it has. What a screen may keep is
// listed in kExceptions, with the reason; an exception that no longer matches a fault
// fails the test too, so that the list only ever shrinks.
//
// With MIORA_SCREENSHOTS naming a folder, each case also writes a picture of the
// main window (or of its own window) there: scripts/screenshots.sh.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include "EveryScreenMeet.h"
#include "common/FormCenter.h"
#include "competition/frmKSetGame.h"
#include "setup/frmMasNewRec.h"
#include "swimmers/frmMasSensyu.h"
#include "setup/frmSetGradeAge.h"
#include "setup/frmSetProgTime.h"
#include "setup/frmSetProgTimeTable.h"
#include "shell/MainMenus.h"
#include "shell/ProgramScreens.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmInit.h"
#include "shell/frmMain.h"
#include "support/ScopedProgramState.h"
#include "support/ScreenFit.h"
#include "support/ScriptedMsgBox.h"

namespace {

// A maximised main window on a 1280x1024 screen, under its title bar and above a task bar.
const QRect kScreen(0, 0, 1280, 1024);
const QRect kMainWindow(0, 0, 1280, 1024 - 30 - 40);

constexpr int px(int twips) { return twips / 15; }

// Faults of placement and window boxes, besides those of ScreenFit.
const QString kPlace = QStringLiteral("place");
const QString kBoxes = QStringLiteral("boxes");

// Where and how large its Part opens a screen's window, in twips of the main window's
// client area. The Part's width and height are those of the window; a window whose
// inner area has them is right too (the frame around it differs by toolkit).
struct Placement {
    enum Kind {
        Free,       // the Part leaves it to the program: only that it fits
        At,         // at left, top; width 0: the client area's width; height 0: any
        Fill,       // fills the client area
        BelowList,  // under the programme list window, `top` twips below its bottom
        TopRight,   // in the top right corner of the client area
        Centred,    // centred on the screen
        CentredInClient,  // a child window centred in the client area
        Maximised,
    };
    Kind kind = Free;
    int left = 0, top = 0, width = 0, height = 0;
};
Placement at(int left, int top, int width, int height) { return {Placement::At, left, top, width, height}; }
Placement belowList(int gap, int width, int height) { return {Placement::BelowList, 0, gap, width, height}; }

enum class Boxes {
    Any,    // the Part does not say
    None,   // no minimise and no maximise button
};

struct ScreenCase {
    QString name;     // the test's name: the form, and what it is opened on
    QString form;     // the form's object name
    int event = -1;   // the programme list row selected before opening; -1: none
    Placement place;
    Boxes boxes = Boxes::Any;
    // How the screen is opened when not by its menu item (or the screen catalog).
    std::function<QWidget*(frmMain*)> open;
};

// ----------------------------------------------------------------------------- openers

QWidget* openMeetList(frmMain* main) {
    auto* list = new frmInit;
    main->addChild(list);
    list->placeTopLeft();
    return list;
}

QWidget* openAbout(frmMain* main) {
    main->mnuHelpAbout_Click();
    return main->findForm(QStringLiteral("frmHelpAbout"));
}

QWidget* openClassGrid(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuSetTaikai"));
    return main->findForm(QStringLiteral("frmSetClass"));
}

QWidget* openStartTimetable(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuSetProgTime"));
    auto* times = qobject_cast<frmSetProgTime*>(main->findForm(QStringLiteral("frmSetProgTime")));
    if (!times) return nullptr;
    QTest::mouseClick(times->cmdCalc, Qt::LeftButton);
    return times->timetable();
}

// Shown as the print conditions screen shows it, without its modal loop.
QWidget* openGradeAges(frmMain*) {
    auto* ages = new frmSetGradeAge;
    ages->setAttribute(Qt::WA_DeleteOnClose);
    subFormCenter(ages);
    ages->show();
    return ages;
}

// The entry check with the faults of the meet in its grid.
QWidget* openEntryCheck(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuEntryCheck"));
    QWidget* check = main->findForm(QStringLiteral("frmEntryCheck"));
    if (auto* start = check ? check->findChild<QPushButton*>(QStringLiteral("cmdCheck")) : nullptr)
        QTest::mouseClick(start, Qt::LeftButton);
    return check;
}

// The swimmer-data print menu, as the swimmer screen's print button opens it on the
// swimmers of a search.
QWidget* openSwimmerPrintMenu(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuMasSensyu"));
    auto* swimmers = qobject_cast<frmMasSensyu*>(main->findForm(QStringLiteral("frmMasSensyu")));
    if (!swimmers) return nullptr;
    swimmers->cmbFind->setCurrentIndex(0);
    QMetaObject::invokeMethod(swimmers->cmbFind, "activated", Q_ARG(int, 0));
    swimmers->cmbSt->setEditText(QStringLiteral("全て"));
    if (swimmers->cmbEd->isEnabled()) swimmers->cmbEd->setEditText(QStringLiteral("全て"));
    QTest::keyClick(swimmers->cmbSt->lineEdit(), Qt::Key_F2);
    QTest::mouseClick(swimmers->CmdExit, Qt::LeftButton);
    return main->findForm(QStringLiteral("frmPrintSensyu"));
}

// The records print menu, as the records screen's print button opens it.
QWidget* openRecordsPrintMenu(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuMasNewRec"));
    auto* records = qobject_cast<frmMasNewRec*>(main->findForm(QStringLiteral("frmMasNewRec")));
    if (!records) return nullptr;
    QTest::mouseClick(records->CmdExit, Qt::LeftButton);
    return main->findForm(QStringLiteral("frmPrintNew"));
}

// ----------------------------------------------------------------------------- the screens

// Programme list rows of the meet (EveryScreenMeet): 1500 m, 100 m heats, 100 m final, relay.
constexpr int k1500 = 0, kHeats = 1, kFinal = 2, kRelay = 3;

const std::vector<ScreenCase>& screens() {
    static const std::vector<ScreenCase> all = {
        // The shell.
        {"frmInit", "frmInit", -1, at(0, 0, 9540, 6780), Boxes::None, openMeetList},
        {"frmHelpAbout", "frmHelpAbout", -1, {}, Boxes::None, openAbout},
        // Meet conditions.
        {"frmSetTaikai", "frmSetTaikai", -1, at(0, 0, 11610, 4980), Boxes::None},
        {"frmSetClass", "frmSetClass", -1, at(0, 4980, 11610, 3135), Boxes::None, openClassGrid},
        {"frmSetCourse", "frmSetCourse", -1, at(0, 0, 8200, 6465), Boxes::None},
        {"frmSetPrint", "frmSetPrint", -1, at(0, 0, 8500, 0), Boxes::None},
        {"frmSetGradeAge", "frmSetGradeAge", -1, {Placement::Centred}, Boxes::None, openGradeAges},
        {"frmSetPoolCon", "frmSetPoolCon", -1, at(0, 0, 6000, 6000)},
        // Programme and records.
        {"frmMasProgram", "frmMasProgram", -1, {Placement::Fill}},
        {"frmSetProgTime", "frmSetProgTime", -1, at(0, 0, 9400, 6700), Boxes::None},
        {"frmSetProgTimeTable", "frmSetProgTimeTable", -1, at(0, 0, 9700, 8000), Boxes::Any, openStartTimetable},
        {"frmSetNew", "frmSetNew", -1, at(0, 0, 6930, 5625), Boxes::None},
        {"frmMasNewRec", "frmMasNewRec", -1, at(0, 0, 11925, 7410), Boxes::None},
        // Organisation masters.
        {"frmMasDantai", "frmMasDantai", -1, at(0, 0, 5500, 7500)},
        {"frmMasDantai2", "frmMasDantai2", -1, at(0, 0, 5500, 6500)},
        {"frmMasShozoku", "frmMasShozoku", -1, at(0, 0, 6000, 7000)},
        {"frmMasTeam", "frmMasTeam", -1, {Placement::Fill}},
        // Swimmers.
        {"frmMasSensyu", "frmMasSensyu", -1, {Placement::Fill}},
        {"frmMasSensyuKo", "frmMasSensyuKo", -1, at(0, 0, 11130, 8040), Boxes::None},
        {"frmEntryCheck", "frmEntryCheck", -1, at(0, 0, 0, 0), Boxes::None, openEntryCheck},
        {"frmEntryTeam", "frmEntryTeam", -1, at(0, 0, 10200, 9420), Boxes::None},
        {"frmPrintSensyu", "frmPrintSensyu", -1, at(0, 0, 4065, 1800), Boxes::None, openSwimmerPrintMenu},
        {"frmPrintNew", "frmPrintNew", -1, {Placement::CentredInClient, 0, 0, 6420, 5555}, Boxes::None, openRecordsPrintMenu},
        // Competition.
        {"frmKSetGame", "frmKSetGame", -1, at(0, 0, 11500, 2860)},
        {"frmSetHan", "frmSetHan", kHeats, at(0, 3600, 8600, 6030), Boxes::None},
        {"frmKSetHan", "frmKSetHan", kFinal, belowList(50, 8715, 5970)},
        {"frmKSetHanMove", "frmKSetHanMove", -1, at(0, 0, 12420, 8895), Boxes::None},
        {"frmKSetRejudge", "frmKSetRejudge", -1, at(0, 0, 0, 0), Boxes::None},
        {"frmKSetOrder_1500m", "frmKSetOrder", k1500, at(0, 4260, 0, 375 + 4890)},
        {"frmKSetOrder_final", "frmKSetOrder", kFinal, at(0, 4260, 0, 375 + 4890)},
        {"frmKSetOrder_relay", "frmKSetOrder", kRelay, at(0, 4260, 0, 375 + 4890)},
        {"frmKSetSearch", "frmKSetSearch", k1500, at(0, 0, 6240, 4260)},
        {"frmKSetEntryList_heats", "frmKSetEntryList", kHeats, at(0, 3600, 6230, 5790)},
        {"frmKSetEntryList_relay", "frmKSetEntryList", kRelay, at(0, 3600, 6230, 5790)},
        {"frmPrintKyogi", "frmPrintKyogi", k1500, belowList(0, 12060, 5985), Boxes::None},
        // Online result intake.
        {"frmSetOnline", "frmSetOnline", -1, {Placement::Centred}, Boxes::None},
        {"frmKSetLight", "frmKSetLight", k1500, at(1000, 2800, 0, 0), Boxes::None},
        {"frmKSetPT", "frmKSetPT", -1, {Placement::TopRight}, Boxes::None},
        {"frmKSetOnline", "frmKSetOnline", -1, {Placement::Fill}, Boxes::None},
        // Team points.
        {"frmSetPoint", "frmSetPoint", -1, at(0, 0, 6800, 8970), Boxes::None},
        {"frmKSetPoint", "frmKSetPoint", k1500, belowList(0, 9960, 6165), Boxes::None},
        {"frmPrintAllPo", "frmPrintAllPo", -1, at(0, 0, 11220, 7350), Boxes::None},
        {"frmPrintSubPo", "frmPrintSubPo", -1, at(0, 0, 10590, 7395), Boxes::None},
        // Data exchange.
        {"frmDataInport", "frmDataInport", -1, at(0, 0, 8310, 8760), Boxes::None},
        {"frmDataStd", "frmDataStd", -1, at(0, 0, 12530, 9105), Boxes::None},
    };
    return all;
}

// ----------------------------------------------------------------------------- exceptions

// What a screen keeps for now, and why. Remove a line when its screen is mended: a line
// that matches no fault fails the test.
const std::vector<FitException>& exceptions() {
    static const std::vector<FitException> all = {
        {"frmSetGradeAge", "overlap", "*", "the grade boxes stand 240 twips apart at 270 twips high, as designed"},
        {"frmHelpAbout", "outside", "QFrame", "not mended yet"},
        {"frmSetTaikai", "overlap", "QRadioButton(\"なし\") / QRadioButton(\"生年月日\")", "not mended yet"},
        {"frmSetTaikai", "overlap", "QRadioButton(\"プレビュー\") / QRadioButton(\"印刷\")", "not mended yet"},
        {"frmSetCourse", "overlap", "QRadioButton(\"プレビュー\") / QRadioButton(\"印刷\")", "not mended yet"},
        {"frmSetPoolCon", "cell", "vasData:時刻", "not mended yet"},
        {"frmMasProgram", "place", "frmMasProgram", "not mended yet"},
        {"frmMasProgram", "cell", "vasData:距離", "not mended yet"},
        {"frmMasProgram", "cell", "vasData:予決", "not mended yet"},
        {"frmMasProgram", "cell", "vasData:ｸﾗｽ", "not mended yet"},
        {"frmMasProgram", "cell", "vasData:使用ﾎﾟｲﾝﾄ", "not mended yet"},
        {"frmMasProgram", "cell", "vasData:開催年月日", "not mended yet"},
        {"frmMasProgram", "cell", "vasData:種目", "not mended yet"},
        {"frmMasProgram", "overlap", "QRadioButton(\"プレビュー\") / QRadioButton(\"印刷\")", "not mended yet"},
        {"frmSetProgTimeTable", "place", "frmSetProgTimeTable", "not mended yet"},
        {"frmSetProgTimeTable", "overlap", "QLabel(\"手 動 設 定\") / QLabel(\"計算方式 ［ ］\")", "not mended yet"},
        {"frmSetNew", "overlap", "QLabel(\"優先区分\") / vasCls", "not mended yet"},
        {"frmSetNew", "overlap", "QLabel(\"記録名称\") / vasData", "not mended yet"},
        {"frmSetNew", "cell", "vasCls:", "not mended yet"},
        {"frmMasNewRec", "outside", "vasNew", "not mended yet"},
        {"frmMasNewRec", "caption", "QRadioButton(\"エントリー制限\")", "not mended yet"},
        {"frmMasNewRec", "cell", "vasNew:距離", "not mended yet"},
        {"frmMasNewRec", "cell", "vasNew:記録", "not mended yet"},
        {"frmMasNewRec", "cell", "vasNew:樹立日", "not mended yet"},
        {"frmMasNewRec", "cell", "vasNew:記録保持者", "not mended yet"},
        {"frmMasNewRec", "cell", "vasNew:所属", "not mended yet"},
        {"frmMasNewRec", "cell", "vasNew:会場", "not mended yet"},
        {"frmMasDantai", "outside", "CmdEnd", "not mended yet"},
        {"frmMasDantai", "cell", "vasData:名称", "not mended yet"},
        {"frmMasShozoku", "outside", "CmdReLoad", "not mended yet"},
        {"frmMasTeam", "cell", "vasData:ﾁｰﾑ名", "not mended yet"},
        {"frmMasTeam", "cell", "vasData:種目", "not mended yet"},
        {"frmMasTeam", "cell", "vasData:距離", "not mended yet"},
        {"frmKSetGame", "cell", "QTreeWidget:種目", "not mended yet"},
        {"frmKSetGame", "caption", "QPushButton(\"ｴﾝﾄﾘｰ一覧 (F1)\")", "not mended yet"},
        {"frmKSetGame", "caption", "QPushButton(\"ｴﾝﾄﾘｰｵｰﾀﾞｰ (F2)\")", "not mended yet"},
        {"frmKSetGame", "caption", "QPushButton(\"予選班組 (F3)\")", "not mended yet"},
        {"frmKSetGame", "caption", "QPushButton(\"決勝班組 (F4)\")", "not mended yet"},
        {"frmKSetGame", "caption", "QPushButton(\"競技印刷 (F5)\")", "not mended yet"},
        {"frmKSetGame", "caption", "QPushButton(\"ﾎﾟｲﾝﾄ計算 (F6)\")", "not mended yet"},
        {"frmSetHan", "caption", "QRadioButton(\"単純(逆順)\")", "not mended yet"},
        {"frmSetHan", "caption", "QRadioButton(\"混合(逆順)\")", "not mended yet"},
        {"frmSetHan", "cell", "QListWidget", "not mended yet"},
        {"frmSetHan", "caption", "QRadioButton(\"優先順あり(ｸﾗｽNo順)\")", "not mended yet"},
        {"frmSetHan", "caption", "QRadioButton(\"優先順あり(性別順)\")", "not mended yet"},
        {"frmKSetHan", "caption", "QLabel(\"予選/準決勝\")", "not mended yet"},
        {"frmKSetHan", "caption", "QCheckBox(\"複数ｸﾗｽに班組\")", "not mended yet"},
        {"frmKSetHan", "caption", "QRadioButton(\"行わない\")", "not mended yet"},
        {"frmKSetHanMove", "boxes", "frmKSetHanMove", "not mended yet"},
        {"frmKSetHanMove", "caption", "QLabel(\"組み合わせはエントリータイム＋選手番号の\")", "not mended yet"},
        {"frmPrintKyogi", "place", "frmPrintKyogi", "not mended yet"},
        {"frmPrintKyogi", "boxes", "frmPrintKyogi", "not mended yet"},
        {"frmPrintKyogi", "window", "QMdiSubWindow", "not mended yet"},
        {"frmPrintKyogi", "caption", "TabPrint:tab ﾌﾟﾛｸﾞﾗﾑ形式 結果印刷", "not mended yet"},
        {"frmPrintKyogi", "caption", "TabPrint:tab 発生新記録一覧", "not mended yet"},
        {"frmPrintKyogi", "caption", "TabPrint:tab 種目別参加一覧", "not mended yet"},
        {"frmPrintKyogi", "caption", "TabPrint:tab ﾃﾞｯｷｼｰﾃﾞｨﾝｸﾞ", "not mended yet"},
        {"frmSetOnline", "place", "frmSetOnline", "not mended yet"},
        {"frmPrintAllPo", "cell", "SpreadGrid:クラス名", "not mended yet"},
        {"frmPrintAllPo", "overlap", "QCheckBox(\"印刷順位指定\") / QLineEdit", "not mended yet"},
        {"frmPrintAllPo", "outside", "sheet2", "not mended yet"},
        {"frmPrintAllPo", "outside", "sheet1", "not mended yet"},
        {"frmPrintAllPo", "overlap", "sheet1 / sheet2", "not mended yet"},
        {"frmPrintAllPo", "overlap", "sheet0 / sheet2", "not mended yet"},
        {"frmPrintAllPo", "overlap", "sheet0 / sheet1", "not mended yet"},
        {"frmPrintSubPo", "outside", "QPushButton(\"終了 (F10)\")", "not mended yet"},
        {"frmPrintSubPo", "outside", "sheet2", "not mended yet"},
        {"frmPrintSubPo", "outside", "sheet1", "not mended yet"},
        {"frmPrintSubPo", "overlap", "sheet1 / sheet2", "not mended yet"},
        {"frmPrintSubPo", "overlap", "sheet0 / sheet2", "not mended yet"},
        {"frmPrintSubPo", "overlap", "sheet0 / sheet1", "not mended yet"},
    };
    return all;
}

// ----------------------------------------------------------------------------- the test

QString menuItemOf(const QString& form) {
    for (const MenuDef& m : mainMenuTable())
        for (const MenuItemDef& d : m.items)
            if (d.target == form) return d.name;
    return QString();
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool near(int have, int want) { return qAbs(have - want) <= 3; }

class EveryScreenFitsTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        meet.calculatePoints();
        registerProgramScreens();
        main = new frmMain;
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
        // The tree menu shown: the narrower client area.
        QAction* tree = main->menuItem(QStringLiteral("mnuViewMenuWindow"));
        tree->setChecked(true);
        main->runMenuItem(tree->objectName());
        main->showNormal();
        main->setGeometry(kMainWindow);
        QApplication::processEvents();
        // The programme list stays open through a meet: every screen opens beside it.
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        QApplication::processEvents();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QRect clientArea() const { return main->mdiArea()->viewport()->rect(); }

    void selectEvent(int row) {
        auto* list = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
        if (!list) {
            main->runMenuItem(QStringLiteral("mnuKSetGame"));
            list = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
        }
        ASSERT_NE(list, nullptr);
        QTreeWidgetItem* item = list->lstView->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        list->lstView->scrollToItem(item);
        QTest::mouseClick(list->lstView->viewport(), Qt::LeftButton, {}, list->lstView->visualItemRect(item).center());
    }

    // Opens the screen as the operator would; the form, or null.
    QWidget* open(const ScreenCase& c) {
        if (c.event >= 0) {
            selectEvent(c.event);
            if (::testing::Test::HasFatalFailure()) return nullptr;
        }
        if (c.open) return c.open(main);
        const ScreenEntry* entry = ScreenCatalog::screen(c.form);
        if (!entry) return nullptr;
        if (entry->kind == ScreenKind::Modal) {
            // Shown without its modal loop, so that the test can look at it.
            QWidget* dialog = entry->create();
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            return dialog;
        }
        const QList<QWidget*> before = main->openForms();
        const QString item = menuItemOf(c.form);
        QAction* action = item.isEmpty() ? nullptr : main->menuItem(item);
        if (action && action->isEnabled()) main->runMenuItem(item);
        else main->showForm(c.form);
        for (QWidget* w : main->openForms())
            if (w->objectName() == c.form && !before.contains(w)) return w;
        return main->findForm(c.form);
    }

    // The Part's placement and window boxes.
    std::vector<FitFault> placeFaults(const ScreenCase& c, QWidget* form, QWidget* window) {
        std::vector<FitFault> faults;
        const QRect g = window->isWindow() ? window->frameGeometry() : window->geometry();
        const QSize inner = form->size();
        const auto sizeIs = [&](int width, int height) {
            const bool w = width <= 0 || near(g.width(), px(width)) || near(inner.width(), px(width));
            const bool h = height <= 0 || near(g.height(), px(height)) || near(inner.height(), px(height));
            return w && h;
        };
        QString wanted;
        const Placement& p = c.place;
        switch (p.kind) {
        case Placement::Free: break;
        case Placement::At: {
            const int width = p.width == 0 && p.height != 0 ? clientArea().width() * 15 : p.width;
            if (!near(g.x(), px(p.left)) || !near(g.y(), px(p.top)) || !sizeIs(width, p.height))
                wanted = QStringLiteral("at %1,%2 size %3x%4 twips").arg(p.left).arg(p.top).arg(width).arg(p.height);
            break;
        }
        case Placement::Fill:
            if (!near(g.x(), 0) || !near(g.y(), 0) || !near(g.width(), clientArea().width()) ||
                !near(g.height(), clientArea().height()))
                wanted = QStringLiteral("filling the client area ") + rectText(clientArea());
            break;
        case Placement::BelowList: {
            QWidget* list = main->findForm(QStringLiteral("frmKSetGame"));
            const QRect l = list ? list->parentWidget()->geometry() : QRect();
            if (!near(g.x(), l.x()) || !near(g.y(), l.bottom() + 1 + px(p.top)) || !sizeIs(p.width, p.height))
                wanted = QStringLiteral("under the programme list %1, %2x%3 twips").arg(rectText(l)).arg(p.width).arg(p.height);
            break;
        }
        case Placement::TopRight:
            if (!near(g.right(), clientArea().right()) || !near(g.y(), 0))
                wanted = QStringLiteral("in the top right corner of ") + rectText(clientArea());
            break;
        case Placement::Centred: {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            if (!near(g.center().x(), screen.center().x()) || !near(g.center().y(), screen.center().y()))
                wanted = QStringLiteral("centred on the screen ") + rectText(screen);
            break;
        }
        case Placement::CentredInClient:
            if (!near(g.center().x(), clientArea().center().x()) || !near(g.center().y(), clientArea().center().y()) ||
                !sizeIs(p.width, p.height))
                wanted = QStringLiteral("centred in %1, %2x%3 twips").arg(rectText(clientArea())).arg(p.width).arg(p.height);
            break;
        case Placement::Maximised:
            if (!window->isMaximized()) wanted = QStringLiteral("maximised");
            break;
        }
        if (!wanted.isEmpty())
            faults.push_back({kPlace, c.form, QStringLiteral("%1, wanted %2").arg(rectText(g), wanted)});
        if (c.boxes == Boxes::None) {
            const Qt::WindowFlags f = window->windowFlags();
            const bool custom = f.testFlag(Qt::CustomizeWindowHint) || window->isWindow();
            const bool minMax = !custom || f.testFlag(Qt::WindowMinimizeButtonHint) || f.testFlag(Qt::WindowMaximizeButtonHint);
            if (minMax) faults.push_back({kBoxes, c.form, QStringLiteral("shows minimise or maximise buttons")});
        }
        return faults;
    }

    void shoot(QWidget* w, const QString& name) {
        const QString dir = qEnvironmentVariable("MIORA_SCREENSHOTS");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    }

    ScopedProgramState state;
    EveryScreenMeet meet;
    ScriptedMsgBox boxes;
    frmMain* main = nullptr;
};

// Adds the faults not known yet (a screen looked at twice finds the same again).
void addAll(std::vector<FitFault>& to, const std::vector<FitFault>& from) {
    for (const FitFault& f : from)
        if (std::none_of(to.begin(), to.end(), [&](const FitFault& t) { return t.kind == f.kind && t.control == f.control; }))
            to.push_back(f);
}

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name.toStdString(); }

}  // namespace

TEST_P(EveryScreenFitsTest, OpensInPlaceAndShowsEverythingWhole) {
    const ScreenCase& c = GetParam();
    QWidget* form = open(c);
    ASSERT_NE(form, nullptr) << c.form.toStdString() << " did not open; shown: "
                             << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QWidget* window = sub ? static_cast<QWidget*>(sub) : form;
    const QRect room = sub ? clientArea() : kScreen;

    std::vector<FitFault> faults;
    addAll(faults, placeFaults(c, form, window));
    addAll(faults, windowFitFaults(window, room));
    if (sub) {
        // The form inside its own window.
        if (!sub->contentsRect().adjusted(-1, -1, 1, 1).contains(form->geometry()))
            addAll(faults, {{fitkind::Outside, c.form,
                             QStringLiteral("%1 outside its window %2").arg(rectText(form->geometry()), rectText(sub->contentsRect()))}});
    }
    addAll(faults, contentFitFaults(form));
    shoot(sub ? static_cast<QWidget*>(main) : window, c.name);

    // Maximised, where its window can be.
    const bool sizable = sub && sub->minimumSize() != sub->maximumSize() &&
                         (!sub->windowFlags().testFlag(Qt::CustomizeWindowHint) ||
                          sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    if (sizable && !sub->isMaximized()) {
        sub->showMaximized();
        QApplication::processEvents();
        addAll(faults, contentFitFaults(form));
        shoot(main, c.name + QStringLiteral("_maximised"));
    }

    const std::vector<FitFault> left = unexcused(c.name, faults, exceptions());
    QStringList texts;
    for (const FitFault& f : left) texts << f.text();
    EXPECT_TRUE(left.empty()) << c.name.toStdString() << " does not fit or read:\n  "
                              << texts.join(QStringLiteral("\n  ")).toStdString();
    for (const FitException& e : exceptions()) {
        if (e.screen != c.name) continue;
        const bool used = std::any_of(faults.begin(), faults.end(), [&](const FitFault& f) { return covers(e, f); });
        EXPECT_TRUE(used) << "exception no longer needed, remove it: " << e.screen.toStdString() << " "
                          << e.kind.toStdString() << " " << e.control.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenFitsTest, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name.toStdString(); });

// A screen put into the screen catalog is looked at by the test above once it has its
// line in screens().
TEST(EveryScreenFits, EveryRegisteredScreenHasItsLine) {
    ScopedProgramState state;
    registerProgramScreens();
    for (const QString& name : ScreenCatalog::names()) {
        if (!ScreenCatalog::screen(name)) continue;  // a command
        const bool listed = std::any_of(screens().begin(), screens().end(),
                                        [&](const ScreenCase& c) { return c.form == name; });
        EXPECT_TRUE(listed) << name.toStdString()
                            << " is registered but not checked: give it its line in screens() of "
                               "tests/shell/EveryScreenFitsTest.cpp, with the place its Part gives";
    }
}
