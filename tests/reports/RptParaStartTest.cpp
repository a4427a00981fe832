// The para-swimming start list: a page per heat, lane blocks, class groups, and its
// place in the dispatch when the para-swimming layout is on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "StartListMeet.h"
#include "platform/print/RecordingTarget.h"
#include "report/ReportDispatch.h"
#include "reports/RptParaStart.h"
#include "reports/StartListReports.h"

namespace {

class RptParaStartTest : public StartListMeetTest {
protected:
    void classedHeats() {
        addEvent(1, 3, QStringLiteral("自由形"), QStringLiteral("予選"), 2);
        for (int n = 101; n <= 107; ++n) addSwimmer(n, QStringLiteral("選手%1").arg(n), QStringLiteral("ｾﾝｼｭ"));
        const auto row = [](qint32 heat, int lane, qint32 number, int classNo, int status = 0) {
            gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, クラス番号, 事由入力ステータス, "
                                           "棄権印刷マーク) VALUES (1, ?, ?, ?, ?, ?, ?)"),
                            {heat, lane, number, classNo, status, status ? QVariant(QStringLiteral("棄権")) : QVariant()});
        };
        row(1, 2, 101, 5);
        row(1, 3, 102, 5);
        row(1, 4, 103, 6, 1);
        row(1, 5, 104, 5);
        row(2, 1, 105, 5);
        row(2, 5, 106, 6);
        row(1, 50, 107, 5);  // an alternate: never printed
        gsSeedUIDList = QStringLiteral("1");
    }
};

}  // namespace

TEST_F(RptParaStartTest, ClassGroupsAreNumberedOverTheHeatsOfAnEvent) {
    classedHeats();
    RecordingTarget t(true);
    qint32 first = 1;
    qint32 last = 0;
    EXPECT_EQ(funRptParaStart(t, first, last, DispatchView::Print), 2);
    EXPECT_EQ(last, 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);

    const QString rule(88, QLatin1Char('-'));
    EXPECT_EQ(at(t, 1, 170, 41), QStringLiteral(" 　　記　録"));
    EXPECT_EQ(at(t, 1, 28, 58), QStringLiteral(" 1"));
    EXPECT_TRUE(at(t, 1, 55, 58).isNull());
    EXPECT_EQ(at(t, 1, 14, 78), QStringLiteral(" 1組"));
    EXPECT_EQ(at(t, 1, 55, 78), QStringLiteral("  101"));
    EXPECT_EQ(at(t, 1, 150, 78), QStringLiteral("（    ）"));
    EXPECT_EQ(at(t, 1, 170, 78), QStringLiteral("　　：　　．　　"));
    EXPECT_TRUE(at(t, 1, 14, 98).isNull());
    EXPECT_EQ(at(t, 1, 14, 118), QStringLiteral(" 2組"));
    EXPECT_EQ(at(t, 1, 13, 111), rule);
    EXPECT_EQ(at(t, 1, 170, 118), QStringLiteral("　　　棄権"));
    EXPECT_EQ(at(t, 1, 14, 138), QStringLiteral(" 1組"));
    EXPECT_EQ(at(t, 1, 13, 131), rule);
    EXPECT_TRUE(t.findText(QStringLiteral("  107")) == nullptr);

    // Heat 2: lane 1 goes on with class 5, no label; lane 5's class 6 opens group 3, as
    // the class-6 entrant of heat 1 stood in another heat.
    EXPECT_EQ(at(t, 2, 185, 5), QStringLiteral("Page    2"));
    EXPECT_TRUE(at(t, 2, 14, 58).isNull());
    EXPECT_EQ(at(t, 2, 14, 138), QStringLiteral(" 3組"));

    // The preview of heat 2 alone numbers its groups from 1.
    RecordingTarget page(false);
    first = 2;
    last = 2;
    EXPECT_EQ(funRptParaStart(page, first, last, DispatchView::Preview), 2);
    EXPECT_EQ(at(page, 1, 14, 58), QStringLiteral(" 1組"));
    EXPECT_EQ(at(page, 1, 14, 138), QStringLiteral(" 2組"));
}

TEST_F(RptParaStartTest, RelayBlocksAndTheDispatch) {
    addEvent(2, 8, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addSwimmer(101, QStringLiteral("泳者一"), QStringLiteral("ｲﾁ"));
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    addRow(2, 1, 2, 501, " 4:00.00", {}, 0, {}, {101, 0, 999, 0});
    gsSeedUIDList = QStringLiteral("2");

    // With [Paralympics] Mode and Use on, the dispatch gives the start list's ID to it.
    registerStartListReports();
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("ReviVor5.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\r\n[Paralympics]\r\nMode=YES\r\nUse=YES\r\n");
    ini.close();
    RecordingTarget t(true);
    qint32 pages = 0;
    qint32 first = 1;
    qint32 last = 1;
    pages = funPrintControl(t, first, last);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(at(t, 1, 26, 80), QStringLiteral(" 2"));
    EXPECT_EQ(at(t, 1, 52, 80), QStringLiteral("辰巳ＳＣ        "));
    EXPECT_EQ(at(t, 1, 55, 90), QStringLiteral("(No.  501)"));
    EXPECT_EQ(at(t, 1, 88, 80), QStringLiteral("  101"));
    EXPECT_EQ(at(t, 1, 99, 80), QStringLiteral("泳者一          "));
    EXPECT_TRUE(at(t, 1, 88, 85).isNull());
    EXPECT_EQ(at(t, 1, 88, 90), QStringLiteral("  999"));  // no such swimmer: the number alone
    EXPECT_TRUE(at(t, 1, 99, 90).isNull());
    EXPECT_EQ(at(t, 1, 172, 80), QStringLiteral(" 　：   ． "));
}
