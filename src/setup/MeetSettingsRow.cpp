#include "setup/MeetSettingsRow.h"

#include <stdexcept>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/WriteMarkHold.h"

namespace {

constexpr qint16 kMarkTaikai = 1021;

MeetSettingsColumn text(const char16_t* name, int bytes) {
    return {QString::fromUtf16(name), MeetSettingsColumn::Text, bytes};
}
MeetSettingsColumn integer(const char16_t* name) { return {QString::fromUtf16(name), MeetSettingsColumn::Integer, 0}; }
MeetSettingsColumn yesNo(const char16_t* name) { return {QString::fromUtf16(name), MeetSettingsColumn::YesNo, 0}; }

const int kTaikaiCount = 12;
const int kCourseCount = 6;
const int kPrintCount = 14;
const int kHanCount = 9;
const int kPointCount = 7;

}  // namespace

const std::vector<MeetSettingsColumn>& meetSettingsColumns() {
    static const std::vector<MeetSettingsColumn> columns = [] {
        std::vector<MeetSettingsColumn> c{
            // Meet conditions.
            text(u"大会名1", 50), text(u"大会名2", 50), text(u"開催地", 50), text(u"sKaijo", 50),
            text(u"始期間", 10), text(u"終期間", 10), text(u"基準日", 10), text(u"備考", 200),
            yesNo(u"クラス分け"), integer(u"選手エントリーチェック"), integer(u"選手使用所属"), yesNo(u"bNew"),
            // Courses.
            integer(u"プール"), integer(u"タッチ板"), integer(u"使用水路予選"), integer(u"使用水路準決勝"),
            integer(u"使用水路決勝"), integer(u"使用水路タイム決勝"),
            // Print conditions.
            integer(u"大会名印刷"), integer(u"備考欄"), integer(u"プールコンディション"), integer(u"印刷用競技番号"),
            integer(u"iStartListPrint"), integer(u"団体名"), integer(u"学校"), integer(u"ラップ"),
            integer(u"iUseDantai"), integer(u"iBaseAge"), integer(u"新記録上段"), text(u"新記録上段カナ", 2),
            integer(u"新記録下段"), text(u"新記録下段カナ", 2),
            // Seeding conditions.
            integer(u"iHan"), integer(u"iHan1"), integer(u"iHan2"), integer(u"iHan3"), integer(u"組内最少人数"),
            yesNo(u"bAve"), yesNo(u"bMultiClass"), integer(u"iMultiClass2"), yesNo(u"bStartList"),
            // Point conditions.
            integer(u"FLDB"), integer(u"FLDC"), integer(u"FLDD"), integer(u"FLDE"), integer(u"FLDF"),
            yesNo(u"P4Relay"), integer(u"iLMode1"),
            // Kept with the default row only.
            integer(u"iLMode2"), integer(u"iLSecond"), integer(u"iLSet"), integer(u"iLCount"),
        };
        return c;
    }();
    return columns;
}

const MeetSettingsColumn* meetSettingsColumn(const QString& name) {
    const QString folded = foldIdentifier(name);
    for (const auto& c : meetSettingsColumns())
        if (foldIdentifier(c.name) == folded) return &c;
    return nullptr;
}

QStringList meetSettingsGroupColumns(MeetSettingsGroup group) {
    int first = 0;
    int count = kTaikaiCount;
    switch (group) {
    case MeetSettingsGroup::Taikai: break;
    case MeetSettingsGroup::Course: first = kTaikaiCount; count = kCourseCount; break;
    case MeetSettingsGroup::Print: first = kTaikaiCount + kCourseCount; count = kPrintCount; break;
    case MeetSettingsGroup::Han: first = kTaikaiCount + kCourseCount + kPrintCount; count = kHanCount; break;
    case MeetSettingsGroup::Point:
        first = kTaikaiCount + kCourseCount + kPrintCount + kHanCount;
        count = kPointCount;
        break;
    }
    QStringList names;
    for (int i = first; i < first + count; ++i) names << meetSettingsColumns()[size_t(i)].name;
    return names;
}

QString missingMeetSettingsText(const QString& procedure) {
    return QStringLiteral("[") + procedure + QStringLiteral(":大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");
}

MeetSettingsWriter::MeetSettingsWriter(QString procedure) : m_procedure(std::move(procedure)) {}

bool MeetSettingsWriter::writeRow(const QString& procedure, MeetSettingsGroup group, const QVariantMap& values) {
    QStringList own;
    for (const QString& name : meetSettingsGroupColumns(group)) own << foldIdentifier(name);
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!own.contains(foldIdentifier(it.key())))
            throw std::logic_error("a meet-settings writer wrote a column of another group");

    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenDynaset);
    if (rs.Eof()) {
        MsgBox(missingMeetSettingsText(procedure), vbCritical);
        return false;
    }
    rs.MoveFirst();
    rs.Edit();
    for (auto it = values.begin(); it != values.end(); ++it) {
        QVariant v = it.value();
        const MeetSettingsColumn* col = meetSettingsColumn(it.key());
        if (col && col->kind == MeetSettingsColumn::Text && !v.isNull()) {
            const QString s = v.toString();
            if (funStrLenB(s) > col->bytes) v = funStrLeftB(s, col->bytes);
        }
        rs.setValue(it.key(), v);
    }
    rs.Update();
    rs.Close();
    return true;
}

bool MeetSettingsWriter::Save(MeetSettingsGroup group, const QVariantMap& values) {
    std::vector<qint16> marks{kMarkTaikai};
    marks.insert(marks.end(), m_marks.begin(), m_marks.end());
    WriteMarkHold hold(marks);
    if (!hold.taken()) return false;
    try {
        Transaction tx(gwsMain);
        if (!writeRow(m_procedure, group, values)) return false;
        if (m_also && !m_also()) return false;
        tx.Commit();
        return true;
    } catch (const DbError& e) {
        showTrappedError(m_procedure, e.number(), e.description());
        return false;
    }
}
