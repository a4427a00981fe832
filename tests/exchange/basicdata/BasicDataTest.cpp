// The basic-data files: each kind's file byte for byte (golden files), the export's
// overwrite questions, room and failures, the import of every kind with what the files
// do not carry, the round trip, and damaged or hostile files refused with their lines
// while the meet keeps every table as it was.
#include "exchange/BasicExchangeTestSupport.h"

#include <functional>

#include "exchange/basicdata/BasicDataExport.h"
#include "exchange/basicdata/BasicDataImport.h"
#include "exchange/basicdata/BasicDataLayout.h"
#include "meet/WriteMarks.h"
#include "platform/db/Transaction.h"

namespace {

// The numbers are kinds of data, not files: 1 programme, 2 swimmers with their entries, 3 teams, 4
// regional bodies, 5 affiliations, 6 classes, 7 points. Kind 2 has two files, so a run of all
// seven writes eight.
const std::vector<int> kAll{1, 2, 3, 4, 5, 6, 7};
// What the closing messages add when the programme goes out (an event of the meet on
// another day than its first, one with points used) or comes in (the meet's first day).
const QString kProgrammeLeftOut = QStringLiteral("\r\n\r\n次のデータは基本情報のファイルの形式にないため、出力していません。"
                                                 "\r\nﾌﾟﾛｸﾞﾗﾑの開催年月日（初日以外）・使用ﾎﾟｲﾝﾄ");
// The day in this text is the 始期間 that the fixture's constructor sets, so the two have to be
// changed together.
const QString kEventsTookTheFirstDay = QStringLiteral("\r\n\r\n取り込んだ競技の開催年月日は、すべて大会の初日（2024/06/01）にしました。"
                                                      "\r\n開始時刻と使用ﾎﾟｲﾝﾄはファイルにないため、設定されていません。");
// The tables the seven kinds fill. The tests empty them and compare them through this list, so a
// table that is not in it, such as 記録マスター or mt1000, has to be checked by the test itself.
const QStringList kTables{"プログラム", "選手マスター", "エントリー", "チームマスター", "団体", "所属", "クラス", "SWPNT"};

// A test fills the meet, exports into the folder dir, changes files or tables, imports, and
// compares what came out. The answers to message boxes are given to boxes before the call that
// will ask, because the box comes up inside that call; its prompts and the last entry of
// progress.statuses are looked at afterwards.
class BasicDataTest : public BasicExchangeTest {
protected:
    // Sets the first day that imported events take, and empties the tables so that files and row
    // comparisons hold nothing but what the test itself put in.
    BasicDataTest() {
        meet.setting(QStringLiteral("始期間"), QStringLiteral("2024/06/01"));
        for (const QString& t : kTables) meet.exec(QStringLiteral("DELETE FROM ") + t);
    }
    // A meet with rows in every table, as the screens store them.
    void fillMeet() {
        // The day 2024/05/03 is not the meet's first day and 3 points are used. The programme's
        // file has no column for either, so an export of this row adds kProgrammeLeftOut to its
        // closing message.
        meet.insert(QStringLiteral("プログラム"),
                    {{"UID", 11}, {"競技番号", 1}, {"印刷用番号", 1}, {"組", 2}, {"種目", "自由形"}, {"距離", "  50m"},
                     {"クラス番号", 0}, {"性別", 1}, {"予決", "予選"}, {"lYosenUID", 0}, {"競技面", 1}, {"午前午後", 1},
                     {"日付", "2024/05/03"}, {"Point", 3}});
        // No 印刷用番号 is given here, which shows as the empty third item of "12,2,,1," in the file.
        meet.insert(QStringLiteral("プログラム"),
                    {{"UID", 12}, {"競技番号", 2}, {"組", 1}, {"種目", "メドレーリレー"}, {"距離", " 400m"},
                     {"クラス番号", 2}, {"性別", 3}, {"予決", "タイム決勝"}, {"lYosenUID", 11}, {"競技面", 2}, {"午前午後", 2}});
        // The name holds an ASCII comma, which would split the item in two. The export writes it
        // as the full-width comma, so the file reads "山田， 花子".
        meet.insert(QStringLiteral("選手マスター"),
                    {{"選手番号", 101}, {"性別", 2}, {"氏名", "山田, 花子"}, {"カナ", "ﾔﾏﾀﾞ ﾊﾅｺ"}, {"主所属", 1}, {"所属１", 12},
                     {"所属名称１", "みなとＳＣ"}, {"所属名称１カナ", "ﾐﾅﾄSC"}, {"学校", "中学"}, {"生年月日", "2010/04/05"},
                     {"日水連コード", "130251004052"}, {"加盟団体番号", 13}, {"新日水連コード", "0012345"},
                     {"登録団体", "13025"}});
        // A swimmer with the bare minimum of columns. The file shows what the rest become: numbers
        // such as 所属１ and 加盟団体番号 come out as 0, while 主所属, 学年 and the texts come out empty.
        meet.insert(QStringLiteral("選手マスター"), {{"選手番号", 102}, {"性別", 1}, {"氏名", "乙"}});
        // The blanks around 35.20 have to reach the file as they are. オープン is set although the
        // entries' file has no column for it.
        meet.insert(QStringLiteral("エントリー"), {{"選手番号", 101}, {"性別", 2}, {"種目", "背泳ぎ"}, {"距離", "  50m"},
                                                   {"クラス番号", 0}, {"エントリータイム", "   35.20 "}, {"オープン", true}});
        meet.insert(QStringLiteral("エントリー"), {{"選手番号", 101}, {"性別", 2}, {"種目", "自由形"}, {"距離", " 100m"},
                                                   {"クラス番号", 0}, {"不参加", true}});
        meet.insert(QStringLiteral("チームマスター"),
                    {{"チーム番号", 5}, {"チーム名", "みなとＡ"}, {"所属番号", 12}, {"第１泳者", 101}, {"第２泳者", 102},
                     {"加盟団体番号", 13}, {"学校", "一般"}, {"クラス番号", 2}, {"ヨミガナ", "ﾐﾅﾄA"}, {"種目", "メドレーリレー"},
                     {"距離", " 400m"}, {"性別", 3}, {"エントリータイム", " 4:30.00 "}, {"登録団体", "13025"},
                     {"オープン", true}});
        // The third leg is made NULL and the fourth is left as the insert stored it, so one line
        // shows both forms of a leg without a swimmer: ",102,,0," has the empty item for NULL and
        // then the 0.
        meet.exec(QStringLiteral("UPDATE チームマスター SET 第３泳者 = NULL"));
        meet.insert(QStringLiteral("団体"), {{"団体番号", 3}, {"団体名", "東京都"}, {"カナ", "ﾄｳｷｮｳ"}});
        meet.insert(QStringLiteral("所属"), {{"所属番号", 12}, {"所属名", "みなとＳＣ"}, {"ヨミガナ", "ﾐﾅﾄ"}});
        meet.insert(QStringLiteral("クラス"), {{"番号", 1}, {"クラス名称", "小学生"}, {"カナ", "ｼｮｳ"}, {"始学年", 1}});
        // 6.5 shows that a point may be a fraction, unlike the whole numbers asked of 性別. FLDF to
        // FLDU are not given and come out as sixteen empty items before FLDV.
        meet.insert(QStringLiteral("SWPNT"),
                    {{"FLDA", 1}, {"FLDB", 10}, {"FLDC", 8}, {"FLDD", 6.5}, {"FLDE", 5}, {"FLDV", "標準点"}});
    }
    // A meet as a club meet holds it: twenty events, 300 swimmers (1001 to 1300) of
    // twelve clubs with two entries each, 40 relay teams of four of them, affiliations,
    // classes and a point table, with padded texts as the screens store them. No
    // regional body.
    void fillClubMeet() {
        // One transaction holds the 974 inserts, so they cost one commit instead of one each. Rows
        // are lost if Commit at the end is not reached.
        Transaction tx(gwsMain);
        const QStringList strokes{"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
        // Events 1 to 10 are 50m in the morning, 11 to 20 are 100m in the afternoon, and the
        // stroke repeats every five events. No day and no points are given.
        for (int uid = 1; uid <= 20; ++uid)
            meet.insert(QStringLiteral("プログラム"),
                        {{"UID", uid}, {"競技番号", uid}, {"印刷用番号", uid}, {"組", 3}, {"種目", strokes[(uid - 1) % 5]},
                         {"距離", uid <= 10 ? "  50m" : " 100m"}, {"クラス番号", 0}, {"性別", 1 + uid % 2}, {"予決", "タイム決勝"},
                         {"lYosenUID", 0}, {"競技面", 1}, {"午前午後", uid <= 10 ? 1 : 2}});
        // The two full-width blanks after each name are there to be kept: the test of the new meet
        // compares the files byte for byte after an import.
        for (int n = 1; n <= 12; ++n)
            meet.insert(QStringLiteral("所属"), {{"所属番号", n}, {"所属名", QStringLiteral("クラブ%1　　").arg(n)}, {"ヨミガナ", "ｸﾗﾌﾞ"}});
        for (int i = 0; i < 300; ++i) {
            // For i = 0 this is swimmer 1001, sex 1, club 1; for i = 299 it is swimmer 1300, sex
            // 2, club 12. Other tests name swimmers by these numbers.
            const int number = 1001 + i, sex = 1 + i % 2, club = 1 + i % 12;
            // The month of the birth date is not padded, so the first swimmer has 2011/1/15. The
            // form has to pass through export and import unchanged.
            meet.insert(QStringLiteral("選手マスター"),
                        {{"選手番号", number}, {"性別", sex}, {"氏名", QStringLiteral("選手　%1").arg(number)}, {"カナ", "ｾﾝｼｭ"},
                         {"主所属", 1}, {"所属１", club}, {"所属名称１", QStringLiteral("クラブ%1").arg(club)}, {"学校", "中学"},
                         {"学年", 1 + i % 3}, {"生年月日", QStringLiteral("2011/%1/15").arg(1 + i % 12)}, {"加盟団体番号", 13}});
            meet.insert(QStringLiteral("エントリー"), {{"選手番号", number}, {"性別", sex}, {"種目", strokes[i % 5]}, {"距離", "  50m"},
                                                       {"クラス番号", 0}, {"エントリータイム", QStringLiteral("   %1.%2").arg(28 + i % 9).arg(i % 100, 2, 10, QChar(u'0'))}});
            // The seconds run from 02 to 51, so the first swimmer's time is " 1:02.30". Every
            // seventh swimmer is marked as not taking part in this event.
            meet.insert(QStringLiteral("エントリー"), {{"選手番号", number}, {"性別", sex}, {"種目", "自由形"}, {"距離", " 100m"},
                                                       {"クラス番号", 0}, {"エントリータイム", QStringLiteral(" 1:%1.30").arg(2 + i % 50, 2, 10, QChar(u'0'))},
                                                       {"不参加", i % 7 == 0}});
        }
        // Team 1 + t swims with 1001 + 4t to 1004 + 4t, so no swimmer is in two teams and the 40
        // teams use 1001 to 1160. In the file the team stands at index 1 + t of the lines: index
        // 20 is the team of 1077 to 1080.
        for (int t = 0; t < 40; ++t)
            meet.insert(QStringLiteral("チームマスター"),
                        {{"チーム番号", 1 + t}, {"チーム名", QStringLiteral("クラブ%1　Ａ").arg(1 + t % 12)}, {"所属番号", 1 + t % 12},
                         {"第１泳者", 1001 + 4 * t}, {"第２泳者", 1002 + 4 * t}, {"第３泳者", 1003 + 4 * t}, {"第４泳者", 1004 + 4 * t},
                         {"加盟団体番号", 13}, {"学校", "中学"}, {"クラス番号", 0}, {"ヨミガナ", "ｸﾗﾌﾞ"}, {"種目", "リレー"},
                         {"距離", " 200m"}, {"性別", 1 + t % 2}, {"エントリータイム", " 2:05.40"}});
        meet.insert(QStringLiteral("クラス"), {{"番号", 0}, {"クラス名称", "なし"}, {"カナ", ""}});
        meet.insert(QStringLiteral("SWPNT"), {{"FLDA", 1}, {"FLDB", 9}, {"FLDC", 7}, {"FLDD", 6}, {"FLDV", "一般"}});
        tx.Commit();
    }
    // The lines of a file's bytes (CR LF after each), and the bytes of such lines.
    static QList<QByteArray> linesOf(const QByteArray& content) {
        // Splitting the raw bytes at LF cuts no character apart, because the second byte of a
        // CP932 character is 0x40 or above.
        QList<QByteArray> lines = content.split('\n');
        // The LF that ends the last line leaves an empty piece behind it, which is no line. A file
        // without that LF keeps its last line.
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        for (QByteArray& l : lines) l.chop(l.endsWith('\r') ? 1 : 0);
        return lines;
    }
    // Undoes linesOf for a file whose lines all end in CR LF, so lines taken apart, changed and
    // joined again differ from the export in the change alone.
    static QByteArray bytesOf(const QList<QByteArray>& lines) {
        QByteArray out;
        for (const QByteArray& l : lines) out += l + "\r\n";
        return out;
    }
    // The folder is chosen anew at each call, so files written by an earlier call are found and
    // asked about. Tests that need time to pass between choosing and exporting, or the diskette's
    // room check (the third argument), call exportBasicData themselves.
    BasicExportResult exportKinds(const std::vector<int>& kinds, const QString& folder = QString()) {
        ChosenFolder chosen(folder.isEmpty() ? dir.path() : folder);
        return exportBasicData(chosen, kinds, false, progress);
    }
    BasicImportResult importKinds(const std::vector<int>& kinds) { return importBasicData(dir.path(), kinds, progress); }
    // Every table's rows as texts: what the meet holds.
    QStringList meetRows() {
        // The table's name goes before its rows, so a row that turns up in another table makes a
        // difference. The order is that of storing, and SELECT * includes the columns the files do
        // not carry: a table emptied and filled again from its file would not pass as untouched if
        // it held such values.
        QStringList out;
        for (const QString& t : kTables) out << t << rows(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY rowid"));
        return out;
    }
};

// ------------------------------------------------------------------ golden files

TEST_F(BasicDataTest, EveryKindsFileByteForByte) {
    fillMeet();
    const BasicExportResult r = exportKinds(kAll);
    // The result lists kinds, so 2 appears once although it stands for two files.
    EXPECT_EQ(r.written, kAll);
    EXPECT_TRUE(r.skipped.empty());
    // The field failed holds the number of the kind that failed, and 0 says that none did.
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(boxes.shown().empty());
    // A data line ends with a comma after its last item, the header line does not. The same holds
    // for the other files here.
    EXPECT_EQ(bytes(QStringLiteral("R5Prog.txt")),
              cp932Lines({"UID,競技番号,印刷用番号,組,種目,距離,クラス番号,性別,予決,lYosenUID,競技面,午前午後",
                          "11,1,1,2,自由形,  50m,0,1,予選,0,1,1,", "12,2,,1,メドレーリレー, 400m,2,3,タイム決勝,11,2,2,"}));
    EXPECT_EQ(bytes(QStringLiteral("R5Sensyu.txt")),
              cp932Lines({"選手番号,性別,氏名,カナ,主所属,所属１,所属名称１,所属名称１カナ,所属２,所属名称２,所属名称２カナ,"
                          "所属３,所属名称３,所属名称３カナ,学校,学年,生年月日,団体番号,日水連コード,検索コード,加盟団体番号,"
                          "新日水連コード,登録団体",
                          "101,2,山田， 花子,ﾔﾏﾀﾞ ﾊﾅｺ,1,12,みなとＳＣ,ﾐﾅﾄSC,0,,,0,,,中学,,2010/04/05,0,130251004052,,13,0012345,13025,",
                          "102,1,乙,,,0,,,0,,,0,,,,,,0,,,0,,,"}));
    // The first heading reads 種目番号, but the items under it are the stroke names from the column
    // 種目. The heading is part of the format and has to stay as it is.
    EXPECT_EQ(bytes(QStringLiteral("R5Entry.txt")),
              cp932Lines({"種目番号,距離,クラス番号,選手番号,性別,エントリータイム,不参加", "背泳ぎ,  50m,0,101,2,   35.20 ,False,",
                          "自由形, 100m,0,101,2,,True,"}));
    EXPECT_EQ(bytes(QStringLiteral("R5Team.txt")),
              cp932Lines({"チーム番号,チーム名,所属番号,第１泳者,第２泳者,第３泳者,第４泳者,加盟団体番号,学校,クラス番号,ヨミガナ,"
                          "種目,距離,性別,エントリータイム,不参加,登録団体",
                          "5,みなとＡ,12,101,102,,0,13,一般,2,ﾐﾅﾄA,メドレーリレー, 400m,3, 4:30.00 ,False,13025,"}));
    EXPECT_EQ(bytes(QStringLiteral("R5AriaDantai.txt")), cp932Lines({"団体番号,団体名,カナ", "3,東京都,ﾄｳｷｮｳ,"}));
    EXPECT_EQ(bytes(QStringLiteral("R5Syozoku.txt")), cp932Lines({"所属番号,所属名,ヨミガナ", "12,みなとＳＣ,ﾐﾅﾄ,"}));
    EXPECT_EQ(bytes(QStringLiteral("R5Class.txt")), cp932Lines({"番号,クラス名称,カナ", "1,小学生,ｼｮｳ,"}));
    EXPECT_EQ(bytes(QStringLiteral("R5Point.txt")),
              cp932Lines({"FLDA,FLDB,FLDC,FLDD,FLDE,FLDF,FLDG,FLDH,FLDI,FLDJ,FLDK,FLDL,FLDM,FLDN,FLDO,FLDP,FLDQ,FLDR,FLDS,"
                          "FLDT,FLDU,FLDV",
                          "1,10,8,6.5,5,,,,,,,,,,,,,,,,,標準点,"}));
    // "選手番号" in CP932 at the very start: no byte-order mark.
    EXPECT_EQ(bytes(QStringLiteral("R5Sensyu.txt")).left(8), QByteArray::fromHex("91498ee894d48d86"));
    EXPECT_EQ(filesInFolder().size(), 8);  // no temporary file left behind
}

TEST_F(BasicDataTest, ATableWithoutRowsGivesItsHeaderLineAlone) {
    // The constructor emptied the tables and nothing is filled in here. Kind 2 brings the entries'
    // file along with the swimmers' file.
    exportKinds({2, 4});
    EXPECT_EQ(bytes(QStringLiteral("R5AriaDantai.txt")), cp932Lines({"団体番号,団体名,カナ"}));
    EXPECT_EQ(bytes(QStringLiteral("R5Entry.txt")), cp932Lines({"種目番号,距離,クラス番号,選手番号,性別,エントリータイム,不参加"}));
}

// ------------------------------------------------------------------ export

TEST_F(BasicDataTest, AKindWhoseFileIsThereIsWrittenOnlyWithTheUsersLeaveAndIsNotReportedAsWritten) {
    fillMeet();
    // The name is in lower case on purpose: a plain look for R5Prog.txt would miss it on a file
    // system that tells the cases apart, and the export would add a second file without asking.
    write(QStringLiteral("r5prog.txt"), QByteArray("old programme"));
    const QString question = QStringLiteral("大会プログラムデータのファイルはすでに存在してます。\r\n上書きしてもよろしいですか？");
    boxes.answer(vbCancel);
    // Cancel leaves out the one kind asked about, and the run goes on with the teams.
    BasicExportResult r = exportKinds({1, 3});
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(bytes(QStringLiteral("r5prog.txt")), QByteArray("old programme"));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("R5Team.txt"))));
    // The kinds written are listed because one was left out; when all of them are written, the
    // first sentence is enough. What the programme's file cannot hold is not mentioned either, as
    // that file was not written.
    EXPECT_EQ(basicExportMessage(r), QStringLiteral("出力が正常に終了しました\r\n出力したデータ：チーム\r\n上書きしなかったデータ：大会プログラムデータ"));

