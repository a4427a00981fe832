// The copy of a meet onto an old-system diskette set and its restore, on a fake
// diskette drive: the diskettes asked for in order, the target and source checks, the
// meet-level records byte by byte, the round trip of the settings, record kinds and
// lane boxes, and a restore that never leaves a meet half rebuilt.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/WorkDatabase.h"
#include "exchange/OldSetDisks.h"
#include "exchange/OldSetLayout.h"
#include "exchange/OldSetTransfer.h"
#include "platform/db/MeetConnection.h"
#include "platform/text/Cp932.h"
#include "shell/AppGlobals.h"
#include "support/FakeDisketteDrive.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"

namespace {

const QString kTitle = QStringLiteral("システム間転送");

// A file that cannot be opened reads as empty, so the tests check the size before looking at
// single bytes.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder path is made first, so a file can be put on a diskette whose RIRI folder does not
// exist yet.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each transfer goes through copy() or restore(), which also check that the main database is open
// and no longer exclusive afterwards, whether the transfer succeeded or was refused.
class OldSetTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        fillMaintenanceMeet(gdbMain, QStringLiteral("夏季水泳大会"));
        // The transfer calls take neither the path nor the number of the meet, so the program's
        // globals are pointed at this one first.
        gsMdbPath = meet.path();
        gsTaikaiNo = QStringLiteral("03");
        // The three lane counts differ, 8, 7 and 6, so that exchanged fields would show in the
        // written record and after the round trip.
        meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?, 大会名2 = ?, 開催地 = ?, 始期間 = ?, 終期間 = ?, "
                                 "プール = 2, タッチ板 = 2, 使用水路予選 = 8, 使用水路タイム決勝 = 7, 使用水路決勝 = 6, "
                                 "組内最少人数 = 4, 選手使用所属 = 2, クラス分け = False"),
                  {QStringLiteral("第５０回　市民水泳大会"), QStringLiteral("兼　県予選"), QStringLiteral("市民プール"),
                   QStringLiteral("2025/07/20"), QStringLiteral("2025/07/21")});
        // The boxes run backwards, lane 1 in box 9 down to lane 10 in box 0, so an order restored
        // from defaults cannot pass for the stored one.
        meet.exec(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 10 - 番号, 班組使用水路 = True"));
    }
    // The destructor body runs before the members are destroyed, so the work database is closed
    // while the meet and the program state still exist.
    ~OldSetTransferTest() override {
        if (gdbTemp.isOpen()) gdbTemp.Close();
    }

    TransferOutcome copy(bool ver2 = false) {
        CopyTarget target(drive.root(), kTitle);
        const TransferOutcome out = runOldSetCopy(target, ver2, status, kTitle);
        EXPECT_TRUE(gdbMain.isOpen());
        EXPECT_FALSE(gdbMain.isExclusive());
        return out;
    }
    TransferOutcome restore(bool dos = false) {
        bool skip = false;
        const TransferOutcome out = runOldSetRestore(drive.root(), dos, skip, status, kTitle);
        EXPECT_TRUE(gdbMain.isOpen());
        EXPECT_FALSE(gdbMain.isExclusive());
        return out;
    }
    QString setFile(const QString& disk, const QString& name) {
        return QDir(drive.diskFolder(disk)).filePath(name);
    }
    // Six tables flattened into one list, so a single comparison before and after shows any change
    // in them.
    QStringList meetTables() {
        QStringList all;
        for (const QString& t : {"大会設定", "新記録名称", "レーンボックス", "選手マスター", "プログラム", "記録マスター"})
            all << tableRows(gdbMain, t);
        return all;
    }

    ScopedProgramState state;
    MeetFixture meet;
    FakeDisketteDrive drive;
    QuietTransferStatus status;
};

