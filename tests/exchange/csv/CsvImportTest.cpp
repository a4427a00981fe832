// The CSV imports into a meet: swimmers with up to ten entries and relay teams, the
// checks of every field (too long, not a number, no date), dropped entries listed,
// the header line, damaged and hostile lines refused with their line numbers, and
// stored swimmers and teams edited without losing what the file does not give.
#include "exchange/ImportTestSupport.h"

#include "exchange/csv/CsvImport.h"
#include "exchange/csv/CsvSwimmers.h"
#include "platform/text/Cp932.h"

namespace {

const QString kHeader = QStringLiteral("登録番号,日水連コード,性別,氏名,カナ,生年月日,学校,学年,クラス,新日水連コード,"
                                       "所属名1,所属カナ1,所属名2,所属カナ2,所属名3,所属カナ3,使用所属,種目1,タイム1");
const QString kTeamHeader = QStringLiteral("チーム番号,チーム名,カナ,地域,加盟団体,学校,クラス,性別,種目,タイム");

// A swimmer line: the fields given by number over a sound swimmer (field 17 reached).
QString swimmerLine(const QMap<int, QString>& fields) {
    QStringList f = {QStringLiteral("1"), QString(), QStringLiteral("1"), QStringLiteral("山田太郎"),
                     QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"), QStringLiteral("20100405"), QStringLiteral("2"), QStringLiteral("1"),
                     QString(), QString(), QStringLiteral("みなとＳＣ"), QStringLiteral("ﾐﾅﾄSC"), QString(),
                     QString(), QString(), QString(), QStringLiteral("1")};
    // Field numbers count from 1, so field n is f[n - 1], and blanks are added up to the field
    // wanted: {38, "7"} over the 17 defaults makes a line of 38 fields with 18 to 37 blank.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        while (f.size() < it.key()) f << QString();
        f[it.key() - 1] = it.value();
    }
    // Nothing is quoted here: a comma inside a value becomes a separator, and a test that wants
    // quotes has to write them into the value.
    return f.join(u',');
}

QString teamLine(const QMap<int, QString>& fields) {
    QStringList f = {QStringLiteral("1"), QStringLiteral("みなとＡ"), QStringLiteral("ﾐﾅﾄA"), QStringLiteral("0"),
                     QStringLiteral("13025"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1"),
                     QStringLiteral("60200"), QStringLiteral("205.23")};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        while (f.size() < it.key()) f << QString();
        f[it.key() - 1] = it.value();
    }
    return f.join(u',');
}

class CsvImportTest : public ImportTest {
protected:
    ImportOutcome importSwimmers(const QStringList& lines, const ImportRunOptions& options) {
        writeCsvLines(file("sensyu.csv"), lines);
        return subCsvSensyuInport(file("sensyu.csv"), sink, options);
    }
    ImportOutcome importTeams(const QStringList& lines, const ImportRunOptions& options) {
        writeCsvLines(file("team.csv"), lines);
        return subCsvTeamInport(file("team.csv"), sink, options);
    }
    QStringList entriesOf(int swimmer) {
        QStringList out;
        // The rowid gives the order in which entries were stored, so the expected lists also check
        // that they keep the order of the line.
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 種目, 距離, クラス番号, エントリータイム, 性別 FROM エントリー WHERE 選手番号 = ? ORDER BY rowid"),
            {swimmer}, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString(),
                            rs.Fields(2).Value().toString(), rs.Fields(3).Value().toString(),
                            rs.Fields(4).Value().toString());
        return out;
    }
};

// ---------------------------------------------------------------- swimmers

