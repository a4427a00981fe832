#pragma once
// The columns of the result intake's grids (ONLINE): the result grid, one row per lane
// in the order shown, and the lap grid, row r for lane r.
struct IntakeColumns {
    // Result grid columns.
    enum Col {
        kLane = 1, kPlace = 2, kName = 3, kKana = 4, kAff = 5, kAffKana = 6, kBody = 9, kSchool = 10,
        kClass = 11, kDistance = 12, kTime = 13, kReason = 14, kNewRec = 15, kSplitRec = 16, kPlace2 = 17,
        kLane2 = 18, kEntrant = 19, kCategory = 20, kClassNo = 21, kLeg1 = 22, kPrintMark = 26,
        kBoardMark = 27, kSplitMark = 29, kFirstCategory = 32, kFlash = 33, kGradeAge = 34, kSex = 35, kTeamSex = 36,
    };
    // Lap grid columns: column k + 2 holds the lap at k x 25 m.
    enum LapCol { kLapNo = 2, kFirstLap = 3, kLastLap = 62, kReaction = 64, kTakeOver1 = 65, kGrade = 69, kStd1 = 70 };
};
