/*
 * Holds the report entries in one table for the whole program, filled by registration and read by
 * report ID. Lookups of an unknown ID give an empty or substitute answer, not an error.
 */
#include "report/ReportRegistry.h"

#include <QHash>

namespace {

// Built at first use, so a registration finds the table ready however early it runs.
QHash<QString, ReportEntry>& registry() {
    static QHash<QString, ReportEntry> reports;
    return reports;
}

}  // namespace

void registerReport(const QString& reportId, ReportEntry entry) {
    registry().insert(reportId, std::move(entry));
}

void unregisterReport(const QString& reportId) { registry().remove(reportId); }

// Returns a copy, which stays usable when the report is replaced or unregistered meanwhile.
std::optional<ReportEntry> findReport(const QString& reportId) {
    const auto it = registry().constFind(reportId);
    if (it == registry().constEnd()) return std::nullopt;
    return *it;
}

QStringList registeredReportIds() {
    QStringList ids = registry().keys();
    ids.sort();
    return ids;
}

QString reportTitle(const QString& reportId) {
    const auto it = registry().constFind(reportId);
    return it == registry().constEnd() || it->title.isEmpty() ? reportId : it->title;
}

// The callback runs at every call and nothing is kept, so the answer follows the current
// selection.
std::vector<qint32> reportEvents(const QString& reportId) {
    const auto it = registry().constFind(reportId);
    return it == registry().constEnd() || !it->events ? std::vector<qint32>{} : it->events();
}
