// Fixed records (the SCMSYS files, the old-system set): fields read and written by
// position with the double-byte cut rule, and bytes that are no CP932 text.
#include <gtest/gtest.h>

#include "common/TextTestSupport.h"
#include "exchange/FixedRecord.h"
#include "platform/text/Cp932.h"

namespace {

using texttest::t;

QByteArray sjis(const QString& text) { return cp932::encode(text); }

TEST(FixedRecord, FieldsAreReadByPositionAndACutDoubleByteCharacterReadsAsABlank) {
    // "ab" + 山田 (4 bytes) + "c": bytes 1-2 a b, 3-4 山, 5-6 田, 7 c.
    const FixedRecord r(sjis(t(u"ab山田c")) + "\r\n");
    EXPECT_EQ(r.text(1, 2), t(u"ab"));
    EXPECT_EQ(r.text(3, 4), t(u"山田"));
    EXPECT_EQ(r.text(1, 3), t(u"ab␣"));    // the lead byte of 山 at the end
    EXPECT_EQ(r.text(4, 4), t(u"␣田c"));   // the trail byte of 山 at the start
    EXPECT_EQ(r.text(4, 2), t(u"␣␣"));     // both halves cut
    EXPECT_EQ(r.text(7, 1), t(u"c"));
    EXPECT_EQ(r.text(7, 10), t(u"c\r\n"));  // a field past the record reads what there is
    EXPECT_EQ(r.text(21, 2), QString());
    EXPECT_EQ(r.text(0, 2), QString());
    EXPECT_EQ(r.text(7, 1, 2), t(u"c␣␣"));  // followed by blanks
    EXPECT_EQ(r.trimmed(7, 1), t(u"c"));
    EXPECT_TRUE(r.endsWithLineEnd());
    EXPECT_FALSE(FixedRecord(QByteArray("abc\r")).endsWithLineEnd());
    // A lead byte without its trail byte at the record's end, and a NUL, read as blanks.
    EXPECT_EQ(FixedRecord(QByteArray("a\0b\x88", 4)).text(1, 4), t(u"a␣b␣"));
}

TEST(FixedRecord, HalfWidthKanaAreOneByteAndEveryByteAfterThemIsCountedRight) {
    const FixedRecord r(sjis(t(u"ｶﾞｯｺｳ山")));
    EXPECT_EQ(r.text(1, 5), t(u"ｶﾞｯｺｳ"));
    EXPECT_EQ(r.text(6, 2), t(u"山"));
}

// A field is written into its own bytes: cut at its width or the record's end (a
// double-byte character that no longer fits becoming a blank), padded with blanks,
// nothing written outside the record.
TEST(FixedRecord, TextsAreWrittenCutOrPaddedToTheirField) {
    struct Case {
        int position, width;
        QString text;
        QByteArray record;  // the 8-byte record afterwards
    } cases[] = {
        {2, 3, t(u"x"), "-x  ----"},
        {2, 3, t(u"abcde"), "-abc----"},
        {2, 3, t(u"山田"), "-" + sjis(t(u"山")) + " ----"},  // 田 cut in two
        {6, 5, t(u"0123456789"), "-----012"},             // cut at the record's end
        {7, 2, t(u"山"), "------" + sjis(t(u"山"))},
        {8, 2, t(u"山"), "------- "},                      // cut by the record's end
        {2, 2, QString(), "-  -----"},
        {9, 2, t(u"x"), "--------"},                       // past the end
        {0, 2, t(u"x"), "--------"},                       // before the start
        {2, 0, t(u"x"), "--------"},                       // no width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.position));
        FixedRecord r(QByteArray(8, '-'));
        r.putText(c.position, c.text, c.width);
        EXPECT_EQ(r.bytes(), c.record);
    }
    EXPECT_EQ(fixedBytes(t(u"東京都"), 5), sjis(t(u"東京")) + " ");
    EXPECT_EQ(FixedRecord::blank(3).bytes(), "   ");
    EXPECT_EQ(FixedRecord(QByteArrayView("abcdef"), 3).bytes(), "abc");
    EXPECT_EQ(FixedRecord(QByteArrayView("ab"), 3).bytes(), "ab ");
}

TEST(FixedRecord, ARecordsBytesThatAreNoCp932TextAreFoundByTheirOffset) {
    EXPECT_EQ(FixedRecord(sjis(t(u"山田ﾀﾛｳ\r\n"))).firstBadByte(2), -1);  // the record's CR LF is no fault
    EXPECT_EQ(FixedRecord(QByteArray("ab\r\n")).firstBadByte(), 2);
    EXPECT_EQ(FixedRecord(QByteArray("a\x88 b\r\n")).firstBadByte(2), 1);  // a lead byte before a byte that cannot trail
}

}  // namespace
