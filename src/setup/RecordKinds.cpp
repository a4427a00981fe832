/*
 * Loads record kinds into fixed slots and turns the screen's edits into rows for a GuardedSave.
 * Slot n sits at array index n - 1. Each slot keeps the stored values apart from the kind to show,
 * because a row can exist and still count as empty on the screen. addRecordKinds only hands rows
 * to the save, whereas fillMissingKindSlots runs its inserts directly.
 */
#include "setup/RecordKinds.h"

#include "common/VbText.h"
#include "meet/GuardedSave.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

namespace {

const QString kSlotWhere = QStringLiteral("記録区分番号 = ? AND 記録名称番号 = ?");

RecordKind kindOf(const Recordset& rs) {
    return {rs.value(QStringLiteral("記録名称")).toString(), rs.value(QStringLiteral("カナ")).toString(),
            rs.value(QStringLiteral("対象")).toString()};
}

// Keeps the values as QVariants, so that Null stays distinct from empty text, which toString() in
// kindOf would lose. The order must be that of fieldsOf and valuesOf, since the lists carry no
// column names.
QVariantList storedOf(const Recordset& rs) {
    return {rs.value(QStringLiteral("記録名称")), rs.value(QStringLiteral("カナ")), rs.value(QStringLiteral("対象"))};
}

QVariantList valuesOf(const RecordKind& k) { return {k.記録名称, k.カナ, k.対象}; }

// The fields of a slot, named as the screen's grid heads them (`target`: the 対象 column).
QList<SavedField> fieldsOf(const QString& target) {
    return {{QStringLiteral("記録名称"), ShownAs::Value, QStringLiteral("名称")},
            {QStringLiteral("カナ"), ShownAs::Value, QStringLiteral("略称")},
            {QStringLiteral("対象"), ShownAs::Value, target}};
}

// A slot not stored at the load is changed only where the operator changed what the
// screen showed for it; `storedWhenMissing`: it is stored as shown all the same when no
// one stored it meanwhile.
void addSlot(GuardedSave& save, int group, int number, const QString& name, const QList<SavedField>& fields,
             const KindEdit& edit, bool storedWhenMissing) {
    SavedRow row;
    row.table = QStringLiteral("新記録名称");
    row.where = kSlotWhere;
    row.whereValues = {group, number};
    row.newKey = {{QStringLiteral("記録区分番号"), group}, {QStringLiteral("記録名称番号"), number}};
    row.name = name;
    row.fields = fields;
    // Stays without a value when the slot had no row at the load; that is how a missing slot is
    // told from one stored with empty fields.
    row.loaded = edit.stored;
    row.shown = valuesOf(edit.now);
    // Both screen states come from cell texts, so a mere difference in form between a stored value
    // and its cell does not look like an edit.
    row.shownAtLoad = valuesOf(edit.atLoad);
    row.storedWhenMissing = storedWhenMissing;
    save.add(row);
}

}  // namespace

GroupKinds loadGroupKinds(int group) {
    GroupKinds out;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? ORDER BY 記録名称番号"), {group},
        dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = rs.value(QStringLiteral("記録名称番号")).toInt();
        // Other numbers would index outside the ten slots.
        if (n < 1 || n > 10) continue;
        KindSlot& slot = out[size_t(n - 1)];
        // The test is on `stored`, not on `kind`: a first row with a blank name shows nothing but
        // still keeps a second row of that number out.
        if (slot.stored) continue;  // the first row of the number
        slot.stored = storedOf(rs);
        const RecordKind k = kindOf(rs);
        if (!vbRTrim(k.記録名称).isEmpty()) slot.kind = k;
    }
    return out;
}

StandardKinds loadStandardKinds() {
    StandardKinds out;
    for (int n = 1; n <= 5; ++n) {
        // Standard 3 is stored under group 300 with number 3.
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 新記録名称 WHERE ") + kSlotWhere,
                                             {100 * n, n}, dbOpenSnapshot);
        if (rs.Eof()) continue;
        KindSlot& slot = out[size_t(n - 1)];
        slot.stored = storedOf(rs);
        // With two or more rows under the key the slot has stored values but no kind to show.
        if (rs.RecordCount() == 1) slot.kind = kindOf(rs);
    }
    return out;
}

RecordKind defaultStandardKind(int n) {
    // Adding n to the full-width zero gives a full-width digit, which works only for a single
    // digit.
    return {QStringLiteral("標準") + QChar(u'０' + n), QStringLiteral("Q%1").arg(n), QStringLiteral("0")};
}

void addRecordKinds(GuardedSave& save, int group, const std::array<KindEdit, 10>& kinds,
                    const std::array<KindEdit, 5>& standards) {
    const QList<SavedField> kindFields = fieldsOf(QStringLiteral("対象"));
    // Passing false means that a missing kind nobody edited is not stored just for being shown;
    // fillMissingKindSlots can add it as an empty row.
    for (int r = 1; r <= 10; ++r)
        addSlot(save, group, r, QStringLiteral("優先順%1").arg(r), kindFields, kinds[size_t(r - 1)], false);
    // A standard kind is always there: one the screen shows by default is stored so.
    const QList<SavedField> standardFields = fieldsOf(QStringLiteral("ｵﾝﾗｲﾝ判定"));
    for (int n = 1; n <= 5; ++n)
        addSlot(save, 100 * n, n, QStringLiteral("標準記録%1").arg(n), standardFields, standards[size_t(n - 1)], true);
}

void fillMissingKindSlots(int group) {
    // NOT EXISTS leaves a stored slot as it is, so a repeated call adds nothing. Group and number
    // are passed twice, first as the values to insert and then for the two placeholders of
    // kSlotWhere.
    for (int r = 1; r <= 10; ++r)
        gdbMain.Execute(QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象) "
                                       "SELECT ?, ?, '', '', '' WHERE NOT EXISTS (SELECT 1 FROM 新記録名称 WHERE ") +
                            kSlotWhere + QStringLiteral(")"),
                        {group, r, group, r});
}
