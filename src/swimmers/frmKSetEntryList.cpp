/*
 * Lists the entries of the event current in the programme list and lets the operator change two
 * flags per entry, withdrawn and open. Grid row r, m_loaded[r - 1] and row r of m_baseline
 * describe the same entry, and a row counts as changed when its ticks differ from the baseline.
 * Saving rereads the stored flags inside a transaction, compares them with the baseline and asks
 * before writing over another writer's change. An empty m_event means nothing was loaded, and
 * listing, saving and the question on closing all depend on it.
 */
#include "swimmers/frmKSetEntryList.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <map>

#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "common/WidestTexts.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/BusyPointer.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "meet/GuardedSave.h"
#include "meet/OtherWrites.h"
#include "meet/BaselineRows.h"
#include "meet/WriteMarkHold.h"
#include "shell/ChildWindow.h"
#include "shell/IProgrammeList.h"

namespace {

constexpr qint16 kEntryMark = 1009;
const QString kNoSettings = QStringLiteral("大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");

// Grid columns count from 1, so the caption of column c is headers[c - 1]. Time must stay last, as
// it also sets the number of columns.
enum Col : int { Withdrawn = 1, Open = 2, Number = 3, Name = 4, Time = 5 };

// The stored fields of the flag columns, in their order.
const QStringList kFlagFields{QStringLiteral("不参加"), QStringLiteral("オープン")};

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// This function and the next give the flags in the order of kFlagFields, as text for what the grid
// shows and as booleans for what is stored. Changing the order in one place means changing it in
// all three.
QStringList flagTexts(const EntryFlags& flags) { return {flagText(flags.withdrawn), flagText(flags.open)}; }
QVariantList flagValues(const EntryFlags& flags) { return {flags.withdrawn, flags.open}; }

}  // namespace

frmKSetEntryList::frmKSetEntryList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetEntryList"));
    setWindowTitle(QStringLiteral("ｴﾝﾄﾘｰ一覧"));
    Label3 = twLabel(this, QStringLiteral("参加人数"), 120, 60);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(twRect(1080, 30, 720, 300));
    Label2 = twLabel(this, QStringLiteral("人"), 1860, 60);

    vasData = new SpreadGrid(this);
    vasData->setObjectName(QStringLiteral("vasData"));
    vasData->setMaxCols(Time);
    const QStringList headers{QStringLiteral("不参加"), QStringLiteral("Open参加"), QStringLiteral("選手番号"),
                              QStringLiteral("氏名"), QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ")};
    for (int c = Withdrawn; c <= Time; ++c) vasData->setText(c, 0, headers[c - 1]);
    vasData->setCellType(Withdrawn, -1, CellType::checkBox());
    vasData->setCellType(Open, -1, CellType::checkBox());
    for (int c = Number; c <= Time; ++c) vasData->setCellType(c, -1, CellType::staticText());
    vasData->setAlignment(Number, -1, Qt::AlignRight | Qt::AlignVCenter);
    vasData->setAlignment(Time, -1, Qt::AlignRight | Qt::AlignVCenter);
    // The flag and number columns as narrow as their captions, so that the name shows.
    vasData->setColWidth(Withdrawn, 4);
    vasData->setColWidth(Open, 4);
    vasData->setColWidth(Number, 6);
    vasData->setColWidth(Name, 12);
    vasData->setColWidth(Time, 8);
    vasData->fitColWidth(Name, widest::wide(widest::kName));
    vasData->fitColWidth(Time, widest::time());
    vasData->setMaxRows(0);

    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), this);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->resize(tw(1365), tw(375));
    CmdSave->move(tw(2640), 0);
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setObjectName(QStringLiteral("CmdEnd"));
    CmdEnd->resize(tw(1365), tw(375));
    CmdEnd->move(tw(4320), 0);

    connect(CmdSave, &QPushButton::clicked, this, &frmKSetEntryList::CmdSave_Click);
    connect(CmdEnd, &QPushButton::clicked, this, &frmKSetEntryList::CmdEnd_Click);
    new FormKeys(this, [this](int key) { return functionKey(key); }, {Qt::Key_F5, Qt::Key_F10});

    resize(tw(6110), tw(5385));
    // Loads last, since it writes to the labels and the grid created above.
    Form_Load();
}

