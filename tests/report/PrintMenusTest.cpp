// The swimmer-data print menu and the records print menu on their own: what they show,
// the report and print parameters their OK sets, their checks and keys.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/db/DbLayer.h"
#include "report/PrintParameters.h"
#include "report/RecordGroupSource.h"
#include "report/ReportRegistry.h"
#include "report/frmPrintNew.h"
#include "report/frmPrintSensyu.h"
#include "support/FakePrinters.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// A report that records the parameters it was run with.
class RecordedRuns {
public:
    // Registers the same recording report under each id. The lambda keeps the object's address, so
    // the object must stay in place until its destructor has unregistered the ids.
    explicit RecordedRuns(const QStringList& ids) : m_ids(ids) {
        for (const QString& id : ids)
            registerReport(id, ReportEntry{[this, id](ReportTarget& t, qint32&, qint32&, DispatchView) {
                                               // A run with giCountOnly set is a counting pass and
                                               // is left out, so one OK adds one entry. The
                                               // parameters are copied because the next OK
                                               // overwrites the global.
                                               if (giCountOnly == 0) runs.push_back(gPrintParameters);
                                               t.textAt(10, 10, id);
                                               return 1;
                                           },
                                           nullptr, true, id});
    }
    ~RecordedRuns() {
        for (const QString& id : m_ids) unregisterReport(id);
    }
    std::vector<PrintParameters> runs;

private:
    QStringList m_ids;
};

// A click on an option's round box (a click beside a short caption misses the option).
void clickOption(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// The QObject base lets it be stored in gPrintParameters.reportSource, which takes any QObject;
// the second base supplies the group items.
class RecordGroups : public QObject, public RecordGroupSource {
public:
    QStringList items;
    QStringList recordGroupItems() const override { return items; }
};

class PrintMenusTest : public ::testing::Test {
protected:
    // Choices left in the global would show up in the next test. giDirectPrint is a separate
    // global that this does not reset, so a test that counts print jobs sets it first.
    void SetUp() override { gPrintParameters = PrintParameters{}; }
    void TearDown() override { gPrintParameters = PrintParameters{}; }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    FakePrinters printers;
    RecordedRuns reports{{"Rpt020400", "Rpt020500", "Rpt020600", "Rpt020700", "Rpt021000"}};
};

}  // namespace

// Opens the menu three times, choosing another option each time, so runs[i] belongs to option i.
// Each pass sets the source before the menu is built and clears it before OK; the source found in
// the last run must therefore have been remembered by the menu.
TEST_F(PrintMenusTest, TheSwimmerMenuSetsTheListChosenAndPrintsAsTheRequestAsked) {
    QObject swimmers;
    printers.recordJobs();
    for (int option = 0; option < 3; ++option) {
        gPrintParameters.reportSource = &swimmers;
        giDirectPrint = -1;
        frmPrintSensyu menu;
        menu.show();
        EXPECT_EQ(menu.windowTitle(), QStringLiteral("選手ﾃﾞｰﾀ印刷ﾒﾆｭｰ"));
        EXPECT_TRUE(menu.optPrint[0]->isChecked());
        EXPECT_EQ(menu.optPrint[2]->text(), QStringLiteral("検索順指定参加選手一覧"));
        EXPECT_EQ(menu.cmdOk->text(), QStringLiteral("OK (F5)"));
        gPrintParameters.reportSource = nullptr;  // another screen asked meanwhile
        QTest::mouseClick(menu.optPrint[size_t(option)], Qt::LeftButton);
        // The key goes to the menu itself and acts as OK, which also closes the menu.
        QTest::keyClick(&menu, Qt::Key_F5);
        EXPECT_FALSE(menu.isVisible());
    }
    ASSERT_EQ(reports.runs.size(), 3u);
    EXPECT_EQ(reports.runs[0].gsRptID, QStringLiteral("Rpt020400"));
    EXPECT_EQ(reports.runs[1].gsRptID, QStringLiteral("Rpt020500"));
    EXPECT_EQ(reports.runs[2].gsRptID, QStringLiteral("Rpt020600"));
    EXPECT_EQ(reports.runs[2].reportSource.data(), &swimmers) << "the lists read the swimmer screen that opened the menu";
    EXPECT_EQ(printers.jobs().size(), 3u);
}

