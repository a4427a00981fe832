/*
 * Loads one slice of 新記録 and prepares the guarded save of what the screen shows for it. A slice is
 * fixed by group, kind and sex; inside it a row is found by stroke and distance without trailing
 * blanks. The families share the same data columns but write different numbers of them, so
 * fieldsOf, valuesOf and the stored values must agree in order. addRecordSlice matches loaded and
 * shown rows by that pair and hands the save one row for each pair.
 */
#include "setup/RecordValues.h"

#include <map>
#include <utility>

#include "common/VbText.h"
#include "meet/GuardedSave.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

const QString kSliceWhere = QStringLiteral("記録区分番号 = ? AND 記録名称番号 = ? AND 性別 = ?");
// The columns are trimmed because pairOf trims the values compared with them; text stored with
// trailing blanks would otherwise not be found.
const QString kRowWhere = kSliceWhere + QStringLiteral(" AND RTrim(種目) = ? AND RTrim(距離) = ?");
// The data columns, in the order RecordValueRow::stored holds them.
const QStringList kDataColumns = {QStringLiteral("記録"), QStringLiteral("日付"), QStringLiteral("記録保持者"),
                                  QStringLiteral("所属"), QStringLiteral("会場")};

QVariant textOrNull(const QString& text) { return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()); }

// The columns a family writes (the first of kDataColumns), named as its grid heads them.
QList<SavedField> fieldsOf(RecordFamily family) {
    QList<SavedField> fields{{kDataColumns[0], ShownAs::Time, QStringLiteral("記録")}};
    // Entry limits reuse two columns: 日付 holds the entry count and 記録保持者 the open flag. Standards
    // write the time alone.
    if (family == RecordFamily::Records)
        fields << SavedField{kDataColumns[1], ShownAs::Value, QStringLiteral("樹立日")}
               << SavedField{kDataColumns[2], ShownAs::Value, QStringLiteral("記録保持者")}
               << SavedField{kDataColumns[3], ShownAs::Value, QStringLiteral("所属")}
               << SavedField{kDataColumns[4], ShownAs::Value, QStringLiteral("会場")};
    else if (family == RecordFamily::EntryLimits)
        fields << SavedField{kDataColumns[1], ShownAs::Value, QStringLiteral("参加数")}
               << SavedField{kDataColumns[2], ShownAs::Value, QStringLiteral("オープン")};
    return fields;
}

// What the screen writes of a row, in the order of fieldsOf.
QVariantList valuesOf(RecordFamily family, const RecordValueRow& r) {
    // Must give as many values as fieldsOf gives fields, in the same order. For entry limits a
    // blank count becomes Null, and a flag other than "1" is written as "0".
    QVariantList values{r.記録};
    if (family == RecordFamily::Records) values << r.日付 << r.記録保持者 << r.所属 << r.会場;
    else if (family == RecordFamily::EntryLimits)
        values << textOrNull(r.日付)  // empty: no count check
               << (r.記録保持者 == u"1" ? QStringLiteral("1") : QStringLiteral("0"));
    return values;
}

using Pair = std::pair<QString, QString>;
Pair pairOf(const RecordValueRow& r) { return {vbRTrim(r.種目), vbRTrim(r.距離)}; }

}  // namespace

RecordSlice recordSlice(RecordFamily family, int cls, int kind, int sex) {
    switch (family) {
    // Standard kind 2 for class 5 is group 205, kind 2.
    case RecordFamily::Standards: return {100 * kind + cls, kind, sex};
    // Class 5 is group 1005. The kind passed in is ignored and 0 is used.
    case RecordFamily::EntryLimits: return {1000 + cls, 0, sex};
    case RecordFamily::Records: break;
    }
    return {cls, kind, sex};
}

