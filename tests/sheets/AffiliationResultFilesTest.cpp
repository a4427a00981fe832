// The affiliation result files over fixture results, compared byte for byte: the
// individual and relay files, places shared by equal times across heats, withdrawn and
// disqualified rows, laps, relay legs; the file names; the output window's lists, its
// exclusion ticks by swimmer and its run.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ProgramWindow.h"

#include "platform/db/MeetConnection.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/text/Cp932.h"
#include "report/OutputFolderBox.h"
#include "setup/ScreenHost.h"
#include "meet/GameSetting.h"
#include "sheets/AffiliationResultFiles.h"
#include "sheets/frmPrintTeam.h"
#include "common/RunFileNames.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Every one of the 60 lap columns ends in a comma, the last included, so a data row closes with a
// comma. Positions beyond the given texts come out empty: two laps give "15.00,30.00," and then 58
// bare commas, which is how a row without further laps has to look.
QString laps(const QStringList& shown) {
    QString out;
    for (int i = 0; i < 60; ++i) out += shown.value(i) + QLatin1Char(',');
    return out;
}

class AffiliationResultFilesTest : public ::testing::Test {
protected:
    // Builds the meet that every test starts from, then reads its settings into gs once. A test
    // that changes a setting afterwards has to call funGetGameSetting again, or gs keeps the old
    // text. The last check is an EXPECT because the ASSERT macros return from the function and
    // cannot be used in a constructor.
    AffiliationResultFilesTest() {
        meet.setting(QStringLiteral("大会名1"), QStringLiteral("テスト大会"))
            .setting(QStringLiteral("大会名2"), QStringLiteral("第1回"))
            .setting(QStringLiteral("開催地"), QStringLiteral("東京"))
            .setting(QStringLiteral("学校"), 1)
            .setting(QStringLiteral("使用水路タイム決勝"), 8);
        meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("  50m"),
                       .extra = {{"日付", "2026/08/01"}}});
        meet.addEvent({.uid = 2, .sex = 1, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m"),
                       .extra = {{"日付", "2026/08/02"}}});
        meet.addSwimmer({.number = 1, .name = QStringLiteral("山田太郎"), .kana = QStringLiteral("ヤマダタロウ"),
                         .extra = {{"学校", "中学"}, {"学年", 2}}});
        meet.addSwimmer({.number = 2, .name = QStringLiteral("鈴木一郎")});
        meet.addSwimmer({.number = 3, .name = QStringLiteral("他所属"), .extra = {{"所属１", 2}}});
        // The third lap slot holds 99:99.99, and the expected row shows nothing for it: 15.00
        // lands under 25m, 30.00 under 50m, and the 75m column stays empty.
        meet.addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = 1, .goal = QStringLiteral("   30.00"),
                      .extra = {{"ラップ１", QStringLiteral("   15.00    30.00 99:99.99 ")}, {"新記録印刷マーク", "大会新"}}});
        // The same 30.00 as swimmer 1 in another heat. Swimmer 3 is in neither member list below,
        // so no row shows this time; it matters only for the placing.
        meet.addLane({.uid = 1, .heat = 2, .lane = 6, .swimmer = 3, .goal = QStringLiteral("   30.00")});
        meet.addLane({.uid = 1, .heat = 2, .lane = 2, .swimmer = 2, .extra = {{"事由入力ステータス", 1}, {"棄権印刷マーク", "棄権"}}});
        meet.addLane({.uid = 1, .heat = 2, .lane = 9, .swimmer = 3, .goal = QStringLiteral("   29.00")});  // beyond 8 lanes
        meet.addTeam({.number = 901, .name = QStringLiteral("Ａチーム"), .extra = {{"ヨミガナ", "エーチーム"}, {"学校", "中学"}}});
        // The third leg has no swimmer (0) and swimmer 1 swims twice, which covers an empty leg
        // and a repeated one in a single relay row. The disqualified swimmer 3 is the leg's
        // position, not a swimmer number.
        meet.addLane({.uid = 2, .heat = 1, .lane = 2, .swimmer = 901, .legs = {1, 2, 0, 1},
                      .extra = {{"事由入力ステータス", 2}, {"棄権印刷マーク", "失格"}, {"失格泳者", 3}}});
        EXPECT_TRUE(funGetGameSetting(gs));
    }
    // A file that cannot be opened reads as empty bytes, the same as an empty file. A check that
    // some text is absent therefore proves nothing alone; the tests pair it with a check for text
    // that must be present.
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The plain names of an affiliation's files, as the first of its name in a run has them.
    AffiliationFileNames names(const QString& name) const {
        return {affiliationFileName(name, false, today), affiliationFileName(name, true, today), false};
    }
    // Each line ends in CRLF, the last one too. Splitting such a file at the line feed thus gives
    // one more piece than it has lines, and each piece but the last keeps its carriage return.
    static QByteArray fileOf(const QStringList& lines) {
        QByteArray out;
        for (const QString& l : lines) out += cp932::encode(l) + "\r\n";
        return out;
    }

    MeetFixture meet;
    GameSetting gs;
    ScriptedMsgBox boxes;
    QTemporaryDir dir;
    // Fixes the 260802 in the file names for tests that call the writing functions directly. Tests
    // that go through the window build the name from the current date instead.
    const QDate today{2026, 8, 2};
    // The number ties a member to its lanes. A member's own name, reading and school in a row come
    // from these lists, while the texts of a relay's legs come from the swimmer table, so a test
    // must change the right one of the two.
    std::vector<AffiliationMember> swimmers{{1, QStringLiteral("山田太郎"), QStringLiteral("ヤマダタロウ"), QStringLiteral("中学2")},
                                            {2, QStringLiteral("鈴木一郎"), QStringLiteral("センシュ"), QString()}};
    std::vector<AffiliationMember> teams{{901, QStringLiteral("Ａチーム"), QStringLiteral("エーチーム"), QStringLiteral("中学")}};
};

