// The rules of the meet conditions screen that need no window.
#include <gtest/gtest.h>

#include "SetupMeet.h"
#include "setup/MeetConditions.h"
#include "meet/GameSetting.h"

TEST(MeetConditions, PeriodCheckNamesTheBoxAtFault) {
    struct Case {
        QString from, to, kijun;
        KikanCheck::Box box;
        QString message;
    };
    const QString blank = QStringLiteral("____/__/__");
    const Case cases[] = {
        {"", "2024/05/03", "2024/05/03", KikanCheck::From, "期間は入力必須です。"},
        {blank, "2024/05/03", "2024/05/03", KikanCheck::From, "開始日を正しく入力して下さい。"},
        {"2024/05/__", "2024/05/03", "2024/05/03", KikanCheck::From, "開始日を正しく入力して下さい。"},
        {"20240230", "2024/05/03", "2024/05/03", KikanCheck::From, "開始日を正しく入力して下さい。"},
        {"2024/05/03", "  ", "2024/05/03", KikanCheck::To, "期間は入力必須です。"},
        {"2024/05/03", "2024/02/30", "2024/05/03", KikanCheck::To, "終了日を正しく入力して下さい。"},
        {"2024/05/03", "2024/05/03", "", KikanCheck::Kijun, "基準日は入力必須です。"},
        {"2024/05/03", "2024/05/03", blank, KikanCheck::Kijun, "基準日を正しく入力して下さい。"},
        {"2024/05/03", "2024/05/02", "2024/05/03", KikanCheck::From, "期間を正しく入力して下さい。"},
        {"2024/05/03", "2024/05/03", "2023/01/01", KikanCheck::None, ""},
        {"2024/05/03", "2024/05/05", "2025/04/01", KikanCheck::None, ""},
        // Dates in every form a date box reads, compared as dates.
        {"2024/5/3", "20240505", "2024-04-01", KikanCheck::None, ""},
        {"2024/05/3_", "2024/05/03", "2024/05/03", KikanCheck::None, ""},  // the box showing 2024/05/3 typed
        {"2024/5/10", "2024/5/9", "2024/04/01", KikanCheck::From, "期間を正しく入力して下さい。"},
        {"20240503", "2024/5/2", "2024/04/01", KikanCheck::From, "期間を正しく入力して下さい。"},
    };
    for (const Case& c : cases) {
        const KikanCheck r = funKikanCheck(c.from, c.to, c.kijun);
        EXPECT_EQ(r.box, c.box) << c.from.toStdString() << " " << c.to.toStdString() << " " << c.kijun.toStdString();
        EXPECT_EQ(r.message, c.message);
    }
}

TEST(MeetConditions, DayOfTheMeet) {
    const QString s = QStringLiteral("2024/05/03"), e = QStringLiteral("2024/05/05");
    EXPECT_EQ(meetDayNumber(s, e, QDate(2024, 5, 3)), 1);
    EXPECT_EQ(meetDayNumber(s, e, QDate(2024, 5, 5)), 3);
    EXPECT_EQ(meetDayNumber(s, e, QDate(2024, 5, 2)), 0);
    EXPECT_EQ(meetDayNumber(s, e, QDate(2024, 5, 6)), 0);
    EXPECT_EQ(meetDayNumber("", e, QDate(2024, 5, 4)), 0);
    // A period stored in another form (an older meet's) is the same period.
    EXPECT_EQ(meetDayNumber("2024/5/3", "2024/5/5", QDate(2024, 5, 4)), 2);
    EXPECT_EQ(meetDayNumber("2024/5/3", "2024/5/5", QDate(2024, 5, 6)), 0);
}

// The texts go to the save as the boxes hold them: a box keeps a text to what its column
// holds (a name stored longer than the box lets one type is edited up to its length),
// and the save cuts nothing shorter.
TEST(MeetConditions, NamesAndRemarksAreWrittenAsTheBoxesHoldThem) {
    MeetConditionsValues v;
    v.name1 = QString(30, QChar(u'あ'));  // 60 bytes
    v.remarks = QString(120, QChar(u'い'));
    const QVariantMap c = v.columns();
    EXPECT_EQ(c.value("大会名1").toString(), QString(30, QChar(u'あ')));
    EXPECT_EQ(c.value("備考").toString(), QString(120, QChar(u'い')));
    EXPECT_FALSE(c.contains("選手エントリーチェック"));  // none chosen: left as stored
}

namespace {
class MeetConditionsDbTest : public SetupMeetTest {};
}  // namespace

