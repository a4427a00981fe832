#pragma once
// The backup of a meet as a backup set (BackupSet.h), apart from its window:
// - the work database TEMP.MDB and the meet file are compacted into a new file that
//   takes the old one's place in one step once it has been checked, never by deleting
//   the old file first; the meet file is taken for this terminal alone meanwhile;
// - the archive BupRiri.LZH (in a work folder of the backup's own in the temporary
//   folder) holds the compacted meet, or its export to the Ver4.6 layout, as BupRiri.MDB;
// - the archive is cut into volumes over the target folder, or over as many diskettes
//   as it needs, each volume as large as its diskette's free room; a diskette of the
//   set put in again, or a medium holding a meet file, is refused, never emptied.
// Kill the program at any moment and the meet file is the old one or its compacted
// copy, whole; the target folder holds the set that was there before, whole, until the
// new one is (BackupSet.h).
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "maintenance/BackupSet.h"
#include "maintenance/LayoutCopy.h"
#include "platform/archive/LhaWriter.h"
#include "common/FixedNameTarget.h"

// Whether the drive of the backup's target, or of the restore's source, is removable;
// set by the backup and restore windows before they run.
extern bool gbRemovable;

// The temporary folder of the archive (funTempFolder): the system's, with a separator.
QString funTempFolder();

// Compacts the work database TEMP.MDB of the program folder when no other job has it
// open (it is only a work file; a busy one is left as it is). gdbTemp is closed first.
void compactWorkDatabase();

// What a step of the backup that failed tells the operator: the engine's or the
// runtime's number and its description, for the box "[cmdStart:" number "]" text.
struct BackupFailure {
    int number = 0;
    QString description;
    bool archiving = false;  // the archive could not be made (the meet file is untouched)
    qint64 needed = 0;       // then the bytes that were to be packed
};

// Compacts the meet file in place, taking it alone (another terminal that has it open
// refuses it: 3045 or 3356). With `archive` set, the compacted file is also packed as
// BupRiri.MDB into that archive before it takes the meet file's place, so that the
// archive holds exactly the file then installed. Nothing on failure, the meet file
// untouched.
std::optional<BackupFailure> compactMeetFile(const QString& meetPath, const QString& archive = QString(),
                                             lha::Method method = lha::Method::Compressed);

// What a run of the backup needs to know.
struct BackupRequest {
    QString databaseFolder;
    int meetNumber = 0;
    QString meetName;      // as listed
    QString targetFolder;
    bool olderLayout = false;  // export to the Ver4.6 layout and save that
    bool removable = false;    // the target lies on a removable drive: volumes per diskette
    QDateTime when;            // the time written into the information file
    lha::Method method = lha::Method::Compressed;
    // A target that is no removable drive as it stood when the operator was asked to
    // agree to the backup (foundBackupTarget; the set there then is the one replaced);
    // when not given, as the set's writing starts. A diskette counts as found when it is
    // emptied.
    std::optional<FixedNameTarget> found;
};

// The backup's target folder as it stands now counts as found (see FixedNameTarget): a
// set another terminal writes there later is asked about, titled `title`, the question
// naming the set by its meet, date and time.
FixedNameTarget foundBackupTarget(const QString& folder, const QString& title);

// The question before a backup: "NN  name を" CR "folder にバックアップします。", then, where
// the folder holds a set, the set it replaces ("置き換えるバックアップ：大会名 [..]  日付 [..]
// 時刻 [..]"), then "folder のフォルダ内のファイルはすべて削除されます。" and "よろしいですか？".
QString backupConfirmation(int meetNumber, const QString& meetName, const QString& folder);

// The status texts of a run.
inline const QString kBackupCompressing = QStringLiteral("バックアップデータの圧縮をしています。");
inline const QString kBackupSaving = QStringLiteral("バックアップデータの待避をしています。");
inline const QString kBackupDone = QStringLiteral("バックアップは正常に終了しました。");
inline const QString kBackupInterrupted = QStringLiteral("バックアップを中断しました。");
inline const QString kBackupIoError = QStringLiteral("バックアップ中にファイルのＩ／Ｏエラーが発生しました。");
inline const QString kBackupVolumeIoError = QStringLiteral("バックアップデータ退避中にＩ／Ｏエラーが発生しました。");

// The archive's method for a target: compressed where room is scarce (a removable drive:
// fewer diskettes), stored on any other (the backup takes about as long as a copy).
lha::Method backupMethodFor(bool removable);

// Results of a backup run.
enum BackupResult : int {
    kBackupComplete = 0,      // a complete set was written
    kBackupCancelled = 1,     // the archive could not be made (its box said why), a diskette prompt was cancelled,
                              // or the operator would not replace a set another terminal wrote
    kBackupFailed = -1,       // the information file or a volume was not written
    kBackupRefused = -2,      // the target refused, or the compaction or the export failed (its box shown): target untouched
};

// The whole backup after the window's questions: a target that may take no set refused
// (backupTargetRefused), the open meet closed, TEMP.MDB and the meet compacted (the meet
// taken alone), the export when asked, the archive and the set. The archive and the
// export are made in a work folder of this backup's own in the temporary folder
// (JobWorkFolder), which goes when the backup ends. Status texts go to `status`; the
// export reports through `exportReport`.
int funBackUp(const BackupRequest& request, const std::function<void(const QString&)>& status,
              const LayoutCopy::Report& exportReport = {});

// Writes the archive's volumes over the target, on a removable target each volume as
// large as its diskette's free room, each diskette marked first with the set's identity
// and its volume's number. Each volume is written under its pending name, and BupRiri.INI
// (with `info`, written pending before the first volume so that its room is counted);
// then the folder's files of the set take their names, BupRiri.INI first
// (BackupSetCommit.h). The set keeps its own names, which the restore reads, and is one
// thing: a set another terminal's backup put there after the target was found is
// replaced, whole, only after one question naming it (its meet, date, time and files);
// on No nothing is written (kBackupCancelled), and that set stays whole. kBackupComplete
// only when this set stands whole.
int writeBackupVolumes(const BackupRequest& request, const QString& archive, const BackupSetInfo& info,
                       const std::function<void(const QString&)>& status);
