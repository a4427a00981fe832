/*
 * Moves a backup between one archive and its volumes: funWriteVolume copies a slice of the archive
 * into a volume file, and funAppendFile adds a volume to the end of a file. Both copy through
 * copyBlocks and funCopyBlock, which let window events run between blocks. The rest deals with
 * media: prompting for a diskette, refusing an unsuitable one and emptying a folder. funAppendFile
 * shows no box itself; it returns the failure's text, empty when done.
 */
#include "maintenance/BackupVolumes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "exchange/ExportTarget.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupTarget.h"
#include "platform/file/WholeFile.h"
#include "platform/file/WritingMark.h"
#include "platform/profile/ProfileFile.h"
#include "platform/volume/Volume.h"

namespace {

constexpr qint64 kBlockBytes = 1 << 20;
const QString kPattern = QStringLiteral("*.*");
const QString kNotReadyText = QStringLiteral("ディスクが準備されていません。");
const QString kNotFoundText = QStringLiteral("ファイルが見つかりません。");
const QString kReadErrorText = QStringLiteral("デバイス I/O エラーです。");

// A number as the old runtime's signed decimal form writes it: a blank before the digits.
QString signedText(int n) { return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n); }

bool mediumIn(const QString& folder) {
    const VolumeInfo v = volumeQuery().volumeOf(folder);
    return v.kind != VolumeKind::NotExist && !v.noMedium;
}

// Copies `count` bytes in blocks; the description of the failure, "" when done.
QString copyBlocks(QIODevice& in, QIODevice& out, qint64 count, const QString& outFolder) {
    // The last block is whatever is left: 2,500,000 bytes go as 1,048,576, 1,048,576 and 402,848.
    // A count of 0 copies nothing and succeeds.
    for (qint64 left = count; left > 0;) {
        const qint64 n = std::min(left, kBlockBytes);
        const int r = funCopyBlock(in, out, n);
        if (r == -1) return kReadErrorText;
        if (r == -2) {
            if (auto* file = qobject_cast<QFileDevice*>(&out)) return fileWriteError(outFolder, *file).description;
            return kReadErrorText;
        }
        left -= n;
    }
    return QString();
}

}  // namespace

// User input stays queued, so the window can repaint during a long copy but no click or key starts
// another action in the middle of it.
void letWindowEventsRun() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

int funDiskChange(int volumeNumber, const QString& path, int askFirst) {
    const bool pattern = path.size() >= 3 && path.endsWith(kPattern);
    const QString folder = pattern ? path.chopped(kPattern.size()) : QFileInfo(path).absolutePath();
    const QString prompt = funMsgMake(QStringLiteral("No.%のディスケットを挿入してください。"), signedText(volumeNumber));
    // With askFirst 0 the first round looks at the drive before any prompt; every further round
    // prompts, so Cancel is the operator's way out of the loop.
    for (bool ask = askFirst != 0;; ask = true) {
        if (ask && MsgBox(prompt, vbOKCancel + vbInformation, QStringLiteral("ディスク交換")) == vbCancel) return 1;
        if (!mediumIn(folder)) {
            QApplication::beep();
            MsgBox(kNotReadyText, vbOKOnly);
            continue;
        }
        if (pattern || QFileInfo(profile::resolveFileName(path)).isFile()) return 0;
        QApplication::beep();
    }
}

bool mediumRefused(const QString& folder, const QString& setId, int volume) {
    if (meetFolderRefused(folder)) return true;
    const BackupMark mark = backupMarkIn(folder);
    // An unmarked diskette has an empty identity, which would equal an empty setId; the isEmpty
    // test keeps such a diskette from being refused.
    if (setId.isEmpty() || mark.setId.compare(setId, Qt::CaseInsensitive) != 0) return false;
    QApplication::beep();
    MsgBox(funMsgMake(QStringLiteral("このディスケットには作成中のバックアップのNo.%が入っています。$No.%には新しいディスケットを挿入してください。"),
                      signedText(mark.volume), signedText(volume)),
           vbExclamation);
    return true;
}

