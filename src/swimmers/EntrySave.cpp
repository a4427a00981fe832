/*
 * Turns the difference between two lists of entries into rows of a guarded save, and finds the
 * entries that turned up in the table after a list was read. Loaded, shown and stored entries are
 * all matched on the same key of stroke, distance and class, so trailing blanks never make two
 * events out of one. An entry's values travel by position, in one order shared by the value list,
 * the field list and the SQL. The writing itself waits in a callback on each row, while lookups
 * for changes by others read the table at once.
 */
#include "swimmers/EntrySave.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "common/VbText.h"
#include "meet/GuardedSave.h"
#include "meet/RowStoredSince.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

using EntryKey = std::tuple<QString, QString, qint16>;  // stroke, distance (right-trimmed), class

// Only trailing blanks go: a distance with leading blanks is a different key from one without. The
// SQL below compares RTRIM of the columns with these trimmed values, so both sides must keep
// trimming alike.
EntryKey keyOf(const EntryRecord& e) { return {vbRTrim(e.stroke), vbRTrim(e.distance), e.classNo}; }

// How the question names an entry: "ｴﾝﾄﾘｰ 自由形 100m".
QString entryName(const QString& stroke, const QString& distance) {
    return QStringLiteral("ｴﾝﾄﾘｰ ") + stroke + QLatin1Char(' ') + distance.trimmed();
}

// Position i here belongs to position i of entryFields(); a field added or moved in one must be
// added or moved in the other, and in the INSERT below.
QVariantList valuesOf(const EntryRecord& e) { return {e.time, e.withdrawn, e.open}; }

const QList<SavedField>& entryFields() {
    static const QList<SavedField> fields = {{QStringLiteral("エントリータイム"), ShownAs::Time, QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ")},
                                             {QStringLiteral("不参加"), ShownAs::Value, QStringLiteral("不参加")},
                                             {QStringLiteral("オープン"), ShownAs::Value, QStringLiteral("Open参加")}};
    return fields;
}

}  // namespace

void addEntryRows(GuardedSave& save, qint32 number, qint16 sex, const std::vector<EntryRecord>& loaded,
                  const std::vector<EntryRecord>& shown) {
    // Every event of either, in the order shown, then those only loaded.
    std::vector<EntryKey> keys;
    // The maps point into the caller's vectors, which is enough because valuesOf copies the values
    // out before this function returns.
    std::map<EntryKey, const EntryRecord*> before, after;
    // try_emplace keeps the first entry of an event and drops later duplicates, so each event
    // yields one row.
    for (const EntryRecord& e : shown) {
        if (after.try_emplace(keyOf(e), &e).second) keys.push_back(keyOf(e));
    }
    // With A and B shown and B and C loaded, the keys come out as A, B, C: A has only a shown
    // side, C only a loaded side, B both.
    for (const EntryRecord& e : loaded) {
        if (before.try_emplace(keyOf(e), &e).second && !after.count(keyOf(e))) keys.push_back(keyOf(e));
    }
    for (const EntryKey& key : keys) {
        const auto& [stroke, distance, classNo] = key;
        SavedRow row;
        row.table = QStringLiteral("エントリー");
        // A Null class is compared as 0, the class number of an entry without classes, so such
        // rows are still found.
        row.where = QStringLiteral("選手番号 = ? AND RTRIM(種目) = ? AND RTRIM(距離) = ? AND COALESCE(クラス番号, 0) = ?");
        row.whereValues = {number, stroke, distance, classNo};
        row.name = entryName(stroke, distance);
        row.fields = entryFields();
        // A side that is missing stays unset rather than empty, which is what tells an added or
        // deleted entry from a changed one. Every key came from one of the lists, so at least one
        // side is set.
        if (const auto b = before.find(key); b != before.end()) row.loaded = valuesOf(*b->second);
        if (const auto a = after.find(key); a != after.end()) row.shown = valuesOf(*a->second);
        // Key and values are captured by copy, as the locals are gone once this function returns.
        // The callback indexes `shown`, so it relies on a row whose shown side is set.
        row.write = [number, sex, key, shown = row.shown.value_or(QVariantList())](const QStringList& columns,
                                                                                   bool stored) {
            const auto& [stroke, distance, classNo] = key;
            if (!stored) {
                Recordset swimmer = gdbMain.OpenRecordset(QStringLiteral("SELECT 性別 FROM 選手マスター WHERE 選手番号 = ?"),
                                                          {number}, dbOpenSnapshot);
                // Read at write time, so a sex saved earlier in the same save is the one used. A
                // swimmer stored with a Null sex also falls back to `sex`.
                const QVariant storedSex = swimmer.Eof() ? QVariant() : swimmer.Fields(0).Value();
                gdbMain.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離, クラス番号,"
                                               " エントリータイム, 不参加, オープン) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {number, storedSex.isNull() ? QVariant(sex) : storedSex, stroke, distance, classNo,
                                 shown.at(0), shown.at(1), shown.at(2)});
                return true;
            }
            QStringList sets;
            QVariantList values;
            // Column and value are appended together to keep the placeholders in step. If only 不参加
            // is named, the values are the withdrawn flag, then number, stroke, distance and
            // class.
            for (qsizetype i = 0; i < entryFields().size(); ++i) {
                if (!columns.contains(entryFields().at(i).column)) continue;
                sets << entryFields().at(i).column + QStringLiteral(" = ?");
                values << shown.at(i);
            }
            values << number << stroke << distance << classNo;
            gdbMain.Execute(QStringLiteral("UPDATE エントリー SET ") + sets.join(QStringLiteral(", ")) +
                                QStringLiteral(" WHERE 選手番号 = ? AND RTRIM(種目) = ? AND RTRIM(距離) = ?"
                                               " AND COALESCE(クラス番号, 0) = ?"),
                            values);
            return true;
        };
        save.add(row);
    }
}

