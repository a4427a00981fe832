#pragma once
// How a backup set written under pending names (BackupSet.h) takes a folder over: whole,
// or not at all, also while other terminals back up into the same folder.
//
// A backup holds the folder's claim (BackupFolderClaim) whenever it looks at the set
// there or changes it, and never while it asks: what it sees under the claim is a whole
// set, and no other backup changes the folder until it lets go. Under the claim it
//  - clears away what killed backups left (pending files of sets that the information
//    file does not name and that no backup is writing);
//  - looks for a set another backup wrote since the folder was found. When there is one,
//    it lets go and asks once, naming that set (its meet, date and time) and its files
//    (FixedNameTarget): No, and it writes nothing; Yes, and it looks again;
//  - gives BupRiri.INI its name: from that moment the folder's set is this one (the
//    volumes are found under their pending names); then each volume takes its name, and
//    only then goes what is left of the set replaced.
// Killed at any moment, it leaves the set before or this one, whole, for the restore.
#include <QString>
#include <QStringList>

#include <memory>

class FixedNameTarget;
class WorkFileClaim;

// The claim of a backup folder, held on a lock file beside its BupRiri.INI (which goes
// with the claim). Taking it waits, letting the window repaint, while another backup
// holds it: a backup holds it only while it looks at the set or renames its files.
class BackupFolderClaim {
public:
    explicit BackupFolderClaim(const QString& folder);
    ~BackupFolderClaim();
    BackupFolderClaim(const BackupFolderClaim&) = delete;
    BackupFolderClaim& operator=(const BackupFolderClaim&) = delete;

    // False when the lock file cannot be had (the folder cannot be written, another
    // backup held it too long); problem() says why.
    bool taken() const;
    QString problem() const;

private:
    std::unique_ptr<WorkFileClaim> m_claim;
};

enum class SetStep {
    Done,      // the step is done
    Declined,  // the operator would not replace a set another backup wrote: nothing written
    Failed,    // the claim could not be had, or a file could not take its name (*error says why)
};

// Before a backup writes its set into `folder` (found as `found`): clears away what
// killed backups left, and asks about a set another backup wrote since the folder was
// found.
SetStep prepareBackupFolder(FixedNameTarget& found, const QString& folder, QString* error);

// Gives the files `names` of the set `setId` in `folder`, each written whole under its
// pending name (pendingSetFile), their names: BupRiri.INI first when it is one of them,
// then the volumes in turn; then what is left of the set replaced goes. Asks first about
// a set another backup wrote since the folder was found: on No nothing is named
// (Declined), and the pending files stay for the caller to remove. Done once
// BupRiri.INI (or, without it, every volume) has its name: a volume that could not take
// its name is found under its pending name.
SetStep commitBackupSet(FixedNameTarget& found, const QString& folder, const QString& setId, const QStringList& names,
                        QString* error);
