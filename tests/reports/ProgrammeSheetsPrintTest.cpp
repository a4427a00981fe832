// The programme-form sheets as the staff print them: from the programme list (F5) through
// the competition print dialog, each print method of the start-sheet and the results
// tabs, into a PDF file whose text is read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <optional>

#include "../competition/CompetitionMainWindow.h"
#include "ProgrammeMeet.h"
#include "competition/frmKSetGame.h"
#include "report/CompetitionPrintChoice.h"
#include "report/ReportRegistry.h"
#include "report/ReportScreens.h"
#include "report/frmPreview.h"
#include "report/frmPrintKyogi.h"
#include "support/FakePrinters.h"
#include "support/PdfText.h"
#include "support/ScriptedFileDialogs.h"

namespace {

class ProgrammeSheetsInProgram : public CompetitionMainWindow<ProgrammeMeetTest> {
protected:
    void SetUp() override {
        ProgrammeMeetTest::SetUp();
        registerReportScreens();
        registerProgrammeSheets();
        CompetitionMainWindow::SetUp();
    }
    void TearDown() override {
        CompetitionMainWindow::TearDown();
        for (const QString& id : {kProgrammeStartByEventId, kProgrammeStartContinuousId, kProgrammeResultsByEventId,
                                  kProgrammeResultsContinuousId})
            unregisterReport(id);
        ProgrammeMeetTest::TearDown();
    }

    // The print dialog opened with F5 over every event of the programme list, or over the
    // one event in list row `only` (counted from 0).
    frmPrintKyogi* openPrintDialog(std::optional<int> only = std::nullopt) {
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        auto* hub = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
        if (!hub) ADD_FAILURE() << "no hub";
        if (!hub) return nullptr;
        QTreeWidgetItem* first = hub->lstView->topLevelItem(only.value_or(0));
        QTreeWidgetItem* last = hub->lstView->topLevelItem(only.value_or(hub->lstView->topLevelItemCount() - 1));
        if (!first || !last) ADD_FAILURE() << "no event in the list";
        if (!first || !last) return nullptr;
        QWidget* viewport = hub->lstView->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, hub->lstView->visualItemRect(first).center());
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, hub->lstView->visualItemRect(last).center());
        if (hub->lstView->selectedItems().size() != (only ? 1 : 5)) ADD_FAILURE() << "not the events asked for selected";
        QTest::keyClick(hub->lstView, Qt::Key_F5);
        auto* dialog = qobject_cast<frmPrintKyogi*>(main->findForm(QStringLiteral("frmPrintKyogi")));
        if (!dialog) ADD_FAILURE() << "no print dialog";
        return dialog;
    }

    // Prints the shown tab with F4 into a PDF file and gives the file's text (empty
    // without pdftotext).
    QString printToPdf(frmPrintKyogi* dialog, const QString& name, const QString& title) {
        FakePrinters printers;  // none installed: the job goes into a PDF file
        ScriptedFileDialogs files;
        const QString pdf = dir.filePath(name);
        files.answer(pdf);
        boxes.clear();
        QTest::keyClick(dialog->CmdPrint, Qt::Key_F4);
        EXPECT_EQ(files.requests().size(), 1u);
        if (!files.requests().empty())
            EXPECT_TRUE(QFileInfo(files.requests()[0].directory).fileName().startsWith(title))
                << files.requests()[0].directory.toStdString();
        EXPECT_EQ(boxes.prompts(),
                  QStringList{QStringLiteral("PDFファイル「") + name + QStringLiteral("」を作成しました。\r\n出力先：") + dir.path()});
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5).startsWith("%PDF"));
        file.close();
        if (qEnvironmentVariableIsSet("MIORA_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("MIORA_KEEP_PDF") + QLatin1Char('-') + name);
        return pdfText(pdf);
    }

    static void expectTexts(const QString& text, const QStringList& expected) {
        for (const QString& e : expected) EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
};

}  // namespace

TEST_F(ProgrammeSheetsInProgram, TheStartSheetTabPrintsTheByEventAndTheContinuousSheets) {
    sampleMeet();
    frmPrintKyogi* dialog = openPrintDialog();
    ASSERT_TRUE(dialog);
    dialog->TabPrint->setCurrentIndex(kTabProgrammeStart);

    dialog->optPrint[3]->click();  // 1競技毎（団体付）
    expectTexts(printToPdf(dialog, QStringLiteral("byevent.pdf"), QStringLiteral("プログラム形式スタートリスト（1競技毎）")),
                {QStringLiteral("男子"), QStringLiteral("自由形"), QStringLiteral("１組"), QStringLiteral("山田太郎"),
                 QStringLiteral("東京"), QStringLiteral("記録"), QStringLiteral("シエロ"), QStringLiteral("第一泳者")});

    dialog->optPrint[2]->click();  // 連続(新記録付)
    dialog->chkOuter->click();
    expectTexts(printToPdf(dialog, QStringLiteral("continuous.pdf"), QStringLiteral("プログラム形式スタートリスト（連続）")),
                {QStringLiteral("№ 1"), QStringLiteral("46.91"), QStringLiteral("辰巳ＳＣ"), QStringLiteral("着順"),
                 QStringLiteral("OP")});
}

