#pragma once
// Everything of the database layer in one include: the workspace with its
// transactions, databases, recordsets and fields, query definitions, table
// definitions, the errors with the engine's numbers, and the program's
// gwsMain and gdbMain.
#include "platform/db/DaoConstants.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldType.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
