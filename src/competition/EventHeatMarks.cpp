/*
 * Takes heat marks one at a time and remembers only those granted, so the destructor releases
 * these and no mark that was refused.
 */
#include "competition/EventHeatMarks.h"

namespace {

constexpr qint16 kHeatMark = 1016;

}  // namespace

EventHeatMarks::~EventHeatMarks() {
    for (const auto& [uid, heat] : m_taken) DBWrite_Check(kHeatMark, false, uid, heat, m_owner);
}

WriteMarkResult EventHeatMarks::take(qint32 uid, qint32 heat) {
    const WriteMarkResult taken = funWriteMark(kHeatMark, true, uid, heat, m_owner);
    if (taken == WriteMarkResult::Done) m_taken.emplace_back(uid, heat);
    return taken;
}
