// The start-list text files: names, clashes, the header block and the lane lines,
// compared byte for byte in CP932.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "StartListMeet.h"
#include "platform/file/WholeFile.h"
#include "platform/text/Cp932.h"
#include "reports/ReportTextFile.h"
#include "reports/StartListFiles.h"
#include "support/StatementTrap.h"

namespace {

// Runs the writer against a real meet database and reads back the bytes it leaves in out. The
// helpers build the expected side, so a test states just its event line, captions and lane lines.
class StartListFilesTest : public StartListMeetTest {
protected:
    void SetUp() override {
        // The base comes first, because the set calls below write to the meet it opens. Four lanes
        // in both rounds make a heat give lines for lanes 1 to 4, unless a test changes the
        // setting.
        StartListMeetTest::SetUp();
        set("大会名1", QStringLiteral("春季大会"));
        set("開催地", QStringLiteral("東京"));
        set("使用水路予選", 4);
        set("使用水路決勝", 4);
        // A folder of its own: dir also holds the meet database, which would spoil the file counts
        // in the tests.
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
    }
    // A file that cannot be opened gives a marker text, so a wrong name shows in the failed
    // comparison and cannot pass for an empty file. It is opened without text mode to keep the
    // CRLF pairs as written.
    QByteArray file(const QString& name) const {
        QFile f(QDir(out).filePath(name));
        const QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
        return b;
    }
    // The last line ends in CRLF too, so splitting a file at the line feed leaves an empty piece
    // at the end.
    static QByteArray expected(const QStringList& lines) {
        QByteArray bytes;
        for (const QString& l : lines) bytes += cp932::encode(l) + "\r\n";
        return bytes;
    }
    // These six lines precede the lane lines, which puts lane 1 of the first written heat at index
    // 6. 春季大会 takes 8 bytes in CP932 and gets 42 blanks; the empty second name becomes 50 blanks.
    QStringList header(const QString& event, const QString& captions) const {
        // The meet settings hold the names in their fixed width of 50 bytes.
        const auto pad = [](const QString& t) { return t + QString(50 - cp932::byteLength(t), QLatin1Char(' ')); };
        return {pad(QStringLiteral("春季大会")) + u',' + pad({}) + u',' + pad(QStringLiteral("東京")) + u',', QStringLiteral("スタートリスト,"), event, QStringLiteral(",,"),
                QStringLiteral(",,"), captions};
    }
    QString out;
};

}  // namespace

// The full range 1 to 999 shortens to 00; any other range shows both ends, with at least two
// digits each. The event number is filled to three digits, but a clash suffix drops that filling:
// 12 gives S012-00 without one and S12-00-1 with suffix 1. Four digits are not cut.
TEST_F(StartListFilesTest, FileNames) {
    EXPECT_EQ(startListFileName(1, 1, 999), QStringLiteral("S001-00.txt"));
    EXPECT_EQ(startListFileName(1, 2, 5), QStringLiteral("S001-02-05.txt"));
    EXPECT_EQ(startListFileName(1, 3, 999), QStringLiteral("S001-03-999.txt"));
    EXPECT_EQ(startListFileName(12, 1, 999, 1), QStringLiteral("S12-00-1.txt"));
    EXPECT_EQ(startListFileName(1234, 1, 999), QStringLiteral("S1234-00.txt"));
}

