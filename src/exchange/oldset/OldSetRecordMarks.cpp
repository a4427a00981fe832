/*
 * Judges a final time and a split against the record values of an event and builds the fixed-width
 * texts that mark a new or tied record. funRecordNamesLoad supplies the slot names and school
 * categories, and presentRecords keeps the values that exist, in slot order. subRecordMarks brings
 * both times into the marked form and has columnMarks compare them as text, column 0 for the final
 * time and column 1 for the split.
 */
#include "exchange/oldset/OldSetRecordMarks.h"

#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace {

// A time in the form the marks read it (funTimeConv 6 of its 8 bytes): blanks when there
// is none.
QString markedTime(const QString& time) { return funTimeConv(6, funLeftB(time, 8)); }

// The marks of one column for a time in marked form, present: at most three items of 10 bytes.
QString columnMarks(const RecordSlots& s, const QString& marked, int school, const PresentRecords& records, int column,
                    bool relay, QString* kana) {
    const QString t = funTimeConv(4, marked);
    QString marks;
    int counted = 0;
    for (const auto& [slot, r] : records.column[size_t(column)]) {
        // Slots come in ascending order, so where more than three records are broken or tied, the
        // lowest three slots are the ones counted.
        if (counted >= 3) break;
        // A slot for another school category is passed over without using up one of the three
        // places.
        if (s.target[size_t(slot)] != 0 && s.target[size_t(slot)] != school) continue;
        const QString flag = slot <= 10 ? QStringLiteral(" ") : QStringLiteral("*");
        const bool faster = t < r, tie = t == r;
        if (!faster && !tie) continue;
        // Name, 新 or ﾀｲ, and flag take 4 + 2 + 1 bytes of the 10, so three items fill the 30 bytes
        // of a mark field.
        const QString item = funLeftB(s.name[size_t(slot)] + (faster ? QStringLiteral("新") : QStringLiteral("ﾀｲ")) + flag, 10);
        // A relay's split leaves out names containing 大会, yet such a slot is still counted below
        // and uses one of the three places.
        if (!(column == 1 && relay && s.name[size_t(slot)].contains(QStringLiteral("大会")))) marks += item;
        // The kana comes from the first counted slot alone: a kana of "AB" stays "AB" for a faster
        // time and becomes "AT" for a tie.
        if (column == 0 && counted == 0 && kana)
            *kana = faster ? s.kana[size_t(slot)] : s.kana[size_t(slot)].left(1) + QStringLiteral("T");
        ++counted;
    }
    return marks;
}

}  // namespace

RecordSlots funRecordNamesLoad(Database& db, int group) {
    RecordSlots slotTable;
    // Index 0 stays unused, so a slot number is its own index.
    for (int s = 1; s <= 20; ++s) {
        slotTable.name[size_t(s)] = QString(4, ' ');
        slotTable.kana[size_t(s)] = QString(2, ' ');
    }
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 記録区分番号, 記録名称番号, 記録名称, カナ, 対象 FROM 新記録名称 WHERE 記録名称番号 BETWEEN 1 AND 10 "
                       "AND (記録区分番号 = 0 OR 記録区分番号 = ?)"),
        {group >= 1 ? group : 0}, dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int g = rs.value(QStringLiteral("記録区分番号")).toInt();
        // Row 3 of the priority records goes to slot 3, row 3 of the group to slot 13.
        const int slot = rs.value(QStringLiteral("記録名称番号")).toInt() + (g == 0 ? 0 : 10);
        slotTable.name[size_t(slot)] = funLeftB(rs.value(QStringLiteral("記録名称")).toString(), 4);
        slotTable.kana[size_t(slot)] = funLeftB(rs.value(QStringLiteral("カナ")).toString(), 2);
        slotTable.target[size_t(slot)] = funCodeOfText(5, funLeftB(rs.value(QStringLiteral("対象")).toString(), 4));
    }
    rs.Close();
    for (int s = 1; s <= 20; ++s) {
        if (!slotTable.name[size_t(s)].trimmed().isEmpty()) continue;
        if (s <= 10) slotTable.name[size_t(s)] = QStringLiteral("優%1").arg(s, 2, 10, QLatin1Char('0'));
        else if (group >= 1) slotTable.name[size_t(s)] = QStringLiteral("ク%1").arg(s - 10, 2, 10, QLatin1Char('0'));
    }
    return slotTable;
}

PresentRecords presentRecords(const RecordTable& records) {
    PresentRecords out;
    for (size_t column = 0; column < 2; ++column)
        for (int slot = 1; slot <= 20; ++slot) {
            const QString value = markedTime(records[column][size_t(slot)]);
            if (!QStringView(value).trimmed().isEmpty()) out.column[column].emplace_back(slot, value);
        }
    return out;
}

RecordMarks subRecordMarks(const RecordSlots& slotTable, const QString& finalTime, const QString& splitTime,
                           const QString& schoolPair, const RecordTable& records, int strokeCode) {
    return subRecordMarks(slotTable, finalTime, splitTime, schoolPair, presentRecords(records), strokeCode);
}

RecordMarks subRecordMarks(const RecordSlots& slotTable, const QString& finalTime, const QString& splitTime,
                           const QString& schoolPair, const PresentRecords& records, int strokeCode) {
    const bool relay = strokeCode == 6 || strokeCode == 7;
    static const QString noKana(2, u' ');
    RecordMarks m;
    m.kana = noKana;
    const QString finalMarked = markedTime(finalTime), splitMarked = markedTime(splitTime);
    // Blank times are kept out of the comparison: spaces sort before digits and could pass for a
    // faster time.
    if (!QStringView(finalMarked).trimmed().isEmpty())
        m.finalMarks = columnMarks(slotTable, finalMarked, funCodeOfText(5, QStringView(schoolPair).left(2)), records, 0, relay, &m.kana);
    if (!QStringView(splitMarked).trimmed().isEmpty())
        m.splitMarks = columnMarks(slotTable, splitMarked, funCodeOfText(5, QStringView(schoolPair).mid(2, 2)), records, 1, relay, nullptr);
    // Most results break no record: their marks are blanks, shared rather than made anew.
    static const QString noMarks = funLeftB(QString(), 30);
    m.finalMarks = m.finalMarks.isEmpty() ? noMarks : funLeftB(m.finalMarks, 30);
    m.splitMarks = m.splitMarks.isEmpty() ? noMarks : funLeftB(m.splitMarks, 30);
    if (m.kana != noKana) m.kana = funLeftB(m.kana, 2);
    return m;
}
