// The checks of the SCMSYS swimmer and team records, what they store, and the plan of
// a whole import (numbering, entries by the file's number, refused entries), without
// a database: the school kinds and the reference date are given.
#include <gtest/gtest.h>

#include <functional>

#include "common/TextTestSupport.h"
#include "exchange/scmsys/ScmsysLayout.h"
#include "exchange/scmsys/ScmsysSwimmers.h"
#include "exchange/scmsys/ScmsysTeams.h"
#include "support/ScmsysFiles.h"

// Builds swimmer, entry and team records from structs whose defaults pass the checks, changes the
// fields a case is about, and compares the message returned or the row the record becomes. The
// plan tests then feed lists of such records to the planners and compare the numbers given out,
// the entries attached and the error lines. Because the cases lean on the builders' defaults, a
// changed default can shift many expectations. PrintTo stands in QString's own namespace, where
// gtest finds it by argument-dependent lookup, so that failed comparisons show readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using texttest::t;

// Each kind is a code with its name and its first and last grade, so 小学 accepts 1 to 6 and refuses
// 7. Code 0 is left out on purpose of no entry here, yet the cases below accept it as 一般. The
// fixed reference date keeps the century of two-digit birth years independent of the day the tests
// run.
ScmsysContext context() {
    ScmsysContext c;
    c.schools.add(1, {QStringLiteral("小学"), 1, 6});
    c.schools.add(2, {QStringLiteral("中学"), 1, 3});
    c.schools.add(5, {QStringLiteral("一般"), 0, 9});
    c.referenceDate = QDate(2024, 4, 1);
    return c;
}

// The change is applied to the struct before its bytes are laid out, so the padding fits the new
// value. The test for an empty function is needed because calling an empty std::function throws,
// and the cases written as {} pass one.
FixedRecord swimmer(const std::function<void(ScmsysSwimmer&)>& change = {}) {
    ScmsysSwimmer s;
    if (change) change(s);
    return FixedRecord(swcompRecord(s));
}

// Gives the message for a default swimmer with the change applied, or nullopt when the record is
// accepted.
std::optional<QString> problem(const std::function<void(ScmsysSwimmer&)>& change) {
    return funSensyuCheck(swimmer(change), context());
}

// Shared by the swimmer and team tests. Numbers that are blank, negative or not numeric get this
// text too, while one that is too large gets the shorter message without the part in brackets.
const QString kBadZero = QStringLiteral("登録Ｎｏに誤りがあります。（登録Ｎｏ＝０）");

