// The SCMSYS imports into a meet: swimmers with their entries and relay teams from
// files made by hand, replacing stored ones, renumbering, the error list, damaged and
// missing files refused with nothing written, a cancel, a swimmer the database refuses
// rolled back whole, and the tables held against other terminals for the run.
#include "exchange/ImportTestSupport.h"

#include "exchange/scmsys/ScmsysImport.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/text/Cp932.h"

namespace {

// Fixture for the tests below: a test writes the fixed-width files into its own directory, runs
// one import through the headless sink, then reads the result back from gdbMain, the recorded
// message boxes and the sink. The three are checked together because an import reports through all
// of them: rows that were kept, prompts shown, and the status, progress and error list.
class ScmsysImportTest : public ImportTest {
protected:
    // Writes both files each time, so an empty list gives an empty file, not a missing one. A test
    // that needs a file to be absent has to write the other one by itself.
    void writeSwimmers(const QList<QByteArray>& swimmers, const QList<QByteArray>& entries) {
        writeRecords(file("SWCOMP.TXT"), swimmers);
        writeRecords(file("SWENT.TXT"), entries);
    }
    ImportOutcome importSwimmers(const ImportRunOptions& options) {
        return subScmSensyuInport(dir.path(), sink, options);
    }
    // Flattens each entry of a swimmer to one text, so that a whole list can be compared at once.
    // Ordering by rowid shows the order of insertion, and the columns are not trimmed, so the
    // padding of distance and time is part of what is compared.
    QStringList entriesOf(int swimmer) {
        QStringList out;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 種目, 距離, クラス番号, エントリータイム, 不参加, 性別 FROM エントリー WHERE 選手番号 = ?"
                           " ORDER BY rowid"),
            {swimmer}, dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString(),
                            rs.Fields(2).Value().toString(), rs.Fields(3).Value().toString(),
                            rs.Fields(4).Value().toBool() ? "不参加" : "", rs.Fields(5).Value().toString());
        return out;
    }
};

TEST_F(ScmsysImportTest, SwimmersAndTheirEntriesAreStoredAsTheFilesGiveThem) {
    // The entries come in the order 101, 102, 101. Both of 101's must be found although another
    // swimmer's line lies between them, so the import may not rely on the entry file being
    // grouped.
    writeSwimmers({swcompRecord({.number = "101", .sex = "2", .name = QStringLiteral("山田花子"),
                                 .kana = QStringLiteral("ﾔﾏﾀﾞﾊﾅｺ"),
                                 .blocks = {{{"7", QStringLiteral("みなとＳＣ"), QStringLiteral("ﾐﾅﾄSC")}, {}, {}}},
                                 .school = "1", .grade = "6", .birth = "120405", .region = "3",
                                 .fedCode = "130251204055", .newFedCode = "0012345"}),
                   swcompRecord({.number = "102", .name = QStringLiteral("鈴木一郎")})},
                  {swentRecord({.swimmer = "101", .slot = "1", .stroke = "2", .distance = "2", .classNo = "3",
                                .time = "  :35.20"}),
                   swentRecord({.swimmer = "102", .slot = "1", .stroke = "1", .distance = "8", .time = "17:01.05",
                                .withdrawn = "*"}),
                   swentRecord({.swimmer = "101", .slot = "2", .stroke = "5", .distance = "4", .time = "02:45.00"})});
    EXPECT_EQ(importSwimmers(keepNumbers()), ImportOutcome::Completed);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(sink.errors.empty());
    EXPECT_EQ(sink.status, QStringLiteral("取り込みが完了しました"));
    // Progress counts swimmers, not lines read: two swimmers with three entries between them end
    // at 2 of 2.
    EXPECT_EQ(sink.progressMaximum, 2);
    EXPECT_EQ(sink.progress, 2);
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{101, 102}));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = 101"), dbOpenSnapshot);
    EXPECT_EQ(rs.value(QStringLiteral("氏名")).toString().trimmed(), QStringLiteral("山田花子"));
    EXPECT_EQ(rs.value(QStringLiteral("性別")).toInt(), 2);
    EXPECT_EQ(rs.value(QStringLiteral("所属１")).toInt(), 7);
    EXPECT_EQ(rs.value(QStringLiteral("所属名称１")).toString().trimmed(), QStringLiteral("みなとＳＣ"));
    EXPECT_EQ(rs.value(QStringLiteral("主所属")).toInt(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("学校")).toString(), QStringLiteral("小学"));
    EXPECT_EQ(rs.value(QStringLiteral("学年")).toInt(), 6);
    // The six digits 120405 are read as year, month and day, with the two-digit year 12 becoming
    // 2012.
    EXPECT_EQ(rs.value(QStringLiteral("生年月日")).toString(), QStringLiteral("2012/04/05"));
    EXPECT_EQ(rs.value(QStringLiteral("団体番号")).toInt(), 3);
    EXPECT_EQ(rs.value(QStringLiteral("日水連コード")).toString(), QStringLiteral("130251204055"));
    // Two columns follow from the federation code 130251204055: its first five digits give 13025
    // here, and its first two give the 13 checked next.
    EXPECT_EQ(rs.value(QStringLiteral("登録団体")).toString(), QStringLiteral("13025"));
    EXPECT_EQ(rs.value(QStringLiteral("加盟団体番号")).toInt(), 13);
    EXPECT_EQ(rs.value(QStringLiteral("新日水連コード")).toString(), QStringLiteral("0012345"));
    // Codes become the stored texts, padded on the left: distance code 2 is "  50m", five
    // characters wide. Times are brought to eight characters, so "  :35.20" loses its bare colon
    // and becomes "   35.20", and "02:45.00" loses its leading zero. A class number left out is
    // stored as 0.
    EXPECT_EQ(entriesOf(101), (QStringList{QStringLiteral("背泳ぎ|  50m|3|   35.20||2"),
                                           QStringLiteral("個人メドレー| 200m|0| 2:45.00||2")}));
    EXPECT_EQ(entriesOf(102), QStringList{QStringLiteral("自由形|1500m|0|17:01.05|不参加|1")});
}