// 25 to 1500 in steps of 25 makes 60 captions. They are joined without a closing comma, so a
// header has one comma fewer than the data rows that end with laps().
QString lapCaptions() {
    QStringList c;
    for (int m = 25; m <= 1500; m += 25) c << QStringLiteral("%1m").arg(m);
    return c.join(QLatin1Char(','));
}

}  // namespace

TEST_F(AffiliationResultFilesTest, BothFilesAreWrittenByteForByte) {
    ASSERT_FALSE(subAffiliationWrite(dir.path(), QStringLiteral("テストクラブ"), names(QStringLiteral("テストクラブ")),
                                     swimmers, teams, gs)
                     .has_value());
    // Both files open with these four lines, the second being a slot for the kind of file. The
    // column header is therefore at index 4 and the first data row at index 5.
    const QStringList head{QStringLiteral("テスト大会,第1回,東京,"), QString(), QStringLiteral("テストクラブ"), QString()};
    QStringList individual = head;
    individual[1] = QStringLiteral("所属別結果【個人】");
    // 20 captions come before the laps, so the header has 20 + 60 = 80 columns, 79 commas, as the
    // count below checks.
    individual << QStringLiteral("選手番号,氏名,氏名カナ,学校,年月日,競技No,組,水路,性別,種目,距離,予決,クラス,順位,ゴールタイム"
                                 ",事由,800m,中間事由,リアクションタイム,予備,") + lapCaptions();
    // Equal times in two heats share place 1; lane 9 lies beyond the round's 8 lanes.
    individual << QStringLiteral("1,山田太郎,ヤマダタロウ,中学2,2026/08/01,1,1,3,男子,自由形,  50m,タイム決勝,,1,30.00,大会新,,,,,") +
                      laps({QStringLiteral("15.00"), QStringLiteral("30.00")});
    // A withdrawn swimmer still gets a row: place and goal time are empty and the mark stands in
    // the reason column.
    individual << QStringLiteral("2,鈴木一郎,センシュ,,2026/08/01,1,2,2,男子,自由形,  50m,タイム決勝,,,,棄権,,,,,") + laps({});
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("TR_テストクラブ_個人_260802.txt"))), fileOf(individual));
    EXPECT_EQ(individual[4].count(u',') + 1, 80);

    QStringList relay = head;
    relay[1] = QStringLiteral("所属別結果【チーム】");
    // 13 columns for team and event, 4 legs of 3 columns, 10 for result and changeovers: 35, and
    // with the 60 laps 95.
    relay << QStringLiteral("チーム番号,チーム名,チーム名カナ,学校,年月日,競技No,組,水路,性別,種目,距離,予決,クラス"
                            ",1泳,1泳カナ,学校,2泳,2泳カナ,学校,3泳,3泳カナ,学校,4泳,4泳カナ,学校"
                            ",順位,ゴールタイム,事由,第１泳者タイム,第１泳者事由,リアクションタイム"
                            ",引き継ぎタイム１,引き継ぎタイム２,引き継ぎタイム３,予備,") + lapCaptions();
    // The empty third leg keeps its three columns, so the fourth leg stays under its own captions.
    // The reason joins the mark and the leg, 失格 and 3 giving 失格3泳者, and a disqualified team has no
    // place.
    relay << QStringLiteral("901,Ａチーム,エーチーム,中学,2026/08/02,2,1,2,男子,リレー, 200m,タイム決勝,,"
                            "山田太郎,ヤマダタロウ,中学2,鈴木一郎,センシュ,,,,,山田太郎,ヤマダタロウ,中学2,"
                            ",,失格3泳者,,,,,,,,") + laps({});
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("TR_テストクラブ_チーム_260802.txt"))), fileOf(relay));
    EXPECT_EQ(relay[4].count(u',') + 1, 95);
}