TEST_F(CsvImportTest, ASwimmerWithItsEntriesIsStoredAsTheLineGivesIt) {
    // Fields 18 to 37 are ten pairs of event and time. The first three are filled, the fourth is
    // blank and passed over without an error, and the fifth is filled again: a blank pair does not
    // end the reading.
    EXPECT_EQ(importSwimmers({kHeader,
                              swimmerLine({{1, "12"}, {2, "130251004051"}, {3, "2"}, {4, "山田花子"}, {5, "ヤマダハナコ"},
                                           {7, "1"}, {8, "6"}, {9, "3"}, {10, "12345"}, {17, "0"}, {18, "10050"},
                                           {19, "30.12"}, {20, "20100"}, {21, "1:05.32"}, {22, "60400"}, {23, "412.00"},
                                           {24, ""}, {25, ""}, {26, "50400"}, {27, "515.5"}, {38, "7"}})},
                             keepNumbers()),
              ImportOutcome::Completed);
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front().content.toStdString();
    EXPECT_EQ(sink.status, QStringLiteral("取り込みが完了しました"));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = 12"), dbOpenSnapshot);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.value(QStringLiteral("性別")).toInt(), 2);
    // The name is filled up to 30 bytes of CP932, not 30 characters: four characters of two bytes
    // make 8, and 22 blanks make up the rest.
    EXPECT_EQ(rs.value(QStringLiteral("氏名")).toString(), QStringLiteral("山田花子") + QString(22, u' '));
    EXPECT_EQ(rs.value(QStringLiteral("カナ")).toString().trimmed(), QStringLiteral("ﾔﾏﾀﾞﾊﾅｺ"));
    EXPECT_EQ(rs.value(QStringLiteral("生年月日")).toString(), QStringLiteral("2010/04/05"));
    EXPECT_EQ(rs.value(QStringLiteral("学校")).toString(), QStringLiteral("小学"));
    EXPECT_EQ(rs.value(QStringLiteral("学年")).toInt(), 6);
    EXPECT_EQ(rs.value(QStringLiteral("主所属")).toInt(), 4);
    // The file gives an affiliation by name only. For a swimmer new to the meet the name is stored
    // and the number stays null.
    EXPECT_TRUE(rs.value(QStringLiteral("所属１")).isNull());
    EXPECT_EQ(rs.value(QStringLiteral("所属名称１カナ")).toString().trimmed(), QStringLiteral("ﾐﾅﾄSC"));
    // The code is not stored as given: its last digit 1 comes out as 5. The first five digits are
    // found again in 登録団体 and the first two, 13, in 加盟団体番号.
    EXPECT_EQ(rs.value(QStringLiteral("日水連コード")).toString(), QStringLiteral("130251004055"));
    EXPECT_EQ(rs.value(QStringLiteral("登録団体")).toString(), QStringLiteral("13025"));
    EXPECT_EQ(rs.value(QStringLiteral("加盟団体番号")).toInt(), 13);
    EXPECT_EQ(rs.value(QStringLiteral("新日水連コード")).toString(), QStringLiteral("0012345"));
    EXPECT_EQ(rs.value(QStringLiteral("団体番号")).toInt(), 7);
    // An event code is one digit for the stroke and four for the distance: 20100 is 背泳ぎ over 100
    // m. Times take eight places, so 515.5 becomes 5:15.5 with a blank on either side. The relay
    // 60400 is stored with 99:99.99 and not with the 412.00 of the file.
    EXPECT_EQ(entriesOf(12), (QStringList{QStringLiteral("自由形|  50m|3|   30.12|2"),
                                          QStringLiteral("背泳ぎ| 100m|3| 1:05.32|2"),
                                          QStringLiteral("リレー| 400m|3|99:99.99|2"),
                                          QStringLiteral("個人メドレー| 400m|3| 5:15.5 |2")}));
}

