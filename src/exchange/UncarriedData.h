#pragma once
// What of a meet an exchange file has no place for, told as the screens name it: a part
// of the meet (whose it is, and its items as the screens caption them), and the line that
// names those of its items the meet holds ("ﾌﾟﾛｸﾞﾗﾑの開始時刻・使用ﾎﾟｲﾝﾄ"). Whether a
// table holds each item is asked in one query, whatever the number of its rows.
//
// No exchange file carries an event's start time or the points it uses: their captions
// and the conditions under which an event holds them are here, for every file's list.
#include <QString>
#include <QStringList>
#include <vector>

class Database;

struct UncarriedPart {
    QString owner;      // "ﾌﾟﾛｸﾞﾗﾑの"
    QStringList items;  // "開始時刻", "使用ﾎﾟｲﾝﾄ"
};

namespace uncarried {

// A condition on a row: the column is set (neither empty nor "99:99.99", no time).
QString isSet(const QString& column);
// A condition on a row: the number column holds something other than 0.
QString isNonZero(const QString& column);

// Whether any row of `table` meets each of `conditions`, in one query.
std::vector<bool> anyRow(Database& db, const QString& table, const QStringList& conditions);

// The part's line naming the items held (`held` by item); empty when none is.
QString heldLine(const UncarriedPart& part, const std::vector<bool>& held);
// The part's line naming all its items.
QString wholeLine(const UncarriedPart& part);

// The programme's items, as the programme screen captions them.
inline const QString kProgrammeOwner = QStringLiteral("ﾌﾟﾛｸﾞﾗﾑの");
inline const QString kStartTime = QStringLiteral("開始時刻");
inline const QString kPointsUsed = QStringLiteral("使用ﾎﾟｲﾝﾄ");
// The conditions under which an event of プログラム holds them.
QString startTimeHeld();
QString pointsUsedHeld();

}  // namespace uncarried
