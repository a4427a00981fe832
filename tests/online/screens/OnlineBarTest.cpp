#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

#include "online/OnlineFixture.h"
#include "online/screens/OnlineBar.h"
#include "online/screens/OnlineIntake.h"
#include "online/link/OnlineStatus.h"
#include "online/races/TimingJournal.h"
#include "online/link/TimingRecord.h"
#include "online/link/clsTBX.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "online/screens/frmKSetPT.h"
#include "online/screens/frmSetOnline.h"
#include "support/MeetFixture.h"
#include "support/TbxSimulator.h"
#include "support/WaitFor.h"

namespace {

constexpr int kWait = 5000;
const QString kTimeoutText = QStringLiteral("TBXからの応答がありません。(ﾀｲﾑｱｳﾄ)");

class OnlineBarTest : public OnlineFixture {
protected:
    // The settings of an online link to the simulated unit on port 1.
    void writeOnline(const QStringList& more = {}) {
        writeIni(QStringList{QStringLiteral("[ONLINE]"), QStringLiteral("USE=1"), QStringLiteral("PORT=1"),
                             QStringLiteral("Interval=20"), QStringLiteral("DEVICE1=") + unit.devicePath()} +
                 more);
    }
    OnlineBar* bar() { return OnlineBar::of(main); }
    QString label() { return main->lblOnline->text(); }
    QString labelStyle() { return main->lblOnline->styleSheet(); }
    bool enabled(const char* key) { return bar()->button(QString::fromUtf8(key))->isEnabled(); }
    // Keeps every text the label shows after an exchange: a fault shows only until the next poll.
    void recordLabels() {
        QObject::connect(bar()->link(), &clsTBX::Error, main, [this] { labels << label(); });
    }
    // The texts of the records waiting in the receive queue, oldest first.
    QStringList queue() {
        QStringList items;
        for (const TimingQueue::Item& item : bar()->queue().items()) items << item.record.text;
        return items;
    }
    int waiting() { return bar()->queue().size(); }
    // A click on a button of the online bar.
    void click(const char* key) {
        QWidget* button = main->tbOnlineBar->widgetForAction(bar()->button(QString::fromUtf8(key)));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Lets the link run until the unit has seen `more` further commands.
    void waitCommands(TbxSimulator& sim, int more) {
        const qsizetype target = sim.commands().size() + more;
        ASSERT_SOON(sim.commands().size() >= target);
    }

    TbxSimulator unit;
    QStringList labels;
};

TEST_F(OnlineBarTest, OfflineWithoutTheOnlineModeOrAPort) {
    const QStringList settings[] = {
        {},
        {QStringLiteral("[ONLINE]"), QStringLiteral("USE=1"), QStringLiteral("PORT=0")},
        {QStringLiteral("[ONLINE]"), QStringLiteral("PORT=1")},
    };
    for (const QStringList& lines : settings) {
        writeIni(lines);
        startMain();
        EXPECT_EQ(label(), QStringLiteral("オフライン")) << lines.join(u' ').toStdString();
        EXPECT_EQ(bar()->link(), nullptr);
        EXPECT_TRUE(enabled("取込"));
        EXPECT_TRUE(enabled("TBXClear"));
        EXPECT_TRUE(enabled("TBXCheck"));
        EXPECT_TRUE(enabled("TBXData"));  // the saved timing data can be looked at offline
        bar()->tbOnlineBar_ButtonClick(QStringLiteral("TBXClear"));
        ASSERT_EQ(boxes.shown().size(), 1u);  // told why, nothing asked without a link
        EXPECT_EQ(boxes.last().buttons(), vbOKOnly);
        boxes.clear();
        delete main.data();
    }
}

// Without a link, 取込開始 and TBXｸﾘｱ say that they cannot act and why: the port that did
// not open, in the words connecting showed, or what the settings lack. The intake screen
// opens all the same, for typing results by hand; only with the online mode set off does
// it open without a word.
TEST_F(OnlineBarTest, WithoutALinkTheIntakeAndClearButtonsSayWhyTheyCannotAct) {
    MeetFixture meet;
    meet.addEvent({.uid = 1, .eventNumber = 1, .heats = 1});
    const QString cannotTake = QStringLiteral("TBXに接続していないため、計測データを取り込めません。\r\n");
    const QString cannotClear = QStringLiteral("TBXに接続していないため、バッファをクリアできません。\r\n");
    const QString portOpen = QStringLiteral("[PortOpen:8002]");
    const struct {
        const char* what;
        QStringList settings;
        QString why;  // "" for what connecting showed
        bool toldAtOpening;
    } cases[] = {
        {"the port's device is missing",
         {QStringLiteral("[ONLINE]"), QStringLiteral("USE=1"), QStringLiteral("PORT=3"),
          QStringLiteral("DEVICE3=/dev/miora-no-such-port")},
         QString(), true},
        {"no port chosen", {QStringLiteral("[ONLINE]"), QStringLiteral("USE=1")},
         QStringLiteral("オンライン設定で通信ポートが選ばれていません。"), true},
        {"the online mode set off", {QStringLiteral("[ONLINE]"), QStringLiteral("USE=0"), QStringLiteral("PORT=3")},
         QStringLiteral("オンライン設定が「ＴＢＸオンライン行わない」になっています。"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeIni(c.settings);
        boxes.clear();
        startMain();
        QString why = c.why;
        if (why.isEmpty()) {
            ASSERT_EQ(boxes.prompts().size(), 1);
            ASSERT_TRUE(boxes.last().prompt.startsWith(portOpen)) << boxes.last().prompt.toStdString();
            why = boxes.last().prompt.mid(portOpen.size());
            EXPECT_TRUE(why.contains(QStringLiteral("/dev/miora-no-such-port"))) << why.toStdString();
        }
        EXPECT_EQ(label(), QStringLiteral("オフライン"));
        // The meet is open: the bar shows, on event 1, heat 1, whole on a 1280 x 1024 screen.
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
        main->showNormal();
        main->resize(1280, 1024);
        main->txtEvNo->setText(QStringLiteral("1"));
        main->txtKumi->setText(QStringLiteral("1"));
        boxes.clear();

        click("取込");
        QWidget* intake = main->findForm(QStringLiteral("frmKSetOnline"));
        EXPECT_NE(intake, nullptr);
        EXPECT_EQ(boxes.prompts(), c.toldAtOpening ? QStringList{cannotTake + why} : QStringList());
        boxes.clear();
        click("取込");  // open already, with nothing to start
        ASSERT_EQ(boxes.prompts(), QStringList{cannotTake + why});
        EXPECT_EQ(boxes.last().style, vbOKOnly + vbExclamation);
        boxes.clear();
        click("TBXClear");
        ASSERT_EQ(boxes.prompts(), QStringList{cannotClear + why});
        EXPECT_EQ(boxes.last().style, vbOKOnly + vbExclamation);
        boxes.clear();

        delete intake;
        delete main.data();
    }
}

TEST_F(OnlineBarTest, FramesQueueInOrderAndTheBarCountsThem) {
    writeOnline();
    startMain();
    ASSERT_NE(bar()->link(), nullptr);
    EXPECT_EQ(label(), QStringLiteral("オンライン"));
    EXPECT_TRUE(enabled("TBXData"));
    unit.queueRecord("  31  1:02.34G");
    unit.queueRecord("  12    31.05L");
    unit.queueRecord("  23    45.67G");
    ASSERT_SOON(waiting() == 3);
    EXPECT_EQ(queue(), (QStringList{QStringLiteral("\x02  31  1:02.34G\x03"), QStringLiteral("\x02  12    31.05L\x03"),
                                    QStringLiteral("\x02  23    45.67G\x03")}));
    ASSERT_SOON(label() == QStringLiteral("データ蓄積中 3件"));
    EXPECT_TRUE(labelStyle().contains(QStringLiteral("rgb(0, 255, 0)")));

    // Each was read as it came in; the intake takes the oldest, which leaves the queue by its id.
    const TimingQueue::Item* oldest = bar()->queue().oldest();
    ASSERT_NE(oldest, nullptr);
    EXPECT_TRUE(oldest->record.readable());
    EXPECT_EQ(oldest->record.box, u'3');
    EXPECT_EQ(oldest->record.place, QStringLiteral(" 1"));
    EXPECT_EQ(oldest->record.timeField, QStringLiteral(" 1:02.34"));
    EXPECT_EQ(oldest->record.kind, u'G');
    bar()->records().take(oldest->id, true);
    ASSERT_SOON(label() == QStringLiteral("データ蓄積中 2件"));
    EXPECT_EQ(bar()->queue().oldest()->record.kind, u'L');
}

// Every record is on disk before it is queued; what was not saved comes back, in
// order, when the program starts again.
TEST_F(OnlineBarTest, ReceivedRecordsAreJournaledAndComeBackAtTheNextStart) {
    writeOnline();
    startMain();
    unit.queueRecord("  31  1:02.34G");
    unit.queueRecord("  12    31.05L");
    unit.queueRecord("  23    45.67G");
    ASSERT_SOON(waiting() == 3);
    QList<TimingJournal::Entry> journaled = bar()->journal()->all();
    ASSERT_EQ(journaled.size(), 3);
    EXPECT_EQ(journaled[1].text, QStringLiteral("\x02  12    31.05L\x03"));
    EXPECT_EQ(bar()->queue().oldest()->id, journaled[0].id);
    // The first is applied and saved (done), the second set aside, the third waits.
    bar()->records().take(journaled[0].id, true);
    bar()->records().done({journaled[0].id});
    bar()->records().setAside(journaled[1].id, QStringLiteral("タイムエラー"));
    delete main.data();
    startMain();
    EXPECT_EQ(queue(), QStringList{QStringLiteral("\x02  23    45.67G\x03")});
    EXPECT_EQ(bar()->queue().oldest()->id, journaled[2].id);
    const QList<TimingJournal::Entry> aside = bar()->journal()->setAsideOn(QDate::currentDate());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(aside[0].reason, QStringLiteral("タイムエラー"));
}

// The receive journal belongs to the program that holds the unit's port. A program
// without it (its online mode off) opens a meet and neither locks the journal nor takes
// the records left waiting in it: the program that gets the port takes them. Once that
// one has ended, this program, given the port (TBXﾁｪｯｸ), takes the journal over with the
// records it left, and journals what it receives.
TEST_F(OnlineBarTest, TheReceiveJournalIsThePortHoldersAndItsSuccessorTakesItOver) {
    MeetFixture meet;
    writeIni({QStringLiteral("[ONLINE]"), QStringLiteral("USE=0")});
    qint64 left = 0;
    {
        TimingJournal earlier;  // a program that ended with a record not saved
        ASSERT_TRUE(earlier.isOpen());
        left = earlier.add(QStringLiteral("\x02  31  1:02.34G\x03"));
    }
    startMain();
    // The meet open: its menus and the online bar show.
    if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
    ASSERT_TRUE(main->GetMenuSet(true));
    main->showNormal();
    main->resize(1280, 1024);
    EXPECT_EQ(bar()->openJournal(), nullptr);
    EXPECT_EQ(waiting(), 0);
    {
        auto holder = std::make_unique<TimingJournal>();  // the port's holder, started next
        ASSERT_TRUE(holder->isOpen()) << holder->problem().toStdString();
        ASSERT_EQ(holder->waiting().size(), 1);
    }
    writeOnline();
    click("TBXCheck");
    ASSERT_NE(bar()->openJournal(), nullptr);
    EXPECT_TRUE(bar()->openJournal()->isOpen());
    EXPECT_EQ(queue(), QStringList{QStringLiteral("\x02  31  1:02.34G\x03")});
    EXPECT_EQ(bar()->queue().oldest()->id, left);
    unit.queueRecord("  12    31.05L");
    ASSERT_SOON(waiting() == 2);
    EXPECT_EQ(bar()->openJournal()->waiting().size(), 2);
    delete main.data();  // its journal goes before the meet's program folder
}

// A record is on disk before it joins the queue: when the queue announces it, the
// journal holds it as waiting, with its text, under the id it waits with.
TEST_F(OnlineBarTest, ARecordIsOnDiskBeforeItJoinsTheQueue) {
    writeOnline();
    startMain();
    QStringList journaled;
    QObject::connect(&bar()->queue(), &TimingQueue::arrived, main, [&](qint64 id) {
        for (const TimingJournal::Entry& e : bar()->journal()->waiting())
            if (e.id == id) journaled << e.text;
    });
    unit.queueRecord("  31  1:02.34G");
    unit.queueRecord("  12    31.05L");
    ASSERT_SOON(waiting() == 2);
    EXPECT_EQ(journaled, queue());
    EXPECT_EQ(journaled, (QStringList{QStringLiteral("\x02  31  1:02.34G\x03"), QStringLiteral("\x02  12    31.05L\x03")}));
}

// A record the journal could not take (another running program of this program folder
// holds the journal) keeps the journal's trouble on the label while it waits, whatever
// the unit answers; once it is taken, the label is back to normal.
TEST_F(OnlineBarTest, ARecordNotOnDiskKeepsTheJournalsTroubleShownWhileItWaits) {
    writeOnline();
    TimingJournal other;
    ASSERT_TRUE(other.isOpen());
    startMain();
    unit.queueRecord("  31  1:02.34G");
    ASSERT_SOON(waiting() == 1);
    waitCommands(unit, 3);
    EXPECT_EQ(label(), QStringLiteral("受信記録を保存できません。受信記録ファイルは他のプログラムが使用中です。"));
    EXPECT_TRUE(labelStyle().contains(QStringLiteral("rgb(255, 0, 0)")));
    bar()->records().take(bar()->queue().oldest()->id, false);
    waitCommands(unit, 3);
    EXPECT_EQ(label(), QStringLiteral("オンライン"));
}

TEST_F(OnlineBarTest, GarbledFramesAreShownAndNeverQueued) {
    writeOnline();
    startMain();
    unit.queueFrameBytes(TbxSimulator::frame("  31 1:02"));
    waitCommands(unit, 2);
    EXPECT_EQ(waiting(), 0);
    recordLabels();
    unit.queueFrameBytes(TbxSimulator::frame("  31 1:02"));
    ASSERT_SOON(labels.contains(QStringLiteral("TBX フレームサイズエラー")));
    unit.queueRecord("  31  1:02.34G");
    ASSERT_SOON(waiting() == 1);
    EXPECT_NE(bar()->link(), nullptr);  // polling goes on
}

TEST_F(OnlineBarTest, TheTimerResetNoticeStaysWhileNothingWaits) {
    writeOnline();
    startMain();
    bar()->lblOnline_Redraw(OnlineStatus::kTimerReset);
    waitCommands(unit, 3);
    EXPECT_EQ(label(), QStringLiteral("タイマーリセット"));
    unit.queueRecord("  31  1:02.34G");
    ASSERT_SOON(label() == QStringLiteral("データ蓄積中 1件"));
}

TEST_F(OnlineBarTest, AFaultWithoutTextAsksToCheckTheUnitAndPollingGoesOn) {
    writeOnline();
    startMain();
    recordLabels();
    unit.queueStatus(0x03);
    ASSERT_SOON(labels.contains(QStringLiteral("TBＸの接続を確認してください。")));
    EXPECT_NE(bar()->link(), nullptr);
    waitCommands(unit, 2);
    EXPECT_EQ(label(), QStringLiteral("オンライン"));
}

// A fault of the link shows in red until the unit next answers well; then the label
// shows how things stand, the records waiting counted. No fault is lost to that answer
// or to a later fault: the timing-data viewer lists each at its time, once however often
// the unit repeats it before it answers well again.
TEST_F(OnlineBarTest, AFaultShowsUntilTheUnitAnswersWellAndEveryFaultIsListed) {
    writeOnline();
    startMain();
    recordLabels();
    const QString cut = QStringLiteral("TBX フレームサイズエラー");
    const QString checkUnit = QStringLiteral("TBＸの接続を確認してください。");
    // The label after the exchange that reported `fault`, and the first other text it
    // showed after it (from the unit's next good answer).
    const auto faultThenNext = [this](const QString& fault) {
        const auto next = [&] {
            for (qsizetype i = labels.indexOf(fault) + 1; i > 0 && i < labels.size(); ++i)
                if (labels.at(i) != fault) return labels.at(i);
            return QString();
        };
        EXPECT_TRUE(waitFor([&] { return !next().isEmpty(); })) << labels.join(u'|').toStdString();
        const QStringList shown{labels.contains(fault) ? fault : QString(), next()};
        labels.clear();
        return shown;
    };
    unit.queueFrameBytes(TbxSimulator::frame("  31 1:02"));  // a cut frame
    EXPECT_EQ(faultThenNext(cut), (QStringList{cut, QStringLiteral("オンライン")}));
    EXPECT_EQ(waiting(), 0);

    unit.queueRecord("  31  1:02.34G");
    unit.queueRecord("  41  1:03.00G");
    ASSERT_SOON(waiting() == 2);
    const QString two = QStringLiteral("データ蓄積中 2件");
    EXPECT_EQ(label(), two);
    labels.clear();
    unit.queueStatus(0x02);
    EXPECT_EQ(faultThenNext(QStringLiteral(" BUFFER FULL ")), (QStringList{QStringLiteral(" BUFFER FULL "), two}));
    unit.queueStatus(0x03);
    unit.queueStatus(0x03);
    EXPECT_EQ(faultThenNext(checkUnit), (QStringList{checkUnit, two}));
    unit.queueFrameBytes(TbxSimulator::frame("  41 1:03"));
    EXPECT_EQ(faultThenNext(cut), (QStringList{cut, two}));
    EXPECT_TRUE(labelStyle().contains(QStringLiteral("rgb(0, 255, 0)")));

    frmKSetPT viewer;  // no timing log today: the faults listed, then the records waiting
    QStringList listed, received;
    for (int r = 0; r < viewer.lstPT->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = viewer.lstPT->topLevelItem(r);
        EXPECT_FALSE(row->text(0).isEmpty()) << r;  // the time it came
        listed << row->text(6);
        received << row->text(5);
    }
    const QString waits = QStringLiteral("取込待ち");
    EXPECT_EQ(listed, (QStringList{cut, QStringLiteral("BUFFER FULL"), checkUnit, cut, waits, waits}));
    // A cut frame with what came of it; a fault of the unit without a record.
    EXPECT_EQ(received.mid(0, 4),
              (QStringList{QStringLiteral("  31 1:02"), QString(), QString(), QStringLiteral("  41 1:03")}));
}

// A frame of the wrong length, short or long, is no record: it never joins the queue,
// and TBXﾃﾞｰﾀ lists it as the frame-size fault with every character received (a control
// character by its code), its place, lane, time and kind left blank. A record after it
// is taken as ever.
TEST_F(OnlineBarTest, AFrameOfTheWrongLengthIsListedWithWhatWasReceived) {
    writeOnline();
    startMain();
    recordLabels();
    unit.queueFrameBytes(TbxSimulator::frame("  51  1:02.345G"));  // one character too many
    ASSERT_SOON(labels.contains(QStringLiteral("TBX フレームサイズエラー")));
    labels.clear();
    unit.queueFrameBytes(TbxSimulator::frame("  6\x01" "1 1:0"));  // short, with a control character
    ASSERT_SOON(labels.contains(QStringLiteral("TBX フレームサイズエラー")));
    unit.queueRecord("  31  1:02.34G");
    ASSERT_SOON(waiting() == 1);
    EXPECT_EQ(queue(), QStringList{QStringLiteral("\x02  31  1:02.34G\x03")});

    frmKSetPT viewer;
    QList<QStringList> rows;
    for (int r = 0; r < viewer.lstPT->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = viewer.lstPT->topLevelItem(r);
        QStringList cells;
        for (int c = 1; c <= 6; ++c) cells << row->text(c);
        rows << cells;
    }
    const QString cut = QStringLiteral("TBX フレームサイズエラー");
    EXPECT_EQ(rows, (QList<QStringList>{
                        {QString(), QString(), QString(), QString(), QStringLiteral("  51  1:02.345G"), cut},
                        {QString(), QString(), QString(), QString(), QStringLiteral("  6<01>1 1:0"), cut},
                        {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral(" 1:02.34"), QStringLiteral("G"),
                         QStringLiteral("  31  1:02.34G"), QStringLiteral("取込待ち")},
                    }));
}

TEST_F(OnlineBarTest, ASilentUnitIsReportedAndTheCheckButtonConnectsAgain) {
    writeOnline();
    startMain();
    bar()->link()->ReplyDeadline(200);
    unit.setSilent(true);
    ASSERT_SOON(label() == kTimeoutText);
    EXPECT_TRUE(labelStyle().contains(QStringLiteral("rgb(255, 0, 0)")));
    EXPECT_EQ(bar()->link(), nullptr);
    EXPECT_FALSE(enabled("取込"));
    EXPECT_FALSE(enabled("TBXClear"));
    EXPECT_TRUE(enabled("TBXCheck"));

    unit.setSilent(false);
    unit.queueRecord("  31  1:02.34G");
    bar()->button(QStringLiteral("TBXCheck"))->trigger();
    EXPECT_TRUE(enabled("取込"));
    EXPECT_TRUE(enabled("TBXClear"));
    ASSERT_SOON(waiting() == 1);
}

TEST_F(OnlineBarTest, ClearingAsksThenEmptiesTheQueueAndTheUnit) {
    writeOnline();
    startMain();
    unit.queueRecord("  31  1:02.34G");
    ASSERT_SOON(waiting() == 1);
    boxes.answer(vbCancel);
    bar()->button(QStringLiteral("TBXClear"))->trigger();
    EXPECT_EQ(waiting(), 1);
    boxes.answer(vbOK);
    bar()->button(QStringLiteral("TBXClear"))->trigger();
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("バッファをクリアします。よろしいですか？"),
                                            QStringLiteral("バッファをクリアします。よろしいですか？")}));
    EXPECT_EQ(waiting(), 0);
    ASSERT_SOON(unit.commands().contains(QByteArray(1, char(0x86))));
}

TEST_F(OnlineBarTest, TheDataButtonPausesPollingUntilTheIntakeResumesIt) {
    writeOnline();
    startMain();
    bar()->button(QStringLiteral("TBXData"))->trigger();
    EXPECT_FALSE(bar()->link()->polling());
    bar()->subOnlineResume();
    EXPECT_TRUE(bar()->link()->polling());
}

// An intake attached to the bar whose queue timer stopped (a record it could not take).
class StoppedIntake final : public OnlineIntake {
public:
    bool queueTimerActive() const override { return active; }
    void resumeTaking() override { active = true; }
    std::optional<RaceHeat> heatShown() const override { return std::nullopt; }
    bool active = false;
};

// The label says online only while the unit is polled: with polling paused by the data
// button it says offline, whatever the intake shows meanwhile, and records waiting show on
// grey. 取込開始 with the intake's timer stopped starts both the timer and the polling.
TEST_F(OnlineBarTest, TheBarShowsOnlineOnlyWhileTheUnitIsPolled) {
    writeOnline();
    startMain();
    ASSERT_EQ(label(), QStringLiteral("オンライン"));
    StoppedIntake intake;
    bar()->attachIntake(&intake);
    bar()->button(QStringLiteral("TBXData"))->trigger();
    ASSERT_FALSE(bar()->link()->polling());
    EXPECT_EQ(label(), QStringLiteral("オフライン"));
    for (const int code : {OnlineStatus::kOnline, OnlineStatus::kStoring}) {
        bar()->lblOnline_Redraw(code);
        EXPECT_NE(label(), QStringLiteral("オンライン")) << code;
        EXPECT_FALSE(labelStyle().contains(QStringLiteral("rgb(0, 255, 0)"))) << code;
    }
    bar()->subOnlineResume();
    EXPECT_TRUE(intake.active);
    EXPECT_TRUE(bar()->link()->polling());
    EXPECT_EQ(label(), QStringLiteral("オンライン"));
    EXPECT_TRUE(labelStyle().contains(QStringLiteral("rgb(0, 255, 0)")));
    bar()->detachIntake(&intake);
}

// A clear of the unit's buffer goes out while the unit is polled or not at all: asked for
// while polling is paused it is refused, and one confirmed just before polling paused is
// taken back; the operator is told each time, and no clear goes out once polling resumes,
// over records the unit took meanwhile.
TEST_F(OnlineBarTest, AClearThatCannotGoOutNowIsNeverSentLater) {
    writeOnline();
    startMain();
    unit.queueRecord("  31  1:02.34G");
    ASSERT_SOON(waiting() == 1);
    const QByteArray clear(1, char(0x86));
    // Paused first: refused, nothing asked, nothing emptied.
    bar()->button(QStringLiteral("TBXData"))->trigger();
    boxes.clear();
    bar()->button(QStringLiteral("TBXClear"))->trigger();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("TBXの受信を停止中のため、バッファをクリアできません。\r\n"
                                                         "取込開始で受信を再開してから行ってください。")});
    EXPECT_EQ(waiting(), 1);
    bar()->subOnlineResume();
    waitCommands(unit, 5);
    EXPECT_FALSE(unit.commands().contains(clear));
    // Confirmed, then paused before the clear went out: taken back, and said so.
    boxes.clear();
    boxes.answer(vbOK);
    bar()->button(QStringLiteral("TBXClear"))->trigger();
    bar()->button(QStringLiteral("TBXData"))->trigger();
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("バッファをクリアします。よろしいですか？"),
                                            QStringLiteral("TBXの受信を停止したため、バッファのクリアは行いませんでした。")}));
    unit.queueRecord("  41  1:03.34G");
    bar()->subOnlineResume();
    ASSERT_SOON(waiting() == 1);
    waitCommands(unit, 5);
    EXPECT_FALSE(unit.commands().contains(clear));
    EXPECT_EQ(queue(), QStringList{QStringLiteral("\x02  41  1:03.34G\x03")});
}