TEST(ScmsysSwimmerChecks, EachCheckHasItsMessageWithTheFieldAtFullWidth) {
    struct Case {
        std::function<void(ScmsysSwimmer&)> change;
        std::optional<QString> message;
    };
    // The brackets show the field as the record holds it, blanks included. Numbers pass up to
    // 32767 and fail from 32768. Grades are checked against the school: 17 is grade 7 of 小学, which
    // ends at 6. In fedCode, characters 6 to 11 must be a date: 130251002303 holds 100230, the
    // 30th of February, and is refused. A blank birth date is reported as a wrong month, although
    // its year is blank as well.
    const Case cases[] = {
        {{}, std::nullopt},
        {[](ScmsysSwimmer& s) { s.number = "0"; }, kBadZero},
        {[](ScmsysSwimmer& s) { s.number = ""; }, kBadZero},
        {[](ScmsysSwimmer& s) { s.number = "40000"; }, QStringLiteral("登録Ｎｏに誤りがあります。")},
        // A number that is none reads as 0.
        {[](ScmsysSwimmer& s) { s.number = "1a"; }, kBadZero},
        {[](ScmsysSwimmer& s) { s.number = " -1 "; }, kBadZero},
        {[](ScmsysSwimmer& s) { s.number = "1 2"; }, kBadZero},
        {[](ScmsysSwimmer& s) { s.number = "32767"; }, std::nullopt},
        {[](ScmsysSwimmer& s) { s.number = "32768"; }, QStringLiteral("登録Ｎｏに誤りがあります。")},
        {[](ScmsysSwimmer& s) { s.sex = "3"; }, QStringLiteral("性別に誤りがあります")},
        {[](ScmsysSwimmer& s) { s.sex = ""; }, QStringLiteral("性別に誤りがあります")},
        {[](ScmsysSwimmer& s) { s.kana = QStringLiteral("ﾔﾏﾀﾞ太"); }, QStringLiteral("氏名(カナ）に全角文字が混じっています。")},
        {[](ScmsysSwimmer& s) { s.blocks[2].kana = QStringLiteral("ﾐﾅﾄＳＣ"); },
         QStringLiteral("所属名(カナ）に全角文字が混じっています。")},
        {[](ScmsysSwimmer& s) { s.blocks[1].number = "1x"; }, t(u"所属番号設定エラー [1x␣]")},
        {[](ScmsysSwimmer& s) { s.inUse = "4"; }, QStringLiteral("使用所属番号設定エラー [4]")},
        {[](ScmsysSwimmer& s) { s.inUse = "!"; }, QStringLiteral("使用所属番号設定エラー [!]")},
        {[](ScmsysSwimmer& s) { s.inUse = ""; }, std::nullopt},
        {[](ScmsysSwimmer& s) { s.school = "9"; }, QStringLiteral("学校コード設定エラー [9]")},
        {[](ScmsysSwimmer& s) { s.school = "x"; }, QStringLiteral("学校コード設定エラー [x]")},
        // A blank code reads as 0, 一般.
        {[](ScmsysSwimmer& s) { s.school = ""; s.grade = "3"; }, std::nullopt},
        {[](ScmsysSwimmer& s) { s.school = ""; s.grade = ""; }, std::nullopt},
        {[](ScmsysSwimmer& s) { s.school = "1"; s.grade = "7"; }, QStringLiteral("学校・学年組み合わせエラー [17]")},
        {[](ScmsysSwimmer& s) { s.school = "2"; s.grade = "4"; }, QStringLiteral("学校・学年組み合わせエラー [24]")},
        {[](ScmsysSwimmer& s) { s.school = "1"; s.grade = ""; }, t(u"学校・学年組み合わせエラー [1␣]")},
        {[](ScmsysSwimmer& s) { s.school = "5"; s.grade = "0"; }, std::nullopt},
        // 0 is 一般 as the SCMSYS files write it: any grade.
        {[](ScmsysSwimmer& s) { s.school = "0"; s.grade = "0"; }, std::nullopt},
        {[](ScmsysSwimmer& s) { s.school = "0"; s.grade = "9"; }, std::nullopt},
        {[](ScmsysSwimmer& s) { s.school = "0"; s.grade = "x"; }, QStringLiteral("学校・学年組み合わせエラー [0x]")},
        {[](ScmsysSwimmer& s) { s.region = "0"; }, t(u"団体番号設定エラー [0␣]")},
        {[](ScmsysSwimmer& s) { s.region = "12"; }, std::nullopt},
        {[](ScmsysSwimmer& s) { s.fedCode = "13A25100405"; }, t(u"日水連コード設定エラー [13A25100405␣]")},
        {[](ScmsysSwimmer& s) { s.fedCode = "130X5100405X"; }, QStringLiteral("日水連コード設定エラー [130X5100405X]")},
        {[](ScmsysSwimmer& s) { s.fedCode = "130X51004053"; }, std::nullopt},  // 3-5 any characters
        {[](ScmsysSwimmer& s) { s.fedCode = "1302510A4053"; }, QStringLiteral("日水連コード設定エラー [1302510A4053]")},
        {[](ScmsysSwimmer& s) { s.fedCode = "130251002303"; }, QStringLiteral("日水連コード設定エラー [130251002303]")},
        {[](ScmsysSwimmer& s) { s.birth = "101305"; }, QStringLiteral("生年月日（月）設定エラー [101305]")},
        {[](ScmsysSwimmer& s) { s.birth = "100432"; }, QStringLiteral("生年月日（日）設定エラー [100432]")},
        {[](ScmsysSwimmer& s) { s.birth = "100230"; }, QStringLiteral("生年月日（日）設定エラー [100230]")},
        {[](ScmsysSwimmer& s) { s.birth = "x00405"; }, QStringLiteral("生年月日（年）設定エラー [x00405]")},
        {[](ScmsysSwimmer& s) { s.birth = ""; }, t(u"生年月日（月）設定エラー [␣␣␣␣␣␣]")},
    };
    int row = 0;
    for (const Case& c : cases) EXPECT_EQ(problem(c.change), c.message) << "case " << row++;
}

