/*
 * Checks one heat, held as grid text, and returns the first fault as a grid, a cell and a message,
 * or an empty HeatFault when there is none. checkHeat takes the lanes first, then the legs, then
 * the alternates, and the later two only when the event or window has them. The input changes on
 * the way: valid times are written back into its cells as they are met, so a fault found further
 * on leaves the earlier cells already rewritten.
 */
#include "competition/HeatCheck.h"

#include "common/TimeText.h"
#include "competition/RelayLegs.h"

namespace {

HeatFault laneFault(int col, int row, const QString& message) { return {HeatFault::Lanes, col, row, 0, message}; }

// False when the cell holds text that is not a time; a time is rewritten.
bool timeCellPasses(QString& cell) {
    // The test runs on a copy, so a cell that fails keeps exactly what was typed.
    QString text = cell;
    switch (funTimeCheck(text)) {
    case kTimeValid:
        cell = text;
        return true;
    case kTimeEmpty:
        return true;
    default:
        return false;
    }
}

HeatFault checkLane(HeatCheckInput& in, int r) {
    using namespace heatcol;
    HeatLane& lane = in.lanes.lane(r);
    const qint32 n = cellNumber(lane[Number]);
    // A lane without a number passes at once; the other cells of its row are neither checked nor
    // rewritten.
    if (n == 0) return {};
    if (in.classUse && lane[Class].isEmpty()) return laneFault(Class, r, QStringLiteral("ｸﾗｽを設定してください。"));
    if (!timeCellPasses(lane[EntryTime]))
        return laneFault(EntryTime, r, QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑが正しく入力されていません。確認して下さい。"));
    if (!timeCellPasses(lane[Goal]))
        return laneFault(Goal, r, QStringLiteral("ﾀｲﾑが正しく入力されていません。確認して下さい。"));
    // With 5 lap columns (a 100 m event) this reads columns 13 to 16. The bound at LastLap keeps a
    // long event from running into the leg columns behind the laps.
    for (int c = FirstLap; c < FirstLap + in.lapColumns - 1 && c <= LastLap; ++c)
        if (!timeCellPasses(lane[c]))
            return laneFault(c, r, lapCaption(c) + QStringLiteral("のﾗｯﾌﾟが正しく入力されていません。確認して下さい。"));
    if (in.relay && statusOfCell(lane[Status]) == 2 && lane[DqLeg].isEmpty())
        return laneFault(DqLeg, r, QStringLiteral("失格泳者が入力されていません。確認して下さい。"));
    // Only the lanes after this one are compared, since the earlier ones have already compared
    // themselves with it. The cursor goes to the lower lane and the message names the higher.
    for (int r2 = r + 1; r2 <= in.lanes.laneCount(); ++r2)
        if (cellNumber(in.lanes.lane(r2)[Number]) == n)
            return laneFault(Number, r, QString::number(r2) + QStringLiteral("ｺｰｽの登録№と重複しています。確認して下さい。"));
    return {};
}

// A swimmer in two legs of one lane; and, since one swimmer cannot swim for two teams
// of one heat, a swimmer in the legs of two lanes. The cursor goes to the earlier leg.
HeatFault checkLegs(const HeatRows& lanes) {
    auto leg = [&](int lane, int k) { return cellNumber(lanes.lane(lane)[heatcol::Leg1 + k - 1]); };
    for (int l = 1; l <= lanes.laneCount(); ++l) {
        for (int a = 1; a <= 4; ++a) {
            const qint32 n = leg(l, a);
            // Empty legs read as 0 and must be skipped, or two empty legs would count as the same
            // swimmer.
            if (n == 0) continue;
            for (int b = a + 1; b <= 4; ++b)
                if (leg(l, b) == n)
                    return {HeatFault::Legs, 1, a, l,
                            QString::number(b) + QStringLiteral("泳者の選手と重複しています。確認して下さい。")};
            for (int l2 = l + 1; l2 <= lanes.laneCount(); ++l2)
                for (int b = 1; b <= 4; ++b)
                    if (leg(l2, b) == n)
                        return {HeatFault::Legs, 1, a, l,
                                QString::number(l2) + QStringLiteral("ｺｰｽの") + QString::number(b) +
                                    QStringLiteral("泳者の選手と重複しています。確認して下さい。")};
        }
    }
    return {};
}

HeatFault checkAlternates(const HeatCheckInput& in) {
    const auto& rows = in.alternates;
    for (int a = 1; a <= int(rows.size()); ++a) {
        const AlternateCheckRow& row = rows[size_t(a - 1)];
        // Hidden rows are passed over but still counted, because `a` is also the grid row the
        // cursor is sent to.
        if (row.hidden) continue;
        const qint32 n = cellNumber(row.number);
        if (n == 0) return {HeatFault::Alternates, 1, a, 0, QStringLiteral("正しい登録番号を入力してください。")};
        for (int j = 1; j <= in.lanes.laneCount(); ++j)
            if (cellNumber(in.lanes.lane(j)[heatcol::Number]) == n)
                return {HeatFault::Alternates, 1, a, 0,
                        QStringLiteral("補欠選手が、") + QString::number(j) +
                            QStringLiteral("ｺｰｽの選手と重複しています。確認して下さい。")};
        for (int a2 = a + 1; a2 <= int(rows.size()); ++a2)
            if (!rows[size_t(a2 - 1)].hidden && cellNumber(rows[size_t(a2 - 1)].number) == n)
                return {HeatFault::Alternates, 1, a, 0,
                        QStringLiteral("補欠選手が、") + QString::number(a2) +
                            QStringLiteral("行目の補欠選手と重複しています。確認して下さい。")};
    }
    return {};
}

}  // namespace

HeatFault checkHeat(HeatCheckInput& in) {
    for (int r = 1; r <= in.lanes.laneCount(); ++r)
        if (HeatFault f = checkLane(in, r)) return f;
    if (in.relay)
        if (HeatFault f = checkLegs(in.lanes)) return f;
    if (in.alternatesShown)
        if (HeatFault f = checkAlternates(in)) return f;
    return {};
}
