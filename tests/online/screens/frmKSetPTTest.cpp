/*
 * Tests the list window for the day's timing records, which gathers rows from two sources: the
 * text log of today and the receive journal. The tests prepare these sources before the form is
 * built, because the constructor already fills the list; no test has to show the form to count its
 * rows. Messages are read back from the fixture's boxes, so a test can tell an empty list with a
 * message from one without. The reasons test goes through the main window instead, since column
 * widths and scroll bars need a window on screen.
 */
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "online/OnlineFixture.h"
#include "online/screens/OnlineBar.h"
#include "online/races/TimingJournal.h"
#include "online/link/TimingLog.h"
#include "online/screens/frmKSetPT.h"
#include "support/ScreenFit.h"

namespace {

class frmKSetPTTest : public OnlineFixture {
protected:
    // The file is found by today's date in its name, so the dates inside the lines may be old and
    // the entries are still listed. The file closes as the helper returns, which puts all bytes on
    // disk before the form reads them. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void writeLog(const QByteArray& lines) {
        QDir(folder.path()).mkpath(QStringLiteral("Log"));
        QFile f(timingLogPath(QDate::currentDate()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines);
    }
    // Reads columns 0 to 5, leaving out the reason, heat and meet columns after them. An index
    // past the last row gives a null item, so callers assert the row count first.
    QStringList row(QTreeWidget* list, int index) {
        QStringList cells;
        for (int c = 0; c < 6; ++c) cells << list->topLevelItem(index)->text(c);
        return cells;
    }
};

TEST_F(frmKSetPTTest, GoalsAndLapsOfTodayAreListedInFileOrder) {
    writeLog(QByteArray("\"   31 1:02.34 G\",2024/06/01 10:05:07\r\n"
                        "\"   12   31.05 K\",2024/06/01 10:05:08\r\n"  // a take-over: not listed
                        "\"   45   28.10 L\",2024/06/01 10:05:09\r\n"
                        "\"   45 28.1\",2024/06/01 10:05:10\r\n"      // too short: dropped
                        "garbage line\r\n"
                        "\"   22   30.00 J\",2024/06/01 10:05:11\r\n"
                        "\"   51 1:05.00 G\",-2027/01/04 10:05:12\r\n"  // a signed year: no entry
                        "\"   61 1:06.00 G\",+2027/01/04 10:05:13\r\n"
                        "\"   71 1:07.00 G\",2027/1/4 10:05:14\r\n"));
    // Of the nine lines two remain. The K and J lines are well formed but of kinds not listed; the
    // last three G lines fall out by their dates alone, the final one because month and day lack
    // their leading zeros.
    frmKSetPT viewer;
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(viewer.lstPT->topLevelItemCount(), 2);
    // The pair "31" is split with its second digit first: "1" goes to column 1 and "3" to column
    // 2. The time keeps its leading blank, and the last cell holds the quoted text unchanged.
    EXPECT_EQ(row(viewer.lstPT, 0), (QStringList{QStringLiteral("10:05:07"), QStringLiteral("1"), QStringLiteral("3"),
                                                 QStringLiteral(" 1:02.34"), QStringLiteral("G"),
                                                 QStringLiteral("   31 1:02.34 G")}));
    EXPECT_EQ(row(viewer.lstPT, 1).value(4), QStringLiteral("L"));
}

// A log written back by an editor with a note in half-width kana: "ﾐｷ ﾏｲ" is D0 B7 20 CF B2
// in CP932, bytes that also make well-formed UTF-8. The log is CP932 all the same.
TEST_F(frmKSetPTTest, ALogHoldingHalfWidthKanaIsReadAsCp932) {
    writeLog("\"   31 1:02.34 G\",2024/06/01 10:05:07\r\n\xD0\xB7 \xCF\xB2\r\n\"   45   28.10 L\",2024/06/01 10:05:09\r\n");
    frmKSetPT viewer;
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    // The kana line is no entry itself. The entries on both sides must survive it, so a wrong
    // choice of encoding may not cost the rest of the log.
    ASSERT_EQ(viewer.lstPT->topLevelItemCount(), 2);
    EXPECT_EQ(row(viewer.lstPT, 0).value(5), QStringLiteral("   31 1:02.34 G"));
    EXPECT_EQ(row(viewer.lstPT, 1).value(5), QStringLiteral("   45   28.10 L"));
}

// The link's two faults differ only at their ends: each reason reads whole, in a window
// that fits the main window, and is the tip of its cell.
TEST_F(frmKSetPTTest, EveryReasonReadsWhole) {
    writeLog(QByteArray("\"   31 1:02.34 G\",2024/06/01 10:05:07\r\n"));
    const QStringList reasons{QStringLiteral("TBXからの応答がありません。(ATHER -2)"),
                              QStringLiteral("TBXからの応答がありません。(ﾀｲﾑｱｳﾄ)"), QStringLiteral("信号エラー:PT=x")};
    {
        // The journal lives only in this block: it is gone before the main window starts, so the
        // rows must come from what was stored.
        TimingJournal journal;
        ASSERT_TRUE(journal.isOpen()) << journal.problem().toStdString();
        ASSERT_TRUE(journal.noteFault(reasons[0]));
        ASSERT_TRUE(journal.noteFault(reasons[1]));
        ASSERT_TRUE(journal.setAside(journal.add(QStringLiteral("\x02  31  1:02.34x\x03")), reasons[2]));
    }
    startMain();
    OnlineBar::of(main)->button(QStringLiteral("TBXData"))->trigger();
    auto* viewer = qobject_cast<frmKSetPT*>(main->findForm(QStringLiteral("frmKSetPT")));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // One row from the log, then three from the journal, which is why row r is compared with
    // reasons[r - 1] from row 1 on.
    ASSERT_EQ(viewer->lstPT->topLevelItemCount(), 4);
    for (int r = 1; r <= 3; ++r) {
        const QTreeWidgetItem* row = viewer->lstPT->topLevelItem(r);
        EXPECT_EQ(row->text(6), reasons[r - 1]);
        EXPECT_EQ(row->toolTip(6), reasons[r - 1]);
        EXPECT_GE(viewer->lstPT->columnWidth(6), viewer->lstPT->fontMetrics().horizontalAdvance(reasons[r - 1])) << r;
    }
    QStringList faults;
    for (const FitFault& f : contentFitFaults(viewer)) faults << f.text();
    auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_NE(sub, nullptr);
    // A subwindow's geometry is relative to the viewport of the MDI area, so the room it may fill
    // starts at 0,0.
    for (const FitFault& f : windowFitFaults(sub, QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size())))
        faults << f.text();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The whole reason is in view: the list scrolls nowhere.
    EXPECT_FALSE(viewer->lstPT->horizontalScrollBar()->isVisible());
}