TEST_F(CsvImportTest, EveryFieldCheckRefusesTheLineWithItsMessage) {
    struct Case {
        QMap<int, QString> fields;
        QString message;
    };
    // Several values lie just outside a limit: 0 and 100000 for the number, 16 characters of two
    // bytes (32) against 30 bytes, 9 of them (18) against 16. The number of thirty digits must be
    // refused too, not wrap round into a valid one.
    const Case cases[] = {
        {{{1, "0"}}, QStringLiteral("登録Ｎｏに誤りがあります。")},
        {{{1, "100000"}}, QStringLiteral("登録Ｎｏに誤りがあります。")},
        {{{1, "12.5"}}, QStringLiteral("登録Ｎｏに誤りがあります。")},
        {{{1, "123456789012345678901234567890"}}, QStringLiteral("登録Ｎｏに誤りがあります。")},
        {{{2, "1302510040510"}}, QStringLiteral("日水連コードが長すぎます（12バイト以内）")},
        {{{3, "3"}}, QStringLiteral("性別が正しくありません。")},
        {{{3, "12"}}, QStringLiteral("性別が正しくありません。")},
        {{{4, QString(16, u'山')}}, QStringLiteral("氏名が長すぎます（30バイト以内）")},
        {{{5, "やまだ"}}, QStringLiteral("氏名(カナ）に全角文字が混じっています。")},
        {{{6, "20100230"}}, QStringLiteral("生年月日に誤りがあります。")},  // 30 February
        {{{6, "2010/4/5"}}, QStringLiteral("生年月日に誤りがあります。")},
        {{{6, "00000405"}}, QStringLiteral("生年月日に誤りがあります。")},
        {{{7, "7"}}, QStringLiteral("学校コード設定エラー []")},
        {{{7, "2"}, {8, "4"}}, QStringLiteral("学年コードエラー [4]")},
        {{{7, "1"}, {8, "-"}}, QStringLiteral("学年コードエラー [-]")},
        {{{9, "x"}}, QStringLiteral("クラスコードに誤りがあります。")},
        {{{10, "12345678"}}, QStringLiteral("新日水連コードが長すぎます（7バイト以内）")},
        {{{13, QString(9, u'名')}}, QStringLiteral("所属名2が長すぎます（16バイト以内）")},
        {{{16, "ﾐﾅﾄＳＣ漢"}}, QStringLiteral("所属名3(カナ）に全角文字が混じっています。")},
        {{{17, "5"}}, QStringLiteral("使用所属番号設定エラー []")},
        {{{38, "123"}}, QStringLiteral("団体番号設定エラー [123]")},
    };
    QStringList lines{kHeader};
    // All cases share one file, one line each, so the run also shows that a refused line does not
    // keep the later ones from being checked.
    for (const Case& c : cases) lines << swimmerLine(c.fields);
    // Every line refused: nothing stored, and the run does not say it completed.
    EXPECT_EQ(importSwimmers(lines, keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 0);
    ASSERT_EQ(sink.errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sink.errors[i].content, cases[i].message) << "line " << i + 2;
        EXPECT_EQ(sink.errors[i].oldNumber, qint64(i) + 2);
    }
}

