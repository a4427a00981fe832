/*
 * Gives the screen tests a table of cases, the ways to open each one, and helpers for pressing,
 * paging and answering on an open screen. The fixture builds a main window with the programme list
 * open; its open() then selects the case's row if it has one and hands over to the case's own
 * opener, or else goes through the screen catalog and the menu. Openers drive real widgets by
 * click and key, and return null when a step they depend on fails, which the tests report as a
 * screen that did not open. They work on the program's globals, such as gdbMain and gsMdbPath, so
 * the order inside an opener matters.
 */
#include "EveryScreenCases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

#include "common/FormCenter.h"
#include "common/ProgramFolder.h"
#include "competition/frmKSetGame.h"
#include "exchange/jpnsys/frmDataJPNSysGame.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/MeetUpgrade.h"
#include "maintenance/OldLayoutExport.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/GridTestSupport.h"
#include "report/frmPrintSei.h"
#include "report/frmPrintTaikaiProgram.h"
#include "setup/frmMasNewRec.h"
#include "setup/frmSetGradeAge.h"
#include "setup/frmSetProgTime.h"
#include "setup/frmSetProgTimeTable.h"
#include "sheets/frmPrintAllPo.h"
#include "sheets/frmPrintSubPo.h"
#include "shell/AppGlobals.h"
#include "shell/MainMenus.h"
#include "shell/ProgramScreens.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmInit.h"
#include "shell/frmMain.h"
#include "swimmers/SwimmerColumns.h"
#include "support/SwimmerListSearch.h"
#include "swimmers/frmMasSensyu.h"
#include "swimmers/frmMasSensyuKo.h"

