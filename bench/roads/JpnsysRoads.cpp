// The JPNSYS report: RESULTS.DAT of every event of a large meet written into a folder
// with its Games.Dat, against raw SQLite reading the same rows (each event's programme
// row and its lanes by UID, the swimmers, teams and affiliations once) and writing the
// same lines, built by the same line builder, into the same two files.
//
// The large meet: 5,000 swimmers and 150 events, 135 individual (two in three of them
// heats of 2 to 10 heats, the others finals) and 15 relays of 2 heats, 8 lanes, every
// lane with a final time, a reaction and laps at every 50 m.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

#include "RawMeet.h"
#include "Road.h"
#include "common/BodyNames.h"
#include "common/TimeText.h"
#include "exchange/jpnsys/JpnsysOutputSupport.h"
#include "exchange/jpnsys/MeetInfoFile.h"
#include "exchange/jpnsys/OutputDriveCheck.h"
#include "exchange/jpnsys/ResultsDatJob.h"
#include "exchange/jpnsys/ResultsDatLine.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp932.h"
#include "shell/AppGlobals.h"
#include "meet/GameSetting.h"
#include "meet/LaneCounts.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// The swimmer and event counts are scaled by the requested road size, while the lane count stays
// at 8 at every size.
constexpr int kSwimmers = 5000;
constexpr int kEvents = 150;
constexpr int kLanes = 8;

// sqlite3_errmsg describes the latest call on the connection, so this has to run before another
// SQLite call replaces the message.
[[noreturn]] void fail(sqlite3* db) { throw std::runtime_error(std::string("RESULTS.DAT road: ") + sqlite3_errmsg(db)); }

// The caller owns the returned statement and has to finalize it; SQL that doesn't compile throws
// instead of returning null.
sqlite3_stmt* prepared(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) fail(db);
    return s;
}

// A column as the program's layer gives it: text, whole number, real or Null.
QVariant column(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
    case SQLITE_NULL: return QVariant();
    default:
        // Text and blobs both end here. The byte count gives the length, so an empty text becomes
        // an empty string and not Null.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    }
}

class ResultsDatRoad final : public RoadFixture {
public:
    // Builds the meet and then runs both sides once. The meet has to exist before the settings and
    // lane counts are read from it, and a difference between the two outputs throws here, before
    // the road can be used.
    explicit ResultsDatRoad(RoadSize size) : m_swimmers(size.of(kSwimmers)), m_events(size.of(kEvents)) {
        gsTaikaiNo = QStringLiteral("01");
        buildMeet();
        if (writeMeetInfoFile(meetInfoFilePath(), jpnsys_test::savedInfo()))
            throw std::runtime_error("RESULTS.DAT road: the meet information file could not be written");
        if (!funGetGameSetting(gs)) throw std::runtime_error("RESULTS.DAT road: the meet settings cannot be read");
        for (int e = 1; e <= m_events; ++e) {
            request.events << e;
            // The round has to follow the same rule as buildMeet: event 9 is a final, event 10 a
            // relay with heats, and event 30, divisible by both 3 and 10, also counts as heats.
            // Entry i of lanes belongs to entry i of request.events.
            lanes.push_back(eventLaneCount(gs, e, e % 3 == 0 && e % 10 != 0 ? QStringLiteral("決勝") : QStringLiteral("予選")));
        }
        request.folder = out.path();
        measured();
        // Both sides write to the same path, so the program's bytes have to be read before
        // baseline() replaces them.
        const QByteArray program = readBack();
        baseline();
        // An empty result counts as a failure, since two missing or empty files would otherwise
        // compare equal. A message box shown during the setup or either run fails too.
        if (!boxes.shown().empty() || program.isEmpty() || program != readBack())
            throw std::runtime_error("RESULTS.DAT road: the program and the baseline wrote different files");
    }

    void measured() override {
        jpnsys_test::RecordingView view;
        OutputDriveCheck check(view);
        if (subResultsDatWrite(request, view, check).cancel) throw std::runtime_error("RESULTS.DAT road: the output failed");
    }

