// The data side of the participants lists: which entrants a list holds and in which
// order, what each column shows, which lists an event gives, the entered-event keys
// (saved queries of the connection, never written into the meet file) and the
// programme events of keys.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "ParticipantMeet.h"
#include "reports/EnteredEventKeys.h"
#include "reports/EntryCounts.h"
#include "reports/ParticipantColumns.h"
#include "reports/ParticipantEntrants.h"
#include "reports/ParticipantEvents.h"
#include "reports/ParticipantLists.h"
#include "meet/GameSetting.h"

using namespace participants;

namespace {

// Checks the path of participant data from stored entries to printed text: rows are written to a
// meet, Entrants.select picks and orders the pointers for one list filter, and swimmerColumns or
// teamColumns turns an Entrant into text. A second path starts at funOpenEntryKeyLists, whose keys
// go with an Entrants into buildProgramWorkTable and come back through readProgramWorkTable and
// countFields. Where a test stores rows, it does so before it makes the Entrants or opens the keys
// that are to see them. The column rules are tested on an Entrant filled by hand, without stored
// rows.
class ParticipantDataTest : public ParticipantMeetTest {
protected:
    // Keeps the order of the rows, so that one comparison with a literal list checks both who is
    // in the list and how it is sorted.
    static QList<int> numbers(const std::vector<const Entrant*>& rows) {
        QList<int> out;
        for (const Entrant* e : rows) out << e->number.toInt();
        return out;
    }
    // Makes a new Entrants at each call and turns the rows into plain numbers before it goes out
    // of scope, so no Entrant pointer leaves the function. With classes false the class number
    // passed here has no effect on the result.
    QList<int> selected(ListKind kind, const QVariant& sex, const QString& stroke, const QString& distance,
                        const QVariant& classNo = QVariant(), bool classes = false) {
        Entrants entrants(1);
        return numbers(entrants.select(kind, listFilter(sex, stroke, distance, classNo, classes)));
    }
    // The names of the tables and views stored in the meet file itself, read through a
    // connection of its own.
    QStringList objectsInMeetFile() {
        // Objects that live in the temporary schema of gdbMain's connection cannot be seen from a
        // second connection, so what this one lists is really in the file. It opens read-only and
        // therefore cannot create or change anything there.
        sqlite3* db = nullptr;
        const QByteArray path = gdbMain.Name().toUtf8();
        EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr));
        QStringList names;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master", -1, &st, nullptr);
        // If the statement could not be prepared, st stays null, the step does not return
        // SQLITE_ROW and the list comes back empty. A caller that checks for absent names should
        // therefore first check for one that must be present.
        while (sqlite3_step(st) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The statement has to go before the connection: sqlite3_close refuses with SQLITE_BUSY
        // while a statement is still open. Finalizing a null statement does nothing.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return names;
    }
};