TEST_F(ScmsysImportTest, AStoredSwimmerOfTheNumberIsReplacedWithAllItsEntries) {
    // Swimmer 5 has a search code and two entries that the file does not bring, which tells a full
    // replacement from an update of the columns the file knows.
    meet.addSwimmer({.number = 5, .name = QStringLiteral("旧選手"), .extra = {{"検索コード", "X"}}})
        .addEntry({.swimmer = 5})
        .addEntry({.swimmer = 5, .stroke = QStringLiteral("平泳ぎ")})
        .addSwimmer({.number = 6})
        .addEntry({.swimmer = 6});
    writeSwimmers({swcompRecord({.number = "5", .name = QStringLiteral("新選手")}), swcompRecord({.number = "6"})},
                  {swentRecord({.swimmer = "6", .slot = "1", .stroke = "4", .distance = "2"})});
    EXPECT_EQ(importSwimmers(keepNumbers()), ImportOutcome::Completed);
    EXPECT_EQ(value(QStringLiteral("SELECT RTRIM(氏名) FROM 選手マスター WHERE 選手番号 = 5")), QStringLiteral("新選手"));
    // The search code must be empty afterwards: nothing of the old row may survive under the new
    // name.
    EXPECT_EQ(value(QStringLiteral("SELECT 検索コード FROM 選手マスター WHERE 選手番号 = 5")), QString());
    EXPECT_TRUE(entriesOf(5).isEmpty());  // the file brings none: the old ones are gone
    // The entry sets no time, so 1:05.23 is the default of the record builder.
    EXPECT_EQ(entriesOf(6), QStringList{QStringLiteral("バタフライ|  50m|0| 1:05.23||1")});
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 2);
}

TEST_F(ScmsysImportTest, RenumberingGivesTheNumbersInTurnAndListsTheRefusedSwimmer) {
    // The middle swimmer is refused for a reading in full-width characters, which leaves a gap in
    // the file but must leave none in the new numbers.
    writeSwimmers({swcompRecord({.number = "1"}), swcompRecord({.number = "2", .kana = QStringLiteral("全角")}),
                   swcompRecord({.number = "3"})},
                  {swentRecord({.swimmer = "3", .slot = "1"})});
    EXPECT_EQ(importSwimmers(renumberFrom(101)), ImportOutcome::Completed);
    // Here 102 is the third swimmer of the file. The refused one did not use up its number, so the
    // next swimmer took it.
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{101, 102}));
    // The entry names its swimmer by the old number 3 and has to follow that swimmer to 102.
    EXPECT_EQ(entriesOf(102).size(), 1);
    ASSERT_EQ(sink.errors.size(), 1u);
    // The error carries the old number and the new one the swimmer would have had. That 102 is
    // later given to another swimmer, so only the old number identifies the refused one.
    EXPECT_EQ(sink.errors[0], (ImportError{2, 102, QStringLiteral("氏名(カナ）に全角文字が混じっています。")}));
    // The refused swimmer counts as progress too.
    EXPECT_EQ(sink.progress, 3);
}

