#pragma once
// The two jobs of the transfer between systems: the copy of the open meet onto an
// old-system diskette set, and its restore from such a set. Both take the meet for this
// terminal alone for the whole job and open it shared again on every way out.
//
// The restore reads every diskette into the staging table first, and only then, in one
// transaction, empties the meet, writes its default rows and rebuilds it from the staged
// records: a restore that fails or is stopped at any point leaves the meet as it was.
#include <QString>
#include <QStringList>

#include "exchange/oldset/OldSetMeetRecords.h"

class CopyTarget;

// What a job shows while it works: the stage (left label), the item (right label) and
// the progress bar.
class TransferStatus {
public:
    virtual ~TransferStatus() = default;
    virtual void stage(const QString& text) = 0;
    virtual void item(const QString& text) = 0;
    virtual void progress(int value, int maximum) = 0;
};

class QuietTransferStatus final : public TransferStatus {
public:
    void stage(const QString& text) override { stages << text; }
    void item(const QString&) override {}
    void progress(int, int) override {}
    QStringList stages;
};

struct TransferOutcome {
    bool done = false;  // the set written, or the meet restored
    QStringList notes;  // what the operator should know of a finished job
    QString meetName;   // a finished restore: the meet's name as restored, trimmed
};

// "処理を完了しました。" / "処理を中止しました。"
QString transferDoneText();
QString transferStoppedText();

// Copies the open meet onto the set in the order 大会２, 競技 1.., 大会１, asking for
// each diskette at the target. Every message has been shown when it returns.
TransferOutcome runOldSetCopy(CopyTarget& target, bool ver2, TransferStatus& status, const QString& title);

// What the reading of a set tells the restore.
struct OldSetReading {
    bool complete = false;       // false: cancelled or refused; nothing of the meet changes
    OldSetVariant variant = OldSetVariant::NonVer2;
    int resultRecords = 0;
    QStringList notes;  // what of the set was left out, for the closing message
};

// Reads the diskettes of the set at `root` into システム間入 (emptied first), asking for
// each one. The set is checked whole on the way: a file missing, cut inside a record or
// holding fewer records than the set's information names refuses it, naming the
// diskette and the file. A 競技 diskette the operator chose to go on without is named
// in `notes` with its events. `skipPrompt`: the drive was chosen just before (the first prompt is left
// out). DbError for a staging failure.
OldSetReading readOldSet(const QString& root, bool dosEdition, bool& skipPrompt, TransferStatus& status,
                         const QString& title);

// Whether the restore may have the open meet now: while another terminal has it open,
// the restore is refused as its own open refuses it, with its messages, and false. Asked
// before the restore closes any screen.
bool oldSetRestoreMayHaveTheMeet(const QString& title);

// Replaces the open meet's data by the set at `root`: reads it, then empties and
// rebuilds the meet in one transaction, which gives it a new identity (it is another
// meet from then on). Every message has been shown when it returns.
TransferOutcome runOldSetRestore(const QString& root, bool dosEdition, bool& skipPrompt, TransferStatus& status,
                                 const QString& title);