// Hidden files and subfolders are not listed, so funFolderClear leaves them in place.
QStringList filesToClear(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot); }

int funFolderClear(const QString& folder) {
    const QString f = folder.endsWith(u'/') && folder.size() > 1 ? folder.chopped(1) : folder;
    const auto refuse = [](int number, const QString& description) {
        MsgBox(number == kPathFileAccessError ? QStringLiteral("ディスクへの書き込みができません。")
                                              : funMsgMake(QStringLiteral("%(Err=%)"), description, signedText(number)),
               vbExclamation);
        return number;
    };
    if (volumeQuery().volumeOf(f).readOnly) return refuse(kPathFileAccessError, QString());
    if (!QFileInfo(f).isDir() && !QDir().mkpath(f)) return refuse(kPathNotFound, QStringLiteral("パスが見つかりません。"));
    for (const QString& name : filesToClear(f)) {
        QFile file(QDir(f).filePath(name));
        if (!file.remove()) return refuse(kPathFileAccessError, QString());
    }
    return 0;
}

// The offset counts from 1, hence the seek to offset - 1: with volumes of 1000 bytes, the second
// has offset 1001 and starts at byte position 1000. Returns 0 when written, 1 when the operator
// gives up before the file is open, -1 on a later failure.
int funWriteVolume(const QString& source, qint64 offset, qint64 count, const QString& volumeFile, WritingMark& mark) {
    const QString folder = QFileInfo(volumeFile).absolutePath();
    WholeFile out(ChosenFileName(volumeFile), &mark);
    for (;;) {
        FileWriteError error;
        if (volumeQuery().volumeOf(folder).readOnly) error = {70, QStringLiteral("書き込みできません。")};
        else if (out.open()) break;
        else error = fileWriteError(folder, out.file());
        QApplication::beep();
        if (MsgBox(funMsgMake(QStringLiteral("%(Err=%)$続行しますか？"), error.description, signedText(error.number)),
                   vbOKCancel + vbExclamation) != vbOK)
            return 1;
    }
    QFile in(source);
    QString failure;
    if (!in.open(QIODevice::ReadOnly)) failure = kNotFoundText;
    else if (!in.seek(offset - 1)) failure = kReadErrorText;
    else failure = copyBlocks(in, out.device(), count, folder);
    // The commit comes only after the whole slice was copied; a failure, the commit's own
    // included, leads to the cancel below instead of a finished volume.
    if (failure.isEmpty() && !out.commit()) failure = fileWriteError(folder, out.file()).description;
    if (failure.isEmpty()) return 0;
    out.cancel();
    MsgBox(funMsgMake(QStringLiteral("バックアップファイル生成中にファイルＩ／Ｏエラーが発生しました。$%"), failure));
    return -1;
}

// Appends in call order, so volumes must be passed in number order to rebuild the archive. A
// failure midway can leave part of the volume in the target.
QString funAppendFile(const QString& target, const QString& added) {
    QFile out(target);
    QFile in(profile::resolveFileName(added));
    QString failure;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) failure = fileWriteError(QFileInfo(target).absolutePath(), out).description;
    else if (!in.open(QIODevice::ReadOnly)) failure = kNotFoundText;
    else failure = copyBlocks(in, out, in.size(), QFileInfo(target).absolutePath());
    if (failure.isEmpty() && !out.flush()) failure = fileWriteError(QFileInfo(target).absolutePath(), out).description;
    return failure;
}

int funCopyBlock(QIODevice& input, QIODevice& output, qint64 count) {
    QByteArray buffer(count, Qt::Uninitialized);
    // A short read counts as a failure, so count must not exceed what the input still holds.
    if (input.read(buffer.data(), count) != count) return -1;
    letWindowEventsRun();
    if (output.write(buffer.constData(), count) != count) return -2;
    letWindowEventsRun();
    return 0;
}
