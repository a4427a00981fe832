// The copy of a meet onto an old-system diskette set and its restore, on a fake
// diskette drive: the diskettes asked for in order, the target and source checks, the
// meet-level records byte by byte, the round trip of the settings, record kinds and
// lane boxes, and a restore that never leaves a meet half rebuilt.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "common/WorkDatabase.h"
#include "exchange/oldset/OldSetDisks.h"
#include "exchange/oldset/OldSetLayout.h"
#include "exchange/oldset/OldSetRecord.h"
#include "exchange/oldset/OldSetTransfer.h"
#include "meet/StoredMeetIdentity.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Cp932.h"
#include "shell/AppGlobals.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/DisketteDrive.h"
#include "support/FakeVolume.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

namespace {

const QString kTitle = QStringLiteral("システム間転送");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class OldSetTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        fillMaintenanceMeet(gdbMain, QStringLiteral("夏季水泳大会"));
        gsMdbPath = meet.path();
        gsTaikaiNo = QStringLiteral("03");
        meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?, 大会名2 = ?, 開催地 = ?, 始期間 = ?, 終期間 = ?, "
                                 "プール = 2, タッチ板 = 2, 使用水路予選 = 8, 使用水路タイム決勝 = 7, 使用水路決勝 = 6, "
                                 "組内最少人数 = 4, 選手使用所属 = 2, クラス分け = False"),
                  {QStringLiteral("第５０回　市民水泳大会"), QStringLiteral("兼　県予選"), QStringLiteral("市民プール"),
                   QStringLiteral("2026/07/20"), QStringLiteral("2026/07/21")});
        meet.exec(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 10 - 番号, 班組使用水路 = True"));
    }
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
    QStringList meetTables() {
        QStringList all;
        for (const QString& t : {"大会設定", "新記録名称", "レーンボックス", "選手マスター", "プログラム", "記録マスター"})
            all << tableRows(gdbMain, t);
        return all;
    }

    // Another meet file, 02, for another terminal's copy: this meet under another name.
    QString otherMeetFile(const QTemporaryDir& folder) {
        const QString other = QDir(folder.path()).filePath(QStringLiteral("Riri02.mdb"));
        EXPECT_TRUE(QFile::copy(meet.path(), other));
        Workspace ws;
        Database db = ws.OpenDatabase(other);
        db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?"), {QStringLiteral("第１回　冬季水泳大会")});
        db.Close();
        return other;
    }

    ScopedProgramState state;
    MeetFixture meet;
    DisketteDrive drive;
    QuietTransferStatus status;
};

TEST_F(OldSetTransferTest, CopyAsksForTheDiskettesInOrderAndMarksEachOne) {
    ASSERT_TRUE(copy().done);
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
    EXPECT_EQ(meetFile.left(60), cp932::encode(QStringLiteral("第５０回　市民水泳大会")).leftJustified(60, ' '));
    EXPECT_EQ(meetFile.mid(180, 12), QByteArray::fromHex("ea0707001400ea0707001500"));
    EXPECT_EQ(meetFile.mid(192, 8), "2 82 7 6");
}

// Another terminal's copy writes a file of the 大会１ diskette after this copy found it:
// on a diskette drive once the diskette was emptied, in diskette folders while this copy
// writes 競技１. The old system reads only the file's fixed name, so the copy asks before
// it replaces or erases it, naming it: No keeps the other's file and stops the copy, its
// one closing box telling the set incomplete; Yes replaces it and the copy finishes.
TEST_F(OldSetTransferTest, AFileAnotherCopyWroteAfterTheDisketteWasFoundIsAskedAboutBeforeItIsReplaced) {
    class OtherCopyAt final : public TransferStatus {
    public:
        OtherCopyAt(QString stage, QString path) : m_stage(std::move(stage)), m_path(std::move(path)) {}
        void stage(const QString& text) override {
            if (text == m_stage) writeBytes(m_path, "the other copy's classes");
        }
        void item(const QString&) override {}
        void progress(int, int) override {}

    private:
        QString m_stage;
        QString m_path;
    };
    const QString incomplete = transferStoppedText() + QStringLiteral("\r\r作成途中のフロッピーは不完全です。大会２から作成し直してください。");
    const struct Case {
        bool folders;        // the target is a folder of diskette folders
        const char* stage;   // when the other copy writes
        const char* file;    // what it writes, under the target
        int answer;
        QStringList closing;  // the boxes after the question (the start of each)
    } cases[] = {
        {false, "大会１フロッピー作成中...", "RIRI/MCLASD.DAT", vbNo, {incomplete}},
        {false, "大会１フロッピー作成中...", "RIRI/MCLASD.DAT", vbYes, {transferDoneText()}},
        {true, "競技１フロッピー作成中...", "大会１/RIRI/MCLASD.DAT", vbNo, {incomplete}},
        {true, "競技１フロッピー作成中...", "大会１/RIRI/MCLASD.DAT", vbYes, {transferDoneText()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.answer == vbYes ? " Yes" : " No"));
        DisketteDrive blank;  // a box of blank diskettes for each case
        std::optional<FakeVolume> fixed;
        if (c.folders) fixed.emplace().add(blank.root(), 500LL * 1000 * 1000 * 1000, VolumeKind::Fixed);
        const QString classes = QDir(blank.root()).filePath(QString::fromUtf8(c.file));
        OtherCopyAt other(QString::fromUtf8(c.stage), classes);
        CopyTarget target(blank.root(), kTitle);
        blank.answer(c.folders ? vbOK : vbYes);  // the folder that is no diskette drive, or the 1.44 MB question
        blank.answer(vbYes);                     // the list of losses
        blank.answer(c.answer);
        EXPECT_EQ(runOldSetCopy(target, false, other, kTitle).done, c.answer == vbYes);
        const QStringList prompts = blank.prompts();
        const qsizetype asked = prompts.indexOf(QStringLiteral("次のファイルは、出力先を選んだ後に他の処理で作成されています。\r") +
                                                QString::fromUtf8(c.file) +
                                                QStringLiteral("\r作成を続けると、これらのファイルは置き換えられます。\r"
                                                               "処理を続けますか？"));
        ASSERT_GE(asked, 0) << prompts.join(u'|').toStdString();
        ASSERT_EQ(prompts.size() - asked - 1, c.closing.size()) << prompts.join(u'|').toStdString();
        for (qsizetype i = 0; i < c.closing.size(); ++i)
            EXPECT_TRUE(c.answer == vbYes ? prompts[asked + 1 + i].startsWith(c.closing[i]) : prompts[asked + 1 + i] == c.closing[i])
                << prompts[asked + 1 + i].toStdString();
        if (c.answer == vbYes) {
            EXPECT_EQ(fileBytes(classes).size() % 256, 0);
            EXPECT_GT(fileBytes(classes).size(), 0);
        } else {
            EXPECT_EQ(fileBytes(classes), QByteArray("the other copy's classes"));
        }
        EXPECT_EQ(QDir(QFileInfo(classes).path()).entryList({QStringLiteral("* (*")}, QDir::Files), QStringList{});
    }
}

// The other terminal of the test below: it copies the meet of MIORA_DB_CHILD_PATH (meet
// 02) into the folder MIORA_OLDSET_COPY_CHILD names, with a program folder of its own,
// agreeing to every question (the folder that is no diskette drive, the list of what the
// set cannot hold), and says "BOX" with each box it showed, then DONE or STOPPED.
constexpr const char* kCopyChild = "MIORA_OLDSET_COPY_CHILD";

class AgreeingOperator final : public MsgBoxService {
public:
    AgreeingOperator() : m_previous(setMsgBoxService(this)) {}
    ~AgreeingOperator() override { setMsgBoxService(m_previous); }
    int show(const MsgBoxRequest& request) override {
        std::printf("BOX %s\n", qPrintable(QString(request.prompt).replace(u'\r', u' ').replace(u'\n', u' ')));
        std::fflush(stdout);
        return request.buttons() == vbYesNo ? vbYes : request.defaultResult();
    }

private:
    MsgBoxService* m_previous;
};

int copyChildMain() {
    const QString target = qEnvironmentVariable(kCopyChild);
    TempProgramFolder program;
    gwsMain = Workspace();
    gsMdbPath = qEnvironmentVariable("MIORA_DB_CHILD_PATH");
    gdbMain = gwsMain.OpenDatabase(gsMdbPath);
    gsTaikaiNo = QStringLiteral("02");
    FakeVolume volume;
    volume.add(target, 500LL * 1000 * 1000 * 1000, VolumeKind::Fixed);
    AgreeingOperator agreeing;
    QuietTransferStatus status;
    bool done = false;
    {
        CopyTarget copyTarget(target, kTitle);
        done = runOldSetCopy(copyTarget, false, status, kTitle).done;
    }
    if (gdbTemp.isOpen()) gdbTemp.Close();
    gdbMain.Close();
    gdbMain = Database();
    gwsMain = Workspace();
    std::printf(done ? "DONE\n" : "STOPPED\n");
    std::fflush(stdout);
    return 0;
}
const bool kCopyChildRegistered = registerChildProcessMain(kCopyChild, copyChildMain);

