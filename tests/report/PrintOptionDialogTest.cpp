// A print-option dialog hands its checked parameters over and prints or previews.
#include <gtest/gtest.h>

#include <QApplication>

#include "TestReport.h"
#include "report/PrintOptionDialog.h"
#include "report/frmPreview.h"
#include "support/FakePrinters.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

namespace {

// Works on a copy of the parameters and passes it to runReport only once the range has passed, so
// a refused call returns before the program's own print parameters are written.
class SampleDialog : public PrintOptionDialog {
public:
    // Chooses the test report with a heat range; the range is checked first.
    bool ok(qint32 firstHeat, qint32 lastHeat) {
        PrintParameters p = freshParameters();
        p.gsRptID = kTestReportId;
        p.glPrtPara[1] = firstHeat;
        p.glPrtPara[2] = lastHeat;
        // Heats count from 1 and the range may hold a single heat: 3 to 3 passes, while 0 to 4 and
        // 5 to 2 are refused.
        if (firstHeat < 1 || firstHeat > lastHeat) return false;
        return runReport(p);
    }
};

}  // namespace

TEST(PrintOptionDialog, FailedCheckLeavesTheProgramsChoiceAlone) {
    ScopedPrintParameters params{PrintParameters{}};
    // Values from an earlier choice, set so that a write by the refused call would show up in the
    // checks below.
    gsRptID = QStringLiteral("Rpt010100");
    glPrtPara[1] = 7;
    SampleDialog dialog;
    EXPECT_FALSE(dialog.ok(5, 2));
    EXPECT_EQ(gsRptID, QStringLiteral("Rpt010100"));
    EXPECT_EQ(glPrtPara[1], 7);
}

TEST(PrintOptionDialog, PrintsOrPreviewsAsTheRequestAsked) {
    ScopedPrintParameters params{PrintParameters{}};
    TempProgramFolder folder;
    RegisteredTestReport report;
    FakePrinters printers;
    printers.recordJobs();
    ScriptedMsgBox boxes;
    SampleDialog dialog;

    // The dialog sets no print mode itself; this global decides, with -1 for the printer and 0 for
    // the preview window.
    giDirectPrint = -1;
    EXPECT_TRUE(dialog.ok(1, 999));
    EXPECT_EQ(gsRptID, kTestReportId);
    EXPECT_EQ(glPrtPara[2], 999);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].pages, 3);

    giDirectPrint = 0;
    report.calls.clear();
    EXPECT_TRUE(dialog.ok(1, 2));
    ASSERT_EQ(report.calls.size(), 2u) << "the preview counts the pages, then keeps them all";
    EXPECT_EQ(report.calls[0].view, DispatchView::Preview);
    EXPECT_EQ(report.calls[1].view, DispatchView::Preview);
    // Still the one job from the first half, so the preview sent nothing to the printer.
    EXPECT_EQ(printers.jobs().size(), 1u);
    // The preview window outlives the call that opened it, so the test deletes it here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmPreview*>(w)) delete w;
}