    boxes.clear();
    boxes.answer(vbCancel);
    r = exportKinds({1});
    EXPECT_EQ(basicExportMessage(r), QStringLiteral("出力したデータはありません\r\n上書きしなかったデータ：大会プログラムデータ"));

    boxes.clear();
    boxes.answer(vbOK);
    r = exportKinds({1});
    EXPECT_EQ(basicExportMessage(r), QStringLiteral("出力が正常に終了しました") + kProgrammeLeftOut);
    EXPECT_TRUE(bytes(QStringLiteral("r5prog.txt")).startsWith("UID,"));  // the file of that name, whatever its case
    EXPECT_FALSE(filesInFolder().contains(QStringLiteral("R5Prog.txt")));
}

// Two terminals export 所属名 into one folder at one instant: both find no file there and
// ask nothing; one writes, then the other. Both files are kept, and only the second
// export's message names its file.
TEST_F(BasicDataTest, TwoExportsStartedAtOneInstantKeepBothFilesAndTheSecondNamesItsFile) {
    fillMeet();
    // Both folders are chosen before either export runs, which stands for the two terminals
    // starting together. Were the second chosen after the first export, it would find the file
    // there and ask.
    ChosenFolder first(dir.path());
    ChosenFolder second(dir.path());
    const BasicExportResult firstResult = exportBasicData(first, {5}, false, progress);
    // The name is changed between the exports so that the contents tell which export wrote which
    // file.
    meet.exec(QStringLiteral("UPDATE 所属 SET 所属名 = ? WHERE 所属番号 = 12"), {QStringLiteral("第二の端末")});
    const BasicExportResult secondResult = exportBasicData(second, {5}, false, progress);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    // The names come sorted, and the blank in "R5Syozoku (2).txt" sorts before the dot of
    // "R5Syozoku.txt".
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("R5Syozoku (2).txt"), QStringLiteral("R5Syozoku.txt")}));
    EXPECT_FALSE(bytes(QStringLiteral("R5Syozoku.txt")).contains(cp932::encode(QStringLiteral("第二の端末"))));
    EXPECT_TRUE(bytes(QStringLiteral("R5Syozoku (2).txt")).contains(cp932::encode(QStringLiteral("第二の端末"))));
    EXPECT_EQ(basicExportMessage(firstResult), QStringLiteral("出力が正常に終了しました"));
    EXPECT_EQ(basicExportMessage(secondResult),
              QStringLiteral("出力が正常に終了しました\r\nファイル「R5Syozoku (2).txt」を作成しました。\r\n同じ名前のファイル"
                             "「R5Syozoku.txt」が他の処理で作成されていたため、置き換えずに別の名前で作成しました。"));

    // A third export finds both there: asked, and agreed to, it replaces the file of the name.
    boxes.answer(vbOK);
    // exportKinds chooses the folder again, so this time the file is known to be there. The answer
    // OK replaces R5Syozoku.txt and no third file appears.
    const BasicExportResult third = exportKinds({5});
    EXPECT_EQ(basicExportMessage(third), QStringLiteral("出力が正常に終了しました"));
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("R5Syozoku (2).txt"), QStringLiteral("R5Syozoku.txt")}));
    EXPECT_TRUE(bytes(QStringLiteral("R5Syozoku.txt")).contains(cp932::encode(QStringLiteral("第二の端末"))));
}

