// Final seeding: finals seeded from the results of their preliminaries as the finals
// seeding dialog seeds them, one after another (the finisher list read, the final's lane
// rows and alternates written in a transaction of their own). One final of a ten-heat
// preliminary (the key the staff press), and every final of the large meet (100
// preliminaries of 25 heats: 20,000 results).
//
// Against the same work done directly with raw SQLite, on a connection that stays open
// across the rounds as the program's does: the final's lanes, the usable lanes and the
// stroke kinds read once per run; per final its programme rows and its finishers read,
// then in one transaction the check that no heat editor holds the final, its old rows
// and points gone, its lane rows and alternates and its source written. Who swims in
// which lane is the program's own pure function (no database); the constructor checks
// that both sides write the same rows.
#include <sqlite3.h>

#include <QVariantList>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "MeetRows.h"
#include "RawMeet.h"
#include "Road.h"
#include "common/TimeText.h"
#include "competition/FinalsSeeding.h"
#include "competition/FinisherList.h"
#include "competition/HeatColumns.h"
#include "competition/LaneOrder.h"
#include "competition/NextRoundPlan.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr int kLanes = 8;
constexpr int kHeatMark = 1016;  // a heat held by a heat editor

struct FinalsMeetSize {
    int finals;
    int heats;     // of each preliminary
    int swimmers;
};

QString text(sqlite3_stmt* s, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

// Binds the values in turn: whole numbers, texts, Null.
void bindAll(sqlite3_stmt* s, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull()) {
            sqlite3_bind_null(s, i + 1);
        } else if (v.typeId() == QMetaType::QString) {
            const QByteArray utf8 = v.toString().toUtf8();
            sqlite3_bind_text(s, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
        }
    }
}

class SeedFinals final : public RoadFixture {
public:
    // Preliminary UID 2p - 1 and its final UID 2p for every p; the preliminaries' results
    // all timed, no two alike.
    explicit SeedFinals(const FinalsMeetSize& size) : m_finals(size.finals) {
        const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
        Transaction tx(gwsMain);
        for (int n = 1; n <= size.swimmers; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ) VALUES (?, ?, ?, 'ｾﾝｼｭ')"),
                            {n, 1 + n % 2, QStringLiteral("選手%1").arg(n)});
        const int results = size.heats * kLanes;
        int swimmer = 0;
        for (int p = 1; p <= m_finals; ++p) {
            const QString stroke = strokes[p % strokes.size()];
            m_meet.addEvent({.uid = 2 * p - 1, .eventNumber = 2 * p - 1, .sex = 1 + p % 2, .stroke = stroke,
                             .round = QStringLiteral("予選")})
                .addEvent({.uid = 2 * p, .eventNumber = 2 * p, .sex = 1 + p % 2, .stroke = stroke,
                           .round = QStringLiteral("決勝")});
            for (int k = 0; k < results; ++k) {
                const int hundredths = 5000 + (k * 37) % results;
                gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, ゴール,"
                                               " 事由入力ステータス) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                                {2 * p - 1, k / kLanes + 1, k % kLanes + 1, 2 * p - 1, 1 + swimmer++ % size.swimmers,
                                 QStringLiteral("   %1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'))});
            }
        }
        tx.Commit();
        measured();
        const std::vector<QVariantList> program = writtenRows();
        baseline();
        if (writtenRows() != program) throw std::runtime_error("final seeding road: the raw seeding wrote other rows");
    }

    void measured() override {
        for (int p = 1; p <= m_finals; ++p) {
            const auto rows = funEntryListUp({.sourceUid = 2 * p - 1});
            if (!rows || !funKessyouHan(*rows, 2 * p - 1, 0, 2 * p) || !m_boxes.shown().empty())
                throw std::runtime_error("final seeding road: a final was not seeded");
        }
    }

