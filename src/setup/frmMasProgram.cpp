/*
 * Shows the meet's programme in a grid, one event to a row, and turns rows into records and back
 * for the master grid screen it is built on. The lists come first: subComboSet fills the combo
 * cells and the maps with which putRecord finds the item for a stored value. prepareCheck then
 * looks at the grid as a whole and keeps the meet period, against which funCheck tests the day of
 * a single row. Writing goes through m_writer, which lives from beginUpdate to endUpdate; keys,
 * deletions and stores need it in between. The bulk date change only edits cells and marks rows,
 * and the print frame hands the screen to the report functions.
 */
#include "shell/ChildWindow.h"
#include "setup/frmMasProgram.h"

#include <QGroupBox>
#include <QInputDialog>
#include <QPushButton>
#include <QRadioButton>

#include "common/VbText.h"
#include "common/CodeTables.h"
#include "common/FieldValue.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/text/NumericText.h"
#include "common/WidestTexts.h"
#include "common/TrappedRun.h"
#include "meet/MeetPeriod.h"
#include "meet/TypedCells.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "report/ReportFrame.h"
#include "setup/FormKeys.h"
#include "setup/ProgrammeRules.h"
#include "shell/AppGlobals.h"
#include "meet/GameSetting.h"
#include "shell/frmMain.h"
#include "meet/WriteMarks.h"

namespace {

const QString kCaption = QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ登録");
// kRequired and kNumeric are joined to the end of a column heading, so they open with the particle
// that follows it: № gives "№は数値を入力してください。".
const QString kRequired = QStringLiteral("が入力されていません。入力してください。");
const QString kNumeric = QStringLiteral("は数値を入力してください。");

MasterGridTable programmeTable() {
    MasterGridTable t;
    // The columns stand in the order of the grid headings set in the constructor. Keep the two
    // lists in step when a column is added or moved.
    t.table = QStringLiteral("プログラム");
    t.keyColumn = QStringLiteral("UID");
    t.columns = {QStringLiteral("競技番号"), QStringLiteral("印刷用番号"), QStringLiteral("性別"),
                 QStringLiteral("種目"),     QStringLiteral("距離"),       QStringLiteral("予決"),
                 QStringLiteral("クラス番号"), QStringLiteral("組"),       QStringLiteral("Point"),
                 QStringLiteral("日付"),     QStringLiteral("時間"),       QStringLiteral("競技面"),
                 QStringLiteral("午前午後")};
    // UID settles ties, so events with the same number come out in a fixed order.
    t.orderBy = QStringLiteral(" ORDER BY 競技番号, UID");
    t.writeMark = 1013;
    t.savedMessage = QStringLiteral("入力内容を保存しました");
    t.ownPrintFrame = true;
    return t;
}

// The part of a combo item after its first colon ("2:  50m" -> "  50m").
QString itemText(const QString& cell) { return comboLabelPart(cell); }
// The code before the first colon; 0 for an empty cell.
qint32 itemCode(const QString& cell) {
    // Zero is also the answer for a cell without a colon and for a code that is not a number, so a
    // caller cannot tell these from a real code 0 such as "0:  ".
    const int colon = cell.indexOf(QLatin1Char(':'));
    return colon < 0 ? 0 : cell.left(colon).trimmed().toInt();
}
// The one reading of the whole-number cells (№, 印刷№, 組): a whole number from 0
// to the column's largest; nothing for any other text, a blank cell included.
int largestOf(int col) { return col == frmMasProgram::kHeats ? 99 : 999; }
// In the № column 999 is taken and 1000 gives nothing; in the 組 column the limit is 99. Both
// limits fit a qint16, so the cast in numberOf loses nothing.
std::optional<qint32> wholeNumberCell(const QString& text, int col) {
    const auto v = wholeNumberValue(text);
    if (!v || *v < 0 || *v > largestOf(col)) return std::nullopt;
    return qint32(*v);
}
// A blank or unreadable cell becomes 0 here. Code that must tell a blank from a typed 0 has to ask
// wholeNumberCell or isBlank instead.
qint16 numberOf(const QString& text, int col) { return qint16(wholeNumberCell(text, col).value_or(0)); }

}  // namespace

