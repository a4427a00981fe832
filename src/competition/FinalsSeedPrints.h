#pragma once
// What the finals seeding dialog prints after a seeding: the start lists of the seeded
// events in the finals layout, and the results by event of the source round. The
// reports plug in through this service; without one nothing is printed.
#include <QList>
#include <QtGlobal>

class FinalsSeedPrints {
public:
    virtual ~FinalsSeedPrints() = default;
    // The start lists of `uids` (in this order), `copies` copies, on the printer.
    virtual void printStartLists(const QList<qint32>& uids, int copies) = 0;
    // The results by event of `sourceUid`, without laps, one copy.
    virtual void printResults(qint32 sourceUid) = 0;
};

FinalsSeedPrints* finalsSeedPrints();
// Installs a service; returns the previous one.
FinalsSeedPrints* setFinalsSeedPrints(FinalsSeedPrints* prints);
