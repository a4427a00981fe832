/*
 * Holds the one shared table of competition file writers, and the helpers that normalise an output
 * folder and keep it apart from the program folder.
 */
#include "report/CompetitionFileOutput.h"

#include <QApplication>
#include <QDir>

#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "shell/MeetFiles.h"

CompetitionFileWriters& competitionFileWriters() {
    static CompetitionFileWriters writers;
    return writers;
}

QString writerFolder(const QString& folder) {
    QString path = QDir::cleanPath(folder);
    // cleanPath keeps the slash of a root, so "/" must not get a second one.
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

bool isProgramFolder(const QString& folder) {
    // A blank folder never matches; an empty gsAppPath falls back to programFolder().
    return !folder.trimmed().isEmpty() && sameFolder(folder, gsAppPath.isEmpty() ? programFolder() : gsAppPath);
}

void refuseProgramFolder() {
    QApplication::beep();
    MsgBox(QStringLiteral("バックアップ先を確認してください。ミオラ内にはバックアップできません。"), vbCritical);
}