namespace {

// ----------------------------------------------------------------------------- openers

// Opened by its menu item after the operator dragged the programme list window down to
// the bottom of the client area: a window placed under the list is lifted to stay whole.
std::function<QWidget*(frmMain*)> underLowList(const QString& form) {
    // The form name is captured by value because the returned function is kept in the static table
    // of everyScreen() and runs long after this call has ended.
    return [form](frmMain* main) -> QWidget* {
        QWidget* list = main->findForm(QStringLiteral("frmKSetGame"));
        if (!list || !list->parentWidget()) return nullptr;
        // The list form sits inside a child window; that outer window is the one to move, as it
        // carries the frame.
        QWidget* window = list->parentWidget();
        // Puts the window's bottom edge on that of the client area: with a viewport 800 pixels
        // high and a window of 200, its top goes to 600.
        window->move(0, main->mdiArea()->viewport()->height() - window->height());
        main->runMenuItem(menuItemOf(form));
        return main->findForm(form);
    };
}

QWidget* openMeetList(frmMain* main) {
    // SetUp closes a meet list it finds in the new main window, so this one is created afresh and
    // not looked up.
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
    // The class window comes up along with the meet conditions, from the same menu item, so it is
    // looked up afterwards. The table shows the pair stacked: the conditions are 4980 twips high
    // and the class window's top is at 4980.
    main->runMenuItem(QStringLiteral("mnuSetTaikai"));
    return main->findForm(QStringLiteral("frmSetClass"));
}

QWidget* openStartTimetable(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuSetProgTime"));
    auto* times = qobject_cast<frmSetProgTime*>(main->findForm(QStringLiteral("frmSetProgTime")));
    if (!times) return nullptr;
    // The timetable is reached from the settings screen: the click has to come first, and the
    // window is then asked of that screen, not of the main window.
    QTest::mouseClick(times->cmdCalc, Qt::LeftButton);
    return times->timetable();
}

// Shown as the print conditions screen shows it, without its modal loop.
QWidget* openGradeAges(frmMain*) {
    auto* ages = new frmSetGradeAge;
    // The window has no parent to delete it. With this attribute, the close in TearDown also gets
    // it deleted.
    ages->setAttribute(Qt::WA_DeleteOnClose);
    subFormCenter(ages);
    ages->show();
    return ages;
}

// The meet exported to the Ver4.6 layout as meet file 02 beside it, upgraded by the
// window as the meet list shows it.
QWidget* openUpgradeWindow(frmMain* main) {
    const QString meet = gdbMain.Name();
    const QString folder = QFileInfo(meet).absolutePath();
    const ExportOutcome exported = subOldFileConvert(meet, QDir(gsAppPath).filePath(kOldMeetTemplateName), {});
    // A failed export ends the opener before any global is changed, so the upgrade window is not
    // shown on a file that was not made.
    if (!exported.ok()) return nullptr;
    gsMdbPath = QDir(folder).filePath(QStringLiteral("Riri02.mdb"));
    // QFile::rename does not replace an existing file: if Riri02.mdb is already in the folder it
    // returns false, and the case counts as not opened.
    if (!QFile::rename(exported.path, gsMdbPath)) return nullptr;
    // The file path and the number are both set before the window is shown, and they must agree:
    // 02 here is the 02 of Riri02.mdb.
    gsUpdateNo = QStringLiteral("02");
    return main->showForm(QStringLiteral("frmDBUpDate"));
}

// A point sheet screen with its sheets built (F5), as the staff look at it.
template <class Form>
QWidget* openBuiltSheets(frmMain* main, const QString& item) {
    main->runMenuItem(item);
    // Form and item have to be passed as a matching pair. The item picks the name to look up, with
    // anything but mnuPrintAllPo taken as frmPrintSubPo, and a Form of the other class makes the
    // cast give null.
    auto* form = qobject_cast<Form*>(main->findForm(item == QStringLiteral("mnuPrintAllPo") ? QStringLiteral("frmPrintAllPo")
                                                                                         : QStringLiteral("frmPrintSubPo")));
    // The key is sent to a button of the form, so it arrives whichever widget has the focus.
    if (form) QTest::keyClick(form->Command5, Qt::Key_F5);
    return form;
}

// The results-list sheets of every event, from the selection's run.
QWidget* openResultsList(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuPrintSei"));
    auto* selection = qobject_cast<frmPrintSei*>(main->findForm(QStringLiteral("frmPrintSei")));
    if (!selection) return nullptr;
    selection->Command3->click();
    // The option is set before CmdExit is clicked, because click() runs the connected slots at
    // once and they see the choice as it stands then. The results list is looked up after that
    // click.
    selection->OptPoint1->setChecked(true);
    selection->CmdExit->click();
    return main->findForm(QStringLiteral("frmSeisekiLst"));
}

// The qualification-grade table with limits of both sexes, two age classes and 10 grades.
QWidget* openQualificationTable(frmMain* main) {
    // Two sexes, ages 10 and 12, five strokes and ten grades make 2 x 2 x 5 x 10 = 200 rows, all
    // with distance 3. The time grows with the grade: grade 1 gets " 1:11.00" and grade 10 "
    // 1:20.00". The rows go in before the menu item runs, so the screen opens on a filled table.
    for (int sex = 1; sex <= 2; ++sex)
        for (int age = 10; age <= 12; age += 2)
            for (int stroke = 1; stroke <= 5; ++stroke)
                for (int grade = 1; grade <= 10; ++grade)
                    gdbMain.Execute(QStringLiteral("INSERT INTO CLASS (性別, クラス年齢, 種目, 距離, クラス, タイム) VALUES (?, ?, ?, 3, ?, ?)"),
                                    {sex, age, stroke, grade, QStringLiteral(" 1:%1.00").arg(grade + 10)});
    main->runMenuItem(QStringLiteral("mnuSetQ"));
    return main->findForm(QStringLiteral("frmDataQRank"));
}

// The entry check with the faults of the meet in its grid.
QWidget* openEntryCheck(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuEntryCheck"));
    QWidget* check = main->findForm(QStringLiteral("frmEntryCheck"));
    // The button is found by its object name. If the screen or the button is missing, nothing is
    // clicked and the screen, or null, is returned as it is.
    if (auto* start = check ? check->findChild<QPushButton*>(QStringLiteral("cmdCheck")) : nullptr)
        QTest::mouseClick(start, Qt::LeftButton);
    return check;
}

// The swimmer list with every swimmer found (a search of all), as the staff look at it.
frmMasSensyu* openAllSwimmers(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuMasSensyu"));
    auto* swimmers = qobject_cast<frmMasSensyu*>(main->findForm(QStringLiteral("frmMasSensyu")));
    if (!swimmers) return nullptr;
    searchAllSwimmers(swimmers);
    return swimmers;
}

// The swimmer-data print menu, as the swimmer screen's print button opens it on the
// swimmers of a search.
QWidget* openSwimmerPrintMenu(frmMain* main) {
    frmMasSensyu* swimmers = openAllSwimmers(main);
    if (!swimmers) return nullptr;
    // The print menu works on the swimmers found, so the search in openAllSwimmers has to come
    // before this click.
    QTest::mouseClick(swimmers->CmdExit, Qt::LeftButton);
    return main->findForm(QStringLiteral("frmPrintSensyu"));
}

// The single-swimmer screen on the first swimmer (⏮), who has entries.
frmMasSensyuKo* openFirstSwimmer(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuMasSensyuKo"));
    auto* swimmer = qobject_cast<frmMasSensyuKo*>(main->findForm(QStringLiteral("frmMasSensyuKo")));
    if (!swimmer) return nullptr;
    QTest::mouseClick(swimmer->SSCommandA, Qt::LeftButton);
    // Lets work queued by the click finish, so that openEventPicker, which clicks in this screen's
    // grid next, finds the swimmer's rows in place.
    QApplication::processEvents();
    return swimmer;
}

// The event picker, as the single-swimmer screen's 選択 button opens it for the
// first swimmer (a man: the men's events).
QWidget* openEventPicker(frmMain* main) {
    frmMasSensyuKo* swimmer = openFirstSwimmer(main);
    if (!swimmer) return nullptr;
    // Clicks the Pick column in row 1 of the entries grid, which needs a swimmer to be loaded;
    // openFirstSwimmer sees to that.
    gridtest::clickCell(*swimmer->vasData2, entrycol::Pick, 1);
    QApplication::processEvents();
    return main->findForm(QStringLiteral("frmMasSensyuSub"));
}

// The records print menu, as the records screen's print button opens it.
QWidget* openRecordsPrintMenu(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuMasNewRec"));
    auto* records = qobject_cast<frmMasNewRec*>(main->findForm(QStringLiteral("frmMasNewRec")));
    if (!records) return nullptr;
    QTest::mouseClick(records->CmdExit, Qt::LeftButton);
    return main->findForm(QStringLiteral("frmPrintNew"));
}

// The programme print dialog as the programme screen's preview opens it; with `cover`,
// the cover option chosen so that its day boxes show.
QWidget* openProgrammePrint(frmMain* main, bool cover) {
    QWidget* programme = main->showForm(QStringLiteral("frmMasProgram"));
    // A false result from funPreview means that there is no dialog to look at, so the case fails
    // here and not on a lookup.
    if (!programme || !funPreview(programme)) return nullptr;
    auto* dialog = qobject_cast<frmPrintTaikaiProgram*>(main->findForm(QStringLiteral("frmPrintTaikaiProgram")));
    if (dialog && cover) QTest::mouseClick(dialog->optList[2], Qt::LeftButton);
    return dialog;
}

// The swimmer search with every swimmer found (F2).
QWidget* openSwimmerSearch(frmMain* main) {
    QWidget* search = main->showForm(QStringLiteral("frmKSetSearch"));
    // The key goes to the search form itself. The case selects a programme row before this opener
    // runs, so the search opens with an event chosen.
    if (search) QTest::keyClick(search, Qt::Key_F2);
    QApplication::processEvents();
    return search;
}

// The JPNSYS meet information filled from the meet (F1), as the staff look at it.
QWidget* openJpnsysInfo(frmMain* main) {
    main->runMenuItem(QStringLiteral("mnuDataJPNSYS"));
    QWidget* info = main->findForm(QStringLiteral("frmDataJPNSYS"));
    if (info) QTest::keyClick(info, Qt::Key_F1);
    return info;
}

// The JPNSYS result data output with events in both lists.
QWidget* openJpnsysOutput(frmMain* main) {
    auto* output = qobject_cast<frmDataJPNSysGame*>(main->showForm(QStringLiteral("frmDataJPNSysGame")));
    // With no events to choose from, the screen is still returned, with nothing moved; a null
    // screen is returned as null.
    if (!output || output->List1->count() == 0) return output;
    // A single event is selected and sent across with CommandA. The first list keeps something
    // only if it held at least two events.
    output->List1->item(0)->setSelected(true);
    QTest::mouseClick(output->CommandA, Qt::LeftButton);
    return output;
}

// ----------------------------------------------------------------------------- the screens

// Programme list rows of the meet (EveryScreenMeet): 1500 m, 100 m heats, 100 m final,
// relay (the 400 m medley follows).
constexpr int k1500 = 0, kHeats = 1, kFinal = 2, kRelay = 3;

}  // namespace

