#include "setup/CourseConditionsStore.h"

#include "common/Messages.h"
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

// The course columns as the screen holds them.
QVariantMap courseValues(const CourseConditions& course) {
    QVariantMap values;
    for (int round = 1; round <= CourseConditions::kRounds; ++round)
        values.insert(laneCountColumn(round), course.laneCount(round));
    values.insert(QStringLiteral("タッチ板"), course.heldTouch());
    values.insert(QStringLiteral("プール"), course.heldPool());
    return values;
}

// The course columns as the screen loaded them: the settings record's.
QVariantMap loadedCourseValues(const GameSetting& settings) {
    QVariantMap values;
    for (int round = 1; round <= CourseConditions::kRounds; ++round)
        values.insert(laneCountColumn(round), settings.iLaneCount[size_t(CourseConditions::roundCode(round))]);
    values.insert(QStringLiteral("タッチ板"), settings.タッチ板);
    values.insert(QStringLiteral("プール"), settings.プール);
    return values;
}

// The boxes of lanes 1 to 10 are one (a permutation): a change of any lane's box here
// against another writer's of any is asked about, and Yes writes every lane's box.
const QList<SavedField>& laneFields() {
    static const QList<SavedField> fields = {
        {QStringLiteral("レーンボックス"), ShownAs::Value, QStringLiteral("ﾚｰﾝﾎﾞｯｸｽ"), QStringLiteral("レーンボックス"),
         true},
        {QStringLiteral("班組使用水路"), ShownAs::Value, QStringLiteral("使用有無")}};
    return fields;
}

QVariantList laneShown(const CourseConditions& course, int lane) { return {course.box(lane), course.laneUse(lane)}; }

// The row of lane `lane` in the save. A lane without a row at the load changed only where
// the operator changed what the screen showed for it; it gets a row all the same when
// no one stored one meanwhile, so the stored boxes stay a permutation.
SavedRow laneRow(const CourseConditions& course, const CourseAsLoaded& loaded, int lane) {
    SavedRow row;
    row.table = QStringLiteral("レーンボックス");
    row.where = QStringLiteral("番号 = ?");
    row.whereValues = {lane};
    row.newKey = {{QStringLiteral("番号"), lane}};
    row.name = QString::number(lane) + QStringLiteral("水路");
    row.fields = laneFields();
    row.loaded = loaded.lanes[size_t(lane)];
    row.shown = laneShown(course, lane);
    if (!row.loaded) {
        row.shownAtLoad = loaded.lanesShown[size_t(lane)];
        row.storedWhenMissing = true;
    }
    return row;
}

}  // namespace

bool CourseConditionsStore::load(CourseConditions& course, CourseAsLoaded& loaded) {
    if (!funGetGameSetting(loaded.settings)) return false;
    loaded.lanes = {};
    try {
        if (!course.loadSettings(loaded.settings))
            throw DbError(0, QStringLiteral("プールの設定値が正しくありません。"));
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM レーンボックス ORDER BY 番号"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant number = rs.value(QStringLiteral("番号"));
            const QVariant box = rs.value(QStringLiteral("レーンボックス"));
            const QVariant used = rs.value(QStringLiteral("班組使用水路"));
            if (!course.loadLaneRow(number, box, used))
                throw DbError(0, QStringLiteral("レーンボックスの設定値が正しくありません。"));
            // The first row of a lane is the one a save finds.
            std::optional<QVariantList>& lane = loaded.lanes[size_t(number.toInt())];
            if (!lane) lane = QVariantList{box, used};
        }
        for (int lane = 1; lane <= CourseConditions::kLanes; ++lane)
            loaded.lanesShown[size_t(lane)] = laneShown(course, lane);
        return true;
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Form_Load"), e);
        return false;
    }
}

bool CourseConditionsStore::SaveData(const CourseConditions& course, const CourseAsLoaded& loaded) {
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    writer.alsoHold(1014);
    for (int lane = 1; lane <= CourseConditions::kLanes; ++lane) writer.alsoSave(laneRow(course, loaded, lane));
    return writer.Save(MeetSettingsGroup::Course, loaded.settings,
                       meetSettingsChanges(loadedCourseValues(loaded.settings), courseValues(course)));
}

bool CourseConditionsStore::Form_ChkSave(const CourseConditions& course, const CourseAsLoaded& loaded) {
    if (!meetSettingsChanges(loadedCourseValues(loaded.settings), courseValues(course)).isEmpty()) return true;
    // A lane without a row is a change only where the operator changed it; the save
    // gives it a row all the same.
    for (int lane = 1; lane <= CourseConditions::kLanes; ++lane)
        if (laneRow(course, loaded, lane).changed()) return true;
    return false;
}