// The switch changes between opening and OK. One print job shows that the value at OK counts, not
// the 0 the menu was opened with.
TEST_F(PrintMenusTest, TheSwimmerMenuReadsThePrintSwitchAtOk) {
    giDirectPrint = 0;  // opened for a preview
    frmPrintSensyu menu;
    menu.show();
    giDirectPrint = -1;  // asked again through the print button
    printers.recordJobs();
    QTest::mouseClick(menu.cmdOk, Qt::LeftButton);
    EXPECT_EQ(printers.jobs().size(), 1u);
}

TEST_F(PrintMenusTest, TheRecordsMenuOpensOnTheRecordsOfThePriorityGroupForMen) {
    RecordGroups groups;
    groups.items = {QStringLiteral("  0: 優先記録"), QStringLiteral("  3: 中学生"), QStringLiteral(" 12: 高校生")};
    // An empty name inside the priority group: the list must skip it, which is why 世界, 高校 and 中学
    // follow each other below.
    gdbMain.Execute(QStringLiteral("UPDATE 新記録名称 SET 記録名称 = NULL WHERE 記録区分番号 = 0 AND 記録名称番号 = 2"));
    meet.insert(QStringLiteral("新記録名称"), {{QStringLiteral("記録区分番号"), 3}, {QStringLiteral("記録名称番号"), 1},
                                               {QStringLiteral("記録名称"), QStringLiteral("中学大会")}});
    gPrintParameters.reportSource = &groups;
    frmPrintNew menu;
    menu.show();
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("新記録一覧印刷ﾒﾆｭｰ"));
    ASSERT_EQ(menu.lstClass->count(), 3);
    // The group number is read from the item text and kept as item data: " 12: 高校生" gives 12,
    // although the item stands in row 2.
    EXPECT_EQ(menu.lstClass->item(2)->data(Qt::UserRole).toInt(), 12);
    EXPECT_TRUE(menu.optNew->isChecked());
    EXPECT_TRUE(menu.optMan->isChecked());
    EXPECT_EQ(menu.lstClass->currentRow(), 0);
    // The names of the group, without the empty ones, the first chosen.
    QStringList names;
    for (int i = 0; i < menu.lstKiroku->count(); ++i) names << menu.lstKiroku->item(i)->text();
    EXPECT_EQ(names.mid(0, 3), (QStringList{"世界", "高校", "中学"}));
    EXPECT_EQ(menu.lstKiroku->currentRow(), 0);

    // A class group: its own record names.
    menu.lstClass->setCurrentRow(1);
    // Changing the group refills the record list with that group's names and chooses the first, so
    // no record is clicked before OK.
    ASSERT_EQ(menu.lstKiroku->count(), 1);
    EXPECT_EQ(menu.lstKiroku->currentItem()->text(), QStringLiteral("中学大会"));
    clickOption(menu.optWoman);
    giDirectPrint = -1;
    printers.recordJobs();
    // Sent to the list, not the menu: F5 must work as OK while a child control has the focus.
    QTest::keyClick(menu.lstKiroku, Qt::Key_F5);
    ASSERT_EQ(reports.runs.size(), 1u);
    const PrintParameters& p = reports.runs[0];
    EXPECT_EQ(p.gsRptID, QStringLiteral("Rpt020700"));
    // The four numbers are the kind of list (1 new records, 2 standards, 3 entry limits), the sex
    // option (2 for optWoman, 3 for OptC), the group number and the record number. Here that gives
    // 1, 2, 3, 1.
    EXPECT_EQ(p.glPrtPara[0], 1);
    EXPECT_EQ(p.glPrtPara[1], 2);
    EXPECT_EQ(p.glPrtPara[2], 3);
    EXPECT_EQ(p.glPrtPara[3], 1);
    EXPECT_EQ(p.gsRecName, QStringLiteral("中学大会"));
    // The class is passed on as the whole item text, with its number and leading blanks.
    EXPECT_EQ(p.gsRecClass, QStringLiteral("  3: 中学生"));
    EXPECT_EQ(printers.jobs().size(), 1u);

    // Standards: the fifth of class 12; then entry limits, which leave name and number.
    clickOption(menu.optStandard);
    EXPECT_EQ(menu.lstKiroku->currentRow(), -1) << "none chosen until a group is clicked";
    // The group comes first, because a group change sets the record list anew. Row 4 counts from
    // 0, so it reaches the report as number 5, 標準５.
    menu.lstClass->setCurrentRow(2);
    menu.lstKiroku->setCurrentRow(4);
    clickOption(menu.OptC);
    QTest::mouseClick(menu.cmdOk, Qt::LeftButton);
    clickOption(menu.OptEnt);
    // isVisibleTo asks whether the list itself is hidden, whether or not the menu is on screen.
    EXPECT_FALSE(menu.lstKiroku->isVisibleTo(&menu));
    EXPECT_FALSE(menu.lblKiroku->isVisibleTo(&menu));
    QTest::mouseClick(menu.cmdOk, Qt::LeftButton);
    ASSERT_EQ(reports.runs.size(), 3u);
    EXPECT_EQ(reports.runs[1].gsRptID, QStringLiteral("Rpt020700"));
    EXPECT_EQ(reports.runs[1].glPrtPara[0], 2);
    EXPECT_EQ(reports.runs[1].glPrtPara[3], 5);
    EXPECT_EQ(reports.runs[1].gsRecName, QStringLiteral("標準５"));
    EXPECT_EQ(reports.runs[2].gsRptID, QStringLiteral("Rpt021000"));
    EXPECT_EQ(reports.runs[2].glPrtPara[0], 3);
    EXPECT_EQ(reports.runs[2].glPrtPara[1], 3);
    EXPECT_EQ(reports.runs[2].glPrtPara[2], 12);
    // Entry limits have no record to choose, so OK leaves glPrtPara[3] and gsRecName alone. The 5
    // and 標準５ come from the standards run, since the global is not reset between two OKs.
    EXPECT_EQ(reports.runs[2].glPrtPara[3], 5) << "kept from the run before";
    EXPECT_EQ(reports.runs[2].gsRecName, QStringLiteral("標準５"));
    EXPECT_TRUE(boxes.shown().empty());
}

