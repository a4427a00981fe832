// Two terminals change keys of one settings file at one instant: each read the file before
// the other wrote it. The second to write reads the other's file again and makes its
// change on it, so that both keys are kept; a file that stood as read is replaced.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/profile/ProfileFile.h"
#include "platform/text/Cp932.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(ProfileChange, ChangesMadeAtOneInstantKeepEachOthersKeys) {
    struct Case {
        const char* what;
        QByteArray before;  // the file as both read it; "" for none
    };
    const Case cases[] = {
        {"no file yet", QByteArray()},
        {"a file of both", QByteArray("[ONLINE]\r\nPORT=1\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("ReviVor5.ini"));
        if (!c.before.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.before);
        }
        // The first terminal has read the file; the second changes another key and writes.
        profile::ProfileChange first(path, QStringLiteral("ONLINE"), QStringLiteral("PORT"), QStringLiteral("3"));
        ASSERT_TRUE(profile::writeString(path, QStringLiteral("Path"), QStringLiteral("Output"), QStringLiteral("/media/出力")));
        ASSERT_TRUE(first.commit());
        EXPECT_EQ(profile::readString(path, QStringLiteral("ONLINE"), QStringLiteral("PORT"), 255), QStringLiteral("3"));
        EXPECT_EQ(profile::readString(path, QStringLiteral("Path"), QStringLiteral("Output"), 255),
                  QStringLiteral("/media/出力"));
        // Nothing but the settings file is left in the folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ReviVor5.ini")});
    }
}

TEST(ProfileChange, AFileThatStoodAsReadIsReplacedWithTheChange) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("ReviVor5.ini"));
    ASSERT_TRUE(profile::writeString(path, QStringLiteral("ONLINE"), QStringLiteral("PORT"), QStringLiteral("1")));
    profile::ProfileChange change(path, QStringLiteral("ONLINE"), QStringLiteral("PORT"), QStringLiteral("2"));
    ASSERT_TRUE(change.commit());
    EXPECT_EQ(bytesOf(path), QByteArray("[ONLINE]\r\nPORT=2\r\n"));
}

}  // namespace
