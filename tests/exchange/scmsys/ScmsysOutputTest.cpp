// The SCMSYS output files of the standard-record achievers: their bytes (golden
// records written out field by field here), the running numbers, the event kinds kept,
// the five files written together or not at all, the free room tested before every
// competitor, and the files read back by the SCMSYS import.
#include "exchange/achievers/AchieverTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exchange/scmsys/ScmsysImport.h"
#include "exchange/scmsys/ScmsysOutput.h"
#include "platform/file/ChosenFolder.h"
#include "platform/text/Cp932.h"
#include "platform/volume/Volume.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Expected records are built in bytes, not characters: a full-width character takes two bytes in
// CP932 and a half-width kana one, so the blanks after a name depend on its encoded length. 山田太郎
// is 8 bytes and needs 8 blanks to fill a 16-byte field.
QByteArray sp(int n) { return QByteArray(n, ' '); }
QByteArray sj(const QString& text) { return cp932::encode(text); }

// The model swimmer for the record tests. Affiliation slot 2 (index 1) stays unset so that a blank
// block stands between two filled ones. mainSlot counts from 1, so the value 1 points to
// affName[0] and affKana[0]. Tests change one value on their own copy.
OutputSwimmer yamada() {
    OutputSwimmer s;
    s.sex = 1;
    s.name = QStringLiteral("山田太郎");
    s.kana = QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ");
    s.affName[0] = QStringLiteral("みなとＳＣ");
    s.affKana[0] = QStringLiteral("ﾐﾅﾄSC");
    s.affName[2] = QStringLiteral("港中学校");
    s.affKana[2] = QStringLiteral("ﾐﾅﾄﾁｭｳ");
    s.mainSlot = 1;
    s.school = QStringLiteral("中学");
    s.grade = 2;
    s.birth = QStringLiteral("2010/04/05");
    s.fedCode = QStringLiteral("130251004051");
    s.newFedCode = QStringLiteral("1234567");
    s.searchCode = QStringLiteral("ABC123");
    return s;
}

// Splits a kind such as "251 1" into sex "2", distance code "5", stroke code "1" and class " 1".
// The class is whatever stands from the fourth character on, at most two characters, so "1462"
// gives the unpadded class "2". Swimmer keys are right-aligned to five characters; team keys carry
// a leading T.
StagedRow row(const char* key, const char* kind, const char* time) {
    const QString k = QString::fromLatin1(kind);
    return {QString::fromLatin1(key), {k.mid(0, 1), k.mid(1, 1), k.mid(2, 1), k.mid(3, 2)}, QString::fromLatin1(time)};
}

// ------------------------------------------------------------------ records

TEST(ScmsysOutputRecords, TheControlRecordIs258BytesEndingInMaster) {
    // The length 4 has to be given because the literal holds zero bytes; without it QByteArray
    // would stop at the first one and the prefix would be empty. 4 + 248 + 6 bytes make the 258.
    const QByteArray expected = QByteArray("\x00\x00\xFE\x00", 4) + sp(248) + "MASTER";
    EXPECT_EQ(scmsysControlRecord(), expected);
    EXPECT_EQ(scmsysControlRecord().size(), scmsys::kControlLength);
}

