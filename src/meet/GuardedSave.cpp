#include "meet/GuardedSave.h"

#include "common/MsgBox.h"
#include "meet/OtherWrites.h"
#include "meet/WriteMarkHold.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

using Values = std::optional<QVariantList>;

QString selectOf(const QString& table, const QString& columns, const QString& where) {
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + quoteIdentifier(table);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

bool alike(const SavedField& field, const QVariant& a, const QVariant& b) { return showsAlike(a, b, field.shown); }

QVariant at(const Values& values, qsizetype i) { return values && i < values->size() ? values->at(i) : QVariant(); }

// The groups over rows whose field this save changes in any row of `rows`.
QStringList setsChangedIn(const std::vector<SavedRow>& rows) {
    QStringList sets;
    for (const SavedRow& row : rows) {
        bool hasSet = false;
        for (const SavedField& field : row.fields) hasSet = hasSet || field.groupOverRows;
        if (!hasSet) continue;
        const QStringList changed = row.changedFields();
        for (const SavedField& field : row.fields)
            if (field.groupOverRows && changed.contains(field.column) && !sets.contains(field.group))
                sets << field.group;
    }
    return sets;
}

// The groups of `row` this save changes: a group of the row that holds a field of
// `changed`, and a group over rows among `sets` (what this save changes in any row).
QStringList groupsOf(const SavedRow& row, const QStringList& changed, const QStringList& sets) {
    QStringList groups;
    for (const SavedField& field : row.fields) {
        if (field.group.isEmpty()) continue;
        if (field.groupOverRows ? sets.contains(field.group) : changed.contains(field.column)) groups << field.group;
    }
    return groups;
}

// Whether `row` has a field of a group over rows among `sets`.
bool holdsSet(const SavedRow& row, const QStringList& sets) {
    for (const SavedField& field : row.fields)
        if (field.groupOverRows && sets.contains(field.group)) return true;
    return false;
}

// What another writer changed of `row` between `seen` (what the operator has seen of
// it; `seenStored`: whether it was stored then) and `now`: among the fields this save
// writes, and the fields of a group this save changes (`sets`: the groups over rows it
// changes), or with `everyField` any field. Empty fields and not deleted: none.
OtherWrite otherWriteIn(const SavedRow& row, const Values& seen, bool seenStored, const Values& now,
                        bool everyField, const QStringList& sets) {
    OtherWrite write;
    if (!now) {
        // Deleted meanwhile: a change unless the screen deletes it too. A row that was not
        // stored and is not stored now: nothing happened to it.
        write.deleted = seenStored && row.shown.has_value();
        return write;
    }
    const QStringList changed = row.changedFields();
    const QStringList groupsHere = groupsOf(row, changed, sets);
    for (qsizetype i = 0; i < row.fields.size(); ++i) {
        const SavedField& field = row.fields.at(i);
        // Stored by another writer since the operator saw it (a row the operator never saw:
        // everything in it).
        if (seen && alike(field, at(seen, i), now->at(i))) continue;
        if (everyField && seen) {
            write.fields << field.column;
            continue;
        }
        if (changed.contains(field.column)) {
            // A field this screen writes, unless the other stored what this screen writes.
            const bool sameAsHere = row.shown && !row.changedHere && alike(field, now->at(i), at(row.shown, i));
            if (!sameAsHere) write.fields << field.column;
        } else if (!field.group.isEmpty() && groupsHere.contains(field.group)) {
            // Another field of a group this screen changes: the group is one.
            write.fields << field.column;
        }
    }
    return write;
}

// The fields of a group this save changes (`sets`: the groups over rows it changes) that
// another writer stored otherwise than the screen shows (`now`: the row as stored now):
// once the operator has agreed to write over them, the group is written whole as the
// screen shows it, never half from each writer.
QStringList otherFieldsOfGroupsHere(const SavedRow& row, const Values& now, const QStringList& sets) {
    QStringList fields;
    if (!row.shown || !now) return fields;
    const QStringList changed = row.changedFields();
    const QStringList groupsHere = groupsOf(row, changed, sets);
    for (qsizetype i = 0; i < row.fields.size(); ++i) {
        const SavedField& field = row.fields.at(i);
        if (field.group.isEmpty() || !groupsHere.contains(field.group) || changed.contains(field.column)) continue;
        const QVariant& stored = now->at(i);
        const QVariant& written = at(row.shown, i);
        if (!alike(field, stored, written) ||
            (row.groupsAsWritten && (stored.isNull() != written.isNull() || stored.toString() != written.toString())))
            fields << field.column;
    }
    return fields;
}

// Writes the row; `stored` whether it is stored now, `columns` the fields to write of a
// row stored now. False when the row's own write stopped.
bool writeRow(const SavedRow& row, bool stored, const QStringList& written) {
    if (!row.shown) {
        if (stored && row.remove) return row.remove();
        if (stored && !row.where.isEmpty())
            gdbMain.Execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(row.table) + QStringLiteral(" WHERE ") +
                                row.where,
                            row.whereValues);
        return true;
    }
    // A row stored now takes the fields written here; a row to add takes them all.
    QStringList columns;
    for (const SavedField& field : row.fields)
        if (!stored || written.contains(field.column)) columns << field.column;
    if (row.write) return row.write(columns, stored);
    Recordset rs = gdbMain.OpenRecordset(selectOf(row.table, QStringLiteral("*"), row.where), row.whereValues,
                                         dbOpenDynaset);
    if (rs.Eof()) {
        rs.AddNew();
        for (auto it = row.newKey.begin(); it != row.newKey.end(); ++it) rs.setValue(it.key(), it.value());
    } else {
        rs.MoveFirst();
        rs.Edit();
    }
    for (qsizetype i = 0; i < row.fields.size(); ++i)
        if (columns.contains(row.fields.at(i).column)) rs.setValue(row.fields.at(i).column, row.shown->at(i));
    rs.Update();
    return true;
}