TEST(ScmsysSwimmerChecks, BytesThatAreNoTextRefuseTheRecordWithTheirPlace) {
    QByteArray bytes = swcompRecord({});
    // The index counts from 0 and the message from 1, so index 20 is reported as byte 21.
    // Overwriting one byte keeps the record length, so the text itself is what gets refused.
    bytes[20] = '\x80';
    EXPECT_EQ(funSensyuCheck(FixedRecord(bytes), context()), QStringLiteral("文字コードに誤りがあります（21バイト目）"));
}

TEST(ScmsysSwimmerChecks, TheRowOfASwimmerAsAddMasterStoresIt) {
    const FixedRecord r = swimmer([](ScmsysSwimmer& s) {
        // The file's own number must not reach the row: the call below passes 501, and that is
        // what the row holds.
        s.number = "  101";
        s.sex = "2";
        s.name = QStringLiteral("山田花子");
        s.kana = QStringLiteral("ﾔﾏﾀﾞﾊﾅｺ");
        s.blocks[0] = {"7", QStringLiteral("みなとＳＣ"), QStringLiteral("ﾐﾅﾄSC")};
        s.inUse = "";
        s.school = "1";
        s.grade = "5";
        s.birth = "130405";
        s.region = " 3";
        s.fedCode = "130251304053";
        s.newFedCode = "1234567";
    });
    // The row is built without running the checks first, so a caller has to pass a record that
    // funSensyuCheck accepted.
    const SwimmerRecord row = scmsysSwimmerRow(r, 501, context());
    EXPECT_EQ(row.number, 501);
    EXPECT_EQ(row.sex, 2);
    EXPECT_EQ(row.name, t(u"山田花子␣␣␣␣␣␣␣␣") + QString(14, u' '));  // 16 bytes and 14 blanks
    // The kana takes 18 bytes from the file and 12 blanks, which brings it to the same 30 bytes as
    // the name.
    EXPECT_EQ(row.kana, t(u"ﾔﾏﾀﾞﾊﾅｺ␣␣␣␣␣␣␣␣␣␣␣") + QString(12, u' '));
    EXPECT_EQ(row.aff[0], 7);
    // A slot whose block this case leaves alone has affiliation number 0.
    EXPECT_EQ(row.aff[1], 0);
    EXPECT_EQ(row.affName[0], t(u"みなとＳＣ␣␣␣␣␣␣"));
    EXPECT_EQ(row.affKana[0], t(u"ﾐﾅﾄSC␣␣␣␣␣␣␣␣␣␣"));
    EXPECT_EQ(row.mainSlot, 4);  // blank: the meet's setting
    EXPECT_EQ(row.school, QStringLiteral("小学"));
    EXPECT_EQ(row.grade, 5);
    EXPECT_EQ(row.birth, QStringLiteral("2013/04/05"));
    EXPECT_EQ(row.region, 3);
    EXPECT_EQ(row.fedCode, QStringLiteral("130251304055"));  // the check digit 3 said 男子: the sex digit of 女子
    // 13025 is the start of the fedCode set above, and 13 its first two digits.
    EXPECT_EQ(row.club, QStringLiteral("13025"));
    EXPECT_EQ(row.member, 13);
    EXPECT_EQ(row.newFedCode, QStringLiteral("1234567"));
    EXPECT_EQ(row.searchCode, QString());
}

