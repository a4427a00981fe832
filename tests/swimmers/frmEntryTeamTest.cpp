// The entry lists per affiliation driven offscreen: the affiliation list and the
// swimmers and teams of the one clicked, the file run over the ticked affiliations
// (file names, CP932 lines byte for byte), swimmers and teams left out by their
// number whichever affiliation is shown, the header sort, and the refusals.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/text/Cp932.h"
#include "report/AffiliationEntrySource.h"
#include "report/OutputFolderBox.h"
#include "setup/ScreenHost.h"
#include "support/MeetFixture.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "ScreenTexts.h"
#include "swimmers/AffiliationEntryList.h"
#include "swimmers/frmEntryTeam.h"

using namespace gridtest;

namespace {



// Drives the real screen with clicks and keys on a meet built afresh for each test. A test calls
// open() first, because the helpers work on the screen it stores. It then shows and ticks rows,
// and run() picks the folder and starts the output. The results are read back from the temporary
// folder, the status bar and the message boxes.
class frmEntryTeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.setting(QStringLiteral("大会名1"), QStringLiteral("第1回 市民大会"))
            .setting(QStringLiteral("大会名2"), QStringLiteral("春季"))
            .setting(QStringLiteral("開催地"), QStringLiteral("市民プール"))
            .setting(QStringLiteral("基準日"), QStringLiteral("2024/04/01"))
            .setting(QStringLiteral("選手使用所属"), 2)
            .setting(QStringLiteral("学校"), 1)
            .addClass({.number = 1, .name = QStringLiteral("小学生")});
        // Inserted out of number order, so the list test also shows that the screen sorts by
        // number. Affiliation 1, テストクラブ, is listed too although it is not inserted here.
        meet.insert(QStringLiteral("所属"), {{"所属番号", 42}, {"所属名", "みなとＳＣ"}, {"ヨミガナ", "ﾐﾅﾄ"}});
        meet.insert(QStringLiteral("所属"), {{"所属番号", 7}, {"所属名", "A/B"}, {"ヨミガナ", "ｴｰﾋﾞｰ"}});
        meet.insert(QStringLiteral("所属"), {{"所属番号", 123}, {"所属名", "ひとなし"}});
        // Affiliation 7: three swimmers (one without entries), a swimmer whose second
        // affiliation only is 7, two teams.
        swimmer(1, 7, "山田, 太郎", "中学", 2, "2010/05/12");
        swimmer(2, 7, "鈴木花子", "小学", 5, "2013/01/02");
        swimmer(3, 7, "佐藤", "", 0, "");
        // Without a 所属名称２ the affiliation name field of this swimmer's line stays empty, and
        // without entries the line ends after the sex.
        meet.addSwimmer({.number = 4, .name = QStringLiteral("よそ"), .extra = {{"所属１", 42}, {"所属２", 7}}});
        meet.addEntry({.swimmer = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m"), .classNo = 1,
                       .entryTime = QStringLiteral(" 1:02.3#")});
        // 99:99.99 stands for no time: the line written for this entry ends after the empty class
        // field, with no eleventh field.
        meet.addEntry({.swimmer = 1, .stroke = QStringLiteral("平泳ぎ"), .distance = QStringLiteral("  50m"),
                       .entryTime = QStringLiteral("99:99.99")});
        // Class 5 is not registered, so the class field is empty, but the time still follows it in
        // its own column.
        meet.addEntry({.swimmer = 2, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral("  50m"), .classNo = 5,
                       .entryTime = QStringLiteral("   40.12")});
        meet.addTeam({.number = 11, .name = QStringLiteral("ＡＢリレー"), .classNo = 1, .entryTime = QStringLiteral(" 2:10.00"),
                      .extra = {{"所属番号", 7}, {"ヨミガナ", "ｴｰﾋﾞｰ"}, {"学校", "中学"}}});
        meet.addTeam({.number = 12, .name = QStringLiteral("ＡＢ２"), .sex = 2, .entryTime = QStringLiteral("99:99.99"),
                      .extra = {{"所属番号", 7}, {"距離", QVariant()}}});
        // Affiliation 42: swimmers 4 (above) and 5.
        swimmer(5, 42, "港一", "高校", 1, "2007/04/01");
        // A withdrawn entry is still expected in the file, so 不参加 does not filter the output.
        meet.addEntry({.swimmer = 5, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("  50m"),
                       .entryTime = QStringLiteral("   25.00"), .extra = {{"不参加", true}}});
    }
    void TearDown() override {
        if (screen) host.close(screen);
    }

    // The affiliation must already be inserted, since its name is looked up here. The prefixes 第一
    // and 第二 make the two name slots differ, so the expected lines show which slot was written.
    void swimmer(int number, int club, const char* name, const char* school, int grade, const char* birth) {
        const QString clubName = meet.scalar(QStringLiteral("SELECT 所属名 FROM 所属 WHERE 所属番号 = ?"), {club}).toString();
        meet.addSwimmer({.number = number, .name = QString::fromUtf8(name), .kana = QStringLiteral("ｶﾅ%1").arg(number),
                         .extra = {{"所属１", club}, {"所属名称１", QStringLiteral("第一") + clubName},
                                   {"所属名称２", QStringLiteral("第二") + clubName}, {"学校", school}, {"学年", grade},
                                   {"生年月日", birth}}});
    }

    frmEntryTeam* open() {
        screen = host.open(new frmEntryTeam);
        // Clears the pointer when the window is destroyed by whatever means, so TearDown does not
        // close a window that is already gone.
        QObject::connect(screen, &QObject::destroyed, [this] { screen = nullptr; });
        return screen;
    }
    // Searches the rows as they stand now, so the result holds only until the next sort. Rows
    // count from 1, and 0 means the affiliation is not listed.
    int rowOf(int affiliation) {
        for (int r = 1; r <= screen->SS_Shozoku->maxRows(); ++r)
            if (screen->SS_Shozoku->text(2, r).toInt() == affiliation) return r;
        return 0;
    }
    // A tick put or taken off by the user: a click on the cell, and the space bar when
    // the click did not reach the box itself.
    void tick(SpreadGrid& grid, int row) {
        const QString before = grid.text(1, row);
        clickCell(grid, 1, row);
        if (grid.text(1, row) == before) QTest::keyClick(grid.view(), Qt::Key_Space);
        ASSERT_NE(grid.text(1, row), before);
    }
    // Clicks the name column, so that showing an affiliation does not touch its tick in column 1.
    void show(int affiliation) { clickCell(*screen->SS_Shozoku, 3, rowOf(affiliation)); }
    void run(const QString& folder) {
        // The answer has to be queued before the click, because the folder dialog asks for it
        // while the click is being handled.
        dialogs.answer(folder);
        QTest::mouseClick(screen->folderBox->Drive1, Qt::LeftButton);
        QTest::keyClick(screen->SS_Shozoku, Qt::Key_F5);
        QApplication::processEvents();
    }
    // The name ends in the day of the run, so the file is found by its prefix. An empty path comes
    // back when no file matches and also when several do, which makes a duplicate fail the test as
    // well.
    QString writtenFile(const QString& prefix) {
        const QStringList files = QDir(out.path()).entryList({prefix + QStringLiteral("_*.txt")}, QDir::Files);
        return files.size() == 1 ? QDir(out.path()).filePath(files.front()) : QString();
    }
    // A file that cannot be opened reads as empty, which then differs from the expected lines.
    QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    ScriptedFileDialogs dialogs;
    // Members are destroyed in reverse order, so the host goes before the scripted dialogs, the
    // message boxes and the meet.
    ScreenHost host;
    QTemporaryDir out;
    frmEntryTeam* screen = nullptr;
};

}  // namespace

