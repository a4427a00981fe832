// The programme print dialog in the running program: the programme screen's print frame
// opens it (fresh for a preview, as it was for a print), the rows selected in the
// screen's grid pick the events of the list, its preview shows the list, and it closes
// with the programme screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../competition/CompetitionMainWindow.h"
#include "../platform/grid/GridTestSupport.h"
#include "MeetDocumentMeet.h"
#include "report/frmPreview.h"
#include "report/frmPrintTaikaiProgram.h"
#include "setup/frmMasProgram.h"
#include "shell/ProgramScreens.h"
#include "shell/frmMain.h"
#include "support/FakePrinters.h"

using gridtest::clickRowHeader;

namespace {

class ProgrammePrintInProgramTest : public CompetitionMainWindow<MeetDocumentMeetTest> {
protected:
    void SetUp() override {
        MeetDocumentMeetTest::SetUp();
        twoDayMeet();
        printers.recordJobs();
        registerProgramScreens();
        CompetitionMainWindow::SetUp();
        main->runMenuItem(QStringLiteral("mnuMasProgram"));
        programme = qobject_cast<frmMasProgram*>(main->findForm(QStringLiteral("frmMasProgram")));
        ASSERT_TRUE(programme);
    }
    void TearDown() override {
        CompetitionMainWindow::TearDown();
        MeetDocumentMeetTest::TearDown();
    }

    // The print frame's button (F4) with 印刷 or プレビュー chosen; the dialog it shows.
    frmPrintTaikaiProgram* request(bool print) {
        (print ? programme->Option1 : programme->Option2)->click();
        QTest::keyClick(programme->CmdExit, Qt::Key_F4);
        return qobject_cast<frmPrintTaikaiProgram*>(main->findForm(QStringLiteral("frmPrintTaikaiProgram")));
    }
    // The event numbers the job printed in the list's number column.
    static QStringList listedNumbers(const FakePrinters::Job& job) {
        QStringList numbers;
        for (const auto& t : job.texts)
            if (t.x == 26 && t.y >= 53) numbers << t.text.trimmed();
        return numbers;
    }

    FakePrinters printers{{"Office-A"}, "Office-A"};
    frmMasProgram* programme = nullptr;
};

}  // namespace

TEST_F(ProgrammePrintInProgramTest, APreviewRequestOpensTheDialogAfreshAPrintRequestKeepsIt) {
    frmPrintTaikaiProgram* dialog = request(false);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->optList[0]->isChecked());
    dialog->optList[2]->click();
    dialog->txtStart->setText(QStringLiteral("2"));

    dialog = request(true);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->optList[2]->isChecked());
    EXPECT_EQ(dialog->txtStart->text(), QStringLiteral("2"));
    // Asked for a print, the dialog prints at once.
    QTest::keyClick(dialog, Qt::Key_F5);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("第 2 日目")));

    dialog = request(false);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->optList[0]->isChecked());
    EXPECT_FALSE(dialog->txtStart->isVisible());
    EXPECT_TRUE(dialog->txtStart->text().isEmpty());
    // Asked for a preview, it opens the preview of the list.
    QTest::keyClick(dialog, Qt::Key_F5);
    auto* preview = qobject_cast<frmPreview*>(main->findForm(QStringLiteral("frmPreview")));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->mlMaxPage(), 1);
    QStringList texts;
    for (const RecordedPages::Item& item : preview->session().recordedPages().page(1))
        if (const auto* t = std::get_if<ReportTarget::TextItem>(&item)) texts << t->text;
    EXPECT_TRUE(texts.contains(QStringLiteral("競技順序")));
    EXPECT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'/').toStdString();
}

TEST_F(ProgrammePrintInProgramTest, ThePreviewOfTheTwoSideTimetableTurnsToTheSecondDay) {
    frmPrintTaikaiProgram* dialog = request(false);
    ASSERT_TRUE(dialog);
    dialog->optList[2]->click();
    dialog->chkSidePrint->click();
    dialog->cmdOK->click();
    auto* preview = qobject_cast<frmPreview*>(main->findForm(QStringLiteral("frmPreview")));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->mlMaxPage(), 2);
    preview->CmdUp();
    EXPECT_EQ(preview->mlCurPage(), 2);
    QStringList texts;
    for (const RecordedPages::Item& item : preview->session().recordedPages().page(2))
        if (const auto* t = std::get_if<ReportTarget::TextItem>(&item)) texts << t->text;
    EXPECT_TRUE(texts.contains(QStringLiteral("第 2 日目"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("バタフライ")));
    if (qEnvironmentVariableIsSet("MIORA_KEEP_PDF"))
        preview->shownPage().save(qEnvironmentVariable("MIORA_KEEP_PDF") + QStringLiteral("-preview.png"));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'/').toStdString();
}

TEST_F(ProgrammePrintInProgramTest, TheRowsSelectedInTheProgrammeGridPickTheListedEvents) {
    // Rows 2 to 4: events 2, 3 and the riri-off 4, whose printed-number cell is blank
    // and so names no event.
    SpreadGrid& grid = *programme->vasData;
    clickRowHeader(grid, 2);
    clickRowHeader(grid, 4, Qt::ShiftModifier);
    ASSERT_TRUE(grid.isRowSelected(3));
    ASSERT_EQ(grid.text(frmMasProgram::kNo, 4), QStringLiteral("4"));
    ASSERT_TRUE(grid.text(frmMasProgram::kPrintNo, 4).trimmed().isEmpty());
    frmPrintTaikaiProgram* dialog = request(true);
    ASSERT_TRUE(dialog);
    QTest::keyClick(dialog, Qt::Key_F5);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(listedNumbers(printers.jobs()[0]), (QStringList{"2", "3"}));

    // A click into a cell leaves no whole row selected: every event again.
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {},
                      grid.view()->visualRect(grid.view()->model()->index(0, frmMasProgram::kStroke)).center());
    QTest::keyClick(dialog, Qt::Key_F5);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_EQ(listedNumbers(printers.jobs()[1]).size(), 8);  // the riri-off's line has no number
}

TEST_F(ProgrammePrintInProgramTest, TheDialogClosesWithTheProgrammeScreen) {
    ASSERT_TRUE(request(false));
    programme->close();
    QApplication::processEvents();
    EXPECT_EQ(main->findForm(QStringLiteral("frmPrintTaikaiProgram")), nullptr);
}

TEST_F(ProgrammePrintInProgramTest, TheDialogClosesAlsoWhenTheScreenStaysOpenAtItsSaveQuestion) {
    ASSERT_TRUE(request(false));
    gridtest::typeIntoCell(*programme->vasData, frmMasProgram::kHeats, 1, QStringLiteral("4"));
    ASSERT_TRUE(programme->GetUPD());
    boxes.answer(vbCancel);
    programme->close();
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(main->findForm(QStringLiteral("frmMasProgram")), programme);
    EXPECT_EQ(main->findForm(QStringLiteral("frmPrintTaikaiProgram")), nullptr);
}
