#include "report/CompetitionFileOutput.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "platform/text/Cp932.h"

CompetitionFileWriters& competitionFileWriters() {
    static CompetitionFileWriters writers;
    return writers;
}

QString writerFolder(const QString& folder) {
    QString path = QDir::cleanPath(folder);
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

bool isProgramFolder(const QString& folder) {
    const QString chosen = QFileInfo(folder).canonicalFilePath();
    const QString program = QFileInfo(gsAppPath.isEmpty() ? programFolder() : gsAppPath).canonicalFilePath();
    return !chosen.isEmpty() && chosen == program;
}

void refuseProgramFolder() {
    QApplication::beep();
    MsgBox(QStringLiteral("バックアップ先を確認してください。ミオラ内にはバックアップできません。"), vbCritical);
}

bool writeTextFileReplacing(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const QString& line : lines) {
        if (file.write(cp932::encode(line + QStringLiteral("\r\n"))) < 0) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}
