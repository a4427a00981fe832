// Pages that read: a meet with the longest names the masters hold (and a surname the
// CP932 code cannot hold), a 1500 m with every lap and the information line, printed as
// results by heat, results by event with laps, start list and para start list. No text
// is printed over another; the information line is counted in its row's height; the lap
// captions stand in thin light-blue boxes on both result reports.
//
// With MIORA_SCREENSHOT_DIR naming a folder, PdfFilesToLookAt writes the pages there.
#include <gtest/gtest.h>

#include <QDir>

#include "Overprint.h"
#include "StartListMeet.h"
#include "common/TimeText.h"
#include "platform/print/PdfTarget.h"
#include "report/ReportDispatch.h"
#include "reports/Rpt030200.h"
#include "reports/Rpt030502.h"
#include "reports/Rpt030504.h"
#include "reports/RptPara.h"

namespace {

// Names as long as their columns are: 30 full-width characters of 氏名, 16 of an
// affiliation, 30 half-width ones of a reading; and names with characters CP932 lacks.
const QString kLongName = QStringLiteral("勅使河原左衛門三郎太郎兵衛ファンデルヴァールト・ヴィルヘルミナ").left(30);
const QString kLongKana = QStringLiteral("ﾃｼｶﾞﾜﾗｻｴﾓﾝｻﾌﾞﾛｳﾀﾛｳﾋﾞｮｳｴﾌｧﾝﾃﾞﾙｳﾞｧｰﾙﾄ").left(30);
const QString kLongClub = QStringLiteral("東京都立大島海洋国際高等学校水泳部").left(16);
const QString kKichiName = QStringLiteral("\U00020BB7田　蒼真");
const QString kEmojiName = QStringLiteral("海野　\U0001F30Aなみ");

QString stored(qint32 hundredths) { return funTimeFormat(hundredths).right(8); }

class PagesReadTest : public StartListMeetTest {
public:
    void SetUp() override {
        StartListMeetTest::SetUp();
        set("タッチ板", 3);
        set("ラップ", 2);
        set("使用水路タイム決勝", 8);
        giInfoKumi = 3;
        giInfoEvent = 3;
    }

    void swimmer(qint32 number, const QString& name, const QString& kana, const QString& club) {
        gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属名称１, 所属名称１カナ,"
                                       " 学校, 学年, 生年月日, 加盟団体番号) VALUES (?, 1, ?, ?, 1, ?, ?, '高校', 3, '2006/05/01', 13)"),
                        {number, name, kana, club, kLongKana.left(16)});
    }

    // A 1500 m freestyle timed final of one heat of eight with every 50 m lap, grades,
    // record marks and standards; lane 1 the longest names.
    void distanceEvent() {
        gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別, クラス番号, 予決)"
                                       " VALUES (1, 1, 1, 1, '自由形', '1500m', 1, 0, 'タイム決勝')"));
        const QString names[] = {kLongName, kKichiName, kEmojiName, QStringLiteral("長谷川　健太郎")};
        for (int lane = 1; lane <= 8; ++lane) {
            const qint32 number = 100 + lane;
            swimmer(number, names[(lane - 1) % 4], kLongKana, kLongClub);
            const qint32 time = 15 * 6000 + 300 * lane + 37;
            QString laps(540, u' ');
            for (int m = 50; m <= 1500; m += 50) laps.replace((m / 25 - 1) * 9, 9, stored(time * m / 1500) + u' ');
            insertRecordRow({{"UID", 1}, {"組", 1}, {"水路", lane}, {"選手番号", number}, {"事由入力ステータス", 0},
                             {"ゴール", stored(time)}, {"中間記録", stored(time * 8 / 15)},
                             {"エントリータイム", stored(time - 200) + u' '},
                             {"新記録印刷マーク", lane <= 2 ? QStringLiteral("大会新    日本新") : QString()},
                             {"資格級", QStringLiteral("1級")}, {"標準１", QStringLiteral("標準１    Q1")},
                             {"ラップ１", laps.mid(0, 180)}, {"ラップ２", laps.mid(180, 180)},
                             {"ラップ３", laps.mid(360, 180)}});
        }
    }

    qint32 resultsByHeat(ReportTarget& t) {
        qint32 first = 1, last = 0;
        std::vector<qint32> uids{1};
        return funRpt030502(t, first, last, 0, &uids);
    }
    qint32 resultsByEvent(ReportTarget& t) {
        giLapPrint = 1;
        qint32 first = 1, last = 0;
        return funRpt030504(t, first, last, std::vector<qint32>{1});
    }
    qint32 startList(ReportTarget& t) {
        gsSeedUIDList = QStringLiteral("1");
        qint32 first = 1, last = 0;
        return funRpt030200(t, first, last, DispatchView::Print);
    }
    qint32 paraStartList(ReportTarget& t) {
        gsSeedUIDList = QStringLiteral("1");
        qint32 first = 1, last = 0;
        return funRptParaStart(t, first, last, DispatchView::Print);
    }

    static QStringList overprintedPages(const RecordingTarget& t, int pages) {
        QStringList all;
        for (int p = 1; p <= pages; ++p)
            for (const QString& pair : overprinted(t, p)) all << QStringLiteral("page %1: %2").arg(p).arg(pair);
        return all;
    }
};

}  // namespace

