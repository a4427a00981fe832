// The basic information screen driven offscreen through keys and the mouse: what it
// shows when it opens, the record groups and kinds by their numbers, the file dialog,
// the record files (F1, F2), the record update (F5), the basic-data files (F3, F4),
// the refused targets, a meet whose settings cannot be read, and the Data menu.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include "exchange/BasicExchangeTestSupport.h"
#include "exchange/ExchangeMainWindow.h"
#include "exchange/ScreenDriving.h"
#include "exchange/basicdata/frmDataExport.h"
#include "setup/ScreenHost.h"
#include "common/ProgramFolder.h"
#include "shell/AppGlobals.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedFileDialogs.h"

// Drives the basic information screen with key presses and clicks, then checks the boxes it
// raises, the bytes of the files it writes, the rows left in the meet and the status line. A test
// opens the screen and queues the answers for boxes and file dialogs ahead of the key that asks
// for them, in the order the questions will come. Several tests follow an export with the matching
// import, so a later step reads the file an earlier one wrote. A second, smaller fixture opens the
// same screen from the main window.
void saveScreenshot(QWidget& screen, const QString& name);

namespace {

const QString kResting = QStringLiteral("対象データを選択して下さい");
const QString kNotFloppy = QStringLiteral("新記録データの保存先がフロッピードライブではありません。\r\nよろしいですか？");
// A result's print marks as the heat editor stores them when it breaks the 県 record.
const QString kBrokeTheKenRecord = QStringLiteral("県新") + QString(26, u' ');
// F2 and F5, the two keys that change the stored records, ask this before anything else. With the
// option switched to standards F2 asks with 標準記録 in place of 新記録, so this text fits the first
// option only.
const QString kBackup = QStringLiteral("新記録データの更新をします。既存のデータを保持する場合は先に\r\nバックアップを行ってください");

class frmDataExportTest : public BasicExchangeTest {
protected:
    frmDataExportTest() {
        meet.exec(QStringLiteral("DELETE FROM クラス"));
        meet.addClass({.number = 1, .name = QStringLiteral("小学生")});
        // Number 3 stands second among the classes, so place and number differ: with 優先 in front,
        // 中学生 is index 2 of the combo box but group 3 in the record tables.
        meet.addClass({.number = 3, .name = QStringLiteral("中学生")});
        meet.exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = 3"));
        meet.insert(QStringLiteral("新記録名称"), {{"記録区分番号", 3}, {"記録名称番号", 1}, {"記録名称", "大会"}});
        meet.insert(QStringLiteral("新記録名称"), {{"記録区分番号", 3}, {"記録名称番号", 2}, {"記録名称", "県"}});
        // The one record the tests share: group 3, name 2 (県), at 1:05.00. F1 writes it as the
        // only row of its list, a result of 1:05.00 ties it and one of 1:04.00 breaks it, so a
        // change here changes what those tests must expect.
        meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 3}, {"記録名称番号", 2}, {"性別", 1}, {"種目", "自由形"},
                                               {"距離", " 100m"}, {"記録", " 1:05.00"}, {"記録保持者", "山田"}});
    }
    ~frmDataExportTest() override {
        if (screen) host.close(screen);
    }
    frmDataExport* open() {
        screen = host.open(new frmDataExport);
        // Clears the pointer when the screen goes by itself, for example on F10. The destructor
        // relies on this not to close a screen that is gone, and one test reads the null as proof
        // that the key closed it.
        QObject::connect(screen, &QObject::destroyed, [this] { screen = nullptr; });
        return screen;
    }
    void click(QAbstractButton* b) { clickOn(b); }
    void type(QLineEdit* field, const QString& text) { typeInto(field, text); }
    void key(Qt::Key k) { pressKey(screen, k); }
    // Chooses the item of a combo box with the keyboard, as the user does.
    void choose(QComboBox* box, int index) {
        // The arrow keys move the box one step at a time, down or up, until the index is met. The
        // index must be one the list has; for a place past the end the loop would not finish.
        box->setFocus();
        while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
        QApplication::processEvents();
    }
    // Joins each shown text with the number stored behind it, as in 中学生=3. A list with the right
    // texts but wrong numbers behind them then fails as well.
    static QStringList items(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i) + u'=' + box->itemData(i).toString();
        return out;
    }
    QStringList stored(int group, int number) {
        return rows(QStringLiteral("SELECT 性別, 種目, 距離, 記録, 記録保持者 FROM 新記録 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"
                                   " ORDER BY 種目"),
                    {group, number});
    }

    ScopedProgramState state;
    ScreenHost host;
    ScriptedFileDialogs dialogs;
    frmDataExport* screen = nullptr;
};

