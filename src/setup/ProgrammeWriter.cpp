/*
 * Writes programme events row by row and gathers, over the calls of one save, the id counter, the
 * moves from old to new event numbers and the set of numbers written. Event rows and the event
 * number in the heat rows are written at once. The renumbering of the point rows and the counter
 * wait for finish(), which therefore has to follow the last change. sharedEventNumber queries the
 * stored rows, so its answer holds only once the events have all been written.
 */
#include "setup/ProgrammeWriter.h"

#include <algorithm>

#include "meet/HeatsInUse.h"
#include "platform/db/Recordset.h"

namespace {

QVariant firstValue(Database& db, const QString& sql, const QVariantList& params = {}) {
    Recordset rs = db.OpenRecordset(sql, params, dbOpenSnapshot);
    // An empty result gives an invalid QVariant, whose toInt() is 0, so callers need no separate
    // test for a missing row.
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

// The fields the programme screen writes, by column name.
std::vector<std::pair<QString, QVariant>> fieldsOf(const ProgrammeEvent& e) {
    return {{QStringLiteral("競技番号"), e.競技番号}, {QStringLiteral("印刷用番号"), e.印刷用番号},
            {QStringLiteral("性別"), e.性別},         {QStringLiteral("種目"), e.種目},
            {QStringLiteral("距離"), e.距離},         {QStringLiteral("予決"), e.予決},
            {QStringLiteral("クラス番号"), e.クラス番号}, {QStringLiteral("組"), e.組},
            {QStringLiteral("Point"), e.Point},       {QStringLiteral("日付"), e.日付},
            {QStringLiteral("時間"), e.時間},         {QStringLiteral("競技面"), e.競技面},
            {QStringLiteral("午前午後"), e.午前午後}};
}

// Every field, or those named in `only` (when given).
void setFields(Recordset& rs, const ProgrammeEvent& e, const QStringList* only = nullptr) {
    // The key is set outside the filter: `only` never has to name it, and an added row always gets
    // it.
    rs.setValue(QStringLiteral("UID"), e.UID);
    for (const auto& [name, value] : fieldsOf(e))
        if (!only || only->contains(name)) rs.setValue(name, value);
}

}  // namespace

ProgrammeWriter::ProgrammeWriter(Database db) : m_db(std::move(db)) {}

qint32 ProgrammeWriter::storedCounter() {
    return firstValue(m_db, QStringLiteral("SELECT D0150 FROM mt1000")).toInt();  // no row or Null: 0
}

qint32 ProgrammeWriter::newUid() {
    if (m_counter < 0) m_counter = storedCounter();
    const qint32 maxUid = firstValue(m_db, QStringLiteral("SELECT Max(UID) FROM プログラム")).toInt();
    // The stored maximum is asked again on each call, while the counter is read once. Counter 12
    // and largest id 15 give 16; the next call gives 17 even if event 16 has not been added yet.
    m_counter = std::max(m_counter, maxUid) + 1;
    return m_counter;
}

void ProgrammeWriter::addEvent(const ProgrammeEvent& e) {
    // A plain insert: the primary key refuses an id that is already stored.
    Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT * FROM プログラム WHERE UID = ?"), {e.UID},
                                      dbOpenDynaset);
    rs.AddNew();
    setFields(rs, e);
    rs.Update();
    m_numbers.insert(e.競技番号);
}

void ProgrammeWriter::changeEvent(const ProgrammeEvent& e) {
    QStringList all;
    // Naming every column includes 競技番号, so the other overload also brings the heat rows to the
    // event's number.
    for (const auto& field : fieldsOf(e)) all << field.first;
    changeEvent(e, all);
}

