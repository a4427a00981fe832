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
