// Every text import of the exchange screens given one sound file saved the ways other
// programs and failing media save it (CR LF, LF, CR alone, no final line end, UTF-8,
// cut inside its first line, empty, its header alone): each either reads what the
// file holds, as from the CR LF file, or refuses it with a message naming the file,
// and then the meet's rows are as they were.
#include "BasicExchangeTestSupport.h"

#include "exchange/basicdata/BasicDataImport.h"
#include "exchange/basicdata/BasicDataLayout.h"
#include "exchange/csv/CsvImport.h"
#include "exchange/jpnsys/MeetInfoFile.h"
#include "exchange/records/NewRecordFile.h"
#include "exchange/records/RecordChoices.h"
#include "exchange/scmsys/ScmsysImport.h"
#include "support/TextFileKinds.h"

namespace {

// Puts one sound content through each importer in the variants that textFileKinds() makes of it,
// and checks both ways it may end. The tests on the meet's tables write the variant, clear what
// the last pass left in the prompts, run the import and branch on kind.readable. A readable
// variant has to give the same rows each time, and the test then takes them back by SQL, because
// all passes of a loop share one meet. An unreadable one has to leave the rows as they stood
// before the loop, so it needs no such step. The last test reads into a struct and touches no
// table.
class TextImportRoadsTest : public BasicExchangeTest {
protected:
    // The seeded rows give a refused import something to spoil: with empty tables, an import that
    // cleared them before failing would go unnoticed. Number 1 stays clear of the imported
    // swimmers 101 and 102 and of team 5.
    TextImportRoadsTest() {
        meet.setting(QStringLiteral("始期間"), QStringLiteral("2024/06/01"));
        meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01"));
        meet.addSwimmer({.number = 1, .name = QStringLiteral("元の選手")});
        meet.addEntry({.swimmer = 1});
        meet.addTeam({.number = 1, .name = QStringLiteral("元のチーム")});
    }
    // RTRIM takes off the padding of the stored name, so the expected texts can be written without
    // it.
    QStringList swimmers() { return rows(QStringLiteral("SELECT 選手番号, RTRIM(氏名) FROM 選手マスター ORDER BY 選手番号")); }
    QStringList entries() { return rows(QStringLiteral("SELECT 選手番号, 種目, 距離 FROM エントリー ORDER BY rowid")); }
    // The time is read untrimmed, so its leading blanks count: 21.00 has to come back as "
    // 21.00".
    QStringList records() {
        return rows(QStringLiteral("SELECT 記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録 FROM 新記録 ORDER BY rowid"));
    }
    // A fixed day keeps the result independent of the clock; the other options stay at their
    // defaults.
    ImportRunOptions keepNumbers() const {
        ImportRunOptions o;
        o.today = QDate(2024, 6, 1);
        return o;
    }

