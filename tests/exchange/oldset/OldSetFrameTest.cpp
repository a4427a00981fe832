// The frame of the old-system diskette set: the byte-exact 256-byte records, the files
// made of them (damaged and truncated ones too), the identification records, the file
// names, the two-digit years and the staging tables of the work database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/WorkDatabase.h"
#include "exchange/oldset/OldSetLayout.h"
#include "exchange/oldset/OldSetRecord.h"
#include "exchange/oldset/OldSetSwimmers.h"
#include "common/ShiftJisText.h"
#include "exchange/oldset/TransferStaging.h"
#include "platform/db/Recordset.h"
#include "platform/text/Cp932.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

QByteArray sjis(const QString& text) { return cp932::encode(text); }

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(OldRecordTest, NumbersAreLittleEndianAndByteExact) {
    OldRecord r;
    r.putInt16(1, 2);
    r.putInt16(3, -2);
    r.putInt16(5, 5001);
    r.putFloat32(7, 26.5f);
    EXPECT_EQ(r.bytes().left(10), QByteArray::fromHex("0200feff8913") + QByteArray::fromHex("0000d441"));
    EXPECT_EQ(r.int16At(1), 2);
    EXPECT_EQ(r.int16At(3), -2);
    EXPECT_EQ(r.int16At(5), 5001);
    EXPECT_FLOAT_EQ(r.float32At(7), 26.5f);
    EXPECT_EQ(r.bytes().size(), 256);
    EXPECT_EQ(r.bytes().mid(10), QByteArray(246, ' '));
}

TEST(OldRecordTest, TextsAreCutWithTheDoubleByteRuleAndPadded) {
    struct Case {
        QString text;
        int position, width;
        QByteArray expected;  // the field's bytes
    } cases[] = {
        {QStringLiteral("東京"), 1, 6, sjis(QStringLiteral("東京")) + "  "},
        {QStringLiteral("東京都"), 1, 5, sjis(QStringLiteral("東京")) + " "},  // 都 cut in two
        {QStringLiteral("ABC"), 255, 4, "AB"},                                 // cut at the record's end
        {QString(), 10, 3, "   "},
    };
    for (const Case& c : cases) {
        OldRecord r;
        r.putText(c.position, c.text, c.width);
        EXPECT_EQ(r.bytesAt(c.position, c.width), c.expected) << c.text.toStdString();
        EXPECT_EQ(r.bytes().size(), 256);
    }
}

// Every text at every width is the text's CP932 bytes (as encode gives them) cut after
// the last whole character that fits, a double-byte character cut in two becoming one
// blank, and padded; a text with a character CP932 lacks is named, also when that
// character lies past the field.
TEST(OldRecordTest, EveryTextIsItsEncodedBytesCutAndPadded) {
    const QString texts[] = {
        QStringLiteral("山田太郎"), QStringLiteral("ABC東京ｶﾅ都"), QStringLiteral("A?B"), QStringLiteral("東?\U00020BB7"),
        QStringLiteral("山田\U00020BB7"), QStringLiteral("ﾀﾅｶ 田中①"), QString(QChar(0xD800)) + QStringLiteral("田"),
        QStringLiteral("abcdefgh\U00020BB7"), QStringLiteral("日本水泳連盟ＡＢ"), QString(QChar(0xFFFD)) + QStringLiteral("x"),
    };
    for (const QString& text : texts) {
        const QByteArray encoded = cp932::encode(text);
        for (int width = 1; width <= 14; ++width) {
            QByteArray expected;
            for (qsizetype b = 0; b < encoded.size() && expected.size() < width;) {
                const int length = cp932::isLeadByte(uchar(encoded[b])) && b + 1 < encoded.size() ? 2 : 1;
                if (expected.size() + length > width) {
                    expected += ' ';
                    break;
                }
                expected += encoded.mid(b, length);
                b += length;
            }
            expected = expected.leftJustified(width, ' ');
            OldRecord r;
            r.putText(3, text, width);
            EXPECT_EQ(r.bytesAt(3, width), expected) << text.toStdString() << " in " << width;
            EXPECT_EQ(fixedBytes(text, width), expected) << text.toStdString() << " in " << width;
            EXPECT_EQ(r.unheld().isEmpty(), cp932::unheld(text).isEmpty()) << text.toStdString() << " in " << width;
        }
    }
}

