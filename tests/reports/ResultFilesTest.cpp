// The result text files: results by heat and results by event, each compared byte for
// byte with a file written out here from the layout; places, lanes per round, file-name
// counters, the message when they run out and a folder that cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>
#include <unistd.h>

#include "StartListMeet.h"
#include "platform/text/Cp932.h"
#include "report/KyogiTestSupport.h"
#include "report/ReportQueries.h"
#include "reports/ResultFiles.h"
#include "reports/ResultPlaces.h"

namespace {

using Laps = std::map<int, QString>;  // slot (1-60) -> its 9 characters

// A test adds events, swimmers and result rows, turns the chosen event numbers into a query with
// selection(), and lets a writer create files in the folder out. It then builds the expected
// lines, encodes them with expected() and compares whole files, so one blank or comma too many
// fails. The swimmers and lane counts of SetUp are shared, which is why the expected lines keep
// repeating the same names.
class ResultFilesTest : public StartListMeetTest {
protected:
    void SetUp() override {
        StartListMeetTest::SetUp();
        set("大会名1", QStringLiteral("春季大会"));
        set("開催地", QStringLiteral("東京"));
        set("使用水路予選", 8);
        set("使用水路決勝", 10);
        // Writers get a folder of their own, so files() lists nothing but what a writer or touch()
        // put there.
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        addSwimmer(101, QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞ"));
        addSwimmer(102, QStringLiteral("佐藤次郎"), QStringLiteral("ｻﾄｳ"), QStringLiteral("中学"), 3);
        // Swimmers 103 to 110 differ in number and name alone, so other.arg(n) can build their
        // part of an expected line.
        for (int n = 103; n <= 110; ++n) addSwimmer(n, QStringLiteral("選手%1").arg(n), QStringLiteral("ｾﾝｼｭ"));
    }

    // A row of 記録マスター; status 0 and display 0 unless the columns say otherwise.
    void addResult(qint32 uid, int heat, int lane, qint32 number, QVariantMap columns = {}, const Laps& laps = {}) {
        // The columns arrive as a copy, so the keys can be added here without changing the
        // caller's map.
        columns.insert(QStringLiteral("UID"), uid);
        columns.insert(QStringLiteral("組"), heat);
        columns.insert(QStringLiteral("水路"), lane);
        columns.insert(QStringLiteral("選手番号"), number);
        // Filled in just when absent, so a test can still store its own status and display codes.
        if (!columns.contains(QStringLiteral("事由入力ステータス"))) columns.insert(QStringLiteral("事由入力ステータス"), 0);
        if (!columns.contains(QStringLiteral("事由表示"))) columns.insert(QStringLiteral("事由表示"), 0);
        if (!laps.empty()) {
            const QString text = lapSlots(laps, false);
            // 60 slots of 9 characters make 540, stored as three columns of 20 slots each. A lap
            // text that is not exactly 9 long would shift the slots after it.
            columns.insert(QStringLiteral("ラップ１"), text.mid(0, 180));
            columns.insert(QStringLiteral("ラップ２"), text.mid(180, 180));
            columns.insert(QStringLiteral("ラップ３"), text.mid(360, 180));
        }
        insertRecordRow(columns);
    }
    // The 60 slots of 9 characters, joined (stored form) or each followed by a comma
    // (file form).
    static QString lapSlots(const Laps& laps, bool fields) {
        QString text;
        for (int i = 1; i <= 60; ++i) {
            const auto it = laps.find(i);
            // A slot without a lap becomes 9 blanks and not an empty text, in the stored form to
            // hold the positions and in the file because blank slots are written as they are.
            text += it == laps.end() ? QString(9, u' ') : it->second;
            if (fields) text += u',';
        }
        return text;
    }
    static QString lapFields(const Laps& laps = {}) { return lapSlots(laps, true); }

    // Produces the query both writers take: funRptSelectSQL fills sql from the list of chosen
    // events.
    QString selection(std::vector<int> uids) {
        SelectedEventsList list;
        list.selected = std::move(uids);
        QString sql;
        funRptSelectSQL(sql, &list);
        return sql;
    }
    QByteArray file(const QString& name) const {
        QFile f(QDir(out).filePath(name));
        // The marker keeps a file that was never written apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Sorted with capitals before small letters, which is why R002.txt comes before r001.txt in an
    // expected list.
    QStringList files() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QByteArray expected(const QStringList& lines) {
        QByteArray bytes;
        // Each line is encoded in code page 932 and ends in CR LF, the last one too, so counting
        // CR LF counts lines.
        for (const QString& l : lines) bytes += cp932::encode(l) + "\r\n";
        return bytes;
    }
    // Pads to 50 bytes, not 50 characters: 春季大会 is 4 characters but 8 bytes, so it gets 42 blanks.
    static QString pad50(const QString& t) { return t + QString(50 - cp932::byteLength(t), u' '); }
    static QString captionsUpTo(int metres) {
        QString s;
        // One caption per 25 m, in step with the lap slots: slot 2 is 50m, slot 4 is 100m, and
        // 1500 m gives 60 captions.
        for (int m = 25; m <= metres; m += 25) s += QString::number(m) + QStringLiteral("m,");
        return s;
    }
    QStringList header(const QString& kind, const QString& event, const QString& captions) const {
        // Six lines: the padded meet names and place, the kind, the event, two lines of bare
        // commas and the captions. Tests rely on that number when they expect 6 line ends for a
        // file without results.
        return {pad50(QStringLiteral("春季大会")) + u',' + pad50({}) + u',' + pad50(QStringLiteral("東京")) + u',', kind,
                event, QStringLiteral(",,"), QStringLiteral(",,"), captions};
    }
    void touch(const QString& name) {
        QFile f(QDir(out).filePath(name));
        // ASSERT_TRUE needs a void function, and on failure it leaves this helper but not the
        // calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    SavedPrintParameters saved;
    QString out;
};

// Holds the 学校 caption; tests that set 学校 to 3 expect 年齢 in that place and spell their captions
// out.
const QString kSwimmerHeatCaptions =
    QStringLiteral("組,水路,加盟団体名,氏名,氏名カナ,所属名,所属名カナ,学校,順位,ゴールタイム,事由,");
// Three fields for each of four legs. A missing swimmer still takes three empty fields, so later
// legs keep their columns.
const QString kLegCaptions =
    QStringLiteral("1泳,1泳カナ,学校,2泳,2泳カナ,学校,3泳,3泳カナ,学校,4泳,4泳カナ,学校,");

}  // namespace

TEST(ResultPlacesTest, OnlyNormalResultsWithATimeArePlacedAndTiesShare) {
    const auto key = [](int status, const char* goal) {
        return rankedTimeKey(status, goal ? QVariant(QString::fromLatin1(goal)) : QVariant());
    };
    // Sorted, the usable times are 1:00.00 twice (one stored with # as its last digit), 1:01.00
    // and 1:02.00, which gives places 1, 1, 3 and 4. Place 0 means unplaced: no time, 99:99.99,
    // zero, or a status other than 0, even when the time itself would win.
    const std::vector<std::optional<qint32>> keys{
        key(0, " 1:01.00"), key(0, " 1:00.0#"), key(0, "99:99.99"), key(0, ""),   key(0, nullptr),
        key(0, " 1:00.00"), key(4, "   59.00"), key(1, " 1:02.00"), key(0, " 1:02.00"), key(0, "    0.00")};
    EXPECT_EQ(placesByTime(keys), (std::vector<qint32>{3, 1, 0, 0, 0, 1, 0, 0, 4, 0}));
    // A Null status is not taken for status 0, so the result gets no key.
    EXPECT_FALSE(rankedTimeKey(QVariant(), QStringLiteral(" 1:00.00")));
}

TEST(ResultFileNamesTest, PaddingAndCounters) {
    EXPECT_EQ(resultsByHeatFileName(5, 2), QStringLiteral("K005-02.txt"));
    EXPECT_EQ(resultsByHeatFileName(1234, 2), QStringLiteral("K1234-02.txt"));
    // With a counter the event number loses its zeros, K5 instead of K005, while the heat keeps
    // two digits. Event files differ here: R007-99 keeps its padding.
    EXPECT_EQ(resultsByHeatFileName(5, 2, 1), QStringLiteral("K5-02-1.txt"));
    EXPECT_EQ(resultsByHeatFileName(0, 1, 98), QStringLiteral("K0-01-98.txt"));
    EXPECT_EQ(resultsByEventFileName(7), QStringLiteral("R007.txt"));
    EXPECT_EQ(resultsByEventFileName(1234), QStringLiteral("R1234.txt"));
    EXPECT_EQ(resultsByEventFileName(7, 99), QStringLiteral("R007-99.txt"));
}

TEST(SubAppendLapCsvTest, EverySlotIsWrittenUntrimmedAndNoTimeLeavesTheFieldEmpty) {
    QString line = QStringLiteral("x,");
    // Element 0 is skipped because slots count from 1. The value 99:99.99 gives an empty field,
    // whereas a blank slot keeps its 9 blanks.
    subAppendLapCsv(line, {QStringLiteral("ignored"), QStringLiteral("   30.50 "), QStringLiteral("99:99.99"),
                           QString(9, u' ')});
    EXPECT_EQ(line, QStringLiteral("x,   30.50 ,,         ,"));
}

TEST_F(ResultFilesTest, IndividualHeatFileLaneByLane) {
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 2);
    // The first lap lacks its last digit and is expected in the file as 30.50, so the blank is
    // filled with 0; the slot stays 9 characters long.
    const Laps laps1{{2, QStringLiteral("   30.5  ")}, {4, QStringLiteral(" 1:01.00 ")}};
    // 標準１ is blank, so 標準２ stands alone in the standard field. The comma in a,b must come out full
    // width, or it would start a new field.
    addResult(1, 1, 1, 101,
              {{"ゴール", " 1:01.00"}, {"標準１", "      "}, {"標準２", "A標準"}, {"資格級", "1級"},
               {"中間記録", "   30.50"}, {"予備", "a,b"}},
              laps1);
    addResult(1, 1, 3, 102, {{"ゴール", " 1:01.0#"}});  // ties with lane 1 once its mark is folded
    addResult(1, 1, 4, 103, {{"ゴール", "99:99.99"}});  // no time: no place
    addResult(1, 1, 5, 0);                              // lane 2 has no row: still lane 5
    addResult(1, 1, 6, 104, {{"ゴール", " 1:02.00"}});
    // With status 1 the line carries the reason but no goal time, and the lap fields are left off
    // altogether.
    addResult(1, 1, 7, 105, {{"ゴール", " 1:03.00"}, {"事由入力ステータス", 1}, {"棄権印刷マーク", "棄権"}},
              laps1);
    // Status 4 with display 0 keeps its time and laps but gets no place, although 1:00.00 beats
    // the winner.
    addResult(1, 1, 8, 106, {{"ゴール", " 1:00.00"}, {"事由入力ステータス", 4}, {"失格泳者", 0}}, laps1);
    // This time would be the fastest of the heat; since lane 1 still gets place 1, rows beyond the
    // lane limit do not count in the ranking either.
    addResult(1, 1, 9, 107, {{"ゴール", " 0:59.00"}});  // above the 8 lanes of the heats
    addResult(1, 1, 50, 108, {{"ゴール", " 0:58.00"}});
    // Chooses the 標準記録 field, so the stored 資格級 of lane 1 must not appear.
    giInfoKumi = 2;

    // Heat 0 asks for all heats of each event, one file per heat.
    ASSERT_TRUE(writeResultsByHeatFiles(out, 0, selection({1})));
    EXPECT_EQ(files(), (QStringList{"K005-01.txt", "K005-02.txt"}));
    const QString swimmer = QStringLiteral("東京,山田太郎,ﾔﾏﾀﾞ,辰巳ＳＣ,,高2,");
    const QString other = QStringLiteral("東京,選手%1,ｾﾝｼｭ,辰巳ＳＣ,,高2,");
    QStringList lines = header(QStringLiteral("組別結果,"), QStringLiteral("競技No:5,男子,自由形, 100m,予選,,"),
                               kSwimmerHeatCaptions + QStringLiteral("標準記録,800m,中間事由,予備,") + captionsUpTo(1500));
    const QString laps = lapFields({{2, QStringLiteral("   30.50 ")}, {4, QStringLiteral(" 1:01.00 ")}});
    // Lanes 1 and 3 tie at 1:01.00, so lane 6 is third. The mark in 1:01.0# counts as 0 for the
    // place but is written as stored.
    lines << QStringLiteral("1,1,") + swimmer + QStringLiteral("1, 1:01.00,,A標準 ,   30.50,,a，b,") + laps
          << QStringLiteral("1,3,東京,佐藤次郎,ｻﾄｳ,辰巳ＳＣ,,中3,1, 1:01.0#,,,,,,") + lapFields()
          << QStringLiteral("1,4,") + other.arg(103) + QStringLiteral(",99:99.99,,,,,,") + lapFields()
          << QStringLiteral("1,5,")
          << QStringLiteral("1,6,") + other.arg(104) + QStringLiteral("3, 1:02.00,,,,,,") + lapFields()
          << QStringLiteral("1,7,") + other.arg(105) + QStringLiteral(",,棄権,,,,,")
          << QStringLiteral("1,8,") + other.arg(106) + QStringLiteral(", 1:00.00,,,,,,") + laps;
    EXPECT_EQ(file(QStringLiteral("K005-01.txt")), expected(lines));
    // A heat without rows still gets its file: the header alone.
    EXPECT_EQ(file(QStringLiteral("K005-02.txt")).count("\r\n"), 6);
}

TEST_F(ResultFilesTest, NamesLoseTheirSingleByteBlanksOnlyAFullWidthBlankIsText) {
    // The name, reading and affiliation of swimmers 103 on.
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 1);
    // The table may have at most 8 entries: SetUp adds swimmers 103 to 110, and the heats use 8
    // lanes.
    const int count = int(std::size(kPaddedNames));
    for (int i = 0; i < count; ++i) {
        const QString stored = QString::fromUtf8(kPaddedNames[i].stored);
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = ?, カナ = ?, 所属名称１ = ? WHERE 選手番号 = ?"),
                        {stored, stored, stored, 103 + i});
        addResult(1, 1, i + 1, 103 + i, {{"ゴール", " 1:01.00"}});
    }
    ASSERT_TRUE(writeResultsByHeatFiles(out, 0, selection({1})));
    const QList<QByteArray> written = file(QStringLiteral("K005-01.txt")).split('\n');
    // Guards the indexing below, which skips the six header lines.
    ASSERT_GE(written.size(), 6 + count);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(kPaddedNames[i].written);
        // The lane is put in by arg before the names are joined on, so a percent sign in a name
        // could not be taken for a placeholder.
        EXPECT_TRUE(written[6 + i].startsWith(
            cp932::encode(QStringLiteral("1,%1,東京,").arg(i + 1) + name + u',' + name + u',' + name + u',')))
            << kPaddedNames[i].stored << " gave " << cp932::decode(written[6 + i]).toStdString();
    }
}

