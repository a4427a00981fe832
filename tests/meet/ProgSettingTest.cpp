/*
 * Checks how one row of プログラム becomes a filled ProgSetting, and what the operator is told when it
 * can't. Two pure text functions come first. After them a fixture builds a small meet for each
 * test, adds events, loads them with funGetProgSetting and compares the record, the prompts shown
 * and the failed flag. That flag separates a database error from a row that is merely missing:
 * both make the load return false. The optional lookups carry codes and class names from one load
 * to the next and must not change any result.
 */
#include <gtest/gtest.h>

#include "common/TextTestSupport.h"
#include "meet/ProgSetting.h"

using texttest::t;

namespace {

// The whole text decides, apart from blanks around it: 予選決勝 contains two known rounds yet gets 1,
// and a half-width A in A決勝 does not match the full-width Ａ. Unknown and empty texts fall back to
// 1, the code of 予選.
TEST(RoundCode, FixedByTheRoundText) {
    const std::pair<const char16_t*, qint16> cases[] = {
        {u"予選", 1},       {u"タイム決勝", 2}, {u"決勝", 3},     {u"Ｂ決勝", 4},
        {u"スイムオフ", 5}, {u"準決勝", 6},     {u"Ａ決勝", 7},   {u"␣Ａ決勝␣␣", 7},
        {u"A決勝", 1},      {u"予選決勝", 1},   {u"", 1},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(funRoundCode(t(text)), code) << t(text).toStdString();
}

// Leading blanks do not disturb the number, and a null text gives 0 rather than an error.
TEST(DistanceMetres, NumberBeforeTheUnit) {
    EXPECT_EQ(funDistanceMetres(t(u"␣␣50m")), 50);
    EXPECT_EQ(funDistanceMetres(t(u"1500m")), 1500);
    EXPECT_EQ(funDistanceMetres(t(u"␣100m")), 100);
    EXPECT_EQ(funDistanceMetres(QString()), 0);
}

}  // namespace

// ---- Loading from the meet ----

#include <tuple>

#include "common/CodeTables.h"
#include "common/VbText.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"

namespace {

class LoadProgSetting : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache is reached through a free function, so it is not part of the fixture; texts
        // kept from an earlier test's meet must not answer for this one.
        clearCodeTextCache();
        // The padding matters: stroke and round come back trimmed, while the distance keeps its
        // leading blanks, because its code row is found only with them.
        addEvent(40001, 12, 2, "背泳ぎ  ", "  50m", " Ａ決勝 ", 1);
        meet.exec("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (1, '一般', 'ｲｯﾊﾟﾝ')");
    }
    void addEvent(qint32 uid, int number, int sex, const QString& stroke, const QString& distance,
                  const QString& round, int classNo) {
        // One number fills both 競技番号 and 印刷用番号, and heat, 競技面 and 午前午後 are fixed at 3, 1 and 2,
        // which the first load test expects. Bound values let a stroke contain an apostrophe.
        meet.exec("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別, クラス番号, 予決,"
                  " 競技面, 午前午後) VALUES (?, ?, ?, 3, ?, ?, ?, ?, ?, 1, 2)",
                  {uid, number, number, stroke, distance, sex, classNo, round});
    }
    SmallMeet meet;
    ScriptedMsgBox boxes;
    ProgSetting ps;
};

TEST_F(LoadProgSetting, ByUidAndByNumberGiveTheSameRecord) {
    meet.exec("UPDATE 大会設定 SET クラス分け = 1");
    ASSERT_TRUE(funGetProgSetting(ps, 40001, kByUID));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(ps.UID, 40001);
    EXPECT_EQ(ps.競技番号, 12);
    EXPECT_EQ(ps.印刷用番号, 12);
    EXPECT_EQ(ps.組, 3);
    EXPECT_EQ(ps.性別, 2);
    EXPECT_EQ(ps.sSexName, "女子");
    EXPECT_EQ(ps.種目, "背泳ぎ");
    EXPECT_EQ(ps.距離, "  50m");
    EXPECT_EQ(ps.予決, "Ａ決勝");
    EXPECT_EQ(ps.lDistance, 50);
    EXPECT_EQ(ps.iKindSort, 2);
    EXPECT_EQ(ps.iKindTable, 1);
    EXPECT_EQ(ps.iDisSort, 2);
    EXPECT_EQ(ps.iDisTable, 1);
    EXPECT_EQ(ps.iRoundCode, 7);
    EXPECT_EQ(ps.クラス番号, 1);
    // Names are padded to 20 columns, a full-width character counting as two: 一般 takes 4 and gets
    // 16 blanks, while the five half-width characters of the kana get 15.
    EXPECT_EQ(ps.sClassName, "一般" + vbSpace(16));
    EXPECT_EQ(ps.sClassKana, "ｲｯﾊﾟﾝ" + vbSpace(15));
    EXPECT_EQ(ps.競技面, 1);
    EXPECT_EQ(ps.午前午後, 2);

    ProgSetting byNumber;
    ASSERT_TRUE(funGetProgSetting(byNumber, 12, kByEventNumber));
    EXPECT_EQ(byNumber.UID, ps.UID);
    EXPECT_EQ(byNumber.sClassName, ps.sClassName);
    EXPECT_EQ(byNumber.iRoundCode, ps.iRoundCode);
}