TEST(OldRecordTest, FieldsCuttingADoubleByteCharacterReadAsBlanks) {
    OldRecord r;
    r.putText(1, QStringLiteral("大会名"), 6);
    EXPECT_EQ(r.text(1, 6), QStringLiteral("大会名"));
    EXPECT_EQ(r.text(2, 4), QStringLiteral(" 会 "));  // starts in 大, ends in 名
    OldRecord withNul(QByteArray(3, '\0') + "AB");
    EXPECT_EQ(withNul.text(1, 5), QStringLiteral("   AB"));
    EXPECT_FALSE(withNul.isBlank());
    EXPECT_TRUE(OldRecord().isBlank());
}

TEST(OldSetFileTest, ReadsOnlyWholeRecordsAndUpToTheLimit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MCLASD.DAT"));
    OldRecord a, b;
    a.putText(1, QStringLiteral("A"), 1);
    b.putText(1, QStringLiteral("B"), 1);
    writeBytes(path, a.bytes() + b.bytes() + QByteArray(100, 'x'));  // truncated third record

    OldSetFile all = readOldSetFile(path, 10);
    EXPECT_TRUE(all.present);
    EXPECT_TRUE(all.fault.isEmpty());
    EXPECT_EQ(all.wholeRecords, 2);
    EXPECT_EQ(all.size, 2 * 256 + 100);
    ASSERT_EQ(all.records.size(), 2u);
    EXPECT_EQ(all.records[1].text(1, 1), QStringLiteral("B"));
    EXPECT_EQ(readOldSetFile(path, 1).records.size(), 1u);

    OldSetFile missing = readOldSetFile(dir.filePath(QStringLiteral("NONE.DAT")), 10);
    EXPECT_FALSE(missing.present);
    EXPECT_TRUE(missing.records.empty());
    EXPECT_TRUE(missing.fault.isEmpty());

    const QString empty = dir.filePath(QStringLiteral("EMPTY.DAT"));
    writeBytes(empty, QByteArray(255, '\xff'));
    EXPECT_TRUE(readOldSetFile(empty, 10).records.empty());
}

TEST(OldRecordTest, TextsFollowedByBlanks) {
    OldRecord r;
    r.putText(1, QStringLiteral("ﾀﾅｶ"), 6);
    r.putText(7, QStringLiteral("田中"), 6);
    r.putBytes(13, QByteArray("ab\0d", 4));
    EXPECT_EQ(r.text(1, 6, 3), QStringLiteral("ﾀﾅｶ      "));
    EXPECT_EQ(r.text(7, 6, 2), QStringLiteral("田中    "));
    EXPECT_EQ(r.text(8, 3, 1), QStringLiteral(" 中 "));  // a cut character reads as a blank
    EXPECT_EQ(r.text(7, 3, 2), QStringLiteral("田   "));  // its lead byte never joins the blanks after it
    EXPECT_EQ(r.text(13, 4, 1), QStringLiteral("ab d "));
    EXPECT_EQ(r.text(1, 2, 0), QStringLiteral("ﾀﾅ"));
    EXPECT_EQ(r.text(255, 5, 2), QStringLiteral("    "));
    EXPECT_EQ(r.text(0, 5, 2), QStringLiteral("  "));
}

