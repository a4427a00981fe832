// A swimmer's age at the reference date, from every form a birth date is stored in, and
// the age of a relay team.
#include <gtest/gtest.h>

#include <QDate>

#include "common/TrappedRun.h"
#include "meet/SwimmerAge.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"

namespace {

TEST(SwimmerAge, CompletedYearsAtTheReferenceDateAndNoAgeWithoutOne) {
    const QDate reference(2026, 4, 1);
    const struct {
        const char* birth;
        QDate reference;
        const char* text;  // "": no age
    } cases[] = {
        {"2014/04/01", reference, "12"},          // the birthday itself counts
        {"2014/04/02", reference, "11"},          // one day short
        {"2014/4/2", reference, "11"},            // without leading zeros
        {" 2014-04-02 ", reference, "11"},        // as a date value stores it, padded
        {"20140402", reference, "11"},            // eight digits, as a date box reads them
        {"20141302", reference, ""},              // eight digits that are no date
        {"2026/04/01", reference, "0"},           // born on the reference date
        {"2026/04/02", reference, ""},            // born after it
        {"2030/01/01", reference, ""},
        {"2012/02/29", QDate(2026, 2, 28), "13"}, // 29 February: completed on 1 March
        {"2012/02/29", QDate(2026, 3, 1), "14"},
        {"", reference, ""},
        {"          ", reference, ""},
        {"____/__/__", reference, ""},            // the empty mask
        {"2014/13/01", reference, ""},            // not a date
        {"平成26年", reference, ""},
        {"2014/04/01", QDate(), ""},              // the reference date is not a date
    };
    for (const auto& c : cases) {
        const QString birth = QString::fromUtf8(c.birth);
        const QString expected = QString::fromUtf8(c.text);
        EXPECT_EQ(swimmerAgeText(birth, c.reference), expected) << c.birth << " at " << c.reference.toString().toStdString();
        const std::optional<int> age = swimmerAge(birth, c.reference);
        EXPECT_EQ(age ? QString::number(*age) : QString(), expected) << c.birth;
    }
}

class RelayAges : public ::testing::Test {
protected:
    void SetUp() override {
        const std::pair<int, const char*> swimmers[] = {
            {1, "2009/04/01"}, {2, "2008/04/02"}, {3, "2008/01/15"}, {4, "2007/03/31"}, {5, "平成"}};
        for (const auto& [no, born] : swimmers)
            meet.exec("INSERT INTO 選手マスター (選手番号, 生年月日) VALUES (?, ?)", {no, born});
    }
    SmallMeet meet;
    ScriptedMsgBox boxes;
    const QDate reference{2024, 4, 1};
};

TEST_F(RelayAges, SumsTheFourAges) {
    EXPECT_EQ(funCalcYear_Team(reference, 1, 2, 3, 4), 15 + 15 + 16 + 17);
    EXPECT_EQ(funCalcYear_Team(reference, 1, 2, 3, 0), 46);   // empty leg
    EXPECT_EQ(funCalcYear_Team(reference, 1, 2, 3, 99), 46);  // no such swimmer
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A leg whose swimmer has no age (no birth date, a text that is no date, a birth after
// the reference date) leaves the team without an age sum: not the sum of the other
// legs, not 0, and no box. Every stored form of a date counts.
TEST_F(RelayAges, ALegWithoutAnAgeLeavesTheTeamWithoutAnAgeSum) {
    struct Case {
        QVariant born;
        std::optional<qint16> sum;
    } cases[] = {
        {QVariant(), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("          "), std::nullopt},
        {QStringLiteral("____/__/__"), std::nullopt},
        {QStringLiteral("平成"), std::nullopt},
        {QStringLiteral("2008/02/30"), std::nullopt},
        {QStringLiteral("2030/01/01"), std::nullopt},  // after the reference date
        {QStringLiteral("2024/04/02"), std::nullopt},
        {QStringLiteral("2024/04/01"), qint16(15 + 15 + 16 + 0)},  // born on the day: 0 years
        {QStringLiteral("2007/3/31"), qint16(15 + 15 + 16 + 17)},
        {QStringLiteral(" 2007/03/31 "), qint16(15 + 15 + 16 + 17)},
        {QStringLiteral("2007-03-31"), qint16(15 + 15 + 16 + 17)},
    };
    for (const Case& c : cases) {
        meet.exec("UPDATE 選手マスター SET 生年月日 = ? WHERE 選手番号 = 4", {c.born});
        EXPECT_EQ(funCalcYear_Team(reference, 1, 2, 3, 4), c.sum) << c.born.toString().toStdString();
        EXPECT_EQ(funCalcYear_Team(reference, 4, 0, 0, 0), c.sum ? std::optional<qint16>(*c.sum - 46) : std::nullopt)
            << c.born.toString().toStdString();
    }
    EXPECT_EQ(funCalcYear_Team(reference, 1, 2, 3, 5), std::nullopt);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

// A database error is shown under the procedure's name and stops the caller.
TEST_F(RelayAges, ADatabaseErrorIsShownAndStopsTheCaller) {
    meet.exec("ALTER TABLE 選手マスター RENAME TO gone");
    EXPECT_THROW(funCalcYear_Team(reference, 1, 2, 3, 4), ShownFailure);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("[funCalcYear_Team:")) << boxes.prompts()[0].toStdString();
    EXPECT_EQ(boxes.last().icon(), vbCritical);
    meet.exec("ALTER TABLE gone RENAME TO 選手マスター");
}

}  // namespace
