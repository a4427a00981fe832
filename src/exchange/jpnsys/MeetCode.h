#pragma once
// The seven-character meet code of the JPNSYS report and its four parts: the member
// body (two digits), the year (the last two digits of the Western year), the meet
// category (one digit) and the serial number (two digits).
#include <QString>

#include <optional>

// The member-body part of a code: the last two digits of code + 100 (5 gives "05").
QString memberBodyPart(int code);

// The code as the "大会ｺｰﾄﾞｾｯﾄ" button composes it: empty without a member body (-1);
// the member-body part and the year without a category (-1); else all four parts.
QString composeMeetCode(int memberBody, const QString& year, int category, const QString& serial);

struct MeetCodeParts {
    int memberBody = -1;
    QString year;
    int category = -1;
    QString serial;
};

enum class MeetCodeSplit {
    Split,          // the parts are set
    NotSevenBytes,  // the trimmed code is not exactly 7 bytes: nothing is split
    NotNumber,      // bytes 1-2 or byte 5 are no number
};

// Splits a code byte-wise (bytes 1-2, 3-4, 5, 6-7 of its trimmed CP932 form).
MeetCodeSplit splitMeetCode(const QString& code, MeetCodeParts& parts);

// The year and serial parts are two digits each ("05", not "5"), read as every number
// box reads what is typed (full-width digits are digits: "２６" is 26). The message naming
// the part when `text` is typed but is not that; nothing when it is empty or right.
std::optional<QString> twoDigitPartProblem(const QString& partName, const QString& text);