    // The CSV and SCMSYS tests assign a fresh sink before each import, or the errors and status of
    // one pass would be taken for those of the next.
    HeadlessImportSink sink;
};

// This prompt only points to the error list, so the tests that expect it look for the reason
// itself in sink.errors.
const QString kRefusedLines = QStringLiteral("取り込みファイルに誤りがあるため、取り込みませんでした。\r\nエラーリストを確認して下さい。");

const QString kNotCp932 = QStringLiteral("文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい");

// The form in which the fault stands in the error list. The basic data and record imports put the
// bare fault under their own heading, which already names the file.
QString encodingFault(const QString& fileName) { return fileName + QStringLiteral("：") + kNotCp932; }

QString noData(const QString& fileName) { return QStringLiteral("データがみつかりませんでした\r\n（") + fileName + u'）'; }

// ------------------------------------------------------------------ basic data

TEST_F(TextImportRoadsTest, BasicDataSwimmers) {
    // files[0] describes the swimmer file and files[1] the entry file. Taking the header lines
    // from the layout keeps them in step with the columns the import expects.
    const BasicFile& swimmerFile = basicKind(2).files[0];
    const QStringList lines{basicHeaderLine(swimmerFile),
                            QStringLiteral("101,2,山田花子,ﾔﾏﾀﾞﾊﾅｺ,1,12,みなと,ﾐﾅﾄ,0,,,0,,,中学,,2010/04/05,0,,,13,,,"),
                            QStringLiteral("102,1,鈴木一郎,,,0,,,0,,,0,,,,,,0,,,0,,,")};
    // The entry file is sound but holds its header alone, so a refusal can only come from
    // R5Sensyu.txt, and a success reports 0 entries.
    write(QStringLiteral("R5Entry.txt"), QStringList{basicHeaderLine(basicKind(2).files[1])});
    const QStringList before = swimmers() + entries();
    const QString refused = QStringLiteral("R5Sensyu.txtに誤りがあるため、取り込みませんでした。\r\n");
    // The flag is true where the first line is a header, as here, and false for the SCMSYS and
    // JPNSYS files, which start with data.
    for (const TextFileKind& kind : textFileKinds(lines, true)) {
        SCOPED_TRACE(kind.name.toStdString());
        write(QStringLiteral("R5Sensyu.txt"), kind.bytes);
        boxes.clear();
        const BasicImportResult r = importBasicData(dir.path(), {2}, progress);
        if (kind.readable) {
            EXPECT_TRUE(r.imported);
            EXPECT_TRUE(boxes.prompts().isEmpty());
            EXPECT_EQ(basicImportMessage(r), QStringLiteral("取込が正常に終了しました\r\n選手・エントリーデータ：選手2件、エントリー0件"));
            // Swimmer 1 is gone: this import replaces the swimmers instead of adding to them. That
            // is why the rows below are deleted without a condition and then seeded anew.
            EXPECT_EQ(swimmers(), (QStringList{"101|山田花子", "102|鈴木一郎"}));
            // The next kind starts from the meet as it was.
            meet.exec(QStringLiteral("DELETE FROM 選手マスター"));
            meet.exec(QStringLiteral("DELETE FROM エントリー"));
            meet.addSwimmer({.number = 1, .name = QStringLiteral("元の選手")});
            meet.addEntry({.swimmer = 1});
            continue;
        }
        // UTF-8 and an empty file each have their own reason. The other unreadable kinds, such as
        // the header alone, end in the message that no data was found.
        const QString message = kind.name == u"UTF-8"   ? refused + kNotCp932
                                : kind.name == u"empty" ? refused + QStringLiteral("ファイルが空です（1行目の項目名もありません）")
                                                        : noData(QStringLiteral("R5Sensyu.txt"));
        EXPECT_FALSE(r.imported);
        EXPECT_EQ(boxes.prompts(), QStringList{message});
        EXPECT_EQ(swimmers() + entries(), before);
    }
}

// ------------------------------------------------------------------ record files

TEST_F(TextImportRoadsTest, RecordFile) {
    // This row has the sex, stroke and distance of the first data line, so that line replaces it
    // (30.00 becomes 21.00), while the backstroke line finds no partner and is added. Hence one
    // replaced and one added below.
    meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 0}, {"記録名称番号", 1}, {"性別", 1}, {"種目", "自由形"},
                                          {"距離", "  50m"}, {"記録", "   30.00"}});
    const QStringList lines{QStringLiteral("種類 = 優先  区分 =  1: 世界   ：性別,種目,距離,記録,日付,記録保持者,所属,会場"),
                            QStringLiteral("1,自由形,  50m,   21.00,2024/05/03,山田,みなと,東京,"),
                            QStringLiteral("2,背泳ぎ, 100m, 1:01.00,,,,,")};
    const QStringList before = records();
    // The choice agrees with the header line of the file, 優先 and " 1: 世界"; its 0 and 1 come back
    // as the first two columns of the imported rows.
    const RecordFileChoice choice{false, 0, 1, QStringLiteral("優先"), QStringLiteral(" 1: 世界")};
    const QString refused = QStringLiteral("rec.txtに誤りがあるため、取り込みませんでした。\r\n");
    for (const TextFileKind& kind : textFileKinds(lines, true)) {
        SCOPED_TRACE(kind.name.toStdString());
        write(QStringLiteral("rec.txt"), kind.bytes);
        boxes.clear();
        // Declared inside the loop so that the counts of one pass do not add to the next.
        NewRecordCounts counts;
        const bool imported = importNewRecordFile(choice, file(QStringLiteral("rec.txt")), counts);
        if (kind.readable) {
            EXPECT_TRUE(imported);
            EXPECT_TRUE(boxes.prompts().isEmpty());
            EXPECT_EQ(counts.added, 1);
            EXPECT_EQ(counts.replaced, 1);
            EXPECT_EQ(records(), (QStringList{"0|1|1|自由形|  50m|   21.00", "0|1|2|背泳ぎ| 100m| 1:01.00"}));
            // Undoes both effects: the added row is the only one with 性別 2, and the replaced time
            // gets its old text back, blanks included, since the snapshot compares it untrimmed.
            meet.exec(QStringLiteral("DELETE FROM 新記録 WHERE 性別 = 2"));
            meet.exec(QStringLiteral("UPDATE 新記録 SET 記録 = '   30.00'"));
            continue;
        }
        const QString message = kind.name == u"UTF-8"   ? refused + kNotCp932
                                : kind.name == u"empty" ? refused + QStringLiteral("ファイルが空です（1行目の項目名もありません）")
                                                        : noData(QStringLiteral("rec.txt"));
        EXPECT_FALSE(imported);
        EXPECT_EQ(boxes.prompts(), QStringList{message});
        EXPECT_EQ(records(), before);
    }
}