TEST_F(BasicDataTest, TheEntriesFileAloneAsksForTheSwimmersKind) {
    // One of the kind's two files is enough for the question, which names the kind and not the
    // file. After Cancel neither file is written, since new swimmers beside old entries would not
    // belong together.
    write(QStringLiteral("R5Entry.txt"), QByteArray("old entries"));
    boxes.answer(vbCancel);
    exportKinds({2});
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("選手名・エントリー情報のファイルはすでに存在してます。\r\n"
                                                          "上書きしてもよろしいですか？")});
    EXPECT_EQ(bytes(QStringLiteral("R5Entry.txt")), QByteArray("old entries"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("R5Sensyu.txt"))));
}

TEST_F(BasicDataTest, AFailingKindStopsTheRunAndSaysWhatWasWrittenBefore) {
    // The folder does not exist, so the first kind already fails. Nothing was written before it,
    // and the closing message therefore has no list of written data.
    const QString gone = file(QStringLiteral("gone"));
    BasicExportResult r = exportKinds({1, 3}, gone);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[Get_Data:76]パスが見つかりません。")});
    EXPECT_EQ(basicExportMessage(r), QStringLiteral("プログラム出力に失敗しました"));

    fillMeet();
    boxes.clear();
    ScriptedDiskette diskette({100000, 10});  // room for the programme, then too little for the swimmers
    boxes.answer(vbCancel);
    ChosenFolder chosen(dir.path());
    // With true the free room is asked for before a kind is written, and the diskette gives its
    // numbers in turn: 100000 is enough for the programme, 10 is too little for the swimmers.
    // Cancel at the request for another diskette ends the run, so the teams are not tried.
    r = exportBasicData(chosen, {1, 2, 3}, true, progress);
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("ディスクの空き容量が不足しています\r\nフロッピーを交換してください"),
                                            QStringLiteral("処理を中断しました")}));
    EXPECT_EQ(r.written, std::vector<int>{1});
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(basicExportMessage(r),
              QStringLiteral("選手名・エントリー出力に失敗しました\r\n出力したデータ：大会プログラムデータ") + kProgrammeLeftOut);
    // The programme written before the failure stays in the folder, and the kind that failed
    // leaves no part of a file behind.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("R5Prog.txt")});
}

