// The new-record and standard-record files: the choices of groups and kinds by their
// numbers, the files' bytes (golden files), the writing through a temporary file and
// the diskette's room, the import's rules for each row, hostile and damaged files
// refused with their lines and nothing imported, and the round trip.
#include "exchange/BasicExchangeTestSupport.h"

#include "exchange/records/NewRecordFile.h"
#include "exchange/records/RecordChoices.h"
#include "platform/db/DbError.h"
#include "meet/WriteMarks.h"

namespace {

// Fixture for tests that put rows straight into 新記録, run the export or import on files in a test
// folder, and then compare the file's bytes, the rows read back and the message boxes shown. The
// rows go in without any checking, so a test can store what the import would never write, such as
// a Null time.
class NewRecordFileTest : public BasicExchangeTest {
protected:
    // The extra columns are copied first and the key columns and time put over them, so an entry
    // in more cannot change the list or the event. Distances are given with their leading blanks,
    // "  50m" and " 100m", because the padded text is part of the key.
    void record(int group, int number, int sex, const QString& stroke, const QString& distance, const QVariant& time,
                const QVariantMap& more = {}) {
        QVariantMap values = more;
        values.insert(QStringLiteral("記録区分番号"), group);
        values.insert(QStringLiteral("記録名称番号"), number);
        values.insert(QStringLiteral("性別"), sex);
        values.insert(QStringLiteral("種目"), stroke);
        values.insert(QStringLiteral("距離"), distance);
        values.insert(QStringLiteral("記録"), time);
        meet.insert(QStringLiteral("新記録"), values);
    }
    // The two texts reach just the header line of an exported file; group, number and standards
    // decide which rows are meant. Tests that do not look at the header can leave the texts at
    // their defaults, which are the ones kHeader is written with.
    static RecordFileChoice choice(int group, int number, bool standards = false, const QString& groupText = QStringLiteral("優先"),
                                   const QString& kindText = QStringLiteral(" 1: 世界")) {
        return {standards, group, number, groupText, kindText};
    }
    // The stored rows of one record list, in key order.
    static QStringList stored(int group, int number) {
        // Each row comes back as its columns joined by "|", with "-" where a value is Null. The
        // order is that of the texts, and the padding makes "  50m" sort before " 100m". For
        // standards, pass the combined group, such as 203, and not the class.
        return rows(QStringLiteral("SELECT 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場 FROM 新記録"
                                   " WHERE 記録区分番号 = ? AND 記録名称番号 = ? ORDER BY 性別, 種目, 距離"),
                    {group, number});
    }
    bool import(const RecordFileChoice& c, const QString& name, NewRecordCounts& counts) {
        return importNewRecordFile(c, file(name), counts);
    }
};

// The first line of a new-record export for the default choice. The two blanks before "1:" are the
// separator and the padding of the kind's text. This header ends without a comma, while the rows
// below it, and the header of a standard file, end with one.
const QString kHeader = QStringLiteral("種類 = 優先  区分 =  1: 世界   ：性別,種目,距離,記録,日付,記録保持者,所属,会場");

// ------------------------------------------------------------------ choices

TEST_F(NewRecordFileTest, GroupsAreTheNamedClassesByNumberAndKindsCarryTheirRecordNumbers) {
    // The classes already in the test meet would add entries of their own, so the list starts from
    // none.
    meet.exec(QStringLiteral("DELETE FROM クラス"));
    meet.addClass({.number = 1, .name = QStringLiteral("小学生")});
    meet.addClass({.number = 3, .name = QStringLiteral("中学生")});  // a gap: there is no class 2
    meet.addClass({.number = 4, .name = QString()});
    meet.addClass({.number = 5, .name = QStringLiteral("   ")});
    // Five entries could be expected from four classes and 優先, but class 4 has no name and class 5
    // only blanks, so both drop out and 0, 1 and 3 remain.
    const std::vector<RecordChoice> groups = recordGroupChoices();
    ASSERT_EQ(groups.size(), 3u);
    // No class 0 was added: 優先 is put in front by the function itself, whatever classes the meet
    // has.
    EXPECT_EQ(groups[0].number, 0);
    EXPECT_EQ(groups[0].text, QStringLiteral("優先"));
    EXPECT_EQ(groups[1].number, 1);
    EXPECT_EQ(groups[2].number, 3);  // the second class listed is group 3, not 2
    EXPECT_EQ(groups[2].text, QStringLiteral("中学生"));

    meet.exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = 3"));
    // Kinds 10 and 100 show how the number is set: padded to two places, so 1 becomes " 1: " and
    // 10 "10: ", while 100 simply takes three. They also show that the order is by number and not
    // by text, which would put 10 before 2.
    for (const auto& [n, name] : std::vector<std::pair<int, QString>>{{1, "大会"}, {2, "県"}, {10, "十"}, {100, "百"}})
        meet.insert(QStringLiteral("新記録名称"), {{"記録区分番号", 3}, {"記録名称番号", n}, {"記録名称", name}});
    QStringList texts;
    QList<int> numbers;
    for (const RecordChoice& k : recordKindChoices(3, false)) {
        texts << k.text;
        numbers << k.number;
    }
    EXPECT_EQ(texts, (QStringList{" 1: 大会", " 2: 県", "10: 十", "100: 百"}));
    EXPECT_EQ(numbers, (QList<int>{1, 2, 10, 100}));
    // New-record kinds get no made-up names: a group without names gives an empty list, where the
    // standards fill their gaps.
    EXPECT_TRUE(recordKindChoices(7, false).empty());
}

TEST_F(NewRecordFileTest, TheStandardsAreAlwaysFiveWithTheirNamesOrTheirNumbers) {
    // Clears the names of the standards, which are stored from group 100 up, so that just the two
    // inserted below are found.
    meet.exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 >= 100"));
    // A standard's name is stored under its number times 100, with no class added: standard 1 in
    // group 100, standard 3 in group 300. The list asked for class 3 below therefore finds names
    // that hold for every class.
    meet.insert(QStringLiteral("新記録名称"), {{"記録区分番号", 100}, {"記録名称番号", 1}, {"記録名称", "県標準"}});
    meet.insert(QStringLiteral("新記録名称"), {{"記録区分番号", 300}, {"記録名称番号", 3}, {"記録名称", "全国"}});
    QStringList texts;
    for (const RecordChoice& k : recordKindChoices(3, true)) texts << QString::number(k.number) + u'=' + k.text;
    // Standards 2, 4 and 5 have no stored name and get 標準記録 with their number, so a standard can
    // be chosen before anyone has named it.
    EXPECT_EQ(texts, (QStringList{"1= 1: 県標準", "2= 2: 標準記録2", "3= 3: 全国", "4= 4: 標準記録4", "5= 5: 標準記録5"}));
}

TEST_F(NewRecordFileTest, OneNameRuleForTheExportAndTheImport) {
    // Full paths are built from the system's root, so the cases are absolute on Windows and
    // elsewhere alike.
    const QString root = QDir::rootPath();
    // The rule looks at the text of the path; none of these files is created. The ending must be
    // .txt or .csv in any letter case, blanks after it are ignored, and only the last ending
    // counts, so a.txt.bak fails. A bare "a.txt" fails for want of a folder.
    const std::vector<std::pair<QString, bool>> cases = {
        {root + "rec/a.txt", true},    {root + "rec/a.CSV", true},   {root + "rec/a.Txt", true},
        {root + "rec/a.txt  ", true},  {root + "rec/a.dat", false},  {root + "rec/atxt", false},
        {root + "rec/a.txt.bak", false}, {"a.txt", false},           {"", false},
        {root + "rec/", false},
    };
    for (const auto& [path, accepted] : cases) EXPECT_EQ(recordFileNameAccepted(path), accepted) << path.toStdString();
}

// ------------------------------------------------------------------ golden files

TEST_F(NewRecordFileTest, ANewRecordFileByteForByte) {
    // Holder and place carry what would break a comma-separated line: a comma, double quotes and a
    // line break. In the file they become a full-width comma, full-width quotes and one blank for
    // each of CR and LF, so the row stays on one line with its eight values.
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   21.91"),
           {{"日付", "2009/12/18"}, {"記録保持者", "Cielo, Cesar"}, {"所属", "BRA"}, {"会場", "Sao \"Paulo\"\r\nBR"}});
    record(0, 1, 2, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("   58.00"), {{"会場", "東京"}});
    record(0, 2, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   22.00"));  // another kind
    // Number and text are taken from the list the operator chooses from, so the header is checked
    // together with the way the choices are worded.
    const RecordFileChoice c = choice(0, recordKindChoices(0, false).front().number, false, QStringLiteral("優先"),
                                      recordKindChoices(0, false).front().text);
    ASSERT_TRUE(exportNewRecordFile(c, chosenRecordFile(file(QStringLiteral("world.txt"))), false, progress));
    // Empty values keep their commas: the second row has no date, holder or club, hence four
    // commas between the time and 東京. The row of kind 2 must not appear.
    const QByteArray expected = cp932Lines({kHeader, QStringLiteral("1,自由形,  50m,   21.91,2009/12/18,Cielo， Cesar,BRA,Sao ”Paulo”  BR,"),
                                            QStringLiteral("2,背泳ぎ, 100m,   58.00,,,,東京,")});
    EXPECT_EQ(bytes(QStringLiteral("world.txt")), expected);
    // "種類 = " in CP932, no byte-order mark.
    EXPECT_EQ(bytes(QStringLiteral("world.txt")).left(7), QByteArray::fromHex("8eed97de203d20"));
    EXPECT_TRUE(boxes.shown().empty());
    // The temporary file must be gone once the export has succeeded.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("world.txt")});
}

// A holder's name with a character CP932 lacks: the file is written whole with "?" in
// its place, and the operator is told which line changed.
TEST_F(NewRecordFileTest, AHolderWhoseNameCP932LacksIsWrittenWithAQuestionMarkAndTold) {
    // The first character lies outside Unicode's basic plane, so a QString holds it as two units.
    // It must still become one "?" and not two.
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   21.91"),
           {{"記録保持者", QStringLiteral("\U00020BB7田　蒼真")}, {"所属", QStringLiteral("東京SC")}});
    const RecordFileChoice c = choice(0, recordKindChoices(0, false).front().number, false, QStringLiteral("優先"),
                                      recordKindChoices(0, false).front().text);
    // The export still returns true: the box is a notice about a finished file, not a failure.
    ASSERT_TRUE(exportNewRecordFile(c, chosenRecordFile(file(QStringLiteral("world.txt"))), false, progress));
    EXPECT_EQ(bytes(QStringLiteral("world.txt")),
              cp932Lines({kHeader, QStringLiteral("1,自由形,  50m,   21.91,,?田　蒼真,東京SC,,")}));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].endsWith(QStringLiteral("\r\nworld.txt 2行目：\U00020BB7田　蒼真")))
        << boxes.prompts()[0].toStdString();
}

