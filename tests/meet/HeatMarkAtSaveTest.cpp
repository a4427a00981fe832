// A heat's write mark at its save, after whatever the take as the heat loaded came to:
// held, refused by another holder, or stopped by an error. The save writes under the
// mark with no question, or asks about another holder's mark, or stops with the error
// alone.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "meet/HeatMarkAtSave.h"
#include "meet/WriteMarks.h"
#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr qint32 kUid = 1;
constexpr qint32 kHeat = 2;

enum class MarkNow { Ours, Free, Others, Failing };

struct Case {
    const char* what;
    bool held;     // as the take at load came to
    bool refused;
    MarkNow now;   // the mark as the save finds it
    std::optional<bool> answer;
    HeatMarkAtSave outcome;
    bool asked;
    bool heldAfter;
    bool refusedAfter;
};

TEST(HeatMarkAtSave, WritesUnderTheMarkAndAsksOnlyAboutAnotherHoldersMark) {
    const Case cases[] = {
        {"held at load", true, false, MarkNow::Ours, {}, HeatMarkAtSave::Write, false, true, false},
        {"stopped at load, free now", false, false, MarkNow::Free, {}, HeatMarkAtSave::Write, false, true, false},
        {"stopped at load, stopped again", false, false, MarkNow::Failing, true, HeatMarkAtSave::Stopped, false, false,
         false},
        {"stopped at load, another's now, not answered", false, false, MarkNow::Others, {}, HeatMarkAtSave::Ask, true,
         false, true},
        {"stopped at load, another's now, No", false, false, MarkNow::Others, false, HeatMarkAtSave::Declined, true,
         false, true},
        {"stopped at load, another's now, Yes", false, false, MarkNow::Others, true, HeatMarkAtSave::Write, true, false,
         true},
        {"refused at load, still another's, not answered", false, true, MarkNow::Others, {}, HeatMarkAtSave::Ask, true,
         false, true},
        {"refused at load, free by now, not answered", false, true, MarkNow::Free, {}, HeatMarkAtSave::Ask, true, false,
         true},
        {"refused at load, free by now, Yes", false, true, MarkNow::Free, true, HeatMarkAtSave::Write, true, true, true},
        {"refused at load, still another's, Yes", false, true, MarkNow::Others, true, HeatMarkAtSave::Write, true, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeetFixture meet;
        ScriptedMsgBox boxes;
        WriteMarkOwner owner;
        WriteMarkOwner other;
        if (c.now == MarkNow::Ours) ASSERT_TRUE(DBWrite_Check(1016, true, kUid, kHeat, owner));
        if (c.now == MarkNow::Others) ASSERT_TRUE(DBWrite_Check(1016, true, kUid, kHeat, other));
        if (c.now == MarkNow::Failing) gdbMain.Execute(QStringLiteral("DROP TABLE ACCESS_TABLE"));

        bool held = c.held;
        bool refused = c.refused;
        bool asked = false;
        const HeatMarkAtSave outcome = takeHeatMarkAtSave(kUid, kHeat, owner, held, refused, [&] {
            asked = true;
            return c.answer;
        });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(held, c.heldAfter);
        EXPECT_EQ(refused, c.refusedAfter);
        if (c.now == MarkNow::Failing) {
            // The error alone is told.
            ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
            EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("DBWrite_Check: TB=1016 Flg=True (")))
                << boxes.prompts()[0].toStdString();
            continue;
        }
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
        // Who holds the mark now: the save's owner exactly when it says it holds it.
        std::vector<quint32> holders;
        for (const HeldWriteMark& m : funHeldWriteMarks(1016, kUid))
            if (m.kumi == kHeat) holders.push_back(m.holder.owner);
        const std::vector<quint32> expected = c.heldAfter                 ? std::vector<quint32>{owner.id()}
                                              : c.now == MarkNow::Others ? std::vector<quint32>{other.id()}
                                                                         : std::vector<quint32>{};
        EXPECT_EQ(holders, expected);
    }
}

}  // namespace