TEST_F(BasicDataTest, TheSwimmersAndTheirEntriesGoOnOneDisketteTogether) {
    fillMeet();
    exportKinds({2});
    // The sizes are measured from a real export, and the files are then removed so that the next
    // export has nothing to ask about overwriting.
    const qint64 both = QFileInfo(file(QStringLiteral("R5Sensyu.txt"))).size() + QFileInfo(file(QStringLiteral("R5Entry.txt"))).size();
    QFile::remove(file(QStringLiteral("R5Sensyu.txt")));
    QFile::remove(file(QStringLiteral("R5Entry.txt")));
    // The first answer is one byte short of both files together, though enough for either alone;
    // the second is exactly enough. A single box therefore shows that the sum is what is compared,
    // and that a room equal to the sum will do.
    ScriptedDiskette diskette({both - 1, both});
    boxes.answer(vbOK);
    ChosenFolder chosen(dir.path());
    const BasicExportResult r = exportBasicData(chosen, {2}, true, progress);
    EXPECT_EQ(r.written, std::vector<int>{2});
    EXPECT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("R5Entry.txt"), QStringLiteral("R5Sensyu.txt")}));
}

TEST_F(BasicDataTest, TheKindsAreReadTogetherOrNotAtAll) {
    fillMeet();
    Workspace other;
    Database second = meet.openSecondTerminal(other);
    // The second terminal leaves its change uncommitted, so its hold on the database lasts until
    // the rollback at the end of the test.
    other.BeginTrans();
    second.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = '書きかけ'"));
    const BasicExportResult r = exportKinds({1, 2});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[Get_Data:"))) << boxes.last().prompt.toStdString();
    // The change is to the swimmers, yet the programme is reported as failed and no file is
    // written. Writing the programme first and failing at the swimmers would leave files that were
    // read at different moments.
    EXPECT_EQ(r.failed, 1);
    EXPECT_TRUE(filesInFolder().isEmpty());
    other.Rollback();
}

// ------------------------------------------------------------------ import

TEST_F(BasicDataTest, TheExportIsReadBackAsItWasWritten) {
    fillMeet();
    exportKinds(kAll);
    QTemporaryDir again;
    // The tables are emptied so that every row found later comes from the files. Swimmer 999 is
    // then put in to show that an import replaces a table: if it added to it, 999 would appear in
    // the second export.
    for (const QString& t : kTables) meet.exec(QStringLiteral("DELETE FROM ") + t);
    meet.insert(QStringLiteral("選手マスター"), {{"選手番号", 999}, {"性別", 1}, {"氏名", "消える"}});
    const BasicImportResult r = importKinds(kAll);
    ASSERT_TRUE(r.imported);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(basicImportMessage(r),
              QStringLiteral("取込が正常に終了しました\r\n大会プログラムデータ：2件\r\n選手・エントリーデータ：選手2件、エントリー2件\r\n"
                             "チーム：1件\r\n地域団体名：1件\r\n所属名：1件\r\nクラス：1件\r\nポイント：1件") +
                  kEventsTookTheFirstDay);
    // The second export goes to a folder of its own, so it asks nothing and the first files stay
    // for the comparison.
    ChosenFolder chosen(again.path());
    exportBasicData(chosen, kAll, false, progress);
    for (const BasicKind& k : basicKinds())
        for (const BasicFile& f : k.files) {
            QFile written(QDir(again.path()).filePath(f.name));
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            QByteArray first = bytes(f.name);
            // The one loss the layout names: an empty leg of a team is imported as 0.
            if (f.name == u"R5Team.txt") first.replace(",102,,0,", ",102,0,0,");
            EXPECT_EQ(written.readAll(), first) << f.name.toStdString();
        }
    EXPECT_EQ(progress.statuses.last(), QStringLiteral("ポイントデータを出力中…"));
}

TEST_F(BasicDataTest, WhatTheFilesDoNotCarry) {
    meet.insert(QStringLiteral("選手マスター"), {{"選手番号", 101}, {"性別", 1}, {"氏名", "山田"}});  // the team's leg
    // mt1000 holds the counter of event numbers in D0150. It starts at 5, below the largest UID of
    // the file, 40.
    meet.exec(QStringLiteral("DELETE FROM mt1000"));
    meet.exec(QStringLiteral("INSERT INTO mt1000 (D0150) VALUES (5)"));
    // The header line is cut short and still passes. The empty line and the line of blanks are
    // skipped. In the first event 競技面 is the letter A and 午前午後 is empty; both come in as 0,
    // whereas a UID that is no number is a fault.
    write(QStringLiteral("R5Prog.txt"), QStringList{"UID,…", "11,1,1,2,自由形,  50m,0,1,予選,0,A,,", "",
                                                    "40,2,2,1,背泳ぎ, 100m,0,2,決勝,11,2,1,", "   "});
    write(QStringLiteral("R5Team.txt"), QStringList{"チーム番号,…", "5,みなとＡ,12,101,,,,,一般,,ﾐﾅﾄA,リレー, 200m,1,,False,,"});
    // The swimmers are not imported here, so the relay leg 101 is looked for among the swimmers
    // the meet holds.
    ASSERT_TRUE(importKinds({1, 3}).imported);
    // Neither day nor points are in the file: each event gets the first day and 0 points. The
    // start time stays unset, which rows() shows as "-".
    EXPECT_EQ(rows(QStringLiteral("SELECT UID, 日付, Point, 競技面, 午前午後, 計算, 時間 FROM プログラム ORDER BY UID")),
              (QStringList{"11|2024/06/01|0|0|0|false|-", "40|2024/06/01|0|2|1|false|-"}));
    // The counter has been raised from 5 to 40, the largest UID that came in.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT D0150 FROM mt1000")).toInt(), 40);
    EXPECT_EQ(rows(QStringLiteral("SELECT 所属番号, 第２泳者, 加盟団体番号, クラス番号, 性別, オープン, ポイント対象外 FROM チームマスター")),
              QStringList{"12|0|0|0|1|false|false"});
    // A counter above every event stays.
    meet.exec(QStringLiteral("UPDATE mt1000 SET D0150 = 77"));
    // The largest UID is 40 again, below 77. Lowering the counter to it would let numbers already
    // given out be used a second time.
    ASSERT_TRUE(importKinds({1}).imported);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT D0150 FROM mt1000")).toInt(), 77);
}

// A first day stored in another form than the program's own ("2024/6/1", the eight digits
// a date box reads) is the events' first day: the export names no event as held on
// another day, and the import gives the events that day in the program's form, as the
// programme screen writes a day, and says so.
TEST_F(BasicDataTest, AFirstDayStoredInAnotherFormIsTheEventsDayAsADate) {
    for (const char* stored : {"2024/6/1", "20240601", "2024-06-01"}) {
        SCOPED_TRACE(stored);
        meet.setting(QStringLiteral("始期間"), QString::fromLatin1(stored));
        for (const QString& t : kTables) meet.exec(QStringLiteral("DELETE FROM ") + t);
        // The event has the same day as the setting, but for all three settings another text. A
        // comparison of the texts would count the event as held on another day and name it in
        // uncarried.
        meet.insert(QStringLiteral("プログラム"), {{"UID", 11}, {"競技番号", 1}, {"種目", "自由形"}, {"距離", "  50m"},
                                                   {"性別", 1}, {"予決", "予選"}, {"日付", "2024/06/01"}});
        // A new folder in each round keeps the export free of questions. The file imported below
        // is written by hand into the fixture's folder and is not the one exported here.
        QTemporaryDir out;
        ChosenFolder chosen(out.path());
        EXPECT_TRUE(exportBasicData(chosen, {1}, false, progress).uncarried.isEmpty());
        write(QStringLiteral("R5Prog.txt"), QStringList{"UID,…", "11,1,1,2,自由形,  50m,0,1,予選,0,A,,"});
        const BasicImportResult r = importKinds({1});
        ASSERT_TRUE(r.imported);
        EXPECT_EQ(rows(QStringLiteral("SELECT 日付 FROM プログラム")), QStringList{"2024/06/01"});
        EXPECT_TRUE(basicImportMessage(r).endsWith(kEventsTookTheFirstDay));
    }
}

TEST_F(BasicDataTest, TheOwnExportOfAMeetWithoutRegionalBodiesComesIntoANewMeet) {
    fillClubMeet();
    exportKinds(kAll);
    ASSERT_EQ(bytes(QStringLiteral("R5AriaDantai.txt")), cp932Lines({"団体番号,団体名,カナ"}));
    // The first export is kept in memory to be compared with an export of the meet that results
    // from the import.
    QMap<QString, QByteArray> first;
    for (const QString& name : filesInFolder()) first[name] = bytes(name);
    // A new meet, whose regional bodies were typed in already.
    for (const QString& t : kTables) meet.exec(QStringLiteral("DELETE FROM ") + t);
    // This row must outlive the import. The file of regional bodies has no data line, and taking
    // that as an empty table would delete what was typed in.
    meet.insert(QStringLiteral("団体"), {{"団体番号", 14}, {"団体名", "神奈川県"}, {"カナ", "ｶﾅｶﾞﾜ"}});

    const BasicImportResult r = importKinds(kAll);
    ASSERT_TRUE(r.imported);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // The regional bodies have no count in the list; their file is named at the end as not taken
    // in. The other six kinds come in all the same.
    EXPECT_EQ(basicImportMessage(r),
              QStringLiteral("取込が正常に終了しました\r\n大会プログラムデータ：20件\r\n選手・エントリーデータ：選手300件、エントリー600件\r\n"
                             "チーム：40件\r\n所属名：12件\r\nクラス：1件\r\nポイント：1件\r\n"
                             "データがないため取り込まなかったファイル：R5AriaDantai.txt") +
                  kEventsTookTheFirstDay);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM 団体")), QStringList{"14|神奈川県|ｶﾅｶﾞﾜ"});
    // Everything else is the meet that wrote the files.
    QTemporaryDir again;
    ChosenFolder chosen(again.path());
    exportBasicData(chosen, kAll, false, progress);
    for (auto it = first.begin(); it != first.end(); ++it) {
        QFile written(QDir(again.path()).filePath(it.key()));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The regional bodies' file is left out of the comparison because the new meet holds body
        // 14, which the first export did not have. The teams need no correction here, as all their
        // legs are filled.
        if (it.key() != u"R5AriaDantai.txt") EXPECT_EQ(written.readAll(), it.value()) << it.key().toStdString();
    }

    // Files that all hold no data line bring nothing, and the run does not say it ended well.
    write(QStringLiteral("R5Point.txt"), QStringList{basicHeaderLine(basicKind(7).files.front())});
    const QStringList before = meetRows();
    // One file without data is passed over as long as another brings rows; here no chosen file
    // brings any, so the run is refused. The box names all the files, while the status names the
    // first kind, 4, in both cases.
    for (const auto& [kinds, message] : std::vector<std::pair<std::vector<int>, QString>>{
             {{4}, QStringLiteral("データがみつかりませんでした\r\n（R5AriaDantai.txt）")},
             {{4, 7}, QStringLiteral("データがみつかりませんでした\r\n（R5AriaDantai.txt、R5Point.txt）")}}) {
        boxes.clear();
        EXPECT_FALSE(importKinds(kinds).imported);
        EXPECT_EQ(boxes.prompts(), QStringList{message});
        EXPECT_EQ(progress.statuses.last(), QStringLiteral("地域団体データの取込に失敗しました…"));
        EXPECT_EQ(meetRows(), before);
    }
}

TEST_F(BasicDataTest, EntryTimesAreStoredAsTheProgramStoresThem) {
    fillClubMeet();
    exportKinds({2});
    // Written by the program (the stored forms stay as they are) or by a spreadsheet.
    const std::vector<std::pair<const char*, const char*>> times = {
        {"28.5", "   28.50"},      {"27.9", "   27.90"},      {"28.50", "   28.50"},     {"9.8", "    9.80"},
        {"1:02.3", " 1:02.30"},    {"1:02.30", " 1:02.30"},  {"102.3", " 1:02.30"},     {" 28.5 ", "   28.50"},
        {"   28.50", "   28.50"},  {" 1:02.30", " 1:02.30"}, {"12:05.30", "12:05.30"},  {"   35.20 ", "   35.20 "},
        {"   28.5 ", "   28.5 "},  {"99:99.99", "99:99.99"}, {"99:99.99 ", "99:99.99 "}, {"", "-"},
    };
    QStringList entries{basicHeaderLine(basicKind(2).files[1])};
    // Each time goes to its own swimmer, 1001 upwards, so sorting by 選手番号 gives the stored times
    // in the order of the table. The lines have no comma at the end and write FALSE in capitals,
    // as a spreadsheet may, and both are accepted.
    for (size_t i = 0; i < times.size(); ++i)
        entries << QStringLiteral("自由形,  50m,0,%1,1,%2,FALSE").arg(1001 + i).arg(QString::fromUtf8(times[i].first));
    write(QStringLiteral("R5Entry.txt"), entries);
    // A team's time follows the same rule as an entry's: "2:05.4" is brought to the stored form, "
    // 2:05.40 " with its last blank is kept.
    write(QStringLiteral("R5Team.txt"),
          QStringList{basicHeaderLine(basicKind(3).files.front()),
                      QStringLiteral("1,クラブ1　Ａ,1,1001,1002,1003,1004,13,中学,0,ｸﾗﾌﾞ,リレー, 200m,1,2:05.4,FALSE,13025"),
                      QStringLiteral("2,クラブ2　Ａ,2,1005,1006,1007,1008,13,中学,0,ｸﾗﾌﾞ,リレー, 200m,1, 2:05.40 ,FALSE,13025")});
    ASSERT_TRUE(importKinds({2, 3}).imported);
    QStringList expected;
    for (const auto& [written, stored] : times) expected << QString::fromUtf8(stored);
    EXPECT_EQ(rows(QStringLiteral("SELECT エントリータイム FROM エントリー ORDER BY 選手番号")), expected);
    EXPECT_EQ(rows(QStringLiteral("SELECT エントリータイム FROM チームマスター ORDER BY チーム番号")),
              (QStringList{" 2:05.40", " 2:05.40 "}));

    // A text that is no time is its line's fault.
    const QStringList before = meetRows();
    entries << QStringLiteral("自由形,  50m,0,1101,1,abc,FALSE") << QStringLiteral("自由形,  50m,0,1102,1,1:75.0,FALSE");
    write(QStringLiteral("R5Entry.txt"), entries);
    boxes.clear();
    EXPECT_FALSE(importKinds({2}).imported);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("R5Entry.txtに誤りがあるため、取り込みませんでした。\r\n"
                                                          "18行目、エントリータイムがタイムではありません [abc]\r\n"
                                                          "19行目、エントリータイムがタイムではありません [1:75.0]")});
    EXPECT_EQ(meetRows(), before);
}