// ------------------------------------------------------------------ opening and choices

TEST_F(frmDataExportTest, OpensWithTheGroupsTheKindsOfThePriorityGroupAndNothingTicked) {
    open();
    saveScreenshot(*screen, QStringLiteral("frmDataExport"));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("基本情報入出力"));
    EXPECT_EQ(items(screen->CmbShu), (QStringList{"優先=0", "小学生=1", "中学生=3"}));
    EXPECT_EQ(screen->CmbShu->currentIndex(), 0);
    EXPECT_EQ(screen->CmbKubun->itemText(0), QStringLiteral(" 1: 世界"));
    // The number takes two places in front of the name, so 1 has a leading blank and 10 has none.
    // A number without a name still keeps its line in the list.
    EXPECT_EQ(screen->CmbKubun->itemText(9), QStringLiteral("10: "));
    EXPECT_EQ(screen->CmbKubun->currentIndex(), 0);
    EXPECT_TRUE(screen->optTime[0]->isChecked());
    EXPECT_TRUE(screen->txtFile->text().isEmpty());
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(screen->ChkList[k]->isChecked()) << k;
    EXPECT_EQ(screen->ChkList[6]->text(), QStringLiteral("クラス"));
    EXPECT_LT(screen->ChkList[1]->y(), screen->ChkList[6]->y());  // 1, 6, 7, 2, 3, 4, 5 from the top
    EXPECT_LT(screen->ChkList[7]->y(), screen->ChkList[2]->y());
    EXPECT_FALSE(screen->ProgressBar1->isVisible());
    EXPECT_EQ(screen->Label4->text(), kResting);
    EXPECT_TRUE(screen->jobsEnabled());
    EXPECT_TRUE(boxes.shown().empty());
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(sub->frameGeometry().width(), 8895 / 15);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(frmDataExportTest, TheSecondClassListedIsItsOwnGroupAndTheOptionRefillsTheKinds) {
    open();
    choose(screen->CmbShu, 2);
    EXPECT_EQ(items(screen->CmbKubun), (QStringList{" 1: 大会=1", " 2: 県=2"}));
    ASSERT_TRUE(screen->recordChoice());
    EXPECT_EQ(screen->recordChoice()->recordGroup(), 3);
    choose(screen->CmbKubun, 1);
    EXPECT_EQ(screen->recordChoice()->recordNumber(), 2);
    click(screen->optTime[1]);
    EXPECT_EQ(screen->CmbShu->currentText(), QStringLiteral("中学生"));
    EXPECT_EQ(screen->CmbKubun->count(), 5);
    EXPECT_EQ(screen->CmbKubun->currentIndex(), 0);
    // Under the second option the class stands for group 103, which is 100 + 3, while 優先 is group
    // 200 there, as the test of the standards shows. The class stays selected; the kinds are
    // refilled and start at the first again.
    EXPECT_EQ(screen->recordChoice()->recordGroup(), 103);
    click(screen->optTime[0]);
    EXPECT_EQ(screen->CmbKubun->count(), 2);
}

