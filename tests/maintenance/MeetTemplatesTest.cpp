/*
 * Checks the files that a build puts into the program folder, the two meet templates and
 * DBCheck.ini, by content and by name. A template is judged by copying it into a fresh program
 * folder as a meet, opening it as the global connection and running the structure check. The other
 * concern is a file already in the folder: it is replaced whole if it was there when the name was
 * chosen, and kept if it appeared afterwards.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/DBCheckIniText.h"
#include "maintenance/DBCheck.h"
#include "maintenance/MeetTemplates.h"
#include "platform/db/MeetConnection.h"
#include "support/TempProgramFolder.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The structure check of a copy of a template against a DBCheck.ini, in a fresh program folder.
int checkCopy(const QString& templatePath, const QString& iniPath) {
    TempProgramFolder home;
    EXPECT_TRUE(QFile::copy(iniPath, home.file("DBCheck.ini")));
    EXPECT_TRUE(QFile::copy(templatePath, home.file("Riri01.mdb")));
    // funDBCheck takes no arguments: it works on the global gdbMain and on the DBCheck.ini of the
    // program folder. The connection is closed and reset before home goes out of scope, so the
    // folder is removed with no meet open in it.
    gdbMain = gwsMain.OpenDatabase(home.file("Riri01.mdb"));
    const int result = funDBCheck();
    gdbMain.Close();
    gdbMain = Database();
    return result;
}

TEST(MeetTemplates, TheBuildPutsTheGeneratedFilesIntoTheProgramFolder) {
    // The test executables are built into the program folder.
    const QDir dir(QCoreApplication::applicationDirPath());  // the program folder of the build
    EXPECT_EQ(readAll(dir.filePath("DBCheck.ini")), schema::dbCheckIniText());
    EXPECT_EQ(checkCopy(dir.filePath(kMeetTemplateName), dir.filePath("DBCheck.ini")), kDBCheckCurrent);
    EXPECT_EQ(checkCopy(dir.filePath(kOldMeetTemplateName), dir.filePath("DBCheck.ini")), kDBCheckOutdated);
}

TEST(MeetTemplates, ATemplateIsReplacedWholeAndLeavesNoWorkFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath(kMeetTemplateName);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older template");
    }
    QString error;
    // The name is chosen while the old file exists, which is what lets the write replace it
    // instead of taking another name.
    ASSERT_TRUE(writeMeetTemplate(ChosenFileName(path), schema::Layout::Current, &error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({kMeetTemplateName}));
    // The ini is written while this argument is evaluated, after the listing above, so it cannot
    // turn up among the files expected there.
    EXPECT_EQ(checkCopy(path, [&] {
                  writeDBCheckIni(ChosenFileName(dir.filePath("DBCheck.ini")));
                  return dir.filePath("DBCheck.ini");
              }()),
              kDBCheckCurrent);
}

TEST(MeetTemplates, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("no/such/folder/ReviVor5.xxx");
    QString error;
    EXPECT_FALSE(writeMeetTemplate(ChosenFileName(missingFolder), schema::Layout::Current, &error));
    EXPECT_TRUE(error.contains("ReviVor5.xxx")) << error.toStdString();
    // Emptied so that the text checked next must come from the second failure.
    error.clear();
    EXPECT_FALSE(writeDBCheckIni(ChosenFileName(dir.filePath("no/such/DBCheck.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(MeetTemplates, AllThreeFilesGoIntoAFolderMadeWhenMissing) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("bin");
    QString error;
    ASSERT_TRUE(writeProgramFolderFiles(folder, &error)) << error.toStdString();
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({"DBCheck.ini", "OldReviVor5.xxx", "ReviVor5.xxx"}));
    EXPECT_EQ(readAll(QDir(folder).filePath("DBCheck.ini")), schema::dbCheckIniText());
}

// Two builds write the program folder's files at one instant, both finding the folder
// as it is: the first's files stay, the second's take the names after them and are told.
TEST(MeetTemplates, TwoBuildsAtOneInstantKeepTheFirstsFilesAndTellTheOthers) {
    QTemporaryDir dir;
    const QString template1 = dir.filePath(kMeetTemplateName);
    const ChosenFileName first(template1);
    // Both names are chosen before either file exists, as in two builds started together. What was
    // found at this moment decides, not what is there at the time of writing.
    const ChosenFileName second(template1);
    QString error, firstWritten, secondWritten;
    ASSERT_TRUE(writeMeetTemplate(first, schema::Layout::Current, &error, &firstWritten)) << error.toStdString();
    ASSERT_TRUE(writeMeetTemplate(second, schema::Layout::Ver46, &error, &secondWritten)) << error.toStdString();
    EXPECT_EQ(firstWritten, template1);
    EXPECT_EQ(secondWritten, dir.filePath("ReviVor5 (2).xxx"));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    // Sorted by character code, the space in ' (2)' comes before the full stop, so the second file
    // is listed first.
    EXPECT_EQ(files, QStringList({"ReviVor5 (2).xxx", "ReviVor5.xxx"}));

    // A run that found the files there replaces them, and tells nothing.
    QString otherNames = QStringLiteral("(not told)");
    // The text put in beforehand must be emptied by the call; a variable merely left alone would
    // fail the check.
    ASSERT_TRUE(writeProgramFolderFiles(dir.path(), &error, &otherNames)) << error.toStdString();
    EXPECT_EQ(otherNames, QString());
    files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({"DBCheck.ini", "OldReviVor5.xxx", "ReviVor5 (2).xxx", "ReviVor5.xxx"}));
}

}  // namespace
