/*
 * Converts classes, programme events and record values between the meet's tables and
 * fixed-position records. Going out, a value's place in the record carries its class slot, event
 * number, sex or record kind, and what does not fit is changed or left out, mostly with a note.
 * Coming back, the staged records are walked position by position and the same numbers are worked
 * out again, so the offsets of each pair of functions must change together. Class slots tie the
 * parts together: events refer to a class by the last digit of its slot, and restoring them looks
 * at the staged class names to interpret a 0.
 */
#include "exchange/oldset/OldSetProgramme.h"

#include <QDate>

#include "common/CodeTables.h"
#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "exchange/basicdata/BasicDataImport.h"
#include "exchange/oldset/OldSetLayout.h"
#include "exchange/oldset/TransferStaging.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "meet/StoredDate.h"

namespace {

// Ten events to a record, so 60 records hold events 1 to 600.
constexpr int kEventRecords = 60;

// Fits a code into its one-byte field; class slot 10 becomes "0", which the restore has to tell
// apart from no class.
QString lastDigit(int value) { return QString::number(value).right(1); }

// The set's distance of an event or record: " 300" goes as " 400", a 100 m relay as 200.
QString setDistance(const QString& distance, int strokeCode) {
    // Four characters leave off the unit: " 100m" becomes " 100". The comparisons below therefore
    // need the leading blank.
    QString d = funLeftB(distance, 5).left(4);
    if (d == QLatin1String(" 300")) d = QStringLiteral(" 400");
    if (d == QLatin1String(" 100") && (strokeCode == 6 || strokeCode == 7)) d = QStringLiteral(" 200");
    return d;
}

// Strips half-width and full-width blanks from both ends; blanks inside the name stay.
QString trimmedName(const QString& text) {
    QString t = text;
    while (!t.isEmpty() && (t.back() == ' ' || t.back() == QChar(0x3000))) t.chop(1);
    while (!t.isEmpty() && (t.front() == ' ' || t.front() == QChar(0x3000))) t.remove(0, 1);
    return t;
}

}  // namespace

// Slots 1-5 go to the first record and 6-10 to the second, 30 bytes each: slot 7 lands in the
// second record at byte 31. An unnamed slot is left as it is, so later names keep their positions.
std::vector<OldRecord> classRecords(const ClassSlots& slotTable) {
    std::vector<OldRecord> records(2);
    for (int slot = 1; slot <= 10; ++slot)
        if (!slotTable.names[size_t(slot)].isEmpty())
            records[size_t((slot - 1) / 5)].putText(1 + 30 * ((slot - 1) % 5), slotTable.names[size_t(slot)], 30);
    return records;
}

std::vector<OldRecord> eventRecords(Database& db, const ClassSlots& slotTable, const std::map<int, int>& diskOf,
                                    QStringList& notes) {
    std::vector<OldRecord> records(kEventRecords);
    for (OldRecord& r : records)
        for (int k = 0; k < 10; ++k) {
            // Month, day and result diskette are binary numbers, so even slots without an event
            // need real zeros here; the reader decodes all ten slots of a record.
            r.putInt16(25 * k + 10, 0);
            r.putInt16(25 * k + 12, 0);
            r.putInt16(25 * k + 14, 0);
        }
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 競技番号, 性別, 種目, 距離, 予決, 組, 日付, クラス番号 FROM プログラム ORDER BY 競技番号"),
        dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = rs.value(QStringLiteral("競技番号")).toInt();
        if (n < 1) continue;
        const QString stroke = funLeftB(rs.value(QStringLiteral("種目")).toString(), 14);
        const QString round = funLeftB(rs.value(QStringLiteral("予決")).toString(), 10);
        const QString label = QStringLiteral("競技 %1 %2 %3").arg(n).arg(trimmedName(stroke), trimmedName(round));
        // Such an event has no slot in the 60 records, so it is noted and left out before any
        // index is computed from its number.
        if (n > kMaxOldSetEvents) {
            notes << label + QStringLiteral(" (601番以降)");
            continue;
        }
        const int strokeCode = funCodeOfText(2, stroke);
        int sex = rs.value(QStringLiteral("性別")).toInt();
        if (sex == 3) {
            notes << label + QStringLiteral(" 混合→男子");
            sex = 1;
        }
        const QString distance = setDistance(rs.value(QStringLiteral("距離")).toString(), strokeCode);
        // Compares with the same four-character cut that setDistance starts from, so only a real
        // change of distance is noted, not the missing unit.
        if (distance != funLeftB(rs.value(QStringLiteral("距離")).toString(), 5).left(4))
            notes << label + QStringLiteral(" 距離%1→%2m").arg(rs.value(QStringLiteral("距離")).toString().trimmed(), distance.trimmed());
        const int roundCode = funCodeOfText(1, round);
        if (round.contains(QStringLiteral("準決勝"))) notes << label + QStringLiteral(" 準決勝→決勝");
        const QDate date = storedDate(rs.value(QStringLiteral("日付")).toString());
        const int classNo = rs.value(QStringLiteral("クラス番号")).toInt();
        QString classDigit = QStringLiteral("0");
        // "0" is written for no class (-1), for a class without a slot and for slot 10 alike.
        if (classNo != -1) {
            const auto slot = slotTable.slotOf.find(classNo);
            classDigit = lastDigit(slot == slotTable.slotOf.end() ? 0 : slot->second);
        }
        const auto disk = diskOf.find(n);

        // The event number alone fixes the place: event 23 goes to the third record, third slot,
        // starting at byte 51. Gaps in the numbering stay as empty slots.
        OldRecord& r = records[size_t((n - 1) / 10)];
        const int at = 25 * ((n - 1) % 10) + 1;
        r.putText(at, lastDigit(sex), 1);
        r.putText(at + 1, lastDigit(strokeCode), 1);
        r.putText(at + 2, distance, 4);
        r.putText(at + 6, lastDigit(roundCode), 1);
        r.putText(at + 7, QString::number(rs.value(QStringLiteral("組")).toInt()).rightJustified(2).right(2), 2);
        r.putInt16(at + 9, qint16(date.isValid() ? date.month() : 0));
        r.putInt16(at + 11, qint16(date.isValid() ? date.day() : 0));
        // 0 tells the reader that the event has no result file on any diskette.
        r.putInt16(at + 13, qint16(disk == diskOf.end() ? 0 : disk->second));
        r.putText(at + 15, classDigit, 10);
    }
    rs.Close();
    return records;
}

