/*
 * Checks the conversions between two fixed-width lap layouts, the lap text of 60 slots of 9
 * characters (540 in all) and the old one of 30 slots of 8 (240 in all). Inputs are built from a
 * map of slot number to lap, and results are mostly turned back into such a map, so a test states
 * which slot each lap ends up in. The lap length decides which slots are used: at 25 metres lap k
 * is in slot k, at 50 metres in slot 2k. Besides position, the tests follow the mark that stands
 * in the hundredths place of a lap known only to tenths, since each layout has its own marks.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/LapText.h"
#include "common/TextTestSupport.h"

namespace {

using texttest::t;

// A lap text of 60 slots of 9 characters with the given slots filled.
QString lapText(const std::map<int, QString>& filled) {
    QString out(540, u' ');
    // Slot 3, for example, starts at character 18. Padding and then cutting to 9 keeps the total
    // at 540 whatever the lap's length, which the converters require.
    for (const auto& [slot, lap] : filled) out.replace((slot - 1) * 9, 9, lap.leftJustified(9, u' ').left(9));
    return out;
}

// The slots of a text, 1-based.
QString slot(const QString& text, int i, int width = 9) {
    return text.mid((i - 1) * width, width);
}

// The slots of a text that are not blank.
std::map<int, QString> filledSlots(const QString& text, int width = 9) {
    // Only whole slots are looked at, so a rest shorter than the width is ignored. Width 8 reads
    // the old layout.
    std::map<int, QString> out;
    for (int i = 1; i * width <= text.size(); ++i)
        if (!slot(text, i, width).trimmed().isEmpty()) out[i] = slot(text, i, width);
    return out;
}

TEST(LapText, SplitGivesTheSlotsAndCompletesLapsKnownToTenths) {
    QStringList laps;
    // 31.2 has an empty hundredths place and gets a 0. The lap 1:05.1+ already has a mark there
    // and stays as it is.
    subLapSplit(lapText({{1, t(u"␣␣␣31.25␣")}, {2, t(u"␣␣␣31.2␣␣")}, {3, t(u"␣1:05.1+␣")}}), laps);
    // Index 0 is a filler, so that laps[i] is slot i; hence 61 entries for 60 slots.
    ASSERT_EQ(laps.size(), 61);
    EXPECT_EQ(laps[1], t(u"␣␣␣31.25␣"));
    EXPECT_EQ(laps[2], t(u"␣␣␣31.20␣"));
    EXPECT_EQ(laps[3], t(u"␣1:05.1+␣"));
    EXPECT_EQ(laps[4], t(u"␣␣␣␣␣␣␣␣␣"));
    EXPECT_EQ(laps[60], t(u"␣␣␣␣␣␣␣␣␣"));

    // 90 characters are 10 slots. Entries 11 to 60 must be empty, not blank, and nothing may
    // remain from the previous call on the same list.
    subLapSplit(QString(90, u' '), laps);
    EXPECT_EQ(laps[10], t(u"␣␣␣␣␣␣␣␣␣"));
    EXPECT_EQ(laps[11], QString());
    EXPECT_EQ(laps[60], QString());
}

TEST(LapText, ConvertToTheOldLayoutKeepsTheLapsInOrderWithPlusMarks) {
    // At 50 metres slots 2 and 4 hold laps 1 and 2. The mark # becomes + in the old layout and
    // turns back into # on the return.
    const QString laps = lapText({{2, t(u"␣␣␣31.20␣")}, {4, t(u"␣1:05.1#␣")}});
    const QString old = funLapConvert(0, laps, 0, 50);
    ASSERT_EQ(old.size(), 240);
    EXPECT_EQ(filledSlots(old, 8), (std::map<int, QString>{{1, t(u"␣␣␣31.20")}, {2, t(u"␣1:05.1+")}}));

    const QString back = funLapConvert(1, old, 0, 50);
    ASSERT_EQ(back.size(), 540);
    EXPECT_EQ(back, laps);
}

TEST(LapText, EveryOtherLapWithA25MetreLapLength) {
    const QString laps = lapText({{1, t(u"␣␣␣15.10␣")},
                                  {2, t(u"␣␣␣31.20␣")},
                                  {3, t(u"␣␣␣47.30␣")},
                                  {4, t(u"␣1:05.10␣")}});
    // With -1 as the third argument every second lap is kept, so slots 2 and 4 become old laps 1
    // and 2. The way back puts them into slots 2 and 4 again, but the laps of slots 1 and 3 are
    // lost.
    const QString old = funLapConvert(0, laps, -1, 25);
    EXPECT_EQ(filledSlots(old, 8), (std::map<int, QString>{{1, t(u"␣␣␣31.20")}, {2, t(u"␣1:05.10")}}));

    const QString back = funLapConvert(1, old, -1, 25);
    EXPECT_EQ(filledSlots(back), (std::map<int, QString>{{2, t(u"␣␣␣31.20␣")}, {4, t(u"␣1:05.10␣")}}));
}

TEST(LapText, A100MetreLapLengthKeepsAtMost15Laps) {
    std::map<int, QString> every;
    // All slots are filled, so the lap length alone limits the result: one lap for every four
    // slots gives 60 / 4 = 15, half of what the old layout can hold.
    for (int i = 1; i <= 60; ++i) every[i] = t(u"␣1:00.00␣");
    const QString old = funLapConvert(0, lapText(every), 0, 100);
    const auto kept = filledSlots(old, 8);
    ASSERT_EQ(kept.size(), 15u);
    EXPECT_EQ(kept.begin()->first, 1);
    EXPECT_EQ(kept.rbegin()->first, 15);
}

// A text holding wide characters somewhere gives the same laps as one of single-byte
// characters only.
TEST(LapText, ConvertGivesTheSameLapsWhateverCharactersTheTextHolds) {
    // Slot 3 is free here and is filled below with text that must not matter, since 50 metres uses
    // even slots only.
    const std::map<int, QString> laps = {{2, t(u"␣␣␣31.20␣")}, {4, t(u"␣1:05.1#␣")}, {6, t(u"␣␣␣31.2-␣")}};
    std::map<int, QString> wide = laps, narrow = laps;
    wide[3] = QStringLiteral("記録なし");  // a slot that holds no lap at 50 metres
    narrow[3] = QStringLiteral("xx");
    EXPECT_EQ(funLapConvert(0, lapText(wide), 0, 50), funLapConvert(0, lapText(narrow), 0, 50));
    EXPECT_EQ(filledSlots(funLapConvert(0, lapText(wide), 0, 50), 8),
              (std::map<int, QString>{{1, t(u"␣␣␣31.20")}, {2, t(u"␣1:05.1+")}, {3, t(u"␣␣␣31.2-")}}));

    const QString old = funLapConvert(0, lapText(laps), 0, 50);
    QString oldWide = old;
    oldWide.replace(8 * 19, 8, QStringLiteral("１：０５．１０ "));  // lap slot 40
    const QString back = funLapConvert(1, oldWide, 0, 50);
    ASSERT_EQ(back.size(), 540);
    // Compares the first 144 characters, which are 16 slots. They cover laps 2, 4 and 6 and end
    // well before the slot of the wide lap.
    EXPECT_EQ(back.left(8 * 9 * 2), funLapConvert(1, old, 0, 50).left(8 * 9 * 2));
    // The marks do not all survive a round trip: a lap entered as 31.2- stays so in the old layout
    // but comes back as 31.2&.
    EXPECT_EQ(funLapConvert(1, old, 0, 50), lapText({{2, t(u"␣␣␣31.20␣")}, {4, t(u"␣1:05.1#␣")}, {6, t(u"␣␣␣31.2&␣")}}));
}

// A lap in full-width digits converts as the same lap in ASCII digits, wherever in the
// text it lies.
TEST(LapText, ConvertFindsAWideCharacterAnywhereInTheText) {
    const QString wide = QStringLiteral("１：０５．１０");
    // Covers both ends and the middle of the 30 old slots, so a search that stops early or skips
    // the first characters is noticed.
    for (int oldSlot : {1, 2, 15, 29, 30}) {
        QString narrowOld(240, u' '), wideOld(240, u' ');
        narrowOld.replace(8 * (oldSlot - 1), 8, QStringLiteral(" 1:05.10"));
        wideOld.replace(8 * (oldSlot - 1), 8, QStringLiteral(" ") + wide);
        EXPECT_EQ(funLapConvert(1, wideOld, 0, 50), funLapConvert(1, narrowOld, 0, 50)) << oldSlot;
        // Two blank results would also be equal, so this makes sure the lap was really converted.
        EXPECT_NE(funLapConvert(1, narrowOld, 0, 50), QString(540, u' ')) << oldSlot;
    }
    for (int lap : {1, 20, 30}) {  // lap 30 at 50 metres: slot 60, the text's last characters
        const QString narrow = lapText({{2 * lap, QStringLiteral(" 1:05.10")}});
        const QString wideText = lapText({{2 * lap, QStringLiteral(" ") + wide}});
        EXPECT_EQ(funLapConvert(0, wideText, 0, 50), funLapConvert(0, narrow, 0, 50)) << lap;
        EXPECT_NE(funLapConvert(0, narrow, 0, 50), QString(240, u' ')) << lap;
    }
}

TEST(LapText, ConvertRefusesWrongLengthsAndDirections) {
    // Each direction accepts one length only: 540 for direction 0 and 240 for direction 1. A
    // refusal is an empty string, which a caller can tell from the blanks that a valid but blank
    // text gives in the last check.
    EXPECT_EQ(funLapConvert(0, QString(539, u' '), 0, 50), QString());
    EXPECT_EQ(funLapConvert(1, QString(241, u' '), 0, 50), QString());
    EXPECT_EQ(funLapConvert(0, QString(), 0, 50), QString());
    EXPECT_EQ(funLapConvert(2, QString(540, u' '), 0, 50), QString());
    EXPECT_EQ(funLapConvert(-1, QString(540, u' '), 0, 50), QString());
    EXPECT_EQ(funLapConvert(0, QString(540, u' '), 0, 0), QString());
    EXPECT_EQ(funLapConvert(0, QString(540, u' '), 0, 50), QString(240, u' '));
}

// The restore stores the lap text in three columns of 180: made straight from the old
// laps, they are the lap text cut in three, blanks where the text is refused.
TEST(LapText, TheStoredColumnsAreTheLapTextCutInThree) {
    QString old(240, u' ');
    // All 30 old slots are filled, every third with a lap marked +, so each slot that a lap length
    // selects has something to compare.
    for (int k = 1; k <= 30; ++k) old.replace((k - 1) * 8, 8, k % 3 == 0 ? t(u"␣1:05.1+") : t(u"␣␣␣31.20"));
    old.replace(5 * 8, 8, t(u"␣␣␣␣0.50"));  // under a second: blank
    old.replace(7 * 8, 8, t(u"␣１:０５.１-"));  // wide
    ASSERT_EQ(old.size(), 240);
    const struct {
        QString old;
        int everyOther, lapLength;
    } cases[] = {{old, 0, 25}, {old, -1, 25}, {old, 0, 50}, {old, 0, 100}, {old, 0, 15}, {old.left(239), 0, 50},
                 {old, 0, 0}, {QString(), 0, 50}, {QString(240, u' '), 0, 50}};
    for (const auto& c : cases) {
        const QString whole = funLapConvert(1, c.old, c.everyOther, c.lapLength);
        // A refused conversion gives an empty string, while the stored columns must still be 180
        // blanks each, so blanks stand in for it.
        const QString text = whole.isEmpty() ? QString(540, u' ') : whole;
        const std::array<QString, 3> columns = oldLapColumns(c.old, c.everyOther, c.lapLength);
        EXPECT_EQ(columns[0], text.mid(0, 180)) << c.everyOther << " " << c.lapLength << " " << c.old.size();
        EXPECT_EQ(columns[1], text.mid(180, 180)) << c.everyOther << " " << c.lapLength << " " << c.old.size();
        EXPECT_EQ(columns[2], text.mid(360, 180)) << c.everyOther << " " << c.lapLength << " " << c.old.size();
    }
    // Guards against comparing blanks with blanks. A column is 20 slots: at 25 metres the old laps
    // start in slot 1, in the first column, and at 50 metres lap 30 lands in slot 60, in the last.
    EXPECT_NE(oldLapColumns(old, 0, 25)[0], QString(180, u' '));
    EXPECT_NE(oldLapColumns(old, 0, 50)[2], QString(180, u' '));
}

TEST(LapText, PackMovesTheLapsToTheFrontAndSpreadTurnsMarksIntoZeros) {
    const QString laps = lapText({{2, t(u"␣␣␣31.20␣")}, {4, t(u"␣1:05.1#␣")}, {6, t(u"99:99.99␣")}});
    // Mode 0 closes the gaps but keeps the 9-character slots: slots 2, 4 and 6 move to 1, 2 and 3,
    // and # becomes +.
    const QString packedLaps = funLapPack(0, laps, 50);
    ASSERT_EQ(packedLaps.size(), 540);
    EXPECT_EQ(filledSlots(packedLaps), (std::map<int, QString>{{1, t(u"␣␣␣31.20␣")},
                                                               {2, t(u"␣1:05.1+␣")},
                                                               {3, t(u"99:99.99␣")}}));

    // Mode 1 puts lap k back into slot 2k and writes 0 for the mark, so 1:05.1+ becomes 1:05.10.
    // The entry 99:99.99 is dropped on this way.
    const QString spread = funLapPack(1, packedLaps, 50);
    ASSERT_EQ(spread.size(), 540);
    EXPECT_EQ(filledSlots(spread), (std::map<int, QString>{{2, t(u"␣␣␣31.20␣")}, {4, t(u"␣1:05.10␣")}}));

    // A shorter packed text is padded first.
    EXPECT_EQ(funLapPack(1, t(u"␣␣␣31.2-␣"), 50), lapText({{2, t(u"␣␣␣31.20␣")}}));
}

TEST(LapText, PackRefusesEmptyTextsAndUnknownModes) {
    EXPECT_EQ(funLapPack(0, QString(), 50), QString());
    EXPECT_EQ(funLapPack(2, QString(540, u' '), 50), QString());
    EXPECT_EQ(funLapPack(-1, QString(540, u' '), 50), QString());
}

TEST(LapText, LapsUnderOneSecondOrWithLettersComeOutBlank) {
    const QString laps = lapText({{2, t(u"␣0:25.00␣")}, {4, t(u"␣1:05.x0␣")}, {6, t(u"␣␣␣31.20␣")}});
    // A lap that comes out blank still takes its place: 31.20 stays third and does not move up to
    // the front.
    EXPECT_EQ(filledSlots(funLapConvert(0, laps, 0, 50), 8), (std::map<int, QString>{{3, t(u"␣␣␣31.20")}}));
    EXPECT_EQ(filledSlots(funLapPack(0, laps, 50)), (std::map<int, QString>{{3, t(u"␣␣␣31.20␣")}}));
    // At 25 metres spreading leaves each lap in its own slot, so slot 6 stays slot 6.
    EXPECT_EQ(filledSlots(funLapPack(1, laps, 25)), (std::map<int, QString>{{6, t(u"␣␣␣31.20␣")}}));
}

}  // namespace
