#include "maintenance/DataBackup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Drives.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "common/WorkDatabase.h"
#include "maintenance/BackupVolumes.h"
#include "maintenance/DBCheck.h"
#include "maintenance/ExclusiveUse.h"
#include "maintenance/MeetFileWork.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/OldLayoutExport.h"
#include "platform/db/DbError.h"
#include "platform/db/LockFile.h"
#include "shell/MeetDatabase.h"
#include "shell/MeetFiles.h"

namespace {

const QString kWorkCompactName = QStringLiteral("WK.MDB");
const QString kNoRoomText = QStringLiteral("ディスクの空き容量が不足しています。");

// A work file of the compaction and what its check left beside it.
void removeWorkFile(const QString& path) {
    removeDatabaseFile(path);
    QFile::remove(LockFile::pathFor(path));
}

// Compacts the database at `path` (taken alone) into `temp`, checks the copy against the
// original's structure, packs it into `archive` when one is named, and puts it in the
// original's place in one step.
std::optional<BackupFailure> compactInPlace(const QString& path, const QString& temp, const QString& archive,
                                            lha::Method method) {
    QString error;
    try {
        ExclusiveMeetFile file(path, false);
        const int check = checkDatabase(file.db());
        if (!removeDatabaseFile(temp, &error)) return BackupFailure{kPathFileAccessError, error};
        file.db().Execute(QStringLiteral("VACUUM INTO ?"), {temp});
        QString fault = syncFile(temp) ? databaseFileFault(temp, check) : temp + QStringLiteral(": fsync");
        if (fault.isEmpty() && !archive.isEmpty()) {
            const lha::Result packed = lha::writeArchive(archive, temp, kBackupDatabaseName, method, letWindowEventsRun);
            if (!packed.ok()) {
                removeWorkFile(temp);
                return BackupFailure{kDeviceIoError, packed.detail, true};
            }
        }
        if (fault.isEmpty() && !replaceFile(temp, path, &error)) fault = error;
        if (!fault.isEmpty()) {
            removeWorkFile(temp);
            return BackupFailure{kDeviceIoError, fault};
        }
        QFile::remove(LockFile::pathFor(temp));
        return std::nullopt;
    } catch (const DbError& e) {
        removeWorkFile(temp);
        return BackupFailure{e.number(), e.description()};
    }
}

}  // namespace

bool gbRemovable = false;

QString funTempFolder() {
    const QString temp = QDir::tempPath();
    return temp.endsWith(u'/') ? temp : temp + u'/';
}

lha::Method backupMethodFor(bool removable) { return removable ? lha::Method::Compressed : lha::Method::Stored; }

void compactWorkDatabase() {
    if (gdbTemp.isOpen()) gdbTemp.Close();
    const QString path = workDatabasePath();
    if (!QFileInfo::exists(path)) return;
    compactInPlace(path, QDir(gsAppPath).filePath(kWorkCompactName), QString(), lha::Method::Stored);
}

std::optional<BackupFailure> compactMeetFile(const QString& meetPath, const QString& archive, lha::Method method) {
    const QFileInfo meet(meetPath);
    const QString number = meet.completeBaseName().mid(4);  // "RiriNN"
    return compactInPlace(meetPath, meet.absoluteDir().filePath(QStringLiteral("RiriTemp%1.mdb").arg(number)), archive,
                          method);
}

int writeBackupVolumes(const BackupRequest& request, const QString& archive, const BackupSetInfo& info,
                       const std::function<void(const QString&)>& status) {
    status(kBackupSaving);
    letWindowEventsRun();
    const QString target = request.targetFolder;
    const QString ini = funBupIniPath(target);
    const QString pattern = QDir(target).filePath(QStringLiteral("*.*"));
    const int kind = volumeKindOfVersion(info.version);
    const auto writeInfo = [&] {
        if (writeBackupSetInfo(ini, info)) return true;
        MsgBox(QStringLiteral("情報ファイルに書き込みエラーが発生しました。"));
        return false;
    };
    qint64 offset = 1;
    qint64 remaining = QFileInfo(archive).size();
    for (int volume = 1;; ++volume) {
        qint64 size = remaining;
        if (request.removable) {
            // A diskette without room gets no volume: the prompt for the same number comes again.
            for (int askFirst = volume == 1 ? 0 : 1;; askFirst = 1) {
                if (funDiskChange(volume, pattern, askFirst) != 0) {
                    status(kBackupInterrupted);
                    return kBackupCancelled;
                }
                if (funFolderClear(target) != 0) continue;
                if (volume == 1 && !writeInfo()) return kBackupFailed;
                const qint64 free = funDiskFree(target);
                if (free > 0 || remaining == 0) {
                    size = std::min(free, remaining);
                    break;
                }
                QApplication::beep();
                MsgBox(kNoRoomText, vbExclamation);
            }
        } else if (volume == 1 && !writeInfo()) {
            return kBackupFailed;
        }
        if (funWriteVolume(archive, offset, size, funBupVolName(target, volume, kind)) != 0) {
            status(kBackupVolumeIoError);
            return kBackupFailed;
        }
        offset += size;
        remaining -= size;
        if (remaining <= 0) return kBackupComplete;
    }
}

int funBackUp(const BackupRequest& request, const std::function<void(const QString&)>& status,
              const LayoutCopy::Report& exportReport) {
    status(kBackupCompressing);
    letWindowEventsRun();
    const QString archive = funBupFileName(funTempFolder(), 1);
    WorkFileClaim claim(archive);
    if (!claim.taken()) {
        MsgBox(maintenanceRefusalText(), vbExclamation);
        return kBackupRefused;
    }
    closeMeet();
    compactWorkDatabase();
    QFile::remove(archive);
    const QString meet = meetFilePath(request.databaseFolder, request.meetNumber);
    const auto refuse = [](const BackupFailure& failure) {
        if (failure.archiving) return kBackupCancelled;
        showTrappedError(QStringLiteral("cmdStart"), failure.number, failure.description);
        return kBackupRefused;
    };
    if (!request.olderLayout) {
        if (const auto failure = compactMeetFile(meet, archive, request.method)) return refuse(*failure);
    } else {
        if (const auto failure = compactMeetFile(meet)) return refuse(*failure);
        const ExportOutcome exported =
            subOldFileConvert(meet, QDir(gsAppPath).filePath(kOldMeetTemplateName), exportReport);
        if (!exported.ok()) {
            showTrappedError(QStringLiteral("cmdStart"), exported.errorNumber, exported.error);
            return kBackupRefused;
        }
        const lha::Result packed =
            lha::writeArchive(archive, exported.path, kBackupDatabaseName, request.method, letWindowEventsRun);
        removeDatabaseFile(exported.path);
        if (!packed.ok()) return kBackupCancelled;
    }
    BackupSetInfo info;
    info.title = request.meetName;
    info.setWhen(request.when);
    info.fileSize = QFileInfo(archive).size();
    info.database = request.meetNumber;
    info.version = request.olderLayout ? kOlderSetVersion : kCurrentSetVersion;
    const int result = writeBackupVolumes(request, archive, info, status);
    if (result == kBackupComplete) {
        QFile::remove(archive);
        status(kBackupDone);
    }
    return result;
}
