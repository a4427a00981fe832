/*
 * Works out the program folder afresh per call; initProgramFolder stores the result, which later
 * environment changes do not alter.
 */
#include "platform/desktop/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

QString gsAppPath;

QString programFolder() {
    const QString home = qEnvironmentVariable("MIORA_HOME");
    if (!home.isEmpty()) return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString initProgramFolder() {
    gsAppPath = programFolder();
    return gsAppPath;
}
