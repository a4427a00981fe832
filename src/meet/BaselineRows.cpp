/*
 * Remembers rows as they were read, by an integer key, so that later values can be compared with
 * them. Two stores work side by side: m_rows holds stored values under folded field names, and
 * m_shown holds the cell texts a screen displayed, from which fieldsChangedHere finds the fields
 * edited there. take() brings chosen keys up to a newer reading. showsAlike and laneFields are the
 * comparison rules: how far two values may differ in storage and still count as the same, and
 * which lane fields belong together.
 */
#include "meet/BaselineRows.h"

#include <algorithm>
#include <utility>

#include "common/MeetSchema.h"
#include "common/TimeText.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "meet/OtherWrites.h"

BaselineRows BaselineRows::of(Recordset& rs, const QString& keyColumn) {
    BaselineRows rows;
    const int fields = rs.FieldCount();
    for (int i = 0; i < fields; ++i) rows.m_fields << foldIdentifier(rs.Fields(i).Name());
    // A key column the recordset lacks gives -1. Each row then counts as key 0, so the first row
    // alone is held.
    const qsizetype keyIndex = rows.m_fields.indexOf(foldIdentifier(keyColumn));
    // An empty recordset is at Bof and Eof together and has no first row to go to, so it is left
    // alone. The same test guards the rewind after the loop, which leaves the recordset at its
    // first row for the caller.
    if (!rs.Bof() || !rs.Eof()) rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariantList values = rs.rowValues();
        // Two rows of one key: the first is the one the screens show and write.
        const int k = keyIndex >= 0 ? values.at(keyIndex).toInt() : 0;
        if (!rows.m_rows.contains(k)) rows.m_rows.insert(k, values);
    }
    if (!rs.Bof() || !rs.Eof()) rs.MoveFirst();
    return rows;
}

BaselineRows BaselineRows::readRow(const QString& table, const QString& keyColumn, qint32 key) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table) +
                                             QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ?"),
                                         {key}, dbOpenSnapshot);
    BaselineRows rows;
    // When no row has the key, the result has neither rows nor fields, and take() with it removes
    // that key.
    if (!rs.Eof()) rows.put(key, rs);
    return rows;
}

// Expects folded names. With A, B held, a row of A = 1, C = 2 makes the fields A, B, C and is
// stored as 1, Null, 2. Rows stored earlier are not lengthened; value() reads their missing end as
// Null.
void BaselineRows::insertRow(int key, const QStringList& fields, const QVariantList& values) {
    if (m_fields.isEmpty()) {
        m_fields = fields;
    }
    // The order has to match too, since values are found by position. The same names in another
    // order go through the rearranging below.
    if (fields == m_fields) {
        m_rows.insert(key, values);
        return;
    }
    // Fields not held yet are added: the rows held read Null in them.
    for (const QString& field : fields)
        if (!m_fields.contains(field)) m_fields << field;
    QVariantList row;
    for (const QString& field : std::as_const(m_fields)) {
        const qsizetype i = fields.indexOf(field);
        row << (i >= 0 && i < values.size() ? values.at(i) : QVariant());
    }
    m_rows.insert(key, row);
}

void BaselineRows::put(int key, const Recordset& rs) {
    QStringList fields;
    const int count = rs.FieldCount();
    for (int i = 0; i < count; ++i) fields << foldIdentifier(rs.Fields(i).Name());
    insertRow(key, fields, rs.rowValues());
}

void BaselineRows::put(int key, const QStringList& fields, const QVariantList& values) {
    // insertRow compares names as they stand, so they are folded first; otherwise one column could
    // be held twice under two spellings.
    QStringList folded;
    for (const QString& field : fields) folded << foldIdentifier(field);
    insertRow(key, folded, values);
}

void BaselineRows::putShown(int key, QStringList cells, QList<int> defaults) {
    // cells starts with column 1 at index 0, while defaults lists column numbers that count from
    // 1.
    m_shown.insert(key, Shown{std::move(cells), std::move(defaults)});
}

void BaselineRows::forget(int key) {
    m_rows.remove(key);
    m_shown.remove(key);
}

