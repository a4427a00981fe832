#include <gtest/gtest.h>

#include "common/RememberedTimeConv.h"
#include "common/TimeText.h"

// Remembered or not, every text converts as funTimeConv converts it, in every mode.
TEST(RememberedTimeConv, GivesWhatFunTimeConvGives) {
    const QStringList texts = {" 1:02.34", " 1:02.3#", " 1:02.3& ", "   30.1+ ", "99:99.99", "99:99.99 ", "        ",
                               "         ", "    0.50", "１：０２．３４", " 1:02.34 ext", "abc", "", " 1:02.3･",
                               "12:34.56", "   5.3- "};
    for (int round = 0; round < 2; ++round)  // the second round meets what the first remembered
        for (int mode : {1, 2, 3, 4, 6, 7, 10, 11})
            for (const QString& t : texts)
                EXPECT_EQ(rememberedTimeConv(mode, t).toString(), funTimeConv(mode, t))
                    << "mode " << mode << " '" << t.toStdString() << "'";
}

// Texts kept as bytes convert alike where they are single-byte and at most 9 bytes long;
// any other text is left to the conversion of characters.
TEST(RememberedTimeConv, BytesGiveWhatFunTimeConvGivesOrNothing) {
    const QStringList texts = {" 1:02.34", " 1:02.3#", " 1:02.3& ", "   30.1+ ", "99:99.99", "        ",
                               "    0.50", "abc",      "",          "12:34.56",  "   5.3- "};
    for (int round = 0; round < 2; ++round)
        for (int mode : {1, 4, 10, 11})
            for (const QString& t : texts) {
                const QByteArray bytes = t.toLatin1();
                const std::optional<QByteArrayView> converted = rememberedTimeConvBytes(mode, bytes);
                ASSERT_TRUE(converted.has_value()) << "mode " << mode << " '" << t.toStdString() << "'";
                EXPECT_EQ(QString::fromLatin1(*converted), funTimeConv(mode, t))
                    << "mode " << mode << " '" << t.toStdString() << "'";
            }
    // Bytes that are no plain ASCII (a short full-width digit, within the length allowed).
    EXPECT_FALSE(rememberedTimeConvBytes(4, QStringLiteral("１").toUtf8()).has_value());
    EXPECT_FALSE(rememberedTimeConvBytes(4, QByteArray("\xb1")).has_value());
    EXPECT_FALSE(rememberedTimeConvBytes(4, QByteArray(" 1:02.34 x")).has_value());
    EXPECT_FALSE(rememberedTimeConvBytes(-1, QByteArray(" 1:02.34")).has_value());
}
