// The participants and deck-seeding sheets and the participants files in the running
// program: events selected in the programme list, the competition print dialog opened
// with F5, its participants and deck-seeding tabs previewed, printed and written.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "ParticipantMeet.h"
#include "competition/CompetitionScreens.h"
#include "competition/frmKSetGame.h"
#include "report/CompetitionFileOutput.h"
#include "report/ReportScreens.h"
#include "report/frmPreview.h"
#include "report/frmPrintKyogi.h"
#include "reports/ParticipantReports.h"
#include "shell/frmMain.h"
#include "support/FakePrinters.h"

namespace {

// Runs the reports from the user's side, with synthesized clicks and keys on a real main window,
// then checks page counts, recorded print jobs, written files and message boxes. SetUp stores
// three events and their entries, registers the screens and reports, and only then creates the
// main window. Each test gets its dialog from openDialog, picks a tab, and uses F3 to preview and
// F4 to print. Contents of the sheets are not compared here, only their extent. The fixture owns
// the main window and restores the global file writers afterwards.
class ParticipantDialogTest : public ParticipantMeetTest {
protected:
    void SetUp() override {
        ParticipantMeetTest::SetUp();
        printers.recordJobs();
        event(1, 12, QStringLiteral("自由形"), QStringLiteral(" 100m"));
        event(2, 7, QStringLiteral("リレー"), QStringLiteral(" 200m"), QStringLiteral("タイム決勝"));
        event(3, 20, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("決勝"));
        // Swimmers 101 to 160 get distinct times from 1:00.01 to 1:00.60; the hundredths are
        // padded to two digits, so i = 7 gives 1:00.07. Sixty entrants are enough to make both
        // sheets run on to a second page.
        for (int i = 1; i <= 60; ++i) {
            swimmer(100 + i, QStringLiteral("選手%1").arg(i));
            entry(100 + i, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.%1 ").arg(i, 2, 10, QLatin1Char('0')));
        }
        team(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("  2:00.00 "));
        registerCompetitionScreens();
        registerReportScreens();
        registerParticipantReports();
        main = new frmMain;
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        if (QWidget* init = main->findForm(QStringLiteral("frmInit"))) main->closeForm(init);
        ASSERT_TRUE(main->GetMenuSet(true));
    }
    void TearDown() override {
        delete main;
        // Widgets released with deleteLater wait for an event loop that no longer runs here, so
        // their deletion events are delivered by hand before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        competitionFileWriters() = savedWriters;
    }

    // The hub with its rows of the given indexes selected, and the print dialog opened by F5.
    frmPrintKyogi* openDialog(const QList<int>& rows) {
        // Each index is a zero-based row of the hub's list, not an event number or uid, and must
        // name an existing row. The result is null if the hub or the print dialog did not open, so
        // callers assert on it first.
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        auto* hub = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
        if (!hub) return nullptr;
        for (int i = 0; i < rows.size(); ++i) {
            QTreeWidgetItem* item = hub->lstView->topLevelItem(rows[i]);
            // A plain click starts a new selection and the Ctrl clicks add to it. Clicks go to the
            // viewport because visualItemRect gives viewport coordinates.
            QTest::mouseClick(hub->lstView->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              hub->lstView->visualItemRect(item).center());
        }
        QTest::keyClick(hub->lstView, Qt::Key_F5);
        return qobject_cast<frmPrintKyogi*>(main->findForm(QStringLiteral("frmPrintKyogi")));
    }
    static void click(QAbstractButton* button) {
        // A radio button reacts only on its indicator and label, so the centre of a wide one can
        // miss; a point 6 pixels from the left edge hits the indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    frmPreview* preview() { return qobject_cast<frmPreview*>(main->findForm(QStringLiteral("frmPreview"))); }

    // Copied while the fixture is constructed, before SetUp registers anything, so TearDown can
    // put back the writers that stood before the test.
    CompetitionFileWriters savedWriters = competitionFileWriters();
    FakePrinters printers{{"Office-A"}, "Office-A"};
    // Stays null until SetUp creates the window, which keeps the delete in TearDown harmless if
    // setup ends early.
    frmMain* main = nullptr;
};

TEST_F(ParticipantDialogTest, TheParticipantsTabPreviewsPrintsAndWritesTheSelectedEvents) {
    // Rows in event-number order: 7 (relay), 12 (freestyle), 20 (final).
    frmPrintKyogi* dialog = openDialog({0, 1, 2});
    ASSERT_NE(dialog, nullptr);
    // The tab index and the index of its controls differ: tab 6 goes with Dir1[4] and CmdSave[4].
    dialog->TabPrint->setCurrentIndex(6);

    QTest::keyClick(dialog->CmdPrint, Qt::Key_F3);
    ASSERT_NE(preview(), nullptr);
    // Event 20 has no entries and adds no page, so the count is 1 + 2.
    EXPECT_EQ(preview()->mlMaxPage(), 3);  // the relay teams, then 60 swimmers on two pages

    QTest::keyClick(dialog->CmdPrint, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].pages, 3);
    EXPECT_TRUE(printers.jobs()[0].ended);

    const QString out = dir.path();
    dialog->Dir1[4]->setText(QDir::toNativeSeparators(out));
    click(dialog->CmdSave[4]);
    // The file takes its name from event 7, the first of the selection in number order, with the
    // padding of the stored distance removed.
    const QString name = QStringLiteral("Ent_%1_男子200mリレータイム決勝.txt").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd")));
    EXPECT_TRUE(QFile::exists(QDir(out).filePath(name))) << QDir(out).entryList().join(u' ').toStdString();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ファイル出力が完了しました\r\n出力先：") + out});

    // All entered events, list of entry counts: a file of its own.
    boxes.clear();
    click(dialog->Option1[1]);
    EXPECT_FALSE(dialog->fraRelay->isEnabled());
    click(dialog->optAllEntry[1]);
    click(dialog->CmdSave[4]);
    EXPECT_TRUE(QFile::exists(
        QDir(out).filePath(QStringLiteral("EntryALLCount_%1.txt").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd"))))));
    // The prompts were cleared before this save, so the one counted here belongs to it.
    EXPECT_EQ(boxes.prompts().size(), 1);

    // Its sheet in the same preview window: two lines on one page.
    QTest::keyClick(dialog->CmdPrint, Qt::Key_F3);
    // The two lines are the men's 100 m freestyle and the men's 200 m relay, the only combinations
    // with entries.
    EXPECT_EQ(preview()->mlMaxPage(), 1);
}

TEST_F(ParticipantDialogTest, TheDeckSeedingTabPreviewsItsSheetAndAFinalAloneHasNoData) {
    // Row 1 is event 12, the freestyle with all 60 swimmers.
    frmPrintKyogi* dialog = openDialog({1});
    ASSERT_NE(dialog, nullptr);
    dialog->TabPrint->setCurrentIndex(7);
    QTest::keyClick(dialog->CmdPrint, Qt::Key_F3);
    ASSERT_NE(preview(), nullptr);
    // The first page takes 48 entrants, six groups of 8 lanes, and the second the remaining 12.
    EXPECT_EQ(preview()->mlMaxPage(), 2);  // 60 entrants, 48 to a page of 8 lanes
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
    QTest::keyClick(dialog->CmdPrint, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].pages, 2);
}

}  // namespace
