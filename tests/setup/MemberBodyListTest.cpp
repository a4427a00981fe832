// The member-body lists OLDNO.txt and NEWNO.txt read as whole lines.
#include <gtest/gtest.h>

#include "common/Cp932.h"
#include "setup/MemberBodyList.h"

// The four entries cover the shapes a line may have: plain, with blanks around the name, in double
// quotes, and with a comma that belongs to the name. Each gives a number from its first two digits
// and a name from the rest.
TEST(MemberBodyList, ReadsWholeLinesWithCommasInNames) {
    // The same list with each line end, and without a final one.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        QString text = QStringLiteral("01北海道|12 東京都 |\"13千葉県\"|27大阪,堺地区");
        // Each "|" becomes two line ends, which leaves a blank line between entries. Four bodies
        // must still come out, so blank lines are skipped.
        text.replace(u'|', QString::fromLatin1(end) + QString::fromLatin1(end));
        const MemberBodyListResult r = parseMemberBodyList(textfile::textOfBytes(cp932::encode(text), QStringLiteral("NEWNO.txt")));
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
}

TEST(MemberBodyList, ABadLineIsNamedAndNothingIsRead) {
    struct Case {
        QString text;
        QString error;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("データがみつかりませんでした\r\n（OLDNO.txt）")},
        {QStringLiteral("\r\n  \r\n"), QStringLiteral("データがみつかりませんでした\r\n（OLDNO.txt）")},
        {QStringLiteral("01北海道\r\nX2青森\r\n"), QStringLiteral("OLDNO.txt 2行目: 先頭の２文字が番号ではありません。 「X2青森」")},
        {QStringLiteral("1\r\n"), QStringLiteral("OLDNO.txt 1行目: 先頭の２文字が番号ではありません。 「1」")},
        {QStringLiteral("05  \r\n"), QStringLiteral("OLDNO.txt 1行目: 名称がありません。 「05」")},
        {QStringLiteral("05秋田\r\n05山形\r\n"), QStringLiteral("OLDNO.txt 2行目: 番号が重複しています。 「05山形」")},
    };
    for (const Case& c : cases) {
        const MemberBodyListResult r = parseMemberBodyList(textfile::textOfBytes(cp932::encode(c.text), QStringLiteral("OLDNO.txt")));
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.bodies.empty());
    }
    const MemberBodyListResult utf8 =
        parseMemberBodyList(textfile::textOfBytes(QStringLiteral("01北海道\r\n").toUtf8(), QStringLiteral("/p/OLDNO.txt")));
    // The path was given as "/p/OLDNO.txt", but the message carries the file name only.
    EXPECT_EQ(utf8.error, QStringLiteral("OLDNO.txt：文字コードがシフトJISではありません（UTF-8）。シフトJIS（CP932）で保存して下さい"));
    EXPECT_TRUE(utf8.bodies.empty());
}
