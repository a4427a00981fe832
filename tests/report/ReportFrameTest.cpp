// funPreview and funPrint: the reset, the choice by the calling form's name, the
// dialogs and the grid check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "TestReport.h"
#include "report/PrintParameters.h"
#include "report/ReportFrame.h"
#include "report/frmPreview.h"
#include "support/FakePrinters.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

namespace {

// Stands in for a calling form that has a grid: the object name selects the report, and the row
// count answers the grid check through DataRowSource.
class GridForm : public QWidget, public DataRowSource {
public:
    GridForm(const QString& name, int rows) : m_rows(rows) { setObjectName(name); }
    int dataRowCount() const override { return m_rows; }

private:
    int m_rows;
};

// Reports under the IDs the frame chooses, recording which one ran.
class FrameReports {
public:
    // Each registered callback captures this, so the object has to live as long as the
    // registrations do; the destructor takes the same IDs out again.
    explicit FrameReports(const QStringList& ids) : m_ids(ids) {
        for (const QString& id : ids)
            registerReport(id, ReportEntry{[this, id](ReportTarget& t, qint32&, qint32&, DispatchView view) {
                                               // Logs one entry for each call, not for each job,
                                               // for example "Rpt010100/preview". A report that is
                                               // counted and then drawn therefore appears twice.
                                               ran << id + (view == DispatchView::Preview ? "/preview" : "/print");
                                               t.textAt(0, 0, id);
                                               return 1;
                                           },
                                           {}, true});
    }
    ~FrameReports() {
        for (const QString& id : m_ids) unregisterReport(id);
    }
    QStringList ran;

private:
    QStringList m_ids;
};

// Members are destroyed in reverse order, after TearDown. The preview windows are therefore
// deleted while the reports are still registered, and the reports go before the printers, the
// folder and the parameters.
class FrameTest : public ::testing::Test {
protected:
    ScopedPrintParameters params{PrintParameters{}};
    TempProgramFolder folder;
    FakePrinters printers;
    ScriptedMsgBox boxes;
    FrameReports reports{{"Rpt010100", "Rpt010400", "Rpt020100", "Rpt020200", "Rpt020300", "Rpt020800",
                          "Rpt040100", "Rpt000004", "Rpt030500"}};
    void SetUp() override { printers.recordJobs(); }
    void TearDown() override {
        // Previews stay open after funPreview returns, so without this they would carry over into
        // the next test, and TwoPreviewsFromOneFormStayOpen would count them too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmPreview*>(w)) delete w;
    }
};

}  // namespace

