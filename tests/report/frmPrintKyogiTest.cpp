// The competition print dialog offscreen: each tab's options give their report and
// print parameters to the engine, the heat checks refuse bad input with their
// messages and hand nothing over, the shown tab is kept in ReviVor5.ini, the second
// printer, and the file buttons with their writers and the program-folder refusal.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>

#include "KyogiTestSupport.h"
#include "common/IniFile.h"
#include "competition/CompetitionScreens.h"
#include "competition/frmKSetGame.h"
#include "platform/print/PrinterService.h"
#include "platform/print/ReportTarget.h"
#include "platform/text/Cp932.h"
#include "report/CompetitionFileOutput.h"
#include "report/ReportRegistry.h"
#include "report/ReportScreens.h"
#include "report/frmPrintKyogi.h"
#include "reports/RecordListReports.h"
#include "reports/ReportTextFile.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmMain.h"
#include "support/FakePrinters.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"

namespace {

// One run of a report as the engine made it.
struct ReportRun {
    // The report's own ID, as captured by its callback, so a test sees which report the engine
    // really ran and not what the dialog asked for.
    QString id;
    // A copy taken during the run. The globals can differ once the key press returns: a run with
    // laps sees giLapPrint 1, while the global is back at 2 afterwards.
    PrintParameters params;
    // The printer that was current while the report ran. It is noted here because a print on the
    // second printer puts the earlier one back before the test can look.
    QString printer;
    DispatchView view = DispatchView::Print;
};

// Registers a one-page report under each ID of the dialog that notes the print
// parameters it was run with; the earlier entries are put back afterwards.
class CapturingReports {
public:
    // Each callback captures this, so the object must stay where it is and outlive every run of
    // these reports. The destructor takes the callbacks out of the registry again.
    CapturingReports() {
        for (const QString& id : kIds) {
            // The lookup has to come before the registration below, which replaces the entry. An
            // ID with no entry is kept as an empty optional, and the destructor relies on that to
            // tell the two cases apart.
            m_saved[id] = findReport(id);
            registerReport(id, ReportEntry{[this, id](ReportTarget& target, qint32&, qint32&, DispatchView view) -> qint32 {
                               // A call with giCountOnly set is answered with the same 1 but
                               // leaves no trace, so runs holds real output passes only.
                               if (giCountOnly == 0) {
                                   runs.push_back({id, gPrintParameters, printerService().currentPrinterName(), view});
                                   target.textAt(20, 20, id);
                               }
                               return 1;
                           },
                                           {}, true});
        }
    }
    // IDs that had an entry get it back. The others are unregistered, since their callbacks would
    // otherwise point at a destroyed object.
    ~CapturingReports() {
        for (const auto& [id, entry] : m_saved) {
            if (entry) registerReport(id, *entry);
            else unregisterReport(id);
        }
    }
    // Needs at least one run, because back() on an empty vector is undefined. Tests therefore
    // assert the size or non-emptiness of runs with an ASSERT first.
    const ReportRun& last() const { return runs.back(); }
    std::vector<ReportRun> runs;

private:
    // A report outside this list keeps its own entry and is not captured, so a new tab or print
    // method with another ID has to be added here before a test can see it.
    inline static const QStringList kIds = {"Rpt030101", "Rpt030102", "Rpt030200", "Rpt030502", "Rpt030501",
                                            "Rpt030504", "Rpt030601", "Rpt030602", "Rpt030503", "Rpt030300",
                                            "Rpt030400"};
    // Keyed by report ID; an empty value means that nothing was registered under that ID before.
    std::map<QString, std::optional<ReportEntry>> m_saved;
};

// Puts the installed file writers back.
class SavedWriters {
public:
    // Copies the whole table. Tests install lambdas that hold references to their local variables,
    // so these must not stay in the shared table after the test.
    SavedWriters() : m_saved(competitionFileWriters()) {}
    ~SavedWriters() { competitionFileWriters() = m_saved; }

private:
    CompetitionFileWriters m_saved;
};

// Replaces the whole file, so keys written earlier are gone. The ASSERT leaves only this helper
// when the file can't be opened; the calling test goes on. The file is closed when the QFile goes
// out of scope, before the caller opens a dialog that reads it.
void writeIni(const MeetFixture& meet, const QByteArray& text) {
    QFile ini(meet.folder().file(QStringLiteral("ReviVor5.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
}

// Member order matters, since members are destroyed in reverse. The dialog goes first, while the
// list it points to, the captured reports, the message boxes and the meet still exist; the saved
// program state is put back last.
class PrintKyogiTest : public ::testing::Test {
protected:
    ScopedProgramState state;
    SavedPrintParameters savedParams;
    SavedWriters savedWriters;
    MeetFixture meet;
    // Office-A is the current printer at the start, so Kyogi-B can show up in a run only if the
    // dialog switched to it.
    FakePrinters printers{{"Office-A", "Kyogi-B"}, "Office-A"};
    ScriptedMsgBox boxes;
    CapturingReports reports;
    SelectedEventsList list;
    std::unique_ptr<frmPrintKyogi> dialog;

    // The class numbers 1, 2 and 5 have a gap, so a list row mistaken for a class number shows up:
    // the third class is 5, not 3. The two events have heat 1 and heat 2 respectively, which makes
    // 2 a printable heat and 3 one that no selected event has.
    void SetUp() override {
        printers.recordJobs();
        meet.setting(QStringLiteral("クラス分け"), true)
            .addClass({.number = 1, .name = QStringLiteral("一般")})
            .addClass({.number = 2, .name = QStringLiteral("学生")})
            .addClass({.number = 5, .name = QStringLiteral("シニア")})
            .addEvent({.uid = 7})
            .addEvent({.uid = 9})
            .addSwimmer({.number = 1})
            .addLane({.uid = 7, .heat = 1, .lane = 4, .swimmer = 1})
            .addLane({.uid = 9, .heat = 2, .lane = 4, .swimmer = 1});
        list.selected = {7, 9};
    }

    // Can be called again to load the dialog afresh. The new dialog is constructed before the
    // assignment deletes the old one. The programme list is handed over before the dialog is
    // shown, and the window is activated because some tests check which box has the focus.
    frmPrintKyogi* open() {
        dialog = std::make_unique<frmPrintKyogi>();
        dialog->setProgrammeList(&list);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->activateWindow();
        return dialog.get();
    }
    // A click on the button's indicator, as the user's.
    static void click(QAbstractButton* button) {
        // Catches a test that forgot to switch to the control's tab or to choose the option that
        // shows it. The ASSERT returns from this helper only.
        ASSERT_TRUE(button->isVisible());
        // Radio buttons and check boxes react only on their indicator and label, so a click in the
        // centre of a wide one could miss. A point 6 pixels from the left edge hits the indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Typed text; a full-width text arrives as the input method commits it.
    static void type(QLineEdit* box, const QString& text) {
        // Whatever the box holds is selected and deleted with a real key press, so the new text
        // replaces the old one. An empty text just leaves the box cleared.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        bool ascii = true;
        // Simulated key clicks are meant for plain ASCII characters. One character of 0x80 or
        // above, such as a full-width digit, sends the whole text through insert() instead, which
        // still respects the box's validator and maximum length.
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii) QTest::keyClicks(box, text);
        else box->insert(text);
    }
    // Keys go to the print button whatever has the focus, so the function keys work the same after
    // typing in a box. A dialog must be open.
    void press(int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(dialog->CmdPrint, Qt::Key(key), mods); }
};

// ---------------------------------------------------------------- the tabs' choices

struct TabCase {
    // One row of the table: set works the controls on the given tab, and expect checks the
    // parameters copied during the run, not the globals as they are afterwards.
    const char* name;
    int tab;
    std::function<void(frmPrintKyogi*)> set;
    std::function<void(const PrintParameters&)> expect;
    const char* reportId;
};

TEST_F(PrintKyogiTest, EachTabHandsItsReportAndParametersToTheEngine) {
    const std::vector<TabCase> cases = {
        {"programme start, defaults", 0, [](frmPrintKyogi*) {},
         [](const PrintParameters& p) {
             // The values of an untouched tab, against which the next case shows that its clicks
             // have an effect.
             EXPECT_EQ((std::array<qint32, 5>{8, 1, 1, 0, 0}), p.glPrtPara);
             EXPECT_EQ(2, p.giTeamPrint);
             EXPECT_EQ(1, p.giNamePrint);
         },
         "Rpt030101"},
        {"programme start, options", 0,
         [](frmPrintKyogi* d) {
             // Six clicks that move six values off their defaults: the first four elements of
             // glPrtPara go from 8, 1, 1, 0 to 12, 2, 2, 1, giTeamPrint from 2 to 1 and
             // giNamePrint from 1 to 3. The report stays the same one.
             click(d->OptKumi[2]);
             click(d->optSyumoku[1]);
             click(d->optSensyu[1]);
             click(d->OptName[3]);
             click(d->optPrint[3]);
             click(d->chkOuter);
         },
         [](const PrintParameters& p) {
             EXPECT_EQ((std::array<qint32, 5>{12, 2, 2, 1, 0}), p.glPrtPara);
             EXPECT_EQ(1, p.giTeamPrint);
             EXPECT_EQ(3, p.giNamePrint);
         },
         "Rpt030101"},
        {"programme start, continuous from heat 3", 0,
         [](frmPrintKyogi* d) {
             // The order is needed: the start heat controls are hidden under the default print
             // method, and click() refuses a hidden button.
             click(d->optPrint[2]);
             click(d->ChkKaishi1);
             type(d->txtKaishi1, QStringLiteral("3"));
         },
         [](const PrintParameters& p) {
             // With the start heat box ticked the switch is -1 and the heat goes along as a
             // number. The programme results case further down leaves the box alone and gets 0 for
             // both.
             EXPECT_EQ(-1, p.giPrtSwitch);
             EXPECT_EQ(3, p.giStartKumi);
         },
         "Rpt030102"},
        {"start list, heats 2 to 5", 1,
         [](frmPrintKyogi* d) {
             type(d->txtStartClass, QStringLiteral("2"));
             type(d->txtEndClass, QStringLiteral("5"));
         },
         [](const PrintParameters& p) {
             // Elements 1 and 2 of glPrtPara are the first and last heat for the start list.
             EXPECT_EQ(2, p.glPrtPara[1]);
             EXPECT_EQ(5, p.glPrtPara[2]);
         },
         "Rpt030200"},
        {"start list, heats typed full-width", 1,
         [](frmPrintKyogi* d) {
             // Full-width digits have to be read as numbers. The second one has two digits, so
             // converting just one character would give 1 or 5 instead of 15.
             type(d->txtStartClass, QStringLiteral("２"));
             type(d->txtEndClass, QStringLiteral("１５"));
         },
         [](const PrintParameters& p) {
             EXPECT_EQ(2, p.glPrtPara[1]);
             EXPECT_EQ(15, p.glPrtPara[2]);
         },
         "Rpt030200"},
        {"programme start, continuous from heat ３", 0,
         [](frmPrintKyogi* d) {
             // The start heat box has to accept full-width digits too, apart from the start list's
             // boxes.
             click(d->optPrint[2]);
             click(d->ChkKaishi1);
             type(d->txtKaishi1, QStringLiteral("３"));
         },
         [](const PrintParameters& p) { EXPECT_EQ(3, p.giStartKumi); },
         "Rpt030102"},
        {"start list, all heats", 1, [](frmPrintKyogi* d) { click(d->chkAll); },
         [](const PrintParameters& p) {
             // All heats is passed on as the range 1 to 999, not as a special mark. Empty boxes
             // give the same range.
             EXPECT_EQ(1, p.glPrtPara[1]);
             EXPECT_EQ(999, p.glPrtPara[2]);
         },
         "Rpt030200"},
        {"results by heat, heat 2 typed full-width", 2, [](frmPrintKyogi* d) { type(d->txtKumi, QStringLiteral("２")); },
         [](const PrintParameters& p) {
             EXPECT_EQ(1, p.glPrtPara[0]);
             // The heat travels as text here, and as a half-width digit although it was typed
             // full-width. The next case, with all heats ticked, passes "0".
             EXPECT_EQ(QStringLiteral("2"), p.gsPrtKumi);
         },
         "Rpt030502"},
        {"results by heat, all heats", 2, [](frmPrintKyogi* d) { click(d->ChkKumi); },
         [](const PrintParameters& p) { EXPECT_EQ(QStringLiteral("0"), p.gsPrtKumi); }, "Rpt030502"},
        {"results by event with laps, classes 2 and 5, women", 3,
         [](frmPrintKyogi* d) {
             // Row 0 stands before the classes and adds no number of its own. Rows 2 and 3 are
             // classes 2 and 5, so selecting rows 0, 2 and 3 gives "2,5" with a count of 2.
             d->lstClass->item(0)->setSelected(true);
             d->lstClass->item(2)->setSelected(true);
             d->lstClass->item(3)->setSelected(true);
             d->cmbSex->setCurrentIndex(2);
             click(d->optYear[2]);
         },
         [](const PrintParameters& p) {
             // giLapPrint is 1 with laps and 2 without, and the report ID changes with it:
             // Rpt030504 here, Rpt030501 in the next case.
             EXPECT_EQ(1, p.giLapPrint);
             EXPECT_EQ(QStringLiteral("2,5"), p.gsClassList);
             EXPECT_EQ(2, p.giClassListCount);
             EXPECT_EQ(2, p.giSexFilter);
             EXPECT_EQ(2, p.giBirthPrint);
         },
         "Rpt030504"},
        {"results by event without laps, all classes", 3,
         [](frmPrintKyogi* d) {
             // The box starts out ticked, so this click turns the laps off.
             click(d->ChkLank);
             d->lstClass->item(0)->setSelected(true);
         },
         [](const PrintParameters& p) {
             EXPECT_EQ(2, p.giLapPrint);
             // Row 0 alone means no restriction, which is an empty list and a count of 0. A null
             // and an empty QString compare equal, so either would pass.
             EXPECT_EQ(QString(), p.gsClassList);
             EXPECT_EQ(0, p.giClassListCount);
             EXPECT_EQ(1, p.giBirthPrint);
         },
         "Rpt030501"},
        {"programme results, continuous without start heat, katakana", 4,
         [](frmPrintKyogi* d) {
             click(d->optPrint2[1]);
             click(d->OptName2[2]);
             click(d->OptKumi2[1]);
         },
         [](const PrintParameters& p) {
             // Continuous printing alone does not set the switch; it takes the start heat box as
             // well.
             EXPECT_EQ(0, p.giPrtSwitch);
             EXPECT_EQ(0, p.giStartKumi);
             EXPECT_EQ(2, p.giNamePrint);
             EXPECT_EQ(10, p.glPrtPara[0]);
         },
         "Rpt030602"},
        {"new records", 5, [](frmPrintKyogi*) {}, [](const PrintParameters&) {}, "Rpt030503"},
        {"participants, all entered events counted", 6,
         [](frmPrintKyogi* d) {
             // This choice also locks the relay group, which is checked at once because the lambda
             // is the only place that sees the dialog before printing.
             click(d->Option1[1]);
             EXPECT_FALSE(d->fraRelay->isEnabled());
             click(d->optAllEntry[2]);
         },
         [](const PrintParameters& p) {
             EXPECT_EQ(1, p.glPrtPara[0]);
             EXPECT_EQ(0, p.glPrtPara[1]);
             EXPECT_EQ(2, p.glPrtPara[2]);
         },
         "Rpt030300"},
        {"deck seeding, two classes by priority", 7,
         [](frmPrintKyogi* d) {
             click(d->chkPlurality);
             // This list has one row for each class and no row for all of them, unlike lstClass,
             // so rows 0 and 2 are classes 1 and 5. The ASSERT protects the item() calls below,
             // which return null for a row that isn't there, but it leaves only the lambda.
             ASSERT_EQ(3, d->lstList->count());
             d->lstList->item(0)->setCheckState(Qt::Checked);
             d->lstList->item(2)->setCheckState(Qt::Checked);
             click(d->optPlurality[1]);
             click(d->optSex[1]);
         },
         [](const PrintParameters& p) {
             EXPECT_EQ(-1, p.giPrtSwitch);
             EXPECT_EQ(2, p.giMultiClassOrder);
             // Element 0 is a filler and the classes start at index 1, so the vector has three
             // elements while giDeckClassCount is 2.
             EXPECT_EQ((std::vector<qint16>{0, 1, 5}), p.giDeckClass);
             EXPECT_EQ(2, p.giDeckClassCount);
             EXPECT_EQ(1, p.giSexOrder);
         },
         "Rpt030400"},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set to another font on purpose, so that the Gothic font found in the run must have been
        // put there on the way to the report.
        gsFontName1 = QStringLiteral("ＭＳ 明朝");
        // The capturing report ignores runs with a nonzero giCountOnly, so a recorded run also
        // proves that the flag was cleared before printing.
        giCountOnly = -1;
        // The fixture is shared by all cases of the loop, so runs of the case before must not
        // count.
        reports.runs.clear();
        open();
        // The tab has to be shown before the case's clicks, because controls on a hidden tab are
        // not visible. It also makes each case independent of the tab shown last.
        dialog->TabPrint->setCurrentIndex(c.tab);
        c.set(dialog.get());
        press(Qt::Key_F4);
        ASSERT_EQ(1u, reports.runs.size());
        EXPECT_EQ(QString::fromLatin1(c.reportId), reports.last().id);
        EXPECT_EQ(QStringLiteral("ＭＳ ゴシック"), reports.last().params.gsFontName1);
        c.expect(reports.last().params);
        EXPECT_EQ(2, giLapPrint);  // set back after the print
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
        EXPECT_TRUE(dialog->CmdPrint->isEnabled());
        dialog.reset();
    }
}

TEST_F(PrintKyogiTest, InformationChoicesAreStoredWhenClicked) {
    // Both values are the opposite of what loading sets, so the checks after open() can't pass on
    // leftovers.
    giInfoKumi = 3;
    giReactEvent = 0;
    open();
    EXPECT_EQ(0, giInfoKumi);
    EXPECT_EQ(0, giInfoEvent);
    EXPECT_EQ(0, giReactKumi);
    EXPECT_EQ(1, giReactEvent);
    dialog->TabPrint->setCurrentIndex(2);
    click(dialog->optQ_K[2]);
    click(dialog->chkReactK);
    // No print key has been pressed: the click itself must have written the global.
    EXPECT_EQ(2, giInfoKumi);
    EXPECT_EQ(1, giReactKumi);
}

TEST_F(PrintKyogiTest, StartHeatControlsFollowThePrintMethod) {
    open();
    EXPECT_FALSE(dialog->ChkKaishi1->isVisible());
    click(dialog->optPrint[1]);
    EXPECT_TRUE(dialog->ChkKaishi1->isVisible());
    click(dialog->ChkKaishi1);
    // Typed while the box is visible, then hidden again by the next click, to show that a hidden
    // heat has no effect on the print.
    type(dialog->txtKaishi1, QStringLiteral("4"));
    click(dialog->optPrint[0]);
    EXPECT_FALSE(dialog->txtKaishi1->isVisible());
    EXPECT_EQ(QStringLiteral("4"), dialog->txtKaishi1->text());  // kept, not used
    // A marker value. With the first print method the dialog must neither pass on the 4 in the
    // hidden box nor reset the start heat, so the run still sees 7.
    giStartKumi = 7;
    press(Qt::Key_F4);
    ASSERT_EQ(1u, reports.runs.size());
    EXPECT_EQ(7, reports.last().params.giStartKumi);
}

TEST_F(PrintKyogiTest, AMeetWithoutClassesOffersNoClassChoice) {
    // The three classes from SetUp are still in the database; the setting alone decides whether
    // they are offered.
    meet.setting(QStringLiteral("クラス分け"), false);
    open();
    EXPECT_EQ(0, dialog->lstClass->count());
    dialog->TabPrint->setCurrentIndex(7);
    EXPECT_FALSE(dialog->chkPlurality->isVisible());
    dialog->TabPrint->setCurrentIndex(3);
    // Left over as if from an earlier print. Without a class choice on the tab the dialog must
    // clear both, or the report would still be limited to class 2.
    gsClassList = QStringLiteral("2");
    giClassListCount = 1;
    press(Qt::Key_F4);
    ASSERT_EQ(1u, reports.runs.size());
    EXPECT_EQ(QString(), reports.last().params.gsClassList);
    EXPECT_EQ(0, reports.last().params.giClassListCount);
}

TEST_F(PrintKyogiTest, AMeetWithoutSettingsRowIsReportedAtLoad) {
    // Has to happen before open(), since the row is looked up while the dialog loads.
    meet.exec(QStringLiteral("DELETE FROM 大会設定"));
    open();
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_EQ(QStringLiteral("[Form_Load:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), boxes.prompts().last());
    // The results by event then hand nothing over, silently.
    boxes.clear();
    // The messages of the load were cleared just above, so an empty list here means that the print
    // key itself showed none.
    dialog->TabPrint->setCurrentIndex(3);
    press(Qt::Key_F4);
    EXPECT_TRUE(reports.runs.empty());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// ---------------------------------------------------------------- refusals

struct RefusalCase {
    // One refused input: set produces it, message and title are what the operator sees, and after
    // checks what the dialog looks like once the message is closed.
    const char* name;
    int tab;
    std::function<void(frmPrintKyogi*)> set;
    QString message;
    QString title;
    // The boxes are treated differently after a refusal, and this pins it down: the last heat
    // keeps "2x" as typed, the heat on the results tab goes from "1e" to "1", and a full-width 3
    // there is rewritten as a half-width one.
    std::function<void(frmPrintKyogi*)> after;
};

TEST_F(PrintKyogiTest, BadInputIsRefusedAndNothingIsHandedOver) {
    // The start list and class checks use this title, the checks of a single heat and of a start
    // heat the other one.
    const QString warning = QStringLiteral("[Warning]");
    const QString plain = QStringLiteral("zu");
    const std::vector<RefusalCase> cases = {
        {"last heat below first", 1,
         [](frmPrintKyogi* d) {
             // 3 to 1 are both valid heats by themselves, so only the comparison of the two can
             // refuse them. The focus goes back to the first box.
             type(d->txtStartClass, QStringLiteral("3"));
             type(d->txtEndClass, QStringLiteral("1"));
         },
         QStringLiteral("組は開始組≦終了組になるように入力してください。"), warning,
         [](frmPrintKyogi* d) { EXPECT_TRUE(d->txtStartClass->hasFocus()); }},
        {"first heat 0", 1, [](frmPrintKyogi* d) { type(d->txtStartClass, QStringLiteral("0")); },
         QStringLiteral("正しく組を指定してください。"), warning,
         [](frmPrintKyogi* d) { EXPECT_TRUE(d->txtStartClass->hasFocus()); }},
        {"first heat not a number", 1, [](frmPrintKyogi* d) { type(d->txtStartClass, QStringLiteral("x")); },
         QStringLiteral("正しく組を指定してください。"), warning,
         [](frmPrintKyogi* d) { EXPECT_TRUE(d->txtStartClass->hasFocus()); }},
        {"last heat not a number", 1, [](frmPrintKyogi* d) { type(d->txtEndClass, QStringLiteral("2x")); },
         QStringLiteral("正しく組を指定してください。"), warning,
         [](frmPrintKyogi* d) { EXPECT_EQ(QStringLiteral("2x"), d->txtEndClass->text()); }},
        {"heat not a number", 2, [](frmPrintKyogi* d) { type(d->txtKumi, QStringLiteral("1e")); },
         QStringLiteral("組数には数字を入力して下さい。"), plain,
         [](frmPrintKyogi* d) { EXPECT_EQ(QStringLiteral("1"), d->txtKumi->text()); }},
        {"heat with a sign", 2, [](frmPrintKyogi* d) { type(d->txtKumi, QStringLiteral("-1")); },
         QStringLiteral("組数には数字を入力して下さい。"), plain, [](frmPrintKyogi*) {}},
        {"heat that no selected event has, full-width", 2, [](frmPrintKyogi* d) { type(d->txtKumi, QStringLiteral("３")); },
         QStringLiteral("組3は印刷出来ませんでした"), plain,
         [](frmPrintKyogi* d) { EXPECT_EQ(QStringLiteral("3"), d->txtKumi->text()); }},
        {"heat 0", 2, [](frmPrintKyogi* d) { type(d->txtKumi, QStringLiteral("0")); },
         QStringLiteral("組0は印刷出来ませんでした"), plain, [](frmPrintKyogi*) {}},
        {"several classes without a class", 7, [](frmPrintKyogi* d) { click(d->chkPlurality); },
         QStringLiteral("複数ｸﾗｽ指定を行う場合は、ｸﾗｽを１つ以上は指定してください。"), warning, [](frmPrintKyogi*) {}},
        {"continuous from no heat", 0,
         [](frmPrintKyogi* d) {
             // The start heat box is ticked but no heat is typed. The next case types "x" and must
             // get the same message, so empty and unreadable are one refusal.
             click(d->optPrint[1]);
             click(d->ChkKaishi1);
         },
         QStringLiteral("組を指定してください"), plain, [](frmPrintKyogi*) {}},
        {"continuous from a heat that is no number", 0,
         [](frmPrintKyogi* d) {
             click(d->optPrint[1]);
             click(d->ChkKaishi1);
             type(d->txtKaishi1, QStringLiteral("x"));
         },
         QStringLiteral("組を指定してください"), plain, [](frmPrintKyogi*) {}},
        {"programme results continuous from no heat", 4,
         [](frmPrintKyogi* d) {
             // The programme results tab has its own set of start heat controls, which need the
             // same check.
             click(d->optPrint2[2]);
             click(d->ChkKaishi2);
         },
         QStringLiteral("組を指定してください"), plain, [](frmPrintKyogi*) {}},
    };
    // Preview, print and second printer each have to run the checks, so every case is repeated for
    // all three keys.
    for (const int key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F2}) {
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " key " + std::to_string(key));
            // Marker values that no case would produce. If they are unchanged after the key press,
            // the checks ran before anything was stored for the report.
            gsRptID = QStringLiteral("Rpt999999");
            glPrtPara = {7, 7, 7, 7, 7};
            gsPrtKumi = QStringLiteral("9");
            boxes.clear();
            reports.runs.clear();
            open();
            dialog->TabPrint->setCurrentIndex(c.tab);
            c.set(dialog.get());
            press(key);
            // Exactly one box: a refusal must stop the run, not lead on to a second message.
            ASSERT_EQ(1u, boxes.shown().size());
            EXPECT_EQ(c.message, boxes.last().prompt);
            EXPECT_EQ(c.title, boxes.last().title);
            c.after(dialog.get());
            EXPECT_TRUE(reports.runs.empty());
            EXPECT_EQ(QStringLiteral("Rpt999999"), gsRptID);
            EXPECT_EQ((std::array<qint32, 5>{7, 7, 7, 7, 7}), glPrtPara);
            EXPECT_EQ(QStringLiteral("9"), gsPrtKumi);
            // A refused print must leave the current printer alone, which matters for the second
            // printer key in particular.
            EXPECT_EQ(QStringLiteral("Office-A"), printerService().currentPrinterName());
            dialog.reset();
        }
    }
}

TEST_F(PrintKyogiTest, StartListWithEmptyBoxesTakesAllHeats) {
    open();
    dialog->TabPrint->setCurrentIndex(1);
    type(dialog->txtStartClass, QStringLiteral("\u3000"));  // a full-width blank is no heat either
    press(Qt::Key_F4);
    ASSERT_EQ(1u, reports.runs.size());
    // Unlike "0" or "x", which are refused, boxes with nothing in them mean the full range 1 to
    // 999. The check after it shows that the blank is also removed from the box.
    EXPECT_EQ(1, reports.last().params.glPrtPara[1]);
    EXPECT_EQ(999, reports.last().params.glPrtPara[2]);
    EXPECT_EQ(QString(), dialog->txtStartClass->text());
    EXPECT_EQ(QString(), dialog->txtEndClass->text());
}

// ---------------------------------------------------------------- settings and printers

TEST_F(PrintKyogiTest, ShownTabIsKeptInTheSettings) {
    open();
    EXPECT_EQ(0, dialog->TabPrint->currentIndex());  // no key yet
    dialog->TabPrint->setCurrentIndex(5);
    // Closing with F10 is what this test relies on to store the tab; the key is read back from the
    // file right after.
    QTest::keyClick(dialog->CmdPrint, Qt::Key_F10);
    EXPECT_FALSE(dialog->isVisible());
    QString stored;
    ASSERT_TRUE(funINIRead(QStringLiteral("Print"), QStringLiteral("Select"), stored));
    EXPECT_EQ(QStringLiteral("5"), stored);
    // A fresh dialog, so tab 5 can only come from the settings file.
    open();
    EXPECT_EQ(5, dialog->TabPrint->currentIndex());

    // One value below and one above the existing tabs. Both must fall back to the first tab
    // instead of being given to the tab widget.
    for (const QByteArray& value : {QByteArray("-1"), QByteArray("9")}) {
        writeIni(meet, "[Print]\r\nSelect=" + value + "\r\n");
        open();
        EXPECT_EQ(0, dialog->TabPrint->currentIndex()) << value.constData();
    }
}

TEST_F(PrintKyogiTest, SecondPrinterPrintsThereAndTheNextPrintGoesToTheDefault) {
    // Written before open(), with the name of a printer that the fixture provides.
    writeIni(meet, "[Printer]\r\n2nd=Kyogi-B\r\n");
    open();
    dialog->TabPrint->setCurrentIndex(5);
    press(Qt::Key_F2, Qt::ShiftModifier);
    ASSERT_EQ(1u, reports.runs.size());
    EXPECT_EQ(QStringLiteral("Kyogi-B"), reports.last().printer);
    // The switch lasts for one print: by the time the key press returns, the earlier printer is
    // current again.
    EXPECT_EQ(QStringLiteral("Office-A"), printerService().currentPrinterName());
    press(Qt::Key_F4);
    ASSERT_EQ(2u, reports.runs.size());
    EXPECT_EQ(QStringLiteral("Office-A"), reports.last().printer);
    // Both prints reached a printer as a job of their own, besides running the report.
    EXPECT_EQ(2u, printers.jobs().size());
}

// ---------------------------------------------------------------- text files

TEST_F(PrintKyogiTest, FileButtonsRunTheirChecksAndWriters) {
    // The writers below only note how they were called, in order; the comparisons with this list
    // show arguments and number of calls at once.
    QStringList calls;
    const QString out = meet.folder().file(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    CompetitionFileWriters& writers = competitionFileWriters();
    // Reads glPrtPara inside the call, so the heats must have been stored before the writer runs;
    // this writer gets them in no other way.
    writers.RptCsv01 = [&](const QString& folder) {
        calls << QStringLiteral("01 %1 %2-%3").arg(folder).arg(glPrtPara[1]).arg(glPrtPara[2]);
        return true;
    };
    writers.RptCsv02 = [&](const QString& folder, int heat) {
        calls << QStringLiteral("02 %1 %2").arg(folder).arg(heat);
        // Reports failure on purpose, for the step where the operator must not be told that the
        // files are complete.
        return false;
    };
    // The laps come as an argument but the classes through gsClassList, so both are noted.
    writers.RptCsv03 = [&](const QString&, int, int laps) {
        calls << QStringLiteral("03 %1 %2").arg(laps).arg(gsClassList);
        return true;
    };
    open();

    // Start list: heats 2 to 3 into the chosen folder.
    dialog->TabPrint->setCurrentIndex(1);
    // Dir1 and CmdSave share an index that is not the tab's: 0 to 3 belong to tabs 1, 2, 3 and 5.
    // The folder is entered with native separators, and the writer must get it with forward
    // slashes and one at the end.
    dialog->Dir1[0]->setText(QDir::toNativeSeparators(out));
    type(dialog->txtStartClass, QStringLiteral("2"));
    type(dialog->txtEndClass, QStringLiteral("3"));
    // Differs from the resting value 2, so the check below proves that the file button sets it
    // back as a print does.
    giLapPrint = 1;
    click(dialog->CmdSave[0]);
    EXPECT_EQ(QStringList{QStringLiteral("01 %1/ 2-3").arg(out)}, calls);
    EXPECT_EQ(QStringList{QStringLiteral("ファイル出力が完了しました\r\n出力先：") + out}, boxes.prompts());
    EXPECT_EQ(QString(), dialog->Label4->text());
    EXPECT_EQ(2, giLapPrint);

    // A failed check writes nothing.
    calls.clear();
    boxes.clear();
    // The last heat is still 3 from the step before, so this makes the range 5 to 3.
    type(dialog->txtStartClass, QStringLiteral("5"));
    click(dialog->CmdSave[0]);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(QStringList{QStringLiteral("組は開始組≦終了組になるように入力してください。")}, boxes.prompts());

    // Results by heat: the heat checked and passed; a writer that fails clears its label.
    boxes.clear();
    dialog->TabPrint->setCurrentIndex(2);
    dialog->Dir1[1]->setText(out);
    // Heat 2 belongs to event 9 of the fixture, so the check that a selected event has the heat
    // lets it pass.
    type(dialog->txtKumi, QStringLiteral("2"));
    click(dialog->CmdSave[1]);
    EXPECT_EQ(QStringList{QStringLiteral("02 %1/ 2").arg(out)}, calls);
    // Neither a refusal nor the completion message: a writer that returns false ends the run
    // without a word from the dialog.
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(QString(), dialog->Label2->text());

    // Results by event: the class list set before the writer runs, laps from ChkLank.
    calls.clear();
    dialog->TabPrint->setCurrentIndex(3);
    dialog->Dir1[2]->setText(out);
    // Row 1 is class 1. In the expected "03 1 1" the first 1 is the laps, from the box that starts
    // ticked, and the second is the class list.
    dialog->lstClass->item(1)->setSelected(true);
    click(dialog->CmdSave[2]);
    EXPECT_EQ(QStringList{QStringLiteral("03 1 1")}, calls);

    // A document whose writer is not installed yet.
    boxes.clear();
    dialog->TabPrint->setCurrentIndex(5);
    dialog->Dir1[3]->setText(out);
    click(dialog->CmdSave[3]);
    EXPECT_EQ(QStringList{QStringLiteral("該当ﾃﾞｰﾀがありません。")}, boxes.prompts());
    EXPECT_EQ(QString(), dialog->lblStatus->text());
}

// Names with characters CP932 lacks: the files are written whole with "?" in their
// place, and the operator is told once for the whole run which lines changed, before
// the run is reported done.
TEST_F(PrintKyogiTest, LinesWrittenWithQuestionMarksAreToldOnceForTheRun) {
    const QString out = meet.folder().file(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // Two files, each with one name that can't be encoded, so that one message for the whole run
    // can be told from one for each file. The second file is written only if the first succeeded.
    competitionFileWriters().RptCsv01 = [&](const QString& folder) {
        ChosenFolder dir(folder);
        return writeReportLines(dir.take(QStringLiteral("S007-00.txt")),
                                {QStringLiteral("組,水路,氏名,"), QStringLiteral("1,4,\U00020BB7田　蒼真,")}, QStringLiteral("RptCsv01")) &&
               writeReportLines(dir.take(QStringLiteral("S009-00.txt")),
                                {QStringLiteral("組,水路,氏名,"), QStringLiteral("2,4,海野　\U0001F30Aなみ,")}, QStringLiteral("RptCsv01"));
    };
    open();
    dialog->TabPrint->setCurrentIndex(1);
    dialog->Dir1[0]->setText(QDir::toNativeSeparators(out));
    click(dialog->chkAll);
    click(dialog->CmdSave[0]);

    QFile first(QDir(out).filePath(QStringLiteral("S007-00.txt")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The missing character takes two UTF-16 units but must become a single "?", not two. The rest
    // of the line and the line ends are unchanged.
    EXPECT_EQ(first.readAll(), cp932::encode(QStringLiteral("組,水路,氏名,\r\n1,4,?田　蒼真,\r\n")));
    // Two messages in all: the replaced characters first, then the completion.
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("テキストファイルに書けない文字（シフトJISにない文字）があったため、"
                                                 "次の行のその文字を「?」に置き換えて書き込みました。\r\n"
                                                 "S007-00.txt 2行目：\U00020BB7田　蒼真\r\n"
                                                 "S009-00.txt 2行目：海野　\U0001F30Aなみ"));
    EXPECT_TRUE(boxes.prompts()[1].startsWith(QStringLiteral("ファイル出力が完了しました")));
}

TEST_F(PrintKyogiTest, FileButtonsRefuseTheProgramFolderButNotASubFolder) {
    // Counts the calls, so that the refusal can be shown to come before the writer and not just
    // beside it.
    int written = 0;
    competitionFileWriters().RptCsvNewRecord = [&](const QString&) {
        ++written;
        return true;
    };
    open();
    dialog->TabPrint->setCurrentIndex(5);
    // The same folder spelled otherwise is still the program folder.
    dialog->Dir1[3]->setText(meet.folder().path() + QStringLiteral("/./"));
    click(dialog->CmdSave[3]);
    EXPECT_EQ(0, written);
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_EQ(QStringLiteral("バックアップ先を確認してください。ミオラ内にはバックアップできません。"), boxes.last().prompt);
    // The style is a combination of flags, so only the critical icon's bits are compared.
    EXPECT_EQ(vbCritical, boxes.last().style & vbCritical);

    boxes.clear();
    const QString sub = meet.folder().file(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(sub));
    // A folder below the program folder is allowed, so the check has to compare the folders for
    // equality and not by their beginning.
    dialog->Dir1[3]->setText(sub);
    click(dialog->CmdSave[3]);
    EXPECT_EQ(1, written);
    EXPECT_EQ(QStringList{QStringLiteral("ファイル出力が完了しました\r\n出力先：") + sub}, boxes.prompts());
}

// Every file button offers the output folder the user chose last, kept for the next start;
// the message that the files were written names it.
TEST_F(PrintKyogiTest, TheFileFolderIsTheOutputFolderChosenLast) {
    const QString first = meet.folder().file(QStringLiteral("first"));
    const QString second = meet.folder().file(QStringLiteral("second"));
    ASSERT_TRUE(QDir().mkpath(first));
    ASSERT_TRUE(QDir().mkpath(second));
    // Stored before open(), because the dialog fills its folder boxes from this key while loading.
    ASSERT_TRUE(funINIWrite(QStringLiteral("Path"), QStringLiteral("Output"), first));
    QString wrote;
    competitionFileWriters().RptCsvNewRecord = [&](const QString& folder) {
        wrote = folder;
        return true;
    };
    open();
    for (QLineEdit* dir : dialog->Dir1) EXPECT_EQ(first, QDir::fromNativeSeparators(dir->text()));

    // A folder chosen on one tab is the folder of them all, and is kept.
    ScriptedFileDialogs files;
    // The answer is queued before the click, since the folder dialog is asked for during it.
    files.answer(second);
    dialog->TabPrint->setCurrentIndex(1);
    click(dialog->Drive1[0]);
    ASSERT_EQ(1u, files.requests().size());
    EXPECT_EQ(FileDialogRequest::Folder, files.requests()[0].kind);
    // The folder dialog must start at the folder shown now, not at some default.
    EXPECT_EQ(first, QDir::fromNativeSeparators(files.requests()[0].directory));
    for (QLineEdit* dir : dialog->Dir1) EXPECT_EQ(second, QDir::fromNativeSeparators(dir->text()));
    QString stored;
    ASSERT_TRUE(funINIRead(QStringLiteral("Path"), QStringLiteral("Output"), stored));
    EXPECT_EQ(second, stored);

    dialog->TabPrint->setCurrentIndex(5);
    click(dialog->CmdSave[3]);
    // The writer gets the folder with a slash at the end, while the message below names it without
    // one. The folder was chosen on tab 1 but is used here from tab 5.
    EXPECT_EQ(second + QStringLiteral("/"), wrote);
    EXPECT_EQ(QStringList{QStringLiteral("ファイル出力が完了しました\r\n出力先：") + second}, boxes.prompts());

    // The next time the dialog opens it offers that folder again.
    open();
    for (QLineEdit* dir : dialog->Dir1) EXPECT_EQ(second, QDir::fromNativeSeparators(dir->text()));
}

// ---------------------------------------------------------------- in the program

class PrintKyogiInMainWindow : public ::testing::Test {
protected:
    ScopedProgramState state;
    SavedPrintParameters savedParams;
    MeetFixture meet;
    FakePrinters printers{{"Office-A"}, "Office-A"};
    ScriptedMsgBox boxes;
    CapturingReports reports;
    frmMain* main = nullptr;

    void SetUp() override {
        printers.recordJobs();
        meet.addEvent({.uid = 1, .eventNumber = 1});
        registerCompetitionScreens();
        registerReportScreens();
        // Created after the screens are registered, so that the menu items used by the tests have
        // a form to open.
        main = new frmMain;
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        // The start form may or may not be open at this point. It is closed so that it doesn't get
        // in the way of the menu.
        if (QWidget* init = main->findForm(QStringLiteral("frmInit"))) main->closeForm(init);
        ASSERT_TRUE(main->GetMenuSet(true));
    }
    void TearDown() override {
        // Done here and not left to the members, so that all forms are gone while the reports, the
        // message boxes and the meet still exist. Deleting a null pointer is harmless if SetUp
        // stopped early.
        delete main;
        // Forms closed with deleteLater() are still waiting, as no event loop runs here to delete
        // them. This deletes them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(PrintKyogiInMainWindow, OpensFromTheHubAndTheMenuAsOneDialogAndPreviewsInTheSharedWindow) {
    main->runMenuItem(QStringLiteral("mnuKSetGame"));
    // The cast gives null both when no such form is open and when it is of another class; the
    // ASSERT below covers both.
    auto* hub = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
    ASSERT_NE(hub, nullptr);
    QTest::keyClick(hub->lstView, Qt::Key_F5);
    auto* dialog = qobject_cast<frmPrintKyogi*>(main->findForm(QStringLiteral("frmPrintKyogi")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QStringLiteral("競技印刷"), dialog->windowTitle());
    // Moves away from the first tab, so that a dialog loaded again by the menu item would give
    // itself away.
    dialog->TabPrint->setCurrentIndex(5);
    main->runMenuItem(QStringLiteral("mnuPrintKyogi"));
    EXPECT_EQ(dialog, main->findForm(QStringLiteral("frmPrintKyogi")));
    EXPECT_EQ(5, dialog->TabPrint->currentIndex());  // brought forward, not loaded again

    QTest::keyClick(dialog->CmdPrint, Qt::Key_F3);
    // Only the last run matters, so this asks for at least one and not for an exact number.
    ASSERT_FALSE(reports.runs.empty());
    EXPECT_EQ(QStringLiteral("Rpt030503"), reports.last().id);
    EXPECT_EQ(DispatchView::Preview, reports.last().view);
    QWidget* preview = main->findForm(QStringLiteral("frmPreview"));
    ASSERT_NE(preview, nullptr);
    // A second preview shows the new choice in the same window.
    dialog->TabPrint->setCurrentIndex(6);
    QTest::keyClick(dialog->CmdPrint, Qt::Key_F3);
    EXPECT_EQ(QStringLiteral("Rpt030300"), reports.last().id);
    int previews = 0;
    // Adds 1 for each open form of that name, so a second preview window would make it 2.
    for (QWidget* form : main->openForms()) previews += form->objectName() == QStringLiteral("frmPreview");
    EXPECT_EQ(1, previews);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
}

}  // namespace

namespace {

// The new-records tab's file button with the record lists' own writer, on the event
// chosen in the programme list.
TEST_F(PrintKyogiInMainWindow, TheNewRecordsTabPrintsAndWritesTheListOfTheEventChosenInTheProgrammeList) {
    // Restores the writers when the test ends, since this fixture has no such member and the next
    // line installs the real ones.
    SavedWriters savedWriters;
    // Comes after the fixture's capturing reports and replaces the one for the new records, so
    // this test gets the real list. The fixture still restores the entry from before both.
    registerRecordListReports();
    meet.addSwimmer({.number = 101, .name = QStringLiteral("山田太郎")});
    // Heat is left at its default and lane is 4. The mark in the extra column is what the printed
    // list must show as the kind of record.
    meet.addLane({.uid = 1, .lane = 4, .swimmer = 101, .goal = QStringLiteral(" 1:00.00"),
                  .extra = {{"新記録印刷マーク", "大会新"}}});
    main->runMenuItem(QStringLiteral("mnuKSetGame"));
    auto* hub = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
    ASSERT_NE(hub, nullptr);
    QTreeWidgetItem* item = hub->lstView->topLevelItem(0);
    // The click makes the event the chosen one, which the dialog takes over when F5 opens it. The
    // rectangle of an item is in the viewport's coordinates, so the click goes to the viewport and
    // not to the tree itself.
    QTest::mouseClick(hub->lstView->viewport(), Qt::LeftButton, {}, hub->lstView->visualItemRect(item).center());
    QTest::keyClick(hub->lstView, Qt::Key_F5);
    auto* dialog = qobject_cast<frmPrintKyogi*>(main->findForm(QStringLiteral("frmPrintKyogi")));
    ASSERT_NE(dialog, nullptr);
    dialog->TabPrint->setCurrentIndex(5);
    const QString out = meet.folder().file(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    dialog->Dir1[3]->setText(out);
    QTest::mouseClick(dialog->CmdSave[3], Qt::LeftButton);
    // The writer names the file after the current day, so the name is built here in the same way.
    const QString name = QStringLiteral("NR") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
    QFile file(QDir(out).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Heat 1, lane 4 at the start of a line. The line break in front means that another line comes
    // before it.
    EXPECT_TRUE(file.readAll().contains("\r\n1,4,"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ファイル出力が完了しました\r\n出力先：") + out});

    // The tab's print: the list itself.
    const size_t jobs = printers.jobs().size();
    QTest::keyClick(dialog->CmdPrint, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), jobs + 1);
    const QStringList page = printers.jobs().back().textsOfPage(1);
    // These texts come from the real list; the capturing report would have drawn nothing but its
    // ID.
    EXPECT_TRUE(page.contains(QStringLiteral("新記録一覧")));
    EXPECT_TRUE(page.contains(QStringLiteral("山田太郎")));
    EXPECT_TRUE(page.contains(QStringLiteral("大会新")));
}

}  // namespace
