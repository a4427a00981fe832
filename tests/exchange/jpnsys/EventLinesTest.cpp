// The event lines of the result data output screen in both layouts, byte for byte, their
// headings, the class column, the flags of numbers that do not fit, the programme rows a
// meet with classes lists, and the printed-number setting.
#include <gtest/gtest.h>

#include "common/TextTestSupport.h"
#include "exchange/jpnsys/EventLines.h"
#include "platform/text/Cp932.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

using texttest::t;

// Checks fixed-width lines by their CP932 byte columns and not by characters, since the kanji in
// them take two bytes each. A hand-built event goes through eventLine with a few fields changed
// per test, and bytesOf cuts out the column to compare. The meet tests fill the database fixture
// first and then let readProgrammeEvents fetch the rows that eventLines formats. A number too wide
// for its column turns into asterisks, and eventLineFlagged reports that from the event itself.
ListedEvent men100(int number = 5) {
    ListedEvent e;
    e.uid = 40;
    e.eventNumber = number;
    e.printedNumber = 105;
    e.heats = 3;
    e.stroke = QStringLiteral("自由形");
    e.distance = QStringLiteral(" 100m");
    e.sex = 1;
    e.round = QStringLiteral("予選");
    e.day = QStringLiteral("2024/07/20");
    e.time = QStringLiteral("10:30:00");
    return e;
}

const QString k20 = QString(20, u' ');

// Bytes `first` to `first + count - 1` (from 1) of a line's CP932 form.
QString bytesOf(const QString& line, int first, int count) {
    // Columns count from 1 but mid counts from 0, hence first - 1: the sex in bytes 6 to 9 is
    // mid(5, 4), two kanji. mid stops at the end of the line, so the line's length needs a check
    // of its own.
    return cp932::decode(cp932::encode(line).mid(first - 1, count));
}

TEST(EventLines, LayoutAByteForByte) {
    const QString line = eventLine(men100(), false, k20);
    EXPECT_EQ(line, t(u"␣␣5␣␣男子␣␣自由形␣␣␣␣␣␣␣␣␣␣␣100m␣␣予選␣␣␣␣␣␣␣␣␣3␣␣") + k20 +
                        t(u"␣␣2024/07/20␣␣10:30"));
    // The number ends at byte 3, the heats at 48, the class column fills 51 to 70, the day 73 to
    // 82 and the time 85 to 89.
    EXPECT_EQ(cp932::byteLength(line), 89);
    EXPECT_TRUE(line.startsWith(t(u"␣␣5␣␣男子")));
}

TEST(EventLines, LayoutBCarriesThePrintedNumber) {
    const QString line = eventLine(men100(), true, k20);
    EXPECT_EQ(cp932::byteLength(line), 95);
    EXPECT_EQ(bytesOf(line, 1, 15), t(u"␣␣5␣␣105␣␣␣男子"));
    // The printed number makes this layout six bytes wider (95 against 89), so everything from the
    // sex's end on must match layout A six bytes further left.
    EXPECT_EQ(bytesOf(line, 16, 80), bytesOf(eventLine(men100(), false, k20), 10, 80));
}

TEST(EventLines, EmptyAndUnknownValuesAreBlanksAndNumbersThatDoNotFitAreFlagged) {
    ListedEvent e = men100();
    e.sex = QVariant();
    e.heats = QVariant();
    e.time = QVariant();
    e.day = QString();
    QString line = eventLine(e, false, k20);
    EXPECT_EQ(bytesOf(line, 6, 4), t(u"␣␣␣␣"));  // sex
    EXPECT_EQ(cp932::byteLength(line), 89);
    // The last 27 bytes are the end of the class column, the day, the time and the gaps between
    // them. Empty values must still fill their width.
    EXPECT_TRUE(line.endsWith(QString(22, u' ') + QString(5, u' ')));
    EXPECT_FALSE(eventLineFlagged(e));
    e.sex = 0;
    EXPECT_EQ(bytesOf(eventLine(e, false, k20), 6, 4), t(u"␣␣␣␣"));
    e.sex = 3;
    EXPECT_EQ(bytesOf(eventLine(e, false, k20), 6, 4), QStringLiteral("混合"));

    e = men100(1001);
    line = eventLine(e, false, k20);
    EXPECT_TRUE(line.startsWith(QStringLiteral("***")));
    EXPECT_TRUE(eventLineFlagged(e));
    // The asterisks replace the number only in the line; the event still gives 1001.
    EXPECT_EQ(eventNumberOf(e), 1001);
    e = men100();
    e.heats = 120;
    EXPECT_EQ(bytesOf(eventLine(e, false, k20), 47, 2), QStringLiteral("**"));
    EXPECT_TRUE(eventLineFlagged(e));
    e.heats = 99;
    EXPECT_FALSE(eventLineFlagged(e));
}

