/*
 * Moves the print choices between the settings record, the database and the ini file.
 * PrintChoices::from fills the choices from a settings record, changedColumns finds what differs
 * from it, and Save_Data hands those columns to a MeetSettingsWriter, with the member bodies
 * written in the same transaction. chkSave uses the same comparison, so it reports a change
 * exactly when a save would have columns to write. subComboSet and funCombo share one coding of
 * the record lines, in which the sign and size of a value tell its kind.
 */
#include "setup/PrintConditions.h"

#include <stdexcept>

#include "common/FieldValue.h"
#include "common/IniFile.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/db/DbLayer.h"
#include "setup/MemberBodyList.h"
#include "setup/MeetSettingsRow.h"

namespace {

void reportError(const QString& procedure, const std::exception& e) {
    // Only a DbError carries a number of its own; other exceptions are shown with 0.
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        showTrappedError(procedure, db->number(), db->description());
    else
        showTrappedError(procedure, 0, QString::fromUtf8(e.what()));
}

QString kanaOf(const QString& sql, const QVariantList& params) {
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
    // A query without a row gives an empty text, not an error.
    return rs.Eof() ? QString() : funFieldValue(rs.value(QStringLiteral("カナ")), 6, 0).toString();
}

// The columns whose choice differs from the copy, with the values a save writes.
QVariantMap changedColumns(const PrintChoices& choices, const GameSetting& copy) {
    QVariantMap values;
    for (const PrintOptionGroup& g : printOptionGroups()) {
        // A column missing from the options reads as 0 and counts as a change when the stored
        // value is not 0.
        const qint16 chosen = choices.options.value(g.column);
        if (chosen != storedPrintOption(copy, g.column)) values.insert(g.column, chosen);
    }
    // The kana is not compared, only written along with its line's value. Whoever changes upper or
    // lower must therefore set the matching kana as well, or an outdated or empty one is stored.
    if (choices.upper != copy.新記録上段) {
        values.insert(QStringLiteral("新記録上段"), choices.upper);
        values.insert(QStringLiteral("新記録上段カナ"), choices.upperKana);
    }
    if (choices.lower != copy.新記録下段) {
        values.insert(QStringLiteral("新記録下段"), choices.lower);
        values.insert(QStringLiteral("新記録下段カナ"), choices.lowerKana);
    }
    return values;
}

}  // namespace

const QVector<PrintOptionGroup>& printOptionGroups() {
    static const QString print = QStringLiteral("印刷する");
    static const QString noPrint = QStringLiteral("印刷しない");
    // The order of the captions fixes the stored values, counted from 1: for 団体名, 1 is 加盟団体 and 3
    // is 印刷しない. Reordering them would change the meaning of meets already saved.
    static const QVector<PrintOptionGroup> groups = {
        {QStringLiteral("大会名印刷"), QStringLiteral("大会名"), {print, noPrint}},
        {QStringLiteral("備考欄"), QStringLiteral("備考欄"), {print, noPrint}},
        {QStringLiteral("プールコンディション"), QStringLiteral("ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ"), {print, noPrint}},
        {QStringLiteral("印刷用競技番号"), QStringLiteral("印刷用競技№"), {QStringLiteral("使用する"), QStringLiteral("使用しない")}},
        {QStringLiteral("iStartListPrint"), QStringLiteral("ｽﾀｰﾄﾘｽﾄ予選№"), {print, noPrint}},
        {QStringLiteral("団体名"), QStringLiteral("団体名"),
         {QStringLiteral("加盟団体"), QStringLiteral("地域団体名"), noPrint}},
        {QStringLiteral("学校"), QStringLiteral("学校"),
         {QStringLiteral("学校・学年"), QStringLiteral("学年のみ"), QStringLiteral("年齢"), noPrint}},
        {QStringLiteral("ラップ"), QStringLiteral("ﾗｯﾌﾟ・ｺﾞｰﾙ"),
         {QStringLiteral("自動設定"), QStringLiteral("全ﾗｯﾌﾟ"), QStringLiteral("ｺﾞｰﾙのみ")}},
        {QStringLiteral("iBaseAge"), QStringLiteral("資格級判定"), {QStringLiteral("年齢"), QStringLiteral("学年")}},
        {QStringLiteral("iUseDantai"), QStringLiteral("使用加盟団体"), {QStringLiteral("旧番号"), QStringLiteral("新番号")}},
    };
    return groups;
}

