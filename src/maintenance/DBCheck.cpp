#include "maintenance/DBCheck.h"

#include "common/MeetSchema.h"

QString gsDBCheckIni;
int giDBCheckTables = 0;
int giDBCheckFields = 0;

namespace {

// A count of the list: the whole number before any decimal point, 0 when the value
// is empty or no number.
int listCount(const QString& value) {
    const QString whole = value.trimmed().section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    const int n = whole.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

}  // namespace

int checkStructure(const std::function<QString(const QString& key)>& readKey,
                   const std::function<TableLook(const QString& table)>& lookAt) {
    giDBCheckTables = listCount(readKey(QStringLiteral("TableCount")));
    if (giDBCheckTables == 0) return kDBCheckNoList;

    bool outdated = false;
    bool laterLayout = false;
    bool locked = false;
    for (int n = 1; n <= giDBCheckTables; ++n) {
        const QString key = QStringLiteral("Table%1").arg(n);
        const QString name = readKey(key + QStringLiteral("Name"));
        const bool isMarker = schema::foldName(name) == schema::foldName(schema::kMultiClassTable);
        if (isMarker) laterLayout = true;

        const TableLook look = name.isEmpty() ? TableLook{} : lookAt(name);
        if (look.state == TableLook::Locked) {
            locked = true;
            continue;
        }
        if (look.state == TableLook::Missing) {
            outdated = true;
            if (isMarker) laterLayout = false;
            continue;
        }
        giDBCheckFields = listCount(readKey(key + QStringLiteral("Fieldcount")));
        for (int k = 0; k < giDBCheckFields && !outdated; ++k) {
            const QString listed = readKey(key + QStringLiteral("FieldName%1").arg(k + 1));
            if (k >= look.columns.size() || schema::foldName(look.columns[k]) != schema::foldName(listed))
                outdated = true;
        }
    }
    if (locked) return kDBCheckInUse;
    if (outdated) return laterLayout ? kDBCheckOutdatedLater : kDBCheckOutdated;
    return kDBCheckCurrent;
}
