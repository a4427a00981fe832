#pragma once
// The start-time calculation of one meet day's events: how long each event takes
// and when it starts. Durations are held in whole seconds, starts in whole minutes.
//
// Manual calculation: an event lasts its heats times the heat time of its stroke
// and distance. Entry-time calculation: its heats times the heat interval, plus for
// each heat the slowest entry time of the heat (a heat without one counts the
// slowest of the whole event), plus half a second; an event without any entry time
// lasts 0. Both cut the hundredths off.
//
// The start-time chain: each event after the first starts at the previous start
// plus the previous duration plus 30 seconds, the seconds dropped. A start typed by
// hand replaces the chain at its row and the rows below follow it. Without a first
// start (and no typed start above) a row has no start.
#include <QString>
#include <optional>
#include <vector>

// One event of the timetable, as read from プログラム.
struct TimetableEvent {
    qint32 uid = 0;
    qint32 eventNumber = 0;
    qint16 sex = 0;
    QString stroke;
    QString distance;
    QString round;
    QString className;
    qint16 heats = 0;
    QString storedTime;  // プログラム.時間 as stored
};

// One entry time of an event: its heat and the stored time text.
struct TimetableEntry {
    int heat = 0;
    QString time;
};

namespace timetable {

// The row (kind 1, stroke) or column (kind 2, distance) of the heat-time grid:
// 自由形 1, 背泳ぎ 2, 平泳ぎ 3, バタフライ 4, 個人メドレー 5, リレー 6 (any other stroke),
// メドレーリレー 7; 25 m 1 ... 1500 m 7. 0 for an empty text or another distance.
int eventIndex(int kind, const QString& text);
// A heat-time cell (" 2:30", "   45", "") in hundredths; 0 when empty or unreadable.
qint64 settingHundredths(const QString& cell);
// A half-day start cell (" 9:30", "13:00") in minutes; nothing when empty or unreadable.
std::optional<int> startCellMinutes(const QString& cell);

int manualDurationSeconds(int heats, qint64 heatHundredths);
int entryDurationSeconds(int heats, qint64 intervalHundredths, const std::vector<TimetableEntry>& entries);

// The shown forms: a duration "5:30", "1:02:03", "45", "0"; a start "9:05", "13:40",
// "30" (0:30). Starts past midnight keep counting: "25:10".
QString durationText(int seconds);
QString startText(int minutes);
// The start as stored in プログラム.時間: "09:05", "25:10".
QString storedStartText(int minutes);

// A typed duration: the shown cell text (first five characters of the time text) and
// the seconds; false when it is empty or no time (the duration is then 0).
bool typedDuration(const QString& typed, QString& cell, int& seconds);
// A typed start (930, 9:30): its minutes; nothing when it is empty or no time.
std::optional<int> typedStart(const QString& typed);

}  // namespace timetable

class StartTimetable {
public:
    void reset(int rows);
    int rows() const { return int(m_duration.size()); }

    // Row numbers are 1-based, as in the grid.
    int duration(int row) const { return m_duration[size_t(row - 1)]; }
    void setDuration(int row, int seconds);
    void setFirstStart(std::optional<int> minutes);
    // A start typed by hand (nothing: the row follows the chain again).
    void setTypedStart(int row, std::optional<int> minutes);
    std::optional<int> typedStartAt(int row) const { return m_typed[size_t(row - 1)]; }
    std::optional<int> start(int row) const { return m_start[size_t(row - 1)]; }

private:
    void chain();

    std::vector<int> m_duration;
    std::vector<std::optional<int>> m_typed;
    std::vector<std::optional<int>> m_start;
    std::optional<int> m_first;
};
