// The record update from the results of the large bench meet (MarkedResultsMeet.h: about
// 2,100 results marked as new records, their relay splits too) into 新記録 (a row for
// every sex, stroke, distance and kind of record), as the basic information screen runs
// it: the mark of 新記録 taken, every candidate offered to the record rows it may take,
// the rows taken written in one transaction. Against the same work done directly with
// raw SQLite: the mark taken and released, the stroke kinds and the record rows read
// once, the marked results read in the program's order and each candidate's rows
// written, in one transaction. The texts (times, names cut to their columns, the 新 of
// a record in a result's marks, the day read as a date) are made by the program's own
// text functions; the constructor checks that both sides leave the same record rows.
#include <sqlite3.h>

#include <QDate>
#include <QStringList>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "MarkedResultsMeet.h"
#include "MeetRows.h"
#include "RawMeet.h"
#include "Road.h"
#include "common/FieldValue.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/records/RecordUpdate.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/GameSetting.h"
#include "meet/RecordHolder.h"
#include "meet/StoredDate.h"
#include "meet/WriteMarks.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"
#include "swimmers/SwimmerRules.h"

namespace {

constexpr int kRecordMark = 1018;  // 新記録
constexpr int kTextBytes = 60;     // 記録保持者, 所属 and 会場

// The kinds of record (記録名称番号 of 記録区分番号 0), who may hold them and the time
// of their 100 m rows: a world record no result reaches, records the meet's 高校
// swimmers may take and a 中学 record they may not.
struct RecordKind {
    int number;
    const char* name;
    const char* target;
    const char* time100;
};
const RecordKind kKinds[] = {{1, "世界", "", "   59.00"},
                             {2, "日本", "", " 1:00.20"},
                             {3, "高校", "高校", " 1:00.60"},
                             {4, "中学", "中学", " 1:00.00"},
                             {6, "大会", "", " 1:01.50"}};
const char* const kStrokes[] = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー"};
const char* const kDistances[] = {"  50m", " 100m", " 200m", " 400m"};
const char* const kRelayDistances[] = {" 400m", " 800m"};

// The marked results in the program's order, with what a candidate is made of.
const char* const kMarkedResults =
    "SELECT k.クラス番号, k.ゴール, k.中間記録, k.新記録印刷マーク, k.中間新記録マーク, p.種目, p.距離, p.日付,"
    " p.クラス番号, s.氏名, s.性別, s.学校, s.主所属, s.所属名称１, s.所属名称２, s.所属名称３, t.チーム名, t.性別,"
    " t.学校, s1.氏名, s2.氏名, s3.氏名, s4.氏名, p.競技番号, k.UID, k.組, k.水路"
    " FROM 記録マスター k LEFT JOIN プログラム p ON k.UID = p.UID"
    " LEFT JOIN 選手マスター s ON k.選手番号 = s.選手番号 LEFT JOIN チームマスター t ON k.選手番号 = t.チーム番号"
    " LEFT JOIN 選手マスター s1 ON k.第１泳者 = s1.選手番号 LEFT JOIN 選手マスター s2 ON k.第２泳者 = s2.選手番号"
    " LEFT JOIN 選手マスター s3 ON k.第３泳者 = s3.選手番号 LEFT JOIN 選手マスター s4 ON k.第４泳者 = s4.選手番号"
    " WHERE (TRIM(COALESCE(k.新記録印刷マーク, '')) <> '' OR TRIM(COALESCE(k.中間新記録マーク, '')) <> '')"
    " AND COALESCE(k.事由入力ステータス, 0) NOT IN (1, 2, 3)"
    " ORDER BY k.ゴール, p.日付, p.競技番号, k.UID, k.組, k.水路";
enum MarkedColumn {
    kResultClass, kGoal, kSplit, kGoalMark, kSplitMark, kStroke, kDistance, kDay, kEventClass, kName, kSex, kSchool,
    kMainSlot, kAffiliation1, kTeamName = kAffiliation1 + 3, kTeamSex, kTeamSchool, kFirstLeg,
    kEventNumber = kFirstLeg + 4, kUid, kHeat, kLane
};

QString text(sqlite3_stmt* s, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

// Cut to `bytes` of the column, blanks trimmed.
QString fitted(const QString& value, int bytes) { return vbTrim(funFieldValue(value, 2, bytes).toString()); }

// When a result was swum: day, 競技番号, UID, heat, lane.
using SwimOrder = std::tuple<qint64, int, int, int, int>;

// What a record row holds for a candidate, read once; its time follows what is written,
// and the swim it was last written from in this run.
struct RecordRow {
    sqlite3_int64 rowid = 0;
    QString target;
    int group = 0;
    qint32 time = 0;
    QString name;
    std::optional<SwimOrder> takenFrom;
    bool broken = false;  // a faster time took it in this run
};

struct Candidate {
    int sex = 0;
    QString school, time, stroke, distance, holder, affiliation, marks;
    SwimOrder order;
};

class RecordUpdateRoad final : public RoadFixture {
public:
    explicit RecordUpdateRoad(RoadSize size) {
        fillMarkedResultsMeet(m_meet, size);
        m_meet.setting(QStringLiteral("開催地"), QStringLiteral("東京辰巳国際水泳場"));
        m_meet.exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = 0"));
        for (const RecordKind& k : kKinds)
            m_meet.insert(QStringLiteral("新記録名称"), {{"記録区分番号", 0}, {"記録名称番号", k.number},
                                                         {"記録名称", QString::fromUtf8(k.name)},
                                                         {"対象", QString::fromUtf8(k.target)}});
        if (!funGetGameSetting(m_settings)) throw std::runtime_error("record update road: no meet settings");
        m_holder = currentWriteMarkHolder().text().toStdString();
        prepare(true);
        measured();
        const std::vector<QVariantList> program = recordRows();
        prepare(false);
        baseline();
        if (recordRows() != program) throw std::runtime_error("record update road: the raw side wrote other records");
        if (m_written < 10) throw std::runtime_error("record update road: too few records taken");
    }

    // The records as they were before the meet, written anew.
    void prepare(bool) override {
        Transaction tx(gwsMain);
        gdbMain.Execute(QStringLiteral("DELETE FROM 新記録"));
        const auto add = [](int sex, const QString& stroke, const QString& distance, const RecordKind& k, const QString& time) {
            gdbMain.Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付,"
                                           " 記録保持者, 所属, 会場) VALUES (0, ?, ?, ?, ?, ?, '2000/01/01', '旧', '旧所属', '旧会場')"),
                            {k.number, sex, stroke, distance, time});
        };
        for (int sex = 1; sex <= 2; ++sex)
            for (const RecordKind& k : kKinds) {
                for (const char* stroke : kStrokes)
                    for (const char* distance : kDistances)
                        add(sex, QString::fromUtf8(stroke), QString::fromLatin1(distance), k,
                            QString::fromLatin1(QByteArray(distance) == " 100m" ? k.time100 : " 4:30.00"));
                for (const char* distance : kRelayDistances)
                    add(sex, QStringLiteral("リレー"), QString::fromLatin1(distance), k, QString::fromLatin1(k.time100));
            }
        tx.Commit();
    }