TEST_F(ScmsysImportTest, RenumberingOntoStoredSwimmersIsRefusedWithNothingWritten) {
    // Three swimmers from 101 on need 101 to 103, and only the last of these is taken. The range
    // must be checked before the first write, or 101 and 102 would be stored before the clash is
    // met.
    meet.addSwimmer({.number = 103, .name = QStringLiteral("既存")}).addEntry({.swimmer = 103});
    writeSwimmers({swcompRecord({.number = "1"}), swcompRecord({.number = "2"}), swcompRecord({.number = "3"})}, {});
    EXPECT_EQ(importSwimmers(renumberFrom(101)), ImportOutcome::Failed);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("割り当てる登録Ｎｏ（101～103）に、既に登録されている選手が1件あります（登録Ｎｏ103から）。"
                                         "\r\n先頭の登録Ｎｏを指定し直して下さい。")});
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), QList<qint64>{103});
    EXPECT_EQ(entriesOf(103).size(), 1);
    EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));
}

TEST_F(ScmsysImportTest, DamagedAndForeignFilesAreRefusedWithTheirLinesAndNothingIsWritten) {
    // The stored swimmer has the number that the files bring, under another name. If any part of a
    // refused file got through, the name would change.
    meet.addSwimmer({.number = 1, .name = QStringLiteral("元の選手")}).addEntry({.swimmer = 1});
    const QByteArray swimmer = swcompRecord({.number = "1", .name = QStringLiteral("新しい選手")});
    const QByteArray entry = swentRecord({.swimmer = "1"});
    // One pair of file contents with the single error line it must give. The first number in that
    // line is the line of the file, or 0 when the file as a whole is refused, and the second is 0
    // because no swimmer is concerned.
    struct Case {
        QByteArray swimmers, entries;
        ImportError line;
    };
    // The cases differ in kind: a last record cut off in either file, a line that ends properly
    // but is too short, and a swimmer file saved as UTF-8. A fault in the entry file must stop the
    // swimmers as well.
    const Case cases[] = {
        {swimmer + swimmer.left(200), entry, {2, 0, QStringLiteral("SWCOMP.TXT：2行目が途中で切れています（200バイト）")}},
        {swimmer, entry + entry.left(10), {2, 0, QStringLiteral("SWENT.TXT：2行目が途中で切れています（10バイト）")}},
        {swimmer, entry.left(30) + "\r\n" + entry, {1, 0, QStringLiteral("SWENT.TXT：1行目の長さが34バイトではありません")}},
        {cp932::decode(swimmer).toUtf8(), entry,
         {0, 0, QStringLiteral("SWCOMP.TXT：文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい")}},
    };
    for (const Case& c : cases) {
        // Errors and prompts of the case before would otherwise be counted with those of this one.
        sink = HeadlessImportSink();
        boxes.clear();
        writeBytes(file("SWCOMP.TXT"), c.swimmers);
        writeBytes(file("SWENT.TXT"), c.entries);
        EXPECT_EQ(importSwimmers(keepNumbers()), ImportOutcome::Failed);
        // Asserted, not just expected, because the next check reads the first element.
        ASSERT_EQ(sink.errors.size(), 1u);
        EXPECT_EQ(sink.errors[0], c.line);
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("取り込みファイルに誤りがあるため、取り込みませんでした。\r\n"
                                                              "エラーリストを確認して下さい。")});
        EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));
        EXPECT_EQ(value(QStringLiteral("SELECT RTRIM(氏名) FROM 選手マスター WHERE 選手番号 = 1")), QStringLiteral("元の選手"));
        EXPECT_EQ(entriesOf(1).size(), 1);
    }
}

