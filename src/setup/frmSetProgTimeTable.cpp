/*
 * Works out a start for each event of the chosen day, half and side from the settings screen's
 * inputs, lets it be overtyped, and saves the result. A load fixes the choice in m_selection and
 * the events in m_events; calculate() then fills m_table and showRows() paints it. Typed or
 * deleted cells change m_table first and are painted from it again, and saving takes the starts
 * from m_table, not from the grid. Row r of the grid, row r of m_table and m_events[r - 1] stand
 * for the same event, so the three have to be refilled together.
 */
#include "setup/frmSetProgTimeTable.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include "common/CodeTables.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/grid/GridBlockCells.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "setup/IProgTimeSettings.h"
#include "meet/StoredDate.h"

namespace {

const QColor kGrey(0xC0, 0xC0, 0xC0);
const char16_t* kNone = u"   な　し";
const QString kNoEventsTitle = QStringLiteral("プログラム登録データ未検出");
const QString kOutOfRange = QStringLiteral("入力範囲外です。");

QComboBox* list(QWidget* parent, const QRect& rect) {
    auto* box = new QComboBox(parent);
    box->setGeometry(rect);
    box->setEditable(false);
    return box;
}

// Takes a Col value, which starts at 1, and steps back one for the array: kNo gives the first
// caption, kStartValue the twelfth. A new column needs an entry here and in both tables of
// colWidth().
QString caption(int col) {
    static const char16_t* captions[] = {u"Ｎｏ．",   u"性別",     u"種　目",    u"距　離",
                                         u"予　決",   u"クラス",   u"組数",      u"所　時",
                                         u"計算時間", u"ﾌﾟﾛｸﾞﾗﾑ", u"所時変換用", u"時間変換用"};
    return QString::fromUtf16(captions[col - 1]);
}

// Without classes the class column is hidden, and its room is shared out among the others: the ten
// columns up to kStored add up to 71 with classes, and the nine left without them also to 71. The
// hidden column keeps its 12 in the second table so that the later entries stay at their index.
double colWidth(int col, bool classes) {
    static const double withClasses[] = {4, 4, 12, 5, 9, 12, 4, 7, 7, 7, 7, 7};
    static const double without[] = {5, 5, 12, 7, 10, 12, 5, 9, 9, 9, 7, 7};
    return (classes ? withClasses : without)[col - 1];
}

// Two digits each for hours, minutes and seconds: 3725 gives 01:02:05. The hours are not wrapped
// at a day, so 90000 gives 25:00:00.
QString hiddenDuration(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

frmSetProgTimeTable::frmSetProgTimeTable(IProgTimeSettings* settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("frmSetProgTimeTable"));
    setWindowTitle(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定一覧"));
    buildControls();
    setFixedSize(tw(9700), tw(8000));
    new FormKeys(
        this, [this](int key) { return functionKey(key); }, {Qt::Key_F5, Qt::Key_F9, Qt::Key_F10});
    // Read before the grid is set up, since subTableGridSet() takes the column widths and the
    // hiding of the class column from it.
    m_classes = funClassUse();
    subFilterListSet();
    subTableGridSet(1);
    // The mode is the settings screen's when this screen opens.
    m_calcMode = m_settings ? m_settings->calcType() : 0;
    LblCalcMode->setText(m_calcMode != 0 ? QStringLiteral("エントリー取込") : QStringLiteral("　手 動 設 定　"));
    m_upd = false;
}

void frmSetProgTimeTable::buildControls() {
    twLabel(this, QStringLiteral("日　程"), 120, 150);
    CbxDate = list(this, twRect(120, 420, 1800, 330));
    twLabel(this, QStringLiteral("午前/午後"), 2100, 150);
    CbxAmPm = list(this, twRect(2100, 420, 1500, 330));
    twLabel(this, QStringLiteral("競技面"), 3780, 150);
    CbxSide = list(this, twRect(3780, 420, 1500, 330));
    CmdLoad = new QPushButton(QStringLiteral("計算開始 (F5)"), this);
    CmdLoad->setGeometry(twRect(5500, 330, 1500, 450));
    QLabel* note = twLabel(this, QStringLiteral("「所持」の秒が30秒以上ある場合、１分に切り上げて「計算時間」に加算されます。"),
                         120, 900);
    note->setWordWrap(false);

    sprTable = new SpreadGrid(this);
    sprTable->setGeometry(twRect(120, 1250, 9400, 5700));

    QFont bold = font();
    bold.setPointSize(12);
    bold.setBold(true);
    LblHeader = twLabel(this, QStringLiteral("　計算方式　［　　　　　　　　　 ］"), 120, 7150);
    LblHeader->setFont(bold);
    LblHeader->adjustSize();
    LblCalcMode = new QLabel(this);
    LblCalcMode->setFont(bold);
    LblCalcMode->setAlignment(Qt::AlignCenter);
    // Lies over the gap between the brackets of the header text: with a header 320 wide it starts
    // 110 in and is 170 wide. The header must have been fitted to its text before this, as the
    // fractions are taken of its final width.
    LblCalcMode->setGeometry(LblHeader->x() + LblHeader->width() * 11 / 32, LblHeader->y(),
                             LblHeader->width() * 17 / 32, LblHeader->height());
    CmdSave = new QPushButton(QStringLiteral("保存 (F10)"), this);
    CmdSave->setGeometry(twRect(6500, 7100, 1400, 450));
    CmdCancel = new QPushButton(QStringLiteral("終了 (F9)"), this);
    CmdCancel->setGeometry(twRect(8050, 7100, 1400, 450));

    connect(CmdLoad, &QPushButton::clicked, this, &frmSetProgTimeTable::CmdLoad_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmSetProgTimeTable::CmdSave_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(sprTable, &SpreadGrid::Change, this, &frmSetProgTimeTable::sprTable_Change);
    connect(sprTable, &SpreadGrid::KeyDown, this,
            [this](int& key, Qt::KeyboardModifiers) { sprTable_KeyDown(key); });
}

// ---- Lists ----

void frmSetProgTimeTable::subFilterListSet() {
    // The settings keep two start rows for each day, morning and afternoon, so 8 rows give 4 days.
    // Once the settings are detached there are no days to list.
    const int days = m_settings ? m_settings->startRowCount() / 2 : 0;
    CbxDate->clear();
    for (int d = 1; d <= days; ++d) CbxDate->addItem(QStringLiteral("   ") + QString::number(d) + QStringLiteral(" 日 目"));
    const TimetableMeet meet = readTimetableMeet(QStringLiteral("subFilterListSet"));
    m_listed = meet.outcome;
    if (meet.outcome != TimetableRead::Events) {
        // After a failed read its error is the one message: the events are not said to be missing.
        if (meet.outcome == TimetableRead::Empty)
            MsgBox(QStringLiteral("プログラムが設定されていません。"), vbInformation, QStringLiteral("プログラム未検出"));
        CbxDate->setCurrentIndex(-1);
        return;
    }
    m_firstDay = meet.firstDay;
    CbxDate->setCurrentIndex(days > 0 ? 0 : -1);
    // These two are not cleared first: CmdLoad_Click() runs this method again only after a failed
    // read, which has returned before filling them, so the entries cannot double.
    CbxAmPm->addItems({QString::fromUtf16(kNone), QStringLiteral("   午　前"), QStringLiteral("   午　後")});
    CbxSide->addItems({QString::fromUtf16(kNone), QStringLiteral("   Ａ　面"), QStringLiteral("   Ｂ　面")});
    CbxAmPm->setCurrentIndex(0);
    CbxSide->setCurrentIndex(0);
}

TimetableSelection frmSetProgTimeTable::selection() const {
    TimetableSelection s;
    // Day 1 plus the list index: a first day of 2024/05/03 with the third entry chosen gives
    // 2024/05/05. A first day that is no valid date leaves the date unset.
    const QDate first = storedDate(m_firstDay);
    if (first.isValid() && CbxDate->currentIndex() >= 0)
        s.date = first.addDays(CbxDate->currentIndex()).toString(QStringLiteral("yyyy/MM/dd"));
    // A list without a choice reports -1, which becomes 0, the same as the none entry.
    s.half = std::max(CbxAmPm->currentIndex(), 0);
    s.side = std::max(CbxSide->currentIndex(), 0);
    s.classes = m_classes;
    return s;
}

// ---- Grid ----

void frmSetProgTimeTable::subTableGridSet(int rows) {
    sprTable->setMaxCols(kStartValue);
    sprTable->setMaxRows(rows);
    for (int c = kNo; c <= kStartValue; ++c) {
        sprTable->setText(c, 0, caption(c));
        sprTable->setColWidth(c, colWidth(c, m_classes));
        sprTable->setAlignment(c, -1, Qt::AlignCenter);
        const bool readOnly = c <= kHeats || c == kStored;
        sprTable->setCellType(c, -1, c == kNo || c == kHeats ? CellType::integer(0, 999999) : CellType::edit());
        sprTable->setLock(c, -1, readOnly);
        if (readOnly) sprTable->setBackColor(c, -1, kGrey);
    }
    sprTable->setColHidden(kClass, !m_classes);
    sprTable->setColHidden(kDurationValue, true);
    sprTable->setColHidden(kStartValue, true);
}

bool frmSetProgTimeTable::funProgListUp() {
    // Kept as a member so that CmdSave_Click() writes with the selection these events were loaded
    // by, even when the lists have been changed since.
    m_selection = selection();
    TimetableEvents read = loadTimetableEvents(QStringLiteral("CmdLoad_Click"), m_selection);
    m_events = std::move(read.events);
    if (read.outcome != TimetableRead::Events) {
        // A failed read has shown its error: that is the one message.
        if (read.outcome == TimetableRead::Empty)
            MsgBox(QStringLiteral("プログラムが登録されていないため項目が表示できません。"), vbExclamation, kNoEventsTitle);
        subTableGridSet(1);
        return false;
    }
    subTableGridSet(int(m_events.size()));
    for (int r = 1; r <= int(m_events.size()); ++r) {
        const TimetableEvent& e = m_events[size_t(r - 1)];
        sprTable->setText(kNo, r, QString::number(e.eventNumber));
        sprTable->setText(kSex, r, funCodeName(3, e.sex).trimmed());
        sprTable->setText(kStroke, r, e.stroke.trimmed());
        sprTable->setText(kDistance, r, e.distance);
        sprTable->setText(kRound, r, e.round.trimmed());
        sprTable->setText(kClass, r, e.className);
        sprTable->setText(kHeats, r, QString::number(e.heats));
        sprTable->setText(kStored, r, e.storedTime);
    }
    return true;
}

// Fills m_table from m_events and the settings as they stand now: first a duration for every row,
// then the start of the first. Only the calculation mode is older, having been taken when the
// screen opened.
void frmSetProgTimeTable::calculate() {
    m_table.reset(int(m_events.size()));
    if (!m_settings) return;
    for (int r = 1; r <= int(m_events.size()); ++r) {
        const TimetableEvent& e = m_events[size_t(r - 1)];
        const QString cell =
            m_settings->eventCell(timetable::eventIndex(2, e.distance), timetable::eventIndex(1, e.stroke));
        const qint64 value = timetable::settingHundredths(cell);
        // Manual mode needs only the number of heats and the setting; the other mode also reads
        // the event's entry times, one read per event, and an error there ends the whole load
        // through the trap in CmdLoad_Click().
        m_table.setDuration(r, m_calcMode == 0 ? timetable::manualDurationSeconds(e.heats, value)
                                               : timetable::entryDurationSeconds(e.heats, value, readEntryTimes(e.uid)));
    }
    const int day = std::max(CbxDate->currentIndex(), 0);
    // Each day has its morning row before its afternoon row: index 0 uses rows 1 and 2, index 1
    // rows 3 and 4. With no half chosen the morning row is used.
    const int startRow = CbxAmPm->currentIndex() == 2 ? 2 * day + 2 : 2 * day + 1;
    m_table.setFirstStart(timetable::startCellMinutes(m_settings->startCell(startRow)));
}

// Repaints all rows even after one edit, because a changed duration or start can move the starts
// that follow. A row without a start gets empty text in both start columns.
void frmSetProgTimeTable::showRows() {
    for (int r = 1; r <= m_table.rows(); ++r) {
        const int seconds = m_table.duration(r);
        sprTable->setText(kDuration, r, timetable::durationText(seconds));
        sprTable->setText(kDurationValue, r, hiddenDuration(seconds));
        const auto start = m_table.start(r);
        sprTable->setText(kStart, r, start ? timetable::startText(*start) : QString());
        sprTable->setText(kStartValue, r, start ? timetable::storedStartText(*start) : QString());
    }
}

void frmSetProgTimeTable::CmdLoad_Click() {
    if (m_upd && MsgBox(QStringLiteral("保存していない変更データは消去されますがよろしいですか？"),
                        vbOKCancel + vbExclamation, QStringLiteral("読み込み確認")) != vbOK)
        return;
    BusyPointer busy;
    sprTable->clearRange(1, 1, -1, -1);
    m_table.reset(0);
    // Lists whose reading failed when the screen opened are read again first; what they
    // find, when it is not events, is all this load says.
    const bool relisted = m_listed == TimetableRead::Failed;
    if (relisted) subFilterListSet();
    if (relisted && m_listed != TimetableRead::Events) {
        subTableGridSet(1);
    } else {
        // A selection without events is no failure to the trap: funProgListUp() has already gone
        // back to one blank row, and the clearing below is skipped.
        const bool loaded = runTrapped(QStringLiteral("CmdLoad_Click"), [&] {
            if (funProgListUp()) {
                calculate();
                showRows();
            }
        });
        if (!loaded) {
            // A load that failed partway (an event's entry times unreadable) leaves
            // nothing to save: never starts worked out from part of the durations.
            m_events.clear();
            m_table.reset(0);
            sprTable->clearRange(1, 1, -1, -1);
            subTableGridSet(1);
        }
    }
    m_upd = false;
}

void frmSetProgTimeTable::sprTable_Change(int col, int row, CellAnswer* answer) {
    m_upd = true;
    // Rows outside m_table, such as the blank row shown before a load, and the other columns have
    // nothing behind them to update.
    if (row < 1 || row > m_table.rows() || (col != kDuration && col != kStart)) return;
    const QString typed = sprTable->text(col, row);
    bool valid = true;
    if (col == kDuration) {
        QString cell;
        int seconds = 0;
        // A refused duration leaves the row and the starts after it as they were.
        valid = timetable::typedDuration(typed, cell, seconds);
        if (valid) m_table.setDuration(row, seconds);
    } else if (const auto start = timetable::typedStart(typed)) {
        m_table.setTypedStart(row, start);
    } else {
        valid = false;  // the row keeps the start it had
    }
    // Painted before the message, and for a refused entry as well: m_table still holds the former
    // value, so the cell shows that again instead of the typed text.
    showRows();
    if (!valid) {
        MsgBox(kOutOfRange, vbInformation, QStringLiteral("タイム入力チェック"));
        *answer = CellAnswer::Refused;
    }
}

void frmSetProgTimeTable::sprTable_KeyDown(int& key) {
    m_upd = true;
    if (sprTable->isEditing() || key != Qt::Key_Delete) return;
    // Emptying a duration makes it 0; emptying a start gives the row back to the chain.
    forEachBlockCell(*sprTable, sprTable->selBlock(), [this](int col, int row) {
        if (row < 1 || row > m_table.rows()) return;
        if (col == kDuration) m_table.setDuration(row, 0);
        if (col == kStart) m_table.setTypedStart(row, std::nullopt);
    });
    showRows();
    key = 0;
}

// ---- Save and close ----

void frmSetProgTimeTable::CmdSave_Click() {
    if (MsgBox(QStringLiteral("プログラム登録に保存してよろしいですか？"), vbOKCancel + vbInformation,
               QStringLiteral("保存確認")) != vbOK)
        return;
    BusyPointer busy;
    if (sprTable->text(kNo, 1).isEmpty() || m_events.empty()) {
        MsgBox(QStringLiteral("計算が行われていません"), vbInformation);
        return;
    }
    std::vector<TimetableSaveRow> rows;
    for (int r = 1; r <= int(m_events.size()); ++r) {
        TimetableSaveRow row;
        row.event = m_events[size_t(r - 1)];
        // A row without a start is passed on too, with its start left unset, so that the rows keep
        // the order and number of m_events.
        if (const auto start = m_table.start(r)) row.start = timetable::storedStartText(*start);
        rows.push_back(row);
    }
    std::vector<QString> timesAfter;
    // Every outcome but Saved ends in false, so m_upd is left as it was and the edits remain on
    // screen for another try. Refused and Declined show no message here.
    const bool saved = runTrapped(QStringLiteral("CmdSave_Click"), [&] {
        qint32 missing = 0;
        switch (saveStartTimes(m_selection, rows, &missing, &timesAfter)) {
        case TimetableSave::Refused:
        case TimetableSave::Declined: return false;
        case TimetableSave::NoEvents:
            MsgBox(QStringLiteral("プログラムが登録されていないため保存できません。"), vbExclamation, kNoEventsTitle);
            return false;
        case TimetableSave::Mismatch:
            MsgBox(QStringLiteral("保存先が一致しません。処理を中断します。"), vbCritical,
                   QStringLiteral("変更先フィールドの未検出"));
            return false;
        case TimetableSave::Saved: return true;
        }
        return false;
    });
    if (!saved) return;
    m_upd = false;
    // Column 10 shows the times as the next save compares with them: the starts written,
    // as stored now, and the times of the rows left alone as loaded.
    for (int r = 1; r <= int(m_events.size()) && r <= int(timesAfter.size()); ++r) {
        m_events[size_t(r - 1)].storedTime = timesAfter[size_t(r - 1)];
        sprTable->setText(kStored, r, timesAfter[size_t(r - 1)]);
    }
    MsgBox(QStringLiteral("設定内容を保存しました。"), vbInformation, QStringLiteral("時間更新完了"));
}

bool frmSetProgTimeTable::functionKey(int key) {
    switch (key) {
    case Qt::Key_F5: CmdLoad_Click(); return true;
    case Qt::Key_F10: CmdSave_Click(); return true;
    case Qt::Key_F9: closeScreen(this); return true;
    default: return false;
    }
}

void frmSetProgTimeTable::closeEvent(QCloseEvent* event) {
    // The same question on every way out: F9, the end button, the close box and the main window.
    if (m_upd && MsgBox(QStringLiteral("設定は保存されていません。終了してよろしいですか？"), vbOKCancel + vbExclamation,
                        QStringLiteral("終了確認")) != vbOK) {
        // A refused close leaves the screen open with m_upd still set, so the next attempt asks
        // again.
        event->ignore();
        return;
    }
    event->accept();
}
