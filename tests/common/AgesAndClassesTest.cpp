/*
 * Checks the helpers for ages, qualifying classes, standard times and class lists, first on plain
 * values and then against a small meet database. The look-ups take no connection, so a SmallMeet
 * has to exist before they are called. The fixtures load a few rows, and single tests then add,
 * change or drop data to reach unset standards, duplicates and failed reads. Times are
 * blank-padded texts, written with ␣ so that the blanks can be seen and counted.
 */
#include <gtest/gtest.h>

#include "common/AgesAndClasses.h"
#include "common/TextTestSupport.h"

using texttest::t;

namespace {

struct AgeCase {
    QDate a;
    QDate b;
    qint32 age;
};

// A year counts only once its day is reached: 20 May 2010 to 19 May 2024 gives 13, a day later 14.
// From 29 February 2012 the age on 28 February 2023 is still 10 and becomes 11 on 1 March, as that
// year has no 29th.
TEST(CalcAge, CountsCompletedYearsInEitherOrder) {
    const AgeCase cases[] = {
        {QDate(2010, 5, 20), QDate(2024, 5, 20), 14},
        {QDate(2010, 5, 20), QDate(2024, 5, 19), 13},
        {QDate(2010, 5, 20), QDate(2024, 4, 30), 13},
        {QDate(2010, 5, 20), QDate(2024, 6, 1), 14},
        {QDate(2010, 5, 20), QDate(2010, 5, 20), 0},
        {QDate(2012, 2, 29), QDate(2023, 2, 28), 10},
        {QDate(2012, 2, 29), QDate(2023, 3, 1), 11},
        {QDate(2012, 2, 29), QDate(2024, 2, 29), 12},
        {QDate(2010, 12, 31), QDate(2011, 1, 1), 0},
    };
    for (const AgeCase& c : cases) {
        EXPECT_EQ(funCalcAge(c.a, c.b), c.age) << c.a.toString().toStdString() << " "
                                               << c.b.toString().toStdString();
        EXPECT_EQ(funCalcAge(c.b, c.a), c.age) << "swapped";
    }
}

// The largest value takes each of the three places in turn. The negative row would catch a maximum
// that starts from 0.
TEST(Max3, GivesTheLargest) {
    EXPECT_EQ(funMax3(3, 7, 5), 7);
    EXPECT_EQ(funMax3(-1, -4, -2), -1);
    EXPECT_EQ(funMax3(9, 2, 2), 9);
    EXPECT_EQ(funMax3(1, 2, 3), 3);
}

struct MeetsCase {
    const char16_t* time;
    const char16_t* standard;
    bool meets;
};

// An equal time meets the standard. 99:99.99, blanks and an empty text count as unset on either
// side, so even 99:99.99 against itself is false; a bare comparison would let every time meet a
// standard of 99:99.99. In the last rows a trailing blank is ignored, and a blank or # in the
// place of the hundredths still meets 56.00.
TEST(TimeMeets, UnsetTimesAndStandardsNeverMeet) {
    const MeetsCase cases[] = {
        {u"␣1:04.99", u"␣1:05.00", true},
        {u"␣1:05.00", u"␣1:05.00", true},
        {u"␣1:05.01", u"␣1:05.00", false},
        {u"␣␣␣59.99", u"␣1:05.00", true},
        {u"␣1:05.00", u"99:99.99", false},
        {u"99:99.99", u"99:99.99", false},
        {u"␣1:05.00", u"␣␣␣␣␣␣␣␣", false},
        {u"␣1:05.00", u"", false},
        {u"99:99.99", u"␣1:05.00", false},
        {u"␣␣␣␣␣␣␣␣", u"␣1:05.00", false},
        {u"", u"␣1:05.00", false},
        // As the heat editor, the intake and the importers store them.
        {u"␣␣␣56.00␣", u"␣␣␣56.00", true},
        {u"␣␣␣56.0␣", u"␣␣␣56.00", true},
        {u"␣␣␣56.0#", u"␣␣␣56.00", true},
        {u"␣␣␣56.01␣", u"␣␣␣56.00", false},
        {u"␣1:00.00␣", u"␣␣␣59.99", false},
    };
    for (const MeetsCase& c : cases)
        EXPECT_EQ(funTimeMeets(t(c.time), t(c.standard)), c.meets)
            << t(c.time).toStdString() << " vs " << t(c.standard).toStdString();
}

}  // namespace

// ---- Look-ups in the meet ----

#include <QComboBox>
#include <QListWidget>

#include "platform/db/DbError.h"
#include "support/SmallMeet.h"

