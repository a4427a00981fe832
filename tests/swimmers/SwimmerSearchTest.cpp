// The search of the swimmer list: each target's condition and order, the range
// rule of the From and To boxes, the sex filter, the main affiliation by the
// meet setting, and typed wildcards and apostrophes taken as plain characters.
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "support/MeetFixture.h"
#include "swimmers/SwimmerSearch.h"

namespace {

// One row of 選手マスター as SetUp() stores it. The four rows are built so that number, kana, code,
// birth date and affiliation each give a different order or selection, and a query that sorts or
// filters by the wrong column shows up in the expected list.
struct Swimmer {
    int number;
    int sex;
    const char* name;
    const char* kana;
    // 1 or 2 makes that affiliation column the main one for good. 4 leaves the choice to the meet
    // setting, which find() passes as useSlot, so only swimmers 120 and 200 change affiliation
    // with it.
    int mainSlot;
    const char* aff1;
    const char* aff2;
    const char* birth;
    int region;
    const char* fedCode;
    const char* searchCode;
};

class SwimmerSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Swimmer rows[] = {
            {100, 1, "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ", 1, "Aクラブ", "Z高校", "1990/05/01", 3, "120019005010", "K1"},
            {120, 2, "山本花子", "ﾔﾏﾓﾄﾊﾅｺ", 4, "Bクラブ", "Y高校", "1990/12/31", 5, "130019012315", "K%2"},
            {150, 1, "鈴木一郎", "ｽｽﾞｷｲﾁﾛｳ", 2, "Cクラブ", "X高校", "1991/01/01", 3, "120029101010", "K_3"},
            {200, 2, "O'Brien", "ｵﾌﾞﾗｲｴﾝ", 4, "Dクラブ", "W高校", "1989/03/03", 7, "", "L1"},
        };
        for (const Swimmer& s : rows)
            meet.insert(QStringLiteral("選手マスター"),
                        {{QStringLiteral("選手番号"), s.number},
                         {QStringLiteral("性別"), s.sex},
                         {QStringLiteral("氏名"), QString::fromUtf8(s.name)},
                         {QStringLiteral("カナ"), QString::fromUtf8(s.kana)},
                         {QStringLiteral("主所属"), s.mainSlot},
                         {QStringLiteral("所属名称１"), QString::fromUtf8(s.aff1)},
                         {QStringLiteral("所属名称２"), QString::fromUtf8(s.aff2)},
                         {QStringLiteral("生年月日"), QString::fromUtf8(s.birth)},
                         {QStringLiteral("団体番号"), s.region},
                         {QStringLiteral("日水連コード"), QString::fromUtf8(s.fedCode)},
                         {QStringLiteral("検索コード"), QString::fromUtf8(s.searchCode)}});
    }

    // Runs one search from input to result and returns the swimmer numbers in the order the query
    // gives them, so comparing with a list checks the condition and the sort at once. The defaults
    // stand for a blank To box, both sexes, affiliation slot 1 and the list editor's rules.
    QList<int> find(int target, const QString& from, const QString& to = QString(), int sex = 0, int useSlot = 1,
                    bool heatEditorRules = false) {
        SwimmerSearchInput in;
        in.target = target;
        in.from = from;
        in.to = to;
        in.sex = sex;
        // Number and birth date are the two targets with a range here; for the others the To box
        // is switched off.
        in.toEnabled = target == kFindNumber || target == kFindBirth;
        in.useSlot = useSlot;
        in.heatEditorRules = heatEditorRules;
        const SwimmerQuery q = swimmerSearchQuery(in);
        QList<int> out;
        // The query runs on the global gdbMain and not through meet, so the rows inserted by the
        // fixture must be visible on that connection. The typed values travel as parameters beside
        // the SQL text.
        Recordset rs = gdbMain.OpenRecordset(q.sql, q.params, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) out << rs.value(QStringLiteral("選手番号")).toInt();
        return out;
    }

    // GoogleTest builds a new fixture object for each test, so rows one test adds do not reach the
    // next; number 300 is inserted by two tests with different data.
    MeetFixture meet;
    const QString all = swimmerSearchAll();
};

}  // namespace

// A blank box beside a number asks for that single number, the "all" text leaves its end of the
// range open, and two numbers form a range with both ends included.
TEST_F(SwimmerSearchTest, NumberRanges) {
    using L = QList<int>;
    EXPECT_EQ(find(kFindNumber, all, all), (L{100, 120, 150, 200}));
    EXPECT_EQ(find(kFindNumber, all, QString()), (L{100, 120, 150, 200}));
    EXPECT_EQ(find(kFindNumber, QStringLiteral("100"), QString()), (L{100}));
    EXPECT_EQ(find(kFindNumber, QString(), QStringLiteral("200")), (L{200}));
    EXPECT_EQ(find(kFindNumber, QStringLiteral("120"), all), (L{120, 150, 200}));
    EXPECT_EQ(find(kFindNumber, all, QStringLiteral("150")), (L{100, 120, 150}));
    EXPECT_EQ(find(kFindNumber, QStringLiteral("100"), QStringLiteral("150")), (L{100, 120, 150}));
    // Letters and numbers above 29999 count as 0.
    EXPECT_EQ(find(kFindNumber, QStringLiteral("abc"), QStringLiteral("120")), (L{100, 120}));
    // As the upper end 30000 turns into 0, and no swimmer number is that low, so the list is empty
    // instead of complete.
    EXPECT_EQ(find(kFindNumber, all, QStringLiteral("30000")), L{});
}

