/*
 * Edits the relay teams in a master grid, translating between stored fields and the texts the
 * cells show. The constructor sets up the columns, applies the meet settings, fills the combo
 * lists and only then loads, because each of these steps uses what the one before left behind. On
 * a load prepareLoad builds the body list and putRecord fills a row; on a save funCheck tests a
 * row and writeRecord turns its cells back into field values. Many cells hold "code:label", and
 * codeOf and labelOf take out the half that the table stores. rowChanged and editEnded check
 * single cells while the operator types.
 */
#include "setup/frmMasTeam.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/CodeTables.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "common/WidestTexts.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/SpreadGrid.h"

namespace {

const QString kElementary = QStringLiteral("小学");
const QString kElementaryStored = QStringLiteral("学童");
const QString kGeneral = QStringLiteral("一般");

// The position of a field in the column list is its grid column, so the list must keep the order
// of frmMasTeam::Column. The empty entry holds place 13 (kMark); without it 不参加 and the two flags
// after it would each move one column to the left.
MasterGridTable teamTable() {
    MasterGridTable t;
    t.table = QStringLiteral("チームマスター");
    t.keyColumn = QStringLiteral("チーム番号");
    // Grid columns 1-16; column 13 holds the Edit menu's cut marks, no field.
    t.columns = {QStringLiteral("チーム番号"), QStringLiteral("所属番号"), QStringLiteral("チーム名"),
                 QStringLiteral("ヨミガナ"), QStringLiteral("加盟団体番号"), QStringLiteral("学校"),
                 QStringLiteral("性別"), QStringLiteral("種目"), QStringLiteral("距離"),
                 QStringLiteral("クラス番号"), QStringLiteral("エントリータイム"), QStringLiteral("登録団体"),
                 QString(), QStringLiteral("不参加"), QStringLiteral("オープン"), QStringLiteral("ポイント対象外")};
    t.orderBy = QStringLiteral(" ORDER BY チーム番号");
    t.savedMessage = QStringLiteral("入力内容を保存しました");
    t.typedKeyColumn = frmMasTeam::kNo;
    t.printFrame = true;
    return t;
}

// Null becomes an empty text, and trailing blanks go, so that a stored text padded with blanks
// still matches a list label.
QString rtrim(const QVariant& v) { return v.isNull() ? QString() : vbRTrim(v.toString()); }

// The part of a "code:label" cell after its first colon.
QString labelOf(const QString& cell) { return comboLabelPart(cell); }

// The number before the first colon; 0 for an empty cell.
qint32 codeOf(const QString& cell) {
    if (cell.trimmed().isEmpty()) return 0;
    const int colon = cell.indexOf(QLatin1Char(':'));
    // "12:ABC" and a plain "12" both give 12. Text that is no number gives 0, the same as an empty
    // cell, so callers that must tell the two apart have to check the cell themselves.
    return (colon < 0 ? cell : cell.left(colon)).trimmed().toInt();
}

// The items of a list query: code ":" right-trimmed label, in the query's order.
QStringList listItems(const QString& sql, const QString& code, const QString& label) {
    QStringList items;
    // A row with code 3 and label "一般  " becomes "3:一般". Trimming here lets putRecord compare
    // labels with trimmed stored texts directly.
    Recordset rs = gdbMain.OpenRecordset(sql, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        items << rs.value(code).toString() + QLatin1Char(':') + rtrim(rs.value(label));
    return items;
}

}  // namespace

frmMasTeam::frmMasTeam(QWidget* parent) : MasterGridScreen(teamTable(), parent) {
    setObjectName(QStringLiteral("frmMasTeam"));
    setWindowTitle(QStringLiteral("ﾘﾚｰﾁｰﾑ登録"));
    const QStringList captions{QStringLiteral("№"),       QStringLiteral("所属№"),    QStringLiteral("ﾁｰﾑ名"),
                               QStringLiteral("カナ"),     QStringLiteral("(加盟or団体)"), QStringLiteral("学種"),
                               QStringLiteral("性別"),     QStringLiteral("種目"),      QStringLiteral("距離"),
                               QStringLiteral("ｸﾗｽ"),      QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"), QStringLiteral("登録団体"),
                               QString(),                 QStringLiteral("不参加"),    QStringLiteral("Open参加"),
                               QStringLiteral("Point対象外")};
    const double widths[] = {6, 16, 16, 14, 12, 7, 7, 12, 7, 12, 9, 7, 0, 5, 6, 8};
    // Grid columns count from 1 and the two arrays from 0, hence c - 1. Both need an entry for the
    // hidden column 13 as well.
    for (int c = kNo; c <= kNoPoints; ++c) {
        vasData->setText(c, 0, captions[c - 1]);
        vasData->setColWidth(c, widths[c - 1]);
    }
    vasData->setColHidden(kMark, true);
    vasData->fitColWidth(kName, widest::wide(widest::kName));
    vasData->fitColWidth(kStroke, widest::coded(7));
    vasData->fitColWidth(kDistance, QStringLiteral("00:1500m"));
    vasData->fitColWidth(kClass, widest::coded(widest::kClass));
    vasData->setCellType(kNo, -1, CellType::integer(1, 99999999));
    vasData->setCellType(kName, -1, CellType::edit(14));
    vasData->setCellType(kKana, -1, CellType::edit(14));
    vasData->setCellType(kSex, -1,
                         CellType::comboBox({QStringLiteral("1:男子"), QStringLiteral("2:女子"), QStringLiteral("3:混合")}));
    vasData->setCellType(kEntryTime, -1, CellType::edit(8));
    vasData->setCellType(kRegBody, -1, CellType::edit(5));
    for (int c : {kAbsent, kOpen, kNoPoints}) vasData->setCellType(c, -1, CellType::checkBox());
    setReadingCapture(kName, kKana);
    resize(1000, 500);
    // Must come before subComboSet, which reads the caption set here for the body column to decide
    // which table fills that column's list. Form_Load comes last because putRecord looks its texts
    // up in the lists subComboSet keeps.
    applySettings();
    subComboSet();
    Form_Load();
}

// Runs in the constructor and again on each activation, so changed meet settings show when the
// operator comes back to the screen. If either setting cannot be read, it reports that and leaves
// the columns as they are.
bool frmMasTeam::applySettings() {
    QVariant classes;
    QVariant bodies;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), classes) ||
        !funTaikaiGetValue(QStringLiteral("団体名"), bodies)) {
        MsgBox(QStringLiteral("[Form_Activate:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbCritical);
        return false;
    }
    vasData->setColHidden(kClass, !classes.toBool());
    // Shown first and hidden again only for kind 3, because an earlier call may have hidden the
    // column under another setting.
    vasData->setColHidden(kBody, false);
    switch (bodies.toInt()) {
    case 1: vasData->setText(kBody, 0, QStringLiteral("加盟")); break;
    case 2: vasData->setText(kBody, 0, QStringLiteral("団体")); break;
    case 3: vasData->setColHidden(kBody, true); break;
    default: break;
    }
    return true;
}

void frmMasTeam::activated() { applySettings(); }

void frmMasTeam::showEvent(QShowEvent* event) {
    MasterGridScreen::showEvent(event);
    // The team list is wide: the window fills the main window's client area.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Fills the area on the first show only, so a size the operator chose later is kept. Outside
    // an MDI area nothing is resized, and m_sized stays false.
    if (m_sized || !sub || !sub->mdiArea()) return;
    m_sized = true;
    sub->resize(sub->mdiArea()->viewport()->size());
}

void frmMasTeam::subComboSet() {
    runTrapped(QStringLiteral("subComboSet"), [&] {
        // An editable combo, so that a bare number can be typed as well as an item chosen;
        // rowChanged reduces both to the number. The other lists of this screen allow a choice
        // only.
        vasData->setCellType(kShozoku, -1,
                             CellType::comboEdit(listItems(QStringLiteral("SELECT * FROM 所属 ORDER BY 所属番号"),
                                                           QStringLiteral("所属番号"), QStringLiteral("所属名"))));
        // The caption decides the source: 加盟 takes the items from 加盟団体, and every other caption
        // takes them from 団体.
        const QStringList bodies =
            vasData->text(kBody, 0) == QStringLiteral("加盟")
                ? listItems(QStringLiteral("SELECT 加盟団体番号 As No, 加盟団体名称 As Label FROM 加盟団体 ORDER BY 加盟団体番号"),
                            QStringLiteral("No"), QStringLiteral("Label"))
                : listItems(QStringLiteral("SELECT 団体番号 As No, 団体名 As Label FROM 団体 ORDER BY 団体番号"),
                            QStringLiteral("No"), QStringLiteral("Label"));
        vasData->setCellType(kBody, -1, CellType::comboBox(bodies));
        // Kept in a member besides the cell type, because putRecord searches it for the stored
        // school and rowChanged for the default one.
        m_schools = listItems(QStringLiteral("SELECT sGaku,iSort FROM mt1300 ORDER BY iSort"), QStringLiteral("iSort"),
                              QStringLiteral("sGaku"));
        vasData->setCellType(kSchool, -1, CellType::comboBox(m_schools));
        // Only the entries of table 2 are offered for choice here; the maps filled further down
        // also cover the others.
        vasData->setCellType(kStroke, -1,
                             CellType::comboBox(listItems(
                                 QStringLiteral("SELECT sKind,iSort FROM mt1100 WHERE iTable = 2 ORDER BY iSort"),
                                 QStringLiteral("iSort"), QStringLiteral("sKind"))));
        vasData->setCellType(kDistance, -1,
                             CellType::comboBox(listItems(
                                 QStringLiteral("SELECT sDis,iSort FROM mt1200 WHERE iTable = 2 ORDER BY iSort"),
                                 QStringLiteral("iSort"), QStringLiteral("sDis"))));
        const QStringList classes = listItems(QStringLiteral("SELECT 番号,クラス名称 FROM クラス ORDER BY 番号"),
                                              QStringLiteral("番号"), QStringLiteral("クラス名称"));
        vasData->setCellType(kClass, -1, CellType::comboBox(classes));
        // What a stored value shows as: every stroke and distance, not only the relay ones.
        for (const QString& item : classes) m_classItems.insert(codeOf(item), item);
        // Strokes and distances are keyed by label because the team row stores their text, while
        // classes are keyed by code because it stores クラス番号.
        for (const QString& item : listItems(QStringLiteral("SELECT sKind,iSort FROM mt1100 ORDER BY iSort"),
                                             QStringLiteral("iSort"), QStringLiteral("sKind")))
            m_strokeItems.insert(labelOf(item), item);
        for (const QString& item : listItems(QStringLiteral("SELECT sDis,iSort FROM mt1200 ORDER BY iSort"),
                                             QStringLiteral("iSort"), QStringLiteral("sDis")))
            m_distanceItems.insert(vbRTrim(labelOf(item)), item);
    });
}

// Reads the body kind afresh and rebuilds the map from body number to item, both of which
// putRecord relies on. For kinds other than 1 and 2 the map stays empty. A missing setting or a
// failed query returns false.
bool frmMasTeam::prepareLoad() {
    QVariant bodies;
    if (!funTaikaiGetValue(QStringLiteral("団体名"), bodies)) return false;
    m_bodyKind = qint16(bodies.toInt());
    m_bodyItems.clear();
    return runTrapped(QStringLiteral("GetListUp"), [&] {
        if (m_bodyKind == 1 || m_bodyKind == 2) {
            const QStringList items =
                m_bodyKind == 1 ? listItems(QStringLiteral("SELECT 加盟団体番号 As No, 加盟団体名称 As Label FROM 加盟団体"),
                                            QStringLiteral("No"), QStringLiteral("Label"))
                                : listItems(QStringLiteral("SELECT 団体番号 As No, 団体名 As Label FROM 団体"),
                                            QStringLiteral("No"), QStringLiteral("Label"));
            for (const QString& item : items) m_bodyItems.insert(codeOf(item), item);
        }
    });
}

void frmMasTeam::putRecord(const Recordset& rs, int row) {
    // A null number counts as 0, which the cells below show as empty; codeOf turns an empty cell
    // back into 0 on saving.
    const auto number = [&](const char16_t* field) {
        const QVariant v = rs.value(QString::fromUtf16(field));
        return v.isNull() ? 0 : v.toInt();
    };
    const auto flag = [&](const char16_t* field) {
        return rs.value(QString::fromUtf16(field)).toBool() ? QStringLiteral("1") : QStringLiteral("0");
    };
    vasData->setText(kNo, row, QString::number(number(u"チーム番号")));
    const qint32 shozoku = number(u"所属番号");
    vasData->setText(kShozoku, row, shozoku == 0 ? QString() : QString::number(shozoku));
    vasData->setText(kName, row, rs.value(QStringLiteral("チーム名")).toString());
    vasData->setText(kKana, row, rs.value(QStringLiteral("ヨミガナ")).toString());
    // A body the list does not hold shows as its number and a colon, so that it is
    // kept; while bodies are not used the column is hidden and the number stays stored.
    const qint32 body = number(u"加盟団体番号");
    // Body 7, when not in the list, shows as "7:", and codeOf reads 7 from it again, so saving the
    // row does not lose the number.
    vasData->setText(kBody, row, body == 0 || m_bodyKind == 3 ? QString()
                                                              : m_bodyItems.value(body, QString::number(body) + QLatin1Char(':')));

    const QString school = rtrim(rs.value(QStringLiteral("学校")));
    const auto schoolItem = [&](const QString& label) {
        for (const QString& item : m_schools)
            if (labelOf(item) == label) return item;
        return QString();
    };
    // An empty stored school skips the search and takes the default below, just like a text the
    // list does not hold.
    QString shown = school.isEmpty() ? QString() : schoolItem(school);
    if (shown.isEmpty()) {
        // Stored as 学童, shown as 小学; anything else not a school type shows as 一般 and
        // is stored so with the row.
        shown = schoolItem(school == kElementaryStored ? kElementary : kGeneral);
        // 学童 is not reported as a default, because writeRecord turns 小学 back into 学童 and the
        // stored value does not change. For any other text the displayed 一般 differs from what is
        // stored.
        if (school != kElementaryStored) shownAsDefault(kSchool);
    }
    vasData->setText(kSchool, row, shown);

    const qint32 sex = number(u"性別");
    // Put together as code, colon and label, the form of the column's combo items such as "2:女子".
    vasData->setText(kSex, row, sex == 0 ? QString() : QString::number(sex) + QLatin1Char(':') + funMojiOut(QStringLiteral("性別"), sex));
    // A stroke or distance without an entry in its map shows as an empty cell, whereas an unknown
    // class number falls back to the number and a colon.
    vasData->setText(kStroke, row, m_strokeItems.value(rtrim(rs.value(QStringLiteral("種目")))));
    vasData->setText(kDistance, row, m_distanceItems.value(rtrim(rs.value(QStringLiteral("距離")))));
    const qint32 cls = number(u"クラス番号");
    vasData->setText(kClass, row, cls == 0 ? QString() : m_classItems.value(cls, QString::number(cls) + QLatin1Char(':')));
    // Mode 1 converts the stored time for display; writeRecord uses mode 2 for the way back.
    vasData->setText(kEntryTime, row, funTimeConv(1, rs.value(QStringLiteral("エントリータイム")).toString()));
    const QString reg = rs.value(QStringLiteral("登録団体")).toString();
    bool numeric = false;
    const int regNumber = reg.trimmed().toInt(&numeric);
    // A numeric zero such as "0" or "00" shows as empty. Text that is no number, for example "A1",
    // fails the conversion and is shown as stored.
    vasData->setText(kRegBody, row, numeric && regNumber == 0 ? QString() : reg);
    vasData->setText(kMark, row, QString());
    vasData->setText(kAbsent, row, flag(u"不参加"));
    vasData->setText(kOpen, row, flag(u"オープン"));
    vasData->setText(kNoPoints, row, flag(u"ポイント対象外"));
}

// The counterpart of putRecord: each field set here must undo the display form given there. The
// team number is not set, as it is the key column of the table description. The hidden kMark
// column has no field and is left out too.
void frmMasTeam::writeRecord(Recordset& rs, int row) {
    const auto cell = [&](int col) { return vasData->text(col, row); };
    rs.setValue(QStringLiteral("所属番号"), codeOf(cell(kShozoku)));
    rs.setValue(QStringLiteral("チーム名"), vbRTrim(cell(kName)));
    rs.setValue(QStringLiteral("ヨミガナ"), vbRTrim(cell(kKana)));
    rs.setValue(QStringLiteral("加盟団体番号"), codeOf(cell(kBody)));
    QString school = labelOf(cell(kSchool));
    // Has to mirror putRecord, which shows the stored 学童 as 小学.
    if (school == kElementary) school = kElementaryStored;
    rs.setValue(QStringLiteral("学校"), school);
    // The label, not the code, is converted; when the conversion yields no value, an empty text is
    // stored.
    rs.setValue(QStringLiteral("性別"), funMojiCov(QStringLiteral("性別"), labelOf(cell(kSex))).value_or(QString()));
    rs.setValue(QStringLiteral("種目"), labelOf(cell(kStroke)));
    rs.setValue(QStringLiteral("距離"), labelOf(cell(kDistance)));
    rs.setValue(QStringLiteral("クラス番号"), codeOf(cell(kClass)));
    rs.setValue(QStringLiteral("登録団体"), cell(kRegBody));
    rs.setValue(QStringLiteral("エントリータイム"), funTimeConv(2, cell(kEntryTime)));
    rs.setValue(QStringLiteral("不参加"), cell(kAbsent) == QLatin1String("1"));
    rs.setValue(QStringLiteral("オープン"), cell(kOpen) == QLatin1String("1"));
    rs.setValue(QStringLiteral("ポイント対象外"), cell(kNoPoints) == QLatin1String("1"));
}

// Stops at the first failing check, so the operator gets one message at a time. The comparison
// with the other rows' numbers comes last, when the number cell has already passed its own check.
bool frmMasTeam::funCheck(int row) {
    if (!checkNumberCell(kNo, row) || !checkNumberCell(kShozoku, row) || !checkRequired(kName, row) ||
        !checkRequired(kSchool, row) || !checkRequired(kSex, row))
        return false;
    QString time = vasData->text(kEntryTime, row);
    // Only kTimeInvalid stops the row; any other result passes. The text is put back into the cell
    // afterwards in the form the check left it in.
    if (funTimeCheck(time) == kTimeInvalid) {
        warnCell(vasData->text(kEntryTime, 0) + QStringLiteral("が正しく入力されていません。確認して下さい。"), kEntryTime,
                 row);
        return false;
    }
    vasData->setText(kEntryTime, row, time);
    return checkDuplicateNumber(row);
}

// Completes and checks a row after a cell has changed. Refused rejects the entry; Taken lets it
// stand, possibly rewritten or with other cells filled in.
CellAnswer frmMasTeam::rowChanged(int col, int row) {
    // A negative index means no school item is chosen yet. A change of the school cell itself is
    // left out, so that the default does not override what the operator is doing there.
    if (col != kSchool && vasData->comboIndex(kSchool, row) < 0) {
        // A new row is a general team until a school type is chosen.
        for (const QString& item : m_schools)
            if (item.contains(kGeneral)) vasData->setText(kSchool, row, item);
    }
    if (col == kShozoku) {
        if (isBlank(kShozoku, row)) return CellAnswer::Taken;
        const QString cell = vasData->text(kShozoku, row);
        // A chosen item "12:ABC" and a typed "12" both come down to "12", so the lookup and the
        // cell work with the bare number.
        const QString number = (cell.contains(QLatin1Char(':')) ? cell.left(cell.indexOf(QLatin1Char(':'))) : cell).trimmed();
        bool ok = false;
        const qint32 no = number.toInt(&ok);
        if (!ok) {
            vasData->setText(kShozoku, row, number);
            return CellAnswer::Taken;  // the row check names the cell
        }
        // Set by the query inside the trapped block. It is looked at only after a successful read,
        // so a database failure is refused without claiming that the number is unregistered.
        bool known = true;
        const bool read = runTrapped(QStringLiteral("vasData_Change"), [&] {
            Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM 所属 WHERE 所属番号 = ?"), {no},
                                                 dbOpenSnapshot);
            known = !rs.Eof();
            if (!known) return;
            vasData->setText(kShozoku, row, number);
            // Name and reading are copied only into blank cells: a team name already typed, such
            // as one with an added letter, survives a change of affiliation.
            if (isBlank(kName, row)) vasData->setText(kName, row, rtrim(rs.value(QStringLiteral("所属名"))));
            if (isBlank(kKana, row)) vasData->setText(kKana, row, rtrim(rs.value(QStringLiteral("ヨミガナ"))));
        });
        // A number no affiliation has is refused: the team is never given one that is not there.
        if (!read) return CellAnswer::Refused;
        if (!known) {
            MsgBox(QStringLiteral("入力された所属番号は未登録です。"), vbInformation, windowTitle());
            return CellAnswer::Refused;
        }
    } else if (col == kEntryTime) {
        QString time = vasData->text(kEntryTime, row);
        // Stricter than the row check: nothing but kTimeValid is accepted at this point.
        if (funTimeCheck(time) != kTimeValid) {
            MsgBox(QStringLiteral("入力範囲外です。"), vbInformation, QStringLiteral("タイム入力チェック"));
            return CellAnswer::Refused;
        }
        vasData->setText(kEntryTime, row, time);
    }
    return CellAnswer::Taken;
}

CellAnswer frmMasTeam::editEnded(int col, int row) {
    // The reading is tested when its cell is left, not at each keystroke; the other columns need
    // no check at this moment.
    return col == kKana ? leaveHalfWidthCheck(col, row) : CellAnswer::Taken;
}
