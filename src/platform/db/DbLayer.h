#pragma once
// Everything of the database layer in one include: the workspace with its
// transactions, databases, recordsets and fields, query definitions, table
// definitions, the errors with the engine's numbers, and the program's
// gwsMain and gdbMain.
//
// In short:
//   gdbMain = gwsMain.OpenDatabase(path);                 // shared, read-write
//   Recordset rs = gdbMain.OpenRecordset("SELECT * FROM 選手マスター WHERE 選手番号 = ?",
//                                        {number}, dbOpenSnapshot);
//   while (!rs.Eof()) { QString name = rs.value("氏名").toString(); rs.MoveNext(); }
//
//   Transaction tx(gwsMain);                               // rolls back unless committed
//   Recordset t = gdbMain.OpenRecordset("選手マスター", dbOpenTable);
//   t.setIndex("PrimaryKey");
//   t.Seek("=", {number});
//   if (t.NoMatch()) t.AddNew(); else t.Edit();
//   t["氏名"] = name;                                       // Field = QVariant
//   t.Update();
//   gdbMain.Execute("DELETE FROM エントリー WHERE 選手番号 = ?", {number});
//   tx.Commit();
//
//   catch (const DbError& e) { e.number(); e.description(); }   // 3022, 3260 ...
//
// Values are QVariant (Null = QVariant()); values always travel as bound
// parameters, never pasted into SQL. Names are matched ignoring case and width.
#include "platform/db/DaoConstants.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldType.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
