#pragma once
// Registers the meet documents with the report engine under their report IDs.
// Start-up calls it once; calling it again does no harm.
void registerMeetDocumentReports();
