// What keeps the program's standard error empty: the runtime folder made before Qt
// looks for it, and the tests' own check that fails a test in which Qt complains.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/desktop/RuntimeFolder.h"
#include "support/QtMessageCheck.h"

namespace {

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        m_old = qgetenv(name);
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
    ~ScopedEnv() {
        if (m_had) qputenv(m_name, m_old);
        else qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 0777;
}

TEST(RuntimeFolder, WithoutOneFromTheSessionAPrivateFolderOfTheUserIsNamed) {
    QTemporaryDir tmp;
    const QByteArray tmpPath = QFile::encodeName(tmp.path());
    ScopedEnv tmpdir("TMPDIR", &tmpPath);
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);

    prepareRuntimeFolder();
    const QString expected = QDir(tmp.path()).filePath(QStringLiteral("runtime-") + userName());
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(modeOf(expected), mode_t(0700));
    EXPECT_EQ(runtimeFolder(), expected);

    // The next start finds it again.
    qunsetenv("XDG_RUNTIME_DIR");
    prepareRuntimeFolder();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), expected);
}

TEST(RuntimeFolder, AFolderOthersMayEnterIsNotTaken) {
    QTemporaryDir tmp;
    const QByteArray tmpPath = QFile::encodeName(tmp.path());
    ScopedEnv tmpdir("TMPDIR", &tmpPath);
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    const QString open = QDir(tmp.path()).filePath(QStringLiteral("runtime-") + userName());
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);

    prepareRuntimeFolder();
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    EXPECT_EQ(runtimeFolder(), QDir::tempPath());
}

TEST(RuntimeFolder, AFolderTheSessionNamesIsKept) {
    QTemporaryDir session;
    const QByteArray path = QFile::encodeName(session.path());
    ScopedEnv runtime("XDG_RUNTIME_DIR", &path);
    prepareRuntimeFolder();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), session.path());
    EXPECT_EQ(runtimeFolder(), session.path());
}

// The check of the test main sees what Qt writes: an unexpected line would fail the test.
TEST(QtMessageCheck, SeesWhatQtWritesToStandardError) {
    ExpectedQtWarning missingArgument(QStringLiteral("Argument missing"));
    const QString text = QStringLiteral("no place for a value").arg(3);
    EXPECT_EQ(text, QStringLiteral("no place for a value"));
    EXPECT_EQ(missingArgument.seen(), 1);
}

}  // namespace
