// Where printed PDFs and report files go, and what the PDFs are called.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/IniFile.h"
#include "report/ReportOutput.h"
#include "report/ReportRegistry.h"
#include "shell/ProgramScreens.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/TempProgramFolder.h"

namespace {

QString defaultFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

TEST(ReportOutput, TheOutputFolderIsTheOneChosenLastWhileItExists) {
    TempProgramFolder folder;
    EXPECT_EQ(outputFolder(), defaultFolder());

    QTemporaryDir chosen;
    rememberOutputFolder(chosen.path() + QStringLiteral("/./"));
    EXPECT_EQ(outputFolder(), chosen.path());
    QString stored;
    ASSERT_TRUE(funINIRead(QStringLiteral("Path"), QStringLiteral("Output"), stored));
    EXPECT_EQ(stored, chosen.path());

    // A name without a folder lies in the output folder; a path stays as it is.
    EXPECT_EQ(outputFilePath(QStringLiteral(" 総合.csv ")), QDir(chosen.path()).filePath(QStringLiteral("総合.csv")));
    EXPECT_EQ(outputFilePath(QStringLiteral("/media/usb/総合.csv")), QStringLiteral("/media/usb/総合.csv"));
    EXPECT_EQ(outputFilePath(QString()), QString());

    // A medium taken out: the default again, not a folder that is gone.
    const QString gone = chosen.path();
    chosen.remove();
    EXPECT_EQ(outputFolder(), defaultFolder());
    EXPECT_NE(outputFolder(), gone);
}

TEST(ReportOutput, APdfIsNamedByTheTitleAndTheMeetsFirstDay) {
    MeetFixture meet;
    meet.setting(QStringLiteral("始期間"), QStringLiteral("2026/08/01"));
    EXPECT_EQ(reportPdfName(QStringLiteral("スタートリスト")), QStringLiteral("スタートリスト_20260801.pdf"));
    EXPECT_EQ(reportPdfName(QStringLiteral("A/B:C*?\"<>|\\")), QStringLiteral("A_B_C________20260801.pdf"));
    EXPECT_EQ(reportPdfName(QString()), QStringLiteral("report_20260801.pdf"));
    meet.setting(QStringLiteral("始期間"), QString());
    EXPECT_EQ(reportPdfName(QStringLiteral("大会設定")), QStringLiteral("大会設定.pdf"));
}

TEST(ReportOutput, WithoutAMeetThePdfIsNamedByTheTitleAlone) {
    TempProgramFolder folder;
    EXPECT_EQ(reportPdfName(QStringLiteral("種目別競技結果")), QStringLiteral("種目別競技結果.pdf"));
}

TEST(ReportOutput, EveryReportOfTheProgramHasATitleForItsFiles) {
    ScopedProgramState state;
    registerProgramScreens();
    const QStringList ids = registeredReportIds();
    ASSERT_FALSE(ids.isEmpty());
    for (const QString& id : ids) {
        EXPECT_FALSE(findReport(id)->title.trimmed().isEmpty()) << id.toStdString() << " has no title";
        EXPECT_NE(reportTitle(id), id);
    }
    EXPECT_EQ(reportTitle(QStringLiteral("Rpt030200")), QStringLiteral("スタートリスト"));
    EXPECT_EQ(reportTitle(QStringLiteral("Rpt999999")), QStringLiteral("Rpt999999"));
}

}  // namespace