TEST(ScmsysOutputRecords, ASwimmerRecordFieldByField) {
    // The widths add up as 11 for number and sex, 20 for the name, 30 for the reading, three
    // affiliation blocks of 43 (to byte 190), 9 for main slot, school, grade and birth date, then
    // 57 for the codes and their blanks and 2 for CR LF: 258. A changed width shifts every field
    // after it, so the offsets used in the tests below must move with it.
    const QByteArray expected = "    1" + sp(5) + "1"                           // 1-11 running number, sex
                                + sj(QStringLiteral("山田太郎")) + sp(8) + sp(4)  // 12-31 name
                                + sj(QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ")) + sp(10) + sp(12)  // 32-61 reading
                                + sp(3) + sj(QStringLiteral("みなとＳＣ")) + sp(6) + sp(4) + sj(QStringLiteral("ﾐﾅﾄSC")) + sp(10) + sp(5)
                                + sp(43)                                            // block 2: empty
                                + sp(3) + sj(QStringLiteral("港中学校")) + sp(8) + sp(4) + sj(QStringLiteral("ﾐﾅﾄﾁｭｳ")) +
                                sp(9) + sp(5)                                      // block 3
                                + "1" + "2" + "2" + "100405"                        // 191-199
                                + sp(8) + "130251004051" + sp(3) + "1234567" + sp(27) + "\r\n";
    const QByteArray record = scmsysSwimmerRecord(yamada(), 1);
    EXPECT_EQ(record.size(), 258);
    EXPECT_EQ(record, expected);
}

TEST(ScmsysOutputRecords, ClubEntryAndTeamRecordsFieldByField) {
    // The reading comes from the affiliation that mainSlot points to, here slot 1, and fills 15
    // bytes before 4 more blanks.
    EXPECT_EQ(scmsysClubRecord(yamada(), 12, 1),
              "   12" + sp(5) + "1" + sj(QStringLiteral("ﾐﾅﾄSC")) + sp(10) + sp(4) + "ABC123" + sp(11) + sp(16) + "\r\n");
    // Stroke and distance change places on the way out: the staged "251 1" has distance 5 before
    // stroke 1, while the record has stroke "1" and then distance "6", the 5 being recoded. The
    // "10" is the entry's number within its swimmer, right-aligned in two characters.
    EXPECT_EQ(scmsysEntryRecord(3, 10, QStringLiteral("2"), row("    7", "251 1", " 4:31.25")),
              "    3" + sp(5) + "10" + "2" + "1" + "6" + " 1" + " 4:31.25" + " " + sp(6) + "\r\n");
    OutputTeam team;
    team.name = QStringLiteral("みなとＳＣ－Ａ");
    team.kana = QStringLiteral("ﾐﾅﾄA");
    // Only the last three digits of the club code reach the record, as " 025". The "07" further on
    // comes from member and not from the leading 13, which is why the two values differ here.
    team.club = QStringLiteral("13025");
    team.member = 7;
    team.school = QStringLiteral("高校");
    team.sex = 3;
    const QByteArray teamRecord = scmsysTeamRecord(team, 4, row("T  37", "357 5", " 4:05.10"));
    // Offsets counted from zero that later tests rely on: club code at 34, class at 124, stroke at
    // 141, distance at 157, school at 162 and time at 163. The eight-character time is
    // right-aligned in ten.
    EXPECT_EQ(teamRecord, "   4" + sj(QStringLiteral("みなとＳＣ－Ａ")) + sp(16) + " 025" + sp(80) + "07" + "   3" + " 5" +
                              sj(QStringLiteral("ﾐﾅﾄA")) + sp(11) + "7" + sp(15) + "5" + sp(4) + "3" + "   4:05.10" + sp(20) + "\r\n");
    EXPECT_EQ(teamRecord.size(), 195);
}

TEST(ScmsysOutputRecords, NamesAreCutAtTheirFieldAndASplitCharacterBecomesABlank) {
    OutputSwimmer s = yamada();
    s.name = QStringLiteral("あいうえおかきくけ");  // nine full-width characters: eight fit
    EXPECT_EQ(scmsysSwimmerRecord(s, 1).mid(11, 16), sj(QStringLiteral("あいうえおかきく")));
    // One byte for "a" and fourteen for the next seven characters make 15, so only the first half
    // of く would fit. A lone lead byte would pair with whatever byte follows it and garble the
    // next field for a reader, hence the blank.
    s.name = QStringLiteral("aあいうえおかきく");  // the 16th byte would split く
    EXPECT_EQ(scmsysSwimmerRecord(s, 1).mid(11, 16), sj(QStringLiteral("aあいうえおかき ")));
    EXPECT_EQ(scmsysSwimmerRecord(s, 1).size(), 258);
}

TEST(ScmsysOutputRecords, TheMainAffiliationAndTheValuesThatAreNull) {
    OutputSwimmer s = yamada();
    s.mainSlot = 4;  // the meet's slot: written 0; its reading in SWCTM.TXT
    EXPECT_EQ(scmsysSwimmerRecord(s, 1).mid(190, 1), "0");
    // With main slot 4 the third argument decides which reading is taken: 3 selects affKana[2],
    // whose 6 bytes are followed by 9 blanks. The swimmer record has no such argument and can only
    // write 0 for this slot.
    EXPECT_EQ(scmsysClubRecord(s, 1, 3).mid(11, 15), sj(QStringLiteral("ﾐﾅﾄﾁｭｳ")) + sp(9));
    // A null main slot also writes 0 in the swimmer record, but the club record then has no
    // reading at all, even though slot 3 is passed and filled. The two cases can be told apart
    // only in the club record.
    s.mainSlot = QVariant();
    EXPECT_EQ(scmsysSwimmerRecord(s, 1).mid(190, 1), "0");
    EXPECT_EQ(scmsysClubRecord(s, 1, 3).mid(11, 15), sp(15));
    // Nulls do not all turn into the same filler: sex, school and grade become the digit 0, while
    // the birth date becomes six blanks.
    s.sex = QVariant();
    s.grade = QVariant();
    s.birth = QVariant();
    s.school = QVariant();
    const QByteArray r = scmsysSwimmerRecord(s, 1);
    EXPECT_EQ(r.mid(10, 1), "0");
    EXPECT_EQ(r.mid(191, 2), "00");
    EXPECT_EQ(r.mid(193, 6), sp(6));
    // Month and day are padded to two digits, so 2009/4/5 gives 090405. Taking fixed positions out
    // of the text would fail on this form.
    s.birth = QStringLiteral("2009/4/5");  // the short form of a date
    EXPECT_EQ(scmsysSwimmerRecord(s, 1).mid(193, 6), "090405");
}

TEST(ScmsysOutputRecords, SchoolCodesAndClubCodes) {
    // The mapping loses information: 高校 and 高専 share code 3, and 一般 shares 0 with an empty school.
    // A reader of the file cannot tell the members of such a pair apart.
    const struct {
        const char16_t* school;
        char code;
    } schools[] = {{u"小学", '1'}, {u"中学", '2'}, {u"高校", '3'}, {u"高専", '3'}, {u"大学", '4'}, {u"一般", '0'}, {u"", '0'}};
    for (const auto& c : schools) {
        OutputSwimmer s = yamada();
        s.school = QString::fromUtf16(c.school);
        EXPECT_EQ(scmsysSwimmerRecord(s, 1).at(191), c.code) << QString::fromUtf16(c.school).toStdString();
    }
    // The field is a blank and three digits: shorter codes are padded with zeros, longer ones keep
    // their last three digits, and null counts as zero.
    const struct {
        QVariant club;
        const char* field;
    } clubs[] = {{QStringLiteral("12"), " 012"}, {QVariant(), " 000"}, {QStringLiteral("13025"), " 025"}};
    for (const auto& c : clubs) {
        OutputTeam team;
        team.name = QStringLiteral("A");
        team.club = c.club;
        EXPECT_EQ(scmsysTeamRecord(team, 1, row("T   1", "146 1", " 1:50.00")).mid(34, 4), c.field);
    }
}

TEST(ScmsysOutputRecords, DistanceCodesOfEntriesMoveFor300mAndTeamsKeepTheirs) {
    // Staged code 8 is the 300 m and takes the written code 5, so that the written codes run in
    // order of length; the staged 5, 6 and 7 each move up by one to make room. Codes 1 to 4 stay
    // as they are.
    const struct {
        const char* staged;
        char written;
    } cases[] = {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'}, {"5", '6'}, {"6", '7'}, {"7", '8'}, {"8", '5'}};
    for (const auto& c : cases) {
        const QByteArray r =
            scmsysEntryRecord(1, 1, QStringLiteral("1"), row("    1", (QStringLiteral("1") + c.staged + "1 1").toLatin1(), " 4:00.00"));
        EXPECT_EQ(r.at(14), c.written) << c.staged;
    }
    OutputTeam team;
    team.name = QStringLiteral("A");
    // The same staged 5 that an entry record writes as 6 stays 5 in a team record. Sharing one
    // recoding between both records would break the team file.
    EXPECT_EQ(scmsysTeamRecord(team, 1, row("T   1", "156 1", " 3:50.00")).mid(157, 5), "5    ");
}

TEST(ScmsysOutputRecords, OneEntryPerEventKindWithItsFastestTimeAndAtMostTen) {
    // The faster of the two equal kinds is staged second, so keeping the first row seen would
    // fail. The third row sorts ahead of them although it was staged last.
    const std::vector<StagedRow> twice = {row("    7", "131 1", " 1:01.00"), row("    7", "131 1", " 1:00.50"),
                                          row("    7", "121 1", "   28.00")};
    const auto kept = entryKinds(twice, kSwimmerKinds);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].kind.key(), QStringLiteral("121 1"));
    EXPECT_EQ(kept[1].time, QStringLiteral(" 1:00.50"));

    // Kinds sort by stroke first and distance second, not by the text of their key: the seven of
    // stroke 1 come first, then 112, 122 and 132 fill the ten, and 142 and 172 drop out. 172 is
    // staged first to show that sorting comes before the cut.
    std::vector<StagedRow> twelve;
    for (const char* k : {"172 1", "111 1", "121 1", "131 1", "141 1", "151 1", "161 1", "171 1", "112 1", "122 1",
                          "132 1", "142 1"})
        twelve.push_back(row("    7", k, " 1:00.00"));
    const auto ten = entryKinds(twelve, kSwimmerKinds);
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten.front().kind.key(), QStringLiteral("111 1"));
    EXPECT_EQ(ten.back().kind.key(), QStringLiteral("132 1"));
}