TEST_F(frmEntryTeamTest, ListsTheAffiliationsAndShowsTheFirstOnesSwimmersAndTeams) {
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("所属別エントリー一覧出力"));
    // Cells are joined by "|": tick, number, name, reading. An affiliation not yet ticked has an
    // empty tick cell, while the swimmer and team lists show "0" there.
    EXPECT_EQ(gridRows(*screen->SS_Shozoku),
              (QStringList{"|1|テストクラブ|", "|7|A/B|ｴｰﾋﾞｰ", "|42|みなとＳＣ|ﾐﾅﾄ", "|123|ひとなし|"}));
    // Row 1, affiliation 1, has nobody; affiliation 7 shows its swimmers by 所属１ only.
    EXPECT_EQ(screen->SS_Player->maxRows(), 0);
    show(7);
    // The fifth column joins school and grade, as in 中学2. 佐藤 has an empty school and grade 0,
    // which leaves just "0".
    EXPECT_EQ(gridRows(*screen->SS_Player), (QStringList{"0|    1|山田, 太郎|男子|中学2|ｶﾅ1", "0|    2|鈴木花子|男子|小学5|ｶﾅ2",
                                                         "0|    3|佐藤|男子|0|ｶﾅ3"}));
    EXPECT_EQ(gridRows(*screen->SS_Team), (QStringList{"0|   11|ＡＢリレー|中学|ｴｰﾋﾞｰ", "0|   12|ＡＢ２||"}));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmEntryTeamTest, TheFileRunWritesOneFilePerTickedAffiliationLeavingOutSwimmersByNumber) {
    open();
    show(7);
    // A swimmer without entries still gets a line, as よそ does below, so it is this tick that keeps
    // 佐藤 out of the file.
    tick(*screen->SS_Player, 3);  // 佐藤 left out
    tick(*screen->SS_Team, 1);    // ＡＢリレー left out
    // Moving to another affiliation before the run checks that the ticks set under affiliation 7
    // outlast the reloading of the lists.
    show(42);
    // The tick stays with 佐藤, not with row 3 or row 1 of another affiliation.
    EXPECT_EQ(gridRows(*screen->SS_Player), (QStringList{"0|    4|よそ|男子||センシュ", "0|    5|港一|男子|高校1|ｶﾅ5"}));
    tick(*screen->SS_Shozoku, rowOf(7));
    tick(*screen->SS_Shozoku, rowOf(42));
    tick(*screen->SS_Shozoku, rowOf(123));
    boxes.clear();
    run(out.path());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(screen->SB->currentMessage(), QStringLiteral("出力完了しました。"));
    // The grids show the last affiliation written.
    EXPECT_EQ(screen->SS_Player->maxRows(), 0);

    const QString meetLine = QStringLiteral("第1回 市民大会,春季,市民プール,");
    const QString individual = QStringLiteral("所属別エントリー一覧【個人】");
    const QString individualColumns = QStringLiteral("所属番号,所属名,選手番号,氏名,氏名カナ,学校,性別,種目,距離,クラス,エントリータイム");
    const QString teamCaption = QStringLiteral("所属別エントリー一覧【チーム】");
    const QString teamColumns = QStringLiteral("所属番号,所属名,チーム番号,氏名,氏名カナ,学校,性別,種目,距離,クラス,エントリータイム");
    const QString seven = writtenFile(QStringLiteral("Entry007_A／B"));
    ASSERT_FALSE(seven.isEmpty()) << QDir(out.path()).entryList().join(u' ').toStdString();
    // The six digits are the day as year, month and day, two digits each.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Entry007_A／B_\\d{6}\\.txt$")).match(seven).hasMatch());
    // Individual lines take the name from the swimmer's own slot, 第二A/B, while the team line has
    // the plain name from 所属. Distances lose their leading blanks, but times keep theirs: " 100m"
    // becomes "100m" and " 1:02.3#" becomes " 1:02.30".
    EXPECT_EQ(contents(seven),
              cp932Lines({meetLine, QString(), individual, individualColumns,
                          // 所属名 of slot 2 (選手使用所属); a comma in a name becomes "，"; "#" a 0; no time, 10 fields.
                          "7,第二A/B,1,山田， 太郎,ｶﾅ1,中学2,男子,自由形,100m,小学生, 1:02.30",
                          "7,第二A/B,1,山田， 太郎,ｶﾅ1,中学2,男子,平泳ぎ,50m,",
                          "7,第二A/B,2,鈴木花子,ｶﾅ2,小学5,男子,背泳ぎ,50m,,   40.12", QString(), teamCaption, teamColumns,
                          // A team whose 距離 is Null shows "0"; no class 0 name; no time.
                          "7,A/B,12,ＡＢ２,,,女子,リレー,0,"}))
        << cp932::decode(contents(seven)).toStdString();
    // An affiliation without teams gets no team caption or columns; the file ends with the blank
    // line after the swimmers.
    EXPECT_EQ(contents(writtenFile(QStringLiteral("Entry042_みなとＳＣ"))),
              cp932Lines({meetLine, QString(), individual, individualColumns, "42,,4,よそ,センシュ,,男子",
                          "42,第二みなとＳＣ,5,港一,ｶﾅ5,高校1,男子,自由形,50m,,   25.00", QString()}));
    // With neither swimmers nor teams the file is still written, holding the meet line and two
    // blank lines.
    EXPECT_EQ(contents(writtenFile(QStringLiteral("Entry123_ひとなし"))), cp932Lines({meetLine, QString(), QString()}));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 3);

    // A second run the same day writes the files again in their place.
    run(out.path());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(frmEntryTeamTest, StoredTextsLoseTheirSingleByteBlanksOnlyAFullWidthBlankIsText) {
    // An entry's stroke as the entry import stores it (filled with full-width blanks to
    // 14 bytes), a name set out with full-width blanks, a reading that is one alone.
    meet.insert(QStringLiteral("所属"), {{"所属番号", 50}, {"所属名", "　なぎさ  "}, {"ヨミガナ", "ﾅｷﾞｻ"}});
    meet.addSwimmer({.number = 6, .name = QStringLiteral("　港　二郎　 "), .kana = QStringLiteral(" 　"),
                     .extra = {{"所属１", 50}, {"所属名称２", "なぎさ　"}, {"学校", "高校"}, {"学年", 1}}});
    meet.addEntry({.swimmer = 6, .stroke = QStringLiteral("自由形　　　　"), .distance = QStringLiteral(" 100m"),
                   .entryTime = QStringLiteral(" 1:00.00")});
    open();
    // The affiliation is ticked but never clicked to be shown, since the run loads the lists of
    // each ticked row itself.
    tick(*screen->SS_Shozoku, rowOf(50));
    run(out.path());
    const QString file = writtenFile(QStringLiteral("Entry050_　なぎさ"));
    ASSERT_FALSE(file.isEmpty()) << QDir(out.path()).entryList().join(u' ').toStdString();
    EXPECT_EQ(contents(file),
              cp932Lines({QStringLiteral("第1回 市民大会,春季,市民プール,"), QString(),
                          QStringLiteral("所属別エントリー一覧【個人】"),
                          QStringLiteral("所属番号,所属名,選手番号,氏名,氏名カナ,学校,性別,種目,距離,クラス,エントリータイム"),
                          "50,なぎさ　,6,　港　二郎　,　,高校1,男子,自由形　　　　,100m,, 1:00.00", QString()}))
        << cp932::decode(contents(file)).toStdString();
}

