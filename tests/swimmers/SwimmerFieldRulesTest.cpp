// The single-swimmer editor's field rules without its screen: what a field shows
// and what is told when the cursor leaves (or enters) it, for the texts staff type
// there (padded, full-width digits, half-typed dates, blanks) and for the looked-up
// tables as a meet holds them (a Null reading, no regional bodies at all).
#include <gtest/gtest.h>

#include "meet/TypedDate.h"
#include "support/MeetFixture.h"
#include "swimmers/SwimmerFieldRules.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const char* const kNone = "(left as it is)";

// What a field shows after a rule: the text, or kNone when the rule leaves it.
QString shown(const std::optional<QString>& text) { return text ? *text : QString::fromUtf8(kNone); }

class SwimmerFieldRules : public ::testing::Test {
protected:
    void SetUp() override {
        meet.insert(QStringLiteral("所属"), {{"所属番号", 7}, {"所属名", "みなとＳＣ"}, {"ヨミガナ", "ﾐﾅﾄSC"}})
            .insert(QStringLiteral("所属"), {{"所属番号", 1234}, {"所属名", "北高校"}, {"ヨミガナ", QVariant()}});
    }
    MeetFixture meet;  // mt1300 as the template holds it: 小学 1-6, 中学 1-3, 一般 without grades
};

