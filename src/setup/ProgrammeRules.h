#pragma once
// The rules of the programme screen that need no window: the heat count a
// final round is saved with, the distance warnings, the duplicate event number
// and the day of the meet chosen by the bulk date change.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The heats a round is saved with: 2 for a semi-final, 1 for a final, an A or B
// final and a swim-off; nullopt when the typed count stands.
std::optional<int> heatsOfRound(const QString& round);

// The warning for a stroke and distance chosen in a meet with touch pads
// `touchPad` (1-4; anything else checks nothing), `metres` the distance;
// `relayStroke` for a relay stroke; `relayDistance` whether the distance may be
// swum as a relay (nullopt: the distance is not in the table). Empty: no warning.
QString distanceWarning(int touchPad, int metres, bool relayStroke, std::optional<bool> relayDistance);

// The first pair of rows with the same event number: the number and the later
// row (1-based); nullopt when every number is single. Rows marked `skip` take no part.
struct DuplicateNumber {
    int number = 0;
    int row = 0;
};
std::optional<DuplicateNumber> findDuplicateNumber(const std::vector<int>& numbers, const std::vector<bool>& skip);
// "競技No7 同じ競技Noが設定されています。競技Noの重複は設定できません。"
QString duplicateNumberText(int number);

// Day `n` of a meet from `firstDay` to `lastDay` (stored dates) as "yyyy/mm/dd";
// an empty text and in *refusal the message when n is not one of the meet's days.
QString meetDayDate(const QString& firstDay, const QString& lastDay, int n, QString* refusal);
