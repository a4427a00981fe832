// The intake's lap text: sixty slots of nine characters, a lap's time in the first
// eight of its slot as the unit and the heat editor store times, blanks elsewhere.
#include <gtest/gtest.h>

#include "common/TimeText.h"
#include "online/intake/IntakeRules.h"

namespace {

TEST(IntakeRules, EachLapStandsInItsOwnSlotOfNine) {
    QStringList cells(60);
    cells[0] = QStringLiteral("31.05");       // typed
    cells[1] = QStringLiteral(" 1:04.20");    // as the unit sends it
    cells[2] = QStringLiteral("  1:45.10 ");  // with the blanks of a stored time
    cells[59] = QStringLiteral("16:02.33");   // the last slot
    cells[5] = QStringLiteral("   ");         // blank
    const QString text = intakeLapText(cells);
    ASSERT_EQ(text.size(), 540);
    const auto slot = [&](int k) { return text.mid(k * 9, 9); };
    EXPECT_EQ(slot(0), funTimeConv(2, QStringLiteral("   31.05")) + u' ');
    EXPECT_EQ(slot(1), QStringLiteral(" 1:04.20 "));
    EXPECT_EQ(slot(2), QStringLiteral(" 1:45.10 "));
    EXPECT_EQ(slot(59), QStringLiteral("16:02.33 "));
    for (int k = 3; k < 59; ++k) EXPECT_EQ(slot(k), QString(9, u' ')) << k;
}

TEST(IntakeRules, FewerCellsThanLapsLeaveTheRestBlank) {
    const QString text = intakeLapText({QStringLiteral("   58.07")});
    EXPECT_EQ(text, QStringLiteral("   58.07 ") + QString(59 * 9, u' '));
    EXPECT_EQ(intakeLapText({}), QString(540, u' '));
}

}  // namespace