namespace {

// A school kind or grade without a row gives 0, and a name containing quotes is matched as plain
// text. The table is dropped last, since the earlier look-ups need it.
TEST(GakuAge, AgeOfTheSchoolGrade) {
    SmallMeet meet;
    EXPECT_EQ(funGetGakuAge("中学", 2), 14);
    EXPECT_EQ(funGetGakuAge("小学", 6), 12);
    EXPECT_EQ(funGetGakuAge("中学", 4), 0);
    EXPECT_EQ(funGetGakuAge("幼稚園", 1), 0);
    EXPECT_EQ(funGetGakuAge("中学' OR 'x'='x", 2), 0);
    meet.exec("DROP TABLE 学種年齢");
    // A failing look-up reaches the caller: no made-up age judges a grade.
    EXPECT_THROW(funGetGakuAge("中学", 2), DbError);
}

class QualifyingClass : public ::testing::Test {
protected:
    void SetUp() override {
        // Men aged 12 and 13 swim in age band 2; 50 m freestyle (stroke 1, distance 2).
        meet.exec("INSERT INTO CLASSAGE VALUES (1, 2, 12)");
        meet.exec("INSERT INTO CLASSAGE VALUES (1, 2, 13)");
        // The higher the class number, the faster its time: 1:10 for class 3, 1:20 for class 2,
        // 1:30 for class 1.
        for (const auto& [cls, time] : std::vector<std::pair<int, QString>>{
                 {3, t(u"␣1:10.00")}, {2, t(u"␣1:20.00")}, {1, t(u"␣1:30.00")}})
            meet.exec("INSERT INTO CLASS VALUES (1, 2, 1, 2, ?, ?)", {cls, time});
    }
    // GoogleTest builds the fixture anew for each test, so rows added or changed in one do not
    // reach the next.
    SmallMeet meet;
};

// 1:15.00 misses class 3 (1:10.00) but meets class 2 (1:20.00), so the answer is 2級; exactly
// 1:10.00 already earns 3級. A time that meets none gives four blanks, not an empty text, which
// keeps the width of a class name.
TEST_F(QualifyingClass, HighestClassWhoseTimeIsMet) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"␣1:15.00", u"␣2級"}, {u"␣1:10.00", u"␣3級"}, {u"␣1:09.99", u"␣3級"},
        {u"␣1:30.00", u"␣1級"}, {u"␣1:35.00", u"␣␣␣␣"}, {u"99:99.99", u"␣␣␣␣"},
        {u"␣␣␣␣␣␣␣␣", u"␣␣␣␣"},
    };
    for (const auto& [time, expected] : cases)
        EXPECT_EQ(funGetQClass(12, 1, 1, 2, t(time)), t(expected)) << t(time).toStdString();
    // 1:00.00 would beat each standard loaded, so the blanks can only come from the missing age or
    // sex.
    EXPECT_EQ(funGetQClass(14, 1, 1, 2, t(u"␣1:00.00")), t(u"␣␣␣␣"));  // age not mapped
    EXPECT_EQ(funGetQClass(12, 2, 1, 2, t(u"␣1:00.00")), t(u"␣␣␣␣"));  // other sex
}

// Classes 10, 9 and 8 rank above the fixture's but hold 99:99.99, NULL and blanks. 1:25.00 must
// pass over them, misses 1:20.00 and lands on class 1. Once class 10 gets a real time of 1:00.00,
// 59.00 reaches it, and its two digits leave no leading blank.
TEST_F(QualifyingClass, UnsetStandardsAreNeverMet) {
    meet.exec("INSERT INTO CLASS VALUES (1, 2, 1, 2, 10, '99:99.99')");
    meet.exec("INSERT INTO CLASS VALUES (1, 2, 1, 2, 9, NULL)");
    meet.exec("INSERT INTO CLASS VALUES (1, 2, 1, 2, 8, '        ')");
    EXPECT_EQ(funGetQClass(13, 1, 1, 2, t(u"␣1:25.00")), t(u"␣1級"));
    EXPECT_EQ(funGetQClass(13, 1, 1, 2, t(u"␣2:00.00")), t(u"␣␣␣␣"));
    meet.exec("UPDATE CLASS SET タイム = ? WHERE クラス = 10", {t(u"␣1:00.00")});
    EXPECT_EQ(funGetQClass(13, 1, 1, 2, t(u"␣␣␣59.00")), "10級");
}

class StandardRecord : public ::testing::Test {
protected:
    void SetUp() override {
        // Standard 2 of class 3: 記録区分番号 203, 記録名称番号 2.
        meet.exec("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (203, 2, 1, ?, ?, ?)",
                  {"自由形", " 100m", t(u"␣1:05.00")});
    }
    SmallMeet meet;
};

