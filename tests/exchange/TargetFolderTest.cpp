// The folders an export refuses: the program and the database folder, also when the
// target is spelt another way (a link, "..", another letter case) or lies below them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/ProgramFolder.h"
#include "exchange/TargetFolder.h"
#include "shell/AppGlobals.h"

namespace {

class TargetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldApp = gsAppPath;
        oldDb = gsDbPath;
        QDir(dir.path()).mkpath(QStringLiteral("Prog/DataBase"));
        QDir(dir.path()).mkpath(QStringLiteral("Meets"));
        QDir(dir.path()).mkpath(QStringLiteral("Stick/SCMSYS"));
        gsAppPath = dir.filePath(QStringLiteral("Prog"));
        gsDbPath = dir.filePath(QStringLiteral("Meets"));
    }
    void TearDown() override {
        gsAppPath = oldApp;
        gsDbPath = oldDb;
    }
    QString path(const QString& p) const { return dir.filePath(p); }
    QTemporaryDir dir;
    QString oldApp, oldDb;
};

TEST_F(TargetFolderTest, TheProgramAndDatabaseFoldersAreFoundHoweverTheyAreSpelt) {
    ASSERT_TRUE(QFile::link(path("Prog"), path("Link")));
    const struct {
        QString target;
        ProtectedFolder found;
    } cases[] = {
        {path("Prog"), ProtectedFolder::Program},
        {path("Prog/"), ProtectedFolder::Program},
        {path("Prog/DataBase"), ProtectedFolder::Program},      // below the program folder
        {path("Stick/../Prog"), ProtectedFolder::Program},      // another way there
        {path("Link"), ProtectedFolder::Program},               // through a link
        {path("PROG"), ProtectedFolder::Program},               // letter case ignored
        {path("Prog/New/Sub"), ProtectedFolder::Program},       // not made yet
        {path("Meets"), ProtectedFolder::Database},
        {path("Meets/Old"), ProtectedFolder::Database},
        {path("Stick/SCMSYS"), ProtectedFolder::None},
        {path("Programs"), ProtectedFolder::None},              // a name that only begins alike
        {QString(), ProtectedFolder::None},
    };
    for (const auto& c : cases) EXPECT_EQ(protectedFolderOf(c.target), c.found) << c.target.toStdString();
}

}  // namespace
