/*
 * Turns grid cells and stored entry times into durations and start times, and links the events of
 * a day into one timetable. The functions in `timetable` keep no state; they convert between cell
 * text, hundredths, seconds and minutes. StartTimetable holds durations, typed starts and
 * resulting starts in vectors of equal length, and each change recomputes all the starts. reset
 * must size the rows first, because row numbers are not checked against the range.
 */
#include "setup/StartTimetable.h"

#include <algorithm>

#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "setup/ProgTimeCells.h"

namespace timetable {

namespace {

// "m:ss" or "ss" (hours:minutes or minutes alone for a start) as two whole numbers.
std::optional<std::pair<int, int>> twoParts(const QString& cell) {
    const QString text = cell.trimmed();
    if (text.isEmpty()) return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > 2) return std::nullopt;
    bool okHigh = true;
    bool okLow = false;
    // A single number is the low part. An empty part before the colon counts as 0, so ":30" reads
    // as 0 and 30, while "2:" is refused because the low part must be a number.
    const int high = parts.size() == 2 ? (parts[0].trimmed().isEmpty() ? 0 : parts[0].trimmed().toInt(&okHigh)) : 0;
    const int low = parts.back().trimmed().toInt(&okLow);
    if (!okHigh || !okLow || high < 0 || low < 0) return std::nullopt;
    return std::make_pair(high, low);
}

// The hundredths of a usable entry time; nothing for a blank, "99:99.99" or no time.
std::optional<qint64> usableEntry(const QString& stored) {
    const QString shown = funTimeConv(1, stored).left(8);
    if (shown.trimmed().isEmpty()) return std::nullopt;
    const qint32 value = funTimeValue(shown);
    if (value <= 0 || value >= 3600000) return std::nullopt;
    return value;
}

}  // namespace

int eventIndex(int kind, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    if (kind == 1) {
        const QString wide = funToWide(t);
        if (wide.contains(QStringLiteral("自"))) return 1;
        if (wide.contains(QStringLiteral("背"))) return 2;
        if (wide.contains(QStringLiteral("平"))) return 3;
        if (wide.contains(QStringLiteral("バ"))) return 4;
        if (wide.contains(QStringLiteral("個"))) return 5;
        if (wide.contains(QStringLiteral("メドレーリレー"))) return 7;
        // Any stroke not matched above ends here, for example フリーリレー.
        return 6;
    }
    QString metres = t;
    // "  50m" is trimmed to "50m", loses its m and is found as the second distance, so the result
    // is 2.
    if (metres.endsWith(QLatin1Char('m'))) metres.chop(1);
    static const int distances[] = {25, 50, 100, 200, 400, 800, 1500};
    bool ok = false;
    const int value = metres.trimmed().toInt(&ok);
    if (!ok) return 0;
    const auto* found = std::find(std::begin(distances), std::end(distances), value);
    return found == std::end(distances) ? 0 : int(found - std::begin(distances)) + 1;
}

qint64 settingHundredths(const QString& cell) {
    const auto parts = twoParts(cell);
    if (!parts) return 0;
    // The low part may exceed 59 here: "2:30" gives 15000 and "90" gives 9000.
    return (qint64(parts->first) * 60 + parts->second) * 100;
}

std::optional<int> startCellMinutes(const QString& cell) {
    const auto parts = twoParts(cell);
    // Minutes above 59 are refused, but hours have no upper limit: "9:75" gives nothing, "25:10"
    // gives 1510.
    if (!parts || parts->second > 59) return std::nullopt;
    return parts->first * 60 + parts->second;
}

int manualDurationSeconds(int heats, qint64 heatHundredths) {
    return int(std::max<qint64>(heats, 0) * heatHundredths / 100);
}

int entryDurationSeconds(int heats, qint64 intervalHundredths, const std::vector<TimetableEntry>& entries) {
    // The slowest time of the whole event stands in for heats without a usable time. It is taken
    // over all entries, whatever their heat number.
    std::optional<qint64> slowest;
    for (const TimetableEntry& e : entries)
        if (const auto v = usableEntry(e.time)) slowest = std::max(slowest.value_or(0), *v);
    if (!slowest) return 0;
    qint64 total = std::max(heats, 0) * intervalHundredths;
    for (int heat = 1; heat <= heats; ++heat) {
        qint64 heatSlowest = 0;
        for (const TimetableEntry& e : entries)
            if (e.heat == heat)
                if (const auto v = usableEntry(e.time)) heatSlowest = std::max(heatSlowest, *v);
        total += heatSlowest > 0 ? heatSlowest : *slowest;
    }
    // Two heats at an interval of 3000, with 6540 as the only entry time, make 6000 + 6540 + 6540
    // = 19080; with the 50 added, the division gives 191 seconds.
    return int((total + 50) / 100);
}

QString durationText(int seconds) {
    const int h = seconds / 3600;
    const int m = seconds / 60 % 60;
    const int s = seconds % 60;
    if (h > 0) return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    if (m > 0) return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
    return QString::number(s);
}

QString startText(int minutes) {
    const int h = minutes / 60;
    const int m = minutes % 60;
    if (h > 0) return QStringLiteral("%1:%2").arg(h).arg(m, 2, 10, QLatin1Char('0'));
    return QString::number(m);
}

QString storedStartText(int minutes) {
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

bool typedDuration(const QString& typed, QString& cell, int& seconds) {
    // Cleared first, so that a refused text leaves a duration of 0 and not the caller's earlier
    // value.
    seconds = 0;
    if (!progTimeCellText(typed, cell)) return false;
    seconds = int(settingHundredths(cell) / 100);
    return true;
}

std::optional<int> typedStart(const QString& typed) {
    QString cell;
    if (!progTimeCellText(typed, cell)) return std::nullopt;
    return startCellMinutes(cell);
}

}  // namespace timetable

// Durations and typed starts are cleared, but a first start set earlier stays and applies to the
// new row 1.
void StartTimetable::reset(int rows) {
    m_duration.assign(size_t(std::max(rows, 0)), 0);
    m_typed.assign(m_duration.size(), std::nullopt);
    m_start.assign(m_duration.size(), std::nullopt);
    chain();
}

void StartTimetable::setDuration(int row, int seconds) {
    m_duration[size_t(row - 1)] = std::max(seconds, 0);
    chain();
}

void StartTimetable::setFirstStart(std::optional<int> minutes) {
    m_first = minutes;
    chain();
}

void StartTimetable::setTypedStart(int row, std::optional<int> minutes) {
    m_typed[size_t(row - 1)] = minutes;
    chain();
}

// Runs from the top because each start depends on the one above. A row without a start passes none
// on, so the rows below stay empty until one has a typed start.
void StartTimetable::chain() {
    std::optional<int> previous;
    for (size_t i = 0; i < m_duration.size(); ++i) {
        std::optional<int> start = m_typed[i];
        // A typed start wins even in row 1, over the first start. Otherwise a previous start of
        // 9:30 (570 minutes) and a duration of 330 seconds give (34200 + 330 + 30) / 60 = 576,
        // which is 9:36.
        if (!start) {
            if (i == 0) start = m_first;
            else if (previous) start = (*previous * 60 + m_duration[i - 1] + 30) / 60;
        }
        m_start[i] = start;
        previous = start;
    }
}
