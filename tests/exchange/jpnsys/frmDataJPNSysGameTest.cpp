// The result data output screen driven offscreen: its event lines, the move buttons, the
// run refused without events and for the program or database folder (their parents and
// children too), the questions of a plain folder, what the run writes and shows, and an
// earlier output replaced only after the operator's yes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "exchange/ExchangeMainWindow.h"
#include "exchange/ScreenDriving.h"
#include "exchange/jpnsys/JpnsysOutputSupport.h"
#include "exchange/jpnsys/frmDataJPNSysGame.h"
#include "platform/db/MeetConnection.h"
#include "platform/text/Cp932.h"
#include "support/FakeVolume.h"
#include "support/ScriptedFileDialogs.h"

namespace {

using namespace jpnsys_test;

// Prompts are compared whole, line breaks included: this one breaks with \r\n, the next with a
// lone \r, so neither may be normalised.
const QString kNotFloppy = QStringLiteral("保存先がフロッピードライブではありません。\r\nよろしいですか？");
const QString kReplace =
    QStringLiteral("フォルダ内のGames.DatとRESULTS.DATは、新しいデータに置き換えられます。\r処理を続けますか？");
const QString kDone = QStringLiteral("処理を完了しました。");
const QString kStopped = QStringLiteral("処理を中止しました。");
const QString kInsideMiora = QStringLiteral("バックアップ先を確認してください。ミオラ内にはバックアップできません。");

// Each test starts with the screen already open over a small meet: three events, one swimmer, one
// lane.
class frmDataJPNSysGameTest : public ExchangeMainWindowTest {
protected:
    // The screen is opened last, once the rows, the folder globals and the saved meet information
    // are in place. A failed ASSERT here keeps the test body from running, so the tests use form
    // without checking it.
    void SetUp() override {
        meet.addSwimmer({.number = 101, .name = QStringLiteral("山田太郎")});
        // UIDs 1, 2, 3 get event numbers 3, 2, 1, so a list in UID order would open with 3 and
        // fail the listing test.
        for (int n = 1; n <= 3; ++n)
            meet.addEvent({.uid = n,
                           .eventNumber = 4 - n,  // listed by event number, not by UID
                           .distance = QStringLiteral("  50m"),
                           .round = QStringLiteral("決勝"),
                           .extra = {{"日付", QStringLiteral("2024/07/20")}}});
        // The only lane of the meet. The other two events have none, which is why a run over all
        // three is expected to give a single result line.
        meet.addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = 101, .goal = QStringLiteral("   25.31 ")});
        ExchangeMainWindowTest::SetUp();
        gsTaikaiNo = QStringLiteral("01");
        gsDbPath = QFileInfo(meet.path()).absolutePath();
        ASSERT_TRUE(funINIWrite(QStringLiteral("Path"), QStringLiteral("Database"), gsDbPath));
        // The returned optional holds a value on failure, so an empty one means the file was
        // written. The tests compare Games.Dat with the bytes of this same information.
        ASSERT_FALSE(writeMeetInfoFile(meetInfoFilePath(), savedInfo()).has_value());
        // The cast gives null for a form of another class as well as for none, and the ASSERT
        // below catches both.
        form = qobject_cast<frmDataJPNSysGame*>(main->showForm(QStringLiteral("frmDataJPNSysGame")));
        ASSERT_NE(form, nullptr);
        QApplication::processEvents();
    }

    QStringList lines(QListWidget* list) const {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // The folder chosen with the "･･･" button.
    void chooseFolder(const QString& folder) {
        // The answer is queued first because the click itself opens the dialog that takes it.
        dialogs.answer(folder);
        clickOn(form->Drive1);
    }
    // Every event moved down, then F5.
    void runAll() {
        // Answers for the boxes must be queued before this call, as the key press carries the run
        // through its questions to the closing message.
        clickOn(form->CommandC);
        pressKey(form, Qt::Key_F5);
    }

    ScriptedFileDialogs dialogs;
    QTemporaryDir out;
    // Not to be used once F10 has closed the screen; the tests that close it ask main->findForm
    // instead.
    frmDataJPNSysGame* form = nullptr;
};

