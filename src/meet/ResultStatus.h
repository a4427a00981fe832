#pragma once
// The status of a result (事由入力ステータス): 0 normal, 1 棄権 (withdrawn), 2 失格
// (disqualified), 3 途中棄権 (gave up during the race), 4 open (swum outside the
// competition).

// Whether a result of this status has a time: normal and open swims keep their time
// and laps; every other status shows its reason instead.
inline bool statusHasTime(int status) { return status == 0 || status == 4; }

// Whether a result of this status counts as swum when it is judged against a standard
// time: every status but withdrawn, disqualified and gave up, so that a status outside
// the list does not lose a swimmer his standard.
inline bool statusSwum(int status) { return status != 1 && status != 2 && status != 3; }

// Whether a result's 事由表示 shows "失格" (8) or "棄権" (9) in place of its time: how an
// open swimmer's disqualification or withdrawal is shown while the status stays 4.
inline bool displayHidesTime(int display) { return display == 8 || display == 9; }

// Whether a result's time is printed: its status has a time and its 事由表示 does not
// show a reason in the time's place.
inline bool timeShown(int status, int display) { return statusHasTime(status) && !displayHidesTime(display); }
