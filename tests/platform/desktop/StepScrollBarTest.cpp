// A press held on the ▶ arrow of a step scroll bar repeats its step until a step brings up
// a box: that step is the press's last, whether the repeat comes while the box stands or
// the button is still held after it.
#include <gtest/gtest.h>

#include <QTest>

#include <vector>

#include "platform/desktop/MsgBox.h"
#include "platform/desktop/StepScrollBar.h"
#include "support/ScriptedMsgBox.h"
#include "support/ScrollBarArrow.h"

namespace {

TEST(StepScrollBar, AHeldPressStepsUntilAStepBringsUpABox) {
    const struct {
        const char* road;
        int boxAt;      // the value whose step shows a box; 0: none does
        int boxUp;      // ms the box stands before it is answered
        int heldAfter;  // ms the button is held after the press's first step
        std::vector<int> steps;  // the steps made, or the first of them where the press repeats on
    } cases[] = {
        {"no box: the press repeats", 0, 0, 1200, {2, 3, 4}},
        {"the click's box stands while the repeat comes", 2, 1200, 200, {2}},
        {"the click's box answered at once, the button held on", 2, 0, 1200, {2}},
        {"a repeated step's box stands a while, the button held on", 4, 1200, 2000, {2, 3, 4}},
        {"a repeated step's box answered at once, the button held on", 4, 0, 1200, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        ScriptedMsgBox boxes;
        boxes.whileShown([&](const MsgBoxRequest&) { QTest::qWait(c.boxUp); });
        StepScrollBar bar(Qt::Horizontal);
        bar.setRange(1, 10);
        bar.resize(200, 20);
        bar.show();
        std::vector<int> steps;
        QObject::connect(&bar, &QScrollBar::valueChanged, [&](int value) {
            steps.push_back(value);
            if (value == c.boxAt) MsgBox(QStringLiteral("他の処理でこの組を編集中です。ご確認ください。"));
        });
        const QPoint arrow = scrollBarPart(bar, QStyle::SC_ScrollBarAddLine);
        QTest::mousePress(&bar, Qt::LeftButton, {}, arrow);
        QTest::qWait(c.heldAfter);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, arrow);
        QTest::qWait(100);
        if (c.boxAt == 0) {
            ASSERT_GT(steps.size(), c.steps.size());
            for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i - 1] + 1, steps[i]);
            steps.resize(c.steps.size());
        }
        EXPECT_EQ(c.steps, steps);
        EXPECT_EQ(c.boxAt == 0 ? 0 : 1, int(boxes.shown().size()));
    }
}

}  // namespace
