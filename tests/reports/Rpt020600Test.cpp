// The swimmer list in the order of the swimmer screen's last search: the group column,
// blank lines between groups, 55 lines a page, the header of the search, and the
// member-body and school look-ups that never stop the list.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "reports/Rpt020600.h"

namespace {

class Rpt020600Test : public ListMeetTest {
protected:
    void SetUp() override {
        ListMeetTest::SetUp();
        meet.setting(QStringLiteral("選手使用所属"), 2);
        meet.insert(QStringLiteral("加盟団体"),
                    {{QStringLiteral("加盟団体番号"), 13}, {QStringLiteral("加盟団体名称"), QStringLiteral("東京")}});
    }
    void swimmer(int number, const QString& name, const QString& fedCode = QString(),
                 const QString& mainSlot = QStringLiteral("1:所属１"), const QString& school = QStringLiteral("2:中学"),
                 const QString& grade = QStringLiteral("2")) {
        grid.add({{1, QString::number(number)}, {2, name}, {3, QStringLiteral("ｾﾝｼｭ")}, {5, mainSlot},
                  {7, QStringLiteral("所属A")}, {8, QStringLiteral("ｼｮｿﾞｸA")}, {10, QStringLiteral("所属B")},
                  {11, QStringLiteral("ｼｮｿﾞｸB")}, {15, school}, {16, grade}, {17, QStringLiteral("2012/04/01")},
                  {18, QStringLiteral("13")}, {22, fedCode}, {23, QStringLiteral("N%1").arg(number)}});
    }
};

}  // namespace

TEST_F(Rpt020600Test, AGroupShowsItsKeyOnceWithABlankLineBeforeIt) {
    grid.target = 1;
    swimmer(1, QStringLiteral("佐藤一郎"));
    swimmer(2, QStringLiteral("佐藤花子"));
    swimmer(3, QStringLiteral("鈴木太郎"));
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020600, t), 1);
    EXPECT_EQ(column(t, 1, 12, 47, 269), (QStringList{"佐", "鈴"}));
    EXPECT_EQ(at(t, 1, 12, 47), QStringLiteral("佐"));
    EXPECT_EQ(at(t, 1, 69, 51), QStringLiteral("佐藤花子"));
    EXPECT_EQ(at(t, 1, 12, 59), QStringLiteral("鈴")) << "a blank line, then the new group";
    EXPECT_EQ(at(t, 1, 69, 59), QStringLiteral("鈴木太郎"));
    // The line: number, affiliation of the main slot, short school and grade, age, codes.
    EXPECT_EQ(at(t, 1, 56, 47), QStringLiteral("    1"));
    EXPECT_EQ(at(t, 1, 101, 47), QStringLiteral("所属A"));
    EXPECT_EQ(at(t, 1, 134, 47), QStringLiteral("中"));
    EXPECT_EQ(at(t, 1, 139, 47), QStringLiteral("2"));
    EXPECT_EQ(at(t, 1, 146, 47), QStringLiteral("13"));
    EXPECT_EQ(at(t, 1, 159, 47), QStringLiteral("N1"));
    // The header: the search and its target.
    EXPECT_EQ(at(t, 1, 80, 19), QStringLiteral("選手一覧 (全て)"));
    EXPECT_EQ(at(t, 1, 12, 31), QStringLiteral("氏名順"));
    EXPECT_EQ(at(t, 1, 74, 31), QStringLiteral("全て"));
    EXPECT_EQ(at(t, 1, 12, 39), QStringLiteral("氏名(漢字)"));
    expectClean(t, 270);
}

TEST_F(Rpt020600Test, FiftyFiveLinesAPageAndEveryPageShowsItsGroup) {
    // Searched by number: no key and no blank line, 55 swimmers a page.
    for (int n = 1; n <= 56; ++n) swimmer(n, QStringLiteral("選手%1").arg(n));
    RecordingTarget byNumber(true);
    EXPECT_EQ(printAll(funRpt020600, byNumber), 2);
    EXPECT_EQ(column(byNumber, 1, 56, 47, 269).size(), 55);
    EXPECT_EQ(at(byNumber, 1, 69, 263), QStringLiteral("選手55"));
    EXPECT_TRUE(column(byNumber, 1, 12, 47, 269).isEmpty());
    expectClean(byNumber, 270);

    // By name: a group that begins on a page's last line takes it without its blank
    // line; a group that runs over a page break shows its key again on the next page's
    // first line, and the next group follows it after a blank line.
    grid.rows.clear();
    grid.target = 1;
    for (int n = 1; n <= 54; ++n) swimmer(n, QStringLiteral("佐藤%1").arg(n));
    swimmer(55, QStringLiteral("鈴木"));
    swimmer(56, QStringLiteral("鈴木次郎"));
    swimmer(57, QStringLiteral("田中"));
    RecordingTarget byName(true);
    EXPECT_EQ(printAll(funRpt020600, byName), 2);
    EXPECT_EQ(column(byName, 1, 56, 47, 269).size(), 55);
    EXPECT_EQ(at(byName, 1, 12, 263), QStringLiteral("鈴"));
    EXPECT_EQ(at(byName, 1, 69, 263), QStringLiteral("鈴木"));
    EXPECT_EQ(at(byName, 2, 12, 47), QStringLiteral("鈴")) << "the first swimmer of a page shows its key";
    EXPECT_EQ(at(byName, 2, 69, 47), QStringLiteral("鈴木次郎"));
    EXPECT_EQ(at(byName, 2, 69, 55), QStringLiteral("田中"));
    expectClean(byName, 270);

    // A group of one on a page's last line: the next page begins with the next group,
    // with no blank line before its second line.
    grid.rows.clear();
    for (int n = 1; n <= 54; ++n) swimmer(n, QStringLiteral("佐藤%1").arg(n));
    swimmer(55, QStringLiteral("鈴木"));
    swimmer(56, QStringLiteral("田中"));
    swimmer(57, QStringLiteral("田中次郎"));
    RecordingTarget single(true);
    EXPECT_EQ(printAll(funRpt020600, single), 2);
    EXPECT_EQ(at(single, 1, 69, 263), QStringLiteral("鈴木"));
    EXPECT_EQ(column(single, 2, 69, 47, 269), (QStringList{"田中", "田中次郎"}));
    EXPECT_EQ(at(single, 2, 69, 51), QStringLiteral("田中次郎"));
    EXPECT_EQ(column(single, 2, 12, 47, 269), QStringList{QStringLiteral("田")});
    expectClean(single, 270);

    // The preview of page 2 shows what the printout shows there.
    RecordingTarget page2(false);
    EXPECT_EQ(previewPage(funRpt020600, page2, 2), 2);
    EXPECT_EQ(column(page2, 1, 69, 47, 269), (QStringList{"田中", "田中次郎"}));
}

