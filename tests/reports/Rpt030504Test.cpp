// The results by event with laps on the recording target: rows a page by the event's
// distance and lap interval, lap lines under the rows, the information line below the
// laps, relay rows with their legs, relay rows of a meet without laps kept above the
// footer, and the page count equal to the pages drawn.
#include <gtest/gtest.h>

#include "EventResultMeet.h"
#include "reports/Rpt030504.h"

namespace {

class Rpt030504Test : public EventResultMeetTest {
protected:
    void SetUp() override {
        EventResultMeetTest::SetUp();
        meet.setting(QStringLiteral("タッチ板"), 1);  // 50 m between timed touches
        giLapPrint = 1;
    }
    qint32 draw(RecordingTarget& t, std::vector<qint32> uids, qint32 first = 1, qint32 last = 0) {
        return funRpt030504(t, first, last, selection(uids));
    }
    // n swimmers with rising times in event uid, eight a heat.
    void rows(int uid, int n, const QString& minutes = QStringLiteral(" 4:"), const QVariantMap& extra = {}) {
        for (int i = 1; i <= n; ++i) {
            swimmer(1000 * uid + i, QStringLiteral("選手%1").arg(i));
            result(uid, (i - 1) / 8 + 1, (i - 1) % 8 + 1, 1000 * uid + i,
                   minutes + QStringLiteral("%1.00").arg(i, 2, 10, QLatin1Char('0')), 0, extra);
        }
    }
    // A 400 m relay event uid of n teams with rising times, eight a heat, all with the
    // same four legs.
    void relayTeams(int uid, int n) {
        relayEvent(uid, 1, QStringLiteral(" 400m"));
        for (int i = 1; i <= 4; ++i) swimmer(100 + i, QStringLiteral("泳者%1").arg(i));
        for (int k = 1; k <= n; ++k) {
            team(500 + k, QStringLiteral("チーム%1").arg(k), {101, 102, 103, 104});
            result(uid, (k - 1) / 8 + 1, (k - 1) % 8 + 1, 500 + k,
                   QStringLiteral(" 4:%1.00").arg(k, 2, 10, QLatin1Char('0')), 0, {}, {101, 102, 103, 104});
        }
    }
    // The lap text of a 400 m swim: splits every 50 m.
    static QVariantMap laps400() {
        QString text;
        for (int slot = 1; slot <= 20; ++slot)
            text += slot % 2 == 0 ? QStringLiteral("   %1.00 ").arg(15 * slot) .right(9) : QString(9, u' ');
        return {{QStringLiteral("ラップ１"), text.left(180)}};
    }
};

}  // namespace

TEST_F(Rpt030504Test, FourHundredMetresPutTwentyFiveRowsAPageWithALapLineEach) {
    individualEvent(1, 1, QStringLiteral(" 400m"));
    rows(1, 26, QStringLiteral(" 4:"), laps400());
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1}), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);

    // Rows 9 mm apart from 54, the 6th after the first rule 1 mm lower.
    EXPECT_EQ(at(t, 1, 13, 54), QStringLiteral("  1"));
    EXPECT_EQ(at(t, 1, 13, 63), QStringLiteral("  2"));
    EXPECT_TRUE(lineAt(t, 1, 54 + 4 * 9 + 9 - 1));
    EXPECT_EQ(at(t, 1, 13, 54 + 5 * 9 + 1), QStringLiteral("  6"));
    EXPECT_EQ(column(t, 1, 13).size(), 25);
    EXPECT_EQ(at(t, 2, 13, 54), QStringLiteral(" 26"));
    // The time and its laps: seven splits on the line 5 mm below the row.
    EXPECT_EQ(at(t, 1, 157, 54), QStringLiteral(" 4:01.00"));
    EXPECT_TRUE(textItem(t, 1, 157, 54)->bold);
    int lapTexts = 0;
    for (const auto& x : t.texts())
        if (x.page == 1 && qAbs(x.y - 59) < 0.01 && x.x > 40) ++lapTexts;
    EXPECT_EQ(lapTexts, 7);
    // The header's lap captions: 50 to 350 over the individual columns.
    EXPECT_EQ(at(t, 1, 10 + 59, 47), QStringLiteral(" 50"));
    EXPECT_EQ(at(t, 1, 10 + 59 + 6 * 16, 47), QStringLiteral(" 350"));
    EXPECT_TRUE(lineAt(t, 1, 52));
    EXPECT_TRUE(lineAt(t, 1, 287));
}

