/*
 * Decides whether a drive can take an output diskette and clears this job's old files from it.
 * subOutputDriveCheck asks in a fixed order: medium (with a write test for a numbered disk), kind
 * of drive, size, format, emptiness. The first refusal ends the check with cancel still set. The
 * volume is queried anew at each step, because the user may change the diskette while a message is
 * open. The agreed format is kept in iFormatConfirmed, so that the question is not repeated while
 * it stays 1.
 */
#include "exchange/jpnsys/OutputDriveCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Drives.h"
#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "common/ShiftJisText.h"
#include "exchange/ExportTarget.h"
#include "platform/volume/Volume.h"
#include "setup/BusyPointer.h"

namespace {

const QString kTestFile = QStringLiteral("TEMPJPN.DAT");
const QString kOwnDrive = QStringLiteral("出力先は必ず実行する端末自身のＦＤＤを選択してください。");

QString errorText(int number, const QString& description) {
    return description + u'(' + QString::number(number) + u')';
}

// The entries of a folder: files, hidden ones too, and folders.
QFileInfoList entriesOf(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

qint64 TotalSize(const QString& path) {
    if (path.isEmpty()) return 0;
    const VolumeInfo v = volumeQuery().volumeOf(path);
    // An empty drive gives 0, which matches neither diskette size in subOutputDriveCheck.
    return v.noMedium ? 0 : v.totalBytes;
}

bool isDisketteDrive(const QString& folder) {
    if (folder.isEmpty()) return false;
    const VolumeInfo v = volumeQuery().volumeOf(folder);
    // Without a medium the size cannot be judged, so an empty removable drive counts as a diskette
    // drive. With one, anything larger than kLargestDisketteBytes does not.
    return v.kind == VolumeKind::Removable && (v.noMedium || v.totalBytes <= kLargestDisketteBytes);
}

QString driveRoot(const QString& path) {
    const QString root = volumeQuery().volumeOf(path).root;
    return root.isEmpty() ? path : QDir::cleanPath(root);
}

bool isProgramDrive(const QString& folder) {
    const QString root = volumeQuery().volumeOf(folder).root;
    // A folder whose root is unknown is not the program drive; without the first test two empty
    // roots would compare equal.
    return !root.isEmpty() && QDir::cleanPath(root) == QDir::cleanPath(volumeQuery().volumeOf(gsAppPath).root);
}

// emptied erases whatever is accepted here, so a name added to these lists becomes one that may be
// deleted.
bool isOwnOutputFile(const QString& fileName) {
    for (const char* own : {"Games.Dat", "RESULTS.DAT", "TEMPJPN.DAT"})
        if (fileName.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return true;
    // The dot at the end matters: "RESULTS.DAT.001" is accepted, while "RESULTS.DATA" stays a
    // foreign file.
    for (const char* own : {"Games.Dat.", "RESULTS.DAT."})
        if (fileName.startsWith(QLatin1String(own), Qt::CaseInsensitive)) return true;
    return false;
}

void OutputDriveCheck::subOutputDriveCheck(const QString& folder, const QString& title, int diskNo, bool& cancel) {
    // Set at the start so that every early return means a refusal; only the last line clears it.
    cancel = true;
    // A positive disk number announces the diskette and tests it by writing. Otherwise it is
    // enough that a medium is in the drive.
    if (diskNo > 0) {
        m_view.subStatusPrint1(QString());
        m_view.subStatusPrint2(QString());
        const QString prompt = QStringLiteral("［") + title + funToWide(QString::number(diskNo)) +
                               QStringLiteral("］フロッピーを作成します。");
        if (MsgBox(prompt, vbOKCancel + vbInformation) != vbOK) return;
        if (!writeTest(folder)) return;
    } else if (!mediumIn(folder)) {
        return;
    }
    if (!driveKindAccepted(folder)) return;
    const qint64 size = TotalSize(folder);
    // The total must equal one of the two formats to the byte.
    if (size != kDiskette12Bytes && size != kDiskette144Bytes) {
        MsgBox(QStringLiteral("出力先のＦＤは１．２または１．４４メガ・フォーマットではありません。"), vbCritical,
               kJpnsysOutputCaption);
        return;
    }
    if (iFormatConfirmed != 1) {
        const QString format = size == kDiskette144Bytes ? QStringLiteral("出力先のＦＤは１．４メガ・フォーマットです。")
                                                         : QStringLiteral("出力先のＦＤは１．２メガ・フォーマットです。");
        if (MsgBox(format + QStringLiteral("\r処理を続けますか？"), vbYesNo + vbQuestion, kJpnsysOutputCaption) != vbYes)
            return;
        iFormatConfirmed = 1;
    }
    // Free space equal to the total means that nothing is stored, so emptied runs only when
    // something takes up room.
    if (funDriveFree(folder) != size && !emptied(folder, size)) return;
    cancel = false;
}

bool OutputDriveCheck::mediumIn(const QString& folder) {
    // The drive is asked again after each OK, so the loop ends with a medium inserted or with
    // Cancel.
    while (volumeQuery().volumeOf(folder).noMedium)
        if (MsgBox(QStringLiteral("ディスクを挿入してください。"), vbOKCancel + vbExclamation) != vbOK) return false;
    return true;
}

bool OutputDriveCheck::writeTest(const QString& folder) {
    for (;;) {
        if (!mediumIn(folder)) return false;
        FileWriteError error;
        // A read-only volume is given number 70 without trying to open a file, which leads it to
        // the retry question below.
        if (volumeQuery().volumeOf(folder).readOnly) {
            error.number = 70;
        } else {
            QFile test(QDir(folder).filePath(kTestFile));
            if (test.open(QIODevice::WriteOnly)) {
                test.close();
                // The test file has to go at once: left behind, it would take up space and the
                // diskette would no longer count as empty.
                test.remove();
                return true;
            }
            error = fileWriteError(folder, test);
        }
        // Trying again starts at mediumIn, since the diskette may have been taken out to set its
        // tab. Any other error ends the test without a retry.
        if (error.number == 70) {
            // A write-protected diskette: set its tab and try again, or give up.
            if (MsgBox(QStringLiteral("ディスクを書き込み可にして挿入してください。"), vbOKCancel + vbExclamation) == vbOK)
                continue;
            return false;
        }
        MsgBox(errorText(error.number, error.description), vbExclamation);
        return false;
    }
}

bool OutputDriveCheck::driveKindAccepted(const QString& folder) {
    const QString kind = funDriveType(folder);
    // Only a removable drive passes; the branches below just choose the message for the refusal.
    if (kind == QStringLiteral("DRIVE_REMOVABLE")) return true;
    QString text;
    if (kind == QStringLiteral("DRIVE_UNKNOWN")) text = QStringLiteral("指定のドライブは未知のタイプです。");
    else if (kind == QStringLiteral("DRIVE_NOT_EXIST")) text = QStringLiteral("指定のドライブは存在しません。");
    else if (kind == QStringLiteral("DRIVE_FIXED")) text = QStringLiteral("指定のドライブはハードディスクです。\r") + kOwnDrive;
    else if (kind == QStringLiteral("DRIVE_REMOTE"))
        text = QStringLiteral("指定のドライブはネットワーク上のドライブです。\r") + kOwnDrive;
    else if (kind == QStringLiteral("DRIVE_CDROM")) text = QStringLiteral("指定のドライブはＣＤ－ＲＯＭドライブです。\r") + kOwnDrive;
    else if (kind == QStringLiteral("DRIVE_RAMDISK")) text = QStringLiteral("指定のドライブはＲＡＭドライブです。\r") + kOwnDrive;
    else text = QStringLiteral("ドライブ認識エラーです。");
    MsgBox(text, vbInformation);
    return false;
}

bool OutputDriveCheck::emptied(const QString& folder, qint64 size) {
    QFileInfoList own;
    // The whole folder is looked through before anything is deleted, so one foreign entry leaves
    // all files in place.
    for (const QFileInfo& entry : entriesOf(folder)) {
        // A folder is refused even when it bears one of the job's own names.
        if (entry.isFile() && isOwnOutputFile(entry.fileName())) {
            own << entry;
            continue;
        }
        // Not this job's file: it is never erased, so the diskette cannot be used.
        MsgBox(QStringLiteral("出力先のＦＤには出力データ以外のファイルがあります。\r空のＦＤを挿入してください。"),
               vbExclamation, kJpnsysOutputCaption);
        return false;
    }
    if (!own.isEmpty()) {
        if (MsgBox(QStringLiteral("フォルダ内のデータは全て消去されます。\r処理を続けますか？"),
                   vbYesNo + vbQuestion + vbDefaultButton2, kJpnsysOutputCaption) != vbYes)
            return false;
        iFormatConfirmed = 1;
        BusyPointer busy;
        m_view.subStatusPrint1(QStringLiteral("既存ファイル削除中...        "));
        // Lets the status line be painted before the deletions keep the program busy.
        m_view.pump();
        for (const QFileInfo& f : own) {
            QFile file(f.absoluteFilePath());
            // The first failure stops the deletion. Files before it are already gone, so the list
            // on the screen is refreshed before the message.
            if (!file.remove()) {
                m_view.subStatusPrint1(QString());
                m_view.refreshFiles();
                const FileWriteError error = fileWriteError(folder, file);
                MsgBox(errorText(error.number, error.description), vbExclamation);
                return false;
            }
        }
        m_view.refreshFiles();
        m_view.subStatusPrint1(QString());
    }
    // Measured again after the deletion, and also reached when the folder listed nothing although
    // space was taken. Only a completely free diskette passes.
    if (funDriveFree(folder) != size) {
        MsgBox(QStringLiteral("空き容量が足りません。確認して下さい。"), vbQuestion, kJpnsysOutputCaption);
        return false;
    }
    return true;
}