TEST_F(frmDataJPNSysGameTest, ListsTheEventsAndMovesThem) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("JPNSYS記録データ出力"));
    const QStringList opening = lines(form->List1);
    // Stops the test here on a wrong count, since the lines are indexed right below.
    ASSERT_EQ(opening.size(), 3);
    EXPECT_TRUE(opening[0].startsWith(QStringLiteral("  1 "))) << opening[0].toStdString();
    EXPECT_TRUE(opening[2].startsWith(QStringLiteral("  3 "))) << opening[2].toStdString();
    EXPECT_TRUE(form->List2->count() == 0);

    // The second line picked with the mouse and moved down.
    QListWidgetItem* second = form->List1->item(1);
    // Item rectangles are in viewport coordinates and the viewport takes the mouse, so the click
    // goes there and not to the list itself.
    QTest::mouseClick(form->List1->viewport(), Qt::LeftButton, {}, form->List1->visualItemRect(second).center());
    EXPECT_FALSE(form->CommandB->isEnabled());
    clickOn(form->CommandA);
    EXPECT_EQ(lines(form->List2), QStringList{opening[1]});
    EXPECT_EQ(lines(form->List1), (QStringList{opening[0], opening[2]}));

    clickOn(form->CommandC);
    EXPECT_EQ(lines(form->List2), opening);
    EXPECT_EQ(form->List1->count(), 0);
    clickOn(form->CommandD);  // disabled since the press in the upper list
    EXPECT_EQ(form->List1->count(), 0);
    // A point near the top left corner falls on the first line. The press turns the buttons round:
    // CommandA goes off and CommandD works again.
    QTest::mouseClick(form->List2->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(form->CommandA->isEnabled());
    clickOn(form->CommandD);
    EXPECT_EQ(lines(form->List1), opening);
    EXPECT_EQ(form->List2->count(), 0);
}

TEST_F(frmDataJPNSysGameTest, NothingToWriteWithoutEvents) {
    chooseFolder(out.path());
    // The folder is a good one, so the empty lower list alone stops the run, and it does so before
    // the question about a plain folder is asked.
    pressKey(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("出力対象プログラムを選択してください。")});
    EXPECT_TRUE(namesIn(out.path()).isEmpty());
}

TEST_F(frmDataJPNSysGameTest, TheProgramAndDatabaseFoldersTheirParentsAndChildrenAreRefused) {
    const QString program = gsAppPath;
    const QString database = gsDbPath;
    // The children are created so that these cases meet the refusal of the place and not the
    // message for a folder that is gone.
    QDir(program).mkpath(QStringLiteral("out"));
    QDir(database).mkpath(QStringLiteral("out"));
    // A folder holding them (the home folder the screen opens at, the top folder) is
    // refused as an output, not as a backup.
    const QString inside = QStringLiteral("バックアップ先を確認してください。");
    const QString holding =
        QStringLiteral("出力先を確認してください。ミオラや大会データのフォルダを含むフォルダには出力できません。");
    const struct {
        const char* what;
        QString folder;
        QString message;
    } cases[] = {
        {"the program folder", program, inside},
        {"a folder in it", QDir(program).filePath("out"), inside},
        {"the database folder", database, inside},
        {"a folder in it", QDir(database).filePath("out"), inside},
        {"the database folder spelt with ..", QDir(database).filePath("out/.."), inside},
        {"the folder above the database folder", QFileInfo(database).absolutePath(), holding},
        {"the top folder", QStringLiteral("/"), holding},
    };
    // Once is enough for all the cases: a refused run leaves the lines in the lower list. Without
    // them the message about missing events would come instead.
    clickOn(form->CommandC);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        chooseFolder(c.folder);
        pressKey(form, Qt::Key_F5);
        // One box only: the refusal comes before the plain folder question. The count is asserted
        // because last() is read next.
        ASSERT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(boxes.last().icon(), vbCritical);
        // Only the start is compared, as the prompt may go on. The two messages differ from their
        // first character, so one cannot pass for the other.
        EXPECT_TRUE(boxes.last().prompt.startsWith(c.message)) << boxes.last().prompt.toStdString();
        // (Folders above the database folder are shared with other programs: only the
        // job's own files are looked for.)
        EXPECT_FALSE(QFileInfo::exists(QDir(c.folder).filePath("RESULTS.DAT")));
        EXPECT_FALSE(QFileInfo::exists(QDir(c.folder).filePath("Games.Dat")));
    }
}

TEST_F(frmDataJPNSysGameTest, AFolderIsWrittenAfterTheOperatorsOk) {
    chooseFolder(out.path());
    // Only the question needs an answer; the closing message is left without one.
    boxes.answer(vbOK);
    runAll();
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, kDone}));
    EXPECT_EQ(namesIn(out.path()), (QStringList{"Games.Dat", "RESULTS.DAT"}));
    EXPECT_EQ(lines(form->File1), (QStringList{"Games.Dat", "RESULTS.DAT"}));
    EXPECT_EQ(fileBytes(out.filePath("Games.Dat")), meetInfoBytes(savedInfo()));
    const QByteArray results = fileBytes(out.filePath("RESULTS.DAT"));
    // Three events were moved down but only one has a lane, so there is one line and it ends with
    // \r\n.
    EXPECT_EQ(results.count("\r\n"), 1);
    // The expected text is encoded to CP932 first because the file is compared as bytes.
    EXPECT_TRUE(results.startsWith(cp932::encode(QStringLiteral("1,1,2,4,  1, 4,0,0,,テストクラブ,,1,山田太郎,"))));
    EXPECT_TRUE(form->Command5->isEnabled());
    EXPECT_EQ(form->List2->count(), 3);  // the lists keep their lines
}