    void baseline() override {
        readRun();
        sqlite3_stmt* programme = m_raw.kept("SELECT RTRIM(種目), 競技番号, TRIM(予決) FROM プログラム WHERE UID = ?");
        sqlite3_stmt* finishers = m_raw.kept(
            "SELECT r.選手番号, r.ゴール, s.氏名"
            " FROM 記録マスター r LEFT JOIN 選手マスター s ON r.選手番号 = s.選手番号"
            " WHERE COALESCE(r.事由入力ステータス, 0) = 0 AND r.UID = ? AND COALESCE(r.選手番号, 0) <> 0"
            " AND TRIM(COALESCE(r.ゴール, '')) <> '' ORDER BY r.ゴール, r.組, r.水路");
        sqlite3_stmt* held = m_raw.kept("SELECT 1 FROM ACCESS_TABLE WHERE 番号 = ? AND lUID = ? AND フラグ <> 0 LIMIT 1");
        sqlite3_stmt* dropRows = m_raw.kept("DELETE FROM 記録マスター WHERE UID = ?");
        sqlite3_stmt* dropPoints = m_raw.kept("DELETE FROM SWRSTN WHERE FLDA = ?");
        sqlite3_stmt* uncalculated = m_raw.kept("UPDATE プログラム SET 計算 = 0 WHERE UID = ?");
        sqlite3_stmt* insert = m_raw.kept(
            "INSERT INTO 記録マスター (UID, 組, 水路, 事由入力ステータス, 失格泳者, 競技番号, 選手番号, 予選タイム, クラス番号,"
            " 引継タイム１, 第１泳者, 第２泳者, 第３泳者, 第４泳者) VALUES (?, 1, ?, 0, 0, ?, ?, ?, 0, ?, 0, 0, 0, 0)");
        sqlite3_stmt* source = m_raw.kept("UPDATE プログラム SET lYosenUID = ? WHERE UID = ?");
        for (int p = 1; p <= m_finals; ++p) {
            const qint32 sourceUid = 2 * p - 1, target = 2 * p;
            const ProgrammeRead from = readProgramme(programme, sourceUid);
            const ProgrammeRead final = readProgramme(programme, target);
            const auto kind = m_individual.find(from.stroke);
            if (kind == m_individual.end() || !kind->second)
                throw std::runtime_error("final seeding road: the raw side seeds individual finals only");
            std::vector<FinisherRow> rows;
            sqlite3_bind_int(finishers, 1, sourceUid);
            while (sqlite3_step(finishers) == SQLITE_ROW) {
                FinisherRow row;
                row.number = sqlite3_column_int(finishers, 0);
                row.time = shownTime(text(finishers, 1)).trimmed();
                row.name = text(finishers, 2).trimmed();
                rows.push_back(row);
            }
            sqlite3_reset(finishers);
            const NextRoundPlan plan = planFinal(rows, m_layout, {final.round, QString()});
            if (plan.noUsableLane || plan.heats != 1 || !plan.ririOffs.empty())
                throw std::runtime_error("final seeding road: no plain final");
            m_raw.exec("BEGIN IMMEDIATE");
            bindAll(held, {kHeatMark, target});
            if (sqlite3_step(held) == SQLITE_ROW) throw std::runtime_error("final seeding road: a heat editor holds the final");
            sqlite3_reset(held);
            run(dropRows, {target});
            run(dropPoints, {final.eventNumber});
            run(uncalculated, {target});
            const auto lane = [&](int laneNo, int index) {
                const FinisherRow* r = index >= 0 ? &rows[size_t(index)] : nullptr;
                run(insert, {target, laneNo, final.eventNumber, r ? r->number : 0, r ? QVariant(seededTime(r->time)) : QVariant(),
                             r ? QVariant(plan.marks[size_t(index)]) : QVariant()});
            };
            for (int l = 1; l <= plan.lanes; ++l) lane(l, plan.at(1, l));
            for (size_t k = 0; k < plan.alternates.size(); ++k) lane(50 + int(k), plan.alternates[k]);
            run(source, {sourceUid, target});
            m_raw.exec("COMMIT");
        }
    }

private:
    struct ProgrammeRead {
        QString stroke;
        int eventNumber = 0;
        QString round;
    };