// The whole reference date decides, not just its year. With 2024/04/01, 240301 can be 2024/03/01,
// but 240501 would lie a month ahead and becomes 1924, which makes the swimmer 99. In the same way
// 45 cannot be 2045 and falls back to 1945.
TEST(ScmsysSwimmerChecks, TwoDigitYearsTakeTheCenturyThatMakesTheSwimmer0To99YearsOld) {
    const QDate reference(2024, 4, 1);
    EXPECT_EQ(funScmDate(QStringLiteral("100405"), reference), QStringLiteral("2010/04/05"));
    EXPECT_EQ(funScmDate(QStringLiteral("240301"), reference), QStringLiteral("2024/03/01"));  // the year of the date itself
    EXPECT_EQ(funScmDate(QStringLiteral("240501"), reference), QStringLiteral("1924/05/01"));  // after the reference date
    EXPECT_EQ(funScmDate(QStringLiteral("450101"), reference), QStringLiteral("1945/01/01"));
    EXPECT_EQ(funScmDate(QStringLiteral("000229"), reference), QStringLiteral("2000/02/29"));
    // Neither 2023 nor 1923 has a 29th of February, so no century helps and the result is empty.
    EXPECT_EQ(funScmDate(QStringLiteral("230229"), reference), QString());
}

// An entry left at its defaults has slot 1, which is why the expected messages name エントリーNo.1.
FixedRecord entry(const ScmsysEntry& e) { return FixedRecord(swentRecord(e)); }

TEST(ScmsysEntryChecks, CodesCombinationsTimesAndClasses) {
    struct Case {
        ScmsysEntry e;
        std::optional<QString> message;
    };
    // Codes are judged one by one before they are judged together. Distance 5 is refused as a
    // code, while 6 is a good code (400m) that fails only with stroke 2, since there is no 400m
    // backstroke; the message then shows both digits, 26. An individual time of 60:00.00 is
    // already out of range.
    const Case cases[] = {
        {{.stroke = "1", .distance = "6"}, std::nullopt},  // 400m free-style
        {{.stroke = "8"}, QStringLiteral("エントリー種目コード設定エラー エントリーNo.1␣ [8]")},
        {{.stroke = " "}, QStringLiteral("エントリー種目コード設定エラー エントリーNo.1␣ [␣]")},
        {{.stroke = "1", .distance = "5"}, QStringLiteral("エントリー距離コード設定エラー エントリーNo.1␣ [5]")},
        {{.stroke = "1", .distance = "9"}, QStringLiteral("エントリー距離コード設定エラー エントリーNo.1␣ [9]")},
        {{.stroke = "2", .distance = "6"}, QStringLiteral("エントリー種目距離の組み合わせエラー エントリーNo.1␣ [26]")},
        {{.stroke = "5", .distance = "1"}, QStringLiteral("エントリー種目距離の組み合わせエラー エントリーNo.1␣ [51]")},
        {{.stroke = "6", .distance = "8"}, QStringLiteral("エントリー種目距離の組み合わせエラー エントリーNo.1␣ [68]")},
        {{.time = "60:00.00"}, QStringLiteral("エントリータイム設定エラー エントリーNo.1␣ [60:00.00]")},
        {{.stroke = "6", .distance = "4", .time = "xx:xx.xx"}, std::nullopt},  // a relay's time is not read
        {{.classNo = "1x"}, QStringLiteral("エントリークラス設定エラー エントリーNo.1␣ [1x]")},
    };
    int row = 0;
    for (const Case& c : cases) {
        const auto found = scmsysEntryProblem(entry(c.e));
        // The table writes blanks as ␣ to keep them visible, so they must be turned back before
        // the comparison. A case without a message stays nullopt, because an empty text would not
        // equal it.
        const std::optional<QString> wanted =
            c.message ? std::optional<QString>(QString(*c.message).replace(u'␣', u' ')) : std::nullopt;
        EXPECT_EQ(found, wanted) << "case " << row++;
    }
}

TEST(ScmsysEntryChecks, TheRowOfAnEntry) {
    EntryRecord row = scmsysEntryRow(entry({.stroke = "1", .distance = "8", .classNo = "12", .time = "16:05.20",
                                            .withdrawn = "*"}));
    EXPECT_EQ(row.stroke, QStringLiteral("自由形"));
    EXPECT_EQ(row.distance, QStringLiteral("1500m"));
    EXPECT_EQ(row.classNo, 12);
    EXPECT_EQ(row.time, QStringLiteral("16:05.20"));
    EXPECT_TRUE(row.withdrawn);
    // A relay entry loses its time: 04:05.00 is replaced by 99:99.99, which fits the check above
    // that lets an unreadable relay time through.
    row = scmsysEntryRow(entry({.stroke = "7", .distance = "6", .time = "04:05.00"}));
    EXPECT_EQ(row.stroke, QStringLiteral("メドレーリレー"));
    EXPECT_EQ(row.distance, QStringLiteral(" 400m"));
    EXPECT_EQ(row.time, QStringLiteral("99:99.99"));
    EXPECT_FALSE(row.withdrawn);
    // Distances are right-aligned in five characters, so 50m has two leading blanks and 1500m
    // none. Comparisons with stored distances depend on that padding.
    EXPECT_EQ(scmsysEntryRow(entry({.stroke = "2", .distance = "2"})).distance, QStringLiteral("  50m"));
}

