/*
 * Turns the operator's choice into an ordered list of SQL statements and runs it against the open
 * meet. dataInitPlan only builds the list and touches no database; runDataInit executes it, renews
 * the meet's identity and has the Pre_ procedures write default rows into the tables just emptied.
 * The two halves are tied by rebuildKinds, which tells the run whether the record names still need
 * their defaults or the plan has already dealt with them. The default rows have to come after the
 * deletes, inside the same transaction.
 */
#include "maintenance/DataInitialisation.h"

#include "common/DbErrors.h"
#include "common/MeetAccess.h"
#include "common/MsgBox.h"
#include "maintenance/DefaultRows.h"
#include "maintenance/ExclusiveJob.h"
#include "maintenance/ExclusiveUse.h"
#include "meet/StoredMeetIdentity.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "shell/AppGlobals.h"

namespace {

// Emptied in both modes. Of these, 大会設定 and レーンボックス get rows again from Pre_Taikai and Pre_Lanebox
// during the run.
const QStringList kAlwaysEmptied = {QStringLiteral("記録マスター"), QStringLiteral("大会設定"),
                                    QStringLiteral("プールコンディション"), QStringLiteral("レーンボックス"),
                                    QStringLiteral("SWPSET"), QStringLiteral("SWPNT"), QStringLiteral("SWPTOT"),
                                    QStringLiteral("SWRSTN")};
// Emptied as a block only in AllData mode; ChosenData decides on each of them by its own row
// option.
const QStringList kAllDataEmptied = {QStringLiteral("エントリー"), QStringLiteral("チームマスター"),
                                     QStringLiteral("クラス"), QStringLiteral("プログラム"), QStringLiteral("所属"),
                                     QStringLiteral("新記録"), QStringLiteral("選手マスター"), QStringLiteral("団体"),
                                     QStringLiteral("新記録名称")};
// The 記録区分番号 values that belong to no class: 0 for the priority records, 100 to 500 for the five
// standards. The text is appended to both IN and NOT IN, so the two record options split the
// tables along the same line.
const QString kPriorityGroups = QStringLiteral("(0,100,200,300,400,500)");

SqlStep emptied(const QString& table) { return {QStringLiteral("DELETE FROM ") + quoteIdentifier(table), {}}; }

// The parameters are bound by position, so their order must stay that of the column list.
SqlStep sinMeiRow(int group, int number, const QString& name, const QString& kana, const QString& target) {
    return {QStringLiteral("INSERT INTO 新記録名称(記録区分番号,記録名称番号,記録名称,カナ,対象) VALUES(?,?,?,?,?)"),
            {group, number, name, kana, target}};
}

// The priority records and the five standards, row 6 of group 0 empty.
QList<SqlStep> priorityKinds() {
    QList<SqlStep> steps = {sinMeiRow(0, 1, "世界", "WR", "一般"), sinMeiRow(0, 2, "日本", "NR", "一般"),
                            sinMeiRow(0, 3, "高校", "HR", "高校"), sinMeiRow(0, 4, "中学", "JR", "中学"),
                            sinMeiRow(0, 5, "学童", "ER", "小学")};
    for (int n = 6; n <= 10; ++n) steps << sinMeiRow(0, n, "", "", "");
    const QStringList wide = {"１", "２", "３", "４", "５"};
    // Group and number rise together: n = 3 gives group 300, number 3, name 標準３, kana Q3.
    for (int n = 1; n <= 5; ++n)
        steps << sinMeiRow(100 * n, n, QStringLiteral("標準") + wide[n - 1], QStringLiteral("Q%1").arg(n), "0");
    return steps;
}

// Adds the statements for the record option and settles rebuildKinds. Clear returns early and
// leaves it true, because 新記録名称 is then empty and needs Pre_SinMei. Every other option, Keep
// included, falls through to set it false, since rows that stay or were just inserted here would
// otherwise be joined by a second set of defaults.
void recordSteps(int option, DataInitPlan& plan) {
    switch (option) {
    case DataInitChoice::Clear:
        plan.steps << emptied(QStringLiteral("新記録")) << emptied(QStringLiteral("新記録名称"));
        return;
    case DataInitChoice::PriorityOnly:
        for (const QString& table : {QStringLiteral("新記録"), QStringLiteral("新記録名称")})
            plan.steps << SqlStep{QStringLiteral("DELETE FROM %1 WHERE 記録区分番号 IN").arg(table) + kPriorityGroups, {}};
        plan.steps << priorityKinds();
        break;
    case DataInitChoice::ClassRecordsOnly:
        for (const QString& table : {QStringLiteral("新記録"), QStringLiteral("新記録名称")})
            plan.steps << SqlStep{QStringLiteral("DELETE FROM %1 WHERE 記録区分番号 NOT IN").arg(table) + kPriorityGroups,
                                  {}};
        // Class groups run from 1 to 99, below the first standard at 100, so these rows never land
        // in a priority group.
        for (int n = 1; n <= 99; ++n) plan.steps << sinMeiRow(n, 1, "大会", "GR", "");
        break;
    default: break;
    }
    plan.rebuildKinds = false;
}

}  // namespace

