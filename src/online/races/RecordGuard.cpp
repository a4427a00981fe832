#include "online/races/RecordGuard.h"

#include <cmath>

#include "common/TimeText.h"

namespace {

std::optional<double> secondsOf(const QString& text) {
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(seconds) : std::nullopt;
}

}  // namespace

bool sameCellValue(int cell, const QString& a, const QString& b) {
    if (a.trimmed() == b.trimmed()) return true;
    if (cell <= 60) {
        const std::optional<int> compared = funTimeCompare(a, b);
        return compared && *compared == 0;
    }
    const std::optional<double> x = secondsOf(a), y = secondsOf(b);
    return x && y && std::lround(*x * 100) == std::lround(*y * 100);
}

CellGuard guardRecordWrite(const GuardedCell& cell, const RecordTarget& target,
                           const std::optional<RecordPermission>& permission) {
    // An empty cell takes the record, unless the operator emptied it; so does a cell
    // holding the same time, or still holding what the record's own race wrote there.
    const bool emptied = cell.typed && cell.holds.trimmed().isEmpty();
    if (!emptied) {
        if (cell.holds.trimmed().isEmpty() || sameCellValue(target.cell, cell.holds, target.value)) return CellGuard::Write;
        if (cell.raceWrote && sameCellValue(target.cell, cell.holds, *cell.raceWrote)) return CellGuard::Write;
    }
    // The operator's Yes, for as long as the cell holds what it named.
    if (permission && permission->lane == target.lane && permission->cell == target.cell &&
        sameCellValue(target.cell, permission->holds, cell.holds) &&
        sameCellValue(target.cell, permission->value, target.value))
        return CellGuard::Permitted;
    return cell.typed ? CellGuard::TypedOver : CellGuard::StoredOver;
}
