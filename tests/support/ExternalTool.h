#pragma once
// Runs a command-line tool (pdftotext, pdffonts ...) and gives what it printed.
#include <QString>
#include <QStringList>

// The tool's standard output; empty when it could not run or printed nothing.
QString runTool(const QString& tool, const QStringList& args);
