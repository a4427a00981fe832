#pragma once
// Registers the master and entry lists with the report engine under their report IDs.
// Start-up calls it once; calling it again does no harm.
void registerMasterListReports();