TEST_F(frmDataJPNSysGameTest, AFolderTypedIntoTheBoxIsWritten) {
    QDir(out.path()).mkpath(QStringLiteral("typed"));
    QFile earlier(out.filePath("typed/memo.txt"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    form->Dir1->setFocus();
    // The old path is selected and deleted first; otherwise the typed one would be inserted into
    // it.
    form->Dir1->selectAll();
    QTest::keyClick(form->Dir1, Qt::Key_Delete);
    QTest::keyClicks(form->Dir1, out.filePath("typed"));
    QTest::keyClick(form->Dir1, Qt::Key_Return);
    EXPECT_EQ(lines(form->File1), QStringList{"memo.txt"});  // the typed folder's files are listed
    boxes.answer(vbOK);
    runAll();
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, kDone}));
    // Names sort by character code, capitals before small letters, so memo.txt comes last.
    EXPECT_EQ(namesIn(out.filePath("typed")), (QStringList{"Games.Dat", "RESULTS.DAT", "memo.txt"}));
}

TEST_F(frmDataJPNSysGameTest, CancelWritesNothing) {
    chooseFolder(out.path());
    boxes.answer(vbCancel);
    runAll();
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, kStopped}));
    EXPECT_TRUE(namesIn(out.path()).isEmpty());
}

TEST_F(frmDataJPNSysGameTest, AnEarlierOutputIsReplacedOnlyAfterYesAndNothingElseIsTouched) {
    // RESULTS.DAT alone, with no Games.Dat beside it, is enough to bring up the replace question.
    writeBytes(out.filePath("RESULTS.DAT"), "earlier\r\n");
    writeBytes(out.filePath("memo.txt"), "note\r\n");
    chooseFolder(out.path());
    // Answers are used in the order of the boxes: OK to the plain folder, No to the replacing.
    boxes.answer(vbOK).answer(vbNo);
    runAll();
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, kReplace, kStopped}));
    EXPECT_EQ(fileBytes(out.filePath("RESULTS.DAT")), QByteArray("earlier\r\n"));

    boxes.clear();
    boxes.answer(vbOK).answer(vbYes);
    // F5 alone, since the stopped run left the events in the lower list.
    pressKey(form, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, kReplace, kDone}));
    EXPECT_EQ(namesIn(out.path()), (QStringList{"Games.Dat", "RESULTS.DAT", "memo.txt"}));
    EXPECT_NE(fileBytes(out.filePath("RESULTS.DAT")), QByteArray("earlier\r\n"));
    EXPECT_EQ(fileBytes(out.filePath("memo.txt")), QByteArray("note\r\n"));
}

// The operator agrees to replace the earlier output; while the question was open another
// terminal wrote its own output there. Its files stay, this run's take the names after
// them, and the closing message names them.
TEST_F(frmDataJPNSysGameTest, AnOutputAnotherTerminalWroteWhileTheQuestionWasOpenIsKept) {
    writeBytes(out.filePath("RESULTS.DAT"), "earlier\r\n");
    chooseFolder(out.path());
    // The hook runs while a box is up, before its answer goes back. The filter limits it to the
    // replace question, after the run has seen the earlier file and before it writes.
    boxes.whileShown([&](const MsgBoxRequest& box) {
        if (box.prompt != kReplace) return;
        // Two cases at once: RESULTS.DAT is no longer the file the operator agreed to replace, and
        // Games.Dat did not exist when the question came up.
        writeBytes(out.filePath("RESULTS.DAT"), "the other terminal's results\r\n");
        writeBytes(out.filePath("Games.Dat"), "the other terminal's games\r\n");
    });
    boxes.answer(vbOK).answer(vbYes);
    runAll();
    boxes.whileShown({});
    EXPECT_EQ(boxes.prompts(),
              (QStringList{kNotFloppy, kReplace,
                           kDone + QStringLiteral("\r\nファイル「Games (2).Dat」を作成しました。\r\n同じ名前のファイル「Games.Dat」が"
                                                  "他の処理で作成されていたため、置き換えずに別の名前で作成しました。"
                                                  "\r\nファイル「RESULTS (2).DAT」を作成しました。\r\n同じ名前のファイル「RESULTS.DAT」が"
                                                  "他の処理で作成されていたため、置き換えずに別の名前で作成しました。")}));
    // A space sorts before a full stop, so "Games (2).Dat" precedes "Games.Dat".
    EXPECT_EQ(namesIn(out.path()), (QStringList{"Games (2).Dat", "Games.Dat", "RESULTS (2).DAT", "RESULTS.DAT"}));
    EXPECT_EQ(fileBytes(out.filePath("RESULTS.DAT")), QByteArray("the other terminal's results\r\n"));
    EXPECT_EQ(fileBytes(out.filePath("Games.Dat")), QByteArray("the other terminal's games\r\n"));
    EXPECT_EQ(fileBytes(out.filePath("Games (2).Dat")), meetInfoBytes(savedInfo()));
}