QString inOrdinaryUseText() { return QStringLiteral("他の端末で通常使用中ですので初期化できません。"); }

// ClassRecordsOnly is left alone because it already drops the class groups' old rows. Example:
// ClassNames Clear with Records Keep becomes Records Clear, so both record tables are emptied and
// rebuildKinds stays true.
DataInitChoice DataInitChoice::normalized() const {
    DataInitChoice c = *this;
    if (c.mode == ChosenData && c.rows[ClassNames] == Clear &&
        (c.rows[Records] == Keep || c.rows[Records] == PriorityOnly))
        c.rows[Records] = Clear;
    return c;
}

// In AllData mode the row options are ignored and rebuildKinds keeps its default of true.
DataInitPlan dataInitPlan(const DataInitChoice& choice) {
    const DataInitChoice c = choice.normalized();
    DataInitPlan plan;
    for (const QString& table : kAlwaysEmptied) plan.steps << emptied(table);
    if (c.mode == DataInitChoice::AllData) {
        for (const QString& table : kAllDataEmptied) plan.steps << emptied(table);
    } else {
        if (c.rows[DataInitChoice::ClassNames] == DataInitChoice::Clear) plan.steps << emptied(QStringLiteral("クラス"));
        if (c.rows[DataInitChoice::Affiliations] == DataInitChoice::Clear) plan.steps << emptied(QStringLiteral("所属"));
        // Called for Keep as well, unlike the other rows, because Keep must still switch
        // rebuildKinds off.
        recordSteps(c.rows[DataInitChoice::Records], plan);
        if (c.rows[DataInitChoice::Groups] == DataInitChoice::Clear) plan.steps << emptied(QStringLiteral("団体"));
        switch (c.rows[DataInitChoice::Swimmers]) {
        case DataInitChoice::Clear:
            // Clearing the swimmers takes their entries along, so no entry is left pointing at a
            // deleted swimmer.
            plan.steps << emptied(QStringLiteral("選手マスター")) << emptied(QStringLiteral("エントリー"));
            break;
        case DataInitChoice::EntriesOnly: plan.steps << emptied(QStringLiteral("エントリー")); break;
        case DataInitChoice::AllEntriesTaking:
            plan.steps << SqlStep{QStringLiteral("UPDATE エントリー SET 不参加 = False"), {}};
            break;
        default: break;
        }
        switch (c.rows[DataInitChoice::Teams]) {
        case DataInitChoice::Clear: plan.steps << emptied(QStringLiteral("チームマスター")); break;
        case DataInitChoice::LegsOnly:
            plan.steps << SqlStep{QStringLiteral("UPDATE チームマスター SET 第１泳者 = 0, 第２泳者 = 0, 第３泳者 = 0, 第４泳者 = 0"),
                                  {}};
            break;
        default: break;
        }
        if (c.rows[DataInitChoice::Programme] == DataInitChoice::Clear) plan.steps << emptied(QStringLiteral("プログラム"));
    }
    // Runs in both modes to fit the class table to the split: with classes the row numbered 0
    // goes, without them the rows from 1 up. On a table already emptied it deletes nothing.
    plan.steps << SqlStep{c.classAri ? QStringLiteral("DELETE FROM クラス WHERE 番号 = 0 ")
                                     : QStringLiteral("DELETE FROM クラス WHERE 番号 >= 1"),
                          {}};
    return plan;
}

DataInitOutcome runDataInit(const DataInitChoice& choice, const QString& meetName) {
    const DataInitPlan plan = dataInitPlan(choice);
    DataInitOutcome out;
    try {
        // The order of these two declarations matters: locals are destroyed in reverse, so an
        // uncommitted transaction rolls back before the exclusive hold on the meet ends. By the
        // time the catch block runs, both are gone.
        ExclusiveMeetJob alone;
        Transaction tx(gwsMain);
        for (const SqlStep& step : plan.steps) gdbMain.Execute(step.sql, step.params);
        // Another meet from here on, whatever it keeps: what belonged to the one before
        // (records of the timing unit waiting for it) is never taken as its.
        renewMeetIdentity(gdbMain);
        // Stops at the first procedure that fails. The message stays empty here because that
        // procedure has already shown its own box.
        if (!Pre_Taikai(choice.classAri, meetName) || !Pre_Lanebox() ||
            (plan.rebuildKinds && !Pre_SinMei(choice.classAri))) {
            out.result = DataInitOutcome::DefaultRowsFailed;
            return out;  // the transaction rolls back
        }
        tx.Commit();
        out.result = DataInitOutcome::Done;
        return out;
    } catch (const DbError& e) {
        out.result = DataInitOutcome::Failed;
        out.message = exclusiveJobErrorText(e);
        out.icon = vbExclamation;
        return out;
    }
}
