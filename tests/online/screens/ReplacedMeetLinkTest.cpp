// Records of a meet that is no longer there, tried over the link with the simulated unit:
// a race of heat 1-1 waits in the queue when meet 01 is replaced in its place (initialised
// anew with every table kept, or another meet's backup set restored under its number) and
// heat 1-1 is set up again with other swimmers. The new meet's 1-1 holds nothing in those
// lanes, so a race of its own would go in without a word: the old meet's race is never
// written there and asks nothing. It waits, and TBXﾃﾞｰﾀ lists it with the meet it belongs to.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "online/IntakeScreenFixture.h"
#include "maintenance/BackupSet.h"
#include "maintenance/DataBackup.h"
#include "maintenance/DataInitialisation.h"
#include "maintenance/DataRestore.h"
#include "maintenance/frmDataInit.h"
#include "meet/StoredMeetIdentity.h"
#include "online/screens/frmKSetPT.h"
#include "shell/AppGlobals.h"
#include "shell/MeetFiles.h"
#include "support/WaitFor.h"

namespace {

const QString kWaitingElsewhere = QStringLiteral("他の大会の受信データ（取込待ち）");

class ReplacedMeetLinkTest : public IntakeScreenFixture {
protected:
    void SetUp() override {
        IntakeScreenFixture::SetUp();
        meet->setting(QStringLiteral("大会名1"), QStringLiteral("春季大会"));
        meet->addSwimmer({.number = 103}).addSwimmer({.number = 104});
    }

    QString meetFolder() const { return QFileInfo(meet->path()).absolutePath(); }

    // Heat 1-1 of the meet open now set up again with swimmers 103 and 104, nothing stored.
    void setUpHeatAgain() {
        meet->touchPadPool(8);
        gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 1 AND 組 = 1"));
        meet->addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = 103}).addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = 104});
    }

    // The meet initialised anew, keeping every table it may keep.
    void initialiseAnew() {
        DataInitChoice keepAll;
        keepAll.mode = DataInitChoice::ChosenData;
        ASSERT_EQ(runDataInit(keepAll, QStringLiteral("春季大会")).result, DataInitOutcome::Done);
        setUpHeatAgain();
    }

    // Before the program starts: meet 02 of the same folder, another meet (its own name
    // and identity) begun as a copy of meet 01, backed up into `sets`.
    void backUpAnotherMeet(const QString& sets) {
        const QString other = QDir(meetFolder()).filePath(meetFileName(2));
        ASSERT_TRUE(QFile::copy(meet->path(), other));
        {
            Workspace ws;
            Database db = ws.OpenDatabase(other);
            db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?"), {QStringLiteral("秋季大会")});
            ASSERT_FALSE(settleMeetIdentity(ws, db).isEmpty());
            db.Close();
        }
        BackupRequest request;
        request.databaseFolder = meetFolder();
        request.meetNumber = 2;
        request.meetName = QStringLiteral("秋季大会");
        request.targetFolder = sets;
        request.when = QDateTime::currentDateTime();
        ASSERT_EQ(funBackUp(request, [](const QString&) {}), kBackupComplete) << boxes.prompts().join(u'|').toStdString();
        ASSERT_TRUE(openMeet(meet->path()));  // the backup closed the meet open
    }

    // Meet 01 deleted and the set restored under its number, then opened as the meet list does.
    void restoreUnderItsNumber(const QString& sets) {
        const QString path = meet->path();
        closeMeet();
        QString error;
        ASSERT_EQ(deleteMeet(path, &error), DeleteOutcome::Deleted) << error.toStdString();
        ASSERT_EQ(funBackupRestore(sets, path, false), kRestoreInstalled) << boxes.prompts().join(u'|').toStdString();
        ASSERT_TRUE(openMeet(path));
        ASSERT_EQ(checkMeet(), 0);
        gsMdbPath = path;
        setUpHeatAgain();
    }

    // The rows TBXﾃﾞｰﾀ lists from the receive journal: why, heat and meet.
    QStringList journalRowsListed() {
        OnlineBar::of(main)->button(QStringLiteral("TBXData"))->trigger();
        auto* viewer = qobject_cast<frmKSetPT*>(main->findForm(QStringLiteral("frmKSetPT")));
        if (!viewer) return {QStringLiteral("no TBXﾃﾞｰﾀ")};
        QStringList rows;
        for (int r = 0; r < viewer->lstPT->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* row = viewer->lstPT->topLevelItem(r);
            if (!row->text(6).isEmpty()) rows << QStringList{row->text(6), row->text(7), row->text(8)}.join(u'|');
        }
        main->closeForm(viewer);
        return rows;
    }
};

