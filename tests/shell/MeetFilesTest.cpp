/*
 * Checks the meet list line and the meet files of a folder through the functions of MeetFiles.h.
 * The line tests build a line from number, name and period, then read the name or the words back
 * out of it, so both directions must agree on the column widths. The file tests each work in a
 * temporary folder of their own, filled by a small helper, and cover numbering, template copying
 * and folder comparison.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/Cp932.h"
#include "shell/MeetFiles.h"

namespace {

// Opening with WriteOnly empties a file that exists, so this also overwrites. The ASSERT returns
// only from this helper; the calling test goes on after a failure.
void touch(const QString& path, const QByteArray& content = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that can't be opened gives the same empty array as an empty file.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MeetFiles, ListLineKeepsTheColumnsInBytes) {
    const QString period = QStringLiteral("2026/07/01～2026/07/03");
    struct Case {
        QString name;
        QString expectedName;  // as the 70 bytes of the line show it
    };
    // Each of these characters takes 2 bytes in code page 932, so 35 of them fill the 70-byte name
    // column exactly.
    const QString full35 = QString(35, QChar(0x6C34));  // 35 double-byte characters
    const Case cases[] = {
        {full35, full35},
        {full35 + QStringLiteral("大"), full35},                              // cut
        {QString(), QString(70, QLatin1Char(' '))},                           // empty
        {QStringLiteral("  "), QString(70, QLatin1Char(' '))},                // blank
        {QStringLiteral("AB"), QStringLiteral("AB") + QString(68, QLatin1Char(' '))},
        {QStringLiteral("A") + full35, QStringLiteral("A") + QString(34, QChar(0x6C34)) + QLatin1Char(' ')},  // no half character
    };
    for (const Case& c : cases) {
        const QString line = meetListLine(3, c.name, QStringLiteral("2026/07/01"), QStringLiteral("2026/07/03"));
        EXPECT_EQ(line, QStringLiteral("03 ") + c.expectedName + period);
        // Number and blank take 3 bytes, the name 70, each date 10 and the double-byte ～ 2, which
        // makes 95.
        EXPECT_EQ(cp932::byteLength(line), 3 + 70 + 10 + 2 + 10);
        // Counted in characters, the period is 10 + 1 + 10 = 21, although it takes 22 bytes.
        EXPECT_EQ(line.right(21), period);
        EXPECT_EQ(meetNameOfLine(line), c.expectedName.trimmed());
    }
}

TEST(MeetFiles, TheMeetOfALineInWordsHasNoPadding) {
    struct Case {
        QVariant name, first, last;
        QString words;
    } cases[] = {
        {QStringLiteral("春季大会"), QStringLiteral("2026/04/01"), QStringLiteral("2026/04/02"),
         QStringLiteral("春季大会 2026/04/01～2026/04/02")},
        {QStringLiteral("第１回　市民  水泳大会"), QStringLiteral("2026/08/01"), QStringLiteral("2026/08/01"),
         QStringLiteral("第１回　市民  水泳大会 2026/08/01～2026/08/01")},  // blanks inside the name stay
        {QStringLiteral("秋季大会"), QVariant(), QVariant(), QStringLiteral("秋季大会")},
        {QStringLiteral("冬季大会"), QStringLiteral("2026/12/01"), QVariant(), QStringLiteral("冬季大会 2026/12/01～")},
        {QVariant(), QVariant(), QVariant(), QString()},
        // A period stored in other forms is shown as dates.
        {QStringLiteral("夏季大会"), QStringLiteral("2026/8/1"), QStringLiteral("20260803"),
         QStringLiteral("夏季大会 2026/08/01～2026/08/03")},
        {QStringLiteral("夏季大会"), QStringLiteral("2026-08-01  "), QStringLiteral("2026/8/"),
         QStringLiteral("夏季大会 2026/08/01～2026/8/")},  // a text that holds no date as it is
    };
    // The number 7 must not appear in the words. Without both dates the ～ goes too, but one date
    // is enough to keep it.
    for (const Case& c : cases)
        EXPECT_EQ(meetOfLine(meetListLine(7, c.name, c.first, c.last)), c.words) << c.words.toStdString();
}

TEST(MeetFiles, NullValuesGiveBlankColumns) {
    // The 80 blanks are the 70 of the name and the 10 of the first date; the ～ stays even with no
    // dates.
    EXPECT_EQ(meetListLine(1, QVariant(), QVariant(), QVariant()),
              QStringLiteral("01 ") + QString(80, QLatin1Char(' ')) + QStringLiteral("～") + QString(10, QLatin1Char(' ')));
}

TEST(MeetFiles, NumbersComeFromTheFolderIgnoringLetterCase) {
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("Riri01.mdb")));
    touch(dir.filePath(QStringLiteral("RIRI03.MDB")));
    touch(dir.filePath(QStringLiteral("riri04.mdb")));
    touch(dir.filePath(QStringLiteral("Riri5.mdb")));     // not a meet file name
    touch(dir.filePath(QStringLiteral("Riri00.mdb")));    // no meet number 0
    const QMap<int, QString> files = meetFilesIn(dir.path());
    EXPECT_EQ(files.keys(), (QList<int>{1, 3, 4}));
    // The lowest gap counts, not the number after the highest: 1, 3 and 4 are taken, so 2 is free.
    EXPECT_EQ(firstFreeMeetNumber(dir.path()), 2);
    // An existing file is returned with the spelling it has on disk; a number without a file gets
    // the standard spelling.
    EXPECT_EQ(meetFilePath(dir.path(), 3), dir.filePath(QStringLiteral("RIRI03.MDB")));
    EXPECT_EQ(meetFilePath(dir.path(), 2), dir.filePath(QStringLiteral("Riri02.mdb")));
    for (int n = 1; n <= kMaxMeets; ++n) touch(dir.filePath(meetFileName(n)));
    // With no number free the result is one past the limit, so a caller has to compare it with
    // kMaxMeets before using it.
    EXPECT_EQ(firstFreeMeetNumber(dir.path()), kMaxMeets + 1);
}

TEST(MeetFiles, TheTemplateCopyNeverReplacesAFile) {
    QTemporaryDir dir;
    const QString tmpl = dir.filePath(QStringLiteral("ReviVor5.xxx"));
    touch(tmpl, QByteArray(3 << 20, 'T'));
    const QString target = dir.filePath(QStringLiteral("Riri01.mdb"));
    QString error;
    ASSERT_TRUE(copyTemplateTo(tmpl, target, &error)) << error.toStdString();
    EXPECT_EQ(contentOf(target), contentOf(tmpl));

    // The target now differs from the template, so a copy that replaced it would show in the
    // content.
    touch(target, "meet data");
    EXPECT_FALSE(copyTemplateTo(tmpl, target, &error));
    EXPECT_EQ(contentOf(target), QByteArray("meet data"));
    EXPECT_FALSE(copyTemplateTo(dir.filePath(QStringLiteral("missing.xxx")), dir.filePath(QStringLiteral("Riri02.mdb")), &error));
    // A failed copy must not leave a target behind, since its name would count as a used meet
    // number.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Riri02.mdb"))));
}

TEST(MeetFiles, FoldersAreComparedByTheirCanonicalPaths) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("a"));
    QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("link")));
    EXPECT_TRUE(sameFolder(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("a/"))));
    EXPECT_TRUE(sameFolder(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("link"))));
    // Blanks around a path are ignored, and a/../a resolves to a.
    EXPECT_TRUE(sameFolder(dir.filePath(QStringLiteral("a")), QStringLiteral(" ") + dir.filePath(QStringLiteral("a/../a")) + QStringLiteral(" ")));
    EXPECT_FALSE(sameFolder(dir.filePath(QStringLiteral("a")), dir.path()));
}

}  // namespace
