/*
 * Checks how the points of single events are added up into totals per unit. The first tests work
 * in memory: pointSexSlots chooses the slots a row counts in, and sumPointTotals adds the rows up
 * by unit, slot and class. The last test runs subCalcTotalPoint on a meet file, where it reads the
 * event rows of one key from SWRSTN and replaces that key's totals in SWPTOT. Event points arrive
 * as text and are summed in tenths.
 */
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "points/PointTotals.h"
#include "points/PointValue.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Each row stands for one first place, so the summed placings and counts[0] tell how many rows
// went into a total.
PointEventRow eventRow(const QString& unit, const QString& sex, qint16 classNo, const QString& points) {
    PointEventRow r;
    r.unit = unit;
    r.sex = sex;
    r.classNo = classNo;
    r.points = points;
    r.placings = 1;
    r.counts[0] = 1;
    return r;
}

// Keeps the order of the rows, so a comparison also checks that totals are sorted by slot and then
// by class.
std::vector<std::pair<int, int>> slotsAndClasses(const std::vector<PointTotalRow>& rows) {
    std::vector<std::pair<int, int>> out;
    for (const PointTotalRow& r : rows) out.emplace_back(r.slot, r.classNo);
    return out;
}

}  // namespace

// Slot 3 is the combined total, slots 1 and 2 those of one sex. Option 1 fills only the combined
// slot, option 2 only the slot of the row's sex, and option 3 both. A sex without a slot of its
// own still counts in the combined one under option 3, and the unknown option 4 gives no slots.
TEST(PointTotals, SexSlotsByOption) {
    struct Case {
        qint16 option, sex;
        std::vector<qint16> expected;
    } cases[] = {
        {1, 1, {3}}, {1, 2, {3}}, {1, 0, {3}},    {2, 1, {1}}, {2, 2, {2}}, {2, 0, {}},
        {3, 1, {1, 3}}, {3, 2, {2, 3}}, {3, 3, {3}}, {4, 1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(pointSexSlots(c.option, c.sex), c.expected) << c.option << "/" << c.sex;
}

TEST(PointTotals, SumsByUnitSlotAndClass) {
    // Option 3, a men's row of class 2: slots 1 and 3, classes 0 and 2.
    const auto one = sumPointTotals({eventRow(QStringLiteral("U"), QStringLiteral("1"), 2, QStringLiteral("  12.5"))}, 3);
    // Class 0 is the total over all classes, so a row of class 2 counts there and in its own
    // class. Two slots times two classes make four totals of 12.5 each.
    EXPECT_EQ(slotsAndClasses(one), (std::vector<std::pair<int, int>>{{1, 0}, {1, 2}, {3, 0}, {3, 2}}));
    for (const PointTotalRow& r : one) EXPECT_EQ(r.points, 125);

    // Two events of one unit add up; an empty sex counts as combined only.
    const auto two = sumPointTotals({eventRow(QStringLiteral("U"), QStringLiteral("1"), 0, QStringLiteral("  10.0")),
                                     eventRow(QStringLiteral("U"), QStringLiteral("1"), 0, QStringLiteral("   2.5")),
                                     eventRow(QStringLiteral("V"), QString(), 0, QStringLiteral("   1.0"))},
                                    2);
    ASSERT_EQ(two.size(), 1u);  // V's empty sex has no slot under option 2
    // 10.0 + 2.5 = 12.5, held as 125.
    EXPECT_EQ(two[0].points, 125);
    EXPECT_EQ(two[0].placings, 2);
    EXPECT_EQ(two[0].counts[0], 2);

    // Points summing to 0 give no row, whatever the placings.
    EXPECT_TRUE(sumPointTotals({eventRow(QStringLiteral("U"), QStringLiteral("1"), 0, QString())}, 1).empty());
}

TEST(PointTotals, RebuildKeepsOtherKeysAndHandSetTieOrders) {
    MeetFixture meet;
    const auto addEventRow = [&](const QString& key, const QString& unit, const QString& points) {
        meet.insert(QStringLiteral("SWRSTN"), {{"FLDA", 1}, {"FLDB", key}, {"FLDC", unit}, {"FLDD", 0},
                                               {"FLDE", points}, {"FLDSex", "1"}, {"FLDRelay", ""}, {"FLDNyu", 1},
                                               {"FLDNo01", 1}});
    };
    const QString u = QStringLiteral("13").leftJustified(20);
    addEventRow(QStringLiteral("11"), u, QStringLiteral("  12.0"));
    meet.insert(QStringLiteral("SWPTOT"), {{"FLDA", "21"}, {"FLDB", u}, {"FLDC", "3"}, {"FLDD", 0}, {"FLDE", "   1.0"}});
    // An outdated total of 9.0 with a tie order of 2 in FLDF. The rebuild must replace the points
    // but carry the tie order over.
    meet.insert(QStringLiteral("SWPTOT"), {{"FLDA", "11"}, {"FLDB", u}, {"FLDC", "3"}, {"FLDD", 0}, {"FLDE", "   9.0"},
                                           {"FLDF", 2}});
    ScriptedMsgBox boxes;
    ASSERT_TRUE(subCalcTotalPoint(QStringLiteral("11"), 1, QStringLiteral("ポイント計算")));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDE FROM SWPTOT WHERE FLDA = '11'")).toString(),
              QStringLiteral("  12.0"));
    // The event row's relay points are empty text; they count as 0 and are written out in the
    // six-character form.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDRelay FROM SWPTOT WHERE FLDA = '11'")).toString(),
              QStringLiteral("   0.0"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDF FROM SWPTOT WHERE FLDA = '11'")).toInt(), 2);
    EXPECT_EQ(meet.count(QStringLiteral("SWPTOT")), 2);  // key 21 untouched

    // A total past 9999.9 is refused and the old totals stay.
    for (int i = 0; i < 2; ++i) addEventRow(QStringLiteral("11"), u, QStringLiteral("5000.0"));
    // The total would be 12.0 + 5000.0 + 5000.0 = 10012.0. The refusal must come before the old
    // totals are lost, which the unchanged 12.0 below confirms.
    EXPECT_FALSE(subCalcTotalPoint(QStringLiteral("11"), 1, QStringLiteral("ポイント計算")));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ポイント合計が9999.9を超えます。（13）\r\n集計は中止します。"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT FLDE FROM SWPTOT WHERE FLDA = '11'")).toString(),
              QStringLiteral("  12.0"));

    // A key without rows loses its totals.
    meet.exec(QStringLiteral("DELETE FROM SWRSTN"));
    // Having nothing to add up is a success, not an error. The one row left in SWPTOT belongs to
    // key 21.
    ASSERT_TRUE(subCalcTotalPoint(QStringLiteral("11"), 1, QStringLiteral("ポイント計算")));
    EXPECT_EQ(meet.count(QStringLiteral("SWPTOT")), 1);
}
