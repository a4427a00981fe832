#include "maintenance/DataRestore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupVolumes.h"
#include "maintenance/DBCheck.h"
#include "maintenance/DataBackup.h"
#include "maintenance/ExclusiveUse.h"
#include "maintenance/MeetFileWork.h"
#include "meet/StoredMeetIdentity.h"
#include "platform/file/JobWorkFolder.h"
#include "platform/archive/LhaReader.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "platform/profile/ProfileFile.h"

namespace {

const QString kProcedure = QStringLiteral("CmdExit_Click");
const QString kOpenFailed = QStringLiteral("復元データベースのオープンに失敗しました。$復元を中断しました。$%");

void refuseOpen(const QString& why) {
    QApplication::beep();
    MsgBox(funMsgMake(kOpenFailed, why), vbExclamation);
}


// Removes the identity the work file carries: a copy of a meet file is another meet.
bool dropIdentity(const QString& work, QString* why) {
    try {
        Workspace ws;
        Database db = ws.OpenDatabase(work);
        dropMeetIdentity(db);
        db.Close();
        return true;
    } catch (const DbError& e) {
        *why = e.description();
        return false;
    }
}

// Test-opens the work file and gives it the meet file's name, never replacing a file;
// a copy loses its identity first. The work file's lock file goes with the job's claim.
int install(const QString& work, const QString& meetPath, bool copy = false) {
    QString why;
    if (funTestOpen(work, &why) != 0 || (copy && !dropIdentity(work, &why))) {
        refuseOpen(why);
        removeDatabaseFile(work);
        return kRestoreFailed;
    }
    // A journal left by an earlier meet of that number must never meet the new file.
    if (!QFileInfo::exists(meetPath)) QFile::remove(meetPath + QStringLiteral("-journal"));
    if (!syncFile(work) || !QFile::rename(work, meetPath) || !syncFolder(QFileInfo(meetPath).absolutePath())) {
        showTrappedError(kProcedure, 58, QStringLiteral("既に同名のファイルが存在しています。") +
                                             QDir::toNativeSeparators(meetPath));
        removeDatabaseFile(work);
        return kRestoreFailed;
    }
    return kRestoreInstalled;
}

// Joins the volumes into `joined`: 0, 1 or -1 as funBackupRestore.
int joinVolumes(const QString& sourceFolder, const QString& joined, qint64 fileSize, bool removable) {
    const int kind = volumeKindOfVersion(funBupVersion(sourceFolder));
    const QString setId = backupSetKey(funBupIniPath(sourceFolder), QStringLiteral("SetID"));
    for (int volume = 1, askFirst = 0;; ++volume, askFirst = 1) {
        const QString path = setVolumePath(sourceFolder, volume, kind, setId);
        if (removable && funDiskChange(volume, path, askFirst) != 0) return kRestoreCancelled;
        if (funAppendFile(joined, path) != 0) return kRestoreFailed;
        const qint64 size = QFileInfo(joined).size();
        if (size == fileSize) return kRestoreInstalled;
        if (size > fileSize) {
            QApplication::beep();
            MsgBox(funMsgMake(QStringLiteral("結合ファイルサイズが一致しません。$ファイル情報=%$ファイルサイズ=%"),
                              QStringLiteral(" %1").arg(fileSize), QStringLiteral(" %1").arg(size)),
                   vbExclamation);
            return kRestoreFailed;
        }
    }
}

// The set's first volume when it alone holds the whole archive (a set written to a hard
// disk): the archive is read where it lies, without a joined copy. Empty when the set
// is on a removable medium (its volumes are asked for in turn) or has more volumes.
QString wholeFirstVolume(const QString& sourceFolder, qint64 fileSize, bool removable) {
    if (removable) return {};
    const int kind = volumeKindOfVersion(funBupVersion(sourceFolder));
    const QString setId = backupSetKey(funBupIniPath(sourceFolder), QStringLiteral("SetID"));
    const QFileInfo first(profile::resolveFileName(setVolumePath(sourceFolder, 1, kind, setId)));
    return first.isFile() && first.size() == fileSize ? first.absoluteFilePath() : QString();
}

}  // namespace

