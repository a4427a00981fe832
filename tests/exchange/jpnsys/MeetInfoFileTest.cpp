// The meet information file Games.Dat byte for byte (its 190 comma-terminated fields in
// CP932, the pool rows in print layout and "#0.0"), read back field for field, the checks
// of a save, texts that must not shift the fields, and files that cannot be read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "exchange/jpnsys/MeetCode.h"
#include "exchange/jpnsys/MeetInfoFile.h"
#include "platform/text/Cp932.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Checks the one-line meet information file by holding a sample record against a golden line
// written out by hand. sampleInfo and golden describe the same meet, so a change to one needs the
// matching change in the other. The writer must produce the golden bytes, the parser must read
// them back, and damaged copies of them must be refused with a reason. The save checks start from
// the same sample and spoil one field at a time, and the meet code is composed and split in a test
// of its own.
MeetInfo sampleInfo() {
    MeetInfo info;
    info.meetCode = QStringLiteral("1324701");
    info.course = 1;
    // The blanks around this name and after the class name 中学生 are there to be dropped: the golden
    // line has neither.
    info.name1 = QStringLiteral("  第１回　テスト大会  ");
    info.name2 = QString();
    info.venue = QStringLiteral("市民プール");
    info.year = QStringLiteral("2024");
    info.firstDay = QStringLiteral("2024/07/20");
    info.days = QStringLiteral("2");
    info.facility = 2;
    info.timingSide = 1;
    info.timingSystem = 0;
    // The index is the class number, and the file has fields for classes 1 to 99.
    info.classNames[1] = QStringLiteral("小学生");
    info.classNames[3] = QStringLiteral("中学生 ");
    info.classNames[99] = QStringLiteral("一般");
    info.pool[0] = {1, QStringLiteral("09:00"), 26.5, 30.25};
    // An absent temperature and one of 0.0 differ: the first is written as an empty field, the
    // second as 0.0.
    info.pool[1] = {2, QString(), std::nullopt, 0.0};
    info.pool[2] = {0, QStringLiteral("13:30"), -1.04, std::nullopt};
    return info;
}

// The 190 fields are 11 for the meet, 99 class names and 20 pool rows of 4. Fields 12 to 110 are
// thus the classes, and the first pool row starts at field 111.
QByteArray golden() {
    QString line = QStringLiteral("1324701,1,第１回　テスト大会,,市民プール,2024,2024/07/20,2,2,1,0,");
    // The 95 commas are the empty classes 4 to 98, between class 3 and class 99.
    line += QStringLiteral("小学生,,中学生,") + QString(95, u',') + QStringLiteral("一般,");
    line += QStringLiteral(" 1 ,09:00,26.5,30.3,");  // 30.25 rounds away from zero
    line += QStringLiteral(" 2 ,,,0.0,");            // a temperature of 0 is written
    line += QStringLiteral(" 0 ,13:30,-1.0,,");
    // Unused pool rows are still written, with day 0 and three empty fields, so that the count
    // stays at 190.
    for (int r = 4; r <= 20; ++r) line += QStringLiteral(" 0 ,,,,");
    return cp932::encode(line) + "\r\n";
}

TEST(MeetInfoFile, TheLineByteForByte) {
    const QByteArray bytes = meetInfoBytes(sampleInfo());
    EXPECT_EQ(bytes, golden());
    const QString line = cp932::decode(bytes.chopped(2));
    // The CR LF is cut off first. 190 commas with one at the very end mean that each field is
    // closed by its comma, and nothing follows the last.
    EXPECT_EQ(line.count(u','), 190);
    EXPECT_TRUE(line.endsWith(u','));
}

TEST(MeetInfoFile, ReadsBackWhatWasWrittenAndKeepsATemperatureOfZero) {
    // Reading starts from the golden bytes and not from the sample, because writing loses detail:
    // 30.25 comes back as 30.3 and -1.04 as -1.0.
    const MeetInfoRead read = parseMeetInfo(textfile::textOfBytes(golden()));
    // Stops the test here if parsing failed, since the next line dereferences the optional.
    ASSERT_TRUE(read.info) << read.problem.toStdString();
    const MeetInfo& info = *read.info;
    EXPECT_EQ(info.meetCode, QStringLiteral("1324701"));
    EXPECT_EQ(info.course, 1);
    EXPECT_EQ(info.name1, QStringLiteral("第１回　テスト大会"));
    EXPECT_EQ(info.name2, QString());
    EXPECT_EQ(info.facility, 2);
    EXPECT_EQ(info.timingSystem, 0);
    EXPECT_EQ(info.classNames[1], QStringLiteral("小学生"));
    EXPECT_EQ(info.classNames[2], QString());
    EXPECT_EQ(info.classNames[3], QStringLiteral("中学生"));
    EXPECT_EQ(info.classNames[99], QStringLiteral("一般"));
    EXPECT_EQ(info.pool[0], (PoolConditionEntry{1, QStringLiteral("09:00"), 26.5, 30.3}));
    EXPECT_EQ(info.pool[1], (PoolConditionEntry{2, QString(), std::nullopt, 0.0}));
    EXPECT_EQ(info.pool[2], (PoolConditionEntry{0, QStringLiteral("13:30"), -1.0, std::nullopt}));
    // The last row of the file, written as day 0 with empty fields, must equal a default entry.
    EXPECT_EQ(info.pool[19], PoolConditionEntry{});
    // What is read writes the same file again.
    EXPECT_EQ(meetInfoBytes(info), golden());
}