// ------------------------------------------------------------------ SCMSYS

TEST_F(TextImportRoadsTest, CsvSwimmers) {
    // The header names 19 columns. Swimmer 101 fills them up to an event and a time, while the
    // line of 102 ends after the 17th, so it also shows that a line without its last columns is
    // read.
    const QStringList lines{
        QStringLiteral("登録番号,日水連コード,性別,氏名,カナ,生年月日,学校,学年,クラス,新日水連コード,所属名1,所属カナ1,"
                       "所属名2,所属カナ2,所属名3,所属カナ3,使用所属,種目1,タイム1"),
        QStringLiteral("101,,1,山田太郎,ﾔﾏﾀﾞﾀﾛｳ,20100405,2,1,,,みなとＳＣ,ﾐﾅﾄSC,,,,,1,10050,30.12"),
        QStringLiteral("102,,2,鈴木花子,ｽｽﾞｷﾊﾅｺ,20100506,2,1,,,,,,,,,1")};
    const QStringList before = swimmers() + entries();
    for (const TextFileKind& kind : textFileKinds(lines, true)) {
        SCOPED_TRACE(kind.name.toStdString());
        write(QStringLiteral("sensyu.csv"), kind.bytes);
        boxes.clear();
        sink = HeadlessImportSink();
        const ImportOutcome outcome = subCsvSensyuInport(file(QStringLiteral("sensyu.csv")), sink, keepNumbers());
        if (kind.readable) {
            EXPECT_EQ(outcome, ImportOutcome::Completed);
            EXPECT_TRUE(boxes.prompts().isEmpty());
            EXPECT_TRUE(sink.errors.empty());
            // Unlike the basic data import, this one keeps swimmer 1, so the clean-up removes only
            // numbers above 100.
            EXPECT_EQ(swimmers(), (QStringList{"1|元の選手", "101|山田太郎", "102|鈴木花子"}));
            EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 101")), QStringList{"1"});
            meet.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 > 100"));
            meet.exec(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 > 100"));
            continue;
        }
        EXPECT_EQ(outcome, ImportOutcome::Failed);
        EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));
        // Only the wrong encoding reaches the error list, as one entry with 0 in its first two
        // fields. The other refusals are told by the prompt alone.
        if (kind.name == u"UTF-8") {
            EXPECT_EQ(boxes.prompts(), QStringList{kRefusedLines});
            EXPECT_EQ(sink.errors, (std::vector<ImportError>{{0, 0, encodingFault(QStringLiteral("sensyu.csv"))}}));
        } else {
            EXPECT_EQ(boxes.prompts(), QStringList{noData(QStringLiteral("sensyu.csv"))});
        }
        EXPECT_EQ(swimmers() + entries(), before);
    }
}

TEST_F(TextImportRoadsTest, CsvTeams) {
    const QStringList lines{QStringLiteral("チーム番号,チーム名,カナ,地域,加盟団体,学校,クラス,性別,種目,タイム"),
                            QStringLiteral("5,みなとＡ,ﾐﾅﾄA,0,13025,2,0,1,60200,205.23")};
    // The seeded team alone, which is what has to remain after each refusal.
    const QStringList teams{"1|元のチーム"};
    const QString sql = QStringLiteral("SELECT チーム番号, RTRIM(チーム名) FROM チームマスター ORDER BY チーム番号");
    for (const TextFileKind& kind : textFileKinds(lines, true)) {
        SCOPED_TRACE(kind.name.toStdString());
        write(QStringLiteral("team.csv"), kind.bytes);
        boxes.clear();
        sink = HeadlessImportSink();
        const ImportOutcome outcome = subCsvTeamInport(file(QStringLiteral("team.csv")), sink, keepNumbers());
        if (kind.readable) {
            EXPECT_EQ(outcome, ImportOutcome::Completed);
            EXPECT_TRUE(sink.errors.empty());
            EXPECT_EQ(rows(sql), (QStringList{"1|元のチーム", "5|みなとＡ"}));
            meet.exec(QStringLiteral("DELETE FROM チームマスター WHERE チーム番号 = 5"));
            continue;
        }
        EXPECT_EQ(outcome, ImportOutcome::Failed);
        EXPECT_EQ(boxes.prompts(), QStringList{kind.name == u"UTF-8" ? kRefusedLines : noData(QStringLiteral("team.csv"))});
        EXPECT_EQ(rows(sql), teams);
    }
}