// The event still has class 1 and that class has a row, so the blanks come from クラス分け being off.
TEST_F(LoadProgSetting, WithoutClassesTheClassNameIsBlank) {
    ASSERT_TRUE(funGetProgSetting(ps, 40001, kByUID));
    EXPECT_EQ(ps.sClassName, vbSpace(20));
    EXPECT_EQ(ps.sClassKana, vbSpace(20));
}

// Unlike an unknown event, key 0 leaves the record as it was and shows no message.
TEST_F(LoadProgSetting, KeyZeroDoesNothing) {
    ps.UID = 5;
    EXPECT_FALSE(funGetProgSetting(ps, 0, kByUID));
    EXPECT_EQ(ps.UID, 5);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(LoadProgSetting, UnknownEventClearsTheRecord) {
    ps.UID = 5;
    ps.種目 = "x";
    // Starts as true so that the check below proves the call itself resets it.
    bool failed = true;
    EXPECT_FALSE(funGetProgSetting(ps, 99, kByEventNumber, nullptr, &failed));
    EXPECT_FALSE(failed) << "missing, not an error";
    EXPECT_EQ(ps.UID, 0);
    EXPECT_EQ(ps.種目, "");
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], "[funGetProgSetting:この番号は登録されていません。ご確認ください。");
}

TEST_F(LoadProgSetting, RoundCodesOfTheStoredRounds) {
    const std::pair<const char*, qint16> rounds[] = {
        {"Ｂ決勝", 4}, {"準決勝", 6}, {"スイムオフ", 5}, {"予選", 1}, {"タイム決勝", 2}, {"決勝", 3}};
    qint32 uid = 1;
    for (const auto& [round, code] : rounds) {
        addEvent(uid, 100 + uid, 1, "自由形", " 100m", round, 0);
        ASSERT_TRUE(funGetProgSetting(ps, uid, kByUID)) << round;
        EXPECT_EQ(ps.iRoundCode, code) << round;
        ++uid;
    }
    // The row lets 決勝２ pass as a known round, but the code still comes from the text: 1, not the 8
    // stored here.
    meet.exec("INSERT INTO mt1400 VALUES ('決勝２', 8)");
    addEvent(50, 150, 1, "自由形", " 100m", "決勝２", 0);
    ASSERT_TRUE(funGetProgSetting(ps, 50, kByUID));
    EXPECT_EQ(ps.iRoundCode, 1);
}

TEST_F(LoadProgSetting, MissingCodeRowsAreReported) {
    struct Case {
        const char* stroke;
        const char* distance;
        const char* round;
        const char* message;
    } cases[] = {
        {"犬かき", "  50m", "予選", "[funGetProgSetting(種目):存在しない種目が選択されています。このDBは使用できません。"},
        {"自由形", "50m", "予選", "[funGetProgSetting(距離):存在しない距離が選択されています。このDBは使用できません。"},
        {"自由形", "  50m", "敗者復活", "[funGetProgSetting(予決):存在しない予決が選択されています。このDBは使用できません。"},
    };
    // The last case gets UID 12 and number 12, a number the fixture's event already has; loading
    // by UID keeps the two apart.
    qint32 uid = 10;
    for (const Case& c : cases) {
        addEvent(uid, uid, 1, c.stroke, c.distance, c.round, 0);
        boxes.clear();
        bool failed = true;
        EXPECT_FALSE(funGetProgSetting(ps, uid, kByUID, nullptr, &failed));
        EXPECT_FALSE(failed) << "missing, not an error";
        ASSERT_EQ(boxes.prompts().size(), 1);
        EXPECT_EQ(boxes.prompts()[0], c.message);
        // The record is filled before the codes are looked up, so a missing code row does not
        // clear it as an unknown event does.
        EXPECT_EQ(ps.UID, uid);  // what was read stays
        ++uid;
    }
}

