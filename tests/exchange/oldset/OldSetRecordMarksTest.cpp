// The new-record marks of a restored result: the record slots' names from 新記録名称 and
// the marks of a final time and a split judged against the record values.
#include <gtest/gtest.h>

#include "common/ShiftJisText.h"
#include "exchange/oldset/OldSetRecordMarks.h"
#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"

namespace {

// Slots 1 to 6 get real names; the others get ク and the slot number less 10, so slot 11 is ク01 and
// slot 20 is ク10. Names are held to 4 bytes.
RecordSlots namedSlots() {
    RecordSlots s;
    const char* names[] = {"", "世界", "日本", "高校", "中学", "学童", "大会"};
    const char* kanas[] = {"", "WR", "NR", "HR", "JR", "ER", "GR"};
    for (int slot = 1; slot <= 20; ++slot) {
        s.name[size_t(slot)] = slot <= 6 ? funLeftB(QString::fromUtf8(names[slot]), 4) : funLeftB(QStringLiteral("ク%1").arg(slot - 10, 2, 10, QLatin1Char('0')), 4);
        s.kana[size_t(slot)] = slot <= 6 ? QString::fromLatin1(kanas[slot]) : QStringLiteral("  ");
    }
    s.target[3] = 3;  // 高校 records apply to high-school swimmers only
    return s;
}

// A table in which no slot holds a record: eight blanks, the width of a time such as "   58.20".
// Tests fill in just the slots they need.
RecordTable noRecords() {
    RecordTable t;
    for (auto& column : t)
        for (QString& v : column) v = QString(8, ' ');
    return t;
}

// One mark's field of 10 bytes; three of them make up the 30 bytes of a marks text.
QString item(const QString& text) { return funLeftB(text, 10); }

TEST(OldSetRecordMarksTest, AFinalTimeEqualToTheMeetRecordIsATie) {
    RecordTable records = noRecords();
    // The first index chooses what is judged, 0 for the final time and 1 for the split; the second
    // is the slot.
    records[0][6] = QStringLiteral("   58.20");
    const RecordMarks m = subRecordMarks(namedSlots(), QStringLiteral("   58.20"), QString(), QStringLiteral("    "), records, 1);
    EXPECT_EQ(m.finalMarks, funLeftB(item(QStringLiteral("大会ﾀｲ ")), 30));
    // The tie turns the slot's own GR into GT.
    EXPECT_EQ(m.kana, QStringLiteral("GT"));
    EXPECT_EQ(m.splitMarks, QString(30, ' '));
}

TEST(OldSetRecordMarksTest, AtMostThreeMarksInSlotOrderAndClassSlotsFlagged) {
    RecordTable records = noRecords();
    // 59.99 beats the record in all five slots, but the three places are taken by 1, 2 and 4, so 6
    // and 11 leave no mark.
    for (int slot : {1, 2, 4, 6, 11}) records[0][size_t(slot)] = QStringLiteral(" 1:00.00");
    records[0][3] = QStringLiteral(" 1:00.00");  // 高校: not this swimmer's category
    const RecordMarks m =
        subRecordMarks(namedSlots(), QStringLiteral("   59.99"), QString(), QStringLiteral("中学中学"), records, 1);
    EXPECT_EQ(m.finalMarks, item(QStringLiteral("世界新 ")) + item(QStringLiteral("日本新 ")) + item(QStringLiteral("中学新 ")));
    // The kana comes from the first mark given, here slot 1, and not from the later ones.
    EXPECT_EQ(m.kana, QStringLiteral("WR"));

    // With no lower slot beaten, slot 11 gets a place and shows its flag: the mark ends in * where
    // those of slots 1 to 6 end in a blank.
    RecordTable classOnly = noRecords();
    classOnly[0][11] = QStringLiteral(" 1:00.00");
    EXPECT_EQ(subRecordMarks(namedSlots(), QStringLiteral("   59.99"), QString(), QStringLiteral("    "), classOnly, 1).finalMarks,
              funLeftB(item(QStringLiteral("ク01新*")), 30));
}

TEST(OldSetRecordMarksTest, ARelaySplitNeverCarriesTheMeetRecordButItStillCounts) {
    RecordTable records = noRecords();
    // The split beats four records. Slot 6 uses up one of the three places although its mark is
    // left out, so ク01 and ク02 appear and slot 13 gets nothing.
    for (int slot : {6, 11, 12, 13}) records[1][size_t(slot)] = QStringLiteral("   30.00");
    const RecordMarks m =
        subRecordMarks(namedSlots(), QString(), QStringLiteral("   29.00"), QStringLiteral("    "), records, 6);
    EXPECT_EQ(m.splitMarks, funLeftB(item(QStringLiteral("ク01新*")) + item(QStringLiteral("ク02新*")), 30));
    EXPECT_EQ(m.finalMarks, QString(30, ' '));
    // A split leaves the kana blank; it speaks for the final time alone.
    EXPECT_EQ(m.kana, QStringLiteral("  "));
}

TEST(OldSetRecordMarksTest, NoTimeGivesNoMarks) {
    RecordTable records = noRecords();
    records[0][1] = QStringLiteral("   50.00");
    // Eight blanks sort below "   50.00" as plain text, so a blank time must be recognised as no
    // time before it is compared.
    for (const QString& time : {QString(8, ' '), QStringLiteral("99:99.99")}) {
        const RecordMarks m = subRecordMarks(namedSlots(), time, QString(), QStringLiteral("    "), records, 1);
        EXPECT_EQ(m.finalMarks, QString(30, ' '));
        EXPECT_EQ(m.kana, QStringLiteral("  "));
    }
}

TEST(OldSetRecordMarksTest, SlotNamesComeFromTheRecordKindsWithDefaultsForBlankOnes) {
    MeetFixture meet;
    // Starts from an empty table, so that the defaults checked below are not hidden by rows of the
    // fixture.
    meet.exec(QStringLiteral("DELETE FROM 新記録名称"));
    meet.insert("新記録名称", {{"記録区分番号", 0}, {"記録名称番号", 1}, {"記録名称", "世界"}, {"カナ", "WR"}, {"対象", ""}});
    meet.insert("新記録名称", {{"記録区分番号", 0}, {"記録名称番号", 2}, {"記録名称", "高校生"}, {"カナ", "HR"}, {"対象", "高校"}});
    meet.insert("新記録名称", {{"記録区分番号", 4}, {"記録名称番号", 1}, {"記録名称", "大会"}, {"カナ", "GR"}, {"対象", ""}});
    // Kinds of group 0 fill the slots from 1 on; those of the group asked for start at slot 11, so
    // number 1 of group 4 lands there.
    const RecordSlots none = funRecordNamesLoad(gdbMain, 0);
    EXPECT_EQ(none.name[1], QStringLiteral("世界"));
    EXPECT_EQ(none.name[2], QStringLiteral("高校"));  // cut to 4 bytes
    EXPECT_EQ(none.target[2], 3);
    // Number 3 has no row, so its slot falls back to 優 and its number. Slot 11 stays blank as long
    // as no group is asked for.
    EXPECT_EQ(none.name[3], QStringLiteral("優03"));
    EXPECT_EQ(none.name[11], QString(4, ' '));
    const RecordSlots group4 = funRecordNamesLoad(gdbMain, 4);
    EXPECT_EQ(group4.name[11], QStringLiteral("大会"));
    EXPECT_EQ(group4.kana[11], QStringLiteral("GR"));
    EXPECT_EQ(group4.name[12], QStringLiteral("ク02"));
}

}  // namespace
