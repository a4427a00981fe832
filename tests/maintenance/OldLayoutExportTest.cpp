/*
 * Tests of subOldFileConvert, which turns a meet file into a file of the older layout beside it,
 * working from a template database. A test edits the meet through SQL or the fixture's helpers,
 * runs the export, then opens the result on a separate workspace and compares its rows as text.
 * The remaining tests look at the folder instead: which files exist, what bytes they hold and
 * which lock files remain. A test that exports more than once closes its connection to the result
 * before the next run replaces that file.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "maintenance/DBCheck.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/OldLayoutExport.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// A file that cannot be opened reads as empty, just as an empty file does.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The meet (a copy of the current template, open as the program's meet) and its export.
class OldLayoutExportTest : public ::testing::Test {
protected:
    // The default report has neither a status nor a goOn callback, so the export has to run
    // without them.
    ExportOutcome exportMeet(const LayoutCopy::Report& report = {}) {
        return subOldFileConvert(meet.path(), meet.folder().file(kOldMeetTemplateName), report);
    }
    QString inFolder(const QString& name) const { return QFileInfo(meet.path()).absoluteDir().filePath(name); }
    // The export, opened on a connection of its own.
    Database openExport() { return ws.OpenDatabase(inFolder(kExportResultName), false, true); }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    Workspace ws;
};

// Each touch board setting decides which 25 m slots can hold a touch; the export moves those slots
// to the front and drops the gaps between them. A "#" in a lap also has to come out as "+".
TEST_F(OldLayoutExportTest, LapsArePackedToTheTouchesOfThePool) {
    // Slot k holds "k" at k x 25 m; a mark spelled as the lap text spells it.
    QString laps;
    // Each slot is 9 characters: five for the seconds, ".0", one digit or mark, and a blank. Slot
    // 1 is "   21.00 " and slot 4 is "   24.0# ". Sixty slots make 540 characters, which fill
    // three columns of 180, or 20 slots each.
    for (int k = 1; k <= 60; ++k) laps += QStringLiteral("%1.0%2 ").arg(20 + k, 5).arg(k == 4 ? "#" : "0");
    // With setting 2 a touch comes every 100 m, so slots 4, 8 and 12 lead; settings 1 and 4 give
    // every 50 m, and 3 keeps every slot.
    const struct {
        int touchPad;
        QList<int> leading;  // the slots that come first, in order
    } cases[] = {{2, {4, 8, 12}}, {1, {2, 4, 6}}, {4, {2, 4, 6}}, {3, {1, 2, 3}}};
    meet.exec("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, ラップ１, ラップ２, ラップ３) VALUES (1, 1, 1, 1, ?, ?, ?)",
              {laps.left(180), laps.mid(180, 180), laps.mid(360)});
    // Lane 2 leaves its laps Null.
    meet.exec("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号) VALUES (1, 1, 2, 1)");
    for (const auto& c : cases) {
        meet.setting("タッチ板", c.touchPad);
        const ExportOutcome out = exportMeet();
        ASSERT_TRUE(out.ok()) << out.error.toStdString();
        Database db = openExport();
        QStringList rows;
        // Joining with || gives Null as soon as one part is Null, so a full 540 characters also
        // proves that no lap column was left Null.
        Recordset rs = db.OpenRecordset("SELECT ラップ１ || ラップ２ || ラップ３ FROM 記録マスター ORDER BY rowid",
                                        dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) rows << rs.Fields(0).Value().toString();
        rs.Close();
        ASSERT_EQ(rows.size(), 2);
        const QString packed = rows[0];
        ASSERT_EQ(packed.size(), 540);
        for (int i = 0; i < c.leading.size(); ++i) {
            const int k = c.leading[i];
            // For setting 2, the first slot out is k = 4: "   24.0+ ".
            const QString expected = QStringLiteral("%1.0%2 ").arg(20 + k, 5).arg(k == 4 ? "+" : "0");
            EXPECT_EQ(packed.mid(9 * i, 9), expected) << "タッチ板 " << c.touchPad << " slot " << k;
        }
        // Null laps: blanks in all three.
        EXPECT_EQ(rows[1], blanks(540));
        db.Close();
    }
}

TEST_F(OldLayoutExportTest, TimesGoUnchangedAndTheRecordMasterIsKeyedByItsEventNumber) {
    meet.addEvent({.uid = 3, .eventNumber = 103});
    // The goal keeps its "#", unlike a lap, and a time of blanks stays blanks instead of turning
    // into Null.
    meet.addLane({.uid = 3, .heat = 1, .lane = 4, .goal = " 1:02.3#",
                  .extra = {{"中間記録", "99:99.99"}, {"エントリータイム", "   30.1&"}, {"予選タイム", "        "}}});
    meet.insert("プールコンディション", {{"lUID", 7}, {"天気", "曇り"}});
    ASSERT_TRUE(exportMeet().ok());
    Database db = openExport();
    EXPECT_EQ(tableRows(db, "記録マスター", {"UID", "競技番号", "ゴール", "中間記録", "エントリータイム", "予選タイム"}),
              QStringList({"<null>|103| 1:02.3#|99:99.99|   30.1&|        "}));
    // Keys the engine numbered in the older layout are left to it.
    EXPECT_EQ(tableRows(db, "プログラム", {"UID", "競技番号"}), QStringList({"<null>|103"}));
    // The meet's key 7 is not carried over: the row is numbered afresh from 1.
    EXPECT_EQ(tableRows(db, "プールコンディション", {"lUID", "天気"}), QStringList({"1|曇り"}));
    EXPECT_EQ(checkDatabase(db), kDBCheckOutdated);
}

// tableRows prints Null as <null>, so the bare gaps between the bars are empty strings. The pool
// has no empty form and falls back to 1.
TEST_F(OldLayoutExportTest, MeetSettingsWithoutValueAreWrittenAsTheOlderLayoutTakesThem) {
    meet.exec("UPDATE 大会設定 SET 備考 = NULL, 開催地 = NULL, プール = NULL, 大会名1 = ?", {QStringLiteral("夏季大会")});
    ASSERT_TRUE(exportMeet().ok());
    Database db = openExport();
    EXPECT_EQ(tableRows(db, "大会設定", {"大会名1", "備考", "開催地", "プール"}), QStringList({"夏季大会|||1"}));
}

// The meet's five settings become the one SWPSYS row, and each event's Point and 計算 go to a SWPSET
// row found by event number. Event 12 already has such a row: its 9 gives way to Point 2 while its
// FLDC stays true. Event 11 has none and gets a new one.
TEST_F(OldLayoutExportTest, PointSettingsGoToTheOlderTables) {
    meet.exec("UPDATE 大会設定 SET FLDB = 4, FLDC = 2, FLDD = 1, FLDE = 3, FLDF = 5");
    meet.addEvent({.uid = 1, .eventNumber = 11, .extra = {{"Point", 3}, {"計算", true}}});
    meet.addEvent({.uid = 2, .eventNumber = 12, .extra = {{"Point", 2}, {"計算", false}}});
    meet.insert("SWPSET", {{"FLDA", 12}, {"FLDB", 9}, {"FLDC", true}});  // edited, its other flags kept
    ASSERT_TRUE(exportMeet().ok());
    {
        Database db = openExport();
        EXPECT_EQ(tableRows(db, "SWPSYS"), QStringList({"4|2|1|3|5"}));
        // Counting code 4 selects FLDK as the flag, so event 11, with 計算 set, has it true and
        // event 12 false.
        EXPECT_EQ(tableRows(db, "SWPSET", {"FLDA", "FLDB", "FLDC", "FLDK", "FLDL"}),
                  QStringList({"12|2|true|false|false", "11|3|false|true|false"}));
        db.Close();
    }
    // Counting code 0 has no flag column: the point tables are written all the same.
    meet.exec("UPDATE 大会設定 SET FLDB = 0");
    ASSERT_TRUE(exportMeet().ok());
    Database db = openExport();
    EXPECT_EQ(tableRows(db, "SWPSET", {"FLDA", "FLDB", "FLDK"}), QStringList({"12|2|false", "11|3|false"}));
}

TEST_F(OldLayoutExportTest, TablesAreEmptiedFirstAndOnlyRowsWithAValueAreStored) {
    meet.exec("DELETE FROM mt1100");  // the template's rows go, the meet has none
    meet.exec("INSERT INTO 所属 (所属番号, 所属名) VALUES (1, 'A')");
    meet.exec("INSERT INTO 団体 (団体番号) VALUES (5)");
    ASSERT_TRUE(exportMeet().ok());
    Database db = openExport();
    EXPECT_TRUE(tableRows(db, "mt1100").isEmpty());
    EXPECT_EQ(tableRows(db, "所属", {"所属番号", "所属名"}), QStringList({"1|A"}));
    // A number alone is enough for a row to be stored, and the missing name stays Null here,
    // unlike the texts of the meet settings.
    EXPECT_EQ(tableRows(db, "団体", {"団体番号", "団体名"}), QStringList({"5|<null>"}));
}

TEST_F(OldLayoutExportTest, AnEarlierExportIsReplacedAndTheMeetIsNotChanged) {
    // Neither leftover is a database, so the export has to replace both files; opening them would
    // fail.
    for (const QString& name : {kExportWorkName, kExportResultName}) {
        QFile f(inFolder(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an earlier export");
    }
    // The bytes are compared with the program's connection closed, so the export has to work from
    // the path alone.
    gdbMain.Close();
    const QByteArray before = bytesOf(meet.path());
    QStringList statuses;
    LayoutCopy::Report report;
    report.status = [&](const QString& text) { statuses << text; };
    const ExportOutcome out = exportMeet(report);
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    EXPECT_EQ(out.path, inFolder(kExportResultName));
    EXPECT_FALSE(QFileInfo::exists(inFolder(kExportWorkName)));
    EXPECT_EQ(bytesOf(meet.path()), before);
    EXPECT_TRUE(statuses.contains("大会設定を変換中‥‥‥"));
    EXPECT_FALSE(statuses.contains("記録マスターを変換中‥‥‥"));  // an empty table shows nothing
}

TEST_F(OldLayoutExportTest, AFailedExportSaysWhyAndKeepsTheEarlierExport) {
    {
        QFile f(inFolder(kExportResultName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an earlier export");
    }
    // A programme without the point columns cannot give the older point settings.
    meet.exec("ALTER TABLE プログラム DROP COLUMN Point");
    // The export fails on the point settings, yet the earlier result must survive and the work
    // file must be gone.
    ExportOutcome out = exportMeet();
    EXPECT_EQ(out.result, ExportOutcome::Failed);
    EXPECT_TRUE(out.error.contains("SWPSET")) << out.error.toStdString();
    EXPECT_EQ(bytesOf(inFolder(kExportResultName)), QByteArray("an earlier export"));
    EXPECT_FALSE(QFileInfo::exists(inFolder(kExportWorkName)));

    out = subOldFileConvert(meet.path(), meet.folder().file("NoSuch.xxx"), {});
    EXPECT_EQ(out.errorNumber, dberr::FileNotFound);
    EXPECT_EQ(bytesOf(inFolder(kExportResultName)), QByteArray("an earlier export"));

    // A list without the older layout's table count.
    QFile ini(meet.folder().file("DBCheck.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    // Renaming the key hides the count while the rest of the list stays valid. The Point column is
    // still missing, so an error naming OldTableCount shows that the count is checked before the
    // point settings.
    text.replace("OldTableCount=", "Unused=");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();
    out = exportMeet();
    EXPECT_EQ(out.result, ExportOutcome::Failed);
    EXPECT_TRUE(out.error.contains("OldTableCount"));
}

// However it ends, the export leaves no lock file of its work file or its export beside
// the meet: only the meet file's own, which the other terminals use.
TEST_F(OldLayoutExportTest, NoLockFileOfItsFilesIsLeftBesideTheMeet) {
    // The names are joined into one string, so any extra lock file breaks the comparison and
    // appears in the failure message.
    const auto lockFiles = [folder = QFileInfo(meet.path()).absoluteDir()] {
        return folder.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString();
    };
    const std::string meetsOwn = QFileInfo(meet.path()).fileName().toStdString() + ".lock";
    ASSERT_EQ(lockFiles(), meetsOwn);
    LayoutCopy::Report cancel;
    cancel.goOn = [] { return false; };
    meet.exec("INSERT INTO 所属 (所属番号, 所属名) VALUES (1, 'A')");
    // The cases share one folder and run in order, so the cancelled and failed runs take place
    // beside the result of the first.
    const struct {
        const char* what;
        std::function<ExportOutcome()> run;
        ExportOutcome::Result result;
    } cases[] = {
        {"exported", [this] { return exportMeet(); }, ExportOutcome::Exported},
        {"cancelled", [&] { return exportMeet(cancel); }, ExportOutcome::Cancelled},
        {"failed", [this] { return subOldFileConvert(meet.path(), meet.folder().file("NoSuch.xxx"), {}); },
         ExportOutcome::Failed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.run().result, c.result) << c.what;
        EXPECT_EQ(lockFiles(), meetsOwn) << c.what;
    }
}

// Cancelling has its own outcome, apart from Failed. No export was made before in this folder, so
// neither file may exist afterwards.
TEST_F(OldLayoutExportTest, ACancelledExportLeavesNoWorkFile) {
    meet.exec("INSERT INTO 所属 (所属番号, 所属名) VALUES (1, 'A')");
    LayoutCopy::Report report;
    report.goOn = [] { return false; };
    EXPECT_EQ(exportMeet(report).result, ExportOutcome::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(inFolder(kExportWorkName)));
    EXPECT_FALSE(QFileInfo::exists(inFolder(kExportResultName)));
}

}  // namespace
