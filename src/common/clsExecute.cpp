/*
 * Splits a command line into file and parameters by testing which leading part exists as a file,
 * then starts it as a program or hands it to the desktop as a document. Every candidate goes
 * through the same folder search.
 */
#include "common/clsExecute.h"

#include <QDir>
#include <QFileInfo>

#include "common/ProgramFolder.h"
#include "platform/desktop/DocumentOpener.h"
#include "platform/process/ProcessLauncher.h"

QString clsExecute::funSearchFile(const QString& name) {
    if (name.isEmpty()) return QString();
    if (QDir::isAbsolutePath(name)) return QFileInfo(name).isFile() ? name : QString();
    // The order decides between files of the same name: the program folder wins over the current
    // folder, and both win over PATH.
    QStringList folders{gsAppPath, QDir::currentPath()};
    folders += qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        if (folder.isEmpty()) continue;
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    return QString();
}

bool clsExecute::shellExecute(const QString& file, const QString& parameters, bool wait) {
    const QString path = funSearchFile(file);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).isExecutable())
        return process::startProgram(path, process::splitCommandLine(parameters), wait) != 0;
    // A document: the desktop gives no process to wait for, so the wait ends at once.
    return documentOpener().open(path);
}

bool clsExecute::ShellX(const QString& strCommandLine, qint32 WindowStyle, qint32 lngOwnerhWnd,
                        bool blnWait) {
    Q_UNUSED(WindowStyle);
    Q_UNUSED(lngOwnerhWnd);
    QString file = strCommandLine;
    QString parameters;
    // "/opt/my app/run -x" is tried as "/opt/my", then as "/opt/my app/run", which leaves "-x" as
    // the parameters. A blank at index 0 ends the loop at once, and the whole text stays the file.
    for (qsizetype blank = strCommandLine.indexOf(u' '); blank >= 1;
         blank = strCommandLine.indexOf(u' ', blank + 1)) {
        if (!funSearchFile(strCommandLine.left(blank)).isEmpty()) {
            file = strCommandLine.left(blank);
            parameters = strCommandLine.mid(blank + 1);
            break;
        }
    }
    if (shellExecute(file, parameters, blnWait)) return true;
    return process::startCommandLine(strCommandLine, blnWait) != 0;
}
