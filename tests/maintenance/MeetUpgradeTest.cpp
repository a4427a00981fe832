/*
 * Runs the upgrade of meet files from two older layouts to the current one, and checks both the
 * converted values and what a run leaves in the folder. A test makes Riri01.mdb from a template,
 * fills it with SQL and closes it; then a MeetUpgrade is run and, once the new file stands in the
 * meet's place, finished. The result is read through a separate connection. The first tests follow
 * values through the conversion, the later ones deal with failure, cancelling, refusal, leftover
 * work files, lock files and the meet's identity.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "maintenance/DBCheck.h"
#include "maintenance/LayoutConversions.h"
#include "maintenance/MeetFileWork.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/MeetUpgrade.h"
#include "maintenance/PointSettingTables.h"
#include "meet/StoredMeetIdentity.h"
#include "platform/db/DbError.h"
#include "platform/db/LockFile.h"
#include "platform/db/Transaction.h"
#include "support/MaintenanceMeet.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// A program folder with the generated templates and DBCheck.ini, and a database folder
// holding the meet file Riri01.mdb made from one of the templates.
class MeetUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir built(SmallMeet::builtProgramFolder());
        for (const QString& name : {kMeetTemplateName, kOldMeetTemplateName, QStringLiteral("DBCheck.ini")})
            ASSERT_TRUE(QFile::copy(built.filePath(name), home.file(name)));
        ASSERT_TRUE(QDir().mkpath(dbFolder()));
    }

    QString dbFolder() const { return home.file(QStringLiteral("DB")); }
    QString meetPath() const { return QDir(dbFolder()).filePath(QStringLiteral("Riri01.mdb")); }
    QString inFolder(const QString& name) const { return QDir(dbFolder()).filePath(name); }

    // The meet file from a template, opened on a connection of its own for the test to fill.
    Database makeMeet(const QString& templateName) {
        // QFile::copy does not overwrite, so a test that makes several meets has to remove the
        // earlier one first. The copy also takes over the source's permissions, hence the write
        // permission set afterwards.
        QFile::copy(home.file(templateName), meetPath());
        QFile::setPermissions(meetPath(), QFile::ReadOwner | QFile::WriteOwner);
        return ws.OpenDatabase(meetPath());
    }

    // Takes the job to its end as for a new file that has passed its check: finish(true) drops the
    // old file kept aside. After any other outcome finish is not called, as no new file has taken
    // the meet's place. The job is destroyed on return, so a test can start another straight away.
    UpgradeOutcome upgrade(const LayoutCopy::Report& report = {}) {
        MeetUpgrade job(meetPath(), home.file(kMeetTemplateName));
        const UpgradeOutcome out = job.run(report);
        if (out.result == UpgradeOutcome::Upgraded) job.finish(true, nullptr);
        return out;
    }

    // Opened shared and read-only, so looking at the result cannot change it.
    Database openUpgraded() { return ws.OpenDatabase(meetPath(), false, true); }

    // The lock files of the database folder, by name.
    std::string lockFiles() const {
        // Sorted and joined into one string, so a single comparison covers the names and their
        // number. QDir::Hidden also catches names that begin with a dot.
        return QDir(dbFolder())
            .entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden, QDir::Name)
            .join(u' ')
            .toStdString();
    }

    TempProgramFolder home;
    ScriptedMsgBox boxes;
    Workspace ws;
};

// ---- The oldest layout (and the Ver4.6 layout) -------------------------------------

TEST_F(MeetUpgradeTest, TheOldestLayoutGetsItsTimesKeysAndCodesConverted) {
    {
        // The meet is filled and closed inside this block because the upgrade is refused while
        // another connection has the file open.
        Database db = makeMeet(kOldMeetTemplateName);
        db.Execute("UPDATE 大会設定 SET 大会名1 = '春季大会', タッチ板 = 1");
        // Event 7 has 5 in 競技面 and event 12 has 1. The 5 is expected to become 0 and the 1 to
        // stay, while the NULL in 午前午後 becomes 0.
        db.Execute("INSERT INTO プログラム (競技番号, 種目, 距離, 競技面, 午前午後) VALUES (7, '自由形', ' 100m', 5, 2)");
        db.Execute("INSERT INTO プログラム (競技番号, 種目, 距離, 競技面, 午前午後) VALUES (12, '背泳ぎ', '  50m', 1, NULL)");
        // Two laps of nine characters, packed without a gap. They come out as '   30.10 ' and '
        // 1:02.30 '.
        const QString packed = QStringLiteral("   30.1+ ") + QStringLiteral(" 1:02.3- ");
        // The times cover the cases of the conversion. A mark gives way to a hundredths digit, so
        // ' 1:02.3+' becomes ' 1:02.30' and '   30.1#' becomes '   30.10'. '99:99.99' turns into
        // eight blanks, and ' 1:05.00', which has its hundredths already, stays.
        db.Execute("INSERT INTO 記録マスター (競技番号, 組, 水路, ゴール, 中間記録, エントリータイム, 予選タイム, ラップ１) "
                   "VALUES (7, 1, 4, ' 1:02.3+', '   30.1#', '99:99.99', ' 1:05.00', ?)",
                   {packed});
        db.Execute("INSERT INTO 記録マスター (競技番号, 組, 水路, ゴール) VALUES (12, 1, 5, '   35.50')");
        // The keys 10, 20 and 30 are expected back as 1, 2 and 3, numbered afresh in the same
        // order.
        for (int lane : {10, 20, 30})
            db.Execute("INSERT INTO プールコンディション (lUID, 天気) VALUES (?, '晴れ')", {lane});
        // 登録団体 is filled from the first five characters of 日水連コード, so '1234567890' gives 12345.
        // The second swimmer has no code and gets five blanks.
        db.Execute("INSERT INTO 選手マスター (選手番号, 氏名, 日水連コード) VALUES (1, '水野', '1234567890')");
        db.Execute("INSERT INTO 選手マスター (選手番号, 氏名) VALUES (2, '木村')");
        // 0 and NULL both become 1, while 2 and 3 are kept: 大会設定 ends up with 1, 1, 2, 3, 1.
        db.Execute("UPDATE SWPSYS SET FLDB = 0, FLDC = NULL, FLDD = 2, FLDE = 3, FLDF = 0");
        db.Close();
    }
    QStringList added;
    LayoutCopy::Report report;
    report.added = [&](const QString& line) { added << line; };
    const UpgradeOutcome out = upgrade(report);
    ASSERT_EQ(out.result, UpgradeOutcome::Upgraded) << out.error.toStdString();
    EXPECT_EQ(out.kind, kDBCheckOutdated);

    Database db = openUpgraded();
    EXPECT_EQ(checkDatabase(db), kDBCheckCurrent);
    EXPECT_EQ(tableRows(db, "プログラム", {"UID", "競技番号", "競技面", "午前午後"}),
              QStringList({"7|7|0|2", "12|12|1|0"}));
    // In this layout the event numbers become the keys, here 7 and 12, and mt1000 holds the higher
    // of them.
    EXPECT_EQ(scalarOf(db, "SELECT D0150 FROM mt1000").toInt(), 12);
    const QStringList records =
        tableRows(db, "記録マスター", {"UID", "競技番号", "ゴール", "中間記録", "エントリータイム", "予選タイム"});
    EXPECT_EQ(records, QStringList({"7|7| 1:02.30|   30.10|        | 1:05.00", "12|12|   35.50|<null>|<null>|<null>"}));
    // Packed laps of a 50-metre pool go to every second 25-metre slot.
    const QString laps = scalarOf(db, "SELECT ラップ１ || ラップ２ || ラップ３ FROM 記録マスター WHERE 水路 = 4").toString();
    // The laps take up three columns of 180 characters, 540 in all. An empty slot of nine blanks
    // goes before each lap, so 4 x 9 = 36 characters are used and blanks fill the other 504.
    EXPECT_EQ(laps, blanks(9) + "   30.10 " + blanks(9) + " 1:02.30 " + blanks(540 - 36));
    EXPECT_EQ(scalarOf(db, "SELECT ラップ１ FROM 記録マスター WHERE 水路 = 5").toString(), QString());
    EXPECT_EQ(tableRows(db, "プールコンディション", {"lUID", "天気"}), QStringList({"1|晴れ", "2|晴れ", "3|晴れ"}));
    EXPECT_EQ(tableRows(db, "選手マスター", {"選手番号", "登録団体"}), QStringList({"1|12345", "2|     "}));
    EXPECT_EQ(tableRows(db, "大会設定", {"大会名1", "FLDB", "FLDC", "FLDD", "FLDE", "FLDF"}),
              QStringList({"春季大会|1|1|2|3|1"}));
    // The columns the older layout lacked, of the tables that had rows.
    EXPECT_TRUE(added.contains("記録マスター,リアクションを追加")) << added.join(' ').toStdString();
    EXPECT_TRUE(added.contains("プログラム,Pointを追加"));
    EXPECT_FALSE(added.contains("新記録,記録を追加"));  // 新記録 had no rows
    EXPECT_FALSE(QFileInfo::exists(inFolder(kUpgradeWorkName)));
    EXPECT_FALSE(QFileInfo::exists(inFolder(kUpgradeKeptName)));
}

TEST_F(MeetUpgradeTest, PackedLapsAreSpreadByThePoolLengthOfTheTouchPads) {
    const QString packed = QStringLiteral("   30.10 ") + QStringLiteral(" 1:02.30 ");
    // A slot stands for 25 metres and has nine characters. A 50-metre lap ends in the second slot,
    // so one empty slot precedes it; a 100-metre lap ends in the fourth, after 3 x 9 = 27 blanks;
    // 25-metre laps follow one another directly. Two laps thus use 36, 72 or 18 of the 540
    // characters.
    const struct {
        int touchPad;
        QString laps;
    } cases[] = {
        {1, blanks(9) + "   30.10 " + blanks(9) + " 1:02.30 " + blanks(540 - 36)},  // 50 m
        {4, blanks(9) + "   30.10 " + blanks(9) + " 1:02.30 " + blanks(540 - 36)},  // 50 m
        {2, blanks(27) + "   30.10 " + blanks(27) + " 1:02.30 " + blanks(540 - 72)},  // 100 m
        {3, "   30.10 " + QStringLiteral(" 1:02.30 ") + blanks(540 - 18)},  // 25 m
    };
    for (const auto& c : cases) {
        {
            QFile::remove(meetPath());
            Database db = makeMeet(kOldMeetTemplateName);
            db.Execute("UPDATE 大会設定 SET タッチ板 = ?", {c.touchPad});
            db.Execute("INSERT INTO 記録マスター (競技番号, 組, 水路, ラップ１) VALUES (1, 1, 1, ?)", {packed});
            db.Close();
        }
        ASSERT_EQ(upgrade().result, UpgradeOutcome::Upgraded);
        Database db = openUpgraded();
        EXPECT_EQ(scalarOf(db, "SELECT ラップ１ || ラップ２ || ラップ３ FROM 記録マスター").toString(), c.laps)
            << "タッチ板 " << c.touchPad;
        db.Close();
    }
}

TEST_F(MeetUpgradeTest, TheCalculatedFlagComesFromTheColumnOfTheMeetsCalculationKey) {
    const struct {
        int code, option;
        const char* column;
    } cases[] = {{1, 1, "FLDC"}, {1, 3, "FLDE"}, {2, 2, "FLDG"}, {3, 3, "FLDK"}, {4, 1, "FLDK"}, {4, 2, "FLDM"},
                 {4, 3, "FLDN"}, {0, 1, ""},     {5, 1, ""},     {4, 4, ""}};
    // The cases fit a run of three columns per code, from FLDC for 1/1 to FLDK for 3/3. Code 4
    // breaks it: its option 1 shares FLDK with 3/3, and FLDL is skipped. A code or option outside
    // the table gives an empty name, and so does a NULL code.
    for (const auto& c : cases)
        EXPECT_EQ(calculatedFlagColumn(c.code, c.option), QString::fromLatin1(c.column)) << c.code << "/" << c.option;
    EXPECT_EQ(calculatedFlagColumn(QVariant(), 1), QString());

    {
        Database db = makeMeet(kOldMeetTemplateName);
        // Code 4 with option 1 leads to FLDK, so the flag that event 2 has in the neighbouring
        // FLDL must not count.
        db.Execute("UPDATE SWPSYS SET FLDB = 4, FLDD = 1");
        for (int event : {1, 2, 3})
            db.Execute("INSERT INTO プログラム (競技番号, 種目) VALUES (?, '自由形')", {event});
        // Event 1: its flag under FLDK; event 2: only FLDL (never read) set; event 4: no programme row.
        db.Execute("INSERT INTO SWPSET (FLDA, FLDB, FLDK) VALUES (1, 3, 1)");
        db.Execute("INSERT INTO SWPSET (FLDA, FLDB, FLDL) VALUES (2, 2, 1)");
        db.Execute("INSERT INTO SWPSET (FLDA, FLDB, FLDK) VALUES (4, 5, 1)");
        db.Close();
    }
    ASSERT_EQ(upgrade().result, UpgradeOutcome::Upgraded);
    Database db = openUpgraded();
    // Point is taken from FLDB of SWPSET, giving 3 and 2. Event 3 has no row there and gets 0 and
    // false, and the row for event 4 adds nothing to the programme.
    EXPECT_EQ(tableRows(db, "プログラム", {"競技番号", "Point", "計算"}),
              QStringList({"1|3|true", "2|2|false", "3|0|false"}));
}

// ---- The later older layout ---------------------------------------------------------

TEST_F(MeetUpgradeTest, TheLaterOlderLayoutIsCopiedUnchangedAndTheRecordMasterLinkedToTheProgramme) {
    // Twenty laps of nine characters fill the 180 characters of a lap column exactly. Each carries
    // a mark that the conversion of the oldest layout would have rewritten.
    const QString laps = QStringLiteral("   30.1# ").repeated(20);
    {
        Database db = makeMeet(kMeetTemplateName);  // the later older layout: one column less
        // One missing column is enough for the structure check to report kDBCheckOutdatedLater
        // instead of kDBCheckCurrent.
        db.Execute("ALTER TABLE 選手マスター DROP COLUMN 登録団体");
        db.Execute("INSERT INTO 選手マスター (選手番号, 氏名, 日水連コード) VALUES (1, '水野', '1234567890')");
        // Key and event number differ here, 5 against 105, while event 6 has both alike. A record
        // linked by the wrong one of the two would show.
        db.Execute("INSERT INTO プログラム (UID, 競技番号, 種目, 競技面) VALUES (5, 105, '自由形', 7)");
        db.Execute("INSERT INTO プログラム (UID, 競技番号, 種目) VALUES (6, 6, '背泳ぎ')");
        // ' 1:02.3+' here and '99:99.99' below must come through as they are, though the oldest
        // layout has both rewritten.
        db.Execute("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, ゴール, ラップ１) VALUES (9, 1, 4, 105, ' 1:02.3+', ?)",
                   {laps});
        db.Execute("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, ゴール) VALUES (8, 1, 4, 6, '99:99.99')");
        db.Execute("INSERT INTO プールコンディション (lUID, 天気) VALUES (10, '雨')");
        db.Execute("INSERT INTO 複数クラス指定 (番号) VALUES (3)");
        db.Close();
    }
    const UpgradeOutcome out = upgrade();
    ASSERT_EQ(out.result, UpgradeOutcome::Upgraded) << out.error.toStdString();
    EXPECT_EQ(out.kind, kDBCheckOutdatedLater);
    Database db = openUpgraded();
    EXPECT_EQ(tableRows(db, "プログラム", {"UID", "競技番号", "競技面"}), QStringList({"5|105|7", "6|6|0"}));
    // Event 105's rows take its programme key; event 6 has key 6 and its rows keep theirs.
    EXPECT_EQ(tableRows(db, "記録マスター", {"UID", "競技番号", "ゴール", "ラップ１"}),
              QStringList({"5|105| 1:02.3+|" + laps.left(180), "8|6|99:99.99|<null>"}));
    EXPECT_EQ(tableRows(db, "プールコンディション", {"lUID", "天気"}), QStringList({"10|雨"}));
    EXPECT_EQ(tableRows(db, "複数クラス指定"), QStringList({"3"}));
    EXPECT_EQ(tableRows(db, "選手マスター", {"登録団体"}), QStringList({"<null>"}));  // the column's default
}

TEST_F(MeetUpgradeTest, ARowIsStoredWhenAnyOfItsValuesExistsAndTheTemplateRowsOfKeptTablesStay) {
    {
        Database db = makeMeet(kMeetTemplateName);  // the later older layout: one column less
        db.Execute("ALTER TABLE 選手マスター DROP COLUMN 登録団体");
        // エントリー: an empty first row, a row with one value, another empty row.
        db.Execute("INSERT INTO エントリー DEFAULT VALUES");
        // DEFAULT VALUES fills in the column defaults, so the row is not empty until these two are
        // set to NULL. The statement has no WHERE and must therefore run before the next insert.
        db.Execute("UPDATE エントリー SET 不参加 = NULL, オープン = NULL");
        db.Execute("INSERT INTO エントリー (選手番号) VALUES (12)");
        db.Execute("INSERT INTO エントリー (選手番号, 不参加, オープン) VALUES (NULL, NULL, NULL)");
        // 学種年齢 keeps the template's rows; the meet's own row of a grade replaces the template's.
        db.Execute("UPDATE 学種年齢 SET 年齢 = 99 WHERE 学種 = '小学' AND 学年 = 1");
        db.Execute("DELETE FROM 学種年齢 WHERE 学種 = '大学'");
        db.Execute("INSERT INTO 学種年齢 (学種, 学年, 年齢) VALUES ('専門', 1, 19)");
        db.Close();
    }
    ASSERT_EQ(upgrade().result, UpgradeOutcome::Upgraded);
    Database db = openUpgraded();
    EXPECT_EQ(tableRows(db, "エントリー", {"選手番号"}), QStringList({"12"}));
    EXPECT_EQ(scalarOf(db, "SELECT 年齢 FROM 学種年齢 WHERE 学種 = '小学' AND 学年 = 1").toInt(), 99);
    // The meet had lost its 大学 rows, so these 8 come from the template. The meet's age of 99 wins
    // over the template's value, and its extra 専門 row is added.
    EXPECT_EQ(scalarOf(db, "SELECT COUNT(*) FROM 学種年齢 WHERE 学種 = '大学'").toInt(), 8);
    EXPECT_EQ(scalarOf(db, "SELECT 年齢 FROM 学種年齢 WHERE 学種 = '専門'").toInt(), 19);
}

// ---- Nothing half-done ----------------------------------------------------------------

TEST_F(MeetUpgradeTest, AFailedUpgradeLeavesTheMeetFileUntouched) {
    {
        Database db = makeMeet(kOldMeetTemplateName);
        // Two events under one event number: their keys would collide.
        db.Execute("INSERT INTO プログラム (競技番号, 種目) VALUES (3, '自由形')");
        db.Execute("INSERT INTO プログラム (競技番号, 種目) VALUES (3, '背泳ぎ')");
        db.Close();
    }
    const QByteArray before = bytesOf(meetPath());
    const UpgradeOutcome out = upgrade();
    EXPECT_EQ(out.result, UpgradeOutcome::Failed);
    // The second event with number 3 breaks the unique key, and the number of that database error
    // is passed on in the outcome.
    EXPECT_EQ(out.errorNumber, dberr::DuplicateKey);
    EXPECT_EQ(bytesOf(meetPath()), before);
    EXPECT_FALSE(QFileInfo::exists(inFolder(kUpgradeKeptName)));
    Database db = openUpgraded();
    EXPECT_EQ(checkDatabase(db), kDBCheckOutdated);
}

TEST_F(MeetUpgradeTest, ATemplateThatSpellsListedNamesInAnotherWidthStillReceivesTheRows) {
    {
        Database db = makeMeet(kOldMeetTemplateName);
        db.Execute("INSERT INTO 記録マスター (競技番号, 組, 水路, ラップ１) VALUES (1, 2, 3, ?)",
                   {QStringLiteral("   30.10 ")});
        db.Close();
    }
    const QString other = home.file("Other.xxx");
    ASSERT_TRUE(QFile::copy(home.file(kMeetTemplateName), other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    {
        Database t = ws.OpenDatabase(other);
        // The table is renamed last, because the two column statements still address it by its old
        // name. The new names write the same words with half-width characters, which a plain
        // string comparison would not match.
        for (const char* sql : {"ALTER TABLE 記録マスター RENAME COLUMN ラップ１ TO ラップ1",
                                "ALTER TABLE 記録マスター RENAME COLUMN 新記録印刷マーク TO 新記録印刷ﾏｰｸ",
                                "ALTER TABLE 記録マスター RENAME TO 記録ﾏｽﾀｰ"})
            t.Execute(QString::fromUtf8(sql), {}, dbFailOnError | dbSQLPassThrough);
        t.Close();
    }
    // Built by hand because upgrade() uses the ordinary template; finish has to follow here as it
    // does there.
    MeetUpgrade job(meetPath(), other);
    const UpgradeOutcome out = job.run({});
    ASSERT_EQ(out.result, UpgradeOutcome::Upgraded) << out.error.toStdString();
    job.finish(true, nullptr);
    Database db = openUpgraded();
    EXPECT_EQ(scalarOf(db, "SELECT 水路 FROM 記録ﾏｽﾀｰ WHERE 組 = 2").toInt(), 3);
    // The lap lands in the second slot, as for a 50-metre pool, which leaves 180 - 18 = 162 blanks
    // in the column.
    EXPECT_EQ(scalarOf(db, "SELECT ラップ1 FROM 記録ﾏｽﾀｰ WHERE 組 = 2").toString(),
              blanks(9) + "   30.10 " + blanks(180 - 18));
    db.Close();
}

TEST_F(MeetUpgradeTest, AMissingOrIncompleteTemplateStopsBeforeTheMeetIsTouched) {
    makeMeet(kOldMeetTemplateName).Close();
    const QByteArray before = bytesOf(meetPath());
    {
        MeetUpgrade job(meetPath(), home.file("NoSuch.xxx"));
        const UpgradeOutcome out = job.run({});
        EXPECT_EQ(out.result, UpgradeOutcome::Failed);
        EXPECT_EQ(out.errorNumber, dberr::FileNotFound);
    }
    {
        // A template that lacks a listed column.
        const QString broken = home.file("Broken.xxx");
        QFile::copy(home.file(kMeetTemplateName), broken);
        Database t = ws.OpenDatabase(broken);
        t.Execute("ALTER TABLE 記録マスター DROP COLUMN リアクション");
        t.Close();
        MeetUpgrade job(meetPath(), broken);
        const UpgradeOutcome out = job.run({});
        EXPECT_EQ(out.result, UpgradeOutcome::Failed);
        // The message names the table and the column that the template lacks, which points to the
        // template and not to the meet.
        EXPECT_TRUE(out.error.contains("記録マスター,リアクション")) << out.error.toStdString();
    }
    EXPECT_EQ(bytesOf(meetPath()), before);
}

TEST_F(MeetUpgradeTest, ACancelledUpgradeLeavesNoWorkFileAndTheMeetAsItWas) {
    {
        Database db = makeMeet(kOldMeetTemplateName);
        db.Execute("INSERT INTO プログラム (競技番号, 種目) VALUES (3, '自由形')");
        db.Close();
    }
    const QByteArray before = bytesOf(meetPath());
    LayoutCopy::Report report;
    // goOn is how a caller stops a run: the answer false ends it as Cancelled. This one refuses
    // from the first question on.
    report.goOn = [] { return false; };
    EXPECT_EQ(upgrade(report).result, UpgradeOutcome::Cancelled);
    EXPECT_EQ(bytesOf(meetPath()), before);
    EXPECT_FALSE(QFileInfo::exists(inFolder(kUpgradeWorkName)));
    EXPECT_FALSE(QFileInfo::exists(inFolder(kUpgradeKeptName)));
}

TEST_F(MeetUpgradeTest, AMeetOpenOnAnotherTerminalOrBeingMaintainedIsNotUpgraded) {
    makeMeet(kOldMeetTemplateName).Close();
    const QByteArray before = bytesOf(meetPath());
    {
        // The other connection is confined to this block, so it is gone before the next case. The
        // upgrade at the end of the test succeeds because nothing holds the meet any more.
        Workspace other;
        Database open = other.OpenDatabase(meetPath());
        const UpgradeOutcome out = upgrade();
        EXPECT_EQ(out.result, UpgradeOutcome::Refused);
        EXPECT_EQ(out.refusal, ExclusiveRefusal::InUse);
    }
    {
        Workspace other;
        // The second argument opens the meet exclusively, which is told apart from ordinary use:
        // the refusal is Maintenance and not InUse.
        Database held = other.OpenDatabase(meetPath(), true);
        const UpgradeOutcome out = upgrade();
        EXPECT_EQ(out.result, UpgradeOutcome::Refused);
        EXPECT_EQ(out.refusal, ExclusiveRefusal::Maintenance);
    }
    {
        // Another meet of the folder being upgraded holds the folder's work files.
        WorkFileClaim other(inFolder(kUpgradeWorkName));
        // The work files have fixed names, so two upgrades in one folder would write to the same
        // file; the claim on the name keeps the second out. The meet itself is free here, and the
        // error text tells of the refusal.
        ASSERT_TRUE(other.taken());
        const UpgradeOutcome out = upgrade();
        EXPECT_EQ(out.result, UpgradeOutcome::Refused);
        EXPECT_EQ(out.error, maintenanceRefusalText());
    }
    EXPECT_EQ(bytesOf(meetPath()), before);
    EXPECT_EQ(upgrade().result, UpgradeOutcome::Upgraded);
}

TEST_F(MeetUpgradeTest, EarlierWorkFilesAreReplacedAndTheirJournalsNeverReachTheNewFile) {
    makeMeet(kOldMeetTemplateName).Close();
    // A rollback journal belongs to its database by name alone. An old one left in place would be
    // taken for the journal of the new work file, so replacing the work file is not enough and the
    // journal has to go too.
    for (const QString& name : {kUpgradeWorkName, kUpgradeKeptName, kUpgradeWorkName + "-journal"}) {
        QFile f(inFolder(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("left by a run that was killed");
    }
    ASSERT_EQ(upgrade().result, UpgradeOutcome::Upgraded);
    EXPECT_FALSE(QFileInfo::exists(inFolder(kUpgradeWorkName + "-journal")));
    EXPECT_FALSE(QFileInfo::exists(inFolder(kUpgradeKeptName)));
    Database db = openUpgraded();
    EXPECT_EQ(checkDatabase(db), kDBCheckCurrent);
}

TEST_F(MeetUpgradeTest, TheOldFileIsKeptUntilTheNewOneHasPassedItsCheckAndPutBackWhenItFails) {
    {
        Database db = makeMeet(kOldMeetTemplateName);
        db.Execute("UPDATE 大会設定 SET 大会名1 = '秋季大会'");
        db.Close();
    }
    // Set before the run so that there is something to carry over: the new file comes from a
    // template, whose own permissions need not let the group write.
    QFile::setPermissions(meetPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    const QByteArray before = bytesOf(meetPath());
    {
        MeetUpgrade job(meetPath(), home.file(kMeetTemplateName));
        ASSERT_EQ(job.run({}).result, UpgradeOutcome::Upgraded);
        // Between run and finish both files exist, the new one under the meet's name and the old
        // one, unchanged, under the kept name. The caller checks the new file in that time, and
        // finish settles which of the two stays: false puts the old one back, true drops it.
        EXPECT_EQ(bytesOf(inFolder(kUpgradeKeptName)), before);
        // Whoever may write the meet may write the new file.
        EXPECT_TRUE(QFile::permissions(meetPath()) & QFile::WriteGroup);
        QString error;
        ASSERT_TRUE(job.finish(false, &error)) << error.toStdString();
    }
    EXPECT_EQ(bytesOf(meetPath()), before);
    EXPECT_FALSE(QFileInfo::exists(inFolder(kUpgradeKeptName)));

    MeetUpgrade job(meetPath(), home.file(kMeetTemplateName));
    ASSERT_EQ(job.run({}).result, UpgradeOutcome::Upgraded);
    ASSERT_TRUE(job.finish(true, nullptr));
    EXPECT_FALSE(QFileInfo::exists(inFolder(kUpgradeKeptName)));
    Database db = openUpgraded();
    EXPECT_EQ(scalarOf(db, "SELECT 大会名1 FROM 大会設定").toString(), QStringLiteral("秋季大会"));
}

// However it ends, an upgrade leaves no lock file of its work files beside the meets: only
// the meet file's own, which the other terminals use. A job refused while another holds
// the work files leaves that job's lock file alone.
TEST_F(MeetUpgradeTest, NoLockFileOfItsWorkFilesIsLeftBesideTheMeets) {
    const std::string meetsOwn = "Riri01.mdb.lock";
    // upgrade() cannot serve for this case, as it reports the check as passed. A failing ASSERT
    // leaves the lambda and not the test, so the lock files are still looked at afterwards.
    const auto upgradeAndPutBack = [this] {
        MeetUpgrade job(meetPath(), home.file(kMeetTemplateName));
        ASSERT_EQ(job.run({}).result, UpgradeOutcome::Upgraded);
        ASSERT_TRUE(job.finish(false, nullptr));
    };
    const struct {
        const char* what;
        bool current;  // the meet has the current layout already
        std::function<void()> run;
    } cases[] = {
        {"upgraded and checked", false, [this] { EXPECT_EQ(upgrade().result, UpgradeOutcome::Upgraded); }},
        {"upgraded, its check failed", false, upgradeAndPutBack},
        {"cancelled", false,
         [this] {
             LayoutCopy::Report report;
             report.goOn = [] { return false; };
             EXPECT_EQ(upgrade(report).result, UpgradeOutcome::Cancelled);
         }},
        {"failed", false,
         [this] {
             MeetUpgrade job(meetPath(), home.file(QStringLiteral("NoSuch.xxx")));
             EXPECT_EQ(job.run({}).result, UpgradeOutcome::Failed);
         }},
        {"already current", true, [this] { EXPECT_EQ(upgrade().result, UpgradeOutcome::Current); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        removeDatabaseFile(meetPath());
        Database db = makeMeet(c.current ? kMeetTemplateName : kOldMeetTemplateName);
        if (!c.current) db.Execute("INSERT INTO プログラム (競技番号, 種目) VALUES (3, '自由形')");
        db.Close();
        c.run();
        EXPECT_EQ(lockFiles(), meetsOwn);
    }

    // Another meet of the folder is being upgraded: its job's lock file stays while it runs.
    removeDatabaseFile(meetPath());
    makeMeet(kOldMeetTemplateName).Close();
    // Held through a pointer so that reset() can give up the claim in the middle of the test.
    auto other = std::make_unique<WorkFileClaim>(inFolder(kUpgradeWorkName));
    ASSERT_TRUE(other->taken());
    EXPECT_EQ(upgrade().result, UpgradeOutcome::Refused);
    // The lock file has the work file's name with .lock added, and sorts before the meet's own. It
    // must outlast the refused job because it belongs to the claim still held.
    EXPECT_EQ(lockFiles(), "NewRiri.mdb.lock " + meetsOwn);
    other.reset();
    EXPECT_EQ(lockFiles(), meetsOwn);
    EXPECT_EQ(upgrade().result, UpgradeOutcome::Upgraded);
    EXPECT_EQ(lockFiles(), meetsOwn);
}

// The upgraded meet is the same meet: the identity it carried goes over with it; one that
// carried none gets one when it is first opened.
TEST_F(MeetUpgradeTest, TheMeetKeepsItsIdentity) {
    for (const bool carried : {true, false}) {
        SCOPED_TRACE(carried ? "carried one" : "carried none");
        QString identity;
        {
            Database db = makeMeet(kMeetTemplateName);
            db.Execute("ALTER TABLE 選手マスター DROP COLUMN 登録団体");  // the later older layout
            // In the second round identity stays empty, so the comparison below also shows that
            // the upgrade does not make one up.
            if (carried) identity = settleMeetIdentity(ws, db);
            db.Close();
        }
        const UpgradeOutcome out = upgrade();
        ASSERT_EQ(out.result, UpgradeOutcome::Upgraded) << out.error.toStdString();
        // Opened for writing and not through openUpgraded, since settleMeetIdentity may have to
        // store a new identity.
        Database db = ws.OpenDatabase(meetPath());
        EXPECT_EQ(storedMeetIdentity(db), identity);
        EXPECT_FALSE(settleMeetIdentity(ws, db).isEmpty());
        db.Close();
        ASSERT_TRUE(removeDatabaseFile(meetPath()));
    }
}

TEST_F(MeetUpgradeTest, ACurrentFileIsLeftAlone) {
    makeMeet(kMeetTemplateName).Close();
    const QByteArray before = bytesOf(meetPath());
    // Current is not Upgraded, so the helper does not call finish. The byte comparison shows that
    // checking the layout wrote nothing to the meet.
    EXPECT_EQ(upgrade().result, UpgradeOutcome::Current);
    EXPECT_EQ(bytesOf(meetPath()), before);
}

}  // namespace
