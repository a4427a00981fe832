/*
 * Reads the result rows of one event kind from 記録マスター, choosing the events through a subquery on
 * プログラム. Each query is put together from text with placeholders and a separate value list, which
 * must grow in the same order: stroke, distance and sex first, then the competitor number if
 * asked, then the class. Only resultsOfKind sorts its rows; otherRoundsOf leaves them as the query
 * gives them.
 */
#include "exchange/achievers/AchieverResults.h"

#include <algorithm>

#include "common/TimeText.h"
#include "exchange/EventCodes.h"
#include "platform/db/MeetConnection.h"

namespace {

const QString kHeatRounds = QStringLiteral("('予選','準決勝','スイムオフ')");
const QString kFinalRounds = QStringLiteral("('決勝','タイム決勝','Ａ決勝','Ｂ決勝')");

// The events of the kind: stroke name, distance text and sex, and the rounds asked.
QString eventsOf(const QString& rounds) {
    // The round condition goes inside the subquery's bracket, so it narrows the events picked; an
    // empty one lets every round through.
    return QStringLiteral("記録マスター.競技番号 IN (SELECT 競技番号 FROM プログラム"
                          " WHERE TRIM(種目) = ? AND TRIM(距離) = TRIM(?) AND 性別 = ?") +
           rounds + u')';
}

QVariantList eventValues(const EventKind& kind) {
    return {exchangeStrokeName(kind.stroke.toInt()), exchangeDistanceName(kind.distance.toInt()), kind.sex.toInt()};
}

std::vector<ResultRow> read(const QString& where, const QVariantList& params) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 選手番号, 事由入力ステータス, ゴール, 中間記録, 第１泳者, 第２泳者, 第３泳者, 第４泳者,"
                       " 失格泳者 FROM 記録マスター WHERE ") + where,
        params, dbOpenForwardOnly);
    std::vector<ResultRow> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The indexes follow the SELECT list above: the legs take 4 to 7, failedLeg 8.
        auto v = [&](int i) { return rs.Fields(i).Value(); };
        ResultRow r;
        r.number = v(0).toInt();
        r.status = qint16(v(1).toInt());
        r.goal = v(2).toString();
        r.split = v(3).toString();
        for (int leg = 0; leg < 4; ++leg) r.legs[size_t(leg)] = v(4 + leg).toInt();
        r.failedLeg = qint16(v(8).toInt());
        rows.push_back(r);
    }
    return rows;
}

void fastestFirst(std::vector<ResultRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) {
        const auto ka = resultTimeKey(a.goal), kb = resultTimeKey(b.goal);
        // A row without a time never sorts before a timed one, and two such rows are equal, so the
        // stable sort keeps them as read.
        if (!kb) return bool(ka);
        return ka && *ka < *kb;
    });
}

}  // namespace

std::vector<ResultRow> resultsOfKind(const EventKind& kind, RoundGroup rounds, bool classes) {
    QString roundCondition;
    if (rounds == RoundGroup::Heats) roundCondition = QStringLiteral(" AND TRIM(予決) IN ") + kHeatRounds;
    if (rounds == RoundGroup::Finals) roundCondition = QStringLiteral(" AND TRIM(予決) IN ") + kFinalRounds;
    QString where = eventsOf(roundCondition);
    QVariantList params = eventValues(kind);
    if (classes) {
        where += QStringLiteral(" AND 記録マスター.クラス番号 = ?");
        params << kind.klass.trimmed().toInt();
    }
    std::vector<ResultRow> rows = read(where, params);
    fastestFirst(rows);
    return rows;
}

std::vector<ResultRow> otherRoundsOf(const EventKind& kind, qint32 number, bool classes) {
    // NOT IN takes in any round outside the finals list, not just the heats, but a null round
    // satisfies neither list.
    QString where = eventsOf(QStringLiteral(" AND TRIM(予決) NOT IN ") + kFinalRounds) +
                    QStringLiteral(" AND 記録マスター.選手番号 = ?");
    QVariantList params = eventValues(kind);
    params << number;
    if (classes) {
        where += QStringLiteral(" AND 記録マスター.クラス番号 = ?");
        params << kind.klass.trimmed().toInt();
    }
    return read(where, params);
}
