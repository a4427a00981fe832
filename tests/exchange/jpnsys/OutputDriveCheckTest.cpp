// The check of an output diskette on fake drives: the two formats by their exact 64-bit
// sizes, every other kind or size refused with its text, a write-protected diskette
// asked for until the operator gives up, a missing one asked for, an earlier output
// erased only after the question and nothing but the job's own files ever erased.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "exchange/jpnsys/JpnsysOutputSupport.h"
#include "exchange/jpnsys/OutputDriveCheck.h"
#include "support/FakeVolume.h"
#include "support/RealMsgBoxes.h"
#include "support/ScriptedMsgBox.h"

namespace {

using namespace jpnsys_test;

// The box texts are compared whole and in order, so the lists of prompts in these tests also fix
// the sequence of the checks.
const QString kFirst = QStringLiteral("［競技１］フロッピーを作成します。");
const QString kFormat144 = QStringLiteral("出力先のＦＤは１．４メガ・フォーマットです。\r処理を続けますか？");
const QString kFormat12 = QStringLiteral("出力先のＦＤは１．２メガ・フォーマットです。\r処理を続けますか？");
const QString kWrongFormat = QStringLiteral("出力先のＦＤは１．２または１．４４メガ・フォーマットではありません。");
const QString kErase = QStringLiteral("フォルダ内のデータは全て消去されます。\r処理を続けますか？");
const QString kProtected = QStringLiteral("ディスクを書き込み可にして挿入してください。");
const QString kNoRoom = QStringLiteral("空き容量が足りません。確認して下さい。");

class OutputDriveCheckTest : public ::testing::Test {
protected:
    OutputDriveCheckTest() { volumes.add(drive.path(), FakeVolume::kDisketteBytes); }

    // The check of diskette n (0: the drive only, as before the job); whether it was refused.
    bool refused(int diskNo = 1) {
        // The verdict comes back through the reference argument, so it starts as false and turns
        // true only if the check refuses.
        bool cancel = false;
        check.subOutputDriveCheck(drive.path(), QStringLiteral("競技"), diskNo, cancel);
        return cancel;
    }
    QString file(const QString& name) const { return QDir(drive.path()).filePath(name); }

    QTemporaryDir drive;
    FakeVolume volumes;
    ScriptedMsgBox boxes;
    RecordingView view;
    // Built from view, so it has to stay declared after it. It remembers a confirmed format
    // between calls, which is why a second call within one test may ask fewer questions.
    OutputDriveCheck check{view};
};

TEST_F(OutputDriveCheckTest, AnEmptyDisketteIsTakenAfterItsFormatWasConfirmedOnce) {
    // Answers are used in the order they are queued: OK for the diskette prompt, Yes for the
    // format question.
    boxes.answer(vbOK).answer(vbYes);
    EXPECT_FALSE(refused());
    EXPECT_EQ(boxes.prompts(), (QStringList{kFirst, kFormat144}));
    EXPECT_EQ(check.iFormatConfirmed, 1);
    EXPECT_TRUE(namesIn(drive.path()).isEmpty());  // the write probe is gone again

    boxes.clear();
    boxes.answer(vbOK);
    // The same check object goes on to diskette 2, so the format question is not repeated and one
    // OK is enough. The number appears in the prompt as a full-width digit.
    EXPECT_FALSE(refused(2));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("［競技２］フロッピーを作成します。")});
}