TEST_F(OnlineBarTest, APortThatDoesNotOpenIsShownAndTheOnlineModeKept) {
    writeIni({QStringLiteral("[ONLINE]"), QStringLiteral("USE=1"), QStringLiteral("PORT=3"),
              QStringLiteral("DEVICE3=/dev/miora-no-such-port")});
    startMain();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts().first().startsWith(QStringLiteral("[PortOpen:8002]"))) << boxes.prompts().first().toStdString();
    EXPECT_EQ(label(), QStringLiteral("オフライン"));
    EXPECT_EQ(bar()->link(), nullptr);
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("USE")), QStringLiteral("1"));
}

TEST_F(OnlineBarTest, TheSettingsScreenReopensThePortItNames) {
    TbxSimulator second;
    writeOnline({QStringLiteral("DEVICE2=") + second.devicePath()});
    startMain();
    waitCommands(unit, 1);
    // The settings screen opens modally: pick port 2 and save.
    whenShown<frmSetOnline>([](frmSetOnline* screen) {
        EXPECT_EQ(screen->cmbPort->currentText(), QStringLiteral("1"));
        screen->cmbPort->setCurrentIndex(2);
        // The key goes where the focus is: first the dialog takes it, or the meet
        // list behind would take its F10.
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        QTest::keyClick(screen, Qt::Key_F10);
    });
    boxes.answer(vbOK);
    main->menuItem(QStringLiteral("mnuOnline"))->trigger();
    EXPECT_EQ(ini(QStringLiteral("ONLINE"), QStringLiteral("PORT")), QStringLiteral("2"));
    ASSERT_NE(bar()->link(), nullptr);
    second.queueRecord("  51  1:02.34G");
    ASSERT_SOON(waiting() == 1);
    // The first port is closed by now; what the program wrote to it before may still
    // wait in the pseudo-terminal for the unit's notifier. Take it in before counting.
    unit.drain();
    const qsizetype firstUnitCommands = unit.commands().size();
    waitCommands(second, 2);
    EXPECT_EQ(unit.commands().size(), firstUnitCommands);  // the first port is closed
}