// A case of the test below. Either refusal or done is filled, and which of them is filled decides
// what the test expects.
struct SwimmerNamed {
    const char* name;
    std::vector<int> kinds;
    std::function<void(QMap<QString, QList<QByteArray>>&)> change;  // the exported files' lines, changed
    QString refusal;  // the box; nothing when the files come in
    QString done;     // the closing message when they come in
};

TEST_F(BasicDataTest, AnEntryOrARelayLegOfASwimmerTheMeetWillNotHoldIsAFaultOfItsLine) {
    fillClubMeet();
    exportKinds({2, 3});
    QMap<QString, QList<QByteArray>> exported;
    for (const QString& name : filesInFolder()) exported[name] = linesOf(bytes(name));
    // The header and two entries for each of the 300 swimmers. The line numbers expected below
    // depend on it.
    ASSERT_EQ(exported[QStringLiteral("R5Entry.txt")].size(), 601);
    // What the meet holds before: other names, half its entries, no teams.
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 氏名 = '取込前'"));
    // The meet is made different from the files in all three tables, so a refused import that had
    // written any of them would show in the comparison with before.
    meet.exec(QStringLiteral("DELETE FROM エントリー WHERE rowid % 2 = 0"));
    meet.exec(QStringLiteral("DELETE FROM チームマスター"));
    const QStringList before = meetRows();
    const auto cp = [](const char* text) { return cp932::encode(QString::fromUtf8(text)); };
    // A line of swimmer `number` taken out of the file's lines (the value at `at`).
    const auto dropSwimmer = [](QList<QByteArray>& lines, int at, const QByteArray& number) {
        lines.removeIf([&](const QByteArray& l) { return l.split(',').value(at) == number; });
    };
    const QString refusedEntries = QStringLiteral("R5Entry.txtに誤りがあるため、取り込みませんでした。\r\n");
    const QString refusedTeams = QStringLiteral("R5Team.txtに誤りがあるため、取り込みませんでした。\r\n");
    const std::vector<SwimmerNamed> cases = {
        {"an entry of swimmer 99, in neither the file nor the meet", {2},
         [&](auto& f) { f["R5Entry.txt"].insert(150, cp("自由形,  50m,0,99,1,   30.10,False,")); },
         refusedEntries + QStringLiteral("151行目、選手番号の選手が選手データにありません [99]"), QString()},
        {"an entry of a swimmer the meet holds and the file drops", {2},
         [&](auto& f) { dropSwimmer(f["R5Sensyu.txt"], 0, "1200"); },
         refusedEntries + QStringLiteral("400行目、選手番号の選手が選手データにありません [1200]\r\n"
                                         "401行目、選手番号の選手が選手データにありません [1200]"),
         QString()},
        {"a relay leg of swimmer 99", {3},
         [&](auto& f) { f["R5Team.txt"][20].replace(",1079,", ",99,"); },
         refusedTeams + QStringLiteral("21行目、第３泳者の選手が選手データにありません [99]"), QString()},
        {"a relay leg of a swimmer the swimmers' file drops", {2, 3},
         [&](auto& f) {
             dropSwimmer(f["R5Sensyu.txt"], 0, "1001");
             dropSwimmer(f["R5Entry.txt"], 3, "1001");
         },
         refusedTeams + QStringLiteral("2行目、第１泳者の選手が選手データにありません [1001]"), QString()},
        // The files that come in, last.
        {"relay legs of the meet's swimmers, one leg empty", {3},
         [&](auto& f) { f["R5Team.txt"][40].replace(",1160,", ",,"); }, QString(),
         QStringLiteral("取込が正常に終了しました\r\nチーム：40件")},
        {"entries and relay legs of the file's swimmers, one of them new", {2, 3},
         [&](auto& f) {
             // The new swimmer stands at the very end of the file, so entries and legs may name
             // swimmers in any order. It makes 301 swimmers and, with the next line, 601 entries.
             f["R5Sensyu.txt"].append(cp("99,1,新人,ｼﾝｼﾞﾝ,1,3,クラブ3,,0,,,0,,,中学,1,2011/05/05,0,,,13,,,"));
             f["R5Entry.txt"].insert(150, cp("自由形,  50m,0,99,1,   30.10,False,"));
             f["R5Team.txt"][20].replace(",1079,", ",99,");
         },
         QString(), QStringLiteral("取込が正常に終了しました\r\n選手・エントリーデータ：選手301件、エントリー601件\r\nチーム：40件")},
    };
    for (const SwimmerNamed& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a copy of the exported lines, and all the files are written
        // again, so nothing of the case before is left in the folder.
        QMap<QString, QList<QByteArray>> files = exported;
        c.change(files);
        for (auto it = files.begin(); it != files.end(); ++it) write(it.key(), bytesOf(it.value()));
        boxes.clear();
        const BasicImportResult r = importKinds(c.kinds);
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(r.imported);
            EXPECT_EQ(boxes.prompts(), QStringList{c.refusal});
            // The status is that of the last kind chosen, which in these cases is the kind at
            // fault.
            EXPECT_EQ(progress.statuses.last(), basicKind(c.kinds.back()).importFailure);
            EXPECT_EQ(meetRows(), before);
            continue;
        }
        ASSERT_TRUE(r.imported);
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_EQ(basicImportMessage(r), c.done);
        // Every swimmer an entry or a leg names is in the meet.
        EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 NOT IN (SELECT 選手番号 FROM 選手マスター)")).toInt(), 0);
        // The four legs are put into one column to be checked together. 0 means a leg without a
        // swimmer and is left out of the count.
        EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 第１泳者 AS n FROM チームマスター UNION ALL "
                                             "SELECT 第２泳者 FROM チームマスター UNION ALL SELECT 第３泳者 FROM チームマスター "
                                             "UNION ALL SELECT 第４泳者 FROM チームマスター) WHERE n <> 0 AND n NOT IN "
                                             "(SELECT 選手番号 FROM 選手マスター)")).toInt(), 0);
        // The second successful case finds 40 teams already there; the count would be 80 if the
        // import added to them.
        EXPECT_EQ(meet.count(QStringLiteral("チームマスター")), 40);
    }
}