TEST_F(frmEntryTeamTest, NothingTickedOrAFolderThatCannotBeWrittenIsTold) {
    open();
    boxes.clear();
    run(out.path());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("出力する所属を選択してください")});
    // A null override cursor means that no wait cursor is left behind after the refusal.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(screen->cmdALLCheck, Qt::LeftButton);
    // This folder is never created, so no file can be opened in it.
    const QString gone = QDir(out.path()).filePath(QStringLiteral("gone"));
    boxes.clear();
    run(gone);
    // All four affiliations are ticked, yet one message appears: the run stops at the first file
    // that fails and does not report each one.
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts().front().startsWith(QStringLiteral("ファイルを書くことができません。")));
    EXPECT_NE(screen->SB->currentMessage(), QStringLiteral("出力完了しました。"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
    // Select none clears every tick.
    QTest::mouseClick(screen->cmdALLRemove, Qt::LeftButton);
    EXPECT_TRUE(static_cast<AffiliationEntrySource*>(screen)->tickedAffiliations().empty());
}

TEST_F(frmEntryTeamTest, AnAffiliationThatCannotBeReadStopsTheRunAndWritesNothingOfAnother) {
    open();
    tick(*screen->SS_Shozoku, rowOf(7));
    tick(*screen->SS_Shozoku, rowOf(42));
    show(42);  // the lists show みなとＳＣ's swimmers
    // These two rows must be on screen before the run. If the failed read left them standing, they
    // could end up in the file of A/B.
    ASSERT_EQ(screen->SS_Player->maxRows(), 2);

    // Another terminal holds the swimmers while A/B is read, and lets go while the
    // operator reads the message.
    Workspace ws2;
    Database other = meet.openSecondTerminal(ws2);
    // Opened with dbDenyRead, the table cannot be read from the screen's connection until this
    // recordset is released.
    auto held = std::make_unique<Recordset>(other.OpenRecordset(QStringLiteral("選手マスター"), dbOpenTable, dbDenyRead));
    {
        // Letting go during the message makes the table readable again for affiliation 42. A run
        // that carried on would therefore write its file, so the empty folder below proves that
        // the run stopped.
        AnswerYesWhile release([&](const QString&) { held.reset(); });
        run(out.path());
        ASSERT_EQ(release.prompts.size(), 1) << release.prompts.join(u'|').toStdString();
        EXPECT_TRUE(release.prompts.front().startsWith(QStringLiteral("[SS_Shozoku_Click:3008]")))
            << release.prompts.front().toStdString();
    }
    EXPECT_NE(screen->SB->currentMessage(), QStringLiteral("出力完了しました。"));
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty()) << "no file of A/B with みなとＳＣ's swimmers";
    // The failed read leaves the lists empty; the rows of affiliation 42 do not stay on show.
    EXPECT_EQ(screen->SS_Player->maxRows(), 0);
    EXPECT_EQ(screen->SS_Team->maxRows(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The printed list is told the same.
    held = std::make_unique<Recordset>(other.OpenRecordset(QStringLiteral("選手マスター"), dbOpenTable, dbDenyRead));
    boxes.clear();
    // A failed read is reported by the return value as well as by the message, so the caller can
    // stop. Once the table is free, the same call succeeds and fills the list again.
    EXPECT_FALSE(static_cast<AffiliationEntrySource*>(screen)->showAffiliation(rowOf(42)));
    EXPECT_EQ(boxes.shown().size(), 1u);
    held.reset();
    EXPECT_TRUE(static_cast<AffiliationEntrySource*>(screen)->showAffiliation(rowOf(42)));
    EXPECT_EQ(screen->SS_Player->maxRows(), 2);
}

TEST_F(frmEntryTeamTest, AHeaderClickSortsTheListAndTheTicksMoveWithTheirRows) {
    open();
    tick(*screen->SS_Shozoku, rowOf(42));
    // Sorting by name follows character codes: Latin letters, then hiragana, then katakana, which
    // puts テストクラブ last.
    clickColHeader(*screen->SS_Shozoku, 3);
    EXPECT_EQ(gridRows(*screen->SS_Shozoku),
              (QStringList{"|7|A/B|ｴｰﾋﾞｰ", "|123|ひとなし|", "1|42|みなとＳＣ|ﾐﾅﾄ", "|1|テストクラブ|"}));
    // Numbers sort by value: 1, 7, 42, 123. As text, 123 would come before 42 and 7.
    clickColHeader(*screen->SS_Shozoku, 2);
    EXPECT_EQ(gridRows(*screen->SS_Shozoku).join(u' '),
              QStringLiteral("|1|テストクラブ| |7|A/B|ｴｰﾋﾞｰ 1|42|みなとＳＣ|ﾐﾅﾄ |123|ひとなし|"));
    // What the printed list reads of the screen.
    AffiliationEntrySource& source = *screen;
    const auto ticked = source.tickedAffiliations();
    ASSERT_EQ(ticked.size(), 1u);
    EXPECT_EQ(ticked.front().number, 42);
    EXPECT_EQ(ticked.front().name, QStringLiteral("みなとＳＣ"));
    // The row was taken after the last sort, so it points at affiliation 42 in the present order.
    source.showAffiliation(ticked.front().row);
    // Row 1 is swimmer 4, so leaving it out makes 5 the only swimmer included.
    tick(*screen->SS_Player, 1);
    EXPECT_EQ(source.includedSwimmers(), std::vector<qint32>{5});
    EXPECT_TRUE(source.includedTeams().empty());
}

TEST_F(frmEntryTeamTest, TheSchoolColumnShowsTheAgeWhenThePrintOptionAsksForIt) {
    meet.setting(QStringLiteral("学校"), 3);
    // A birth date and a reference date as typed into the screens, without leading zeros.
    meet.setting(QStringLiteral("基準日"), QStringLiteral("2024/4/1"));
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = '2013/1/2' WHERE 選手番号 = 2"));
    open();
    show(7);
    // Ages are those on the reference date 2024/4/1. Swimmer 1, born 2010/05/12, has not yet had
    // that year's birthday and is 13; swimmer 2, born 2013/1/2, is 11. Without a birth date the
    // cell stays empty.
    EXPECT_EQ(column(*screen->SS_Player, 5), (QStringList{"13", "11", ""}));
}

// Three digits are a minimum, so 1234 keeps all four. Forbidden characters are replaced by
// full-width ones and not dropped, with the backslash becoming ￥. An empty name leaves two
// underscores in a row.
TEST(AffiliationEntryFileName, NumbersGetThreeDigitsAndNamesNoCharacterAFileNameCannotHold) {
    const QDate day(2025, 4, 2);
    const struct {
        qint32 number;
        const char* name;
        const char* file;
    } cases[] = {
        {7, "A/B", "Entry007_A／B_250402.txt"},
        {42, "みなと", "Entry042_みなと_250402.txt"},
        {123, "x", "Entry123_x_250402.txt"},
        {1234, "x", "Entry1234_x_250402.txt"},
        {5, "a\\b:c*d?e\"f<g>h|i", "Entry005_a￥b：c＊d？e”f＜g＞h｜i_250402.txt"},
        {5, "", "Entry005__250402.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(affiliationEntryFileName(c.number, QString::fromUtf8(c.name), day), QString::fromUtf8(c.file)) << c.name;
}