TEST_F(frmDataExportTest, TheFileDialogOffersNewRecord01AndCancelKeepsTheName) {
    open();
    type(screen->txtFile, QStringLiteral("/media/usb/old.txt"));
    dialogs.answer(QString());
    click(screen->CmdFile);
    EXPECT_EQ(screen->txtFile->text(), QStringLiteral("/media/usb/old.txt"));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const FileDialogRequest& r = dialogs.requests().front();
    EXPECT_EQ(r.kind, FileDialogRequest::AnyFile);
    EXPECT_EQ(r.caption, QStringLiteral("ファイル選択"));
    // The proposal keeps the folder of the typed name and replaces only the file name:
    // /media/usb/old.txt leads to /media/usb/NewRecord01.
    EXPECT_EQ(r.directory, QStringLiteral("/media/usb/NewRecord01"));
    EXPECT_TRUE(r.filter.startsWith(QStringLiteral("テキスト ファイル (*.txt)")));
    dialogs.answer(file(QStringLiteral("chosen.txt")));
    click(screen->CmdFile);
    EXPECT_EQ(screen->txtFile->text(), QDir::toNativeSeparators(file(QStringLiteral("chosen.txt"))));
    EXPECT_TRUE(screen->funFileTypeCheck());
}

// ------------------------------------------------------------------ record files

TEST_F(frmDataExportTest, F1WritesTheChosenListAndF2ReadsItBack) {
    open();
    choose(screen->CmbShu, 2);
    choose(screen->CmbKubun, 1);
    type(screen->txtFile, file(QStringLiteral("ken.txt")));
    boxes.answer(vbOK);
    key(Qt::Key_F1);
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, QStringLiteral("出力が正常に終了しました")}));
    // Each of the eight fields ends in a comma, the last too. The record has no date, affiliation
    // or venue, so the time is followed by one empty field, then 山田, then two more empty ones.
    EXPECT_EQ(bytes(QStringLiteral("ken.txt")),
              cp932Lines({QStringLiteral("種類 = 中学生  区分 =  2: 県   ：性別,種目,距離,記録,日付,記録保持者,所属,会場"),
                          QStringLiteral("1,自由形, 100m, 1:05.00,,山田,,,")}));
    EXPECT_EQ(screen->Label4->text(), kResting);
    EXPECT_FALSE(screen->ProgressBar1->isVisible());

    // Once more: the file is there; No keeps it.
    boxes.clear();
    // The answers match the order of the questions: OK to the drive, then No to the overwriting.
    // The run stops there, so no closing message follows.
    boxes.answer(vbOK).answer(vbNo);
    key(Qt::Key_F1);
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, QStringLiteral("同じ名前のファイルがあります。上書きしてもよろしいですか？")}));
    EXPECT_EQ(boxes.last().title, QStringLiteral("上書き確認"));

    meet.exec(QStringLiteral("DELETE FROM 新記録"));
    boxes.clear();
    boxes.answer(vbOK);
    key(Qt::Key_F2);
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(boxes.prompts()[0], kBackup);
    EXPECT_TRUE(boxes.prompts()[1].startsWith(QStringLiteral("新記録データの取込が正常に終了しました\r\n追加1件")));
    EXPECT_EQ(stored(3, 2), QStringList{"1|自由形| 100m| 1:05.00|山田"});
    EXPECT_EQ(screen->Label4->text(), kResting);
}

