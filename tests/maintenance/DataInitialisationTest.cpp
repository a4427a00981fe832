/*
 * Runs the initialisation of a filled sample meet and checks which rows are emptied, kept or
 * written anew. A test builds a DataInitChoice, directly or through chosen(), and passes it to
 * runDataInit, mostly by way of run(), then reads the tables back through gdbMain. Other checks
 * look only at dataInitPlan() or normalized(), which show the decision without touching rows, and
 * the last two tests call the Pre_ functions inside a transaction they roll back. The open
 * database, its path and the meet number are program globals, so SetUp sets them before a test
 * starts a run.
 */
#include <gtest/gtest.h>

#include "common/MsgBox.h"
#include "maintenance/DataInitialisation.h"
#include "maintenance/DefaultRows.h"
#include "maintenance/ExclusiveUse.h"
#include "meet/StoredMeetIdentity.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "shell/AppGlobals.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"

namespace {

using Choice = DataInitChoice;

// A filled meet, open as the program's meet file number 03.
class DataInitialisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fillMaintenanceMeet(gdbMain, QStringLiteral("夏季水泳大会"));
        // Class 0 is the "no class" row. With numbered classes beside it, a run on chosen data
        // shows which side goes: classAri true deletes 番号 = 0, false deletes 番号 >= 1.
        meet.insert("クラス", {{"番号", 0}, {"クラス名称", "クラスなし"}});
        gsMdbPath = meet.path();
        // The number comes back in the default meet name, "(新規大会No.03)", when a blank name is
        // given.
        gsTaikaiNo = QStringLiteral("03");
    }

    qint64 rows(const QString& table) { return meet.count(table); }
    QStringList kinds() { return tableRows(gdbMain, "新記録名称", {"記録区分番号", "記録名称番号", "記録名称", "カナ", "対象"}); }

    // Rows that are not listed keep the value a new Choice gives them, which leaves their tables
    // alone; chosen({}) therefore keeps all that can be kept.
    static Choice chosen(std::initializer_list<std::pair<Choice::Row, int>> options, bool classAri = true) {
        Choice c;
        c.mode = Choice::ChosenData;
        c.classAri = classAri;
        for (const auto& [row, option] : options) c.rows[row] = option;
        return c;
    }

    // Passes a fixed, non-blank name and checks, after failed runs as well, that gdbMain is open
    // and shared again. A test that needs another name, or that expects gdbMain to stay closed,
    // must call runDataInit itself.
    DataInitOutcome run(const Choice& choice) {
        const DataInitOutcome out = runDataInit(choice, QStringLiteral("夏季水泳大会"));
        EXPECT_TRUE(gdbMain.isOpen());
        EXPECT_FALSE(gdbMain.isExclusive());
        return out;
    }

    // Declared first, so it is constructed before the meet and the boxes and destroyed after them.
    ScopedProgramState state;
    MeetFixture meet;
    ScriptedMsgBox boxes;
};

// Emptied in both modes and left without rows. 大会設定 and レーンボックス are deleted from as well, but get
// default rows again, so they cannot stand in a list that is checked for zero.
const QStringList kAlwaysEmptied = {"記録マスター", "プールコンディション", "SWPSET", "SWPNT", "SWPTOT", "SWRSTN"};
// Emptied by AllData in addition to the tables above. 新記録名称 is not listed because its default rows
// are written back.
const QStringList kAllDataEmptied = {"エントリー", "チームマスター", "クラス", "プログラム", "所属", "新記録", "選手マスター", "団体"};
const QStringList kNeverTouched = {"加盟団体", "学種年齢", "mt1000", "mt1100", "mt1400"};