TEST_F(ResultFilesTest, EachEventTakesTheLanesOfItsOwnRoundAndAHeatPicksEvents) {
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 2);
    addEvent(2, 6, QStringLiteral("自由形"), QStringLiteral("決勝"), 1);
    addResult(1, 1, 9, 101, {{"ゴール", " 1:00.00"}});
    addResult(2, 1, 10, 102, {{"ゴール", " 1:00.00"}});
    set("学校", 3);
    giInfoKumi = 3;  // "すべて印字": no information field in the file

    // A heats round of 8 lanes first does not cut the final's lanes 9 and 10.
    ASSERT_TRUE(writeResultsByHeatFiles(out, 0, selection({1, 2})));
    // Lane 9 lies beyond the 8 lanes of the heats, so the header is all that remains.
    EXPECT_EQ(file(QStringLiteral("K005-01.txt")).count("\r\n"), 6);
    QStringList lines = header(QStringLiteral("組別結果,"), QStringLiteral("競技No:6,男子,自由形, 100m,決勝,,"),
                               QStringLiteral("組,水路,加盟団体名,氏名,氏名カナ,所属名,所属名カナ,年齢,順位,ゴールタイム,"
                                              "事由,800m,中間事由,予備,") +
                                   captionsUpTo(1500));
    // With 学校 at 3 the swimmer's age, 16, stands where the school year was.
    lines << QStringLiteral("1,10,東京,佐藤次郎,ｻﾄｳ,辰巳ＳＣ,,16,1, 1:00.00,,,,,") + lapFields();
    EXPECT_EQ(file(QStringLiteral("K006-01.txt")), expected(lines));

    // Heat 2 only: only the event that has two heats.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    // Asks for heat 2 alone. The final has one heat, so it gets no file at all, not even a header.
    ASSERT_TRUE(writeResultsByHeatFiles(out, 2, selection({1, 2})));
    EXPECT_EQ(files(), QStringList{QStringLiteral("K005-02.txt")});
}

