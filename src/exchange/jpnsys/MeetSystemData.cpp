/*
 * Collects the meet's settings, classes and pool conditions from the open database into one
 * MeetSystemData. loadMeetSystemData runs the reads as separate steps, so that a database error
 * ends one step and not the whole load. The settings have to come first: the pool step counts its
 * days from firstDay, and without settings the other steps are not run.
 */
#include "exchange/jpnsys/MeetSystemData.h"

#include <QDate>

#include "common/FieldValue.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "meet/StoredDate.h"

namespace {

// Null, blank and non-numeric cells all give no temperature, so that an empty cell is not taken
// for 0.0 degrees.
std::optional<double> temperatureOf(const QVariant& value) {
    if (isNullValue(value) || isBlankText(vbCStr(value))) return std::nullopt;
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

void readSettings(MeetSystemData& data) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenSnapshot, dbReadOnly);
    // With no row or several, settingsRead stays false and the load ends after this step.
    if (rs.RecordCount() != 1) return;
    data.settingsRead = true;
    data.name1 = vbCStr(rs.value(QStringLiteral("大会名1")));
    data.name2 = vbCStr(rs.value(QStringLiteral("大会名2")));
    data.venue = vbCStr(rs.value(QStringLiteral("開催地")));
    data.firstDay = vbCStr(rs.value(QStringLiteral("始期間")));
    data.year = meetYearOf(data.firstDay);
    data.days = meetDaysOf(data.firstDay, vbCStr(rs.value(QStringLiteral("終期間"))));
    // One number holds two choices: 1 and 2 are course 1, 3 and 4 course 2, while odd numbers are
    // facility 1 and even ones facility 2. Any other number leaves both at -1, not chosen.
    switch (funFieldValue(rs.value(QStringLiteral("プール")), 1, 0).toInt()) {
    case 1: data.course = 1, data.facility = 1; break;
    case 2: data.course = 1, data.facility = 2; break;
    case 3: data.course = 2, data.facility = 1; break;
    case 4: data.course = 2, data.facility = 2; break;
    default: break;
    }
    const int touch = funFieldValue(rs.value(QStringLiteral("タッチ板")), 1, 0).toInt();
    // Values 1 and 3 give side 1; every other value gives 2, so the side is never left unchosen
    // here.
    data.timingSide = touch == 1 || touch == 3 ? 1 : 2;
}

void readClasses(MeetSystemData& data) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"),
                                         dbOpenForwardOnly, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int number = funFieldValue(rs.Fields(0).Value(), 1, 0).toInt();
        // MeetInfo has slots for classes 1 to 99 only; other numbers are listed apart so that the
        // caller can name them.
        if (number < 1 || number > kMeetInfoClasses) {
            data.classesLeftOut << number;
            continue;
        }
        data.classes.emplace_back(number, vbCStr(rs.Fields(1).Value()));
    }
}

void readPool(MeetSystemData& data) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 日付, 時刻, 水温, 室温 FROM プールコンディション ORDER BY storeddate(日付), 時刻"), dbOpenForwardOnly,
        dbReadOnly);
    // The file has room for twenty rows. The query sorts by date and time, so the earliest ones
    // are kept.
    for (; !rs.Eof() && data.pool.size() < size_t(kMeetInfoPoolRows); rs.MoveNext()) {
        PoolConditionEntry row;
        row.day = poolConditionDay(data.firstDay, vbCStr(rs.Fields(0).Value()));
        row.time = vbCStr(rs.Fields(1).Value());
        row.water = temperatureOf(rs.Fields(2).Value());
        row.room = temperatureOf(rs.Fields(3).Value());
        data.pool.push_back(row);
    }
}

}  // namespace

QString meetYearOf(const QString& firstDay) {
    const QDate d = storedDate(firstDay);
    if (!d.isValid()) return QString();
    // 2024/03/31 belongs to 2023, 2024/04/01 to 2024.
    return QString::number(d.month() < 4 ? d.year() - 1 : d.year());
}

QString meetDaysOf(const QString& firstDay, const QString& lastDay) {
    const QDate first = storedDate(firstDay), last = storedDate(lastDay);
    if (!first.isValid() || !last.isValid()) return QString();
    // daysTo gives the difference, so the first to the third of a month is 2, plus 1 for 3 days.
    return QString::number(first.daysTo(last) + 1);
}

int poolConditionDay(const QString& firstDay, const QString& date) {
    const QDate first = storedDate(firstDay), d = storedDate(date);
    if (!first.isValid() || !d.isValid()) return 0;
    const qint64 position = first.daysTo(d);
    // Positions 0 to 9 become days 1 to 10.
    return position >= 0 && position < kMeetInfoMostDays ? int(position) + 1 : 0;
}

MeetSystemData loadMeetSystemData(bool classesUsed) {
    MeetSystemData data;
    // Only DbError is caught; any other exception leaves loadMeetSystemData. What a step stored
    // before its error remains in data.
    const auto step = [&data](void (*read)(MeetSystemData&), const QString& target) {
        try {
            read(data);
        } catch (const DbError& e) {
            data.problems << e.description() + QStringLiteral("\r") + target;
        }
    };
    step(readSettings, QStringLiteral("(対象：大会設定データ)"));
    if (!data.settingsRead) return data;
    if (classesUsed) step(readClasses, QStringLiteral("(対象：クラスデータ)"));
    step(readPool, QStringLiteral("(対象：プールコンディションデータ)"));
    return data;
}