TEST_F(ScmsysImportTest, HostileRecordsAreRefusedOneByOneWithTheirNumbers) {
    // Each record has a proper length, so the file passes the checks on its form and the faults
    // are met swimmer by swimmer. The zero byte at index 20 is reported as byte 21, counted from
    // one.
    QByteArray binary = swcompRecord({.number = "2"});
    binary[20] = '\0';
    // 32768 is one more than a signed 16-bit integer can hold.
    writeSwimmers({swcompRecord({.number = "1"}), binary, swcompRecord({.number = "32768"}),
                   swcompRecord({.number = "4", .birth = "\"1\"..."})},
                  {swentRecord({.swimmer = "1", .slot = "1", .time = "1x:05.23"})});
    EXPECT_EQ(importSwimmers(keepNumbers()), ImportOutcome::Completed);
    // Swimmer 1 stays although its entry has an unreadable time: a bad entry costs that entry
    // alone, while a fault in the swimmer's own record keeps out the swimmer.
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), QList<qint64>{1});
    EXPECT_TRUE(entriesOf(1).isEmpty());
    // The errors come in the order of the swimmer file. With numbers kept, the old and new number
    // are the same in each line, even for the number that is out of range.
    const std::vector<ImportError> wanted = {
        {1, 1, QStringLiteral("エントリータイム設定エラー エントリーNo.1  [1x:05.23]")},
        {2, 2, QStringLiteral("文字コードに誤りがあります（21バイト目）")},
        {32768, 32768, QStringLiteral("登録Ｎｏに誤りがあります。")},
        {4, 4, QStringLiteral("生年月日（月）設定エラー [\"1\"...]")}};
    EXPECT_EQ(sink.errors, wanted);
}

TEST_F(ScmsysImportTest, MissingAndEmptyFiles) {
    // Only the swimmer file exists here. Its record could be imported, yet the missing entry file
    // must stop the run before that swimmer is stored.
    writeRecords(file("SWCOMP.TXT"), {swcompRecord({})});
    EXPECT_EQ(importSwimmers(keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ファイル「") + file("SWENT.TXT") + QStringLiteral("」が見つかりません。")});
    EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 0);

    boxes.clear();
    // Now both files exist and the swimmer file has no records, which has its own message. An
    // entry without any swimmers is not enough to import.
    writeSwimmers({}, {swentRecord({})});
    EXPECT_EQ(importSwimmers(keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("データがみつかりませんでした\r\n（SWCOMP.TXT）")});
    EXPECT_EQ(boxes.last().icon(), vbCritical);
}

TEST_F(ScmsysImportTest, ACancelKeepsTheSwimmersWrittenBeforeIt) {
    writeSwimmers({swcompRecord({.number = "1"}), swcompRecord({.number = "2"}), swcompRecord({.number = "3"})},
                  {swentRecord({.swimmer = "1"}), swentRecord({.swimmer = "2"})});
    sink.cancelAtPoll = 3;  // asked before each swimmer: the third is not written
    ImportRunOptions options = keepNumbers();
    // With one swimmer to a batch, the first two are finished batches by the time the third poll
    // cancels.
    options.unitsPerBatch = 1;
    EXPECT_EQ(importSwimmers(options), ImportOutcome::Cancelled);
    EXPECT_EQ(sink.status, QStringLiteral("取り込みを中止しました"));
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{1, 2}));
    // Each of the two swimmers that were kept also has its entry.
    EXPECT_EQ(count(QStringLiteral("エントリー")), 2);
    EXPECT_TRUE(boxes.prompts().isEmpty());  // run again, it replaces what it stored
}

TEST_F(ScmsysImportTest, ARenumberingStoppedMidwaySaysWhatItStoredSoThatTheRestCanFollow) {
    // Swimmer 12 has a sex code that is refused, so the numbers go 11 to 101 and 13 to 102. The
    // old and new numbers drift apart, which is why the closing message has to name both.
    const QByteArray s11 = swcompRecord({.number = "11"}), s12 = swcompRecord({.number = "12", .sex = "9"}),
                     s13 = swcompRecord({.number = "13"}), s14 = swcompRecord({.number = "14"});
    writeSwimmers({s11, s12, s13, s14}, {swentRecord({.swimmer = "13"}), swentRecord({.swimmer = "14"})});
    sink.cancelAtPoll = 3;  // asked before each swimmer taken (11, 13, 14): 14 is not written
    ImportRunOptions options = renumberFrom(101);
    options.unitsPerBatch = 1;
    EXPECT_EQ(importSwimmers(options), ImportOutcome::Cancelled);
    EXPECT_EQ(sink.status, QStringLiteral("取り込みを中止しました"));
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{101, 102}));
    // The message says up to 13, which takes in the refused 12: it was dealt with and is not to be
    // tried again. The next free number is 103, one after the last number stored.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("元Ｎｏ13までの選手を、登録Ｎｏ101～102に取り込みました。\r\n"
                                                          "続けて取り込むときは、ファイルの元Ｎｏ13までを除き、"
                                                          "先頭の登録Ｎｏを103にして下さい。")});

    // Going on as told stores every swimmer once.
    boxes.clear();
    // A new sink drops the cancel request and the error from the first run.
    sink = HeadlessImportSink();
    writeSwimmers({s14}, {swentRecord({.swimmer = "14"})});
    EXPECT_EQ(importSwimmers(renumberFrom(103)), ImportOutcome::Completed);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{101, 102, 103}));
    // The entry of 13 is stored once under 102, and that of 14 has followed its swimmer to 103.
    EXPECT_EQ(numbers(QStringLiteral("エントリー"), QStringLiteral("選手番号")), (QList<qint64>{102, 103}));
}