// Two terminals copy meets 03 and 02 into one folder that is no diskette drive, both
// agreeing to the folder at one instant. While this terminal's list of what the set
// cannot hold is open, the other writes its set whole and says done. This copy then asks
// before it replaces that set, naming its files: No writes nothing (the other's set
// stays byte for byte, and the copy says, in one box, that it stopped having written
// nothing); Yes writes this meet's set over it.
TEST_F(OldSetTransferTest, ASetAnotherTerminalWroteAfterTheFolderWasChosenIsAskedAboutBeforeItIsReplaced) {
    FakeVolume fixed;
    fixed.add(drive.root(), 500LL * 1000 * 1000 * 1000, VolumeKind::Fixed);
    QTemporaryDir otherFolder;
    const QString otherMeet = otherMeetFile(otherFolder);
    const QString heading = QStringLiteral("次のファイルは、出力先を選んだ後に他の処理で作成されています。\r");
    const QString meetFile = QDir(drive.root()).filePath(QStringLiteral("大会１/RIRI/MMEETD.DAT"));
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        QDir(drive.root()).removeRecursively();
        QDir().mkpath(drive.root());
        QMap<QString, QByteArray> otherSet;  // the other's files, by their path under the folder
        QString otherOutput;
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);   // the folder is no diskette drive
        boxes.answer(vbYes);  // the list of what the set cannot hold
        boxes.answer(answer);
        boxes.whileShown([&](const MsgBoxRequest& request) {
            if (!request.prompt.startsWith(QStringLiteral("次のデータは旧システムの形式に入らない"))) return;
            ChildTerminal other(drive.root(), otherMeet, kCopyChild);
            ASSERT_EQ(other.waitFinished(), 0) << other.output().toStdString();
            otherOutput = other.output();
            QDirIterator it(drive.root(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                otherSet[QDir(drive.root()).relativeFilePath(path)] = fileBytes(path);
            }
        });
        const TransferOutcome out = [&] {
            CopyTarget target(drive.root(), kTitle);
            return runOldSetCopy(target, false, status, kTitle);
        }();
        EXPECT_TRUE(otherOutput.contains(QStringLiteral("\nDONE\n"))) << otherOutput.toStdString();
        ASSERT_TRUE(otherSet.contains(QStringLiteral("大会１/RIRI/MMEETD.DAT")));
        ASSERT_GT(otherSet.size(), 15);

        const QStringList asked = boxes.prompts().filter(heading);
        ASSERT_EQ(asked.size(), 1) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(asked[0].startsWith(heading + QStringLiteral("大会２/RIRI/MCOMPD.DAT\r大会２/RIRI/SHIKIF.DAT\r競技１/MR")))
            << asked[0].toStdString();
        EXPECT_TRUE(asked[0].endsWith(QStringLiteral("\rほか %1 件\r作成を続けると、これらのファイルは置き換えられます。"
                                                     "\r処理を続けますか？")
                                          .arg(otherSet.size() - 15)))
            << asked[0].toStdString();
        EXPECT_EQ(out.done, answer == vbYes);
        if (answer == vbNo) {
            // One box ends the job: that it stopped, and that it wrote nothing.
            EXPECT_EQ(boxes.prompts().mid(boxes.prompts().indexOf(asked[0]) + 1).join(u'|').toStdString(),
                      (transferStoppedText() + QStringLiteral("\r\r出力先には何も書き込んでいません。")).toStdString());
            for (auto it = otherSet.begin(); it != otherSet.end(); ++it)
                EXPECT_EQ(fileBytes(QDir(drive.root()).filePath(it.key())), it.value()) << it.key().toStdString();
            QDirIterator now(drive.root(), QDir::Files, QDirIterator::Subdirectories);
            int files = 0;
            for (; now.hasNext(); now.next()) ++files;
            EXPECT_EQ(files, otherSet.size());
        } else {
            EXPECT_TRUE(boxes.prompts().last().startsWith(transferDoneText())) << boxes.prompts().last().toStdString();
            EXPECT_EQ(fileBytes(meetFile).left(60),
                      cp932::encode(QStringLiteral("第５０回　市民水泳大会")).leftJustified(60, ' '));
        }
    }
}

// Two terminals copy meets 03 and 02 into one folder at one instant: this copy has
// checked its first diskette folder and is about to write into it when the other writes
// its set whole. This copy asks before it replaces the other's files, naming them. No
// stops it having written nothing: its one closing box says so, never that a set it
// began is incomplete, and the other's set stays byte for byte.
TEST_F(OldSetTransferTest, TheCopyThatStopsAtOneInstantWithAnotherSaysItWroteNothing) {
    FakeVolume fixed;
    fixed.add(drive.root(), 500LL * 1000 * 1000 * 1000, VolumeKind::Fixed);
    QTemporaryDir otherFolder;
    const QString otherMeet = otherMeetFile(otherFolder);
    class OtherCopyAt final : public TransferStatus {
    public:
        OtherCopyAt(QString target, QString meet) : m_target(std::move(target)), m_meet(std::move(meet)) {}
        void stage(const QString& text) override {
            if (text != QStringLiteral("大会２フロッピー作成中...") || !output.isEmpty()) return;
            ChildTerminal other(m_target, m_meet, "MIORA_OLDSET_COPY_CHILD");
            EXPECT_EQ(other.waitFinished(), 0) << other.output().toStdString();
            output = other.output();
            for (QDirIterator it(m_target, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
                const QString path = it.next();
                set[path] = fileBytes(path);
            }
        }
        void item(const QString&) override {}
        void progress(int, int) override {}
        QString output;
        QMap<QString, QByteArray> set;  // the other's files, by path

    private:
        QString m_target;
        QString m_meet;
    };
    OtherCopyAt other(drive.root(), otherMeet);
    ScriptedMsgBox boxes;
    boxes.answer(vbOK);   // the folder is no diskette drive
    boxes.answer(vbYes);  // the list of what the set cannot hold
    boxes.answer(vbNo);   // the other's files are not replaced
    CopyTarget target(drive.root(), kTitle);
    EXPECT_FALSE(runOldSetCopy(target, false, other, kTitle).done);
    ASSERT_TRUE(other.output.contains(QStringLiteral("\nDONE\n"))) << other.output.toStdString();
    ASSERT_GT(other.set.size(), 15);

    const QStringList prompts = boxes.prompts();
    ASSERT_GE(prompts.size(), 2) << prompts.join(u'|').toStdString();
    EXPECT_TRUE(prompts[prompts.size() - 2].startsWith(
        QStringLiteral("次のファイルは、出力先を選んだ後に他の処理で作成されています。\r大会２/RIRI/MCOMPD.DAT\r大会２/RIRI/SHIKIF.DAT\r")))
        << prompts.join(u'|').toStdString();
    EXPECT_EQ(prompts.last().toStdString(),
              (transferStoppedText() + QStringLiteral("\r\r出力先には何も書き込んでいません。")).toStdString());
    EXPECT_TRUE(prompts.filter(QStringLiteral("不完全")).isEmpty()) << prompts.join(u'|').toStdString();
    for (auto it = other.set.cbegin(); it != other.set.cend(); ++it)
        EXPECT_EQ(fileBytes(it.key()), it.value()) << it.key().toStdString();
    int files = 0;
    for (QDirIterator now(drive.root(), QDir::Files, QDirIterator::Subdirectories); now.hasNext(); now.next()) ++files;
    EXPECT_EQ(files, other.set.size());
}

// The copy asks about a file of the 大会１ diskette that another terminal's copy wrote
// there since the folder was found; while that question is open, the other writes
// another file of the same diskette. Yes replaces only the file the question named: the
// one written while it was open is asked about in turn. No to that keeps it, and the
// copy stops with its set incomplete, in one closing box; Yes replaces it too.
TEST_F(OldSetTransferTest, YesReplacesOnlyTheFilesTheQuestionNamed) {
    const QString heading = QStringLiteral("次のファイルは、出力先を選んだ後に他の処理で作成されています。\r");
    const QString tail = QStringLiteral("\r作成を続けると、これらのファイルは置き換えられます。\r処理を続けますか？");
    for (const int second : {vbNo, vbYes}) {
        SCOPED_TRACE(second == vbYes ? "Yes" : "No");
        DisketteDrive blank;
        FakeVolume fixed;
        fixed.add(blank.root(), 500LL * 1000 * 1000 * 1000, VolumeKind::Fixed);
        const QString classes = QDir(blank.root()).filePath(QStringLiteral("大会１/RIRI/MCLASD.DAT"));
        const QString events = QDir(blank.root()).filePath(QStringLiteral("大会１/RIRI/MEVNTD.DAT"));
        class OtherCopyAt final : public TransferStatus {
        public:
            explicit OtherCopyAt(QString path) : m_path(std::move(path)) {}
            void stage(const QString& text) override {
                if (text == QStringLiteral("競技１フロッピー作成中...")) writeBytes(m_path, QByteArray(256, 'c'));
            }
            void item(const QString&) override {}
            void progress(int, int) override {}

        private:
            QString m_path;
        } other(classes);
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);   // the folder is no diskette drive
        boxes.answer(vbYes);  // the list of what the set cannot hold
        boxes.answer(vbYes);  // MCLASD.DAT is replaced
        boxes.answer(second);
        boxes.whileShown([&](const MsgBoxRequest& request) {
            if (request.prompt == heading + QStringLiteral("大会１/RIRI/MCLASD.DAT") + tail)
                writeBytes(events, QByteArray(256, 'e'));  // the other writes on meanwhile
        });
        CopyTarget target(blank.root(), kTitle);
        EXPECT_EQ(runOldSetCopy(target, false, other, kTitle).done, second == vbYes);
        const QStringList asked = boxes.prompts().filter(heading);
        ASSERT_EQ(asked.size(), 2) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(asked[0], heading + QStringLiteral("大会１/RIRI/MCLASD.DAT") + tail);
        EXPECT_EQ(asked[1], heading + QStringLiteral("大会１/RIRI/MEVNTD.DAT") + tail);
        EXPECT_NE(fileBytes(classes), QByteArray(256, 'c'));  // replaced after the Yes
        if (second == vbYes) {
            EXPECT_NE(fileBytes(events), QByteArray(256, 'e'));
            EXPECT_TRUE(boxes.prompts().last().startsWith(transferDoneText()));
        } else {
            EXPECT_EQ(fileBytes(events), QByteArray(256, 'e'));
            EXPECT_EQ(boxes.prompts().filter(QStringLiteral("作成途中のフロッピーは不完全です。")).size(), 1)
                << boxes.prompts().join(u'|').toStdString();
            EXPECT_EQ(boxes.prompts().last().toStdString(),
                      (transferStoppedText() +
                       QStringLiteral("\r\r作成途中のフロッピーは不完全です。大会２から作成し直してください。"))
                          .toStdString());
        }
    }
}