TEST_F(ReplacedMeetLinkTest, ARaceOfAMeetNoLongerThereWaitsUnwrittenAndIsListedWithItsMeet) {
    QTemporaryDir sets;
    backUpAnotherMeet(sets.path());
    const struct {
        const char* road;
        std::function<void()> replace;
    } roads[] = {
        {"initialised anew, every table kept", [&] { initialiseAnew(); }},
        {"another meet's set restored under its number", [&] { restoreUnderItsNumber(sets.path()); }},
    };
    const QString listed = kWaitingElsewhere + QStringLiteral("|1-1|Riri01.mdb（春季大会）");
    QStringList listedBefore;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        // 1-1 takes a race; the next race of 1-1 (a reset and two goals) waits as the intake
        // closes. What waits from the road before is another meet's and stays as it is.
        frmKSetOnline* s = open(1, 1);
        ASSERT_NE(s, nullptr);
        const int before = waiting();
        for (const QByteArray& r : {kTimerReset, record('3', '1', "   57.50", 'G')}) unit.queueRecord(r);
        ASSERT_SOON(stored(1, 1, 3, QStringLiteral("ゴール")).toString() == QStringLiteral("   57.50"));
        s->timGetList->stop();
        const int expected = received + 3;
        for (const QByteArray& r : {kTimerReset, record('3', '1', "   58.30", 'G'), record('4', '2', "   58.40", 'G')})
            unit.queueRecord(r);
        ASSERT_SOON(received == expected);
        ASSERT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        ASSERT_EQ(waiting(), before + 3);

        road.replace();

        s = open(1, 1);
        ASSERT_NE(s, nullptr);
        int ticks = 0;  // the intake's timer ticks a few times: it takes nothing
        const QMetaObject::Connection counting = QObject::connect(s->timGetList, &QTimer::timeout, [&] { ++ticks; });
        ASSERT_SOON(ticks >= 3);
        QObject::disconnect(counting);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(waiting(), before + 3);
        EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString().trimmed(), QString());
        EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ゴール")).toString().trimmed(), QString());
        EXPECT_TRUE(shown(s, 3, frmKSetOnline::kTime).trimmed().isEmpty());
        EXPECT_TRUE(shown(s, 4, frmKSetOnline::kTime).trimmed().isEmpty());
        EXPECT_FALSE(s->changed());
        ASSERT_TRUE(main->closeForm(s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();

        listedBefore << listed << listed << listed;
        EXPECT_EQ(journalRowsListed(), listedBefore);
    }
}

// 1-1 shown with goals stored in lanes 3 and 4: the race's goals for them are asked about
// once, naming both lanes, and No leaves them waiting.
class MeetRenewedUnderTheIntakeTest : public ReplacedMeetLinkTest {
protected:
    void SetUp() override {
        ReplacedMeetLinkTest::SetUp();
        for (const auto& [lane, goal] : {std::pair{3, " 1:01.11"}, std::pair{4, " 1:01.22"}})
            gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = ? WHERE UID = 1 AND 組 = 1 AND 水路 = ?"),
                            {QString::fromLatin1(goal), lane});
    }

    frmKSetOnline* raceWaiting() {
        frmKSetOnline* s = open(1, 1);
        if (!s) return nullptr;
        boxes.answer(vbNo);
        s->timGetList->stop();
        const int expected = received + 3;
        for (const QByteArray& r : {kTimerReset, record('3', '1', "   59.00", 'G'), record('4', '2', "   59.50", 'G')})
            unit.queueRecord(r);
        EXPECT_TRUE(waitFor([&] { return received == expected; }));
        s->timGetList->start();
        EXPECT_TRUE(waitFor([&] { return !boxes.shown().empty(); }));
        waitFor([] { return false; }, 100);
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("競技No.1 1組の次のタイムは受信データと異なります。\r\n"
                                                              "3水路 ゴール 1:01.11 → 59.00\r\n"
                                                              "4水路 ゴール 1:01.22 → 59.50\r\n"
                                                              "受信データで書き換えますか？")});
        EXPECT_EQ(waiting(), 2);
        boxes.clear();
        return s;
    }
    // The intake's timer ticks a few times.
    void ticks(frmKSetOnline* s) {
        int ticked = 0;
        const QMetaObject::Connection counting = QObject::connect(s->timGetList, &QTimer::timeout, [&] { ++ticked; });
        EXPECT_TRUE(waitFor([&] { return ticked >= 3; }));
        QObject::disconnect(counting);
    }
    QString storedGoal(int lane) { return stored(1, 1, lane, QStringLiteral("ゴール")).toString().trimmed(); }
};

