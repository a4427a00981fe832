// The single-swimmer editor's field rules without its screen: what a field shows
// and what is told when the cursor leaves (or enters) it, for the texts staff type
// there (padded, full-width digits, letters, half-typed dates, blanks) and for the
// looked-up tables as a meet holds them (a Null reading, no regional bodies at all).
#include <gtest/gtest.h>

#include "platform/text/TypedDate.h"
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
    const QString noNumber = QStringLiteral("所属Ｎｏ．が入力範囲外です。");
    enum Told { Nothing, Unknown, NoNumber };
    struct Case {
        const char* typed;
        const char* text;
        const char* name;
        const char* kana;
        Told told;
    } cases[] = {
        {"7", "   7", "みなとＳＣ", "ﾐﾅﾄSC", Nothing},
        {"   7", "   7", "みなとＳＣ", "ﾐﾅﾄSC", Nothing},  // as the field shows a stored number
        {"7   ", "   7", "みなとＳＣ", "ﾐﾅﾄSC", Nothing},  // padded to the field's length
        {"０００７", "   7", "みなとＳＣ", "ﾐﾅﾄSC", Nothing},
        {"　７", "   7", "みなとＳＣ", "ﾐﾅﾄSC", Nothing},  // a full-width blank before it
        {"7.9", "   7", "みなとＳＣ", "ﾐﾅﾄSC", Nothing},   // the whole part
        {"1234", "1234", "北高校", "", Nothing},          // a Null reading reads as empty
        {"8", "  12", "", "", Unknown},  // back to the number shown before
        {"９", "  12", "", "", Unknown},
        {"", "", "", "", Nothing},
        {"    ", "", "", "", Nothing},
        {"0", "", "", "", Nothing},
        {"-7", "", "", "", Nothing},
        // No number, or one wider than the field's four places: refused, never read as 0.
        {"ab", kNone, "", "", NoNumber},
        {"1x", kNone, "", "", NoNumber},
        {"12345", kNone, "", "", NoNumber},
        {"40000", kNone, "", "", NoNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const AffiliationOutcome out = affiliationLeft(QString::fromUtf8(c.typed), QStringLiteral("  12"));
        EXPECT_EQ(shown(out.text), QString::fromUtf8(c.text));
        EXPECT_EQ(out.name, QString::fromUtf8(c.name));
        EXPECT_EQ(out.kana, QString::fromUtf8(c.kana));
        EXPECT_EQ(out.message, c.told == Unknown ? unknown : c.told == NoNumber ? noNumber : QString());
        EXPECT_EQ(out.warning, c.told == NoNumber);
        EXPECT_EQ(out.stay, c.told == Unknown);  // the cursor stays, on the number put back
        EXPECT_EQ(out.refused, c.told == NoNumber);  // the field shows again what it held
    }
}

