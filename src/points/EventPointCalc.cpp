/*
 * Calculates one event's points and replaces its SWRSTN rows. calculate looks up the event's point
 * table, reads the lanes joined to their master rows, has PointCalculation rank them (with unitOf
 * giving the unit of a lane) and, in the same transaction, deletes the old rows, inserts the new
 * ones and sets プログラム.計算. One object can serve a run of several events: the point tables and the
 * affiliation numbers are kept in it once read, so both have to stay unchanged in the database
 * while it is in use. Database errors end in calculate as the Failed result, whereas readResults
 * and unitOf let them through.
 */
#include "points/EventPointCalc.h"

#include "common/MsgBox.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "points/PointMessages.h"
#include "points/PointTables.h"
#include "points/PointValue.h"

namespace {

// The columns of both queries, by their place: the lane's own, then its master row's.
enum ResultColumn { kDisplay, kStatus, kGoal, kHeat, kLane, kNumber, kClass, kMasterNo, kMasterSex, kMasterFirst };

// The places of these columns have to match ResultColumn, because readResults takes them by index
// and not by name. The LEFT JOIN keeps a lane whose number has no master row; its master columns
// then come back null.
const QString kIndividualQuery = QStringLiteral(
    "SELECT r.事由表示, r.事由入力ステータス, r.ゴール, r.組, r.水路, r.選手番号, r.クラス番号,"
    " m.選手番号 AS mNo, m.性別 AS mSex, m.日水連コード, m.主所属, m.所属１, m.所属２, m.所属３,"
    " m.団体番号, m.検索コード"
    " FROM 記録マスター r LEFT JOIN 選手マスター m ON r.選手番号 = m.選手番号 WHERE r.UID = ?");
// Shares places 0 to 8 with the individual query, the team standing in for the swimmer. From place
// 9 (kMasterFirst) on the two differ: here the excluded flag is at 9, 加盟団体番号 at 10 and 所属番号 at 11.
const QString kRelayQuery = QStringLiteral(
    "SELECT r.事由表示, r.事由入力ステータス, r.ゴール, r.組, r.水路, r.選手番号, r.クラス番号,"
    " t.チーム番号 AS mNo, t.性別 AS mSex, t.ポイント対象外, t.加盟団体番号, t.所属番号"
    " FROM 記録マスター r LEFT JOIN チームマスター t ON r.選手番号 = t.チーム番号 WHERE r.UID = ?");

qint16 int16Of(const QVariant& v) {
    return v.isNull() ? qint16(0) : qint16(v.toInt());
}

}  // namespace

bool isRelayEvent(const ProgSetting& event) {
    return event.iKindSort == 6 || event.iKindSort == 7 || event.iKindTable == 2;
}

bool classMixing(const GameSetting& gs) {
    return gs.クラス分け && gs.iLMode1 == 2;
}

EventPointCalc::EventPointCalc(const GameSetting& gs, qint16 maxClass, QString title)
    : m_gs(gs), m_maxClass(maxClass), m_title(std::move(title)) {}

std::vector<PointResultRow> EventPointCalc::readResults(const ProgSetting& event) const {
    const bool relay = isRelayEvent(event);
    std::vector<PointResultRow> rows;
    Recordset rs = gdbMain.OpenRecordset(relay ? kRelayQuery : kIndividualQuery, {event.UID}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariantList v = rs.rowValues();
        PointResultRow row;
        row.display = int16Of(v.at(kDisplay));
        row.status = int16Of(v.at(kStatus));
        row.goal = v.at(kGoal).toString();
        row.heat = int16Of(v.at(kHeat));
        row.lane = int16Of(v.at(kLane));
        row.number = v.at(kNumber).toInt();
        row.classNo = int16Of(v.at(kClass));
        row.sex = int16Of(v.at(kMasterSex));
        if (relay) {
            row.excluded = v.at(kMasterFirst).toBool();
            row.master.加盟団体番号 = v.at(kMasterFirst + 1);
            row.master.所属番号 = v.at(kMasterFirst + 2);
        } else {
            row.master.日水連コード = v.at(kMasterFirst);
            row.master.主所属 = v.at(kMasterFirst + 1);
            row.master.所属1 = v.at(kMasterFirst + 2);
            row.master.所属2 = v.at(kMasterFirst + 3);
            row.master.所属3 = v.at(kMasterFirst + 4);
            row.master.団体番号 = v.at(kMasterFirst + 5);
            row.master.検索コード = v.at(kMasterFirst + 6);
        }
        // A lane without a master row is told by the joined number being null; a null in another
        // master column would not prove it.
        row.master.found = !v.at(kMasterNo).isNull();
        rows.push_back(row);
    }
    return rows;
}

