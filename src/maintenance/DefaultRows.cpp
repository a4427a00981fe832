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
    Recordset rs;
    if (!withPointRetry(errors, [&] { rs = gdbMain.OpenRecordset(rows.table, dbOpenTable, dbDenyWrite, dbOptimistic); }))
        return false;
    gwsMain.Idle();
    for (const QVariantList& values : rows.rows) {
        const bool saved = withPointRetry(errors, [&] {
            rs.AddNew();
            for (int i = 0; i < rows.columns.size(); ++i) rs.setValue(rows.columns[i], values[i]);
            rs.Update();
        });
        if (!saved) {
            if (rs.isOpen() && rs.EditMode() != dbEditNone) rs.CancelUpdate();
            return false;
        }
    }
    return withPointRetry(errors, [&] { rs.Close(); });
}

}  // namespace

bool Pre_Taikai(bool classAri, const QString& meetName) {
    const QString name = meetName.trimmed().isEmpty() ? QStringLiteral("(新規大会No.") + gsTaikaiNo + QStringLiteral(")")
                                                      : meetName;
    return addRows(schema::defaultTaikaiRow(classAri, name),
                   errorsOf(QStringLiteral("大会設定初期値投入"), QStringLiteral("(対象：大会設定データ)")));
}

bool Pre_Lanebox() {
    return addRows(schema::defaultLaneBoxRows(),
                   errorsOf(QStringLiteral("レーンボックス初期値投入"), QStringLiteral("(対象：レーンボックスデータ)")));
}

bool Pre_SinMei(bool classAri) {
    const PointErrorContext errors =
        errorsOf(QStringLiteral("新記録名称初期値投入"), QStringLiteral("(対象：新記録名称データ)"));
    std::unique_ptr<Transaction> tx;
    if (!withPointRetry(errors, [&] { tx = std::make_unique<Transaction>(gwsMain); })) return false;
    if (!addRows(schema::defaultSinMeiRows(classAri), errors)) return false;  // the transaction rolls back
    return withPointRetry(errors, [&] { tx->Commit(); });
}
