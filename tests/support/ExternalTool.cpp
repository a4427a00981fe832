/*
 * Runs a tool to its end, or to a time limit, while the caller waits; arguments go as a list, so
 * no shell interprets them.
 */
#include "support/ExternalTool.h"

#include <QProcess>

QString runTool(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int runToolStatus(const QString& tool, const QStringList& args, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, args);
    const bool ended = p.waitForFinished(60000);
    if (output) *output = QString::fromUtf8(p.readAll());
    // A crashed tool also gives -1, as its exit code means nothing.
    if (!ended || p.exitStatus() != QProcess::NormalExit) return -1;
    return p.exitCode();
}