TEST_F(OldSetTransferTest, CopyAsksForTheDiskettesInOrderAndMarksEachOne) {
    ASSERT_TRUE(copy().done);
    // The first meet diskette is asked for last when copying; the restore begins with it.
    EXPECT_EQ(drive.disksAsked(), (QStringList{"大会２", "競技１", "大会１"}));
    EXPECT_EQ(drive.prompts().last(), QStringLiteral("処理を完了しました。"));
    EXPECT_EQ(fileBytes(setFile("大会２", "RIRI/SHIKIF.DAT")), taikaiIdRecord(2).bytes());
    EXPECT_EQ(fileBytes(setFile("競技１", "SHIKIF.DAT")), kyougiIdRecord(1, false).bytes());
    const QByteArray id = fileBytes(setFile("大会１", "RIRI/SHIKIF.DAT"));
    ASSERT_EQ(id.size(), 256);
    EXPECT_EQ(id.left(2), QByteArray("*") + QByteArray(1, '\0'));  // no classes
    EXPECT_EQ(id.mid(6, 1), "2");                                    // 選手使用所属
    EXPECT_EQ(id.mid(7, 10), "9876543210");                          // lane boxes 1-10
    EXPECT_EQ(id.mid(17, 8), cp932::encode(QStringLiteral("世界日本")));
    EXPECT_EQ(id.mid(47, 4), "*1 4");
    EXPECT_EQ(id.mid(248), "NTAIKAI1");
    EXPECT_EQ(id.mid(79, 10), QByteArray(10, '\0'));  // no lane-use marks are written

    const QByteArray meetFile = fileBytes(setFile("大会１", "RIRI/MMEETD.DAT"));
    ASSERT_EQ(meetFile.size(), 512);
    // The name takes 22 bytes as eleven double-byte characters, and blanks fill the field up to
    // 60.
    EXPECT_EQ(meetFile.left(60), cp932::encode(QStringLiteral("第５０回　市民水泳大会")).leftJustified(60, ' '));
    // Dates are three 16-bit numbers with the low byte first: e9 07 is 2025, 07 00 is 7 and 14 00
    // is 20. The second date differs only in its day, 15 hexadecimal or 21.
    EXPECT_EQ(meetFile.mid(180, 12), QByteArray::fromHex("e90707001400e90707001500"));
    // Single digits for pool and touch board, and two places, filled with a blank, for each lane
    // count: 2, 8, 2, 7, 6.
    EXPECT_EQ(meetFile.mid(192, 8), "2 82 7 6");
}

TEST_F(OldSetTransferTest, RoundTripRestoresTheMeetLevelSettings) {
    const QStringList settingsBefore = tableRows(gdbMain, "大会設定", {"大会名1", "大会名2", "開催地", "始期間", "終期間",
                                                                      "プール", "タッチ板", "使用水路予選", "使用水路タイム決勝",
                                                                      "使用水路決勝", "組内最少人数", "選手使用所属"});
    const QStringList lanesBefore = tableRows(gdbMain, "レーンボックス", {"番号", "レーンボックス", "班組使用水路"});
    ASSERT_TRUE(copy().done);
    // The meet is changed after the copy, so a restore that did nothing would fail the comparison.
    // The count makes sure there are swimmers whose absence can be noticed later.
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = 'ちがう大会', プール = 1"));
    ASSERT_GT(meet.count("選手マスター"), 0);

    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    // The list goes on from the copy: its three diskettes come first, then the three of the
    // restore.
    EXPECT_EQ(drive.disksAsked(), (QStringList{"大会２", "競技１", "大会１", "大会１", "大会２", "競技１"}));
    EXPECT_EQ(tableRows(gdbMain, "大会設定", {"大会名1", "大会名2", "開催地", "始期間", "終期間", "プール", "タッチ板",
                                               "使用水路予選", "使用水路タイム決勝", "使用水路決勝", "組内最少人数",
                                               "選手使用所属"}),
              settingsBefore);
    EXPECT_EQ(tableRows(gdbMain, "レーンボックス", {"番号", "レーンボックス", "班組使用水路"}), lanesBefore);
    const QStringList kinds = tableRows(gdbMain, "新記録名称", {"記録区分番号", "記録名称番号", "記録名称", "カナ"});
    EXPECT_TRUE(kinds.contains(QStringLiteral("0|1|世界|WR"))) << kinds.join(" / ").toStdString();
    EXPECT_EQ(meet.count("選手マスター"), 0);  // the meet was emptied before the set was expanded
    EXPECT_EQ(meet.count("記録マスター"), 0);
}