TEST_F(AffiliationResultFilesTest, StoredTextsLoseTheirSingleByteBlanksOnlyAFullWidthBlankIsText) {
    // A meet name set out with a full-width blank before it, a leg's name that another
    // system padded with full-width blanks, a reading padded with blanks of both widths.
    meet.setting(QStringLiteral("大会名1"), QStringLiteral("　テスト大会  "));
    // gs was filled before the name changed, so it is read again; without this the title line
    // would still show the old name.
    ASSERT_TRUE(funGetGameSetting(gs));
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 氏名 = '鈴木一郎　　  ', カナ = '　' WHERE 選手番号 = 2"));
    // This one goes through the member list, not the database, so all three sources of text are
    // covered: settings, swimmer table and list.
    teams[0].kana = QStringLiteral("エーチーム　 ");
    ASSERT_FALSE(subAffiliationWrite(dir.path(), QStringLiteral("テストクラブ"), names(QStringLiteral("テストクラブ")), {},
                                     teams, gs)
                     .has_value());
    // Splitting the raw bytes cannot cut a character in two, since the second byte of a CP932
    // character is 0x40 or above and a line feed is 0x0A.
    const QList<QByteArray> lines = bytesOf(dir.filePath(QStringLiteral("TR_テストクラブ_チーム_260802.txt"))).split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(cp932::decode(lines[0]), QStringLiteral("　テスト大会,第1回,東京,\r"));
    // Only the ordinary blanks at the end are gone. The name keeps its two full-width blanks, and
    // a reading made of one full-width blank stays as a column that is not empty.
    EXPECT_TRUE(cp932::decode(lines[5]).startsWith(
        QStringLiteral("901,Ａチーム,エーチーム　,中学,2026/08/02,2,1,2,男子,リレー, 200m,タイム決勝,,"
                       "山田太郎,ヤマダタロウ,中学2,鈴木一郎　　,　,,")))
        << cp932::decode(lines[5]).toStdString();
}

TEST_F(AffiliationResultFilesTest, ExclusionsEmptyListsAndNamesWithASlash) {
    // With every swimmer excluded the individual file is still written, down to its header. The
    // empty team list, by contrast, yields no relay file at all.
    swimmers[0].excluded = true;
    swimmers[1].excluded = true;
    ASSERT_FALSE(subAffiliationWrite(dir.path(), QStringLiteral("A/B"), names(QStringLiteral("A/B")), swimmers, {}, gs)
                     .has_value());
    const QString individual = dir.filePath(QStringLiteral("TR_A／B_個人_260802.txt"));
    const QList<QByteArray> lines = bytesOf(individual).split('\n');
    ASSERT_EQ(lines.size(), 6);  // title, kind, name, empty, header and the end
    EXPECT_EQ(cp932::decode(lines[2]), QStringLiteral("A／B\r"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("TR_A／B_チーム_260802.txt"))));
    // A slash turns into its full-width form, but a colon becomes an underscore, so only the slash
    // stays recognisable in the name.
    EXPECT_EQ(affiliationFileName(QStringLiteral("a:b"), true, today), QStringLiteral("TR_a_b_チーム_260802.txt"));

    // Written again the same day: replaced.
    swimmers[0].excluded = false;
    ASSERT_FALSE(subAffiliationWrite(dir.path(), QStringLiteral("A/B"), names(QStringLiteral("A/B")), swimmers, {}, gs)
                     .has_value());
    // One line more than before: swimmer 1 has a single lane, and swimmer 2 is still excluded.
    // Appending to the old file would have given a higher count.
    EXPECT_EQ(bytesOf(individual).split('\n').size(), 7);
}