TEST_F(ResultFilesTest, RelayHeatFile) {
    addEvent(2, 7, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    addTeam(502, QStringLiteral("東京,ＳＣ"), QStringLiteral("ﾄｳｷｮｳ"));
    gdbMain.Execute(QStringLiteral("UPDATE チームマスター SET 学校 = '一般' WHERE チーム番号 = 502"));
    const Laps laps{{4, QStringLiteral(" 1:00.00 ")}, {16, QStringLiteral(" 4:00.00 ")}};
    // Leg 2 is 0 and leg 3 is a number no swimmer has; both must give empty fields and leave
    // swimmer 102 in the columns of leg 4.
    addResult(2, 1, 1, 501,
              {{"ゴール", " 4:00.00"}, {"中間記録", " 1:00.00"}, {"資格級", "1級"}, {"第１泳者", 101},
               {"第２泳者", 0}, {"第３泳者", 999}, {"第４泳者", 102}},
              laps);
    // For a disqualified team the goal time, first leg time and laps are dropped, and the number
    // of the leg, 3, goes into the 第１泳者事由 field.
    addResult(2, 1, 2, 502,
              {{"ゴール", " 4:10.00"}, {"事由入力ステータス", 2}, {"事由表示", 1}, {"棄権印刷マーク", "失格"},
               {"失格泳者", 3}, {"第１泳者", 102}, {"第２泳者", 101}},
              laps);
    giInfoKumi = 1;  // a relay line has no information field whatever it says

    ASSERT_TRUE(writeResultsByHeatFiles(out, 0, selection({2})));
    QStringList lines =
        header(QStringLiteral("組別結果,"), QStringLiteral("競技No:7,男子,リレー, 100m,決勝,,"),
               QStringLiteral("組,水路,加盟団体名,チーム名,チーム名カナ,学校,") + kLegCaptions +
                   QStringLiteral("順位,ゴールタイム,事由,第１泳者タイム,第１泳者事由,予備,") + captionsUpTo(800));
    // The captions stop at 800m, which is 32 of them, but the line still carries all 60 lap slots.
    // The comma in the second team's name is written full width, and its school 一般 as an empty
    // field.
    lines << QStringLiteral("1,1,東京,辰巳ＳＣ,ﾀﾂﾐ,高校,山田太郎,ﾔﾏﾀﾞ,高校2,,,,,,,佐藤次郎,ｻﾄｳ,中学3,1, 4:00.00,, 1:00.00,,,") +
                 lapFields(laps)
          << QStringLiteral("1,2,東京,東京，ＳＣ,ﾄｳｷｮｳ,,佐藤次郎,ｻﾄｳ,中学3,山田太郎,ﾔﾏﾀﾞ,高校2,,,,,,,,,失格,,3,,");
    EXPECT_EQ(file(QStringLiteral("K007-01.txt")), expected(lines));
}

TEST_F(ResultFilesTest, HeatFileNamesTakeACounterUntilNoneIsLeft) {
    set("印刷用競技番号", 1);
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 1);
    addEvent(2, 6, QStringLiteral("自由形"), QStringLiteral("予選"), 1);
    // Both events now print as number 0 and would share K000-01.txt, so the second one has to take
    // a counter.
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 印刷用番号 = 0"));  // two swim-offs

    ASSERT_TRUE(writeResultsByHeatFiles(out, 0, selection({1, 2})));
    EXPECT_EQ(files(), (QStringList{"K0-01-1.txt", "K000-01.txt"}));
    // The files of the first run are kept: K000-01 and counter 1 are taken, so the two events get
    // counters 2 and 3.
    ASSERT_TRUE(writeResultsByHeatFiles(out, 0, selection({1, 2})));
    EXPECT_EQ(files(), (QStringList{"K0-01-1.txt", "K0-01-2.txt", "K0-01-3.txt", "K000-01.txt"}));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // Names compare without regard to case; with counters 1 to 98 taken nothing more is
    // written.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    // Differs from K000-01.txt in case alone and must still count as taken.
    touch(QStringLiteral("k000-01.TXT"));
    for (int c = 1; c <= 98; ++c) touch(resultsByHeatFileName(0, 1, c));
    EXPECT_FALSE(writeResultsByHeatFiles(out, 0, selection({1})));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("重複しているファイル名を変更してください")});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon(), vbInformation);
    // The touched file and the 98 counters, and nothing added to them.
    EXPECT_EQ(files().size(), 99);
}