void BaselineRows::clear() {
    // m_fields and m_shownFields stay, so rows put in later still line up with the same columns.
    m_rows.clear();
    m_shown.clear();
}

bool BaselineRows::cellChanged(int key, int col, const QString& cell) const {
    const auto shown = m_shown.constFind(key);
    // With no record of what was shown, the cell counts as changed.
    if (shown == m_shown.constEnd()) return true;
    // A column listed in defaults counts as changed even when its text is the same: with defaults
    // {3}, column 3 is reported whatever it holds. A column beyond the stored cells compares as
    // empty text.
    return shown->cells.value(col - 1) != cell || shown->defaults.contains(col);
}

QStringList BaselineRows::fieldsChangedHere(int key, const QStringList& cells) const {
    QStringList fields;
    for (int c = 1; c <= m_shownFields.size(); ++c) {
        const QString& field = m_shownFields.at(c - 1);
        // A column without a field name is skipped. With the fields "", A, B, the shown cells 1,
        // x, y and the cells now 5, x, z, only B is returned, although column 1 differs as well.
        if (!field.isEmpty() && cellChanged(key, c, cells.value(c - 1))) fields << field;
    }
    return fields;
}

// Columns count from 1, so a field that is not shown, indexOf -1, gives 0.
int BaselineRows::columnOf(const QString& field) const { return int(m_shownFields.indexOf(field)) + 1; }

namespace {

// A value that shows as nothing: Null, blanks, or a number's 0.
bool showsBlank(const QVariant& v) {
    if (v.isNull()) return true;
    // Text is judged before numbers: the text "0" shows a character and is not blank, while the
    // number 0 is.
    if (v.typeId() == QMetaType::QString) return v.toString().trimmed().isEmpty();
    bool number = false;
    const double d = v.toDouble(&number);
    return number && d == 0;
}

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool valuesAlike(const QVariant& a, const QVariant& b) {
    if (sameStoredValue(a, b)) return true;
    // Null, spaces and the number 0 are alike among themselves and unlike anything that shows.
    // Past this line both show something, and the number 12 equals the text "12 ".
    if (showsBlank(a) || showsBlank(b)) return showsBlank(a) && showsBlank(b);
    return textOf(a).trimmed() == textOf(b).trimmed();
}

bool noTime(const QString& t) {
    const QString trimmed = t.trimmed();
    // 99:99.99 stands for no time here, just as blank text does.
    return trimmed.isEmpty() || trimmed == QStringLiteral("99:99.99");
}

bool timesAlike(const QString& a, const QString& b) {
    if (a.trimmed() == b.trimmed()) return true;
    // Decided before funTimeCompare, so that it is given two real times only: blank and 99:99.99
    // are alike, 99:99.99 and 1:02.30 are not.
    if (noTime(a) || noTime(b)) return noTime(a) && noTime(b);
    return funTimeCompare(a, b) == 0;
}

bool lapsAlike(const QString& a, const QString& b) {
    // The longer text sets the count of 9-character slots. Against 18 characters, a text of 9 has
    // an empty second slot, which matches only a blank or 99:99.99 there.
    const qsizetype length = std::max(a.size(), b.size());
    for (qsizetype slot = 0; slot < length; slot += 9)
        if (!timesAlike(a.mid(slot, 9), b.mid(slot, 9))) return false;
    return true;
}

}  // namespace

bool showsAlike(const QVariant& a, const QVariant& b, ShownAs shown) {
    switch (shown) {
    case ShownAs::Time: return timesAlike(textOf(a), textOf(b));
    case ShownAs::Laps: return lapsAlike(textOf(a), textOf(b));
    case ShownAs::Stored: return sameStoredValue(a, b);
    case ShownAs::Value: break;
    }
    return valuesAlike(a, b);
}

QVariant BaselineRows::value(int key, const QString& folded) const {
    const auto row = m_rows.constFind(key);
    if (row == m_rows.constEnd()) return {};
    const qsizetype i = m_fields.indexOf(folded);
    // An unknown key, an unknown field and a row shorter than m_fields all read as Null, so a
    // caller cannot tell them from a stored Null.
    return i >= 0 && i < row->size() ? row->at(i) : QVariant();
}