TEST_F(Rpt020600Test, GroupsByAffiliationFollowTheMainSlotAndTheMeetsSlot) {
    grid.target = 4;
    swimmer(1, QStringLiteral("甲"), QString(), QStringLiteral("1:所属１"));
    swimmer(2, QStringLiteral("乙"), QString(), QStringLiteral("4:設定値"));
    swimmer(3, QStringLiteral("丙"), QString(), QStringLiteral("2:所属２"));
    RecordingTarget t(true);
    printAll(funRpt020600, t);
    EXPECT_EQ(column(t, 1, 12, 47, 269), (QStringList{"所属A", "所属B"}));
    EXPECT_EQ(at(t, 1, 101, 55), QStringLiteral("所属B")) << "slot 4 takes the meet's 選手使用所属 (2)";
    EXPECT_EQ(at(t, 1, 101, 59), QStringLiteral("所属B"));
    EXPECT_EQ(at(t, 1, 12, 39), QStringLiteral("所属名(漢字)"));
}

TEST_F(Rpt020600Test, MemberBodyKeysNeverStopTheList) {
    grid.target = 6;
    swimmer(1, QStringLiteral("甲"), QStringLiteral("13001"));
    swimmer(2, QStringLiteral("乙"), QStringLiteral("X1002"));  // no number: no member body
    swimmer(3, QStringLiteral("丙"), QStringLiteral("9"));      // too short: the group above
    swimmer(4, QStringLiteral("丁"), QStringLiteral("47003"));  // no such member body
    swimmer(5, QStringLiteral("戊"), QStringLiteral("13"), QStringLiteral("1:所属１"), QStringLiteral("9:幼稚園"));
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020600, t), 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(column(t, 1, 12, 47, 269),
              (QStringList{"東京     ００１", "     ００２", "     ００３", "東京"}));
    EXPECT_EQ(at(t, 1, 69, 59), QStringLiteral("丙")) << "joins the group above without a blank line";
    EXPECT_TRUE(at(t, 1, 134, 75).isNull()) << "a school type mt1300 lacks prints nothing";
    EXPECT_EQ(at(t, 1, 12, 39), QStringLiteral("加盟-登録団体"));

    // A long member body with its registered body is printed whole, smaller.
    meet.insert(QStringLiteral("加盟団体"), {{QStringLiteral("加盟団体番号"), 14}, {QStringLiteral("加盟団体名称"), QStringLiteral("神奈川県水泳連盟")}});
    grid.rows.clear();
    swimmer(6, QStringLiteral("己"), QStringLiteral("14123"));
    RecordingTarget longKey(true);
    printAll(funRpt020600, longKey);
    const QString key = QStringLiteral("神奈川県水泳連盟     １２３");
    ASSERT_EQ(at(longKey, 1, 12, 47), key);
    for (const auto& text : longKey.texts())
        if (text.text == key) EXPECT_LT(text.fontSize, 11);
    expectClean(longKey, 270);
}

TEST_F(Rpt020600Test, TheHeaderStatesTheSexAndTheCondition) {
    swimmer(1, QStringLiteral("甲"));
    struct Case {
        int sex, target;
        QString from, to, title, sortName, condition;
    };
    for (const Case& c : {Case{2, 2, QStringLiteral("ﾔﾏ"), QString(), QStringLiteral("選手一覧 (女子)"),
                               QStringLiteral("氏名(カナ)順"), QStringLiteral("ﾔﾏ")},
                          Case{1, 0, QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("選手一覧 (男子)"),
                               QStringLiteral("全て"), QStringLiteral("100～200")},
                          Case{-1, -1, QString(), QString(), QStringLiteral("選手一覧 "), QString(), QString()}}) {
        grid.sex = c.sex;
        grid.target = c.target;
        grid.from = c.from;
        grid.to = c.to;
        RecordingTarget t(true);
        printAll(funRpt020600, t);
        EXPECT_EQ(at(t, 1, 80, 19), c.title);
        EXPECT_EQ(at(t, 1, 12, 31), c.sortName.isEmpty() ? QString() : c.sortName);
        EXPECT_EQ(at(t, 1, 74, 31), c.condition.isEmpty() ? QString() : c.condition);
    }
}