// ------------------------------------------------------------------ the files

// Answers the free room of one folder from a list, one value per question.
class ScriptedRoom final : public VolumeQuery {
public:
    // Installs itself as the volume query for as long as it lives and puts the previous one back
    // when destroyed, so it must be a local that outlives the output under test. A question beyond
    // the end of the list is answered with 0 bytes free.
    explicit ScriptedRoom(QList<qint64> free) : m_free(std::move(free)) { m_previous = setVolumeQuery(this); }
    ~ScriptedRoom() override { setVolumeQuery(m_previous); }
    VolumeInfo volumeOf(const QString&) override {
        VolumeInfo v;
        v.kind = VolumeKind::Fixed;  // the room is tested on every kind of drive
        v.totalBytes = 500'000'000;
        v.freeBytes = m_free.isEmpty() ? 0 : m_free.takeFirst();
        return v;
    }

private:
    QList<qint64> m_free;
    VolumeQuery* m_previous = nullptr;
};

// Each test gets its own temporary folder, and a meet with swimmers 7, 12 and 345 and team 37.
// Notes collect in a list that is not cleared between two writes of the same test.
class ScmsysOutputTest : public AchieverTest {
protected:
    void SetUp() override {
        meet.setting(QStringLiteral("選手使用所属"), 2);
        // Added out of number order, so a test that expects 7, 12, 345 cannot pass by insertion
        // order alone.
        for (int n : {12, 345, 7})
            meet.addSwimmer({.number = n, .name = QStringLiteral("選手") + QString::number(n),
                             .kana = QStringLiteral("ｾﾝｼｭ"), .extra = {{"学校", "中学"}, {"学年", 1}, {"生年月日", "2011/05/06"}}});
        meet.addTeam({.number = 37, .name = QStringLiteral("チーム37"), .extra = {{"登録団体", "13025"}, {"ヨミガナ", "ﾁｰﾑ"}}});
    }
    ScmsysOutcome write(const std::vector<StagedRow>& rows) {
        // A new ChosenFolder for each call matters: it remembers which files stood in the folder
        // when it was constructed, and only those are replaced. With one object kept over two
        // calls, the second output would meet files unknown to it.
        ChosenFolder folder(dir.path());
        return funScmsysFileOut(folder, rows, 2, progress, notes);
    }
    QByteArray bytes(const QString& name) {
        QFile f(dir.filePath(name));
        // The marker keeps an absent file apart from an empty one, which the test of the empty
        // swimmer files depends on.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Splitting at LF leaves an empty piece after the last record, which is skipped, and
    // chopped(1) takes off the CR. The text is decoded, so positions in these lines count
    // characters; tests that need byte offsets use bytes() or encode the line again.
    QStringList lines(const QString& name) {
        QStringList out;
        for (const QByteArray& line : bytes(name).split('\n'))
            if (!line.isEmpty()) out << cp932::decode(line).chopped(1);
        return out;
    }
    QTemporaryDir dir;
    SilentProgress progress;
    QStringList notes;
};

TEST_F(ScmsysOutputTest, SwimmersAreNumberedInKeyOrderAndTheirEntriesFollowThem) {
    // The rows are staged neither by swimmer nor by kind. Swimmers 7, 12 and 345 must come out as
    // running numbers 1, 2 and 3, and the entries refer to those numbers, not to the meet's own.
    ASSERT_EQ(write({row("   12", "131 1", " 1:01.00"), row("  345", "121 1", "   29.50"), row("    7", "131 1", " 1:00.00"),
                     row("    7", "122 1", "   31.00"), row("T  37", "146 1", " 1:50.00")}),
              ScmsysOutcome::Written);
    const QStringList swimmers = lines(QStringLiteral("SWCOMP.TXT"));
    ASSERT_EQ(swimmers.size(), 3);
    EXPECT_TRUE(swimmers[0].startsWith(QStringLiteral("    1     1選手7 ")));
    EXPECT_TRUE(swimmers[1].startsWith(QStringLiteral("    2     1選手12 ")));
    EXPECT_TRUE(swimmers[2].startsWith(QStringLiteral("    3     1選手345 ")));
    // Swimmer 1 has two entries, numbered 1 and 2; the count starts again at 1 for each next
    // swimmer. 131 precedes 122 because stroke sorts before distance.
    EXPECT_EQ(lines(QStringLiteral("SWENT.TXT")),
              (QStringList{"    1      1113 1 1:00.00       ", "    1      2122 1   31.00       ",
                           "    2      1113 1 1:01.00       ", "    3      1112 1   29.50       "}));
    EXPECT_EQ(lines(QStringLiteral("SWCTM.TXT")).size(), 3);
    const QStringList teams = lines(QStringLiteral("SWTEAM.TXT"));
    ASSERT_EQ(teams.size(), 1);
    EXPECT_TRUE(teams[0].startsWith(QStringLiteral("   1チーム37")));
    EXPECT_EQ(bytes(QStringLiteral("SHIKIF.DAT")), scmsysControlRecord());
    EXPECT_TRUE(notes.isEmpty());
    // Nothing but the five files is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

// A name CP932 lacks a character of is written with "?" in its place, the record keeping
// its layout, and the operator is told once which lines of which files changed.
TEST_F(ScmsysOutputTest, ANameCP932LacksIsWrittenWithAQuestionMarkAndTold) {
    ScriptedMsgBox boxes;
    // This character lies outside the basic plane and is two code units in a QString. It must
    // still give a single "?", so the replacement has to work by whole characters and not by
    // QChar.
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 氏名 = ? WHERE 選手番号 = 345"), {QStringLiteral("\U00020BB7田")});
    meet.exec(QStringLiteral("UPDATE チームマスター SET チーム名 = ? WHERE チーム番号 = 37"),
              {QStringLiteral("\U0001F30Aチーム")});
    ASSERT_EQ(write({row("   12", "131 1", " 1:01.00"), row("  345", "121 1", "   29.50"), row("    7", "131 1", " 1:00.00"),
                     row("T  37", "146 1", " 1:50.00")}),
              ScmsysOutcome::Written);
    const QStringList swimmers = lines(QStringLiteral("SWCOMP.TXT"));
    ASSERT_EQ(swimmers.size(), 3);
    EXPECT_TRUE(swimmers[2].startsWith(QStringLiteral("    3     1?田 "))) << swimmers[2].toStdString();
    EXPECT_EQ(bytes(QStringLiteral("SWCOMP.TXT")).split('\n')[2].size(), 257);  // the record and its CR
    const QStringList teams = lines(QStringLiteral("SWTEAM.TXT"));
    ASSERT_EQ(teams.size(), 1);
    EXPECT_TRUE(teams[0].startsWith(QStringLiteral("   1?チーム "))) << teams[0].toStdString();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].endsWith(
        QStringLiteral("\r\nSWCOMP.TXT 3行目：\U00020BB7田\r\nSWTEAM.TXT 1行目：\U0001F30Aチーム")))
        << boxes.prompts()[0].toStdString();
}

