#pragma once
// The course conditions in the meet database: loading them into the screen's
// CourseConditions, saving them (大会設定 and レーンボックス in one transaction under
// the write marks 1021 and 1014) and telling whether the screen differs from what
// is stored. Every failure is shown to the user here.
#include "setup/CourseConditions.h"
#include "meet/GameSetting.h"

class CourseConditionsStore {
public:
    // Loads the settings record into `settings` and the screen's values into
    // `course`. False (after its message) when the load stopped: the screen must
    // then not be saved.
    static bool load(CourseConditions& course, GameSetting& settings);

    // Writes the screen. Lanes 1 to 10 without a row get one. True when committed.
    static bool SaveData(const CourseConditions& course);

    // True when the screen differs from the stored lane counts and lane rows, or
    // from the touch pads and pool of `settings` (the record of the last load or
    // save); also when what is stored cannot be read (asked about, never dropped).
    static bool Form_ChkSave(const CourseConditions& course, const GameSetting& settings);
};
