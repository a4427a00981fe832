/*
 * Builds two complete sets of column values for ten lane rows once, then writes them in turn
 * through recordsets or prepared SQLite statements. The constructor needs the meet already open in
 * gdbMain, since it takes the column list from the table itself and inserts the rows that both
 * saves later overwrite. Both saves flip the same m_set before they write, so they alternate the
 * values in whatever order they are called. Column order ties the parts together: values, SET list
 * and bind positions all follow m_columns.
 */
#include "HeatRows.h"

#include <stdexcept>

#include "platform/db/FieldType.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"

namespace {

const QString kLaneSql =
    QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 = ?");

// A value of a column for lane `lane` of value set `set`: numbers for number
// columns, texts that fill the text columns to at most their size.
QVariant valueOf(const QString& column, FieldType type, int size, int lane, int set) {
    // The key columns get the same value in both sets, so writing every column never moves a row
    // to another key.
    if (column == u"UID") return HeatRows::kUid;
    if (column == u"組") return HeatRows::kHeat;
    if (column == u"水路") return lane;
    if (type == dbText || type == dbMemo) {
        const QString unit = QStringLiteral("%1:%2.%3 ").arg(lane).arg(30 + set).arg(column.size());
        QString text = unit.repeated(20);
        // A size of 0 counts as 255, and 180 caps either. Lane 3 of set 1 in a four-character
        // column repeats "3:31.4 " to 140 characters, which a size of 50 cuts to 50.
        text.truncate(qMin(size > 0 ? size : 255, 180));
        return text;
    }
    // The two sets differ by 3 modulo 100, so a number column always changes: lane 2 with a
    // three-character name gives 17, then 20.
    return (lane * 7 + set * 3 + column.size()) % 100;
}

}  // namespace

HeatRows::HeatRows() {
    Recordset info = gdbMain.OpenRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info('記録マスター') ORDER BY cid"),
                                           dbOpenSnapshot);
    QList<FieldType> types;
    QList<int> sizes;
    for (; !info.Eof(); info.MoveNext()) {
        m_columns << info.value(QStringLiteral("name")).toString();
        // Starts again at 0 for each column, which valueOf takes as no declared size.
        int size = 0;
        types << fieldTypeFromDeclared(info.value(QStringLiteral("type")).toString(), &size);
        sizes << size;
    }
    if (m_columns.size() != 46) throw std::runtime_error("記録マスター does not have 46 columns");
    m_rows.resize(2);
    m_raw.resize(2);
    for (int set = 0; set < 2; ++set) {
        for (int lane = 1; lane <= kLanes; ++lane) {
            QVariantList values;
            std::vector<RawValue> raw;
            for (int c = 0; c < m_columns.size(); ++c) {
                const QVariant v = valueOf(m_columns[c], types[c], sizes[c], lane, set);
                values << v;
                RawValue r;
                // The type is settled here, so saveRaw binds plain numbers and UTF-8 bytes without
                // touching a QVariant.
                r.isText = v.typeId() == QMetaType::QString;
                if (r.isText) r.text = v.toString().toStdString();
                else r.number = v.toLongLong();
                raw.push_back(r);
            }
            m_rows[set].push_back(values);
            m_raw[set].push_back(raw);
        }
    }
    QStringList sets;
    for (const QString& c : m_columns) sets << quoteIdentifier(c) + QStringLiteral(" = ?");
    // Parameters 1 to 46 are the new values in m_columns order, and 47 to 49 are the key.
    m_rawUpdate = QStringLiteral("UPDATE 記録マスター SET %1 WHERE UID = ? AND 組 = ? AND 水路 = ?")
                      .arg(sets.join(QStringLiteral(", ")))
                      .toStdString();
    m_rawRead = kLaneSql.toStdString();
    // The rows exist, as seeding leaves them for the heat editor.
    Transaction tx(gwsMain);
    for (int lane = 1; lane <= kLanes; ++lane)
        gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号) VALUES (?, ?, ?, 1, ?)"),
                        {kUid, kHeat, lane, 100 + lane});
    tx.Commit();
}

void HeatRows::saveThroughProgram() {
    m_set = 1 - m_set;
    const std::vector<QVariantList>& rows = m_rows[size_t(m_set)];
    Transaction tx(gwsMain);
    for (int lane = 1; lane <= kLanes; ++lane) {
        Recordset rs = gdbMain.OpenRecordset(kLaneSql, {kUid, kHeat, lane}, dbOpenDynaset);
        if (rs.Eof()) rs.AddNew();
        else rs.Edit();
        const QVariantList& values = rows[size_t(lane - 1)];
        for (int c = 0; c < m_columns.size(); ++c) rs.setValue(m_columns[c], values[c]);
        rs.Update();
        rs.Close();
    }
    tx.Commit();
}

void HeatRows::saveRaw(RawMeet& raw) {
    m_set = 1 - m_set;
    const auto& rows = m_raw[size_t(m_set)];
    sqlite3* db = raw.db();
    sqlite3_stmt* read = raw.kept(m_rawRead);
    sqlite3_stmt* update = nullptr;
    if (sqlite3_prepare_v2(db, m_rawUpdate.c_str(), int(m_rawUpdate.size()), &update, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("raw prepare: ") + sqlite3_errmsg(db));
    // Takes the write lock before the first read, so no other connection can change a row between
    // its read and its update.
    raw.exec("BEGIN IMMEDIATE");
    for (int lane = 1; lane <= kLanes; ++lane) {
        // The row as stored, every column.
        sqlite3_bind_int(read, 1, kUid);
        sqlite3_bind_int(read, 2, kHeat);
        sqlite3_bind_int(read, 3, lane);
        if (sqlite3_step(read) != SQLITE_ROW) throw std::runtime_error("raw: a lane row is missing");
        // Stepping only positions the statement on the row; these calls fetch each value, and the
        // results are dropped on purpose.
        for (int c = 0; c < sqlite3_column_count(read); ++c)
            if (sqlite3_column_type(read, c) == SQLITE_TEXT) sqlite3_column_text(read, c);
            else sqlite3_column_int64(read, c);
        // A statement must be reset before the next lane's key can be bound to it.
        sqlite3_reset(read);
        const auto& values = rows[size_t(lane - 1)];
        int i = 1;
        for (const RawValue& v : values) {
            // SQLITE_STATIC makes SQLite use the bytes in place, which holds because m_raw is not
            // altered after construction.
            if (v.isText) sqlite3_bind_text(update, i++, v.text.data(), int(v.text.size()), SQLITE_STATIC);
            else sqlite3_bind_int64(update, i++, v.number);
        }
        sqlite3_bind_int(update, i++, kUid);
        sqlite3_bind_int(update, i++, kHeat);
        sqlite3_bind_int(update, i++, lane);
        // SQLITE_DONE would also come back if no row matched; the read above has already shown
        // that the row exists.
        if (sqlite3_step(update) != SQLITE_DONE) throw std::runtime_error("raw update failed");
        sqlite3_reset(update);
    }
    raw.exec("COMMIT");
    sqlite3_finalize(update);
}