// The operator agrees to replace the list's file; while the question was open another
// terminal wrote its own list under that name. Its file stays, this list takes the name
// after it, and the closing message names the file written.
TEST_F(frmDataExportTest, AListAnotherTerminalWroteWhileTheQuestionWasOpenIsKept) {
    write(QStringLiteral("ken.txt"), QByteArray("an earlier list\r\n"));
    open();
    choose(screen->CmbShu, 2);
    choose(screen->CmbKubun, 1);
    type(screen->txtFile, file(QStringLiteral("ken.txt")));
    const QString question = QStringLiteral("同じ名前のファイルがあります。上書きしてもよろしいですか？");
    // The callback runs for the boxes of the export, and the comparison keeps the question about
    // the drive from setting off the write. The file therefore changes after the operator was
    // asked about it and before Yes is taken.
    boxes.whileShown([&](const MsgBoxRequest& box) {
        if (box.prompt == question) write(QStringLiteral("ken.txt"), QByteArray("the other terminal's list\r\n"));
    });
    boxes.answer(vbOK).answer(vbYes);
    key(Qt::Key_F1);
    // The callback refers to locals of this test, so it is taken out before they go.
    boxes.whileShown({});
    EXPECT_EQ(boxes.prompts(),
              (QStringList{kNotFloppy, question,
                           QStringLiteral("出力が正常に終了しました\r\nファイル「ken (2).txt」を作成しました。\r\n同じ名前のファイル"
                                          "「ken.txt」が他の処理で作成されていたため、置き換えずに別の名前で作成しました。")}));
    // Yes was given for the earlier list, not for this one. The other terminal's bytes must be
    // untouched, and the new list goes to ken (2).txt.
    EXPECT_EQ(bytes(QStringLiteral("ken.txt")), QByteArray("the other terminal's list\r\n"));
    EXPECT_TRUE(bytes(QStringLiteral("ken (2).txt")).startsWith(cp932::encode(QStringLiteral("種類 = 中学生"))));
}

TEST_F(frmDataExportTest, StandardsAreWrittenAndReadUnderTheirOwnWords) {
    // Group 200 holds the standards of 優先. The test leaves the class box at index 0 and switches
    // only the option; index 1 of the kinds then gives number 2, so this is the row exported.
    meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 200}, {"記録名称番号", 2}, {"性別", 2}, {"種目", "背泳ぎ"},
                                           {"距離", "  50m"}, {"記録", "   33.00"}});
    open();
    click(screen->optTime[1]);
    choose(screen->CmbKubun, 1);
    type(screen->txtFile, file(QStringLiteral("std.TXT")));
    boxes.answer(vbOK);
    key(Qt::Key_F1);
    // A standard has four fields where a record has eight, and here the heading ends in a comma
    // too. The extension in capitals is accepted like .txt.
    EXPECT_EQ(bytes(QStringLiteral("std.TXT")),
              cp932Lines({QStringLiteral("種類 = 優先  区分 =  2: 標準２   ：性別,種目,距離,記録,"), QStringLiteral("2,背泳ぎ,  50m,   33.00,")}));
    boxes.clear();
    boxes.answer(vbOK);
    key(Qt::Key_F2);
    EXPECT_EQ(boxes.prompts().front(),
              QStringLiteral("標準記録データの更新をします。既存のデータを保持する場合は先に\r\nバックアップを行ってください"));
    EXPECT_TRUE(boxes.prompts().back().startsWith(QStringLiteral("標準記録データの取込が正常に終了しました")));
}

TEST_F(frmDataExportTest, AWrongNameOrAProtectedFolderIsRefusedAndAFailedImportSaysSo) {
    open();
    type(screen->txtFile, file(QStringLiteral("rec.dat")));
    key(Qt::Key_F1);
    // The refusal is the only box: the name is checked before the question about the drive, which
    // is then not asked.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("新記録データの保存先に誤りがあります")});
    boxes.clear();
    type(screen->txtFile, QDir(gsAppPath).filePath(QStringLiteral("rec.txt")));
    key(Qt::Key_F1);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("バックアップ先を確認してください。ミオラ内にはバックアップできません。")});
    boxes.clear();
    gsDbPath = QFileInfo(meet.path()).absolutePath();  // the meets' folder
    // A folder below the meets' folder is refused like the folder itself, and sub need not exist
    // for that.
    type(screen->txtFile, QDir(gsDbPath).filePath(QStringLiteral("sub/rec.txt")));
    key(Qt::Key_F1);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("バックアップ先を確認してください。大会データのフォルダにはバックアップできません。")});
    EXPECT_FALSE(QFileInfo::exists(QDir(gsAppPath).filePath(QStringLiteral("rec.txt"))));

    boxes.clear();
    type(screen->txtFile, file(QStringLiteral("none.txt")));
    boxes.answer(vbOK);
    key(Qt::Key_F2);
    // The backup question comes before the file is looked for, so a missing file is reported only
    // after the operator's OK.
    EXPECT_EQ(boxes.prompts(), (QStringList{kBackup, QStringLiteral("そのファイルは存在しません")}));
    EXPECT_EQ(screen->Label4->text(), QStringLiteral("新記録データの取込に失敗しました"));
}