TEST_F(CsvImportTest, LinesThatPassWithWhatTheyStore) {
    struct Case {
        QMap<int, QString> fields;
        const char* column;
        QVariant stored;
    };
    const Case cases[] = {
        {{{7, ""}, {8, "7"}}, "学校", QStringLiteral("一般")},           // blank school: 一般, the grade not read
        {{{7, "0"}, {8, "x"}}, "学年", 0},
        {{{7, "4"}, {8, "9"}}, "学年", 9},                                // 大学 9th grade
        {{{7, "6"}, {8, "5"}}, "学校", QStringLiteral("高専")},
        {{{5, "ヤマダ"}}, "カナ", QStringLiteral("ﾔﾏﾀﾞ") + QString(26, u' ')},  // full-width katakana narrowed
        {{{6, ""}}, "生年月日", QString()},
        {{{10, "123"}}, "新日水連コード", QStringLiteral("0000123")},
        {{{17, ""}}, "主所属", 4},
        {{{38, ""}}, "団体番号", 0},
        {{{1, "１５"}}, "選手番号", 15},                                  // a full-width number narrowed
    };
    int line = 0;
    for (const Case& c : cases) {
        QMap<int, QString> fields = c.fields;
        // The meet keeps the swimmers of the earlier cases, so each case gets a number of its own,
        // 100 for the first and 101 for the second. The case about the number itself keeps the one
        // it gives.
        if (!fields.contains(1)) fields[1] = QString::number(100 + line);
        ++line;
        sink = HeadlessImportSink();
        ASSERT_EQ(importSwimmers({kHeader, swimmerLine(fields)}, keepNumbers()), ImportOutcome::Completed);
        EXPECT_TRUE(sink.errors.empty()) << "case " << line << ": " << sink.errors.front().content.toStdString();
        const qint64 number = c.fields.contains(1) ? 15 : 100 + line - 1;
        EXPECT_EQ(value(QStringLiteral("SELECT ") + QString::fromUtf8(c.column) + QStringLiteral(" FROM 選手マスター WHERE 選手番号 = ?"),
                        {number}),
                  c.stored)
            << "case " << line;
        // The case that sets field 38 does reach past the entries, but its ten pairs are blank and
        // give none either.
        EXPECT_TRUE(entriesOf(int(number)).isEmpty());  // the line stops after field 17: no entry
    }
}

TEST_F(CsvImportTest, DroppedEntriesAreListedOneByOneAndTheSwimmerIsStoredWithTheOthers) {
    // Seconds end below 60, so 60.00 is no time, and 105.123 has a decimal too many. The sixth
    // pair has a time but no event, which is an error, whereas a pair blank in both fields is
    // passed over.
    EXPECT_EQ(importSwimmers({kHeader, swimmerLine({{1, "3"}, {18, "10050"}, {19, "60.00"}, {20, "5-100"}, {21, "1:05.00"},
                                                    {22, "10300"}, {23, "3:00.00"}, {24, "20100"}, {25, "105.123"},
                                                    {26, "1005"}, {27, ""}, {28, ""}, {29, "58.00"},
                                                    {30, "40050"}, {31, "0.59"}, {32, "30050"}, {33, "35.40"}})},
                             keepNumbers()),
              ImportOutcome::Completed);
    EXPECT_EQ(entriesOf(3), QStringList{QStringLiteral("平泳ぎ|  50m|0|   35.40|1")});
    // Each error gives the line, the swimmer and the pair counted from 1; pair n begins at field
    // 16 + 2n, so No.4 is fields 24 and 25. A wrong event is reported alone, as in No.5, whose
    // time is blank as well.
    const std::vector<ImportError> wanted = {
        {2, 3, QStringLiteral("エントリータイム設定エラー エントリーNo.1 [60.00]")},
        {2, 3, QStringLiteral("エントリー種目コード設定エラー エントリーNo.2 [5-100]")},
        {2, 3, QStringLiteral("エントリー種目コード設定エラー エントリーNo.3 [10300]")},
        {2, 3, QStringLiteral("エントリータイム設定エラー エントリーNo.4 [105.123]")},
        {2, 3, QStringLiteral("エントリー種目コード設定エラー エントリーNo.5 [1005]")},
        {2, 3, QStringLiteral("エントリー種目コード設定エラー エントリーNo.6 []")},
        {2, 3, QStringLiteral("エントリータイム設定エラー エントリーNo.7 [0.59]")},
    };
    EXPECT_EQ(sink.errors, wanted);
}