// ---------------------------------------------------------------- opening

void frmKSetEntryList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is placed on its first showing only, so hiding and showing it again does not put
    // it back to the starting position.
    if (!m_placed) {
        m_placed = true;
        placeChildWindow(this, QPoint(0, tw(3600)), QSize(tw(6230), tw(5790)));
    }
    hookChildActivation(this, m_activationHooked);
}

// Works through settings, current event, stored event and entries, and stops at the first that is
// missing. Each stop leaves m_event empty, so the screen opens with no rows and has nothing to
// save.
void frmKSetEntryList::Form_Load() {
    QVariant classes;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), classes)) {
        MsgBox(QStringLiteral("[Form_Load:") + kNoSettings, vbCritical);
        return;
    }
    IProgrammeList* list = openProgrammeList();
    const std::optional<ProgrammeListEvent> item = list ? list->currentEvent() : std::nullopt;
    // With no programme list or no current event the screen stays empty without a message.
    if (!item) return;
    setWindowTitle(QStringLiteral("ｴﾝﾄﾘｰ一覧(") + item->heading(classes.toBool()) + QStringLiteral(" )"));
    try {
        bool strokeKnown = false;
        m_event = readEntryListEvent(item->uid(), classes.toBool(), &strokeKnown);
        if (!m_event) {
            MsgBox(QStringLiteral("[Form_Load:ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"), vbCritical);
            return;
        }
        if (!strokeKnown) {
            // The event was found but its stroke is not known. Dropping it makes the rest of the
            // screen treat it as not loaded.
            m_event.reset();
            MsgBox(QStringLiteral("[Form_Load:存在しない種目が選択されています。このDBは使用できません。"), vbCritical);
            return;
        }
    } catch (const DbError& e) {
        m_event.reset();
        showTrappedError(QStringLiteral("Form_Load"), e.number(), e.description());
        return;
    }
    // The count is the number of listed rows, and 0 both when reading failed and when the event
    // lists no entries.
    Label1->setText(GetListUp() ? QString::number(m_loaded.size()) : QStringLiteral("0"));
}

// Empties the rows, the baseline and the grid together before reading, so a failure or an event
// without entries cannot leave one of them describing an older list.
bool frmKSetEntryList::GetListUp() {
    m_loaded.clear();
    m_baseline = BaselineRows(kFlagFields);
    vasData->setMaxRows(0);
    if (!m_event || !m_event->listsEntries()) return false;
    try {
        m_loaded = entryListRows(*m_event);
    } catch (const DbError& e) {
        m_loaded.clear();
        showTrappedError(QStringLiteral("GetListUp"), e.number(), e.description());
        return false;
    }
    vasData->setMaxRows(int(m_loaded.size()));
    for (int r = 1; r <= int(m_loaded.size()); ++r) {
        const EntryListRow& e = m_loaded[size_t(r - 1)];
        showStored(r, e.flags);
        vasData->setText(Number, r, QString::number(e.number));
        vasData->setText(Name, r, e.name);
        vasData->setText(Time, r, e.time);
    }
    return true;
}

// ---------------------------------------------------------------- changes and saving

EntryFlags frmKSetEntryList::shownFlags(int row) const {
    // A cell counts as ticked only when its text is exactly "1"; an empty cell reads as not
    // ticked.
    return {vasData->text(Withdrawn, row) == u"1", vasData->text(Open, row) == u"1"};
}