frmMasProgram::frmMasProgram(QWidget* parent) : MasterGridScreen(programmeTable(), parent) {
    setObjectName(QStringLiteral("frmMasProgram"));
    setWindowTitle(kCaption);
    const QStringList headers{QStringLiteral("№"),        QStringLiteral("印刷№"),   QStringLiteral("性別"),
                              QStringLiteral("種目"),     QStringLiteral("距離"),    QStringLiteral("予決"),
                              QStringLiteral("ｸﾗｽ"),      QStringLiteral("組"),      QStringLiteral("使用ﾎﾟｲﾝﾄ"),
                              QStringLiteral("開催年月日"), QStringLiteral("開始時刻"), QStringLiteral("競技面"),
                              QStringLiteral("午前午後")};
    // Row 0 holds the headings, and the checks read them back from there to name the column in
    // their messages.
    for (int c = 1; c <= headers.size(); ++c) vasData->setText(c, 0, headers[c - 1]);
    // One width for each column from kNo to kStart, found at c - 1. A column added in that range
    // needs its width here too, or the loop below reads past the end of the array.
    const double widths[] = {5, 5, 7.25, 14.87, 8, 10, 13.25, 4, 9, 10, 8};
    for (int c = kNo; c <= kStart; ++c) vasData->setColWidth(c, widths[c - 1]);
    // Wide enough for the longest stroke, distance, round and point table, and a date.
    vasData->fitColWidth(kStroke, widest::coded(7));
    vasData->fitColWidth(kDistance, QStringLiteral("00:1500m"));
    vasData->fitColWidth(kRound, widest::coded(5));
    vasData->fitColWidth(kPoint, widest::coded(widest::kName));
    vasData->fitColWidth(kDay, widest::date());
    for (int c : {kNo, kPrintNo, kHeats}) vasData->setCellType(c, -1, CellType::edit(5));
    // On saving, the sex code is looked up from the label after the colon, not taken from the
    // digit, so these labels must be ones that funMojiCov knows under 性別.
    vasData->setCellType(kSex, -1, CellType::comboBox({"1:男子", "2:女子", "3:混合"}));
    // This range only bounds what can be typed; whether the day falls within the meet is decided
    // in funCheck.
    vasData->setCellType(kDay, -1, typedDateCell(QDate(1990, 1, 1), QDate(2100, 12, 31)));
    vasData->setCellType(kStart, -1, typedTimeOfDayCell());
    vasData->setCellType(kSide, -1, CellType::comboBox({"0:  ", "1:A面", "2:B面"}));
    vasData->setCellType(kHalf, -1, CellType::comboBox({"0:  ", "1:午前", "2:午後"}));

    cmdYMD = new QPushButton(QStringLiteral("日付変更(F3)"), this);
    cmdYMD->setObjectName(QStringLiteral("cmdYMD"));
    connect(cmdYMD, &QPushButton::clicked, this, &frmMasProgram::cmdYMD_Click);
    Frame1 = new QGroupBox(QStringLiteral("印刷設定"), this);
    Option1 = new QRadioButton(QStringLiteral("印刷"), Frame1);
    Option1->setGeometry(twRect(120, 330, 860, 300));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("プレビュー"), Frame1);
    Option2->setGeometry(twRect(1000, 330, 1400, 300));
    CmdExit = new QPushButton(QStringLiteral("実行 (F4)"), Frame1);
    CmdExit->setGeometry(twRect(2460, 240, 1260, 420));
    connect(CmdExit, &QPushButton::clicked, this, &frmMasProgram::CmdExit_Click);

    // Cancelling the dialog gives an empty string, which cmdYMD_Click takes as a wish to change
    // nothing.
    askMeetDay = [this] { return QInputDialog::getText(this, kCaption, QStringLiteral("大会何日目を入力します。")); };

    resize(800, 500);
    // The lists must be filled before a record is put into the grid: with empty maps putRecord
    // would leave stroke, distance and round blank.
    subComboSet();
    showClassColumn();
    Form_Load();
}

// Defined here, where ProgrammeWriter is a complete type, as destroying the unique_ptr m_writer
// requires.
frmMasProgram::~frmMasProgram() = default;

// ---- Lists and loading ----