TEST_F(AffiliationResultFilesTest, AFolderThatCannotBeWrittenIsReportedWithTheFile) {
    // Neither folder of this path exists, so opening the file fails. The returned text is empty on
    // success and holds the message on failure; it names the individual file although teams were
    // passed too.
    const QString missing = dir.filePath(QStringLiteral("none/deeper"));
    const std::optional<QString> error =
        subAffiliationWrite(missing, QStringLiteral("X"), names(QStringLiteral("X")), swimmers, teams, gs);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith(QStringLiteral("ファイルを作成することができません。")));
    EXPECT_TRUE(error->contains(QStringLiteral("TR_X_個人_260802.txt")));
}

TEST_F(AffiliationResultFilesTest, WindowListsAffiliationsKeepsExclusionsBySwimmerAndWritesTicked) {
    meet.insert(QStringLiteral("所属"), {{"所属番号", 2}, {"所属名", "Ａクラブ"}});
    ScreenHost host;
    auto* form = host.open(new frmPrintTeam);
    form->folderBox->setFolder(dir.path());
    // The fixture supplies affiliation 1, テストクラブ, and the line above adds the second. Grid cells
    // are addressed by column first, then row, both from 1: text(2, 1) is column 2 of row 1.
    ASSERT_EQ(form->SS_Shozoku->maxRows(), 2);
    EXPECT_FALSE(form->SS_Shozoku->colHidden(4));
    ASSERT_EQ(form->SS_Player->maxRows(), 2);  // the first affiliation's swimmers
    EXPECT_EQ(form->SS_Player->text(2, 1), QStringLiteral("    1"));
    EXPECT_EQ(form->SS_Player->text(5, 1), QStringLiteral("中学2"));
    EXPECT_EQ(form->SS_Team->text(3, 1), QStringLiteral("Ａチーム"));

    // A tick leaves swimmer 2 out; it stays with swimmer 2, not with row 2.
    gridtest::clickCell(*form->SS_Player, 1, 2);
    // Space is pressed only if the click left the cell empty, so the cell ends up ticked whether
    // or not a click alone sets it.
    if (form->SS_Player->text(1, 2).isEmpty()) QTest::keyClick(form->SS_Player->view(), Qt::Key_Space);
    EXPECT_EQ(form->SS_Player->text(1, 2), QStringLiteral("1"));
    // The other affiliation has only swimmer 3, whose row must be without a tick. Going back to
    // the first one must then bring the tick of swimmer 2 back, though the list was refilled in
    // between.
    gridtest::clickCell(*form->SS_Shozoku, 3, 2);
    ASSERT_EQ(form->SS_Player->maxRows(), 1);
    EXPECT_EQ(form->SS_Player->text(1, 1), QString());
    gridtest::clickCell(*form->SS_Shozoku, 3, 1);
    EXPECT_EQ(form->SS_Player->text(1, 2), QStringLiteral("1"));

    // No affiliation is ticked yet, so F5 only shows the request to choose one. The tick in the
    // swimmer list does not count as a choice.
    QTest::keyClick(form, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("出力する所属または加盟団体を選択してください"));

    form->cmdALLCheck->click();
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(form->SB->text(), QStringLiteral("出力完了しました。"));
    const QByteArray first = bytesOf(dir.filePath(QStringLiteral("TR_テストクラブ_個人_%1.txt").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd")))));
    EXPECT_TRUE(first.contains(cp932::encode(QStringLiteral("1,山田太郎"))));
    EXPECT_FALSE(first.contains(cp932::encode(QStringLiteral("鈴木一郎"))));  // left out by its tick
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("TR_Ａクラブ_個人_%1.txt").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd"))))));

    // Member bodies: the カナ column hidden, no ticks.
    form->optTeam2->click();
    EXPECT_TRUE(form->SS_Shozoku->colHidden(4));
    QTest::keyClick(form, Qt::Key_F10);
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
}

// Names that would be one file in one run: the same name, names that differ only in
// letter case, names that differ only in characters a file name cannot hold. The later
// affiliation's files carry its number; when those are taken too, nothing is given.
TEST_F(AffiliationResultFilesTest, AffiliationsOfOneFileNameInOneRunGetTheirNumber) {
    // Holds the names given out so far. All calls below share it, so their order matters: the
    // first of each clashing pair gets the plain name and the later one the number.
    RunFileNames run;
    const auto take = [&](const QString& name, qint32 number) {
        return takeAffiliationFileNames(run, name, number, today);
    };
    const auto first = take(QStringLiteral("Ａクラブ"), 2);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->individual, QStringLiteral("TR_Ａクラブ_個人_260802.txt"));
    EXPECT_EQ(first->relay, QStringLiteral("TR_Ａクラブ_チーム_260802.txt"));
    EXPECT_FALSE(first->numbered);
    const auto second = take(QStringLiteral("Ａクラブ"), 7);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->individual, QStringLiteral("TR_Ａクラブ_7_個人_260802.txt"));
    EXPECT_EQ(second->relay, QStringLiteral("TR_Ａクラブ_7_チーム_260802.txt"));
    EXPECT_TRUE(second->numbered);
    EXPECT_FALSE(take(QStringLiteral("Ａクラブ"), 7).has_value());  // its numbered names are taken too

    EXPECT_FALSE(take(QStringLiteral("abc"), 3)->numbered);
    // Windows treats abc and ABC as one file name, so the second would overwrite the first if
    // letter case told them apart here.
    EXPECT_EQ(take(QStringLiteral("ABC"), 4)->individual, QStringLiteral("TR_ABC_4_個人_260802.txt"));
    EXPECT_FALSE(take(QStringLiteral("a:b"), 5)->numbered);
    EXPECT_EQ(take(QStringLiteral("a?b"), 6)->relay, QStringLiteral("TR_a_b_6_チーム_260802.txt"));
    EXPECT_FALSE(take(QStringLiteral("A/B"), 8)->numbered);  // "／" is no "_"
}

