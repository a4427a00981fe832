// Lines of RESULTS.DAT, byte for byte: an individual's line and a relay team's, the codes
// and formats of every field the rules name (registration codes, the registered body of a
// team, the school kind of a 専 school, reactions and take-overs of "-----", final times
// with their marks, laps as stored) and texts that must not shift the fields after them.
#include <gtest/gtest.h>

#include <QStringList>

#include "exchange/jpnsys/ResultsDatLine.h"
#include "platform/text/Cp932.h"

namespace {

// The line with its fields joined: fields 1-40 with a comma after each, then the laps.
QString line(const QStringList& first40, const QStringList& laps = {}) {
    QString out;
    // Fields missing from the list become empty, so an expectation can stop at its last filled
    // field. Each of the 40 takes a comma after it, even the last.
    for (int i = 0; i < 40; ++i) out += (i < first40.size() ? first40[i] : QString()) + u',';
    // Commas stand only between the laps: 59 here and 40 above make 99, which is 100 fields when a
    // line is split.
    for (int i = 0; i < 60; ++i) out += (i > 0 ? QStringLiteral(",") : QString()) + (i < laps.size() ? laps[i] : QString());
    return out;
}

// A lap text of 540 characters from laps at 25 m each.
std::array<QVariant, 3> lapParts(const QStringList& laps) {
    QString text;
    // Each lap fills a slot of 9 characters. An 8-character lap such as "   12.10" gets one blank
    // after it, and an empty lap becomes nine blanks, which keeps the later laps in their places.
    // A lap longer than 9 would not be cut and would push the rest along.
    for (const QString& lap : laps) text += lap.leftJustified(9, u' ');
    // 60 laps of 9 characters make the 540, and each part of 180 holds 20 whole laps, so no lap is
    // split between two parts.
    text = text.leftJustified(540, u' ');
    return {text.mid(0, 180), text.mid(180, 180), text.mid(360, 180)};
}

// Holds the people and the two events that the line tests share. GoogleTest builds a new fixture
// for each test, so a test may change a swimmer or a team without affecting the others.
class ResultsDatLineTest : public ::testing::Test {
protected:
    ResultsDatLineTest() {
        ResultsDatSwimmer yamada{1, QStringLiteral("山田太郎"), QStringLiteral("2005/04/01"), QStringLiteral("123"),
                                 QStringLiteral("高校"), 2, QStringLiteral("13001"), {}};
        yamada.affiliation = QStringLiteral("みなとＳＣ");
        people.swimmers.insert(101, yamada);
        // Swimmers 201 and 204 are the relay's first and last legs. Their school data differ from
        // each other, and 204 has no registration code, which must leave only that one field of
        // the leg empty.
        ResultsDatSwimmer first{2, QStringLiteral("佐藤花子"), QStringLiteral("2004/05/06"), QStringLiteral("1234567"),
                                QStringLiteral("高専"), 5, QStringLiteral("13002"), {}};
        people.swimmers.insert(201, first);
        ResultsDatSwimmer fourth{2, QStringLiteral("鈴木"), QStringLiteral("2006/01/02"), QVariant(),
                                 QStringLiteral("中学"), QVariant(), QVariant(), {}};
        people.swimmers.insert(204, fourth);
        // The team's own body code is blank, so its line has to fall back on the last value: 5 is
        // expected as "05000". The 3 is the key of the affiliation added below, whose name goes
        // into field 10.
        people.teams.insert(7, {QStringLiteral("みなとＡ"), 3, QStringLiteral("中学"), QStringLiteral("     "), 5});
        people.affiliations.insert(3, QStringLiteral("みなとスイミング"));
    }

    // Returns a new row at each call, so a test can change one value and keep the rest valid. The
    // goal and split are stored with 9 characters, the last one for a mark; with a blank there, "
    // 25.31 " is expected as "   25.31".
    static ResultsDatRow individualRow() {
        ResultsDatRow r;
        r.heat = 1;
        r.lane = 4;
        r.swimmer = 101;
        r.status = 0;
        r.reaction = QStringLiteral(" 0.65");
        r.goal = QStringLiteral("   25.31 ");
        r.split = QStringLiteral("   12.10 ");
        r.recordMark = QStringLiteral("大会新");
        r.laps = lapParts({QStringLiteral("   12.10"), QStringLiteral("   25.31")});
        return r;
    }