void frmMasProgram::subComboSet() {
    // One query serves two ends in each fill: the items the operator can choose from, and the map
    // that leads from a stored value to its item. Columns of the programme that store text are
    // keyed by text, those that store a number by code.
    runTrapped(QStringLiteral("subComboSet"), [&] {
        auto fill = [this](int col, const QString& sql, const QString& textCol, const QString& codeCol,
                           std::map<QString, QString>& items, QStringList first = {}, bool byCode = false) {
            // Classes and point tables are found by their number, the code tables by their text.
            Recordset rs = gdbMain.OpenRecordset(sql, dbOpenForwardOnly);
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString code = rs.value(codeCol).toString();
                const QString text = rs.value(textCol).toString();
                // Only trailing blanks are cut. Code 2 with the text "  50m " becomes the item "2:
                // 50m" under the key "  50m"; putRecord trims its key in the same way, so the
                // leading blanks must stay on both sides.
                const QString item = code + QLatin1Char(':') + vbRTrim(text);
                first << (col == kPoint ? code + QLatin1Char(':') + text : item);
                // If two entries share a key, the later one in the query's order replaces the
                // earlier in the map, while the combo list keeps both.
                items[byCode ? code : vbRTrim(text)] = item;
            }
            vasData->setCellType(col, -1, CellType::comboBox(first));
        };
        fill(kStroke, QStringLiteral("SELECT sKind,iSort FROM mt1100 ORDER BY iSort"), QStringLiteral("sKind"),
             QStringLiteral("iSort"), m_strokeItems);
        fill(kDistance, QStringLiteral("SELECT sDis,iSort FROM mt1200 ORDER BY iSort"), QStringLiteral("sDis"),
             QStringLiteral("iSort"), m_distanceItems);
        fill(kRound, QStringLiteral("SELECT * FROM mt1400 ORDER BY iSort"), QStringLiteral("sYoketu"),
             QStringLiteral("iSort"), m_roundItems);
        fill(kClass, QStringLiteral("SELECT 番号,クラス名称 FROM クラス ORDER BY 番号"), QStringLiteral("クラス名称"),
             QStringLiteral("番号"), m_classItems, {}, true);
        // The leading "0: " lets the operator choose no point table; itemCode reads it as 0, and
        // putRecord shows a stored 0 as a blank cell.
        fill(kPoint, QStringLiteral("SELECT FLDA,FLDV FROM SWPNT ORDER BY FLDA"), QStringLiteral("FLDV"),
             QStringLiteral("FLDA"), m_pointItems, {QStringLiteral("0: ")}, true);
    });
}