TEST(MeetInfoFile, ACommaOrALineBreakInATextIsWrittenSoThatNoFieldShifts) {
    MeetInfo info = sampleInfo();
    // A half-width comma separates fields, so inside a text it is written as the full-width one.
    // CR and LF become one blank each, which is why the venue comes back with two.
    info.name1 = QStringLiteral("春季大会,一般の部");
    info.venue = QStringLiteral("市民\r\nプール");
    info.classNames[2] = QStringLiteral("A,B");
    const QByteArray bytes = meetInfoBytes(info);
    const MeetInfoRead read = parseMeetInfo(textfile::textOfBytes(bytes));
    ASSERT_TRUE(read.info) << read.problem.toStdString();
    EXPECT_EQ(read.info->name1, QStringLiteral("春季大会，一般の部"));
    EXPECT_EQ(read.info->venue, QStringLiteral("市民  プール"));
    EXPECT_EQ(read.info->classNames[2], QStringLiteral("A，B"));
    // This class and the first pool day come after the altered texts, so they would be wrong if a
    // field had shifted.
    EXPECT_EQ(read.info->classNames[3], QStringLiteral("中学生"));
    EXPECT_EQ(read.info->pool[0].day, 1);
}

TEST(MeetInfoFile, ALineThatCannotBeReadIsRefusedWithWhy) {
    // A comma written by an older writer shifts every later field: the line has 191.
    QByteArray shifted = golden();
    shifted.replace(cp932::encode(QStringLiteral("市民プール")), cp932::encode(QStringLiteral("市民,プール")));
    MeetInfoRead read = parseMeetInfo(textfile::textOfBytes(shifted));
    EXPECT_FALSE(read.info);
    EXPECT_EQ(read.problem,
              QStringLiteral("報告用データファイル'Games.Dat'の項目数が違います（191項目、190項目必要）。\r\nご確認下さい。"));

    // Two closed fields and nothing more: the message gives the count found as well as the count
    // needed.
    read = parseMeetInfo(textfile::textOfBytes(cp932::encode(QStringLiteral("1324701,1,")) + "\r\n"));
    EXPECT_FALSE(read.info);
    EXPECT_TRUE(read.problem.contains(QStringLiteral("（2項目、190項目必要）")));

    QByteArray letters = golden();
    // The pattern covers days, facility, timing side and timing system, which makes it unique in
    // the line. The facility is field 9, the number the message must name.
    letters.replace(",2,2,1,0,", ",2,X,1,0,");  // the facility code
    read = parseMeetInfo(textfile::textOfBytes(letters));
    EXPECT_FALSE(read.info);
    EXPECT_EQ(read.problem, QStringLiteral("報告用データファイル'Games.Dat'の9項目目が数値ではありません。\r\nご確認下さい。"));

    QByteArray temperature = golden();
    // The first temperature of the first pool row: 110 fields come before the pool, then day and
    // time, so it is field 113.
    temperature.replace(",26.5,", ",2x.5,");
    read = parseMeetInfo(textfile::textOfBytes(temperature));
    EXPECT_FALSE(read.info);
    EXPECT_TRUE(read.problem.contains(QStringLiteral("113項目目")));

    // 0xFF cannot follow the lead byte 0x81 in CP932. The line is also far too short, yet the
    // message must be about the character code and not about the field count.
    read = parseMeetInfo(textfile::textOfBytes(QByteArray("1324701,\x81\xFF,") + "\r\n"));
    EXPECT_FALSE(read.info);
    EXPECT_TRUE(read.problem.contains(QStringLiteral("文字コード")));
}