TEST_F(OldSetTransferTest, RoundTripRestoresTheMeetLevelSettings) {
    const QStringList settingsBefore = tableRows(gdbMain, "大会設定", {"大会名1", "大会名2", "開催地", "始期間", "終期間",
                                                                      "プール", "タッチ板", "使用水路予選", "使用水路タイム決勝",
                                                                      "使用水路決勝", "組内最少人数", "選手使用所属"});
    const QStringList lanesBefore = tableRows(gdbMain, "レーンボックス", {"番号", "レーンボックス", "班組使用水路"});
    ASSERT_TRUE(copy().done);
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = 'ちがう大会', プール = 1"));
    ASSERT_GT(meet.count("選手マスター"), 0);

    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    EXPECT_EQ(drive.disksAsked(), (QStringList{"大会２", "競技１", "大会１", "大会１", "大会２", "競技１"}));
    EXPECT_EQ(tableRows(gdbMain, "大会設定", {"大会名1", "大会名2", "開催地", "始期間", "終期間", "プール", "タッチ板",
                                               "使用水路予選", "使用水路タイム決勝", "使用水路決勝", "組内最少人数",
                                               "選手使用所属"}),
              settingsBefore);
    EXPECT_EQ(tableRows(gdbMain, "レーンボックス", {"番号", "レーンボックス", "班組使用水路"}), lanesBefore);
    const QStringList kinds = tableRows(gdbMain, "新記録名称", {"記録区分番号", "記録名称番号", "記録名称", "カナ"});
    EXPECT_TRUE(kinds.contains(QStringLiteral("0|1|世界|WR"))) << kinds.join(" / ").toStdString();
}

// The meet restored from an old-system set is another meet from then on, whatever meet
// the set was copied from: it carries a new identity.
TEST_F(OldSetTransferTest, TheMeetRestoredFromASetCarriesANewIdentity) {
    const QString before = settleMeetIdentity(gwsMain, gdbMain);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(copy().done);
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    const QString after = storedMeetIdentity(gdbMain);
    EXPECT_FALSE(after.isEmpty());
    EXPECT_NE(after, before);
}

TEST_F(OldSetTransferTest, RoundTripRestoresAffiliationsTeamsAndPoolConditions) {
    meet.insert("所属", {{"所属番号", 1000}, {"所属名", "とても長い名前のスイミングクラブ"}, {"ヨミガナ", "ﾅｶﾞｲ"}});
    meet.insert("チームマスター", {{"チーム番号", 40}, {"チーム名", "高専リレー"}, {"ヨミガナ", "ｺｳｾﾝ"}, {"学校", "高専"}});
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();

    // Names keep their first 16 bytes (a double-byte character cut in two as a blank).
    EXPECT_EQ(tableRows(gdbMain, "所属", {"所属番号", "所属名", "ヨミガナ"}),
              (QStringList{"1|辰巳スイミング  |ﾀﾂﾐ" + QString(12, ' '), "2|港クラブ        |ﾐﾅﾄ" + QString(12, ' '),
                           "1000|とても長い名前の|ﾅｶﾞｲ" + QString(11, ' ')}));
    // The n-th team in number order comes back as team n, without its event and legs.
    const QStringList teams = tableRows(gdbMain, "チームマスター", {"チーム番号", "チーム名", "学校", "第１泳者"});
    ASSERT_EQ(teams.size(), 5);
    EXPECT_EQ(teams[0], QStringLiteral("1|辰巳Ａ%1|    |0").arg(QString(24, ' ')));
    EXPECT_EQ(teams[4], QStringLiteral("5|高専リレー%1|高校|0").arg(QString(20, ' ')));
    // The earliest and the latest reading of the day, in the whole degrees the set holds.
    EXPECT_EQ(tableRows(gdbMain, "プールコンディション", {"日付", "時刻", "天気", "室温", "水温"}),
              (QStringList{"2026/07/20|10:00|晴れ|30|27", "2026/07/20|14:00|晴れ|32|27"}));
}

// A swimmer as the set keeps it: names cut to their widths, numbers by their place.
QString swimmerLine(Database& db, const QString& where, int number) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE ") + where, dbOpenSnapshot, dbReadOnly);
    if (rs.Eof()) return QStringLiteral("(none)");
    const auto text = [&](const char* column, int width) {
        return funLeftB(rs.value(QString::fromUtf8(column)).toString(), width).trimmed();
    };
    QString line = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(number)
                       .arg(rs.value("性別").toInt())
                       .arg(text("氏名", 16), text("カナ", 18), text("所属名称１", 16), text("所属名称１カナ", 15))
                       .arg(rs.value("所属１").toInt());
    const int swimmer = rs.value("選手番号").toInt();
    rs.Close();
    Recordset entries = db.OpenRecordset(
        QStringLiteral("SELECT 種目, 距離, エントリータイム FROM エントリー WHERE 選手番号 = ? ORDER BY rowid"), {swimmer},
        dbOpenSnapshot, dbReadOnly);
    for (; !entries.Eof(); entries.MoveNext()) {
        // The set keeps a time as shown: a mark in place of the hundredths becomes 0.
        QString time = funTimeConv(1, entries.value("エントリータイム").toString().left(8));
        if (funTimeCheck(time) != kTimeValid) time = QStringLiteral("99:99.99");
        line += QStringLiteral(" [%1 %2 %3]").arg(entries.value("種目").toString().trimmed(), entries.value("距離").toString(), time);
    }
    entries.Close();
    return line;
}

TEST_F(OldSetTransferTest, RoundTripRestoresSwimmersAndEntriesByTheirPlace) {
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 所属名称１カナ = 'ﾀﾂﾐ', 日水連コード = '1234567890  ' WHERE 選手番号 = 1"));
    QStringList before;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 選手番号 FROM 選手マスター ORDER BY 選手番号"), dbOpenSnapshot,
                                         dbReadOnly);
    QList<int> numbers;
    for (; !rs.Eof(); rs.MoveNext()) numbers << rs.value("選手番号").toInt();
    rs.Close();
    ASSERT_GT(numbers.size(), 10);
    for (int j = 1; j <= numbers.size(); ++j)
        before << swimmerLine(gdbMain, QStringLiteral("選手番号 = %1").arg(numbers[j - 1]), j);

    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    QStringList after;
    for (int j = 1; j <= numbers.size(); ++j) after << swimmerLine(gdbMain, QStringLiteral("選手番号 = %1").arg(j), j);
    EXPECT_EQ(after, before);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 日水連コード FROM 選手マスター WHERE 選手番号 = 1")).toString(),
              QStringLiteral("1234567890 5"));  // a blank sex digit takes the swimmer's sex
}

TEST_F(OldSetTransferTest, ASwimmerWithoutANumberKeepsItsPlaceAndItsNeighboursTheirReadings) {
    meet.exec(QStringLiteral("DELETE FROM エントリー"));
    meet.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 > 3"));
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 所属名称１カナ = 'ｶﾅ' || 選手番号, 性別 = 2, 日水連コード = '123456789010'"));
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 選手番号 = 0 WHERE 選手番号 = 1"));  // visited, not written
    ASSERT_TRUE(copy().done);
    ASSERT_TRUE(restore().done);
    // Places 2 and 3 come back as swimmers 2 and 3, each with its own reading; the sex
    // is the swimmer's, not the one the federation code's sex digit would give.
    EXPECT_EQ(tableRows(gdbMain, "選手マスター", {"選手番号", "性別", "所属名称１カナ"}),
              (QStringList{"2|2|ｶﾅ2" + QString(13, ' '), "3|2|ｶﾅ3" + QString(13, ' ')}));
}

TEST_F(OldSetTransferTest, RoundTripRestoresClassesProgrammeAndRecordValues) {
    meet.exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = True"));
    meet.exec(QStringLiteral("DELETE FROM クラス"));
    for (int c = 1; c <= 3; ++c) meet.insert("クラス", {{"番号", c}, {"クラス名称", QStringLiteral("クラス%1").arg(c)}});
    meet.exec(QStringLiteral("UPDATE プログラム SET 日付 = '2026/07/21', クラス番号 = 2"));
    const QStringList programme = {"競技番号", "性別", "種目", "距離", "予決", "組", "日付", "クラス番号"};
    const QStringList records = {"記録区分番号", "記録名称番号", "性別", "種目", "距離", "記録"};
    const QString priorityAndClass = QStringLiteral("(記録区分番号 = 0 AND 記録名称番号 <= 6) OR (記録区分番号 BETWEEN 1 AND 10 AND 記録名称番号 = 1)");
    QStringList eventsBefore = tableRows(gdbMain, "プログラム", programme);
    // The format has no 100 m relay: it travels (and was listed before the copy) as 200 m.
    eventsBefore.replaceInStrings(QStringLiteral("|リレー| 100m|"), QStringLiteral("|リレー| 200m|"));
    meet.exec(QStringLiteral("DELETE FROM 新記録 WHERE NOT (") + priorityAndClass + ")");
    QStringList recordsBefore = tableRows(gdbMain, "新記録", records);
    ASSERT_FALSE(eventsBefore.isEmpty());
    ASSERT_FALSE(recordsBefore.isEmpty());

    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    EXPECT_EQ(tableRows(gdbMain, "クラス", {"番号", "クラス名称"}),
              (QStringList{"1|クラス1" + QString(13, ' '), "2|クラス2" + QString(13, ' '), "3|クラス3" + QString(13, ' ')}));
    EXPECT_EQ(tableRows(gdbMain, "プログラム", programme), eventsBefore);
    QStringList recordsAfter = tableRows(gdbMain, "新記録", records);
    recordsBefore.sort();
    recordsAfter.sort();
    EXPECT_EQ(recordsAfter, recordsBefore);
    // New events are numbered above the restored ones.
    EXPECT_GE(meet.scalar(QStringLiteral("SELECT D0150 FROM mt1000")).toInt(),
              meet.scalar(QStringLiteral("SELECT MAX(UID) FROM プログラム")).toInt());
}

