// The notice of lines written with "?" for characters CP932 lacks: what it names, and
// that one run's files are told in one box.
#include <gtest/gtest.h>

#include "common/UnheldCharacterNotice.h"
#include "support/ScriptedMsgBox.h"

namespace {

const QString kHead = QStringLiteral("テキストファイルに書けない文字（シフトJISにない文字）があったため、"
                                     "次の行のその文字を「?」に置き換えて書き込みました。");

TEST(UnheldCharacterNotice, NamesTheFileTheLineAndTheValuesThatChanged) {
    EXPECT_EQ(UnheldCharacterNotice::describe(QStringLiteral("S001-00.txt"), 8, QStringLiteral("1,2,東京,山田 太郎,ﾔﾏﾀﾞ,")),
              QString());
    // The JIS forms that input methods type are written as their CP932 characters: no change to tell.
    EXPECT_EQ(UnheldCharacterNotice::describe(
                  QStringLiteral("EntryALLCount_260802.txt"), 3,
                  QStringLiteral("男子,自由形,11\u301C12歳,\u2212,\u2016,\u00A2\u00A3\u00AC,\u2014,")),
              QString());
    // A changed value is given whole but without its trailing blank, and the values are joined by
    // 「、」. Fields that CP932 can hold, such as 東京 and ﾖｼﾀﾞ, are left out. Both replaced characters
    // lie beyond U+FFFF, so each takes two QChars in the text.
    EXPECT_EQ(UnheldCharacterNotice::describe(QStringLiteral("S001-00.txt"), 8,
                                              QStringLiteral("1,2,東京,\U00020BB7田　蒼真,ﾖｼﾀﾞ,海野\U0001F30Aクラブ ,")),
              QStringLiteral("S001-00.txt 8行目：\U00020BB7田　蒼真、海野\U0001F30Aクラブ"));
}

TEST(UnheldCharacterNotice, OneRunIsToldOnceInOneBoxAndNothingWhenNothingChanged) {
    ScriptedMsgBox boxes;
    {
        UnheldCharacterNotice run;
        {
            // Ending while run is still open, this inner notice shows nothing. Its line goes to
            // run, which therefore counts 2 and shows the box only when it goes out of scope
            // itself.
            UnheldCharacterNotice file;  // a writer's own notice inside the run
            UnheldCharacterNotice::note({QStringLiteral("A.txt 3行目：\U00020BB7田")});
        }
        EXPECT_TRUE(boxes.prompts().isEmpty());
        UnheldCharacterNotice::note({QStringLiteral("B.txt 9行目：\U0001F30A")});
        EXPECT_EQ(run.changed().size(), 2);
    }
    EXPECT_EQ(boxes.prompts(), QStringList{kHead + QStringLiteral("\r\nA.txt 3行目：\U00020BB7田\r\nB.txt 9行目：\U0001F30A")});
    EXPECT_EQ(boxes.last().style & vbExclamation, vbExclamation);

    boxes.clear();
    { UnheldCharacterNotice nothing; }
    // The notice opened next stays silent too, so a line noted now is not saved up for a later
    // run.
    UnheldCharacterNotice::note({QStringLiteral("C.txt 1行目：x")});  // no notice open: kept nowhere
    { UnheldCharacterNotice next; }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST(UnheldCharacterNotice, ALongListShowsItsFirstTenLinesAndCountsTheRest) {
    QStringList changed;
    // 13 changed lines give 12 shown: the heading, the first 10, and a count of the other 13 - 10
    // = 3. The heading takes index 0, so the tenth line, changed[9], stands at shown[10].
    for (int i = 1; i <= 13; ++i) changed << QStringLiteral("R.txt %1行目：\U00020BB7").arg(i);
    const QStringList shown = UnheldCharacterNotice::message(changed).split(QStringLiteral("\r\n"));
    ASSERT_EQ(shown.size(), 12);
    EXPECT_EQ(shown[10], changed[9]);
    EXPECT_EQ(shown[11], QStringLiteral("ほか 3 行"));
    EXPECT_EQ(UnheldCharacterNotice::message({}), QString());
}

TEST(UnheldCharacterNotice, ARunBrokenOffByAnErrorShowsNoListOfItsOwn) {
    ScriptedMsgBox boxes;
    try {
        UnheldCharacterNotice run;
        UnheldCharacterNotice::note({QStringLiteral("A.txt 3行目：\U00020BB7田")});
        // Unwinding destroys run before the handler is entered, so its destructor has already had
        // its chance to show a box when the prompts are checked.
        throw std::runtime_error("broken off");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

}  // namespace