TEST_F(SwimmerSearchTest, TheSexFilter) {
    EXPECT_EQ(find(kFindNumber, all, all, 1), (QList<int>{100, 150}));
    EXPECT_EQ(find(kFindNumber, all, all, 2), (QList<int>{120, 200}));
}

TEST_F(SwimmerSearchTest, PrefixTargetsAndTheirOrder) {
    using L = QList<int>;
    // Sorted before comparing, so this pins which names begin with 山 and leaves their order open.
    QList<int> yama = find(kFindName, QStringLiteral("山"));
    std::sort(yama.begin(), yama.end());
    EXPECT_EQ(yama, (L{100, 120}));
    EXPECT_EQ(find(kFindKana, QStringLiteral("ﾔﾏ")), (L{100, 120}));
    // The prefix is matched against 日水連コード: 12001 fits only 120019005010, while 12 also fits
    // 120029101010 of swimmer 150.
    EXPECT_EQ(find(kFindClub, QStringLiteral("12001")), (L{100}));
    EXPECT_EQ(find(kFindClub, QStringLiteral("12")), (L{100, 150}));
    // The second characters decide: % is 0x25, 1 is 0x31 and _ is 0x5F, which puts K%2 before K1
    // and K1 before K_3.
    EXPECT_EQ(find(kFindSearchCode, QStringLiteral("K")), (L{120, 100, 150}));  // codes compare byte-wise
    EXPECT_EQ(find(kFindKana, all), (L{200, 150, 100, 120}));  // ｵ, ｽ, ﾔﾏﾀ, ﾔﾏﾓ
}

TEST_F(SwimmerSearchTest, TypedWildcardsAndApostrophesAreCharacters) {
    using L = QList<int>;
    // As a LIKE wildcard K% would also bring K1 and K_3; taken as plain text it fits K%2 alone.
    EXPECT_EQ(find(kFindSearchCode, QStringLiteral("K%")), (L{120}));
    EXPECT_EQ(find(kFindSearchCode, QStringLiteral("K_")), (L{150}));
    EXPECT_EQ(find(kFindSearchCode, QStringLiteral("*")), L{});
    // An apostrophe pasted into the SQL text would end the string literal early and break the
    // statement.
    EXPECT_EQ(find(kFindName, QStringLiteral("O'B")), (L{200}));
}

TEST_F(SwimmerSearchTest, BirthDatesCompareAsText) {
    using L = QList<int>;
    // Both ends belong to the range: 1990/12/31 is the birth date of swimmer 120 itself.
    EXPECT_EQ(find(kFindBirth, QStringLiteral("1990/01/01"), QStringLiteral("1990/12/31")), (L{100, 120}));
    // A whole date in any typed form is looked up in the stored form.
    EXPECT_EQ(find(kFindBirth, QStringLiteral("1990/1/1"), all), (L{100, 120, 150}));
    // Left as typed, 19900101 would sort after every 1990/ text, because / comes before 0, and
    // both swimmers would drop out.
    EXPECT_EQ(find(kFindBirth, QStringLiteral("19900101"), QStringLiteral("1990/12/31")), (L{100, 120}));
    // What is no whole date compares as text: "1990/05/01" and "1990/12/31" sort before "1990/5".
    EXPECT_EQ(find(kFindBirth, QStringLiteral("1990/5"), all), (L{150}));
}

// Birth dates stored in other forms than the program's own (as 選手一覧登録 keeps a date
// typed "1990/6/2", or the eight digits a date box reads) are found and ordered as dates.
TEST_F(SwimmerSearchTest, BirthDatesStoredInEveryFormAreFoundAndOrderedAsDates) {
    using L = QList<int>;
    // The first element names std::pair and the braced ones after it take their type from it. The
    // numbers rise with the dates among these four rows, but swimmer 120, born 1990/12/31, has to
    // come after them.
    for (const auto& [number, birth] : {std::pair{300, "1990/6/2"}, {310, "19900703"}, {320, "1990-8-4"}, {330, "1991/1/2"}})
        meet.insert(QStringLiteral("選手マスター"), {{QStringLiteral("選手番号"), number},
                                                     {QStringLiteral("性別"), 1},
                                                     {QStringLiteral("氏名"), QStringLiteral("選手%1").arg(number)},
                                                     {QStringLiteral("生年月日"), QString::fromLatin1(birth)}});
    // Date order, not number order: 05/01, 06/02, 07/03, 08/04, 12/31. Plain text order would put
    // 1990-8-4 ahead of the dates written with slashes.
    EXPECT_EQ(find(kFindBirth, QStringLiteral("1990/01/01"), QStringLiteral("1990/12/31")), (L{100, 300, 310, 320, 120}));
    EXPECT_EQ(find(kFindBirth, QStringLiteral("1990/06/02"), QString()), (L{300}));
    EXPECT_EQ(find(kFindBirth, QStringLiteral("19900703"), QString()), (L{310}));
    EXPECT_EQ(find(kFindBirth, QStringLiteral("1991/01/01"), all), (L{150, 330}));
}