TEST_F(TextImportRoadsTest, ScmsysSwimmerRecords) {
    // The last two bytes of the built record, its line end, are cut off and the rest decoded,
    // because textFileKinds() takes plain lines and sets the line ends itself.
    const QByteArray one = swcompRecord({.number = "101", .name = QStringLiteral("山田太郎")});
    const QByteArray two = swcompRecord({.number = "102", .name = QStringLiteral("鈴木一郎")});
    const QStringList lines{cp932::decode(one.chopped(2)), cp932::decode(two.chopped(2))};
    const QStringList before = swimmers() + entries();
    for (const TextFileKind& kind : textFileKinds(lines, false)) {
        SCOPED_TRACE(kind.name.toStdString());
        write(QStringLiteral("SWCOMP.TXT"), kind.bytes);
        // Written anew in each pass and always sound, so a refusal can only be due to SWCOMP.TXT.
        write(QStringLiteral("SWENT.TXT"), swentRecord({.swimmer = "101"}));
        boxes.clear();
        sink = HeadlessImportSink();
        const ImportOutcome outcome = subScmSensyuInport(dir.path(), sink, keepNumbers());
        if (kind.readable) {
            EXPECT_EQ(outcome, ImportOutcome::Completed);
            EXPECT_TRUE(sink.errors.empty());
            EXPECT_EQ(swimmers(), (QStringList{"1|元の選手", "101|山田太郎", "102|鈴木一郎"}));
            meet.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 > 100"));
            meet.exec(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 > 100"));
            continue;
        }
        EXPECT_EQ(outcome, ImportOutcome::Failed);
        if (kind.name == u"empty") {
            EXPECT_EQ(boxes.prompts(), QStringList{noData(QStringLiteral("SWCOMP.TXT"))});
        } else {
            EXPECT_EQ(boxes.prompts(), QStringList{kRefusedLines});
            // A file cut inside its first line consists of that fragment only, so the size of the
            // whole file is the byte count the message gives.
            const QString fault = kind.name == u"UTF-8"
                                      ? encodingFault(QStringLiteral("SWCOMP.TXT"))
                                      : QStringLiteral("SWCOMP.TXT：1行目が途中で切れています（%1バイト）").arg(kind.bytes.size());
            // An assertion that stops the test here, since the next line would read past the end
            // of an empty list.
            ASSERT_EQ(sink.errors.size(), 1u);
            EXPECT_EQ(sink.errors[0].content, fault);
        }
        EXPECT_EQ(swimmers() + entries(), before);
    }
}

// ------------------------------------------------------------------ JPNSYS

TEST_F(TextImportRoadsTest, JpnsysMeetInformation) {
    MeetInfo info;
    info.meetCode = QStringLiteral("1324701");
    info.course = 1;
    info.name1 = QStringLiteral("第１回　みなと大会");
    info.facility = info.timingSide = info.timingSystem = 1;
    // The sound file comes from the program's own writer, so the readable kinds also show that
    // writer and reader agree on every field the comparison covers.
    const QByteArray sound = meetInfoBytes(info);
    const QString path = file(QStringLiteral("05Games.Dat"));
    for (const TextFileKind& kind : textFileKinds({cp932::decode(sound.chopped(2))}, false)) {
        SCOPED_TRACE(kind.name.toStdString());
        write(QStringLiteral("05Games.Dat"), kind.bytes);
        const MeetInfoRead read = readMeetInfoFile(path);
        if (kind.readable) {
            ASSERT_TRUE(read.info.has_value()) << read.problem.toStdString();
            EXPECT_EQ(*read.info, info);
            continue;
        }
        EXPECT_FALSE(read.info.has_value());
        // The message speaks of 'Games.Dat' although the file on disk is 05Games.Dat. The start of
        // the text is checked for each refusal, the full text only for UTF-8.
        EXPECT_TRUE(read.problem.startsWith(QStringLiteral("報告用データファイル'Games.Dat'の"))) << read.problem.toStdString();
        if (kind.name == u"UTF-8")
            EXPECT_EQ(read.problem, QStringLiteral("報告用データファイル'Games.Dat'の文字コードがシフトJISではありません（UTF-8）。"
                                                   "シフトJIS（CP932）で保存して下さい。"));
    }
}

}  // namespace