std::vector<EntryStoredSince> entriesStoredSince(qint32 number, const std::vector<EntryRecord>& loaded) {
    std::set<EntryKey> events;
    for (const EntryRecord& e : loaded) events.insert(keyOf(e));
    std::vector<EntryStoredSince> since;
    std::set<EntryKey> storedNow;
    // The rowid order decides which of several new entries is matched first to a vanished one
    // below.
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT rowid, 種目, 距離, COALESCE(クラス番号, 0) FROM エントリー"
                                                        " WHERE 選手番号 = ? ORDER BY rowid"),
                                         {number}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        EntryStoredSince e;
        e.rowid = rs.Fields(0).Value().toLongLong();
        e.entry.stroke = vbRTrim(rs.Fields(1).Value().toString());
        e.entry.distance = vbRTrim(rs.Fields(2).Value().toString());
        e.entry.classNo = qint16(rs.Fields(3).Value().toInt());
        // Recorded for entries the screen knew as well, since the search for vanished ones needs
        // all that are stored.
        storedNow.insert(keyOf(e.entry));
        if (!events.count(keyOf(e.entry))) since.push_back(e);
    }
    // A loaded entry no longer stored and one stored since of its stroke and distance:
    // the other writer moved the entry to another class.
    std::set<EntryKey> gone;
    for (const EntryKey& key : events)
        if (!storedNow.count(key)) gone.insert(key);
    for (EntryStoredSince& e : since) {
        // If 自由形 100m was loaded in class 1 and is now stored in class 2, the class 1 key is in
        // `gone` and the class 2 entry in `since`, so the latter is marked as moved.
        const auto moved = std::find_if(gone.begin(), gone.end(), [&](const EntryKey& key) {
            return std::get<0>(key) == e.entry.stroke && std::get<1>(key) == e.entry.distance;
        });
        if (moved == gone.end()) continue;
        e.classChanged = true;
        // One vanished entry accounts for one new entry at most: with two new classes and one
        // gone, the second stays an added entry.
        gone.erase(moved);
    }
    return since;
}

void addEntryRowsStoredSince(GuardedSave& save, qint32 number, const std::vector<EntryStoredSince>& since) {
    for (const EntryStoredSince& e : since) {
        // The rowid picks the very row that was read, whatever its class is now; the swimmer
        // number keeps a rowid since reused for another swimmer from matching.
        SavedRow row = rowStoredSince(QStringLiteral("エントリー"), QStringLiteral("rowid = ? AND 選手番号 = ?"),
                                      {e.rowid, number}, entryName(e.entry.stroke, e.entry.distance),
                                      QStringLiteral("選手番号"));
        // An entry the screen showed, in another class now: named by what the other changed.
        if (e.classChanged) row.fields.first().caption = QStringLiteral("ｸﾗｽ");
        save.add(row);
    }
}
