#include "setup/MeetConditionsSave.h"

#include "setup/ClassTable.h"
#include "setup/MeetSettingsRow.h"

bool saveMeetConditions(const MeetConditionsValues& values, const std::vector<QStringList>* classRows) {
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    if (classRows) {
        writer.alsoHold(1010);
        writer.alsoWrite([classRows] {
            ClassTable::writeAll(*classRows);
            return true;
        });
    }
    return writer.Save(MeetSettingsGroup::Taikai, values.columns());
}
