#include "exchange/records/RecordUpdate.h"

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "exchange/ExchangeProgress.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "meet/WriteMarkHold.h"
#include "meet/GameSetting.h"
#include "meet/RecordHolder.h"
#include "swimmers/SwimmerRules.h"

namespace {

constexpr qint16 kRecordMark = 1018;  // 新記録
const QString kProcedure = QStringLiteral("funNewRecUpdate");

// The marked results, fastest final time first, then in the order they were swum (day,
// programme, heat, lane), with their event, swimmer or team and relay legs. Withdrawn
// and disqualified results are left out.
const QString kMarkedRows = QStringLiteral(
    "SELECT k.UID, k.組, k.水路, k.クラス番号, k.ゴール, k.中間記録, k.新記録印刷マーク, k.中間新記録マーク,"
    " k.選手番号, k.第１泳者, k.第２泳者, k.第３泳者, k.第４泳者,"
    " p.種目, p.距離, p.日付, p.競技番号, p.クラス番号 AS プロクラス,"
    " s.氏名, s.性別 AS 性別1, s.学校 AS 学校1, s.主所属, s.所属名称１, s.所属名称２, s.所属名称３,"
    " t.チーム名, t.性別 AS 性別2, t.学校 AS 学校2,"
    " s1.氏名 AS 第一氏名, s2.氏名 AS 第二氏名, s3.氏名 AS 第三氏名, s4.氏名 AS 第四氏名"
    " FROM 記録マスター k"
    " LEFT JOIN プログラム p ON k.UID = p.UID"
    " LEFT JOIN 選手マスター s ON k.選手番号 = s.選手番号"
    " LEFT JOIN チームマスター t ON k.選手番号 = t.チーム番号"
    " LEFT JOIN 選手マスター s1 ON k.第１泳者 = s1.選手番号"
    " LEFT JOIN 選手マスター s2 ON k.第２泳者 = s2.選手番号"
    " LEFT JOIN 選手マスター s3 ON k.第３泳者 = s3.選手番号"
    " LEFT JOIN 選手マスター s4 ON k.第４泳者 = s4.選手番号"
    " WHERE (TRIM(COALESCE(k.新記録印刷マーク, '')) <> '' OR TRIM(COALESCE(k.中間新記録マーク, '')) <> '')"
    " AND COALESCE(k.事由入力ステータス, 0) NOT IN (1, 2, 3)"
    " ORDER BY k.ゴール, p.日付, p.競技番号, k.UID, k.組, k.水路");

// Every record row with its kind's target, in the order a candidate is offered to them.
const QString kRecordRows = QStringLiteral(
    "SELECT r.性別, RTRIM(r.種目), RTRIM(r.距離), n.対象, r.rowid, r.記録区分番号, r.記録, n.記録名称,"
    " r.記録保持者, r.所属, r.日付"
    " FROM 新記録名称 n INNER JOIN 新記録 r ON n.記録名称番号 = r.記録名称番号 AND n.記録区分番号 = r.記録区分番号"
    " ORDER BY r.記録区分番号, r.記録名称番号");

// A record row as read, its time as this update leaves it.
struct RecordRow {
    QString target;  // who may hold it, blanks on the right trimmed
    QVariant rowid;
    qint32 group = 0;
    std::optional<qint32> time;  // the compared time's value; nothing for no time text at all
    QString name;                // its kind's 記録名称, which a result's marks name
    RecordHolder holder;         // the swim it names as it was read
    std::optional<SwimOrder> takenFrom;  // the swim this run last wrote it from
    bool broken = false;                 // a faster time took it in this run
};
// The record rows by sex, stroke and distance (blanks on the right trimmed).
using RecordRows = std::map<std::tuple<qint32, QString, QString>, std::vector<RecordRow>>;

struct Candidate {
    qint32 sex = 0;
    QString school;
    QString stroke, distance;
    JudgedSwim swim;  // the holder, affiliation and day the record takes; the time; the result
    QString marks;    // the result's marks of this time (print marks or split marks)
    SwimOrder order;
};

QString text(const Recordset& rs, const QString& column) { return vbCStr(rs.value(column)); }

QString resultTime(const Recordset& rs, const QString& column) {
    return vbRTrim(vbCStr(rs.value(column))).replace(u'#', u'0');
}

// The value a record's time text is compared by; nothing for Null or blanks.
std::optional<qint32> recordTime(const QVariant& record) {
    if (isNullValue(record) || isBlankText(record.toString())) return std::nullopt;
    return funTimeValue(funTimeConv(4, record.toString()));
}

// Whether a swimmer or team of `school` may hold a record for `target` (a kind's 対象,
// blanks on the right trimmed).
bool schoolMayHold(const QString& target, const QString& school) {
    if (vbTrim(target).isEmpty() || target == u"一般") return true;
    const QString s = vbRTrim(school);
    const auto elementary = [](const QString& x) { return x == u"小学" || x == u"学童"; };
    if (elementary(target) && elementary(s)) return true;
    return target == s;
}

// The lead-off distance of a relay's split: 100 m → 25 m, 200 m → 50 m, 400 m → 100 m,
// 800 m → 200 m; nothing for another distance.
std::optional<QString> leadOffDistance(const QString& distance) {
    static const std::map<QString, QString> legs{{QStringLiteral(" 100m"), QStringLiteral("  25m")},
                                                 {QStringLiteral(" 200m"), QStringLiteral("  50m")},
                                                 {QStringLiteral(" 400m"), QStringLiteral(" 100m")},
                                                 {QStringLiteral(" 800m"), QStringLiteral(" 200m")}};
    const auto it = legs.find(vbRTrim(distance));
    if (it == legs.end()) return std::nullopt;
    return it->second;
}

class Update {
public:
    Update(const GameSetting& settings, ExchangeProgress& progress)
        : m_settings(settings),
          m_progress(progress),
          m_venue(recordColumnText(settings.開催地, QStringLiteral("会場"))) {}

