// The participants text files, byte for byte: the file of the selected events, the files
// of every entered-event key and the two entry count files. CP932, CR LF, unquoted
// fields; caption lines and rows with the same fields; unique and safe file names;
// failures told naming the file, with nothing half-written left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ParticipantMeet.h"
#include "platform/text/Cp932.h"
#include "reports/EntryCountFiles.h"
#include "reports/ParticipantFiles.h"

namespace {

const QDate kToday(2026, 6, 15);

class ParticipantFilesTest : public ParticipantMeetTest {
protected:
    QString folder() const { return dir.path() + u'/'; }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QByteArray bytes(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file as the lines it must hold: CP932, every line ended by CR LF.
    static QByteArray expected(const QStringList& lines) {
        QByteArray out;
        for (const QString& l : lines) out += cp932::encode(l) + "\r\n";
        return out;
    }
    QStringList files() const {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }

    // Event 12, the men's 100 m freestyle heats, with three entrants.
    void freestyle() {
        event(1, 12, QStringLiteral("自由形"), QStringLiteral(" 100m"));
        swimmer(101, QStringLiteral("山田太郎"));
        swimmer(102, QStringLiteral("佐藤，次郎"), 1, "一般", 0, "");  // a full-width comma of its own
        swimmer(103, QStringLiteral("鈴木,三郎"), 1, "高校", 1, "2010/04/02");
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 主所属 = NULL WHERE 選手番号 = 103"));
        entry(101, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:02.3# "));
        entry(102, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:01.00 "));
        entry(103, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("99:99.99"));
    }
    const QString meetLine = QStringLiteral("第１回春季水泳大会,兼　県予選会,東京都");
    const QString swimmerCaption = QStringLiteral(",登録№,加　盟,氏　名,所属名,生年月日,学年,ｴﾝﾄﾘｰﾀｲﾑ");
};

TEST_F(ParticipantFilesTest, TheSelectedEventsFileHoldsItsHeadingAndEveryRow) {
    freestyle();
    ASSERT_TRUE(writeParticipantFile(folder(), {1}, kToday));
    const QString name = QStringLiteral("Ent_260615_男子100m自由形予選.txt");
    EXPECT_EQ(files(), QStringList{name});
    EXPECT_EQ(bytes(name),
              expected({meetLine, "種目別参加者一覧", "競技№：12,男子,100m,自由形,予選,", "ｴﾝﾄﾘｰ数：3", "", swimmerCaption,
                        "   1,  102,東京,佐藤，次郎          ,辰巳ＳＣ            ,,,  1:01.00 ",
                        "   2,  101,東京,山田太郎            ,辰巳ＳＣ            ,2012/05/01,中学(2年),  1:02.30 ",
                        "   3,  103,東京,鈴木，三郎          ,,2010/04/02,高校(1年),"}));
    // The count line in the file's own bytes: half-width katakana are single bytes.
    EXPECT_TRUE(bytes(name).contains(QByteArray("\xB4\xDD\xC4\xD8\xB0\x90\x94\x81\x46" "3\r\n")));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // Written again the same day, the file is replaced.
    gdbMain.Execute(QStringLiteral("UPDATE エントリー SET 不参加 = 1 WHERE 選手番号 = 103"));
    ASSERT_TRUE(writeParticipantFile(folder(), {1}, kToday));
    EXPECT_EQ(files(), QStringList{name});
    EXPECT_TRUE(bytes(name).contains(cp932::encode(QStringLiteral("ｴﾝﾄﾘｰ数：2\r\n"))));
}

TEST_F(ParticipantFilesTest, ARelayEventWritesItsTeamsThenItsSwimmersWithTheSameFieldsAsTheirCaptions) {
    relayEvent();
    freestyle();
    glPrtPara[1] = 2;
    meet.setting(QStringLiteral("学校"), 3).setting(QStringLiteral("団体名"), 3);
    ASSERT_TRUE(writeParticipantFile(folder(), {1, 2}, kToday));
    const QString name = QStringLiteral("Ent_260615_男子200mリレータイム決勝.txt");
    EXPECT_EQ(files(), QStringList{name});
    const QStringList lines = {meetLine,
                               "種目別参加者一覧",
                               "競技№：7,男子,200m,リレー,タイム決勝,",
                               "ｴﾝﾄﾘｰ数：2",
                               "",
                               ",登録№,,チーム名, 年齢 ,ｴﾝﾄﾘｰﾀｲﾑ",
                               "   1, 501,,辰巳ＳＣ,66,  2:00.00 ",
                               "   2, 502,,港ＳＣ, 0,",
                               "",
                               ",登録№,,氏　名,所属名,生年月日,年齢,",
                               "   1,    1,,一                  ,辰巳ＳＣ            ,2008/04/02, 17,",
                               "   2,    2,,二                  ,辰巳ＳＣ            ,2009/04/02, 16,",
                               ",登録№,,氏　名,所属名,生年月日,年齢,ｴﾝﾄﾘｰﾀｲﾑ",
                               "   1,  102,,佐藤，次郎          ,辰巳ＳＣ            ,,,  1:01.00 ",
                               "   2,  101,,山田太郎            ,辰巳ＳＣ            ,2012/05/01, 13,  1:02.30 ",
                               "   3,  103,,鈴木，三郎          ,,2010/04/02, 15,"};
    EXPECT_EQ(bytes(name), expected(lines));
    // Caption lines and rows of a list have the same number of fields.
    for (const QString& l : lines.mid(5))
        if (!l.isEmpty()) EXPECT_TRUE(l.count(u',') == 5 || l.count(u',') == 7) << l.toStdString();
}

TEST_F(ParticipantFilesTest, TheFileIsNamedAfterTheFirstEventAndCountsTheFirstListWithEntrants) {
    freestyle();
    event(3, 2, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("タイム決勝"), 2, 4);
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 4, .name = QStringLiteral("小/中学")});
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET クラス番号 = 4"));
    gdbMain.Execute(QStringLiteral("UPDATE エントリー SET クラス番号 = 4"));
    ASSERT_TRUE(writeParticipantFile(folder(), {1, 3}, kToday));
    // Event 2 (no entrants) names the file; "/" cannot stand in a file name.
    const QString name = QStringLiteral("Ent_260615_女子50m背泳ぎタイム決勝小_中学.txt");
    EXPECT_EQ(files(), QStringList{name});
    const QList<QByteArray> lines = bytes(name).split('\n');
    EXPECT_EQ(lines[2], cp932::encode(QStringLiteral("競技№：2,女子,50m,背泳ぎ,タイム決勝,小/中学\r")));
    EXPECT_EQ(lines[3], cp932::encode(QStringLiteral("ｴﾝﾄﾘｰ数：3\r")));
    EXPECT_EQ(lines[5], cp932::encode(swimmerCaption + u'\r'));  // event 2's caption
    EXPECT_EQ(lines[6], cp932::encode(swimmerCaption + u'\r'));  // event 12's, straight after
}

TEST_F(ParticipantFilesTest, NothingSelectedOrNothingToListWritesNoFile) {
    event(3, 2, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("決勝"));
    EXPECT_FALSE(writeParticipantFile(folder(), {}, kToday));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_FALSE(writeParticipantFile(folder(), {3}, kToday));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("RptCSV07該当ﾃﾞｰﾀがありません。 ")});
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ParticipantFilesTest, ADatabaseFailureIsToldUnderTheWritersNameAndWritesNothing) {
    freestyle();
    gdbMain.Execute(QStringLiteral("DROP TABLE 選手マスター"));
    EXPECT_FALSE(writeParticipantFile(folder(), {1}, kToday));
    EXPECT_FALSE(RptCSV07ALL(folder(), kToday));
    EXPECT_FALSE(RptCSV07ALLOrder(folder(), kToday));
    ASSERT_EQ(boxes.prompts().size(), 3);
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[RptCSV07:"))) << boxes.prompts()[0].toStdString();
    EXPECT_TRUE(boxes.prompts()[1].startsWith(QStringLiteral("[RptCSV07ALL:"))) << boxes.prompts()[1].toStdString();
    EXPECT_TRUE(boxes.prompts()[2].startsWith(QStringLiteral("[RptCSV07ALL:"))) << boxes.prompts()[2].toStdString();
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ParticipantFilesTest, AFileThatCannotBeWrittenIsToldByNameAndLeavesNothing) {
    freestyle();
    const QString missing = dir.path() + QStringLiteral("/gone/");
    EXPECT_FALSE(writeParticipantFile(missing, {1}, kToday));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[RptCSV07:0]ファイル「")));
    EXPECT_TRUE(boxes.prompts()[0].contains(QStringLiteral("Ent_260615_男子100m自由形予選.txt")));

    // A file that cannot be put in place (a folder of its name stands there): no file,
    // no temporary file is left, and the run reports no success.
    boxes.clear();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("EntryALLCount_260615.txt")));
    EXPECT_FALSE(RptCSV07ALLCount(folder(), kToday));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[RptCSV07ALL:0]ファイル「")));
    EXPECT_TRUE(boxes.prompts()[0].contains(QStringLiteral("EntryALLCount_260615.txt")));
    EXPECT_TRUE(files().isEmpty());
}

