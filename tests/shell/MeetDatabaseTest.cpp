// The meet list's reading of meet files: each file's name and period, read for a whole
// folder side by side, in the order of the files, whatever state each file is in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "shell/MeetDatabase.h"
#include "shell/MeetFiles.h"
#include "support/SmallMeet.h"

namespace {

class MeetDatabaseTest : public ::testing::Test {
protected:
    QString file(int n) const { return dir.filePath(QStringLiteral("Riri%1.mdb").arg(n, 2, 10, QLatin1Char('0'))); }

    // A meet made from the template with its settings row named and dated.
    void meetFile(int n, const QString& name, const QString& from, const QString& to) {
        ASSERT_TRUE(QFile::copy(QDir(SmallMeet::builtProgramFolder()).filePath(QStringLiteral("ReviVor5.xxx")), file(n)));
        QFile::setPermissions(file(n), QFile::ReadOwner | QFile::WriteOwner);
        Workspace ws;
        Database db = ws.OpenDatabase(file(n));
        db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名１ = ?, 始期間 = ?, 終期間 = ?"), {name, from, to});
        db.Close();
    }
    void noSettingsFile(int n) {
        meetFile(n, QString(), QString(), QString());
        Workspace ws;
        Database db = ws.OpenDatabase(file(n));
        db.Execute(QStringLiteral("DELETE FROM 大会設定"));
        db.Close();
    }
    void garbageFile(int n) {
        QFile junk(file(n));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
    }

    QTemporaryDir dir;
};

TEST_F(MeetDatabaseTest, ASummaryIsTheSettingsRowsNameAndPeriod) {
    meetFile(1, QStringLiteral("春季大会"), QStringLiteral("2026/04/01"), QStringLiteral("2026/04/02"));
    const MeetSummary meet = readMeetSummary(file(1));
    EXPECT_EQ(meet.state, MeetSummary::Ok);
    EXPECT_EQ(meet.name, QStringLiteral("春季大会"));
    EXPECT_EQ(meet.firstDay, QStringLiteral("2026/04/01"));
    EXPECT_EQ(meet.lastDay, QStringLiteral("2026/04/02"));

    noSettingsFile(2);
    EXPECT_EQ(readMeetSummary(file(2)).state, MeetSummary::NoSettings);
    garbageFile(3);
    EXPECT_EQ(readMeetSummary(file(3)).state, MeetSummary::Unreadable);
}

// A folder of meets in every state: the summaries read side by side are those read one
// by one, each at its own file's place.
TEST_F(MeetDatabaseTest, AFolderIsReadSideBySideInTheOrderOfItsFiles) {
    QStringList paths;
    for (int n = 1; n <= 23; ++n) {
        if (n % 7 == 3)
            garbageFile(n);
        else if (n % 5 == 4)
            noSettingsFile(n);
        else
            meetFile(n, QStringLiteral("大会%1").arg(n), QStringLiteral("2026/05/%1").arg(n, 2, 10, QLatin1Char('0')),
                     QStringLiteral("2026/06/%1").arg(n, 2, 10, QLatin1Char('0')));
        paths << file(n);
    }
    // One meet held exclusively by another terminal: in use, not damaged.
    Workspace other;
    Database held = other.OpenDatabase(file(2), true);

    const QList<MeetSummary> together = readMeetSummaries(paths);
    ASSERT_EQ(together.size(), paths.size());
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        const MeetSummary alone = readMeetSummary(paths[i]);
        EXPECT_EQ(together[i].state, alone.state);
        EXPECT_EQ(together[i].name, alone.name);
        EXPECT_EQ(together[i].firstDay, alone.firstDay);
        EXPECT_EQ(together[i].lastDay, alone.lastDay);
    }
    EXPECT_EQ(together[1].state, MeetSummary::InUse);
    EXPECT_EQ(together[0].name, QStringLiteral("大会1"));
    EXPECT_EQ(together[22].lastDay, QStringLiteral("2026/06/23"));
    EXPECT_EQ(together[2].state, MeetSummary::Unreadable);
    EXPECT_EQ(together[3].state, MeetSummary::NoSettings);
    EXPECT_TRUE(readMeetSummaries({}).isEmpty());
}

// The meet list's files read ahead at the start: taken once, and only while the folder
// holds the files read; what is taken is what reading the files now gives.
TEST_F(MeetDatabaseTest, AFolderReadAheadIsTakenOnceForTheFilesItRead) {
    for (int n = 1; n <= 6; ++n)
        meetFile(n, QStringLiteral("大会%1").arg(n), QStringLiteral("2026/07/0%1").arg(n), QStringLiteral("2026/08/0%1").arg(n));
    garbageFile(7);
    noSettingsFile(9);
    const QMap<int, QString> files = meetFilesIn(dir.path());
    ASSERT_EQ(files.size(), 8);

    MeetListReading ahead(QStringLiteral(" ") + dir.path() + QStringLiteral(" "));
    const std::optional<QList<MeetSummary>> taken = ahead.take(files);
    ASSERT_TRUE(taken.has_value());
    const QList<MeetSummary> now = readMeetSummaries(files.values());
    ASSERT_EQ(taken->size(), now.size());
    for (int i = 0; i < now.size(); ++i) {
        EXPECT_EQ((*taken)[i].state, now[i].state) << i;
        EXPECT_EQ((*taken)[i].name, now[i].name) << i;
        EXPECT_EQ((*taken)[i].firstDay, now[i].firstDay) << i;
        EXPECT_EQ((*taken)[i].lastDay, now[i].lastDay) << i;
    }
    EXPECT_EQ((*taken)[5].name, QStringLiteral("大会6"));
    EXPECT_EQ((*taken)[6].state, MeetSummary::Unreadable);
    EXPECT_EQ((*taken)[7].state, MeetSummary::NoSettings);
    EXPECT_FALSE(ahead.take(files).has_value()) << "taken twice";

    // A meet added (or removed) since the reading started: the reading is not used.
    MeetListReading before(dir.path());
    meetFile(8, QStringLiteral("大会8"), QString(), QString());
    EXPECT_FALSE(before.take(meetFilesIn(dir.path())).has_value());
    MeetListReading withEight(dir.path());
    ASSERT_TRUE(QFile::remove(file(3)));
    EXPECT_FALSE(withEight.take(meetFilesIn(dir.path())).has_value());

    // A folder without meets (or none at all) reads nothing.
    MeetListReading gone(dir.filePath(QStringLiteral("Gone")));
    const std::optional<QList<MeetSummary>> nothing = gone.take({});
    ASSERT_TRUE(nothing.has_value());
    EXPECT_TRUE(nothing->isEmpty());
}

}  // namespace