void ProgrammeWriter::changeEvent(const ProgrammeEvent& e, const QStringList& fields) {
    Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT * FROM プログラム WHERE UID = ?"), {e.UID},
                                      dbOpenDynaset);
    const bool renumbered = fields.contains(QStringLiteral("競技番号"));
    if (rs.Eof()) {
        rs.AddNew();
        // The row is gone, so all columns are written whatever `fields` names; otherwise the new
        // row would lack the rest.
        setFields(rs, e);
        m_numbers.insert(e.競技番号);
    } else {
        const qint32 old = rs.value(QStringLiteral("競技番号")).toInt();
        // The old number must be read before the edit replaces it. Point rows keep their numbers
        // from before the save until finish(), so the first move away from a number is the one
        // kept: after one event goes from 3 to 5, the rows under 3 are still its own, even if
        // another event passes through 3 later.
        if (renumbered && old != e.競技番号 && !m_renumber.count(old)) m_renumber[old] = e.競技番号;
        rs.Edit();
        setFields(rs, e, &fields);
        if (renumbered) m_numbers.insert(e.競技番号);
    }
    rs.Update();
    if (!renumbered) return;
    // In SQL a comparison with Null is not true, so <> alone would miss heat rows without a
    // number. Rows that already carry the right number are not touched.
    m_db.Execute(QStringLiteral("UPDATE 記録マスター SET 競技番号 = ? WHERE UID = ? AND "
                                "(競技番号 IS NULL OR 競技番号 <> ?)"),
                 {e.競技番号, e.UID, e.競技番号});
}

std::optional<qint32> ProgrammeWriter::sharedEventNumber() {
    // Only numbers written by this save are tested, in ascending order, so the lowest shared one
    // is returned.
    for (const qint32 number : m_numbers)
        if (firstValue(m_db, QStringLiteral("SELECT count(*) FROM プログラム WHERE 競技番号 = ?"), {number}).toInt() > 1)
            return number;
    return std::nullopt;
}

QString ProgrammeWriter::deleteEvent(qint32 uid) {
    // Read before the event row is deleted, because the point rows can be found only by this
    // number. For an unknown id it is Null and SWRSTN is left alone.
    const QVariant number =
        firstValue(m_db, QStringLiteral("SELECT 競技番号 FROM プログラム WHERE UID = ?"), {uid});
    if (QString refusal = heatsInUseRefusal(uid, number.toInt()); !refusal.isEmpty()) return refusal;
    // The event's point rows go with it: they are kept by event number, which a
    // renumbered event may take over in the same save.
    if (!number.isNull()) m_db.Execute(QStringLiteral("DELETE FROM SWRSTN WHERE FLDA = ?"), {number});
    m_db.Execute(QStringLiteral("DELETE FROM プログラム WHERE UID = ?"), {uid});
    m_db.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = ?"), {uid});
    return QString();
}

void ProgrammeWriter::finish() {
    if (!m_renumber.empty()) {
        // One statement: every row moves from its old number to its new one together.
        QString cases;
        QString list;
        QVariantList params;
        // The parameters must follow the order of the question marks: a pair for each WHEN, then
        // the old numbers for the IN list. Swapping 3 and 5 gives 3, 5, 5, 3 and then 3, 5.
        // Separate updates would first merge both events' rows under one number.
        for (const auto& [from, to] : m_renumber) {
            cases += QStringLiteral(" WHEN ? THEN ?");
            params << from << to;
        }
        for (const auto& entry : m_renumber) {
            list += list.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            params << entry.first;
        }
        m_db.Execute(QStringLiteral("UPDATE SWRSTN SET FLDA = CASE FLDA") + cases +
                         QStringLiteral(" END WHERE FLDA IN (") + list + QStringLiteral(")"),
                     params);
        m_renumber.clear();
    }
    const bool hasRow = firstValue(m_db, QStringLiteral("SELECT count(*) FROM mt1000")).toInt() > 0;
    if (!hasRow) {
        // When no id was issued the counter is still -1: a new row then gets Null, and an existing
        // row keeps its value.
        m_db.Execute(QStringLiteral("INSERT INTO mt1000 (D0150) VALUES (?)"),
                     {m_counter < 0 ? QVariant() : QVariant(m_counter)});
    } else if (m_counter >= 0) {
        m_db.Execute(QStringLiteral("UPDATE mt1000 SET D0150 = ?"), {m_counter});
    }
}