TEST_F(DataInitialisationTest, AllDataWithoutClassesLeavesTheDefaultRowsOnly) {
    QMap<QString, qint64> kept;
    // The counts have to be taken before the run, as they are the only measure of what should have
    // stayed.
    for (const QString& t : kNeverTouched) kept[t] = rows(t);
    const DataInitOutcome out = run(Choice{Choice::AllData, false});
    ASSERT_EQ(out.result, DataInitOutcome::Done) << out.message.toStdString();
    for (const QString& t : kAlwaysEmptied + kAllDataEmptied) EXPECT_EQ(rows(t), 0) << t.toStdString();
    for (const QString& t : kNeverTouched) EXPECT_EQ(rows(t), kept[t]) << t.toStdString();
    EXPECT_EQ(tableRows(gdbMain, "大会設定", {"大会名1", "クラス分け", "タッチ板", "印刷用競技番号"}),
              QStringList({"夏季水泳大会|false|1|2"}));
    EXPECT_EQ(tableRows(gdbMain, "レーンボックス"),
              QStringList({"1|1|true", "2|2|true", "3|3|true", "4|4|true", "5|5|true", "6|6|true", "7|7|true",
                           "8|8|true", "9|9|true", "10|0|true"}));
    // Without classes there are 15 kinds: ten in group 0 (indexes 0 to 9), then one each for the
    // standards 100 to 500 (indexes 10 to 14). The meet record GR is number 6 of group 0, hence
    // index 5.
    const QStringList k = kinds();
    ASSERT_EQ(k.size(), 15);
    EXPECT_EQ(k[5], "0|6|大会|GR|");
    EXPECT_EQ(k[6], "0|7|||");
    EXPECT_EQ(k[10], "100|1|標準１|Q1|0");
    EXPECT_EQ(k[14], "500|5|標準５|Q5|0");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DataInitialisationTest, AllDataWithClassesGivesEachClassItsMeetRecordKind) {
    ASSERT_EQ(run(Choice{Choice::AllData, true}).result, DataInitOutcome::Done);
    EXPECT_EQ(rows("クラス"), 0);
    const QStringList k = kinds();
    // 10 kinds of group 0, 99 classes with one meet record each, and 5 standards make 114. Number
    // 6 of group 0 is now blank, because GR has moved to the classes: class 1 is at index 10,
    // class 99 at 10 + 98 = 108.
    ASSERT_EQ(k.size(), 114);
    EXPECT_EQ(k[5], "0|6|||");
    EXPECT_EQ(k[10], "1|1|大会|GR|");
    EXPECT_EQ(k[108], "99|1|大会|GR|");
    EXPECT_EQ(tableRows(gdbMain, "大会設定", {"クラス分け"}), QStringList({"true"}));
}

TEST_F(DataInitialisationTest, ChosenDataKeepingEverythingEmptiesOnlyTheResultTables) {
    const qint64 records = rows("新記録");
    const QStringList kindsBefore = kinds();
    const qint64 swimmers = rows("選手マスター");
    ASSERT_EQ(run(chosen({}, true)).result, DataInitOutcome::Done);
    for (const QString& t : kAlwaysEmptied) EXPECT_EQ(rows(t), 0) << t.toStdString();
    EXPECT_EQ(rows("新記録"), records);
    EXPECT_EQ(kinds(), kindsBefore);
    EXPECT_EQ(rows("選手マスター"), swimmers);
    // This table is emptied by the run too; the ten rows are the defaults written afterwards.
    EXPECT_EQ(rows("レーンボックス"), 10);
    EXPECT_EQ(tableRows(gdbMain, "クラス", {"番号"}), QStringList({"1", "2", "3"}));  // "あり": the no-class row goes

    // Class 0 already went in the first run, so deleting 番号 >= 1 now leaves the table empty.
    ASSERT_EQ(run(chosen({}, false)).result, DataInitOutcome::Done);
    EXPECT_EQ(tableRows(gdbMain, "クラス", {"番号"}), QStringList());  // "なし": the class rows go
}