// Keeps the order of the list, which the plans rely on for numbering, progress and the order of
// errors.
std::vector<FixedRecord> records(const QList<QByteArray>& bytes) {
    std::vector<FixedRecord> out;
    for (const QByteArray& b : bytes) out.emplace_back(b);
    return out;
}

TEST(ScmsysSwimmerPlan, RenumberingSkipsRefusedSwimmersAndEntriesFollowTheFileNumber) {
    const auto swimmers = records({swcompRecord({.number = "5"}), swcompRecord({.number = "6", .sex = "9"}),
                                   swcompRecord({.number = "7"})});
    const auto entries = records({swentRecord({.swimmer = "7", .slot = "1"}), swentRecord({.swimmer = "5", .slot = "1"}),
                                  swentRecord({.swimmer = "7", .slot = "2", .stroke = "2", .distance = "2"})});
    // Numbers are handed out from 101 to accepted swimmers in file order: 5 becomes 101, 6 is
    // refused, and 7 becomes 102. The entries still name 5 and 7, so they have to be matched by
    // the file's number before it is replaced.
    const ScmsysSwimmerPlan plan = planScmsysSwimmers(swimmers, entries, 101, context());
    ASSERT_EQ(plan.swimmers.size(), 2u);
    EXPECT_EQ(plan.swimmers[0].row.number, 101);
    EXPECT_EQ(plan.swimmers[0].oldNumber, 5);
    EXPECT_EQ(plan.swimmers[0].entries.size(), 1u);
    EXPECT_EQ(plan.swimmers[0].progress, 1);
    EXPECT_EQ(plan.swimmers[1].row.number, 102);
    EXPECT_EQ(plan.swimmers[1].oldNumber, 7);
    // Progress is the position in the file with refused swimmers counted, so it goes from 1 to 3
    // here.
    EXPECT_EQ(plan.swimmers[1].progress, 3);
    ASSERT_EQ(plan.swimmers[1].entries.size(), 2u);
    EXPECT_EQ(plan.swimmers[1].entries[1].stroke, QStringLiteral("背泳ぎ"));
    ASSERT_EQ(plan.errors.size(), 1u);
    // The error holds the file's number and the one the swimmer would have received. 102 was not
    // used up by the refusal, so the next accepted swimmer has it as well.
    EXPECT_EQ(plan.errors[0], (ImportError{6, 102, QStringLiteral("性別に誤りがあります")}));
}

TEST(ScmsysSwimmerPlan, FileNumbersAreKeptAndEveryEntryNotTakenHasItsLine) {
    const auto swimmers = records({swcompRecord({.number = "5"})});
    const auto entries = records({
        swentRecord({.swimmer = "5", .slot = "3"}),
        swentRecord({.swimmer = "5", .slot = "3", .stroke = "2", .distance = "2"}),  // slot 3 again
        swentRecord({.swimmer = "5", .slot = "11"}),
        swentRecord({.swimmer = "5", .slot = "4", .stroke = "2", .distance = "6"}),  // no such event
        swentRecord({.swimmer = "9", .slot = "1"}),                                  // no swimmer 9
    });
    // Passing nullopt for the first number keeps the numbers of the file.
    const ScmsysSwimmerPlan plan = planScmsysSwimmers(swimmers, entries, std::nullopt, context());
    ASSERT_EQ(plan.swimmers.size(), 1u);
    EXPECT_EQ(plan.swimmers[0].row.number, 5);
    // Refused entries do not refuse the swimmer, who is taken with what remains. Of the two
    // entries for slot 3 the first one stays, as its stroke shows.
    ASSERT_EQ(plan.swimmers[0].entries.size(), 1u);
    EXPECT_EQ(plan.swimmers[0].entries[0].stroke, QStringLiteral("自由形"));
    // The swimmer's errors follow the order of the file, so slot 11 comes before slot 4. The entry
    // without a swimmer comes last, and its second number is 0 because no new number exists for
    // it.
    std::vector<ImportError> wanted = {
        {5, 5, QStringLiteral("エントリーNo.3 が重複しています")},
        {5, 5, QStringLiteral("エントリーNo.設定エラー [11]")},
        {5, 5, QStringLiteral("エントリー種目距離の組み合わせエラー エントリーNo.4  [26]")},
        {9, 0, QStringLiteral("選手データのないエントリーです [9    ] エントリーNo.1 ")},
    };
    EXPECT_EQ(plan.errors, wanted);
}