TEST_F(Rpt030504Test, FifteenHundredMetresTakeFifteenRowsOrElevenWithTheInformationLine) {
    individualEvent(1, 1, QStringLiteral("1500m"));
    rows(1, 16, QStringLiteral("16:"), {{QStringLiteral("資格級"), QStringLiteral("A級")},
                                        {QStringLiteral("中間記録"), QStringLiteral(" 8:30.0#")}});
    {
        RecordingTarget t(true);
        EXPECT_EQ(draw(t, {1}), 2);
        EXPECT_EQ(column(t, 1, 13).size(), 15);
        EXPECT_EQ(at(t, 1, 13, 68), QStringLiteral("  2"));  // 14 mm apart
        EXPECT_EQ(at(t, 1, 130, 54), QStringLiteral(" 8:30.00"));
        EXPECT_TRUE(textItem(t, 1, 130, 54)->bold);
        EXPECT_EQ(at(t, 1, 130, 41), QStringLiteral("  800m   "));
    }
    giInfoEvent = 3;
    {
        RecordingTarget t(true);
        EXPECT_EQ(draw(t, {1}), 2);
        EXPECT_EQ(column(t, 1, 13).size(), 11);
        EXPECT_EQ(at(t, 1, 13, 73), QStringLiteral("  2"));  // 19 mm apart
        // The grade in the mark column; the information line below the two lap lines.
        EXPECT_EQ(at(t, 1, 176, 54), QStringLiteral("A級"));
        EXPECT_EQ(at(t, 1, 40, 54 + 4 + 5 * 2), QStringLiteral("A級"));
    }
}

TEST_F(Rpt030504Test, StatusesShowTheirReasonsAndOpenRowsTheirTimes) {
    individualEvent(1, 1, QStringLiteral(" 100m"));
    swimmer(101, QStringLiteral("選手1"));
    swimmer(102, QStringLiteral("選手2"));
    swimmer(103, QStringLiteral("選手3"));
    swimmer(104, QStringLiteral("選手4"));
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"), 0, {{QStringLiteral("リアクション"), QStringLiteral("0.65")}});
    result(1, 1, 2, 102, QStringLiteral(" 1:01.00"), 2);
    result(1, 1, 3, 103, QStringLiteral("   59.00"), 4);
    result(1, 1, 4, 104, QStringLiteral(" 1:02.00"), 4, {{QStringLiteral("事由表示"), 9}});
    giReactEvent = 1;
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1}), 1);
    EXPECT_EQ(column(t, 1, 13), (QStringList{"  1"}));
    EXPECT_EQ(at(t, 1, 188, 54), QStringLiteral("( 0.65)"));
    // Rows: 1:00.00 (placed), then the disqualified, then the open ones.
    EXPECT_EQ(at(t, 1, 182, 63), QStringLiteral("失格"));
    EXPECT_TRUE(at(t, 1, 157, 63).isNull());
    EXPECT_EQ(at(t, 1, 11, 72), QStringLiteral("OPEN"));
    EXPECT_EQ(at(t, 1, 157, 72), QStringLiteral("   59.00"));
    EXPECT_EQ(at(t, 1, 11, 81), QStringLiteral("OPEN"));
    EXPECT_EQ(at(t, 1, 182, 81), QStringLiteral("棄権"));
    EXPECT_TRUE(at(t, 1, 157, 81).isNull());
}

TEST_F(Rpt030504Test, RelayRowsCarryTheirLegsTenAPage) {
    relayTeams(3, 11);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {3}), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);
    EXPECT_EQ(column(t, 1, 13).size(), 10);
    EXPECT_EQ(at(t, 1, 13, 54 + 23), QStringLiteral("  2"));  // 23 mm apart
    EXPECT_EQ(at(t, 1, 80, 54), QStringLiteral("(ﾀﾂﾐ"));
    EXPECT_EQ(at(t, 1, 108, 54), QStringLiteral(")"));
    EXPECT_EQ(at(t, 1, 113, 54), QStringLiteral("高校"));
    EXPECT_EQ(at(t, 1, 40, 54 + 5), QStringLiteral("泳者1"));  // the first leg's line
    EXPECT_EQ(at(t, 1, 80, 41), QStringLiteral("(ヨミガナ      )"));
    EXPECT_TRUE(lineAt(t, 1, 290));
    EXPECT_EQ(at(t, 2, 13, 54), QStringLiteral(" 11"));
    // Two lap captions per leg: 50 and 100 from the relay's first column.
    EXPECT_EQ(at(t, 1, 10 + 128, 47), QStringLiteral(" 50"));
    EXPECT_EQ(at(t, 1, 10 + 144, 47), QStringLiteral(" 100"));
}