TEST(EventLines, HeadingsOfBothLayouts) {
    // Without classes the class heading becomes three full-width blanks, as wide as クラス, so the
    // headings after it stay in place.
    EXPECT_EQ(eventLineHeading(false, false),
              t(u"␣No␣␣性別␣␣種目␣␣␣␣␣␣␣␣␣␣␣␣␣距離␣␣予決␣␣␣␣␣␣␣␣組␣␣　　　␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣開催日␣␣␣␣時刻"));
    EXPECT_EQ(eventLineHeading(true, true),
              t(u"␣No␣印刷No␣性別␣␣種目␣␣␣␣␣␣␣␣␣␣␣␣␣距離␣␣予決␣␣␣␣␣␣␣␣組␣␣クラス␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣開催日␣␣␣␣時刻"));
}

class EventLinesMeetTest : public ::testing::Test {
protected:
    MeetFixture meet;
    ScriptedMsgBox boxes;
};

TEST_F(EventLinesMeetTest, AMeetWithClassesListsOnlyEventsOfAClassAndShowsItsName) {
    meet.setting(QStringLiteral("クラス分け"), true)
        .addClass({.number = 1, .name = QStringLiteral("小学生")})
        .addEvent({.uid = 1, .eventNumber = 1, .classNo = 1, .heats = 2})
        .addEvent({.uid = 2, .eventNumber = 2, .classNo = 9})  // no such class
        .addEvent({.uid = 3, .eventNumber = 3, .classNo = 1});
    const std::vector<ListedEvent> events = readProgrammeEvents(true);
    // Event 2 names class 9, which was never added, so two of the three events remain.
    ASSERT_EQ(events.size(), 2u);
    const std::vector<QString> lines = eventLines(events, false, true);
    for (const QString& line : lines) {
        EXPECT_EQ(cp932::byteLength(line), 89);
        EXPECT_EQ(bytesOf(line, 51, 20), QStringLiteral("小学生") + QString(14, u' '));
    }
    // Without classes the same meet lists all three events, and the class column is blank.
    EXPECT_EQ(readProgrammeEvents(false).size(), 3u);
    for (const QString& line : eventLines(readProgrammeEvents(false), false, false))
        EXPECT_EQ(bytesOf(line, 51, 20), k20);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(EventLinesMeetTest, ThePrintedNumberSettingIsOneOrNot) {
    // Starts as true so that the first expected false must have been written by the call.
    bool printNo = true;
    meet.setting(QStringLiteral("印刷用競技番号"), 2);
    ASSERT_TRUE(funGetPrintNoSetting(printNo, QStringLiteral("caption")));
    EXPECT_FALSE(printNo);
    meet.setting(QStringLiteral("印刷用競技番号"), 1);
    ASSERT_TRUE(funGetPrintNoSetting(printNo, QStringLiteral("caption")));
    EXPECT_TRUE(printNo);
    // An empty setting still counts as read and means no; only the deleted row below makes the
    // call return false.
    meet.setting(QStringLiteral("印刷用競技番号"), QVariant());
    ASSERT_TRUE(funGetPrintNoSetting(printNo, QStringLiteral("caption")));
    EXPECT_FALSE(printNo);
    meet.exec(QStringLiteral("DELETE FROM 大会設定"));
    EXPECT_FALSE(funGetPrintNoSetting(printNo, QStringLiteral("caption")));
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
