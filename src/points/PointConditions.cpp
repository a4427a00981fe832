/*
 * Copies the point options out of the meet settings and saves changes to them. The options at load
 * and those now both become maps keyed by column name, and their differences go to the writer
 * along with the row of the point table.
 */
#include "points/PointConditions.h"

#include "setup/MeetSettingsRow.h"

PointOptions PointOptions::from(const GameSetting& gs) {
    // Filled by position, so this order must match the member order of PointOptions.
    return {gs.FLDB, gs.FLDC, gs.FLDD, gs.FLDE, gs.FLDF, gs.P4Relay, gs.iLMode1};
}

QVariantMap PointOptions::values() const {
    return {{QStringLiteral("FLDB"), FLDB}, {QStringLiteral("FLDC"), FLDC},       {QStringLiteral("FLDD"), FLDD},
            {QStringLiteral("FLDE"), FLDE}, {QStringLiteral("FLDF"), FLDF},       {QStringLiteral("P4Relay"), P4Relay},
            {QStringLiteral("iLMode1"), iLMode1}};
}

bool savePointConditions(const GameSetting& loaded, const PointOptions& options, int tableNo,
                         const PointTableEntry& table, const std::array<QString, kPointPlaces>& values,
                         const QString& title) {
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    writer.alsoHold(kPointMark);
    writer.alsoSave(pointTableRow(tableNo, table, values, title));
    return writer.Save(MeetSettingsGroup::Point, loaded,
                       meetSettingsChanges(PointOptions::from(loaded).values(), options.values()));
}
