// The setting slots of the programme time settings: three CP932 files per slot in
// the program folder, written all together or not at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/Cp932.h"
#include "setup/ProgTimeSlots.h"
#include "support/ScriptedMsgBox.h"
#include "support/TextFileKinds.h"
#include "support/TempProgramFolder.h"

using namespace progtime;

namespace {

// A file that cannot be opened gives the same empty result as an empty file. Without the Text flag
// the CR LF pairs reach the comparison unchanged.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper; the calling test runs on. The file is closed when the
// helper returns, so the caller can read the path at once.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Empty cells stand at the start, middle and end of the rows, so a dropped or shifted comma shows
// up in the comparison.
const GridRows kEvents = {
    {"", " 2:10", " 4:30", "", "", "", ""},
    {"   45", "", "", "", "", "", "12:05"},
};
// The two empty rows at the end must come back as rows and not be lost as trailing line breaks.
const GridRows kStarts = {{" 9:00"}, {"13:30"}, {""}, {""}};

}  // namespace

class ProgTimeSlotsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this member is set up and torn down around
    // every one of them.
    TempProgramFolder folder;
};

// Writes a slot, checks the bytes of its three files, then reads them back through the slot
// functions. writeSlot returns the names of the files it could not write, so an empty list means
// success.
TEST_F(ProgTimeSlotsTest, ASavedSlotLoadsBackWithItsJapaneseNameAndCellsUnchanged) {
    const QString name = QStringLiteral("夏季記録会　ﾀｲﾑ設定");
    EXPECT_FALSE(slotExists(5));
    EXPECT_EQ(QStringLiteral("05："), slotListEntry(5));
    ASSERT_TRUE(writeSlot(5, name, kEvents, kStarts).isEmpty());

    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("05_FileName.txt"))));
    EXPECT_EQ(cp932::encode(QStringLiteral("\"") + name + QStringLiteral("\"\r\n")),
              fileBytes(folder.file(QStringLiteral("05_FileName.txt"))));
    // One line per row, no quotes, CR LF; the leading blanks of the cells kept.
    EXPECT_EQ(QByteArray(", 2:10, 4:30,,,,\r\n   45,,,,,,12:05\r\n"), fileBytes(folder.file(QStringLiteral("05_Event.txt"))));
    EXPECT_EQ(QByteArray(" 9:00\r\n13:30\r\n\r\n\r\n"), fileBytes(folder.file(QStringLiteral("05_Start.txt"))));

    EXPECT_EQ(name, readSlotName(5));
    EXPECT_EQ(QStringLiteral("05：") + name, slotListEntry(5));
    EXPECT_EQ(kEvents, gridRows(textfile::readTextFile(slotFilePath(5, SlotFile::Event))));
    // The last CR LF ends the fourth row and does not start a fifth: four line breaks give four
    // rows.
    EXPECT_EQ(kStarts, gridRows(textfile::readTextFile(slotFilePath(5, SlotFile::Start))));
    // No temporary file stays behind.
    EXPECT_EQ(3, QDir(folder.path()).entryList(QDir::Files).filter(QStringLiteral("05_")).size());
}

