#include "maintenance/DataRestore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>
#include <utility>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupSetCommit.h"
#include "maintenance/BackupVolumes.h"
#include "maintenance/DBCheck.h"
#include "maintenance/DataBackup.h"
#include "maintenance/ExclusiveUse.h"
#include "maintenance/MeetFileWork.h"
#include "platform/file/JobWorkFolder.h"
#include "platform/archive/LhaReader.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "platform/profile/ProfileFile.h"

namespace {

const QString kProcedure = QStringLiteral("CmdExit_Click");
const QString kOpenFailed = QStringLiteral("復元データベースのオープンに失敗しました。$復元を中断しました。$%");
const QString kExpandFailed = QStringLiteral("バックアップファイル展開中にファイルＩ／Ｏエラーが発生しました。$%");

void refuseOpen(const QString& why) {
    QApplication::beep();
    MsgBox(funMsgMake(kOpenFailed, why), vbExclamation);
}


// Test-opens the work file and gives it the meet file's name, never replacing a file.
// The work file's lock file goes with the job's claim.
int install(const QString& work, const QString& meetPath) {
    QString why;
    if (funTestOpen(work, &why) != 0) {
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

// How reading the set ended: kRestoreInstalled, and the joined archive (`compressed`
// or the database itself) to go on with; else the restore's result, with what to tell
// the operator (nothing after a cancelled prompt), told once the folder's claim is let go.
struct SetRead {
    int result = kRestoreInstalled;
    std::function<void()> tell;
    QString joined;
    bool compressed = false;
};

SetRead stopped(std::function<void()> tell) { return {kRestoreFailed, std::move(tell)}; }

// Joins the volumes of the set read as `set` into `joined` (on a removable medium one
// diskette after another): `result` and `tell` as readSet gives them.
SetRead joinVolumes(const QString& sourceFolder, const BackupSetReading& set, const QString& joined, qint64 fileSize,
                    bool removable) {
    const int kind = volumeKindOfVersion(set.version());
    const QString setId = set.key(QStringLiteral("SetID"));
    // A hard disk's set of one volume: the volume as it stands, linked where the file
    // system allows, without a copy of its bytes.
    if (const QFileInfo first(setVolumePath(sourceFolder, 1, kind, setId));
        !removable && first.isFile() && first.size() == fileSize) {
        QString failure;
        if (keepCopy(first.absoluteFilePath(), joined, &failure)) return {};
        return stopped([failure] { MsgBox(funMsgMake(kExpandFailed, failure)); });
    }
    for (int volume = 1, askFirst = 0;; ++volume, askFirst = 1) {
        const QString path = setVolumePath(sourceFolder, volume, kind, setId);
        if (removable && funDiskChange(volume, path, askFirst) != 0) return {kRestoreCancelled, {}};
        const QString failure = funAppendFile(joined, path);
        if (!failure.isEmpty()) return stopped([failure] { MsgBox(funMsgMake(kExpandFailed, failure)); });
        const qint64 size = QFileInfo(joined).size();
        if (size == fileSize) return {};
        if (size > fileSize)
            return stopped([fileSize, size] {
                QApplication::beep();
                MsgBox(funMsgMake(QStringLiteral("結合ファイルサイズが一致しません。$ファイル情報=%$ファイルサイズ=%"),
                                  QStringLiteral(" %1").arg(fileSize), QStringLiteral(" %1").arg(size)),
                       vbExclamation);
            });
    }
}

// Reads the set in the folder, its information file and its volumes joined in
// `joinFolder`: the set that stood there at one instant, and only the set `shown` (when
// given) that the operator agreed to. In a folder (not on diskettes, which are asked
// for) it holds the folder's claim while it reads, so that no backup's set takes the
// folder over meanwhile; a folder where no lock file can be made is read as it is.
SetRead readSet(const QString& sourceFolder, bool removable, const BackupSetReading* shown, const QString& joinFolder) {
    std::optional<BackupFolderClaim> claim;
    if (!removable) claim.emplace(sourceFolder);
    if (claim && claim->heldElsewhere())
        return stopped([problem = claim->problem()] { MsgBox(funMsgMake(kExpandFailed, problem)); });
    const BackupSetReading set(funBupIniPath(sourceFolder));
    if (!set.found()) return stopped([sourceFolder] { tellNoBackupSet(sourceFolder); });
    if (shown && !set.sameSet(*shown))
        return stopped([sourceFolder, info = backupSetInfoText(set)] {
            QApplication::beep();
            MsgBox(funMsgMake(QStringLiteral("% のバックアップは、確認の後に他の処理で置き換えられました。$復元を中断しました。$$%"),
                              QDir::toNativeSeparators(sourceFolder), info),
                   vbExclamation);
        });
    const auto compress = backupSetNumber(set.key(QStringLiteral("Compress")));
    const auto fileSize = backupSetNumber(set.key(QStringLiteral("FileSize")));
    if (!compress || !fileSize || *fileSize < 0)
        return stopped([] { showTrappedError(kProcedure, 13, QStringLiteral("型が一致しません。")); });
    const QString joined = funBupFileName(joinFolder, int(*compress));
    SetRead read = joinVolumes(sourceFolder, set, joined, *fileSize, removable);
    read.joined = joined;
    read.compressed = *compress != 0;
    return read;
}

}  // namespace

QString backupSetInfoText(const BackupSetReading& set) {
    return funMsgMake(QStringLiteral("***バックアップ情報***$$大会名            [%]$日付               [%]$時刻               [%]"),
                      set.key(QStringLiteral("Title")), set.key(QStringLiteral("Date")), set.key(QStringLiteral("Time")));
}

void tellNoBackupSet(const QString& folder) {
    QApplication::beep();
    MsgBox(funMsgMake(QStringLiteral("バックアップ情報ファイルが見つかりません。$フォルダ：%"), QDir::toNativeSeparators(folder)),
           vbExclamation);
}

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

int funBackupRestore(const QString& sourceFolder, const QString& meetPath, bool removable, const BackupSetReading* shown) {
    const QString work = restoreWorkFile(meetPath);
    WorkFileClaim workClaim(work);
    if (!workClaim.taken()) {
        MsgBox(maintenanceRefusalText(), vbExclamation);
        return kRestoreFailed;
    }
    // The volumes joined in a work folder of this restore's own in the temporary folder.
    const JobWorkFolder joinFolder(funTempFolder(), kBackupWorkStem);
    if (!joinFolder.made()) {
        showTrappedError(kProcedure, kPathFileAccessError, QDir::toNativeSeparators(funTempFolder()));
        return kRestoreFailed;
    }
    const SetRead read = readSet(sourceFolder, removable, shown, joinFolder.path());
    if (read.result != kRestoreInstalled) {
        if (read.tell) read.tell();
        return read.result;
    }
    removeDatabaseFile(work);
    if (read.compressed) {
        const lha::Result taken = lha::extractMember(read.joined, kBackupDatabaseName, work, letWindowEventsRun);
        QFile::remove(read.joined);
        if (!taken.ok()) {
            const bool damaged = taken.code == lha::Result::Damaged || taken.code == lha::Result::NotArchive ||
                                 taken.code == lha::Result::NoMember;
            refuseOpen(damaged ? QStringLiteral("バックアップファイルが壊れています。(%1)").arg(taken.detail) : taken.detail);
            return kRestoreFailed;
        }
    } else {
        const bool copied = QFile::copy(read.joined, work);
        QFile::remove(read.joined);
        if (!copied) {
            MsgBox(funMsgMake(kExpandFailed, QDir::toNativeSeparators(work)));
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
    return install(work, meetPath);
}