TEST_F(ScmsysImportTest, ARenumberingStoppedBeforeItsFirstSwimmerOrAfterItsLastSaysNothingMore) {
    // The advice on how to go on makes sense only when some swimmers are stored and others are
    // left. This test covers both ends, where one of the two is missing.
    writeSwimmers({swcompRecord({.number = "11"}), swcompRecord({.number = "12"})}, {});
    ImportRunOptions options = renumberFrom(101);
    options.unitsPerBatch = 1;
    // Cancelled at the first question, before a swimmer is written.
    sink.cancelAtPoll = 1;
    EXPECT_EQ(importSwimmers(options), ImportOutcome::Cancelled);
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 0);
    sink = HeadlessImportSink();
    // The same first number 101 is accepted again because the cancelled run left nothing in the
    // range.
    EXPECT_EQ(importSwimmers(options), ImportOutcome::Completed);
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 2);
    // The boxes are not cleared between the runs, so this covers both of them.
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

// Puts the swimmer that will fail between two good ones. Swimmer 1 shows what happens to work done
// before the failure, and swimmer 3 whether the run goes on after it.
class RefusedSwimmerTest : public ScmsysImportTest {
protected:
    void SetUp() override {
        meet.addSwimmer({.number = 2, .name = QStringLiteral("元の選手")})
            .addEntry({.swimmer = 2})
            .addEntry({.swimmer = 2, .stroke = QStringLiteral("背泳ぎ")});
        writeSwimmers({swcompRecord({.number = "1"}), swcompRecord({.number = "2", .name = QStringLiteral("新しい選手")}),
                       swcompRecord({.number = "3"})},
                      {swentRecord({.swimmer = "2", .slot = "1"}),
                       swentRecord({.swimmer = "2", .slot = "2", .stroke = "4", .distance = "2"})});
    }
    // The database refuses the second entry of swimmer 2, once the swimmer and its
    // first entry are written: through `statement` in a trigger.
    void refuseSecondEntry(const QString& statement) {
        // The stroke is the one that code 4 of the second entry is stored as. Swimmers 1 and 3 and
        // the first entry of swimmer 2 do not match and pass. An error raised in the trigger body
        // makes the insert itself fail.
        meet.exec(QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON エントリー"
                                 " WHEN NEW.選手番号 = 2 AND NEW.種目 = 'バタフライ' BEGIN ") +
                  statement + QStringLiteral("; END"));
    }
    // The old name shows that the swimmer's row came back, and the count that both deleted entries
    // did. A replacement left half done would have the new name and one entry.
    void expectStoredSwimmer2Intact() {
        EXPECT_EQ(value(QStringLiteral("SELECT RTRIM(氏名) FROM 選手マスター WHERE 選手番号 = 2")), QStringLiteral("元の選手"));
        EXPECT_EQ(entriesOf(2).size(), 2);
    }
};

