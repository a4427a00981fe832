#include "setup/CourseConditionsStore.h"

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/db/DbLayer.h"
#include "shell/WriteMarks.h"

namespace {

const QString kMissingRow = QStringLiteral("大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");

const char16_t* const kLaneCountColumns[CourseConditions::kRounds + 1] = {
    nullptr, u"使用水路予選", u"使用水路準決勝", u"使用水路決勝", u"使用水路タイム決勝"};

QString laneCountColumn(int round) { return QString::fromUtf16(kLaneCountColumns[round]); }

void reportError(const QString& procedure, const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        showTrappedError(procedure, db->number(), db->description());
    else
        showTrappedError(procedure, 0, QString::fromUtf8(e.what()));
}

// Takes marks in order; on a refusal releases those taken and shows why.
class MarksHeld {
public:
    explicit MarksHeld(std::initializer_list<qint16> marks) {
        for (qint16 mark : marks) {
            if (!DBWrite_Check(mark, true, 0, 0)) {
                MsgBox(funWriteMarkRefusal(mark), vbCritical);
                return;
            }
            m_taken.push_back(mark);
        }
        m_all = true;
    }
    ~MarksHeld() {
        for (qint16 mark : m_taken) DBWrite_Check(mark, false, 0, 0);
    }
    bool all() const { return m_all; }

private:
    std::vector<qint16> m_taken;
    bool m_all = false;
};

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
    MarksHeld marks{1021, 1014};
    if (!marks.all()) return false;
    try {
        Transaction tx(gwsMain);
        Recordset row = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenDynaset);
        if (row.Eof()) {
            MsgBox(QStringLiteral("[SaveData:") + kMissingRow, vbCritical);
            return false;
        }
        row.Edit();
        for (int round = 1; round <= CourseConditions::kRounds; ++round)
            row[laneCountColumn(round)] = course.laneCount(round);
        row[QStringLiteral("タッチ板")] = course.heldTouch();
        row[QStringLiteral("プール")] = course.heldPool();
        row.Update();
        row.Close();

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
        // A lane without its row gets one, so the stored boxes stay a permutation.
        for (int lane = 1; lane <= CourseConditions::kLanes; ++lane) {
            if (written[lane]) continue;
            lanes.AddNew();
            lanes[QStringLiteral("番号")] = lane;
            lanes[QStringLiteral("レーンボックス")] = course.box(lane);
            lanes[QStringLiteral("班組使用水路")] = course.laneUse(lane);
            lanes.Update();
        }
        lanes.Close();
        tx.Commit();
        return true;
    } catch (const std::exception& e) {
        reportError(QStringLiteral("SaveData"), e);
        return false;
    }
}

bool CourseConditionsStore::Form_ChkSave(const CourseConditions& course, const GameSetting& settings) {
    try {
        Recordset row = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenForwardOnly);
        if (row.Eof()) {
            MsgBox(QStringLiteral("[Form_ChkSave:") + kMissingRow, vbCritical);
            return false;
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
        return false;
    }
}
