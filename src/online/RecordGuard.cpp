#include "online/RecordGuard.h"

#include "common/TimeText.h"
#include "online/IntakeHeat.h"

CellGuard guardRecordWrite(const GuardedCell& cell, const RecordTarget& target, qint64 race) {
    // An empty cell takes the record, unless the operator emptied it.
    if (cell.holds.trimmed().isEmpty()) return cell.origin == IntakeCell::kTyped ? CellGuard::TypedOver : CellGuard::Write;
    // The same time, in whatever form it is shown, changes nothing.
    if (target.cell <= 60) {
        const std::optional<int> compared = funTimeCompare(cell.holds, target.value);
        if (compared && *compared == 0) return CellGuard::Write;
    } else if (cell.holds.trimmed() == target.value.trimmed()) {
        return CellGuard::Write;
    }
    if (cell.origin == race && race >= 0) return CellGuard::Write;
    if (cell.origin == IntakeCell::kLoaded && cell.raceWroteBefore) return CellGuard::Write;
    return cell.origin == IntakeCell::kTyped ? CellGuard::TypedOver : CellGuard::StoredOver;
}
