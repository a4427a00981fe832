#pragma once
// The record and standard lists: the new-records list, the standard-record achievers list
// and the qualifying-grade ranking in the report registry, and the new-records text file
// behind the competition print dialog's file button. Start-up calls it once; calling it
// again does no harm.
void registerRecordListReports();