TEST_F(Rpt030504Test, RelayRowsOfAMeetWithoutLapsStayAboveTheFooter) {
    meet.setting(QStringLiteral("ラップ"), 3);
    relayTeams(3, 12);
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {3}), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);
    EXPECT_EQ(column(t, 1, 13).size(), 10);
    EXPECT_TRUE(lineAt(t, 1, 45));  // no lap captions: the head closes at 40 + 5
    // The swimmer lines 4 mm apart, above the next row.
    EXPECT_EQ(column(t, 1, 40).mid(0, 5),
              (QStringList{"泳者1", "泳者2", "泳者3", "泳者4", "泳者1"}));
    EXPECT_EQ(at(t, 1, 40, 54 + 17), QStringLiteral("泳者4"));
    for (const auto& x : t.texts())
        if (x.page == 1 && x.y > 200 && x.text != QStringLiteral("KAVRO Miora") && x.x != 10) EXPECT_LT(x.y, 290);

    // With the information line under the swimmer lines a row takes 4 mm more: nine a page.
    giInfoEvent = 3;
    RecordingTarget withInfo(true);
    EXPECT_EQ(draw(withInfo, {3}), 2);
    EXPECT_EQ(column(withInfo, 1, 13).size(), 9);
    EXPECT_EQ(at(withInfo, 1, 13, 80), QStringLiteral("  2"));
    for (const auto& x : withInfo.texts())
        if (x.page == 1 && x.y > 200 && x.text != QStringLiteral("KAVRO Miora") && x.x != 10) EXPECT_LT(x.y, 287);
}

TEST_F(Rpt030504Test, ThePageCountEqualsThePagesDrawnOverSeveralEvents) {
    individualEvent(1, 1, QStringLiteral(" 400m"));
    individualEvent(2, 1, QStringLiteral("1500m"));
    relayEvent(3, 1, QStringLiteral(" 400m"));
    rows(1, 30, QStringLiteral(" 4:"), laps400());
    rows(2, 20, QStringLiteral("16:"));
    giInfoEvent = 1;
    RecordingTarget counter(true);
    giCountOnly = -1;
    qint32 first = 1;
    qint32 last = 0;
    const qint32 counted = funRpt030504(counter, first, last, selection({1, 2, 3}));
    giCountOnly = 0;
    EXPECT_EQ(counted, 2 + 2 + 1);
    EXPECT_TRUE(counter.texts().empty());
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1, 2, 3}), counted);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), counted);
    EXPECT_EQ(at(t, 5, 185, 5), QStringLiteral("Page    5"));
}

// With reactions asked for, a relay's leg lines show the first swimmer's reaction and
// the take-overs of the legs after it.
TEST_F(Rpt030504Test, RelayLegLinesShowTheTakeOverReactions) {
    relayEvent(3, 1, QStringLiteral(" 400m"));
    for (int i = 1; i <= 4; ++i) swimmer(100 + i, QStringLiteral("泳者%1").arg(i));
    team(501, QStringLiteral("チーム1"), {101, 102, 103, 104});
    result(3, 1, 4, 501, QStringLiteral(" 4:00.00"), 0,
           {{QStringLiteral("リアクション"), QStringLiteral("0.65")}, {QStringLiteral("引継ぎ１"), QStringLiteral("0.21")},
            {QStringLiteral("引継ぎ２"), QStringLiteral("0.32")}, {QStringLiteral("引継ぎ３"), QStringLiteral("0.44")}},
           {101, 102, 103, 104});
    giReactEvent = 1;
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {3}), 1);
    std::vector<std::pair<double, QString>> found;
    for (const auto& text : t.texts())
        if (text.page == 1 && qAbs(text.x - 192) < 0.01) found.emplace_back(text.y, text.text);
    std::sort(found.begin(), found.end());
    QStringList reactions;
    for (const auto& f : found) reactions << f.second.mid(1, f.second.size() - 2).trimmed();
    EXPECT_EQ(reactions, (QStringList{"0.65", "0.21", "0.32", "0.44"}));
}
