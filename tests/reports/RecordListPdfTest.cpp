// The three record lists on a meet of long names, relays, three marks on a row, classes
// and pages enough for the page breaks: nothing printed over anything else on any page,
// and the lists printed into PDF files to look at (with MIORA_SCREENSHOT_DIR naming a
// folder).
#include <gtest/gtest.h>

#include "Overprint.h"
#include "RecordListMeet.h"
#include "common/WorkDatabase.h"
#include "exchange/achievers/AchieverStaging.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "platform/print/PdfTarget.h"
#include "reports/Rpt030503.h"
#include "reports/Rpt040100.h"
#include "reports/Rpt050100.h"

namespace {

// Fills a meet with long names, relays, rows of three marks and enough results for several pages,
// then runs three reports over it. newRecords(), ranking() and achievers() each set the globals or
// work tables their report reads and return its page count, so one data set serves both kinds of
// test. On a recording target the pages are searched for texts that overlap; the derived fixture
// prints the same lists into PDF files, and only if a folder is named in the environment.
class RecordListPages : public RecordListTest {
protected:
    void SetUp() override {
        RecordListTest::SetUp();
        meet.setting(QStringLiteral("大会名2"), QStringLiteral("兼 県選手権水泳競技大会"));
        meet.setting(QStringLiteral("開催地"), QStringLiteral("東京辰巳国際水泳場"));
        meet.setting(QStringLiteral("sKaijo"), QStringLiteral("メインプール"));
        meet.setting(QStringLiteral("クラス分け"), true);
        meet.addClass({.number = 1, .name = QStringLiteral("一般・マスターズ混合の部")});
        // Full-width and half-width names of very different lengths; the last one is there to
        // strain the name column. The running number added below keeps every swimmer distinct.
        const QStringList names = {"長谷川　美奈子", "山田　太郎", "佐々木　健太郎", "O'Brien Michael",
                                   "勅使河原　アレクサンドラ・エリザベス"};
        Transaction tx(gwsMain);
        for (int n = 1; n <= 120; ++n)
            swimmer(1000 + n, names[n % names.size()] + QString::number(n), 1 + n % 2,
                    {{"所属名称１", n % 3 ? "東京ドルフィンスイミングクラブ" : "辰巳ＳＣ"}, {"学年", n % 6 + 1}});
        for (int t = 1; t <= 10; ++t)
            team(500 + t, QStringLiteral("東京ドルフィンスイミングＡ%1").arg(t), {1001 + t, 1002 + t, 1003 + t, 1004 + t});
        // Every fourth event is a relay, which gives 9 individual events of 30 results and 3
        // relays of 8. Three in four results of each group of four have a grade, 216 in all, so
        // the ranking needs more than three pages of 60 lines.
        for (int e = 1; e <= 12; ++e) {
            const bool relay = e % 4 == 0;
            meet.addEvent({.uid = e, .eventNumber = e, .sex = 1 + e % 2,
                           .stroke = relay ? QStringLiteral("メドレーリレー") : QStringLiteral("個人メドレー"),
                           .distance = relay ? QStringLiteral(" 400m") : QStringLiteral(" 200m"),
                           .round = e % 3 ? QStringLiteral("タイム決勝") : QStringLiteral("決勝"), .classNo = 1});
            for (int i = 0; i < (relay ? 8 : 30); ++i) {
                // Each event starts 7 swimmers further on, so the events do not all list the same
                // people: event 1 begins with 1008, event 2 with 1015.
                const int number = relay ? 501 + i : 1001 + (e * 7 + i) % 120;
                // Grades run from 12 down to 2 and are padded to two characters as the program
                // stores them: i = 3 gives " 9級". Every fourth result has four spaces, meaning no
                // grade. Rows with i divisible by 5 carry three marks of 10 bytes each, the widest
                // case; of the others, those divisible by 3 have one mark and the rest none.
                QVariantMap extra{{"資格級", i % 4 ? QStringLiteral("%1級").arg(12 - i % 11, 2) : QStringLiteral("    ")},
                                  {"中間記録", QStringLiteral(" 1:0%1.%2").arg(i % 10).arg(10 + i)},
                                  {"新記録印刷マーク", i % 5 == 0 ? "大会新    ジュニア新日本新    " : i % 3 ? "" : "大会新"},
                                  {"中間新記録マーク", i % 7 == 0 ? "県新" : ""}};
                // Eight lanes to a heat: i = 29 is heat 4, lane 6. The hundredths are filled with
                // zeros, so i = 13 gives " 2:23.03".
                result(e, i / 8 + 1, i % 8 + 1, number, QStringLiteral(" 2:%1.%2").arg(10 + i).arg(i % 10, 2, 10, QLatin1Char('0')),
                       0, extra, relay ? QList<int>{1001 + i, 1002 + i, 1003 + i, 1004 + i} : QList<int>{});
            }
        }
        tx.Commit();
    }
    void TearDown() override {
        // Only achievers() opens the work database, so it may be closed here. GoogleTest also
        // calls TearDown after a skipped SetUp, when nothing was opened.
        if (gdbTemp.isOpen()) gdbTemp.Close();
        RecordListTest::TearDown();
    }

public:
    // Public because a test takes pointers to these methods through RecordListPages; its body is a
    // derived class, which may not do that with protected members.
    qint32 newRecords(ReportTarget& t) {
        qint32 first = 1, last = 0;
        return funRpt030503(t, first, last, std::vector<qint32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    }
    qint32 ranking(ReportTarget& t) {
        giQRankGrade = 0;
        giQRankSort = 2;
        qint32 first = 1, last = 0;
        return funRpt050100(t, first, last);
    }
    qint32 achievers(ReportTarget& t) {
        // The work database has to be open and its staging table new before the rows are written,
        // and the report reads them from there.
        openWorkDatabase();
        recreateWorkTable(kStagingTable);
        meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 201}, {"記録名称番号", 2}, {"性別", 1}, {"種目", "個人メドレー"},
                                               {"距離", " 200m"}, {"記録", " 2:20.00"}});
        std::vector<StagedRow> rows;
        // The 70 swimmers and 10 teams include rows without a time, at every ninth swimmer, so
        // that the list is also laid out with gaps.
        for (int n = 1; n <= 70; ++n)
            rows.push_back({swimmerKey(1000 + n), {QString::number(1 + n % 2), "4", "5", " 1"},
                            n % 9 == 0 ? QString() : QStringLiteral(" 2:%1.00").arg(10 + n % 40), n % 11 == 0});
        for (int t = 1; t <= 10; ++t)
            rows.push_back({teamKey(500 + t), {"1", "5", "7", " 1"}, QStringLiteral(" 4:3%1.00").arg(t % 10), t == 3});
        writeStagedRows(rows);
        giStdGroup = 200;
        giStdLimit = 0;
        gsStdName = QStringLiteral("県標準記録");
        gsStdPrecision = QStringLiteral("判定対象   1/100秒まで");
        giStdTop = 8;
        qint32 first = 1, last = 0;
        return funRpt040100(t, first, last);
    }
};