TEST_F(RefusedSwimmerTest, ADataErrorRollsTheSwimmerBackWholeAndTheImportGoesOn) {
    // The check refuses the value 1, so the trigger fails with a broken rule on data and not with
    // a duplicate key. The import treats the two differently.
    meet.exec(QStringLiteral("CREATE TABLE guard (x INTEGER CHECK (x <> 1))"));
    refuseSecondEntry(QStringLiteral("INSERT INTO guard VALUES (1)"));
    EXPECT_EQ(importSwimmers(keepNumbers()), ImportOutcome::Completed) << boxes.prompts().join(u'|').toStdString();
    // Number 2 is the old row, kept by the rollback, and 3 shows that the run went on.
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{1, 2, 3}));
    expectStoredSwimmer2Intact();
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0].oldNumber, 2);
    // 3317 is the number under which the failed check reaches the import. The error is listed for
    // the one swimmer, and the run still ends as completed.
    EXPECT_TRUE(sink.errors[0].content.startsWith(QStringLiteral("書込エラー [3317]"))) << sink.errors[0].content.toStdString();
    EXPECT_EQ(sink.status, QStringLiteral("取り込みが完了しました"));
}

TEST_F(ScmsysImportTest, ARenumberingEndedByAnotherWriterSaysWhatItStored) {
    // The batch size is left as renumberFrom gives it, and swimmer 51 must still be stored when
    // the one after it is refused.
    writeSwimmers({swcompRecord({.number = "11"}), swcompRecord({.number = "12"}), swcompRecord({.number = "13"})},
                  {swentRecord({.swimmer = "12"})});
    // The database refuses the entry of the second swimmer as another writer's row would.
    meet.exec(QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON エントリー WHEN NEW.選手番号 = 52"
                             " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // 11 becomes 51 and is stored. 12 would be 52, but its entry is refused, so its row is rolled
    // back and 13 is not reached.
    EXPECT_EQ(importSwimmers(renumberFrom(51)), ImportOutcome::Failed);
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), QList<qint64>{51});
    EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));
    // The reason comes first, then the advice on going on. A single stored number is shown as 51,
    // not as a range, and 52 is offered again because its swimmer was rolled back.
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("他の端末がデータを扱っているため処理しませんでした。"),
                                            QStringLiteral("元Ｎｏ11までの選手を、登録Ｎｏ51に取り込みました。\r\n"
                                                           "続けて取り込むときは、ファイルの元Ｎｏ11までを除き、"
                                                           "先頭の登録Ｎｏを52にして下さい。")}));
}

TEST_F(RefusedSwimmerTest, AMultiUserErrorEndsTheRunKeepingWhatWasWrittenBeforeAndTheStoredSwimmer) {
    refuseSecondEntry(QStringLiteral("SELECT RAISE(ABORT, 'refused')"));  // read as a duplicate key, 3022
    EXPECT_EQ(importSwimmers(keepNumbers()), ImportOutcome::Failed);
    // There is no second box with advice here, unlike after a renumbering: with numbers kept, the
    // same files can simply be run again.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("他の端末がデータを扱っているため処理しませんでした。")});
    // 2 is the row stored before the import. Swimmer 3 is absent because the run ended, where a
    // data error would have let it through.
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{1, 2}));
    expectStoredSwimmer2Intact();
    EXPECT_EQ(sink.status, QStringLiteral("取り込みできませんでした"));
}

TEST_F(ScmsysImportTest, TheTablesAreHeldAgainstOtherTerminalsForTheWholeRun) {
    writeSwimmers({swcompRecord({.number = "1"}), swcompRecord({.number = "2"})}, {swentRecord({.swimmer = "1"})});
    // Declared before the database opened in it, so that it is destroyed after it.
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    QStringList refusals;
    // Runs inside the import, each time it asks whether to cancel. The second terminal then tries
    // a write to one table and a read of the other, and both must be refused.
    sink.onPoll = [&](int) {
        for (const QString& sql : {QStringLiteral("INSERT INTO 選手マスター (選手番号) VALUES (900)"),
                                   QStringLiteral("SELECT COUNT(*) FROM エントリー")}) {
            // Caught for each statement, so that the second is tried even when the first is
            // refused.
            try {
                other.Execute(sql);
            } catch (const DbError& e) {
                refusals << QString::number(e.number());
            }
        }
    };
    ImportRunOptions options = keepNumbers();
    // Batches of one put a batch boundary between the two swimmers. A hold that ended with each
    // batch would let the other terminal in there.
    options.unitsPerBatch = 1;
    EXPECT_EQ(importSwimmers(options), ImportOutcome::Completed);
    // Two refusals for each poll means that no statement got through.
    EXPECT_EQ(refusals.size(), 2 * sink.polls);
    // This also proves that the import polled at all, since the count above would hold with zero
    // polls. The other refusals may have a different number.
    EXPECT_TRUE(refusals.contains(QStringLiteral("3189"))) << refusals.join(u',').toStdString();
    EXPECT_EQ(count(QStringLiteral("選手マスター WHERE 選手番号 = 900")), 0);
    other.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号) VALUES (900)"));  // free again afterwards
}

