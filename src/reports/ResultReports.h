#pragma once
// Registers the results reports with the report engine under their report IDs.
// Start-up calls it once; calling it again does no harm.
void registerResultReports();