std::map<QString, OldRecord> recordValueRecords(Database& db, QStringList& notes) {
    std::map<QString, OldRecord> files;
    // All 28 files are created up front, even without a single value, because the reader treats a
    // missing one as a fault.
    for (const QString& code : recordValueFileCodes()) files[code] = OldRecord();
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録 FROM 新記録 WHERE 記録区分番号 <= 10 "
                       "ORDER BY 記録名称番号"),
        dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int group = rs.value(QStringLiteral("記録区分番号")).toInt();
        const int number = rs.value(QStringLiteral("記録名称番号")).toInt();
        // Only these rows have a place in a file: kinds 1-6 of group 0, and kind 1 of each class
        // group 1-10. Other rows are passed over without a note.
        const bool priority = group == 0 && number >= 1 && number <= 6;
        const bool classRecord = group >= 1 && group <= 10 && number == 1;
        if (!priority && !classRecord) continue;
        const QString strokeText = funLeftB(rs.value(QStringLiteral("種目")).toString(), 14);
        const int strokeCode = funCodeOfText(2, strokeText);
        const int metres = funCInt(funLeftB(rs.value(QStringLiteral("距離")).toString(), 5).left(4));
        // One stroke digit and the metres in four digits, so stroke 1 over 25 m gives "10025".
        const QString code = QStringLiteral("%1%2").arg(strokeCode).arg(metres, 4, 10, QLatin1Char('0'));
        // A stroke and distance beyond the 28 (a 300 m freestyle, a 100 m relay) go to a
        // file of their own name, as the set's layout has them.
        if (strokeCode < 1 || strokeCode > 7 || metres < 1) {
            notes << QStringLiteral("新記録 %1 %2m").arg(trimmedName(strokeText)).arg(metres);
            continue;
        }
        // Finds the file made above or adds a new one, so several values of an unusual distance
        // still share one file.
        const auto file = files.try_emplace(code).first;
        const bool men = rs.value(QStringLiteral("性別")).toInt() == 1;
        // Values are 8 bytes each. Men have the priority kinds from 1 and classes 1-5 from 49;
        // women have them from 89 and 137. Classes 6-10 follow after both, men from 177 and women
        // from 217. Men's class 7 is thus at 177 + 8 = 185, and women's class 10 at 249 fills the
        // record to byte 256.
        int at = 0;
        if (priority) at = (men ? 1 : 89) + 8 * (number - 1);
        else if (group <= 5) at = (men ? 49 : 137) + 8 * (group - 1);
        else at = (men ? 177 : 217) + 8 * (group - 6);
        file->second.putText(at, rs.value(QStringLiteral("記録")).toString(), 8);
    }
    rs.Close();
    return files;
}

// The class number comes from the position, so the third name of the second record becomes class 8
// even when slots before it are blank and get no row.
void writeRestoredClasses(Database& db) {
    for (int r = 1; r <= 2; ++r) {
        const OldRecord record(funRestStageGet(restKey(2, r)));
        for (int k = 1; k <= 5; ++k) {
            const QString name = record.text(1 + 30 * (k - 1), 20);
            if (name.trimmed().isEmpty()) continue;
            db.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (?, ?, ?)"),
                       {k + 5 * (r - 1), name, record.text(151 + 10 * (k - 1), 10) + QString(10, ' ')});
        }
    }
}

