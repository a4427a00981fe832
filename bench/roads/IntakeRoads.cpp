// Online intake: one result frame from the timing unit (a simulator on a pty) through
// the link, the online bar's receive queue and the intake screen to the saved lane
// row, and the intake screen's save of a whole heat. The frame road counts the time
// the program takes over the same frame fetched from a simulated unit directly
// (poll written, reply read) plus the same lane row written with raw SQLite: what is
// left is the program's own work. The heat save compares with the same rows written
// with raw SQLite in one transaction. The raw side writes the rows of a twin heat (the
// same lanes of another event), so that neither side's writes are another writer's
// change to the other side's heat.
#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RawMeet.h"
#include "Road.h"
#include "common/IniFile.h"
#include "online/screens/OnlineBar.h"
#include "online/screens/OnlineScreens.h"
#include "online/link/clsTBX.h"
#include "online/screens/frmKSetOnline.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/SpreadGrid.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmMain.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TbxSimulator.h"

namespace {

constexpr int kUid = 1;
constexpr int kTwinUid = 2;  // the raw side's heat
constexpr int kHeat = 1;
constexpr int kLanes = 8;
constexpr int kFrameLane = 3;

// The columns of 記録マスター that the intake screen writes for a lane of an
// individual 100 m event.
const QStringList kSavedColumns = {
    "ゴール", "棄権印刷マーク", "棄権電光マーク", "事由入力ステータス", "失格泳者", "事由表示", "新記録印刷マーク",
    "新記録電光マーク", "中間新記録マーク", "ラップ１", "ラップ２", "ラップ３", "リアクション", "引継ぎ１", "引継ぎ２",
    "引継ぎ３", "LapCount", "資格級", "標準１", "標準２", "標準３", "標準４", "標準５", "中間標準１", "中間標準２",
    "中間標準３", "中間標準４", "中間標準５"};

// A record of the unit: the lane box digit, the place digit, the time in 8 characters
// and the kind (L lap, G goal).
QByteArray record(int lane, int place, const char* time8, char kind) {
    return QByteArray("  ") + char('0' + lane) + char('0' + place) + ' ' + time8 + kind;
}

// One lane row's saved columns as stored, read through sqlite3_* and written into the
// twin heat's lane.
class RawLaneRow {
public:
    // The lane's stored values of kSavedColumns.
    RawLaneRow(sqlite3* db, int lane) : m_lane(lane) {
        const std::string sql = columnList(QString()).prepend("SELECT ").toStdString() +
                                " FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 = ?";
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error("raw read prepare");
        sqlite3_bind_int(s, 1, kUid);
        sqlite3_bind_int(s, 2, kHeat);
        sqlite3_bind_int(s, 3, lane);
        if (sqlite3_step(s) != SQLITE_ROW) throw std::runtime_error("the lane row is missing");
        for (int i = 0; i < int(kSavedColumns.size()); ++i) {
            Value v;
            v.type = sqlite3_column_type(s, i);
            if (v.type == SQLITE_INTEGER) v.number = sqlite3_column_int64(s, i);
            else if (v.type != SQLITE_NULL) v.text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            m_values.push_back(v);
        }
        sqlite3_finalize(s);
    }

    // UPDATE 記録マスター SET <every saved column> WHERE <the lane's key>.
    static std::string updateSql() {
        return ("UPDATE 記録マスター SET " + columnList(QStringLiteral(" = ?")) +
                QStringLiteral(" WHERE UID = ? AND 組 = ? AND 水路 = ?"))
            .toStdString();
    }

