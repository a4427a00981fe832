/*
 * Hands the screen's changes to one MeetSettingsWriter, adding mark 1010 and the class rows just
 * when classRows is given, even if it is empty.
 */
#include "setup/MeetConditionsSave.h"

#include "setup/MeetSettingsRow.h"

bool saveMeetConditions(const GameSetting& loaded, const MeetConditionsValues& values,
                        const std::vector<SavedRow>* classRows) {
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    if (classRows) {
        writer.alsoHold(1010);
        for (const SavedRow& row : *classRows) writer.alsoSave(row);
    }
    return writer.Save(MeetSettingsGroup::Taikai, loaded, values.changesFrom(loaded));
}
