#include "points/PointConditions.h"

#include <QVariantMap>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "points/PointTables.h"
#include "setup/MeetSettingsRow.h"

PointOptions PointOptions::from(const GameSetting& gs) {
    return {gs.FLDB, gs.FLDC, gs.FLDD, gs.FLDE, gs.FLDF, gs.P4Relay, gs.iLMode1};
}

bool chkSave(const PointOptions& options) {
    return runTrapped(QStringLiteral("chkSave"), [&]() -> bool {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenSnapshot);
        if (rs.Eof()) {
            MsgBox(missingMeetSettingsText(QStringLiteral("chkSave")), vbCritical);
            return false;
        }
        const auto differs = [&](const char16_t* column, int value) {
            const QVariant v = rs.value(QString::fromUtf16(column));
            return !v.isNull() && v.toInt() != value;
        };
        if (differs(u"FLDB", options.FLDB) || differs(u"FLDC", options.FLDC) || differs(u"FLDD", options.FLDD) ||
            differs(u"FLDE", options.FLDE) || differs(u"FLDF", options.FLDF))
            return true;
        const QVariant relay = rs.value(QStringLiteral("P4Relay"));
        if (!relay.isNull() && relay.toBool() != options.P4Relay) return true;
        return differs(u"iLMode1", options.iLMode1);
    });
}

bool savePointConditions(const PointOptions& options, int tableNo,
                         const std::array<QString, kPointPlaces>& values, const QString& title) {
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    writer.alsoHold(kPointMark);
    writer.alsoWrite(
        [&] { return runTrapped(QStringLiteral("funPointUpdate"), [&] { writePointTable(tableNo, values, title); }); });
    QVariantMap row{{QStringLiteral("FLDB"), options.FLDB},       {QStringLiteral("FLDC"), options.FLDC},
                    {QStringLiteral("FLDD"), options.FLDD},       {QStringLiteral("FLDE"), options.FLDE},
                    {QStringLiteral("FLDF"), options.FLDF},       {QStringLiteral("P4Relay"), options.P4Relay},
                    {QStringLiteral("iLMode1"), options.iLMode1}};
    return writer.Save(MeetSettingsGroup::Point, row);
}
