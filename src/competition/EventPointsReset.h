#pragma once
// What a seeding does to the points of an event whose rows it replaces: the results
// go, so their points go with them and the event is no longer calculated. Runs inside
// the seeding's transaction.
#include <QString>
#include <QtGlobal>

// Deletes the event's SWRSTN rows (every calculation key) and sets its 計算 False.
void clearEventPoints(qint32 uid, qint32 eventNumber);

// The programme list's ﾎﾟｲﾝﾄ cell of an event not calculated: "未" when it earns points
// (プログラム.Point not 0), else "".
QString uncalculatedPointsText(qint32 uid);
