/*
 * Checks the helpers that tidy the text of a QLineEdit: one trims the right end and selects, one
 * trims both ends and selects, one fills up with blanks to the maximum length. Each takes a plain
 * widget pointer and must ignore controls of other kinds.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include "common/TextBoxHelpers.h"
#include "common/TextTestSupport.h"

namespace {

using texttest::t;

// Only the blanks on the right go. The selection covers the new text from position 0, so it is
// made after the trimming.
TEST(TextBoxHelpers, SelectRightTrimsAndSelectsAll) {
    QLineEdit box(t(u"␣ab␣␣"));
    subTextSelect(&box);
    EXPECT_EQ(box.text(), t(u"␣ab"));
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), t(u"␣ab"));
}

TEST(TextBoxHelpers, TrimTrimsBothEndsAndSelectsAll) {
    QLineEdit box(t(u"␣␣12␣"));
    subTextTrim(&box);
    EXPECT_EQ(box.text(), t(u"12"));
    EXPECT_EQ(box.selectedText(), t(u"12"));

    QLineEdit fullWidth(t(u"　あ␣"));
    subTextTrim(&fullWidth);
    EXPECT_EQ(fullWidth.text(), t(u"　あ"));  // a full-width space stays
}

TEST(TextBoxHelpers, AnUnchangedTextIsNotSetAgain) {
    QLineEdit box(t(u"ab"));
    // The spy is attached after the box has its text, so it counts only changes made by the
    // helpers. The text is still selected although it is not set.
    QSignalSpy changed(&box, &QLineEdit::textChanged);
    subTextSelect(&box);
    subTextTrim(&box);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(box.selectedText(), t(u"ab"));
}

TEST(TextBoxHelpers, PadMaxRightAlignsInTheMaximumLengthInBytes) {
    QLineEdit box(t(u"12"));
    box.setMaxLength(4);
    subTextPadMax(&box);
    EXPECT_EQ(box.text(), t(u"␣␣12"));

    // The text is trimmed before it is filled up: 東 takes 2 of the 5 bytes, so three blanks go in
    // front and the result has four characters.
    QLineEdit kanji(t(u"␣東␣"));
    kanji.setMaxLength(5);
    subTextPadMax(&kanji);
    EXPECT_EQ(kanji.text(), t(u"␣␣␣東"));
}

TEST(TextBoxHelpers, PadMaxLeavesABoxWithoutRoomOrLimitAlone) {
    // Three characters fit into a QLineEdit limited to 4, but they are 6 bytes, so there is no
    // room to fill and the text must not be cut.
    QLineEdit tooLong(t(u"あいう"));
    tooLong.setMaxLength(4);
    subTextPadMax(&tooLong);
    EXPECT_EQ(tooLong.text(), t(u"あいう"));

    // A box whose maximum length was never set keeps Qt's large default, which must not be taken
    // as a width to fill.
    QLineEdit unlimited(t(u"12"));
    subTextPadMax(&unlimited);
    EXPECT_EQ(unlimited.text(), t(u"12"));
}

TEST(TextBoxHelpers, OtherControlsAreLeftAlone) {
    QCheckBox check(t(u"␣ab␣"));
    QComboBox combo;
    // An editable combo box has a line edit inside, and that one must not be changed either.
    combo.setEditable(true);
    combo.setEditText(t(u"␣ab␣"));
    for (QWidget* w : {static_cast<QWidget*>(&check), static_cast<QWidget*>(&combo)}) {
        subTextSelect(w);
        subTextTrim(w);
        subTextPadMax(w);
    }
    // A null pointer is accepted and does nothing.
    subTextSelect(nullptr);
    EXPECT_EQ(check.text(), t(u"␣ab␣"));
    EXPECT_EQ(combo.currentText(), t(u"␣ab␣"));
}

}  // namespace