TEST_F(ScmsysImportTest, ATableHeldByAnotherTerminalAsksAndNoEndsTheImportBeforeAnythingIsWritten) {
    writeSwimmers({swcompRecord({.number = "1"})}, {});
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    // The hold lasts as long as this recordset is open, so it has to stay in scope until the
    // import has returned.
    Recordset held = other.OpenRecordset(QStringLiteral("エントリー"), dbOpenTable, dbDenyRead);
    boxes.answer(vbNo);
    EXPECT_EQ(importSwimmers(keepNumbers()), ImportOutcome::Cancelled);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.endsWith(QStringLiteral("(Err= 3262)"))) << boxes.last().prompt.toStdString();
    EXPECT_EQ(boxes.last().buttons(), vbYesNo);
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 0);
    // Unlike a cancel during the run, a No at this question leaves no status text, because the
    // import had not begun.
    EXPECT_TRUE(sink.status.isEmpty());
}

TEST_F(ScmsysImportTest, AYesOnceTheOtherTerminalLetGoImports) {
    writeSwimmers({swcompRecord({.number = "1"})}, {});
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    Recordset held = other.OpenRecordset(QStringLiteral("選手マスター"), dbOpenTable, dbDenyWrite);
    // The other terminal closes the table while the question is shown.
    struct LetGo final : MsgBoxService {
        // Not owned, and to be set before the first question, since show closes through it.
        Recordset* held;
        int asked = 0;
        int show(const MsgBoxRequest&) override {
            ++asked;
            held->Close();
            return vbYes;
        }
    } letGo;
    letGo.held = &held;
    MsgBoxService* previous = setMsgBoxService(&letGo);
    const ImportOutcome outcome = importSwimmers(keepNumbers());
    // Put back before the checks, because letGo lives on this stack frame and may not stay
    // installed after it.
    setMsgBoxService(previous);
    EXPECT_EQ(outcome, ImportOutcome::Completed);
    // One question is enough: the attempt after the Yes succeeds.
    EXPECT_EQ(letGo.asked, 1);
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 1);
}

// ---------------------------------------------------------------- teams

TEST_F(ScmsysImportTest, TeamsAreStoredAndAStoredTeamOfTheNumberIsReplaced) {
    // The stored team has swimmers for its legs, a withdrawal mark and an affiliation, none of
    // which the file sets. All of them have to be reset when the team is replaced.
    meet.addTeam({.number = 7, .name = QStringLiteral("旧チーム"), .legs = {1, 2, 3, 4},
                  .extra = {{"不参加", true}, {"所属番号", 5}}});
    // The second team's number is in full-width digits and must be stored as 12. The third has
    // stroke code 5, which is individual medley for a swimmer's entry and is refused for a relay.
    writeRecords(file("SWTEAM.TXT"),
                 {swteamRecord({.number = "7", .name = QStringLiteral("みなとＡ"), .kana = QStringLiteral("ﾐﾅﾄA"),
                                .stroke = "7", .distance = "3", .sex = "2", .time = "  04:01.50"}),
                  swteamRecord({.number = QStringLiteral("１２"), .school = "2"}),
                  swteamRecord({.number = "13", .stroke = "5"})});
    EXPECT_EQ(subScmTeamInport(dir.path(), sink, keepNumbers()), ImportOutcome::Completed);
    EXPECT_EQ(sink.status, QStringLiteral("取り込みが完了しました"));
    EXPECT_EQ(numbers(QStringLiteral("チームマスター"), QStringLiteral("チーム番号")), (QList<qint64>{7, 12}));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 = 7"), dbOpenSnapshot);
    EXPECT_EQ(rs.value(QStringLiteral("チーム名")).toString().trimmed(), QStringLiteral("みなとＡ"));
    EXPECT_EQ(rs.value(QStringLiteral("種目")).toString(), QStringLiteral("メドレーリレー"));
    EXPECT_EQ(rs.value(QStringLiteral("距離")).toString(), QStringLiteral(" 100m"));
    EXPECT_EQ(rs.value(QStringLiteral("性別")).toInt(), 2);
    // The stored team time is nine characters with a blank at the end, where a swimmer's entry has
    // eight. The leading zero of 04:01.50 goes here as well.
    EXPECT_EQ(rs.value(QStringLiteral("エントリータイム")).toString(), QStringLiteral(" 4:01.50 "));
    EXPECT_EQ(rs.value(QStringLiteral("登録団体")).toString(), QStringLiteral("13025"));
    EXPECT_EQ(rs.value(QStringLiteral("加盟団体番号")).toInt(), 13);
    EXPECT_EQ(rs.value(QStringLiteral("所属番号")).toInt(), 0);  // not the team's own number
    EXPECT_EQ(rs.value(QStringLiteral("第１泳者")).toInt(), 0);
    EXPECT_FALSE(rs.value(QStringLiteral("不参加")).toBool());
    EXPECT_EQ(rs.value(QStringLiteral("学校")).toString(), QStringLiteral("一般"));
    EXPECT_EQ(value(QStringLiteral("SELECT 学校 FROM チームマスター WHERE チーム番号 = 12")), QStringLiteral("中学"));
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0], (ImportError{13, 13, QStringLiteral("種目コード設定エラー [5]")}));
}