TEST_F(OldSetTransferTest, RoundTripRestoresResults) {
    // Laps every 50 m, as the set keeps them for this touch-pad setting.
    meet.exec(QStringLiteral("UPDATE 大会設定 SET タッチ板 = 1, 使用水路予選 = 8, 使用水路タイム決勝 = 8, 使用水路決勝 = 8"));
    meet.exec(QStringLiteral("DELETE FROM 記録マスター WHERE 水路 > 8"));
    // The relay's lanes hold its teams, and their legs.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 選手番号 = (水路 % 4) + 1, 第１泳者 = 水路, 第４泳者 = 水路 + 20, "
                             "失格泳者 = 水路 % 3 WHERE 競技番号 = 105"));
    // Every result with its laps (a lap text without laps reads as blanks either way).
    const auto results = [] {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 競技番号, 組, 水路, 選手番号, 事由入力ステータス, 第１泳者, 第４泳者, 失格泳者, "
                           "ラップ１ || ラップ２ || ラップ３ AS laps FROM 記録マスター ORDER BY 競技番号, 組, 水路"),
            dbOpenSnapshot, dbReadOnly);
        QStringList rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < 8; ++i) fields << rs.Fields(i).Value().toString();
            fields << rs.value("laps").toString().trimmed();
            rows << fields.join('|');
        }
        rs.Close();
        return rows;
    };
    const QStringList before = results();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    EXPECT_EQ(results(), before);
    // The set holds no final time of its own: it is the last lap of the event.
    const QStringList finals = tableRows(gdbMain, "記録マスター", {"競技番号", "ゴール", "棄権電光マーク"});
    EXPECT_EQ(finals.first(), QStringLiteral("101|   56.01 |          "));
}

// A seed time of the set written with the old system's dot ("･") comes back with a blank
// in its place.
TEST_F(OldSetTransferTest, ASeedTimesDotReadsAsABlank) {
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    const QString file = setFile("競技１", resultFileName(101));
    QByteArray bytes = fileBytes(file);
    ASSERT_GE(bytes.size(), 256);
    ASSERT_EQ(bytes[0], '*');  // heat 1, lane 1 holds a result
    bytes.replace(246, 8, QByteArray(" 1:05") + '\xa5' + "10");  // bytes 247-254 of the record
    writeBytes(file, bytes);
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT エントリータイム, 予選タイム FROM 記録マスター WHERE 競技番号 = 101 AND 組 = 1 AND 水路 = 1"),
        dbOpenSnapshot, dbReadOnly);
    ASSERT_FALSE(rs.Eof());
    const QString seeds = rs.Fields(0).Value().toString() + u'|' + rs.Fields(1).Value().toString();
    rs.Close();
    EXPECT_TRUE(seeds.contains(QStringLiteral(" 1:05 10 "))) << seeds.toStdString();
    EXPECT_FALSE(seeds.contains(QChar(0xFF65))) << seeds.toStdString();
}

TEST_F(OldSetTransferTest, WhatTheSetCannotHoldIsListedBeforeAnythingIsWritten) {
    meet.insert("所属", {{"所属番号", 1001}, {"所属名", "千一番クラブ"}});
    meet.insert("チームマスター", {{"チーム番号", 12345}, {"チーム名", "大きな番号"}});
    meet.exec(QStringLiteral("UPDATE プログラム SET 予決 = 'スイムオフ' WHERE 競技番号 = 102"));
    drive.answer(vbYes);  // the 1.44 MB question
    drive.answer(vbNo);   // the list of losses
    EXPECT_FALSE(copy().done);
    const QStringList question = drive.prompts().filter(QStringLiteral("旧システムの形式に入らない"));
    ASSERT_EQ(question.size(), 1);
    EXPECT_TRUE(question[0].contains(QStringLiteral("所属 1001 千一番クラブ")));
    EXPECT_TRUE(question[0].contains(QStringLiteral("チーム 12345 大きな番号")));
    EXPECT_TRUE(question[0].contains(QStringLiteral("競技 101 1組 8水路の記録"))) << question[0].toStdString();  // 7 lanes
    EXPECT_TRUE(question[0].contains(QStringLiteral("競技 102 スイムオフの記録")));
    EXPECT_TRUE(drive.disksAsked().isEmpty());
}

// One loss of the old format: the meet is changed by `statements`, then the question
// before writing must (or, with `listed` false, must not) hold `line`.
struct LossCase {
    const char* name;
    std::vector<const char*> statements;
    const char* line;
    bool listed = true;
};

class OldSetLossTest : public OldSetTransferTest, public ::testing::WithParamInterface<LossCase> {
protected:
    void SetUp() override {
        OldSetTransferTest::SetUp();
        // Every birth date kept inside its federation code (bytes 6-11, yymmdd), no humidity:
        // the fixture itself loses neither.
        meet.exec(QStringLiteral("UPDATE 選手マスター SET 日水連コード = '13000' || substr(生年月日, 3, 2) || "
                                 "substr(生年月日, 6, 2) || substr(生年月日, 9, 2) || '0'"));
        meet.exec(QStringLiteral("UPDATE プールコンディション SET 湿度 = 0"));
    }
};