    void write(sqlite3_stmt* update) const {
        int i = 1;
        for (const Value& v : m_values) {
            if (v.type == SQLITE_INTEGER) sqlite3_bind_int64(update, i++, v.number);
            else if (v.type == SQLITE_NULL) sqlite3_bind_null(update, i++);
            else sqlite3_bind_text(update, i++, v.text.data(), int(v.text.size()), SQLITE_STATIC);
        }
        sqlite3_bind_int(update, i++, kTwinUid);
        sqlite3_bind_int(update, i++, kHeat);
        sqlite3_bind_int(update, i++, m_lane);
        if (sqlite3_step(update) != SQLITE_DONE || sqlite3_changes(sqlite3_db_handle(update)) != 1)
            throw std::runtime_error("raw update failed");
        sqlite3_reset(update);
    }

private:
    struct Value {
        int type = SQLITE_NULL;
        qint64 number = 0;
        std::string text;
    };

    static QString columnList(const QString& suffix) {
        QStringList parts;
        for (const QString& c : kSavedColumns) parts << c + suffix;
        return parts.join(QStringLiteral(", "));
    }

    int m_lane;
    std::vector<Value> m_values;
};

// Writes the rows through sqlite3_* in one transaction, as the screen saves them.
void saveRaw(RawMeet& raw, const std::vector<const RawLaneRow*>& rows) {
    sqlite3_stmt* update = nullptr;
    const std::string sql = RawLaneRow::updateSql();
    if (sqlite3_prepare_v2(raw.db(), sql.c_str(), -1, &update, nullptr) != SQLITE_OK)
        throw std::runtime_error("raw prepare failed");
    raw.exec("BEGIN IMMEDIATE");
    for (const RawLaneRow* row : rows) row->write(update);
    raw.exec("COMMIT");
    sqlite3_finalize(update);
}

// A meet with one 100 m heat of eight swimmers in a 50 m pool, the main window
// linked to a simulated timing unit (polling while a road asks for it) and the
// intake screen on the heat, its queue timer stopped: a road applies the queue's
// records itself, without the timer's wait.
class IntakeMeet {
public:
    IntakeMeet() {
        m_meet.setting(QStringLiteral("タッチ板"), 1).setting(QStringLiteral("使用水路タイム決勝"), kLanes);
        gdbMain.Execute(QStringLiteral("DELETE FROM レーンボックス"));
        for (int lane = 1; lane <= 10; ++lane)
            m_meet.insert(QStringLiteral("レーンボックス"),
                          {{QStringLiteral("番号"), lane}, {QStringLiteral("レーンボックス"), lane <= kLanes ? lane : 0}});
        m_meet.addEvent({.uid = kUid, .eventNumber = 1, .distance = QStringLiteral(" 100m"), .heats = 1});
        m_meet.addEvent({.uid = kTwinUid, .eventNumber = 2, .distance = QStringLiteral(" 100m"), .heats = 1});
        for (int lane = 1; lane <= kLanes; ++lane)
            m_meet.addSwimmer({.number = 100 + lane, .name = QStringLiteral("選手%1").arg(lane)})
                .addLane({.uid = kUid, .heat = kHeat, .lane = lane, .swimmer = 100 + lane})
                .addLane({.uid = kTwinUid, .heat = kHeat, .lane = lane, .swimmer = 100 + lane});
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("USE"), QStringLiteral("1"));
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("PORT"), QStringLiteral("1"));
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("Interval"), QStringLiteral("1"));
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("DEVICE1"), m_unit.devicePath());
        funINIWrite(QStringLiteral("PrintSetting"), QStringLiteral("REACTION"), QStringLiteral("1"));
        registerOnlineScreens();
        m_main = new frmMain;
        m_main->show();
        QApplication::processEvents();
        m_main->txtEvNo->setText(QString::number(1));
        m_main->txtKumi->setText(QString::number(kHeat));
        m_main->subOnlineFormShow();
        m_screen = qobject_cast<frmKSetOnline*>(m_main->findForm(QStringLiteral("frmKSetOnline")));
        m_link = OnlineBar::of(m_main)->link();
        if (!m_screen || !m_link) throw std::runtime_error("the intake screen or the link is missing");
        m_screen->timGetList->stop();
        m_link->StopBufCheck();
    }

    ~IntakeMeet() {
        if (m_main) {
            for (frmKSetOnline* screen : m_main->findChildren<frmKSetOnline*>()) delete screen;
            delete m_main.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const char* name : {"frmSetOnline", "frmKSetLight", "frmKSetOnline", "frmKSetPT", "subOnlineConnect",
                                 "subOnlineDisconnect", "subOnlineResume", "getProg_List", "funDenkoQuit"})
            ScreenCatalog::unregister(QLatin1String(name));
    }

    // The unit reports the record; the link polls until the record is in the main
    // window's queue, and the screen applies it (a goal is saved at once).
    // The unit reports a record and the screen's next tick takes it; a goal is saved at once.
    void takeFromTheUnit(const QByteArray& fourteen, bool goal = true) {
        m_unit.queueRecord(fourteen);
        m_link->StartBufCheck();
        QElapsedTimer waited;
        waited.start();
        const TimingQueue& queue = OnlineBar::of(m_main)->queue();
        while (queue.isEmpty()) {
            if (waited.elapsed() > 5000) throw std::runtime_error("the frame did not reach the queue");
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        m_link->StopBufCheck();
        m_screen->timGetList_Timer();
        m_screen->timGetList->stop();
        if (!queue.isEmpty() || (goal && m_screen->changed())) throw std::runtime_error("the record was not saved");
        requireNoBoxes();
    }

    frmKSetOnline& screen() { return *m_screen; }
    const QString path() const { return m_meet.path(); }
    // A road's save asks nothing and reports nothing.
    void requireNoBoxes() const {
        if (!m_boxes.shown().empty()) throw std::runtime_error("intake: " + m_boxes.prompts().join(u'/').toStdString());
    }

private:
    ScopedProgramState m_state;
    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
    TbxSimulator m_unit;
    QPointer<frmMain> m_main;
    frmKSetOnline* m_screen = nullptr;
    clsTBX* m_link = nullptr;
};