TEST_F(frmDataJPNSysGameTest, AFailedRunIsToldAndStopped) {
    QDir(out.path()).mkdir(QStringLiteral("RESULTS.DAT"));  // no file can take its name
    chooseFolder(out.path());
    boxes.answer(vbOK);
    runAll();
    const QStringList shown = boxes.prompts();
    // Three boxes mean the replace question was not asked: a folder with the output's name does
    // not count as an earlier output.
    ASSERT_EQ(shown.size(), 3) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[0], kNotFloppy);
    EXPECT_TRUE(shown[1].endsWith(u')')) << shown[1].toStdString();  // the file error and its number
    EXPECT_EQ(shown[2], kStopped);
    // Games.Dat is absent too, although its name was free: a failed run leaves no half of the pair
    // behind.
    EXPECT_EQ(namesIn(out.path()), QStringList{"RESULTS.DAT"});
    EXPECT_TRUE(form->Command5->isEnabled());
}

TEST_F(frmDataJPNSysGameTest, AFolderThatIsGoneIsTold) {
    const QString gone = out.filePath("gone");
    QDir().mkpath(gone);
    chooseFolder(gone);
    // The folder exists when chosen and goes before F5, so the run itself has to look again. No
    // answer is queued because this message comes ahead of the plain folder question.
    QDir(gone).removeRecursively();
    runAll();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("出力先のフォルダが見つかりません。")});
}

TEST_F(frmDataJPNSysGameTest, ADisketteDriveIsCheckedAndWrittenAtItsTopFolder) {
    FakeVolume volumes;
    // Registered before the folder is chosen, because the choice already depends on it: picking
    // sub puts the top folder in the box.
    volumes.add(out.path(), FakeVolume::kDisketteBytes);
    QDir(out.path()).mkdir(QStringLiteral("sub"));
    chooseFolder(QDir(out.path()).filePath(QStringLiteral("sub")));
    EXPECT_EQ(QDir::fromNativeSeparators(form->Dir1->text()), QDir::cleanPath(out.path()));
    // Removed so that the listing at the end holds only the two written files; namesIn reports
    // folders as well.
    QDir(out.path()).rmdir(QStringLiteral("sub"));
    // Yes goes to the format question and OK to the notice before writing. The plain folder
    // question is not asked for a diskette.
    boxes.answer(vbYes).answer(vbOK);
    runAll();
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("出力先のＦＤは１．４メガ・フォーマットです。\r処理を続けますか？"),
                                            QStringLiteral("［競技１］フロッピーを作成します。"), kDone}));
    EXPECT_EQ(namesIn(out.path()), (QStringList{"Games.Dat", "RESULTS.DAT"}));
    EXPECT_EQ(fileBytes(out.filePath("Games.Dat")), meetInfoBytes(savedInfo()));
}

TEST_F(frmDataJPNSysGameTest, F10ClosesTheScreen) {
    pressKey(form, Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_EQ(main->findForm(QStringLiteral("frmDataJPNSysGame")), nullptr);
}

TEST_F(frmDataJPNSysGameTest, AClassSettingThatCannotBeReadClosesTheScreenAfterItsBox) {
    // SetUp has already opened the screen, so it is closed first and showForm below has to load it
    // afresh.
    pressKey(form, Qt::Key_F10);
    QApplication::processEvents();
    // With the column renamed, reading the class setting fails while the screen opens.
    gdbMain.Execute(QStringLiteral("ALTER TABLE 大会設定 RENAME COLUMN クラス分け TO クラス分け退避"));
    main->showForm(QStringLiteral("frmDataJPNSysGame"));
    QApplication::processEvents();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("クラス有無取得"));
    EXPECT_EQ(main->findForm(QStringLiteral("frmDataJPNSysGame")), nullptr);
}

}  // namespace
