#pragma once
// A timing record of the receive queue: the 16 characters of one data frame of the
// timing unit, STX and ETX included, read once where it is received. Positions counted
// from 1:
//   3 "R" a reset record; "1" voids a take-over's value
//   4 lane-box digit "0"-"9"        5 place digit "1"-"9", "0" meaning 10
//   7-14 time field (8 characters)  15 record kind (L lap, G goal, K take-over,
//   J reaction, A/E/Q signal error)
#include <QChar>
#include <QString>

struct TimingRecord {
    QString text;    // the whole record as received
    // Why the record cannot be read: "フレームサイズエラー" (not 16 characters from STX
    // to ETX), "受信文字エラー" (a character between them that is no printable ASCII);
    // "" when it can. The fields below are read only from a readable record.
    QString defect;
    QChar mark;      // position 3
    QChar box;       // position 4: the lane-box digit
    QString place;   // position 5 as a lane shows it: " 1" to " 9", "10" for "0"
    QString timeField;  // positions 7-14
    QChar kind;      // position 15

    bool readable() const { return defect.isEmpty(); }
    bool isReset() const { return mark == u'R'; }
};

// Reads a record as the link delivered it (or the journal kept it).
TimingRecord parseTimingRecord(const QString& text);
