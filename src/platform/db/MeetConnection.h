#pragma once
// The program's one workspace and its one open meet database. Every screen,
// report and job works through these two. gdbMain is not open until a meet is
// chosen; calls on it then throw DbError 91.
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

extern Workspace gwsMain;
extern Database gdbMain;
