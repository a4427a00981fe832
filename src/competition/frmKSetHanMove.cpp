/*
 * Fills a window with two grids, the lanes of a typed event on the left and the lanes of a chosen
 * final on the right, and copies entrants from the first to the second. Enter in the event box
 * loads m_heat and the left grid, then offers the finals that match it; choosing one loads m_final
 * and the right grid. The move reads the left grid back, plans the lanes, checks for a refusal,
 * writes, and redraws the final from the plan. The event has to be listed first, because m_heat
 * selects the finals.
 */
#include "competition/frmKSetHanMove.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "common/BodyNames.h"
#include "common/FieldValue.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "platform/text/TypedNumber.h"
#include "competition/EventHeading.h"
#include "competition/FinalsSeeding.h"
#include "competition/LaneOrder.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/FormKeys.h"

namespace {

// Column numbers of the heat grid, in the order of heatCaptions. From kNumber on they also match
// the order of the final grid's six columns, so a column inserted here shifts both.
enum HeatColumn { kHeat = 1, kLane, kAbsent, kNumber, kName, kAffiliation, kEntryTime, kClass, kLegs };
// Turns a final column into its heat column by addition: 4 - 1 = 3, so final column 1 takes the
// caption of heat column 4, 番号.
constexpr int kFinalOffset = kNumber - 1;  // the final grid starts at the number column

// Both joins use the same 選手番号, which can be a swimmer's or a team's number; the reader picks 氏名
// or チーム名 by the event's iTable. LEFT JOIN keeps a lane row that matches neither table, with null
// names.
const QString kLaneQuery = QStringLiteral(
    "SELECT 記録マスター.*, 選手マスター.氏名, 選手マスター.主所属, 選手マスター.所属名称１, 選手マスター.所属名称２,"
    " 選手マスター.所属名称３, チームマスター.チーム名 FROM (記録マスター LEFT JOIN 選手マスター"
    " ON 記録マスター.選手番号 = 選手マスター.選手番号) LEFT JOIN チームマスター"
    " ON 記録マスター.選手番号 = チームマスター.チーム番号");

void info(const QString& text, int buttons = vbOKOnly) { MsgBox(text, buttons + vbInformation); }

}  // namespace

frmKSetHanMove::frmKSetHanMove(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetHanMove"));
    setWindowTitle(QStringLiteral("班組ﾃﾞｰﾀ移動"));
    buildControls();
    setFixedSize(tw(12420), tw(8895));
    new FormKeys(this, [this](int) { return closeScreen(this), true; }, {Qt::Key_F10});
    Form_Load();
}