QVariant BaselineRows::valueOf(int key, const QString& field) const { return value(key, foldIdentifier(field)); }

void BaselineRows::setValue(int key, const QString& field, const QVariant& value) {
    const QString folded = foldIdentifier(field);
    if (!m_fields.contains(folded)) m_fields << folded;
    // Creates the row when the key is new. With A, B held, setting C = 7 for a new key first adds
    // C to the fields, then pads the row to three Nulls, and ends with Null, Null, 7.
    QVariantList& row = m_rows[key];
    while (row.size() < m_fields.size()) row << QVariant();
    row[m_fields.indexOf(folded)] = value;
}

// Only the listed keys are touched. One that has no row in the newer reading is dropped here as
// well, and the cell texts in m_shown stay as they were.
void BaselineRows::take(const BaselineRows& now, const QList<int>& keys) {
    if (m_fields.isEmpty()) {
        m_fields = now.m_fields;
    }
    // Rows read with other fields (the table was changed meanwhile) are kept in the
    // fields of these.
    const bool sameFields = m_fields == now.m_fields;
    for (int key : keys) {
        const auto after = now.m_rows.constFind(key);
        if (after == now.m_rows.constEnd()) {
            m_rows.remove(key);
        } else if (sameFields) {
            m_rows.insert(key, *after);
        } else {
            // Values are looked up by name into this object's field order. A field only the newer
            // reading has is left out, and one it lacks becomes Null.
            QVariantList row;
            for (const QString& field : std::as_const(m_fields)) row << now.value(key, field);
            m_rows.insert(key, row);
        }
    }
}

QList<ComparedField> laneFields(const QStringList& columns) {
    // The lane's key, and the event's number, which every save writes as it is stored
    // at the save: neither is the screen's to lose.
    static const QStringList notCompared = {QStringLiteral("UID"), QStringLiteral("組"), QStringLiteral("水路"),
                                            QStringLiteral("競技番号")};
    static const QStringList times = {QStringLiteral("ゴール"), QStringLiteral("中間記録"),
                                      QStringLiteral("エントリータイム"), QStringLiteral("予選タイム")};
    // Names are matched exactly and not folded. The digits are full-width, so a column spelled
    // with a half-width 1 would be compared as a plain value and stay outside the result group.
    static const QStringList laps = {QStringLiteral("ラップ１"), QStringLiteral("ラップ２"), QStringLiteral("ラップ３")};
    // The result of the swim: written half by one screen and half by another, it would
    // contradict itself (one terminal's time beside the other's 棄権).
    static const QStringList result = {
        QStringLiteral("ゴール"), QStringLiteral("中間記録"), QStringLiteral("ラップ１"), QStringLiteral("ラップ２"),
        QStringLiteral("ラップ３"), QStringLiteral("事由入力ステータス"), QStringLiteral("棄権印刷マーク"),
        QStringLiteral("棄権電光マーク"), QStringLiteral("事由表示"), QStringLiteral("失格泳者"),
        QStringLiteral("事由予備"), QStringLiteral("新記録印刷マーク"), QStringLiteral("新記録電光マーク"),
        QStringLiteral("中間新記録マーク"), QStringLiteral("リアクション"), QStringLiteral("引継ぎ１"),
        QStringLiteral("引継ぎ２"), QStringLiteral("引継ぎ３")};
    // The order of the columns is kept. 競技番号 is passed over, ゴール becomes a Time in the result
    // group, エントリータイム a Time with no group, 失格泳者 a Value in the group, and a column in none of the
    // lists a Value with no group.
    QList<ComparedField> fields;
    for (const QString& column : columns)
        if (!notCompared.contains(column))
            fields << ComparedField{column,
                                    times.contains(column)  ? ShownAs::Time
                                    : laps.contains(column) ? ShownAs::Laps
                                                            : ShownAs::Value,
                                    result.contains(column) ? kLaneResultGroup : QString()};
    return fields;
}