// A character CP932 lacks is saved as "?" and the operator is told once which lines of
// which files changed.
TEST_F(ProgTimeSlotsTest, ACharacterCP932LacksIsSavedWithAQuestionMarkAndTold) {
    ScriptedMsgBox boxes;
    GridRows events = kEvents;
    // This character takes two UTF-16 units, yet the file must hold a single "?" for it.
    events[1][6] = QStringLiteral("12:05\U0001F30A");
    ASSERT_TRUE(writeSlot(6, QStringLiteral("\U00020BB7田杯"), events, kStarts).isEmpty());
    EXPECT_EQ(cp932::encode(QStringLiteral("\"?田杯\"\r\n")), fileBytes(folder.file(QStringLiteral("06_FileName.txt"))));
    EXPECT_EQ(QByteArray(", 2:10, 4:30,,,,\r\n   45,,,,,,12:05?\r\n"), fileBytes(folder.file(QStringLiteral("06_Event.txt"))));
    ASSERT_EQ(boxes.prompts().size(), 1);
    // The name is reported with the quotes it has in its file. For the grid only the cell
    // concerned is quoted, not its whole line, and the line number counts from 1.
    EXPECT_TRUE(boxes.prompts()[0].endsWith(
        QStringLiteral("\r\n06_FileName.txt 1行目：\"\U00020BB7田杯\"\r\n06_Event.txt 2行目：12:05\U0001F30A")))
        << boxes.prompts()[0].toStdString();
    // A save CP932 holds whole says nothing.
    boxes.clear();
    ASSERT_TRUE(writeSlot(6, QStringLiteral("吉田杯"), kEvents, kStarts).isEmpty());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Each quote inside the name is doubled before the outer pair is added, so a name ending in a
// quote ends in three of them. readSlotName undoes this.
TEST_F(ProgTimeSlotsTest, QuotesInTheIdentifierSurviveAndOlderFilesAreReadTolerantly) {
    ASSERT_TRUE(writeSlot(2, QStringLiteral("県大会\"決勝\""), kEvents, kStarts).isEmpty());
    EXPECT_EQ(cp932::encode(QStringLiteral("\"県大会\"\"決勝\"\"\"\r\n")),
              fileBytes(folder.file(QStringLiteral("02_FileName.txt"))));
    EXPECT_EQ(QStringLiteral("県大会\"決勝\""), readSlotName(2));

    struct Case {
        QString file;
        QString name;
    };
    // A comma after the closing quote or in an unquoted name ends the name, and so does a CR alone
    // or the end of the file. A quote followed by more text, as in "a"b", stays part of the name.
    const std::vector<Case> cases = {
        {QStringLiteral("\"春季\"\r\n"), QStringLiteral("春季")},
        {QStringLiteral("\"\"\r\n"), QString()},
        {QStringLiteral("\"a\"b\"\r\n"), QStringLiteral("a\"b")},  // written unescaped by an older save
        {QStringLiteral("春季,秋季\r\n"), QStringLiteral("春季")},
        {QStringLiteral("\"秋季\"\r"), QStringLiteral("秋季")},
        {QStringLiteral("\"冬季\""), QStringLiteral("冬季")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, parseSlotName(textfile::textOfBytes(cp932::encode(c.file)))) << c.file.toStdString();
}

// The list entry looks the same as that of an unused slot, so only slotExists can tell the two
// apart.
TEST_F(ProgTimeSlotsTest, AnEmptyIdentifierIsListedAsTheNumberAloneYetTheSlotExists) {
    ASSERT_TRUE(writeSlot(20, QString(), kEvents, kStarts).isEmpty());
    EXPECT_EQ(QByteArray("\"\"\r\n"), fileBytes(folder.file(QStringLiteral("20_FileName.txt"))));
    EXPECT_TRUE(slotExists(20));
    EXPECT_EQ(QStringLiteral("20："), slotListEntry(20));
}

// The name and start files could be written here, but one failing file must hold back all three.
// Otherwise the slot would mix a new name with old times.
TEST_F(ProgTimeSlotsTest, ASlotThatCannotBeWrittenWholeKeepsAllItsOldFiles) {
    ASSERT_TRUE(writeSlot(3, QStringLiteral("旧"), kEvents, kStarts).isEmpty());
    const QByteArray oldName = fileBytes(folder.file(QStringLiteral("03_FileName.txt")));
    const QByteArray oldStart = fileBytes(folder.file(QStringLiteral("03_Start.txt")));
    // The event file's place is taken by a folder: that file cannot be written.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("03_Event.txt"))));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("03_Event.txt")));

    // The returned list names just the file that failed, without its folder.
    EXPECT_EQ(QStringList{QStringLiteral("03_Event.txt")}, writeSlot(3, QStringLiteral("新"), {{"1"}}, {{"2"}}));
    EXPECT_EQ(oldName, fileBytes(folder.file(QStringLiteral("03_FileName.txt"))));
    EXPECT_EQ(oldStart, fileBytes(folder.file(QStringLiteral("03_Start.txt"))));
    EXPECT_EQ(QStringLiteral("旧"), readSlotName(3));
}

TEST_F(ProgTimeSlotsTest, GridFilesAreReadLineByLine) {
    const QString path = folder.file(QStringLiteral("x.txt"));
    // The same three rows with LF, CR and CR LF as line breaks, the last without a final break.
    // The empty line in the middle counts as a row with one empty cell.
    for (const char* bytes : {" 1:00,2\n\n 3\r\n", " 1:00,2\r\r 3\r", " 1:00,2\r\n\r\n 3"}) {
        writeBytes(path, QByteArray(bytes));
        const textfile::TextFile file = textfile::readTextFile(path);
        // An empty problem text means that the grid may be loaded, so it is asked for before the
        // rows are used.
        EXPECT_EQ(gridFileProblem(file), QString());
        EXPECT_EQ((GridRows{{" 1:00", "2"}, {""}, {" 3"}}), gridRows(file)) << bytes;
    }
    for (const TextFileKind& kind : textFileKinds({QStringLiteral(" 9:00,夏"), QStringLiteral("13:30")}, false)) {
        writeBytes(path, kind.bytes);
        const textfile::TextFile file = textfile::readTextFile(path);
        const QString problem = gridFileProblem(file);
        // A file cut inside its first line cannot be told from a short but valid one. It passes
        // without a problem text and yields the shortened cell " 9:0".
        if (kind.readable || kind.name == u"cut inside its first line") {
            EXPECT_EQ(problem, QString()) << kind.name.toStdString();
            EXPECT_EQ(gridRows(file), kind.readable ? (GridRows{{" 9:00", "夏"}, {"13:30"}}) : GridRows{{" 9:0"}})
                << kind.name.toStdString();
        } else {
            EXPECT_FALSE(problem.isEmpty()) << kind.name.toStdString();
        }
    }
    // A file that would empty the grid, or read garbled, is refused.
    writeBytes(path, QByteArray());
    EXPECT_EQ(gridFileProblem(textfile::readTextFile(path)), QStringLiteral("データがみつかりませんでした\r\n（x.txt）"));
    // The full-width digit matters: plain ASCII has the same bytes in UTF-8 and CP932 and could
    // not be recognised as the wrong encoding.
    writeBytes(path, QStringLiteral("９:00\r\n").toUtf8());
    EXPECT_EQ(gridFileProblem(textfile::readTextFile(path)),
              QStringLiteral("x.txt：文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい"));
    // A file that cannot be read gets its own message, different from the one for an empty file.
    EXPECT_EQ(gridFileProblem(textfile::readTextFile(folder.file(QStringLiteral("missing.txt")))),
              QStringLiteral("ファイルの読み込みに失敗しました。処理を中断します。"));
    // Commas and line breaks inside a cell do not break the layout.
    EXPECT_EQ(cp932::encode(QStringLiteral("a，b,c d\r\n")), gridFileBytes({{"a,b", "c\nd"}}));
    // A blank for each CR and each LF, as every text file of the program writes a line break.
    EXPECT_EQ(cp932::encode(QStringLiteral("e  f\r\n")), gridFileBytes({{"e\r\nf"}}));
    // The name follows the same rule inside its quotes: CR and LF become two blanks, which keeps
    // the name on one line.
    EXPECT_EQ(cp932::encode(QStringLiteral("\"g  h\"\r\n")), slotNameBytes(QStringLiteral("g\r\nh")));
}
