#include "setup/RowsAsLoaded.h"

#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "setup/OtherWrites.h"

RowsAsLoaded RowsAsLoaded::of(Recordset& rs, const QString& keyColumn) {
    RowsAsLoaded rows;
    const QString key = foldIdentifier(keyColumn);
    if (!rs.Bof() || !rs.Eof()) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariantMap values = storedValues(rs);
        // Two rows of one key: the first is the one the screens show and write.
        const int k = values.value(key).toInt();
        if (!rows.m_rows.contains(k)) rows.m_rows.insert(k, values);
    }
    if (!rs.Bof() || !rs.Eof()) rs.MoveFirst();
    return rows;
}

RowsAsLoaded RowsAsLoaded::readLanes(qint32 uid, int heat, const QList<int>& lanes) {
    QVariantList params{uid, heat};
    QStringList marks;
    for (int lane : lanes) {
        params << lane;
        marks << QStringLiteral("?");
    }
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 IN (%1)").arg(marks.join(QLatin1Char(','))),
        params, dbOpenSnapshot);
    return of(rs, QStringLiteral("水路"));
}

QList<int> RowsAsLoaded::changedIn(const RowsAsLoaded& now, const QList<int>& keys) const {
    QList<int> changed;
    for (int key : keys) {
        const auto before = m_rows.constFind(key);
        const auto after = now.m_rows.constFind(key);
        const bool hadRow = before != m_rows.constEnd();
        const bool hasRow = after != now.m_rows.constEnd();
        if (hadRow != hasRow || (hadRow && storedRowChanged(*before, *after))) changed << key;
    }
    return changed;
}

void RowsAsLoaded::take(const RowsAsLoaded& now, const QList<int>& keys) {
    for (int key : keys) {
        const auto after = now.m_rows.constFind(key);
        if (after == now.m_rows.constEnd())
            m_rows.remove(key);
        else
            m_rows.insert(key, *after);
    }
}

QStringList laneNames(const QList<int>& lanes, const RowsAsLoaded& now) {
    QStringList names;
    for (int lane : lanes)
        names << QStringLiteral("%1水路").arg(lane) + (now.has(lane) ? QString() : QStringLiteral("（削除されています）"));
    return names;
}