// Writes the flags to the grid and to the baseline in one step, as stored values and as shown
// texts. Afterwards the row counts as unchanged, so any pending edit must be read before this
// call.
void frmKSetEntryList::showStored(int row, EntryFlags flags) {
    vasData->setText(Withdrawn, row, flagText(flags.withdrawn));
    vasData->setText(Open, row, flagText(flags.open));
    m_baseline.put(row, kFlagFields, flagValues(flags));
    m_baseline.putShown(row, flagTexts(flags));
}

QStringList frmKSetEntryList::changedFields(int row) const {
    return m_baseline.fieldsChangedHere(row, flagTexts(shownFlags(row)));
}

// Gives grid row numbers counted from 1, not indexes into m_loaded.
std::vector<int> frmKSetEntryList::changedRows() const {
    std::vector<int> rows;
    for (int r = 1; r <= int(m_loaded.size()) && r <= vasData->maxRows(); ++r)
        if (!changedFields(r).isEmpty()) rows.push_back(r);
    return rows;
}

// Saves the changed flags and returns true when no row was refused. Each round of the loop reads
// the stored flags, compares and writes under one write mark and one transaction. If another
// writer's change is found, nothing is committed, the operator is asked, and a yes starts a new
// round. A false return leaves unsaved edits on the screen, which closeEvent relies on.
bool frmKSetEntryList::SaveData() {
    if (!m_event || !m_event->listsEntries()) return false;
    const std::vector<int> rows = changedRows();
    // The stored flags as loaded, or as they were when the operator agreed to write over them.
    BaselineRows base = m_baseline;
    // A new round starts only after the operator agreed to write over the changes shown. It reads
    // the database again, because the marks were released while the question was open.
    for (;;) {
        BaselineRows stored;       // as read inside the transaction
        QList<int> found;          // the rows read
        std::vector<int> refused;  // rows the event no longer holds
        QStringList others;
        std::pair<int, int> first{0, 0};
        {
            // A message shown while the marks or the transaction are held waits until they
            // are let go (and the pointer is normal again).
            BoxesHeld boxes;
            // Objects are destroyed in reverse order of declaration, so the marks go first, then
            // the busy pointer, and BoxesHeld last.
            BusyPointer busy;
            WriteMarkHold hold({kEntryMark});
            if (!hold.taken()) return false;
            const bool ran = runTrapped(QStringLiteral("SaveData"), [&] {
                Transaction tx(gwsMain);
                // The rows the event still holds, compared and written through the guarded
                // save: the flags changed here, against what the save compares with.
                GuardedSave save;
                for (int row : rows) {
                    const qint32 number = m_loaded[size_t(row - 1)].number;
                    // The entry is looked up by swimmer number in this event. No result means it
                    // is gone from the event, so the row is set aside and the others go on.
                    const std::optional<EntryFlags> now = storedEntryFlags(*m_event, number);
                    if (!now) {
                        refused.push_back(row);
                        continue;
                    }
                    stored.put(row, kFlagFields, flagValues(*now));
                    // Records which grid row each added SavedRow stands for. With rows 2, 5 and 9
                    // changed and 5 refused, found holds 2 and 9, so index 1 in the comparison
                    // means grid row 9.
                    found << row;
                    SavedRow saved = entryFlagsRow(*m_event, number, shownFlags(row));
                    saved.name = QString::number(row) + QStringLiteral("行目");
                    // The comparison uses base, which moves on after a yes, while changedFields
                    // below keeps using m_baseline. The operator's own edits therefore stay the
                    // same in every round.
                    saved.loaded = QVariantList{base.valueOf(row, kFlagFields[0]), base.valueOf(row, kFlagFields[1])};
                    saved.changedHere = changedFields(row);
                    save.add(saved);
                }
                save.compare();
                for (const OtherWrite& other : save.otherWrites()) {
                    const int row = found.at(other.row);
                    for (const QString& field : other.fields) {
                        const int col = m_baseline.columnOf(field);
                        // Grid rows start at 1, so a row of 0 means no cell has been noted yet.
                        if (first.second == 0) first = {col, row};
                        others << otherWriteCell(row, vasData->text(col, 0));
                    }
                }
                // One conflict holds back the whole save, including rows that have none.
                if (others.isEmpty() && save.write()) tx.Commit();
            });
            if (!ran) return false;
        }
        if (!others.isEmpty()) {
            // Shows the first cell concerned before the question, so the operator can see the row
            // being asked about.
            vasData->setActiveCell(first.first, first.second);
            vasData->showCell(first.first, first.second);
            if (!askToWriteOverOtherWrites(others)) return false;
            // Takes over the stored values just read, so the yes covers those values and a later
            // change is compared afresh.
            base.take(stored, found);
            continue;
        }
        // The rows written now show, and are compared from here on with, what is stored:
        // the flags written and the one another writer may have set meanwhile.
        for (int row : std::as_const(found)) {
            EntryListRow& loaded = m_loaded[size_t(row - 1)];
            // Must be read before showStored below, which resets the baseline and would make every
            // field look unchanged. If withdrawn was ticked here while open was set elsewhere,
            // withdrawn comes from the screen and open from the stored value, giving both set.
            const QStringList changed = changedFields(row);
            const EntryFlags shown = shownFlags(row);
            const EntryFlags now{stored.valueOf(row, kFlagFields[0]).toBool(), stored.valueOf(row, kFlagFields[1]).toBool()};
            loaded.flags = {changed.contains(kFlagFields[0]) ? shown.withdrawn : now.withdrawn,
                            changed.contains(kFlagFields[1]) ? shown.open : now.open};
            showStored(row, loaded.flags);
        }
        // Refused rows did not pass through showStored, so they still count as changed and closing
        // the screen treats them as unsaved.
        if (refused.empty()) return true;
        QStringList names;
        for (int row : refused)
            names << QString::number(row) + QStringLiteral("行目 ") + QString::number(m_loaded[size_t(row - 1)].number) +
                         QLatin1Char(' ') + m_loaded[size_t(row - 1)].name;
        MsgBox(QStringLiteral("次の行は、この一覧を読み込んだ後に他の処理で削除されたか種目が変更されたため、保存しませんでした。\r\n") +
                   names.join(QStringLiteral("、")) +
                   (found.isEmpty() ? QString() : QStringLiteral("\r\nほかの行は保存しました。")) +
                   QStringLiteral("\r\nこの一覧を閉じて開き直してください。"),
               vbExclamation);
        vasData->setActiveCell(Withdrawn, refused.front());
        vasData->showCell(Withdrawn, refused.front());
        return false;
    }
}

