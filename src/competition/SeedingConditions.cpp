/*
 * Compares and saves the seeding columns of the meet settings, and reads and stores the list of
 * classes seeded together. Settings go through SeedingConditions::from and values, so the loaded
 * row and the screen's state become maps that can be compared column by column. Class ticks bypass
 * that path: each is stored at once, under its own write mark and transaction.
 */
#include "competition/SeedingConditions.h"

#include "common/MeetSchema.h"
#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "setup/MeetSettingsRow.h"
#include "meet/WriteMarkHold.h"
#include "meet/GameSetting.h"

namespace {

constexpr qint16 kMarkClasses = 1023;

}  // namespace

// A new condition must be added here and in values(). Missing here, the loaded side would show the
// default and count as a change; missing there, a change would be neither noticed nor saved.
SeedingConditions SeedingConditions::from(const GameSetting& gs) {
    SeedingConditions c;
    c.iHan = gs.iHan;
    c.iHan1 = gs.iHan1;
    c.iHan2 = gs.iHan2;
    c.iHan3 = gs.iHan3;
    c.組内最少人数 = gs.組内最少人数;
    c.bAve = gs.bAve;
    c.bMultiClass = gs.bMultiClass;
    c.iMultiClass2 = gs.iMultiClass2;
    c.bStartList = gs.bStartList;
    return c;
}

// The keys are the column names the settings writer receives, so they must match the table
// exactly.
QVariantMap SeedingConditions::values() const {
    return {
        {QStringLiteral("bAve"), bAve},
        {QStringLiteral("bMultiClass"), bMultiClass},
        {QStringLiteral("bStartList"), bStartList},
        {QStringLiteral("組内最少人数"), 組内最少人数},
        {QStringLiteral("iHan"), iHan},
        {QStringLiteral("iHan1"), iHan1},
        {QStringLiteral("iHan2"), iHan2},
        {QStringLiteral("iHan3"), iHan3},
        {QStringLiteral("iMultiClass2"), iMultiClass2},
    };
}

bool saveSeedingConditions(const GameSetting& loaded, const SeedingConditions& conditions) {
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    // Only the differing columns are passed on, so the other conditions are not written back from
    // an old copy.
    return writer.Save(MeetSettingsGroup::Han, loaded,
                       meetSettingsChanges(SeedingConditions::from(loaded).values(), conditions.values()));
}

bool seedingConditionsChanged(const GameSetting& loaded, const SeedingConditions& conditions) {
    return !meetSettingsChanges(SeedingConditions::from(loaded).values(), conditions.values()).isEmpty();
}

std::vector<MultiClassItem> multiClassItems() {
    std::vector<MultiClassItem> items;
    Recordset classes = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"),
                                              dbOpenForwardOnly);
    for (; !classes.Eof(); classes.MoveNext())
        items.push_back({qint16(classes.value(QStringLiteral("番号")).toInt()),
                         classes.value(QStringLiteral("クラス名称")).toString(), false});
    Recordset listed = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号 FROM %1 ORDER BY 番号").arg(schema::kMultiClassTable),
                                             dbOpenForwardOnly);
    for (; !listed.Eof(); listed.MoveNext()) {
        const int number = listed.value(QStringLiteral("番号")).toInt();
        // A listed number that matches no class is passed over, so it does not appear on the
        // screen.
        for (MultiClassItem& item : items)
            if (item.number == number) item.ticked = true;
    }
    return items;
}

bool storeMultiClassTick(qint16 number, bool ticked) {
    // The mark is taken before the transaction starts, and `hold` is declared outside it so that
    // it outlives the commit.
    WriteMarkHold hold({kMarkClasses});
    if (!hold.taken()) return false;
    return runTrapped(QStringLiteral("lstList_Click"), [&]() -> bool {
        Transaction tx(gwsMain);
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号 FROM %1 WHERE 番号 = ?").arg(schema::kMultiClassTable),
                                             {number}, dbOpenSnapshot);
        // Reading the present state first makes a repeated tick harmless: ticking a class already
        // listed writes nothing and still returns true.
        const bool listed = !rs.Eof();
        if (ticked && !listed)
            gdbMain.Execute(QStringLiteral("INSERT INTO %1 (番号) VALUES (?)").arg(schema::kMultiClassTable), {number});
        else if (!ticked && listed)
            gdbMain.Execute(QStringLiteral("DELETE FROM %1 WHERE 番号 = ?").arg(schema::kMultiClassTable), {number});
        // An error before this point leaves the transaction uncommitted, and runTrapped ends the
        // call.
        tx.Commit();
        return true;
    });
}
