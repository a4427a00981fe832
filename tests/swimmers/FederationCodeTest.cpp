// The old federation code: composing, splitting, the century of a two-digit
// birth year and the sex digit.
#include <gtest/gtest.h>

#include "swimmers/FederationCode.h"

using namespace FederationCode;

TEST(FederationCode, ComposesClubBirthDateAndSexDigit) {
    EXPECT_EQ(compose(QStringLiteral("12001"), QDate(2005, 5, 12), kMale), QStringLiteral("120010505120"));
    EXPECT_EQ(compose(QStringLiteral(" 12001 "), QDate(1990, 12, 1), kFemale), QStringLiteral("120019012015"));
}

TEST(FederationCode, ComposesNothingWhenAPartIsMissing) {
    EXPECT_EQ(compose(QStringLiteral("1200"), QDate(2005, 5, 12), kMale), QString());
    EXPECT_EQ(compose(QStringLiteral("12001"), QDate(), kMale), QString());
    EXPECT_EQ(compose(QStringLiteral("12001"), QDate(2005, 5, 12), 0), QString());
    EXPECT_EQ(compose(QStringLiteral("12001"), QDate(2005, 5, 12), 3), QString());
}

TEST(FederationCode, SexDigitsZeroToFourAreMale) {
    for (char d = '0'; d <= '9'; ++d) EXPECT_EQ(sexOfDigit(QLatin1Char(d)), d <= '4' ? kMale : kFemale) << d;
    EXPECT_EQ(sexOfDigit(QLatin1Char('A')), 0);
    EXPECT_EQ(sexOfDigit(QLatin1Char(' ')), 0);
    // What is composed reads back as the same sex.
    EXPECT_EQ(sexOfDigit(sexDigit(kMale)), kMale);
    EXPECT_EQ(sexOfDigit(sexDigit(kFemale)), kFemale);
}

TEST(FederationCode, TheCenturyGivesAnAgeOfZeroToNinetyNine) {
    const QDate ref(2024, 7, 20);
    struct Case {
        const char* yymmdd;
        QDate expected;
    } cases[] = {
        {"050512", QDate(2005, 5, 12)},  // born this century
        {"240720", QDate(2024, 7, 20)},  // born on the reference date: age 0
        {"240721", QDate(1924, 7, 21)},  // a day later would be a negative age: 99
        {"900101", QDate(1990, 1, 1)},
        {"250101", QDate(1925, 1, 1)},
        {"000229", QDate(2000, 2, 29)},
        {"011301", QDate()},  // month 13
        {"0505ab", QDate()},
        {"05051", QDate()},
    };
    for (const Case& c : cases) EXPECT_EQ(birthDateOf(QString::fromLatin1(c.yymmdd), ref), c.expected) << c.yymmdd;
    // 29 February of a year the reference century lacks falls back a century
    // while the age stays below 100.
    EXPECT_EQ(birthDateOf(QStringLiteral("000229"), QDate(2100, 2, 28)), QDate(2000, 2, 29));
    EXPECT_EQ(birthDateOf(QStringLiteral("000229"), QDate(2100, 3, 1)), QDate());
}

TEST(FederationCode, SplitTakesWhatTheTextIsLongEnoughFor) {
    const QDate ref(2024, 4, 1);
    Parts p = split(QStringLiteral("12"), ref);
    EXPECT_EQ(p.memberBody, 12);
    EXPECT_FALSE(p.club);
    p = split(QStringLiteral("12001"), ref);
    EXPECT_EQ(p.club, QStringLiteral("12001"));
    EXPECT_FALSE(p.birthDate);
    p = split(QStringLiteral("12001050512"), ref);
    EXPECT_EQ(p.birthDate, QDate(2005, 5, 12));
    EXPECT_FALSE(p.sex);
    p = split(QStringLiteral("120010505127"), ref);
    EXPECT_EQ(p.sex, kFemale);
    p = split(QStringLiteral("120010505120"), ref);
    EXPECT_EQ(p.sex, kMale);
    p = split(QStringLiteral("AB001991399X"), ref);
    EXPECT_FALSE(p.memberBody);
    EXPECT_EQ(p.club, QStringLiteral("AB001"));
    EXPECT_FALSE(p.birthDate);  // month 13
    EXPECT_FALSE(p.sex);
}

TEST(FederationCode, MemberBodyOfAClubCode) {
    EXPECT_EQ(memberBodyOfClub(QStringLiteral("13005")), 13);
    EXPECT_EQ(memberBodyOfClub(QStringLiteral("0700A")), 7);
    EXPECT_EQ(memberBodyOfClub(QStringLiteral("A1234")), 0);
    EXPECT_EQ(memberBodyOfClub(QString()), 0);
}
