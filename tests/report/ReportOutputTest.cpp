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
    // A first day stored in another form is the same day.
    for (const char* stored : {"2026/8/1", "20260801", "2026-8-1"}) {
        meet.setting(QStringLiteral("始期間"), QString::fromLatin1(stored));
        EXPECT_EQ(reportPdfName(QStringLiteral("スタートリスト")), QStringLiteral("スタートリスト_20260801.pdf")) << stored;
    }
    meet.setting(QStringLiteral("始期間"), QString());
    EXPECT_EQ(reportPdfName(QStringLiteral("大会設定")), QStringLiteral("大会設定.pdf"));
}

// A sheet of one event, or of events of one round, is offered a name of its own, so that
// the prelim and the final start lists of a day are not offered the same name.
TEST(ReportOutput, APdfOfEventsIsNamedByTheEventOrTheRoundAndTheirDay) {
    MeetFixture meet;
    meet.setting(QStringLiteral("始期間"), QStringLiteral("2026/08/01"));
    const auto onDay = [](const char* day) { return QVariantMap{{QStringLiteral("日付"), QString::fromLatin1(day)}}; };
    meet.addEvent({.uid = 1, .eventNumber = 3, .round = QStringLiteral("予選"), .extra = onDay("2026/08/02")});
    meet.addEvent({.uid = 2, .eventNumber = 4, .round = QStringLiteral("予選"), .extra = onDay("2026/08/02")});
    meet.addEvent({.uid = 3, .eventNumber = 23, .round = QStringLiteral("決勝"), .extra = onDay("2026/08/02")});
    meet.addEvent({.uid = 4, .eventNumber = 30, .round = QStringLiteral("決勝"), .extra = onDay("2026/08/03")});
    meet.addEvent({.uid = 5, .eventNumber = 31, .round = QStringLiteral("Ａ/Ｂ決勝"), .extra = onDay("2026/08/03")});
    struct Case {
        std::vector<qint32> events;
        QString name;
    };
    const std::vector<Case> cases{
        {{1}, QStringLiteral("スタートリスト_競技№3_予選_20260802.pdf")},
        {{3}, QStringLiteral("スタートリスト_競技№23_決勝_20260802.pdf")},
        {{1, 2}, QStringLiteral("スタートリスト_予選_20260802.pdf")},
        {{3, 4}, QStringLiteral("スタートリスト_決勝_20260801.pdf")},  // days of their own: the meet's first
        {{1, 3}, QStringLiteral("スタートリスト_20260802.pdf")},
        {{5}, QStringLiteral("スタートリスト_競技№31_Ａ_Ｂ決勝_20260803.pdf")},
        {{}, QStringLiteral("スタートリスト_20260801.pdf")},
        {{99}, QStringLiteral("スタートリスト_20260801.pdf")},  // no such event
    };
    for (const Case& c : cases) EXPECT_EQ(reportPdfName(QStringLiteral("スタートリスト"), c.events), c.name);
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
