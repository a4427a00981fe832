// Files of fixed-length records as the SCMSYS import reads them: whole records in
// order, whatever line ends an editor left, and the checks of a whole file (record
// length, truncation, foreign encodings) that refuse it before anything is read.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "exchange/scmsys/RecordFile.h"
#include "platform/text/Cp932.h"
#include "support/ScmsysFiles.h"

namespace {

// Writes small files into a temporary folder and reads them back with readRecordFile, which takes
// the folder, the file name and the record length including its two-byte line end (34 for
// SWENT.TXT, 258 for SWCOMP.TXT). The tests then compare the state, the records or the faults it
// returns. gtest makes a new fixture for each test, so no file of one test reaches another, and
// QTemporaryDir deletes the folder when the fixture goes.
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
    EXPECT_EQ(file.records[1].trimmed(1, 5), QStringLiteral("2"));
    EXPECT_EQ(file.records[1].bytes(), swentRecord({.swimmer = "2"}));
    EXPECT_TRUE(file.faults.empty());
}

TEST_F(RecordFileTest, RecordsAreReadWhateverLineEndsTheFileWasSavedWith) {
    const QByteArray one = swentRecord({.swimmer = "1"}), two = swentRecord({.swimmer = "2"});
    // The first 32 bytes are the fields and the last two the line end, so a case can put its own
    // end behind the text.
    const QByteArray text1 = one.left(32), text2 = two.left(32);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // With a single end byte a line has 33 bytes and the file 66, no multiple of 34, so fixed
    // offsets alone would misread the second record.
    const Case cases[] = {
        {"LF", text1 + "\n" + text2 + "\n"},
        {"CR", text1 + "\r" + text2 + "\r"},
        {"no line end after the last record", one + text2},
        {"blank lines after the last record", one + two + "\r\n\r\n"},
        {"an end-of-file mark", one + two + "\x1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path("SWENT.TXT"), c.bytes);
        const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWENT.TXT"), 34);
        EXPECT_TRUE(file.faults.empty());
        ASSERT_EQ(file.records.size(), 2u);
        // Records come back at the full 34 bytes with the usual line end restored, so field
        // positions hold however the file was saved.
        EXPECT_EQ(file.records[0].bytes(), one);
        EXPECT_EQ(file.records[1].bytes(), two);
    }
}

TEST_F(RecordFileTest, TheFileNameIsFoundWhateverItsLetterCase) {
    writeRecords(path("swent.txt"), {swentRecord({})});
    const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWENT.TXT"), 34);
    EXPECT_EQ(file.state, ImportFileState::Read);
    // The path carries the name found on disk, since the spelling asked for could not be opened on
    // a case-sensitive file system.
    EXPECT_EQ(file.path, path("swent.txt"));
    EXPECT_EQ(file.records.size(), 1u);
}

TEST_F(RecordFileTest, MissingAndEmptyFiles) {
    EXPECT_EQ(readRecordFile(dir.path(), QStringLiteral("SWCOMP.TXT"), 258).state, ImportFileState::Missing);
    // An empty folder name gives the same state as a folder without the file.
    EXPECT_EQ(readRecordFile(QString(), QStringLiteral("SWCOMP.TXT"), 258).state, ImportFileState::Missing);
    writeBytes(path("SWCOMP.TXT"), QByteArray());
    const RecordFile empty = readRecordFile(dir.path(), QStringLiteral("SWCOMP.TXT"), 258);
    // An empty file counts as read, so Read does not promise a first record.
    EXPECT_EQ(empty.state, ImportFileState::Read);
    EXPECT_TRUE(empty.records.empty());
    EXPECT_TRUE(empty.faults.empty());
}

TEST_F(RecordFileTest, ATruncatedFileIsRefusedWithTheLineItStopsIn) {
    // 258 x 3 + 100 bytes: three records and a cut fourth one.
    const QByteArray record = swcompRecord({});
    writeBytes(path("SWCOMP.TXT"), record + record + record + record.left(100));
    const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWCOMP.TXT"), 258);
    // The whole records before the cut stay in the list, so a caller must look at the faults to
    // refuse the file, not at the record count.
    EXPECT_EQ(file.records.size(), 3u);
    ASSERT_EQ(file.faults.size(), 1u);
    EXPECT_EQ(file.faults[0], (ImportError{4, 0, QStringLiteral("SWCOMP.TXT：4行目が途中で切れています（100バイト）")}));
}

TEST_F(RecordFileTest, ARecordOfAnotherLengthIsRefusedAtTheFirstLineItShifts) {
    QByteArray bytes = swentRecord({}) + swentRecord({}) + swentRecord({});
    // The first record fills bytes 0 to 33 and the second 34 to 67, so offset 40 lies in the
    // second.
    bytes.insert(40, ' ');  // one byte too many in the second line
    writeBytes(path("SWENT.TXT"), bytes);
    RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWENT.TXT"), 34);
    ASSERT_EQ(file.faults.size(), 1u);
    EXPECT_EQ(file.faults[0], (ImportError{2, 0, QStringLiteral("SWENT.TXT：2行目の長さが34バイトではありません")}));
    EXPECT_TRUE(file.records.empty());

    // A blank line between records is a lost record.
    writeBytes(path("SWENT.TXT"), swentRecord({}) + "\r\n" + swentRecord({}));
    file = readRecordFile(dir.path(), QStringLiteral("SWENT.TXT"), 34);
    ASSERT_EQ(file.faults.size(), 1u);
    EXPECT_EQ(file.faults[0].oldNumber, 2);
    EXPECT_TRUE(file.records.empty());
}

TEST_F(RecordFileTest, AFileSavedAsUtf8IsRefusedWhole) {
    QByteArray record = swcompRecord({.name = QStringLiteral("山田")});
    // Going through text and back out as UTF-8 makes 山田 grow from 4 bytes to 6, which also breaks
    // the record length; the single fault expected below must name the encoding, not the length.
    const QString text = cp932::decode(record);
    writeBytes(path("SWCOMP.TXT"), text.toUtf8());
    const RecordFile file = readRecordFile(dir.path(), QStringLiteral("SWCOMP.TXT"), 258);
    ASSERT_EQ(file.faults.size(), 1u);
    EXPECT_EQ(file.faults[0].content,
              QStringLiteral("SWCOMP.TXT：文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい"));
    EXPECT_TRUE(file.records.empty());
}

}  // namespace