// The serial transfer itself: a simulated unit of its own on a pty, opened raw,
// polled with 0xC1, its reply and frame read as they come.
class RawUnit {
public:
    RawUnit() {
        m_fd = ::open(m_unit.devicePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0) throw std::runtime_error("cannot open the unit's pty");
        termios raw{};
        tcgetattr(m_fd, &raw);
        cfmakeraw(&raw);
        tcsetattr(m_fd, TCSANOW, &raw);
    }
    ~RawUnit() { ::close(m_fd); }

    QByteArray fetch(const QByteArray& fourteen) {
        m_unit.queueRecord(fourteen);
        const char pollCommand = clsTBX::kPoll;
        if (::write(m_fd, &pollCommand, 1) != 1) throw std::runtime_error("cannot write the poll");
        m_unit.drain();  // the unit answers
        QByteArray got;
        while (got.size() < 2 + clsTBX::kFrameLength) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) throw std::runtime_error("the unit did not answer");
            char buffer[64];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, int(n));
        }
        return got.mid(2);
    }

private:
    TbxSimulator m_unit;
    int m_fd = -1;
};

class FrameToDatabase final : public RoadFixture {
public:
    FrameToDatabase() {
        // Both goal times once through the program: the raw side writes the rows they leave.
        for (int i = 0; i < 2; ++i) {
            prepare(true);
            measured();
            m_rows[size_t(m_time)] = std::make_unique<RawLaneRow>(m_raw.db(), kFrameLane);
        }
    }

    // Each run, by either side, takes the other goal time than the run before it, so
    // that every save changes the row.
    void prepare(bool) override { m_time = 1 - m_time; }

    void measured() override { m_intake.takeFromTheUnit(record(kFrameLane, 1, kTimes[size_t(m_time)], 'G')); }