TEST_F(OldSetTransferTest, Ver2SetsTakeTheirKanaFromTheNames) {
    ASSERT_TRUE(copy(true).done);
    EXPECT_FALSE(QFile::exists(setFile("大会１", "RIRI/MCOMPT.DAT")));
    // The kana are cleared after the copy, so the "NR" found for 日本 can only have come from the
    // restore. The set holds no MCOMPT.DAT in this form.
    meet.exec(QStringLiteral("UPDATE 新記録名称 SET カナ = '' WHERE 記録区分番号 = 0"));
    ASSERT_TRUE(restore().done);
    const QStringList kinds = tableRows(gdbMain, "新記録名称", {"記録区分番号", "記録名称番号", "記録名称", "カナ"});
    EXPECT_TRUE(kinds.contains(QStringLiteral("0|2|日本|NR"))) << kinds.join(" / ").toStdString();
}

TEST_F(OldSetTransferTest, CopyRefusesDrivesThatAreNoDiskettes) {
    struct Case {
        VolumeKind kind;
        qint64 size;
        QString message;
    } cases[] = {
        {VolumeKind::Fixed, FakeVolume::kDisketteBytes, QStringLiteral("指定のドライブはハードディスクです。")},
        {VolumeKind::Remote, FakeVolume::kDisketteBytes, QStringLiteral("指定のドライブはネットワーク上のドライブです。")},
        {VolumeKind::Removable, 64LL * 1024 * 1024,
         QStringLiteral("出力先のＦＤは１．２または１．４４メガ・フォーマットではありません。")},
    };
    // The first two cases have the size of a diskette, so only the kind of drive can refuse them;
    // the third is removable, so only its 64 MB can. Each message differs, so one match is right
    // although the prompts of earlier cases remain in the list.
    for (const Case& c : cases) {
        FakeVolume other;  // answers before the drive's own volume
        other.add(drive.root(), c.size, c.kind);
        const QStringList before = meetTables();
        EXPECT_FALSE(copy().done);
        EXPECT_TRUE(drive.prompts().filter(c.message).size() == 1) << drive.prompts().join("|").toStdString();
        EXPECT_EQ(drive.prompts().last(), QStringLiteral("処理を中止しました。"));
        // The refusal comes before the first diskette is asked for.
        EXPECT_TRUE(drive.disksAsked().isEmpty());
        EXPECT_EQ(meetTables(), before);
    }
}

TEST_F(OldSetTransferTest, CopyKeepsUnrelatedFilesAndWipesOnlyAnEarlierSet) {
    // The stray file lies on 大会２, the first diskette of the copy, so the refusal comes at once.
    writeBytes(setFile("大会２", "letter.txt"), "not a set");
    EXPECT_FALSE(copy().done);
    EXPECT_TRUE(drive.prompts().contains(QStringLiteral("フロッピーが違います。初期化直後のＦＤＤを挿入してください。")));
    EXPECT_EQ(fileBytes(setFile("大会２", "letter.txt")), "not a set");

    // A diskette of an earlier set is reused: its set files go, nothing else does.
    QFile::remove(setFile("大会２", "letter.txt"));
    // This copy leaves a complete set on the diskettes, which the next one must recognise and
    // replace while the note in the same folder stays.
    ASSERT_TRUE(copy().done);
    writeBytes(setFile("大会１", "RIRI/notes.txt"), "keep me");
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    EXPECT_TRUE(QFile::exists(setFile("大会１", "RIRI/notes.txt")));
    EXPECT_EQ(fileBytes(setFile("大会１", "RIRI/MMEETD.DAT")).size(), 512);
}