    void measured() override {
        QuietProgress progress;
        const RecordUpdateResult result = funNewRecUpdate(m_settings, progress);
        if (result.outcome != RecordUpdateOutcome::Updated || !m_boxes.shown().empty())
            throw std::runtime_error("record update road: the update failed");
        m_written = result.written;
    }

    void baseline() override {
        m_raw.mark(kRecordMark, 0, 0, m_holder);
        m_raw.exec("BEGIN IMMEDIATE");
        readStrokes();
        readRecords();
        sqlite3_stmt* marked = m_raw.kept(kMarkedResults);
        while (sqlite3_step(marked) == SQLITE_ROW) {
            const auto individual = m_individual.find(vbRTrim(text(marked, kStroke)));
            if (individual == m_individual.end()) throw std::runtime_error("record update road: an unknown stroke");
            if (!isBlankText(text(marked, kGoalMark))) offer(finalCandidate(marked, individual->second), marked);
            if (!isBlankText(text(marked, kSplitMark)))
                if (const Candidate split = splitCandidate(marked, individual->second); !split.distance.isEmpty())
                    offer(split, marked);
        }
        sqlite3_reset(marked);
        m_raw.exec("COMMIT");
        m_raw.mark(kRecordMark, 0, 0, std::string());
    }

private:
    void readStrokes() {
        m_individual.clear();
        sqlite3_stmt* s = m_raw.kept("SELECT RTRIM(sKind), iTable FROM mt1100");
        while (sqlite3_step(s) == SQLITE_ROW) m_individual[text(s, 0)] = sqlite3_column_int(s, 1) == 1;
        sqlite3_reset(s);
    }