    void baseline() override {
        QFile info(meetInfoFilePath());
        if (!info.open(QIODevice::ReadOnly)) throw std::runtime_error("RESULTS.DAT road: no meet information file");
        const QByteArray games = info.readAll();
        RawMeet raw(meet.path());
        sqlite3* db = raw.db();
        // Loaded once per run, so that the lane loop passes the maps to the line builder and needs
        // no query for each swimmer.
        const ResultsDatPeople people = rawPeople(db);
        sqlite3_stmt* programme =
            prepared(db, "SELECT 競技番号, 性別, 種目, 距離, 予決, 組, 日付 FROM プログラム WHERE UID = ?");
        // The columns are read by position below: legs from 6, take-overs from 11, laps from 18. A
        // column added in the middle shifts all of these. The ordering by heat and lane sets the
        // order of the lines in the file.
        sqlite3_stmt* rows = prepared(
            db, "SELECT 組, 水路, 選手番号, クラス番号, 事由入力ステータス, 失格泳者, 第１泳者, 第２泳者, 第３泳者, 第４泳者,"
                " リアクション, 引継ぎ１, 引継ぎ２, 引継ぎ３, ゴール, 中間記録, 新記録印刷マーク, 中間新記録マーク,"
                " ラップ１, ラップ２, ラップ３ FROM 記録マスター WHERE UID = ? ORDER BY 組, 水路");
        // QSaveFile writes to a temporary file and replaces the target at commit(), so an
        // exception before that leaves the previous files in place.
        QSaveFile gamesFile(QDir(out.path()).filePath(QStringLiteral("Games.Dat")));
        QSaveFile results(QDir(out.path()).filePath(QStringLiteral("RESULTS.DAT")));
        if (!gamesFile.open(QIODevice::WriteOnly) || !results.open(QIODevice::WriteOnly))
            throw std::runtime_error("RESULTS.DAT road: the baseline cannot write");
        gamesFile.write(games);
        for (qsizetype i = 0; i < request.events.size(); ++i) {
            const qint32 uid = request.events[i];
            sqlite3_bind_int(programme, 1, uid);
            if (sqlite3_step(programme) != SQLITE_ROW) fail(db);
            const ResultsDatEvent event = resultsDatEvent(column(programme, 1), column(programme, 2), column(programme, 3),
                                                          column(programme, 4), column(programme, 6));
            const int heats = sqlite3_column_int(programme, 5);
            // The event and the heat count are taken before the reset, because column values can't
            // be read after it. The reset is also what allows the next UID to be bound.
            sqlite3_reset(programme);
            sqlite3_bind_int(rows, 1, uid);
            int rc;
            while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
                ResultsDatRow r;
                r.heat = sqlite3_column_int(rows, 0);
                r.lane = sqlite3_column_int(rows, 1);
                r.swimmer = sqlite3_column_int(rows, 2);
                // Leaves out empty lanes (a Null swimmer number also reads as 0), lanes numbered
                // 50 and up whatever the event's lane count, and rows outside the event's heats or
                // lanes.
                if (r.swimmer == 0 || r.lane >= 50 || r.heat < 1 || r.heat > heats || r.lane < 1 || r.lane > lanes[size_t(i)])
                    continue;
                r.classNo = column(rows, 3);
                r.status = column(rows, 4);
                r.failedLeg = column(rows, 5);
                for (int leg = 0; leg < 4; ++leg) r.legs[size_t(leg)] = sqlite3_column_int(rows, 6 + leg);
                r.reaction = column(rows, 10);
                for (int t = 0; t < 3; ++t) r.takeOvers[size_t(t)] = column(rows, 11 + t);
                r.goal = column(rows, 14);
                r.split = column(rows, 15);
                r.recordMark = column(rows, 16);
                r.splitRecordMark = column(rows, 17);
                for (int l = 0; l < 3; ++l) r.laps[size_t(l)] = column(rows, 18 + l);
                // The line is encoded as CP932 and ends in CR LF; the comparison is by bytes, so
                // both matter.
                results.write(cp932::encode(resultsDatLine(event, r, people, gs.クラス分け)) + "\r\n");
            }
            // The loop also ends on an error, so anything but SQLITE_DONE has to throw or a
            // shortened file would pass for a full one.
            if (rc != SQLITE_DONE) fail(db);
            sqlite3_reset(rows);
        }
        sqlite3_finalize(programme);
        sqlite3_finalize(rows);
        if (!gamesFile.commit() || !results.commit()) throw std::runtime_error("RESULTS.DAT road: the baseline cannot write");
    }