TEST_F(NewRecordFileTest, AStandardRecordFileByteForByteAndAListWithoutRows) {
    // A standard's rows are stored under standard times 100 plus class: 3 * 100 + 2 = 302. The
    // holder is there to show that a standard file leaves it out, and the row in 301 that another
    // class's standard stays out too.
    record(302, 3, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral(" 1:05.00"), {{"記録保持者", "x"}});
    record(301, 3, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral(" 1:01.00"));  // class 1
    const RecordFileChoice c = choice(2, 3, true, QStringLiteral("中学生"), QStringLiteral(" 3: 標準３"));
    EXPECT_EQ(c.recordGroup(), 302);
    ASSERT_TRUE(exportNewRecordFile(c, chosenRecordFile(file(QStringLiteral("std.txt"))), false, progress));
    EXPECT_EQ(bytes(QStringLiteral("std.txt")),
              cp932Lines({QStringLiteral("種類 = 中学生  区分 =  3: 標準３   ：性別,種目,距離,記録,"),
                          QStringLiteral("1,自由形, 100m, 1:05.00,")}));

    // A list without rows is no error for the export: a file with just its header is written. The
    // import refuses such a file as having no data.
    ASSERT_TRUE(exportNewRecordFile(choice(5, 2, true, QStringLiteral("x"), QStringLiteral(" 2: y")),
                                    chosenRecordFile(file(QStringLiteral("none.csv"))), false, progress));
    EXPECT_EQ(bytes(QStringLiteral("none.csv")), cp932Lines({QStringLiteral("種類 = x  区分 =  2: y   ：性別,種目,距離,記録,")}));
}

