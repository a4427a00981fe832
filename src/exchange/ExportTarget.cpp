#include "exchange/ExportTarget.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "common/Drives.h"
#include "common/MsgBox.h"
#include "exchange/TargetFolder.h"
#include "platform/profile/ProfileFile.h"

bool exportFolderRefused(const QString& folder) {
    QString text;
    switch (protectedFolderOf(folder)) {
    case ProtectedFolder::None: return false;
    case ProtectedFolder::Program:
        text = QStringLiteral("バックアップ先を確認してください。ミオラ内にはバックアップできません。");
        break;
    case ProtectedFolder::Database:
        text = QStringLiteral("バックアップ先を確認してください。大会データのフォルダにはバックアップできません。");
        break;
    }
    QApplication::beep();
    MsgBox(text, vbCritical);
    return true;
}

bool isRemovableFolder(const QString& folder) { return funDriveType(folder) == QStringLiteral("DRIVE_REMOVABLE"); }

qint64 exportBytes(const std::vector<ExportFile>& files) {
    qint64 total = 0;
    for (const ExportFile& f : files) total += f.bytes.size();
    return total;
}

bool waitForRoom(const QString& folder, qint64 needed) {
    while (funDiskFree(folder) < needed) {
        if (MsgBox(QStringLiteral("ディスクの空き容量が不足しています\r\nフロッピーを交換してください"),
                   vbOKCancel + vbInformation) != vbOK) {
            MsgBox(QStringLiteral("処理を中断しました"), vbCritical);
            return false;
        }
    }
    return true;
}

namespace {

FileWriteError fileError(const QString& folder, const QSaveFile& file) {
    const QFileInfo dir(folder);
    if (!dir.isDir()) return {76, QStringLiteral("パスが見つかりません。")};
    if (file.error() == QFileDevice::ResourceError) return {61, QStringLiteral("ディスクの空き容量が不足しています。")};
    if (!dir.isWritable() || file.error() == QFileDevice::PermissionsError) return {70, QStringLiteral("書き込みできません。")};
    return {75, QStringLiteral("パス名が無効です。")};
}

}  // namespace

std::optional<FileWriteError> writeWholeFiles(const QString& folder, const std::vector<ExportFile>& files) {
    std::vector<std::unique_ptr<QSaveFile>> saves;
    for (const ExportFile& f : files) {
        auto save = std::make_unique<QSaveFile>(profile::resolveFileName(QDir(folder).filePath(f.name)));
        if (!save->open(QIODevice::WriteOnly) || save->write(f.bytes) != f.bytes.size() || !save->flush())
            return fileError(folder, *save);
        saves.push_back(std::move(save));
    }
    for (auto& save : saves)
        if (!save->commit()) return fileError(folder, *save);
    return std::nullopt;
}
