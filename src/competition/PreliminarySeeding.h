#pragma once
// funYosenHan: seeds one event of the round 予選 or タイム決勝 from its entries into
// heats and lanes of 記録マスター, and its heat count into プログラム.組.
#include <QtGlobal>

#include <memory>

class IProgrammeList;

// The results of one event's seeding.
enum YosenHanResult : qint16 {
    kYosenSeeded = 1,   // seeded and committed
    kYosenSkipped = 2,  // nothing written for this event; the run goes on
    kYosenStop = 3,     // the run stops
};

// Seeds the event `uid`. giEventSex (the event's sex code, 3 for a mixed event) and
// giSexOrder (1: sex first in mixed events) are set by the caller. On success the
// event's row `listIndex` (counted from 1) of `list`, when given, shows the heat count
// and "済". Every message is shown here.
qint16 funYosenHan(qint32 uid, qint32 listIndex, IProgrammeList* list);

// One run over the selected events: the meet settings, the lanes, the stroke codes, the
// classes seeded together and the entries are read when the first event needs them
// and serve every later event of the run. Each event is seeded as funYosenHan seeds it.
class PreliminarySeedingRun {
public:
    PreliminarySeedingRun();
    ~PreliminarySeedingRun();
    PreliminarySeedingRun(const PreliminarySeedingRun&) = delete;
    PreliminarySeedingRun& operator=(const PreliminarySeedingRun&) = delete;

    qint16 seed(qint32 uid, qint32 listIndex, IProgrammeList* list);

private:
    struct Reads;
    qint16 seedEvent(qint32 uid, qint32 listIndex, IProgrammeList* list);
    std::unique_ptr<Reads> m_reads;
};