int funTestOpen(const QString& path, QString* error) {
    try {
        Workspace ws;
        Database db = ws.OpenDatabase(path, false, true);
        const int check = checkDatabase(db);
        db.Close();
        if (check == kDBCheckCurrent || check == kDBCheckOutdated || check == kDBCheckOutdatedLater) return 0;
        if (error) *error = funDBCheckMessage(check);
        return 3049;
    } catch (const DbError& e) {
        if (error) *error = e.description();
        return e.number();
    }
}

QString restoreWorkFile(const QString& meetPath) {
    const QFileInfo meet(meetPath);
    return meet.absoluteDir().filePath(QStringLiteral("BupRiri%1.MDB").arg(meet.completeBaseName().mid(4)));
}

int funBackupRestore(const QString& sourceFolder, const QString& meetPath, bool removable) {
    const QString ini = funBupIniPath(sourceFolder);
    const auto compress = backupSetNumber(backupSetKey(ini, QStringLiteral("Compress")));
    const auto fileSize = backupSetNumber(backupSetKey(ini, QStringLiteral("FileSize")));
    if (!compress || !fileSize || *fileSize < 0) {
        showTrappedError(kProcedure, 13, QStringLiteral("型が一致しません。"));
        return kRestoreFailed;
    }
    const QString work = restoreWorkFile(meetPath);
    WorkFileClaim workClaim(work);
    if (!workClaim.taken()) {
        MsgBox(maintenanceRefusalText(), vbExclamation);
        return kRestoreFailed;
    }
    const QString whole = wholeFirstVolume(sourceFolder, *fileSize, removable);
    // The volumes joined in a work folder of this restore's own in the temporary folder.
    const JobWorkFolder joinFolder(funTempFolder(), kBackupWorkStem);
    if (whole.isEmpty() && !joinFolder.made()) {
        showTrappedError(kProcedure, kPathFileAccessError, QDir::toNativeSeparators(funTempFolder()));
        return kRestoreFailed;
    }
    const QString joined = whole.isEmpty() ? funBupFileName(joinFolder.path(), int(*compress)) : whole;
    // A joined copy goes once it has been read; the set's own volume stays.
    const auto dropJoined = [&] {
        if (whole.isEmpty()) QFile::remove(joined);
    };
    if (whole.isEmpty()) {
        QFile::remove(joined);
        const int joinedResult = joinVolumes(sourceFolder, joined, *fileSize, removable);
        if (joinedResult != kRestoreInstalled) {
            dropJoined();
            return joinedResult;
        }
    }
    removeDatabaseFile(work);
    if (*compress != 0) {
        const lha::Result taken = lha::extractMember(joined, kBackupDatabaseName, work, letWindowEventsRun);
        dropJoined();
        if (!taken.ok()) {
            const bool damaged = taken.code == lha::Result::Damaged || taken.code == lha::Result::NotArchive ||
                                 taken.code == lha::Result::NoMember;
            refuseOpen(damaged ? QStringLiteral("バックアップファイルが壊れています。(%1)").arg(taken.detail) : taken.detail);
            return kRestoreFailed;
        }
    } else {
        const bool copied = QFile::copy(joined, work);
        dropJoined();
        if (!copied) {
            MsgBox(funMsgMake(QStringLiteral("バックアップファイル展開中にファイルＩ／Ｏエラーが発生しました。$%"),
                              QDir::toNativeSeparators(work)));
            removeDatabaseFile(work);
            return kRestoreFailed;
        }
    }
    return install(work, meetPath);
}

int convertOlderFile(const QString& sourceFolder, const QString& meetPath) {
    const QString source = profile::resolveFileName(QDir(sourceFolder).filePath(kOlderSystemFileName));
    if (!QFileInfo(source).isFile()) {
        showTrappedError(kProcedure, kFileNotFound, QStringLiteral("ファイルが見つかりません。"));
        return kRestoreFailed;
    }
    const QString work = restoreWorkFile(meetPath);
    WorkFileClaim claim(work);
    if (!claim.taken()) {
        MsgBox(maintenanceRefusalText(), vbExclamation);
        return kRestoreFailed;
    }
    removeDatabaseFile(work);
    if (!QFile::copy(source, work)) {
        showTrappedError(kProcedure, kDeviceIoError, QStringLiteral("デバイス I/O エラーです。"));
        removeDatabaseFile(work);
        return kRestoreFailed;
    }
    QFile(work).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return install(work, meetPath, true);
}
