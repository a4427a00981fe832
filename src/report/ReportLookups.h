#pragma once
// What the report procedures look up in the open meet while they draw: print
// switches of the meet settings, class names, a relay's completeness and the record
// line of an event and the short forms of the school kinds.
#include <QHash>
#include <QVariant>
#include <optional>
#include <QString>

class Recordset;

// One print switch of the meet-settings row by index: 1 選手使用所属, 2 大会名印刷,
// 3 備考欄, 4 プールコンディション, 5 団体名, 6 学校, 7 ラップ, 8 印刷用競技番号.
// Any other index gives 0 silently; a missing row, a Null value or another error
// shows the common box "[funRefTaikai:…" and gives nothing: the report stops there.
std::optional<qint16> funRefTaikai(qint16 index);

// The short forms (mt1300.sGakuR) of the school kinds by their names without trailing
// blanks, as a join on RTrim(学校) = RTrim(sGaku) finds them. Nothing when two kinds share
// a name: such a join gives a swimmer's row once for each.
std::optional<QHash<QString, QVariant>> schoolShortFormsOfJoin();

// The class name of a class number, trimmed; "" when there is no such class.
QString funRptClassName(qint32 classNo);
// The class name of a class number, not trimmed; "" when there is no such class.
QString funRptClassNameInt(qint16 classNo);

// Whether the current row of a record-master recordset holds all four relay legs
// (a leg of 0 counts as present, a Null one does not).
bool funRelayComplete(const Recordset& rs);

// The record line of an event for a record-line setting `code` of the meet
// (below 0 a priority record, 1-99 a class record, 100-500 a standard record):
// the record label, the record time (with "#" marks as "0") and the holder, the
// affiliation, the venue and the date, each followed by a tab. All three are ""
// when code is 0 or nothing is stored. Database errors reach the caller.
void subGetNewRecordInfo(qint16 code, qint16 classNo, qint16 sex, const QString& kind, const QString& dis,
                         QString& recName, QString& recTime, QString* recInfo = nullptr);
