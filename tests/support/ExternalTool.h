#pragma once
// Runs a command-line tool (pdftotext, pdffonts ...) and gives what it printed.
#include <QString>
#include <QStringList>

// The tool's standard output; empty when it could not run or printed nothing.
QString runTool(const QString& tool, const QStringList& args);

// Runs the tool and gives its exit code (-1 when it could not run or did not end
// within a minute); `output` receives what it printed on both channels.
int runToolStatus(const QString& tool, const QStringList& args, QString* output = nullptr);
