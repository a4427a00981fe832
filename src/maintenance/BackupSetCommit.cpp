#include "maintenance/BackupSetCommit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "common/FixedNameTarget.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupVolumes.h"
#include "maintenance/MeetFileWork.h"
#include "platform/file/WholeFile.h"

namespace {

// How long a backup waits for the claim another backup holds: far longer than the
// renames it holds it for.
constexpr qint64 kClaimWaitMilliseconds = 30000;
constexpr unsigned long kClaimRetryMilliseconds = 10;

// After the set took the folder over: what is left of the set it replaced goes (its
// files under the set's names, each as found or agreed to), and the pending files of
// other sets that no backup is writing (what killed backups left).
void removeReplacedFiles(FixedNameTarget& found, const QString& folder, const QString& setId, const QStringList& named) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (isBackupSetFile(name) && !named.contains(name, Qt::CaseInsensitive) && found.mayReplace(folder, name))
            QFile::remove(dir.filePath(name));
    removeOtherPendingFiles(folder, setId);
}

enum class Named { Done, Appeared, Failed };

// Under the claim: the set's files take their names, unless a set another backup wrote
// appeared since the folder was found (listed for the question). What is left of the set
// replaced goes only once every name is on the disk.
Named nameSetFiles(FixedNameTarget& found, const QString& folder, const QString& setId, const QStringList& names,
                   QString* error) {
    if (!found.listAppeared({folder}).isEmpty()) return Named::Appeared;
    QStringList named;
    // Once BupRiri.INI has its name the set is this one: a volume that keeps its pending
    // name is found there.
    const auto taken = [&] { return !named.isEmpty() && names.first() == kBackupIniName; };
    for (const QString& name : names) {
        const QString pending = pendingSetFile(QDir(folder).filePath(name), setId);
        bool appeared = false;
        const FixedNameTarget::Write written = found.writeAsFound(
            folder, name, [&](const ChosenFileName& chosen) { return placeWholeFile(pending, chosen, error); }, &appeared);
        if (written != FixedNameTarget::Write::Written) {
            if (taken()) break;
            // Only a writer that takes no claim can have put a file of a set there now.
            return appeared && named.isEmpty() ? Named::Appeared : Named::Failed;
        }
        named << name;
        if (!syncFolder(folder)) {
            *error = QDir::toNativeSeparators(QDir(folder).filePath(name)) + QStringLiteral(": fsync");
            // The set before may still be the one on the disk: nothing of it goes.
            return taken() ? Named::Done : Named::Failed;
        }
        letWindowEventsRun();
    }
    removeReplacedFiles(found, folder, setId, named);
    return Named::Done;
}

}  // namespace

BackupFolderClaim::BackupFolderClaim(const QString& folder) {
    const QString lockedFile = funBupIniPath(folder);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        m_claim = std::make_unique<WorkFileClaim>(lockedFile);
        if (m_claim->taken() || !m_claim->heldElsewhere() || waited.elapsed() > kClaimWaitMilliseconds) return;
        m_claim.reset();
        letWindowEventsRun();
        QThread::msleep(kClaimRetryMilliseconds);
    }
}

BackupFolderClaim::~BackupFolderClaim() = default;

bool BackupFolderClaim::taken() const { return m_claim->taken(); }

QString BackupFolderClaim::problem() const { return m_claim->problem(); }

SetStep prepareBackupFolder(FixedNameTarget& found, const QString& folder, QString* error) {
    // A folder that is not there holds nothing to clear or ask about.
    if (!QFileInfo(folder).isDir()) return SetStep::Done;
    {
        const BackupFolderClaim claim(folder);
        if (!claim.taken()) {
            *error = claim.problem();
            return SetStep::Failed;
        }
        removeOtherPendingFiles(folder, backupSetKey(funBupIniPath(folder), QStringLiteral("SetID")));
        found.listAppeared({folder});
    }
    return found.askAboutListed() ? SetStep::Done : SetStep::Declined;
}

SetStep commitBackupSet(FixedNameTarget& found, const QString& folder, const QString& setId, const QStringList& names,
                        QString* error) {
    for (;;) {
        Named named = Named::Failed;
        {
            const BackupFolderClaim claim(folder);
            if (!claim.taken()) {
                *error = claim.problem();
                return SetStep::Failed;
            }
            named = nameSetFiles(found, folder, setId, names, error);
        }
        if (named == Named::Done) return SetStep::Done;
        if (named == Named::Failed) return SetStep::Failed;
        // Asked with the claim let go; on Yes the folder is looked at again.
        if (!found.askAboutListed()) return SetStep::Declined;
    }
}
