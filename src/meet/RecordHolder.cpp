#include "meet/RecordHolder.h"

#include <QDate>

#include "common/FieldValue.h"
#include "common/MeetSchema.h"
#include "common/VbText.h"
#include "meet/StoredDate.h"

namespace {

// Cut to `bytes` (CP932), blanks trimmed (a character cut in half becomes a blank).
QString fitted(const QString& text, int bytes) { return vbTrim(funFieldValue(text, 2, bytes).toString()); }

RecordHolder holderOf(const QString& holder, const QString& affiliation, const QString& day) {
    return {recordColumnText(holder, QStringLiteral("記録保持者")), recordColumnText(affiliation, QStringLiteral("所属")),
            vbTrim(day)};
}

bool sameDay(const QString& a, const QString& b) {
    const QDate da = storedDate(a), db = storedDate(b);
    if (da.isValid() || db.isValid()) return da == db;
    return a == b;
}

}  // namespace

QString recordColumnText(const QString& text, const QString& column) {
    return fitted(text, schema::findTable(QStringLiteral("新記録"))->column(column)->size);
}

RecordHolder swimmerRecordHolder(const QString& name, const QString& affiliation, const QString& day) {
    return holderOf(vbTrim(name), vbTrim(affiliation), day);
}

RecordHolder relayRecordHolder(const std::array<QString, 4>& legNames, const QString& team, const QString& day) {
    QString legs;
    for (const QString& name : legNames) legs += vbTrim(funFieldValue(name, 2, 6).toString()) + QStringLiteral("･");
    return holderOf(fitted(legs, 30), vbTrim(team), day);
}

RecordHolder relaySplitRecordHolder(const QString& firstLegName, const QString& team, const QString& day) {
    return holderOf(fitted(vbTrim(firstLegName), 30), vbTrim(team) + QStringLiteral("(ﾘﾚｰ)"), day);
}

RecordHolder storedRecordHolder(const QString& holder, const QString& affiliation, const QString& day) {
    return {vbTrim(holder), vbTrim(affiliation), vbTrim(day)};
}

bool isTheRecordItself(const RecordHolder& swim, const RecordHolder& record) {
    return !swim.holder.isEmpty() && swim.holder == record.holder && swim.affiliation == record.affiliation &&
           sameDay(swim.day, record.day);
}

RecordReach recordReach(std::optional<int> against, const RecordHolder& swim, const RecordHolder& record) {
    if (!against || *against > 0) return RecordReach::None;
    if (*against < 0 || isTheRecordItself(swim, record)) return RecordReach::Broken;
    return RecordReach::Equalled;
}