TEST_F(StartListFilesTest, IndividualHeatsAreWrittenLaneByLane) {
    // The event is selected by its key 1, while the file name and the event line carry its number
    // 12.
    addEvent(1, 12, QStringLiteral("自由形"), QStringLiteral("予選"), 2);
    addSwimmer(101, QStringLiteral("山田 太郎"), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
    addSwimmer(102, QStringLiteral("佐藤次郎"), QStringLiteral("ｻﾄｳｼﾞﾛｳ"), QStringLiteral("中学"), 3,
               QStringLiteral("2011/13/45"));
    // The comma in the stored name must come out full-width, since the fields have no quotes and a
    // plain comma would shift the ones after it.
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 所属名称１ = '辰巳,ＳＣ', 所属名称１カナ = 'ﾀﾂﾐ'"
                                   " WHERE 選手番号 = 101"));
    addRow(1, 1, 1, 101, " 1:01.23");
    addRow(1, 1, 2, 0, "99:99.99");                                   // a row without a swimmer
    addRow(1, 1, 4, 102, " 1:05.00", {}, 1, QStringLiteral("棄権"));  // lane 3 has no row
    addRow(1, 1, 50, 102, " 1:09.00");                                // an alternate: not written
    addRow(1, 2, 2, 101, "99:99.99");

    // A lane whose row has no swimmer keeps all its empty fields, but a lane with no row ends
    // after its number, as 1,3 does. The time 99:99.99 is written as an empty field, and 棄権 takes
    // the place of the time.
    ASSERT_TRUE(writeStartListFiles(out, {1}, 1, 999));
    QStringList lines = header(QStringLiteral("競技No:12,男子,自由形, 100m,予選,,"),
                               QStringLiteral("組,水路,加盟団体名,氏名,氏名カナ,所属名,所属名カナ,学校,予備,ｴﾝﾄﾘｰﾀｲﾑ,"));
    lines << QStringLiteral("1,1,東京,山田 太郎,ﾔﾏﾀﾞ ﾀﾛｳ,辰巳，ＳＣ,ﾀﾂﾐ,高2,, 1:01.23,")
          << QStringLiteral("1,2,,,,,,,,,")
          << QStringLiteral("1,3,")
          << QStringLiteral("1,4,東京,佐藤次郎,ｻﾄｳｼﾞﾛｳ,辰巳ＳＣ,,中3,,棄権,")
          << QStringLiteral("2,1,")
          << QStringLiteral("2,2,東京,山田 太郎,ﾔﾏﾀﾞ ﾀﾛｳ,辰巳，ＳＣ,ﾀﾂﾐ,高2,,,")
          << QStringLiteral("2,3,")
          << QStringLiteral("2,4,");
    EXPECT_EQ(file(QStringLiteral("S012-00.txt")), expected(lines));

    // Ages: a birth date that is no date leaves the field empty instead of stopping.
    set("学校", 3);
    // Asking for heat 1 alone changes the name to S012-01-01, so the file of the first run is not
    // in the way.
    ASSERT_TRUE(writeStartListFiles(out, {1}, 1, 1));
    const QList<QByteArray> written = file(QStringLiteral("S012-01-01.txt")).split('\n');
    // Six header lines, four lanes and the empty piece after the last line feed make 11; index 9,
    // lane 4, is the highest one read. The carriage return stays at the end of each piece.
    ASSERT_GE(written.size(), 10);
    EXPECT_EQ(written[6], cp932::encode(QStringLiteral("1,1,東京,山田 太郎,ﾔﾏﾀﾞ ﾀﾛｳ,辰巳，ＳＣ,ﾀﾂﾐ,16,, 1:01.23,\r")));
    EXPECT_EQ(written[9], cp932::encode(QStringLiteral("1,4,東京,佐藤次郎,ｻﾄｳｼﾞﾛｳ,辰巳ＳＣ,,,,棄権,\r")));
}

TEST_F(StartListFilesTest, NamesLoseTheirSingleByteBlanksOnlyAFullWidthBlankIsText) {
    addEvent(1, 12, QStringLiteral("自由形"), QStringLiteral("予選"), 1);
    int lane = 1;
    // Each stored name gets a swimmer and a lane of its own. The same text serves as name and
    // kana, so both fields are checked for the same trimming.
    for (const PaddedName& c : kPaddedNames) {
        addSwimmer(100 + lane, QString::fromUtf8(c.stored), QString::fromUtf8(c.stored));
        addRow(1, 1, lane, 100 + lane);
        ++lane;
    }
    set("使用水路予選", lane - 1);
    ASSERT_TRUE(writeStartListFiles(out, {1}, 1, 999));
    const QList<QByteArray> written = file(QStringLiteral("S012-00.txt")).split('\n');
    // After the loop lane is one more than the number of names. With n names there are 6 header
    // lines, n lane lines and one empty piece, which is 6 + lane.
    ASSERT_EQ(written.size(), 6 + lane);
    for (int i = 0; i < lane - 1; ++i) {
        const QString name = QString::fromUtf8(kPaddedNames[i].written);
        EXPECT_TRUE(written[6 + i].startsWith(cp932::encode(QStringLiteral("1,%1,東京,").arg(i + 1) + name + u',' + name + u',')))
            << kPaddedNames[i].stored << " gave " << cp932::decode(written[6 + i]).toStdString();
    }
}