// Half-width readings of older programs make bytes that are also well-formed UTF-8
// (ﾏｲ is CF B2): the file is CP932 all the same.
TEST_F(ScmsysImportTest, ATeamWithAHalfWidthReadingIsImportedFromItsCp932File) {
    // The name is plain ASCII, so it has no kanji bytes that would give the encoding away and only
    // the reading is left to mislead the check for UTF-8.
    writeRecords(file("SWTEAM.TXT"),
                 {swteamRecord({.number = "3", .name = QStringLiteral("MAI SC"), .kana = QStringLiteral("ﾏｲ")})});
    EXPECT_EQ(subScmTeamInport(dir.path(), sink, keepNumbers()), ImportOutcome::Completed);
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front().content.toStdString();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(sink.status, QStringLiteral("取り込みが完了しました"));
    EXPECT_EQ(value(QStringLiteral("SELECT RTRIM(チーム名) || '|' || RTRIM(ヨミガナ) FROM チームマスター WHERE チーム番号 = 3")),
              QStringLiteral("MAI SC|ﾏｲ"));
}

TEST_F(ScmsysImportTest, TeamsRenumberedPast9999StopTheRunWithItsStatus) {
    writeRecords(file("SWTEAM.TXT"), {swteamRecord({.number = "1"}), swteamRecord({.number = "2"}), swteamRecord({.number = "3"})});
    // The run counts as completed although it stopped early, so the caller learns of the limit
    // from the status and the error list.
    EXPECT_EQ(subScmTeamInport(dir.path(), sink, renumberFrom(9998)), ImportOutcome::Completed);
    EXPECT_EQ(numbers(QStringLiteral("チームマスター"), QStringLiteral("チーム番号")), (QList<qint64>{9998, 9999}));
    EXPECT_EQ(sink.status, QStringLiteral("登録Ｎｏが上限を超えたため中止"));
    ASSERT_EQ(sink.errors.size(), 1u);
    // 10000 is the number the third team would have had, one past the limit. It is reported but
    // not stored.
    EXPECT_EQ(sink.errors[0], (ImportError{3, 10000, QStringLiteral("登録Ｎｏが上限（9999）を超えました")}));
}

TEST_F(ScmsysImportTest, TeamRenumberingOntoStoredTeamsAndEmptyTeamFilesAreRefused) {
    // The stored team sits on the second of the two numbers needed, so a check of the first number
    // alone would miss it.
    meet.addTeam({.number = 502});
    writeRecords(file("SWTEAM.TXT"), {swteamRecord({.number = "1"}), swteamRecord({.number = "2"})});
    EXPECT_EQ(subScmTeamInport(dir.path(), sink, renumberFrom(501)), ImportOutcome::Failed);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("割り当てる登録Ｎｏ（501～502）に、既に登録されているチームが1件")));
    EXPECT_EQ(count(QStringLiteral("チームマスター")), 1);

    boxes.clear();
    // The file exists but has no records, which is refused like an empty swimmer file, with the
    // team file's name in the message.
    writeRecords(file("SWTEAM.TXT"), {});
    EXPECT_EQ(subScmTeamInport(dir.path(), sink, keepNumbers()), ImportOutcome::Failed);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("データがみつかりませんでした\r\n（SWTEAM.TXT）")});
}

}  // namespace
