/*
 * Turns competition settings and lane rows into derived values: lane counts by round, a lap
 * length, a joined key and two ten-character lane texts. Each function depends on its arguments
 * alone, so no call has to come before another.
 */
#include "shell/GameSetting.h"

#include "common/VbText.h"

void subSetLaneCounts(GameSetting& gs, qint16 heats, qint16 timedFinals, qint16 finals,
                      qint16 semiFinals) {
    gs.iLaneCount[1] = heats;        // 予選
    gs.iLaneCount[2] = timedFinals;  // タイム決勝
    gs.iLaneCount[3] = finals;       // 決勝
    gs.iLaneCount[4] = finals;       // Ｂ決勝
    gs.iLaneCount[5] = finals;       // スイムオフ
    gs.iLaneCount[6] = semiFinals;   // 準決勝
    gs.iLaneCount[7] = finals;       // Ａ決勝
}

qint16 funLapLength(qint16 touchPad) {
    switch (touchPad) {
    case 1:
    case 4: return 50;
    case 2: return 100;
    default: return 25;
    }
}

QString funCalcKey(qint16 fldb, qint16 fldd) {
    // No separator or padding: 3 and 12 give "312".
    return QString::number(fldb) + QString::number(fldd);
}

namespace {

// The last digit of the box number's decimal text; a Null box counts 0.
QChar boxDigit(const QVariant& box) {
    const QString text = isNullValue(box) ? QStringLiteral("0") : vbTrim(vbCStr(box));
    return text.isEmpty() ? u'0' : text.back();
}

bool flagSet(const QVariant& flag) {
    if (isNullValue(flag)) return false;
    if (flag.typeId() == QMetaType::QString) {
        const QString text = vbTrim(flag.toString());
        // Text counts as set unless it is blank, "0" or "False" in any letter case, so "-1" is
        // set.
        return !text.isEmpty() && text != u"0" && text.compare(u"False", Qt::CaseInsensitive) != 0;
    }
    return flag.toBool();
}

}  // namespace

void subLaneBoxStrings(const std::vector<LaneBoxRow>& rows, QString& laneBox, QString& laneUse) {
    QString box;
    QString use;
    for (int lane = 1; lane <= 10; ++lane) {
        const LaneBoxRow* found = nullptr;
        for (const LaneBoxRow& row : rows) {
            // The first row for a lane wins; a row with a Null number matches no lane.
            if (!isNullValue(row.番号) && row.番号.toInt() == lane) {
                found = &row;
                break;
            }
        }
        if (found) {
            box += boxDigit(found->レーンボックス);
            use += flagSet(found->班組使用水路) ? u'1' : u'0';
        } else {
            // A lane without a row gets its own number and counts as used; lane 10 gives "0",
            // which keeps one character per lane.
            box += QString::number(lane % 10);
            use += u'1';
        }
    }
    laneBox = box;
    laneUse = use;
}
