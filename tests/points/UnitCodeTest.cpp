/*
 * Checks the codes that identify a scoring unit and the text form of points. A unit code is 20
 * characters long: a number is aligned right in a field whose width depends on the kind of
 * counting, then blanks follow. unitCodeOf makes the code from a master row held in memory,
 * funGetUnitCode looks the row up in the meet, and unitCodeText brings typed or stored text into
 * the same form. The codes are compared as text, so a difference in padding alone would split one
 * unit in two.
 */
#include <gtest/gtest.h>

#include "points/UnitCode.h"
#include "points/PointValue.h"
#include "support/MeetFixture.h"

namespace {

// Adds blanks on the right only; leading blanks that align a number must be part of head.
QString code(const QString& head) {
    return head.leftJustified(kUnitCodeLength, QLatin1Char(' '));
}

}  // namespace

TEST(UnitCode, CodesOfMasterRows) {
    // Affiliation 57 is the only one that exists, which lets an unknown number be tested below.
    const auto exists = [](qint32 no) { return no == 57; };
    // Every kind of counting finds a different value in this row, so reading the wrong field gives
    // a visibly wrong code. 主所属 is 2, which selects 所属2 and thus 57.
    UnitMaster swimmer;
    swimmer.found = true;
    swimmer.日水連コード = QStringLiteral("13045678");
    swimmer.主所属 = 2;
    swimmer.所属2 = 57;
    swimmer.団体番号 = 7;
    swimmer.検索コード = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    UnitMaster team;
    team.found = true;
    team.加盟団体番号 = 23;
    team.所属番号 = 57;
    // This row exists but holds no codes, unlike the UnitMaster{} below, which was not found. Both
    // give a blank unit.
    UnitMaster empty;
    empty.found = true;

    struct Case {
        const char* what;
        qint16 counting;
        bool relay;
        UnitMaster master;
        QString expected;
    } cases[] = {
        {"member body of a swimmer", kCountMemberBody, false, swimmer, code(QStringLiteral("13"))},
        {"member body of a team", kCountMemberBody, true, team, code(QStringLiteral("23"))},
        {"no 日水連 code: no unit", kCountMemberBody, false, empty, code(QString())},
        {"affiliation by 主所属", kCountAffiliation, false, swimmer, code(QStringLiteral("  57"))},
        {"affiliation of a team", kCountAffiliation, true, team, code(QStringLiteral("  57"))},
        {"regional body of a swimmer", kCountRegionalBody, false, swimmer, code(QStringLiteral("  7"))},
        {"regional body of a team is its 加盟団体番号", kCountRegionalBody, true, team, code(QStringLiteral(" 23"))},
        {"search code cut to 20", kCountSearchCode, false, swimmer, QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
        {"no search code for teams", kCountSearchCode, true, team, code(QString())},
        {"unknown counting code", 9, false, swimmer, code(QString())},
        {"missing master row", kCountMemberBody, false, UnitMaster{}, code(QString())},
    };
    for (const Case& c : cases) {
        const UnitCode unit = unitCodeOf(c.counting, c.relay, c.master, 1, exists);
        EXPECT_EQ(unit.code, c.expected) << c.what;
        EXPECT_TRUE(unit.overflow.isEmpty()) << c.what;
    }

    UnitMaster unknownAffiliation = swimmer;
    unknownAffiliation.所属2 = 58;
    // Number 58 would fit its field, but no such affiliation exists, so the unit is blank.
    EXPECT_TRUE(unitCodeOf(kCountAffiliation, false, unknownAffiliation, 1, exists).isBlank());
}

TEST(UnitCode, MainAffiliationRule) {
    UnitMaster m;
    m.所属1 = 11;
    m.所属2 = 12;
    m.所属3 = 13;
    EXPECT_EQ(mainAffiliationNumber(m, 1), 11);  // 主所属 empty counts as 4: 選手使用所属 1
    EXPECT_EQ(mainAffiliationNumber(m, 3), 13);
    EXPECT_EQ(mainAffiliationNumber(m, 0), 0);
    m.主所属 = 2;
    // 主所属 names the second affiliation itself, so the 3 passed in has no effect.
    EXPECT_EQ(mainAffiliationNumber(m, 3), 12);
    m.主所属 = 5;
    // A 主所属 of 5 selects nothing, and the result is 0 even though an affiliation is filled in.
    EXPECT_EQ(mainAffiliationNumber(m, 1), 0);
}

// Cutting 123 to two digits would credit body 12 or 23. Instead the code stays blank and overflow
// names the field and the number for the message. An affiliation has four positions, so 9999 still
// fits and 10000 does not.
TEST(UnitCode, ANumberWiderThanItsFieldIsAnOverflowNotACutCode) {
    UnitMaster team;
    team.found = true;
    team.加盟団体番号 = 123;
    const UnitCode unit = unitCodeOf(kCountMemberBody, true, team, 1, [](qint32) { return true; });
    EXPECT_EQ(unit.overflow, QStringLiteral("加盟団体番号 123"));
    EXPECT_TRUE(unit.isBlank());
    EXPECT_EQ(unitNumberCode(kCountMemberBody, 5).code, code(QStringLiteral(" 5")));
    EXPECT_EQ(unitNumberCode(kCountAffiliation, 9999).code, code(QStringLiteral("9999")));
    EXPECT_FALSE(unitNumberCode(kCountAffiliation, 10000).overflow.isEmpty());
}

TEST(UnitCode, FunGetUnitCodeReadsTheMasters) {
    MeetFixture meet;
    meet.addSwimmer({.number = 101, .extra = {{"日水連コード", "13XYZ"}}})
        .addTeam({.number = 5, .extra = {{"加盟団体番号", 4}}});
    EXPECT_EQ(funGetUnitCode(kCountMemberBody, 1, 101, 1).code, code(QStringLiteral("13")));
    // Kind 6 looks the number up among the teams, kind 1 among the swimmers.
    EXPECT_EQ(funGetUnitCode(kCountMemberBody, 1, 5, 6).code, code(QStringLiteral(" 4")));
    EXPECT_EQ(funGetUnitCode(kCountAffiliation, 1, 101, 1).code, code(QStringLiteral("   1")));
    struct Out {
        qint32 number;
        qint16 kind;
    } blanks[] = {{30000, 1}, {10000, 6}, {0, 1}, {101, 0}, {101, 8}, {102, 1}};
    // Numbers that are not in the meet, number 0, and kinds 0 and 8 for a swimmer who does exist
    // all give a blank unit and not an error.
    for (const Out& o : blanks) EXPECT_TRUE(funGetUnitCode(kCountMemberBody, 1, o.number, o.kind).isBlank()) << o.number;
}

TEST(PointValue, SixCharacterForm) {
    EXPECT_EQ(funPointText(125), QStringLiteral("  12.5"));
    EXPECT_EQ(funPointText(120), QStringLiteral("  12.0"));
    EXPECT_EQ(funPointText(0), QStringLiteral("   0.0"));
    EXPECT_EQ(funPointText(99999), QStringLiteral("9999.9"));
    EXPECT_EQ(funPointTextOrEmpty(0), QString());
    EXPECT_EQ(pointTenths(QStringLiteral("  12.5")), 125);
    EXPECT_EQ(pointTenths(QVariant()), 0);
    EXPECT_EQ(typedPointTenths(QStringLiteral("7.5")), 75);
    EXPECT_EQ(typedPointTenths(QString()), 0);
    EXPECT_FALSE(typedPointTenths(QStringLiteral("abc")));
    EXPECT_FALSE(typedPointTenths(QStringLiteral("10000")));
    EXPECT_FALSE(typedPointTenths(QStringLiteral("-1")));
}

TEST(PointValue, ATypedValueIsRoundedAsTheFormatShowsIt) {
    // A half goes up, on the digits as typed, however the number is held in binary.
    const std::vector<std::pair<QString, qint64>> cases{
        {QStringLiteral("2.25"), 23},  {QStringLiteral("2.24"), 22},   {QStringLiteral("1.15"), 12},
        {QStringLiteral("0.05"), 1},   {QStringLiteral("12.34"), 123}, {QStringLiteral("999.95"), 10000},
        {QStringLiteral(" 7 "), 70},   {QStringLiteral(".5"), 5},      {QStringLiteral("5."), 50},
        {QStringLiteral("-0.04"), 0},  {QStringLiteral("+3.45"), 35},  {QStringLiteral("9999.94"), 99999},
        {QStringLiteral("0.00"), 0},
    };
    for (const auto& [text, tenths] : cases) EXPECT_EQ(typedPointTenths(text), tenths) << text.toStdString();
    for (const QString& text : {QStringLiteral("9999.95"), QStringLiteral("-0.05"), QStringLiteral("1e3"),
                                QStringLiteral("nan"), QStringLiteral("123456"), QStringLiteral("1,5")})
        EXPECT_FALSE(typedPointTenths(text)) << text.toStdString();
}

TEST(UnitCode, OneFormOfACodeWhoeverWroteIt) {
    struct Case {
        const char* what;
        QString text;
        QString expected;
    };
    const QString yamada = QStringLiteral("ヤマダ");
    // Text is cut by bytes but padded by characters. ヤマダ takes 6 bytes, so 14 blanks fill 20 bytes
    // but make only 17 characters, and three more are needed. A followed by ten 山 takes 21 bytes;
    // the cut falls inside the last 山, which is replaced by a blank.
    const std::vector<Case> cases{
        {"as typed", yamada, code(yamada)},
        {"filled to 20 characters (the calculation)", code(yamada), code(yamada)},
        {"filled to 20 bytes (the grid of an earlier version)", yamada + QString(14, QLatin1Char(' ')), code(yamada)},
        {"half-width kana count one byte", QStringLiteral("ﾔﾏﾀﾞ"), code(QStringLiteral("ﾔﾏﾀﾞ"))},
        {"cut to 20 bytes: ten double-byte characters", QString(11, QChar(u'山')), QString(10, QChar(u'山')).leftJustified(20)},
        {"a character cut in half becomes a blank", QStringLiteral("A") + QString(10, QChar(u'山')),
         (QStringLiteral("A") + QString(9, QChar(u'山')) + QLatin1Char(' ')).leftJustified(20)},
        {"a number right-aligned in its field", QStringLiteral(" 5"), code(QStringLiteral(" 5"))},
        {"blank", QString(), code(QString())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, unitCodeText(c.text)) << c.what;
        // The length is checked separately so that a failure shows at once whether the padding is
        // wrong.
        EXPECT_EQ(kUnitCodeLength, unitCodeText(c.text).size()) << c.what;
    }
}