// ------------------------------------------------------------------ writing

TEST_F(NewRecordFileTest, TheFileReplacesOneOfItsNameInAnyLetterCaseWholeAndLeavesNoOtherFile) {
    write(QStringLiteral("REC.TXT"), QByteArray("old"));
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   21.91"));
    ASSERT_TRUE(exportNewRecordFile(choice(0, 1), chosenRecordFile(file(QStringLiteral("rec.txt"))), false, progress));
    // The file keeps the spelling it had on the disk, even though the new name was typed in small
    // letters.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("REC.TXT")});
    EXPECT_TRUE(bytes(QStringLiteral("REC.TXT")).startsWith(cp932::encode(QStringLiteral("種類"))));
}

// Two terminals export a record list under one name at one instant: both chose the name
// while no file stood there (and so were asked nothing); one writes, then the other. The
// first's file stays, the second's takes the name after it and says so.
TEST_F(NewRecordFileTest, TwoExportsOfOneNameAtOneInstantKeepBothFiles) {
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   21.91"));
    // chosenRecordFile notes whether a file stands there at the moment of the call. Both names
    // must therefore be chosen before the first export; choosing the second after it would make
    // the run a plain replacement.
    const ChosenFileName first = chosenRecordFile(file(QStringLiteral("rec.txt")));
    const ChosenFileName second = chosenRecordFile(file(QStringLiteral("rec.txt")));
    QString firstWritten, secondWritten;
    ASSERT_TRUE(exportNewRecordFile(choice(0, 1), first, false, progress, &firstWritten));
    // The time is changed between the two exports so that the files can be told apart by their
    // contents.
    meet.exec(QStringLiteral("UPDATE 新記録 SET 記録 = ?"), {QStringLiteral("   21.50")});
    ASSERT_TRUE(exportNewRecordFile(choice(0, 1), second, false, progress, &secondWritten));
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("rec (2).txt"), QStringLiteral("rec.txt")}));
    EXPECT_EQ(firstWritten, file(QStringLiteral("rec.txt")));
    // The path handed back is the one really written, which can differ from the one chosen. A
    // caller that names the file to the operator has to use this one.
    EXPECT_EQ(secondWritten, file(QStringLiteral("rec (2).txt")));
    EXPECT_TRUE(bytes(QStringLiteral("rec.txt")).contains("21.91"));
    EXPECT_TRUE(bytes(QStringLiteral("rec (2).txt")).contains("21.50"));
    EXPECT_TRUE(boxes.shown().empty());

    // A file that stood when the name was chosen (the one the operator agreed to replace) is replaced.
    const ChosenFileName third = chosenRecordFile(file(QStringLiteral("REC.TXT")));
    QString thirdWritten;
    ASSERT_TRUE(exportNewRecordFile(choice(0, 1), third, false, progress, &thirdWritten));
    // Chosen as REC.TXT, but the path handed back has the spelling of the file that was replaced.
    EXPECT_EQ(thirdWritten, file(QStringLiteral("rec.txt")));
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("rec (2).txt"), QStringLiteral("rec.txt")}));
    EXPECT_TRUE(bytes(QStringLiteral("rec.txt")).contains("21.50"));
}

