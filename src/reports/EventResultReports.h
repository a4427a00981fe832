#pragma once
// Registers the results by event ("Rpt030501", "Rpt030504") with the report engine.
// Start-up calls it once; calling it again does no harm.
void registerEventResultReports();
