#pragma once
// The CSV imports of the import screen: swimmers with their entries
// (subCsvSensyuInport) and relay teams (subCsvTeamInport), each from one file. Each
// run checks the whole file first: a missing or foreign file, or one whose header line
// holds data, is refused with nothing written; every refused line and dropped entry
// has its line in the error list; a renumbering that would write over stored swimmers
// or teams is refused. Then each swimmer with its entries, each team, is written whole
// or not at all (ImportWriting.h).
#include <QString>

#include "exchange/imports/ImportRun.h"

class ImportSink;

// 選手マスター held with deny-write for the run.
ImportOutcome subCsvSensyuInport(const QString& path, ImportSink& sink, const ImportRunOptions& options);
// チームマスター held with deny-write for the run.
ImportOutcome subCsvTeamInport(const QString& path, ImportSink& sink, const ImportRunOptions& options);