    ResultsDatPeople people;
    // Both events go through resultsDatEvent, so the expected lines also check its codes: 自由形, 50m
    // and 決勝 give 1, 2 and 4, while メドレーリレー, 400m and タイム決勝 give 7, 5 and 2.
    const ResultsDatEvent free50 = resultsDatEvent(1, QStringLiteral("自由形"), QStringLiteral("  50m"),
                                                   QStringLiteral("決勝"), QStringLiteral("2024/07/20"));
    const ResultsDatEvent medley = resultsDatEvent(2, QStringLiteral("メドレーリレー"), QStringLiteral(" 400m"),
                                                   QStringLiteral("タイム決勝"), QStringLiteral("2024/07/21"));
};

// A birth date and a day stored in other forms than the program's own (as typed into
// 選手一覧登録, or the eight digits a date box reads) go out as the file's dates.
TEST_F(ResultsDatLineTest, DatesStoredInAnotherFormGoOutAsDates) {
    for (const char* birth : {"2005/4/1", "20050401", "2005-04-01"}) {
        people.swimmers[101].birth = QString::fromLatin1(birth);
        const QStringList fields = resultsDatLine(resultsDatEvent(1, QStringLiteral("自由形"), QStringLiteral("  50m"),
                                                                  QStringLiteral("決勝"), QStringLiteral("20240720")),
                                                  individualRow(), people, false)
                                       .split(u',');
        // Indexes after the split count from 0, while the rules count fields from 1: fields[13] is
        // field 14, the birth date, and fields[28] is field 29, the day of the event.
        EXPECT_EQ(fields[13], QStringLiteral("2005/04/01")) << birth;
        EXPECT_EQ(fields[28], QStringLiteral("2024/07/20")) << birth;
    }
}

TEST_F(ResultsDatLineTest, AnIndividualsLineByteForByte) {
    const QString got = resultsDatLine(free50, individualRow(), people, false);
    const QString want = line({"1", "1", "2", "4", "  1", " 4", "0", "0", "", QStringLiteral("みなとＳＣ"), "0000123", "1",
                               QStringLiteral("山田太郎"), "2005/04/01", "", "", "", "", "", "", "", "", "", "", "", "",
                               "3", "2", "2024/07/20", "", "13001", " 0.65", "", "", "", "   25.31", "   12.10",
                               QStringLiteral("大会新"), "", ""},
                              {"   12.10", "   25.31"});
    EXPECT_EQ(got, want);
    // The start and the comma count are checked against literals too, so that a mistake in the
    // helper line() cannot hide the same mistake in the output.
    EXPECT_TRUE(got.startsWith(QStringLiteral("1,1,2,4,  1, 4,0,0,,")));
    EXPECT_EQ(got.count(u','), 99);
    EXPECT_EQ(cp932::encode(got), cp932::encode(want));
}

// Fields 11 to 26 hold the four legs, with code, sex, name and birth date for each. A leg that is
// unknown or not set leaves its four fields empty, so leg 4 still begins at field 23.
TEST_F(ResultsDatLineTest, ARelayTeamsLineWithItsLegsItsDisqualifiedLegAndItsBodyFallback) {
    ResultsDatRow r;
    r.heat = 1;
    r.lane = 3;
    r.swimmer = 7;  // the team
    r.status = 2;
    // Status 2 together with leg 3 is expected as "42" in field 40, the last before the laps.
    r.failedLeg = 3;
    r.legs = {201, 999, 0, 204};  // leg 2 no longer a swimmer, leg 3 not set
    // Take-overs fill fields 33 to 35 in order. Both "-----" and a null come out empty and still
    // keep their place.
    r.takeOvers = {QStringLiteral(" 0.31"), QStringLiteral("-----"), QVariant()};
    r.goal = QStringLiteral(" 4:12.3+ ");
    const QString got = resultsDatLine(medley, r, people, false);
    EXPECT_EQ(got, line({"2", "7", "5", "2", "  1", " 3", "7", "0", QStringLiteral("みなとＡ"),
                         QStringLiteral("みなとスイミング"), "1234567", "2", QStringLiteral("佐藤花子"), "2004/05/06", "",
                         "", "", "", "", "", "", "", "", "2", QStringLiteral("鈴木"), "2006/01/02", "2", "", "2024/07/21",
                         "", "05000", "", " 0.31", "", "", " 4:12.30", "", "", "", "42"}));
}

TEST_F(ResultsDatLineTest, FieldsAreFilledOnlyFromTheirOwnRowAndAMissingSwimmerLeavesThemEmpty) {
    // Starts from a full row, so what remains in the expected line comes from the row and the
    // event alone: heat, lane, day, goal and split stay, while everything looked up by swimmer is
    // empty.
    ResultsDatRow r = individualRow();
    r.swimmer = 555;  // no such swimmer: the line is still written
    r.recordMark = QVariant();
    r.reaction = QStringLiteral("-----");
    r.laps = {};
    EXPECT_EQ(resultsDatLine(free50, r, people, false),
              line({"1", "1", "2", "4", "  1", " 4", "0", "0", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                    "", "", "", "", "", "", "2024/07/20", "", "", "", "", "", "", "   25.31", "   12.10"}));
    // A row without laps ends with the comma after field 40 and 59 between the laps.
    EXPECT_TRUE(resultsDatLine(free50, r, people, false).endsWith(QString(60, u',')));
}

// Short codes of digits are filled with zeros to 7, "123" becoming "0000123". Zero, null and
// blanks all mean no code and stay empty. Eight digits are cut to the first seven, and a code with
// a letter is left unpadded.
TEST_F(ResultsDatLineTest, RegistrationCodesGetTheirZerosAndNoneIsNeverSevenZeros) {
    const struct {
        QVariant stored;
        QString written;
    } cases[] = {{QStringLiteral("123"), QStringLiteral("0000123")},   {QStringLiteral("1234567"), QStringLiteral("1234567")},
                 {QStringLiteral("0"), QString()},                      {QVariant(), QString()},
                 {QStringLiteral("       "), QString()},                {QStringLiteral("12345678"), QStringLiteral("1234567")},
                 {QStringLiteral("A12"), QStringLiteral("A12")}};
    for (const auto& c : cases) {
        people.swimmers[101].newFedCode = c.stored;
        const QStringList fields = resultsDatLine(free50, individualRow(), people, false).split(u',');
        EXPECT_EQ(fields[10], c.written) << c.stored.toString().toStdString();
    }
}

// A 高専 grade above 3 changes both fields: grade 5 gives school kind 4 and grade 5 - 3 = 2.
// Otherwise the kind stays 3, as for a 高校.
TEST_F(ResultsDatLineTest, ASenmonSchoolAboveThirdGradeIsWrittenAsAUniversityGrade) {
    people.swimmers[101].school = QStringLiteral("高専");
    people.swimmers[101].grade = 5;
    QStringList fields = resultsDatLine(free50, individualRow(), people, false).split(u',');
    EXPECT_EQ(fields[26], QStringLiteral("4"));
    EXPECT_EQ(fields[27], QStringLiteral("2"));
    people.swimmers[101].grade = QVariant();  // no grade: 0, a third-grade 高専
    fields = resultsDatLine(free50, individualRow(), people, false).split(u',');
    EXPECT_EQ(fields[26], QStringLiteral("3"));
    EXPECT_EQ(fields[27], QStringLiteral("0"));
}

TEST_F(ResultsDatLineTest, TimesAreShownAsTheirMarksSayAndLapsAreWrittenAsStored) {
    ResultsDatRow r = individualRow();
    // A final time ending in + or # gets a 0 as its second decimal, one ending in - keeps a single
    // decimal, and 99:99.99 counts as no time. The last case has no ninth character at all and
    // must pass unchanged.
    const struct {
        QVariant goal;
        QString written;
    } goals[] = {{QStringLiteral("   25.3+ "), QStringLiteral("   25.30")}, {QStringLiteral("   25.3# "), QStringLiteral("   25.30")},
                 {QStringLiteral("   25.3- "), QStringLiteral("   25.3")},  {QStringLiteral("99:99.99 "), QString()},
                 {QVariant(), QString()},                                  {QStringLiteral(" 1:02.34"), QStringLiteral(" 1:02.34")}};
    for (const auto& g : goals) {
        r.goal = g.goal;
        EXPECT_EQ(resultsDatLine(free50, r, people, false).split(u',')[35], g.written) << g.goal.toString().toStdString();
    }
    // Laps keep their marks and blanks: no conversion, no trimming.
    r.laps = lapParts({QStringLiteral("   12.1#"), QStringLiteral("   25.3 "), QString(), QStringLiteral(" 1:01.00")});
    // A written lap is 8 of the 9 characters in its slot, so "   25.3 " keeps its own blank but
    // not the padding. The third lap is all blanks and comes out empty without moving the fourth.
    const QStringList fields = resultsDatLine(free50, r, people, false).split(u',');
    EXPECT_EQ(fields[40], QStringLiteral("   12.1#"));
    EXPECT_EQ(fields[41], QStringLiteral("   25.3 "));
    EXPECT_EQ(fields[42], QString());
    EXPECT_EQ(fields[43], QStringLiteral(" 1:01.00"));
    EXPECT_EQ(fields.size(), 100);
}

// The last argument of resultsDatLine says whether the meet uses classes. Without them a stored
// class 12 must still give "0", and so must a null class when they are in use.
TEST_F(ResultsDatLineTest, TheClassIsTheRowsOnlyWhenTheMeetUsesClasses) {
    ResultsDatRow r = individualRow();
    r.classNo = 12;
    EXPECT_EQ(resultsDatLine(free50, r, people, true).split(u',')[7], QStringLiteral("12"));
    EXPECT_EQ(resultsDatLine(free50, r, people, false).split(u',')[7], QStringLiteral("0"));
    r.classNo = QVariant();
    EXPECT_EQ(resultsDatLine(free50, r, people, true).split(u',')[7], QStringLiteral("0"));
}

TEST_F(ResultsDatLineTest, ACommaOrALineBreakInATextNeverShiftsTheFieldsAfterIt) {
    people.swimmers[101].name = QStringLiteral("山田,太郎");
    // The carriage return and the line feed are each replaced by one blank, hence the two blanks
    // expected below. A comma becomes the full-width "，", which the split does not count.
    people.swimmers[101].affiliation = QStringLiteral("みなと\r\nＳＣ");
    people.teams[7].name = QStringLiteral("A,B");
    ResultsDatRow r = individualRow();
    r.recordMark = QStringLiteral("大会,新");
    const QStringList fields = resultsDatLine(free50, r, people, false).split(u',');
    // One comma left in any of the three texts would make 101 fields here.
    EXPECT_EQ(fields.size(), 100);
    EXPECT_EQ(fields[12], QStringLiteral("山田，太郎"));
    EXPECT_EQ(fields[9], QStringLiteral("みなと  ＳＣ"));
    EXPECT_EQ(fields[37], QStringLiteral("大会，新"));
    ResultsDatRow relay;
    relay.heat = 1;
    relay.lane = 1;
    relay.swimmer = 7;
    EXPECT_EQ(resultsDatLine(medley, relay, people, false).split(u',')[8], QStringLiteral("A，B"));
}

// The limits count bytes, with two for a full-width character: 16 bytes keep 8 characters of the
// swimmer's name, and 20 bytes keep 10 of the team's.
TEST_F(ResultsDatLineTest, NamesAndTextsAreCutToTheirBytes) {
    people.swimmers[101].name = QStringLiteral("寿限無寿限無五劫の擦り切れ");  // 26 bytes, cut to 16
    people.teams[7].name = QStringLiteral("とても長いリレーチームの名前です");
    EXPECT_EQ(resultsDatLine(free50, individualRow(), people, false).split(u',')[12],
              QStringLiteral("寿限無寿限無五劫"));
    ResultsDatRow relay;
    relay.heat = 2;
    // A lane of two digits fills its width of 2 and gets no blank, while heat 2 is padded to a
    // width of 3.
    relay.lane = 10;
    relay.swimmer = 7;
    const QStringList fields = resultsDatLine(medley, relay, people, false).split(u',');
    EXPECT_EQ(fields[8], QStringLiteral("とても長いリレーチー"));
    EXPECT_EQ(fields[4], QStringLiteral("  2"));
    EXPECT_EQ(fields[5], QStringLiteral("10"));
}

// Calls resultsDatEvent alone. A distance without a code gives 0 rather than a neighbouring code,
// and the null sex and day must not disturb the round, 1 for 予選.
TEST(ResultsDatEvent, A300mEventHasNoDistanceCodeAndAnEmptySexIsMixed) {
    const ResultsDatEvent e = resultsDatEvent(QVariant(), QStringLiteral("自由形"), QStringLiteral(" 300m"),
                                              QStringLiteral("予選"), QVariant());
    EXPECT_EQ(e.sexCode, QStringLiteral("3"));
    EXPECT_EQ(e.distance, 0);
    EXPECT_EQ(e.round, 1);
    EXPECT_FALSE(e.relay());
}

}  // namespace
