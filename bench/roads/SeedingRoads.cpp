// Seeding: every event of a meet of 100 events and 3,000 entries seeded by the
// preliminary seeding, against the same lane rows and heat counts written with raw
// SQLite, each event's rows in one transaction as the seeding writes them.
#include <sqlite3.h>

#include <QVariantList>
#include <stdexcept>
#include <vector>

#include "Road.h"
#include "competition/PreliminarySeeding.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "report/PrintParameters.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"
#include "HeatRows.h"

namespace {

constexpr int kEntriesPerEvent = 30;

struct LaneRow {
    QVariantList values;  // UID, 組, 水路, 競技番号, 選手番号, エントリータイム, クラス番号, status, 事由表示
};

class SeedEveryEvent final : public RoadFixture {
public:
    SeedEveryEvent() {
        m_meet.setting("クラス分け", true);
        m_meet.addClass({.number = 1, .name = QStringLiteral("一部")}).addClass({.number = 2, .name = QStringLiteral("二部")});
        const QStringList strokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
        const QStringList distances = {"  25m", "  50m", " 100m", " 200m", " 400m"};
        Transaction tx(gwsMain);
        int uid = 0;
        int swimmer = 0;
        for (int sex = 1; sex <= 2; ++sex)
            for (const QString& stroke : strokes)
                for (const QString& distance : distances)
                    for (int classNo = 1; classNo <= 2; ++classNo) {
                        ++uid;
                        gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別,"
                                                       " クラス番号, 予決) VALUES (?, ?, ?, 0, ?, ?, ?, ?, '予選')"),
                                        {uid, uid, uid, stroke, distance, sex, classNo});
                        m_uids.push_back(uid);
                        for (int k = 0; k < kEntriesPerEvent; ++k)
                            gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号,"
                                                           " エントリータイム, 不参加, オープン) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                                            {++swimmer, sex, stroke, distance, classNo,
                                             QStringLiteral("%1.%2").arg(30 + (swimmer * 7) % 29, 5).arg(swimmer % 100, 2, 10, QChar(u'0'))});
                    }
        tx.Commit();
        measured();
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT UID, 組, 水路, 競技番号, 選手番号, エントリータイム, クラス番号, 事由入力ステータス, 事由表示"
                           " FROM 記録マスター ORDER BY UID, 組, 水路"),
            dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            LaneRow row;
            for (int i = 0; i < rs.FieldCount(); ++i) row.values << rs.Fields(i).Value();
            m_rows.push_back(row);
        }
        for (int u : m_uids)
            m_heats.push_back(m_meet.scalar(QStringLiteral("SELECT 組 FROM プログラム WHERE UID = ?"), {u}).toInt());
    }

    void measured() override {
        gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター"));
        giEventSex = 1;
        PreliminarySeedingRun run;
        for (size_t i = 0; i < m_uids.size(); ++i)
            if (run.seed(m_uids[i], int(i) + 1, nullptr) != kYosenSeeded)
                throw std::runtime_error("an event was not seeded");
    }

    void baseline() override {
        RawMeet raw(m_meet.path());
        sqlite3* db = raw.db();
        sqlite3_exec(db, "DELETE FROM 記録マスター", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, エントリータイム, クラス番号,"
                           " 事由入力ステータス, 事由表示, 失格泳者) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                           -1, &insert, nullptr);
        sqlite3_stmt* heats = nullptr;
        sqlite3_prepare_v2(db, "UPDATE プログラム SET 組 = ? WHERE UID = ?", -1, &heats, nullptr);
        size_t next = 0;
        for (size_t e = 0; e < m_uids.size(); ++e) {
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (; next < m_rows.size() && m_rows[next].values[0].toInt() == m_uids[e]; ++next) {
                const QVariantList& v = m_rows[next].values;
                for (int i = 0; i < v.size(); ++i) {
                    if (i == 5) {
                        const QByteArray text = v[i].toString().toUtf8();
                        sqlite3_bind_text(insert, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    } else {
                        sqlite3_bind_int64(insert, i + 1, v[i].toLongLong());
                    }
                }
                if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("raw insert failed");
                sqlite3_reset(insert);
            }
            sqlite3_bind_int(heats, 1, m_heats[e]);
            sqlite3_bind_int(heats, 2, m_uids[e]);
            sqlite3_step(heats);
            sqlite3_reset(heats);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(heats);
    }

private:
    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
    ScopedPrintParameters m_params{gPrintParameters};
    std::vector<int> m_uids;
    std::vector<int> m_heats;
    std::vector<LaneRow> m_rows;
};

const RoadRegistration seeding({QStringLiteral("seeding"), QStringLiteral("raw"), 1.5,
                                [] { return std::make_unique<SeedEveryEvent>(); }});

}  // namespace