TEST_P(OldSetLossTest, IsListedBeforeAnythingIsWritten) {
    const LossCase& c = GetParam();
    for (const char* sql : c.statements) meet.exec(QString::fromUtf8(sql));
    drive.answer(vbYes);  // the 1.44 MB question
    drive.answer(vbNo);   // the list of losses, when there is one
    const TransferOutcome out = copy();
    const QStringList question = drive.prompts().filter(QStringLiteral("旧システムの形式に入らない"));
    const QString line = QString::fromUtf8(c.line);
    if (c.listed) {
        EXPECT_FALSE(out.done);
        ASSERT_EQ(question.size(), 1) << drive.prompts().join("|").toStdString();
        EXPECT_TRUE(question[0].split(u'\r').contains(line)) << question[0].toStdString();
        EXPECT_TRUE(drive.disksAsked().isEmpty());
    } else {
        for (const QString& q : question) EXPECT_FALSE(q.contains(line)) << q.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    OldSetTransfer, OldSetLossTest,
    ::testing::Values(
        LossCase{"BirthDateKept", {}, "の生年月日", false},
        // A birth date stored in another form is the date its code keeps.
        LossCase{"BirthDateOfEightDigitsKept",
                 {"UPDATE 選手マスター SET 生年月日 = REPLACE(生年月日, '/', '') WHERE 選手番号 IN (2, 3)"}, "の生年月日",
                 false},
        LossCase{"BirthDateWithADashKept",
                 {"UPDATE 選手マスター SET 生年月日 = REPLACE(生年月日, '/', '-') WHERE 選手番号 = 4"}, "の生年月日", false},
        LossCase{"BirthDateNotInTheCode",
                 {"UPDATE 選手マスター SET 生年月日 = '2009/12/31' WHERE 選手番号 = 3"},
                 "選手 3 選手　3郎 の生年月日"},
        LossCase{"BirthDatesWithoutCodes",
                 {"UPDATE 選手マスター SET 日水連コード = '' WHERE 選手番号 IN (2, 4, 5)"},
                 "選手 2 選手　2郎 ほか 2 人 の生年月日"},
        LossCase{"SchoolKosen", {"UPDATE 選手マスター SET 学校 = '高専' WHERE 選手番号 = 2"},
                 "選手 2 選手　2郎 の学校 高専→高校"},
        LossCase{"SchoolIppan", {"UPDATE 選手マスター SET 学校 = '一般' WHERE 選手番号 IN (1, 2)"},
                 "選手 1 選手　1郎 ほか 1 人 の学校 一般→なし"},
        LossCase{"SwimmerDaigakuKept", {"UPDATE 選手マスター SET 学校 = '大学' WHERE 選手番号 = 2"}, "の学校 大学", false},
        LossCase{"GakudouIsShougaku", {"UPDATE 選手マスター SET 学校 = '学童' WHERE 選手番号 = 2"}, "の学校 学童", false},
        LossCase{"TeamDaigaku", {"UPDATE チームマスター SET 学校 = '大学' WHERE チーム番号 = 1"}, "チーム 1 辰巳Ａ の学校 大学→なし"},
        LossCase{"TeamKosen", {"UPDATE チームマスター SET 学校 = '高専' WHERE チーム番号 = 2"}, "チーム 2 辰巳Ｂ の学校 高専→高校"},
        LossCase{"RelayOf30Laps",
                 {"UPDATE 大会設定 SET タッチ板 = 1",
                  "UPDATE プログラム SET 種目 = 'リレー', 距離 = '1500m' WHERE 競技番号 = 101"},
                 "競技 101 リレーの17周目以降のラップ"},
        LossCase{"RelayOf16Laps",
                 {"UPDATE 大会設定 SET タッチ板 = 3",
                  "UPDATE プログラム SET 種目 = 'リレー', 距離 = ' 800m' WHERE 競技番号 = 101"},
                 "周目以降のラップ", false},
        LossCase{"FinalTimeOf25m", {"UPDATE プログラム SET 距離 = '  25m' WHERE 競技番号 = 102"},
                 "競技 102 25mのゴールタイム"},
        LossCase{"FinalTimeOf50mOn100mLaps", {"UPDATE プログラム SET 距離 = '  50m' WHERE 競技番号 = 101"},
                 "競技 101 50mのゴールタイム"},
        LossCase{"FinalTimeOf50mOn50mLaps",
                 {"UPDATE 大会設定 SET タッチ板 = 1", "UPDATE プログラム SET 距離 = '  50m' WHERE 競技番号 = 101"},
                 "競技 101 50mのゴールタイム", false},
        LossCase{"Humidity", {"UPDATE プールコンディション SET 湿度 = 55 WHERE lUID = 20"},
                 "プールコンディション 2026/07/20 の湿度"},
        LossCase{"PoolReadingBetweenTheFirstAndTheLast", {}, "プールコンディション 2026/07/20 12:00 の測定"},
        LossCase{"PoolReadingsBetween",
                 {"INSERT INTO プールコンディション (lUID, 日付, 時刻, 天気, 室温, 水温) VALUES "
                  "(21, '2026/07/20', '13:00', '晴れ', 30, 27), (40, '2026/07/21', '09:00', '雨', 28, 26)"},
                 "プールコンディション 2026/07/20 12:00,13:00 の測定"},
        LossCase{"TwoPoolReadingsADay", {"DELETE FROM プールコンディション WHERE lUID = 20"}, "の測定", false},
        LossCase{"ClassSlot10",
                 {"UPDATE 大会設定 SET クラス分け = True",
                  "INSERT INTO クラス (番号, クラス名称) VALUES (4, '40歳以下'), (5, '50歳以下'), (6, '60歳以下'), "
                  "(7, '70歳以下'), (8, '80歳以下'), (9, '90歳以下'), (12, '百歳以下')"},
                 "クラス 12 百歳以下 (10番目のクラスはクラスなしと区別されません)"},
        LossCase{"NineClasses",
                 {"UPDATE 大会設定 SET クラス分け = True",
                  "INSERT INTO クラス (番号, クラス名称) VALUES (4, '40歳以下'), (5, '50歳以下'), (6, '60歳以下'), "
                  "(7, '70歳以下'), (8, '80歳以下'), (9, '90歳以下')"},
                 "10番目のクラス", false}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

// A time of the set's form from hundredths: " 1:02.35", "   56.01".
QString setTime(int hundredths) {
    const int m = hundredths / 6000, s = hundredths % 6000 / 100, c = hundredths % 100;
    return m > 0 ? QStringLiteral("%1:%2.%3").arg(m, 2).arg(s, 2, 10, QLatin1Char('0')).arg(c, 2, 10, QLatin1Char('0'))
                 : QStringLiteral("   %1.%2").arg(s, 2).arg(c, 2, 10, QLatin1Char('0'));
}

// The final time of a result with every touch-pad setting: the meet's laps taken every
// 25 m (or 50 m, 100 m, as the pads give them) up to the distance, the last one being the
// final time. The set carries the final time as its last lap slot: it comes back as it
// was, or the question before writing names it.
struct FinalTimeCase {
    const char* name;
    int touchPad;
    int pool;
    const char* distance;
    const char* listed = nullptr;  // the line naming the loss, when the set cannot carry it
};

class OldSetFinalTimeTest : public OldSetTransferTest, public ::testing::WithParamInterface<FinalTimeCase> {};

TEST_P(OldSetFinalTimeTest, ComesBackOrIsListed) {
    const FinalTimeCase& c = GetParam();
    const int lapMetres = c.touchPad == 2 ? 100 : c.touchPad == 3 ? 25 : 50;
    const int metres = QString::fromUtf8(c.distance).trimmed().chopped(1).toInt();
    meet.exec(QStringLiteral("UPDATE 大会設定 SET タッチ板 = ?, プール = ?, 使用水路予選 = 8, 使用水路タイム決勝 = 8, 使用水路決勝 = 8"),
              {c.touchPad, c.pool});
    meet.exec(QStringLiteral("DELETE FROM 記録マスター WHERE 水路 > 8"));
    meet.exec(QStringLiteral("UPDATE プログラム SET 種目 = '自由形', 距離 = ? WHERE 競技番号 = 101"), {QString::fromUtf8(c.distance)});
    for (int lane = 1; lane <= 8; ++lane) {
        QString laps;
        QString last;
        for (int slot = 1; slot <= 60; ++slot) {
            const bool lap = (25 * slot) % lapMetres == 0 && 25 * slot <= metres;
            const QString time = setTime(1400 * slot + 7 * lane);
            laps += lap ? time + ' ' : QString(9, ' ');
            if (lap) last = time;
        }
        meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = ?, 事由入力ステータス = 0, ラップ１ = ?, ラップ２ = ?, ラップ３ = ? "
                                 "WHERE 競技番号 = 101 AND 水路 = ?"),
                  {last.isEmpty() ? QStringLiteral("99:99.99 ") : last + ' ', laps.left(180), laps.mid(180, 180),
                   laps.mid(360, 180), lane});
    }
    const QStringList before = tableRows(gdbMain, "記録マスター", {"競技番号", "組", "水路", "ゴール"}).filter(QRegularExpression("^101\\|"));
    ASSERT_GE(before.size(), 8);
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    const QStringList question = drive.prompts().filter(QStringLiteral("旧システムの形式に入らない"));
    if (c.listed) {
        ASSERT_EQ(question.size(), 1);
        EXPECT_TRUE(question[0].split(u'\r').contains(QString::fromUtf8(c.listed))) << question[0].toStdString();
        return;
    }
    for (const QString& q : question) EXPECT_FALSE(q.contains(QStringLiteral("競技 101 "))) << q.toStdString();
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    EXPECT_EQ(tableRows(gdbMain, "記録マスター", {"競技番号", "組", "水路", "ゴール"}).filter(QRegularExpression("^101\\|")), before);
}

INSTANTIATE_TEST_SUITE_P(
    OldSetTransfer, OldSetFinalTimeTest,
    ::testing::Values(FinalTimeCase{"BothEnds50mPool100m", 1, 1, " 100m"},
                      FinalTimeCase{"OneEnd50mPool200m", 2, 1, " 200m"},
                      FinalTimeCase{"OneEnd50mPool50m", 2, 1, "  50m", "競技 101 50mのゴールタイム"},
                      FinalTimeCase{"BothEnds25mPool100m", 3, 3, " 100m"},
                      FinalTimeCase{"BothEnds25mPool50m", 3, 4, "  50m"},
                      FinalTimeCase{"BothEnds25mPool1500m", 3, 3, "1500m"},
                      FinalTimeCase{"BothEnds25mPool25m", 3, 3, "  25m", "競技 101 25mのゴールタイム"},
                      FinalTimeCase{"OneEnd25mPool100m", 4, 3, " 100m"},
                      FinalTimeCase{"OneEnd25mPool25m", 4, 4, "  25m", "競技 101 25mのゴールタイム"}),
    [](const ::testing::TestParamInfo<FinalTimeCase>& info) { return std::string(info.param.name); });

// Results typed by hand: a final time without the laps the set would carry it in.
TEST_F(OldSetTransferTest, AFinalTimeWithoutItsLapIsListed) {
    meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = '   58.31 ', ラップ１ = NULL, ラップ２ = NULL, ラップ３ = NULL "
                             "WHERE 競技番号 = 102 AND 水路 <= 6"));
    meet.exec(QStringLiteral("UPDATE 記録マスター SET ゴール = '99:99.99 ', ラップ１ = NULL, ラップ２ = NULL, ラップ３ = NULL "
                             "WHERE 競技番号 = 102 AND 水路 > 6"));
    const int timed = tableRows(gdbMain, "記録マスター", {"競技番号", "水路"}).filter(QRegularExpression("^102\\|[1-6]$")).size();
    ASSERT_GT(timed, 0);
    drive.answer(vbYes);  // the 1.44 MB question
    drive.answer(vbNo);   // the list of losses
    EXPECT_FALSE(copy().done);
    const QStringList question = drive.prompts().filter(QStringLiteral("旧システムの形式に入らない"));
    ASSERT_EQ(question.size(), 1);
    EXPECT_TRUE(question[0].split(u'\r').contains(QStringLiteral("競技 102 ラップにないゴールタイム %1 件").arg(timed)))
        << question[0].toStdString();
}

TEST_F(OldSetTransferTest, Ver2SetsTakeTheirKanaFromTheNames) {
    ASSERT_TRUE(copy(true).done);
    EXPECT_FALSE(QFile::exists(setFile("大会１", "RIRI/MCOMPT.DAT")));
    meet.exec(QStringLiteral("UPDATE 新記録名称 SET カナ = '' WHERE 記録区分番号 = 0"));
    ASSERT_TRUE(restore().done);
    const QStringList kinds = tableRows(gdbMain, "新記録名称", {"記録区分番号", "記録名称番号", "記録名称", "カナ"});
    EXPECT_TRUE(kinds.contains(QStringLiteral("0|2|日本|NR"))) << kinds.join(" / ").toStdString();
}