// ---------------------------------------------------------------- all entered events

TEST_F(ParticipantFilesTest, EveryEnteredKeyGetsAFileOfItsOwnUnderAUniqueName) {
    relayEvent();
    freestyle();
    swimmer(201, QStringLiteral("女子一"), 2);
    entry(201, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00 "), true);  // withdrawn only
    swimmer(202, QStringLiteral("男子二"));
    entry(202, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   29.00 "));  // no event
    // The sheet of the selected events with a relay event's swimmers last leaves nothing behind.
    glPrtPara[1] = 1;
    ASSERT_TRUE(writeParticipantFile(folder(), {2}, kToday));
    QFile::remove(path(QStringLiteral("Ent_260615_男子200mリレータイム決勝.txt")));

    ASSERT_TRUE(RptCSV07ALL(folder(), kToday));
    EXPECT_EQ(files(), (QStringList{"Ent_260615_女子50m自由形.txt", "Ent_260615_男子100m自由形予選.txt",
                                    "Ent_260615_男子200mリレータイム決勝.txt", "Ent_260615_男子200mリレータイム決勝_2.txt",
                                    "Ent_260615_男子50m自由形.txt"}));
    EXPECT_EQ(bytes(QStringLiteral("Ent_260615_男子50m自由形.txt")),
              expected({meetLine, "種目別参加者一覧", ",男子,50m,自由形,,", "ｴﾝﾄﾘｰ数：1", "", swimmerCaption,
                        "   1,  202,東京,男子二              ,辰巳ＳＣ            ,2012/05/01,中学(2年),   29.00 "}));
    EXPECT_EQ(bytes(QStringLiteral("Ent_260615_女子50m自由形.txt")),
              expected({meetLine, "種目別参加者一覧", ",女子,50m,自由形,,", "ｴﾝﾄﾘｰ数：0", "", swimmerCaption}));
    // The swimmers of the relay stroke (an individual key) come first and keep their times;
    // the relay key's file takes the next name.
    EXPECT_EQ(bytes(QStringLiteral("Ent_260615_男子200mリレータイム決勝.txt")),
              expected({meetLine, "種目別参加者一覧", "競技№：7,男子,200m,リレー,タイム決勝,", "ｴﾝﾄﾘｰ数：2", "",
                        swimmerCaption,
                        "   1,    1,東京,一                  ,辰巳ＳＣ            ,2008/04/02,高校(1年),  0:30.00 ",
                        "   2,    2,東京,二                  ,辰巳ＳＣ            ,2009/04/02,高校(1年),  0:31.00 "}));
    EXPECT_EQ(bytes(QStringLiteral("Ent_260615_男子200mリレータイム決勝_2.txt")),
              expected({meetLine, "種目別参加者一覧", "競技№：7,男子,200m,リレー,タイム決勝,", "ｴﾝﾄﾘｰ数：2", "",
                        ",登録№,加　盟,チーム名,学年,ｴﾝﾄﾘｰﾀｲﾑ", "   1, 501,東京,辰巳ＳＣ,高校,  2:00.00 ",
                        "   2, 502,東京,港ＳＣ,高校,"}));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(ParticipantFilesTest, NoActiveEntryAnywhereWritesNoFile) {
    swimmer(1, QStringLiteral("一"));
    entry(1, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00 "), true);
    EXPECT_FALSE(RptCSV07ALL(folder(), kToday));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("RptCSV07該当ﾃﾞｰﾀがありません。 ")});
    EXPECT_TRUE(files().isEmpty());
}

// ---------------------------------------------------------------- entry counts

TEST_F(ParticipantFilesTest, TheCountFilesListEveryKeyOrTheKeysOfEventsByNumber) {
    relayEvent();
    freestyle();
    swimmer(201, QStringLiteral("女子一"), 2);
    entry(201, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   30.00 "), true);
    meet.setting(QStringLiteral("大会名1"), QString()).setting(QStringLiteral("大会名2"), QString()).setting(QStringLiteral("開催地"), QString());

    ASSERT_TRUE(RptCSV07ALLCount(folder(), kToday));
    EXPECT_EQ(bytes(QStringLiteral("EntryALLCount_260615.txt")),
              expected({",,", "エントリー人数一覧", "", "性別,種目,距離,エントリー数",
                        "男子,自由形        , 100m,   3 名", "男子,リレー        , 200m,   2 名",
                        "女子,自由形        ,  50m,   0 名", "男子,リレー        , 200m,   2 ﾁｰﾑ"}));

    ASSERT_TRUE(RptCSV07ALLOrder(folder(), kToday));
    EXPECT_EQ(bytes(QStringLiteral("EntryALLOrder_260615.txt")),
              expected({",,", "競技順エントリー人数一覧", "", "競技番号,性別,種目,距離,エントリー数",
                        "    7,男子,リレー        , 200m,   2 名", "    7,男子,リレー        , 200m,   2 ﾁｰﾑ",
                        "   12,男子,自由形        , 100m,   3 名"}));
    EXPECT_EQ(files().size(), 2);

    // With classes a class field stands before the count.
    meet.setting(QStringLiteral("クラス分け"), true);
    ASSERT_TRUE(RptCSV07ALLCount(folder(), kToday));
    const QList<QByteArray> lines = bytes(QStringLiteral("EntryALLCount_260615.txt")).split('\n');
    EXPECT_EQ(lines[3], cp932::encode(QStringLiteral("性別,種目,距離,クラス,エントリー数\r")));
    EXPECT_EQ(lines[4], cp932::encode(QStringLiteral("男子,自由形        , 100m,クラス名なし,   3 名\r")));
}

// A class name holding a comma is made safe before it is fitted: its field keeps the 20
// bytes the name is stored in, and the count after it stays in place.
TEST_F(ParticipantFilesTest, AClassNameWithACommaKeepsItsTwentyBytesInTheCountFiles) {
    meet.setting(QStringLiteral("大会名1"), QString())
        .setting(QStringLiteral("大会名2"), QString())
        .setting(QStringLiteral("開催地"), QString());
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 1, .name = QStringLiteral("11,12歳")});
    event(1, 12, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 1, 1);
    swimmer(101, QStringLiteral("山田太郎"));
    entry(101, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:02.30 "), false, 1);
    const QString className = QStringLiteral("11，12歳") + QString(12, u' ');  // 20 bytes
    ASSERT_TRUE(RptCSV07ALLCount(folder(), kToday));
    EXPECT_EQ(bytes(QStringLiteral("EntryALLCount_260615.txt")),
              expected({",,", "エントリー人数一覧", "", "性別,種目,距離,クラス,エントリー数",
                        "男子,自由形        , 100m," + className + ",   1 名"}));
    ASSERT_TRUE(RptCSV07ALLOrder(folder(), kToday));
    EXPECT_EQ(bytes(QStringLiteral("EntryALLOrder_260615.txt")),
              expected({",,", "競技順エントリー人数一覧", "", "競技番号,性別,種目,距離,クラス,エントリー数",
                        "   12,男子,自由形        , 100m," + className + ",   1 名"}));
}

TEST_F(ParticipantFilesTest, TheButtonsWriterFollowsTheParticipantsTabsChoice) {
    freestyle();
    glPrtPara[0] = 1;
    glPrtPara[2] = 2;
    ASSERT_TRUE(RptCSV07(folder()));
    EXPECT_EQ(files().size(), 1);
    EXPECT_TRUE(files()[0].startsWith(QStringLiteral("EntryALLOrder_")));
    glPrtPara[2] = 0;
    ASSERT_TRUE(RptCSV07(folder()));
    EXPECT_EQ(files().size(), 2);
    // Without the programme list window nothing is selected: nothing is written, silently.
    glPrtPara[0] = 0;
    EXPECT_FALSE(RptCSV07(folder()));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

}  // namespace