TEST(ScmsysSwimmerPlan, NumbersBeyond99999AreRefused) {
    const auto swimmers = records({swcompRecord({.number = "1"}), swcompRecord({.number = "2"})});
    // The first swimmer takes 99999 and the second would need 100000. The limit applies to the
    // numbers given out and is wider than the 32767 allowed for a number read from the file.
    const ScmsysSwimmerPlan plan = planScmsysSwimmers(swimmers, {}, 99999, context());
    ASSERT_EQ(plan.swimmers.size(), 1u);
    EXPECT_EQ(plan.swimmers[0].row.number, 99999);
    ASSERT_EQ(plan.errors.size(), 1u);
    EXPECT_EQ(plan.errors[0], (ImportError{2, 100000, QStringLiteral("登録Ｎｏに誤りがあります。")}));
}

TEST(ScmsysSwimmerPlan, ARefusedNumberIsListedAsTheFileHoldsIt) {
    const auto swimmers = records({swcompRecord({.number = " -1 "}), swcompRecord({.number = "1a"}),
                                   swcompRecord({.number = ""}), swcompRecord({.number = "+7"})});
    const auto entries = records({swentRecord({.swimmer = "-3"})});
    // The first number of an error keeps what could be read: -1 for " -1 ", 0 for "1a" and for a
    // blank, 7 for "+7". The second is the number the swimmer would get. It repeats the first when
    // file numbers are kept, and stays at 101 when renumbering, because no refused swimmer uses it
    // up.
    const struct {
        std::optional<qint64> first;
        std::vector<ImportError> errors;
    } cases[] = {
        {std::nullopt,
         {{-1, -1, kBadZero}, {0, 0, kBadZero}, {0, 0, kBadZero}, {7, 7, kBadZero},
          {-3, 0, QStringLiteral("選手データのないエントリーです [-3   ] エントリーNo.1 ")}}},
        {101,
         {{-1, 101, kBadZero}, {0, 101, kBadZero}, {0, 101, kBadZero}, {7, 101, kBadZero},
          {-3, 0, QStringLiteral("選手データのないエントリーです [-3   ] エントリーNo.1 ")}}},
    };
    for (const auto& c : cases) {
        const ScmsysSwimmerPlan plan = planScmsysSwimmers(swimmers, entries, c.first, context());
        EXPECT_TRUE(plan.swimmers.empty());
        EXPECT_EQ(plan.errors, c.errors) << (c.first ? "renumbered" : "file numbers");
    }
}

TEST(ScmsysSwimmerPlan, ASwimmerWithABlankSchoolCodeIsTakenAsGeneral) {
    // Here 一般 is listed under code 0, unlike in context(), where it has code 5. A blank code must
    // lead to the same name in both setups.
    SchoolKinds schools;
    schools.add(0, {QStringLiteral("一般"), 0, 9});
    schools.add(2, {QStringLiteral("中学"), 1, 3});
    const auto swimmers = records({swcompRecord({.number = "5", .school = "", .grade = "6"}),
                                   swcompRecord({.number = "6", .school = " ", .grade = ""})});
    // The context is filled by position, so this line depends on the school kinds being declared
    // before the reference date.
    const ScmsysSwimmerPlan plan = planScmsysSwimmers(swimmers, {}, std::nullopt, {schools, QDate(2024, 4, 1)});
    EXPECT_TRUE(plan.errors.empty());
    ASSERT_EQ(plan.swimmers.size(), 2u);
    for (const ImportedSwimmer& s : plan.swimmers) EXPECT_EQ(s.row.school, QStringLiteral("一般")) << s.oldNumber;
    EXPECT_EQ(plan.swimmers[0].row.grade, 6);
    // A blank grade is stored as 0, which lies inside the range 0 to 9 of 一般.
    EXPECT_EQ(plan.swimmers[1].row.grade, 0);
}