TEST_F(OutputDriveCheckTest, TheFormatsAndKindsOfDrives) {
    struct Case {
        const char* what;
        qint64 capacity;
        VolumeKind kind;
        QStringList prompts;  // after the drive-only check (no disk number)
        bool refused;
    };
    // The drives of other kinds have exactly the 1.44 MB size, so only their kind can refuse them.
    // The stick's size is 4294967296 + 1457664: cut to 32 bits it would leave 1457664 and pass as
    // a diskette.
    const Case cases[] = {
        {"1.44 MB", 1457664, VolumeKind::Removable, {kFormat144}, false},
        {"1.2 MB", 1250304, VolumeKind::Removable, {kFormat12}, false},
        {"720 KB", 737280, VolumeKind::Removable, {kWrongFormat}, true},
        {"a byte short", 1457663, VolumeKind::Removable, {kWrongFormat}, true},
        // Above 2^31 bytes: counted in 64 bits, refused for its size, never an overflow.
        {"a 4 GB stick", 4LL * 1024 * 1024 * 1024 + 1457664, VolumeKind::Removable, {kWrongFormat}, true},
        {"a hard disk", 1457664, VolumeKind::Fixed,
         {QStringLiteral("指定のドライブはハードディスクです。\r出力先は必ず実行する端末自身のＦＤＤを選択してください。")}, true},
        {"a network drive", 1457664, VolumeKind::Remote,
         {QStringLiteral("指定のドライブはネットワーク上のドライブです。\r出力先は必ず実行する端末自身のＦＤＤを選択してください。")},
         true},
        {"a CD", 1457664, VolumeKind::CdRom,
         {QStringLiteral("指定のドライブはＣＤ－ＲＯＭドライブです。\r出力先は必ず実行する端末自身のＦＤＤを選択してください。")}, true},
        {"a RAM disk", 1457664, VolumeKind::RamDisk,
         {QStringLiteral("指定のドライブはＲＡＭドライブです。\r出力先は必ず実行する端末自身のＦＤＤを選択してください。")}, true},
        {"an unknown drive", 1457664, VolumeKind::Unknown, {QStringLiteral("指定のドライブは未知のタイプです。")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, volume and check, since a format confirmed in one case
        // would otherwise suppress the question in the next.
        QTemporaryDir folder;
        FakeVolume one;
        one.add(folder.path(), c.capacity, c.kind);
        ScriptedMsgBox answers;
        // One answer suffices because each case shows exactly one box. The refused cases stay
        // refused even though the answer is Yes.
        answers.answer(vbYes);
        OutputDriveCheck fresh{view};
        bool cancel = false;
        // With disk number 0 there is no ［競技ｎ］ prompt, so the text about the format or the drive
        // is the first one shown.
        fresh.subOutputDriveCheck(folder.path(), QString(), 0, cancel);
        EXPECT_EQ(cancel, c.refused);
        EXPECT_EQ(answers.prompts(), c.prompts);
        EXPECT_EQ(TotalSize(folder.path()), c.capacity);
    }
}

TEST_F(OutputDriveCheckTest, AWriteProtectedDisketteIsAskedForUntilTheOperatorGivesUp) {
    volumes.setReadOnly(drive.path());
    // The first OK answers the diskette prompt, the second has the drive tried again, and Cancel
    // ends the loop. The format question never appears, so write protection is tested before it.
    boxes.answer(vbOK).answer(vbOK).answer(vbCancel);
    EXPECT_TRUE(refused());
    EXPECT_EQ(boxes.prompts(), (QStringList{kFirst, kProtected, kProtected}));
}

// The operator sets the tab and presses OK: the check goes on.
class UnprotectOnAsk final : public MsgBoxService {
public:
    explicit UnprotectOnAsk(FakeVolume& volumes, const QString& drive) : m_volumes(volumes), m_drive(drive) {
        // Takes the place of the current message box service and keeps the old one, which the
        // destructor puts back. Such objects must therefore end in the reverse order of their
        // creation, as locals in a test do.
        m_previous = setMsgBoxService(this);
    }
    ~UnprotectOnAsk() override { setMsgBoxService(m_previous); }
    int show(const MsgBoxRequest& request) override {
        prompts << request.prompt;
        // The drive becomes writable while the box is still open, so the next try after OK already
        // finds it so.
        if (request.prompt == kProtected) m_volumes.setReadOnly(m_drive, false);
        // Agrees to everything by the kind of buttons: Yes where Yes and No are offered, OK
        // otherwise.
        return request.buttons() == vbYesNo ? vbYes : vbOK;
    }
    QStringList prompts;

private:
    // Held by reference, so the volumes must outlive this object; in the test they belong to the
    // fixture.
    FakeVolume& m_volumes;
    QString m_drive;
    MsgBoxService* m_previous = nullptr;
};

TEST_F(OutputDriveCheckTest, ADisketteMadeWritableIsTaken) {
    volumes.setReadOnly(drive.path());
    // Replaces the fixture's scripted boxes until the end of the test, so the prompts are read
    // from this object and not from boxes.
    UnprotectOnAsk operatorAtDrive(volumes, drive.path());
    EXPECT_FALSE(refused());
    // After the retry the check goes straight on to the format; the diskette prompt is not shown a
    // second time.
    EXPECT_EQ(operatorAtDrive.prompts, (QStringList{kFirst, kProtected, kFormat144}));
}

TEST_F(OutputDriveCheckTest, AMissingDisketteIsAskedFor) {
    volumes.setNoMedium(drive.path());
    boxes.answer(vbCancel);
    EXPECT_TRUE(refused(0));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ディスクを挿入してください。")});
}

TEST_F(OutputDriveCheckTest, AnEarlierOutputIsErasedOnlyAfterYes) {
    // Three forms of the job's own names: the usual one, another letter case, and a temporary name
    // with a suffix. All of them must count as earlier output, or the erase question would not be
    // reached.
    writeBytes(file("Games.Dat"), "old games\r\n");
    writeBytes(file("results.dat"), "old results\r\n");
    writeBytes(file("RESULTS.DAT.aBc123"), "left by a stopped run");
    boxes.answer(vbOK).answer(vbYes).answer(vbNo);
    EXPECT_TRUE(refused());
    EXPECT_EQ(boxes.prompts(), (QStringList{kFirst, kFormat144, kErase}));
    // No refuses the diskette and leaves all three files in place.
    EXPECT_EQ(namesIn(drive.path()).size(), 3);

    boxes.clear();
    // The format was confirmed before the refusal and stays confirmed, so this Yes goes to the
    // erase question.
    boxes.answer(vbOK).answer(vbYes);
    EXPECT_FALSE(refused());
    EXPECT_EQ(boxes.prompts(), (QStringList{kFirst, kErase}));
    EXPECT_TRUE(namesIn(drive.path()).isEmpty());
    EXPECT_TRUE(view.status1.contains(QStringLiteral("既存ファイル削除中...        ")));
}

// The question that an earlier output is erased, answered by Enter in a real box as the
// operator sees it: its default is いいえ, so nothing is erased.
TEST_F(OutputDriveCheckTest, EnterOnTheEraseQuestionErasesNothing) {
    writeBytes(file("Games.Dat"), "old games\r\n");
    check.iFormatConfirmed = 1;  // confirmed for an earlier diskette: not asked again
    RealMsgBoxes real;
    EXPECT_TRUE(refused());
    // Two boxes are expected, the diskette prompt and then the erase question. Enter accepts the
    // first, so the refusal comes from the second.
    real.waitForAnswers(2);
    ASSERT_EQ(real.texts().size(), 2);
    EXPECT_EQ(real.texts()[1], msgBoxDisplayText(kErase));
    EXPECT_EQ(namesIn(drive.path()), QStringList{QStringLiteral("Games.Dat")});
}

TEST_F(OutputDriveCheckTest, AnythingElseOnTheDisketteIsNeverErased) {
    // Hidden files and folders count like visible files. A check that listed only ordinary files
    // would find nothing but the old output and go on to erase it.
    const struct {
        const char* what;
        std::function<void(const QString&)> put;
    } cases[] = {
        {"a file of the operator", [](const QString& d) { writeBytes(QDir(d).filePath("名簿.xls"), "x"); }},
        {"a hidden file", [](const QString& d) { writeBytes(QDir(d).filePath(".keep"), "x"); }},
        {"a folder", [](const QString& d) { QDir(d).mkdir(QStringLiteral("RESULTS")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        FakeVolume one;
        one.add(folder.path(), FakeVolume::kDisketteBytes);
        // An own file lies beside the foreign entry in every case, to show that a refusal spares
        // it too and that nothing is erased in part.
        writeBytes(QDir(folder.path()).filePath("RESULTS.DAT"), "old results\r\n");
        c.put(folder.path());
        const QStringList before = namesIn(folder.path());
        ScriptedMsgBox answers;
        // Only the diskette prompt and the format question are answered: the refusal follows them
        // directly, with no erase question between.
        answers.answer(vbOK).answer(vbYes);
        OutputDriveCheck fresh{view};
        bool cancel = false;
        fresh.subOutputDriveCheck(folder.path(), QStringLiteral("競技"), 1, cancel);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(answers.last().prompt,
                  QStringLiteral("出力先のＦＤには出力データ以外のファイルがあります。\r空のＦＤを挿入してください。"));
        EXPECT_EQ(namesIn(folder.path()), before);
    }
}

TEST_F(OutputDriveCheckTest, ADisketteWithLessRoomThanItsFormatIsRefused) {
    // The total size still matches the format, so the format question comes first and only the
    // later look at the free space refuses the diskette.
    volumes.setFree(drive.path(), FakeVolume::kDisketteBytes - 4096);  // a bad sector, a lost cluster
    boxes.answer(vbOK).answer(vbYes);
    EXPECT_TRUE(refused());
    EXPECT_EQ(boxes.prompts(), (QStringList{kFirst, kFormat144, kNoRoom}));
}

TEST(OutputDriveKinds, WhatCountsAsADisketteDrive) {
    QTemporaryDir diskette, stick, none, disk;
    FakeVolume volumes;
    volumes.add(diskette.path(), 1457664)
        .add(stick.path(), 8LL * 1024 * 1024 * 1024)
        .add(none.path(), 0)
        .setNoMedium(none.path())
        .add(disk.path(), 1457664, VolumeKind::Fixed);
    EXPECT_TRUE(isDisketteDrive(diskette.path()));
    // The folder "sub" is never created: a path below the drive is traced back to its root, and
    // the root decides.
    EXPECT_TRUE(isDisketteDrive(QDir(diskette.path()).filePath("sub")));
    EXPECT_EQ(driveRoot(QDir(diskette.path()).filePath("sub")), QDir::cleanPath(diskette.path()));
    EXPECT_FALSE(isDisketteDrive(stick.path()));  // a USB stick is an output folder like any other
    // An empty drive reports size 0 but still counts, because a diskette may yet be put in. The
    // fixed disk below has the right size and does not count.
    EXPECT_TRUE(isDisketteDrive(none.path()));
    EXPECT_FALSE(isDisketteDrive(disk.path()));
    EXPECT_FALSE(isDisketteDrive(QString()));
    // No path and no medium both give 0, so a size of 0 alone does not tell which of them it was.
    EXPECT_EQ(TotalSize(QString()), 0);
    EXPECT_EQ(TotalSize(none.path()), 0);
}

TEST(OutputDriveKinds, TheJobsOwnFiles) {
    // Letter case does not matter, and a temporary name is one of the own names followed by a dot
    // and a suffix.
    for (const char* own : {"Games.Dat", "GAMES.DAT", "RESULTS.DAT", "results.dat", "TEMPJPN.DAT", "RESULTS.DAT.x1Y2z3",
                            "Games.Dat.Ab12"})
        EXPECT_TRUE(isOwnOutputFile(QString::fromLatin1(own))) << own;
    // Near misses: something before the name, a tail without a dot as in "Games.Datx", another
    // extension, and the empty name. Matching only the start of a name would wrongly accept some
    // of them.
    for (const char* other : {"01Games.Dat", "RESULTS.DAT~", "RESULTS.TXT", "Riri01.mdb", "Games.Datx", ""})
        EXPECT_FALSE(isOwnOutputFile(QString::fromLatin1(other))) << other;
}

}  // namespace