std::vector<RecordValueRow> loadRecordSlice(const RecordSlice& slice) {
    std::vector<RecordValueRow> out;
    // The left joins serve only the sort order: a record whose stroke or distance is missing from
    // mt1100 or mt1200 is still loaded, where an inner join would drop it.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 新記録.* FROM (新記録 LEFT JOIN mt1100 ON RTrim(新記録.種目) = RTrim(mt1100.sKind)) "
                       "LEFT JOIN mt1200 ON RTrim(新記録.距離) = RTrim(mt1200.sDis) WHERE ") +
            kSliceWhere + QStringLiteral(" ORDER BY mt1100.iSort, mt1200.iSort"),
        {slice.group, slice.kind, slice.sex}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        RecordValueRow r;
        auto text = [&rs](const char16_t* col) { return rs.value(QString::fromUtf16(col)).toString(); };
        r.種目 = vbRTrim(text(u"種目"));
        r.距離 = vbRTrim(text(u"距離"));
        // A "#" in the stored time is shown as 0, so "1:#5.20" becomes "1:05.20". The unchanged
        // value goes into `stored` below.
        r.記録 = text(u"記録").replace(QLatin1Char('#'), QLatin1Char('0'));
        r.日付 = text(u"日付");
        r.記録保持者 = text(u"記録保持者");
        r.所属 = text(u"所属");
        r.会場 = text(u"会場");
        for (const QString& column : kDataColumns) r.stored << rs.value(column);
        out.push_back(r);
    }
    return out;
}

void addRecordSlice(GuardedSave& save, RecordFamily family, const RecordSlice& slice,
                    const std::vector<RecordValueRow>& loaded, const std::vector<RecordValueRow>& shown) {
    const QList<SavedField> fields = fieldsOf(family);
    // Every pair loaded or shown: the loaded ones in their order, then those added.
    std::vector<Pair> pairs;
    std::map<Pair, int> loadedRows;  // index into `loaded`
    std::map<Pair, const RecordValueRow*> shownRows;
    // emplace succeeds only for the first row of a pair, so a second loaded row with the same
    // stroke and distance is passed over and the pair is listed once.
    for (int i = 0; i < int(loaded.size()); ++i)
        if (loadedRows.emplace(pairOf(loaded[size_t(i)]), i).second) pairs.push_back(pairOf(loaded[size_t(i)]));
    // Here too the first shown row of a pair counts. The map holds pointers into `shown`, which
    // must not change while they are in use.
    for (const RecordValueRow& r : shown)
        if (shownRows.emplace(pairOf(r), &r).second && !loadedRows.count(pairOf(r))) pairs.push_back(pairOf(r));
    for (const Pair& pair : pairs) {
        const auto was = loadedRows.find(pair);
        const auto now = shownRows.find(pair);
        SavedRow row;
        row.table = QStringLiteral("新記録");
        row.where = kRowWhere;
        row.whereValues = {slice.group, slice.kind, slice.sex, pair.first, pair.second};
        row.newKey = {{QStringLiteral("記録区分番号"), slice.group}, {QStringLiteral("記録名称番号"), slice.kind},
                      {QStringLiteral("性別"), slice.sex},          {QStringLiteral("種目"), pair.first},
                      {QStringLiteral("距離"), pair.second}};
        row.name = pair.first + QLatin1Char(' ') + pair.second.trimmed();
        row.fields = fields;
        // `stored` holds all five data columns, but a family may write fewer: for entry limits
        // mid(0, 3) keeps 記録, 日付 and 記録保持者, in step with `fields`.
        if (was != loadedRows.end()) row.loaded = loaded[size_t(was->second)].stored.mid(0, fields.size());
        // A pair that was loaded but is no longer shown skips this block and goes to the save with
        // its loaded values and no shown ones.
        if (now != shownRows.end()) {
            row.shown = valuesOf(family, *now->second);
            // loadedAs counts from 1 and the map's index from 0, so the row loaded at index 2
            // matches 3. A match means that the same row still holds its pair.
            if (row.loaded && now->second->loadedAs == was->second + 1) {
                row.shownAtLoad = valuesOf(family, loaded[size_t(was->second)]);
            } else if (row.loaded) {
                // Another row of the screen took the pair: it replaces the row loaded under it.
                QStringList all;
                // If two rows swapped their distances, both pairs are found, but each with the
                // other row's loadedAs. Comparing cells would then set values of two different
                // rows against each other, so all of the family's columns are marked as changed.
                for (const SavedField& field : fields) all << field.column;
                row.changedHere = all;
            } else {
                // A pair not stored at the load showed empty then: what the operator typed or
                // moved into it is what changed. It is stored as shown when no one stored the
                // pair meanwhile.
                row.shownAtLoad = valuesOf(family, RecordValueRow{});
                row.storedWhenMissing = true;
            }
        }
        save.add(row);
    }
}