TEST_F(ResultFilesTest, IndividualEventFileWithLaps) {
    addEvent(3, 9, QStringLiteral("自由形"), QStringLiteral("タイム決勝"), 2);
    const Laps laps{{2, QStringLiteral("   29.00 ")}};
    // The qualification class goes into the file because giInfoEvent is 1; the record mark 大会新
    // fills the 事由 field.
    addResult(3, 1, 1, 101,
              {{"ゴール", " 1:01.00"}, {"資格級", "1級"}, {"新記録印刷マーク", "大会新"}, {"中間記録", "   29.00"},
               {"中間新記録マーク", "中間新"}, {"リアクション", " 0.65"}, {"予備", "x"}},
              laps);
    addResult(3, 1, 2, 102, {{"ゴール", " 1:00.0#"}});
    addResult(3, 1, 3, 103, {{"ゴール", " 1:00.00"}});
    addResult(3, 1, 4, 104, {{"ゴール", " 1:05.00"}, {"事由入力ステータス", 1}, {"事由表示", 6}, {"棄権印刷マーク", "棄権"}},
              laps);
    // Status 4 is written as OPEN in place of a number. Display 7 keeps the time and shows no
    // reason, while display 8 in the next row drops the time and gives 失格.
    addResult(3, 1, 5, 105, {{"ゴール", "   59.00"}, {"事由入力ステータス", 4}, {"事由表示", 7}}, laps);
    addResult(3, 1, 6, 106, {{"ゴール", "   58.00"}, {"事由入力ステータス", 4}, {"事由表示", 8}});
    addResult(3, 1, 9, 110, {{"ゴール", "   50.00"}});  // above the 8 lanes of a timed final
    addResult(3, 2, 1, 107, {{"ゴール", ""}});          // not swum yet
    addResult(3, 2, 2, 108, {{"ゴール", "99:99.99"}});
    addResult(3, 2, 3, 109, {{"ゴール", " 1:02.00"}});
    // A lane without a swimmer is left out here, whereas the heat file writes a line with heat and
    // lane.
    addResult(3, 2, 4, 0);
    giInfoEvent = 1;

    // The second argument asks for lap fields here; it is not a heat number as in
    // writeResultsByHeatFiles.
    ASSERT_TRUE(writeResultsByEventFiles(out, 1, selection({3})));
    EXPECT_EQ(files(), QStringList{QStringLiteral("R009.txt")});
    QStringList lines =
        header(QStringLiteral("種目別結果,"), QStringLiteral("競技No:9,男子,自由形, 100m,タイム決勝,,"),
               QStringLiteral("順位,組,水路,加盟団体名,氏名,氏名カナ,所属名,所属名カナ,学校,ゴールタイム,事由,資格級,800m,"
                              "中間事由,リアクションタイム,予備,") +
                   captionsUpTo(1500));
    const QString other = QStringLiteral("東京,選手%1,ｾﾝｼｭ,辰巳ＳＣ,,高2,");
    // The placed results by time, then the other reasons in result order; the heat not
    // swum yet and the time that is no time are not written.
    lines << QStringLiteral("1,1,2,東京,佐藤次郎,ｻﾄｳ,辰巳ＳＣ,,中3, 1:00.0#,,,,,,,") + lapFields()
          << QStringLiteral("1,1,3,") + other.arg(103) + QStringLiteral(" 1:00.00,,,,,,,") + lapFields()
          << QStringLiteral("3,1,1,東京,山田太郎,ﾔﾏﾀﾞ,辰巳ＳＣ,,高2, 1:01.00,大会新,1級,   29.00,中間新, 0.65,x,") +
                 lapFields(laps)
          << QStringLiteral("4,2,3,") + other.arg(109) + QStringLiteral(" 1:02.00,,,,,,,") + lapFields()
          << QStringLiteral(",1,4,") + other.arg(104) + QStringLiteral(",棄権,,,,,,") + lapFields(laps)
          << QStringLiteral("OPEN,1,5,") + other.arg(105) + QStringLiteral("   59.00,,,,,,,") + lapFields(laps)
          << QStringLiteral("OPEN,1,6,") + other.arg(106) + QStringLiteral(",失格,,,,,,") + lapFields();
    EXPECT_EQ(file(QStringLiteral("R009.txt")), expected(lines));
}