TEST_F(ScmsysOutputTest, ARunOfTeamsOnlyWritesEmptySwimmerFiles) {
    // The first two rows are one kind and leave one record with the faster 1:49.00. "1462" differs
    // in class only and so gets a record of its own, its one-character class written left-aligned
    // as "2 ".
    ASSERT_EQ(write({row("T  37", "146 1", " 1:50.00"), row("T  37", "146 1", " 1:49.00"), row("T  37", "1462", " 1:55.00")}),
              ScmsysOutcome::Written);
    EXPECT_EQ(bytes(QStringLiteral("SWCOMP.TXT")), QByteArray());
    EXPECT_EQ(bytes(QStringLiteral("SWENT.TXT")), QByteArray());
    EXPECT_EQ(bytes(QStringLiteral("SWCTM.TXT")), QByteArray());
    const QList<QByteArray> teams = bytes(QStringLiteral("SWTEAM.TXT")).split('\n');
    ASSERT_EQ(teams.size(), 3);  // one record per kind, numbered anew (and the end after the last)
    EXPECT_EQ(teams[0].left(4), "   1");
    EXPECT_EQ(teams[0].mid(124, 2), " 1");
    EXPECT_EQ(teams[0].mid(163, 10), "   1:49.00");
    EXPECT_EQ(teams[1].left(4), "   2");
    EXPECT_EQ(teams[1].mid(124, 2), "2 ");
}