// Entries differ from the wanted key in one respect each, so a wrong number in the result points
// at the rule that failed. Trailing blanks of stroke and distance do not matter, while a leading
// blank makes another text.
TEST_F(ParticipantDataTest, AListHoldsTheActiveEntriesOfItsSexStrokeAndDistanceByEntryTimeThenNumber) {
    for (int n = 101; n <= 109; ++n) swimmer(n, QStringLiteral("選手%1").arg(n));
    swimmer(201, QStringLiteral("女子選手"), 2);
    entry(101, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:05.00 "));
    entry(102, QStringLiteral("自由形 "), QStringLiteral(" 100m "), QStringLiteral("  1:01.00 "));  // trailing blanks
    entry(103, QStringLiteral(" 自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "));   // a leading blank
    entry(104, QStringLiteral("自由形"), QStringLiteral("100m"), QStringLiteral("  1:00.00 "));      // another distance text
    entry(105, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:02.00 "), true);  // withdrawn
    entry(106, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:01.00 "));  // same time as 102
    entry(107, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("99:99.99"));
    entry(108, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:03.00 "), false, 0, 0);
    // Inserted directly, because this row sets オープン. It names no 不参加 value and is still listed as
    // active.
    meet.insert(QStringLiteral("エントリー"), {{"選手番号", 109}, {"性別", 1}, {"種目", QStringLiteral("自由形")},
                                               {"距離", QStringLiteral(" 100m")}, {"エントリータイム", QStringLiteral("  1:04.00 ")},
                                               {"オープン", true}});  // an open entry counts
    meet.insert(QStringLiteral("エントリー"), {{"選手番号", 999}, {"性別", 1}, {"種目", QStringLiteral("自由形")},
                                               {"距離", QStringLiteral(" 100m")}, {"エントリータイム", QStringLiteral("  1:06.00 ")},
                                               {"不参加", false}});  // no such swimmer: still listed
    entry(201, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.50 "));

    // By time: 102 and 106 share 1:01.00 and fall back to their numbers, then 1:03, 1:04, 1:05 and
    // 1:06, with 99:99.99 last. Missing are 103 and 104 for their texts, 105 as withdrawn and 201
    // for its sex.
    EXPECT_EQ(selected(ListKind::Swimmers, 1, QStringLiteral("自由形"), QStringLiteral(" 100m")),
              (QList<int>{102, 106, 108, 109, 101, 999, 107}));
    // The filter's stroke loses its trailing blanks too, but its distance has no leading blank and
    // so finds 104 alone.
    EXPECT_EQ(selected(ListKind::Swimmers, 1, QStringLiteral("自由形   "), QStringLiteral("100m")), QList<int>{104});
    EXPECT_EQ(selected(ListKind::Swimmers, 2, QStringLiteral("自由形"), QStringLiteral(" 100m")), QList<int>{201});
    // A null sex matches nothing; it does not stand for both sexes.
    EXPECT_TRUE(selected(ListKind::Swimmers, QVariant(), QStringLiteral("自由形"), QStringLiteral(" 100m")).isEmpty());

    Entrants entrants(1);
    const auto rows = entrants.select(ListKind::Swimmers, listFilter(1, QStringLiteral("自由形"), QStringLiteral(" 100m"),
                                                                     QVariant(), false));
    // Index 5 is number 999 in the order checked above. Its name is null in the Entrant, yet the
    // column still comes out as twenty blanks, the full width of a name.
    const Entrant& missing = *rows[5];
    EXPECT_TRUE(missing.name.isNull());
    EXPECT_EQ(swimmerColumns(missing, {}, false).name, QString(20, u' '));
}

// The same class number 1 is passed with the switch off and on. Off, both swimmers are listed, 102
// first with 34.00 against 35.00; on, 102 of class 2 drops out. A null class with the switch on
// selects no one.
TEST_F(ParticipantDataTest, ClassesSplitAListOnlyWhereTheMeetUsesThem) {
    swimmer(101, QStringLiteral("甲"));
    swimmer(102, QStringLiteral("乙"));
    entry(101, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("   35.00 "), false, 1);
    entry(102, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("   34.00 "), false, 2);
    EXPECT_EQ(selected(ListKind::Swimmers, 1, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), 1, false),
              (QList<int>{102, 101}));
    EXPECT_EQ(selected(ListKind::Swimmers, 1, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), 1, true), QList<int>{101});
    EXPECT_TRUE(selected(ListKind::Swimmers, 1, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QVariant(), true).isEmpty());
}

// Each case changes a few fields of one standard swimmer and states the whole row expected, so a
// rule that disturbs a neighbouring column is noticed as well.
TEST_F(ParticipantDataTest, SwimmerColumnsFollowTheSchoolAffiliationAndTimeRules) {
    struct Case {
        const char* what;
        // What the school column shows: 1 the school with its grade, 2 the grade alone, 3 the age
        // on the date in the rules. With 4 the column stays empty in the case below, although the
        // swimmer has a school.
        qint16 school;
        // The fields that differ from the standard swimmer, by column name. A key with an empty
        // QVariant makes the field null, whereas a key left out keeps the standard value.
        QVariantMap swimmer;
        QString time;
        // True when the swimmer is listed for a relay event; the entry time then stays empty even
        // if one is stored, as 59.99 is in the \"grade only\" case.
        bool relaySwimmers;
        SwimmerColumns expected;
    };
    const QString blank20(20, u' ');
    // Names and affiliations fill twenty bytes, a double-byte character counting two: 山田太郎 takes 8
    // and gets 12 blanks, and eleven such characters are cut to ten. A # in a time is shown as 0,
    // and 99:99.99 as nothing. A birth date that is no real date, 2000/13/45, is shown as stored
    // and does not stop the row.
    const std::vector<Case> cases = {
        {"school and grade", 1, {{"学校", "中学"}, {"学年", 2}}, "  1:02.3# ", false,
         {"  101", "東京", "山田太郎" + QString(12, u' '), "辰巳ＳＣ" + QString(12, u' '), "2000/04/02", "中学(2年)", "  1:02.30 "}},
        {"school without a grade", 1, {{"学校", "中学"}, {"学年", 0}}, "99:99.99", false,
         {"  101", "東京", "山田太郎" + QString(12, u' '), "辰巳ＳＣ" + QString(12, u' '), "2000/04/02", "中学", ""}},
        {"一般 shows nothing", 1, {{"学校", "一般"}, {"学年", 3}}, " 99:99.99 ", false,
         {"  101", "東京", "山田太郎" + QString(12, u' '), "辰巳ＳＣ" + QString(12, u' '), "2000/04/02", "", ""}},
        {"grade only", 2, {{"学年", 3}}, "   59.99 ", true,
         {"  101", "東京", "山田太郎" + QString(12, u' '), "辰巳ＳＣ" + QString(12, u' '), "2000/04/02", "3年", ""}},
        {"age the day before the birthday", 3, {}, "   59.99 ", false,
         {"  101", "東京", "山田太郎" + QString(12, u' '), "辰巳ＳＣ" + QString(12, u' '), "2000/04/02", "  9", "   59.99 "}},
        {"main affiliation 4 takes the meet's slot", 4, {{"主所属", 4}}, "", false,
         {"  101", "東京", "山田太郎" + QString(12, u' '), "第二所属" + QString(12, u' '), "2000/04/02", "", ""}},
        {"no main affiliation", 1, {{"主所属", QVariant()}, {"学校", QVariant()}}, "", false,
         {"  101", "東京", "山田太郎" + QString(12, u' '), "", "2000/04/02", "", ""}},
        {"a name of eleven double-byte characters keeps ten", 1,
         {{"氏名", "寿限無寿限無五劫の擦り"}, {"生年月日", "2000/13/45"}, {"学校", QVariant()}}, "", false,
         {"  101", "東京", "寿限無寿限無五劫の擦", "辰巳ＳＣ" + QString(12, u' '), "2000/13/45", "", ""}},
        // A birth date stored in another form shows as a date, and counts the age as one.
        {"a birth date stored as typed", 3, {{"生年月日", "2000/4/2"}}, "", false,
         {"  101", "東京", "山田太郎" + QString(12, u' '), "辰巳ＳＣ" + QString(12, u' '), "2000/04/02", "  9", ""}},
        {"a birth date of eight digits", 3, {{"生年月日", "20000402"}}, "", false,
         {"  101", "東京", "山田太郎" + QString(12, u' '), "辰巳ＳＣ" + QString(12, u' '), "2000/04/02", "  9", ""}},
    };
    for (const Case& c : cases) {
        Entrant e;
        e.number = 101;
        e.body = QStringLiteral("東京");
        e.name = QStringLiteral("山田太郎");
        e.mainAffiliation = 1;
        e.affiliations[0] = QStringLiteral("辰巳ＳＣ");
        e.affiliations[1] = QStringLiteral("第二所属");
        e.birth = QStringLiteral("2000/04/02");
        e.school = QStringLiteral("高校");
        e.entryTime = c.time;
        // Copies the overrides onto the standard swimmer. Just these five keys are known here; a
        // case that changes another field needs its own line, or its override is silently ignored.
        for (auto it = c.swimmer.begin(); it != c.swimmer.end(); ++it) {
            const QVariant v = it.value();
            if (it.key() == QStringLiteral("学校")) e.school = v;
            if (it.key() == QStringLiteral("学年")) e.grade = v;
            if (it.key() == QStringLiteral("主所属")) e.mainAffiliation = v;
            if (it.key() == QStringLiteral("氏名")) e.name = v;
            if (it.key() == QStringLiteral("生年月日")) e.birth = v;
        }
        // The 2 is the affiliation slot of the meet, which counts where the main affiliation is 4:
        // that case shows 第二所属 from affiliations[1]. The date is one day before the tenth birthday
        // of a swimmer born on 2000/04/02, hence the age of 9.
        const ColumnRules rules{c.school, 2, QDate(2010, 4, 1), true};
        const SwimmerColumns got = swimmerColumns(e, rules, c.relaySwimmers);
        // Names the case in the output of a failed check. The checks are EXPECTs, so the remaining
        // columns and cases still run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(got.number, c.expected.number);
        EXPECT_EQ(got.body, c.expected.body);
        EXPECT_EQ(got.name, c.expected.name);
        EXPECT_EQ(got.affiliation, c.expected.affiliation);
        EXPECT_EQ(got.birth, c.expected.birth);
        EXPECT_EQ(got.school, c.expected.school);
        EXPECT_EQ(got.entryTime, c.expected.entryTime);
    }
    // On the birthday the age goes up.
    Entrant e;
    e.birth = QStringLiteral("2000/04/02");
    // One day later than in the table, the age is 10. It stays right-aligned in three places, as
    // \"  9\" was.
    EXPECT_EQ(swimmerColumns(e, {3, 1, QDate(2010, 4, 2), true}, false).school, QStringLiteral(" 10"));
    // A name of six double-byte characters fills twelve bytes and eight blanks.
    e.name = QStringLiteral("六文字の名前");
    EXPECT_EQ(swimmerColumns(e, {}, false).name, QStringLiteral("六文字の名前        "));
}

// A team's number takes four places where a swimmer's takes five, and its name is not filled up
// with blanks.
TEST_F(ParticipantDataTest, ATeamShowsItsSchoolOrTheTotalAgeOfItsLegs) {
    swimmer(1, QStringLiteral("一"), 1, "高校", 1, "2000/04/02");
    swimmer(2, QStringLiteral("二"), 1, "高校", 1, "2001/04/01");
    team(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("  4:10.0# "), 1, QStringLiteral("リレー"), QStringLiteral(" 200m"),
         {1, 2, 0, 0});
    Entrants entrants(1);
    const auto rows =
        entrants.select(ListKind::Teams, listFilter(1, QStringLiteral("リレー"), QStringLiteral(" 200m"), QVariant(), false));
    // Stops the test here if the team was not found, since the lines below use rows[0].
    ASSERT_EQ(rows.size(), 1u);
    const TeamColumns school = teamColumns(*rows[0], {1, 1, QDate(2010, 4, 1), true});
    EXPECT_EQ(school.number, QStringLiteral(" 501"));
    EXPECT_EQ(school.body, QStringLiteral("東京"));
    EXPECT_EQ(school.name, QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(school.school, QStringLiteral("高校"));
    EXPECT_EQ(school.entryTime, QStringLiteral("  4:10.00 "));
    // 9 + 9 years, two legs empty.
    EXPECT_EQ(teamColumns(*rows[0], {3, 1, QDate(2010, 4, 1), true}).school, QStringLiteral("18"));
    // The last rule value switches the total age off: with the same team and date the column is
    // empty instead of 18.
    EXPECT_EQ(teamColumns(*rows[0], {3, 1, QDate(2010, 4, 1), false}).school, QString());

    // The regional body of a team is found through its 加盟団体番号.
    meet.insert(QStringLiteral("団体"), {{"団体番号", 13}, {"団体名", QStringLiteral("多摩地区")}});
    // The number given to Entrants chooses where the body comes from. For this team 1 gave 東京, 2
    // gives the name stored under 団体番号 13, and 3 below leaves the body null.
    Entrants regional(2);
    EXPECT_EQ(regional.select(ListKind::Teams, listFilter(1, QStringLiteral("リレー"), QStringLiteral(" 200m"), QVariant(), false))
                  .front()
                  ->body.toString(),
              QStringLiteral("多摩地区"));
    Entrants none(3);
    EXPECT_TRUE(none.select(ListKind::Teams, listFilter(1, QStringLiteral("リレー"), QStringLiteral(" 200m"), QVariant(), false))
                    .front()
                    ->body.isNull());
}

// The relay event can give a list of teams, a list of its swimmers or both, teams first. The event
// whose stroke has no row in mt1100 gives a list of swimmers under two of the targets but none
// under kTeamsOnly.
TEST_F(ParticipantDataTest, AnEventGivesItsListsByTheRelayPrintTarget) {
    event(1, 1, QStringLiteral("リレー"), QStringLiteral(" 200m"));
    event(2, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"));
    event(3, 3, QStringLiteral("水中歩行"), QStringLiteral(" 100m"));  // no row in mt1100
    const std::vector<ProgrammeEvent> events = readSelectedEvents({1, 2, 3});
    ASSERT_EQ(events.size(), 3u);
    struct Case {
        int target;
        // The number is the position in the events vector counted from 0, so \"0T\" is the team
        // list of event 1 and \"2S\" the swimmers of event 3.
        QStringList lists;  // event number and kind, "T" teams, "S" swimmers, "R" a relay event's swimmers
    };
    const std::vector<Case> cases = {
        {kTeamsOnly, {"0T", "1S"}},
        {kSwimmersOnly, {"0R", "1S", "2S"}},
        {kTeamsAndSwimmers, {"0T", "0R", "1S", "2S"}},
    };
    for (const Case& c : cases) {
        Entrants entrants(1);
        QStringList got;
        // The kind is asked first, so that T wins before relaySwimmers is looked at. The
        // parentheses are needed because + binds more tightly than ?:.
        for (const EntrantList& l : eventLists(events, c.target, entrants, false))
            got << QString::number(l.source) +
                       (l.kind == ListKind::Teams ? u'T' : l.relaySwimmers ? u'R' : u'S');
        EXPECT_EQ(got, c.lists) << "target " << c.target;
    }
}

// UIDs and event numbers run in opposite directions here, so a result in the order of the UIDs
// could not pass. The blanks after 予選 do not keep event 20 out, the final is left out, and UID 99,
// which does not exist, is skipped.
TEST_F(ParticipantDataTest, OnlyHeatsAndTimedFinalsAreTakenInEventNumberOrder) {
    event(10, 30, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("タイム決勝"));
    event(11, 20, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選  "));
    event(12, 10, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("決勝"));
    QList<int> numbers;
    for (const ProgrammeEvent& e : readSelectedEvents({10, 11, 12, 99})) numbers << e.eventNo.toInt();
    EXPECT_EQ(numbers, (QList<int>{20, 30}));
    EXPECT_TRUE(readSelectedEvents({12}).empty());
    EXPECT_TRUE(readSelectedEvents({}).empty());

    // A key's event: the lowest number of the matching heats and timed finals, the
    // distance compared exactly and the stroke trimmed.
    const auto found = eventOfKey(1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QVariant(), false);
    // Event number 10 has the same key and is lower than 20, but it is a final and so cannot be
    // the answer. The assertion comes before the result is dereferenced.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->eventNo.toInt(), 20);
    EXPECT_FALSE(eventOfKey(1, QStringLiteral("自由形"), QStringLiteral("100m"), QVariant(), false));
    EXPECT_FALSE(eventOfKey(2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QVariant(), false));
    // With classes in use the class number must match too, and no event here is found for class 3.
    EXPECT_FALSE(eventOfKey(1, QStringLiteral("自由形"), QStringLiteral(" 100m"), 3, true));
}

TEST_F(ParticipantDataTest, EnteredKeysComeInKeyOrderFromQueriesThatStayOutOfTheMeetFile) {
    for (int n = 1; n <= 6; ++n) swimmer(n, QStringLiteral("選手%1").arg(n), n <= 3 ? 1 : 2);
    entry(1, QStringLiteral("平泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("  1:20.00 "));
    entry(2, QStringLiteral("自由形 "), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "));
    entry(3, QStringLiteral("自由形"), QStringLiteral("  50m"), QStringLiteral("   28.00 "), true);  // withdrawn: still a key
    entry(4, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:05.00 "));
    entry(5, QStringLiteral("自由形"), QStringLiteral("100m"), QStringLiteral("  1:05.00 "));  // another distance text
    entry(6, QStringLiteral("水中歩行"), QStringLiteral(" 100m"), QStringLiteral("  1:05.00 "));  // no stroke code
    team(501, QStringLiteral("Ａ"), QStringLiteral("  2:00.00 "), 1);
    team(502, QStringLiteral("Ｂ"), QStringLiteral("  2:00.00 "), 3, QStringLiteral("メドレーリレー"), QStringLiteral(" 400m"));

    const EnteredKeyLists keys = funOpenEntryKeyLists(false);
    QStringList individual;
    for (const EnteredKey& k : keys.individual)
        individual << QStringLiteral("%1|%2|%3").arg(k.sex.toInt()).arg(k.stroke.toString(), k.distance.toString());
    // Sex comes first, then stroke, then distance. The order is not that of the plain texts: 100m
    // without its leading blank stands before the one with it, though a blank sorts ahead of a
    // digit. The stroke stored with a trailing blank appears trimmed.
    EXPECT_EQ(individual, (QStringList{"1|自由形|  50m", "1|自由形| 100m", "1|平泳ぎ| 100m", "2|水中歩行| 100m",
                                       "2|自由形|100m", "2|自由形| 100m"}));
    QStringList relay;
    for (const EnteredKey& k : keys.relay) relay << QStringLiteral("%1|%2").arg(k.sex.toInt()).arg(k.stroke.toString());
    EXPECT_EQ(relay, (QStringList{"1|リレー", "3|メドレーリレー"}));

    // The queries are the connection's own: nothing of them, nor of the work table, is
    // in the meet file.
    for (const QString& name : {"New1", "New2", "New3", "New4"}) EXPECT_TRUE(gdbMain.QueryDefNames().contains(name));
    Entrants entrants(1);
    // The return value is the number of rows. It is 0 because this meet has no programme events,
    // but the call has to come before the file is listed for the check on tblProgramtempt to mean
    // anything.
    EXPECT_EQ(buildProgramWorkTable(keys, entrants, false), 0);
    const QStringList stored = objectsInMeetFile();
    // An empty list would satisfy each of the absence checks that follow, so this shows first that
    // the file was read.
    EXPECT_TRUE(stored.contains(QStringLiteral("エントリー")));
    // Compared without regard to case, since SQLite does not distinguish case in table and view
    // names either.
    for (const QString& name : {"New1", "New2", "New3", "New4", "tblProgramtempt"})
        EXPECT_FALSE(stored.contains(name, Qt::CaseInsensitive)) << name.toStdString();

    // The counts: the withdrawn key counts 0, the stroke with a trailing blank counts in its key.
    QStringList counts;
    for (const CountLine& c : keyCountLines(keys, entrants, false)) counts << c.count;
    // Six individual keys and then two relay keys, in the order of the lists above. Unlike the
    // work table, these lines need no programme event, and a key that counts 0 keeps its line.
    EXPECT_EQ(counts, (QStringList{"   0 名", "   1 名", "   1 名", "   1 名", "   1 名", "   1 名", "   1 ﾁｰﾑ",
                                   "   1 ﾁｰﾑ"}));

    // A second run, now with classes, replaces the queries.
    const EnteredKeyLists again = funOpenEntryKeyLists(true);
    EXPECT_EQ(again.individual.size(), 6u);
    EXPECT_EQ(again.individual.front().classNo.toInt(), 0);
}

// The entry of class 5 is stored first, so the order 2, 5 comes from sorting and not from the
// order of entry. Without classes the two fall together into one key.
TEST_F(ParticipantDataTest, WithClassesOneEventEnteredInTwoClassesGivesTwoKeysByClass) {
    swimmer(1, QStringLiteral("一"));
    swimmer(2, QStringLiteral("二"));
    entry(1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "), false, 5);
    entry(2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "), false, 2);
    const EnteredKeyLists keys = funOpenEntryKeyLists(true);
    ASSERT_EQ(keys.individual.size(), 2u);
    EXPECT_EQ(keys.individual[0].classNo.toInt(), 2);
    EXPECT_EQ(keys.individual[1].classNo.toInt(), 5);
    EXPECT_EQ(funOpenEntryKeyLists(false).individual.size(), 1u);
}

// Of four entries and one team, two rows remain: the free style key counts 1 because its second
// entry is withdrawn, and 背泳ぎ has no event to take values from.
TEST_F(ParticipantDataTest, TheWorkTableHoldsOneRowPerKeyWithAnEventCountedWithTheEventsValues) {
    event(1, 12, QStringLiteral("自由形 "), QStringLiteral(" 100m"));
    event(2, 3, QStringLiteral("リレー"), QStringLiteral(" 200m"), QStringLiteral("タイム決勝"), 3);
    event(3, 40, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("タイム決勝"));  // a later event of the key
    swimmer(1, QStringLiteral("一"));
    swimmer(2, QStringLiteral("二"));
    entry(1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "));
    entry(2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "), true);
    entry(2, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("  1:00.00 "));  // no event: no row
    team(501, QStringLiteral("Ａ"), QStringLiteral("  2:00.00 "), 3);
    const EnteredKeyLists keys = funOpenEntryKeyLists(false);
    Entrants entrants(1);
    EXPECT_EQ(buildProgramWorkTable(keys, entrants, false), 2);
    const std::vector<CountLine> rows = readProgramWorkTable();
    ASSERT_EQ(rows.size(), 2u);
    // The relay row comes first by its event number 3, although relay keys form the second list.
    // The number is set to five places and the stroke to fourteen bytes: リレー takes 6 and gets 8
    // blanks.
    EXPECT_EQ(countFields(rows[0], true, false, false),
              (QStringList{"    3", "混合", "リレー        ", " 200m", "   1 ﾁｰﾑ"}));
    // Shows event 12, the lower of the two that match the key, and not 40. That event's stroke is
    // stored with a trailing blank and still matches.
    EXPECT_EQ(countFields(rows[1], true, false, false),
              (QStringList{"   12", "男子", "自由形        ", " 100m", "   1 名"}));
    // Built again, it starts empty.
    EXPECT_EQ(buildProgramWorkTable(keys, entrants, false), 2);
    EXPECT_EQ(readProgramWorkTable().size(), 2u);
}

}  // namespace