// Has a line for each column of printOptionGroups. A group added there needs one here too: its
// stored value would otherwise read as 0, and any other choice would look changed after every
// save.
qint16 storedPrintOption(const GameSetting& gs, const QString& column) {
    if (column == u"大会名印刷") return gs.大会名印刷;
    if (column == u"備考欄") return gs.備考欄;
    if (column == u"プールコンディション") return gs.プールコンディション;
    if (column == u"印刷用競技番号") return gs.印刷用競技番号;
    if (column == u"iStartListPrint") return gs.iStartListPrint;
    if (column == u"団体名") return gs.団体名;
    if (column == u"学校") return gs.学校;
    if (column == u"ラップ") return gs.ラップ;
    if (column == u"iBaseAge") return gs.iBaseAge;
    if (column == u"iUseDantai") return gs.iUseDantai;
    return 0;
}

PrintChoices PrintChoices::from(const GameSetting& gs) {
    PrintChoices c;
    for (const PrintOptionGroup& g : printOptionGroups()) c.options[g.column] = storedPrintOption(gs, g.column);
    c.upper = gs.新記録上段;
    c.lower = gs.新記録下段;
    return c;
}

QVector<RecordLineItem> PrintConditionsStore::subComboSet() {
    // The empty item is there before the first query, so the list is never empty. After a database
    // error it keeps the items gathered until then.
    QVector<RecordLineItem> items{{QString(), 0}};
    try {
        Recordset priority = gdbMain.OpenRecordset(
            QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = 0 ORDER BY 記録名称番号"), dbOpenForwardOnly);
        // Priority records get negative values, which keeps them apart from the class items:
        // record 2 becomes -2.
        for (; !priority.Eof(); priority.MoveNext())
            items.push_back({funFieldValue(priority.value(QStringLiteral("記録名称")), 6, 0).toString(),
                             static_cast<qint16>(-priority.value(QStringLiteral("記録名称番号")).toInt())});
        Recordset classes = gdbMain.OpenRecordset(
            QStringLiteral("SELECT Max(記録名称番号) As lMax FROM 新記録名称 WHERE 記録区分番号 > 0"), dbOpenSnapshot);
        const QVariant classMax = classes.value(QStringLiteral("lMax"));
        // Max over no rows still returns one row, holding Null, so Null is tested here and not
        // Eof. The items run from 1 to the maximum, including numbers in between that have no row.
        if (!classMax.isNull())
            for (int i = 1; i <= classMax.toInt(); ++i)
                items.push_back({QStringLiteral("ｸﾗｽ対象 ") + QString::number(i), static_cast<qint16>(i)});
        Recordset standards = gdbMain.OpenRecordset(
            QStringLiteral("SELECT Max(記録区分番号) As lMax FROM 新記録名称 WHERE 記録区分番号 >= 100"), dbOpenSnapshot);
        const QVariant standardMax = standards.value(QStringLiteral("lMax"));
        if (!standardMax.isNull())
            for (int v = 100; v <= standardMax.toInt(); v += 100)
                items.push_back({QStringLiteral("標準 ") + QString::number(v / 100), static_cast<qint16>(v)});
    } catch (const std::exception& e) {
        reportError(QStringLiteral("subComboSet"), e);
    }
    return items;
}

std::optional<QString> PrintConditionsStore::funCombo(qint16 value) {
    try {
        // The value alone picks the query: -2 looks for name number 2 in division 0, and 300 for
        // name number 3 in division 300. Values from 0 to 99 need no query and give an empty text,
        // which a caller can tell from the nullopt of an error.
        if (value < 0)
            return kanaOf(QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = 0 AND 記録名称番号 = ?"),
                          {-value});
        if (value >= 100)
            return kanaOf(QStringLiteral("SELECT * FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"),
                          {value, value / 100});
    } catch (const std::exception& e) {
        reportError(QStringLiteral("funCombo"), e);
        return std::nullopt;
    }
    return QString();
}

bool PrintConditionsStore::Save_Data(PrintChoices& choices, GameSetting& copy, QString* notRegistered) {
    // Only what differs from the screen's copy: another terminal's change of the
    // other columns stays.
    const QVariantMap values = changedColumns(choices, copy);
    MeetSettingsWriter writer(QStringLiteral("Save_Data"));
    QString unregistered;
    const int numbering = choices.options.value(QStringLiteral("iUseDantai"));
    if (values.contains(QStringLiteral("iUseDantai"))) {
        // The list is read before anything is deleted. When it is refused, false rolls back the
        // settings too, so the new numbering is not stored without its member bodies.
        writer.alsoWrite([numbering] {
            const MemberBodyListResult list = readMemberBodyList(numbering);
            if (!list.ok()) {
                showTrappedError(QStringLiteral("Save_Data"), 0, list.error);
                return false;
            }
            rebuildMemberBodies(list.bodies);
            return true;
        });
    } else {
        // A new meet has no member bodies: its numbering's list fills them at the first
        // save. Without a list that can be read the print options are saved all the same,
        // and the caller says that no member body was registered, and why.
        writer.alsoWrite([numbering, &unregistered] {
            unregistered.clear();
            Recordset stored = gdbMain.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM 加盟団体"), dbOpenSnapshot);
            // Member bodies already stored are left alone, since the numbering did not change.
            if (stored.Fields(0).Value().toLongLong() > 0) return true;
            const MemberBodyListResult list = readMemberBodyList(numbering);
            if (list.ok())
                rebuildMemberBodies(list.bodies);
            else
                unregistered = QStringLiteral("加盟団体は登録されていません。\r\n") + list.error +
                               QStringLiteral("\r\n一覧をこのフォルダに置いて、もう一度保存してください。");
            return true;
        });
    }
    // Both extra writes have to be registered before this call. When it fails, choices, copy and
    // the ini file are still as they were.
    if (!writer.Save(MeetSettingsGroup::Print, copy, values)) return false;
    if (notRegistered) *notRegistered = unregistered;
    // The ini file is not part of the transaction, so it is written only after the commit. It is
    // written at every successful save, even when no column changed.
    funINIWrite(QStringLiteral("Printer"), QStringLiteral("2nd"), choices.printer2nd);
    // What the next save compares with is what the screen shows: both what is stored now.
    GameSetting stored;
    if (funGetGameSetting(stored)) {  // reports its own failure; the data are saved all the same
        copy = stored;
        // PrintChoices::from leaves the printer empty, so it is carried over by hand. The kana
        // come back empty.
        const QString printer = choices.printer2nd;
        choices = PrintChoices::from(copy);
        choices.printer2nd = printer;
    }
    return true;
}

// Starts no transaction of its own: an exception between the delete and the last insert leaves the
// table partly filled unless the caller rolls back.
void PrintConditionsStore::rebuildMemberBodies(const std::vector<MemberBody>& bodies) {
    gdbMain.Execute(QStringLiteral("DELETE FROM 加盟団体"));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 加盟団体"), dbOpenDynaset);
    for (const MemberBody& body : bodies) {
        // Each row needs its own AddNew and Update; values set without the Update are not stored.
        rs.AddNew();
        rs[QStringLiteral("加盟団体番号")] = body.number;
        rs[QStringLiteral("加盟団体名称")] = body.name;
        rs.Update();
    }
    rs.Close();
}

bool PrintConditionsStore::chkSave(const PrintChoices& choices, const GameSetting& copy) {
    return !changedColumns(choices, copy).isEmpty();
}
