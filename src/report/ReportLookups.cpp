/*
 * Answers small questions of the report procedures from the open meet database: switches, class
 * names, relay legs, record lines and school short forms. Each call runs its own query, except the
 * relay check, which reads the row the caller stands on. funRefTaikai shows a database error
 * itself and gives nothing; the other functions let it pass to the caller.
 */
#include "report/ReportLookups.h"

#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "report/SharedPageProcedures.h"

namespace {

// The order is the index contract of funRefTaikai, counted from 1 there: index 2 reads element 1,
// 大会名印刷.
const char16_t* const kSwitchColumns[] = {u"選手使用所属", u"大会名印刷", u"備考欄",   u"プールコンディション",
                                          u"団体名",       u"学校",       u"ラップ", u"印刷用競技番号"};

QString className(qint32 classNo) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT クラス名称 FROM クラス WHERE 番号 = ?"), {classNo},
                                         dbOpenSnapshot);
    if (rs.Eof()) return QString();
    return vbCStr(rs.value(QStringLiteral("クラス名称")));
}

// Where the name and the value of a record line are stored, by the record-line code.
struct RecordLineKeys {
    qint32 nameGroup = 0;
    qint32 recordGroup = 0;
    qint32 nameNumber = 0;
    QString suffix;
};

// Three code ranges map to different keys. Code -3 gives groups 0 and 0 with name number 3; code 5
// in class 2 gives groups 2 and 2 with number 5; code 200 in class 3 takes its name from group
// 200, its record from group 203, and number 2. The last range has no suffix for the label.
bool recordLineKeys(qint16 code, qint16 classNo, RecordLineKeys& keys) {
    if (code < 0) {
        keys = {0, 0, -code, QStringLiteral("記録")};
    } else if (code <= 99) {
        keys = {classNo, classNo, code, QStringLiteral("記録")};
    } else if (code <= 500) {
        keys = {code, code + classNo, code / 100, QString()};
    } else {
        return false;  // no record group holds such a code
    }
    return true;
}

}  // namespace

std::optional<qint16> funRefTaikai(qint16 index) {
    if (index < 1 || index > 8) return 0;
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 大会設定"), dbOpenSnapshot);
        // Without the row the read fails with "no current record"; a Null switch is no number.
        const QVariant value = rs.value(QString::fromUtf16(kSwitchColumns[index - 1]));
        // Caught just below, so a Null switch ends like a database error: a message box and no
        // value.
        if (isNullValue(value)) throw DbError::make(dberr::InvalidUseOfNull);
        return static_cast<qint16>(funFieldValue(value, 1, 0).toInt());
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("funRefTaikai"), e.number(), e.description());
        return std::nullopt;
    }
}

QString funRptClassName(qint32 classNo) { return vbTrim(className(classNo)); }

QString funRptClassNameInt(qint16 classNo) { return className(classNo); }

bool funRelayComplete(const Recordset& rs) {
    static const char16_t* const kLegs[] = {u"第１泳者", u"第２泳者", u"第３泳者", u"第４泳者"};
    for (const char16_t* leg : kLegs)
        if (isNullValue(rs.value(QString::fromUtf16(leg)))) return false;
    return true;
}

void subGetNewRecordInfo(qint16 code, qint16 classNo, qint16 sex, const QString& kind, const QString& dis,
                         QString& recName, QString& recTime, QString* recInfo) {
    // The outputs are emptied first, so each early return leaves "" and no text of an earlier
    // event.
    recName.clear();
    recTime.clear();
    if (recInfo) recInfo->clear();
    RecordLineKeys keys;
    if (code == 0 || !recordLineKeys(code, classNo, keys)) return;

    Recordset name = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 記録名称 FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"),
        {keys.nameGroup, keys.nameNumber}, dbOpenSnapshot);
    // Without a stored name the time is not looked up either, so a record never appears without
    // its label.
    if (name.Eof()) return;
    // Set before the record is searched: an event with a name but no record row keeps its label
    // and gets an empty time.
    recName = funRecordLabel(vbCStr(name.value(QStringLiteral("記録名称"))), keys.suffix);

    Recordset record = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 新記録 WHERE 記録区分番号 = ? AND 記録名称番号 = ? AND 性別 = ?"
                       " AND RTRIM(種目) = ? AND RTRIM(距離) = ?"),
        {keys.recordGroup, keys.nameNumber, sex, vbRTrim(kind), vbRTrim(dis)}, dbOpenSnapshot);
    if (record.Eof()) return;
    // A record row without a time prints no time rather than ending the report.
    recTime = vbCStr(record.value(QStringLiteral("記録"))).replace(u'#', u'0');
    if (recInfo) {
        // Each column adds its tab whatever its value, so the four fields can be told apart by
        // position.
        for (const char16_t* column : {u"記録保持者", u"所属", u"会場", u"日付"})
            *recInfo += vbCStr(record.value(QString::fromUtf16(column))) + u'\t';
    }
}

std::optional<QHash<QString, QVariant>> schoolShortFormsOfJoin() {
    QHash<QString, QVariant> forms;
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT sGaku, sGakuR FROM mt1300"), dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant kind = rs.Fields(0).Value();
        if (isNullValue(kind)) continue;  // matches no school
        const QString name = vbRTrim(kind.toString());
        // Names are compared after trimming, so two kinds that differ in trailing blanks alone
        // count as duplicates and end the read.
        if (forms.contains(name)) return std::nullopt;
        forms.insert(name, rs.Fields(1).Value());
    }
    return forms;
}