void frmKSetEntryList::CmdSave_Click() {
    if (SaveData()) MsgBox(QStringLiteral("設定内容を保存しました"), vbInformation);
}

void frmKSetEntryList::CmdEnd_Click() { closeScreen(this); }

void frmKSetEntryList::closeEvent(QCloseEvent* event) {
    // Without a loaded event that lists entries there is nothing to lose, so the rows are not
    // compared.
    const bool changed = m_event && m_event->listsEntries() && !changedRows().empty();
    if (closeWithChanges(changed, [this] { return SaveData(); }, [] {})) event->accept();
    else event->ignore();
}

void frmKSetEntryList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Below this height the grid would have no room, so the layout is left as it was. Otherwise
    // the grid runs from 360 twips to 540 above the bottom edge, and the buttons start at 450
    // above it; being 375 high, they end 75 short of the edge.
    if (height() <= tw(900)) return;
    vasData->setGeometry(0, tw(360), width(), height() - tw(900));
    CmdSave->move(CmdSave->x(), height() - tw(450));
    CmdEnd->move(CmdEnd->x(), height() - tw(450));
}

// Returns false for a key it does not handle; the two handled here are those given to FormKeys.
bool frmKSetEntryList::functionKey(int key) {
    if (key == Qt::Key_F5) CmdSave_Click();
    else if (key == Qt::Key_F10) CmdEnd_Click();
    else return false;
    return true;
}
