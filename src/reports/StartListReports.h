#pragma once
// Registers the start list with the report engine under its report ID.
// Start-up calls it once; calling it again does no harm.
void registerStartListReports();
