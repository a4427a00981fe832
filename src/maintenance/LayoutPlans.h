#pragma once
// The column rules of the two copies between layouts, as copy plans (LayoutCopy), and
// what both need around them.
//
// Upgrade, the later older layout (kind 2): every listed column unchanged.
// Upgrade, the oldest layout and the Ver4.6 layout (kind 1):
//   記録マスター.UID and プログラム.UID  the row's 競技番号
//   記録マスター.ラップ１..３            the packed older laps spread over the 25-metre slots
//   記録マスター.ゴール, 中間記録,       funTimeConv mode 4 (marks become "0",
//     エントリータイム, 予選タイム        "99:99.99" blanks)
//   選手マスター.登録団体               the first 5 bytes of 日水連コード
//   プログラム.競技面, 午前午後         the code as stored when it is 0, 1 or 2, else 0
//   UID or lUID of any other table      1, 2, 3 … in stored order
// Export to the Ver4.6 layout:
//   UID or lUID (not of 記録マスター)    left to the engine
//   記録マスター.UID                     left out (the older layout keys by 競技番号)
//   記録マスター.ラップ１..３            the laps at the touch points packed to the front
//   大会設定, any column                 a Null text as "", a Null number as the column's default
// Any other column goes over unchanged. Only the source's own values of the copied
// columns decide whether a row is stored (not the renumbered keys); a listed column
// that the source lacks makes every row count.
#include <QString>
#include <QVariantMap>

#include "maintenance/DBCheckList.h"
#include "maintenance/LayoutCopy.h"

class Database;

// The work file of a copy: written without a journal and without waiting for the disk
// (the job checks it and syncs it before it is used, and drops it on any failure), with
// room in memory for a large meet's pages.
void prepareWorkFile(Database& target);

// The first row of a table by column name; empty when the table is missing or empty.
QVariantMap firstRowOf(Database& db, const QString& table);

// The listed tables and columns that the target lacks, as "table,column" (or "table"),
// joined by "、"; "" when it has them all. With `olderLayout` only the tables and
// columns of the Ver4.6 layout are looked for.
QString lackingInTarget(LayoutCopy& copy, const QList<ListedTable>& tables, bool olderLayout);

CopyPlan upgradePlan(LayoutCopy& copy, const ListedTable& table, int kind, int poolLength);
CopyPlan exportPlan(LayoutCopy& copy, const ListedTable& table, int poolLength);
