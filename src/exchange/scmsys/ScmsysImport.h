#pragma once
// The SCMSYS imports of the import screen: the swimmers of SWCOMP.TXT with their
// entries of SWENT.TXT (subScmSensyuInport), the relay teams of SWTEAM.TXT
// (subScmTeamInport), both from one folder. Each run checks the whole of its files
// first: a missing, damaged or foreign file is refused with nothing written, every
// refused record and entry has its line in the error list, and a renumbering that
// would write over stored swimmers or teams is refused. Then each swimmer with its
// entries, each team, is written whole or not at all (ImportWriting.h).
#include <QString>

#include "exchange/imports/ImportRun.h"

class ImportSink;

// 選手マスター and エントリー held with deny-read and deny-write for the run; a stored
// swimmer of a number the file brings is replaced with all its entries.
ImportOutcome subScmSensyuInport(const QString& folder, ImportSink& sink, const ImportRunOptions& options);

// チームマスター held with deny-write for the run; a stored team of a number the file
// brings is replaced.
ImportOutcome subScmTeamInport(const QString& folder, ImportSink& sink, const ImportRunOptions& options);