// ---------------------------------------------------------------- teams

FixedRecord team(const std::function<void(ScmsysTeam&)>& change = {}) {
    // The defaults form a team the check accepts, so a case sets just the field it is about.
    ScmsysTeam tm;
    if (change) change(tm);
    return FixedRecord(swteamRecord(tm));
}

TEST(ScmsysTeamChecks, EachCheckHasItsMessageAndABadEntryRefusesTheTeam) {
    struct Case {
        std::function<void(ScmsysTeam&)> change;
        std::optional<QString> message;
    };
    // A team record carries its own event and time, so a bad stroke, distance or time refuses the
    // whole team. Kana is narrowed before it is judged: チーム passes, 漢 has no narrow form and
    // fails, and 15 letters exceed the 14 bytes. No school kinds are passed in, so a school code
    // can be refused here for its form but not for being unknown.
    const Case cases[] = {
        {{}, std::nullopt},
        {[](ScmsysTeam& x) { x.number = QStringLiteral("１２"); }, std::nullopt},  // full-width digits
        {[](ScmsysTeam& x) { x.number = "0"; }, kBadZero},
        // A number that is none reads as 0.
        {[](ScmsysTeam& x) { x.number = "12a"; }, kBadZero},
        {[](ScmsysTeam& x) { x.number = " -1 "; }, kBadZero},
        {[](ScmsysTeam& x) { x.number = ""; }, kBadZero},
        {[](ScmsysTeam& x) { x.number = "9999"; }, std::nullopt},
        {[](ScmsysTeam& x) { x.name = ""; }, QStringLiteral("チーム名が読み取れませんでした")},
        {[](ScmsysTeam& x) { x.kana = QStringLiteral("ﾁｰﾑ漢"); }, QStringLiteral("チーム(カナ)に全角文字が混じっています。")},
        {[](ScmsysTeam& x) { x.kana = QStringLiteral("チーム"); }, std::nullopt},  // narrowed
        {[](ScmsysTeam& x) { x.kana = QStringLiteral("ABCDEFGHIJKLMNO"); },
         QStringLiteral("チーム(カナ)が長すぎます（14バイト以内）")},
        {[](ScmsysTeam& x) { x.club = ""; }, QStringLiteral("所属番号が読み取れませんでした")},
        {[](ScmsysTeam& x) { x.club = "0251"; }, QStringLiteral("所属番号が読み取れませんでした")},
        {[](ScmsysTeam& x) { x.member = "1x"; }, QStringLiteral("加盟Ｎｏに誤りがあります。")},
        {[](ScmsysTeam& x) { x.school = "a"; }, t(u"学校コード設定エラー [a␣␣␣]")},
        {[](ScmsysTeam& x) { x.classNo = "x"; }, t(u"クラスコード設定エラー [x␣]")},
        {[](ScmsysTeam& x) { x.stroke = "5"; }, QStringLiteral("種目コード設定エラー [5]")},
        {[](ScmsysTeam& x) { x.distance = "2"; }, QStringLiteral("距離コード設定エラー [2]")},
        {[](ScmsysTeam& x) { x.sex = "4"; }, QStringLiteral("性別が正しくありません")},
        {[](ScmsysTeam& x) { x.time = "  60:00.00"; }, QStringLiteral("エントリータイム設定エラー [60:00.00]")},
    };
    int row = 0;
    for (const Case& c : cases) EXPECT_EQ(scmsysTeamProblem(team(c.change)), c.message) << "case " << row++;
}