TEST_F(CsvImportTest, AStoredSwimmerKeepsWhatTheFileDoesNotGiveAndItsAffiliationNumbersWhoseNamesStay) {
    // The stored 所属名称１ equals field 11 of the default line, while 所属名称２ differs from the 新クラブ
    // given below. That decides which of the numbers 7 and 9 stays.
    meet.addSwimmer({.number = 4, .name = QStringLiteral("旧"),
                     .extra = {{"検索コード", "KEEP"}, {"所属１", 7}, {"所属名称１", "みなとＳＣ"}, {"所属２", 9},
                               {"所属名称２", "旧クラブ"}}})
        .addEntry({.swimmer = 4})
        .addEntry({.swimmer = 4});
    EXPECT_EQ(importSwimmers({kHeader, swimmerLine({{1, "4"}, {13, "新クラブ"}, {18, "20050"}, {19, "35.12"}})}, keepNumbers()),
              ImportOutcome::Completed);
    EXPECT_EQ(value(QStringLiteral("SELECT 検索コード FROM 選手マスター WHERE 選手番号 = 4")), QStringLiteral("KEEP"));
    EXPECT_EQ(value(QStringLiteral("SELECT 所属１ FROM 選手マスター WHERE 選手番号 = 4")).toInt(), 7);
    // The number 9 belonged to the old name. Left beside the new one it would tie the swimmer to
    // the wrong affiliation, so it becomes null.
    EXPECT_TRUE(value(QStringLiteral("SELECT 所属２ FROM 選手マスター WHERE 選手番号 = 4")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT RTRIM(氏名) FROM 選手マスター WHERE 選手番号 = 4")), QStringLiteral("山田太郎"));
    EXPECT_EQ(entriesOf(4), QStringList{QStringLiteral("背泳ぎ|  50m|0|   35.12|1")});
    ASSERT_EQ(sink.errors.size(), 1u);
    // The cleared number is listed although the line was stored and the run completed: an item in
    // this list does not by itself mean a refused line.
    EXPECT_EQ(sink.errors[0], (ImportError{2, 4, QStringLiteral("所属2の名称が変わったため所属番号（9）を消しました")}));
}

TEST_F(CsvImportTest, RenumberingFillsTheGapsOfRefusedLinesAndNeverWritesOverStoredSwimmers) {
    EXPECT_EQ(importSwimmers({kHeader, swimmerLine({}), swimmerLine({{3, "9"}}), swimmerLine({}), swimmerLine({})},
                             renumberFrom(1)),
              ImportOutcome::Completed);
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(sink.errors, (std::vector<ImportError>{{3, 2, QStringLiteral("性別が正しくありません。")}}));

    sink = HeadlessImportSink();
    // Number 3 is taken by a swimmer already stored. Renumbering fails as a whole and leaves that
    // swimmer alone, while an import that keeps the numbers would have edited the row.
    EXPECT_EQ(importSwimmers({kHeader, swimmerLine({{4, "別人"}})}, renumberFrom(3)), ImportOutcome::Failed);
    EXPECT_EQ(value(QStringLiteral("SELECT RTRIM(氏名) FROM 選手マスター WHERE 選手番号 = 3")), QStringLiteral("山田太郎"));
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("既に登録されている選手が1件")));
}

