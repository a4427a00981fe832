/*
 * Holds the rows staged by a run, in the order added, and moves them to and from the work table.
 * An index from swimmer and event kind to a row's position lets the extraction find a staged time
 * and replace it by a faster one; the positions stay valid because add only appends and
 * replaceTime edits in place.
 */
#include "exchange/achievers/AchieverStaging.h"

#include "common/SchemaSql.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "common/WorkDatabase.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"

bool EventKind::isRelay() const { return stroke == u"6" || stroke == u"7"; }

QString swimmerKey(qint32 number) { return QString::number(number).rightJustified(5, u' '); }

// Padded, not cut: 12 gives "T  12", but 10000 would give six characters, so teamKeyOf checks the
// limit before calling.
QString teamKey(qint32 number) { return u'T' + QString::number(number).rightJustified(4, u' '); }

bool isTeamKey(const QString& key) { return key.startsWith(u'T'); }

qint32 keyNumber(const QString& key) {
    const QString digits = vbTrim(isTeamKey(key) ? key.mid(1) : key);
    bool ok = false;
    const qint32 n = digits.toInt(&ok);
    return ok ? n : 0;
}

QString classText(qint64 classNumber) { return (QStringLiteral("  ") + QString::number(classNumber)).right(2); }

AchieverStaging::Staged AchieverStaging::lookup(qint32 swimmer, const EventKind& kind, const QString& time) const {
    const auto it = m_ordinary.find({swimmer, kind});
    if (it == m_ordinary.end()) return Staged::No;
    const auto fresh = resultTimeKey(time);
    // A fresh time that is no time leaves the staged one alone; a staged row without a time counts
    // as slower than a real one.
    if (!fresh) return Staged::NotSlower;
    const auto staged = resultTimeKey(m_rows[it->second].time);
    return staged && *staged <= *fresh ? Staged::NotSlower : Staged::Slower;
}

void AchieverStaging::add(const StagedRow& row) {
    m_rows.push_back(row);
    ++m_keys[row.key];
    // Special rows and teams stay out of the index, so lookup does not see them. try_emplace keeps
    // the first row of a swimmer and kind.
    if (!row.special && !isTeamKey(row.key)) m_ordinary.try_emplace({keyNumber(row.key), row.kind}, m_rows.size() - 1);
}

void AchieverStaging::replaceTime(qint32 swimmer, const EventKind& kind, const QString& time) {
    const auto it = m_ordinary.find({swimmer, kind});
    if (it != m_ordinary.end()) m_rows[it->second].time = time;
}

namespace {

const QStringList& columns() {
    static const QStringList names = {QStringLiteral("選手番号"), QStringLiteral("種目"), QStringLiteral("距離"),
                                      QStringLiteral("クラス"),   QStringLiteral("タイム"), QStringLiteral("性別"),
                                      QStringLiteral("特殊")};
    return names;
}

}  // namespace

void writeStagedRows(const std::vector<StagedRow>& rows) {
    const QString insert = schema::insertStatement(kStagingTable, columns());
    Transaction tx(gwsMain);
    // Clearing first means an empty run leaves an empty table, not the rows of the run before.
    gdbTemp.Execute(QStringLiteral("DELETE FROM ") + kStagingTable);
    for (const StagedRow& r : rows)
        gdbTemp.Execute(insert, {r.key, r.kind.stroke, r.kind.distance, r.kind.klass, r.time, r.kind.sex, r.special});
    tx.Commit();
}

std::vector<StagedRow> readStagedRows() {
    std::vector<StagedRow> rows;
    Recordset rs = gdbTemp.OpenRecordset(QStringLiteral("SELECT 選手番号, 種目, 距離, クラス, タイム, 性別, 特殊 FROM ") +
                                             kStagingTable,
                                         dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        auto text = [&](int i) { return rs.Fields(i).Value().toString(); };
        // The kind is filled in the order sex, distance, stroke, class, unlike the columns, hence
        // the indexes 5, 2, 1, 3.
        rows.push_back({text(0), {text(5), text(2), text(1), text(3)}, text(4), rs.Fields(6).Value().toBool()});
    }
    return rows;
}
