// The result lines of the results sheets: lap figures and split columns, the lap
// lines of individual and relay rows, the shared result-row rules and the individual
// and relay lines drawn on the recording target.
#include <gtest/gtest.h>

#include <stdexcept>

#include "StartListMeet.h"
#include "platform/db/QueryDef.h"
#include "report/ReportQueries.h"
#include "platform/print/RecordingTarget.h"
#include "reports/ResultLines.h"
#include "reports/StartListData.h"

namespace {

// A lap text with the given lapSlots (1-60) set.
QVariantList lapColumns(const std::map<int, QString>& lapSlots) {
    // The lap text is 60 slots of 9 characters, so slot n begins at (n - 1) * 9: slot 20 fills 171
    // to 179, the last place of the first column. leftJustified pads but does not cut, so a time
    // longer than 9 characters would lengthen the text and shift the slots after it.
    QString text(540, u' ');
    for (const auto& [slot, time] : lapSlots) text.replace((slot - 1) * 9, 9, time.leftJustified(9, u' '));
    // Each column takes 180 characters, which is 20 slots, so slot 21 opens the second column and
    // slot 41 the third.
    return {text.mid(0, 180), text.mid(180, 180), text.mid(360, 180)};
}

// Replaces all three columns, so a slot that is not named becomes blank and keeps nothing from an
// earlier call on the same row.
void setLaps(ResultRow& row, const std::map<int, QString>& lapSlots) {
    const QVariantList cols = lapColumns(lapSlots);
    for (int i = 0; i < 3; ++i) row.laps[i] = cols[i];
}

// The text drawn at (x, y), or a null text.
QString drawnAt(const RecordingTarget& t, double x, double y) {
    // Coordinates are doubles, hence the tolerance of 0.01. The first match wins, so a second text
    // at the same point would go unnoticed.
    for (const auto& text : t.texts())
        if (qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return text.text;
    // A null text means that nothing was drawn there, while a drawn blank text is not null.
    // QString compares null and empty as equal, so the absence checks below use isNull().
    return QString();
}
// Gives a null pointer when the text was not drawn. Checks that read the font through it therefore
// rely on the text being there.
const RecordingTarget::Text* item(const RecordingTarget& t, const QString& text) { return t.findText(text); }

// The common starting state. The lap interval and lap count are left as ResultLineState sets them,
// so a test that wants laps has to fill both. The reference date matters for ages: a swimmer born
// 2009/05/01 is still 16 on it.
ResultLineState plainState() {
    ResultLineState s;
    s.schoolMode = 2;
    s.lapSetting = 2;
    s.touchPad = 1;
    s.reference = QDate(2026, 4, 1);
    return s;
}

// A finished individual row.
ResultRow swimmer(const QString& goal = QStringLiteral(" 1:01.2#")) {
    // The default goal ends in "#" in the place of the hundredths and prints as " 1:01.20". Lane
    // and number are set, but the individual line does not draw them as texts of its own.
    ResultRow r;
    r.lane = 4;
    r.number = 101;
    r.status = 0;
    r.reasonDisplay = 0;
    r.goal = goal;
    r.affiliation1 = QStringLiteral("辰巳ＳＣ");
    r.kana1 = QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ");
    r.affiliationKana1 = QStringLiteral("ﾀﾂﾐ");
    // With the school mode 2 of plainState() this grade prints as "2年", which both the individual
    // and the relay tests look for.
    r.schoolGrade = 2;
    return r;
}

}  // namespace

// ---- lap figures and columns ----

TEST(ResultLaps, LapCountTakesTheIntervalOfTheTouchPadsAndDoublesItForLongRaces) {
    // The last two fields are the expected results. The count leaves out the finish: distance /
    // interval - 1, so 1500 m at 100 m gives 14 and at 25 m gives 59.
    struct Case {
        const char* distance;
        qint16 touchPad, lapSetting, lapPrint, interval, count;
    };
    // Read the rows in pairs. Pads 3 start from 25 m, so one doubling for 800 m gives 50 and 800 /
    // 50 - 1 = 15, while 1500 m doubles twice to reach 100. With lap setting 1 the 400 m on pads 3
    // comes out at 50 m, because 25 m would give 16 splits.
    const Case cases[] = {
        {"1500m", 3, 2, 1, 100, 14},  // laps printed: 25 -> 50 -> 100
        {"1500m", 1, 2, 1, 100, 14},
        {"1500m", 3, 2, 2, 25, 59},   // not printed with laps: every 25 m
        {" 800m", 1, 2, 1, 100, 7},   // doubled once
        {" 800m", 2, 2, 1, 100, 7},
        {" 800m", 3, 2, 1, 50, 15},   // doubled once only
        {" 400m", 1, 1, 2, 50, 7},    // automatic: 8 splits are not too many
        {" 400m", 3, 1, 2, 50, 7},
        {" 200m", 3, 2, 2, 25, 7},
        {"  50m", 2, 2, 2, 100, 0},   // -0.5 rounds to 0
    };
    // The count starts at -1 so that the expected 0 of the 50 m row can only come from the
    // function writing it.
    for (const Case& c : cases) {
        qint16 interval = 0, count = -1, distance = 0;
        funLapCount(QString::fromUtf8(c.distance), c.touchPad, c.lapSetting, c.lapPrint, interval, count, distance);
        EXPECT_EQ(interval, c.interval) << c.distance << " pads " << c.touchPad;
        EXPECT_EQ(count, c.count) << c.distance << " pads " << c.touchPad;
        // The distance comes back as a plain number: " 800m" is trimmed, loses its unit and gives
        // 800.
        EXPECT_EQ(distance, QString::fromUtf8(c.distance).trimmed().chopped(1).toInt());
    }
    // A touch-pad setting outside 1-4 keeps the caller's interval; with none it fails.
    qint16 interval = 50, count = 0, distance = 0;
    // The interval is read as well as written. Here the 50 passed in survives, and 200 / 50 - 1 =
    // 3.
    funLapCount(QStringLiteral(" 200m"), 0, 2, 2, interval, count, distance);
    EXPECT_EQ(interval, 50);
    EXPECT_EQ(count, 3);
    // With 0 left in the interval there is nothing to divide the distance by, so the call throws
    // instead of returning a count.
    interval = 0;
    EXPECT_THROW(funLapCount(QStringLiteral(" 200m"), 0, 2, 2, interval, count, distance), std::runtime_error);
    // Touch pad setting 1 supplies an interval of its own, so the zero left from above is not the
    // cause here: the distance text lacks its "m".
    EXPECT_THROW(funLapCount(QStringLiteral("200"), 1, 2, 2, interval, count, distance), std::runtime_error);
}

TEST(ResultLaps, RelayLegCountRoundsHalvesToEven) {
    // The whole race has count + 1 splits with the finish, shared by four legs: (7 + 1) / 4 = 2.
    // The halves below go to the even neighbour, so 1.5 and 2.5 both give 2.
    EXPECT_EQ(relayLegLapCount(7), 2);
    EXPECT_EQ(relayLegLapCount(15), 4);
    EXPECT_EQ(relayLegLapCount(1), 0);   // 0.5
    EXPECT_EQ(relayLegLapCount(5), 2);   // 1.5
    EXPECT_EQ(relayLegLapCount(9), 2);   // 2.5
}

TEST(ResultLaps, ColumnsStartByCountAndKindAndStep16) {
    // previous and x live outside the loop because the function carries its position in them: the
    // first call sets the start column and each later call moves 16 to the right.
    const auto columns = [](qint16 count, const QString& kind, const QString& rowKind, int n) {
        qint16 previous = 0, x = 0;
        QList<int> xs;
        for (int i = 0; i < n; ++i) {
            subLapColumnX(previous, 1, count, kind, x, rowKind);
            xs << x;
        }
        return xs;
    };
    // For individual rows of kind "D" the columns end at 153 whatever the count: three splits
    // start at 121, since 121 + 2 * 16 = 153.
    EXPECT_EQ(columns(3, "D", "Sensyu", 3), (QList<int>{121, 137, 153}));
    EXPECT_EQ(columns(3, "H", "Sensyu", 1), (QList<int>{123}));
    // More than eight splits start where a full line of eight does: 41 + 7 * 16 = 153.
    EXPECT_EQ(columns(12, "D", "Sensyu", 1), (QList<int>{41}));
    // Team rows have start columns of their own. One split starts at 145 and two at 128, which are
    // not 16 apart, so one start cannot be worked out from another by the step.
    EXPECT_EQ(columns(2, "H", "Team", 2), (QList<int>{128, 144}));
    EXPECT_EQ(columns(6, "D", "Team", 1), (QList<int>{89}));
    EXPECT_EQ(columns(1, "H", "Team", 1), (QList<int>{145}));
    // A row kind outside the two leaves x alone.
    EXPECT_EQ(columns(1, "D", "Other", 1), (QList<int>{0}));
}

TEST(ResultLaps, IndividualSplitsRunEightALineFromTheColumnOfTheirCount) {
    ResultLineState s = plainState();
    // Slots are 25 m apart, so a 100 m interval reads every fourth slot, and a 1500 m race has 14
    // splits before the finish.
    s.lapInterval = 100;
    s.lapCount = 14;
    ResultRow r = swimmer();
    std::map<int, QString> lapSlots;
    // Split m goes into slot 4 * m and reads m minutes, so the minutes of a drawn text tell which
    // split it is.
    for (int m = 1; m <= 14; ++m) lapSlots[4 * m] = QStringLiteral("%1:00.00").arg(m, 2);
    lapSlots[8] = QStringLiteral(" 2:00.0#");
    lapSlots[12] = QString();  // a blank slot prints blanks
    setLaps(r, lapSlots);
    RecordingTarget t;
    subPrintLaps(r, t, 10, 100, 1, s);
    // lapLines is an output of subPrintLaps: 14 splits at eight a line need two lines, splits 1 to
    // 8 and then 9 to 14.
    EXPECT_EQ(s.lapLines, 2);
    // The x of a split is the left margin 10 plus its column minus 5, and the text is 11
    // characters wide. The second line lies 4 below, where split 14 is the sixth: 41 + 5 * 16 =
    // 121.
    EXPECT_EQ(drawnAt(t, 10 + 41 - 5, 100), QStringLiteral("    1:00.00"));
    EXPECT_EQ(drawnAt(t, 10 + 57 - 5, 100), QStringLiteral("    2:00.00"));
    EXPECT_EQ(drawnAt(t, 10 + 73 - 5, 100), QString(11, u' '));
    EXPECT_EQ(drawnAt(t, 10 + 153 - 5, 100), QStringLiteral("    8:00.00"));
    EXPECT_EQ(drawnAt(t, 10 + 41 - 5, 104), QStringLiteral("    9:00.00"));
    EXPECT_EQ(drawnAt(t, 10 + 121 - 5, 104), QStringLiteral("   14:00.00"));
    // The blank split counts as a drawn text, so there are 14 and not 13. The finish is not among
    // them.
    EXPECT_EQ(t.texts().size(), 14u);
}

TEST(ResultLaps, OneSlotIsTheSlotOfTheWholeLapText) {
    // Columns as every writer leaves them: padded to 180, cut short, longer than 180,
    // Null; laps to hundredths, to tenths (completed with "0") and with marks.
    ResultRow padded;
    // Slots 20 and 21, and 40 and 41, lie on either side of the column cuts, where a wrong offset
    // between the columns would show first.
    setLaps(padded, {{1, "   15.10"}, {2, "   31.2"}, {20, " 5:00.0#"}, {21, " 5:15.10"}, {40, "10:00.00"},
                     {41, "10:15.3&"}, {60, "15:00.00"}});
    ResultRow shortColumns = padded;
    // A hundred characters hold eleven whole slots and one character of the twelfth, so slot 20 is
    // gone and has to read as nine blanks.
    for (QVariant& column : shortColumns.laps) column = column.toString().left(100);
    ResultRow longColumns = padded;
    // Nine characters too many are exactly one slot. Joined without cutting, they would push the
    // second column along and slot 21 would be read as slot 22.
    longColumns.laps[0] = longColumns.laps[0].toString() + QStringLiteral("   99.99 ");
    ResultRow nullColumns = padded;
    nullColumns.laps[1] = QVariant();
    nullColumns.laps[2] = QVariant();
    for (const ResultRow* row : {&padded, &shortColumns, &longColumns, &nullColumns}) {
        // The list is indexed by slot number, so it needs at least 61 entries and entry 0 is not
        // looked at. Both ways of reading a slot must agree for each of the 60 slots of each row.
        const QStringList all = resultLapSlots(*row);
        for (int slot = 1; slot <= 60; ++slot) EXPECT_EQ(resultLapSlot(*row, slot), all[slot]) << "slot " << slot;
    }
    // A slot comes back nine characters wide: the tenths are completed with "0" and the last place
    // stays blank.
    EXPECT_EQ(resultLapSlot(padded, 2), QStringLiteral("   31.20 "));
    EXPECT_EQ(resultLapSlot(shortColumns, 20), QStringLiteral("         "));
}

TEST(ResultLaps, RelayLegsShowTheirSplitsSinceTheLegBeganAndTheLegEnd) {
    ResultLineState s = plainState();
    // For relays lapCount is the number of splits of one leg, its end included, and not of the
    // whole race: two here, at 50 m and 100 m of each leg. They lie in slots 2 and 4, 6 and 8, and
    // so on up to 16.
    s.lapInterval = 50;
    s.lapCount = 2;  // 4 x 100 m at 50 m
    ResultRow r = swimmer(QStringLiteral(" 4:00.00"));
    setLaps(r, {{2, "   29.00"}, {4, " 1:00.00"}, {6, " 1:30.50"}, {8, " 2:01.00"},
                {10, " 2:31.00"}, {12, " 3:00.00"}, {14, " 3:29.00"}, {16, " 4:00.00"}});
    RecordingTarget t;
    // The fifth argument selects the layout: 2 for relay legs, 1 for the individual splits above.
    subPrintLaps(r, t, 10, 100, 2, s);
    // Leg 1 from the start, legs 2-4 since the end of the previous leg; one line a leg.
    EXPECT_EQ(drawnAt(t, 10 + 123 - 5, 100), QStringLiteral("      29.00"));
    EXPECT_EQ(drawnAt(t, 10 + 139 - 5, 100), QStringLiteral("    1:00.00"));
    EXPECT_EQ(drawnAt(t, 166, 100), QStringLiteral("    1:00.00"));
    // Slot 6 minus the end of leg 1: 1:30.50 - 1:00.00 = 30.50. The column at 166 is not reduced
    // in this way and keeps the time since the start, 2:01.00 for leg 2.
    EXPECT_EQ(drawnAt(t, 10 + 123 - 5, 104), QStringLiteral("      30.50"));
    EXPECT_EQ(drawnAt(t, 10 + 139 - 5, 104), QStringLiteral("    1:01.00"));
    EXPECT_EQ(drawnAt(t, 166, 104), QStringLiteral("    2:01.00"));
    // Each leg takes one line of 4, so leg 4 stands at 100 + 3 * 4 = 112.
    EXPECT_EQ(drawnAt(t, 166, 112), QStringLiteral("    4:00.00"));
    EXPECT_TRUE(drawnAt(t, 157, 116).isNull());  // the last slot holds the finish

    // Disqualified at the third swimmer: legs 1 and 2 only, no leg-end times.
    r.status = 2;
    // The laps stay filled for all four legs, so whatever is missing below is held back by the
    // status and not by lack of data. Two legs of two splits make the four texts.
    r.disqualifiedSwimmer = 3;
    RecordingTarget dq;
    subPrintLaps(r, dq, 10, 100, 2, s);
    EXPECT_EQ(drawnAt(dq, 128, 104), QStringLiteral("      30.50"));
    EXPECT_TRUE(drawnAt(dq, 128, 108).isNull());
    EXPECT_TRUE(drawnAt(dq, 166, 100).isNull());
    EXPECT_EQ(dq.texts().size(), 4u);

    // A blank last slot: the final time under the fourth leg.
    r.status = 0;
    // setLaps clears slots 6 to 16, the finish among them. The row still names swimmer 3 as
    // disqualified, but with status 0 that no longer matters and the final time is printed.
    setLaps(r, {{2, "   29.00"}, {4, " 1:00.00"}});
    RecordingTarget open;
    subPrintLaps(r, open, 10, 100, 2, s);
    // This time has its own place: x 157 instead of the leg-end column 166, one line below leg 4
    // at 112.
    EXPECT_EQ(drawnAt(open, 157, 116), QStringLiteral("    4:00.00"));
}

TEST(ResultLaps, RelayLegsOfFiveToEightSplitsTakeTwoLines) {
    ResultLineState s = plainState();
    // At 25 m every slot is a split, so leg 1 uses slots 1 to 8, leg 2 slots 9 to 16, and leg 4
    // ends in slot 32.
    s.lapInterval = 25;
    s.lapCount = 8;  // 4 x 200 m at 25 m
    ResultRow r = swimmer(QStringLiteral("32:00.00"));
    std::map<int, QString> lapSlots;
    for (int m = 1; m <= 32; ++m) lapSlots[m] = QStringLiteral("%1:00.00").arg(m, 2);
    setLaps(r, lapSlots);
    RecordingTarget t;
    subPrintLaps(r, t, 10, 100, 2, s);
    // For relays lapLines counts the lines of one leg. Two lines of 4 put the legs 8 apart, so
    // they begin at 100, 108, 116 and 124.
    EXPECT_EQ(s.lapLines, 2);
    // Leg 1 on 100 and 104, leg 2 on 108 and 112, leg 4 ends on 128; each leg's end
    // time on its first line.
    EXPECT_FALSE(drawnAt(t, 10 + 89 - 5, 100).isNull());
    EXPECT_FALSE(drawnAt(t, 10 + 89 - 5, 104).isNull());
    EXPECT_FALSE(drawnAt(t, 10 + 89 - 5, 108).isNull());
    EXPECT_FALSE(drawnAt(t, 10 + 89 - 5, 128).isNull());
    EXPECT_EQ(drawnAt(t, 166, 100), QStringLiteral("    8:00.00"));
    EXPECT_EQ(drawnAt(t, 166, 108), QStringLiteral("   16:00.00"));
    EXPECT_EQ(drawnAt(t, 166, 124), QStringLiteral("   32:00.00"));
}

// ---- shared rules ----

TEST(ResultRules, AddCommaSkipsBlankItemsAndTrimsTheOthers) {
    // An item counts as blank when only spaces are left in it, so no comma is added for it. An
    // empty list takes its first item without a leading comma.
    EXPECT_EQ(funAddComma(QStringLiteral("A"), QStringLiteral("   ")), QStringLiteral("A"));
    EXPECT_EQ(funAddComma(QString(), QStringLiteral("   ")), QString());
    EXPECT_EQ(funAddComma(QString(), QStringLiteral(" B ")), QStringLiteral("B"));
    EXPECT_EQ(funAddComma(QStringLiteral("A"), QStringLiteral(" B ")), QStringLiteral("A,B"));
    // Only the added item is trimmed and tested for blanks. A list that is a single space counts
    // as filled and gets its comma.
    EXPECT_EQ(funAddComma(QStringLiteral(" "), QStringLiteral("B")), QStringLiteral(" ,B"));
}

TEST(ResultRules, StandardMarkIsTheFirstSetStandardCutToSixBytes) {
    ResultRow r;
    // A standard of blanks is passed over like an unset one, so the mark comes from the second
    // entry.
    r.standards[0] = QStringLiteral("   ");
    r.standards[1] = QStringLiteral("全国標準 25");
    r.splitStandards[4] = QStringLiteral("B");
    // Full-width characters count as two bytes, so three of them fill the six. A shorter mark is
    // padded instead, as "B" with five blanks.
    EXPECT_EQ(funGetStdMark(r, 0), QStringLiteral("全国標"));
    // The second argument chooses the set: 0 for the final standards, 1 for those of the split.
    // Here just the fifth split entry is filled.
    EXPECT_EQ(funGetStdMark(r, 1), QStringLiteral("B     "));
    EXPECT_EQ(funGetStdMark(ResultRow{}, 0), QString());
}

TEST(ResultRules, RecordMarkCountTakesTheFullerColumn) {
    ResultRow r;
    // The result is the number of lines needed beyond the first, so no mark and one mark both give
    // 0, and three marks give 2.
    EXPECT_EQ(funRecordMarkCount(r), 0);
    r.goalMarks = QStringLiteral("大会新    ");
    EXPECT_EQ(funRecordMarkCount(r), 0);
    // Each mark takes a slot of ten bytes: three full-width characters and four blanks, or two and
    // six.
    r.goalMarks = QStringLiteral("大会新    県新      ");
    r.splitMarks = QStringLiteral("中新      ");
    EXPECT_EQ(funRecordMarkCount(r), 1);
    r.splitMarks = QStringLiteral("日本新    大会新    県新      ");
    EXPECT_EQ(funRecordMarkCount(r), 2);
    // The marks end at the first empty slot.
    r.splitMarks = QStringLiteral("日本新              県新      ");
    // The split column now ends after its first mark, since its second slot is blank. The 1 comes
    // from the final column, which still holds two marks.
    EXPECT_EQ(funRecordMarkCount(r), 1);
}

TEST(ResultRules, TimesReasonsAndReactionPrintAsTheSheetsShowThem) {
    EXPECT_EQ(resultTimeText(QVariant()), QString());
    // 99:99.99 is the entry for no time and prints as nothing, like a Null.
    EXPECT_EQ(resultTimeText(QStringLiteral("99:99.99")), QString());
    EXPECT_EQ(resultTimeText(QStringLiteral(" 1:01.2#")), QStringLiteral(" 1:01.20"));
    // A text ending in "&" and a blank comes back unchanged, whereas "#" in the last place became
    // "0" above.
    EXPECT_EQ(resultTimeText(QStringLiteral("   28.5& ")), QStringLiteral("   28.5& "));
    // The position in the list is the status value: 1 to 4 have a word, 0 and 5 have none.
    const QStringList words{"", "棄権", "失格", "途中棄権", "OPEN", ""};
    for (int s = 0; s <= 5; ++s) EXPECT_EQ(reasonWord(s), words[s]);
    EXPECT_EQ(reasonWord(QVariant()), QString());
    // The reason of an open entrant has its own numbering: 8 and 9 here stand for the words that
    // statuses 2 and 1 give.
    EXPECT_EQ(openReasonWord(8), QStringLiteral("失格"));
    EXPECT_EQ(openReasonWord(9), QStringLiteral("棄権"));
    // Without a reaction the brackets hold five blanks, so they are as wide as those around a time
    // set right in five places.
    EXPECT_EQ(reactionText(QVariant()), QStringLiteral("(     )"));
    EXPECT_EQ(reactionText(QStringLiteral("0.65")), QStringLiteral("( 0.65)"));
}

TEST(ResultRules, InformationLineListsGradeMarksAndStandardsThenTheSplit) {
    ResultRow r;
    r.grade = QStringLiteral(" 3級");
    r.goalMarks = QStringLiteral("大会新    県新      ");
    r.standards[0] = QStringLiteral("全国 2026");
    // The second standard is left empty. Standards after a gap are still listed, unlike record
    // marks, which end at the first empty slot.
    r.standards[2] = QStringLiteral("県");
    // This line does not use the six-byte cut of funGetStdMark: "全国 2026" gives "全国", while the
    // eight-byte "中間標準" below is printed whole.
    EXPECT_EQ(resultInfoLine(r), QStringLiteral("3級,大会新,県新,全国,県"));
    r.splitStandards[0] = QStringLiteral("中間標準");
    EXPECT_EQ(resultInfoLine(r), QStringLiteral("3級,大会新,県新,全国,県 > 中間 ;中間標準"));
    EXPECT_EQ(resultInfoLine(ResultRow{}), QString());
}

// ---- the individual line ----

TEST(IndividualResultLine, ReasonsEndTheRowAfterTheSwimmerColumns) {
    struct Case {
        QVariant status;
        QString word;
    };
    // Status 7 and a Null status have no word, yet they end the row just as the known reasons do:
    // anything but 0 or the open status 4 is treated as not finished.
    const Case cases[] = {{1, "棄権"}, {2, "失格"}, {3, "途中棄権"}, {7, ""}, {QVariant(), ""}};
    for (const Case& c : cases) {
        ResultLineState s = plainState();
        // Laps, information, reaction and a goal time are all switched on or filled, so the text
        // count below proves that the reason suppressed them.
        s.lapCount = 3;
        s.lapInterval = 50;
        s.infoKumi = 3;
        s.reactKumi = 1;
        ResultRow r = swimmer();
        r.status = c.status;
        r.reaction = QStringLiteral("0.65");
        RecordingTarget t;
        EXPECT_EQ(funPrintIndividualResult(QStringLiteral(" 200m"), r, t, 10, 50, s), 0);
        EXPECT_EQ(drawnAt(t, 75, 50), QStringLiteral("辰巳ＳＣ"));
        EXPECT_EQ(drawnAt(t, 52, 55), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
        EXPECT_EQ(drawnAt(t, 79, 55), QStringLiteral("ﾀﾂﾐ"));
        EXPECT_EQ(drawnAt(t, 105, 50), QStringLiteral("2年"));
        // The four texts are the affiliation, the two kana and the school grade. The reason word
        // is the fifth.
        const size_t drawn = c.word.isEmpty() ? 4u : 5u;
        EXPECT_EQ(t.texts().size(), drawn) << c.word.toStdString();  // no time, laps, reaction or info
        if (!c.word.isEmpty()) {
            EXPECT_EQ(drawnAt(t, 191, 50), c.word);
            EXPECT_TRUE(item(t, c.word)->bold);
            EXPECT_EQ(item(t, c.word)->fontSize, 11);
        }
    }
}

TEST(IndividualResultLine, MarksTakeExtraLinesAndLapsStartBelowThem) {
    ResultLineState s = plainState();
    ResultRow r = swimmer(QStringLiteral("99:99.99"));
    r.goalMarks = QStringLiteral("日本新    大会新    県新      ");
    RecordingTarget t;
    // The return value is the number of extra lines of 5 below the first: three marks stand at 50,
    // 55 and 60, which makes 2.
    EXPECT_EQ(funPrintIndividualResult(QStringLiteral(" 200m"), r, t, 10, 50, s), 2);
    EXPECT_TRUE(drawnAt(t, 170, 50).isNull());  // no time
    EXPECT_EQ(drawnAt(t, 190, 50), QStringLiteral("日本新"));
    EXPECT_EQ(drawnAt(t, 190, 55), QStringLiteral("大会新"));
    EXPECT_EQ(drawnAt(t, 190, 60), QStringLiteral("県新  "));
    // The counting function must give the same figure for a row as drawing it returned.
    EXPECT_EQ(individualResultLines(QStringLiteral(" 200m"), r, s), 2);

    // No marks with laps: one line, the laps from y + 10.
    s.lapCount = 3;
    s.lapInterval = 50;
    ResultRow lapped = swimmer();
    setLaps(lapped, {{2, "   29.00"}, {4, " 1:00.00"}, {6, " 1:31.00"}});
    RecordingTarget l;
    // Laps alone ask for one extra line: the row covers 50 and 55, and the splits begin at 60.
    EXPECT_EQ(funPrintIndividualResult(QStringLiteral(" 200m"), lapped, l, 10, 50, s), 1);
    EXPECT_EQ(drawnAt(l, 170, 50), QStringLiteral(" 1:01.20"));
    EXPECT_EQ(drawnAt(l, 10 + 121 - 5, 60), QStringLiteral("      29.00"));
    EXPECT_EQ(item(l, QStringLiteral("      29.00"))->fontSize, 9);
    // Two final marks with laps: still one line.
    lapped.goalMarks = QStringLiteral("大会新    県新      ");
    // The two needs are not added up. The second mark and the laps each ask for one extra line,
    // and the same line serves both.
    EXPECT_EQ(individualResultLines(QStringLiteral(" 200m"), lapped, s), 1);
}

TEST(IndividualResultLine, GradeOrStandardBesideTheTimeByTheInformationOption) {
    ResultLineState s = plainState();
    ResultRow r = swimmer();
    r.grade = QStringLiteral(" 3級");
    r.goalMarks = QStringLiteral("大会新    県新      ");
    r.standards[1] = QStringLiteral("全国");
    // The grade goes under the last mark: the marks take 50 and 55, the grade 60, hence two extra
    // lines. Option 2 puts the standard there in the same way.
    s.infoKumi = 1;
    RecordingTarget grade;
    EXPECT_EQ(funPrintIndividualResult(QStringLiteral(" 100m"), r, grade, 10, 50, s), 2);
    EXPECT_EQ(drawnAt(grade, 192, 60), QStringLiteral(" 3級"));
    s.infoKumi = 2;
    RecordingTarget standard;
    EXPECT_EQ(funPrintIndividualResult(QStringLiteral(" 100m"), r, standard, 10, 50, s), 2);
    EXPECT_EQ(drawnAt(standard, 190, 60), QStringLiteral("全国  "));
    // Option 3: nothing beside the time; the information line under the row.
    s.infoKumi = 3;
    RecordingTarget info;
    // The marks move into the information line, so the return value is 0. That line lies at y + 4
    // and is not part of the returned count.
    EXPECT_EQ(funPrintIndividualResult(QStringLiteral(" 100m"), r, info, 10, 50, s), 0);
    EXPECT_TRUE(drawnAt(info, 192, 60).isNull());
    EXPECT_EQ(drawnAt(info, 38, 54), QStringLiteral("3級,大会新,県新,全国"));
}

TEST(IndividualResultLine, SplitOf1500mWithLapsShowsOneMarkAndNoStandard) {
    ResultLineState s = plainState();
    s.lapPrint = 1;
    s.infoKumi = 2;
    ResultRow r = swimmer(QStringLiteral("15:59.00"));
    // A split, two split marks and a split standard are all present, so each missing text below is
    // the doing of the layout. Information option 2 would otherwise ask for the standard.
    r.split = QStringLiteral(" 8:30.0#");
    r.splitMarks = QStringLiteral("中間新    県新      ");
    r.splitStandards[0] = QStringLiteral("標準");
    RecordingTarget t;
    funPrintIndividualResult(QStringLiteral("1500m"), r, t, 10, 50, s);
    EXPECT_EQ(drawnAt(t, 128, 50), QStringLiteral(" 8:30.00"));
    EXPECT_EQ(drawnAt(t, 150, 50), QStringLiteral("中間新"));
    EXPECT_TRUE(drawnAt(t, 150, 55).isNull());
    // A 200 m event shows no split whatever it holds.
    RecordingTarget short200;
    // The same row is drawn again and only the distance text differs, so the distance decides
    // whether a split is shown.
    funPrintIndividualResult(QStringLiteral(" 200m"), r, short200, 10, 50, s);
    EXPECT_TRUE(drawnAt(short200, 128, 50).isNull());
    EXPECT_TRUE(drawnAt(short200, 150, 50).isNull());
}

TEST(IndividualResultLine, ReactionAndOpenReasons) {
    ResultLineState s = plainState();
    // Reactions are printed only on request. The finished row shows the reaction in normal type,
    // the disqualified open row below shows it in bold, and rows with status 1 to 3 drop it
    // altogether.
    s.reactKumi = 1;
    ResultRow r = swimmer();
    r.reaction = QStringLiteral("0.65");
    RecordingTarget t;
    funPrintIndividualResult(QStringLiteral(" 100m"), r, t, 10, 50, s);
    EXPECT_EQ(drawnAt(t, 176, 55), QStringLiteral("( 0.65)"));
    EXPECT_FALSE(item(t, QStringLiteral("( 0.65)"))->bold);
    // An open swimmer disqualified: no time, "失格" bold.
    r.status = 4;
    r.reasonDisplay = 8;
    RecordingTarget open;
    EXPECT_EQ(funPrintIndividualResult(QStringLiteral(" 100m"), r, open, 10, 50, s), 0);
    EXPECT_TRUE(drawnAt(open, 170, 50).isNull());
    EXPECT_EQ(drawnAt(open, 191, 50), QStringLiteral("失格"));
    EXPECT_TRUE(item(open, QStringLiteral("( 0.65)"))->bold);
}

// ---- the relay line ----

namespace {

// Relay rows hold only the numbers of their four swimmers, so this fixture adds swimmers 101 to
// 104 to the test meet and lets the line look up names, kana and grades through legSwimmers.
class RelayResultLine : public StartListMeetTest {
protected:
    void SetUp() override {
        StartListMeetTest::SetUp();
        for (int i = 1; i <= 4; ++i)
            addSwimmer(100 + i, QStringLiteral("泳者%1").arg(i), QStringLiteral("ｴｲｼｬ%1").arg(i));
        // The pointer has to be set after this assignment, which replaces the whole state and
        // would wipe it.
        state = plainState();
        state.legSwimmers = &legs;
    }
    // A finished team built on swimmer(), with its legs matching the swimmers of SetUp(). The
    // first take-over belongs to the second swimmer; the first swimmer has the reaction of the
    // row, which is Null here.
    ResultRow team() {
        ResultRow r = swimmer(QStringLiteral(" 4:00.00"));
        r.split = QStringLiteral(" 1:00.0#");
        for (int i = 0; i < 4; ++i) r.legs[i] = 101 + i;
        r.reaction = QVariant();
        r.takeOvers[0] = QStringLiteral("0.31");
        return r;
    }
    // state keeps a pointer to this object. Declared before state, it is also destroyed after it.
    startlist::LegSwimmers legs;
    ResultLineState state;
};

}  // namespace

TEST_F(RelayResultLine, FinishedTeamShowsSplitTimeAndOneLinePerSwimmer) {
    state.reactKumi = 1;
    ResultRow r = team();
    r.goalMarks = QStringLiteral("大会新    県新      ");
    RecordingTarget t;
    // The last two arguments are the kind of list, 0 for the results by heat and 1 for those by
    // event, and the information option. The second mark takes the one extra line that is
    // returned.
    EXPECT_EQ(funPrintRelayResult(r, t, 10, 50, state, 0, 0), 1);
    EXPECT_EQ(drawnAt(t, 135, 50), QStringLiteral(" 1:00.00"));
    EXPECT_EQ(drawnAt(t, 168, 50), QStringLiteral(" 4:00.00"));
    EXPECT_EQ(drawnAt(t, 192, 55), QStringLiteral("県新  "));
    // Swimmer lines from y + 4 + 5 + 1.
    EXPECT_EQ(drawnAt(t, 33, 60), QStringLiteral(" 1"));
    EXPECT_EQ(drawnAt(t, 40, 60), QStringLiteral("泳者1"));
    EXPECT_EQ(drawnAt(t, 63, 60), QStringLiteral("ｴｲｼｬ1"));
    EXPECT_EQ(drawnAt(t, 88, 60), QStringLiteral("2年"));
    // The first swimmer gets the reaction of the row, blank here, and the second the first
    // take-over. Swimmer lines are 4 apart, so the fourth is at 60 + 3 * 4 = 72.
    EXPECT_EQ(drawnAt(t, 192, 60), QStringLiteral("(     )"));
    EXPECT_EQ(drawnAt(t, 192, 64), QStringLiteral("( 0.31)"));
    EXPECT_EQ(drawnAt(t, 40, 72), QStringLiteral("泳者4"));
    EXPECT_EQ(relayResultLines(r, state, 0, 0), 1);
}

TEST_F(RelayResultLine, WithdrawnTeamShowsTheWordAndItsSwimmers) {
    ResultRow r = team();
    r.status = 1;
    r.legs[2] = QVariant();  // only two legs filled
    RecordingTarget t;
    EXPECT_EQ(funPrintRelayResult(r, t, 10, 50, state, 0, 0), 0);
    EXPECT_EQ(drawnAt(t, 192, 50), QStringLiteral("棄権"));
    // A relay's reason is in normal type here, while the individual line prints the same word in
    // bold.
    EXPECT_FALSE(item(t, QStringLiteral("棄権"))->bold);
    EXPECT_TRUE(drawnAt(t, 168, 50).isNull());
    EXPECT_EQ(drawnAt(t, 40, 55), QStringLiteral("泳者1"));
    EXPECT_EQ(drawnAt(t, 40, 59), QStringLiteral("泳者2"));
    // The fourth leg is still filled, but the swimmer lines stop at the first empty one.
    EXPECT_TRUE(item(t, QStringLiteral("泳者4")) == nullptr);
    EXPECT_TRUE(item(t, QStringLiteral("(     )")) == nullptr);  // reactions not chosen
}

TEST_F(RelayResultLine, DisqualifiedLaterSwimmerKeepsTheFirstSplitAndTheEarlierLaps) {
    state.lapInterval = 50;
    state.lapCount = 2;
    ResultRow r = team();
    r.status = 2;
    r.disqualifiedSwimmer = 3;
    // Slot 10 holds a split of the third leg, so its missing line below comes from the
    // disqualification and not from a blank slot.
    setLaps(r, {{2, "   29.00"}, {4, " 1:00.00"}, {6, " 1:30.00"}, {8, " 2:00.00"}, {10, " 2:30.00"}});
    RecordingTarget t;
    EXPECT_EQ(funPrintRelayResult(r, t, 10, 50, state, 0, 0), 0);
    EXPECT_EQ(drawnAt(t, 135, 50), QStringLiteral(" 1:00.00"));
    EXPECT_EQ(drawnAt(t, 192, 50), QStringLiteral("失格"));
    EXPECT_TRUE(drawnAt(t, 168, 50).isNull());
    EXPECT_EQ(drawnAt(t, 10 + 123 - 5, 55), QStringLiteral("      29.00"));
    // Leg 2 counts from the end of leg 1: 1:30.00 - 1:00.00 = 30.00.
    EXPECT_EQ(drawnAt(t, 10 + 123 - 5, 59), QStringLiteral("      30.00"));
    EXPECT_TRUE(drawnAt(t, 10 + 123 - 5, 63).isNull());

    // The first swimmer disqualified (or nobody named): no split, no laps.
    r.disqualifiedSwimmer = QVariant();
    RecordingTarget first;
    funPrintRelayResult(r, first, 10, 50, state, 0, 0);
    EXPECT_TRUE(drawnAt(first, 135, 50).isNull());
    EXPECT_TRUE(drawnAt(first, 128, 55).isNull());
    EXPECT_EQ(drawnAt(first, 192, 50), QStringLiteral("失格"));
}

TEST_F(RelayResultLine, OpenTeamOnTheResultsByEventShowsOpenAndItsReason) {
    ResultRow r = team();
    r.status = 4;
    r.reasonDisplay = 8;
    RecordingTarget t;
    // The 1 asks for the results by event, where "OPEN" goes before the row at x + 1. The word at
    // 192 comes from reasonDisplay, since status 4 alone says only that the team is open.
    EXPECT_EQ(funPrintRelayResult(r, t, 10, 50, state, 1, 3), 0);
    EXPECT_EQ(drawnAt(t, 11, 50), QStringLiteral("OPEN"));
    EXPECT_EQ(drawnAt(t, 192, 50), QStringLiteral("失格"));
    EXPECT_TRUE(item(t, QStringLiteral("OPEN"))->bold);
    EXPECT_EQ(item(t, QStringLiteral("失格"))->fontSize, 11);
    EXPECT_TRUE(drawnAt(t, 168, 50).isNull());
    // On the results by heat no "OPEN".
    RecordingTarget heat;
    funPrintRelayResult(r, heat, 10, 50, state, 0, 3);
    EXPECT_TRUE(item(heat, QStringLiteral("OPEN")) == nullptr);
}

TEST_F(RelayResultLine, InformationLineAndGradeByTheCallersOption) {
    ResultRow r = team();
    r.grade = QStringLiteral(" 2級");
    r.goalMarks = QStringLiteral("大会新    ");
    r.standards[0] = QStringLiteral("全国");
    r.splitMarks = QStringLiteral("中新      ");
    RecordingTarget all;
    EXPECT_EQ(funPrintRelayResult(r, all, 10, 50, state, 0, 3), 0);
    // The swimmer lines take 55, 59, 63 and 67, so the information line follows at 71. The grade
    // is listed with the first swimmer's split and not with the team's final marks.
    EXPECT_EQ(drawnAt(all, 40, 71), QStringLiteral("大会新,全国 > 第一泳者 ; 2級,中新"));
    // Option 1 from the results by heat: the grade takes a split line.
    RecordingTarget grade;
    EXPECT_EQ(funPrintRelayResult(r, grade, 10, 50, state, 0, 1), 1);
    EXPECT_EQ(drawnAt(grade, 156, 55), QStringLiteral(" 2級"));
    // The grade on its own line moves everything below down by 5, from 71 to 76. The standard is
    // absent from the information line under option 1.
    EXPECT_EQ(drawnAt(grade, 40, 76), QStringLiteral("大会新 > 第一泳者 ; 2級,中新"));
    // From the results by event it does not.
    EXPECT_EQ(relayResultLines(r, state, 1, 1), 0);
    // Option 2 by event: the final standard on the top line.
    r.goalMarks = QVariant();
    RecordingTarget standard;
    funPrintRelayResult(r, standard, 10, 50, state, 1, 2);
    EXPECT_EQ(drawnAt(standard, 192, 50), QStringLiteral("全国  "));
}

TEST_F(RelayResultLine, LegsOfManySplitsMoveTheSwimmerLinesApart) {
    state.lapInterval = 50;
    // Seven splits a leg need two lines, so the swimmer lines are 8 apart instead of 4, and the
    // first still starts at y + 5.
    state.lapCount = 7;
    state.lapSetting = 3;  // finish only: no laps drawn, the lines still follow the count
    RecordingTarget t;
    funPrintRelayResult(team(), t, 10, 50, state, 0, 0);
    EXPECT_EQ(drawnAt(t, 40, 55), QStringLiteral("泳者1"));
    EXPECT_EQ(drawnAt(t, 40, 63), QStringLiteral("泳者2"));
    EXPECT_EQ(drawnAt(t, 40, 71), QStringLiteral("泳者3"));
    EXPECT_EQ(drawnAt(t, 40, 79), QStringLiteral("泳者4"));
}

TEST_F(RelayResultLine, RowsReadThroughTheSharedResultsQueriesKeepTheirColumns) {
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 組, 種目, 距離, 性別, 予決) "
                                   "VALUES (1, 1, 1, '自由形', ' 100m', 1, '決勝')"));
    // The column names count from one and the arrays from zero: 標準２ is standards[1], 引継ぎ３ is
    // takeOvers[2] and 第４泳者 is legs[3]. One filled column of each group is enough to show a shift.
    gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, ゴール, 事由入力ステータス, 標準２, "
                                   "引継ぎ３, 第４泳者) VALUES (1, 1, 3, 101, ' 1:00.00', 0, 'B', '0.30', 104)"));
    // The same number column holds 501, a team, so this row must come back with the team fields
    // filled and the swimmer fields Null.
    gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, 事由入力ステータス) "
                                   "VALUES (1, 1, 4, 501, 2)"));
    QueryDef q = gdbMain.CreateQueryDef(QString(), funRptQuerySQL(QStringLiteral("RPT030502"), 8));
    q.setParameter(QStringLiteral("WUID"), 1);
    q.setParameter(QStringLiteral("WKUMI"), 1);
    Recordset rs = q.OpenRecordset(dbOpenSnapshot);
    // The reader is made once and stays tied to the recordset: read() returns the row it stands
    // on, so MoveNext() has to come between two reads.
    const ResultRowReader reader(rs);
    const ResultRow swimmerRow = reader.read();
    EXPECT_EQ(swimmerRow.heat, 1);
    EXPECT_EQ(swimmerRow.lane, 3);
    EXPECT_EQ(swimmerRow.name1.toString(), QStringLiteral("泳者1"));
    EXPECT_EQ(swimmerRow.kana1.toString(), QStringLiteral("ｴｲｼｬ1"));
    EXPECT_EQ(swimmerRow.affiliation1.toString().trimmed(), QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(swimmerRow.body1.toString(), QStringLiteral("東京"));
    EXPECT_EQ(swimmerRow.goal.toString(), QStringLiteral(" 1:00.00"));
    EXPECT_EQ(swimmerRow.standards[1].toString().trimmed(), QStringLiteral("B"));
    EXPECT_EQ(swimmerRow.takeOvers[2].toString().trimmed(), QStringLiteral("0.30"));
    EXPECT_EQ(swimmerRow.legs[3].toInt(), 104);
    EXPECT_TRUE(swimmerRow.teamNumber.isNull());
    rs.MoveNext();
    const ResultRow teamRow = reader.read();
    EXPECT_EQ(teamRow.lane, 4);
    EXPECT_EQ(teamRow.teamNumber.toInt(), 501);
    EXPECT_EQ(teamRow.name2.toString().trimmed(), QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(teamRow.status.toInt(), 2);
    EXPECT_TRUE(teamRow.name1.isNull());
}

TEST_F(RelayResultLine, TheTeamSchoolColumnIsTheLegsAgeSumOrTheSchoolUnlessGeneral) {
    // The legs were born 2009/05/01: 16 at the reference date 2026/04/01.
    const struct {
        // Mode 3 adds up the ages of the filled legs, whatever the school: 4 * 16 = 64 and 2 * 16
        // = 32, and no legs give 0. The other modes print the stored school unchanged, trailing
        // blank included, but nothing when its trimmed text is "一般".
        qint16 mode;
        QVariant school;
        int legs;  // legs filled from the first
        const char* column;
    } cases[] = {
        {3, QStringLiteral("一般"), 4, " 64"}, {3, QVariant(), 2, " 32"},
        {3, QStringLiteral("高校"), 0, " 0"},  {1, QStringLiteral("高校"), 4, "高校"},
        {2, QStringLiteral("中学 "), 4, "中学 "}, {1, QStringLiteral("一般"), 4, ""},
        {2, QStringLiteral(" 一般  "), 4, ""}, {1, QVariant(), 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ResultRow r = team();
        // Empties the legs from the given count on, so 2 leaves the first two swimmers and 0
        // leaves none.
        for (int i = c.legs; i < 4; ++i) r.legs[i] = QVariant();
        r.school2 = c.school;
        state.schoolMode = c.mode;
        EXPECT_EQ(relaySchoolText(r, state), QString::fromUtf8(c.column));
    }
}

// The places as numbers are the places as texts, an open entrant and a row without a
// place both 0: the results by event draw the numbers, the other lists the texts.
TEST(ResultPlaces, NumbersAreThePlacesOfTheTexts) {
    // Equal times share a place: 1:00.00 is first, 1:01.00 second, and both 1:02.00 are third.
    std::vector<ResultRow> rows{swimmer(QStringLiteral(" 1:02.00")), swimmer(QStringLiteral(" 1:01.00")),
                                swimmer(QStringLiteral(" 1:02.00")), swimmer(QStringLiteral(" 1:03.00")),
                                swimmer(QStringLiteral(" 1:00.00")), swimmer(QStringLiteral("99:99.99")),
                                swimmer(QString())};
    rows[3].status = 4;  // open: no place
    // This row also has 99:99.99 as its time, so it has no place on either ground. The last row
    // has status 0 and lacks a place only for want of a time.
    rows[5].status = 1;  // withdrawn
    EXPECT_EQ(resultPlaces(rows), (std::vector<QString>{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("3"),
                                                        QStringLiteral("Open"), QStringLiteral("1"), QString(),
                                                        QString()}));
    // The numbers cannot tell an open entrant from a row without a place, which the texts keep
    // apart as "Open" and an empty text.
    EXPECT_EQ(resultPlaceNumbers(rows), (std::vector<qint32>{3, 2, 3, 0, 1, 0, 0}));
}