private:
    void buildMeet() {
        const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
        const QStringList distances = {"  50m", " 100m", " 200m"};
        const QStringList schools = {"小学", "中学", "高校", "大学", "高専"};
        // One transaction spans all the inserts. It has to be committed before the baseline opens
        // the file by its path, since another connection doesn't see uncommitted rows.
        Transaction tx(gwsMain);
        for (int n = 1; n <= m_swimmers; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属名称１, 学校, 学年, "
                                           "生年月日, 新日水連コード, 登録団体) VALUES (?, ?, ?, ?, 1, ?, ?, ?, '2009/05/01', ?, '13001')"),
                            {n, 1 + n % 2, QStringLiteral("選手%1").arg(n), QStringLiteral("ｾﾝｼｭ%1").arg(n),
                             QStringLiteral("クラブ%1").arg(n % 200), schools[n % 5], 1 + n % 3, QString::number(1000000 + n)});
        // Teams 90001 to 90008, one for each lane, numbered well above the swimmers so that the
        // two ranges stay apart.
        for (int t = 1; t <= kLanes; ++t)
            meet.addTeam({.number = 90000 + t, .name = QStringLiteral("チーム%1").arg(t), .legs = {1, 2, 3, 4}});
        QString laps;
        // Eight laps of nine characters each: the first is "   26.07 " and the last "   33.56 ".
        for (int l = 1; l <= 8; ++l) laps += QStringLiteral("%1.%2 ").arg(25 + l, 5).arg(l * 7 % 100, 2, 10, QChar(u'0'));
        int swimmer = 0;
        for (int e = 1; e <= m_events; ++e) {
            const bool relay = e % 10 == 0;
            const bool heats = relay || e % 3 != 0;
            // Event 4 gets 2 + 4 = 6 heats, event 8 gets 10, and event 18, a final, gets 1.
            const int heatCount = relay ? 2 : heats ? 2 + e % 9 : 1;
            meet.addEvent({.uid = e,
                           .eventNumber = e,
                           .sex = 1 + e % 2,
                           .stroke = relay ? QStringLiteral("リレー") : strokes[e % strokes.size()],
                           .distance = relay ? QStringLiteral(" 400m") : distances[e % distances.size()],
                           .round = heats ? QStringLiteral("予選") : QStringLiteral("決勝"),
                           .extra = {{"日付", QStringLiteral("2024/07/2%1").arg(e % 3)}}});
            for (int heat = 1; heat <= heatCount; ++heat)
                for (int lane = 1; lane <= kLanes; ++lane) {
                    // The counter runs on across events and returns to swimmer 1 after the last
                    // one. Relay lanes take the team of their lane and don't advance it.
                    const int number = relay ? 90000 + lane : 1 + swimmer++ % m_swimmers;
                    // The goal value starts from 5838 for heat 1, lane 1. With steps of 31 per
                    // lane and 7 per heat, no two lanes of an event share a value.
                    meet.addLane({.uid = e,
                                  .heat = heat,
                                  .lane = lane,
                                  .swimmer = number,
                                  .legs = relay ? QList<int>{1, 2, 3, 4} : QList<int>{},
                                  .goal = funTimeFormat(5800 + lane * 31 + heat * 7).right(8) + u' ',
                                  .extra = {{"リアクション", QStringLiteral(" 0.6%1").arg(lane)}, {"ラップ１", laps}}});
                }
        }
        tx.Commit();
    }

    ResultsDatPeople rawPeople(sqlite3* db) const {
        ResultsDatPeople people;
        sqlite3_stmt* s = prepared(db, "SELECT 選手番号, 性別, 氏名, 生年月日, 新日水連コード, 学校, 学年, 登録団体, 主所属,"
                                       " 所属名称１, 所属名称２, 所属名称３ FROM 選手マスター");
        const QVariant slotSetting(gs.選手使用所属);
        while (sqlite3_step(s) == SQLITE_ROW) {
            ResultsDatSwimmer w{column(s, 1), column(s, 2), column(s, 3), column(s, 4), column(s, 5), column(s, 6),
                                column(s, 7), {}};
            // Slots count from 1, so slot 1 reads column 9, 所属名称１, and slot 3 column 11. Without a
            // slot the affiliation stays Null.
            const int slot = funMainShozokuSlot(column(s, 8), slotSetting);
            if (slot > 0) w.affiliation = column(s, 8 + slot);
            people.swimmers.insert(sqlite3_column_int(s, 0), w);
        }
        sqlite3_finalize(s);
        s = prepared(db, "SELECT チーム番号, チーム名, 所属番号, 学校, 登録団体, 加盟団体番号 FROM チームマスター");
        while (sqlite3_step(s) == SQLITE_ROW)
            people.teams.insert(sqlite3_column_int(s, 0), {column(s, 1), column(s, 2), column(s, 3), column(s, 4), column(s, 5)});
        sqlite3_finalize(s);
        s = prepared(db, "SELECT 所属番号, 所属名 FROM 所属");
        while (sqlite3_step(s) == SQLITE_ROW) people.affiliations.insert(sqlite3_column_int(s, 0), column(s, 1));
        sqlite3_finalize(s);
        return people;
    }

    QByteArray readBack() const {
        QFile f(QDir(out.path()).filePath(QStringLiteral("RESULTS.DAT")));
        // A file that can't be opened gives an empty array, which the constructor treats as a
        // failure.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    const int m_swimmers, m_events;
    ScriptedMsgBox boxes;
    MeetFixture meet;
    QTemporaryDir out;
    GameSetting gs;
    ResultsDatRequest request;
    std::vector<int> lanes;
};

// Constructed during static initialization, so the road is registered before main starts; the meet
// itself is built only when make is called.
const RoadRegistration resultsDat({.name = QStringLiteral("JPNSYS RESULTS.DAT of the large meet"),
                                   .baselineLabel = QStringLiteral("raw"),
                                   .kind = RoadKind::WholeMeet,
                                   .make = [](RoadSize size) { return std::make_unique<ResultsDatRoad>(size); },
                                   .rounds = 9,
                                   .database = true});

}  // namespace