// ------------------------------------------------------------------ the update

TEST_F(frmDataExportTest, F5BringsTheMeetsNewRecordsInOrSaysThereAreNone) {
    open();
    boxes.answer(vbOK);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{kBackup, QStringLiteral("新記録は発生していませんでした")}));
    EXPECT_EQ(screen->Label4->text(), kResting);

    // A result that only tied the record sets none.
    meet.addSwimmer({.number = 7, .name = QStringLiteral("山田太郎")});
    meet.addSwimmer({.number = 8, .name = QStringLiteral("鈴木次郎")});
    meet.addEvent({.stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m"), .classNo = 3});
    // The time equals the stored 1:05.00 and the mark says 県ﾀｲ. The run must end as if no result
    // had been marked and leave 山田 as the holder.
    meet.addLane({.uid = meet.lastEventUid(), .lane = 1, .swimmer = 8, .goal = QStringLiteral(" 1:05.00 "),
                  .extra = {{"新記録印刷マーク", QStringLiteral("県ﾀｲ") + QString(25, u' ')}}});
    boxes.clear();
    boxes.answer(vbOK);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{kBackup, QStringLiteral("新記録は発生していませんでした")}));
    EXPECT_EQ(stored(3, 2), QStringList{"1|自由形| 100m| 1:05.00|山田"});

    // The event's class 3 and the mark 県新 lead to group 3, number 2. The stored row there is
    // replaced, not joined by a second one, and its holder becomes the name of swimmer 7.
    meet.addLane({.uid = meet.lastEventUid(), .lane = 2, .swimmer = 7, .goal = QStringLiteral(" 1:04.00 "),
                  .extra = {{"新記録印刷マーク", kBrokeTheKenRecord}}});
    boxes.clear();
    boxes.answer(vbOK);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{kBackup, QStringLiteral("新記録データの更新処理が正常に終了しました")}));
    EXPECT_EQ(stored(3, 2), QStringList{"1|自由形| 100m| 1:04.00|山田太郎"});
    EXPECT_EQ(screen->Label4->text(), kResting);
    EXPECT_FALSE(screen->ProgressBar1->isVisible());
}

// The operator's answers, with what the status line says while each box is up.
class StatusWhileShown final : public MsgBoxService {
public:
    // Takes the place of the current box service and keeps the one it displaced for the destructor
    // to put back. Such objects must end in the reverse order of their making, or the wrong
    // service would be restored.
    explicit StatusWhileShown(const QLabel* status) : m_status(status) { m_previous = setMsgBoxService(this); }
    ~StatusWhileShown() override { setMsgBoxService(m_previous); }
    int show(const MsgBoxRequest& request) override {
        // The status text is copied at the moment the box comes up. Read after the run, it could
        // not tell whether it had changed before the message or behind it.
        shown << request.prompt + QStringLiteral(" ／ ") + m_status->text();
        return request.buttons() == vbYesNo ? vbYes : vbOK;
    }
    QString last() const { return shown.isEmpty() ? QString() : shown.last(); }
    QStringList shown;

private:
    const QLabel* m_status;
    MsgBoxService* m_previous = nullptr;
};