// Two affiliations of one name, both ticked: each keeps its own files, and the closing
// message names the files that carry the second one's number.
TEST_F(AffiliationResultFilesTest, TwoAffiliationsOfOneNameKeepTheirOwnFiles) {
    // Affiliation 2 has swimmer 3 and no team. That is why the message at the end lists only one
    // numbered file, the individual one.
    meet.insert(QStringLiteral("所属"), {{"所属番号", 2}, {"所属名", "テストクラブ"}});
    ScreenHost host;
    auto* form = host.open(new frmPrintTeam);
    form->folderBox->setFolder(dir.path());
    ASSERT_EQ(form->SS_Shozoku->maxRows(), 2);
    form->cmdALLCheck->click();
    QTest::keyClick(form, Qt::Key_F5);
    EXPECT_EQ(form->SB->text(), QStringLiteral("出力完了しました。"));
    const QString date = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QByteArray first = bytesOf(dir.filePath(QStringLiteral("TR_テストクラブ_個人_%1.txt").arg(date)));
    const QByteArray second = bytesOf(dir.filePath(QStringLiteral("TR_テストクラブ_2_個人_%1.txt").arg(date)));
    EXPECT_TRUE(first.contains(cp932::encode(QStringLiteral("1,山田太郎"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("TR_テストクラブ_チーム_%1.txt").arg(date))));
    EXPECT_TRUE(second.contains(cp932::encode(QStringLiteral("3,他所属"))));
    EXPECT_FALSE(second.contains(cp932::encode(QStringLiteral("山田太郎"))));
    // The status text is the same as in an ordinary run; the box appears because a file was given
    // a number.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral(
                  "出力完了しました。\r\n同じ名前の所属があったため、次のファイルは名前に番号を付けて出力しました。\r\n"
                  "TR_テストクラブ_2_個人_%1.txt")
                  .arg(date));
}