TEST_F(frmKSetPTTest, AMissingLogIsToldAndListsNothing) {
    frmKSetPT viewer;
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("本日の保存ＰＴデータがありません。")});
    EXPECT_EQ(viewer.lstPT->topLevelItemCount(), 0);
}

// Without the day's log, records of the receive journal are still listed, each with the
// heat and the meet it belongs to: no word that there is no data. A record waiting for
// another meet says so.
TEST_F(frmKSetPTTest, JournalRecordsAreListedWithTheirHeatAndMeetWithoutALog) {
    {
        TimingJournal journal;
        ASSERT_TRUE(journal.isOpen()) << journal.problem().toStdString();
        // RaceHeat{1, 2} must appear as "1-2" in column 7, and the last string, unchanged, in
        // column 8.
        const TimingRaces::Race here{1, true, {QStringLiteral("/meets/Riri01.mdb"), RaceHeat{1, 2}},
                                     QStringLiteral("Riri01.mdb（春季大会）")};
        const TimingRaces::Race elsewhere{2, true, {QStringLiteral("/meets/Riri09.mdb"), RaceHeat{3, 1}},
                                          QStringLiteral("Riri09.mdb（秋季大会）")};
        ASSERT_TRUE(journal.setAside(journal.add(QStringLiteral("\x02  31    57.66G\x03"), QDateTime::currentDateTime(), &here),
                                     QStringLiteral("入力タイム優先")));
        // Added but not set aside, so no reason is stored with it; the text expected in the reason
        // column comes from its waiting for the other meet.
        ASSERT_GT(journal.add(QStringLiteral("\x02  42    58.10G\x03"), QDateTime::currentDateTime(), &elsewhere), 0);
    }
    frmKSetPT viewer;
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    ASSERT_EQ(viewer.lstPT->topLevelItemCount(), 2);
    const auto cells = [&](int row) {
        QStringList all;
        for (int c = 0; c < viewer.lstPT->columnCount(); ++c) all << viewer.lstPT->topLevelItem(row)->text(c);
        // Column 0 is the time of receipt, taken from the clock here, so it cannot be compared
        // with a fixed text. Eight of the nine columns remain.
        return all.mid(1);
    };
    EXPECT_EQ(cells(0), (QStringList{"1", "3", "   57.66", "G", "  31    57.66G", "入力タイム優先", "1-2",
                                     "Riri01.mdb（春季大会）"}));
    EXPECT_EQ(cells(1), (QStringList{"2", "4", "   58.10", "G", "  42    58.10G", "他の大会の受信データ（取込待ち）", "3-1",
                                     "Riri09.mdb（秋季大会）"}));
    EXPECT_EQ(viewer.lstPT->headerItem()->text(7), QStringLiteral("競技No.・組"));
    EXPECT_EQ(viewer.lstPT->headerItem()->text(8), QStringLiteral("大会"));
}

TEST_F(frmKSetPTTest, AnEmptyLogGivesAnEmptyListAndEveryButtonCloses) {
    // A log that exists but is empty is not a missing one: no message may appear.
    writeLog(QByteArray());
    for (int i = 0; i < 4; ++i) {
        // Allocated with new because closing deletes the form; each button therefore needs a form
        // of its own.
        auto* viewer = new frmKSetPT;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<frmKSetPT> alive(viewer);
        viewer->show();
        EXPECT_EQ(viewer->lstPT->topLevelItemCount(), 0);
        viewer->cmdPT[i]->click();
        // Delete on close only posts a deferred delete, and no event loop runs here to deliver it.
        // Without this call the pointer would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << i;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
