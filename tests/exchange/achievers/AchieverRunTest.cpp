// A run up to its output: the staged rows written to ＳＣＭＳＹＳ出 in TEMP.MDB, and a
// step that fails stops the run with its message, staging nothing.
#include "AchieverTestSupport.h"

#include "common/MeetSchema.h"
#include "exchange/achievers/AchieverStaging.h"

namespace {

const QString kFree = QStringLiteral("自由形");
const QString k100 = QStringLiteral(" 100m");

class AchieverRunTest : public AchieverTest {
protected:
    // The work database must be open before its staging table can be made, and the table starts
    // empty in each case. Both results beat the standard: 1:01.00 and 1:00.00 against 1:02.00.
    void SetUp() override {
        openWorkDatabase();
        recreateWorkTable(kStagingTable);
        standard(1, 1, kFree, k100, " 1:02.00");
        const int e = event(1, kFree, k100);
        result(e, 101, " 1:01.00 ");
        result(e, 102, " 1:00.00 ");
    }
    // Reads the rows back from the table, not from the extraction's memory, so what was really
    // written is compared.
    QStringList stagedInTable() {
        std::vector<StagedRow> rows = readStagedRows();
        return rowTexts(rows);
    }
    // Passed to each run; the base class keeps its own progress private.
    SilentProgress progress;
};

TEST_F(AchieverRunTest, TheStagedRowsReplaceTheTablesRows) {
    // A row of an earlier run; it must be gone afterwards.
    writeStagedRows({{QStringLiteral("  999"), {"1", "3", "1", " 1"}, QStringLiteral(" 2:00.00"), true}});
    const AchieverRunResult result = runAchieverExtraction(request(), progress);
    EXPECT_EQ(result.status, AchieverRunStatus::Staged);
    EXPECT_EQ(result.competitors, 2);
    // The faster swimmer comes first, 102 before 101, though 101 was entered first.
    EXPECT_EQ(stagedInTable(), (QStringList{"  102 131 1  1:00.00", "  101 131 1  1:01.00"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(AchieverRunTest, NothingStagedIsSaidByTheStatusAndLeavesTheTableEmpty) {
    AchieverRequest r = request();
    // SetUp stores rows for standard 1 alone, so nothing can qualify under standard 2.
    r.standard = 2;
    EXPECT_EQ(runAchieverExtraction(r, progress).status, AchieverRunStatus::NothingStaged);
    EXPECT_TRUE(stagedInTable().isEmpty());
}

TEST_F(AchieverRunTest, WhatCannotBeStagedIsShownInOneBox) {
    AchieverRequest r = request();
    // No team 44 exists. The two achievers are still staged, so the note does not turn the run
    // into a failure.
    r.specialTeams = {44};
    EXPECT_EQ(runAchieverExtraction(r, progress).status, AchieverRunStatus::Staged);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("次の選手・チームは出力の対象になりません。\r"
                                                  "特枠チーム 44 はチームマスターにないため出力しません。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("標準記録突破者出力"));
}

TEST_F(AchieverRunTest, AFailingStepStopsTheRunWithItsMessageAndStagesNothing) {
    // An old row marked special, so that its text ends in 特 and cannot be mistaken for a row of
    // this run.
    writeStagedRows({{QStringLiteral("  999"), {"1", "3", "1", " 1"}, QStringLiteral(" 2:00.00"), true}});
    meet.exec(QStringLiteral("DROP TABLE 記録マスター"));
    EXPECT_EQ(runAchieverExtraction(request(), progress).status, AchieverRunStatus::Failed);
    // Two boxes in order: first the error naming the table, then the notice that the output was
    // stopped.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("標準記録突破者出力"));
    EXPECT_TRUE(boxes.shown()[0].prompt.contains(QStringLiteral("記録マスター"))) << boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("抽出中にエラーが発生したため、出力を中止しました。"));
    // The table keeps what the last good run staged; no output reads half a run.
    EXPECT_EQ(stagedInTable(), QStringList{"  999 131 1  2:00.00 特"});
}

TEST_F(AchieverRunTest, StandardsThatCannotBeReadFailTheRunInsteadOfStagingOnlyTheHandPickedSlots) {
    // Swimmer 7 is picked by hand and has an entry, so there would be a row to stage even without
    // any standards. The run must not pass that off as a complete result.
    meet.addSwimmer({.number = 7}).addEntry({.swimmer = 7, .entryTime = " 1:00.00 "});
    meet.exec(QStringLiteral("DROP TABLE 新記録"));
    AchieverRequest r = request();
    r.specialSwimmers = {7};
    EXPECT_EQ(runAchieverExtraction(r, progress).status, AchieverRunStatus::Failed);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[0].prompt.contains(QStringLiteral("新記録"))) << boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("抽出中にエラーが発生したため、出力を中止しました。"));
    EXPECT_TRUE(stagedInTable().isEmpty());
}

TEST_F(AchieverRunTest, AMissingWorkTableFailsTheRunWithAMessage) {
    // The meet itself stays whole; what is missing is the place to write to.
    gdbTemp.DeleteTable(kStagingTable);
    EXPECT_EQ(runAchieverExtraction(request(), progress).status, AchieverRunStatus::Failed);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[0].prompt.contains(kStagingTable)) << boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("抽出中にエラーが発生したため、出力を中止しました。"));
}

TEST_F(AchieverRunTest, ALockedResultTableNamesTheDataTheStepReads) {
    Database other = gwsMain.OpenDatabase(meet.path());
    // dbDenyRead keeps others from reading the table while this recordset is open, so it has to
    // stay open until the run has returned.
    Recordset held = other.OpenRecordset(QStringLiteral("記録マスター"), dbOpenTable, dbDenyRead);
    EXPECT_EQ(runAchieverExtraction(request(), progress).status, AchieverRunStatus::Failed);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[0].prompt.endsWith(QStringLiteral("\r(対象：記録データ)")))
        << boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(boxes.shown()[0].icon(), vbExclamation);
    held.Close();
    other.Close();
}

}  // namespace