TEST_F(FrameTest, FormsChooseTheirReport) {
    struct Case {
        const char* form;
        const char* report;
    };
    // Several forms may share a report: the first three all lead to Rpt010100. The forms built
    // from this table are plain widgets with no row source, so these choices have to work without
    // a row count.
    const Case cases[] = {
        {"frmSetCourse", "Rpt010100"}, {"frmSetHan", "Rpt010100"},     {"frmSetPrint", "Rpt010100"},
        {"frmSetPoint", "Rpt010400"},  {"frmMasDantai", "Rpt020100"},  {"frmMasDantai2", "Rpt020200"},
        {"frmMasShozoku", "Rpt020300"}, {"frmMasTeam", "Rpt020800"},   {"frmDataStd", "Rpt040100"},
        {"frmEntryTeam", "Rpt030500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        QWidget form;
        form.setObjectName(QString::fromLatin1(c.form));
        // The log belongs to the fixture and grows across forms; clearing it keeps the four
        // entries expected below to the current form.
        reports.ran.clear();
        EXPECT_TRUE(funPreview(&form));
        EXPECT_EQ(gsRptID, QString::fromLatin1(c.report));
        // Each entry point sets the mode itself: funPreview leaves 0 and funPrint leaves -1,
        // whatever the previous round left behind.
        EXPECT_EQ(giDirectPrint, 0);
        EXPECT_TRUE(funPrint(&form));
        EXPECT_EQ(giDirectPrint, -1);
        // The preview counts the pages and then keeps them all; the print road likewise.
        EXPECT_EQ(reports.ran, (QStringList{QString::fromLatin1(c.report) + "/preview",
                                            QString::fromLatin1(c.report) + "/preview",
                                            QString::fromLatin1(c.report) + "/print",
                                            QString::fromLatin1(c.report) + "/print"}));
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(FrameTest, ResetsTheParametersEvenForAnUnknownForm) {
    QWidget form;
    form.setObjectName(QStringLiteral("frmSetTaikai"));
    // Leftovers of an earlier report. All three differ from the values expected after a reset, so
    // a reset that was skipped would be noticed.
    gsRptID = QStringLiteral("Rpt030502");
    gsFontName1 = QStringLiteral("ＭＳ 明朝");
    giCountOnly = -1;
    // funPrint has to run before funPreview here. The preview clears the count-only flag, so in
    // the other order the check that printing leaves it at -1 would prove nothing.
    EXPECT_TRUE(funPrint(&form));
    // An unknown form still counts as success, but the report ID ends up empty and no report runs.
    EXPECT_EQ(gsRptID, QString());
    EXPECT_EQ(gsFontName1, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(giCountOnly, -1) << "funPrint leaves the count-only flag";
    EXPECT_TRUE(funPreview(&form));
    EXPECT_EQ(giCountOnly, 0);
    EXPECT_TRUE(reports.ran.isEmpty());
    EXPECT_TRUE(printers.jobs().empty());
}

TEST_F(FrameTest, EntryCheckPrintsOnlyWithRowsAndNeverPreviews) {
    GridForm empty(QStringLiteral("frmEntryCheck"), 0);
    // The preview of this form does nothing and still returns true, without even the warning about
    // missing rows.
    EXPECT_TRUE(funPreview(&empty));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // With no rows the warning appears and nothing is printed, yet the result is true; callers
    // can't tell from the return value whether a job was made.
    EXPECT_TRUE(funPrint(&empty));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("該当ﾃﾞｰﾀがありません。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    EXPECT_TRUE(printers.jobs().empty());

    GridForm filled(QStringLiteral("frmEntryCheck"), 3);
    EXPECT_TRUE(funPrint(&filled));
    // The report runs twice but gives one job, because only the drawing pass reaches the printer.
    EXPECT_EQ(reports.ran, (QStringList{"Rpt000004/print", "Rpt000004/print"})) << "counting, then drawing";
    EXPECT_EQ(printers.jobs().size(), 1u);
}

TEST_F(FrameTest, DialogFormsOpenTheirPrintDialog) {
    QStringList opened;
    for (const char* dialog : {"frmPrintTaikaiProgram", "frmPrintSensyu", "frmPrintNew"})
        registerPrintDialog(QString::fromLatin1(dialog), [&opened, dialog](bool reopen) {
            opened << QString::fromLatin1(dialog) + (reopen ? "/afresh" : "/shown");
        });
    QWidget programme;
    programme.setObjectName(QStringLiteral("frmMasProgram"));
    QWidget records;
    records.setObjectName(QStringLiteral("frmMasNewRec"));
    // Two forms with the same name and different row counts, so that only the grid check can make
    // them behave differently.
    GridForm swimmers(QStringLiteral("frmMasSensyu"), 2);
    GridForm noSwimmers(QStringLiteral("frmMasSensyu"), 0);

    for (QWidget* form : {static_cast<QWidget*>(&programme), static_cast<QWidget*>(&records),
                          static_cast<QWidget*>(&swimmers), static_cast<QWidget*>(&noSwimmers)}) {
        EXPECT_TRUE(funPreview(form));
        EXPECT_TRUE(funPrint(form));
    }
    // funPreview asks for the dialog afresh and funPrint only shows it. The frmMasSensyu form is
    // the exception: with rows, both calls end in "/shown".
    EXPECT_EQ(opened, (QStringList{"frmPrintTaikaiProgram/afresh", "frmPrintTaikaiProgram/shown",
                                   "frmPrintNew/afresh", "frmPrintNew/shown", "frmPrintSensyu/shown",
                                   "frmPrintSensyu/shown"}));
    // Both prompts come from noSwimmers, one for the preview and one for the print. Unlike
    // frmEntryCheck, this form checks its rows on preview as well.
    EXPECT_EQ(boxes.prompts(), (QStringList{"該当ﾃﾞｰﾀがありません。", "該当ﾃﾞｰﾀがありません。"}));
    EXPECT_TRUE(reports.ran.isEmpty());
    for (const char* dialog : {"frmPrintTaikaiProgram", "frmPrintSensyu", "frmPrintNew"})
        unregisterPrintDialog(QString::fromLatin1(dialog));
}

// The second preview must neither replace nor close the first, even though the same form asked for
// both.
TEST_F(FrameTest, TwoPreviewsFromOneFormStayOpen) {
    QWidget form;
    form.setObjectName(QStringLiteral("frmMasDantai"));
    EXPECT_TRUE(funPreview(&form));
    EXPECT_TRUE(funPreview(&form));
    int previews = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmPreview*>(w) && w->isVisible()) ++previews;
    EXPECT_EQ(previews, 2);
}