// A folder that is no diskette drive takes the whole set, a folder for each diskette;
// one that is not removable only after the operator agreed, as every writer asks.
TEST_F(OldSetTransferTest, AFolderThatIsNoDisketteDriveTakesTheSetInDisketteFolders) {
    const QString warning = QStringLiteral("出力先がフロッピードライブではありません。\r\nよろしいですか？");
    struct Case {
        VolumeKind kind;
        qint64 size;
        int answer;  // to the warning, when there is one
        bool warned;
        bool written;
    } cases[] = {
        {VolumeKind::Fixed, FakeVolume::kDisketteBytes, vbCancel, true, false},
        {VolumeKind::Fixed, 500LL * 1000 * 1000 * 1000, vbOK, true, true},
        {VolumeKind::Remote, 2LL * 1000 * 1000 * 1000, vbOK, true, true},
        {VolumeKind::Removable, 64LL * 1024 * 1024, vbOK, false, true},  // a USB stick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        QDir(drive.root()).removeRecursively();
        QDir().mkpath(drive.root());
        FakeVolume other;  // answers before the drive's own volume
        other.add(drive.root(), c.size, c.kind);
        if (c.warned) drive.answer(c.answer);
        const int shown = int(drive.prompts().size());
        const QStringList before = meetTables();
        EXPECT_EQ(copy().done, c.written);
        const QStringList prompts = drive.prompts().mid(shown);
        EXPECT_EQ(prompts.contains(warning), c.warned) << prompts.join("|").toStdString();
        EXPECT_TRUE(drive.disksAsked().isEmpty());  // nothing to change between diskettes
        EXPECT_EQ(meetTables(), before);
        const QDir root(drive.root());
        if (!c.written) {
            EXPECT_EQ(prompts.last(), QStringLiteral("処理を中止しました。"));
            EXPECT_TRUE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
            continue;
        }
        EXPECT_TRUE(prompts.last().startsWith(QStringLiteral("処理を完了しました。"))) << prompts.last().toStdString();
        EXPECT_TRUE(prompts.last().contains(QDir::toNativeSeparators(drive.root())));
        EXPECT_EQ(root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{"大会１", "大会２", "競技１"}));
        EXPECT_EQ(fileBytes(root.filePath("大会２/RIRI/SHIKIF.DAT")), taikaiIdRecord(2).bytes());
        EXPECT_EQ(fileBytes(root.filePath("競技１/SHIKIF.DAT")), kyougiIdRecord(1, false).bytes());
        EXPECT_EQ(fileBytes(root.filePath("大会１/RIRI/MMEETD.DAT")).size(), 512);
        EXPECT_EQ(fileBytes(root.filePath("大会２/RIRI/MCOMPD.DAT")).size(), 4000 * 256);
    }
}

// A set in diskette folders comes back without a diskette asked for; a folder run again
// replaces the set's own files and leaves the others.
TEST_F(OldSetTransferTest, ASetInDisketteFoldersRoundTrips) {
    FakeVolume other;
    other.add(drive.root(), 500LL * 1000 * 1000 * 1000, VolumeKind::Fixed);
    const int swimmers = meet.count("選手マスター");
    ASSERT_GT(swimmers, 0);
    writeBytes(QDir(drive.root()).filePath("競技１/readme.txt"), "keep me");
    writeBytes(QDir(drive.root()).filePath("競技１/MR599D.DAT"), QByteArray(256, 'x'));  // of an earlier set
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    EXPECT_EQ(fileBytes(QDir(drive.root()).filePath("競技１/readme.txt")), "keep me");
    EXPECT_FALSE(QFile::exists(QDir(drive.root()).filePath("競技１/MR599D.DAT")));
    meet.exec(QStringLiteral("DELETE FROM 選手マスター"));
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    EXPECT_TRUE(drive.disksAsked().isEmpty());
    EXPECT_EQ(meet.count("選手マスター"), swimmers);

    // A diskette folder missing: named, and the meet stays.
    QDir(QDir(drive.root()).filePath("大会２")).removeRecursively();
    const QStringList kept = meetTables();
    EXPECT_FALSE(restore().done);
    EXPECT_TRUE(drive.prompts().contains(
        QStringLiteral("%1 に大会２のフォルダがありません。").arg(QDir::toNativeSeparators(drive.root()))))
        << drive.prompts().join("|").toStdString();
    EXPECT_EQ(meetTables(), kept);
}

// A set in diskette folders with a damaged file is refused naming the folder the file
// was looked for in, not a diskette the operator never had.
TEST_F(OldSetTransferTest, ADamagedFileOfASetInFoldersIsNamedWithItsFolder) {
    FakeVolume other;
    other.add(drive.root(), 500LL * 1000 * 1000 * 1000, VolumeKind::Fixed);
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    const QDir root(drive.root());
    const QString swimmers = root.filePath("大会２/RIRI/MCOMPD.DAT"), results = root.filePath("競技１/MR101D.DAT");
    const QByteArray swimmersWhole = fileBytes(swimmers);
    const QString folder2 = QDir::toNativeSeparators(root.filePath("大会２/RIRI"));
    const QString folder1 = QDir::toNativeSeparators(root.filePath("競技１"));
    struct Case {
        const char* name;
        std::function<void()> damage;
        QString message;
    } cases[] = {
        {"swimmers cut inside a record", [&] { writeBytes(swimmers, swimmersWhole.left(5 * 256 + 100)); },
         QStringLiteral("フォルダ %1 のMCOMPD.DATは途中で切れています（1380バイト、6件目のレコードが不完全です）。").arg(folder2)},
        {"results missing", [&] { QFile::remove(results); },
         QStringLiteral("フォルダ %1 にMR101D.DATがありません。").arg(folder1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(copy().done);
        const QStringList before = meetTables();
        c.damage();
        const int shown = int(drive.prompts().size());
        EXPECT_FALSE(restore().done);
        const QStringList prompts = drive.prompts().mid(shown);
        EXPECT_EQ(prompts.filter(c.message).size(), 1) << prompts.join("|").toStdString();
        EXPECT_EQ(prompts.last(), QStringLiteral("処理を中止しました。"));
        EXPECT_EQ(meetTables(), before);
    }
}

TEST_F(OldSetTransferTest, CopyKeepsUnrelatedFilesAndWipesOnlyAnEarlierSet) {
    writeBytes(setFile("大会２", "letter.txt"), "not a set");
    EXPECT_FALSE(copy().done);
    EXPECT_TRUE(drive.prompts().contains(QStringLiteral("フロッピーが違います。初期化直後のＦＤＤを挿入してください。")));
    EXPECT_EQ(fileBytes(setFile("大会２", "letter.txt")), "not a set");

    // A diskette of an earlier set is reused: its set files go, nothing else does.
    QFile::remove(setFile("大会２", "letter.txt"));
    ASSERT_TRUE(copy().done);
    writeBytes(setFile("大会１", "RIRI/notes.txt"), "keep me");
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    EXPECT_TRUE(QFile::exists(setFile("大会１", "RIRI/notes.txt")));
    EXPECT_EQ(fileBytes(setFile("大会１", "RIRI/MMEETD.DAT")).size(), 512);
}

// Each diskette is whole on the medium before the next one is asked for: a copy stopped
// at a prompt leaves every file of the diskette before it under its name, and nothing
// else (no file of the set half written, no temporary file). One box ends the job: that
// it stopped, and that the set it began is incomplete.
TEST_F(OldSetTransferTest, EveryDisketteIsWholeBeforeTheNextIsAskedFor) {
    ASSERT_TRUE(copy().done);
    QMap<QString, QStringList> whole;  // diskette -> its files after a finished copy
    for (const QString& disk : {QStringLiteral("大会２"), QStringLiteral("競技１"), QStringLiteral("大会１")}) {
        const QString folder = disk == QStringLiteral("競技１") ? drive.diskFolder(disk) : setFile(disk, "RIRI");
        whole[disk] = QDir(folder).entryList(QDir::Files);
        EXPECT_FALSE(whole[disk].isEmpty()) << disk.toStdString();
    }
    EXPECT_TRUE(whole["大会２"].contains("MCOMPD.DAT"));
    EXPECT_TRUE(whole["競技１"].contains("MR101D.DAT"));
    EXPECT_TRUE(whole["大会１"].contains("MMEETD.DAT"));

    // (A refused diskette stays refused: the later prompt first.)
    for (const auto& [stopAt, before] : {std::pair{QStringLiteral("大会１"), QStringLiteral("競技１")},
                                         std::pair{QStringLiteral("競技１"), QStringLiteral("大会２")}}) {
        SCOPED_TRACE(stopAt.toStdString());
        drive.refuse(stopAt);
        EXPECT_FALSE(copy().done);
        const QStringList prompts = drive.prompts();
        const qsizetype cancelled = prompts.lastIndexOf(QStringLiteral("［") + stopAt + QStringLiteral("］フロッピーを作成します。"));
        ASSERT_GE(cancelled, 0) << prompts.join(u'|').toStdString();
        EXPECT_EQ(prompts.mid(cancelled + 1).join(u'|').toStdString(),
                  (transferStoppedText() + QStringLiteral("\r\r作成途中のフロッピーは不完全です。大会２から作成し直してください。"))
                      .toStdString());
        // The diskette before the refused one is still in the drive.
        const QString folder = before == QStringLiteral("競技１") ? drive.root() : QDir(drive.root()).filePath("RIRI");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), whole[before]);
        for (const QString& name : whole[before])
            EXPECT_EQ(fileBytes(QDir(folder).filePath(name)).size() % 256, 0) << name.toStdString();
        EXPECT_EQ(fileBytes(QDir(folder).filePath("SHIKIF.DAT")).size(), 256);
    }
}