TEST_F(SwimmerFieldRules, ARegionNumberIsCheckedOnlyWhenTheMeetHasRegionalBodies) {
    const QString unknown = QStringLiteral("入力された団体番号は未登録です。");
    const QString noNumber = QStringLiteral("地域団体Ｎｏ．が入力範囲外です。");
    enum Told { Nothing, Unknown, NoNumber };
    struct Case {
        const char* typed;
        int region;
        const char* text;
        Told told;
    };
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.typed);
        const RegionOutcome out = regionLeft(QString::fromUtf8(c.typed));
        EXPECT_EQ(out.region, c.region);
        EXPECT_EQ(shown(out.text), QString::fromUtf8(c.text));
        EXPECT_EQ(out.message, c.told == Unknown ? unknown : c.told == NoNumber ? noNumber : QString());
        EXPECT_EQ(out.warning, c.told == NoNumber);
        EXPECT_EQ(out.refused, c.told != Nothing);  // the field shows again what it held
    };
    // A meet without regional bodies takes any number of three places as typed.
    for (const Case& c : {Case{"5", 0, kNone, Nothing}, Case{"６", 0, kNone, Nothing}, Case{"999", 0, kNone, Nothing},
                          Case{"1000", 0, kNone, NoNumber}, Case{"x", 0, kNone, NoNumber}})
        check(c);
    meet.insert(QStringLiteral("団体"), {{"団体番号", 5}, {"団体名", "北部"}});
    const Case cases[] = {
        {"5", 5, "  5", Nothing},   {"  5", 5, "  5", Nothing}, {"５", 5, "  5", Nothing},
        {"005", 5, "  5", Nothing}, {"6", 0, kNone, Unknown},   {"", 0, kNone, Nothing},
        {"0", 0, kNone, Nothing},   {"x", 0, kNone, NoNumber},  {"5a", 0, kNone, NoNumber},
        {"1005", 0, kNone, NoNumber},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(SwimmerFieldRules, AMemberBodyNumberIsOneTheListHolds) {
    const QString unknown = QStringLiteral("入力された加盟団体番号は未登録です。");
    const QString noNumber = QStringLiteral("加盟団体Ｎｏ．が入力範囲外です。");
    enum Told { Nothing, Unknown, NoNumber };
    const QList<int> listed{12, 15};
    struct Case {
        const char* typed;
        int member;
        const char* text;
        Told told;
    } cases[] = {
        {"12", 12, "12", Nothing},  {"１５", 15, "15", Nothing}, {" 15 ", 15, "15", Nothing},
        {"", 0, "", Nothing},       {"0", 0, "", Nothing},       {"2", 0, kNone, Unknown},
        {"ab", 0, kNone, NoNumber}, {"1x", 0, kNone, NoNumber},  {"120", 0, kNone, NoNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const MemberOutcome out = memberLeft(QString::fromUtf8(c.typed), listed);
        EXPECT_EQ(out.member, c.member);
        EXPECT_EQ(shown(out.text), QString::fromUtf8(c.text));
        EXPECT_EQ(out.message, c.told == Unknown ? unknown : c.told == NoNumber ? noNumber : QString());
        EXPECT_EQ(out.refused, c.told != Nothing);
    }
}

TEST_F(SwimmerFieldRules, TheGradeFieldEnteredHintsTheSchoolTypesGrades) {
    struct Case {
        int schoolIndex;
        const char* school;
        const char* text;
        const char* hint;
    } cases[] = {
        {-1, "", "", ""},  // no school list item: emptied for the grade to be typed
        {0, "", "", ""},   // the blank item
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
    const QString noNumber = QStringLiteral("学年が入力範囲外です。");
    enum Told { Nothing, NoSchool, NoNumber };
    struct Case {
        const char* typed;
        int schoolIndex;
        const char* school;
        const char* text;
        Told told;
    } cases[] = {
        {"3", 2, "中学", "3", Nothing},
        {"３", 2, "中学", "3", Nothing},
        {" 3", 2, "中学", "3", Nothing},
        {"4", 2, "中学", " ", Nothing},
        {"４", 2, "中学", " ", Nothing},
        {"6", 1, "小学", "6", Nothing},
        {"7", 1, "小学", " ", Nothing},
        {"", 2, "中学", " ", Nothing},
        {" ", 2, "中学", " ", Nothing},
        {"0", 2, "中学", " ", Nothing},
        {"3", 5, "一般", " ", Nothing},    // a school type without grades keeps none
        {"3", 7, "幼稚園", " ", Nothing},  // nor one mt1300 does not hold
        {"3", 0, "", kNone, NoSchool},     // no school: kept as typed, and told
        {"", 0, "", " ", Nothing},
        // No number, or one wider than the field's one place: refused, never blanked.
        {"a", 2, "中学", kNone, NoNumber},
        {"a", 5, "一般", kNone, NoNumber},
        {"1x", 2, "中学", kNone, NoNumber},
        {"12", 2, "中学", kNone, NoNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.school);
        const FieldOutcome out = gradeLeft(QString::fromUtf8(c.typed), c.schoolIndex, QString::fromUtf8(c.school));
        EXPECT_EQ(shown(out.text), QString::fromUtf8(c.text));
        EXPECT_EQ(out.message, c.told == NoSchool ? noSchool : c.told == NoNumber ? noNumber : QString());
        EXPECT_EQ(out.warning, c.told != Nothing);
        EXPECT_FALSE(out.stay);
        EXPECT_EQ(out.refused, c.told == NoNumber);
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

// A text longer than its column holds (a stored one edited: an import's, an older meet's)
// is named with what the column holds, as the template declares the columns.
TEST_F(SwimmerFieldRules, ATextLongerThanItsColumnIsNamedWithWhatTheColumnHolds) {
    struct Case {
        const char* field;
        const char* column;
        int fits;  // characters
        const char* told;
    } cases[] = {
        {"ﾖﾐｶﾞﾅ", "カナ", 30, "ﾖﾐｶﾞﾅは３０文字までです。"},
        {"氏名", "氏名", 60, "氏名は６０文字までです。"},
        {"登録団体", "登録団体", 5, "登録団体は５文字までです。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString field = QString::fromUtf8(c.field);
        const QString column = QString::fromUtf8(c.column);
        // Characters count, whatever their width.
        EXPECT_EQ(textFitFault(field, column, QString(c.fits, QChar(u'渡'))), QString());
        EXPECT_EQ(textFitFault(field, column, QString(c.fits, QChar(u'ｱ'))), QString());
        EXPECT_EQ(textFitFault(field, column, QString(c.fits + 1, QChar(u'ｱ'))), QString::fromUtf8(c.told));
        EXPECT_EQ(textFitFault(field, column, QString(c.fits + 17, QChar(u'渡'))), QString::fromUtf8(c.told));
    }
}

// A text stored longer than its column declares (an import's, an older meet's) is a text that
// long the column holds: an edit of it fits up to its length, and one longer is named with it.
TEST_F(SwimmerFieldRules, AnEditOfATextStoredLongerThanItsColumnFitsUpToTheStoredLength) {
    const QString field = QStringLiteral("ﾖﾐｶﾞﾅ");
    const QString column = QStringLiteral("カナ");  // 30 characters
    const QString stored(35, QChar(u'ｱ'));
    EXPECT_EQ(textFitFault(field, column, QString(35, QChar(u'ｲ')), stored), QString());
    EXPECT_EQ(textFitFault(field, column, QString(34, QChar(u'ｲ')), stored), QString());
    EXPECT_EQ(textFitFault(field, column, QString(36, QChar(u'ｲ')), stored), QStringLiteral("ﾖﾐｶﾞﾅは３５文字までです。"));
    // A stored text the column holds leaves the column's length.
    EXPECT_EQ(textFitFault(field, column, QString(31, QChar(u'ｲ')), QString(20, QChar(u'ｱ'))),
              QStringLiteral("ﾖﾐｶﾞﾅは３０文字までです。"));
}

TEST(SwimmerNumberField, NumbersOutsideOneTo29999AreRefused) {
    const QString outside = QStringLiteral("登録Ｎｏ．が入力範囲外です。");
    for (const qint32 n : {1, 2, 29998, 29999}) EXPECT_EQ(swimmerNumberRangeFault(n), QString()) << n;
    for (const qint32 n : {0, -1, 30000, 99999}) EXPECT_EQ(swimmerNumberRangeFault(n), outside) << n;
}

}  // namespace