TEST_F(NewRecordFileTest, AFolderThatIsNotThereIsReportedAndNothingIsWritten) {
    const QString gone = file(QStringLiteral("gone/rec.txt"));
    EXPECT_FALSE(exportNewRecordFile(choice(0, 1), chosenRecordFile(gone), false, progress));
    // The name in brackets depends on the kind of list: Get_NewRData for new records here,
    // Get_HyouRData for standards below. The rest of the message is the same.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[Get_NewRData:76]パスが見つかりません。")});
    EXPECT_EQ(boxes.last().icon(), vbCritical);
    // The export does not create a missing folder.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("gone"))));
    boxes.clear();
    EXPECT_FALSE(exportNewRecordFile(choice(0, 1, true), chosenRecordFile(gone), false, progress));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[Get_HyouRData:76]パスが見つかりません。")});
}

TEST_F(NewRecordFileTest, ADisketteWithoutRoomIsChangedOrTheRunGivenUpKeepingTheOldFile) {
    // The old contents serve as a marker: they must survive a run that is given up.
    write(QStringLiteral("rec.txt"), QByteArray("the last list"));
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   21.91"));
    const QString question = QStringLiteral("ディスクの空き容量が不足しています\r\nフロッピーを交換してください");
    {
        // The script gives the free room found at each check. Each run has a block of its own, so
        // the first script has ended before the second begins.
        ScriptedDiskette diskette({10});
        boxes.answer(vbCancel);
        EXPECT_FALSE(exportNewRecordFile(choice(0, 1), chosenRecordFile(file(QStringLiteral("rec.txt"))), true, progress));
        // Cancel brings a second box saying that the run was stopped, and the export returns
        // false.
        EXPECT_EQ(boxes.prompts(), (QStringList{question, QStringLiteral("処理を中断しました")}));
        EXPECT_EQ(bytes(QStringLiteral("rec.txt")), QByteArray("the last list"));
    }
    boxes.clear();
    {
        ScriptedDiskette diskette({10, 20, 100000});  // two small media, then one with room
        // Two answers for three checks: 10 and 20 are too small and each brings the question,
        // while 100000 is enough and asks nothing.
        boxes.answer(vbOK).answer(vbOK);
        EXPECT_TRUE(exportNewRecordFile(choice(0, 1), chosenRecordFile(file(QStringLiteral("rec.txt"))), true, progress));
        EXPECT_EQ(boxes.prompts(), (QStringList{question, question}));
        EXPECT_NE(bytes(QStringLiteral("rec.txt")), QByteArray("the last list"));
    }
}

