/*
 * Parses settings text held in memory, looks values up, edits them and compares the bytes that
 * come out; no file is read or written. Lookups go through valueOf, which turns an absent key into
 * a marker text, so that it can't be mistaken for a key with an empty value. The editing tests
 * call setValue several times on one document, each call working on the result of the one before,
 * and toBytes then shows both the change and what was left alone.
 */
#include <gtest/gtest.h>

#include "platform/text/Cp932.h"
#include "platform/profile/ProfileDocument.h"

namespace {

QByteArray sjis(const QString& text) { return cp932::encode(text); }

// The document gives a value as CP932 bytes, decoded here so that the cases can be written as
// ordinary text.
std::string valueOf(const ProfileDocument& doc, const QString& section, const QString& key) {
    const auto value = doc.value(section, key);
    return value ? cp932::decode(*value).toStdString() : std::string("<missing>");
}

TEST(ProfileDocument, ReadsByTheWindowsProfileRules) {
    const ProfileDocument doc(
        "Orphan=before any section\r\n"
        "; a comment\r\n"
        "[ Online ]\r\n"
        "  Port =  3  \r\n"
        "Settings=\"9600,n,8,1\"\r\n"
        "Single='x'\r\n"
        "Unbalanced=\"x'\r\n"
        "Lone=\"\r\n"
        ";Commented=1\r\n"
        "NoEquals\r\n"
        "Empty=\r\n"
        "Twice=first\r\n"
        "Twice=second\r\n"
        "[online]\r\n"
        "Later=other section of the same name\r\n");
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    // A line without an equals sign counts as a key with an empty value, not as a missing one. A
    // lone quote stays because a pair needs two characters, and Orphan belongs to no section since
    // it stands above the first header.
    const Case cases[] = {
        {"ONLINE", "port", "3"},                      // names ignore case and blanks, value trimmed
        {" online ", " PORT ", "3"},                  // the caller's names are trimmed too
        {"Online", "Settings", "9600,n,8,1"},         // quotes around the value stripped
        {"Online", "Single", "x"},
        {"Online", "Unbalanced", "\"x'"},             // only a matching pair is stripped
        {"Online", "Lone", "\""},
        {"Online", "Commented", "<missing>"},         // comment lines hold no key
        {"Online", "NoEquals", ""},
        {"Online", "Empty", ""},
        {"Online", "Twice", "first"},
        {"Online", "Later", "<missing>"},             // only the first section of a name counts
        {"Online", "Orphan", "<missing>"},
        {"Missing", "Port", "<missing>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueOf(doc, QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected)
            << c.section << "/" << c.key;
}

TEST(ProfileDocument, DoubleByteNamesAndValuesWhoseSecondByteIsABracketOrBackslash) {
    // ー is 81 5B ("["), 表 95 5C ("\"), ソ 83 5C: none of them ends a section name.
    const QByteArray bytes = sjis(QStringLiteral("[表示ー]\r\nソフト名=表計算ー\r\n"));
    const ProfileDocument doc(bytes);
    EXPECT_EQ(valueOf(doc, QStringLiteral("表示ー"), QStringLiteral("ソフト名")), "表計算ー");
    // With no edit made, the bytes come back exactly as they were parsed.
    EXPECT_EQ(doc.toBytes(), bytes);
}

TEST(ProfileDocument, EditingKeepsCommentsOrderAndLineBreaks) {
    ProfileDocument doc(
        "; settings\r\n"
        "[Path]\r\n"
        "Database = C:\\old\r\n"
        "; where the meets are\r\n"
        "\r\n"
        "[ONLINE]\r\n"
        "PORT=1\r\n"
        "\r\n"
        "; printers follow\r\n"
        "[Printer]\r\n");
    // Only what follows the equals sign is replaced: the blank before it stays, while the one
    // after it goes with the old value.
    doc.setValue(QStringLiteral("path"), QStringLiteral("DATABASE"), QStringLiteral("/data/meets"));
    // A new key goes right below PORT, not below the blank line and the comment that lead over to
    // the next section.
    doc.setValue(QStringLiteral("Online"), QStringLiteral("Interval"), QStringLiteral("500"));
    // A section without keys takes its first one directly under its header.
    doc.setValue(QStringLiteral("Printer"), QStringLiteral("1st"), QStringLiteral("PDF"));
    // A section the file lacks is added at the end, spelled as the caller gave it.
    doc.setValue(QStringLiteral("SYSTEM"), QStringLiteral("MENU"), QStringLiteral("1"));
    EXPECT_EQ(doc.toBytes().toStdString(),
              "; settings\r\n"
              "[Path]\r\n"
              "Database =/data/meets\r\n"   // the file's spelling of the key stays
              "; where the meets are\r\n"
              "\r\n"
              "[ONLINE]\r\n"
              "PORT=1\r\n"
              "Interval=500\r\n"           // after the section's last key
              "\r\n"
              "; printers follow\r\n"
              "[Printer]\r\n"
              "1st=PDF\r\n"
              "[SYSTEM]\r\n"
              "MENU=1\r\n");
}

TEST(ProfileDocument, KeepsBareLineFeedsAndAFileWithoutFinalBreak) {
    ProfileDocument lf("[A]\nx=1\n");
    lf.setValue(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    EXPECT_EQ(lf.toBytes().toStdString(), "[A]\nx=1\ny=2\n");

    ProfileDocument open("[A]\r\nx=1");
    // The last line has no break, so it is given one first; otherwise the result would run
    // together as x=1y=2.
    open.setValue(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    EXPECT_EQ(open.toBytes().toStdString(), "[A]\r\nx=1\r\ny=2\r\n");

    ProfileDocument fresh;
    // An empty document has no line end to follow, and CR LF is used.
    fresh.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_EQ(fresh.toBytes().toStdString(), "[A]\r\nx=1\r\n");
}

TEST(ProfileDocument, ReadsAndEditsFilesOfCrAloneOrMixedLineEndsKeepingTheirBytes) {
    ProfileDocument cr("[A]\rx=1\r[B]\ry=2");
    EXPECT_EQ(valueOf(cr, QStringLiteral("A"), QStringLiteral("x")), "1");
    EXPECT_EQ(valueOf(cr, QStringLiteral("B"), QStringLiteral("y")), "2");
    // The new line must land before [B] and end in CR like its neighbours; a parser that knew only
    // LF would see this whole text as one line.
    cr.setValue(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"));
    cr.setValue(QStringLiteral("B"), QStringLiteral("w"), QStringLiteral("4"));
    EXPECT_EQ(cr.toBytes().toStdString(), "[A]\rx=1\rz=3\r[B]\ry=2\rw=4\r");

    // Each line keeps its own end; a line added ends in CR LF as the file's first kind of end.
    const QByteArray mixed("[A]\nx=1\r\n[B]\ry=2\r\n");
    ProfileDocument doc(mixed);
    EXPECT_EQ(doc.toBytes(), mixed);
    EXPECT_EQ(valueOf(doc, QStringLiteral("B"), QStringLiteral("y")), "2");
    // The replaced line keeps its own CR LF between a header ending in LF and one ending in CR.
    doc.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("9"));
    doc.setValue(QStringLiteral("B"), QStringLiteral("v"), QStringLiteral("5"));
    EXPECT_EQ(doc.toBytes().toStdString(), "[A]\nx=9\r\n[B]\ry=2\r\nv=5\r\n");
}

TEST(ProfileDocument, ALineBreakInAValueCannotAddLines) {
    ProfileDocument doc;
    doc.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1\r\n[B]\r\ny=2"));
    // Each CR and each LF turns into one blank, so a CR LF pair leaves two, and the would-be
    // header and key stay inside the value of x.
    EXPECT_EQ(doc.toBytes().toStdString(), "[A]\r\nx=1  [B]  y=2\r\n");
    EXPECT_FALSE(doc.value(QStringLiteral("B"), QStringLiteral("y")).has_value());
}

}  // namespace