TEST_F(PagesReadTest, NothingIsPrintedOverAnythingElse) {
    distanceEvent();
    using Report = qint32 (PagesReadTest::*)(ReportTarget&);
    const std::pair<const char*, Report> reports[] = {{"results by heat", &PagesReadTest::resultsByHeat},
                                                      {"results by event", &PagesReadTest::resultsByEvent},
                                                      {"start list", &PagesReadTest::startList},
                                                      {"para start list", &PagesReadTest::paraStartList}};
    for (const auto& [name, report] : reports) {
        SCOPED_TRACE(name);
        RecordingTarget t(true);
        const qint32 pages = (this->*report)(t);
        ASSERT_GT(pages, 0);
        const QStringList over = overprintedPages(t, pages);
        EXPECT_TRUE(over.isEmpty()) << over.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(PagesReadTest, ResultsByHeatCountTheInformationLineInTheRowHeight) {
    distanceEvent();
    RecordingTarget t(true);
    ASSERT_GT(resultsByHeat(t), 0);
    // Each lane's information line ends above the next lane's row.
    std::vector<double> lanes, infos;
    for (const auto& x : t.texts()) {
        if (x.page != 1) continue;
        if (qAbs(x.x - 13) < 0.01) lanes.push_back(x.y);
        if (x.text.startsWith(QStringLiteral("1級,"))) infos.push_back(x.y + x.fontSize * 25.4 / 72);
    }
    ASSERT_GE(lanes.size(), 2u);
    ASSERT_GE(infos.size(), 1u);
    for (size_t i = 0; i + 1 < lanes.size() && i < infos.size(); ++i)
        EXPECT_LE(infos[i], lanes[i + 1] + 0.01) << "lane " << i + 1;
    // The counting pass lays the pages out as the drawing pass does.
    CountingTarget counting;
    giCountOnly = -1;
    const qint32 counted = resultsByHeat(counting);
    giCountOnly = 0;
    EXPECT_EQ(counted, resultsByHeat(t));
}

TEST_F(PagesReadTest, LapCaptionsStandInThinLightBlueBoxesOnBothResultReports) {
    distanceEvent();
    using Report = qint32 (PagesReadTest::*)(ReportTarget&);
    for (Report report : {Report(&PagesReadTest::resultsByHeat), Report(&PagesReadTest::resultsByEvent)}) {
        RecordingTarget t(true);
        ASSERT_GT((this->*report)(t), 0);
        int captionLines = 0;
        for (const auto& l : t.lines()) {
            if (l.page != 1 || l.y1 < 40 || l.y1 > 47 || (qAbs(l.x2 - l.x1) > 10.01)) continue;
            ++captionLines;
            EXPECT_EQ(l.color, qRgb(0, 235, 255));
            EXPECT_EQ(l.drawWidth, 1);
        }
        EXPECT_GE(captionLines, 4);  // a box of four sides at least
    }
}

TEST_F(PagesReadTest, PdfFilesToLookAt) {
    const QString dir = qEnvironmentVariable("MIORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MIORA_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    distanceEvent();
    {
        PdfTarget pdf(dir + QStringLiteral("/results_by_heat_1500m.pdf"));
        EXPECT_GT(resultsByHeat(pdf), 0);
        EXPECT_TRUE(pdf.endDoc());
    }
    {
        PdfTarget pdf(dir + QStringLiteral("/results_by_event_laps.pdf"));
        EXPECT_GT(resultsByEvent(pdf), 0);
        EXPECT_TRUE(pdf.endDoc());
    }
    {
        PdfTarget pdf(dir + QStringLiteral("/start_list_longest_names.pdf"));
        EXPECT_GT(startList(pdf), 0);
        EXPECT_TRUE(pdf.endDoc());
    }
    {
        PdfTarget pdf(dir + QStringLiteral("/para_start_list.pdf"));
        EXPECT_GT(paraStartList(pdf), 0);
        EXPECT_TRUE(pdf.endDoc());
    }
}
