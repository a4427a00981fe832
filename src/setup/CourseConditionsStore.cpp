#include "setup/CourseConditionsStore.h"

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/db/DbLayer.h"
#include "setup/MeetSettingsRow.h"

namespace {

const char16_t* const kLaneCountColumns[CourseConditions::kRounds + 1] = {
    nullptr, u"使用水路予選", u"使用水路準決勝", u"使用水路決勝", u"使用水路タイム決勝"};

QString laneCountColumn(int round) { return QString::fromUtf16(kLaneCountColumns[round]); }

void reportError(const QString& procedure, const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        showTrappedError(procedure, db->number(), db->description());
    else
        showTrappedError(procedure, 0, QString::fromUtf8(e.what()));
}

// The lane rows of the screen, inside the save's transaction. Lanes 1 to 10
// without a row get one, so the stored boxes stay a permutation.
void writeLaneRows(const CourseConditions& course) {
    std::array<bool, CourseConditions::kLanes + 1> written{};
    Recordset lanes = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM レーンボックス ORDER BY 番号"), dbOpenDynaset);
    for (; !lanes.Eof(); lanes.MoveNext()) {
        const QVariant number = lanes.value(QStringLiteral("番号"));
        const int lane = number.isNull() ? 0 : number.toInt();
        if (lane < 1 || lane > CourseConditions::kLanes) continue;
        lanes.Edit();
        lanes[QStringLiteral("レーンボックス")] = course.box(lane);
        lanes[QStringLiteral("班組使用水路")] = course.laneUse(lane);
        lanes.Update();
        written[lane] = true;
    }
    for (int lane = 1; lane <= CourseConditions::kLanes; ++lane) {
        if (written[lane]) continue;
        lanes.AddNew();
        lanes[QStringLiteral("番号")] = lane;
        lanes[QStringLiteral("レーンボックス")] = course.box(lane);
        lanes[QStringLiteral("班組使用水路")] = course.laneUse(lane);
        lanes.Update();
    }
    lanes.Close();
}

}  // namespace

bool CourseConditionsStore::load(CourseConditions& course, GameSetting& settings) {
    if (!funGetGameSetting(settings)) return false;
    try {
        if (!course.loadSettings(settings))
            throw DbError(0, QStringLiteral("プールの設定値が正しくありません。"));
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM レーンボックス ORDER BY 番号"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!course.loadLaneRow(rs.value(QStringLiteral("番号")), rs.value(QStringLiteral("レーンボックス")),
                                    rs.value(QStringLiteral("班組使用水路"))))
                throw DbError(0, QStringLiteral("レーンボックスの設定値が正しくありません。"));
        }
        return true;
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Form_Load"), e);
        return false;
    }
}

bool CourseConditionsStore::SaveData(const CourseConditions& course) {
    QVariantMap values;
    for (int round = 1; round <= CourseConditions::kRounds; ++round)
        values.insert(laneCountColumn(round), course.laneCount(round));
    values.insert(QStringLiteral("タッチ板"), course.heldTouch());
    values.insert(QStringLiteral("プール"), course.heldPool());
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    writer.alsoHold(1014);
    writer.alsoWrite([&course] {
        writeLaneRows(course);
        return true;
    });
    return writer.Save(MeetSettingsGroup::Course, values);
}

bool CourseConditionsStore::Form_ChkSave(const CourseConditions& course, const GameSetting& settings) {
    try {
        Recordset row = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenForwardOnly);
        if (row.Eof()) {
            MsgBox(missingMeetSettingsText(QStringLiteral("Form_ChkSave")), vbCritical);
            return true;  // nothing stored to compare with: ask rather than drop the edits
        }
        for (int round = 1; round <= CourseConditions::kRounds; ++round) {
            const QVariant stored = row.value(laneCountColumn(round));
            if (!stored.isNull() && stored.toInt() != course.laneCount(round)) return true;
        }
        if (course.heldTouch() != settings.タッチ板 || course.heldPool() != settings.プール) return true;
        row.Close();

        Recordset lanes = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM レーンボックス ORDER BY 番号"), dbOpenForwardOnly);
        for (; !lanes.Eof(); lanes.MoveNext()) {
            const QVariant number = lanes.value(QStringLiteral("番号"));
            const int lane = number.isNull() ? 0 : number.toInt();
            if (lane < 1 || lane > CourseConditions::kLanes) continue;
            const QVariant box = lanes.value(QStringLiteral("レーンボックス"));
            if (box.isNull() || box.toInt() != course.box(lane)) return true;
            const QVariant used = lanes.value(QStringLiteral("班組使用水路"));
            if (!used.isNull() && used.toBool() != course.laneUse(lane)) return true;
        }
        return false;
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Form_ChkSave"), e);
        return true;  // what is stored cannot be compared: ask rather than drop the edits
    }
}
