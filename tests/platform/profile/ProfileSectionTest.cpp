// A section read once answers each of its keys as a read of that one key does.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/profile/ProfileFile.h"
#include "platform/text/Cp932.h"

namespace {

// The file opens with another section that has its own Count and ends with a second header of the
// asked name, so a reader that takes the wrong section shows 99 for Count or x for Later.
TEST(ProfileSection, GivesWhatReadingEachKeyGives) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DBCheck.ini"));
    {
        // The inner block closes the file, and so flushes it, before it is read by its path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The NUL is joined on as a counted byte, since a QByteArray made from a plain literal
        // would end there.
        file.write(cp932::encode(QStringLiteral("[Other]\r\n"
                                                "Count=99\r\n"
                                                "[ DBCHK ]\r\n"
                                                "  Count =  3  \r\n"
                                                "Table1=\"選手マスター\"\r\n"
                                                "Twice=first\r\n"
                                                "TWICE=second\r\n"
                                                "NoEquals\r\n"
                                                "; Commented=1\r\n"
                                                "Long=") +
                                  QStringLiteral("あ").repeated(10)) +
                   QByteArray("\r\nNul=ab") + QByteArray(1, '\0') + QByteArray("cd\r\n[dbchk]\r\nLater=x\r\n"));
    }
    const QStringList keys = {QStringLiteral("Count"),  QStringLiteral(" count\t"), QStringLiteral("Table1"),
                              QStringLiteral("twice"),  QStringLiteral("NoEquals"), QStringLiteral("Commented"),
                              QStringLiteral("Long"),   QStringLiteral("Nul"),      QStringLiteral("Later"),
                              QStringLiteral("Missing")};
    const profile::Section section(path, QStringLiteral("dbchk"));
    // 255 leaves room for each value in full; 5 cuts Long, which is 20 bytes, in the middle of a
    // character.
    for (int maxBytes : {255, 5}) {
        for (const QString& key : keys)
            EXPECT_EQ(section.value(key, maxBytes).toStdString(),
                      profile::readString(path, QStringLiteral("dbchk"), key, maxBytes).toStdString())
                << key.toStdString() << " / " << maxBytes;
    }
    // The values themselves, so that both readings cannot be wrong alike.
    EXPECT_EQ(section.value(QStringLiteral("count"), 255), QStringLiteral("3"));
    EXPECT_EQ(section.value(QStringLiteral("Table1"), 255), QStringLiteral("選手マスター"));
    EXPECT_EQ(section.value(QStringLiteral("Twice"), 255), QStringLiteral("first"));
    // The line holds ab, NUL, cd, and the value ends at the NUL.
    EXPECT_EQ(section.value(QStringLiteral("Nul"), 255), QStringLiteral("ab"));
    // Two characters take 4 of the 5 bytes; the fifth would be half of the next character and
    // comes back as a blank.
    EXPECT_EQ(section.value(QStringLiteral("Long"), 5), QStringLiteral("ああ "));  // a character cut in half
    EXPECT_EQ(section.value(QStringLiteral("Later"), 255), QString());

    // A missing section and a missing file both read as an empty text.
    EXPECT_EQ(profile::Section(path, QStringLiteral("Missing")).value(QStringLiteral("Count"), 255), QString());
    EXPECT_EQ(profile::Section(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("DBCHK"))
                  .value(QStringLiteral("Count"), 255),
              QString());
}

}  // namespace