TEST_F(ScmsysOutputTest, TheFilesOfTheFolderAreReplacedWhateverTheirLetterCase) {
    QFile old(dir.filePath(QStringLiteral("swcomp.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile shikif(dir.filePath(QStringLiteral("SHIKIF.DAT")));
    ASSERT_TRUE(shikif.open(QIODevice::WriteOnly));
    // Longer than the new 258-byte record, so any old bytes left behind the new ones would show in
    // the size.
    shikif.write(QByteArray(1000, 'x'));
    shikif.close();
    ASSERT_EQ(write({row("    7", "131 1", " 1:00.00")}), ScmsysOutcome::Written);
    EXPECT_EQ(bytes(QStringLiteral("swcomp.txt")).size(), 258);
    // Where the file system tells letter case apart, the upper-case name must not exist beside the
    // lower-case one. Where it does not, that name is found anyway, and the count decides: four
    // TXT files belong to a set, a fifth would be a duplicate.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SWCOMP.TXT"))) &&
                 QDir(dir.path()).entryList({QStringLiteral("*.TXT"), QStringLiteral("*.txt")}, QDir::Files).size() > 4);
    EXPECT_EQ(bytes(QStringLiteral("SHIKIF.DAT")).size(), 258);
}

// Two terminals start the output into one folder at one instant: both find it empty; one
// writes its five files, then the other. The first's files stay, the second's take the
// names after them, and only the second names them.
TEST_F(ScmsysOutputTest, TwoOutputsStartedAtOneInstantKeepBothSetsAndTheSecondNamesItsFiles) {
    // Both folders are constructed before either output runs, so both remember an empty folder.
    // Constructing the second one after the first output would turn this into the replacing case
    // tested next.
    ChosenFolder first(dir.path());
    ChosenFolder second(dir.path());
    // Starts with a text so that the later comparison with an empty string shows that the output
    // cleared it.
    QString firstNames = QStringLiteral("(not told)");
    QString secondNames;
    ASSERT_EQ(funScmsysFileOut(first, {row("    7", "131 1", " 1:00.00")}, 2, progress, notes, &firstNames),
              ScmsysOutcome::Written);
    ASSERT_EQ(funScmsysFileOut(second, {row("    7", "131 1", " 1:00.00"), row("   12", "131 1", " 1:01.00")}, 2, progress,
                               notes, &secondNames),
              ScmsysOutcome::Written);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"SHIKIF (2).DAT", "SHIKIF.DAT", "SWCOMP (2).TXT", "SWCOMP.TXT", "SWCTM (2).TXT", "SWCTM.TXT",
                           "SWENT (2).TXT", "SWENT.TXT", "SWTEAM (2).TXT", "SWTEAM.TXT"}));
    EXPECT_EQ(lines(QStringLiteral("SWCOMP.TXT")).size(), 1);
    EXPECT_EQ(lines(QStringLiteral("SWCOMP (2).TXT")).size(), 2);
    EXPECT_EQ(firstNames, QString());
    QString told;
    // The order of the set as the message lists it, which differs from the alphabetical order of
    // the folder listing above.
    for (const char* name : {"SHIKIF.DAT", "SWCOMP.TXT", "SWENT.TXT", "SWCTM.TXT", "SWTEAM.TXT"}) {
        const QFileInfo file(QString::fromLatin1(name));
        told += QStringLiteral("\r\nファイル「") + file.completeBaseName() + QStringLiteral(" (2).") + file.suffix() +
                QStringLiteral("」を作成しました。\r\n同じ名前のファイル「") + file.fileName() +
                QStringLiteral("」が他の処理で作成されていたため、置き換えずに別の名前で作成しました。");
    }
    EXPECT_EQ(secondNames, told);
}