// The event list shows every event of the programme in its order, each piece as wide as
// its column: events alike in sex, stroke, distance, round or class show them alike, a
// wide text is narrowed and cut at its column's width, an unknown sex and a missing class
// leave their columns blank.
TEST_F(OnlineBarTest, TheEventListShowsEveryEventInItsColumns) {
    MeetFixture meet;
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 1, .name = QStringLiteral("一般")});
    meet.addClass({.number = 2, .name = QStringLiteral("ﾏｽﾀｰｽﾞ（４０歳以上）")});
    meet.addEvent({.uid = 1, .eventNumber = 1, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m"),
                   .round = QStringLiteral("予選"), .classNo = 1, .heats = 3});
    meet.addEvent({.uid = 2, .eventNumber = 2, .sex = 2, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m"),
                   .round = QStringLiteral("予選"), .classNo = 1, .heats = 3});
    meet.addEvent({.uid = 4, .eventNumber = 12, .sex = 1, .stroke = QStringLiteral("個人メドレー"),
                   .distance = QStringLiteral(" 200m"), .round = QStringLiteral("決勝"), .classNo = 2, .heats = 12});
    meet.addEvent({.uid = 3, .eventNumber = 12, .sex = 3, .stroke = QStringLiteral("ﾒﾄﾞﾚｰﾘﾚｰ"),
                   .distance = QStringLiteral(" 400m"), .round = QStringLiteral("タイム決勝"), .classNo = 9, .heats = 0});
    meet.addEvent({.uid = 5, .eventNumber = 100, .sex = 2, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral("  50m"),
                   .round = QStringLiteral("予選"), .classNo = 1, .heats = 1});
    meet.addEvent({.uid = 6, .eventNumber = 101, .sex = 9, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("1500m"),
                   .round = QStringLiteral("予選"), .classNo = 1, .heats = 2});
    startMain();
    const auto entries = [this] {
        main->getProg_List();
        QStringList items;
        for (int i = 0; i < main->cmbProgLst->count(); ++i) items << main->cmbProgLst->itemText(i);
        return items;
    };
    EXPECT_EQ(entries(), QStringList({QStringLiteral("  1 男 自由形  100m 予選  一般        3"),
                                      QStringLiteral("  2 女 自由形  100m 予選  一般        3"),
                                      QStringLiteral(" 12 混 ﾒﾄﾞﾚｰﾘ  400m ﾀｲﾑ決             0"),
                                      QStringLiteral(" 12 男 個人ﾒﾄ  200m 決勝  ﾏｽﾀｰｽﾞ（４ 12"),
                                      QStringLiteral("100 女 背泳ぎ   50m 予選  一般        1"),
                                      QStringLiteral("101    自由形 1500m 予選  一般        2")}));
    meet.setting(QStringLiteral("クラス分け"), false);
    EXPECT_EQ(entries(), QStringList({QStringLiteral("  1 男 自由形  100m 予選   3"),
                                      QStringLiteral("  2 女 自由形  100m 予選   3"),
                                      QStringLiteral(" 12 混 ﾒﾄﾞﾚｰﾘ  400m ﾀｲﾑ決  0"),
                                      QStringLiteral(" 12 男 個人ﾒﾄ  200m 決勝  12"),
                                      QStringLiteral("100 女 背泳ぎ   50m 予選   1"),
                                      QStringLiteral("101    自由形 1500m 予選   2")}));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

