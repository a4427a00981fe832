#pragma once
// The checks of the SCMSYS team import and what it stores: every SWTEAM.TXT record,
// checked and turned into its チームマスター row before anything is written. A team
// whose entry (stroke, distance, sex, entry time) is wrong is refused like any other:
// a relay team is its entry.
#include <optional>
#include <vector>

#include "exchange/FixedRecord.h"
#include "exchange/ImportErrors.h"
#include "exchange/imports/ImportedTeam.h"
#include "exchange/imports/SchoolKinds.h"

// The error-list text of the first check the team record fails; nothing when it passes.
std::optional<QString> scmsysTeamProblem(const FixedRecord& team);

// The row of a record that passed the checks, stored under `number`.
TeamRow scmsysTeamRow(const FixedRecord& team, qint32 number, const SchoolKinds& schools);

// Every team of the file as it will be stored, and the error list, in file order. With
// a first number the teams taken are numbered from it; the first team that would pass
// 9999 ends the plan (`stoppedAtLimit`, its line in the list).
struct ScmsysTeamPlan {
    std::vector<ImportedTeam> teams;
    std::vector<ImportError> errors;
    bool stoppedAtLimit = false;
};
ScmsysTeamPlan planScmsysTeams(const std::vector<FixedRecord>& teams, std::optional<qint64> firstNumber,
                               const SchoolKinds& schools);
