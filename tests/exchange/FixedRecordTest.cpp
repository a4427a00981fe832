// Fixed records as the SCMSYS import reads them: fields by byte offset with the
// double-byte cut rule, and bytes that are no CP932 text.
#include <gtest/gtest.h>

#include "common/TextTestSupport.h"
#include "exchange/FixedRecord.h"
#include "platform/text/Cp932.h"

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

TEST(FixedRecord, ARecordsBytesThatAreNoCp932TextAreFoundByTheirOffset) {
    EXPECT_EQ(FixedRecord(sjis(t(u"山田ﾀﾛｳ\r\n"))).firstBadByte(2), -1);  // the record's CR LF is no fault
    EXPECT_EQ(FixedRecord(QByteArray("ab\r\n")).firstBadByte(), 2);
    EXPECT_EQ(FixedRecord(QByteArray("a\x88 b\r\n")).firstBadByte(2), 1);  // a lead byte before a byte that cannot trail
}

}  // namespace