// Once a run has ended, the status line says so before the run's closing message is up:
// never "…中" behind a message that says the work is done.
TEST_F(frmDataExportTest, TheStatusLineRestsBeforeTheClosingMessage) {
    open();
    choose(screen->CmbShu, 2);
    choose(screen->CmbKubun, 1);
    type(screen->txtFile, file(QStringLiteral("rec.txt")));
    dialogs.answer(dir.path());
    click(screen->Drive1);
    click(screen->ChkList[6]);
    // Called only before the second run: the first F5 must find no marked result, and the next
    // must find 1:04.00 against the stored 1:05.00.
    const auto marked = [this] {
        meet.addSwimmer({.number = 7, .name = QStringLiteral("山田太郎")});
        meet.addEvent({.stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m"), .classNo = 3});
        meet.addLane({.uid = meet.lastEventUid(), .swimmer = 7, .goal = QStringLiteral(" 1:04.00 "),
                      .extra = {{"新記録印刷マーク", kBrokeTheKenRecord}}});
    };
    struct Run {
        const char* name;
        std::function<void()> before;
        Qt::Key key;
        QString closing;
    };
    // The order counts. F1 writes the rec.txt that F2 reads, F3 writes the file of classes that F4
    // reads, and the first update needs a meet in which nothing is marked yet.
    const Run runs[] = {
        {"update, nothing marked", {}, Qt::Key_F5, QStringLiteral("新記録は発生していませんでした")},
        {"update", marked, Qt::Key_F5, QStringLiteral("新記録データの更新処理が正常に終了しました")},
        {"record file out", {}, Qt::Key_F1, QStringLiteral("出力が正常に終了しました")},
        {"record file in", {}, Qt::Key_F2, QStringLiteral("新記録データの取込が正常に終了しました")},
        {"basic data out", {}, Qt::Key_F3, QStringLiteral("出力が正常に終了しました")},
        {"basic data in", {}, Qt::Key_F4, QStringLiteral("取込が正常に終了しました")},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        if (run.before) run.before();
        // Made anew for each run, so last() cannot return a box of the run before. While it lives,
        // the fixture's own boxes are out of use.
        StatusWhileShown boxesSeen(screen->Label4);
        key(run.key);
        EXPECT_TRUE(boxesSeen.last().startsWith(run.closing)) << boxesSeen.shown.join(u'|').toStdString();
        EXPECT_TRUE(boxesSeen.last().endsWith(QStringLiteral(" ／ ") + kResting)) << boxesSeen.last().toStdString();
        EXPECT_EQ(screen->Label4->text(), kResting);
    }
}

// ------------------------------------------------------------------ basic data

TEST_F(frmDataExportTest, F3WritesAndF4ReadsTheTickedKindsOfTheChosenFolder) {
    open();
    key(Qt::Key_F3);
    key(Qt::Key_F4);
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("出力するデータを選んで下さい"), QStringLiteral("取り込むデータを選んで下さい")}));
    boxes.clear();
    dialogs.answer(dir.path());
    click(screen->Drive1);
    EXPECT_EQ(screen->Dir1->text(), QDir::toNativeSeparators(dir.path()));
    click(screen->ChkList[6]);
    click(screen->ChkList[4]);
    boxes.answer(vbOK);
    key(Qt::Key_F3);
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("保存先がフロッピードライブではありません。\r\nよろしいですか？"),
                                            QStringLiteral("出力が正常に終了しました")}));
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("R5AriaDantai.txt"), QStringLiteral("R5Class.txt")}));
    EXPECT_EQ(screen->File1->count(), 2);
    EXPECT_EQ(screen->Label4->text(), kResting);

    // Another meet's classes come in and are the record groups from now on.
    write(QStringLiteral("R5Class.txt"), QStringList{QStringLiteral("番号,クラス名称,カナ"), QStringLiteral("2,一般の部,ｲｯﾊﾟﾝ,")});
    boxes.clear();
    // The regional bodies' file holds no row (the meet had none): their table stays as it
    // is, the classes come in, and the closing box names the file.
    meet.insert(QStringLiteral("団体"), {{"団体番号", 14}, {"団体名", "神奈川県"}, {"カナ", "ｶﾅｶﾞﾜ"}});
    key(Qt::Key_F4);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("取込が正常に終了しました\r\nクラス：1件\r\n"
                                                          "データがないため取り込まなかったファイル：R5AriaDantai.txt")});
    EXPECT_EQ(meet.count(QStringLiteral("団体")), 1);
    // The imported class replaces the two earlier ones instead of joining them, and the combo box
    // follows without the screen being opened again.
    EXPECT_EQ(items(screen->CmbShu), (QStringList{"優先=0", "一般の部=2"}));
    EXPECT_EQ(screen->Label4->text(), kResting);
    EXPECT_FALSE(screen->ProgressBar1->isVisible());
    // That file alone brings nothing: the run ends with the box that says so.
    click(screen->ChkList[6]);
    boxes.clear();
    key(Qt::Key_F4);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("データがみつかりませんでした\r\n（R5AriaDantai.txt）")});
    // A run that brought in nothing counts as failed and leaves the failure text of its kind. In
    // the run above the same empty file was only named in the message, because the classes did
    // come in.
    EXPECT_EQ(screen->Label4->text(), QStringLiteral("地域団体データの取込に失敗しました…"));
    EXPECT_EQ(meet.count(QStringLiteral("団体")), 1);
}