TEST_F(DataInitialisationTest, EntriesAndRelayLegsCanBeClearedWithoutTheirSwimmersAndTeams) {
    // Without at least one entry marked as not taking part, the zero expected after the run would
    // prove nothing.
    ASSERT_GT(scalarOf(gdbMain, "SELECT COUNT(*) FROM エントリー WHERE 不参加 = 1").toInt(), 0);
    const qint64 entries = rows("エントリー");
    ASSERT_EQ(run(chosen({{Choice::Swimmers, Choice::AllEntriesTaking}, {Choice::Teams, Choice::LegsOnly}})).result,
              DataInitOutcome::Done);
    EXPECT_EQ(rows("エントリー"), entries);
    // AllEntriesTaking resets the flag with an UPDATE instead of deleting, which is why the number
    // of entries is unchanged.
    EXPECT_EQ(scalarOf(gdbMain, "SELECT COUNT(*) FROM エントリー WHERE 不参加 <> 0").toInt(), 0);
    EXPECT_EQ(rows("チームマスター"), 4);
    // LegsOnly sets the four swimmer numbers of a team to 0 but keeps the team row and its own 不参加
    // flag; the one team marked as not taking part is still marked.
    EXPECT_EQ(scalarOf(gdbMain, "SELECT SUM(第１泳者 + 第２泳者 + 第３泳者 + 第４泳者) FROM チームマスター").toInt(), 0);
    EXPECT_EQ(scalarOf(gdbMain, "SELECT COUNT(*) FROM チームマスター WHERE 不参加 <> 0").toInt(), 1);

    ASSERT_EQ(run(chosen({{Choice::Swimmers, Choice::EntriesOnly}})).result, DataInitOutcome::Done);
    EXPECT_EQ(rows("エントリー"), 0);
    EXPECT_GT(rows("選手マスター"), 0);
    ASSERT_EQ(run(chosen({{Choice::Swimmers, Choice::Clear}, {Choice::Teams, Choice::Clear}})).result,
              DataInitOutcome::Done);
    EXPECT_EQ(rows("選手マスター") + rows("チームマスター"), 0);
}

TEST_F(DataInitialisationTest, PriorityRecordsOnlyOrClassRecordsOnly) {
    // Group 0 and the standards are replaced; the class records (1) and the entry limits (1002) stay.
    ASSERT_EQ(run(chosen({{Choice::Records, Choice::PriorityOnly}})).result, DataInitOutcome::Done);
    EXPECT_EQ(tableRows(gdbMain, "新記録", {"記録区分番号"}), QStringList({"1", "1002"}));
    QStringList k = kinds();
    // The 15 default kinds (10 of group 0 and 5 standards) were replaced, and 3 other rows stayed
    // as they were: 15 + 3 = 18.
    ASSERT_EQ(k.size(), 18);
    EXPECT_TRUE(k.contains("1|1|大会|GR|"));
    EXPECT_TRUE(k.contains("0|6|||"));
    EXPECT_TRUE(k.contains("300|3|標準３|Q3|0"));

    // A second kind for class 7 is something the default rows do not contain. It must be gone
    // after the run, with only the default 7|1 in its place, which shows that the class kinds are
    // deleted and rebuilt rather than topped up.
    meet.exec("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称) VALUES (7, 2, '県')");
    ASSERT_EQ(run(chosen({{Choice::Records, Choice::ClassRecordsOnly}})).result, DataInitOutcome::Done);
    // The first run left only groups 1 and 1002 here, and this option removes both.
    EXPECT_EQ(rows("新記録"), 0);
    k = kinds();
    ASSERT_EQ(k.size(), 15 + 99);
    EXPECT_FALSE(k.contains("7|2|県||"));
    EXPECT_TRUE(k.contains("7|1|大会|GR|"));
}

TEST_F(DataInitialisationTest, ClearingTheClassNamesClearsTheirRecordsToo) {
    // "しない" and "優先のみ初期化" of 新記録 cannot stay with the class names cleared.
    for (int records : {int(Choice::Keep), int(Choice::PriorityOnly)}) {
        const Choice c = chosen({{Choice::ClassNames, Choice::Clear}, {Choice::Records, records}}).normalized();
        EXPECT_EQ(c.rows[Choice::Records], Choice::Clear);
        EXPECT_TRUE(dataInitPlan(c).rebuildKinds);
    }
    // ClassRecordsOnly already removes the records that depend on the class names, so normalized()
    // has no reason to raise it to Clear.
    const Choice classOnly = chosen({{Choice::ClassNames, Choice::Clear}, {Choice::Records, Choice::ClassRecordsOnly}});
    EXPECT_EQ(classOnly.normalized().rows[Choice::Records], Choice::ClassRecordsOnly);
    // The choice goes in without normalized() and still asks to keep the records, yet 新記録 ends
    // empty: a caller need not normalise first.
    ASSERT_EQ(run(chosen({{Choice::ClassNames, Choice::Clear}})).result, DataInitOutcome::Done);
    EXPECT_EQ(rows("新記録"), 0);
    EXPECT_EQ(kinds().size(), 114);
}