UnitCode EventPointCalc::unitOf(const PointResultRow& row, bool relay) const {
    // The affiliation numbers are loaded on first demand from a const method, hence the cast. They
    // are collected in a local set first, so a read that throws leaves the cache empty and the
    // next call tries again.
    auto* self = const_cast<EventPointCalc*>(this);
    return unitCodeOf(m_gs.FLDB, relay, row.master, m_gs.選手使用所属, [self](qint32 no) {
        if (!self->m_affiliations) {
            QSet<qint32> numbers;
            Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 所属番号 FROM 所属"), dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) numbers.insert(rs.value(QStringLiteral("所属番号")).toInt());
            self->m_affiliations = numbers;
        }
        return self->m_affiliations->contains(no);
    });
}

void EventPointCalc::setCalculated(qint32 uid, bool flag) {
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 計算 = ? WHERE UID = ?"), {flag, uid});
}

EventCalcReport EventPointCalc::calculate(const ProgSetting& event, bool mixed) {
    // Starts as Stopped with no list text, so the early return for a missing event row leaves the
    // list as it was.
    EventCalcReport report;
    const QString eventLabel = QStringLiteral("競技No:") + QString::number(event.競技番号) + QStringLiteral("\r\n");
    try {
        Recordset prog = gdbMain.OpenRecordset(QStringLiteral("SELECT Point FROM プログラム WHERE UID = ?"),
                                               {event.UID}, dbOpenSnapshot);
        if (prog.RecordCount() != 1) {
            MsgBox(QStringLiteral("大会プログラムが不正です。"), vbCritical);
            return report;
        }
        const int tableNo = prog.value(QStringLiteral("Point")).toInt();
        prog.Close();
        if (tableNo <= 0) {
            report.result = EventCalcResult::NoTable;
            report.listText = QString();
            return report;
        }

        // Only a table that was found is kept; a number that gave none is asked for again by the
        // next event that uses it.
        auto known = m_tables.find(tableNo);
        if (known == m_tables.end()) {
            if (std::optional<PointTable> read = funGetPointTable(tableNo)) known = m_tables.emplace(tableNo, *read).first;
        }
        const std::optional<PointTable> table =
            known == m_tables.end() ? std::nullopt : std::optional<PointTable>(known->second);
        if (!table) {
            MsgBox(QStringLiteral("大会プログラムにポイント番号が登録されていないかデータが不正です。"), vbCritical);
            // The old points stay, and the event shows as not calculated.
            Transaction tx(gwsMain);
            setCalculated(event.UID, false);
            tx.Commit();
            report.listText = QStringLiteral("未");
            return report;
        }
        PointEventRules rules;
        rules.table = *table;
        rules.tieRule = m_gs.FLDE;
        rules.relay = isRelayEvent(event);
        rules.p4Relay = m_gs.P4Relay;
        rules.eventSex = event.性別;
        rules.eventClass = event.クラス番号;
        rules.classMixing = classMixing(m_gs);
        rules.maxClass = m_maxClass;

        // The results are read inside the transaction that writes their points: a result
        // saved meanwhile is either counted or saved after the event is marked calculated.
        // Messages wait until the transaction has ended.
        QString refusal;
        int unscored = 0;
        {
            Transaction tx(gwsMain);
            const std::vector<PointResultRow> results = readResults(event);
            const bool relay = rules.relay;
            PointCalculation calc(rules, [this, relay](const PointResultRow& r) { return unitOf(r, relay); });
            std::vector<PointUnitRow> rows;
            // A mixed event is ranked once per sex, as pass 1 and pass 2, and any other event once
            // as pass 0. A refusal in either pass drops the rows gathered so far, so one sex is
            // not stored without the other.
            for (qint16 pass : mixed ? std::vector<qint16>{1, 2} : std::vector<qint16>{0}) {
                PointCalcOutcome outcome = calc.run(results, pass);
                if (!outcome.refusal.isEmpty()) {
                    refusal = outcome.refusal;
                    break;
                }
                rows.insert(rows.end(), outcome.rows.begin(), outcome.rows.end());
            }
            if (!refusal.isEmpty()) {
                // The old points stay, and the event shows as not calculated.
                setCalculated(event.UID, false);
                tx.Commit();
            } else {
                if (mixed) unscored = PointCalculation::unscoredMixedEntrants(results, relay);
                // The old rows go first, so calculating twice does not leave a unit with two rows.
                // For a mixed event only the rows of FLDSex 1 and 2 are cleared, the ones its two
                // passes replace; otherwise every row of the event under the calculation key goes.
                if (mixed)
                    gdbMain.Execute(QStringLiteral("DELETE FROM SWRSTN WHERE FLDA = ? AND FLDB = ? AND FLDSex IN (?, ?)"),
                                    {event.競技番号, m_gs.sCalcKey, QStringLiteral("1"), QStringLiteral("2")});
                else
                    gdbMain.Execute(QStringLiteral("DELETE FROM SWRSTN WHERE FLDA = ? AND FLDB = ?"),
                                    {event.競技番号, m_gs.sCalcKey});
                const QString insert = QStringLiteral(
                    "INSERT INTO SWRSTN (FLDA, FLDB, FLDC, FLDD, FLDE, FLDSex, FLDRelay, FLDNyu, FLDNo01, FLDNo02, FLDNo03,"
                    " FLDNo04, FLDNo05, FLDNo06, FLDNo07, FLDNo08, FLDNo09, FLDNo10)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                for (const PointUnitRow& row : rows) {
                    // These eight values and the counts after them fill the 18 places of the
                    // insert in column order, so a column added there needs its value at the same
                    // place here.
                    QVariantList values{event.競技番号, m_gs.sCalcKey, row.unit, row.classNo,
                                        funPointTextOrEmpty(row.points), row.sex, funPointTextOrEmpty(row.relayPoints),
                                        row.placings};
                    for (qint32 c : row.counts) values << c;
                    gdbMain.Execute(insert, values);
                }
                setCalculated(event.UID, true);
                tx.Commit();
            }
        }
        if (!refusal.isEmpty()) {
            MsgBox(eventLabel + refusal, vbExclamation, m_title);
            report.listText = QStringLiteral("未");
            return report;
        }
        report.result = EventCalcResult::Done;
        report.listText = QStringLiteral("済");
        if (unscored > 0)
            MsgBox(eventLabel + QStringLiteral("性別が混合の出場者 ") + QString::number(unscored) +
                       QStringLiteral(" 件は男子・女子のどちらにも属さないためポイントの対象外です。"),
                   vbInformation, m_title);
        return report;
    } catch (const DbError& e) {
        // The list text is still unset here, so the list keeps what it showed, and Failed tells
        // the caller to end the run.
        showPointDbError(e, QStringLiteral("(対象：ポイント小計データ)"), m_title);
        report.result = EventCalcResult::Failed;
        return report;
    }
}