TEST_F(BasicDataTest, HeatsThatWouldNoLongerMatchTheirEventAreAskedAbout) {
    fillMeet();
    exportKinds({1});
    meet.addLane({.uid = 11, .heat = 1, .lane = 1, .swimmer = 101});                  // matches
    // The file gives event 12 the number 2, but this lane was drawn for number 9. Together with
    // the lane of event 99, which the file does not have, it makes the two events of the question.
    meet.addLane({.uid = 12, .heat = 1, .lane = 1, .swimmer = 5, .extra = {{"競技番号", 9}}});  // another event number
    meet.exec(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号) VALUES (99, 1, 1, 99)"));  // no such event
    // The stroke is changed so that the rows tell whether the programme was replaced: "変更前" has to
    // be there after No and gone after Yes.
    meet.exec(QStringLiteral("UPDATE プログラム SET 種目 = '変更前'"));
    const QString question = QStringLiteral("組・記録データのうち2競技分が、取り込むプログラムの競技と合わなくなります。\r\n"
                                            "取り込んだ後、それらの組は使えません。取り込みますか？");
    boxes.answer(vbNo);
    EXPECT_FALSE(importKinds({1}).imported);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT 種目 FROM プログラム")), QStringList{"変更前"});
    // Answering No is a choice and not a failure, so the status goes back to asking for a
    // selection.
    EXPECT_EQ(progress.statuses.last(), QStringLiteral("対象データを選択して下さい"));
    boxes.answer(vbYes);
    EXPECT_TRUE(importKinds({1}).imported);
    EXPECT_EQ(meet.count(QStringLiteral("記録マスター")), 3);  // the heats are left as they are
    EXPECT_EQ(rows(QStringLiteral("SELECT 種目 FROM プログラム ORDER BY UID")), (QStringList{"自由形", "メドレーリレー"}));
}

