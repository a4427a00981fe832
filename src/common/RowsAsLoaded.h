#pragma once
// What a screen loaded of the rows it may later write, kept so that its save can tell
// which of them another writer (another terminal, another screen) changed meanwhile.
// The save reads the rows again inside its write transaction, after its marks, and
// compares: a row that differs from what was loaded (changed, added or deleted) is not
// overwritten without showing the operator. After the save the rows as written become
// the rows as loaded.
//
//   RowsAsLoaded loaded = RowsAsLoaded::readHeat(uid, heat);   // at load
//   ... the save, inside its transaction:
//   const RowsAsLoaded now = RowsAsLoaded::readHeat(uid, heat);
//   const QList<int> changed = loaded.changedIn(now, lanesToWrite);
//   if (!changed.isEmpty()) { roll back; ask funOtherWriterQuestion(changed); ... }
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Recordset;

class RowsAsLoaded {
public:
    // Every column of the rows of `table` that `where` (bound `params`) selects, keyed
    // by the whole number in `keyColumn`. A database error reaches the caller as DbError.
    static RowsAsLoaded read(const QString& table, const QString& keyColumn, const QString& where,
                             const QVariantList& params);
    // The lanes (水路 1-49, alternates left out) of a heat of 記録マスター.
    static RowsAsLoaded readHeat(qint32 uid, int heat);
    // The given lanes of a heat.
    static RowsAsLoaded readLanes(qint32 uid, int heat, const QList<int>& lanes);
    // Every row of an open snapshot the screen loads from (the same reading, so that
    // nothing can change between what is shown and what is kept); it is left on its
    // first row.
    static RowsAsLoaded of(Recordset& rs, const QString& keyColumn);

    // The keys among `keys` whose row differs in `now` from the row as loaded.
    QList<int> changedIn(const RowsAsLoaded& now, const QList<int>& keys) const;
    // After a save: the rows of `keys` as `now` holds them become the rows as loaded.
    void take(const RowsAsLoaded& now, const QList<int>& keys);

    bool contains(int key) const { return m_rows.contains(key); }
    // Every key this or `other` holds a row of, ascending.
    QList<int> keysWith(const RowsAsLoaded& other) const;

private:
    QHash<int, QVariantList> m_rows;
};

// The question a save asks before overwriting rows another writer changed since they
// were loaded, the lanes named: "他の処理で 3水路, 5水路 の記録が変更されています。" CR LF
// "このまま登録を行うと、その変更は上書きされます。" CR LF "ここでの登録を行いますか？"
QString funOtherWriterQuestion(const QList<int>& lanes);
