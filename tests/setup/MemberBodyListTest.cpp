// The member-body lists OLDNO.txt and NEWNO.txt read as whole lines.
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "setup/MemberBodyList.h"

TEST(MemberBodyList, ReadsWholeLinesWithCommasInNames) {
    const QByteArray text = cp932::encode(QStringLiteral("01北海道\r\n\r\n12 東京都 \r\n\"13千葉県\"\r\n27大阪,堺地区\r\n"));
    const MemberBodyListResult r = parseMemberBodyList(text, QStringLiteral("NEWNO.txt"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.bodies.size(), 4u);
    EXPECT_EQ(r.bodies[0].number, 1);
    EXPECT_EQ(r.bodies[0].name, QStringLiteral("北海道"));
    EXPECT_EQ(r.bodies[1].number, 12);
    EXPECT_EQ(r.bodies[1].name, QStringLiteral("東京都"));
    EXPECT_EQ(r.bodies[2].name, QStringLiteral("千葉県"));
    EXPECT_EQ(r.bodies[3].number, 27);
    EXPECT_EQ(r.bodies[3].name, QStringLiteral("大阪,堺地区"));
}

TEST(MemberBodyList, ABadLineIsNamedAndNothingIsRead) {
    struct Case {
        QString text;
        QString error;
    };
    const Case cases[] = {
        {QStringLiteral("01北海道\r\nX2青森\r\n"), QStringLiteral("OLDNO.txt 2行目: 先頭の２文字が番号ではありません。 「X2青森」")},
        {QStringLiteral("1\r\n"), QStringLiteral("OLDNO.txt 1行目: 先頭の２文字が番号ではありません。 「1」")},
        {QStringLiteral("05  \r\n"), QStringLiteral("OLDNO.txt 1行目: 名称がありません。 「05」")},
        {QStringLiteral("05秋田\r\n05山形\r\n"), QStringLiteral("OLDNO.txt 2行目: 番号が重複しています。 「05山形」")},
    };
    for (const Case& c : cases) {
        const MemberBodyListResult r = parseMemberBodyList(cp932::encode(c.text), QStringLiteral("OLDNO.txt"));
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.bodies.empty());
    }
}
