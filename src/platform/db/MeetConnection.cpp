/*
 * Defines both shared globals; gdbMain, constructed last, is destroyed before gwsMain.
 */
#include "platform/db/MeetConnection.h"

Workspace gwsMain;
Database gdbMain;
