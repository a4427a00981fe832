/*
 * Writes the rows a meet starts with: its settings, its lanes and its record names. The procedures
 * share addRows, which appends a prepared set of rows to one table and reports failure as false
 * through withPointRetry. Nothing here deletes, so the caller must have emptied the target rows
 * first. Only the record names get a transaction of their own; the settings and lanes rely on the
 * caller's to undo a partial write.
 */
#include "maintenance/DefaultRows.h"

#include <memory>

#include "common/TemplateRows.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "shell/AppGlobals.h"
#include "sheets/PointSheetErrors.h"

namespace {

// The message scheme of a default-row procedure: its title and the data it writes.
PointErrorContext errorsOf(const QString& title, const QString& target) { return {title, target, true}; }

// Adds the rows to their table, opened so that no other terminal writes it meanwhile.
bool addRows(const schema::TableRows& rows, const PointErrorContext& errors) {
    // Values are matched to columns by index, so each row needs a value for every column. Rows
    // saved before a failure stay until a surrounding transaction rolls back.
    Recordset rs;
    if (!withPointRetry(errors, [&] { rs = gdbMain.OpenRecordset(rows.table, dbOpenTable, dbDenyWrite, dbOptimistic); }))
        return false;
    gwsMain.Idle();
    for (const QVariantList& values : rows.rows) {
        // One action spans AddNew to Update, so a repeat begins a fresh record instead of resuming
        // a half-filled one.
        const bool saved = withPointRetry(errors, [&] {
            rs.AddNew();
            for (int i = 0; i < rows.columns.size(); ++i) rs.setValue(rows.columns[i], values[i]);
            rs.Update();
        });
        if (!saved) {
            // Drops the record still being edited, if the recordset is open and has one.
            if (rs.isOpen() && rs.EditMode() != dbEditNone) rs.CancelUpdate();
            return false;
        }
    }
    return withPointRetry(errors, [&] { rs.Close(); });
}

}  // namespace

bool Pre_Taikai(bool classAri, const QString& meetName) {
    // A blank name gets a placeholder: with gsTaikaiNo "07" it is "(新規大会No.07)". Any other name is
    // stored untrimmed.
    const QString name = meetName.trimmed().isEmpty() ? QStringLiteral("(新規大会No.") + gsTaikaiNo + QStringLiteral(")")
                                                      : meetName;
    return addRows(schema::defaultTaikaiRow(classAri, name),
                   errorsOf(QStringLiteral("大会設定初期値投入"), QStringLiteral("(対象：大会設定データ)")));
}

bool Pre_Lanebox() {
    return addRows(schema::defaultLaneBoxRows(),
                   errorsOf(QStringLiteral("レーンボックス初期値投入"), QStringLiteral("(対象：レーンボックスデータ)")));
}

namespace {

// Adds the record kinds in a transaction of their own: all of them or none.
bool addSinMeiRows(const schema::TableRows& rows) {
    const PointErrorContext errors =
        errorsOf(QStringLiteral("新記録名称初期値投入"), QStringLiteral("(対象：新記録名称データ)"));
    // Held by pointer because it is constructed inside the retried action yet must outlive it.
    std::unique_ptr<Transaction> tx;
    if (!withPointRetry(errors, [&] { tx = std::make_unique<Transaction>(gwsMain); })) return false;
    if (!addRows(rows, errors)) return false;  // the transaction rolls back
    return withPointRetry(errors, [&] { tx->Commit(); });
}

}  // namespace

bool Pre_SinMei(bool classAri) { return addSinMeiRows(schema::defaultSinMeiRows(classAri)); }

// Yields 109 rows with classes (10 in group 0, then one for each group 1 to 99) and 10 without.
bool subIniSinMei(bool classAri) {
    schema::TableRows rows{QStringLiteral("新記録名称"), {"記録区分番号", "記録名称番号", "記録名称", "カナ", "対象"}, {}};
    const QString kinds[][3] = {{"世界", "WR", ""}, {"日本", "NR", ""}, {"高校", "HR", "高校"},
                                {"中学", "JR", "中学"}, {"学童", "ER", "学童"}};
    for (int n = 1; n <= 10; ++n) {
        QVariantList row{0, n, QString(""), QString(""), QString("")};
        if (n <= 5) row = {0, n, kinds[n - 1][0], kinds[n - 1][1], kinds[n - 1][2]};
        // Without classes the meet record takes row 6 of group 0; with them that row stays blank
        // and each class group has its own.
        if (n == 6 && !classAri) row = {0, n, QStringLiteral("大会"), QStringLiteral("GR"), QString("")};
        rows.rows.push_back(row);
    }
    if (classAri)
        for (int group = 1; group <= 99; ++group)
            rows.rows.push_back({group, 1, QStringLiteral("大会"), QStringLiteral("GR"), QString("")});
    return addSinMeiRows(rows);
}