// A case of the test below: the good files with those in files put in their place, and the box and
// the status expected.
struct BadFiles {
    const char* name;
    std::vector<int> kinds;
    // A null QByteArray() removes the file and an empty QByteArray("") writes a file of no bytes.
    // The two bring different messages, so they must not be exchanged.
    std::vector<std::pair<const char*, QByteArray>> files;
    QString message;  // the box; "%1" stands for the folder
    QString status;
};

TEST_F(BasicDataTest, DamagedAndHostileFilesAreRefusedWithTheirLinesAndTheMeetKeepsEveryTable) {
    fillMeet();
    exportKinds(kAll);
    QMap<QString, QByteArray> good;
    for (const QString& name : filesInFolder()) good[name] = bytes(name);
    const QStringList before = meetRows();
    // The file's own header line with its line break, so that the fault of a case lies in the data
    // lines put after it.
    auto header = [&](const char* name) { return good[QString::fromLatin1(name)].left(good[QString::fromLatin1(name)].indexOf('\n') + 1); };
    auto line = [](const QString& text) { return cp932::encode(text) + "\r\n"; };
    // Here %1 is the name of the file, filled in while the table of cases is built. In the
    // messages about missing files it stays and takes the folder in the loop.
    const QString refused = QStringLiteral("%1に誤りがあるため、取り込みませんでした。\r\n");
    const QString sensyu = QStringLiteral("101,2,山田,ｶﾅ,1,12,みなと,ﾐﾅﾄ,0,,,0,,,中学,,2010/04/05,0,,,13,,,");
    const std::vector<BadFiles> cases = {
        {"a missing team file", {1, 3}, {{"R5Team.txt", QByteArray()}},
         QStringLiteral("ファイル「%1/R5Team.txt」が見つかりません。"), QStringLiteral("チームデータの取込に失敗しました…")},
        {"a missing entry file", {2}, {{"R5Entry.txt", QByteArray()}},
         QStringLiteral("ファイル「%1/R5Entry.txt」が見つかりません。"), QStringLiteral("選手・エントリーデータの取込に失敗しました…")},
        {"a wrong count", {6}, {{"R5Class.txt", header("R5Class.txt") + line("1,a,b,") + line("2,a,")}},
         refused.arg("R5Class.txt") + QStringLiteral("3行目、項目数が違います（2項目、3項目必要）"),
         QStringLiteral("クラスデータの取込に失敗しました…")},
        {"an id that is no number", {1}, {{"R5Prog.txt", header("R5Prog.txt") + line("x,1,1,2,自由形,  50m,0,1,予選,0,1,1,")}},
         refused.arg("R5Prog.txt") + QStringLiteral("2行目、UIDが数値ではありません [x]"),
         QStringLiteral("プログラムデータの取込に失敗しました")},
        {"no id", {1}, {{"R5Prog.txt", header("R5Prog.txt") + line(",1,1,2,自由形,  50m,0,1,予選,0,1,1,")}},
         refused.arg("R5Prog.txt") + QStringLiteral("2行目、UIDがありません"), QStringLiteral("プログラムデータの取込に失敗しました")},
        {"a huge number", {4}, {{"R5AriaDantai.txt", header("R5AriaDantai.txt") + line("99999999999999999999999,a,b,")}},
         refused.arg("R5AriaDantai.txt") + QStringLiteral("2行目、団体番号が範囲を超えています [99999999999999999999…]"),
         QStringLiteral("地域団体データの取込に失敗しました…")},
        {"a number beyond its column", {5}, {{"R5Syozoku.txt", header("R5Syozoku.txt") + line("3000000000,a,b,")}},
         refused.arg("R5Syozoku.txt") + QStringLiteral("2行目、所属番号が範囲を超えています [3000000000]"),
         QStringLiteral("所属名データの取込に失敗しました…")},
        {"a fraction", {2}, {{"R5Sensyu.txt", header("R5Sensyu.txt") + line(QString(sensyu).replace("101,2,", "101,1.5,"))},
                             {"R5Entry.txt", good["R5Entry.txt"]}},
         refused.arg("R5Sensyu.txt") + QStringLiteral("2行目、性別が整数ではありません [1.5]"),
         QStringLiteral("選手・エントリーデータの取込に失敗しました…")},
        {"a key twice", {2}, {{"R5Sensyu.txt", header("R5Sensyu.txt") + line(sensyu) + line(sensyu)}, {"R5Entry.txt", good["R5Entry.txt"]}},
         refused.arg("R5Sensyu.txt") + QStringLiteral("3行目、選手番号が重複しています [101]（2行目と同じ）"),
         QStringLiteral("選手・エントリーデータの取込に失敗しました…")},
        {"a bad entry after good swimmers", {2},
         {{"R5Sensyu.txt", good["R5Sensyu.txt"]}, {"R5Entry.txt", header("R5Entry.txt") + line("自由形, 100m,0,101,2,,Maybe,")}},
         refused.arg("R5Entry.txt") + QStringLiteral("2行目、不参加がTrue・Falseではありません [Maybe]"),
         QStringLiteral("選手・エントリーデータの取込に失敗しました…")},
        {"quotes", {5}, {{"R5Syozoku.txt", header("R5Syozoku.txt") + "12,\"a,b\",c,\r\n"}},
         refused.arg("R5Syozoku.txt") + QStringLiteral("2行目、ダブルクォーテーションは使えません"),
         QStringLiteral("所属名データの取込に失敗しました…")},
        {"UTF-8", {6}, {{"R5Class.txt", QStringLiteral("番号,クラス名称,カナ\r\n1,小学生,ｼｮｳ,\r\n").toUtf8()}},
         refused.arg("R5Class.txt") + QStringLiteral("文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい"),
         QStringLiteral("クラスデータの取込に失敗しました…")},
        {"a name too long", {3}, {{"R5Team.txt", header("R5Team.txt") + line("5," + QString(31, u'x') + ",12,,,,,,,,,リレー, 200m,1,,False,,")}},
         refused.arg("R5Team.txt") + QStringLiteral("2行目、チーム名が長すぎます（31バイト、30バイトまで）"),
         QStringLiteral("チームデータの取込に失敗しました…")},
        {"an empty file", {7}, {{"R5Point.txt", QByteArray("")}},
         refused.arg("R5Point.txt") + QStringLiteral("ファイルが空です（1行目の項目名もありません）"),
         QStringLiteral("ポイントデータの取込に失敗しました…")},
        {"a cut file", {7}, {{"R5Point.txt", good["R5Point.txt"].chopped(9)}},
         refused.arg("R5Point.txt") + QStringLiteral("2行目、項目数が違います（21項目、22項目必要）"),
         QStringLiteral("ポイントデータの取込に失敗しました…")},
        {"the affiliations' file saved as the classes'", {6}, {{"R5Class.txt", good["R5Syozoku.txt"]}},
         refused.arg("R5Class.txt") + QStringLiteral("1行目、項目名がR5Syozoku.txtのものです"),
         QStringLiteral("クラスデータの取込に失敗しました…")},
        {"the swimmers' file without a data line", {2}, {{"R5Sensyu.txt", header("R5Sensyu.txt")}},
         QStringLiteral("データがみつかりませんでした\r\n（R5Sensyu.txt）"),
         QStringLiteral("選手・エントリーデータの取込に失敗しました…")},
        {"a later kind's fault keeps the earlier kinds out", {1, 6, 7},
         {{"R5Point.txt", header("R5Point.txt") + line("1,x,,,,,,,,,,,,,,,,,,,,a,")}},
         refused.arg("R5Point.txt") + QStringLiteral("2行目、FLDBが数値ではありません [x]"), QStringLiteral("ポイントデータの取込に失敗しました…")},
    };
    for (const BadFiles& c : cases) {
        // All good files are written back first, which undoes the change or removal of the case
        // before.
        for (auto it = good.begin(); it != good.end(); ++it) write(it.key(), it.value());
        for (const auto& [name, content] : c.files) {
            if (content.isNull()) QFile::remove(file(QString::fromLatin1(name)));
            else write(QString::fromLatin1(name), content);
        }
        boxes.clear();
        EXPECT_FALSE(importKinds(c.kinds).imported) << c.name;
        // The folder is put in where the message still has a place for it; arg() on a text without
        // one gives a warning from Qt.
        EXPECT_EQ(boxes.prompts(), QStringList{c.message.contains(QStringLiteral("%1")) ? c.message.arg(dir.path()) : c.message})
            << c.name;
        EXPECT_EQ(progress.statuses.last(), c.status) << c.name;
        // before was taken ahead of the loop and holds for every case, since none of them may
        // change a table.
        EXPECT_EQ(meetRows(), before) << c.name;
    }
}