TEST_F(SwimmerSearchTest, RegionNumber) {
    // The region has to be equal, not merely begin with the typed digits as in the prefix targets.
    EXPECT_EQ(find(kFindRegion, QStringLiteral("3")), (QList<int>{100, 150}));
    EXPECT_EQ(find(kFindRegion, all), (QList<int>{100, 150, 120, 200}));
}

TEST_F(SwimmerSearchTest, MainAffiliationFollowsTheMeetSetting) {
    using L = QList<int>;
    // 120 and 200 use the slot the meet names.
    EXPECT_EQ(find(kFindAffName, QStringLiteral("Bクラブ"), QString(), 0, 1), (L{120}));
    // With slot 2 the main affiliation of 120 is Y高校, so its first affiliation no longer finds it.
    EXPECT_EQ(find(kFindAffName, QStringLiteral("Bクラブ"), QString(), 0, 2), L{});
    EXPECT_EQ(find(kFindAffName, QStringLiteral("Y高校"), QString(), 0, 2), (L{120}));
    // Slot 2 of 150 (X高校) and the setting's slot 2 of 120 (Y高校), 200 (W高校).
    EXPECT_EQ(find(kFindAffName, all, QString(), 0, 2), (L{100, 200, 150, 120}));
    // A setting outside 1-3: the swimmers with 4 have no main affiliation and come first.
    EXPECT_EQ(find(kFindAffName, all, QString(), 0, 0), (L{120, 200, 100, 150}));
    // Swimmer 200 has Dクラブ in slot 1, but with setting 0 its mainSlot of 4 points to no
    // affiliation, so the name cannot match.
    EXPECT_EQ(find(kFindAffName, QStringLiteral("D"), QString(), 0, 0), L{});
}

// Blank means that no usable box holds a condition: a lone space counts as empty, a To value
// counts only while that box is enabled, and the "all" text is a condition of its own.
TEST(SwimmerSearchBlank, NeedsACondition) {
    SwimmerSearchInput in;
    in.from = QStringLiteral(" ");
    in.to = QString();
    EXPECT_TRUE(swimmerSearchIsBlank(in));
    in.to = QStringLiteral("5");
    EXPECT_FALSE(swimmerSearchIsBlank(in));
    in.toEnabled = false;
    EXPECT_TRUE(swimmerSearchIsBlank(in));
    in.from = swimmerSearchAll();
    EXPECT_FALSE(swimmerSearchIsBlank(in));
}

TEST_F(SwimmerSearchTest, TheHeatEditorsSearchListsKnownSexesAndBodiesAbove29999) {
    // Sex 0 keeps this swimmer out of the heat editor's lists even though its region is 3; the
    // list editor's search still shows it.
    meet.insert(QStringLiteral("選手マスター"), {{QStringLiteral("選手番号"), 300}, {QStringLiteral("性別"), 0},
                                               {QStringLiteral("団体番号"), 3}});
    meet.insert(QStringLiteral("選手マスター"), {{QStringLiteral("選手番号"), 301}, {QStringLiteral("性別"), 1},
                                               {QStringLiteral("団体番号"), 30000}});
    auto heatEditor = [&](int target, const QString& from, const QString& to = QString()) {
        return find(target, from, to, 0, 1, true);
    };
    using L = QList<int>;
    // 全て with sex 全て: every swimmer whose sex is set.
    EXPECT_EQ(heatEditor(kFindNumber, all, all), (L{100, 120, 150, 200, 301}));
    EXPECT_EQ(heatEditor(kFindRegion, QStringLiteral("3")), (L{100, 150}));
    EXPECT_EQ(heatEditor(kFindRegion, QStringLiteral("30000")), (L{301}));
    // The heat editor's limit is passed as the second argument and is itself still valid; one
    // above it becomes 0, just as 30000 does under the list editor's limit.
    EXPECT_EQ(swimmerSearchNumber(QStringLiteral("32767"), kSwimmerSearchLargestHeat), 32767);
    EXPECT_EQ(swimmerSearchNumber(QStringLiteral("32768"), kSwimmerSearchLargestHeat), 0);
    // The list editor's search keeps its own rules.
    EXPECT_EQ(find(kFindNumber, all, all), (L{100, 120, 150, 200, 300, 301}));
    // The list editor reads 30000 as 0, and no swimmer here has region 0, so 301 is not found.
    EXPECT_EQ(find(kFindRegion, QStringLiteral("30000")), L{});
}
