/*
 * Checks how the settings file is read and written, both through funINIRead and funINIWrite on the
 * program's own ini file and through GetProfileEx and WriteProfileEx on a file the caller names. A
 * test typically puts raw bytes on disk or calls a write procedure, then compares three things:
 * the variable or returned text, the exact file content, and the message boxes recorded in
 * between. The boxes matter as much as the results, because a missing key, a failed conversion, a
 * refused write and a blank parameter are reported in different ways. The fixture is built anew
 * for each test, so no settings or recorded boxes pass from one test to the next.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "common/Cp932.h"
#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

namespace {

class IniFile : public ::testing::Test {
protected:
    QString iniPath() const { return home.file(QStringLiteral("ReviVor5.ini")); }

    // Replaces the whole file, so a test that calls this in a loop has just the latest section and
    // key on disk.
    void writeIni(const QByteArray& bytes) const { writeFile(iniPath(), bytes); }

    // An ASSERT needs a function returning void, and it leaves only this helper, so the calling
    // test runs on after a failed open. The file is flushed and closed when f goes out of scope,
    // before the procedure under test opens it.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A file that cannot be opened gives the same empty array as an empty file, so a test that
    // must prove absence asks QFile::exists instead.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempProgramFolder home;
    ScriptedMsgBox boxes;
};

TEST_F(IniFile, TheSettingsFileIsReviVor5IniInTheProgramFolder) {
    EXPECT_EQ(iniFilePath(), QDir(home.path()).filePath(QStringLiteral("ReviVor5.ini")));
}

TEST_F(IniFile, NumbersAreConvertedByTheVariablesType) {
    struct Case {
        const char* text;
        qint16 asInt16;
        qint32 asInt32;
        float asSingle;
    };
    // Integers are cut toward zero, not rounded: 12.9 gives 12 and -3.7 gives -3. 70000 does not
    // fit 16 bits and gives 0 there, not the wrapped 4464, while the 32-bit and single reads keep
    // it. Surrounding quotes are dropped, and a comma makes the whole text read as 0, not as the
    // leading 1.
    const Case cases[] = {
        {"12.9", 12, 12, 12.9f},  {"-3.7", -3, -3, -3.7f}, {"abc", 0, 0, 0},
        {"70000", 0, 70000, 70000}, {"-32768", -32768, -32768, -32768},
        {".5", 0, 0, 0.5f},       {"\"42\"", 42, 42, 42},  {"1,000", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        writeIni(QByteArray("[N]\r\nv=") + c.text + "\r\n");
        // No case expects 99, so a read that leaves its variable untouched is caught.
        qint16 i16 = 99;
        qint32 i32 = 99;
        float single = 99;
        EXPECT_TRUE(funINIRead(QStringLiteral("N"), QStringLiteral("v"), i16));
        EXPECT_TRUE(funINIRead(QStringLiteral("N"), QStringLiteral("v"), i32));
        EXPECT_TRUE(funINIRead(QStringLiteral("N"), QStringLiteral("v"), single));
        EXPECT_EQ(i16, c.asInt16) << c.text;
        EXPECT_EQ(i32, c.asInt32) << c.text;
        EXPECT_FLOAT_EQ(single, c.asSingle) << c.text;
    }
    // Text that is no number, such as abc, counts as 0 and not as an error, so no box may appear.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(IniFile, OnlyYesAndTrueReadAsTrue) {
    // The whole word must match, in any letter case: YES! is false, and so are the numeric forms 1
    // and -1.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {{"yes", true},  {"Yes", true},  {"True", true}, {"TRUE", true},
                 {"1", false},   {"-1", false},  {"ON", false},  {"", false},
                 {"no", false},  {"YES!", false}};
    for (const auto& c : cases) {
        writeIni(QByteArray("[B]\r\nflag=") + c.text + "\r\n");
        // Starting from the opposite of the expected value makes a read that assigns nothing fail.
        bool flag = !c.expected;
        EXPECT_TRUE(funINIRead(QStringLiteral("B"), QStringLiteral("flag"), flag));
        EXPECT_EQ(flag, c.expected) << c.text;
    }
}

TEST_F(IniFile, AMissingKeyGivesZeroFalseOrEmptyNotTheCallersValue) {
    writeIni("[ONLINE]\r\nPORT=2\r\n");
    // The starting values are nonzero, true or filled, because the point is that they are
    // overwritten. A caller cannot preset a default and expect it to survive a missing key.
    qint16 interval = 500;
    qint32 uid = 7;
    bool use = true;
    QString settings = QStringLiteral("9600,n,8,1");
    EXPECT_TRUE(funINIRead(QStringLiteral("ONLINE"), QStringLiteral("Interval"), interval));
    // Here the section itself is missing, which must give the same result as a missing key in a
    // section that exists.
    EXPECT_TRUE(funINIRead(QStringLiteral("NOSECTION"), QStringLiteral("UID"), uid));
    EXPECT_TRUE(funINIRead(QStringLiteral("ONLINE"), QStringLiteral("USE"), use));
    EXPECT_TRUE(funINIRead(QStringLiteral("ONLINE"), QStringLiteral("Settings"), settings));
    EXPECT_EQ(interval, 0);
    EXPECT_EQ(uid, 0);
    EXPECT_FALSE(use);
    EXPECT_EQ(settings, QString());

    QFile::remove(iniPath());  // a missing file is no failure either
    qint16 port = 5;
    EXPECT_TRUE(funINIRead(QStringLiteral("ONLINE"), QStringLiteral("PORT"), port));
    EXPECT_EQ(port, 0);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(IniFile, AConversionThatFailsShowsTheErrorAndKeepsTheVariable) {
    // 2147483648 is one above the largest 32-bit value, 2147483647, so it is the smallest positive
    // overflow. The text -.5 is a type mismatch, although .5 without the sign reads as 0 in the
    // conversion test.
    const struct {
        const char* text;
        const char* expectedBox;
    } cases[] = {
        {"99999999999", "[funINIRead:6]オーバーフローしました。"},
        {"2147483648", "[funINIRead:6]オーバーフローしました。"},
        {"-.5", "[funINIRead:13]型が一致しません。"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one below belongs to this case alone.
        boxes.clear();
        writeIni(QByteArray("[N]\r\nv=") + c.text + "\r\n");
        qint32 value = 123;
        EXPECT_FALSE(funINIRead(QStringLiteral("N"), QStringLiteral("v"), value)) << c.text;
        EXPECT_EQ(value, 123) << c.text;
        ASSERT_EQ(boxes.shown().size(), 1u) << c.text;
        EXPECT_EQ(boxes.last().prompt, QString::fromUtf8(c.expectedBox));
        EXPECT_EQ(boxes.last().icon(), vbCritical);
    }
    boxes.clear();
    // A 1 followed by forty zeros is 1e40, above the single-precision limit of about 3.4e38.
    writeIni("[N]\r\nv=1" + QByteArray(40, '0') + "\r\n");
    float single = 1.5f;
    EXPECT_FALSE(funINIRead(QStringLiteral("N"), QStringLiteral("v"), single));
    EXPECT_FLOAT_EQ(single, 1.5f);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[funINIRead:6]オーバーフローしました。")});
    // The 16-bit conversion never fails.
    qint16 small = 9;
    // Reads the same forty-one digits that just overflowed a single: the result is 0 with a return
    // of true, and no error.
    EXPECT_TRUE(funINIRead(QStringLiteral("N"), QStringLiteral("v"), small));
    EXPECT_EQ(small, 0);
}

TEST_F(IniFile, WrittenValuesReadBack) {
    // There is no settings file yet, so the first write has to create both the file and the
    // section. Later keys go to the end of their section, and a new section goes to the end of the
    // file.
    ASSERT_TRUE(funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("USE"), true));
    ASSERT_TRUE(funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("Flash_Use"), false));
    ASSERT_TRUE(funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("Interval"), 500));
    ASSERT_TRUE(funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("Ratio"), 1.5));
    QLineEdit box;
    box.setText(QStringLiteral("/data/meets"));
    // The edit box itself is passed as the value, and its text is what gets written.
    ASSERT_TRUE(funINIWrite(QStringLiteral("Path"), QStringLiteral("Database"), box));
    // Booleans are stored as the words True and False, which matters because the reader takes no
    // number as true. Lines end in CR LF on every platform.
    EXPECT_EQ(readFile(iniPath()).toStdString(),
              "[ONLINE]\r\nUSE=True\r\nFlash_Use=False\r\nInterval=500\r\nRatio=1.5\r\n"
              "[Path]\r\nDatabase=/data/meets\r\n");

    // Each variable starts with a value other than the one expected, as the return values are not
    // checked here.
    bool use = false;
    bool flash = true;
    qint16 interval = 0;
    QString database;
    // Section and key are found in any letter case.
    funINIRead(QStringLiteral("online"), QStringLiteral("use"), use);
    funINIRead(QStringLiteral("ONLINE"), QStringLiteral("Flash_Use"), flash);
    funINIRead(QStringLiteral("ONLINE"), QStringLiteral("Interval"), interval);
    funINIRead(QStringLiteral("PATH"), QStringLiteral("DATABASE"), database);
    EXPECT_TRUE(use);
    EXPECT_FALSE(flash);
    EXPECT_EQ(interval, 500);
    EXPECT_EQ(database, QStringLiteral("/data/meets"));
}

TEST_F(IniFile, JapaneseTextRoundTripsAsCp932) {
    // The name mixes a full-width digit, an ideographic space, kanji and half-width kana, which
    // CP932 stores in one or two bytes each.
    const QString name = QStringLiteral("第１回　表示ソフト ｶﾅ");
    ASSERT_TRUE(funINIWrite(QStringLiteral("大会"), QStringLiteral("名称"), name));
    // Comparing raw bytes pins down the encoding on disk. A round trip alone would also pass if
    // both directions used the same wrong encoding.
    EXPECT_EQ(readFile(iniPath()),
              cp932::encode(QStringLiteral("[大会]\r\n名称=") + name + QStringLiteral("\r\n")));
    QString back;
    EXPECT_TRUE(funINIRead(QStringLiteral("大会"), QStringLiteral("名称"), back));
    EXPECT_EQ(back, name);
}

TEST_F(IniFile, WritingKeepsTheRestOfTheFileByteForByte) {
    const QByteArray before = cp932::encode(QStringLiteral(
        "; 競泳ミオラ の設定\r\n[Path]\r\nDatabase=C:\\Riri\r\n\r\n[APP]\r\nReport1=大会要項\r\n"));
    writeIni(before);
    // Owner read and write plus group read is not what a new file commonly gets, so a write that
    // replaces the file must carry the old mode over.
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QFile::setPermissions(iniPath(), mode);
    // The names are given in lower case, yet the file must keep its own spelling of [Path] and
    // Database. Only the text after the equals sign changes; the comment line, the blank line and
    // the other section stay.
    ASSERT_TRUE(funINIWrite(QStringLiteral("path"), QStringLiteral("database"), QStringLiteral("/m")));
    EXPECT_EQ(readFile(iniPath()),
              cp932::encode(QStringLiteral(
                  "; 競泳ミオラ の設定\r\n[Path]\r\nDatabase=/m\r\n\r\n[APP]\r\nReport1=大会要項\r\n")));
    // Qt also reports what the current user may do through the User flags. They are masked out
    // because mode was built from owner and group flags only.
    EXPECT_EQ(QFile::permissions(iniPath()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              mode);
    // Only the settings file is left in the folder: no temporary file stays behind.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("ReviVor5.ini")});
}

TEST_F(IniFile, AWriteThePlatformRefusesReportsFailure) {
    writeIni("[A]\r\nx=1\r\n");
    // Without the owner's write permission the write has to fail and leave the old content whole.
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(funINIWrite(QStringLiteral("A"), QStringLiteral("x"), 2));
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readFile(iniPath()), QByteArray("[A]\r\nx=1\r\n"));

    // The settings path follows gsAppPath, so this points the write at a folder that does not
    // exist. The write must fail and must not create the folder.
    gsAppPath = home.file(QStringLiteral("no such folder"));
    EXPECT_FALSE(funINIWrite(QStringLiteral("A"), QStringLiteral("x"), 2));
    EXPECT_FALSE(QDir(gsAppPath).exists());
    // A refused write is told by the return value alone, unlike a Null value, which also shows a
    // box.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(IniFile, ANullValueIsAnErrorAndWritesNothing) {
    // An invalid QVariant plays the part of Null. The value is rejected before the file is
    // touched, so not even an empty settings file appears.
    EXPECT_FALSE(funINIWrite(QStringLiteral("A"), QStringLiteral("x"), QVariant()));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[funINIWrite:94]Null の使い方が不正です。")});
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(IniFile, ReadLimitsAre1023And255Bytes) {
    const QByteArray long1023(1023, 'a');
    const QByteArray long300(300, 'b');
    // The three lengths sit around the two limits: 1023 just fits funINIRead, 1100 is cut to 1023,
    // and 300 is cut to 255 by GetProfileEx.
    writeIni("[L]\r\nv1023=" + long1023 + "\r\nv1100=" + QByteArray(1100, 'c') + "\r\nv300=" +
             long300 + "\r\n");
    QString value;
    funINIRead(QStringLiteral("L"), QStringLiteral("v1023"), value);
    EXPECT_EQ(value, QString::fromLatin1(long1023));
    funINIRead(QStringLiteral("L"), QStringLiteral("v1100"), value);
    EXPECT_EQ(value, QString(1023, u'c'));
    EXPECT_EQ(GetProfileEx(iniPath(), QStringLiteral("L"), QStringLiteral("v300")), QString(255, u'b'));
    // A double-byte character cut in half by the limit becomes a blank.
    const QByteArray kanji = cp932::encode(QStringLiteral("あ"));
    // The kanji takes two bytes. In v it fills bytes 255 and 256, so the limit of 255 splits it;
    // in w it fills bytes 254 and 255 and survives whole.
    writeIni("[L]\r\nv=" + QByteArray(254, 'x') + kanji + "\r\nw=" + QByteArray(253, 'x') + kanji +
             "\r\n");
    EXPECT_EQ(GetProfileEx(iniPath(), QStringLiteral("L"), QStringLiteral("v")),
              QString(254, u'x') + u' ');
    EXPECT_EQ(GetProfileEx(iniPath(), QStringLiteral("L"), QStringLiteral("w")),
              QString(253, u'x') + QStringLiteral("あ"));
}

TEST_F(IniFile, ProfileProceduresOnANamedFile) {
    const QString file = home.file(QStringLiteral("BupRiri.INI"));
    EXPECT_EQ(GetProfileEx(file, QStringLiteral("Backup"), QStringLiteral("Title")), QString());
    EXPECT_TRUE(WriteProfileEx(file, QStringLiteral("Backup"), QStringLiteral("Title"),
                               QStringLiteral("第１回大会")));
    EXPECT_EQ(GetProfileEx(file, QStringLiteral("BACKUP"), QStringLiteral("title")),
              QStringLiteral("第１回大会"));
    // File names match ignoring letter case, as the files come from Windows media.
    EXPECT_EQ(GetProfileEx(home.file(QStringLiteral("bupriri.ini")), QStringLiteral("Backup"),
                           QStringLiteral("Title")),
              QStringLiteral("第１回大会"));
    // The folder does not exist and is not created for the caller, so the write returns false,
    // again without a box.
    EXPECT_FALSE(WriteProfileEx(home.file(QStringLiteral("missing/x.ini")), QStringLiteral("A"),
                                QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(IniFile, ABlankSectionOrKeyShowsTheParameterBox) {
    const QString file = home.file(QStringLiteral("x.ini"));
    // The file really holds a section and a key named with a blank, so an empty result comes from
    // the parameter check and not from missing data.
    writeFile(file, "[ ]\r\nk=1\r\n[s]\r\n =2\r\n");
    EXPECT_EQ(GetProfileEx(file, QStringLiteral(" "), QStringLiteral("k")), QString());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("GetProfileEx(%1, ,k)").arg(file));
    EXPECT_EQ(boxes.last().title, QStringLiteral("パラメタ不正検出"));
    EXPECT_EQ(boxes.last().icon(), vbCritical);

    // An empty key is refused like a blank one. The box repeats the arguments as given, so the
    // empty file name shows as nothing before the first comma.
    EXPECT_EQ(GetProfileEx(QString(), QStringLiteral("s"), QString()), QString());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("GetProfileEx(,s,)"));

    EXPECT_FALSE(WriteProfileEx(file, QStringLiteral("s"), QStringLiteral("  "), QStringLiteral("v")));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("WriteProfileEx(%1,s,  )").arg(file));
    EXPECT_EQ(boxes.last().title, QStringLiteral("パラメタ不正検出"));
    EXPECT_EQ(readFile(file), QByteArray("[ ]\r\nk=1\r\n[s]\r\n =2\r\n"));
    // Three refused calls make three boxes in all. Checking last() alone would miss a box shown
    // twice.
    EXPECT_EQ(boxes.shown().size(), 3u);
}

TEST_F(IniFile, AnEmptyFileNameUsesTheUsersProfile) {
    QTemporaryDir config;
    // A null result means the variable was not set, which differs from set but empty. The end of
    // the test uses this to either unset it or put the old value back.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Sends the profile to a temporary folder, so the test neither reads nor changes the real
    // profile of the user running it.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(GetProfileEx(QString(), QStringLiteral("windows"), QStringLiteral("device")), QString());
    EXPECT_TRUE(WriteProfileEx(QString(), QStringLiteral("windows"), QStringLiteral("device"),
                               QStringLiteral("PDF,pdf,FILE:")));
    EXPECT_EQ(GetProfileEx(QString(), QStringLiteral("Windows"), QStringLiteral("Device")),
              QStringLiteral("PDF,pdf,FILE:"));
    // The name of the subfolder is left open: there must be exactly one, and win.ini must lie in
    // it.
    const QStringList written = QDir(config.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(QFile::exists(QDir(config.path()).filePath(written[0] + QStringLiteral("/win.ini"))));
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

}  // namespace