    RecordUpdateResult run() {
        readRecordRows();
        Recordset rows = gdbMain.OpenRecordset(kMarkedRows, dbOpenSnapshot);
        if (rows.Eof()) {
            m_result.outcome = RecordUpdateOutcome::NothingMarked;
            return m_result;
        }
        m_progress.setProgressMaximum(rows.RecordCount());
        m_progress.setProgress(0);
        m_progress.setProgressVisible(true);
        qint64 done = 0;
        for (; !rows.Eof(); rows.MoveNext()) {
            const auto individual = isIndividual(rows);
            if (!individual) {
                MsgBox(QStringLiteral("[") + kProcedure + QStringLiteral(":存在しない種目が選択されています。このDBは使用できません。"),
                       vbCritical);
                m_result.outcome = RecordUpdateOutcome::Failed;
                return m_result;
            }
            if (!isBlankText(vbCStr(rows.value(QStringLiteral("新記録印刷マーク")))))
                offer(finalCandidate(rows, *individual), rows);
            if (!isBlankText(vbCStr(rows.value(QStringLiteral("中間新記録マーク")))))
                if (const auto split = splitCandidate(rows, *individual)) offer(*split, rows);
            m_progress.setProgress(++done);
            m_progress.pump();
        }
        // Results marked only as ties set no record: there was nothing to update.
        m_result.outcome = m_result.candidates == 0 ? RecordUpdateOutcome::NothingMarked : RecordUpdateOutcome::Updated;
        return m_result;
    }

private:
    // The record rows, read once: inside the update's transaction, under the mark of
    // 新記録, only this update changes them.
    void readRecordRows() {
        for (Recordset rows = gdbMain.OpenRecordset(kRecordRows, dbOpenSnapshot); !rows.Eof(); rows.MoveNext()) {
            bool isNumber = false;
            const qint32 sex = rows.Fields(0).Value().toInt(&isNumber);
            if (!isNumber || isNullValue(rows.Fields(1).Value()) || isNullValue(rows.Fields(2).Value()))
                continue;  // a row of no sex, stroke or distance is no candidate's
            m_records[{sex, vbCStr(rows.Fields(1).Value()), vbCStr(rows.Fields(2).Value())}].push_back(
                {vbRTrim(vbCStr(rows.Fields(3).Value())), rows.Fields(4).Value(), rows.Fields(5).Value().toInt(),
                 recordTime(rows.Fields(6).Value()), vbCStr(rows.Fields(7).Value()),
                 storedRecordHolder(vbCStr(rows.Fields(8).Value()), vbCStr(rows.Fields(9).Value()),
                                    vbCStr(rows.Fields(10).Value())),
                 std::nullopt});
        }
    }

