#pragma once
// The entry times of the exchange files, read into the stored 8-character time text
// (" 1:05.23", "   58.07"; "99:99.99" for no time). A time field that holds something
// else than a time is refused (nothing is returned) instead of becoming "99:99.99".
#include <QString>
#include <optional>

// funScmTime: an SCMSYS time field, 8 characters: minutes in 1-2, seconds in 4-5,
// hundredths in 7-8 (3 and 6 are not read); minutes and seconds are digits or blanks,
// each hundredths place a digit or a blank (a blank second place reads 0). No time:
// "99:99.99", blanks or zeros; and every time of a relay stroke (6, 7). Refused:
// another character, minutes or seconds above 59, seconds that read 0 without being "00".
std::optional<QString> funScmTime(int stroke, const QString& field);

// A time of a CSV file: "m:ss.hh" or minutes and seconds without a colon ("105.32" is
// 1:05.32, "58.7" 58.7 seconds, "105" 1:05.0), full-width digits narrowed; a time
// given to the tenth keeps a blank in its last place. No time: an empty field or a
// time of zero. Refused: anything else, minutes or seconds above 59, more than two
// places after the point, a time under one second.
std::optional<QString> csvEntryTime(const QString& field);

// A time of a basic-data file, where the texts this program stores come back: a stored
// time (" 1:02.30", "   28.50", a time to the tenth "   28.5 ", "99:99.99", each perhaps
// with the blank after it) and a blank text stay as written; a time written another
// way, as a spreadsheet writes it ("28.5", "1:02.3"), becomes its stored form through
// funTimeCheck ("   28.50", " 1:02.30"). Refused: a text that is no time.
std::optional<QString> basicEntryTime(const QString& field);