TEST(OldRecordTest, RecordsOfBytesArePaddedOrCut) {
    const QByteArray longer = QByteArray(300, 'x');
    EXPECT_EQ(OldRecord(QByteArrayView(longer)).bytes(), QByteArray(256, 'x'));
    EXPECT_EQ(OldRecord(QByteArrayView("ab", 2)).bytes(), QByteArray("ab") + QByteArray(254, ' '));
    EXPECT_EQ(OldRecord(QByteArrayView()).bytes(), OldRecord().bytes());
    EXPECT_EQ(OldRecord(QByteArrayView("ab", 2)).bytes(), OldRecord(QByteArray("ab")).bytes());
}

// A number field is read as funCInt reads its text, whatever the field holds.
TEST(OldRecordTest, NumberFieldsReadAsTheirTexts) {
    const struct {
        QByteArray bytes;
        int value;
    } cases[] = {{"  12", 12}, {"0012", 12}, {"    ", 0}, {"7   ", 7}, {" 1 2", 0}, {"99999", 0},
                 {"32767", 32767}, {"32768", 0}, {" -3 ", -3}, {"+4  ", 4}, {" 2.6", 2}, {"12x ", 0},
                 {QByteArray("1\0  ", 4), 1}, {"000000000000012", 12}, {"\x82\xa0 1", 0}};
    for (const auto& c : cases) {
        OldRecord r;
        r.putBytes(10, c.bytes);
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(r.intAt(10, int(c.bytes.size())), c.value);
        EXPECT_EQ(r.intAt(10, int(c.bytes.size())), funCInt(r.text(10, int(c.bytes.size()))));
    }
    // A digit after a lead byte is the second half of its character: read as the text
    // reads it (blank), not as a digit.
    OldRecord cut;
    cut.putBytes(9, "\x82" "3");
    EXPECT_EQ(cut.intAt(10, 1), funCInt(cut.text(10, 1)));
    EXPECT_EQ(cut.intAt(10, 1), 0);
    OldRecord end;
    end.putBytes(254, "123");
    EXPECT_EQ(end.intAt(254, 5), 123);  // a field reaching past the record is cut there
    EXPECT_EQ(end.intAt(0, 3), 0);
}

