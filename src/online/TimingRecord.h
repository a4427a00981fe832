#pragma once
// A timing record of the receive queue: the 16 characters of one data frame of the
// timing unit, STX and ETX included. Positions counted from 1:
//   3 "R" a reset record; "1" voids a take-over's value
//   4 lane-box digit "0"-"9"        5 place digit "1"-"9", "0" meaning 10
//   7-14 time field (8 characters)  15 record kind (L lap, G goal, K take-over,
//   J reaction, A/E/Q signal error)
#include <QString>
#include <optional>

struct TimingRecord {
    QString text;  // the whole record as received

    QChar mark() const { return text.at(2); }
    bool isReset() const { return mark() == u'R'; }
    // The lane-box digit 0-9; -1 when position 4 holds no digit.
    int boxDigit() const;
    // The place 1-10; -1 when position 5 holds no digit.
    int place() const;
    // Positions 7-14.
    QString timeField() const { return text.mid(6, 8); }
    QChar kind() const { return text.at(14); }
};

// The record of a queue item; nothing unless it is 16 characters from STX to ETX.
std::optional<TimingRecord> parseTimingRecord(const QString& item);