TEST_F(AffiliationResultFilesTest, AnAffiliationWhoseListsCannotBeReadStopsTheRunWithNothingWrittenForIt) {
    meet.insert(QStringLiteral("所属"), {{"所属番号", 2}, {"所属名", "Ａクラブ"}});
    ScreenHost host;
    auto* form = host.open(new frmPrintTeam);
    form->folderBox->setFolder(dir.path());
    ASSERT_EQ(form->SS_Team->maxRows(), 1);  // テストクラブ's Ａチーム
    // Dropped only after the window has opened, so its first lists load and the failure happens
    // during the run.
    meet.exec(QStringLiteral("DROP TABLE チームマスター"));
    form->cmdALLCheck->click();
    QTest::keyClick(form, Qt::Key_F5);
    // Both affiliations are ticked but there is one box: the run ends at the first failure and
    // does not go on to Ａクラブ.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("テストクラブ の出力に失敗しました。\r\n[frmPrintTeam:")))
        << boxes.last().prompt.toStdString();
    EXPECT_NE(form->SB->text(), QStringLiteral("出力完了しました。"));
    // The swimmer table can still be read, yet not even an individual file exists. An
    // affiliation's lists must all be read before its first file is written, or half its results
    // would be left in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << QDir(dir.path()).entryList(QDir::Files).join(u',').toStdString();
    // What the screen shows is no other affiliation's list.
    EXPECT_EQ(form->SS_Team->maxRows(), 0);

    // Looking at an affiliation says why its lists are empty.
    gridtest::clickCell(*form->SS_Shozoku, 3, 2);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[frmPrintTeam:")));
    // The swimmer list is emptied as well, although only the team table is gone.
    EXPECT_EQ(form->SS_Player->maxRows(), 0);
}

TEST_F(AffiliationResultFilesTest, ATickBelongsToTheListItWasMadeOnWhicheverListKindIsChosenAfter) {
    // The member body has number 1, the same as テストクラブ, and every swimmer belongs to it. A tick
    // remembered by list number and swimmer alone would wrongly apply to both, so the kind of list
    // has to be part of it.
    meet.insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 1}, {"加盟団体名称", "東京"}});
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 加盟団体番号 = 1"));
    ScreenHost host;
    auto* form = host.open(new frmPrintTeam);
    form->folderBox->setFolder(dir.path());
    const QString day = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QByteArray suzuki = cp932::encode(QStringLiteral("2,鈴木一郎"));

    // Member bodies listed; the swimmer list still shows affiliation 1, where 鈴木一郎
    // is ticked out.
    QTest::mouseClick(form->optTeam2, Qt::LeftButton);
    ASSERT_TRUE(form->optTeam2->isChecked());
    ASSERT_EQ(form->SS_Player->text(3, 2), QStringLiteral("鈴木一郎"));
    gridtest::clickCell(*form->SS_Player, 1, 2);
    if (form->SS_Player->text(1, 2).isEmpty()) QTest::keyClick(form->SS_Player->view(), Qt::Key_Space);
    ASSERT_EQ(form->SS_Player->text(1, 2), QStringLiteral("1"));

    // The member body's file keeps him: the tick was made on the affiliation's list.
    QTest::mouseClick(form->cmdALLCheck, Qt::LeftButton);
    QTest::keyClick(form, Qt::Key_F5);
    ASSERT_EQ(form->SB->text(), QStringLiteral("出力完了しました。"));
    EXPECT_TRUE(bytesOf(dir.filePath(QStringLiteral("TR_東京_個人_%1.txt").arg(day))).contains(suzuki));

    // The affiliation's file leaves him out.
    QTest::mouseClick(form->optTeam1, Qt::LeftButton);
    QTest::mouseClick(form->cmdALLCheck, Qt::LeftButton);
    QTest::keyClick(form, Qt::Key_F5);
    ASSERT_EQ(form->SB->text(), QStringLiteral("出力完了しました。"));
    const QByteArray club = bytesOf(dir.filePath(QStringLiteral("TR_テストクラブ_個人_%1.txt").arg(day)));
    EXPECT_TRUE(club.contains(cp932::encode(QStringLiteral("1,山田太郎"))));
    EXPECT_FALSE(club.contains(suzuki));
    // With no clash of names and no failure, completion is told in the status text alone.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(AffiliationResultFilesTest, MenuOpensTheWindow) {
    ProgramWindow program;
    // The cast gives null for a window of another class as well as for none, so this checks that
    // the menu entry leads to this very window.
    EXPECT_NE(qobject_cast<frmPrintTeam*>(program.fromMenu(QStringLiteral("mnuPrintTeam"), QStringLiteral("frmPrintTeam"))), nullptr);
}
