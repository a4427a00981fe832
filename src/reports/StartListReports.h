#pragma once
// Registers the start list with the report engine under its report ID.
// Also installs the start-list file writer of the competition print dialog.
// Start-up calls it once; calling it again does no harm.
void registerStartListReports();