class RecordListPdf : public RecordListPages {
protected:
    void SetUp() override {
        dir = qEnvironmentVariable("MIORA_SCREENSHOT_DIR");
        // The skip leaves SetUp at once, before the large meet is built for nothing.
        if (dir.isEmpty()) GTEST_SKIP() << "MIORA_SCREENSHOT_DIR not set";
        QDir().mkpath(dir);
        RecordListPages::SetUp();
    }
    QString dir;
};

}  // namespace

TEST_F(RecordListPages, NothingIsPrintedOverAnythingElse) {
    using Report = qint32 (RecordListPages::*)(ReportTarget&);
    const std::pair<const char*, Report> reports[] = {{"new records", &RecordListPages::newRecords},
                                                      {"qualifying-grade ranking", &RecordListPages::ranking},
                                                      {"standard-record achievers", &RecordListPages::achievers}};
    for (const auto& [name, report] : reports) {
        SCOPED_TRACE(name);
        // A new target for each report, so that page numbers start at 1 again and no texts of the
        // previous list are compared.
        RecordingTarget t(true);
        const qint32 pages = (this->*report)(t);
        // Two pages at least, so that a page break is covered. It also catches a report that
        // returns 0 or -1, for which the loop below would check no page and pass.
        ASSERT_GE(pages, 2);
        QStringList over;
        for (int p = 1; p <= pages; ++p)
            for (const QString& pair : overprinted(t, p)) over << QStringLiteral("page %1: %2").arg(p).arg(pair);
        // Overlaps of all pages are gathered first, so one failing run names every colliding pair
        // with its page.
        EXPECT_TRUE(over.isEmpty()) << over.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(RecordListPdf, NewRecordsList) {
    PdfTarget pdf(dir + QStringLiteral("/Rpt030503.pdf"));
    // EXPECT lets the test go on to endDoc(), so a list that is too short still leaves a finished
    // PDF to look at.
    EXPECT_GE(newRecords(pdf), 2);
    EXPECT_TRUE(pdf.endDoc());
}

TEST_F(RecordListPdf, QualifyingGradeRanking) {
    PdfTarget pdf(dir + QStringLiteral("/Rpt050100.pdf"));
    EXPECT_GE(ranking(pdf), 2);
    EXPECT_TRUE(pdf.endDoc());
}

TEST_F(RecordListPdf, AchieversList) {
    PdfTarget pdf(dir + QStringLiteral("/Rpt040100.pdf"));
    EXPECT_GE(achievers(pdf), 2);
    EXPECT_TRUE(pdf.endDoc());
}