TEST_F(SwimmerFieldRules, AnAffiliationNumberIsLookedUpHoweverItWasTyped) {
    const QString unknown = QStringLiteral("入力された所属番号は未登録です。");
    struct Case {
        const char* typed;
        const char* text;
        const char* name;
        const char* kana;
        bool told;
    } cases[] = {
        {"7", "   7", "みなとＳＣ", "ﾐﾅﾄSC", false},
        {"   7", "   7", "みなとＳＣ", "ﾐﾅﾄSC", false},  // as the field shows a stored number
        {"7   ", "   7", "みなとＳＣ", "ﾐﾅﾄSC", false},  // padded to the field's length
        {"０００７", "   7", "みなとＳＣ", "ﾐﾅﾄSC", false},
        {"　７", "   7", "みなとＳＣ", "ﾐﾅﾄSC", false},  // a full-width blank before it
        {"7.9", "   7", "みなとＳＣ", "ﾐﾅﾄSC", false},   // the whole part
        {"1234", "1234", "北高校", "", false},          // a Null reading reads as empty
        {"8", "  12", "", "", true},  // back to the number shown before
        {"９", "  12", "", "", true},
        {"", "", "", "", false},
        {"    ", "", "", "", false},
        {"0", "", "", "", false},
        {"-7", "", "", "", false},
        {"ab", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const AffiliationOutcome out = affiliationLeft(QString::fromUtf8(c.typed), QStringLiteral("  12"));
        EXPECT_EQ(shown(out.text), QString::fromUtf8(c.text));
        EXPECT_EQ(out.name, QString::fromUtf8(c.name));
        EXPECT_EQ(out.kana, QString::fromUtf8(c.kana));
        EXPECT_EQ(out.message, c.told ? unknown : QString());
        EXPECT_FALSE(out.warning);
    }
}

TEST_F(SwimmerFieldRules, ARegionNumberIsCheckedOnlyWhenTheMeetHasRegionalBodies) {
    const QString unknown = QStringLiteral("入力された団体番号は未登録です。");
    struct Case {
        const char* typed;
        int region;
        const char* text;
        bool told;
    };
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.typed);
        const RegionOutcome out = regionLeft(QString::fromUtf8(c.typed));
        EXPECT_EQ(out.region, c.region);
        EXPECT_EQ(shown(out.text), QString::fromUtf8(c.text));
        EXPECT_EQ(out.message, c.told ? unknown : QString());
    };
    // A meet without regional bodies takes any number as typed.
    for (const Case& c : {Case{"5", 0, kNone, false}, Case{"６", 0, kNone, false}}) check(c);
    meet.insert(QStringLiteral("団体"), {{"団体番号", 5}, {"団体名", "北部"}});
    const Case cases[] = {
        {"5", 5, "  5", false},   {"  5", 5, "  5", false}, {"５", 5, "  5", false},
        {"005", 5, "  5", false}, {"6", 0, "", true},       {"", 0, kNone, false},
        {"0", 0, kNone, false},   {"x", 0, kNone, false},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(SwimmerFieldRules, TheGradeFieldEnteredHintsTheSchoolTypesGrades) {
    struct Case {
        int schoolIndex;
        const char* school;
        const char* text;
        const char* hint;
    } cases[] = {
        {-1, "", " ", ""},  // no school list item
        {0, "", " ", ""},   // the blank item
        {1, "小学", kNone, "1～6を入力してください"},
        {2, "中学  ", kNone, "1～3を入力してください"},  // padded as mt1300 may hold it
        {5, "一般", kNone, ""},                      // a school type without grades: the hint line keeps its text
        {7, "幼稚園", kNone, ""},                    // a school type mt1300 does not hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.school);
        const FieldOutcome out = gradeEntered(c.schoolIndex, QString::fromUtf8(c.school));
        EXPECT_EQ(shown(out.text), QString::fromUtf8(c.text));
        EXPECT_EQ(out.message, QString::fromUtf8(c.hint));
    }
}

TEST_F(SwimmerFieldRules, AGradeLeftOutsideItsSchoolTypesGradesIsBlanked) {
    const QString noSchool = QStringLiteral("学校を選択するか学年を削除してください。");
    struct Case {
        const char* typed;
        int schoolIndex;
        const char* school;
        const char* text;
        bool warned;
    } cases[] = {
        {"3", 2, "中学", "3", false},
        {"３", 2, "中学", "3", false},
        {" 3", 2, "中学", "3", false},
        {"4", 2, "中学", " ", false},
        {"４", 2, "中学", " ", false},
        {"6", 1, "小学", "6", false},
        {"7", 1, "小学", " ", false},
        {"", 2, "中学", " ", false},
        {" ", 2, "中学", " ", false},
        {"0", 2, "中学", " ", false},
        {"a", 2, "中学", " ", false},
        {"3", 5, "一般", " ", false},    // a school type without grades keeps none
        {"3", 7, "幼稚園", " ", false},  // nor one mt1300 does not hold
        {"3", 0, "", kNone, true},       // no school: kept as typed, and told
        {"", 0, "", " ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.school);
        const FieldOutcome out = gradeLeft(QString::fromUtf8(c.typed), c.schoolIndex, QString::fromUtf8(c.school));
        EXPECT_EQ(shown(out.text), QString::fromUtf8(c.text));
        EXPECT_EQ(out.message, c.warned ? noSchool : QString());
        EXPECT_EQ(out.warning, c.warned);
        EXPECT_FALSE(out.stay);
    }
}

TEST(SwimmerBirthField, ABlankOrADateLeavesTheFieldElseTheCursorStays) {
    // The field reads its masked text as a typed date where it is one (the screen's
    // birthText); the rule sees what that gives.
    struct Case {
        const char* shown;
        bool refused;
    } cases[] = {
        {"2012/04/02", false}, {"2012/4/2", false},   {" 2012/04/02 ", false}, {"2012/4_/2_", false},
        {"２０１２/０４/０２", false}, {"____/__/__", false}, {"", false},          {"    ", false},
        {"2012/02/30", true},  {"2012/0_/__", true},  {"2012/13/01", true},    {"12/04/02", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const FieldOutcome out = birthLeft(typedDateOrAsShown(QString::fromUtf8(c.shown)));
        EXPECT_FALSE(out.text);
        EXPECT_EQ(out.message, c.refused ? QStringLiteral("生年月日を正しく入力してください。") : QString());
        EXPECT_EQ(out.stay, c.refused);
        EXPECT_FALSE(out.warning);  // told as information
    }
}

TEST(SwimmerFederationCodeField, AFullCodeFillsTheFieldsStillBlank) {
    const QDate ref(2024, 4, 1);
    struct Case {
        const char* what;
        const char* code;
        bool birthBlank, memberBlank, clubBlank;
        const char* birth;  // "" none
        int sex;            // 0 none
        const char* member;
        int memberBody;
        const char* club;
    } cases[] = {
        {"all blank", "120010505120", true, true, true, "2005/05/12", 1, "12", 12, "12001"},
        {"a birth date already there", "120010505120", false, true, true, "", 1, "12", 12, "12001"},
        {"a member body and a club already there", "150029001015", true, false, false, "1990/01/01", 2, "", 0, ""},
        {"a sex digit that is none", "12001050512X", true, true, true, "2005/05/12", 0, "12", 12, "12001"},
        {"a birth date that is none", "120010230125", true, true, true, "", 2, "12", 12, "12001"},
        {"a club code with blanks", "  0010505120", true, true, true, "2005/05/12", 1, "  ", 0, "  001"},
        {"one character short", "12001050512", true, true, true, "", 0, "", 0, ""},
        {"twelve blanks", "            ", true, true, true, "", 0, "", 0, ""},
        {"nothing typed", "", true, true, true, "", 0, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FederationFill fill =
            federationCodeLeft(QString::fromUtf8(c.code), ref, c.birthBlank, c.memberBlank, c.clubBlank);
        EXPECT_EQ(fill.birth.value_or(QString()), QString::fromUtf8(c.birth));
        EXPECT_EQ(fill.sex.value_or(0), c.sex);
        EXPECT_EQ(fill.member.value_or(QString()), QString::fromUtf8(c.member));
        EXPECT_EQ(fill.memberBody.value_or(0), c.memberBody);
        EXPECT_EQ(fill.club.value_or(QString()), QString::fromUtf8(c.club));
    }
}

TEST(SwimmerNumberField, NumbersOutsideOneTo29999AreRefused) {
    const QString outside = QStringLiteral("登録Ｎｏ．が入力範囲外です。");
    for (const qint32 n : {1, 2, 29998, 29999}) EXPECT_EQ(swimmerNumberRangeFault(n), QString()) << n;
    for (const qint32 n : {0, -1, 30000, 99999}) EXPECT_EQ(swimmerNumberRangeFault(n), outside) << n;
}

}  // namespace
