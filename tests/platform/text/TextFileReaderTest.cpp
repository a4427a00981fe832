// The one reader of text files, over files as other programs write them: every line end,
// no final line end, empty files, cut files, files in other encodings, bytes that are no
// CP932 text, and a big file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "platform/text/Cp932.h"
#include "platform/text/TextFileReader.h"
#include "support/ScmsysFiles.h"

namespace {

using textfile::LineEnd;

QByteArray sjis(const QString& text) { return cp932::encode(text); }

// A line as the reader should give it.
struct Want {
    QString text;
    LineEnd end = LineEnd::CrLf;
    qsizetype badByte = -1;
};

struct FileCase {
    const char* name;
    QByteArray bytes;
    std::vector<Want> lines;
    QString encoding;  // "" when the file is CP932
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

const QString kHeader = QStringLiteral("番号,氏名,カナ");
const QString kRow1 = QStringLiteral("1,山田太郎,ﾔﾏﾀﾞﾀﾛｳ");
const QString kRow2 = QStringLiteral("2,鈴木花子,ｽｽﾞｷﾊﾅｺ");
const QString kPairs = QStringLiteral("ﾐｷ,ﾕｷ,ﾅｵ,ﾏｲ");

std::vector<FileCase> fileCases() {
    const QByteArray h = sjis(kHeader), r1 = sjis(kRow1), r2 = sjis(kRow2);
    // 山 is 0x8E 0x52: the file below ends between the two bytes of 山.
    const QByteArray cut = h + "\r\n" + sjis(QStringLiteral("1,")) + "\x8E";
    const QByteArray kp = sjis(kPairs);
    return {
        {"cr_lf", h + "\r\n" + r1 + "\r\n" + r2 + "\r\n", {{kHeader}, {kRow1}, {kRow2}}, {}},
        {"lf", h + "\n" + r1 + "\n" + r2 + "\n", {{kHeader, LineEnd::Lf}, {kRow1, LineEnd::Lf}, {kRow2, LineEnd::Lf}}, {}},
        {"cr", h + "\r" + r1 + "\r" + r2 + "\r", {{kHeader, LineEnd::Cr}, {kRow1, LineEnd::Cr}, {kRow2, LineEnd::Cr}}, {}},
        {"mixed", h + "\r" + r1 + "\n" + r2 + "\r\n",
         {{kHeader, LineEnd::Cr}, {kRow1, LineEnd::Lf}, {kRow2, LineEnd::CrLf}}, {}},
        {"no_final_line_end", h + "\r\n" + r1 + "\r\n" + r2, {{kHeader}, {kRow1}, {kRow2, LineEnd::None}}, {}},
        {"empty", QByteArray(), {}, {}},
        {"only_a_header", h + "\r\n", {{kHeader}}, {}},
        {"only_a_header_without_its_end", h, {{kHeader, LineEnd::None}}, {}},
        {"blank_lines_kept", h + "\r\n\r\n" + r1 + "\n\n", {{kHeader}, {QString()}, {kRow1, LineEnd::Lf}, {QString(), LineEnd::Lf}}, {}},
        // 氏 cut after its first byte.
        {"cut_inside_its_first_line", h.left(6), {{QStringLiteral("番号,") + QChar::ReplacementCharacter, LineEnd::None, 5}}, {}},
        {"cut_inside_a_double_byte_character", cut,
         {{kHeader}, {QStringLiteral("1,") + QChar::ReplacementCharacter, LineEnd::None, 2}}, {}},
        {"an_end_of_file_mark", h + "\r\n" + r1 + "\r\n\x1A", {{kHeader}, {kRow1}}, {}},
        {"utf8_byte_order_mark", "\xEF\xBB\xBF" + kHeader.toUtf8() + "\r\n" + kRow1.toUtf8() + "\r\n", {}, QStringLiteral("UTF-8")},
        {"utf8_text", kHeader.toUtf8() + "\r\n" + kRow1.toUtf8() + "\r\n", {}, QStringLiteral("UTF-8")},
        {"utf8_byte_order_mark_and_ascii", QByteArray("\xEF\xBB\xBF" "no,name\r\n"), {}, QStringLiteral("UTF-8")},
        {"utf16_byte_order_mark", QByteArray("\xFF\xFE" "1\0,\0", 6), {}, QStringLiteral("UTF-16")},
        {"utf16_without_a_mark",
         QByteArray(reinterpret_cast<const char*>(u"no,name\r\n1,abc\r\n"), 16 * 2), {}, QStringLiteral("UTF-16")},
        {"a_byte_that_is_no_text", h + "\r\n" + sjis(QStringLiteral("1,山")) + "\x80" + "x\r\n",
         {{kHeader}, {QStringLiteral("1,山") + QChar::ReplacementCharacter + u'x', LineEnd::CrLf, 4}}, {}},
        {"an_unassigned_pair", QByteArray("a\xEB\x40" "b\r\n"), {{QStringLiteral("a\uFFFDb"), LineEnd::CrLf, 1}}, {}},
        {"a_nul", h + "\r\n" + QByteArray("1,ab\0c\r\n", 8), {{kHeader}, {QStringLiteral("1,ab") + QChar(0) + u'c', LineEnd::CrLf, 4}}, {}},
        // A failing medium leaves NUL bytes on both sides of the pairs: no UTF-16, bad bytes.
        {"a_tail_of_nuls", h + "\r\n" + QByteArray(64, '\0'),
         {{kHeader}, {QString(64, QChar(0)), LineEnd::None, 0}}, {}},
        // One NUL in five bytes is a bad byte, not UTF-16.
        {"five_bytes_with_one_nul", QByteArray("ab\0cd", 5), {{QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), LineEnd::None, 2}}, {}},
        {"utf16_names_and_numbers_without_a_mark",
         QByteArray(reinterpret_cast<const char*>(u"1,山田,12\r\n2,鈴木,13\r\n"), 18 * 2), {}, QStringLiteral("UTF-16")},
        // CP932 that is also well-formed UTF-8 of two-byte sequences: half-width kana in
        // pairs (ﾐｷ D0 B7, ﾕｷ D5 B7, ﾅｵ C5 B5, ﾏｲ CF B2), and kana beside a kanji.
        {"half_width_kana_pairs_cr_lf", kp + "\r\n" + kp + "\r\n", {{kPairs}, {kPairs}}, {}},
        {"half_width_kana_pairs_cr", kp + "\r" + kp + "\r", {{kPairs, LineEnd::Cr}, {kPairs, LineEnd::Cr}}, {}},
        {"half_width_kana_pairs_without_a_final_line_end", kp + "\r\n" + kp, {{kPairs}, {kPairs, LineEnd::None}}, {}},
        {"kana_beside_a_kanji", QByteArray("\xD0\x8F\xD0\xBE\r\n"), {{QStringLiteral("ﾐ紹ｾ")}}, {}},
        // A control character beside them is a fault of its line, not a sign of UTF-8.
        {"half_width_kana_pairs_and_a_tab", kp + "\r\n" + sjis(QStringLiteral("1\tﾏｲ")) + "\r\n",
         {{kPairs}, {QStringLiteral("1\tﾏｲ"), LineEnd::CrLf, 1}}, {}},
        // UTF-8 that Japanese text makes: three bytes a character, half-width kana too.
        {"utf8_half_width_kana", QStringLiteral("ﾔﾏﾀﾞ,ﾀﾛｳ\r\n").toUtf8(), {}, QStringLiteral("UTF-8")},
        // Two-byte UTF-8 that is no CP932 text (à is C3 A0, and A0 stands for nothing there).
        {"utf8_two_byte_letters_that_are_no_cp932", QStringLiteral("Françoise,à\r\n").toUtf8(), {}, QStringLiteral("UTF-8")},
        {"utf8_names_after_two_byte_lines", QStringLiteral("Müller,Ångström\r\n1,山田太郎\r\n").toUtf8(), {}, QStringLiteral("UTF-8")},
    };
}

class TextFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(TextFileCases, GiveEveryLineWithItsNumberEndAndFirstBadByte) {
    const FileCase& c = GetParam();
    const textfile::TextFile file = textfile::textOfBytes(c.bytes, QStringLiteral("/data/SWIM.CSV"));
    EXPECT_EQ(file.state, textfile::FileState::Read);
    EXPECT_EQ(file.encoding, c.encoding);
    EXPECT_EQ(file.refused(), !c.encoding.isEmpty());
    ASSERT_EQ(file.lines.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const textfile::Line& got = file.lines[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got.number, qint64(i) + 1);
        EXPECT_EQ(got.text, c.lines[i].text);
        EXPECT_EQ(got.end, c.lines[i].end);
        EXPECT_EQ(got.ended(), c.lines[i].end != LineEnd::None);
        EXPECT_EQ(got.badByte, c.lines[i].badByte);
        EXPECT_EQ(cp932::decode(got.bytes), got.text);
    }
    const textfile::Line* bad = file.firstBadLine();
    const auto wanted = std::find_if(c.lines.begin(), c.lines.end(), [](const Want& w) { return w.badByte >= 0; });
    EXPECT_EQ(bad ? bad->number : 0, wanted == c.lines.end() ? 0 : qint64(wanted - c.lines.begin()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Files, TextFileCases, ::testing::ValuesIn(fileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileReader, SplittingBytesGivesThemBackExactlyWithTheirOwnLineEnds) {
    const QByteArray cases[] = {
        QByteArray(), "a", "a\r\n", "a\rb\nc\r\nd", "\r\n\r\n", "\n\r", "[s]\r\nk=v\rx=1\n", "\r",
        sjis(QStringLiteral("[大会]\r\n名前=競泳\r\n")),
    };
    for (const QByteArray& bytes : cases) {
        QByteArray joined;
        for (const textfile::ByteLine& line : textfile::splitLines(bytes))
            joined += line.bytes + textfile::lineEndBytes(line.end).toByteArray();
        EXPECT_EQ(joined, bytes) << bytes.toHex().toStdString();
    }
    // "\n\r" is two line ends, LF then CR: two empty lines.
    const auto lines = textfile::splitLines("\n\r");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].end, LineEnd::Lf);
    EXPECT_EQ(lines[1].end, LineEnd::Cr);
}

TEST(TextFileReader, TextAlreadyDecodedIsSplitByTheSameRule) {
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a\tb\r\nc\td\r\n"), {QStringLiteral("a\tb"), QStringLiteral("c\td")}},
        {QStringLiteral("a\rb\nc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("\r\n"), {QString()}},
        {QStringLiteral("a\r\n\r\n"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("山田\r鈴木"), {QStringLiteral("山田"), QStringLiteral("鈴木")}},
    };
    for (const Case& c : cases) EXPECT_EQ(textfile::splitTextLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextFileReader, BytesThatAreNoCp932TextAreFoundByTheirOffset) {
    struct Case {
        QByteArray bytes;
        qsizetype bad;
    };
    const Case cases[] = {
        {sjis(QStringLiteral("山田ﾀﾛｳ abc")), -1},
        {QByteArray("ab\x80" "c"), 2},          // 0x80 stands for nothing
        {QByteArray("ab\xA0" "c"), 2},          // nor does 0xA0
        {QByteArray("a\xFD" "b"), 1},           // nor 0xFD-0xFF
        {QByteArray("ab\x88"), 2},              // a lead byte without its trail byte
        {QByteArray("a\x88\x20" "b"), 1},       // a lead byte before a byte that cannot trail
        {QByteArray("a\tb"), 1},                // a control character
        {QByteArray("ab\0c", 4), 2},            // a NUL byte
        {QByteArray("x\xEB\x40" "y"), 1},       // a well-formed pair CP932 leaves unassigned
        {sjis(QStringLiteral("①髙")), -1},     // NEC and IBM extensions are text
        {sjis(QStringLiteral("ｱ山")) + "\x7F", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(textfile::firstBadByte(c.bytes), c.bad) << c.bytes.toHex().toStdString();
}

TEST(TextFileReader, Cp932TextOfJapaneseNamesIsNeverTakenForAnotherEncoding) {
    EXPECT_EQ(textfile::foreignEncoding(sjis(QStringLiteral("山田太郎,ﾔﾏﾀﾞ,1\r\n"))), QString());
    EXPECT_EQ(textfile::foreignEncoding(sjis(QStringLiteral("ｶﾞｯｺｳ,ｽｲｴｲ,中学校\r\n"))), QString());
    EXPECT_EQ(textfile::foreignEncoding(QByteArray("plain ascii,1,2\r\n")), QString());
    EXPECT_EQ(textfile::foreignEncoding(QByteArray()), QString());
}

// A relay team file of an older program: one team "MAI SC" read "ﾏｲ" (CF B2), every
// other byte ASCII, so the whole file is also well-formed UTF-8.
TEST(TextFileReader, ATeamFileWithAHalfWidthReadingIsReadAsItsLines) {
    QTemporaryDir dir;
    const QByteArray record = swteamRecord({.name = QStringLiteral("MAI SC"), .kana = QStringLiteral("ﾏｲ")});
    QFile file(dir.filePath(QStringLiteral("SWTEAM.TXT")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(record);
    file.close();

    const textfile::TextFile read = textfile::readTextFile(file.fileName());
    EXPECT_EQ(read.state, textfile::FileState::Read);
    EXPECT_EQ(read.encoding, QString());
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0].bytes, record.chopped(2));
    EXPECT_EQ(read.lines[0].end, LineEnd::CrLf);
    EXPECT_EQ(read.lines[0].badByte, -1);
    EXPECT_EQ(read.lines[0].text.mid(4, 30).trimmed(), QStringLiteral("MAI SC"));
    EXPECT_EQ(read.lines[0].text.mid(126, 15).trimmed(), QStringLiteral("ﾏｲ"));
}

TEST(TextFileReader, TheFaultTextsNameTheByteTheEncodingAndTheFile) {
    EXPECT_EQ(textfile::badByteText(5), QStringLiteral("文字コードに誤りがあります（6バイト目）"));
    const textfile::TextFile utf8 = textfile::textOfBytes("\xEF\xBB\xBF" "a", QStringLiteral("/in/R5Class.txt"));
    EXPECT_EQ(textfile::encodingFaultMessage(utf8),
              QStringLiteral("R5Class.txt：文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい"));
    EXPECT_EQ(textfile::noDataMessage(QStringLiteral("R5Sensyu.txt")),
              QStringLiteral("データがみつかりませんでした\r\n（R5Sensyu.txt）"));
}

TEST(TextFileReader, AFileIsFoundIgnoringTheLetterCaseOfItsName) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Swim.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sjis(kHeader) + "\r" + sjis(kRow1));
    file.close();

    const textfile::TextFile read = textfile::readTextFile(dir.filePath(QStringLiteral("SWIM.CSV")));
    EXPECT_EQ(read.state, textfile::FileState::Read);
    EXPECT_EQ(read.fileName(), QStringLiteral("Swim.csv"));
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[1].text, kRow1);
    EXPECT_FALSE(read.lines[1].ended());

    EXPECT_EQ(textfile::readTextFile(dir.filePath(QStringLiteral("none.csv"))).state, textfile::FileState::Missing);
    EXPECT_EQ(textfile::readTextFile(QString()).state, textfile::FileState::Missing);
    QDir(dir.path()).mkdir(QStringLiteral("folder.csv"));
    EXPECT_EQ(textfile::readTextFile(dir.filePath(QStringLiteral("folder.csv"))).state, textfile::FileState::Unreadable);
}

TEST(TextFileReader, AHundredThousandLinesAreReadEachWithItsNumber) {
    const QByteArray row = sjis(kRow1);
    QByteArray bytes;
    bytes.reserve(100000 * (row.size() + 2));
    for (int i = 0; i < 100000; ++i) bytes += row + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    const textfile::TextFile file = textfile::textOfBytes(bytes);
    ASSERT_EQ(file.lines.size(), 100000u);
    EXPECT_EQ(file.lines.back().number, 100000);
    EXPECT_EQ(file.lines.back().text, kRow1);
    EXPECT_EQ(file.lines[50000].text, kRow1);
    EXPECT_EQ(file.firstBadLine(), nullptr);
}

}  // namespace