    // True for an individual event, false for a relay; nothing when the event's stroke
    // is not in mt1100 (or the event is gone).
    std::optional<bool> isIndividual(const Recordset& row) {
        const QString stroke = vbRTrim(vbCStr(row.value(QStringLiteral("種目"))));
        if (const auto it = m_strokes.find(stroke); it != m_strokes.end()) return it->second;
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT iTable FROM mt1100 WHERE RTRIM(sKind) = ?"), {stroke},
                                             dbOpenForwardOnly);
        if (isNullValue(row.value(QStringLiteral("種目"))) || rs.Eof()) return std::nullopt;
        const bool individual = funFieldValue(rs.Fields(0).Value(), 1, 0).toInt() == 1;
        m_strokes[stroke] = individual;
        return individual;
    }

    Candidate common(const Recordset& row, bool individual) const {
        Candidate c;
        c.sex = funFieldValue(row.value(individual ? QStringLiteral("性別1") : QStringLiteral("性別2")), 1, 0).toInt();
        c.school = vbCStr(row.value(individual ? QStringLiteral("学校1") : QStringLiteral("学校2")));
        if (individual)
            c.swim.holder = swimmerRecordHolder(text(row, QStringLiteral("氏名")), affiliationOf(row), dayOf(row));
        const auto number = [&](const QString& column) { return funFieldValue(row.value(column), 1, 0).toInt(); };
        c.order = swimOrder(dayOf(row), number(QStringLiteral("競技番号")), number(QStringLiteral("UID")),
                            number(QStringLiteral("組")), number(QStringLiteral("水路")));
        SwimResult& result = c.swim.result;
        result = {.uid = c.order.uid, .heat = c.order.heat, .lane = c.order.lane,
                  .entrant = number(QStringLiteral("選手番号")), .relay = !individual};
        if (!individual) {
            static const QString legs[] = {QStringLiteral("第１泳者"), QStringLiteral("第２泳者"),
                                           QStringLiteral("第３泳者"), QStringLiteral("第４泳者")};
            for (int k = 0; k < 4; ++k) result.legs[size_t(k)] = number(legs[k]);
        }
        return c;
    }

    // The name of the swimmer's main affiliation.
    QString affiliationOf(const Recordset& row) const {
        const int slot = mainAffiliationSlot(funFieldValue(row.value(QStringLiteral("主所属")), 1, 0).toInt(),
                                             m_settings.選手使用所属);
        static const QString names[] = {QStringLiteral("所属名称１"), QStringLiteral("所属名称２"),
                                        QStringLiteral("所属名称３")};
        return slot > 0 ? text(row, names[slot - 1]) : QString();
    }

    static QString dayOf(const Recordset& row) { return text(row, QStringLiteral("日付")); }

    Candidate finalCandidate(const Recordset& row, bool individual) const {
        Candidate c = common(row, individual);
        c.swim.time = resultTime(row, QStringLiteral("ゴール"));
        c.marks = text(row, QStringLiteral("新記録印刷マーク"));
        c.stroke = vbRTrim(vbCStr(row.value(QStringLiteral("種目"))));
        c.distance = vbRTrim(vbCStr(row.value(QStringLiteral("距離"))));
        if (!individual)
            c.swim.holder =
                relayRecordHolder({text(row, QStringLiteral("第一氏名")), text(row, QStringLiteral("第二氏名")),
                                   text(row, QStringLiteral("第三氏名")), text(row, QStringLiteral("第四氏名"))},
                                  text(row, QStringLiteral("チーム名")), dayOf(row));
        return c;
    }

