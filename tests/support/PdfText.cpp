/*
 * Runs the external pdftotext on a PDF and returns what it prints.
 */
#include "support/PdfText.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

QString pdfText(const QString& pdfPath) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    EXPECT_FALSE(tool.isEmpty()) << "pdftotext (poppler-utils) is not installed";
    // EXPECT_FALSE records the failure but does not leave the function.
    if (tool.isEmpty()) return {};
    QProcess run;
    // The last "-" sends the text to standard output.
    run.start(tool, {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    EXPECT_TRUE(run.waitForFinished(30000));
    return QString::fromUtf8(run.readAllStandardOutput());
}