// Filled again, the event list shows the programme as it is now: an event another
// terminal changed, added or removed since shows so in its place, and an unchanged
// programme shows the same entries with the first one chosen, as after every filling.
TEST_F(OnlineBarTest, TheEventListFilledAgainShowsTheProgrammeAsItIsNow) {
    MeetFixture meet;
    for (int e = 1; e <= 4; ++e)
        meet.addEvent({.uid = e, .eventNumber = e, .sex = 1, .stroke = QStringLiteral("自由形"),
                       .distance = QStringLiteral(" 100m"), .round = QStringLiteral("予選"), .heats = e});
    startMain();
    QComboBox* list = main->cmbProgLst;
    const auto entries = [this, list] {
        main->getProg_List();
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    };
    const QStringList first = entries();
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[1], QStringLiteral("  2 男 自由形  100m 予選   2"));
    list->setCurrentIndex(2);
    EXPECT_EQ(entries(), first);
    EXPECT_EQ(list->currentIndex(), 0);

    const struct {
        const char* change;
        QString sql;
        QStringList shown;
    } changes[] = {
        {"heats of event 2", QStringLiteral("UPDATE プログラム SET 組 = 7 WHERE UID = 2"),
         {first[0], QStringLiteral("  2 男 自由形  100m 予選   7"), first[2], first[3]}},
        {"event 1 removed", QStringLiteral("DELETE FROM プログラム WHERE UID = 1"),
         {QStringLiteral("  2 男 自由形  100m 予選   7"), first[2], first[3]}},
        {"event 9 added",
         QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 性別, 種目, 距離, 予決, 組)"
                        " VALUES (9, 9, 2, '背泳ぎ', '  50m', '決勝', 1)"),
         {QStringLiteral("  2 男 自由形  100m 予選   7"), first[2], first[3],
          QStringLiteral("  9 女 背泳ぎ   50m 決勝   1")}},
        {"every event removed", QStringLiteral("DELETE FROM プログラム"), {}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        {
            Workspace other;
            Database db = other.OpenDatabase(meet.path(), false, false);
            db.Execute(c.sql);
            db.Close();
        }
        EXPECT_EQ(entries(), c.shown);
        EXPECT_EQ(list->currentIndex(), c.shown.isEmpty() ? -1 : 0);
    }
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
}

}  // namespace