TEST_F(CsvImportTest, DamagedAndHostileLinesAreRefusedWithTheirLineNumbers) {
    QStringList lines{QStringLiteral("notes without a comma"), kHeader,
                      swimmerLine({{1, "1"}}),
                      QString(),                                              // line 4: empty
                      swimmerLine({{1, "2"}, {4, "\"山田,太郎\""}}),            // line 5: quoted
                      swimmerLine({{1, "3"}, {51, "x"}}),                     // line 6: 51 fields
                      QStringLiteral("4,,1,短い行,ﾐｼﾞｶｲ"),                    // line 7: too few fields
                      swimmerLine({{1, "5"}})};
    writeCsvLines(file("sensyu.csv"), lines);
    QByteArray bytes;
    {
        QFile f(file("sensyu.csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    // The text 5,,1, takes five bytes, so the first wrong byte is the sixth, as the message says.
    // The change is made in the bytes, after the lines have been encoded.
    bytes.replace(cp932::encode(QStringLiteral("5,,1,山田太郎")), QByteArray("5,,1,\x80\x80"));  // line 8: no CP932
    // Line 9, the last, without its line end as an editor may save it: read as any other.
    bytes += cp932::encode(swimmerLine({{1, "6"}, {18, "10050"}, {19, "3"}}));
    writeBytes(file("sensyu.csv"), bytes);
    EXPECT_EQ(subCsvSensyuInport(file("sensyu.csv"), sink, keepNumbers()), ImportOutcome::Completed);
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{1, 6}));
    const std::vector<ImportError> wanted = {
        {0, 0, QStringLiteral("1行目、カンマがありません")},
        {0, 0, QStringLiteral("4行目、カンマがありません")},
        {5, 0, QStringLiteral("5行目、ダブルクォーテーションは使えません")},
        {6, 0, QStringLiteral("6行目、項目数が50を超えています")},
        {7, 0, QStringLiteral("7行目、項目数が足りません（5項目、17項目以上必要）")},
        {8, 0, QStringLiteral("8行目、文字コードに誤りがあります（6バイト目）")},
    };
    EXPECT_EQ(sink.errors, wanted);
}

TEST_F(CsvImportTest, AFileWithoutAHeaderOrInAnotherEncodingIsRefusedWhole) {
    meet.addSwimmer({.number = 1, .name = QStringLiteral("元の選手")});
    // A swimmer stands where the heading belongs. Reading on would drop that swimmer as if it were
    // a heading, so the whole file is refused, the sound second line with it.
    EXPECT_EQ(importSwimmers({swimmerLine({{1, "1"}}), swimmerLine({{1, "2"}})}, keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(sink.errors, (std::vector<ImportError>{{1, 0, QStringLiteral("1行目、見出しの行ではありません")}}));
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("1行目は見出しの行でなければなりません")));
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 1);

    sink = HeadlessImportSink();
    writeBytes(file("utf8.csv"), (kHeader + QStringLiteral("\r\n") + swimmerLine({{1, "2"}}) + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(subCsvSensyuInport(file("utf8.csv"), sink, keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(sink.errors, (std::vector<ImportError>{{0, 0,
                                                      QStringLiteral("utf8.csv：文字コードがシフトJISではありません（UTF-8）。"
                                                                     "シフトJIS（CP932）で保存して下さい")}}));
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 1);
    EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));

    sink = HeadlessImportSink();
    boxes.clear();
    EXPECT_EQ(subCsvSensyuInport(file("none.csv"), sink, keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ファイル「") + file("none.csv") + QStringLiteral("」が見つかりません。")});
}

TEST_F(CsvImportTest, AFileWithoutADataLineIsRefusedNamingIt) {
    // Shows that a refused file empties nothing: the count of swimmers must still be 1 after the
    // runs below.
    meet.addSwimmer({.number = 1, .name = QStringLiteral("元の選手")});
    const QString noData = QStringLiteral("データがみつかりませんでした\r\n（sensyu.csv）");
    EXPECT_EQ(importSwimmers({}, keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(boxes.prompts(), QStringList{noData});
    EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));
    boxes.clear();
    EXPECT_EQ(importSwimmers({kHeader}, keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(boxes.prompts(), QStringList{noData});
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 1);
    EXPECT_TRUE(sink.errors.empty());

    // Every data line refused: the lines in the error list, nothing stored, no "done".
    boxes.clear();
    EXPECT_EQ(importSwimmers({kHeader, swimmerLine({{1, "2"}, {3, "7"}})}, keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(sink.errors, (std::vector<ImportError>{{2, 2, QStringLiteral("性別が正しくありません。")}}));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("取り込みファイルに誤りがあるため、取り込みませんでした。\r\n"
                                                          "エラーリストを確認して下さい。")});
    EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 1);
}

TEST(CsvSwimmerHeader, AHeaderHoldingASwimmerIsTold) {
    EXPECT_FALSE(csvSwimmerHeaderIsData(csvFields(kHeader)));
    // The number is narrowed before it is judged, so a full-width １２ in field 1 marks the line as
    // data even with the rest blank.
    EXPECT_TRUE(csvSwimmerHeaderIsData(csvFields(QStringLiteral("１２,,,"))));
    EXPECT_TRUE(csvSwimmerHeaderIsData(csvFields(QStringLiteral(",,2,山田"))));
    EXPECT_FALSE(csvSwimmerHeaderIsData(csvFields(QStringLiteral("No,code,sex"))));
}

// ---------------------------------------------------------------- teams

TEST_F(CsvImportTest, TeamsAreStoredAndAStoredTeamKeepsItsLegsAndWhatTheFileDoesNotGive) {
    // The legs, 不参加, 所属番号 and 団体番号 have no field in a team line, so the update must leave them as
    // they are here.
    meet.addTeam({.number = 8, .legs = {1, 2, 3, 4}, .extra = {{"不参加", true}, {"所属番号", 5}, {"団体番号", 3}}});
    EXPECT_EQ(importTeams({kTeamHeader, teamLine({{1, "8"}, {5, "13"}, {6, "0"}, {9, "70400"}, {10, "345.67"}}),
                           teamLine({{1, "9"}, {3, "ミナトＢ"}, {5, ""}, {8, "3"}})},
                          keepNumbers()),
              ImportOutcome::Completed);
    EXPECT_TRUE(sink.errors.empty());
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 = 8"), dbOpenSnapshot);
    EXPECT_EQ(rs.value(QStringLiteral("チーム名")).toString().trimmed(), QStringLiteral("みなとＡ"));
    EXPECT_EQ(rs.value(QStringLiteral("種目")).toString(), QStringLiteral("メドレーリレー"));
    EXPECT_EQ(rs.value(QStringLiteral("距離")).toString(), QStringLiteral(" 400m"));
    EXPECT_EQ(rs.value(QStringLiteral("エントリータイム")).toString(), QStringLiteral(" 3:45.67"));
    // The number is filled with zeros to five digits, 13 becoming 00013. Its first two digits are
    // then 00, which is why 加盟団体番号 below is 0 and not 13.
    EXPECT_EQ(rs.value(QStringLiteral("登録団体")).toString(), QStringLiteral("00013"));
    EXPECT_EQ(rs.value(QStringLiteral("加盟団体番号")).toInt(), 0);
    EXPECT_EQ(rs.value(QStringLiteral("学校")).toString(), QStringLiteral("    "));
    EXPECT_EQ(rs.value(QStringLiteral("第１泳者")).toInt(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("所属番号")).toInt(), 5);
    EXPECT_EQ(rs.value(QStringLiteral("団体番号")).toInt(), 3);
    EXPECT_TRUE(rs.value(QStringLiteral("不参加")).toBool());
    rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 = 9"), dbOpenSnapshot);
    EXPECT_EQ(rs.value(QStringLiteral("ヨミガナ")).toString().trimmed(), QStringLiteral("ﾐﾅﾄB"));
    EXPECT_EQ(rs.value(QStringLiteral("登録団体")).toString(), QStringLiteral("     "));
    EXPECT_EQ(rs.value(QStringLiteral("学校")).toString(), QStringLiteral("中学"));
    // 3 is accepted as the sex of a team, while a swimmer's line with 3 is refused.
    EXPECT_EQ(rs.value(QStringLiteral("性別")).toInt(), 3);
    EXPECT_EQ(rs.value(QStringLiteral("所属番号")).toInt(), 0);
    EXPECT_EQ(rs.value(QStringLiteral("第４泳者")).toInt(), 0);
}

TEST_F(CsvImportTest, EveryTeamCheckRefusesTheLineWithItsMessage) {
    struct Case {
        QMap<int, QString> fields;
        QString message;
    };
    // Teams have limits of their own: 10000 is already too high a number, where swimmers are
    // refused from 100000, and the kana may take 14 bytes, so 15 half-width letters are one too
    // many.
    const Case cases[] = {
        {{{1, "10000"}}, QStringLiteral("登録Ｎｏに誤りがあります。")},
        {{{2, QString(16, u'名')}}, QStringLiteral("チーム名が長すぎます（30バイト以内）")},
        {{{3, "ﾐﾅﾄ漢"}}, QStringLiteral("チーム名(カナ）に全角文字が混じっています。")},
        {{{3, "ABCDEFGHIJKLMNO"}}, QStringLiteral("チーム名(カナ）が長すぎます（14バイト以内）")},
        {{{4, "1000"}}, QStringLiteral("地域Ｎｏに誤りがあります。")},
        {{{5, "130251"}}, QStringLiteral("加盟Ｎｏに誤りがあります。")},
        {{{5, "AB025"}}, QStringLiteral("加盟Ｎｏに誤りがあります。")},
        {{{6, "7"}}, QStringLiteral("学校コード設定エラー []")},
        {{{7, "100"}}, QStringLiteral("クラスコードに誤りがあります。")},
        {{{8, "4"}}, QStringLiteral("性別が正しくありません。")},
        {{{9, "10050"}}, QStringLiteral("種目または距離に誤りがあります")},  // an individual event
        {{{9, "60300"}}, QStringLiteral("種目または距離に誤りがあります")},
        {{{10, "60.00"}}, QStringLiteral("エントリータイムエラー。")},
    };
    QStringList lines{kTeamHeader};
    for (const Case& c : cases) lines << teamLine(c.fields);
    EXPECT_EQ(importTeams(lines, keepNumbers()), ImportOutcome::Failed);  // every line refused: nothing stored
    EXPECT_EQ(count(QStringLiteral("チームマスター")), 0);
    ASSERT_EQ(sink.errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(sink.errors[i].content, cases[i].message) << "line " << i + 2;
}

TEST_F(CsvImportTest, TeamRenumberingFrom9999TakesOneTeamAndTheFileWithoutAnyLineIsNoData) {
    // The first team takes 9999, the highest number a team can have. The second would be 10000 and
    // is refused with the message for a wrong number, while the first stays stored.
    EXPECT_EQ(importTeams({kTeamHeader, teamLine({}), teamLine({})}, renumberFrom(9999)), ImportOutcome::Completed);
    EXPECT_EQ(numbers(QStringLiteral("チームマスター"), QStringLiteral("チーム番号")), QList<qint64>{9999});
    EXPECT_EQ(sink.errors, (std::vector<ImportError>{{3, 10000, QStringLiteral("登録Ｎｏに誤りがあります。")}}));

    EXPECT_EQ(importTeams({}, keepNumbers()), ImportOutcome::Failed);
    // The boxes were not cleared after the first run, so this list also shows that the completed
    // import raised none.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("データがみつかりませんでした\r\n（team.csv）")});
    boxes.clear();
    EXPECT_EQ(importTeams({teamLine({{1, "5"}})}, keepNumbers()), ImportOutcome::Failed);  // the header holds a team
    EXPECT_EQ(count(QStringLiteral("チームマスター")), 1);
}

TEST_F(CsvImportTest, ARenumberingStoppedMidwayNamesTheLinesItStoredAndKeepsTheHeader) {
    sink.cancelAtPoll = 3;
    ImportRunOptions options = renumberFrom(201);
    options.unitsPerBatch = 1;
    EXPECT_EQ(importSwimmers({kHeader, swimmerLine({}), swimmerLine({{3, "9"}}), swimmerLine({}), swimmerLine({})},
                             options),
              ImportOutcome::Cancelled);
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{201, 202}));
    // The operator must be able to go on without a gap or a double. The lines up to 4 go, the
    // heading stays because a file without one is refused, and 203 follows the last number stored,
    // 202.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("4行目までの選手を、登録Ｎｏ201～202に取り込みました。\r\n"
                                                          "続けて取り込むときは、ファイルの4行目までを除き"
                                                          "（見出しの行は残して）、先頭の登録Ｎｏを203にして下さい。")});
}

}  // namespace