// The sheet of one event is offered a name that tells it apart: the prelim and the final
// of a day are not offered the same file.
TEST_F(ProgrammeSheetsInProgram, TheSheetOfOneEventIsOfferedANameOfItsOwn) {
    sampleMeet();
    QStringList offered;
    for (const int row : {0, 2}) {  // 100m 自由形 予選 (event 1), 100m 自由形 決勝 (event 3)
        frmPrintKyogi* dialog = openPrintDialog(row);
        ASSERT_TRUE(dialog);
        dialog->TabPrint->setCurrentIndex(kTabProgrammeStart);
        FakePrinters printers;  // none installed: the job goes into a PDF file
        ScriptedFileDialogs files;
        files.answer(QString());  // cancelled: nothing is printed
        QTest::keyClick(dialog->CmdPrint, Qt::Key_F4);
        ASSERT_EQ(files.requests().size(), 1u);
        offered << QFileInfo(files.requests()[0].directory).fileName();
        dialog->close();
    }
    EXPECT_TRUE(offered[0].startsWith(QStringLiteral("プログラム形式スタートリスト（1競技毎）_競技№1_予選")))
        << offered[0].toStdString();
    EXPECT_TRUE(offered[1].startsWith(QStringLiteral("プログラム形式スタートリスト（1競技毎）_競技№3_決勝")))
        << offered[1].toStdString();
}

TEST_F(ProgrammeSheetsInProgram, ThePreviewShowsTheChosenSheet) {
    sampleMeet();
    frmPrintKyogi* dialog = openPrintDialog();
    ASSERT_TRUE(dialog);
    dialog->TabPrint->setCurrentIndex(kTabProgrammeResults);
    dialog->optPrint2[1]->click();  // 連続
    QTest::keyClick(dialog->CmdPrint, Qt::Key_F3);
    auto* preview = qobject_cast<frmPreview*>(main->findForm(QStringLiteral("frmPreview")));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->mlMaxPage(), 2);  // 14 slots of 8 heats a page
    EXPECT_EQ(preview->mlCurPage(), 1);
    const RecordedPages& pages = preview->session().recordedPages();
    ASSERT_EQ(pages.pageCount(), 2);
    QStringList texts;
    for (const RecordedPages::Item& item : pages.page(2))
        if (const auto* t = std::get_if<ReportTarget::TextItem>(&item)) texts << t->text;
    EXPECT_TRUE(texts.contains(QStringLiteral("第一泳者")));  // the medley relay on page 2
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'/').toStdString();
}

TEST_F(ProgrammeSheetsInProgram, TheResultsTabPrintsTheByEventAndTheContinuousSheets) {
    sampleMeet();
    frmPrintKyogi* dialog = openPrintDialog();
    ASSERT_TRUE(dialog);
    dialog->TabPrint->setCurrentIndex(kTabProgrammeResults);

    dialog->optPrint2[0]->click();  // 1競技毎
    expectTexts(printToPdf(dialog, QStringLiteral("results-byevent.pdf"), QStringLiteral("プログラム形式競技結果（1競技毎）")),
                {QStringLiteral("決勝"), QStringLiteral("58.30"), QStringLiteral("大会新"), QStringLiteral("棄権"),
                 QStringLiteral("失格"), QStringLiteral("山田太郎")});

    dialog->optPrint2[1]->click();  // 連続
    dialog->ChkKaishi2->click();
    dialog->txtKaishi2->setText(QStringLiteral("2"));
    const QString text =
        printToPdf(dialog, QStringLiteral("results-continuous.pdf"), QStringLiteral("プログラム形式競技結果（連続）"));
    expectTexts(text, {QStringLiteral("２組"), QStringLiteral("３組"), QStringLiteral("第一泳者"), QStringLiteral("3:50.")});
    // The sheet begins at heat 2 of the first event: its withdrawal in heat 1 is not on it.
    EXPECT_FALSE(text.contains(QStringLiteral("棄権"))) << text.toStdString();
}