// The programme's file carries no event's day, start time or points used. The export's
// closing message names those of them the meet holds, and only those; the import's says
// which day the events took (the meet's first) and that they have no start time or
// points used. Each run ends with its one closing message.
TEST_F(frmDataExportTest, TheProgrammesClosingMessagesSayWhatTheFileDoesNotCarry) {
    const QString leftOut = QStringLiteral("出力が正常に終了しました\r\n\r\n次のデータは基本情報のファイルの形式にないため、出力していません。\r\n");
    const QString imported = QStringLiteral("取込が正常に終了しました\r\n大会プログラムデータ：2件\r\n\r\n");
    const QString notSet = QStringLiteral("\r\n開始時刻と使用ﾎﾟｲﾝﾄはファイルにないため、設定されていません。");
    struct Case {
        const char* name;
        const char* firstDay;
        // An empty start time or 0 points count as not held: the last case gives both and still
        // expects the short message.
        QVariantMap first, second;  // what the two events hold besides their event
        QString exported, importedText;
    };
    const QVariantMap onFirstDay{{"日付", "2025/08/01"}};
    const Case cases[] = {
        {"a second day, a start time and points used", "2025/08/01",
         {{"日付", "2025/08/01"}, {"時間", "09:30"}},
         {{"日付", "2025/08/02"}, {"Point", 2}},
         leftOut + QStringLiteral("ﾌﾟﾛｸﾞﾗﾑの開催年月日（初日以外）・開始時刻・使用ﾎﾟｲﾝﾄ"),
         imported + QStringLiteral("取り込んだ競技の開催年月日は、すべて大会の初日（2025/08/01）にしました。") + notSet},
        {"start times alone", "2025/08/01", {{"日付", "2025/08/01"}, {"時間", "09:30"}}, onFirstDay,
         leftOut + QStringLiteral("ﾌﾟﾛｸﾞﾗﾑの開始時刻"),
         imported + QStringLiteral("取り込んだ競技の開催年月日は、すべて大会の初日（2025/08/01）にしました。") + notSet},
        {"a one-day programme without start times or points", "2025/08/01", onFirstDay, onFirstDay,
         QStringLiteral("出力が正常に終了しました"),
         imported + QStringLiteral("取り込んだ競技の開催年月日は、すべて大会の初日（2025/08/01）にしました。") + notSet},
        {"a meet without its days", "", {}, {{"時間", ""}, {"Point", 0}}, QStringLiteral("出力が正常に終了しました"),
         imported + QStringLiteral("大会条件に期間がないため、取り込んだ競技の開催年月日は空です。") + notSet},
    };
    open();
    dialogs.answer(dir.path());
    click(screen->Drive1);
    click(screen->ChkList[1]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen stays open over all the cases while the events and the first day change
        // beneath it. The messages must follow the new values, so a run cannot rely on what was
        // read when the screen opened.
        meet.exec(QStringLiteral("DELETE FROM プログラム"));
        meet.exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = ?"), {QString::fromUtf8(c.firstDay)});
        meet.addEvent({.uid = 1, .extra = c.first});
        meet.addEvent({.uid = 2, .extra = c.second});
        // Without this the file of the case before would raise the overwrite question, and the
        // closing message would no longer be the second box.
        QFile::remove(file(QStringLiteral("R5Prog.txt")));
        boxes.clear();
        boxes.answer(vbOK);  // the folder is no diskette
        key(Qt::Key_F3);
        ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(boxes.prompts()[1].toStdString(), c.exported.toStdString());

        boxes.clear();
        key(Qt::Key_F4);
        EXPECT_EQ(boxes.prompts().join(u'|').toStdString(), c.importedText.toStdString());
        // The rows after the import, whatever the events held before. In the first case the event
        // of 2025/08/02 with 2 points comes back on 2025/08/01 with 0, and the other one loses its
        // 09:30.
        EXPECT_EQ(rows(QStringLiteral("SELECT UID, COALESCE(日付, ''), COALESCE(時間, ''), Point FROM プログラム ORDER BY UID")),
                  (QStringList{QStringLiteral("1|%1||0").arg(c.firstDay), QStringLiteral("2|%1||0").arg(c.firstDay)}));
        EXPECT_EQ(screen->Label4->text(), kResting);
    }
}