TEST_F(OldSetTransferTest, BadDatesRefuseTheCopyBeforeAnythingIsWritten) {
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '7月20日'"));
    EXPECT_FALSE(copy().done);
    EXPECT_TRUE(drive.disksAsked().isEmpty());
    EXPECT_FALSE(drive.prompts().filter(QStringLiteral("7月20日")).isEmpty());
    EXPECT_TRUE(QDir(drive.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The screens keep a date as it was typed: "2026/7/20" is the day "2026/07/20" is.
TEST_F(OldSetTransferTest, DatesStoredInTheirShortFormTravelAsTheSameDays) {
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2026/7/20', 終期間 = '2026/7/21'"));
    meet.exec(QStringLiteral("UPDATE プログラム SET 日付 = '2026/7/21'"));
    meet.exec(QStringLiteral("UPDATE プールコンディション SET 日付 = '2026/7/20' WHERE 日付 = '2026/07/20'"));
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    const QByteArray meetFile = fileBytes(setFile("大会１", "RIRI/MMEETD.DAT"));
    ASSERT_EQ(meetFile.size(), 512);
    EXPECT_EQ(meetFile.mid(180, 12), QByteArray::fromHex("ea0707001400ea0707001500"));

    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    ASSERT_GT(meet.count("プログラム"), 0);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 日付 <> '2026/07/21'")).toInt(), 0);
    EXPECT_EQ(tableRows(gdbMain, "プールコンディション", {"日付", "時刻"}),
              (QStringList{"2026/07/20|10:00", "2026/07/20|14:00"}));
}

// The readings of one day stored in several forms (as the pool conditions screen kept a
// day typed, or the eight digits a date box reads) are that one day's readings: the set
// keeps its earliest and its latest, as for a day stored in one form.
TEST_F(OldSetTransferTest, PoolReadingsOfOneDayStoredInSeveralFormsAreOneDay) {
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '20260720', 終期間 = '2026/7/21'"));
    meet.exec(QStringLiteral("UPDATE プールコンディション SET 日付 = '2026/7/20' WHERE lUID = 10"));
    meet.exec(QStringLiteral("UPDATE プールコンディション SET 日付 = '20260720' WHERE lUID = 30"));
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    EXPECT_EQ(tableRows(gdbMain, "プールコンディション", {"日付", "時刻"}),
              (QStringList{"2026/07/20|10:00", "2026/07/20|14:00"}));
}

TEST_F(OldSetTransferTest, ACancelledOrRefusedRestoreLeavesTheMeetAsItWas) {
    ASSERT_TRUE(copy().done);
    const QStringList before = meetTables();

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
    EXPECT_FALSE(drive.prompts().filter(QStringLiteral("よろしいですか？")).isEmpty());
}

TEST_F(OldSetTransferTest, AWrongDisketteIsRefused) {
    ASSERT_TRUE(copy().done);
    const QStringList before = meetTables();
    // The 大会２ diskette's identification in place of 大会１'s.
    QFile::remove(setFile("大会１", "RIRI/SHIKIF.DAT"));
    QFile::copy(setFile("大会２", "RIRI/SHIKIF.DAT"), setFile("大会１", "RIRI/SHIKIF.DAT"));
    EXPECT_FALSE(restore().done);
    EXPECT_TRUE(drive.prompts().contains(QStringLiteral("フロッピーが違います。正しいＦＤＤを挿入してください。")));
    EXPECT_EQ(meetTables(), before);
}

// The index of the last record of the bytes that holds anything but blanks (0: none).
int lastFilledRecord(const QByteArray& bytes) {
    int last = 0;
    for (int r = 1; r * 256 <= bytes.size(); ++r)
        if (bytes.mid((r - 1) * 256, 256) != QByteArray(256, ' ')) last = r;
    return last;
}

// Every file of a set, damaged in every way a failing diskette damages it: gone, cut
// short at a record boundary before the last record holding data, cut inside a record.
// Each is refused before the meet is touched, naming the diskette and the file; a
// diskette whose identification is damaged is refused as the wrong diskette (a 競技
// diskette then, when the operator goes on, is named with its events in the closing
// message). Only the swimmer list may be missing: that is the Ver2.0 variant.
TEST_F(OldSetTransferTest, EveryDamagedFileOfTheSetIsRefusedBeforeTheMeetChanges) {
    ASSERT_TRUE(copy().done);
    struct SetFile {
        QString disk, folder, name;
    };
    std::vector<SetFile> files;
    for (const QString& disk : {QStringLiteral("大会２"), QStringLiteral("競技１"), QStringLiteral("大会１")}) {
        const QString folder = disk == QStringLiteral("競技１") ? QString() : QStringLiteral("RIRI");
        for (const QString& name : QDir(QDir(drive.diskFolder(disk)).filePath(folder)).entryList(QDir::Files))
            files.push_back({disk, folder, name});
    }
    ASSERT_GE(files.size(), 40u);
    ASSERT_TRUE(restore().done);  // the meet as the whole set gives it
    const QStringList before = meetTables();
    enum Damage { kMissing, kShort, kCutInside };
    for (const SetFile& f : files) {
        for (Damage damage : {kMissing, kShort, kCutInside}) {
            SCOPED_TRACE((f.disk + "/" + f.name + " " + QString::number(damage)).toStdString());
            const QString path = QDir(QDir(drive.diskFolder(f.disk)).filePath(f.folder)).filePath(f.name);
            const QByteArray whole = fileBytes(path);
            ASSERT_FALSE(whole.isEmpty());
            if (damage == kMissing) QFile::remove(path);
            else if (damage == kShort) writeBytes(path, whole.left(256 * qMax(0, lastFilledRecord(whole) - 1)));
            else writeBytes(path, whole.left(whole.size() - 100));
            const int shown = int(drive.prompts().size());
            const TransferOutcome out = restore();
            const QStringList prompts = drive.prompts().mid(shown);
            const QString all = prompts.join(u'|');
            // The file is back in the diskette it came from, whichever is in the drive now.
            writeBytes(QDir(QDir(drive.diskFolder(f.disk)).filePath(f.folder)).filePath(f.name), whole);

            if (f.name == QStringLiteral("MCOMPT.DAT") && damage == kMissing) {
                EXPECT_TRUE(out.done) << all.toStdString();  // a Ver2.0 set
                ASSERT_TRUE(restore().done);
                ASSERT_EQ(meetTables(), before);
                continue;
            }
            if (f.name == QStringLiteral("SHIKIF.DAT") && f.disk == QStringLiteral("競技１")) {
                EXPECT_TRUE(prompts.contains(QStringLiteral("取り込みを継続しますか？"))) << all.toStdString();
                EXPECT_TRUE(out.done);
                EXPECT_TRUE(prompts.last().contains(
                    QStringLiteral("競技１フロッピーから後を読み込まなかったため、競技 101, 102, 103, 104, 105, 106 の記録は"
                                   "復元しませんでした。")))
                    << all.toStdString();
                ASSERT_TRUE(restore().done);
                ASSERT_EQ(meetTables(), before);
                continue;
            }
            EXPECT_FALSE(out.done) << all.toStdString();
            EXPECT_EQ(prompts.last(), QStringLiteral("処理を中止しました。"));
            if (f.name == QStringLiteral("SHIKIF.DAT")) {
                EXPECT_TRUE(prompts.contains(QStringLiteral("フロッピーが違います。正しいＦＤＤを挿入してください。")))
                    << all.toStdString();
            } else {
                const QStringList named = prompts.filter(f.disk + QStringLiteral("フロッピー")).filter(f.name);
                ASSERT_EQ(named.size(), 1) << all.toStdString();
                EXPECT_TRUE(named[0].contains(QStringLiteral("復元できません。大会のデータは変更していません。")));
            }
            EXPECT_FALSE(all.contains(QStringLiteral("よろしいですか？")));  // never as far as the emptying
            EXPECT_EQ(meetTables(), before);
        }
    }
}

// Counts of the set that disagree with its files: the heats of an event beyond its
// result file, a swimmer count that no set has, more teams than the team file holds.
TEST_F(OldSetTransferTest, CountsThatDisagreeWithTheFilesAreRefused) {
    ASSERT_TRUE(copy().done);
    const QStringList before = meetTables();
    // (The diskettes move between the drive and the box: their files are looked up each time.)
    const QString events = QStringLiteral("RIRI/MEVNTD.DAT"), id = QStringLiteral("RIRI/SHIKIF.DAT");
    const QByteArray eventsWhole = fileBytes(setFile("大会１", events)), idWhole = fileBytes(setFile("大会１", id));
    struct Case {
        const char* name;
        QString file;
        qsizetype at;
        QByteArray bytes;
        QString message;
    } cases[] = {
        // Event 101 is slot 1 of record 11; its heats at bytes 8-9 of the slot.
        {"Heats", events, 10 * 256 + 7, " 3", QStringLiteral("競技１フロッピーのMR101D.DATは21件のはずが14件しかありません。")},
        {"SwimmerCount", id, 2, QByteArray::fromHex("fbff"), QStringLiteral("大会１フロッピーのSHIKIF.DATの選手数（-5）")},
        {"TeamCount", id, 4, QByteArray::fromHex("9001"), QStringLiteral("大会１フロッピーのMTEAMD.DATは400件のはずが300件")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray damaged = fileBytes(setFile("大会１", c.file));
        damaged.replace(c.at, c.bytes.size(), c.bytes);
        writeBytes(setFile("大会１", c.file), damaged);
        const int shown = int(drive.prompts().size());
        EXPECT_FALSE(restore().done);
        const QStringList prompts = drive.prompts().mid(shown);
        EXPECT_EQ(prompts.filter(c.message).size(), 1) << prompts.join("|").toStdString();
        EXPECT_EQ(meetTables(), before);
        writeBytes(setFile("大会１", events), eventsWhole);
        writeBytes(setFile("大会１", id), idWhole);
    }
}

// Results on a 競技 diskette named by the programme but never written: asked for, and
// when the operator goes on without it, its events are named in the closing message.
TEST_F(OldSetTransferTest, ADisketteLeftOutIsNamedWithItsEvents) {
    ASSERT_TRUE(copy().done);
    // Event 106 (record 11, slot 6) said to lie on 競技２, which the set lacks.
    QByteArray events = fileBytes(setFile("大会１", "RIRI/MEVNTD.DAT"));
    events[10 * 256 + 5 * 25 + 13] = 2;
    writeBytes(setFile("大会１", "RIRI/MEVNTD.DAT"), events);
    drive.refuse(QStringLiteral("競技２"));
    const TransferOutcome out = restore();
    ASSERT_TRUE(out.done) << drive.prompts().join("|").toStdString();
    EXPECT_TRUE(drive.prompts().contains(QStringLiteral("取り込みを継続しますか？")));
    EXPECT_TRUE(drive.prompts().last().contains(
        QStringLiteral("競技２フロッピーから後を読み込まなかったため、競技 106 の記録は復元しませんでした。")))
        << drive.prompts().last().toStdString();
    EXPECT_GT(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = 105")).toInt(), 0);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = 106")).toInt(), 0);
}

// A federation code whose birth-date bytes are no digits gives no birth date, and the
// swimmer is named; bytes that are a date give it.
TEST_F(OldSetTransferTest, ABirthDateOfNoDigitsIsLeftEmptyAndTheSwimmerNamed) {
    // Every birth date inside its federation code (bytes 6-11, yymmdd).
    meet.exec(QStringLiteral("UPDATE 選手マスター SET 日水連コード = '13000' || substr(生年月日, 3, 2) || "
                             "substr(生年月日, 6, 2) || substr(生年月日, 9, 2) || '0'"));
    ASSERT_TRUE(copy().done);
    QByteArray swimmers = fileBytes(setFile("大会２", "RIRI/MCOMPD.DAT"));
    swimmers.replace(2 * 256 + 5, 6, "ab1231");  // swimmer 3's code, bytes 6-11
    swimmers.replace(3 * 256 + 5, 6, "101231");  // swimmer 4's
    writeBytes(setFile("大会２", "RIRI/MCOMPD.DAT"), swimmers);
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    EXPECT_TRUE(meet.scalar(QStringLiteral("SELECT 生年月日 FROM 選手マスター WHERE 選手番号 = 3")).isNull());
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 生年月日 FROM 選手マスター WHERE 選手番号 = 4")).toString(),
              QStringLiteral("2010/12/31"));
    EXPECT_TRUE(drive.prompts().last().contains(
        QStringLiteral("選手 3 選手　3郎（13000ab12310）") + QStringLiteral(" の生年月日は、日水連コードの6-11桁目が日付でないため空にしました。")))
        << drive.prompts().last().toStdString();
}

// Record values of a stroke and distance beyond the 28 files go to files of their own
// name, as the set's layout has them; the restore names them, as it has no place for them.
TEST_F(OldSetTransferTest, RecordValuesOf300mAndA100mRelayAreWrittenToFilesOfTheirOwn) {
    meet.exec(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES "
                             "(0, 1, 1, '自由形', ' 300m', ' 3:05.10'), (0, 2, 2, 'リレー', ' 100m', '   49.80')"));
    ASSERT_TRUE(copy().done);
    for (const QString& q : drive.prompts().filter(QStringLiteral("旧システムの形式に入らない")))
        EXPECT_TRUE(q.split(u'\r').filter(QStringLiteral("新記録 ")).isEmpty()) << q.toStdString();  // no record's time
    const QByteArray free300 = fileBytes(setFile("大会１", "RIRI/M10300.DAT"));
    ASSERT_EQ(free300.size(), 256);
    EXPECT_EQ(free300.left(8), " 3:05.10");                          // men, record name 1
    const QByteArray relay100 = fileBytes(setFile("大会１", "RIRI/M60100.DAT"));
    ASSERT_EQ(relay100.size(), 256);
    EXPECT_EQ(relay100.mid(88 + 8, 8), "   49.80");                  // women, record name 2
    EXPECT_EQ(relay100.left(88), QByteArray(88, ' '));

    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    const QString closing = drive.prompts().last();
    EXPECT_TRUE(closing.contains(QStringLiteral("新記録 自由形 300m（M10300.DAT）は復元しませんでした。"))) << closing.toStdString();
    EXPECT_TRUE(closing.contains(QStringLiteral("新記録 リレー 100m（M60100.DAT）は復元しませんでした。"))) << closing.toStdString();
}

