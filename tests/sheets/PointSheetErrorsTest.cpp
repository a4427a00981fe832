// The database errors of the point sheets: fixed messages by error group and the
// retry of the one failed step after an update conflict.
#include <gtest/gtest.h>

#include "common/DbErrors.h"
#include "platform/db/DbError.h"
#include "sheets/PointSheetErrors.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Drives withPointRetry with steps that throw chosen DbError numbers and checks which box appears,
// how often the step runs and what the call returns. ScriptedMsgBox supplies the queued answers
// and records the boxes, so answers must be queued before the call. The globals gsDBErrMsg and
// gsErrTarget are copied on construction and written back on destruction, so nothing a test leaves
// in them reaches the next one.
class PointSheetErrorsTest : public ::testing::Test {
protected:
    PointSheetErrorsTest() : m_msg(gsDBErrMsg), m_target(gsErrTarget) {}
    ~PointSheetErrorsTest() override {
        gsDBErrMsg = m_msg;
        gsErrTarget = m_target;
    }
    ScriptedMsgBox boxes;

private:
    QString m_msg, m_target;
};

}  // namespace

TEST_F(PointSheetErrorsTest, ErrorGroupsGiveTheirMessagesAndStop) {
    struct Case {
        int number;
        int style;
        QString title;
        // When true, only style and title are compared; the row's prompt stays empty and is not
        // checked.
        bool prefixOnly;
        QString prompt;
    };
    const std::vector<Case> cases = {
        {3260, vbExclamation, QStringLiteral("総合結果印刷"), false,
         QStringLiteral("他の端末がデータを扱っているため処理しませんでした。")},
        {3008, vbExclamation, QStringLiteral("総合結果印刷"), true, QString()},
        {3045, vbExclamation, QStringLiteral("総合結果印刷"), true, QString()},
        {3265, vbCritical, QStringLiteral("総合結果印刷"), true, QString()},
    };
    for (const Case& c : cases) {
        boxes.clear();
        int runs = 0;
        EXPECT_FALSE(withPointRetry(kTotalsErrors, [&] {
            ++runs;
            throw DbError::make(c.number);
        }));
        // No retry for these groups: the step runs once and the call gives false after one box.
        EXPECT_EQ(runs, 1) << c.number;
        ASSERT_EQ(boxes.shown().size(), 1u) << c.number;
        EXPECT_EQ(boxes.last().style, c.style) << c.number;
        EXPECT_EQ(boxes.last().title, c.title) << c.number;
        if (!c.prefixOnly) EXPECT_EQ(boxes.last().prompt, c.prompt);
    }
    // A table lock shows the target under the error text.
    boxes.clear();
    withPointRetry(kDetailErrors, [] { throw DbError::make(3261); });
    EXPECT_TRUE(boxes.last().prompt.endsWith(QStringLiteral("\r(対象：SWRSTNデータ)")));
    EXPECT_EQ(boxes.last().title, QStringLiteral("詳細結果印刷"));
}

TEST_F(PointSheetErrorsTest, AnUpdateConflictRepeatsOnlyTheFailedStepOnYes) {
    int runs = 0;
    boxes.answer(vbYes);
    EXPECT_TRUE(withPointRetry(kTotalsErrors, [&] {
        // Only the first run throws, so a single Yes leads to a second run that succeeds: two
        // runs, one box, true.
        if (++runs == 1) throw DbError::make(3197);
    }));
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("処理中に他の端末がこのデータを変更していますこのデータを上書き保存しますか？"));
    // vbDefaultButton2 puts the default on No, so pressing Enter does not overwrite the other
    // terminal's change.
    EXPECT_EQ(boxes.last().style, vbYesNo + vbQuestion + vbDefaultButton2);

    boxes.clear();
    boxes.answer(vbNo);
    EXPECT_FALSE(withPointRetry(kTotalsErrors, [] { throw DbError::make(3167); }));
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(PointSheetErrorsTest, RetriesStopAtTheLimit) {
    // One Yes more than the limit, an answer for each run: the first plus kPointRetryLimit
    // repeats.
    for (int i = 0; i <= kPointRetryLimit; ++i) boxes.answer(vbYes);
    int runs = 0;
    EXPECT_FALSE(withPointRetry(kTotalsErrors, [&] {
        ++runs;
        throw DbError::make(3197);
    }));
    EXPECT_EQ(runs, kPointRetryLimit + 1);
}