TEST_F(frmDataExportTest, AFolderWhoseMediumIsOutIsAskedForAndCancelKeepsTheFolder) {
    open();
    const QString before = screen->Dir1->text();
    const QString stick = file(QStringLiteral("stick"));
    QDir().mkpath(stick);
    volumes.add(stick, FakeVolume::kDisketteBytes).setNoMedium(stick);
    dialogs.answer(stick);
    boxes.answer(vbCancel);
    click(screen->Drive1);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ディスクをセットしてください。")});
    EXPECT_EQ(screen->Dir1->text(), before);
}

TEST_F(frmDataExportTest, AFileThatCannotBeImportedLeavesTheKindsFailureText) {
    open();
    dialogs.answer(dir.path());
    click(screen->Drive1);
    click(screen->ChkList[3]);
    key(Qt::Key_F4);
    // The kind decides the file name, 3 giving R5Team.txt, and the box names the whole path. The
    // status line keeps the failure text of that kind instead of going back to the resting one.
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("ファイル「%1」が見つかりません。").arg(QDir::toNativeSeparators(file(QStringLiteral("R5Team.txt"))))});
    EXPECT_EQ(screen->Label4->text(), QStringLiteral("チームデータの取込に失敗しました…"));
}

TEST_F(frmDataExportTest, WithoutTheMeetSettingsNoRunStarts) {
    // Has to come before open(): the screen reads the settings as it opens, and the one box
    // expected below comes from that.
    meet.exec(QStringLiteral("DELETE FROM 大会設定"));
    open();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[funGetGameSetting:")));
    EXPECT_FALSE(screen->jobsEnabled());
    EXPECT_FALSE(screen->CmdSave1->isEnabled());
    EXPECT_FALSE(screen->CmdLoad2->isEnabled());
    boxes.clear();
    // The keys are tried besides the buttons, since a disabled button does not by itself stop a
    // key.
    key(Qt::Key_F5);
    key(Qt::Key_F4);
    EXPECT_TRUE(boxes.shown().empty());
    key(Qt::Key_F10);
    EXPECT_EQ(screen, nullptr);
}

// ------------------------------------------------------------------ the Data menu

class frmDataExportInMainWindow : public ExchangeMainWindowTest {};

TEST_F(frmDataExportInMainWindow, TheDataMenuAndTheTreeNodeOpenTheScreenOnceAtTheTopLeft) {
    auto* screen = qobject_cast<frmDataExport*>(openFromMenu(QStringLiteral("mnuDataExport"), QStringLiteral("frmDataExport")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->parentWidget()->pos(), QPoint(0, 0));
    // The screen is already open from the menu. A count of 1 shows that the tree node leads to
    // that one and adds no second.
    EXPECT_EQ(openFromTree(QStringLiteral("DataExport"), QStringLiteral("frmDataExport")), 1);
    EXPECT_TRUE(boxes.shown().empty());
    saveScreenshot(*main, QStringLiteral("frmDataExport-in-main"));
}

}  // namespace
