#include "maintenance/DataBackup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "common/Drives.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "common/WorkDatabase.h"
#include "maintenance/BackupSetCommit.h"
#include "maintenance/BackupTarget.h"
#include "maintenance/BackupVolumes.h"
#include "maintenance/DBCheck.h"
#include "maintenance/ExclusiveUse.h"
#include "maintenance/MeetFileWork.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/OldLayoutExport.h"
#include "platform/db/DbError.h"
#include "platform/db/LockFile.h"
#include "platform/file/JobWorkFolder.h"
#include "platform/file/WholeFile.h"
#include "platform/file/WritingMark.h"
#include "shell/MeetDatabase.h"
#include "shell/MeetFiles.h"
#include "platform/profile/ProfileFile.h"

namespace {

const QString kWorkCompactName = QStringLiteral("WK.MDB");
const QString kNoRoomText = QStringLiteral("ディスクの空き容量が不足しています。");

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
                const qint64 needed = QFileInfo(temp).size();
                removeWorkFile(temp);
                return BackupFailure{kDeviceIoError, packed.detail, true, needed};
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

namespace {

// The line that names the set in the folder by its meet, date and time, as its
// information file gives them; "" when the folder holds none.
QString standingSetLine(const QString& folder) {
    const QString ini = profile::resolveFileName(funBupIniPath(folder));
    if (!QFileInfo(ini).isFile()) return QString();
    return funMsgMake(QStringLiteral("置き換えるバックアップ：大会名 [%]  日付 [%]  時刻 [%]"),
                      backupSetKey(ini, QStringLiteral("Title")), backupSetKey(ini, QStringLiteral("Date")),
                      backupSetKey(ini, QStringLiteral("Time")));
}

}  // namespace

FixedNameTarget foundBackupTarget(const QString& folder, const QString& title) {
    FixedNameTarget target(folder, QStringLiteral("バックアップ先"), isBackupSetFile, title, standingSetLine);
    target.find({folder});
    return target;
}

QString backupConfirmation(int meetNumber, const QString& meetName, const QString& folder) {
    const QString target = QDir::toNativeSeparators(folder);
    QString what = funMsgMake(QStringLiteral("%  % を$% にバックアップします。"), meetNumberText(meetNumber), meetName, target);
    // A set already there is the one replaced: the question names it by its meet, date and time.
    const QString replaced = standingSetLine(folder);
    if (!replaced.isEmpty()) what = funMsgMake(QStringLiteral("%$%"), what, replaced);
    return funMsgMake(QStringLiteral("%$% のフォルダ内のファイルはすべて削除されます。$$よろしいですか？"), what, target);
}

int writeBackupVolumes(const BackupRequest& request, const QString& archive, const BackupSetInfo& info,
                       const std::function<void(const QString&)>& status) {
    status(kBackupSaving);
    letWindowEventsRun();
    const QString target = request.targetFolder;
    const QString pendingIni = pendingSetFile(funBupIniPath(target), info.setId);
    const QString pattern = QDir(target).filePath(QStringLiteral("*.*"));
    const int kind = volumeKindOfVersion(info.version);
    const auto infoFailed = [&] {
        MsgBox(QStringLiteral("情報ファイルに書き込みエラーが発生しました。"));
        QFile::remove(pendingIni);
        return kBackupFailed;
    };
    const auto volumeFailed = [&](const QString& why) {
        MsgBox(funMsgMake(QStringLiteral("バックアップファイル生成中にファイルＩ／Ｏエラーが発生しました。$%"), why));
        status(kBackupVolumeIoError);
        return kBackupFailed;
    };
    const auto interrupted = [&] {
        status(kBackupInterrupted);
        return kBackupCancelled;
    };
    // The target as found: the set there then is the one this set replaces. The restore
    // reads only the set's own names, so a set another terminal's backup put there since
    // is replaced only after the question naming it; on No nothing is written.
    FixedNameTarget found = request.found ? *request.found : foundBackupTarget(target, QString());
    QString error;
    if (!request.removable) {
        const SetStep prepared = prepareBackupFolder(found, target, &error);
        if (prepared == SetStep::Declined) return interrupted();
        if (prepared == SetStep::Failed) return volumeFailed(error);
    }
    // This set's pending files are marked as being written until they have their names.
    WritingMark iniMark;
    qint64 offset = 1;
    qint64 remaining = QFileInfo(archive).size();
    for (int volume = 1;; ++volume) {
        qint64 size = remaining;
        if (request.removable) {
            // A diskette refused, or without room, gets no volume: the prompt for the same number comes again.
            for (int askFirst = volume == 1 ? 0 : 1;; askFirst = 1) {
                if (funDiskChange(volume, pattern, askFirst) != 0) return interrupted();
                if (mediumRefused(target, info.setId, volume) || funFolderClear(target) != 0) continue;
                found.find({target});  // the diskette as emptied
                if (!writeBackupMark(target, {info.setId, volume})) {
                    QApplication::beep();
                    MsgBox(QStringLiteral("ディスクへの書き込みができません。"), vbExclamation);
                    continue;
                }
                if (volume == 1 && !writeBackupSetInfo(pendingIni, info, &iniMark)) return infoFailed();
                const qint64 free = funDiskFree(target);
                if (free > 0 || remaining == 0) {
                    size = std::min(free, remaining);
                    break;
                }
                // A full diskette keeps nothing of the set: it is not one of its diskettes.
                QFile::remove(pendingIni);
                QFile::remove(QDir(target).filePath(kBackupMarkName));
                QApplication::beep();
                MsgBox(kNoRoomText, vbExclamation);
            }
        } else if (volume == 1 && !writeBackupSetInfo(pendingIni, info, &iniMark)) {
            return infoFailed();
        }
        // The volume is written whole under its pending name; then the set's files of this
        // folder take their names, the information file first (BackupSetCommit.h).
        const QString path = funBupVolName(target, volume, kind);
        const QString pending = pendingSetFile(path, info.setId);
        WritingMark volumeMark;
        if (funWriteVolume(archive, offset, size, pending, volumeMark) != 0) {
            if (volume == 1) QFile::remove(pendingIni);
            status(kBackupVolumeIoError);
            return kBackupFailed;
        }
        letWindowEventsRun();
        QStringList names{QFileInfo(path).fileName()};
        if (volume == 1) names.prepend(kBackupIniName);
        const SetStep committed = commitBackupSet(found, target, info.setId, names, &error);
        if (committed != SetStep::Done) {
            // Nothing of this folder took its name: the set there stays as it was.
            QFile::remove(pending);
            if (volume == 1) QFile::remove(pendingIni);
            return committed == SetStep::Declined ? interrupted() : volumeFailed(error);
        }
        letWindowEventsRun();
        offset += size;
        remaining -= size;
        if (remaining <= 0) break;
    }
    return kBackupComplete;
}

namespace {

// The box of an archive that could not be written: why, in the temporary folder (where
// the backup's work folder lies), and the room it takes there (about the bytes to pack).
void tellArchiveFailure(qint64 needed, const QString& why) {
    const QString folder = QDir::cleanPath(funTempFolder());
    const QLocale numbers(QLocale::Japanese, QLocale::Japan);
    QApplication::beep();
    MsgBox(funMsgMake(QStringLiteral("バックアップファイルを作成できませんでした。$作業フォルダ % に約 % バイトの空きが必要です"
                                     "（空き % バイト）。$%"),
                      QDir::toNativeSeparators(folder), numbers.toString(needed), numbers.toString(funDriveFree(folder)), why),
           vbExclamation);
}

}  // namespace

int funBackUp(const BackupRequest& request, const std::function<void(const QString&)>& status,
              const LayoutCopy::Report& exportReport) {
    if (backupTargetRefused(request.targetFolder)) return kBackupRefused;
    status(kBackupCompressing);
    letWindowEventsRun();
    // The archive (and the export) in a work folder of this backup's own.
    const JobWorkFolder work(funTempFolder(), kBackupWorkStem);
    if (!work.made()) {
        showTrappedError(QStringLiteral("cmdStart"), kPathFileAccessError, QDir::toNativeSeparators(funTempFolder()));
        return kBackupRefused;
    }
    const QString archive = funBupFileName(work.path(), 1);
    closeMeet();
    compactWorkDatabase();
    const QString meet = meetFilePath(request.databaseFolder, request.meetNumber);
    const auto refuse = [](const BackupFailure& failure) {
        if (failure.archiving) {
            tellArchiveFailure(failure.needed, failure.description);
            return kBackupCancelled;
        }
        showTrappedError(QStringLiteral("cmdStart"), failure.number, failure.description);
        return kBackupRefused;
    };
    if (!request.olderLayout) {
        if (const auto failure = compactMeetFile(meet, archive, request.method)) return refuse(*failure);
    } else {
        if (const auto failure = compactMeetFile(meet)) return refuse(*failure);
        const ExportOutcome exported =
            subOldFileConvert(meet, QDir(gsAppPath).filePath(kOldMeetTemplateName), exportReport, work.path());
        if (!exported.ok()) {
            showTrappedError(QStringLiteral("cmdStart"), exported.errorNumber, exported.error);
            return kBackupRefused;
        }
        const lha::Result packed =
            lha::writeArchive(archive, exported.path, kBackupDatabaseName, request.method, letWindowEventsRun);
        const qint64 needed = QFileInfo(exported.path).size();
        removeDatabaseFile(exported.path);
        if (!packed.ok()) {
            tellArchiveFailure(needed, packed.detail);
            return kBackupCancelled;
        }
    }
    BackupSetInfo info;
    info.title = request.meetName;
    info.setWhen(request.when);
    info.fileSize = QFileInfo(archive).size();
    info.database = request.meetNumber;
    info.version = request.olderLayout ? kOlderSetVersion : kCurrentSetVersion;
    info.setId = newBackupSetId();
    const int result = writeBackupVolumes(request, archive, info, status);
    if (result == kBackupComplete) status(kBackupDone);
    return result;
}