// ------------------------------------------------------------------ import

TEST_F(NewRecordFileTest, EachRowIsAddedReplacedKeptOrSkippedByItsTime) {
    // All stored rows begin with the same old values, so any 旧 left in the result shows a row the
    // import did not touch.
    const QVariantMap old{{"日付", "2000/01/01"}, {"記録保持者", "旧"}, {"所属", "旧所属"}, {"会場", "旧会場"}};
    record(0, 2, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   22.00"), old);       // A
    record(0, 2, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   48.00"), old);       // B
    record(0, 2, 1, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("   25.00"), old);       // C
    record(0, 2, 1, QStringLiteral("平泳ぎ"), QStringLiteral("  50m"), QStringLiteral("99:99.99"), old);       // D
    record(0, 2, 1, QStringLiteral("平泳ぎ"), QStringLiteral(" 100m"), QVariant(), old);                      // E
    record(0, 2, 1, QStringLiteral("バタフライ"), QStringLiteral("  50m"), QStringLiteral("   23.00"), old);   // F
    record(0, 2, 1, QStringLiteral("個人メドレー"), QStringLiteral(" 200m"), QStringLiteral(" 2:00.00"), old); // H
    record(0, 2, 1, QStringLiteral("個人メドレー"), QStringLiteral(" 400m"), QStringLiteral(" 4:00.00"), old); // I
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00"), old);       // another kind
    // The first line is passed over whatever it says, and blank lines are ignored without being
    // counted. The letters tie each line to the stored row it meets; G, J, K and N meet none.
    write(QStringLiteral("rec.txt"),
          QStringList{QStringLiteral("種類 = 何でも"),
                      QStringLiteral("1,自由形 ,  50m ,   21.50,2023/7/1,新,新所属,新会場,"),  // A: faster; trailing blanks
                      QStringLiteral("1,自由形, 100m,   49.00,2023/07/01,新,新所属,新会場,"),   // B: slower
                      QString(),
                      QStringLiteral("1,背泳ぎ,  50m,25.00,R5.7.1,新,新所属,新会場,"),          // C: equal, unnormalised
                      QStringLiteral("1,平泳ぎ,  50m,   27.00,,新,,,"),                         // D: over no time
                      QStringLiteral("1,平泳ぎ, 100m, 1:00.00,,新,,,"),                         // E: over Null
                      QStringLiteral("1,バタフライ,  50m,99:99.99,,新,,,"),                     // F: no time never replaces
                      QStringLiteral("1,バタフライ, 100m,99:99.99,,,,,"),                       // G: but is added
                      QStringLiteral("1,個人メドレー, 200m,,,新,,,"),                           // H: empty time
                      QStringLiteral("1,個人メドレー, 400m,abc,,新,,,"),                        // I: no time
                      QStringLiteral("   "),
                      QStringLiteral("1,自由形, 200m,0.50,,新,,,"),                             // J: under one second
                      QStringLiteral("2,自由形, 400m,401.23,,新,,,"),                           // K: added
                      QStringLiteral("2,O'Brien泳, 100m, 1:10.00,,新,,,"),                      // N: an apostrophe
                      QString()});
    NewRecordCounts counts;
    ASSERT_TRUE(import(choice(0, 2), QStringLiteral("rec.txt"), counts));
    EXPECT_TRUE(boxes.shown().empty());
    // A replaced row takes all its values from the file, so D and E lose their old date, club and
    // place to empty ones. Times are put in the stored form: 25.00 is padded to eight characters
    // and 401.23 is read as 4:01.23. The date 2023/7/1 becomes 2023/07/01, while R5.7.1 stays as
    // written.
    EXPECT_EQ(stored(0, 2), (QStringList{
                                "1|バタフライ|  50m|   23.00|2000/01/01|旧|旧所属|旧会場",
                                "1|バタフライ| 100m|99:99.99|-|-|-|-",
                                "1|個人メドレー| 200m| 2:00.00|2000/01/01|旧|旧所属|旧会場",
                                "1|個人メドレー| 400m| 4:00.00|2000/01/01|旧|旧所属|旧会場",
                                "1|自由形|  50m|   21.50|2023/07/01|新|新所属|新会場",
                                "1|自由形| 100m|   48.00|2000/01/01|旧|旧所属|旧会場",
                                "1|背泳ぎ|  50m|   25.00|R5.7.1|新|新所属|新会場",
                                "1|平泳ぎ|  50m|   27.00|-|新|-|-",
                                "1|平泳ぎ| 100m| 1:00.00|-|新|-|-",
                                "2|O'Brien泳| 100m| 1:10.00|-|新|-|-",
                                "2|自由形| 400m| 4:01.23|-|新|-|-",
                            }));
    EXPECT_EQ(stored(0, 1), QStringList{"1|自由形|  50m|   30.00|2000/01/01|旧|旧所属|旧会場"});
    EXPECT_EQ(counts.added, 3);
    EXPECT_EQ(counts.replaced, 4);
    EXPECT_EQ(counts.kept, 2);
    EXPECT_EQ(counts.skipped, 3);
    EXPECT_EQ(newRecordCountsText(counts),
              QStringLiteral("追加3件、更新4件、記録の速い既存データのため更新しなかったもの2件\r\n"
                             "記録が空または誤りのため読み飛ばした行3件"));
}

TEST_F(NewRecordFileTest, StandardsTakeOnlyTheTimeIntoTheirGroupAndEitherKindOfFileIsRead) {
    // Standard 2 of class 3 is group 2 * 100 + 3 = 203.
    record(203, 2, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral(" 1:10.00"), {{"記録保持者", "x"}});
    write(QStringLiteral("std.txt"), QStringList{QStringLiteral("種類 = 一般"),
                                                 QStringLiteral("1,自由形, 100m, 1:08.00,2023/01/01,誰か,所,会,"),
                                                 QStringLiteral("2,自由形, 100m, 1:15.00,")});
    NewRecordCounts counts;
    ASSERT_TRUE(import(choice(3, 2, true), QStringLiteral("std.txt"), counts));
    // The first line has eight values, but as a standard only its time is taken: 1:08.00 replaces
    // 1:10.00 while the stored holder "x" stays. A new-record import would have replaced the
    // holder as well.
    EXPECT_EQ(stored(203, 2), (QStringList{"1|自由形| 100m| 1:08.00|-|x|-|-", "2|自由形| 100m| 1:15.00|-|-|-|-"}));
    // A standard file read as new records leaves the other values empty.
    ASSERT_TRUE(import(choice(0, 3), QStringLiteral("std.txt"), counts));
    EXPECT_EQ(stored(0, 3), (QStringList{"1|自由形| 100m| 1:08.00|2023/01/01|誰か|所|会", "2|自由形| 100m| 1:15.00|-|-|-|-"}));
}

TEST_F(NewRecordFileTest, TheExportIsReadBackIntoTheSameListAndIntoAnotherClass) {
    record(3, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   25.10"),
           {{"日付", "2024/05/03"}, {"記録保持者", "山田, 太郎"}, {"所属", "みなとＳＣ"}, {"会場", "辰巳"}});
    record(3, 1, 2, QStringLiteral("メドレーリレー"), QStringLiteral(" 400m"), QStringLiteral(" 4:30.00"),
           {{"記録保持者", "A･B･C･D･"}});
    // A row without a time must survive the round trip too. It does because such a row is added
    // where none is stored, though it would never replace a time.
    record(3, 1, 3, QStringLiteral("リレー"), QStringLiteral(" 200m"), QStringLiteral("99:99.99"));
    const QStringList before = stored(3, 1);
    const RecordFileChoice c = choice(3, 1, false, QStringLiteral("中学生"), QStringLiteral(" 1: 大会"));
    ASSERT_TRUE(exportNewRecordFile(c, chosenRecordFile(file(QStringLiteral("meet.txt"))), false, progress));
    // With the table empty, the import has to rebuild the rows from the file alone.
    meet.exec(QStringLiteral("DELETE FROM 新記録"));
    NewRecordCounts counts;
    ASSERT_TRUE(import(c, QStringLiteral("meet.txt"), counts));
    QStringList expected = before;
    // The rows are ordered by sex, so the first is the one with the comma in its holder.
    expected[0].replace(QStringLiteral("山田, 太郎"), QStringLiteral("山田， 太郎"));  // the comma the file cannot carry
    EXPECT_EQ(stored(3, 1), expected);
    // Once more: nothing is added, every row replaced by itself.
    ASSERT_TRUE(import(c, QStringLiteral("meet.txt"), counts));
    // The same counts object still held the three rows added before, so the zero also shows that
    // each import starts its counts afresh.
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(stored(3, 1), expected);
    // Into another class: the rows of the file go where the choices say.
    ASSERT_TRUE(import(choice(4, 1), QStringLiteral("meet.txt"), counts));
    EXPECT_EQ(stored(4, 1), expected);
}

// ------------------------------------------------------------------ refusals

struct BadFile {
    // The name is printed when a case fails. The content is raw bytes, since some cases are not
    // valid text, and the message is the whole prompt expected.
    const char* name;
    QByteArray content;
    QString message;
};

TEST_F(NewRecordFileTest, DamagedAndHostileFilesAreRefusedWithTheirLinesAndNothingIsImported) {
    // Slower than the 21.00 of the good line below. If an import stored that line before meeting
    // the fault in another, this row would change and the comparison at the end would show it.
    record(0, 1, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00"));
    const QByteArray header = cp932::encode(kHeader) + "\r\n";
    const QByteArray good = cp932::encode(QStringLiteral("1,自由形,  50m,   21.00,,,,,")) + "\r\n";
    const QString refused = QStringLiteral("rec.txtに誤りがあるため、取り込みませんでした。\r\n");
    QByteArray many = header;
    for (int i = 0; i < 12; ++i) many += "x,a,b,c,\r\n";
    QStringList manyFaults;
    for (int i = 0; i < 10; ++i) manyFaults << QStringLiteral("%1行目、性別に誤りがあります［x］").arg(i + 2);
    // Faults of bytes and layout are told apart from files that are sound but bring nothing. The
    // bad byte is counted from 1 within its line: "1", "," and "a" come before it, so it is byte
    // 4. A header cut after three bytes, inside its second character, still counts as a header
    // without rows, but a file of no bytes has a message of its own. Lengths are measured in
    // bytes, so 61 letters exceed the limit of 60.
    const std::vector<BadFile> cases = {
        {"wrong count", header + good + "1,a, 100m, 1:00.00,x,\r\n",
         refused + QStringLiteral("3行目、項目数が違います（5項目、4または8項目必要）")},
        {"a sex that is no number", header + "x,a, 100m, 1:00.00,\r\n" + good,
         refused + QStringLiteral("2行目、性別に誤りがあります［x］")},
        {"a huge number", header + good + "123456789012345678901234,a, 100m, 1:00.00,\r\n",
         refused + QStringLiteral("3行目、性別に誤りがあります［123456789012345678901234］")},
        {"quotes", header + good + "\"1\",\"a\",\" 100m\",\" 1:00.00\",\r\n",
         refused + QStringLiteral("3行目、ダブルクォーテーションは使えません")},
        {"UTF-8", QStringLiteral("種類\r\n1,自由形,  50m,   21.00,\r\n").toUtf8(),
         refused + QStringLiteral("文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい")},
        {"a byte that is no CP932", header + good + "1,a\x80,  50m,   21.00,\r\n",
         refused + QStringLiteral("3行目、文字コードに誤りがあります（4バイト目）")},
        {"a cut file", header + good + "1,自由形,  5",
         refused + QStringLiteral("3行目、項目数が違います（3項目、4または8項目必要）")},
        {"a header alone", header, QStringLiteral("データがみつかりませんでした\r\n（rec.txt）")},
        {"a file cut inside its first line", header.left(3), QStringLiteral("データがみつかりませんでした\r\n（rec.txt）")},
        {"rows without a time", header + "1,自由形,  50m,,\r\n",
         QStringLiteral("データがみつかりませんでした\r\n（rec.txt）\r\n記録が空または誤りのため読み飛ばした行1件")},
        {"a holder too long", header + cp932::encode(QStringLiteral("1,a,  50m,   21.00,,") + QString(61, u'x') + ",,,") + "\r\n",
         refused + QStringLiteral("2行目、記録保持者が長すぎます（61バイト、60バイトまで）")},
        {"no distance", header + "1,a,,   21.00,\r\n", refused + QStringLiteral("2行目、距離がありません")},
        {"an empty file", QByteArray(), refused + QStringLiteral("ファイルが空です（1行目の項目名もありません）")},
        {"many faults", many, refused + manyFaults.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nほか2件")},
    };
    const QStringList before = stored(0, 1);
    for (const BadFile& c : cases) {
        write(QStringLiteral("rec.txt"), c.content);
        boxes.clear();
        NewRecordCounts counts;
        EXPECT_FALSE(import(choice(0, 1), QStringLiteral("rec.txt"), counts)) << c.name;
        // Exactly one box for each file, however many faults it has.
        EXPECT_EQ(boxes.prompts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(boxes.last().icon(), vbCritical) << c.name;
        EXPECT_EQ(stored(0, 1), before) << c.name;
    }
}

TEST_F(NewRecordFileTest, AFileAChoiceOrANameThatCannotBeUsedIsRefusedBeforeAnythingIsRead) {
    // This file exists and has a proper header, so its refusal below can come only from its name.
    write(QStringLiteral("rec.dat"), QStringList{kHeader});
    write(QStringLiteral("rec.CSV"), QStringList{kHeader, QStringLiteral("1,自由形,  50m,   21.00,")});
    NewRecordCounts counts;
    EXPECT_FALSE(import(choice(0, 1), QStringLiteral("none.txt"), counts));
    EXPECT_FALSE(import(choice(0, 1), QStringLiteral("rec.dat"), counts));
    // The file is good and present here, so what is refused is the missing choice.
    EXPECT_FALSE(importNewRecordFile(std::nullopt, file(QStringLiteral("rec.CSV")), counts));
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("そのファイルは存在しません"),
                                            QStringLiteral("ファイルが違います。xxx.txtファイルを指定して下さい"),
                                            QStringLiteral("種類、区分を選択して下さい")}));
    EXPECT_EQ(boxes.shown()[1].icon(), vbCritical);
    // The export's rule: ".CSV" is read as well.
    EXPECT_TRUE(import(choice(0, 1), QStringLiteral("rec.CSV"), counts));
    // The same file that was refused without a choice is imported once one is given, which shows
    // that the refusal left nothing behind.
    EXPECT_EQ(counts.added, 1);
}

TEST_F(NewRecordFileTest, TheRecordsHeldByAnotherScreenAreNotImported) {
    write(QStringLiteral("rec.txt"), QStringList{kHeader, QStringLiteral("1,自由形,  50m,   21.00,")});
    WriteMarkOwner editor;  // the record screen saving
    // The mark is taken in the name of another owner. The import needs mark 1018 as well, and must
    // give up with the refusal text instead of waiting or writing.
    ASSERT_TRUE(DBWrite_Check(1018, true, 0, 0, editor));
    NewRecordCounts counts;
    EXPECT_FALSE(import(choice(0, 1), QStringLiteral("rec.txt"), counts));
    EXPECT_EQ(boxes.prompts(), QStringList{funWriteMarkRefusal(1018)});
    EXPECT_TRUE(stored(0, 1).isEmpty());
    // The mark is given back by the owner that took it, so that it does not outlast the test.
    ASSERT_TRUE(DBWrite_Check(1018, false, 0, 0, editor));
}

TEST_F(NewRecordFileTest, AFailureAfterSomeRowsUndoesThemAll) {
    // The trigger makes the third row fail after two were accepted. In SQLite, ABORT undoes just
    // the failing statement and leaves the transaction open, so the first two rows vanish only if
    // the import rolls back itself. A TEMP trigger belongs to one connection, so this works
    // because the import uses the same connection as the test.
    meet.exec(QStringLiteral("CREATE TEMP TRIGGER refuse_row BEFORE INSERT ON 新記録 WHEN NEW.種目 = 'ERR'"
                             " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    write(QStringLiteral("rec.txt"), QStringList{kHeader, QStringLiteral("1,自由形,  50m,   21.00,"),
                                                 QStringLiteral("1,背泳ぎ,  50m,   25.00,"), QStringLiteral("1,ERR,  50m,   25.00,")});
    NewRecordCounts counts;
    EXPECT_FALSE(import(choice(0, 1), QStringLiteral("rec.txt"), counts));
    ASSERT_EQ(boxes.shown().size(), 1u);
    // Just the beginning is compared, which leaves the database's own error number and wording
    // open.
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[Set_NewRec:"))) << boxes.last().prompt.toStdString();
    EXPECT_TRUE(stored(0, 1).isEmpty());
    // Dropped here so that the trigger cannot refuse rows later on the same connection.
    meet.exec(QStringLiteral("DROP TRIGGER refuse_row"));
}

}  // namespace