// An output whose folder held the files of an earlier output when it began replaces them.
TEST_F(ScmsysOutputTest, AnOutputReplacesTheFilesThatStoodWhenItBegan) {
    ASSERT_EQ(write({row("   12", "131 1", " 1:01.00")}), ScmsysOutcome::Written);
    QString names = QStringLiteral("(not told)");
    // Constructed after the first output, so the five files count as already there and are
    // replaced under their own names, with nothing to tell.
    ChosenFolder again(dir.path());
    ASSERT_EQ(funScmsysFileOut(again, {row("    7", "131 1", " 1:00.00"), row("   12", "131 1", " 1:01.00")}, 2, progress,
                               notes, &names),
              ScmsysOutcome::Written);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
    EXPECT_EQ(lines(QStringLiteral("SWCOMP.TXT")).size(), 2);
    EXPECT_EQ(names, QString());
}

TEST_F(ScmsysOutputTest, ACompetitorNoLongerInItsMasterIsNotedAndTakesNoNumber) {
    // Swimmer 5 sorts before 7 but is not in the master. Number 1 therefore goes to swimmer 7,
    // which leaves no gap in the running numbers, and the output still ends as Written.
    ASSERT_EQ(write({row("    5", "131 1", " 1:00.00"), row("    7", "131 1", " 1:00.00"), row("T  99", "146 1", " 1:50.00")}),
              ScmsysOutcome::Written);
    EXPECT_EQ(lines(QStringLiteral("SWCOMP.TXT")).size(), 1);
    EXPECT_TRUE(lines(QStringLiteral("SWCOMP.TXT"))[0].startsWith(QStringLiteral("    1")));
    EXPECT_EQ(notes, (QStringList{QStringLiteral("選手番号 5 は選手マスターにないため出力しませんでした。"),
                                  QStringLiteral("チーム番号 99 はチームマスターにないため出力しませんでした。")}));
}

TEST_F(ScmsysOutputTest, ASwimmerOfMoreThanTenKindsIsNoted) {
    // Eleven kinds, one over the limit. The entry in excess is left out with one note for the
    // swimmer, and the output is not treated as failed.
    std::vector<StagedRow> rows;
    for (const char* k : {"111 1", "121 1", "131 1", "141 1", "151 1", "161 1", "171 1", "112 1", "122 1", "132 1",
                          "142 1"})
        rows.push_back(row("    7", k, " 1:00.00"));
    ASSERT_EQ(write(rows), ScmsysOutcome::Written);
    EXPECT_EQ(lines(QStringLiteral("SWENT.TXT")).size(), 10);
    EXPECT_EQ(notes, QStringList{QStringLiteral("選手番号 7 は10種目を超えるため、超えた分は出力しませんでした。")});
}

