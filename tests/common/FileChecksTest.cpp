/*
 * Checks two tests for a path on a real temporary folder: funPathExists says yes or no, while
 * funFileExist also tells why a path is missing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/FileChecks.h"

namespace {

TEST(FileChecks, FilesAndFoldersOnATemporaryFolder) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Riri01.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QDir(dir.path()).mkdir(QStringLiteral("Log"));

    const struct {
        QString path;
        bool exists;
        // 1 when the path is there, 0 when only the last part is missing, -1 when the folder
        // before it is missing or is no folder.
        qint16 fileExist;
    } cases[] = {
        {dir.filePath(QStringLiteral("Riri01.mdb")), true, 1},
        {dir.filePath(QStringLiteral("Log")), true, 1},            // a folder too
        {dir.filePath(QStringLiteral("Riri02.mdb")), false, 0},    // missing in an existing folder
        {dir.filePath(QStringLiteral("NoFolder/Riri01.mdb")), false, -1},
        {dir.filePath(QStringLiteral("Riri01.mdb/x")), false, -1},  // a file is no folder
        {QString(), false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(funPathExists(c.path), c.exists) << c.path.toStdString();
        EXPECT_EQ(funFileExist(c.path), c.fileExist) << c.path.toStdString();
    }
}

}  // namespace