// A row the save adds as the screen shows it though the operator left it alone, when no
// one has stored it meanwhile (SavedRow::storedWhenMissing).
bool addedAsShown(const SavedRow& row) {
    return row.storedWhenMissing && !row.loaded && row.shown && !row.changed();
}

}  // namespace

QStringList SavedRow::changedFields() const {
    const Values& before = shownAtLoad ? shownAtLoad : loaded;
    QStringList fields;
    for (qsizetype i = 0; i < this->fields.size(); ++i) {
        const SavedField& field = this->fields.at(i);
        const bool changed = !shown         ? true
                             : changedHere ? changedHere->contains(field.column)
                             : !before     ? true
                                           : !alike(field, at(before, i), at(shown, i));
        if (changed) fields << field.column;
    }
    return fields;
}

bool SavedRow::changed() const {
    // A delete changes only a row that was stored.
    if (!shown) return loaded.has_value();
    return !changedFields().isEmpty();
}

std::optional<QVariantList> readSavedRow(const QString& table, const QString& where, const QVariantList& whereValues,
                                         const QList<SavedField>& fields) {
    QStringList columns;
    for (const SavedField& field : fields) columns << field.column;
    Recordset rs = gdbMain.OpenRecordset(selectOf(table, columns.join(QStringLiteral(", ")), where), whereValues,
                                         dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    return rs.rowValues();
}

GuardedSave::GuardedSave() = default;
GuardedSave::~GuardedSave() = default;

void GuardedSave::holdMarks(std::vector<qint16> marks, const WriteMarkOwner* owner,
                            std::function<QString(qint16)> refusal) {
    m_marks = std::move(marks);
    m_owner = owner;
    m_refusal = std::move(refusal);
}

int GuardedSave::add(SavedRow row) {
    if (row.missingIsEmpty && !row.loaded) row.loaded = QVariantList(row.fields.size());
    m_rows.push_back(std::move(row));
    return int(m_rows.size()) - 1;
}

void GuardedSave::setDerived(int i, std::optional<QVariantList> stored, const QVariantList& derived) {
    SavedRow& row = m_rows.at(size_t(i));
    row.shownAtLoad.reset();
    row.changedHere.reset();
    row.shown = stored ? std::optional<QVariantList>(derived) : std::nullopt;
    row.loaded = std::move(stored);
    // Read again at each try of the save: what it read is what the operator has seen of it.
    if (!m_comparing) return;
    m_seen.at(size_t(i)) = row.loaded;
    m_seenStored.at(size_t(i)) = row.loaded.has_value();
    m_baseline.at(size_t(i)) = row.loaded;
}

QStringList GuardedSave::namesOf(const OtherWrite& write) const {
    const SavedRow& row = m_rows.at(size_t(write.row));
    if (write.deleted) return {row.name + QStringLiteral("（削除されています）")};
    QStringList captions;
    for (const SavedField& field : row.fields)
        if (write.fields.contains(field.column)) captions << (field.caption.isEmpty() ? field.column : field.caption);
    if (m_naming == Naming::Fields) return {row.name + QStringLiteral("（") + captions.join(u'・') + QStringLiteral("）")};
    QStringList names;
    for (const QString& caption : std::as_const(captions)) names << row.name + QLatin1Char(' ') + caption;
    return names;
}

void GuardedSave::startComparing() {
    if (m_comparing) return;
    // What the operator has seen of each row: what the screen showed at the load, then
    // what was stored when the operator agreed to write over another writer's change.
    m_seen.clear();
    m_seenStored.clear();
    for (const SavedRow& row : m_rows) {
        m_seen.push_back(row.seenAtLoad());
        m_seenStored.push_back(row.loaded.has_value());
    }
    m_baseline.clear();
    for (const SavedRow& row : m_rows) m_baseline.push_back(row.loaded);
    m_comparing = true;
}

bool GuardedSave::compare() {
    startComparing();
    m_others.clear();
    m_now.assign(m_rows.size(), std::nullopt);
    m_storedNow.assign(m_rows.size(), false);
    const QStringList sets = setsChangedIn(m_rows);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SavedRow& row = m_rows[i];
        // Nothing can be stored yet under the key a row's write gives it.
        if (row.keyGivenByWrite) continue;
        // A row left as loaded is read only where every change of another writer is asked
        // about, where it is added when still not stored, or where it holds a field of a
        // group over rows that this save changes.
        if (!row.changed() && !addedAsShown(row) && !holdsSet(row, sets) && !row.goneIsAsked &&
            (m_askAbout != AskAbout::EveryChange || !m_seen[i]))
            continue;
        m_now[i] = readSavedRow(row.table, row.where, row.whereValues, row.fields);
        m_storedNow[i] = m_now[i].has_value();
        if (!m_now[i] && row.missingIsEmpty) m_now[i] = QVariantList(row.fields.size());
        if (!m_now[i] && row.shown && !row.missingText.isEmpty()) {
            MsgBox(row.missingText, vbCritical);
            return false;
        }
        OtherWrite write =
            otherWriteIn(row, m_seen[i], m_seenStored[i], m_now[i], m_askAbout == AskAbout::EveryChange, sets);
        write.row = int(i);
        if (write.deleted || !write.fields.isEmpty()) m_others << write;
    }
    return true;
}