// Each missing choice brings its own message and no report runs: first a group without record
// names, then no group at all, then a menu opened without a source.
TEST_F(PrintMenusTest, TheRecordsMenuRefusesARunWithoutItsChoices) {
    RecordGroups groups;
    groups.items = {QStringLiteral("  0: 優先記録"), QStringLiteral("  4: 空")};
    gPrintParameters.reportSource = &groups;
    frmPrintNew menu;
    menu.show();
    menu.lstClass->setCurrentRow(1);  // a group without record names
    EXPECT_EQ(menu.lstKiroku->count(), 0);
    QTest::mouseClick(menu.cmdOk, Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("記録区分を選択してください。")});
    // The style can combine several flags, so it is masked before the comparison.
    EXPECT_EQ(boxes.last().style & vbExclamation, vbExclamation);
    // clearSelection leaves the current row where it was, so the row is set to -1 as well.
    menu.lstClass->clearSelection();
    menu.lstClass->setCurrentRow(-1);
    QTest::mouseClick(menu.cmdOk, Qt::LeftButton);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("優先とｸﾗｽ区分を選択してください。"));
    EXPECT_TRUE(reports.runs.empty());

    // Opened from no records screen: no group to choose.
    gPrintParameters.reportSource = nullptr;
    // Without a source the menu still opens, with an empty group list, and OK ends in the same
    // message as when no group is chosen.
    frmPrintNew bare;
    bare.show();
    EXPECT_EQ(bare.lstClass->count(), 0);
    QTest::mouseClick(bare.cmdOk, Qt::LeftButton);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("優先とｸﾗｽ区分を選択してください。"));
}
