#pragma once
// The upgrade of a meet file of an older layout to the current one. A copy of the
// template ReviVor5.xxx beside the meet file (NewRiri.mdb) receives every table and
// column that DBCheck.ini lists, converted on the way where the oldest layout stores
// things differently; the older point settings move into their current places, the
// programme-key counter is set, the record master is linked to the programme again and
// the meet's identity is carried over.
// The new file is then checked, the old one kept as OldRiri.mdb, and the new one takes
// the meet file's name in one step, so that the meet file is at every moment the old or
// the new one. The meet file is held for this job alone from the first look to the swap
// (refused while any terminal has it open) and is only read.
//
// The kind of older layout is the structure check's own result on the meet file:
// 2 (the later older layout, with 複数クラス指定) copies every column unchanged;
// 1 (the oldest layout, and the Ver4.6 layout written by the export) converts times,
// laps and event keys.
#include <QString>

#include <memory>

#include "maintenance/ExclusiveUse.h"
#include "maintenance/LayoutCopy.h"

class WorkFileClaim;

// Set while a run of the upgrade window may go on; cleared whenever the window closes.
extern bool gbUpdateRun;
// The two-digit number of the meet file being upgraded, for the window's caption.
extern QString gsUpdateNo;

inline const QString kUpgradeWorkName = QStringLiteral("NewRiri.mdb");
inline const QString kUpgradeKeptName = QStringLiteral("OldRiri.mdb");

struct UpgradeOutcome {
    enum Result {
        Upgraded,   // the meet file holds the new file; the old one is kept until finish()
        Current,    // the file had the current layout already: nothing was done
        Cancelled,  // stopped by the window's button: the meet file is unchanged
        Refused,    // the meet file or the folder's work files are in use elsewhere
        Failed,     // nothing replaced: the meet file is unchanged
    };
    Result result = Failed;
    int kind = 0;         // the older layout found (1 or 2)
    int errorNumber = 0;  // the layer's number of the failure, 0 when it has none
    QString error;        // what went wrong, for the operator
    ExclusiveRefusal refusal = ExclusiveRefusal::None;
};

// What the operator is told when the meet file could not be had alone.
QString upgradeRefusalText(ExclusiveRefusal refusal);

class MeetUpgrade {
public:
    MeetUpgrade(const QString& meetPath, const QString& templatePath);
    ~MeetUpgrade();
    MeetUpgrade(const MeetUpgrade&) = delete;
    MeetUpgrade& operator=(const MeetUpgrade&) = delete;

    // Runs the upgrade with DBCheck.ini of the program folder, reporting to the window.
    UpgradeOutcome run(const LayoutCopy::Report& report);

    // After an Upgraded run, once the meet file has been opened again and checked:
    // the kept old file goes when the check passed; when it failed, the old file is
    // put back in the meet file's place (when no terminal has opened the new one
    // meanwhile). False, with the reason, when the old file could not be put back.
    bool finish(bool checkPassed, QString* error);

    QString workPath() const { return m_work; }
    QString keptPath() const { return m_kept; }

private:
    UpgradeOutcome build(ExclusiveMeetFile& meet, int kind, const LayoutCopy::Report& report);

    QString m_meet;
    QString m_template;
    QString m_work;
    QString m_kept;
    std::unique_ptr<WorkFileClaim> m_claim;
    bool m_keeping = false;
};