// データ初期化 run from its screen while the intake waits for the race closes the intake
// first, as returning to the meet list would; the heat set up again with other swimmers,
// the intake opened on it takes none of the old meet's records and asks nothing.
TEST_F(MeetRenewedUnderTheIntakeTest, TheInitialisationClosesTheIntakeFirstAndTheOldRaceIsNeverTaken) {
    ASSERT_NE(raceWaiting(), nullptr);
    auto* init = new frmDataInit;
    main->addChild(init);
    QTest::mouseClick(init->Optmain[2], Qt::LeftButton, {}, QPoint(6, init->Optmain[2]->height() / 2));
    ASSERT_TRUE(init->Optmain[2]->isChecked());
    boxes.answer(vbOK);
    QTest::mouseClick(init->CmdStart, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.prompts(),
              (QStringList{QStringLiteral("データの一部または全てを初期化します。\r初期化されたデータは完全に消去されます。\rよろしいですか？"),
                           QStringLiteral("初期化しました")}));
    EXPECT_EQ(main->findForm(QStringLiteral("frmKSetOnline")), nullptr);
    EXPECT_EQ(waiting(), 2);
    setUpHeatAgain();

    boxes.clear();
    frmKSetOnline* s = open(1, 1);
    ASSERT_NE(s, nullptr);
    ticks(s);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(waiting(), 2);
    EXPECT_EQ(storedGoal(3), QString());
    EXPECT_EQ(storedGoal(4), QString());
    EXPECT_TRUE(shown(s, 3, frmKSetOnline::kTime).trimmed().isEmpty());
}

// The meet renewed under the open intake by a road that leaves it open (the job alone):
// 取込開始 asks nothing and writes nothing of the old meet, the bar naming the heat to check;
// the heat shown saves nothing into the renewed meet. A race received meanwhile is the new
// meet's: the heat loaded again takes it without a word, and the old meet's still wait.
TEST_F(MeetRenewedUnderTheIntakeTest, AnIntakeLeftOpenTakesAndStampsNothingOfTheOldMeet) {
    frmKSetOnline* s = raceWaiting();
    ASSERT_NE(s, nullptr);
    DataInitChoice keepAll;
    keepAll.mode = DataInitChoice::ChosenData;
    ASSERT_EQ(runDataInit(keepAll, QStringLiteral("春季大会")).result, DataInitOutcome::Done);
    setUpHeatAgain();

    main->subOnlineFormShow();  // 取込開始
    ticks(s);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(waiting(), 2);
    EXPECT_EQ(storedGoal(3), QString());
    EXPECT_EQ(storedGoal(4), QString());
    EXPECT_EQ(main->lblOnline->text(), QStringLiteral("競技Ｎｏ、組を確認してください"));

    // A time corrected on the heat shown is not saved into the renewed meet.
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    QTest::keyClick(s, Qt::Key_F5);
    ASSERT_TRUE(s->editMode());
    typeLap(s, 6, 3, QStringLiteral("58.88"));  // the goal of 100 m: slot 4
    boxes.clear();
    QTest::keyClick(s, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("この組を読み込んだ後に、大会データの初期化または復元が行われました。\r\n"
                                                          "この画面の内容は保存できません。")});
    EXPECT_EQ(storedGoal(3), QString());

    const int expected = received + 2;
    for (const QByteArray& r : {kTimerReset, record('4', '1', "   58.80", 'G')}) unit.queueRecord(r);
    ASSERT_SOON(received == expected);
    boxes.clear();
    boxes.answer(vbNo);  // 内容が変更されています。保存しますか？
    ASSERT_TRUE(main->closeForm(s));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s = open(1, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(storedGoal(4) == QStringLiteral("58.80"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("内容が変更されています。保存しますか？")});
    EXPECT_EQ(storedGoal(3), QString());
    EXPECT_EQ(waiting(), 2);
}

}  // namespace
