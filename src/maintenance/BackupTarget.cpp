/*
 * Decides whether a folder may take a backup set, joining the rule for every export with a search
 * for meet files.
 */
#include "maintenance/BackupTarget.h"

#include <QApplication>
#include <QDir>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "exchange/ExportTarget.h"

QString meetFileIn(const QString& folder) {
    // Name filters match without regard to letter case.
    const QStringList files = QDir(folder).entryList({QStringLiteral("Riri*.mdb")}, QDir::Files | QDir::Hidden, QDir::Name);
    return files.isEmpty() ? QString() : files.front();
}

bool meetFolderRefused(const QString& folder) {
    const QString meet = meetFileIn(folder);
    if (meet.isEmpty()) return false;
    QApplication::beep();
    MsgBox(funMsgMake(QStringLiteral("バックアップ先を確認してください。大会データ（%）のあるフォルダにはバックアップできません。"), meet),
           vbCritical);
    return true;
}

// The order matters: once the export rule refuses, the folder is not searched and no second box
// follows.
bool backupTargetRefused(const QString& folder) { return exportFolderRefused(folder) || meetFolderRefused(folder); }