TEST(MeetInfoFile, TemperaturesAreWrittenWithOneDecimal) {
    // Halves round away from zero in decimal terms. The double nearest to -3.05 lies slightly
    // closer to zero, so rounding its exact binary value would give -3.0 and not -3.1. A value
    // that rounds to zero loses its minus sign, and the float 26.3 must not show its inexact
    // digits.
    const struct {
        std::optional<double> value;
        const char* text;
    } cases[] = {{26.25, "26.3"}, {26.24, "26.2"}, {0.0, "0.0"},    {-0.04, "0.0"}, {-3.05, "-3.1"},
                 {99.99, "100.0"}, {5.0, "5.0"},  {float(26.3), "26.3"}, {std::nullopt, ""}};
    for (const auto& c : cases) EXPECT_EQ(temperatureText(c.value), QString::fromLatin1(c.text)) << c.text;
}

struct ProblemCase {
    const char* what;
    // Spoils one field of a valid record, so the expected message can only come from that field.
    std::function<void(MeetInfo&)> change;
    const char16_t* message;
};

TEST(MeetInfoChecks, TheFirstFieldThatCannotBeWrittenIsNamed) {
    // Choices that were not made are -1. The code 13247１ is seven bytes long but only six
    // characters, so a check of the byte length alone would let it through. 2024/02/30 has the
    // right form but is no date, and a name of one full-width blank counts as empty.
    const ProblemCase cases[] = {
        {"code of six", [](MeetInfo& i) { i.meetCode = QStringLiteral("132470"); }, u"大会コードを正しくセットして下さい。"},
        {"double-byte code", [](MeetInfo& i) { i.meetCode = QStringLiteral("13247１"); }, u"大会コードを正しくセットして下さい。"},
        {"letters in the code", [](MeetInfo& i) { i.meetCode = QStringLiteral("13A4701"); }, u"大会コードを正しくセットして下さい。"},
        {"no course", [](MeetInfo& i) { i.course = -1; }, u"使用水路を設定して下さい。"},
        {"no facility", [](MeetInfo& i) { i.facility = -1; }, u"会場施設を設定して下さい。"},
        {"no side", [](MeetInfo& i) { i.timingSide = -1; }, u"計時ｻｲﾄﾞを設定して下さい。"},
        {"no system", [](MeetInfo& i) { i.timingSystem = -1; }, u"計時ｼｽﾃﾑを設定して下さい。"},
        {"no first day", [](MeetInfo& i) { i.firstDay = QStringLiteral("   "); }, u"開催年月日を設定して下さい。"},
        {"first day no date", [](MeetInfo& i) { i.firstDay = QStringLiteral("2024/02/30"); },
         u"開催年月日　9999/99/99 の形式で入力して下さい。"},
        {"first day other form", [](MeetInfo& i) { i.firstDay = QStringLiteral("2024-07-20"); },
         u"開催年月日　9999/99/99 の形式で入力して下さい。"},
        {"no year", [](MeetInfo& i) { i.year.clear(); }, u"開催年度を設定して下さい。"},
        {"year of two", [](MeetInfo& i) { i.year = QStringLiteral("24"); }, u"開催年度は西暦４桁で設定して下さい。"},
        {"no days", [](MeetInfo& i) { i.days.clear(); }, u"大会日数を設定して下さい。"},
        {"eleven days", [](MeetInfo& i) { i.days = QStringLiteral("11"); }, u"大会日数は１～１０日で設定して下さい。"},
        {"no days at all", [](MeetInfo& i) { i.days = QStringLiteral("0"); }, u"大会日数は１～１０日で設定して下さい。"},
        {"days in letters", [](MeetInfo& i) { i.days = QStringLiteral("2d"); }, u"大会日数は１～１０日で設定して下さい。"},
        {"no name", [](MeetInfo& i) { i.name1 = QStringLiteral("　"); }, u"大会名１を設定して下さい。"},
    };
    // The untouched sample must pass, or the cases below would prove nothing about their own
    // change.
    EXPECT_FALSE(meetInfoProblem(sampleInfo()));
    for (const ProblemCase& c : cases) {
        MeetInfo info = sampleInfo();
        c.change(info);
        const auto problem = meetInfoProblem(info);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(*problem, QString::fromUtf16(c.message)) << c.what;
    }
    // The order of the checks: the code before the lists, the date before the year.
    MeetInfo info = sampleInfo();
    // With two fields spoiled at once only the first message in the order of the checks comes
    // back, so moving a check changes what the user is told.
    info.meetCode.clear();
    info.course = -1;
    EXPECT_EQ(*meetInfoProblem(info), QStringLiteral("大会コードを正しくセットして下さい。"));
    info = sampleInfo();
    info.firstDay.clear();
    info.year.clear();
    EXPECT_EQ(*meetInfoProblem(info), QStringLiteral("開催年月日を設定して下さい。"));
}