    void baseline() override {
        const QByteArray frame = m_unit.fetch(record(kFrameLane, 1, kTimes[size_t(m_time)], 'G'));
        if (frame.size() != clsTBX::kFrameLength) throw std::runtime_error("a short frame");
        saveRaw(m_raw, {m_rows[size_t(m_time)].get()});
    }

private:
    static constexpr std::array<const char*, 2> kTimes = {" 1:04.20", " 1:05.31"};
    IntakeMeet m_intake;
    RawUnit m_unit;
    RawMeet m_raw{m_intake.path()};
    std::array<std::unique_ptr<RawLaneRow>, 2> m_rows;
    int m_time = 0;
};

// Each save follows a correction of every lane's reaction time on the screen, to
// one of two values in turn, so that every save changes every row.
class IntakeHeatSave final : public RoadFixture {
public:
    IntakeHeatSave() {
        // Every lane with its 50 m lap and its goal, each goal saved as it comes.
        for (int lane = 1; lane <= kLanes; ++lane) {
            const QByteArray lap = QByteArray("   3") + char('0' + lane) + ".1" + char('0' + lane);
            const QByteArray goal = QByteArray(" 1:0") + char('0' + lane) + ".2" + char('0' + lane);
            m_intake.takeFromTheUnit(record(lane, lane, lap.constData(), 'L'), false);
            m_intake.takeFromTheUnit(record(lane, lane, goal.constData(), 'G'));
        }
        // The reaction cells are typed in the correction mode.
        m_intake.screen().subEditMode();
        // Both corrections once through the program: the raw side writes the rows they leave.
        for (int i = 0; i < 2; ++i) {
            prepare(true);
            measured();
            for (int lane = 1; lane <= kLanes; ++lane)
                m_rows[size_t(m_set)].push_back(std::make_unique<RawLaneRow>(m_raw.db(), lane));
        }
    }

    // Each run, by either side, writes the other reaction times than the run before it.
    void prepare(bool measured) override {
        m_set = 1 - m_set;
        if (!measured) return;
        // Typed into the reaction cells, as the operator corrects them: the value of
        // the run, whatever the cell shows now (a run of the other side may have left it).
        GridModel* cells = m_intake.screen().vasOnlineLap->model();
        for (int lane = 1; lane <= kLanes; ++lane)
            for (const size_t set : {size_t(1 - m_set), size_t(m_set)})
                cells->setData(cells->index(lane - 1, frmKSetOnline::kReaction - 1), QString::fromUtf16(kReactions[set]),
                               Qt::EditRole);
    }

    void measured() override {
        if (!m_intake.screen().changed()) throw std::runtime_error("the corrections did not reach the heat");
        if (!m_intake.screen().PutKirokuData(0) || m_intake.screen().changed())
            throw std::runtime_error("the heat was not saved");
        m_intake.requireNoBoxes();
    }

    void baseline() override {
        std::vector<const RawLaneRow*> rows;
        for (const auto& r : m_rows[size_t(m_set)]) rows.push_back(r.get());
        saveRaw(m_raw, rows);
    }

private:
    static constexpr std::array<const char16_t*, 2> kReactions = {u"+0.65", u"+0.71"};
    IntakeMeet m_intake;
    RawMeet m_raw{m_intake.path()};
    std::array<std::vector<std::unique_ptr<RawLaneRow>>, 2> m_rows;
    int m_set = 0;
};

const RoadRegistration frameToDatabase({.name = QStringLiteral("timing frame to database"),
                                        .baselineLabel = QStringLiteral("serial transfer + raw save of the lane"),
                                        .kind = RoadKind::Key,
                                        .make = [](RoadSize) { return std::make_unique<FrameToDatabase>(); },
                                        .rounds = 25,
                                        .measure = Road::Measure::MsOver,
                                        .database = true});
const RoadRegistration intakeHeatSave({.name = QStringLiteral("intake heat save"),
                                       .baselineLabel = QStringLiteral("raw"),
                                       .kind = RoadKind::Key,
                                       .make = [](RoadSize) { return std::make_unique<IntakeHeatSave>(); },
                                       .rounds = 25,
                                       .database = true});

}  // namespace