// The list is built on the first call and lives to the end of the program, so the reference stays
// valid for the tests that take their parameters from it. Each case's name becomes a GoogleTest
// name: it must be unique and hold nothing but letters, digits and underscores. The form must
// match the window's object name exactly, since lookups go by it.
const std::vector<ScreenCase>& everyScreen() {
    // Sizes are in twips, 15 to a pixel: at(0, 0, 9540, 6780) asks for 636 x 452 pixels, and the
    // placement check allows 3 pixels either way. Width 0 with a height of -1 means the client
    // area's width and any height, while 0 with 0 leaves the size unchecked. A case without an
    // opener is opened by EveryScreenTest::open through its menu item or the catalog, and one
    // without a Boxes value is not checked for window buttons.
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
        {"frmPrintTaikaiProgram", "frmPrintTaikaiProgram", -1, {}, Boxes::None,
         [](frmMain* m) { return openProgrammePrint(m, false); }},
        {"frmPrintTaikaiProgram_cover", "frmPrintTaikaiProgram", -1, {}, Boxes::None,
         [](frmMain* m) { return openProgrammePrint(m, true); }},
        {"frmSetProgTime", "frmSetProgTime", -1, at(0, 0, 9400, 6700), Boxes::None},
        {"frmSetProgTimeTable", "frmSetProgTimeTable", -1, at(0, 0, 9700, 8000), Boxes::None, openStartTimetable},
        {"frmSetNew", "frmSetNew", -1, at(0, 0, 6930, 5625), Boxes::None},
        {"frmMasNewRec", "frmMasNewRec", -1, at(0, 0, 11925, 7410), Boxes::None},
        // Organisation masters.
        {"frmMasDantai", "frmMasDantai", -1, at(0, 0, 5500, 7500)},
        {"frmMasDantai2", "frmMasDantai2", -1, at(0, 0, 5500, 6500)},
        {"frmMasShozoku", "frmMasShozoku", -1, at(0, 0, 6000, 7000)},
        {"frmMasTeam", "frmMasTeam", -1, {Placement::Fill}},
        // Swimmers.
        {"frmMasSensyu", "frmMasSensyu", -1, {Placement::Fill}, Boxes::Any, openAllSwimmers},
        {"frmMasSensyuKo", "frmMasSensyuKo", -1, at(0, 0, 11130, 8040), Boxes::None, openFirstSwimmer},
        {"frmMasSensyuSub", "frmMasSensyuSub", -1, at(0, 0, 6000, 5000), Boxes::Any, openEventPicker},
        {"frmEntryCheck", "frmEntryCheck", -1, at(0, 0, 0, 0), Boxes::None, openEntryCheck},
        {"frmEntryTeam", "frmEntryTeam", -1, at(0, 0, 10200, 9420), Boxes::None},
        {"frmPrintSensyu", "frmPrintSensyu", -1, at(0, 0, 4065, 1800), Boxes::None, openSwimmerPrintMenu},
        {"frmPrintNew", "frmPrintNew", -1, {Placement::CentredInClient, 0, 0, 6420, 5555}, Boxes::None, openRecordsPrintMenu},
        // Competition.
        {"frmKSetGame", "frmKSetGame", -1, at(0, 0, 11500, 2860)},
        {"frmSetHan", "frmSetHan", kHeats, at(0, 3600, 8600, 6030), Boxes::None},
        {"frmKSetHan", "frmKSetHan", kFinal, belowList(50, 8715, 5970)},
        {"frmKSetHan_underLowList", "frmKSetHan", kFinal, {}, Boxes::Any, underLowList("frmKSetHan")},
        {"frmKSetHanMove", "frmKSetHanMove", -1, at(0, 0, 12420, 8895), Boxes::None},
        {"frmKSetRejudge", "frmKSetRejudge", -1, at(0, 0, 0, 0), Boxes::None},
        {"frmKSetOrder_1500m", "frmKSetOrder", k1500, at(0, 4260, 0, 375 + 4890)},
        // With the alternates or the legs under the lanes, the window grows to show them whole.
        {"frmKSetOrder_final", "frmKSetOrder", kFinal, at(0, 4260, 0, -1)},
        {"frmKSetOrder_relay", "frmKSetOrder", kRelay, at(0, 4260, 0, -1)},
        {"frmKSetSearch", "frmKSetSearch", k1500, at(0, 0, 6240, 4260), Boxes::Any, openSwimmerSearch},
        {"frmKSetEntryList_heats", "frmKSetEntryList", kHeats, at(0, 3600, 6230, 5790)},
        {"frmKSetEntryList_relay", "frmKSetEntryList", kRelay, at(0, 3600, 6230, 5790)},
        {"frmPrintKyogi", "frmPrintKyogi", k1500, belowList(0, 12060, 5985), Boxes::None},
        {"frmPrintKyogi_underLowList", "frmPrintKyogi", k1500, {}, Boxes::None, underLowList("frmPrintKyogi")},
        // Record lists.
        {"frmQRank", "frmQRank", -1, at(0, 0, 5385, 4035), Boxes::None},
        // Online result intake.
        {"frmSetOnline", "frmSetOnline", -1, {Placement::Centred}, Boxes::None},
        {"frmKSetLight", "frmKSetLight", k1500, at(1000, 2800, 0, 0), Boxes::None},
        {"frmKSetPT", "frmKSetPT", -1, {Placement::TopRight}, Boxes::None},
        {"frmKSetOnline", "frmKSetOnline", -1, {Placement::Fill}, Boxes::None},
        // Team points.
        {"frmSetPoint", "frmSetPoint", -1, at(0, 0, 6800, 8970), Boxes::None},
        {"frmKSetPoint", "frmKSetPoint", k1500, belowList(0, 9960, 6165), Boxes::None},
        {"frmKSetPoint_underLowList", "frmKSetPoint", k1500, {}, Boxes::None, underLowList("frmKSetPoint")},
        {"frmPrintAllPo", "frmPrintAllPo", -1, at(0, 0, 11220, 7350), Boxes::None,
         [](frmMain* m) { return openBuiltSheets<frmPrintAllPo>(m, QStringLiteral("mnuPrintAllPo")); }},
        {"frmPrintSubPo", "frmPrintSubPo", -1, at(0, 0, 10590, 7395), Boxes::None,
         [](frmMain* m) { return openBuiltSheets<frmPrintSubPo>(m, QStringLiteral("mnuPrintSubPo")); }},
        // Results sheets.
        {"frmPrintSei", "frmPrintSei", -1, at(0, 0, 6195, 6735), Boxes::None},
        {"frmSeisekiLst", "frmSeisekiLst", -1, at(0, 0, 12240, 8625), Boxes::None, openResultsList},
        {"frmPrintTeam", "frmPrintTeam", -1, at(0, 0, 10200, 9420), Boxes::None},
        {"frmDataQRank", "frmDataQRank", -1, at(0, 0, 12420, 8895), Boxes::None, openQualificationTable},
        // Data exchange.
        {"frmDataExport", "frmDataExport", -1, at(0, 0, 8895, 7500), Boxes::None},
        {"frmDataInport", "frmDataInport", -1, at(0, 0, 8310, 8760), Boxes::None},
        {"frmDataStd", "frmDataStd", -1, at(0, 0, 12530, 9105), Boxes::None},
        // Centred in the client area (no placement of that kind is checked here).
        {"frmDataSysCopy", "frmDataSysCopy", -1, {Placement::Free}, Boxes::None},
        {"frmDataSysRest", "frmDataSysRest", -1, {Placement::Free}, Boxes::None},
        {"frmDataJPNSYS", "frmDataJPNSYS", -1, at(0, 0, 0, 0), Boxes::None, openJpnsysInfo},
        {"frmDataJPNSysGame", "frmDataJPNSysGame", -1, at(0, 0, 0, 0), Boxes::None, openJpnsysOutput},
        // Data maintenance.
        {"frmDataInit", "frmDataInit", -1, at(0, 0, 8865, 6510), Boxes::None},
        {"frmDBUpDate", "frmDBUpDate", -1, at(0, 0, 5865, 4470), Boxes::None, openUpgradeWindow},
        {"frmDataBP", "frmDataBP", -1, at(0, 0, 10110, 6525), Boxes::None},
        {"frmDataConv", "frmDataConv", -1, at(0, 0, 10155, 6660), Boxes::None},
    };
    return all;
}
// Goes through the menus in table order and returns the name of the first item whose target is the
// form. An empty result makes EveryScreenTest::open show the form directly.
QString menuItemOf(const QString& form) {
    for (const MenuDef& m : mainMenuTable())
        for (const MenuItemDef& d : m.items)
            if (d.target == form) return d.name;
    return QString();
}