TEST_F(OldSetTransferTest, BadDatesRefuseTheCopyBeforeAnythingIsWritten) {
    // The date has no year and cannot be turned into the three numbers of the record. The prompt
    // has to quote the text, so that the operator can find it.
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '7月20日'"));
    EXPECT_FALSE(copy().done);
    EXPECT_TRUE(drive.disksAsked().isEmpty());
    EXPECT_FALSE(drive.prompts().filter(QStringLiteral("7月20日")).isEmpty());
    EXPECT_TRUE(QDir(drive.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(OldSetTransferTest, ACancelledOrRefusedRestoreLeavesTheMeetAsItWas) {
    ASSERT_TRUE(copy().done);
    const QStringList before = meetTables();

    // 大会１ is the first diskette a restore asks for, so this refusal ends it before anything is
    // read.
    drive.refuse(QStringLiteral("大会１"));
    EXPECT_FALSE(restore().done);
    EXPECT_EQ(meetTables(), before);
    EXPECT_EQ(drive.prompts().last(), QStringLiteral("処理を中止しました。"));
}

TEST_F(OldSetTransferTest, NoToTheQuestionBeforeEmptyingKeepsTheMeet) {
    ASSERT_TRUE(copy().done);
    const QStringList before = meetTables();
    drive.answer(vbNo);  // the question before the meet is emptied
    EXPECT_FALSE(restore().done);
    EXPECT_EQ(meetTables(), before);
    // Finding the question among the prompts proves that the No was given to it and that the
    // restore did not stop earlier for another reason.
    EXPECT_FALSE(drive.prompts().filter(QStringLiteral("よろしいですか？")).isEmpty());
}

TEST_F(OldSetTransferTest, AWrongDisketteIsRefused) {
    ASSERT_TRUE(copy().done);
    const QStringList before = meetTables();
    // The 大会２ diskette's identification in place of 大会１'s.
    QFile::remove(setFile("大会１", "RIRI/SHIKIF.DAT"));
    // QFile::copy does not overwrite an existing file, hence the removal before it.
    QFile::copy(setFile("大会２", "RIRI/SHIKIF.DAT"), setFile("大会１", "RIRI/SHIKIF.DAT"));
    EXPECT_FALSE(restore().done);
    EXPECT_TRUE(drive.prompts().contains(QStringLiteral("フロッピーが違います。正しいＦＤＤを挿入してください。")));
    EXPECT_EQ(meetTables(), before);
}

TEST_F(OldSetTransferTest, HostileMeetRecordsAreKeptWithinWhatTheMeetCanUse) {
    ASSERT_TRUE(copy().done);
    // A meet record of garbage and a truncated second record; an info text of 0xFF.
    QByteArray garbage(256 + 100, '\xff');
    // Offset 192 is where the copy wrote "2 82 7 6": letters now stand in the two single digits
    // and 99 in each lane count.
    garbage.replace(192, 8, "X99Z9999");
    writeBytes(setFile("大会１", "RIRI/MMEETD.DAT"), garbage);
    QByteArray id = fileBytes(setFile("大会１", "RIRI/SHIKIF.DAT"));
    // Bytes 6 to 50 cover the affiliation setting at 6, the lane boxes at 7 to 16 and the record
    // names from 17 on.
    id.replace(6, 45, QByteArray(45, '\xfe'));
    writeBytes(setFile("大会１", "RIRI/SHIKIF.DAT"), id);

    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    // Each 99 is brought down to 10 lanes. The unreadable minimum and affiliation end as 3 and 1,
    // not as the 4 and 2 the meet had.
    EXPECT_EQ(tableRows(gdbMain, "大会設定", {"使用水路予選", "使用水路タイム決勝", "使用水路決勝", "組内最少人数", "選手使用所属"}),
              QStringList{"10|10|10|3|1"});
    const QStringList lanes = tableRows(gdbMain, "レーンボックス", {"番号", "レーンボックス"});
    ASSERT_EQ(lanes.size(), 10);
    // Lane 1 is now in box 1, not in box 9 as before the copy, so unreadable boxes are replaced by
    // an ascending order in which lane 10 has box 0.
    EXPECT_EQ(lanes.first(), "1|1");
    EXPECT_EQ(lanes.last(), "10|0");
    // The dates were overwritten as well, and the operator is told with a prompt that mentions
    // today's date.
    EXPECT_FALSE(drive.prompts().filter(QStringLiteral("今日の日付")).isEmpty());
}

}  // namespace
