/*
 * Defines the shell's shared values, which start empty, null or false until other code sets them,
 * and builds the titles from them.
 */
#include "shell/AppGlobals.h"

const QString gsAppTitle = QStringLiteral("競泳ミオラ");
const QString gsProgramTitle = QStringLiteral("zu");
const float gfVersion = 5.1f;

QString gsWinTitle;
frmMain* glMainForm = nullptr;
MainStatusBar* goStatusBar = nullptr;
bool gbDenkoUse = false;

QString gsTaikaiNo;
QString gsMdbPath;
QString gsDbPath;

QString funWindowTitle() {
    return gsAppTitle + QStringLiteral("(Ver") + QString::number(gfVersion, 'f', 1) +
           QStringLiteral(")");
}

QString meetWindowTitle(const QString& meetName) {
    // gsTaikaiNo is read at the call, so set it first; empty, the caption ends in "ファイルNo".
    return funWindowTitle() + QStringLiteral("[") + meetName + QStringLiteral("]") + QStringLiteral(" ファイルNo") +
           gsTaikaiNo;
}

QString programFileVersion() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}