TEST_F(BasicDataTest, TablesHeldByAnotherScreenAreNotReplaced) {
    fillMeet();
    exportKinds({2, 6});
    const QStringList before = meetRows();
    WriteMarkOwner editor;  // the swimmers' screen saving
    // Takes the write mark 1009 for another owner. The classes are not what is held, but they are
    // in the same run and have to stay out too.
    ASSERT_TRUE(DBWrite_Check(1009, true, 0, 0, editor));
    EXPECT_FALSE(importKinds({2, 6}).imported);
    EXPECT_EQ(boxes.prompts(), QStringList{funWriteMarkRefusal(1009)});
    EXPECT_EQ(meetRows(), before);
    // The mark is given back with the same number and owner, after which the same import goes
    // through.
    ASSERT_TRUE(DBWrite_Check(1009, false, 0, 0, editor));
    EXPECT_TRUE(importKinds({2, 6}).imported);
    // No mark is left behind.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt(), 0);
}

TEST_F(BasicDataTest, AFailureWhileWritingUndoesEveryKind) {
    fillMeet();
    exportKinds(kAll);
    const QStringList before = meetRows();
    // The points are the last kind, so the refusal comes when the other tables have been replaced.
    // ABORT undoes no more than the one statement in SQLite, so the other kinds return only if the
    // import rolls back its whole transaction. The trigger is temporary and belongs to this
    // connection.
    meet.exec(QStringLiteral("CREATE TEMP TRIGGER refuse_point BEFORE INSERT ON SWPNT BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const BasicImportResult r = importKinds(kAll);
    EXPECT_FALSE(r.imported);
    EXPECT_EQ(r.failed, 7);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[Set_Data:"))) << boxes.last().prompt.toStdString();
    EXPECT_EQ(progress.statuses.last(), QStringLiteral("ポイントデータの取込に失敗しました…"));
    // The first event's day 2024/05/03 and its 3 points are compared too. The files do not hold
    // them, so rows written again from the files would not pass for the old ones.
    EXPECT_EQ(meetRows(), before);
    meet.exec(QStringLiteral("DROP TRIGGER refuse_point"));
}

}  // namespace