bool GuardedSave::write() {
    std::vector<bool> written(m_rows.size(), false);
    std::vector<QStringList> columns(m_rows.size());
    const QStringList sets = setsChangedIn(m_rows);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SavedRow& row = m_rows[i];
        // A group this screen changed is written whole as the screen shows it: the fields
        // changed here, and those of the group another writer stored otherwise (a lane's
        // result in its row; the lane boxes in every lane's row, a row left alone here
        // included).
        const QStringList others = otherFieldsOfGroupsHere(row, m_now[i], sets);
        written[i] = row.changed() || (addedAsShown(row) && !m_storedNow.at(i)) || !others.isEmpty();
        if (!written[i]) continue;
        columns[i] = row.changedFields() + others;
        if (!writeRow(row, m_storedNow.at(i), columns[i])) return false;
    }
    // What the next save compares with: the fields written as stored now, the others as
    // the operator saw them.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const SavedRow& row = m_rows[i];
        if (!written[i]) continue;
        m_baseline[i].reset();
        if (row.keyGivenByWrite || !row.shown) continue;
        const Values stored = readSavedRow(row.table, row.where, row.whereValues, row.fields);
        if (!stored) continue;
        QVariantList baseline;
        for (qsizetype f = 0; f < row.fields.size(); ++f)
            baseline << (!m_storedNow.at(i) || columns[i].contains(row.fields.at(f).column) ? stored->at(f)
                                                                                         : at(row.seenAtLoad(), f));
        m_baseline[i] = baseline;
    }
    return true;
}

void GuardedSave::agree() {
    for (const OtherWrite& write : std::as_const(m_others)) {
        m_seen[size_t(write.row)] = m_now[size_t(write.row)];
        m_seenStored[size_t(write.row)] = m_storedNow[size_t(write.row)];
    }
}

QStringList GuardedSave::names() const {
    QStringList names;
    for (const OtherWrite& write : m_others) names << namesOf(write);
    return names;
}

GuardedSave::Result GuardedSave::run() {
    for (;;) {
        {
            // Let go last: a step's message is shown once the marks and the transaction are.
            BoxesHeld boxes;
            const auto refusal = m_refusal ? m_refusal : std::function<QString(qint16)>(writeMarkRefusalText);
            WriteMarkHold hold(m_marks, refusal, m_owner);
            if (!hold.taken()) return Refused;
            Transaction tx(gwsMain);
            if (m_before && !m_before()) return Refused;
            if (!compare()) return Refused;
            if (m_others.isEmpty()) {
                if (!write()) return Refused;
                if (m_after && !m_after()) return Refused;
                tx.Commit();
                return Saved;
            }
        }
        // Asked with nothing held; Yes writes over what was read just now.
        const bool writeOver = m_ask ? m_ask(names()) : askToWriteOverOtherWrites(names());
        if (!writeOver) return Declined;
        agree();
    }
}