TEST_F(ResultFilesTest, RelayEventFile) {
    addEvent(4, 12, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    addTeam(502, QStringLiteral("東京ＳＣ"), QStringLiteral("ﾄｳｷｮｳ"));
    addTeam(503, QStringLiteral("品川ＳＣ"), QStringLiteral("ｼﾅｶﾞﾜ"));
    // The lap must not show up, since this test asks for a file without laps. The negative
    // takeover time has to keep its sign.
    addResult(4, 1, 3, 501,
              {{"ゴール", " 4:00.00"}, {"中間記録", " 1:00.00"}, {"リアクション", " 0.70"}, {"引継ぎ１", "  0.25"},
               {"引継ぎ２", " -0.03"}, {"引継ぎ３", "  0.40"}, {"資格級", "1級"}, {"第１泳者", 101}, {"第２泳者", 102}},
              {{4, QStringLiteral(" 1:00.00 ")}});
    addResult(4, 1, 4, 502,
              {{"事由入力ステータス", 2}, {"事由表示", 1}, {"棄権印刷マーク", "失格"}, {"失格泳者", 3}, {"第１泳者", 102}});
    addResult(4, 1, 5, 503, {{"事由入力ステータス", 1}, {"事由表示", 6}, {"棄権印刷マーク", "棄権"}, {"失格泳者", 0}});
    set("学校", 3);
    giInfoEvent = 2;  // a relay line has no information field whatever it says

    ASSERT_TRUE(writeResultsByEventFiles(out, 0, selection({4})));
    QStringList lines = header(QStringLiteral("種目別結果,"), QStringLiteral("競技No:12,男子,リレー, 100m,決勝,,"),
                               QStringLiteral("順位,組,水路,加盟団体名,チーム名,チーム名カナ,年齢,") +
                                   QString(kLegCaptions).replace(QStringLiteral("学校"), QStringLiteral("年齢")) +
                                   QStringLiteral("ゴールタイム,事由,第１泳者タイム,第１泳者事由,リアクションタイム,"
                                                  "引き継ぎタイム１,引き継ぎタイム２,引き継ぎタイム３,予備,"));
    // The team's age is the sum over the swimmers found: 16 + 16 = 32, then 16 for a single
    // swimmer and empty for none. A disqualified leg is joined to the reason as 失格3泳者, unlike in
    // the heat file, where it has a field of its own.
    lines << QStringLiteral("1,1,3,東京,辰巳ＳＣ,ﾀﾂﾐ,32,山田太郎,ﾔﾏﾀﾞ,16,佐藤次郎,ｻﾄｳ,16,,,,,,, 4:00.00,, 1:00.00,, 0.70,"
                            "  0.25, -0.03,  0.40,,")
          << QStringLiteral(",1,4,東京,東京ＳＣ,ﾄｳｷｮｳ,16,佐藤次郎,ｻﾄｳ,16,,,,,,,,,,,失格3泳者,,,,,,,,")
          << QStringLiteral(",1,5,東京,品川ＳＣ,ｼﾅｶﾞﾜ,,,,,,,,,,,,,,,棄権,,,,,,,,");
    EXPECT_EQ(file(QStringLiteral("R012.txt")), expected(lines));
}

TEST_F(ResultFilesTest, TheChosenSexFiltersEachMixedEventByItsOwnSexOnly) {
    addEvent(5, 20, QStringLiteral("自由形"), QStringLiteral("決勝"), 1, 3);  // mixed
    addEvent(6, 21, QStringLiteral("自由形"), QStringLiteral("決勝"), 1, 1);  // men
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 性別 = 2 WHERE 選手番号 = 102"));
    addResult(5, 1, 1, 101, {{"ゴール", " 1:00.00"}});
    addResult(5, 1, 2, 102, {{"ゴール", " 1:01.00"}});
    addResult(6, 1, 1, 103, {{"ゴール", " 1:02.00"}});
    addResult(6, 1, 2, 104, {{"ゴール", " 1:03.00"}});
    // Sex 2 is to narrow the mixed event alone. Swimmer 102 then becomes first there although 101
    // was faster, and the men's event keeps both its results.
    giSexFilter = 2;
    const QString captions =
        QStringLiteral("順位,組,水路,加盟団体名,氏名,氏名カナ,所属名,所属名カナ,学校,ゴールタイム,事由,800m,中間事由,"
                       "リアクションタイム,予備,");
    const QString other = QStringLiteral("東京,選手%1,ｾﾝｼｭ,辰巳ＳＣ,,高2,");
    const QStringList mixed =
        header(QStringLiteral("種目別結果,"), QStringLiteral("競技No:20,混合,自由形, 100m,決勝,,"), captions)
        << QStringLiteral("1,1,2,東京,佐藤次郎,ｻﾄｳ,辰巳ＳＣ,,中3, 1:01.00,,,,,,");
    const QStringList men =
        header(QStringLiteral("種目別結果,"), QStringLiteral("競技No:21,男子,自由形, 100m,決勝,,"), captions)
        << QStringLiteral("1,1,1,") + other.arg(103) + QStringLiteral(" 1:02.00,,,,,,")
        << QStringLiteral("2,1,2,") + other.arg(104) + QStringLiteral(" 1:03.00,,,,,,");
    // Whichever event was clicked last in the programme list.
    for (const qint16 clicked : {qint16(1), qint16(3)}) {
        SCOPED_TRACE(clicked);
        giEventSex = clicked;
        // The second pass would otherwise find its names taken and write R020-1.txt and
        // R021-1.txt.
        for (const QString& name : files()) QFile::remove(QDir(out).filePath(name));
        ASSERT_TRUE(writeResultsByEventFiles(out, 0, selection({5, 6})));
        EXPECT_EQ(files(), (QStringList{"R020.txt", "R021.txt"}));
        EXPECT_EQ(file(QStringLiteral("R020.txt")), expected(mixed));
        EXPECT_EQ(file(QStringLiteral("R021.txt")), expected(men));
    }
}

TEST_F(ResultFilesTest, EventFileNamesTakeASuffixUntilNoneIsLeft) {
    addEvent(1, 1, QStringLiteral("自由形"), QStringLiteral("決勝"), 1);
    addEvent(2, 2, QStringLiteral("自由形"), QStringLiteral("決勝"), 1);
    touch(QStringLiteral("r001.txt"));
    ASSERT_TRUE(writeResultsByEventFiles(out, 0, selection({1, 2})));
    // The small-letter r001.txt blocks R001.txt, so the first event gets suffix 1, while the
    // second event's name is free.
    EXPECT_EQ(files(), (QStringList{"R001-1.txt", "R002.txt", "r001.txt"}));

    // Suffix 1 exists from the run above, so this uses up the rest, to the last one, 99.
    for (int s = 2; s <= 99; ++s) touch(resultsByEventFileName(1, s));
    EXPECT_FALSE(writeResultsByEventFiles(out, 0, selection({1, 2})));
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("出力管理数が最大になりました。ファイル出力先を変更してください")});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon(), vbInformation);
    // Nothing was written for the first event, nor for the one after it.
    EXPECT_EQ(files().size(), 101);
    // R002.txt exists, so had the run gone on after the first event, the second would have shown
    // up under this name.
    EXPECT_FALSE(files().contains(QStringLiteral("R002-1.txt")));
}