// GoogleTest finds this overload by the argument's type and uses it to print a test's parameter;
// without it, the parameter would appear as a dump of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name.toStdString(); }

// Walks from the widget up to the form, which itself is not tested, and gives false at the first
// ancestor that is hidden. A hidden page directly inside a QStackedWidget is excused, and as
// QTabWidget keeps its pages in such a stack, a button on a back tab still counts as shown. The
// same button inside a group box that was hidden on its own does not.
bool shownOnItsPage(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w; p && p != form; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget())) return false;
    return true;
}

void bringForward(QWidget* w, QWidget* form) {
    // Works from the widget outwards, so with tabs inside tabs the inner page is turned first and
    // then the outer one that holds it.
    for (QWidget* p = w; p && p != form; p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (!stack || stack->currentWidget() == p) continue;
        // A tab control is switched through QTabWidget itself, so that its tab bar moves with the
        // page. A stack standing alone has no such owner and is switched directly.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(p);
        else stack->setCurrentWidget(p);
    }
    QApplication::processEvents();
}

int GoingOnAnswers::show(const MsgBoxRequest& request) {
    said << request.prompt;
    // Whatever offers a choice counts as a question, OK/Cancel included; a plain OK message is
    // recorded in said but not counted.
    if (request.buttons() != vbOKOnly) ++questions;
    switch (request.buttons()) {
    case vbOKOnly:
    // OK is given even while declining, as that flag changes just the Yes/No answers.
    case vbOKCancel: return vbOK;
    case vbYesNo:
    case vbYesNoCancel: return declining ? vbNo : vbYes;
    // Cancel ends the matter; Retry could bring the same message back without end while its cause
    // remains.
    case vbRetryCancel: return vbCancel;
    default: return request.defaultResult();
    }
}