TEST(MeetInfoFile, IsWrittenWholeAndNamedByTheMeetFileNumber) {
    QTemporaryDir dir;
    const QString path = dir.filePath(meetInfoFileName(QStringLiteral("05")));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/05Games.Dat")));
    // The writer returns a problem, not a success flag: an empty result means that the file was
    // written.
    ASSERT_FALSE(writeMeetInfoFile(path, sampleInfo()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), golden());
    // Hidden files are listed too, so a temporary file left behind by the save would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("05Games.Dat")});
    // A folder that is not there: the reason, and nothing written.
    EXPECT_TRUE(writeMeetInfoFile(dir.filePath(QStringLiteral("none/05Games.Dat")), sampleInfo()));
    const MeetInfoRead missing = readMeetInfoFile(dir.filePath(QStringLiteral("06Games.Dat")));
    EXPECT_FALSE(missing.info);
}

TEST(MeetInfoFile, ANameCP932LacksIsSavedWithAQuestionMarkAndTold) {
    // Has to exist before the write, because the save itself shows the message about the lost
    // character.
    ScriptedMsgBox boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath(meetInfoFileName(QStringLiteral("05")));
    MeetInfo info = sampleInfo();
    // The first character takes two UTF-16 units but must become a single question mark.
    info.venue = QStringLiteral("\U00020BB7田プール");
    // The loss does not fail the save: no problem is returned, and the file is written with the
    // replacement.
    ASSERT_FALSE(writeMeetInfoFile(path, info));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray expected = golden();
    expected.replace(cp932::encode(QStringLiteral(",市民プール,")), cp932::encode(QStringLiteral(",?田プール,")));
    EXPECT_EQ(f.readAll(), expected);
    ASSERT_EQ(boxes.prompts().size(), 1);
    // The prompt ends with the file name, the row and the original text, so the user can see which
    // character was lost.
    EXPECT_TRUE(boxes.prompts()[0].endsWith(QStringLiteral("\r\n05Games.Dat 1行目：\U00020BB7田プール")))
        << boxes.prompts()[0].toStdString();
}

TEST(MeetCode, IsComposedFromItsPartsAndSplitByteWise) {
    EXPECT_EQ(memberBodyPart(5), QStringLiteral("05"));
    EXPECT_EQ(memberBodyPart(80), QStringLiteral("80"));
    EXPECT_EQ(composeMeetCode(13, QStringLiteral("24"), 7, QStringLiteral("01")), QStringLiteral("1324701"));
    // Composing stops at the first part not chosen: without a category the serial is left out too,
    // and without a member body the code is empty.
    EXPECT_EQ(composeMeetCode(5, QStringLiteral("24"), -1, QStringLiteral("01")), QStringLiteral("0524"));
    EXPECT_EQ(composeMeetCode(-1, QStringLiteral("24"), 7, QStringLiteral("01")), QString());

    MeetCodeParts parts;
    // Blanks around the code are ignored, then the bytes are cut 2, 2, 1 and 2: 80, 24, 3 and 01.
    ASSERT_EQ(splitMeetCode(QStringLiteral(" 8024301 "), parts), MeetCodeSplit::Split);
    EXPECT_EQ(parts.memberBody, 80);
    EXPECT_EQ(parts.year, QStringLiteral("24"));
    EXPECT_EQ(parts.category, 3);
    EXPECT_EQ(parts.serial, QStringLiteral("01"));
    MeetCodeParts untouched;
    EXPECT_EQ(splitMeetCode(QStringLiteral("802430"), untouched), MeetCodeSplit::NotSevenBytes);
    EXPECT_EQ(splitMeetCode(QStringLiteral("802430０"), untouched), MeetCodeSplit::NotSevenBytes);  // 8 bytes
    EXPECT_EQ(splitMeetCode(QStringLiteral("8024３1"), untouched), MeetCodeSplit::NotNumber);  // byte 5 half a character
    // Five digits and one full-width digit make seven bytes. The cut falls between characters, and
    // the serial is kept as text, so it need not be in half-width digits.
    ASSERT_EQ(splitMeetCode(QStringLiteral("80243１"), parts), MeetCodeSplit::Split);
    EXPECT_EQ(parts.serial, QStringLiteral("１"));
    // Member body and category must be numbers: AB fails as the first, X in the next line as the
    // second.
    EXPECT_EQ(splitMeetCode(QStringLiteral("AB24301"), untouched), MeetCodeSplit::NotNumber);
    EXPECT_EQ(splitMeetCode(QStringLiteral("1324X01"), untouched), MeetCodeSplit::NotNumber);
}

}  // namespace