    std::optional<Candidate> splitCandidate(const Recordset& row, bool individual) const {
        Candidate c = common(row, individual);
        c.swim.time = resultTime(row, QStringLiteral("中間記録"));
        c.swim.result.split = true;
        c.marks = text(row, QStringLiteral("中間新記録マーク"));
        const QString stroke = vbRTrim(vbCStr(row.value(QStringLiteral("種目"))));
        const QString distance = vbRTrim(vbCStr(row.value(QStringLiteral("距離"))));
        if (individual) {
            // Only the 800 m of a 1500 m freestyle is an individual split record.
            if (stroke != u"自由形" || vbTrim(distance) != u"1500m") return std::nullopt;
            c.stroke = stroke;
            c.distance = QStringLiteral(" 800m");
            return c;
        }
        const auto leg = leadOffDistance(distance);
        if (!leg) return std::nullopt;
        c.stroke = stroke == u"メドレーリレー" ? QStringLiteral("背泳ぎ") : QStringLiteral("自由形");
        c.distance = *leg;
        c.swim.holder = relaySplitRecordHolder(text(row, QStringLiteral("第一氏名")),
                                               text(row, QStringLiteral("チーム名")), dayOf(row));
        return c;
    }

    // A record row is offered a candidate only when the result's marks hold a 新 of a
    // record of the row's name (a result marked only as a tie sets no record). Records of
    // two groups may share a name, so the row decides by itself, by its own time and the
    // swim it names: a faster time takes it; an equal time takes it only when the row names
    // that swim (its texts are written anew), or when the row was broken in this run by a
    // later swim of that time, so that of the swims of one time that broke a record the
    // earliest holds it. A tie takes nothing from the holder of any row.
    void offer(const Candidate& c, const Recordset& result) {
        const QString compared = funTimeConv(4, c.swim.time);
        if (isBlankText(compared)) return;  // no time, or under one second
        const auto rows = m_records.find({c.sex, c.stroke, c.distance});
        if (rows == m_records.end()) return;
        const qint32 candidate = funTimeValue(compared);
        const qint32 resultClass = funFieldValue(result.value(QStringLiteral("クラス番号")), 1, 0).toInt();
        const qint32 eventClass = funFieldValue(result.value(QStringLiteral("プロクラス")), 1, 0).toInt();
        const QString stored = funPadB(vbTrim(funTimeConv(11, c.swim.time)), 8);
        bool offered = false;  // counted once, at the first record its marks hold broken
        for (RecordRow& row : rows->second) {
            if (!marksSayNew(c.marks, row.name)) continue;  // a tie, or no record of this name
            if (!offered) ++m_result.candidates;
            offered = true;
            if (!row.time) continue;  // no time text at all
            if (!schoolMayHold(row.target, c.school)) continue;
            if (row.group != 0 && row.group != resultClass && row.group != eventClass) continue;
            if (*row.time < candidate) continue;
            if (*row.time == candidate && !takesAgain(row, c)) continue;
            if (*row.time > candidate) row.broken = true;
            const RecordHolder& h = c.swim.holder;
            gdbMain.Execute(QStringLiteral("UPDATE 新記録 SET 記録 = ?, 日付 = ?, 会場 = ?, 記録保持者 = ?, 所属 = ?"
                                           " WHERE rowid = ?"),
                            {stored, h.day, m_venue, h.holder, h.affiliation, row.rowid});
            row.time = recordTime(stored);
            row.takenFrom = c.order;
            ++m_result.written;
        }
    }

    // Whether a candidate of the time a row holds takes it.
    static bool takesAgain(const RecordRow& row, const Candidate& c) {
        if (row.broken) return c.order < *row.takenFrom;
        return !row.takenFrom && isTheRecordItself(c.swim, row.holder);
    }

    const GameSetting& m_settings;
    ExchangeProgress& m_progress;
    const QString m_venue;  // the meet's venue, cut to its column
    std::map<QString, bool> m_strokes;
    RecordRows m_records;
    RecordUpdateResult m_result;
};

}  // namespace

RecordUpdateResult funNewRecUpdate(const GameSetting& settings, ExchangeProgress& progress) {
    // A message of the update waits until the transaction and the mark are let go.
    BoxesHeld boxes;
    WriteMarkHold hold({kRecordMark});
    if (!hold.taken()) return {};
    RecordUpdateResult result;
    const bool ran = runTrapped(kProcedure, [&] {
        Transaction tx(gwsMain);
        result = Update(settings, progress).run();
        if (result.outcome == RecordUpdateOutcome::Updated) tx.Commit();
    });
    return ran ? result : RecordUpdateResult{};
}