TEST_F(ResultFilesTest, AFolderThatCannotBeWrittenStopsWithTheErrorBox) {
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 1);
    addResult(1, 1, 1, 101, {{"ゴール", " 1:00.00"}});
    if (::geteuid() == 0) {
        // Permissions do not bind root: a file in place of the folder refuses every user.
        QDir(out).removeRecursively();
        QFile blocker(out);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    } else {
        // Read and execute stay so that the folder can still be entered and listed; just creating
        // files in it fails.
        QFile::setPermissions(out, QFile::ReadOwner | QFile::ExeOwner);
    }

    EXPECT_FALSE(writeResultsByHeatFiles(out, 0, selection({1})));
    EXPECT_FALSE(writeResultsByEventFiles(out, 0, selection({1})));
    const QStringList shown = boxes.prompts();
    // One box per writer: a failed run reports once and returns false. The checks below index both
    // entries, hence the assert.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("[RptCsv02:0]"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("[RptCsv03:0]"))) << shown[1].toStdString();
    EXPECT_EQ(boxes.shown()[0].icon(), vbCritical);
    // Write permission comes back before the listing is checked, so that anything found in the
    // folder could still be deleted.
    QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ResultFilesTest, WithoutASelectionNothingIsWrittenAndNothingSaid) {
    // Returning false does not always come with a message: without chosen events both procedures
    // stop silently.
    EXPECT_FALSE(RptCsv02(out, 0));
    EXPECT_FALSE(RptCsv03(out, 1));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_TRUE(files().isEmpty());
}