TEST_F(ScmsysOutputTest, ADriveRunningShortOfRoomStopsBeforeTheNextCompetitorAndChangesNothing) {
    QFile old(dir.filePath(QStringLiteral("SWCOMP.TXT")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the last set");
    old.close();
    // One answer for each competitor: the first two have room enough, and the third question, at
    // 99999 bytes, stops the output after two competitors have been handled. The earlier set must
    // still be whole then, so nothing may be replaced before every competitor is done.
    ScriptedRoom room({200000, 150000, 99999});
    EXPECT_EQ(write({row("    7", "131 1", " 1:00.00"), row("   12", "131 1", " 1:00.00"), row("  345", "131 1", " 1:00.00")}),
              ScmsysOutcome::NoRoom);
    EXPECT_EQ(bytes(QStringLiteral("SWCOMP.TXT")), QByteArray("the last set"));
    // No part of the new set and no temporary file may stay behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("SWCOMP.TXT")});
    // The output shows no box of its own here; the outcome NoRoom is all the caller gets to act
    // on.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ScmsysOutputTest, AFolderThatCannotBeWrittenIsReportedAndNothingIsWritten) {
    const QString gone = dir.filePath(QStringLiteral("gone"));
    ChosenFolder folder(gone);
    EXPECT_EQ(funScmsysFileOut(folder, {row("    7", "131 1", " 1:00.00")}, 2, progress, notes), ScmsysOutcome::Failed);
    ASSERT_EQ(boxes.shown().size(), 1u);
    // A folder that is not there is the old runtime's error 76 (path not found), as every
    // other export of a whole file set reports it.
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("不正なファイル操作が行われました\rｴﾗｰ(76)\r出力先のファイルは書き換えていません。"));
    EXPECT_EQ(boxes.last().icon(), vbInformation);
    // The output must not create a missing folder by itself.
    EXPECT_FALSE(QFileInfo::exists(gone));
}

// ------------------------------------------------------------------ round trip

TEST_F(ScmsysOutputTest, TheFilesOfARunAreReadBackByTheImport) {
    // Clears the competitors from SetUp so that only those added here reach the files.
    meet.exec(QStringLiteral("DELETE FROM 選手マスター"));
    meet.exec(QStringLiteral("DELETE FROM チームマスター"));
    meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01"));
    meet.addSwimmer({.number = 101, .sex = 2, .name = QStringLiteral("山田花子"), .kana = QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"),
                     .affiliation = QStringLiteral("みなとＳＣ"),
                     .extra = {{"所属名称１カナ", "ﾐﾅﾄSC"}, {"学校", "中学"}, {"学年", 2}, {"生年月日", "2010/04/05"},
                               {"日水連コード", "130251004052"}, {"新日水連コード", "0012345"}}});
    meet.addSwimmer({.number = 205, .sex = 1, .name = QStringLiteral("鈴木一郎"), .kana = QStringLiteral("ｽｽﾞｷ ｲﾁﾛｳ"),
                     .extra = {{"学校", "高校"}, {"学年", 1}, {"生年月日", "2008/07/08"}}});
    meet.addTeam({.number = 37, .name = QStringLiteral("みなとＡ"), .sex = 2, .stroke = QStringLiteral("メドレーリレー"),
                  .distance = QStringLiteral(" 400m"),
                  .extra = {{"登録団体", "13025"}, {"ヨミガナ", "ﾐﾅﾄA"}, {"加盟団体番号", 13}, {"学校", "中学"}}});
    // Each row checks one thing on the way there and back. The 400 m goes out with code 6 and must
    // return as 400 m, which shows that the import undoes the recoding of entry distances.
    const std::vector<StagedRow> staged = {
        row("  101", "222 1", "   31.05"), row("  101", "222 1", "   30.99"),  // twice: the faster goes
        row("  101", "251 1", " 4:40.00"),                                    // 400 m
        row("  101", "281 1", " 3:20.00"),                                    // 300 m: refused on import
        row("  205", "131 1", "   58.7 "),                                    // a time to the tenth
        row("T  37", "257 1", " 4:30.00")};
    ASSERT_EQ(write(staged), ScmsysOutcome::Written);

    // Into an empty meet, keeping the file's numbers: the running numbers.
    meet.exec(QStringLiteral("DELETE FROM 選手マスター"));
    meet.exec(QStringLiteral("DELETE FROM エントリー"));
    meet.exec(QStringLiteral("DELETE FROM チームマスター"));
    HeadlessImportSink sink;
    ImportRunOptions options;
    // A fixed date keeps the result independent of the day the test runs.
    options.today = QDate(2024, 6, 1);
    EXPECT_EQ(subScmSensyuInport(dir.path(), sink, options), ImportOutcome::Completed);
    EXPECT_EQ(subScmTeamInport(dir.path(), sink, options), ImportOutcome::Completed);
    // The one difference the files carry: the 300 m entry.
    ASSERT_EQ(sink.errors.size(), 1u);
    // The error names the running number from the file, 1, and not the 101 the swimmer had in the
    // meet.
    EXPECT_EQ(sink.errors[0].oldNumber, 1);
    EXPECT_TRUE(sink.errors[0].content.startsWith(QStringLiteral("エントリー距離コード設定エラー"))) << sink.errors[0].content.toStdString();

    Recordset s = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター ORDER BY 選手番号"), dbOpenSnapshot);
    auto text = [&](const char* column) { return s.value(QString::fromUtf8(column)).toString().trimmed(); };
    ASSERT_FALSE(s.Eof());
    EXPECT_EQ(s.value(QStringLiteral("選手番号")).toInt(), 1);
    EXPECT_EQ(text("氏名"), QStringLiteral("山田花子"));
    EXPECT_EQ(text("カナ"), QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"));
    EXPECT_EQ(s.value(QStringLiteral("性別")).toInt(), 2);
    EXPECT_EQ(text("所属名称１"), QStringLiteral("みなとＳＣ"));
    EXPECT_EQ(text("所属名称１カナ"), QStringLiteral("ﾐﾅﾄSC"));
    EXPECT_EQ(s.value(QStringLiteral("主所属")).toInt(), 1);
    EXPECT_EQ(text("学校"), QStringLiteral("中学"));
    EXPECT_EQ(s.value(QStringLiteral("学年")).toInt(), 2);
    EXPECT_EQ(text("生年月日"), QStringLiteral("2010/04/05"));
    // The leading zeros must survive, so the code has to stay text all the way and never pass
    // through a number.
    EXPECT_EQ(text("新日水連コード"), QStringLiteral("0012345"));
    s.MoveNext();
    ASSERT_FALSE(s.Eof());
    EXPECT_EQ(s.value(QStringLiteral("選手番号")).toInt(), 2);
    EXPECT_EQ(text("氏名"), QStringLiteral("鈴木一郎"));
    EXPECT_EQ(text("学校"), QStringLiteral("高校"));

    QStringList entries;
    // Ordering by rowid within a swimmer gives the order in which the entries were stored, which
    // is that of the file: freestyle 400 m before backstroke 50 m.
    Recordset e = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 選手番号, 種目, 距離, クラス番号, エントリータイム FROM エントリー ORDER BY 選手番号, rowid"),
        dbOpenSnapshot);
    for (; !e.Eof(); e.MoveNext())
        entries << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(e.Fields(0).Value().toString(), e.Fields(1).Value().toString(), e.Fields(2).Value().toString(),
                            e.Fields(3).Value().toString(), e.Fields(4).Value().toString());
    // The refused 300 m entry is absent, the faster 30.99 is the one kept, and 58.7 comes back
    // with two decimals as 58.70.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("1 自由形  400m 1  4:40.00"), QStringLiteral("1 背泳ぎ   50m 1    30.99"),
                                    QStringLiteral("2 自由形  100m 1    58.70")}));

    Recordset t = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM チームマスター"), dbOpenSnapshot);
    ASSERT_FALSE(t.Eof());
    // Teams have a running number of their own that starts at 1, independent of the swimmers'
    // numbers.
    EXPECT_EQ(t.value(QStringLiteral("チーム番号")).toInt(), 1);
    EXPECT_EQ(t.value(QStringLiteral("チーム名")).toString().trimmed(), QStringLiteral("みなとＡ"));
    EXPECT_EQ(t.value(QStringLiteral("種目")).toString(), QStringLiteral("メドレーリレー"));
    EXPECT_EQ(t.value(QStringLiteral("距離")).toString(), QStringLiteral(" 400m"));
    EXPECT_EQ(t.value(QStringLiteral("性別")).toInt(), 2);
    EXPECT_EQ(t.value(QStringLiteral("エントリータイム")).toString().trimmed(), QStringLiteral("4:30.00"));
    EXPECT_EQ(t.value(QStringLiteral("加盟団体番号")).toInt(), 13);
    EXPECT_EQ(t.value(QStringLiteral("学校")).toString().trimmed(), QStringLiteral("中学"));
}