bool saveScreen(QWidget* form) {
    // Takes half-width and full-width brackets and an optional & before the key: "(F5)", "(&F5)"
    // and "（F10）" all match, capturing 5, 5 and 10.
    static const QRegularExpression named(QStringLiteral("[(（]&?F(\\d{1,2})[)）]"));
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        // The two characters are looked for separately, so a caption spaced out as "保 存" is found
        // too. Buttons that are hidden or disabled are passed over, and the search goes on to the
        // next one.
        if (!b->text().contains(QStringLiteral("保")) || !b->text().contains(QStringLiteral("存")) ||
            !shownOnItsPage(b, form) || !b->isEnabled())
            continue;
        const QRegularExpressionMatch m = named.match(b->text());
        // Function key codes run in sequence, so a captured 5 gives Key_F1 + 5 - 1 = Key_F5. The
        // key is sent to the top-level window's handle, so it takes the route of a real key press
        // through that window, shortcuts included.
        if (m.hasMatch())
            QTest::keyClick(form->window()->windowHandle(), Qt::Key(Qt::Key_F1 + m.captured(1).toInt() - 1));
        else
            QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        // True says that a save button was found and pressed, not that the data was stored; a
        // caller has to check that for itself.
        return true;
    }
    return false;
}

// Forms that need no key are simply absent. The map is const, so look a form up with find() or
// count(); operator[] would not compile.
const std::map<QString, int>& keyShowingStored() {
    static const std::map<QString, int> all = {
        {"frmDataJPNSYS", Qt::Key_F2},   // 前回設定データ読込: the meet information file
        {"frmSetProgTime", Qt::Key_F1},  // 読み込み: the settings file saved
    };
    return all;
}