TEST_F(StartListFilesTest, RelayLegsTakeThreeFieldsEach) {
    addEvent(2, 13, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addSwimmer(101, QStringLiteral("泳者一"), QStringLiteral("ｲﾁ"));
    addSwimmer(102, QStringLiteral("泳者二"), QStringLiteral("ﾆ"), QStringLiteral("一般"), 0);
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    // Leg 1 has no swimmer, and leg 4 names 102, who already stands in leg 2; both are expected as
    // three empty fields. The row holds two times, and this final prints the second, 4:01.00,
    // under 予選ﾀｲﾑ.
    addRow(2, 1, 2, 501, " 4:10.00", " 4:01.00", 0, {}, {0, 102, 101, 102});
    set("学校", 2);

    ASSERT_TRUE(writeStartListFiles(out, {2}, 1, 999));
    QStringList lines = header(QStringLiteral("競技No:13,男子,リレー, 100m,決勝,,"),
                               QStringLiteral("組,水路,加盟団体名,チーム名,チーム名カナ,学校,1泳,1泳カナ,学年,2泳,2泳カナ,"
                                              "学年,3泳,3泳カナ,学年,4泳,4泳カナ,学年,予備,予選ﾀｲﾑ,"));
    lines << QStringLiteral("1,1,")
          << QStringLiteral("1,2,東京,辰巳ＳＣ,ﾀﾂﾐ,高校,,,,泳者二,ﾆ,,泳者一,ｲﾁ,高2,,,,, 4:01.00,")
          << QStringLiteral("1,3,") << QStringLiteral("1,4,");
    EXPECT_EQ(file(QStringLiteral("S013-00.txt")), expected(lines));
}

// A relay leg without an age (a birth date that is no date, none, or one after the
// reference date) leaves the team's age sum empty, not the other legs' sum; the file is
// written all the same.
TEST_F(StartListFilesTest, ARelayLegWithoutAnAgeLeavesTheAgeSumEmpty) {
    addEvent(2, 13, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addSwimmer(101, QStringLiteral("泳者一"), QStringLiteral("ｲﾁ"));
    addSwimmer(102, QStringLiteral("泳者二"), QStringLiteral("ﾆ"), QStringLiteral("中学"), 3);
    addSwimmer(103, QStringLiteral("泳者三"), QStringLiteral("ｻﾝ"));
    addSwimmer(104, QStringLiteral("泳者四"), QStringLiteral("ﾖﾝ"));
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    addRow(2, 1, 2, 501, " 4:10.00", " 4:01.00", 0, {}, {101, 102, 103, 104});
    set("学校", 3);
    // A null and an all-blank birth date are separate cases because both can be stored; neither
    // may raise a box or stop the file.
    struct Case {
        QVariant born;  // swimmer 102's
        const char* sum;
        const char* age;  // swimmer 102's
    } cases[] = {
        {QStringLiteral("2011/13/45"), "", ""},
        {QVariant(), "", ""},
        {QStringLiteral("          "), "", ""},
        {QStringLiteral("2027/01/01"), "", ""},  // after the reference date
        {QStringLiteral("2011/4/2"), "62", "14"},  // 16 + 14 + 16 + 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.born.toString().toStdString());
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = ? WHERE 選手番号 = 102"), {c.born});
        // Without this the second case would find the name taken and write to a suffixed one, and
        // the test would go on reading the file of the case before.
        QFile::remove(QDir(out).filePath(QStringLiteral("S013-00.txt")));
        ASSERT_TRUE(writeStartListFiles(out, {2}, 1, 999));
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
        const QList<QByteArray> written = file(QStringLiteral("S013-00.txt")).split('\n');
        // Index 7 is lane 2: six header lines and the short line of the empty lane 1 come before
        // it.
        ASSERT_GE(written.size(), 8);
        const QString age = QString::fromLatin1(c.age);
        // Decoded before comparing, so that a failure prints readable text. The sum and the age go
        // in with one arg call, which fills %1 and %2 together.
        EXPECT_EQ(cp932::decode(written[7]).toStdString(),
                  QStringLiteral("1,2,東京,辰巳ＳＣ,ﾀﾂﾐ,%1,泳者一,ｲﾁ,16,泳者二,ﾆ,%2,泳者三,ｻﾝ,16,泳者四,ﾖﾝ,16,, 4:01.00,\r")
                      .arg(QString::fromLatin1(c.sum), age)
                      .toStdString());
    }
}

// The swimmers' birth dates that cannot be read for a team's age sum stop the job after
// the read's own box, before any file is written.
TEST_F(StartListFilesTest, ARelayWhoseAgesCannotBeReadStopsTheJob) {
    addEvent(2, 13, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addSwimmer(101, QStringLiteral("泳者一"), QStringLiteral("ｲﾁ"));
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    // One swimmer in all four legs is enough, as the test is about the failing read and not about
    // the names.
    addRow(2, 1, 2, 501, " 4:10.00", " 4:01.00", 0, {}, {101, 101, 101, 101});
    set("学校", 3);
    // The trap is in place before the meet is opened again, and the tests with a trap all keep
    // this order. It makes the matching statement fail, and fired() below proves that the job
    // reached it.
    StatementTrap trap(QStringLiteral("SELECT 生年月日 FROM 選手マスター"), StatementTrap::failStatement);
    reopenProgramMeet(dir.filePath(QStringLiteral("Riri01.mdb")));

    EXPECT_FALSE(writeStartListFiles(out, {2}, 1, 999));
    EXPECT_TRUE(trap.fired());
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'|').toStdString();
    // The box starts with the name of the routine that failed; a count of one shows that the job
    // adds no message of its own.
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funCalcYear_Team:")));
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << "no file with a blank age sum";
}

TEST_F(StartListFilesTest, NameClashesTakeASuffixAndHeatsOutOfRangeLeaveTheHeader) {
    set("印刷用競技番号", 1);
    addEvent(1, 12, QStringLiteral("自由形"), QStringLiteral("予選"), 3);
    // With the setting above, the number comes from this column and not from the event's 12, hence
    // S000, S0 and 競技No:0.
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 印刷用番号 = 0"));
    // The name differs from S000-04-999.txt in case only and must still count as taken, whatever
    // the file system makes of case.
    QFile existing(QDir(out).filePath(QStringLiteral("s000-04-999.TXT")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    // The event has three heats, so a range from 4 on leaves only the header: six CRLF pairs and
    // no lane line.
    ASSERT_TRUE(writeStartListFiles(out, {1}, 4, 999));
    const QByteArray bytes = file(QStringLiteral("S0-04-999-1.txt"));
    EXPECT_EQ(bytes.count("\r\n"), 6);
    EXPECT_TRUE(bytes.contains(cp932::encode(QStringLiteral(",\r\nスタートリスト,\r\n競技No:0,男子,"))));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);  // no temporary file left behind

    // Takes the suffixes 1 to 98; number 1 overwrites the file just written. With all of them in
    // use the job gives up with a box and does not go on to 99.
    for (int s = 1; s <= 98; ++s) {
        QFile f(QDir(out).filePath(startListFileName(0, 4, 999, s)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(writeStartListFiles(out, {1}, 4, 999));
    // One box in total, so the first run took its suffix without a word: a file that was there
    // beforehand is not reported.
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("重複しているファイル名を変更してください"));
}

// Another terminal writes the start list of the same event into the same folder: its
// file appears after this job found the name free, while the job reads the relay legs.
// It is kept, this job's file takes the next free name, and the operator is told which.
TEST_F(StartListFilesTest, AFileThatAppearsUnderTheChosenNameIsKeptAndTheNextNameTold) {
    addEvent(2, 13, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addSwimmer(101, QStringLiteral("泳者一"), QStringLiteral("ｲﾁ"));
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    addRow(2, 1, 2, 501, " 4:10.00", " 4:01.00", 0, {}, {101, 101, 101, 101});
    // The other terminal's file is written when the job reaches this statement. ASSERT_TRUE inside
    // the lambda leaves only the lambda, so the checks after the job are what catch a write that
    // failed.
    StatementTrap trap(QStringLiteral("SELECT s.氏名, s.カナ, s.学年"), [&] {
        ASSERT_TRUE(writeWholeFile(QDir(out).filePath(QStringLiteral("S013-00.txt")), "other terminal"));
    });
    reopenProgramMeet(dir.filePath(QStringLiteral("Riri01.mdb")));

    ASSERT_TRUE(writeStartListFiles(out, {2}, 1, 999));
    ASSERT_TRUE(trap.fired());
    EXPECT_EQ(file(QStringLiteral("S013-00.txt")), QByteArray("other terminal"));
    EXPECT_TRUE(file(QStringLiteral("S13-00-1.txt")).contains(cp932::encode(QStringLiteral("辰巳ＳＣ"))));
    // The other terminal's file and this job's own, with no temporary file left over.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
    // The job still returns true; the box only tells the operator about the changed name, without
    // the zero filling of the plain one.
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("ファイル「S13-00-1.txt」を作成しました。\r\n同じ名前のファイル「S013-00.txt」が"
                                         "他の処理で作成されていたため、置き換えずに別の名前で作成しました。")});
}

// Both terminals write the start list of the same event into the same folder at one
// instant, and the other's file appears after this job began: while it reads its events,
// before it has looked at the folder again, or while it reads the relay legs. The names
// count as chosen as the job began, so either way the other's file is kept, this job's
// file takes the next free name, and the operator is told which.
TEST_F(StartListFilesTest, AFileThatAppearsAfterTheJobBeganIsKeptAndTheNextNameTold) {
    addEvent(2, 13, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addSwimmer(101, QStringLiteral("泳者一"), QStringLiteral("ｲﾁ"));
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    addRow(2, 1, 2, 501, " 4:10.00", " 4:01.00", 0, {}, {101, 101, 101, 101});
    struct Case {
        const char* when;
        QString statement;  // the other file appears just before this statement runs
    };
    const Case cases[] = {
        {"as the events are read", QStringLiteral("SELECT プログラム.*, クラス.クラス名称")},
        {"as the relay legs are read", QStringLiteral("SELECT s.氏名, s.カナ, s.学年")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Each case must start with S013-00.txt free and no box recorded, or the files and the
        // message of the case before would count again.
        for (const QString& name : QDir(out).entryList(QDir::Files)) QFile::remove(QDir(out).filePath(name));
        boxes.clear();
        // The trap lives for one pass of the loop, so each case has its own, and the meet is
        // opened again after it is set.
        StatementTrap trap(c.statement, [&] {
            ASSERT_TRUE(writeWholeFile(QDir(out).filePath(QStringLiteral("S013-00.txt")), "other terminal"));
        });
        reopenProgramMeet(dir.filePath(QStringLiteral("Riri01.mdb")));

        ASSERT_TRUE(writeStartListFiles(out, {2}, 1, 999));
        ASSERT_TRUE(trap.fired());
        // In the first case the file is there before the job looks at the folder again. A plain
        // search for a free name would then take the suffix silently, so the box below is what
        // tells the two apart.
        EXPECT_EQ(file(QStringLiteral("S013-00.txt")), QByteArray("other terminal"));
        EXPECT_TRUE(file(QStringLiteral("S13-00-1.txt")).contains(cp932::encode(QStringLiteral("辰巳ＳＣ"))));
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
        EXPECT_EQ(boxes.prompts(),
                  QStringList{QStringLiteral("ファイル「S13-00-1.txt」を作成しました。\r\n同じ名前のファイル「S013-00.txt」が"
                                             "他の処理で作成されていたため、置き換えずに別の名前で作成しました。")});
    }
}

TEST_F(StartListFilesTest, WithoutASelectionNothingIsWritten) {
    // No event has been selected, which is no error to report: the call returns false, shows no
    // box and leaves the folder empty.
    EXPECT_FALSE(RptCsv01(out));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

// The carriage return and the line feed each become a blank, hence two between b and c. The comma
// that ends a field is part of the result, so a null value still holds its place.
TEST(ReportTextFileTest, ValuesKeepTheUnquotedLayout) {
    EXPECT_EQ(textfield::safeField(QStringLiteral("a,b\r\nc")), QStringLiteral("a，b  c,"));
    EXPECT_EQ(textfield::safeField(QVariant()), QStringLiteral(","));
}

// Checks the header lines directly, with no file written. The value 2 in third place gives 女子, and
// the 団体名 setting 3 leaves the third caption empty.
TEST_F(StartListFilesTest, HeaderLinesOfTheThreeKinds) {
    CsvEventRow relay{5, 5, 2, QStringLiteral("リレー"), QStringLiteral(" 200m"), QStringLiteral("決勝"), QVariant(),
                      0, QVariant()};
    set("学校", 2);
    set("団体名", 3);
    // The settings are read into gs only after the set calls, so that it holds the values under
    // test.
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    QStringList lines = subCsvHeader(relay, gs, CsvHeaderChoices{});
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2], QStringLiteral("競技No:5,女子,リレー, 200m,決勝,,"));
    EXPECT_EQ(lines[5], QStringLiteral("組,水路,,チーム名,チーム名カナ,学校,1泳,1泳カナ,学年,2泳,2泳カナ,学年,3泳,3泳カナ,"
                                       "学年,4泳,4泳カナ,学年,予備,予選ﾀｲﾑ,"));

    // Only table changes, and with it the captions go from team and legs to a single swimmer; the
    // event name stays リレー because it is plain text from the row.
    CsvEventRow single = relay;
    single.table = 1;
    CsvHeaderChoices byHeat;
    byHeat.kind = 2;
    byHeat.infoByHeat = 1;
    lines = subCsvHeader(single, gs, byHeat);
    EXPECT_EQ(lines[1], QStringLiteral("組別結果,"));
    // The distance captions run on to 1500m, so only the two ends of the line are compared.
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("組,水路,,氏名,氏名カナ,所属名,所属名カナ,学年,順位,ゴールタイム,事由,"
                                                   "資格級,800m,中間事由,予備,25m,50m,")));
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral(",1475m,1500m,")));

    addClasses(2);
    set("クラス分け", true);
    CsvHeaderChoices byEvent;
    byEvent.kind = 3;
    // The names must follow the order of this list and not that of the class numbers: 2,1 gives
    // クラス2 before クラス1.
    byEvent.classList = QStringLiteral("2,1");
    byEvent.classCount = 2;
    byEvent.infoByEvent = 3;
    lines = subCsvHeader(single, gs, byEvent);
    EXPECT_EQ(lines[2], QStringLiteral("競技No:5,女子,リレー, 200m,決勝,クラス2,クラス1"));
    EXPECT_EQ(lines[5], QStringLiteral("順位,組,水路,,氏名,氏名カナ,所属名,所属名カナ,学年,ゴールタイム,事由,800m,中間事由,"
                                       "リアクションタイム,予備,"));
    // A kind that is not known leaves the title and the captions empty, yet the lines keep their
    // places in the list.
    byEvent.kind = 9;
    lines = subCsvHeader(single, gs, byEvent);
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[5].isEmpty());
}

// Class names lose their single-byte padding only: a full-width blank before or after
// is part of the name, as the other files write it.
TEST_F(StartListFilesTest, ListedClassNamesKeepTheirFullWidthBlanks) {
    // The first name ends in a full-width blank and a single-byte one, and only the latter may go;
    // the second loses the blank in front of it and keeps the full-width one behind.
    gdbMain.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (1, '　小学生　 ', 'ｼｮｳ'), (2, ' 中学　', 'ﾁｭｳ')"));
    set("クラス分け", true);
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    const CsvEventRow event{5, 5, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("決勝"), QVariant(), 0,
                            QVariant()};
    CsvHeaderChoices byEvent;
    byEvent.kind = 3;
    byEvent.classList = QStringLiteral("1,2");
    byEvent.classCount = 2;
    // value(2) gives an empty string if the list is too short, so the test fails on the comparison
    // and does not stop the program.
    EXPECT_EQ(subCsvHeader(event, gs, byEvent).value(2), QStringLiteral("競技No:5,男子,自由形, 100m,決勝,　小学生　,中学　"));
}
