#pragma once
// The course conditions in the meet database: loading them into the screen's
// CourseConditions, saving what the screen changed of them (大会設定 and
// レーンボックス in one guarded save under the write marks 1021 and 1014) and
// telling whether the screen differs from what it loaded. Every failure is shown
// to the user here.
#include <QVariantList>

#include <array>
#include <optional>

#include "setup/CourseConditions.h"
#include "meet/GameSetting.h"

// What the screen loaded: the settings record and the rows of lanes 1 to 10 of
// レーンボックス as stored (box, use; none for a lane without a row), and what the
// screen showed for each lane then (box, use).
struct CourseAsLoaded {
    GameSetting settings;
    std::array<std::optional<QVariantList>, CourseConditions::kLanes + 1> lanes;
    std::array<QVariantList, CourseConditions::kLanes + 1> lanesShown;
};

class CourseConditionsStore {
public:
    // Loads the settings record and the lane rows into `loaded` and the screen's
    // values into `course`. False (after its message) when the load stopped: the
    // screen must then not be saved.
    static bool load(CourseConditions& course, CourseAsLoaded& loaded);

    // Writes what the screen changed since it loaded `loaded`: the course columns and
    // the lane rows that differ. A lane without a row at the load gets one as the screen
    // shows it, unless another writer stored it meanwhile: then only what the screen
    // changed of it is written. Another writer's change of something written here is
    // asked about. The lane boxes are one: when another writer changed any lane's box
    // and the screen changed any, the save asks, naming the boxes the other changed, and
    // Yes writes every lane's box as the screen shows it. True when committed.
    static bool SaveData(const CourseConditions& course, const CourseAsLoaded& loaded);

    // True when the screen differs from what it loaded.
    static bool Form_ChkSave(const CourseConditions& course, const CourseAsLoaded& loaded);
};
