#pragma once
// The intake screen as the staff use it, for the tests of the screen and of the timing
// link: a meet of two events (event 1, 100 m, heats 1 and 2; event 3, 200 m, heat 1) in a
// 50 m pool of 8 lanes, the main window online to a simulated unit on a pseudo-terminal
// polled every 20 ms and then the meet opened (as a person starts the program), the intake
// screen opened on the online bar's event and heat, and the stored rows to check.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <memory>

#include "online/OnlineFixture.h"
#include "common/IniFile.h"
#include "online/screens/OnlineBar.h"
#include "online/link/clsTBX.h"
#include "online/screens/frmKSetOnline.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/SpreadGrid.h"
#include "shell/MeetDatabase.h"
#include "support/FakePrinters.h"
#include "support/MeetFixture.h"
#include "support/TbxSimulator.h"
#include "support/WaitFor.h"

// The unit's timer reset: a race begins.
inline const QByteArray kTimerReset = " R41  9:99.99G";

// The 14 characters of a record between STX and ETX.
inline QByteArray record(char box, char place, const char* time8, char kind) {
    return QByteArray("  ") + box + place + ' ' + time8 + kind;
}


class IntakeScreenFixture : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        printers.recordJobs();
        meet = std::make_unique<MeetFixture>();
        // A 50 m pool with 8 lanes; lane boxes 1-8 carry their own digit, lanes 9 and 10 none.
        meet->setting(QStringLiteral("タッチ板"), 1).setting(QStringLiteral("使用水路タイム決勝"), 8);
        gdbMain.Execute(QStringLiteral("DELETE FROM レーンボックス"));
        for (int lane = 1; lane <= 10; ++lane)
            meet->insert(QStringLiteral("レーンボックス"),
                         {{QStringLiteral("番号"), lane}, {QStringLiteral("レーンボックス"), lane <= 8 ? lane : 0}});
        meet->addEvent({.uid = 1, .eventNumber = 1, .distance = QStringLiteral(" 100m"), .heats = 2})
            .addEvent({.uid = 2, .eventNumber = 3, .distance = QStringLiteral(" 200m"), .heats = 1})
            .addSwimmer({.number = 101, .name = QStringLiteral("山田太郎"), .kana = QStringLiteral("ヤマダタロウ")})
            .addSwimmer({.number = 102, .name = QStringLiteral("鈴木次郎")})
            .addLane({.uid = 1, .heat = 1, .lane = 3, .swimmer = 101})
            .addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = 102})
            .addLane({.uid = 1, .heat = 2, .lane = 4, .swimmer = 102})
            .addLane({.uid = 2, .heat = 1, .lane = 5, .swimmer = 101});
        // Online: the simulated unit on port 1, polled every 20 ms.
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("USE"), QStringLiteral("1"));
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("PORT"), QStringLiteral("1"));
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("Interval"), QStringLiteral("20"));
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("DEVICE1"), unit.devicePath());
    }
    void TearDown() override {
        // The screen goes before the main window: its end gives the online bar back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (main)
            for (frmKSetOnline* screen : main->findChildren<frmKSetOnline*>()) delete screen;
        OnlineFixture::TearDown();
        meet.reset();
    }

    // As a person starts the program: the main window first (its link polls the unit at
    // once), then the meet chosen from the list.
    void start() {
        const QString path = gdbMain.Name();
        closeMeet();
        startMain();
        ASSERT_TRUE(openMeet(path));
        gsMdbPath = path;
        main->GetMenuSet(true);
        ASSERT_NE(OnlineBar::of(main)->link(), nullptr);
        QObject::connect(OnlineBar::of(main)->link(), &clsTBX::ReceiveData, main, [this] { ++received; });
    }
    // The main window with the online bar on the event and heat, and the intake screen
    // opened; its queue timer ticks fast (the screen's own pace is one record per 500 ms).
    frmKSetOnline* open(int event = 1, int heat = 1) {
        if (!main) start();
        main->txtEvNo->setText(QString::number(event));
        main->txtKumi->setText(QString::number(heat));
        main->subOnlineFormShow();
        auto* s = qobject_cast<frmKSetOnline*>(main->findForm(QStringLiteral("frmKSetOnline")));
        if (s) s->timGetList->setInterval(5);
        return s;
    }
    // The intake shown, in the correction mode (F5): laps are typed.
    frmKSetOnline* openCorrecting(int event = 1, int heat = 1) {
        frmKSetOnline* s = open(event, heat);
        if (!s) return nullptr;
        s->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(s));
        QTest::keyClick(s, Qt::Key_F5);
        EXPECT_TRUE(s->editMode());
        return s;
    }
    // How many records wait in the receive queue.
    int waiting() { return OnlineBar::of(main)->queue().size(); }
    // The unit reports the records; waits until the screen has taken every one.
    void feed(const QList<QByteArray>& records) {
        const int expected = received + int(records.size());
        for (const QByteArray& r : records) unit.queueRecord(r);
        ASSERT_SOON(received >= expected && waiting() == 0);
    }

    // The stored row of a lane: column -> value.
    QVariant stored(int uid, int heat, int lane, const QString& column) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 = ?"), {uid, heat, lane},
            dbOpenSnapshot);
        return rs.Eof() ? QVariant() : rs.value(column);
    }
    bool markHeld(int uid, int heat) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT フラグ FROM ACCESS_TABLE WHERE 番号 = 1016 AND lUID = ? AND 組 = ?"), {uid, heat},
            dbOpenSnapshot);
        return !rs.Eof() && rs.value(QStringLiteral("フラグ")).toBool();
    }
    // The result grid's cell of a lane, as shown.
    QString shown(frmKSetOnline* s, int lane, int col) { return s->vasOnline->text(col, s->funGetLaneRow(lane)); }
    // The only record of the meet: the men's freestyle meet record (大会, GR, for 一般) at the distance.
    void meetRecord(const QString& distance, const QString& time) {
        gdbMain.Execute(QStringLiteral("DELETE FROM 新記録"));
        gdbMain.Execute(QStringLiteral("DELETE FROM 新記録名称"));
        meet->insert(QStringLiteral("新記録名称"),
                     {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1},
                      {QStringLiteral("記録名称"), QStringLiteral("大会")}, {QStringLiteral("カナ"), QStringLiteral("GR")},
                      {QStringLiteral("対象"), QStringLiteral("一般")}});
        meet->insert(QStringLiteral("新記録"),
                     {{QStringLiteral("記録区分番号"), 0}, {QStringLiteral("記録名称番号"), 1}, {QStringLiteral("性別"), 1},
                      {QStringLiteral("種目"), QStringLiteral("自由形")}, {QStringLiteral("距離"), distance},
                      {QStringLiteral("記録"), time}});
    }
    // A 4 x 100 m relay (event 5) of team 201 in lanes 2-4.
    void addRelay() {
        meet->addTeam({.number = 201, .name = QStringLiteral("チームＡ"), .legs = {101, 102}})
            .addEvent({.uid = 3, .eventNumber = 5, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 400m")})
            .addLane({.uid = 3, .heat = 1, .lane = 2, .swimmer = 201, .legs = {101, 102}})
            .addLane({.uid = 3, .heat = 1, .lane = 3, .swimmer = 201,
                      .extra = {{QStringLiteral("事由入力ステータス"), 2}, {QStringLiteral("失格泳者"), 3},
                                {QStringLiteral("事由表示"), 3}}})
            .addLane({.uid = 3, .heat = 1, .lane = 4, .swimmer = 201,
                      .extra = {{QStringLiteral("事由入力ステータス"), 2}, {QStringLiteral("失格泳者"), 0},
                                {QStringLiteral("事由表示"), 1}}});
    }
    // The operator types into a cell of the lap grid (the correction mode for laps).
    void typeLap(frmKSetOnline* s, int col, int lane, const QString& text) {
        s->vasOnlineLap->showCell(col, lane);
        gridtest::typeIntoCell(*s->vasOnlineLap, col, lane, text);
    }
    // The operator picks an item of a drop-down of the result grid.
    void choose(frmKSetOnline* s, int col, int lane, int item) {
        const int row = s->funGetLaneRow(lane);
        gridtest::clickCell(*s->vasOnline, col, row);
        s->vasOnline->setEditMode(true);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(item);
        gridtest::pressKey(*s->vasOnline, Qt::Key_Return);
    }

    std::unique_ptr<MeetFixture> meet;
    TbxSimulator unit;
    int received = 0;
    // F6 and F7 print: their jobs are recorded, never sent to a dialog.
    FakePrinters printers{{QStringLiteral("Printer1")}, QStringLiteral("Printer1")};
};
