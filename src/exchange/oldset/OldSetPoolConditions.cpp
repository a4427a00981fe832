/*
 * Carries the pool log to and from a record of ten 13-byte entries, two for each of five days.
 * Going out, the log rows are grouped by day and a day's first and last reading go into its pair
 * of entries; what is dropped or rounded is named in the notes. Coming back, an entry is dated by
 * its position alone, since it holds no date. The way back works on staged text, where each binary
 * temperature has already become four characters, so entries are still 13 wide. Both directions
 * count days from the start date and carry nothing without a valid one.
 */
#include "exchange/oldset/OldSetPoolConditions.h"

#include <QDate>
#include <QLocale>
#include <QVariant>

#include <algorithm>
#include <vector>

#include "common/FieldValue.h"
#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "meet/StoredDate.h"

namespace {

constexpr int kDays = 5;
constexpr int kReadingBytes = 13;

struct Reading {
    QString time;  // "HH:MM"
    QString weather;
    QVariant room, water;   // as stored
    bool humidity = false;  // a humidity was read (the set has no place for it)
};

// A temperature as the set holds it: whole degrees (a fraction rounded to the nearest,
// a half to the even one).
int wholeDegrees(const QVariant& value) { return funFieldValue(value, 1, 0).toInt(); }

// The stored temperature as the operator typed it ("26.3", "27"): a single-precision
// value in the digits it holds.
QString degreesText(const QVariant& value) {
    // Seven significant digits hide the float's binary tail: 26.3 stored as a float widens to
    // 26.29999..., which prints as "26.3" again.
    if (value.typeId() == QMetaType::Float) return QString::number(double(value.toFloat()), 'g', 7);
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

// Entries count from 0 and record positions from 1, so entry 3 starts at byte 40. The time loses
// its colon ("09:30" goes as "0930"), one digit of weather follows, then the two temperatures as
// binary floats.
void putReading(OldRecord& r, int entry, const Reading& reading) {
    const int at = 1 + kReadingBytes * entry;
    const QString time = funLeftB(reading.time, 5);
    r.putText(at, time.left(2) + time.right(2), 4);
    r.putText(at + 4, QString::number(funCodeOfText(6, funLeftB(reading.weather, 10))).right(1), 1);
    r.putFloat32(at + 5, float(wholeDegrees(reading.room)));
    r.putFloat32(at + 9, float(wholeDegrees(reading.water)));
}

// The temperatures of an unused entry must be written as binary zeros, because the reader decodes
// those bytes as floats whether or not there is a reading.
void putEmpty(OldRecord& r, int entry) {
    const int at = 1 + kReadingBytes * entry;
    r.putText(at, QString(), 5);
    r.putFloat32(at + 5, 0);
    r.putFloat32(at + 9, 0);
}

// The rain text carries two blanks to match the four-byte width of the others; an unknown digit
// gives an empty text.
QString weatherOf(QChar code) {
    switch (code.unicode()) {
    case '1': return QStringLiteral("晴れ");
    case '2': return QStringLiteral("雨  ");
    case '3': return QStringLiteral("曇り");
    default: return QString("");
    }
}

// A temperature of the staged text as the text gives it ("26.3" is 26.3); blanks as 0.
QVariant temperature(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

}  // namespace

OldRecord poolConditionsRecord(Database& db, const QString& startDate, QStringList& notes) {
    OldRecord r;
    // All ten entries are emptied first, so days without a log, and the second entry of a day with
    // one reading, need no further care.
    for (int entry = 0; entry < 2 * kDays; ++entry) putEmpty(r, entry);
    const QDate start = storedDate(startDate);
    // Sorting by the converted date keeps a day's rows together even when they store the date in
    // different forms; the grouping below compares only with the last day and relies on this.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 日付, 時刻, 天気, 室温, 水温, 湿度 FROM プールコンディション ORDER BY storeddate(日付), 時刻"), dbOpenSnapshot,
        dbReadOnly);
    std::vector<std::pair<QString, std::vector<Reading>>> days;
    for (; !rs.Eof(); rs.MoveNext()) {
        // A day in any form it is stored in is one day.
        const QString date = storedDateText(funLeftB(rs.value(QStringLiteral("日付")).toString(), 10));
        if (date.isEmpty()) continue;
        if (days.empty() || days.back().first != date) days.push_back({date, {}});
        days.back().second.push_back({rs.value(QStringLiteral("時刻")).toString(), rs.value(QStringLiteral("天気")).toString(),
                                      rs.value(QStringLiteral("室温")), rs.value(QStringLiteral("水温")),
                                      rs.value(QStringLiteral("湿度")).toFloat() != 0});
    }
    rs.Close();
    for (const auto& [date, readings] : days) {
        const QDate day = storedDate(date);
        // The slot is the day's distance from the start: with a start of 07/20, a reading of 07/22
        // gets slot 2 and entries 4 and 5. An invalid start gives -1, so each day ends up in the
        // notes.
        const qint64 slot = start.isValid() && day.isValid() ? start.daysTo(day) : -1;
        if (slot < 0 || slot >= kDays) {
            notes << QStringLiteral("プールコンディション %1 (大会の1日目から5日目の外)").arg(date);
            continue;
        }
        if (std::any_of(readings.begin(), readings.end(), [](const Reading& x) { return x.humidity; }))
            notes << QStringLiteral("プールコンディション %1 の湿度").arg(date);
        // A day keeps its earliest and its latest reading.
        if (readings.size() > 2) {
            QStringList between;
            for (size_t i = 1; i + 1 < readings.size(); ++i) between << readings[i].time.trimmed();
            notes << QStringLiteral("プールコンディション %1 %2 の測定").arg(date, between.join(u','));
        }
        // Only the readings that are really written are checked for lost fractions, and a day's
        // single reading is listed once so that it is not noted twice.
        std::vector<const Reading*> carried{&readings.front()};
        if (readings.size() > 1) carried.push_back(&readings.back());
        for (const Reading* reading : carried) {
            for (const auto& [label, value] : {std::pair{QStringLiteral("室温"), reading->room}, std::pair{QStringLiteral("水温"), reading->water}}) {
                // A half goes to the even degree, so 26.5 is noted as 26.5→26 and 27.5 as 27.5→28;
                // 27.0 loses nothing and is not noted.
                if (value.isNull() || value.toDouble() == wholeDegrees(value)) continue;
                notes << QStringLiteral("プールコンディション %1 %2 の%3 %4→%5")
                             .arg(date, reading->time.trimmed(), label, degreesText(value))
                             .arg(wholeDegrees(value));
            }
        }
        putReading(r, int(2 * slot), readings.front());
        if (readings.size() > 1) putReading(r, int(2 * slot + 1), readings.back());
    }
    return r;
}

void writeRestoredPoolConditions(Database& db, const QByteArray& staged, const QString& startDate) {
    const QDate start = storedDate(startDate);
    if (!start.isValid()) return;
    for (int entry = 0; entry < 2 * kDays; ++entry) {
        const QString text = QString::fromLatin1(staged.mid(kReadingBytes * entry, kReadingBytes));
        // An entry counts as a reading only when its time and weather are not all blank and its
        // hour is above 0.
        if (text.left(5).trimmed().isEmpty() || funCInt(text.left(2)) <= 0) continue;
        // Integer division gives both entries of a pair the same day: entries 4 and 5 are both
        // dated start plus 2.
        db.Execute(QStringLiteral("INSERT INTO プールコンディション (日付, 時刻, 天気, 室温, 水温) VALUES (?, ?, ?, ?, ?)"),
                   {start.addDays(entry / 2).toString(QStringLiteral("yyyy/MM/dd")), text.mid(0, 2) + ':' + text.mid(2, 2),
                    weatherOf(text.at(4)), temperature(text.mid(5, 4)), temperature(text.mid(9, 4))});
    }
}
