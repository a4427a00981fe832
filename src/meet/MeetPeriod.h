#pragma once
// A day of the meet as the screens that take one check it (the programme's days, the
// pool conditions' days): within the period 始期間 to 終期間, compared as dates, whatever
// form each of them is stored in.
#include <QString>

// The refusal of a day outside the period, naming its field by `caption`
// ("日付は2026/08/01～2026/08/03の範囲で入力してください。"); empty when the day is within it.
// A day, or a period, that holds no date is outside.
QString dayOutsideMeetPeriod(const QString& caption, const QString& day, const QString& firstDay,
                             const QString& lastDay);