// Kept lookups give each event of a run its own codes, and a missing code row is
// reported at every event that has it, kept or not.
TEST_F(LoadProgSetting, KeptLookupsGiveTheSameCodesAndReportEveryMissingRow) {
    addEvent(50, 50, 1, "自由形", " 100m", "予選", 0);
    addEvent(51, 51, 1, "背泳ぎ", "  50m", "決勝", 0);
    addEvent(52, 52, 1, "犬かき", "  50m", "予選", 0);
    ProgSettingLookups lookups;
    // The first pass fills the lookups and the second can be answered from them; each result must
    // equal a load without lookups.
    for (int pass = 0; pass < 2; ++pass)
        for (const qint32 uid : {40001, 50, 51}) {
            ProgSetting alone;
            ASSERT_TRUE(funGetProgSetting(alone, uid, kByUID));
            ASSERT_TRUE(funGetProgSetting(ps, uid, kByUID, &lookups)) << uid;
            EXPECT_EQ(std::tuple(ps.iKindSort, ps.iKindTable, ps.iDisSort, ps.iDisTable, ps.iRoundCode),
                      std::tuple(alone.iKindSort, alone.iKindTable, alone.iDisSort, alone.iDisTable, alone.iRoundCode))
                << uid;
        }
    EXPECT_EQ(ps.iKindSort, 2);  // 背泳ぎ, not the 自由形 read before it
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // Class names are kept by class.
    meet.exec("UPDATE 大会設定 SET クラス分け = 1");
    meet.exec("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (2, '壮年', 'ｿｳﾈﾝ')");
    meet.exec("UPDATE プログラム SET クラス番号 = 2 WHERE UID = 50");
    ProgSettingLookups named;
    // Event 51 has class 0, which has no row: it loads with the unpadded substitute text. Event 50
    // comes again after it, so a lookup that returned the last name read would fail.
    const std::pair<qint32, QString> names[] = {
        {40001, "一般" + vbSpace(16)}, {50, "壮年" + vbSpace(16)}, {51, "クラス名なし"}, {50, "壮年" + vbSpace(16)}};
    for (const auto& [uid, name] : names) {
        ASSERT_TRUE(funGetProgSetting(ps, uid, kByUID, &named));
        EXPECT_EQ(ps.sClassName, name) << uid;
    }
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(funGetProgSetting(ps, 52, kByUID, &lookups));
        ASSERT_EQ(boxes.prompts().size(), pass + 1);
        EXPECT_EQ(boxes.prompts()[pass], "[funGetProgSetting(種目):存在しない種目が選択されています。このDBは使用できません。");
    }
}

// Pasted unescaped between SQL quotes, the name would end at its apostrophe and the lookup would
// fail.
TEST_F(LoadProgSetting, StrokeWithApostropheIsLookedUpSafely) {
    meet.exec("INSERT INTO mt1100 VALUES ('O''Brien', 8, 1)");
    addEvent(20, 20, 1, "O'Brien", "  50m", "予選", 0);
    ASSERT_TRUE(funGetProgSetting(ps, 20, kByUID));
    EXPECT_EQ(ps.iKindSort, 8);
}

// A class without a row still loads, but a failed read does not. The one box is that of the class
// name read, with no second message from the event load, and nothing is kept that a later event
// could take for a name.
TEST_F(LoadProgSetting, AClassNameThatCannotBeReadFailsTheEventOnce) {
    meet.exec("UPDATE 大会設定 SET クラス分け = 1");
    meet.exec("DROP TABLE クラス");
    ProgSettingLookups lookups;
    bool failed = false;
    EXPECT_FALSE(funGetProgSetting(ps, 40001, kByUID, &lookups, &failed));
    EXPECT_TRUE(failed);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().title, "クラス名取得");
    EXPECT_TRUE(lookups.classNames.isEmpty());
}

// The row exists but cannot fill the record, so failed is set, unlike for a missing event or code
// row.
TEST_F(LoadProgSetting, NullInARequiredColumnIsAnError) {
    meet.exec("UPDATE プログラム SET 性別 = NULL");
    bool failed = false;
    EXPECT_FALSE(funGetProgSetting(ps, 40001, kByUID, nullptr, &failed));
    EXPECT_TRUE(failed);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith("[funGetProgSetting:94]"));
}

}  // namespace
