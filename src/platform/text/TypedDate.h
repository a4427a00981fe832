#pragma once
// The one reading of a date or a time of day as the operator types it, for every
// box and cell where one is typed; a date stored as text is read the same way
// (meet/StoredDate.h), so that what a box shows as a date is a date everywhere. A date is taken as "2026/08/01", "2026/8/1",
// "2026-8-1" or the eight digits "20260801"; a time of day (24-hour) as "09:00",
// "9:00", "0900" or "900". Full-width digits and signs, as an input method types
// them, count as their half-width forms; blanks around the text do not count, nor
// the underscores a masked box "____/__/__" shows for the places not typed.
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The date typed; nothing for a blank text, a day that does not exist or any other text.
std::optional<QDate> readTypedDate(const QString& typed);
// The time of day typed (0:00 to 23:59); nothing for a blank text or any other text.
std::optional<QTime> readTypedTimeOfDay(const QString& typed);

// The typed text in the form the meet stores: "yyyy/MM/dd" for a date, "hh:mm" for a
// time of day; "" for a blank text; a null QString when the text is no date or time.
QString typedDateText(const QString& typed);
QString typedTimeOfDayText(const QString& typed);

// A date box's text in the stored form when it reads as a date, else as it is shown
// (a blank box, or a text the box's own check then names).
QString typedDateOrAsShown(const QString& shown);

// What the operator is told when a typed date or time of day is refused.
QString typedDateRefusal();
// ... when dates are taken only from `first` to `last`.
QString typedDateRefusal(const QDate& first, const QDate& last);
QString typedTimeOfDayRefusal();