// The meet initialised is another meet, whatever tables it keeps: what was received for
// the meet it was never takes it for that one. It carries a new identity, which stays.
TEST_F(DataInitialisationTest, EveryInitialisationGivesTheMeetANewIdentity) {
    const struct {
        const char* name;
        Choice choice;
    } cases[] = {
        {"all data", Choice{Choice::AllData, true}},
        {"chosen data, every table kept", chosen({})},
        {"chosen data, the swimmers' entries only", chosen({{Choice::Swimmers, Choice::EntriesOnly}})},
    };
    // The cases run one after another on the same meet, so each starts from the identity the
    // previous one left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = settleMeetIdentity(gwsMain, gdbMain);
        ASSERT_FALSE(before.isEmpty());
        ASSERT_EQ(run(c.choice).result, DataInitOutcome::Done);
        const QString after = storedMeetIdentity(gdbMain);
        EXPECT_FALSE(after.isEmpty());
        EXPECT_NE(after, before);
        // Settling again must return the identity that the run stored, not make another one.
        EXPECT_EQ(settleMeetIdentity(gwsMain, gdbMain), after);
    }
}

TEST_F(DataInitialisationTest, TheStatementsOfEachChoice) {
    // Lists the SQL of the plan in order without executing it, so the wording and the sequence can
    // be checked apart from any data.
    auto sqlOf = [](const Choice& c) {
        QStringList sql;
        for (const SqlStep& s : dataInitPlan(c).steps) sql << s.sql;
        return sql;
    };
    const QStringList all = sqlOf(Choice{Choice::AllData, true});
    EXPECT_EQ(all.mid(0, 8), QStringList({"DELETE FROM \"記録マスター\"", "DELETE FROM \"大会設定\"",
                                          "DELETE FROM \"プールコンディション\"", "DELETE FROM \"レーンボックス\"",
                                          "DELETE FROM \"SWPSET\"", "DELETE FROM \"SWPNT\"", "DELETE FROM \"SWPTOT\"",
                                          "DELETE FROM \"SWRSTN\""}));
    // Eight deletes shared by both modes, nine more for AllData, and the class statement, which
    // comes last.
    EXPECT_EQ(all.size(), 8 + 9 + 1);
    EXPECT_EQ(all.last(), "DELETE FROM クラス WHERE 番号 = 0 ");
    const QStringList taking = sqlOf(chosen({{Choice::Swimmers, Choice::AllEntriesTaking}}, false));
    // Past the eight shared deletes, a table that is kept adds no statement: only the entry update
    // and the class delete remain.
    EXPECT_EQ(taking.mid(8), QStringList({"UPDATE エントリー SET 不参加 = False", "DELETE FROM クラス WHERE 番号 >= 1"}));
    EXPECT_FALSE(dataInitPlan(chosen({})).rebuildKinds);
    EXPECT_TRUE(dataInitPlan(Choice{}).rebuildKinds);
}

TEST_F(DataInitialisationTest, ABlankMeetNameBecomesTheNewMeetNameOfItsNumber) {
    ASSERT_EQ(runDataInit(Choice{}, QStringLiteral("   ")).result, DataInitOutcome::Done);
    EXPECT_EQ(scalarOf(gdbMain, "SELECT 大会名1 FROM 大会設定").toString(), QStringLiteral("(新規大会No.03)"));
    // Spaces count only when there is nothing else. A name with other characters is stored as
    // given, its outer spaces included.
    ASSERT_EQ(runDataInit(Choice{}, QStringLiteral(" 春 ")).result, DataInitOutcome::Done);
    EXPECT_EQ(scalarOf(gdbMain, "SELECT 大会名1 FROM 大会設定").toString(), QStringLiteral(" 春 "));
}