// The set holds temperatures in whole degrees: a fraction goes on the copy (a half to the
// even degree) and is listed; a set written elsewhere with a fraction gives it back as
// its text reads.
TEST_F(OldSetTransferTest, PoolTemperaturesTravelInWholeDegreesAndComeBackAsTheTextReads) {
    meet.exec(QStringLiteral("DELETE FROM プールコンディション WHERE lUID <> 10"));
    meet.exec(QStringLiteral("UPDATE プールコンディション SET 室温 = 26.3, 水温 = 26.5, 湿度 = 0"));
    ASSERT_TRUE(copy().done);
    const QStringList question = drive.prompts().filter(QStringLiteral("旧システムの形式に入らない"));
    ASSERT_EQ(question.size(), 1);
    const QStringList lines = question[0].split(u'\r');
    EXPECT_TRUE(lines.contains(QStringLiteral("プールコンディション 2026/07/20 10:00 の室温 26.3→26"))) << question[0].toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("プールコンディション 2026/07/20 10:00 の水温 26.5→26"))) << question[0].toStdString();
    QByteArray meetFile = fileBytes(setFile("大会１", "RIRI/MMEETD.DAT"));
    ASSERT_EQ(meetFile.size(), 512);
    OldRecord pool(meetFile.mid(256));
    EXPECT_EQ(pool.float32At(6), 26.0f);
    EXPECT_EQ(pool.float32At(10), 26.0f);

    // Another system's set with fractions.
    pool.putFloat32(6, 26.3f);
    pool.putFloat32(10, 27.5f);
    meetFile.replace(256, 256, pool.bytes());
    writeBytes(setFile("大会１", "RIRI/MMEETD.DAT"), meetFile);
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    // As stored, not as a single-precision value reads.
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT CAST(室温 AS TEXT) || '|' || CAST(水温 AS TEXT) FROM プールコンディション")).toString(),
              QStringLiteral("26.3|27.5"));
}

// Results of an event the restored programme lacks are named by their event.
TEST_F(OldSetTransferTest, ResultsOfAnEventTheProgrammeLacksAreNamedByTheEvent) {
    ASSERT_TRUE(copy().done);
    const int results = meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE 競技番号 = 102 AND 水路 <= 8")).toInt();
    ASSERT_GT(results, 0);
    // Event 102 (record 11, slot 2) with no stroke: no programme row comes back for it.
    QByteArray events = fileBytes(setFile("大会１", "RIRI/MEVNTD.DAT"));
    events[10 * 256 + 25 + 1] = '0';
    writeBytes(setFile("大会１", "RIRI/MEVNTD.DAT"), events);
    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 競技番号 = 102")).toInt(), 0);
    const QString closing = drive.prompts().last();
    const QRegularExpression named(QStringLiteral("プログラムにない競技 102 の記録 (\\d+) 件は復元しませんでした。"));
    const QRegularExpressionMatch m = named.match(closing);
    ASSERT_TRUE(m.hasMatch()) << closing.toStdString();
    EXPECT_GT(m.captured(1).toInt(), 0);
}

TEST_F(OldSetTransferTest, HostileMeetRecordsAreKeptWithinWhatTheMeetCanUse) {
    // No events: no result file depends on the lane counts the garbage gives.
    meet.exec(QStringLiteral("DELETE FROM プログラム"));
    ASSERT_TRUE(copy().done);
    // Meet records of garbage; an info text of 0xFF.
    QByteArray garbage(2 * 256, '\xff');
    garbage.replace(192, 8, "X99Z9999");
    writeBytes(setFile("大会１", "RIRI/MMEETD.DAT"), garbage);
    QByteArray id = fileBytes(setFile("大会１", "RIRI/SHIKIF.DAT"));
    id.replace(6, 45, QByteArray(45, '\xfe'));
    writeBytes(setFile("大会１", "RIRI/SHIKIF.DAT"), id);

    ASSERT_TRUE(restore().done) << drive.prompts().join("|").toStdString();
    EXPECT_EQ(tableRows(gdbMain, "大会設定", {"使用水路予選", "使用水路タイム決勝", "使用水路決勝", "組内最少人数", "選手使用所属"}),
              QStringList{"10|10|10|3|1"});
    const QStringList lanes = tableRows(gdbMain, "レーンボックス", {"番号", "レーンボックス"});
    ASSERT_EQ(lanes.size(), 10);
    EXPECT_EQ(lanes.first(), "1|1");
    EXPECT_EQ(lanes.last(), "10|0");
    EXPECT_FALSE(drive.prompts().filter(QStringLiteral("今日の日付")).isEmpty());
}

}  // namespace