void frmKSetHanMove::buildControls() {
    const EventNumberBox box = addEventNumberBox(this);
    txtNo = box.txtNo;
    lblShumokName = box.lblShumokName;
    connect(txtNo, &QLineEdit::returnPressed, this, [this] { txtNo_Enter(); });

    SS_Heat = new SpreadGrid(this);
    SS_Heat->setGeometry(twRect(210, 1140, 6075, 7005));
    SS_Heat->setMaxCols(9);
    const char16_t* heatCaptions[] = {u"組", u"ｺｰｽ", u"欠場", u"番号", u"氏名", u"所属", u"ｴﾝﾄﾘｰﾀｲﾑ", u"ｸﾗｽ", u"ﾘﾚｰ泳者"};
    for (int c = 1; c <= 9; ++c) SS_Heat->setText(c, 0, QString::fromUtf16(heatCaptions[c - 1]));
    SS_Heat->setMaxRows(0);

    // The move button shows a right arrow, drawn by the style (no symbol font needed).
    cmdMove = new QPushButton(this);
    cmdMove->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdMove->setIconSize(QSize(tw(300), tw(300)));
    cmdMove->setGeometry(twRect(6450, 2250, 555, 510));
    cmdMove->setEnabled(false);
    connect(cmdMove, &QPushButton::clicked, this, [this] { cmdMove_Click(); });
    twLabel(this, QStringLiteral("決勝番号選択："), 7260, 420);
    cboFinal = new QComboBox(this);
    cboFinal->setGeometry(twRect(7200, 720, 4905, 300));
    // activated comes from a choice by the user, not from setCurrentIndex or clear, so refilling
    // the list does not load a final. The item's data is the final's UID.
    connect(cboFinal, &QComboBox::activated, this, [this] {
        if (cboFinal->currentIndex() >= 0) subFinalListUp(cboFinal->currentData().toInt());
    });

    SS_Final = new SpreadGrid(this);
    SS_Final->setGeometry(twRect(7200, 1140, 4815, 2505));
    SS_Final->setMaxCols(6);
    for (int c = 1; c <= 6; ++c) SS_Final->setText(c, 0, QString::fromUtf16(heatCaptions[c + kFinalOffset - 1]));
    auto* label1 = new QLabel(QStringLiteral("組み合わせはエントリータイム＋選手番号の若い順になります"), this);
    // Wide and high enough for its text, ending where the final's grid ends.
    label1->setGeometry(twRect(12015 - 5100, 3750, 5100, 240));
    label1->setAlignment(Qt::AlignCenter);
    cmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    cmdEnd->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    cmdEnd->setGeometry(twRect(10530, 7620, 1455, 510));
    connect(cmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmKSetHanMove::Form_Load() {
    if (!funGetGameSetting(m_gs)) {
        MsgBox(QStringLiteral("大会設定取得失敗"), vbInformation + vbCritical);
        return;
    }
    SS_Final->setMaxRows(finalLanes());
    SS_Final->setLock(-1, -1, true);
}

int frmKSetHanMove::finalLanes() const { return roundLaneCount(m_gs, QStringLiteral("決勝")); }

// ---------------------------------------------------------------- loading

void frmKSetHanMove::txtNo_Enter() {
    // A result of 0 leaves both grids and the list of finals as they were. Otherwise the heats
    // come first, because subFinalComboSet searches with the stroke, distance, sex and class that
    // subHeatListUp puts into m_heat; the right grid is emptied last, as no final is chosen yet.
    const qint32 n = typedWholeNumber(txtNo->text());
    if (n == 0) return;
    subHeatListUp(n);
    subFinalComboSet();
    SS_Final->clearRange(1, 1, -1, -1);
}

void frmKSetHanMove::subHeatListUp(qint32 eventNumber) {
    SS_Heat->setMaxRows(0);
    // Forgets the previous event before the look-up. If the number is not in the programme,
    // eventNumber stays 0 and cmdMove_Click turns the move down.
    m_heat = Event{};
    Recordset prog = gdbMain.OpenRecordset(programmeHeadingQuery() + QStringLiteral(" WHERE プログラム.競技番号 = ?"),
                                           {eventNumber}, dbOpenSnapshot);
    if (!prog.Eof()) {
        m_heat.uid = prog.value(QStringLiteral("UID")).toInt();
        m_heat.eventNumber = eventNumber;
        m_heat.sex = QString::number(prog.value(QStringLiteral("性別")).toInt());
        m_heat.distance = prog.value(QStringLiteral("距離")).toString();
        m_heat.stroke = prog.value(QStringLiteral("種目")).toString();
        m_heat.classNo = qint16(prog.value(QStringLiteral("クラス番号")).toInt());
        m_heat.table = qint16(prog.value(QStringLiteral("iTable")).toInt());
        const QString round = prog.value(QStringLiteral("予決")).toString().trimmed();
        m_heat.lanes = eventLaneCount(m_gs, m_heat.uid, round);
        m_heat.description = eventHeadingText(prog);
    }
    Recordset rs = gdbMain.OpenRecordset(kLaneQuery + QStringLiteral(" WHERE 記録マスター.競技番号 = ? AND 記録マスター.水路 <= ?"
                                                                     " ORDER BY 記録マスター.組, 記録マスター.水路"),
                                         {eventNumber, m_heat.lanes}, dbOpenSnapshot);
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        SS_Heat->setMaxRows(++row);
        SS_Heat->setText(kHeat, row, rs.value(QStringLiteral("組")).toString());
        SS_Heat->setText(kLane, row, rs.value(QStringLiteral("水路")).toString());
        // The tick lives in the grid alone; heatRows reads it back as the text 1.
        SS_Heat->setCellType(kAbsent, row, CellType::checkBox());
        SS_Heat->setText(kNumber, row, QString::number(rs.value(QStringLiteral("選手番号")).toInt()));
        SS_Heat->setText(kName, row, rs.value(m_heat.table == 1 ? QStringLiteral("氏名") : QStringLiteral("チーム名"))
                                         .toString());
        // Slot 0 means no affiliation to show. Otherwise the slot picks the column by its
        // full-width digit: slot 2 gives 所属名称２.
        const int slot = funMainShozokuSlot(rs.value(QStringLiteral("主所属")), m_gs.選手使用所属);
        SS_Heat->setText(kAffiliation, row,
                         slot == 0 ? QString()
                                   : funFieldValue(rs.value(QStringLiteral("所属名称%1").arg(QChar(u'０' + slot))), 2, 14)
                                         .toString()
                                         .trimmed());
        SS_Heat->setText(kEntryTime, row, rs.value(QStringLiteral("エントリータイム")).toString().trimmed().rightJustified(8, u' '));
        SS_Heat->setText(kClass, row, QString::number(rs.value(QStringLiteral("クラス番号")).toInt()));
        QStringList legs;
        for (const char16_t* leg : {u"第１泳者", u"第２泳者", u"第３泳者", u"第４泳者"}) {
            const QVariant v = rs.value(QString::fromUtf16(leg));
            // A null leg becomes an empty item, not 0, and keeps its place: legs 12, null, 15, 16
            // give "12,,15,16".
            legs << (v.isNull() ? QString() : QString::number(v.toInt()));
        }
        SS_Heat->setText(kLegs, row, legs.join(u','));
        // The absent tick is the operator's one input here; the other columns are locked, as the
        // move takes its data from these cells.
        for (int c = 1; c <= 9; ++c) SS_Heat->setLock(c, row, c != kAbsent);
    }
    lblShumokName->setText(m_heat.description);
}

void frmKSetHanMove::subFinalComboSet() {
    cboFinal->clear();
    Recordset rs = gdbMain.OpenRecordset(
        programmeHeadingQuery() + QStringLiteral(" WHERE プログラム.種目 = ? AND プログラム.距離 = ? AND プログラム.性別 = ?"
                                         " AND プログラム.クラス番号 = ? AND プログラム.予決 IN ('決勝','Ａ決勝')"),
        {m_heat.stroke, m_heat.distance, m_heat.sex.toInt(), m_heat.classNo}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        cboFinal->addItem(QString::number(rs.value(QStringLiteral("競技番号")).toInt()).rightJustified(5, u' ') + u' ' +
                              eventHeadingText(rs),
                          rs.value(QStringLiteral("UID")).toInt());
    // Qt selects the first item added to an empty box. Taking the selection away makes the
    // operator choose, and cmdMove_Click tests for -1.
    cboFinal->setCurrentIndex(-1);
    if (cboFinal->count() == 0) {
        info(QStringLiteral("決勝ﾃﾞｰﾀが存在しません"));
        cmdMove->setEnabled(false);
    } else {
        cmdMove->setEnabled(true);
    }
}

// Reads the meet settings again before the final, so that the lane count is current. False means
// the settings could not be read; a UID without a programme row returns true and leaves m_final
// empty.
bool frmKSetHanMove::subGetFinalProg(qint32 finalUid) {
    m_final = Event{};
    if (!funGetGameSetting(m_gs)) return false;
    Recordset prog = gdbMain.OpenRecordset(programmeHeadingQuery() + QStringLiteral(" WHERE プログラム.UID = ?"), {finalUid},
                                           dbOpenSnapshot);
    if (prog.Eof()) return true;
    m_final.uid = finalUid;
    m_final.eventNumber = prog.value(QStringLiteral("競技番号")).toInt();
    m_final.table = qint16(prog.value(QStringLiteral("iTable")).toInt());
    m_final.lanes = finalLanes();
    return true;
}

// The six cells follow the final grid's columns; heat, lane and the absent tick have none there.
// The lane must be 1 or more, because row 0 holds the captions.
void frmKSetHanMove::showFinalRow(int lane, const MoveRow& row) {
    const QString cells[] = {QString::number(row.number), row.name, row.affiliation, row.entryTime,
                             QString::number(row.classNo), row.legs};
    for (int c = 1; c <= 6; ++c) SS_Final->setText(c, lane, cells[c - 1]);
}

void frmKSetHanMove::subFinalListUp(qint32 finalUid) {
    SS_Final->clearRange(1, 1, -1, -1);
    if (!subGetFinalProg(finalUid)) return;
    SS_Final->setMaxRows(finalLanes());
    Recordset rs = gdbMain.OpenRecordset(kLaneQuery + QStringLiteral(" WHERE 記録マスター.UID = ? AND 記録マスター.水路 <= ?"
                                                                     " ORDER BY 記録マスター.組, 記録マスター.水路"),
                                         {finalUid, finalLanes()}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        MoveRow row;
        row.number = rs.value(QStringLiteral("選手番号")).toInt();
        row.name = rs.value(m_final.table == 1 ? QStringLiteral("氏名") : QStringLiteral("チーム名")).toString();
        row.entryTime = rs.value(QStringLiteral("エントリータイム")).toString().trimmed().rightJustified(8, u' ');
        row.classNo = qint16(rs.value(QStringLiteral("クラス番号")).toInt());
        QStringList legs;
        for (const char16_t* leg : {u"第１泳者", u"第２泳者", u"第３泳者", u"第４泳者"})
            legs << rs.value(QString::fromUtf16(leg)).toString();
        row.legs = legs.join(u',');
        const int lane = rs.value(QStringLiteral("水路")).toInt();
        if (lane >= 1) showFinalRow(lane, row);
    }
}

// Takes the lanes from the grid, not the database, since the ticks are there. Grid row r lands at
// index r - 1, blank numbers included, and the plan refers to entrants by that index.
std::vector<MoveRow> frmKSetHanMove::heatRows() const {
    std::vector<MoveRow> rows;
    for (int r = 1; r <= SS_Heat->maxRows(); ++r) {
        MoveRow row;
        row.heat = SS_Heat->text(kHeat, r).toInt();
        row.lane = SS_Heat->text(kLane, r).toInt();
        row.absent = SS_Heat->text(kAbsent, r) == QStringLiteral("1");
        row.number = SS_Heat->text(kNumber, r).toInt();
        row.name = SS_Heat->text(kName, r);
        row.affiliation = SS_Heat->text(kAffiliation, r);
        row.entryTime = SS_Heat->text(kEntryTime, r);
        row.classNo = funCInt(SS_Heat->text(kClass, r));
        row.legs = SS_Heat->text(kLegs, r);
        rows.push_back(row);
    }
    return rows;
}

// ---------------------------------------------------------------- the move

void frmKSetHanMove::cmdMove_Click() {
    const qint32 typed = typedWholeNumber(txtNo->text());
    // A number typed without Enter is not the event listed: the move waits for it.
    if (typed == 0 || typed != m_heat.eventNumber) {
        info(QStringLiteral("競技Noを入力してください"));
        txtNo->setFocus();
        return;
    }
    if (cboFinal->currentIndex() < 0) return info(QStringLiteral("決勝を選択してください"));
    const qint32 finalUid = cboFinal->currentData().toInt();
    if (finalUid == 0) return info(QStringLiteral("決勝ﾃﾞｰﾀが正しくありません"));
    try {
        // One row is enough to know that the final has been seeded; the operator may then go on or
        // cancel with nothing written.
        Recordset seeded = gdbMain.OpenRecordset(QStringLiteral("SELECT 1 FROM 記録マスター WHERE UID = ? LIMIT 1"),
                                                 {finalUid}, dbOpenForwardOnly);
        if (!seeded.Eof() && MsgBox(QStringLiteral("既に班組が行われています。続けますか？"), vbOKCancel + vbInformation) != vbOK)
            return;
        if (!subGetFinalProg(finalUid)) return;
        const int lanes = finalLanes();
        const std::vector<MoveRow> rows = heatRows();
        const MovePlan plan = planMove(rows, lanes);
        if (plan.eligible > lanes &&
            MsgBox(QStringLiteral("移動ﾃﾞｰﾀ数が使用水路を超えています。\r続行しますか？"), vbOKCancel + vbInformation) != vbOK)
            return;
        // Refused while a heat of the final, or a heat whose swimmers are marked
        // withdrawn, is open in a heat editor.
        const MoveTarget target{finalUid, m_final.eventNumber, lanes, m_heat.uid, m_heat.eventNumber};
        // Both calls answer with a message, empty when there is nothing to object to. writeMove
        // runs only after moveRefusal has come back empty, and a refusal from either one ends the
        // move with the final grid unchanged.
        QString refusal = moveRefusal(target, rows, plan);
        if (refusal.isEmpty()) refusal = writeMove(target, rows, plan);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, vbOKOnly + vbCritical);
            return;
        }
        SS_Final->clearRange(1, 1, -1, -1);
        // Draws from the same rows the plan was made from; index counts from 0 in that vector, and
        // lane is the grid row. The grid is cleared first so that lanes of an earlier seeding do
        // not remain.
        for (const auto& [lane, index] : plan.moved) showFinalRow(lane, rows[size_t(index)]);
        info(QStringLiteral("決勝にﾃﾞｰﾀを移動しました"));
    } catch (const DbError& e) {
        MsgBox(QString::number(e.number()) + u':' + e.description(), vbCritical);
    }
}
