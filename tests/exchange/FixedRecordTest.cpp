// Fixed-record files as the SCMSYS import reads them: fields by byte offset with the
// double-byte cut rule, bytes that are no CP932 text, and the checks of a whole file
// (record length, truncation, foreign encodings) that refuse it before anything is read.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/TextTestSupport.h"
#include "exchange/FileEncoding.h"
#include "exchange/FixedRecord.h"
#include "exchange/RecordFile.h"
#include "platform/text/Cp932.h"
#include "support/ScmsysFiles.h"

namespace {

using texttest::t;

QByteArray sjis(const QString& text) { return cp932::encode(text); }

TEST(FixedRecord, FieldsAreReadByByteOffsetAndACutDoubleByteCharacterReadsAsABlank) {
    // "ab" + 山田 (4 bytes) + "c": bytes 0-1 a b, 2-3 山, 4-5 田, 6 c.
    const FixedRecord r(sjis(t(u"ab山田c")) + "\r\n");
    EXPECT_EQ(r.text(0, 2), t(u"ab"));
    EXPECT_EQ(r.text(2, 4), t(u"山田"));
    EXPECT_EQ(r.text(0, 3), t(u"ab␣"));    // the lead byte of 山 at the end
    EXPECT_EQ(r.text(3, 4), t(u"␣田c"));   // the trail byte of 山 at the start
    EXPECT_EQ(r.text(3, 2), t(u"␣␣"));     // both halves cut
    EXPECT_EQ(r.text(6, 1), t(u"c"));
    EXPECT_EQ(r.text(6, 10), t(u"c\r\n"));  // a field past the record reads what there is
    EXPECT_EQ(r.text(20, 2), QString());
    EXPECT_EQ(r.trimmed(6, 1), t(u"c"));
    EXPECT_TRUE(r.endsWithLineEnd());
    EXPECT_FALSE(FixedRecord(QByteArray("abc\r")).endsWithLineEnd());
}

TEST(FixedRecord, HalfWidthKanaAreOneByteAndEveryByteAfterThemIsCountedRight) {
    const FixedRecord r(sjis(t(u"ｶﾞｯｺｳ山")));
    EXPECT_EQ(r.text(0, 5), t(u"ｶﾞｯｺｳ"));
    EXPECT_EQ(r.text(5, 2), t(u"山"));
}

TEST(FixedRecord, BytesThatAreNoCp932TextAreFoundByTheirOffset) {
    struct Case {
        QByteArray bytes;
        qsizetype bad;
    };
    const Case cases[] = {
        {sjis(t(u"山田ﾀﾛｳ abc")), -1},
        {QByteArray("ab\x80" "c"), 2},          // 0x80 stands for nothing
        {QByteArray("ab\xA0" "c"), 2},          // nor does 0xA0
        {QByteArray("a\xFD" "b"), 1},           // nor 0xFD-0xFF
        {QByteArray("ab\x88"), 2},              // a lead byte without its trail byte
        {QByteArray("a\x88\x20" "b"), 1},       // a lead byte before a byte that cannot trail
        {QByteArray("a\tb"), 1},                // a control character
        {QByteArray("ab\0c", 4), 2},            // a NUL byte
        {QByteArray("x\xEB\x40" "y"), 1},       // a well-formed pair CP932 leaves unassigned
        {sjis(t(u"①髙")), -1},                 // NEC and IBM extensions are text
    };
    for (const Case& c : cases) EXPECT_EQ(firstBadCp932Byte(c.bytes), c.bad) << c.bytes.toHex().toStdString();
    EXPECT_EQ(FixedRecord(QByteArray("ab\r\n")).firstBadByte(2), -1);  // the record's CR LF is no fault
    EXPECT_EQ(FixedRecord(QByteArray("ab\r\n")).firstBadByte(), 2);
}

TEST(FileEncoding, FilesInUtf8OrUtf16AreToldFromCp932) {
    EXPECT_EQ(foreignEncoding(sjis(t(u"山田太郎,ﾔﾏﾀﾞ,1\r\n"))), QString());
    EXPECT_EQ(foreignEncoding(QByteArray("plain ascii,1,2\r\n")), QString());
    EXPECT_EQ(foreignEncoding(QString::fromUtf16(u"山田太郎,ﾔﾏﾀﾞ\r\n").toUtf8()), QStringLiteral("UTF-8"));
    EXPECT_EQ(foreignEncoding(QByteArray("\xEF\xBB\xBF" "a,b")), QStringLiteral("UTF-8"));
    EXPECT_EQ(foreignEncoding(QByteArray("\xFF\xFE" "a\0", 4)), QStringLiteral("UTF-16"));
    const QString text = QStringLiteral("abc,def\r\n");
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(foreignEncoding(utf16), QStringLiteral("UTF-16"));
    EXPECT_EQ(foreignEncodingText(QStringLiteral("UTF-8")), QStringLiteral("文字コードがシフトJISではありません（UTF-8）"));
}

class RecordFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(RecordFileTest, AFileOfWholeRecordsIsReadInOrder) {
    writeRecords(path("SWENT.TXT"), {swentRecord({.swimmer = "1"}), swentRecord({.swimmer = "2"})});
    const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWENT.TXT"), 34);
    EXPECT_EQ(file.state, ImportFileState::Read);
    ASSERT_EQ(file.records.size(), 2u);
    EXPECT_EQ(file.records[1].trimmed(0, 5), QStringLiteral("2"));
    EXPECT_TRUE(file.faults.empty());
}

TEST_F(RecordFileTest, TheFileNameIsFoundWhateverItsLetterCase) {
    writeRecords(path("swent.txt"), {swentRecord({})});
    const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWENT.TXT"), 34);
    EXPECT_EQ(file.state, ImportFileState::Read);
    EXPECT_EQ(file.path, path("swent.txt"));
    EXPECT_EQ(file.records.size(), 1u);
}

TEST_F(RecordFileTest, MissingAndEmptyFiles) {
    EXPECT_EQ(readRecordFile(dir.path(), QStringLiteral("SWCOMP.TXT"), 258).state, ImportFileState::Missing);
    EXPECT_EQ(readRecordFile(QString(), QStringLiteral("SWCOMP.TXT"), 258).state, ImportFileState::Missing);
    writeBytes(path("SWCOMP.TXT"), QByteArray());
    const RecordFile empty = readRecordFile(dir.path(), QStringLiteral("SWCOMP.TXT"), 258);
    EXPECT_EQ(empty.state, ImportFileState::Read);
    EXPECT_TRUE(empty.records.empty());
    EXPECT_TRUE(empty.faults.empty());
}

TEST_F(RecordFileTest, ATruncatedFileIsRefusedWithTheLineItStopsIn) {
    // 258 x 3 + 100 bytes: three records and a cut fourth one.
    const QByteArray record = swcompRecord({});
    writeBytes(path("SWCOMP.TXT"), record + record + record + record.left(100));
    const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWCOMP.TXT"), 258);
    EXPECT_EQ(file.records.size(), 3u);
    ASSERT_EQ(file.faults.size(), 1u);
    EXPECT_EQ(file.faults[0], (ImportError{4, 0, QStringLiteral("SWCOMP.TXT：4行目が途中で切れています（100バイト）")}));
}

TEST_F(RecordFileTest, AnEndOfFileMarkAfterTheLastRecordIsNoFault) {
    writeBytes(path("SWCOMP.TXT"), swcompRecord({}) + "\x1A");
    const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWCOMP.TXT"), 258);
    EXPECT_EQ(file.records.size(), 1u);
    EXPECT_TRUE(file.faults.empty());
}

TEST_F(RecordFileTest, ARecordOfAnotherLengthIsRefusedAtTheFirstLineItShifts) {
    QByteArray bytes = swentRecord({}) + swentRecord({}) + swentRecord({});
    bytes.insert(40, ' ');  // one byte too many in the second line
    writeBytes(path("SWENT.TXT"), bytes + QByteArray(33, ' '));
    const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWENT.TXT"), 34);
    ASSERT_FALSE(file.faults.empty());
    EXPECT_EQ(file.faults[0], (ImportError{2, 0, QStringLiteral("SWENT.TXT：2行目の長さが34バイトではありません")}));
    EXPECT_TRUE(file.records.empty());
}

TEST_F(RecordFileTest, AFileSavedAsUtf8IsRefusedWhole) {
    QByteArray record = swcompRecord({.name = QStringLiteral("山田")});
    const QString text = cp932::decode(record);
    writeBytes(path("SWCOMP.TXT"), text.toUtf8());
    const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWCOMP.TXT"), 258);
    ASSERT_EQ(file.faults.size(), 1u);
    EXPECT_EQ(file.faults[0].content, QStringLiteral("SWCOMP.TXT：文字コードがシフトJISではありません（UTF-8）"));
    EXPECT_TRUE(file.records.empty());
}

}  // namespace