    // The final's lanes, the usable lanes and the stroke kinds.
    void readRun() {
        sqlite3_stmt* settings = m_raw.kept("SELECT 使用水路決勝 FROM 大会設定");
        if (sqlite3_step(settings) != SQLITE_ROW) throw std::runtime_error("final seeding road: no meet settings");
        m_layout.lanes = sqlite3_column_int(settings, 0);
        sqlite3_reset(settings);
        sqlite3_stmt* lanes = m_raw.kept("SELECT 番号, 班組使用水路 FROM レーンボックス");
        while (sqlite3_step(lanes) == SQLITE_ROW) {
            const int lane = sqlite3_column_int(lanes, 0);
            if (lane >= 1 && lane <= 10) m_layout.usable[size_t(lane)] = sqlite3_column_int(lanes, 1) != 0;
        }
        sqlite3_reset(lanes);
        sqlite3_stmt* kinds = m_raw.kept("SELECT RTRIM(sKind), iTable FROM mt1100");
        while (sqlite3_step(kinds) == SQLITE_ROW) m_individual[text(kinds, 0)] = sqlite3_column_int(kinds, 1) == 1;
        sqlite3_reset(kinds);
    }

    ProgrammeRead readProgramme(sqlite3_stmt* programme, qint32 uid) {
        sqlite3_bind_int(programme, 1, uid);
        if (sqlite3_step(programme) != SQLITE_ROW) throw std::runtime_error("final seeding road: an event is missing");
        ProgrammeRead read{text(programme, 0), sqlite3_column_int(programme, 1), text(programme, 2)};
        sqlite3_reset(programme);
        return read;
    }

    // The listed time as a lane row stores it: the eight-character form, or no time.
    static QString seededTime(const QString& listed) {
        QString time = listed.trimmed();
        return funTimeCheck(time) > 0 ? QStringLiteral("99:99.99") : time;
    }

    void run(sqlite3_stmt* s, const QVariantList& values) {
        bindAll(s, values);
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(std::string("final seeding road: ") + sqlite3_errmsg(m_raw.db()));
        sqlite3_reset(s);
    }

    // The finals' lane rows, then every event's source.
    static std::vector<QVariantList> writtenRows() {
        return rowsOf({QStringLiteral("SELECT UID, 組, 水路, 事由入力ステータス, 失格泳者, 競技番号, 選手番号, 予選タイム,"
                                      " クラス番号, 引継タイム１, 第１泳者, 第２泳者, 第３泳者, 第４泳者 FROM 記録マスター"
                                      " WHERE UID % 2 = 0 ORDER BY UID, 組, 水路"),
                       QStringLiteral("SELECT UID, lYosenUID, 計算 FROM プログラム ORDER BY UID")});
    }

    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
    RawMeet m_raw{m_meet.path()};
    const int m_finals;
    LaneLayout m_layout;
    std::map<QString, bool> m_individual;  // by stroke: individual (not a relay)
};

const RoadRegistration finalSeeding({.name = QStringLiteral("final seeding"),
                                     .baselineLabel = QStringLiteral("raw"),
                                     .kind = RoadKind::Key,
                                     .make = [](RoadSize) { return std::make_unique<SeedFinals>(FinalsMeetSize{1, 10, 80}); },
                                     .database = true});
const RoadRegistration everyFinal({.name = QStringLiteral("finals seeding of every final: 100 finals of 25-heat preliminaries"),
                                   .baselineLabel = QStringLiteral("raw"),
                                   .kind = RoadKind::WholeMeet,
                                   .make = [](RoadSize size) {
                                       return std::make_unique<SeedFinals>(FinalsMeetSize{size.of(100), 25, size.of(5000)});
                                   },
                                   .rounds = 9,
                                   .database = true});

}  // namespace
