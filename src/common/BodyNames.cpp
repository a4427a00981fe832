/*
 * Turns the body, class and affiliation numbers of the meet data into names. The two body look-ups
 * share bodyName, which shows a database error and returns no value; funGetClassName also shows
 * errors but still returns a text, while funClassNameByNo lets a DbError pass to its caller. The
 * affiliation functions run no query: they work on values or current rows handed to them, so the
 * caller must have positioned those recordsets first.
 */
#include "common/BodyNames.h"

#include "common/DbErrors.h"
#include "common/FieldValue.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/IdentifierFold.h"

namespace {

int slotOf(const QVariant& value) {
    // A 4 in the setting also ends as 0, so the setting cannot refer onward a second time.
    const int slot = funFieldValue(value, 1, 0).toInt();
    return slot >= 1 && slot <= 3 ? slot : 0;
}

// The name column of one body as stored; "" when there is no such body, or its name is
// Null or blank; nothing after a database error, which is shown under the procedure's name.
std::optional<QString> bodyName(const QString& procedure, const QString& table, const QString& keyColumn,
                 const QString& nameColumn, qint32 no) {
    try {
        // Just the number is bound as a parameter. Table and column names become part of the SQL
        // text, so pass fixed names, never user input.
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nameColumn, quoteIdentifier(table), keyColumn), {no},
            dbOpenSnapshot);
        // An empty string means "no such body" and is a normal answer; callers tell it apart from
        // the missing value that follows an error.
        if (rs.Eof()) return QString();
        return vbCStr(funFieldValue(rs.value(nameColumn), 6, 0));
    } catch (const DbError& e) {
        showTrappedError(procedure, e.number(), e.description());
        return std::nullopt;
    }
}

const QString kClassNameTitle = QStringLiteral("クラス名取得");

}  // namespace

int funMainShozokuSlot(const QVariant& shusyozoku, const QVariant& sensyuShiyouShozoku) {
    const int own = funFieldValue(shusyozoku, 1, 0).toInt();
    if (own >= 1 && own <= 3) return own;
    // With 主所属 4 the meet setting decides: a setting of 2 gives slot 2.
    if (own == 4) return slotOf(sensyuShiyouShozoku);
    return 0;
}

std::optional<QString> funGetKamei(qint32 no) {
    return bodyName(QStringLiteral("funGetKamei"), QStringLiteral("加盟団体"), QStringLiteral("加盟団体番号"),
                    QStringLiteral("加盟団体名称"), no);
}

std::optional<QString> funGetDantai(qint32 no) {
    return bodyName(QStringLiteral("funGetDantai"), QStringLiteral("団体"), QStringLiteral("団体番号"),
                    QStringLiteral("団体名"), no);
}

QString funClassNameByNo(qint16 no) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT クラス名称 FROM クラス WHERE 番号 = ?"), {no},
                                         dbOpenSnapshot);
    if (rs.RecordCount() != 1) return QString();
    return vbTrim(vbCStr(rs.value(QStringLiteral("クラス名称"))));
}

QString funGetClassName(qint16 no, QString* kana, bool* failed) {
    if (failed) *failed = false;
    QString result = vbSpace(20);
    if (kana) *kana = vbSpace(20);
    try {
        // Three outcomes: no value is a failed read, false leaves the blanks as the answer, and
        // true goes on to the look-up.
        const std::optional<bool> classUse = readClassUse();
        if (!classUse) {
            if (failed) *failed = true;
            return result;
        }
        if (!*classUse) return result;
        // Set before the table is opened, so this text stands when the class is not found and also
        // when the opening or the search throws.
        result = QStringLiteral("クラス名なし");
        // Index searches with Seek need a table-type recordset; a snapshot would not do.
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("クラス"), dbOpenTable, dbReadOnly);
        if (rs.RecordCount() != 0) {
            // The index has to be chosen before Seek, and NoMatch tested before a field is read,
            // since a failed search leaves no valid current row.
            rs.setIndex(QStringLiteral("PrimaryKey"));
            rs.Seek(QStringLiteral("="), {no});
            if (!rs.NoMatch()) {
                result = funFieldValue(rs.value(QStringLiteral("クラス名称")), 2, 20).toString();
                if (kana) *kana = funFieldValue(rs.value(QStringLiteral("カナ")), 2, 20).toString();
            }
        }
        rs.Close();
    } catch (const DbError& e) {
        showDbErrorBox(e, kClassNameTitle, QStringLiteral("(対象：クラスデータ)"));
        if (failed) *failed = true;
    }
    return result;
}

QString funSensyuShozoku(const Recordset& settings, const Recordset& swimmer) {
    // Follows the same rule as funMainShozokuSlot, but reads the settings row only when 主所属 is 4.
    const int own = funFieldValue(swimmer.value(QStringLiteral("主所属")), 1, 0).toInt();
    int slot = 0;
    if (own >= 1 && own <= 3)
        slot = own;
    else if (own == 4)
        slot = slotOf(settings.value(QStringLiteral("選手使用所属")));
    if (slot == 0) return vbSpace(16);
    // The slot number completes the column name: slot 2 reads 所属名称2.
    return funFieldValue(swimmer.value(QStringLiteral("所属名称%1").arg(slot)), 2, 16).toString();
}