QList<int> namedKeys(QWidget* form) {
    static const QRegularExpression named(QStringLiteral("[(（]&?F(\\d{1,2})[)）]"));
    QList<int> keys;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        const QRegularExpressionMatch m = named.match(b->text());
        // Unlike saveScreen, this keeps disabled buttons, since a key is named on the screen
        // whether or not it can be pressed at the moment.
        if (!m.hasMatch() || !shownOnItsPage(b, form)) continue;
        const int key = Qt::Key_F1 + m.captured(1).toInt() - 1;
        // Two buttons naming the same key give one entry. Captions with F10, F5 and F5 come back,
        // after the sort, as F5 and F10.
        if (!keys.contains(key)) keys << key;
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void EveryScreenTest::SetUp() {
    meet.calculatePoints();
    registerProgramScreens();
    main = new frmMain;
    main->show();
    // A failed ASSERT leaves SetUp at once and the test body is not run, but TearDown still is, so
    // it has to cope with a window that is only partly prepared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
    ASSERT_TRUE(main->GetMenuSet(true));
    // The tree menu shown: the narrower client area.
    QAction* tree = main->menuItem(QStringLiteral("mnuViewMenuWindow"));
    // setChecked() changes the mark without triggering the action, so the item's command is run
    // separately on the next line, with the mark already set.
    tree->setChecked(true);
    main->runMenuItem(tree->objectName());
    // The window is taken out of any maximised state first, so that the geometry set next holds:
    // 1280 wide and 1024 - 30 - 40 = 954 high.
    main->showNormal();
    main->setGeometry(kEveryScreenMainWindow);
    QApplication::processEvents();
    // The programme list stays open through a meet: every screen opens beside it.
    main->runMenuItem(QStringLiteral("mnuKSetGame"));
    QApplication::processEvents();
}

void EveryScreenTest::TearDown() {
    // Dialogs and other windows shown outside the main window are closed here. The main window and
    // menus are left out; the main window is deleted just below, along with its child windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
    delete main;
    // Closing a window with WA_DeleteOnClose merely posts its deletion. Sending the posted
    // deletions now destroys those windows while the fixture's meet and program state still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rectangle starts at 0,0 in the viewport's own coordinates, the same ones the child windows'
// geometry uses, so the two can be compared directly.
QRect EveryScreenTest::clientArea() const { return main->mdiArea()->viewport()->rect(); }

void EveryScreenTest::selectEvent(int row) {
    auto* list = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
    // SetUp opens the list, but if it has been closed since, it is opened again before the row is
    // looked for.
    if (!list) {
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        list = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
    }
    // A failed ASSERT returns from this method alone, which is why open() asks HasFatalFailure()
    // before going on.
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* item = list->lstView->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    // Scrolling comes before the click because visualItemRect() is relative to the visible part:
    // the centre of a row out of view would lie outside the viewport and the click would miss it.
    list->lstView->scrollToItem(item);
    QTest::mouseClick(list->lstView->viewport(), Qt::LeftButton, {}, list->lstView->visualItemRect(item).center());
}

QWidget* EveryScreenTest::open(const ScreenCase& c) {
    if (c.event >= 0) {
        selectEvent(c.event);
        // Stops here if the row could not be selected, so that the screen is not opened on some
        // other event.
        if (::testing::Test::HasFatalFailure()) return nullptr;
    }
    // A case's own opener takes precedence, and the catalog is then not consulted.
    if (c.open) return c.open(main);
    const ScreenEntry* entry = ScreenCatalog::screen(c.form);
    if (!entry) return nullptr;
    if (entry->kind == ScreenKind::Modal) {
        // Shown without its modal loop, so that the test can look at it.
        QWidget* dialog = entry->create();
        // The test does not delete the dialog; closing it in TearDown does, through this
        // attribute.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        return dialog;
    }
    // The open forms are noted beforehand so that a window this call opens can be told from one of
    // the same name that was there already.
    const QList<QWidget*> before = main->openForms();
    const QString item = menuItemOf(c.form);
    QAction* action = item.isEmpty() ? nullptr : main->menuItem(item);
    // A missing or disabled menu item would not open the screen, so in those cases the form is
    // shown directly by name.
    if (action && action->isEnabled()) main->runMenuItem(item);
    else main->showForm(c.form);
    for (QWidget* w : main->openForms())
        if (w->objectName() == c.form && !before.contains(w)) return w;
    // Reached when no new window appeared. That is how frmKSetGame is handled if its menu item
    // just brings up the list SetUp opened: the existing window is the answer. Null means that the
    // form is not open at all.
    return main->findForm(c.form);
}