TEST_F(MeetConditionsDbTest, EveryControlCountsAsAChange) {
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    const MeetConditionsValues stored = MeetConditionsValues::fromSettings(gs);
    EXPECT_FALSE(meetConditionsDiffer(stored, gs));
    MeetConditionsValues unfilled = stored;  // the boxes of a meet without dates
    unfilled.from = unfilled.to = unfilled.kijun = "____/__/__";
    EXPECT_FALSE(meetConditionsDiffer(unfilled, gs));
    exec("UPDATE 大会設定 SET 始期間 = '2024/05/03', 基準日 = ''");
    GameSetting startOnly;
    ASSERT_TRUE(funGetGameSetting(startOnly));
    MeetConditionsValues kijunFromStart = stored;
    kijunFromStart.from = kijunFromStart.kijun = "2024/05/03";
    EXPECT_FALSE(meetConditionsDiffer(kijunFromStart, startOnly));
    const std::function<void(MeetConditionsValues&)> edits[] = {
        [](MeetConditionsValues& v) { v.name1 += "x"; },
        [](MeetConditionsValues& v) { v.kijun = "2030/01/01"; },
        [](MeetConditionsValues& v) { v.remarks = "memo"; },
        [](MeetConditionsValues& v) { v.classes = !v.classes; },
        [](MeetConditionsValues& v) { v.entryCheck = v.entryCheck == 3 ? 4 : 3; },
        [](MeetConditionsValues& v) { v.shozoku = v.shozoku == "2" ? "3" : "2"; },
        [](MeetConditionsValues& v) { v.bNew = !v.bNew; },
    };
    for (const auto& edit : edits) {
        MeetConditionsValues v = stored;
        edit(v);
        EXPECT_TRUE(meetConditionsDiffer(v, gs));
    }
}

// The screen is compared with what it loaded: what another writer stored since is no
// change of the screen, and a save leaves it alone.
TEST_F(MeetConditionsDbTest, AnotherWritersStoreIsNoChangeOfTheScreen) {
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    const MeetConditionsValues shown = MeetConditionsValues::fromSettings(gs);
    exec("UPDATE 大会設定 SET 開催地 = '市民プール', 選手使用所属 = 3");
    EXPECT_FALSE(meetConditionsDiffer(shown, gs));
    EXPECT_TRUE(shown.changesFrom(gs).isEmpty());
    MeetConditionsValues named = shown;
    named.name1 = "春季大会";
    EXPECT_EQ(named.changesFrom(gs), (QVariantMap{{"大会名1", "春季大会"}}));
}

// The second venue is not on the screen: a stored one asks nothing on leaving, and a
// save empties it, as every save of the screen did.
TEST_F(MeetConditionsDbTest, AStoredSecondVenueIsEmptiedBySaveWithoutBeingAChange) {
    exec("UPDATE 大会設定 SET sKaijo = '旧会場'");
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    const MeetConditionsValues shown = MeetConditionsValues::fromSettings(gs);
    EXPECT_FALSE(meetConditionsDiffer(shown, gs));
    EXPECT_EQ(shown.changesFrom(gs), (QVariantMap{{"sKaijo", ""}}));
}

TEST_F(MeetConditionsDbTest, RemarkLineBreaksAreComparedAndStoredAsTheRowHasThem) {
    for (const QString lineBreak : {QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        const QString stored = QStringLiteral("一行目") + lineBreak + QStringLiteral("二行目");
        exec("UPDATE 大会設定 SET 備考 = ?", {stored});
        GameSetting gs;
        ASSERT_TRUE(funGetGameSetting(gs));
        MeetConditionsValues v = MeetConditionsValues::fromSettings(gs);
        EXPECT_EQ(v.remarks, stored);
        EXPECT_FALSE(meetConditionsDiffer(v, gs));
        EXPECT_TRUE(v.changesFrom(gs).isEmpty());
        v.remarks += lineBreak + "三行目";
        EXPECT_TRUE(meetConditionsDiffer(v, gs));
        EXPECT_EQ(v.changesFrom(gs).value("備考").toString(), stored + lineBreak + "三行目");
    }
}

TEST_F(MeetConditionsDbTest, ProgrammeWarningOnlyForAChangedPeriodWithEvents) {
    GameSetting gs;
    gs.始期間 = "2024/05/03";
    gs.終期間 = "2024/05/04";
    EXPECT_FALSE(funKikanProgCheck("2024/05/03", "2024/05/05", gs));
    exec("INSERT INTO プログラム (UID, 競技番号) VALUES (1, 1)");
    EXPECT_TRUE(funKikanProgCheck("2024/05/03", "2024/05/05", gs));
    EXPECT_FALSE(funKikanProgCheck("2024/05/03", "2024/05/04", gs));
    // A period stored in another form, padded as the settings row reads it, is compared as
    // dates: the same dates are no change, whatever form the screen gives them in.
    gs.始期間 = "2024/5/3  ";
    gs.終期間 = "20240504  ";
    EXPECT_FALSE(funKikanProgCheck("2024/5/3", "20240504", gs));
    EXPECT_FALSE(funKikanProgCheck("2024/05/03", "2024-05-04", gs));
    EXPECT_TRUE(funKikanProgCheck("2024/5/3", "2024/05/05", gs));
    EXPECT_TRUE(funKikanProgCheck("2024/05/02", "20240504", gs));
}