    // The record rows with a time, by sex, stroke and distance, in the order of their kinds.
    void readRecords() {
        m_records.clear();
        sqlite3_stmt* s = m_raw.kept(
            "SELECT r.性別, RTRIM(r.種目), RTRIM(r.距離), n.対象, r.rowid, r.記録区分番号, r.記録, n.記録名称"
            " FROM 新記録名称 n INNER JOIN 新記録 r ON n.記録名称番号 = r.記録名称番号 AND n.記録区分番号 = r.記録区分番号"
            " ORDER BY r.記録区分番号, r.記録名称番号");
        while (sqlite3_step(s) == SQLITE_ROW) {
            const QString time = text(s, 6);
            if (isBlankText(time)) continue;
            m_records[{sqlite3_column_int(s, 0), text(s, 1), text(s, 2)}].push_back(
                {sqlite3_column_int64(s, 4), vbRTrim(text(s, 3)), sqlite3_column_int(s, 5), funTimeValue(funTimeConv(4, time)),
                 text(s, 7), std::nullopt, false});
        }
        sqlite3_reset(s);
    }

    Candidate common(sqlite3_stmt* row, bool individual) const {
        Candidate c;
        c.sex = sqlite3_column_int(row, individual ? kSex : kTeamSex);
        c.school = text(row, individual ? kSchool : kTeamSchool);
        if (individual) {
            c.holder = vbTrim(text(row, kName));
            const int slot = mainAffiliationSlot(sqlite3_column_int(row, kMainSlot), m_settings.選手使用所属);
            if (slot > 0) c.affiliation = vbTrim(text(row, kAffiliation1 + slot - 1));
        }
        const QDate day = storedDate(text(row, kDay));
        c.order = {day.isValid() ? day.toJulianDay() : std::numeric_limits<qint64>::max(),
                   sqlite3_column_int(row, kEventNumber), sqlite3_column_int(row, kUid), sqlite3_column_int(row, kHeat),
                   sqlite3_column_int(row, kLane)};
        return c;
    }

    Candidate finalCandidate(sqlite3_stmt* row, bool individual) const {
        Candidate c = common(row, individual);
        c.time = vbRTrim(text(row, kGoal)).replace(u'#', u'0');
        c.marks = text(row, kGoalMark);
        c.stroke = vbRTrim(text(row, kStroke));
        c.distance = vbRTrim(text(row, kDistance));
        if (!individual) {
            QString legs;
            for (int leg = 0; leg < 4; ++leg)
                legs += vbTrim(funFieldValue(text(row, kFirstLeg + leg), 2, 6).toString()) + QStringLiteral("･");
            c.holder = fitted(legs, 30);
            c.affiliation = vbTrim(text(row, kTeamName));
        }
        return c;
    }

    // A split's candidate: the 800 m of a 1500 m freestyle, or a relay's lead-off leg
    // (100, 200, 400 and 800 m relays); no distance for any other split.
    Candidate splitCandidate(sqlite3_stmt* row, bool individual) const {
        static const std::map<QString, QString> leadOff{{QStringLiteral(" 100m"), QStringLiteral("  25m")},
                                                        {QStringLiteral(" 200m"), QStringLiteral("  50m")},
                                                        {QStringLiteral(" 400m"), QStringLiteral(" 100m")},
                                                        {QStringLiteral(" 800m"), QStringLiteral(" 200m")}};
        Candidate c = common(row, individual);
        c.time = vbRTrim(text(row, kSplit)).replace(u'#', u'0');
        c.marks = text(row, kSplitMark);
        const QString stroke = vbRTrim(text(row, kStroke));
        const QString distance = vbRTrim(text(row, kDistance));
        if (individual) {
            if (stroke == u"自由形" && vbTrim(distance) == u"1500m") {
                c.stroke = stroke;
                c.distance = QStringLiteral(" 800m");
            }
            return c;
        }
        const auto leg = leadOff.find(distance);
        if (leg == leadOff.end()) return c;
        c.stroke = stroke == u"メドレーリレー" ? QStringLiteral("背泳ぎ") : QStringLiteral("自由形");
        c.distance = leg->second;
        c.holder = fitted(vbTrim(text(row, kFirstLeg)), 30);
        c.affiliation = vbTrim(text(row, kTeamName)) + QStringLiteral("(ﾘﾚｰ)");
        return c;
    }