TEST(ScmsysTeamChecks, TheRowOfATeam) {
    SchoolKinds schools;
    schools.add(3, {QStringLiteral("高校"), 1, 3});
    // The call sets full-width and padded values on purpose, to show what the row makes of them.
    const TeamRow row = scmsysTeamRow(team([](ScmsysTeam& x) {
                                          x.name = QStringLiteral("みなとＡ");
                                          x.kana = QStringLiteral("ミナトＡ");
                                          x.member = "13";
                                          x.club = " 025";
                                          x.school = "3";
                                          x.classNo = "2";
                                          x.stroke = "6";
                                          x.distance = "5";
                                          x.sex = "2";
                                          x.time = "  04:01.50";
                                      }),
                                      77, schools);
    EXPECT_EQ(row.number, 77);
    EXPECT_EQ(row.name, QStringLiteral("みなとＡ") + QString(22, u' '));
    // ミナトＡ is narrowed to 4 bytes and padded with 10 blanks to 14, the limit the check sets.
    EXPECT_EQ(row.kana, QStringLiteral("ﾐﾅﾄA") + QString(10, u' '));
    EXPECT_EQ(row.member, 13);
    // Joined from the member number 13 and the club " 025" without its blank.
    EXPECT_EQ(row.club, QStringLiteral("13025"));
    EXPECT_EQ(row.school, QStringLiteral("高校"));
    EXPECT_EQ(row.classNo, 2);
    EXPECT_EQ(row.stroke, QStringLiteral("リレー"));
    EXPECT_EQ(row.distance, QStringLiteral(" 400m"));  // relay coding: 5 is 400m
    EXPECT_EQ(row.sex, 2);
    // The leading zero becomes a blank and one blank follows, which gives 9 characters; the time
    // of an individual entry above has 8.
    EXPECT_EQ(row.time, QStringLiteral(" 4:01.50 "));
    // The kinds hold nothing but 高校, so the name for a blank code does not come from that list.
    EXPECT_EQ(scmsysTeamRow(team([](ScmsysTeam& x) { x.school = ""; }), 1, schools).school, QStringLiteral("一般"));
}

TEST(ScmsysTeamPlan, ARefusedNumberIsListedAsTheFileHoldsIt) {
    const auto teams = records({swteamRecord({.number = " -1 "}), swteamRecord({.number = "12a"}),
                                swteamRecord({.number = QStringLiteral("－２")})});
    // Full-width digits and signs are read as well, so －２ is listed as -2.
    EXPECT_EQ(planScmsysTeams(teams, std::nullopt, SchoolKinds()).errors,
              (std::vector<ImportError>{{-1, -1, kBadZero}, {0, 0, kBadZero}, {-2, -2, kBadZero}}));
    // All three errors show 40, since a refused team does not use up the number offered to it.
    EXPECT_EQ(planScmsysTeams(teams, 40, SchoolKinds()).errors,
              (std::vector<ImportError>{{-1, 40, kBadZero}, {0, 40, kBadZero}, {-2, 40, kBadZero}}));
}

TEST(ScmsysTeamPlan, RenumberingStopsAtTheFirstTeamPast9999) {
    const auto teams = records({swteamRecord({.number = "1", .sex = "7"}), swteamRecord({.number = "2"}),
                                swteamRecord({.number = "3"}), swteamRecord({.number = "4"})});
    // Team 1 is refused and leaves 9998 free, teams 2 and 3 take 9998 and 9999, and team 4 would
    // need 10000, so the plan stops there.
    const ScmsysTeamPlan plan = planScmsysTeams(teams, 9998, SchoolKinds());
    ASSERT_EQ(plan.teams.size(), 2u);
    EXPECT_EQ(plan.teams[0].row.number, 9998);
    EXPECT_EQ(plan.teams[1].row.number, 9999);
    // The flag tells a caller that the limit ended the run; the teams planned before it stay in
    // the plan.
    EXPECT_TRUE(plan.stoppedAtLimit);
    std::vector<ImportError> wanted = {{1, 9998, QStringLiteral("性別が正しくありません")},
                                       {4, 10000, QStringLiteral("登録Ｎｏが上限（9999）を超えました")}};
    EXPECT_EQ(plan.errors, wanted);
}

}  // namespace
