/*
 * Checks how stored column values are turned into usable ones. funFieldValue takes a value, a mode
 * and a width, and the parameterised cases go through modes 1 to 6 and one unknown mode. fieldInt
 * is tested through a real Recordset, because it reads its column by name.
 */
#include <gtest/gtest.h>

#include "common/FieldValue.h"
#include "common/TextTestSupport.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "support/MeetFixture.h"

namespace {

struct FieldCase {
    const char* name;
    QVariant value;
    int mode;
    // In mode 1 this is the default to fall back on; in modes 2 and 4 it is a width in bytes.
    int width;
    QVariant expected;
};

// GoogleTest finds this by the parameter's type and then shows a failing case by its name.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldValueModes : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldValueModes, GivesTheModesResult) {
    const FieldCase& c = GetParam();
    const QVariant got = funFieldValue(c.value, c.mode, c.width);
    EXPECT_EQ(got.isValid(), c.expected.isValid());
    if (c.expected.isValid()) {
        // QVariant compares numeric types by value, so a bool true would equal an int 1; the type
        // is therefore checked on its own.
        EXPECT_EQ(got.typeId(), c.expected.typeId());
        EXPECT_EQ(got, c.expected) << got.toString().toStdString();
    }
}

const QVariant kNull;

// Mode 1 rounds halves to even (2.5 gives 2, 3.5 gives 4) and falls back for 40000, which is
// beyond 16 bits. Mode 2 pads or cuts by bytes: 東京 in 3 bytes keeps 東 and fills the third with a
// space, not half a character. Mode 4 aligns right, and a text that is too long becomes all
// spaces. Mode 5 gives a number or null. Mode 6 empties half-width blanks but keeps a full-width
// space.
INSTANTIATE_TEST_SUITE_P(
    Modes, FieldValueModes,
    ::testing::Values(
        FieldCase{"int_null_default", kNull, 1, 3, 3},
        FieldCase{"int_blank_default", texttest::t(u"␣␣"), 1, 0, 0},
        FieldCase{"int_text_default", texttest::t(u"abc"), 1, 7, 7},
        FieldCase{"int_number", 12, 1, 0, 12},
        FieldCase{"int_half_to_even", 2.5, 1, 0, 2},
        FieldCase{"int_half_to_even_up", texttest::t(u"3.5"), 1, 0, 4},
        FieldCase{"int_overflow_default", 40000, 1, 9, 9},
        FieldCase{"int_true", true, 1, 0, -1},
        FieldCase{"bytes_cut_kanji", texttest::t(u"東京"), 2, 3, texttest::t(u"東␣")},
        FieldCase{"bytes_padded", texttest::t(u"AB"), 2, 5, texttest::t(u"AB␣␣␣")},
        FieldCase{"bytes_null", kNull, 2, 10, texttest::t(u"␣␣␣␣␣␣␣␣␣␣")},
        FieldCase{"bytes_number", 7, 2, 3, texttest::t(u"7␣␣")},
        FieldCase{"bytes_at_most_512", texttest::t(u"x"), 2, 600, QVariant(QString(u'x') + QString(511, u' '))},
        FieldCase{"empty_true", kNull, 3, 0, true},
        FieldCase{"blank_true", texttest::t(u"␣"), 3, 0, true},
        FieldCase{"value_false", texttest::t(u"a"), 3, 0, false},
        FieldCase{"right_aligned", texttest::t(u"50m"), 4, 5, texttest::t(u"␣␣50m")},
        FieldCase{"right_aligned_kanji", texttest::t(u"東"), 4, 3, texttest::t(u"␣東")},
        FieldCase{"right_too_long", texttest::t(u"123456"), 4, 5, texttest::t(u"␣␣␣␣␣")},
        FieldCase{"right_number", 12, 4, 3, texttest::t(u"␣12")},
        FieldCase{"null_int", texttest::t(u"12"), 5, 0, 12},
        FieldCase{"null_int_text", texttest::t(u"abc"), 5, 0, kNull},
        FieldCase{"null_int_null", kNull, 5, 0, kNull},
        FieldCase{"asis_null", kNull, 6, 0, QString()},
        FieldCase{"asis_untrimmed", texttest::t(u"␣␣x␣"), 6, 0, texttest::t(u"␣␣x␣")},
        FieldCase{"asis_false", false, 6, 0, false},
        FieldCase{"asis_blank", texttest::t(u"␣␣"), 6, 0, QString()},
        FieldCase{"asis_fullwidth_space", texttest::t(u"　"), 6, 0, texttest::t(u"　")},
        FieldCase{"other_mode", texttest::t(u"a"), 7, 0, kNull}));

// A column's number as the intake reads it: rounded as mode 1, to the full 32 bits (a
// relay team's number runs past 32767), 0 when empty or no such number.
TEST(FieldInt, ReadsTheWholeStoredNumber) {
    MeetFixture meet;
    struct Case {
        const char* name;
        QVariant stored;
        int expected;
    };
    // 40000 comes back whole here, where mode 1 falls back to its default. 3000000000 is above
    // 2147483647 and gives 0, not a wrapped number.
    const Case cases[] = {
        {"null", kNull, 0},
        {"blank", texttest::t(u"␣␣"), 0},
        {"not a number", texttest::t(u"abc"), 0},
        {"small", 7, 7},
        {"team number", 40000, 40000},
        {"largest team number", 99999999, 99999999},
        {"as text", texttest::t(u"␣40000␣"), 40000},
        {"negative", -40000, -40000},
        {"half to even", 2.5, 2},
        {"beyond 32 bits", 3000000000.0, 0},
    };
    for (const Case& c : cases) {
        // The value is bound to the query itself, so no table has to hold it.
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT ? AS v"), {c.stored}, dbOpenSnapshot);
        EXPECT_EQ(fieldInt(rs, QStringLiteral("v")), c.expected) << c.name;
    }
}

}  // namespace