void frmMasProgram::showClassColumn() {
    QVariant classes;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), classes)) {
        MsgBox(QStringLiteral("[Form_Activate:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbCritical);
        return;
    }
    // The class column is hidden rather than removed, so the column numbers stay valid. funCheck
    // passes over hidden columns, which is what frees a meet without classes from the rule that a
    // class is required.
    const bool shown = classes.toBool();
    vasData->setColHidden(kClass, !shown);
    vasData->setColWidth(kClass, shown ? 13.25 : 0);
    if (shown) vasData->fitColWidth(kClass, widest::coded(widest::kClass));
}

// The window is placed on its first showing only, so a size the operator gives it later is kept.
// The class setting is read again at each showing because it may have changed in the meantime.
void frmMasProgram::showEvent(QShowEvent* event) {
    MasterGridScreen::showEvent(event);
    // The programme is wide: the window fills the main window's client area.
    if (!m_sized) placeChildWindow(this, QPoint(0, 0), QSize(0, 0));
    m_sized = true;
    showClassColumn();
}

void frmMasProgram::putRecord(const Recordset& rs, int row) {
    auto item = [](const std::map<QString, QString>& items, const QString& key) {
        // A value that is not in the list gives an empty cell instead of an error.
        const auto it = items.find(key);
        return it == items.end() ? QString() : it->second;
    };
    auto number = [&rs](const char16_t* col) { return rs.value(QString::fromUtf16(col)).toInt(); };
    vasData->setText(kNo, row, QString::number(number(u"競技番号")));
    // Print number 0 stands for none and is shown blank. The way back agrees: funCheck blanks a
    // typed 0, and numberOf reads the blank as 0.
    const int printNo = number(u"印刷用番号");
    vasData->setText(kPrintNo, row, printNo == 0 ? QString() : QString::number(printNo));
    const int sex = number(u"性別");
    const QString sexLabel = funMojiOut(QStringLiteral("性別"), sex);
    vasData->setText(kSex, row, sexLabel.isEmpty() ? QString() : QString::number(sex) + QLatin1Char(':') + sexLabel);
    vasData->setText(kStroke, row, item(m_strokeItems, vbRTrim(rs.value(QStringLiteral("種目")).toString())));
    vasData->setText(kDistance, row, item(m_distanceItems, vbRTrim(rs.value(QStringLiteral("距離")).toString())));
    vasData->setText(kRound, row, item(m_roundItems, vbRTrim(rs.value(QStringLiteral("予決")).toString())));
    const int cls = number(u"クラス番号");
    QString classItem = item(m_classItems, QString::number(cls));
    // A class number missing from the list is still shown, as "7:" for 7, so that the operator can
    // see that the event refers to a class.
    if (cls != 0 && classItem.isEmpty()) classItem = QString::number(cls) + QLatin1Char(':');
    vasData->setText(kClass, row, cls == 0 ? QString() : classItem);
    // The number helper turns NULL into 0, so NULL is tested first: a heat count never set is
    // shown blank, a stored 0 as "0".
    vasData->setText(kHeats, row, rs.value(QStringLiteral("組")).isNull() ? QString()
                                                                          : QString::number(number(u"組")));
    const int point = number(u"Point");
    QString pointItem = item(m_pointItems, QString::number(point));
    // A point table missing from the list keeps its number in the cell: 7 is shown as "7:", and
    // itemCode reads 7 back from that when the row is stored.
    if (point != 0 && pointItem.isEmpty()) pointItem = QString::number(point) + QLatin1Char(':');
    vasData->setText(kPoint, row, point == 0 ? QString() : pointItem);
    vasData->setText(kDay, row, rs.value(QStringLiteral("日付")).toString());
    vasData->setText(kStart, row, rs.value(QStringLiteral("時間")).toString());
    const int side = number(u"競技面");
    vasData->setText(kSide, row, QString::number(side) + QLatin1Char(':') + funMojiOut(QStringLiteral("競技面"), side));
    const int half = number(u"午前午後");
    vasData->setText(kHalf, row, QString::number(half) + QLatin1Char(':') + funMojiOut(QStringLiteral("午前午後"), half));
    vasData->setText(dataCols() + 1, row, QString());
}

// ---- Editing ----

CellAnswer frmMasProgram::editEnded(int col, int row) {
    // Only the whole-number columns are tested on leaving a cell. A true result from
    // funSuuchiCheck means the text was refused; the limit comes from largestOf, the same one the
    // check before saving uses.
    if (col != kNo && col != kPrintNo && col != kHeats) return CellAnswer::Taken;
    QString text = vasData->text(col, row);
    if (funSuuchiCheck(text, float(largestOf(col)), true)) return CellAnswer::Refused;
    vasData->setText(col, row, text);
    return CellAnswer::Taken;
}

CellAnswer frmMasProgram::rowChanged(int col, int row) {
    // The warnings only inform. The change is taken whatever they say, so an unusual distance can
    // still be entered.
    if (col == kStroke || col == kDistance) distanceWarnings(row);
    return CellAnswer::Taken;
}

void frmMasProgram::distanceWarnings(int row) {
    // Stroke and distance are judged as a pair, so nothing is said until both cells hold an item
    // of their lists.
    if (vasData->comboIndex(kStroke, row) < 0 || vasData->comboIndex(kDistance, row) < 0) return;
    const QString stroke = vbRTrim(itemText(vasData->text(kStroke, row)));
    const QString distance = itemText(vasData->text(kDistance, row));
    // The unit at the end is cut off before the number is read: "2:  50m" gives "  50m", then "
    // 50", then 50.
    const int metres = distance.left(distance.size() - 1).trimmed().toInt();
    runTrapped(QStringLiteral("vasData_Change"), [&] {
        QVariant touchPad;
        if (!funTaikaiGetValue(QStringLiteral("タッチ板"), touchPad)) return;
        Recordset kind = gdbMain.OpenRecordset(QStringLiteral("SELECT iTable FROM mt1100 WHERE RTrim(sKind) = ?"),
                                               {stroke}, dbOpenForwardOnly);
        // An iTable of 2 marks a relay in both code tables. A stroke not found counts as no relay.
        const bool relayStroke = !kind.Eof() && kind.value(QStringLiteral("iTable")).toInt() == 2;
        Recordset dis = gdbMain.OpenRecordset(QStringLiteral("SELECT iTable FROM mt1200 WHERE RTrim(sDis) = ?"),
                                              {vbRTrim(distance)}, dbOpenForwardOnly);
        // Stays empty when the distance is not in the table, so that distanceWarning can tell an
        // unknown distance from one that is not a relay distance.
        std::optional<bool> relayDistance;
        if (!dis.Eof()) relayDistance = dis.value(QStringLiteral("iTable")).toInt() == 2;
        const QString warning = distanceWarning(touchPad.toInt(), metres, relayStroke, relayDistance);
        if (warning.isEmpty()) return;
        MsgBox(warning, vbOKOnly, QStringLiteral("[Warning]"));
        vasData->setFocus();
    });
}

// ---- Checking ----

bool frmMasProgram::prepareCheck() {
    // Must run before funCheck, which compares each day with the period kept here. If either end
    // of the period cannot be read, the check fails at once.
    QVariant first;
    QVariant last;
    if (!funTaikaiGetValue(QStringLiteral("始期間"), first)) return false;
    if (!funTaikaiGetValue(QStringLiteral("終期間"), last)) return false;
    m_firstDay = first.toString();
    m_lastDay = last.toString();
    // Every event number is read one way: a number that is no whole number from 0
    // to 999 is refused before the numbers are compared.
    for (int r = 1; r <= vasData->dataRowCount(); ++r) {
        // A blank number is let through at this point; funCheck refuses it later with the message
        // for a missing entry.
        if (vasData->rowHidden(r) || isBlank(kNo, r) || wholeNumberCell(vasData->text(kNo, r), kNo)) continue;
        warnCell(vasData->text(kNo, 0) + kNumeric, kNo, r);
        return false;
    }
    std::vector<int> numbers;
    std::vector<bool> skip;
    for (int r = 1; r <= vasData->dataRowCount(); ++r) {
        // Hidden rows are added as well and only flagged in skip. Leaving them out would shift the
        // positions, and the duplicate found would point at the wrong grid row.
        numbers.push_back(numberOf(vasData->text(kNo, r), kNo));
        skip.push_back(vasData->rowHidden(r));
    }
    if (const auto dup = findDuplicateNumber(numbers, skip)) {
        MsgBox(duplicateNumberText(dup->number), vbExclamation, kCaption);
        vasData->setActiveCell(kNo, dup->row);
        vasData->showCell(kNo, dup->row);
        return false;
    }
    return true;
}

bool frmMasProgram::funCheck(int row) {
    // Goes through the columns from left to right and stops at the first fault, with the warning
    // on that cell. It also corrects the row as it goes, so a row that passes may hold other text
    // than was typed.
    for (int c = kNo; c <= kHalf; ++c) {
        if (vasData->colHidden(c)) continue;
        const QString caption = vasData->text(c, 0);
        if ((c == kNo || c == kPrintNo || c == kHeats) && !isBlank(c, row)) {
            const auto value = wholeNumberCell(vasData->text(c, row), c);
            if (!value) {
                warnCell(caption + kNumeric, c, row);
                return false;
            }
            // A typed 0 counts as not entered. For the print number that is allowed; for the heats
            // the blank is then refused below, unless the round supplies a count. Event number 0
            // is left as it is.
            if (c != kNo && *value == 0) vasData->setText(c, row, QString());
        }
        // A round with a fixed number of heats overwrites whatever was typed. This has to come
        // before the test for blanks, so that the operator need not fill in the cell for such a
        // round.
        if (c == kHeats)
            if (const auto heats = heatsOfRound(vbRTrim(itemText(vasData->text(kRound, row)))))
                vasData->setText(kHeats, row, QString::number(*heats));
        // Print number, point table, start time, side and half of the day may stay blank.
        const bool required = c == kNo || (c >= kSex && c <= kHeats) || c == kDay;
        if (required && isBlank(c, row)) {
            // A class left out is named with its row: the class column is the one a row
            // typed before the meet had classes lacks.
            warnCell((c == kClass ? QString::number(row) + QStringLiteral("行目の") : QString()) + caption + kRequired, c,
                     row);
            return false;
        }
        if (c == kDay) {
            // The day is known to be filled in by now, since a blank one has been refused above.
            // An empty answer means that it lies within the meet period.
            const QString outside = dayOutsideMeetPeriod(caption, vasData->text(kDay, row), m_firstDay, m_lastDay);
            if (!outside.isEmpty()) {
                warnCell(outside, c, row);
                return false;
            }
        }
    }
    return true;
}

// ---- Writing ----

QString frmMasProgram::writeMarkRefusal(qint16 id) const {
    return QStringLiteral("他の処理で") + funWriteMarkWord(id) +
           QStringLiteral("の登録中です。\r\nこの登録処理は行えません。ご確認ください。");
}

// keyForNewRow, deleteRecord and storeRecord use the writer without testing it, so they may be
// called only between this and endUpdate.
void frmMasProgram::beginUpdate() { m_writer = std::make_unique<ProgrammeWriter>(gdbMain); }

bool frmMasProgram::endUpdate() {
    // The writer has to finish before it is asked for a shared number, and the answer is copied
    // out before the writer is released, which happens on success and on refusal alike.
    m_writer->finish();
    // An event number stored meanwhile by another writer (a swim-off, another
    // terminal) is not taken a second time.
    const auto shared = m_writer->sharedEventNumber();
    m_writer.reset();
    if (!shared) return true;
    // Finds the row to point the operator to. A marked row ends the search at once; without one
    // the last visible row with the number is used, and row 1 if no row has it.
    int row = 1;
    for (int r = 1; r <= vasData->dataRowCount(); ++r) {
        if (vasData->rowHidden(r) || numberOf(vasData->text(kNo, r), kNo) != *shared) continue;
        row = r;
        if (vasData->text(0, r) == QStringLiteral("*")) break;  // the row this save wrote
    }
    refuseStoredNumber(kNo, row, *shared);
    return false;
}

qint32 frmMasProgram::keyForNewRow(int) { return m_writer->newUid(); }

bool frmMasProgram::deleteRecord(qint32 key) {
    // An empty text means that the event was deleted; any other is the reason shown to the
    // operator, and the deletion counts as failed.
    const QString refusal = m_writer->deleteEvent(key);
    if (refusal.isEmpty()) return true;
    refuseSave(refusal);
    return false;
}

// The reverse of putRecord: list cells lose their code or their label, whichever the table does
// not store, and blank numbers become 0. Thus "2:  50m" is stored as "  50m", with its leading
// blanks, which is the key putRecord will look for.
ProgrammeEvent frmMasProgram::eventOfRow(int row, qint32 uid) const {
    ProgrammeEvent e;
    e.UID = uid;
    e.競技番号 = numberOf(vasData->text(kNo, row), kNo);
    e.印刷用番号 = numberOf(vasData->text(kPrintNo, row), kPrintNo);
    e.性別 = qint16(funMojiCov(QStringLiteral("性別"), itemText(vasData->text(kSex, row))).value_or(0).toInt());
    e.種目 = itemText(vasData->text(kStroke, row));
    e.距離 = vbRTrim(itemText(vasData->text(kDistance, row)));
    e.予決 = itemText(vasData->text(kRound, row));
    // A cell that matches no item of the class list, such as a blank one, is stored as class 0.
    e.クラス番号 = vasData->comboIndex(kClass, row) < 0 ? 0 : qint16(itemCode(vasData->text(kClass, row)));
    e.組 = numberOf(vasData->text(kHeats, row), kHeats);
    e.Point = qint16(itemCode(vasData->text(kPoint, row)));
    e.日付 = vasData->text(kDay, row);
    e.時間 = vasData->text(kStart, row);
    e.競技面 = qint16(itemCode(vasData->text(kSide, row)));
    e.午前午後 = qint16(itemCode(vasData->text(kHalf, row)));
    return e;
}

bool frmMasProgram::storeRecord(int row, qint32 key, bool isNew) {
    const ProgrammeEvent e = eventOfRow(row, key);
    // A new event is written from the whole row. For an existing one the writer also gets the
    // changed fields, so it can tell them from the rest of the row.
    if (isNew) m_writer->addEvent(e);
    else m_writer->changeEvent(e, changedFields(row));
    return true;
}

// ---- Bulk date change ----

void frmMasProgram::cmdYMD_Click() {
    if (MsgBox(QStringLiteral("選択されたプログラムの日付を大会日付に変更します。\r\nよろしいですか？"),
               vbYesNo + vbInformation, kCaption) != vbYes)
        return;
    const QString answer = askMeetDay ? askMeetDay() : QString();
    if (answer.isEmpty()) return;
    // An answer that comes out as 0 ends the command without a message, before the meet settings
    // are read.
    const int n = funFieldValue(answer, 1, 0).toInt();
    if (n == 0) return;
    GameSetting gs;
    if (!funGetGameSetting(gs)) {
        MsgBox(QStringLiteral("大会設定を行ってください。"), vbExclamation);
        return;
    }
    QString refusal;
    // An empty date means that the meet has no such day, and refusal then holds the text to show.
    const QString day = meetDayDate(gs.始期間, gs.終期間, n, &refusal);
    if (day.isEmpty()) {
        MsgBox(refusal, vbInformation);
        return;
    }
    const GridBlock block = vasData->selBlock();
    const bool blockSelected = vasData->isBlockSelected();
    // Without a block the range is 1 to 0, which contains no row, so that only rows selected
    // singly are changed.
    const auto [first, last] = blockSelected ? vasData->blockRows(block) : std::pair{1, 0};
    for (int r = 1; r <= vasData->maxRows(); ++r) {
        if (!(blockSelected && r >= first && r <= last) && !vasData->isRowSelected(r)) continue;
        // Nothing is stored here. The update flag and the "*" in the row heading mark the change
        // as unsaved, and endUpdate also looks for that "*" when it has to find a row of this
        // save.
        LetUPD(true);
        vasData->setText(kDay, r, day);
        vasData->setText(0, r, QStringLiteral("*"));
    }
}

// ---- Print frame, keys, layout ----

void frmMasProgram::CmdExit_Click() {
    if (Option1->isChecked()) funPrint(this);
    else funPreview(this);
}

// Gives the cell texts from top to bottom, so the caller sees numbers as they stand on the screen,
// unsaved edits included. A hidden row is left out even if it is selected.
std::vector<ProgrammeGridSource::Row> frmMasProgram::selectedProgrammeRows() const {
    std::vector<Row> rows;
    for (int r = 1; r <= vasData->maxRows(); ++r)
        if (!vasData->rowHidden(r) && vasData->isRowSelected(r))
            rows.push_back({vasData->text(kNo, r), vasData->text(kPrintNo, r)});
    return rows;
}

void frmMasProgram::closeEvent(QCloseEvent* event) {
    MasterGridScreen::closeEvent(event);
    // The programme's print form is closed along with this screen. The main window may be absent,
    // hence the test.
    if (glMainForm) unloadForm(glMainForm->findForm(QStringLiteral("frmPrintTaikaiProgram")));
}

bool frmMasProgram::functionKey(int key) {
    // The keys are those named on the buttons, F3 for the date change and F4 for printing; other
    // keys are left to the base screen.
    if (key == Qt::Key_F3) {
        cmdYMD_Click();
        return true;
    }
    if (key == Qt::Key_F4) {
        CmdExit_Click();
        return true;
    }
    return MasterGridScreen::functionKey(key);
}

void frmMasProgram::resizeEvent(QResizeEvent* event) {
    MasterGridScreen::resizeEvent(event);
    // The bottom 900 twips are kept for the buttons and the print frame. In a lower window the
    // grid would get no height or a negative one, so the layout is left as it was.
    if (height() <= tw(900)) return;
    vasData->setGeometry(0, 0, width(), height() - tw(900));
    const int top = height() - tw(600);
    // Positions are measured from the right edge, so the strip moves with it. The save button
    // starts 5085 twips from the edge and is 1365 wide, so it ends at 3720, 635 short of the end
    // button at 3085; the date button keeps the same gap to the save button.
    CmdEnd->setGeometry(width() - tw(3085), top, tw(1365), tw(510));
    CmdSave->setGeometry(width() - tw(5085), top, tw(1365), tw(510));
    cmdYMD->setGeometry(width() - tw(7085), top, tw(1365), tw(510));
    Frame1->setGeometry(width() - tw(11865), height() - tw(800), tw(3810), tw(765));
}