// The birth date a federation code carries in its bytes 6-11 (yymmdd), the year in the
// current century unless that lies ahead. Bytes that are not six digits of a day give
// none and say so; blank ones give none.
TEST(OldSetSwimmerCodeTest, BirthDatesInTheFederationCode) {
    const struct {
        QString code;
        QVariant date;
        bool unreadable;
    } cases[] = {{QStringLiteral("12345050612 "), QStringLiteral("2005/06/12"), false},
                 {QStringLiteral("12345260101"), QStringLiteral("2026/01/01"), false},
                 {QStringLiteral("12345270101 "), QStringLiteral("1927/01/01"), false},
                 {QStringLiteral("ABCDE990228X"), QStringLiteral("1999/02/28"), false},
                 {QStringLiteral("12345000229 "), QStringLiteral("2000/02/29"), false},
                 {QStringLiteral("12345010229 "), QVariant(), true},
                 {QStringLiteral("12345051300 "), QVariant(), true},
                 {QStringLiteral("12345      0"), QVariant(), false},
                 {QStringLiteral("12345"), QVariant(), false},
                 {QStringLiteral("12345ab1231 "), QVariant(), true},   // not 2000/12/31
                 {QStringLiteral("12345 50612 "), QVariant(), true},   // a blank is no digit
                 {QStringLiteral("123450506"), QVariant(), true},      // cut short
                 {QStringLiteral("12345０５０６１２"), QVariant(), true},  // full-width digits
                 {QStringLiteral("山田AB050612"), QVariant(), true},  // bytes 6-11 are "B05061"
                 {QStringLiteral("山田A050612"), QStringLiteral("2005/06/12"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        bool unreadable = !c.unreadable;
        EXPECT_EQ(birthDateInCode(c.code, 2026, &unreadable), c.date);
        EXPECT_EQ(unreadable, c.unreadable);
        EXPECT_EQ(birthDateInCode(c.code, 2026), c.date);
    }
}

TEST(OldSetFileTest, WritesTheRecordsInOrderAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MEVNTD.DAT"));
    std::vector<OldRecord> records(3);
    records[2].putInt16(1, 7);
    QString error;
    ASSERT_TRUE(writeOldSetFile(ChosenFileName(path), records, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.size(), 768);
    EXPECT_EQ(bytes.mid(512, 2), QByteArray::fromHex("0700"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("MEVNTD.DAT")});
    EXPECT_FALSE(writeOldSetFile(ChosenFileName(dir.filePath(QStringLiteral("NO/SUCH/MR001D.DAT"))), records, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Two copies write a file of the set under its fixed name, both having chosen it while
// no file stood there, and the name given no other (the old system reads no other): the
// first's file stays whole and the second's write fails, replacing nothing.
TEST(OldSetFileTest, AFileThatAppearedUnderTheFixedNameSinceItWasChosenIsNeverReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MEVNTD.DAT"));
    const auto noOtherName = [](int) { return QString(); };
    const ChosenFileName first(path, noOtherName);
    const ChosenFileName second(path, noOtherName);
    std::vector<OldRecord> one(1), two(2);
    QString error;
    ASSERT_TRUE(writeOldSetFile(first, one, &error)) << error.toStdString();
    EXPECT_FALSE(writeOldSetFile(second, two, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), 256);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("MEVNTD.DAT")});
}

// A name CP932 lacks a character of is written with "?" in its place, the record keeping
// its width, and the operator is told which record of which file changed.
TEST(OldSetFileTest, ANameCP932LacksIsWrittenWithAQuestionMarkAndTold) {
    ScriptedMsgBox boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MR001D.DAT"));
    std::vector<OldRecord> records(3);
    records[0].putText(1, QStringLiteral("山田太郎"), 20);
    records[1].putText(1, QStringLiteral("\U00020BB7田花子"), 20);
    records[1].putText(21, QStringLiteral("ﾖｼﾀﾞ"), 10);
    QString error;
    ASSERT_TRUE(writeOldSetFile(ChosenFileName(path), records, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_EQ(bytes.size(), 768);
    EXPECT_EQ(bytes.mid(256, 30), sjis(QStringLiteral("?田花子")) + QByteArray(13, ' ') + sjis(QStringLiteral("ﾖｼﾀﾞ      ")));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].endsWith(QStringLiteral("\r\nMR001D.DAT 2行目：\U00020BB7田花子")))
        << boxes.prompts()[0].toStdString();
}

TEST(OldSetLayoutTest, FileNamesAndDisketteNames) {
    EXPECT_EQ(resultFileName(5), QStringLiteral("MR005D.DAT"));
    EXPECT_EQ(resultFileName(600), QStringLiteral("MR600D.DAT"));
    const QStringList& codes = recordValueFileCodes();
    ASSERT_EQ(codes.size(), 28);
    EXPECT_EQ(codes.first(), QStringLiteral("10025"));
    EXPECT_EQ(codes[6], QStringLiteral("11500"));
    EXPECT_EQ(codes[19], QStringLiteral("50100"));
    EXPECT_EQ(codes.last(), QStringLiteral("70800"));
    EXPECT_EQ(oldSetDiskName(true, 2), QStringLiteral("大会２"));
    EXPECT_EQ(oldSetDiskName(false, 3), QStringLiteral("競技３"));
}

TEST(OldSetLayoutTest, IdentificationRecordsOfTheDiskettes) {
    const OldRecord taikai3 = taikaiIdRecord(3);
    EXPECT_EQ(taikai3.bytes().left(3), QByteArray::fromHex("0300") + " ");
    EXPECT_EQ(taikai3.bytes().mid(248), QByteArray("NTAIKAI3"));
    EXPECT_TRUE(idRecordNames(taikai3, kTaikaiWord, 3));
    EXPECT_FALSE(idRecordNames(taikai3, kTaikaiWord, 1));
    EXPECT_FALSE(idRecordNames(taikai3, kKyougiWord, 3));

    const OldRecord first = kyougiIdRecord(1, true);
    const OldRecord last = kyougiIdRecord(3, false);
    EXPECT_EQ(first.bytes()[2], '*');
    EXPECT_EQ(last.bytes()[2], ' ');
    EXPECT_EQ(last.bytes().mid(248), QByteArray("NKYOUGI3"));
    EXPECT_TRUE(idRecordNames(last, kKyougiWord, 3));
}

TEST(OldSetLayoutTest, TwoDigitYearsPivotOnTheCurrentYear) {
    struct Case {
        const char* text;
        int now;
        const char* year;
    } cases[] = {{"98", 2026, "1998"}, {"26", 2026, "2026"}, {"27", 2026, "1927"}, {"", 2026, "2000"},
                 {"5", 2026, "2005"},  {"xx", 2026, "2000"}, {"40000", 2026, "2000"}, {"99", 2100, "2099"}};
    for (const Case& c : cases)
        EXPECT_EQ(funFullYear(QString::fromLatin1(c.text), c.now), QString::fromLatin1(c.year)) << c.text;
}

class TransferStagingTest : public ::testing::Test {
protected:
    void SetUp() override { prepareTransferStaging(); }
    ~TransferStagingTest() override {
        if (gdbTemp.isOpen()) gdbTemp.Close();
    }
    MeetFixture meet;  // the program folder that holds TEMP.MDB
};

TEST_F(TransferStagingTest, KeysFollowTheSetsRules) {
    EXPECT_EQ(copySwimmerKey(101), QStringLiteral("CP  101"));
    EXPECT_EQ(copyTeamKey(12), QStringLiteral("TM  12 "));
    EXPECT_EQ(restKey(1, 12), QStringLiteral(" 1   12"));
    EXPECT_EQ(restKey(6, QStringLiteral("10025")), QStringLiteral(" 610025"));
    EXPECT_EQ(restKey(10, 1), QStringLiteral("10    1"));
}

TEST_F(TransferStagingTest, RestoreRowsKeepTheirBytesAndSplitAt255) {
    QByteArray record = QByteArray(3, '\0') + sjis(QStringLiteral("大会")) + QByteArray(251, ' ');
    ASSERT_EQ(record.size(), 258);
    record[257] = 'Z';
    subRestStageAdd(restKey(5, 1), record);
    EXPECT_EQ(funRestStageGet(restKey(5, 1)), record.left(255) + " ");
    EXPECT_EQ(restStageGet2(restKey(5, 1)), record.mid(255));

    subRestStageAdd(restKey(2, 1), QByteArray(255, 'a'));
    EXPECT_EQ(restStageGet2(restKey(2, 1)), QByteArray(255, ' '));
    subRestStageAdd(restKey(2, 1), QByteArray("b"));  // staged again: the later record
    EXPECT_EQ(funRestStageGet(restKey(2, 1)), "b" + QByteArray(255, ' '));

    EXPECT_EQ(funRestStageGet(restKey(3, 9)), QByteArray(256, ' '));
    EXPECT_EQ(restStageKeys(5), QStringList{restKey(5, 1)});
}

// Whatever a record's length, the row read back from memory is the row of the table:
// データ the first 255 bytes padded with blanks, データ2 the rest or 255 blanks; a record
// changed by its caller after staging stays as staged. A fresh start empties the file's
// tables too, also when TEMP.MDB stayed open from the run before.
TEST_F(TransferStagingTest, RestoreRowsInMemoryAreTheRowsOfTheTable) {
    const std::vector<int> lengths = {1, 254, 255, 256, 263, 510};
    for (int length : lengths) {
        QByteArray record(length, 'x');
        record[0] = char('0' + length % 10);
        if (length > 1) record[length - 1] = 'E';
        subRestStageAdd(restKey(5, length), record);
        record[0] = '*';  // the caller's own bytes from here on
    }
    flushTransferStaging();
    std::map<QString, std::pair<QByteArray, QByteArray>> table;
    Recordset rs = gdbTemp.OpenRecordset(QStringLiteral("SELECT キー, データ, データ2 FROM システム間入"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        table[rs.Fields(0).Value().toString()] = {rs.Fields(1).Value().toByteArray(), rs.Fields(2).Value().toByteArray()};
    rs.Close();
    ASSERT_EQ(table.size(), lengths.size());
    const auto rows = restStageRows(5);
    ASSERT_EQ(rows.size(), lengths.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int length = lengths[i];
        const QString key = restKey(5, length);
        EXPECT_EQ(rows[i].first, key);
        const auto& [data, data2] = table[key];
        EXPECT_EQ(data.size(), 255) << length;
        EXPECT_EQ(data2.size(), length > 255 ? length - 255 : 255) << length;
        EXPECT_EQ(data[0], char('0' + length % 10)) << length;
        EXPECT_EQ(rows[i].second, data + data2) << length;
        EXPECT_EQ(funRestStageGet(key), data + " ") << length;
        EXPECT_EQ(restStageGet2(key), data2) << length;
    }
    prepareTransferStaging();
    for (const QString table : {QStringLiteral("システム間入"), QStringLiteral("システム間出")})
        EXPECT_EQ(gdbTemp.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + table, dbOpenSnapshot)
                      .Fields(0).Value().toInt(),
                  0)
            << table.toStdString();
}

// Rows come mostly in key order, a file at a time; whatever the order, they read back in
// key order and a key staged again keeps its later record.
TEST_F(TransferStagingTest, RowsStagedInAnyOrderReadBackInKeyOrder) {
    for (int n : {1, 2, 3, 10, 11}) subRestStageAdd(restKey(1, n), QByteArray::number(n));
    for (int n : {1, 2}) subRestStageAdd(restKey(5, n), "r" + QByteArray::number(n));
    for (int n : {4, 12, 0}) subRestStageAdd(restKey(1, n), QByteArray::number(n));
    subRestStageAdd(restKey(1, 3), "again");
    subRestStageAdd(restKey(1, 5), "5");
    subRestStageAdd(restKey(1, 2), "twice");
    QStringList keys;
    for (int n : {0, 1, 2, 3, 4, 5, 10, 11, 12}) keys << restKey(1, n);
    EXPECT_EQ(restStageKeys(1), keys);
    EXPECT_EQ(funRestStageGet(restKey(1, 3)).trimmed(), QByteArray("again"));
    EXPECT_EQ(funRestStageGet(restKey(1, 2)).trimmed(), QByteArray("twice"));
    EXPECT_EQ(funRestStageGet(restKey(1, 12)).trimmed(), QByteArray("12"));
    EXPECT_EQ(restStageKeys(5), (QStringList{restKey(5, 1), restKey(5, 2)}));

    for (int n : {3, 1, 2, 2}) subCopyStagePut(copySwimmerKey(n), QByteArray::number(n));
    subCopyStagePut(copyTeamKey(1), "team");
    EXPECT_EQ(copyStageRows(QStringLiteral("CP")), (std::vector<QByteArray>{"1", "2", "3"}));
    EXPECT_EQ(copyStageGet(copyTeamKey(1)), QByteArray("team"));
}

TEST_F(TransferStagingTest, CopyRowsAndAFreshStartEmptiesBothTables) {
    subCopyStagePut(copySwimmerKey(7), "first");
    subCopyStagePut(copySwimmerKey(7), "second");
    EXPECT_EQ(copyStageGet(copySwimmerKey(7)), QByteArray("second"));
    subRestStageAdd(restKey(1, 1), "x");
    prepareTransferStaging();
    EXPECT_TRUE(copyStageGet(copySwimmerKey(7)).isEmpty());
    EXPECT_TRUE(restStageKeys(1).isEmpty());
}