void writeRestoredEvents(Database& db, bool classes, const QString& startDate, const QString& endDate) {
    const QDate start = storedDate(startDate);
    const QDate end = storedDate(endDate);
    // The tenth class name is the fifth of the second record: offset 120 counted from 0, the same
    // place classRecords writes as byte 121.
    const bool slot10Named = !funRestStageGet(restKey(2, 2)).mid(120, 30).trimmed().isEmpty();
    for (int r = 1; r <= kEventRecords; ++r) {
        const QByteArray text = funRestStageGet(restKey(4, r));
        for (int k = 1; k <= 10; ++k) {
            // Each slot becomes a record of its own, so the positions below count from 1 within
            // the slot. Month, day and diskette are two-character texts by now, which keeps the
            // slot at 25 bytes.
            const OldRecord slot(text.mid(25 * (k - 1), 25));
            // Blank sex, stroke and distance mark a slot without an event.
            if (slot.text(1, 6).trimmed().isEmpty()) continue;
            const int n = 10 * (r - 1) + k;
            const int strokeCode = funCInt(slot.text(2, 1));
            const int roundCode = funCInt(slot.text(7, 1));
            // The range is checked before the name is looked up; a code outside it leaves the name
            // empty, and the event is then skipped.
            const QString stroke = strokeCode >= 1 && strokeCode <= 7 ? funCodeName(2, qint16(strokeCode)) : QString();
            const QString round = roundCode >= 1 && roundCode <= 6 ? funCodeName(1, qint16(roundCode)) : QString();
            if (trimmedName(stroke).isEmpty() || trimmedName(round).isEmpty()) continue;
            int classNo = 0;
            if (classes) {
                classNo = funCInt(slot.text(16, 1));
                // A "0" means slot 10 only if that slot has a name; otherwise the event belongs to
                // no class.
                if (slot.text(16, 1) == QLatin1String("0")) classNo = slot10Named ? 10 : 0;
            }
            // The year that keeps the day within the meet's period (a meet across a year end).
            const int month = funCInt(slot.text(10, 2)), day = funCInt(slot.text(12, 2));
            QString date;
            if (start.isValid()) {
                // The set stores no year, so the start year is tried first. For a meet from
                // 2023/12/30 to 2024/01/03, an event of 1/2 would fall on 2023/01/02, before the
                // start; the end year gives 2024/01/02, which is within the period. An event of
                // 12/31 keeps 2023.
                QDate d(start.year(), month, day);
                if (d.isValid() && end.isValid() && d < start && QDate(end.year(), month, day) <= end)
                    d = QDate(end.year(), month, day);
                // A day that does not exist in the calendar is still kept as text: month 2 and day
                // 30 give "2024/02/30". Adding 100 and taking two characters pads to two digits.
                date = d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd"))
                                   : QStringLiteral("%1/%2/%3")
                                         .arg(start.year())
                                         .arg(QString::number(month + 100).right(2), QString::number(day + 100).right(2));
            }
            // The event number also serves as UID and print number, and the distance gets back the
            // unit that was cut off on the way out.
            db.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, クラス番号, 性別, 予決, "
                                      "日付) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {n, n, n, funCInt(slot.text(8, 2)), trimmedName(stroke),
                        QString::number(funCInt(slot.text(3, 4))).rightJustified(4) + 'm', classNo,
                        funCInt(slot.text(1, 1)), trimmedName(round), date});
        }
    }
    // Has to follow the inserts, which set the UIDs themselves.
    raiseEventUidCounter();
}

void writeRestoredRecordValues(Database& db, bool classes) {
    for (const QString& code : recordValueFileCodes()) {
        // The staged text comes back in two parts, 255 bytes and the rest. The 256th byte is
        // needed because it is the last character of the women's class 10 value.
        const QByteArray bytes = funRestStageGet(restKey(6, code)).left(255) + restStageGet2(restKey(6, code)).left(1);
        const OldRecord r(bytes);
        if (r.isBlank()) continue;
        const int strokeCode = code.left(1).toInt();
        const QString stroke = trimmedName(funCodeName(2, qint16(strokeCode)));
        const QString distance = QString::number(code.mid(1).toInt()).rightJustified(4) + 'm';
        // Adds one value as a row for the current stroke and distance; a blank field means no
        // record and makes no row.
        const auto add = [&](int group, int number, int sex, int at) {
            const QString value = r.text(at, 8);
            if (value.trimmed().isEmpty()) return;
            db.Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (?, ?, ?, ?, ?, ?)"),
                       {group, number, sex, stroke, distance, value});
        };
        for (int n = 1; n <= 6; ++n) {
            add(0, n, 1, 1 + 8 * (n - 1));
            add(0, n, 2, 89 + 8 * (n - 1));
        }
        // Without classes only the priority kinds are restored, even if the file holds class
        // values.
        if (!classes) continue;
        for (int c = 1; c <= 10; ++c) {
            // Classes 6-10 lie apart from 1-5, as recordValueRecords places them: class 6 is at
            // 177 for men and 217 for women.
            add(c, 1, 1, c <= 5 ? 49 + 8 * (c - 1) : 177 + 8 * (c - 6));
            add(c, 1, 2, c <= 5 ? 137 + 8 * (c - 1) : 217 + 8 * (c - 6));
        }
    }
}