TEST_F(DataInitialisationTest, AMeetOpenElsewhereIsNotInitialisedAndStaysOpenHere) {
    const qint64 results = rows("記録マスター");
    {
        Workspace other;
        // A second shared connection is enough to refuse the run. The checks in run() then confirm
        // that gdbMain is open and shared again despite the failure.
        Database open = meet.openSecondTerminal(other);
        const DataInitOutcome out = run(Choice{});
        EXPECT_EQ(out.result, DataInitOutcome::Failed);
        EXPECT_EQ(out.message, QStringLiteral("他の端末で通常使用中ですので初期化できません。"));
    }
    {
        // Our own connection must be closed first, otherwise the other workspace could not get the
        // file exclusively.
        gdbMain.Close();
        Workspace other;
        Database held = other.OpenDatabase(meet.path(), true);
        // Called directly because run() expects gdbMain to be open afterwards, which is impossible
        // while the file is held.
        const DataInitOutcome out = runDataInit(Choice{}, QString());
        EXPECT_EQ(out.result, DataInitOutcome::Failed);
        EXPECT_EQ(out.message, QStringLiteral("ある端末がこの大会データを保守(初期化など)中です。"));
        // The shared open meets the same holder: its own box.
        EXPECT_FALSE(gdbMain.isOpen());
        boxes.clear();
    }
    // Possible only now that the block has ended and released the holder. The unchanged count
    // covers both refused runs.
    gdbMain = gwsMain.OpenDatabase(meet.path());
    EXPECT_EQ(rows("記録マスター"), results);
}

TEST_F(DataInitialisationTest, AFailedDefaultRowTakesTheWholeRunBack) {
    // The default lane rows need this column, so the run fails only after its deletes have been
    // carried out. That makes the unchanged result count below evidence of a rollback.
    meet.exec("ALTER TABLE レーンボックス DROP COLUMN 班組使用水路");
    const qint64 results = rows("記録マスター");
    const DataInitOutcome out = run(Choice{});
    EXPECT_EQ(out.result, DataInitOutcome::DefaultRowsFailed);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("レーンボックス初期値投入"));
    EXPECT_EQ(rows("記録マスター"), results);
    EXPECT_EQ(tableRows(gdbMain, "大会設定", {"大会名1"}), QStringList({"夏季水泳大会"}));
}

// ---- The default rows by themselves --------------------------------------------------

TEST_F(DataInitialisationTest, TheDefaultRowsAreWrittenAsAFreshMeetHasThem) {
    Transaction tx(gwsMain);
    // Emptied first, so that what is read back can only be what the Pre_ functions wrote.
    meet.exec("DELETE FROM 大会設定");
    meet.exec("DELETE FROM 新記録名称");
    ASSERT_TRUE(Pre_Taikai(true, QStringLiteral("  ")));
    EXPECT_EQ(tableRows(gdbMain, "大会設定",
                        {"大会名1", "大会名2", "クラス分け", "使用水路予選", "組内最少人数", "新記録上段", "印刷用競技番号",
                         "使用水路準決勝", "bAve", "bStartList", "iUseDantai", "FLDF", "iLSecond", "iLCount", "基準日"}),
              QStringList({"(新規大会No.03)||true|8|3|0|2|8|false|true|2|1|5|1|<null>"}));
    // The argument decides about classes, as classAri does: false gives the 15 kinds without a row
    // per class, while true would give 114.
    ASSERT_TRUE(Pre_SinMei(false));
    EXPECT_EQ(kinds().size(), 15);
    tx.Rollback();
}

TEST_F(DataInitialisationTest, ADefaultRowTableHeldByAnotherTerminalIsToldAndLeftWithoutItsRows) {
    meet.exec("DELETE FROM 新記録名称");
    Workspace other;
    Database second = meet.openSecondTerminal(other);
    // With dbDenyRead the other terminal shuts out readers as well as writers, so Pre_SinMei
    // cannot open the table and has to return false.
    Recordset held = second.OpenRecordset("新記録名称", dbOpenTable, dbDenyRead);
    Transaction tx(gwsMain);
    EXPECT_FALSE(Pre_SinMei(true));
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.last().title, QStringLiteral("新記録名称初期値投入"));
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("(3262)"))) << boxes.last().prompt.toStdString();
    // The lock must go before kinds() reads the table, since it would block that read too.
    held.Close();
    EXPECT_EQ(kinds().size(), 0);
    tx.Rollback();
}

}  // namespace