TEST_F(ScmsysOutputTest, AnAdultSwimmerAndOneWithoutASchoolAreReadBackAs一般) {
    meet.exec(QStringLiteral("DELETE FROM 選手マスター"));
    meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01"));
    meet.addSwimmer({.number = 31, .name = QStringLiteral("大人泳者"), .kana = QStringLiteral("ｵﾄﾅ"),
                     .extra = {{"学校", "一般"}, {"学年", 0}, {"生年月日", "1985/02/03"}}});
    // The null school does not come back as null: code 0 reads as 一般. The grade is a separate
    // field, so the 5 survives although it does not fit the school.
    meet.addSwimmer({.number = 32, .name = QStringLiteral("学校なし"), .kana = QStringLiteral("ｶﾞｯｺｳﾅｼ"),
                     .extra = {{"学校", QVariant()}, {"学年", 5}, {"生年月日", "1990/06/07"}}});
    ASSERT_EQ(write({row("   31", "131 1", " 1:00.00"), row("   32", "131 1", " 1:05.00")}), ScmsysOutcome::Written);
    // Both are written with school code 0.
    for (const QString& line : lines(QStringLiteral("SWCOMP.TXT"))) EXPECT_EQ(cp932::encode(line).mid(191, 1), "0");

    meet.exec(QStringLiteral("DELETE FROM 選手マスター"));
    meet.exec(QStringLiteral("DELETE FROM エントリー"));
    HeadlessImportSink sink;
    ImportRunOptions options;
    options.today = QDate(2024, 6, 1);
    EXPECT_EQ(subScmSensyuInport(dir.path(), sink, options), ImportOutcome::Completed);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(sink.errors.empty()) << sink.errors.front().content.toStdString();
    Recordset s = gdbMain.OpenRecordset(QStringLiteral("SELECT 氏名, 学校, 学年 FROM 選手マスター ORDER BY 選手番号"),
                                        dbOpenSnapshot);
    QStringList stored;
    for (; !s.Eof(); s.MoveNext())
        stored << s.Fields(0).Value().toString().trimmed() + u' ' + s.Fields(1).Value().toString().trimmed() + u' ' +
                      s.Fields(2).Value().toString();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("大人泳者 一般 0"), QStringLiteral("学校なし 一般 5")}));
    EXPECT_EQ(meet.count(QStringLiteral("エントリー")), 2);
}

}  // namespace