// Blanks around the stroke are ignored, but the distance must match with its leading blank: "100m"
// does not find " 100m". The failing look-ups use 1:00.00, fast enough for the stored 1:05.00, so
// the false comes from the key and not from the time.
TEST_F(StandardRecord, TimeMeetsTheStandard) {
    EXPECT_TRUE(funGetNewRecTime(2, 3, 1, "自由形", " 100m", t(u"␣1:04.99")));
    EXPECT_TRUE(funGetNewRecTime(2, 3, 1, "  自由形 ", " 100m", t(u"␣1:05.00")));
    EXPECT_FALSE(funGetNewRecTime(2, 3, 1, "自由形", " 100m", t(u"␣1:05.01")));
    EXPECT_FALSE(funGetNewRecTime(2, 3, 1, "自由形", " 100m", "99:99.99"));
    EXPECT_FALSE(funGetNewRecTime(1, 3, 1, "自由形", " 100m", t(u"␣1:00.00")));  // no standard 1
    EXPECT_FALSE(funGetNewRecTime(2, 0, 1, "自由形", " 100m", t(u"␣1:00.00")));  // no class 0 row
    EXPECT_FALSE(funGetNewRecTime(2, 3, 2, "自由形", " 100m", t(u"␣1:00.00")));
    EXPECT_FALSE(funGetNewRecTime(2, 3, 1, "自由形", "100m", t(u"␣1:00.00")));
    EXPECT_FALSE(funGetNewRecTime(2, 3, 1, "自由形' OR 'a'='a", " 100m", t(u"␣1:00.00")));
}

// 1:00.00 would meet both 1:05.00 and 1:10.00, so false here means that the standard was not
// unique.
TEST_F(StandardRecord, TwoMatchingRowsGiveFalse) {
    // The stored stroke differs by trailing blanks: both rows match the trimmed text.
    meet.exec("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (203, 2, 1, ?, ?, ?)",
              {"自由形  ", " 100m", t(u"␣1:10.00")});
    EXPECT_FALSE(funGetNewRecTime(2, 3, 1, "自由形", " 100m", t(u"␣1:00.00")));
}

TEST_F(StandardRecord, UnsetStandardIsNeverMet) {
    meet.exec("UPDATE 新記録 SET 記録 = '99:99.99'");
    EXPECT_FALSE(funGetNewRecTime(2, 3, 1, "自由形", " 100m", t(u"␣1:05.00")));
    EXPECT_FALSE(funGetNewRecTime(2, 3, 1, "自由形", " 100m", "99:99.99"));
}

// The rows go in as 0, 2, 1 to show that classes are listed by number. Class 0 is left out, names
// are trimmed, and the item data carries the class number, with 0 for the line that stands for all
// classes.
TEST(ClassList, EmptyListGetsAllClassesFirst) {
    SmallMeet meet;
    meet.exec("INSERT INTO クラス (番号, クラス名称) VALUES (0, 'なし')");
    meet.exec("INSERT INTO クラス (番号, クラス名称) VALUES (2, ' B ')");
    meet.exec("INSERT INTO クラス (番号, クラス名称) VALUES (1, 'A')");

    QComboBox combo;
    EXPECT_TRUE(funClassListSet(&combo));
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "全クラス対象");
    EXPECT_EQ(combo.itemData(0).toInt(), 0);
    EXPECT_EQ(combo.itemText(1), "A");
    EXPECT_EQ(combo.itemData(1).toInt(), 1);
    EXPECT_EQ(combo.itemText(2), "B");
    EXPECT_EQ(combo.itemData(2).toInt(), 2);

    // A list that already holds an item keeps it and gets the classes appended, without the
    // all-classes line.
    QListWidget list;
    list.addItem("既存");
    EXPECT_TRUE(funClassListSet(&list));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), "既存");
    EXPECT_EQ(list.item(1)->text(), "A");
    EXPECT_EQ(ListControl(&list).itemData(2), 2);
}

// Class 0 alone counts as no classes: the answer is false and not even the all-classes line is
// added.
TEST(ClassList, NoClassesLeaveAnEmptyList) {
    SmallMeet meet;
    meet.exec("INSERT INTO クラス (番号, クラス名称) VALUES (0, 'なし')");
    QComboBox combo;
    EXPECT_FALSE(funClassListSet(&combo));
    EXPECT_EQ(combo.count(), 0);
}

// A failed read must throw, because blanks or false would pass for a standard that was not met.
TEST(ClassLookups, DatabaseErrorsReachTheCaller) {
    SmallMeet meet;
    meet.exec("DROP TABLE CLASS");
    meet.exec("DROP TABLE 新記録");
    EXPECT_THROW(funGetQClass(12, 1, 1, 2, t(u"␣1:00.00")), DbError);
    EXPECT_THROW(funGetNewRecTime(2, 3, 1, "自由形", " 100m", t(u"␣1:00.00")), DbError);
}

}  // namespace