    static bool schoolMayHold(const QString& target, const QString& school) {
        if (vbTrim(target).isEmpty() || target == u"一般") return true;
        const QString s = vbRTrim(school);
        const auto elementary = [](const QString& x) { return x == u"小学" || x == u"学童"; };
        return (elementary(target) && elementary(s)) || target == s;
    }

    void offer(const Candidate& c, sqlite3_stmt* result) {
        const QString compared = funTimeConv(4, c.time);
        if (isBlankText(compared)) return;
        const auto rows = m_records.find({c.sex, c.stroke, c.distance});
        if (rows == m_records.end()) return;
        const qint32 candidate = funTimeValue(compared);
        const int resultClass = sqlite3_column_int(result, kResultClass);
        const int eventClass = sqlite3_column_int(result, kEventClass);
        const QByteArray stored = funPadB(vbTrim(funTimeConv(11, c.time)), 8).toUtf8();
        const QByteArray day = vbTrim(text(result, kDay)).toUtf8();
        const QByteArray venue = fitted(m_settings.開催地, kTextBytes).toUtf8();
        const QByteArray holder = fitted(c.holder, kTextBytes).toUtf8();
        const QByteArray affiliation = fitted(c.affiliation, kTextBytes).toUtf8();
        sqlite3_stmt* update = m_raw.kept("UPDATE 新記録 SET 記録 = ?, 日付 = ?, 会場 = ?, 記録保持者 = ?, 所属 = ? WHERE rowid = ?");
        for (RecordRow& r : rows->second) {
            if (!marksSayNew(c.marks, r.name)) continue;
            if (!schoolMayHold(r.target, c.school)) continue;
            if (r.group != 0 && r.group != resultClass && r.group != eventClass) continue;
            if (r.time < candidate) continue;
            // An equal time takes a row only from a later swim of that time that broke it in
            // this run: before the run every row names a swim of another meet.
            if (r.time == candidate && !(r.broken && c.order < *r.takenFrom)) continue;
            if (r.time > candidate) r.broken = true;
            int at = 0;
            for (const QByteArray* value : {&stored, &day, &venue, &holder, &affiliation})
                sqlite3_bind_text(update, ++at, value->constData(), int(value->size()), SQLITE_STATIC);
            sqlite3_bind_int64(update, 6, r.rowid);
            if (sqlite3_step(update) != SQLITE_DONE) throw std::runtime_error("record update road: a raw update failed");
            sqlite3_reset(update);
            r.time = funTimeValue(funTimeConv(4, QString::fromUtf8(stored)));
            r.takenFrom = c.order;
        }
    }

    // Every record row, in the key's order.
    static std::vector<QVariantList> recordRows() {
        return rowsOf({QStringLiteral("SELECT 記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場"
                                      " FROM 新記録 ORDER BY 記録区分番号, 記録名称番号, 性別, 種目, 距離")});
    }

    ScriptedMsgBox m_boxes;
    MeetFixture m_meet;
    RawMeet m_raw{m_meet.path()};
    GameSetting m_settings;
    std::string m_holder;
    std::map<QString, bool> m_individual;  // by stroke: individual (not a relay)
    std::map<std::tuple<int, QString, QString>, std::vector<RecordRow>> m_records;
    qint64 m_written = 0;
};

const RoadRegistration recordUpdate({.name = QStringLiteral("record update from the results of the large meet"),
                                     .baselineLabel = QStringLiteral("raw"),
                                     .kind = RoadKind::WholeMeet,
                                     .make = [](RoadSize size) { return std::make_unique<RecordUpdateRoad>(size); },
                                     .rounds = 9,
                                     .database = true});

}  // namespace
