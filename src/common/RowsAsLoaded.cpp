/*
 * Keeps snapshots of table rows by a whole-number key, so that rows changed by another writer
 * since loading can be found before they are overwritten. Both read and of fill a snapshot through
 * rowsOf. changedIn compares it with a newer one for the given keys, keysWith supplies the keys of
 * both, and take carries chosen rows over from the newer one. funOtherWriterQuestion words the
 * question for the lanes found changed.
 */
#include "common/RowsAsLoaded.h"

#include <QStringList>

#include <algorithm>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

// Every row of `rs` from where it stands, keyed by the whole number in `keyColumn`.
QHash<int, QVariantList> rowsOf(Recordset& rs, const QString& keyColumn) {
    QHash<int, QVariantList> rows;
    const int fields = rs.FieldCount();
    int keyIndex = -1;
    for (int i = 0; i < fields && keyIndex < 0; ++i)
        if (rs.Fields(i).Name().compare(keyColumn, Qt::CaseInsensitive) == 0) keyIndex = i;
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList values;
        values.reserve(fields);
        for (int i = 0; i < fields; ++i) values << rs.Fields(i).Value();
        // A Null or non-numeric key counts as 0, and so does every row when the key column is not
        // among the fields; of such rows only the first is kept.
        const int key = keyIndex >= 0 ? values.at(keyIndex).toInt() : 0;
        // Two rows of one key: the first is the one the screens show and write.
        if (!rows.contains(key)) rows.insert(key, values);
    }
    return rows;
}

}  // namespace

// Read forward only: a save reads inside its transaction and keeps nothing else.
RowsAsLoaded RowsAsLoaded::read(const QString& table, const QString& keyColumn, const QString& where,
                                const QVariantList& params) {
    // Table and condition become part of the SQL text; only params are bound, in the order of the
    // question marks.
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where), params,
                                         dbOpenForwardOnly);
    RowsAsLoaded rows;
    rows.m_rows = rowsOf(rs, keyColumn);
    return rows;
}

RowsAsLoaded RowsAsLoaded::of(Recordset& rs, const QString& keyColumn) {
    RowsAsLoaded rows;
    // Bof and Eof together mean an empty recordset, which has no first row to move to.
    if (!rs.Bof() || !rs.Eof()) rs.MoveFirst();
    rows.m_rows = rowsOf(rs, keyColumn);
    // Reading ran to the end, so the caller gets the recordset back on its first row, not on the
    // row where it stood before.
    if (!rs.Bof() || !rs.Eof()) rs.MoveFirst();
    return rows;
}

RowsAsLoaded RowsAsLoaded::readHeat(qint32 uid, int heat) {
    return read(QStringLiteral("記録マスター"), QStringLiteral("水路"),
                QStringLiteral("UID = ? AND 組 = ? AND 水路 < 50"), {uid, heat});
}

RowsAsLoaded RowsAsLoaded::readLanes(qint32 uid, int heat, const QList<int>& lanes) {
    QVariantList params{uid, heat};
    QStringList marks;
    for (int lane : lanes) {
        // Values and marks grow together, after uid and heat as in the condition: lanes 3 and 5
        // give "IN (?,?)" with uid, heat, 3, 5.
        params << lane;
        marks << QStringLiteral("?");
    }
    return read(QStringLiteral("記録マスター"), QStringLiteral("水路"),
                QStringLiteral("UID = ? AND 組 = ? AND 水路 IN (%1)").arg(marks.join(QLatin1Char(','))), params);
}

QList<int> RowsAsLoaded::changedIn(const RowsAsLoaded& now, const QList<int>& keys) const {
    QList<int> changed;
    for (int key : keys) {
        const auto before = m_rows.constFind(key);
        const auto after = now.m_rows.constFind(key);
        const bool hadRow = before != m_rows.constEnd();
        const bool hasRow = after != now.m_rows.constEnd();
        // A row that appeared or vanished counts as changed; a key absent from both does not.
        // Values are compared by position, so both snapshots need the same columns in the same
        // order.
        if (hadRow != hasRow || (hadRow && *before != *after)) changed << key;
    }
    return changed;
}

QList<int> RowsAsLoaded::keysWith(const RowsAsLoaded& other) const {
    QList<int> keys = m_rows.keys();
    for (auto it = other.m_rows.constBegin(); it != other.m_rows.constEnd(); ++it)
        if (!m_rows.contains(it.key())) keys << it.key();
    // The hash yields its keys in no fixed order; sorting makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void RowsAsLoaded::take(const RowsAsLoaded& now, const QList<int>& keys) {
    for (int key : keys) {
        const auto after = now.m_rows.constFind(key);
        // A row gone from the newer snapshot is dropped here too, so a later changedIn against
        // that snapshot no longer reports these keys.
        if (after == now.m_rows.constEnd())
            m_rows.remove(key);
        else
            m_rows.insert(key, *after);
    }
}

QString funOtherWriterQuestion(const QList<int>& lanes) {
    QStringList named;
    // Lanes 3 and 5 are named as "3水路, 5水路".
    for (int lane : lanes) named << QStringLiteral("%1水路").arg(lane);
    return QStringLiteral("他の処理で %1 の記録が変更されています。\r\n"
                          "このまま登録を行うと、その変更は上書きされます。\r\n"
                          "ここでの登録を行いますか？")
        .arg(named.join(QStringLiteral(", ")));
}
