/*
 * Brings the holder, affiliation and day of a swim into the form a stored record has, so that the
 * two can be compared directly. It also reads the marks of a result for a broken record, and ranks
 * a judged time against a record. recordReach asks isTheRecordItself only on a tie, and that in
 * turn queries the database only when holder, affiliation and day all agree.
 */
#include "meet/RecordHolder.h"

#include <algorithm>
#include <iterator>

#include "common/FieldValue.h"
#include "common/MeetSchema.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "meet/StoredDate.h"

namespace {

// Cut to `bytes` (CP932), blanks trimmed (a character cut in half becomes a blank).
QString fitted(const QString& text, int bytes) { return vbTrim(funFieldValue(text, 2, bytes).toString()); }

RecordHolder holderOf(const QString& holder, const QString& affiliation, const QString& day) {
    return {recordColumnText(holder, QStringLiteral("記録保持者")), recordColumnText(affiliation, QStringLiteral("所属")),
            vbTrim(day)};
}

constexpr int kMarkPieceBytes = 10;

// A mark piece as it is compared: without its blanks (a stored piece may be padded
// inside, as an old-system set pads its names) and without a class record's "*".
QString markCore(const QString& piece) {
    // Both the plain and the full-width blank go, inside the piece as well as at its ends; the "*"
    // is looked for afterwards, so padding behind it does not hide it.
    QString core = piece;
    core.remove(u' ').remove(QChar(0x3000));
    if (core.endsWith(u'*')) core.chop(1);
    return core;
}

}  // namespace

// The width comes from the schema, so `column` must be a column of 新記録 there.
QString recordColumnText(const QString& text, const QString& column) {
    return fitted(text, schema::findTable(QStringLiteral("新記録"))->column(column)->size);
}

RecordHolder swimmerRecordHolder(const QString& name, const QString& affiliation, const QString& day) {
    return holderOf(vbTrim(name), vbTrim(affiliation), day);
}

RecordHolder relayRecordHolder(const std::array<QString, 4>& legNames, const QString& team, const QString& day) {
    QString legs;
    // Each leg takes at most 6 bytes and the one-byte "･" 1 more, so four legs give at most 28 and
    // fit the 30 bytes below. An empty name still leaves its "･".
    for (const QString& name : legNames) legs += vbTrim(funFieldValue(name, 2, 6).toString()) + QStringLiteral("･");
    return holderOf(fitted(legs, 30), vbTrim(team), day);
}

RecordHolder relaySplitRecordHolder(const QString& firstLegName, const QString& team, const QString& day) {
    return holderOf(fitted(vbTrim(firstLegName), 30), vbTrim(team) + QStringLiteral("(ﾘﾚｰ)"), day);
}

RecordHolder storedRecordHolder(const QString& holder, const QString& affiliation, const QString& day) {
    return {vbTrim(holder), vbTrim(affiliation), vbTrim(day)};
}

bool marksSayNew(const QString& marks, const QString& recordName) {
    const QString name = vbTrim(recordName);
    if (name.isEmpty()) return false;
    // The expected forms get the same cut as a stored piece. A name of five full-width characters
    // fills the 10 bytes, so its 新 and ﾀｲ forms both shrink to the bare name, and such a piece is
    // not counted as new.
    const auto core = [](const QString& text) { return markCore(fitted(text, kMarkPieceBytes)); };
    const QString broken[] = {core(name + QStringLiteral("新")), core(QStringLiteral("新") + name)};
    const QString tied[] = {core(name + QStringLiteral("ﾀｲ")), core(QStringLiteral("ﾀｲ") + name)};
    // Byte positions count from 1: pieces start at 1, 11, 21 and so on, and a shorter last piece
    // is still read.
    for (int start = 1; start <= funByteLen(marks); start += kMarkPieceBytes) {
        const QString piece = markCore(funMidB(marks, start, kMarkPieceBytes));
        if (piece.isEmpty()) continue;
        const bool says = std::ranges::find(broken, piece) != std::end(broken);
        const bool alsoTie = std::ranges::find(tied, piece) != std::end(tied);
        if (says && !alsoTie) return true;
    }
    return false;
}

bool isTheRecordItself(const JudgedSwim& swim, const RecordHolder& record) {
    const RecordHolder& s = swim.holder;
    // An empty holder matches no record, even one stored without a holder. The search for an
    // earlier swim comes last because it reads the database.
    return !s.holder.isEmpty() && s.holder == record.holder && s.affiliation == record.affiliation &&
           sameStoredDate(s.day, record.day) && !anEarlierSwimOfItsTime(swim.result, s.day, swim.time);
}

RecordReach recordReach(std::optional<int> against, const JudgedSwim& swim, const RecordHolder& record) {
    if (!against || *against > 0) return RecordReach::None;
    // A faster time is settled before the second test, so only an equal time can cost a query.
    if (*against < 0 || isTheRecordItself(swim, record)) return RecordReach::Broken;
    return RecordReach::Equalled;
}
