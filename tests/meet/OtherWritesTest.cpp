// How a save tells a stored value another writer changed from one it only reads back
// in another form: Null against anything else differs, an empty text is no Null, and
// a number read back as text (or the other way round) is the same value.
#include <gtest/gtest.h>

#include "meet/OtherWrites.h"

namespace {

struct SameCase {
    QVariant a;
    QVariant b;
    bool same;
};

TEST(OtherWrites, StoredValuesCompareAsTheValuesTheyHold) {
    const SameCase cases[] = {
        {QVariant(), QVariant(), true},
        {QVariant(), QStringLiteral(""), false},
        {QVariant(), 0, false},
        {QString(), QStringLiteral(""), true},
        {QStringLiteral("   58.00 "), QStringLiteral("   58.00 "), true},
        {QStringLiteral("   58.00 "), QStringLiteral("   58.00"), false},
        {QStringLiteral("A"), QStringLiteral("a"), false},
        {5, 5, true},
        {5, 6, false},
        {5, qint64(5), true},
        {5, QStringLiteral("5"), true},
        {qint64(7), QStringLiteral("8"), false},
        {1.5, QStringLiteral("1.5"), true},
    };
    for (const SameCase& c : cases) {
        EXPECT_EQ(sameStoredValue(c.a, c.b), c.same) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
        EXPECT_EQ(sameStoredValue(c.b, c.a), c.same) << c.b.toString().toStdString() << " / " << c.a.toString().toStdString();
    }
}

}  // namespace
