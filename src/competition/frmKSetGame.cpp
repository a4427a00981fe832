/*
 * Shows the programme as a list of events and opens the other competition screens for the ones
 * selected. Form_Activate reads whether the meet uses classes, GetListUp fills the list
 * accordingly, and the buttons, keys and mouse handlers act on the selection or the current event.
 * Most buttons first test the list or selection and show a message instead of opening a screen
 * that has nothing to work on. Other windows address events by a position counted from 1, or by
 * UID through eventStored. Closing the list first closes the windows that depend on it.
 */
#include "competition/frmKSetGame.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "competition/ProgrammeListRows.h"
#include "platform/db/DbError.h"
#include "report/ReportSettings.h"
#include "setup/FormActivation.h"
#include "setup/FormKeys.h"
#include "setup/MeetSettingsRow.h"
#include "shell/AppGlobals.h"
#include "shell/SeedingChoice.h"
#include "shell/frmMain.h"

namespace {

struct ColumnDef {
    const char16_t* header;
    int width;  // twips
    Qt::Alignment align;
};

// The order must match the kList column indexes and the cells of programmeListRows, since texts,
// widths and alignments are all taken by position. The class column starts at width 0 and is
// opened by Form_Activate.
const ColumnDef kColumns[] = {
    {u"UID", 0, Qt::AlignLeft},       {u"№", 500, Qt::AlignRight},     {u"性別", 600, Qt::AlignHCenter},
    {u"種目", 1300, Qt::AlignLeft},   {u"距離", 700, Qt::AlignLeft},   {u"予決", 1000, Qt::AlignLeft},
    {u"ｸﾗｽ", 0, Qt::AlignLeft},       {u"組", 400, Qt::AlignRight},    {u"班組", 600, Qt::AlignHCenter},
    {u"記録", 600, Qt::AlignHCenter}, {u"ﾎﾟｲﾝﾄ", 700, Qt::AlignHCenter}, {u"印刷", 600, Qt::AlignRight},
};

const QString kNoProgramme = QStringLiteral("プログラム登録を行ってください。");

// The buttons are wide enough for their captions ("ｴﾝﾄﾘｰｵｰﾀﾞｰ (F2)"); their two
// columns right of the list take this much of the window's width.
constexpr int kButtonWidth = tw(1380);
constexpr int kButtonArea = tw(3000);

}  // namespace

frmKSetGame::frmKSetGame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetGame"));
    setWindowTitle(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ一覧"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    buildControls();
    resize(tw(8700), tw(2860));
    new FormKeys(this,
                 [this](int key) {
                     switch (key) {
                     case Qt::Key_F1: CmdEntryList_Click(); return true;
                     case Qt::Key_F2: CmdKSetOrder_Click(); return true;
                     case Qt::Key_F3: CmdSetYHan_Click(); return true;
                     case Qt::Key_F4: CmdKSetHan_Click(); return true;
                     case Qt::Key_F5: CmdPrintkyogi_Click(); return true;
                     case Qt::Key_F6: CmdKSetPoint_Click(); return true;
                     case Qt::Key_F7:
                         // A hidden button means no scoreboard output, so the key is reported as
                         // not handled.
                         if (!CmdLight->isVisible()) return false;
                         CmdLight_Click();
                         return true;
                     // Of the keys registered below, only F10 reaches this branch.
                     default: closeScreen(this); return true;
                     }
                 },
                 {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F10});
    // This must come before GetListUp, which builds its rows according to m_useClasses.
    Form_Activate();
    // Filling the list selects its first event without a click, so the click handler is run by
    // hand to set the sex code for it.
    if (GetListUp()) lstView_Click();
}

void frmKSetGame::buildControls() {
    lstView = new QTreeWidget(this);
    lstView->setRootIsDecorated(false);
    lstView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstView->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstView->setAllColumnsShowFocus(true);
    lstView->setUniformRowHeights(true);
    lstView->setContextMenuPolicy(Qt::CustomContextMenu);
    lstView->setColumnCount(int(std::size(kColumns)));
    QStringList headers;
    for (const ColumnDef& c : kColumns) headers << QString::fromUtf16(c.header);
    lstView->setHeaderLabels(headers);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        lstView->setColumnWidth(i, tw(kColumns[i].width));
        lstView->headerItem()->setTextAlignment(i, kColumns[i].align | Qt::AlignVCenter);
    }
    lstView->setColumnHidden(kListUid, true);
    // The lambda drops the item and column the signal carries; the handler asks currentEvent
    // instead, so it also respects the selection.
    connect(lstView, &QTreeWidget::itemClicked, this, [this] { lstView_Click(); });
    connect(lstView, &QTreeWidget::itemDoubleClicked, this, [this] { lstView_DblClick(); });
    connect(lstView, &QWidget::customContextMenuRequested, this, &frmKSetGame::lstView_MouseDown);

    const auto button = [this](const QString& caption, void (frmKSetGame::*click)()) {
        auto* b = new QPushButton(caption, this);
        b->resize(kButtonWidth, tw(510));
        // Tab focus only: a mouse click on a button does not take the focus away from the list.
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    CmdEntryList = button(QStringLiteral("ｴﾝﾄﾘｰ一覧 (F1)"), &frmKSetGame::CmdEntryList_Click);
    CmdKSetOrder = button(QStringLiteral("ｴﾝﾄﾘｰｵｰﾀﾞｰ (F2)"), &frmKSetGame::CmdKSetOrder_Click);
    CmdSetYHan = button(QStringLiteral("予選班組  (F3)"), &frmKSetGame::CmdSetYHan_Click);
    CmdKSetHan = button(QStringLiteral("決勝班組  (F4)"), &frmKSetGame::CmdKSetHan_Click);
    CmdPrintkyogi = button(QStringLiteral("競技印刷  (F5)"), &frmKSetGame::CmdPrintkyogi_Click);
    CmdKSetPoint = button(QStringLiteral("ﾎﾟｲﾝﾄ計算 (F6)"), &frmKSetGame::CmdKSetPoint_Click);
    CmdLight = button(QStringLiteral("電光出力  (F7)"), &frmKSetGame::CmdLight_Click);
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->resize(kButtonWidth, tw(510));
    CmdEnd->setFocusPolicy(Qt::TabFocus);
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

bool frmKSetGame::GetListUp() {
    // Clearing happens before the trapped read, so a failed read leaves an empty list, not
    // outdated rows.
    lstView->clear();
    const bool listed = runTrapped(QStringLiteral("GetListUp"), [&] {
        // The items are built apart and added in one step: the list lays itself out once.
        const std::vector<QStringList> rows = programmeListRows(m_useClasses);
        QList<QTreeWidgetItem*> items;
        items.reserve(qsizetype(rows.size()));
        for (const QStringList& row : rows) {
            auto* item = new QTreeWidgetItem(row);
            // A row may not have more cells than kColumns has entries, because the alignment is
            // taken by the same index.
            for (int i = 0; i < row.size(); ++i) item->setTextAlignment(i, kColumns[i].align | Qt::AlignVCenter);
            items << item;
        }
        // From here the list owns the items and deletes them on the next clear.
        lstView->addTopLevelItems(items);
    });
    if (!listed) return false;
    // The stroke column is wide enough for the longest stroke it shows.
    lstView->resizeColumnToContents(kListStroke);
    // Fitting to the contents may also narrow the column, so the declared width serves as a
    // minimum.
    lstView->setColumnWidth(kListStroke, std::max(tw(kColumns[kListStroke].width), lstView->columnWidth(kListStroke)));
    // A list filled anew has its first event selected and current, as the list view did.
    if (lstView->topLevelItemCount() > 0 && !lstView->currentItem())
        lstView->setCurrentItem(lstView->topLevelItem(0), 0, QItemSelectionModel::ClearAndSelect);
    return true;
}

// ---------------------------------------------------------------- the event selection

ProgrammeListEvent frmKSetGame::eventOf(const QTreeWidgetItem* item) const {
    ProgrammeListEvent e;
    // Positions count from 1, and an item that is not in the list gives 0, because Qt returns -1
    // for it.
    e.index = lstView->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1;
    // All columns up to the print number are copied in order, so callers can index the texts with
    // the kList constants.
    for (int i = 0; i <= kListPrintNumber; ++i) e.texts << item->text(i);
    return e;
}

int frmKSetGame::eventCount() const { return lstView->topLevelItemCount(); }

std::vector<ProgrammeListEvent> frmKSetGame::selectedEvents() const {
    std::vector<ProgrammeListEvent> events;
    // Walking the rows returns the events in list order, whatever order they were selected in.
    for (int i = 0; i < lstView->topLevelItemCount(); ++i)
        if (lstView->topLevelItem(i)->isSelected()) events.push_back(eventOf(lstView->topLevelItem(i)));
    return events;
}

// The selected event that has the focus; when the focused row is not selected, the
// first selected one: never an event the operator has not selected.
std::optional<ProgrammeListEvent> frmKSetGame::currentEvent() const {
    if (const QTreeWidgetItem* item = lstView->currentItem(); item && item->isSelected()) return eventOf(item);
    for (int i = 0; i < lstView->topLevelItemCount(); ++i)
        if (lstView->topLevelItem(i)->isSelected()) return eventOf(lstView->topLevelItem(i));
    return std::nullopt;
}

void frmKSetGame::setEventText(int index, int column, const QString& text) {
    // The index counts from 1. One out of range yields a null item, and the call does nothing.
    if (QTreeWidgetItem* item = lstView->topLevelItem(index - 1)) item->setText(column, text);
}

int frmKSetGame::indexOfEvent(qint32 uid) const {
    for (int i = 0; i < lstView->topLevelItemCount(); ++i)
        if (lstView->topLevelItem(i)->text(kListUid).toInt() == uid) return i + 1;
    return 0;
}

void frmKSetGame::eventStored(qint32 uid) {
    // An unknown UID gives position 0, so row -1 is asked for, which Qt answers with null.
    QTreeWidgetItem* item = lstView->topLevelItem(indexOfEvent(uid) - 1);
    if (!item) return;
    runTrapped(QStringLiteral("GetListUp"), [&] {
        const std::vector<QStringList> rows = programmeListRows(m_useClasses, uid);
        // An event no longer found leaves its row as it was; the row is not removed here.
        if (rows.empty()) return;
        // Copying starts at the event number, so the hidden UID that identifies the row is left
        // alone. Updating in place also keeps the selection and scroll position, which GetListUp
        // would lose.
        for (int c = kListEventNumber; c < rows.front().size(); ++c) item->setText(c, rows.front().at(c));
    });
}

// ---------------------------------------------------------------- buttons

void frmKSetGame::showScreen(const QString& name) {
    if (glMainForm) glMainForm->showForm(name);
}

// True means the message was shown and the caller must stop, hence the negated calls in the
// handlers.
bool frmKSetGame::refuseEmptyList() const {
    if (eventCount() > 0) return false;
    MsgBox(kNoProgramme, vbOKOnly + vbInformation);
    return true;
}

void frmKSetGame::CmdEntryList_Click() {
    const QString refusal = entryListRefusal(eventCount(), currentEvent().has_value());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly + vbInformation);
        return;
    }
    showScreen(QStringLiteral("frmKSetEntryList"));
}

void frmKSetGame::CmdKSetOrder_Click() {
    if (!refuseEmptyList()) showScreen(QStringLiteral("frmKSetOrder"));
}

void frmKSetGame::CmdSetYHan_Click() {
    // All selected events are tested, since preliminary seeding works on several at once.
    const QString refusal = preliminarySeedingRefusal(selectedRoundWords());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly, QStringLiteral("Warning"));
        return;
    }
    showScreen(QStringLiteral("frmSetHan"));
}

void frmKSetGame::CmdKSetHan_Click() {
    // Both the number of selected events and the current event's round decide whether the finals
    // can be seeded.
    const QString refusal = finalSeedingRefusal(int(selectedEvents().size()), currentRoundWord());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbOKOnly, QStringLiteral("Warning"));
        return;
    }
    // The finals seeding always starts from the current event.
    if (glMainForm) {
        // An open window would still hold the event it was opened for, so it is closed first. If
        // it stays open, for instance after a Cancel, nothing new is shown.
        if (QWidget* open = glMainForm->findForm(QStringLiteral("frmKSetHan")))
            if (!glMainForm->closeForm(open)) return;
    }
    showScreen(QStringLiteral("frmKSetHan"));
}

// Unlike its neighbours, this one opens with an empty list too.
void frmKSetGame::CmdPrintkyogi_Click() { showScreen(QStringLiteral("frmPrintKyogi")); }

void frmKSetGame::CmdKSetPoint_Click() {
    if (!refuseEmptyList()) showScreen(QStringLiteral("frmKSetPoint"));
}

void frmKSetGame::CmdLight_Click() {
    if (!refuseEmptyList()) showScreen(QStringLiteral("frmKSetLight"));
}

// ---------------------------------------------------------------- list events

void frmKSetGame::lstView_Click() {
    // With nothing selected, the sex code set earlier stays in force.
    if (const auto current = currentEvent()) subSetSexCode(current->text(kListSex));
}

void frmKSetGame::lstView_DblClick() {
    const auto current = currentEvent();
    if (!current || !glMainForm) return;
    // Double-clicking puts the event into the main window's event box, starting at heat 1.
    glMainForm->txtEvNo->setText(current->text(kListEventNumber));
    glMainForm->txtKumi->setText(QStringLiteral("1"));
}

void frmKSetGame::lstView_MouseDown(const QPoint& pos) {
    if (selectedEvents().empty() || !glMainForm) return;
    // The position arrives in viewport coordinates, so it is the viewport, not the list, that must
    // convert it; otherwise the menu would be off by the header's height.
    if (QMenu* menu = glMainForm->menu(QStringLiteral("mnuKSet"))) menu->popup(lstView->viewport()->mapToGlobal(pos));
}

// ---------------------------------------------------------------- window

void frmKSetGame::Form_Activate() {
    QVariant useClasses;
    // If the setting cannot be read, the previous class mode, column and width are kept.
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), useClasses)) {
        MsgBox(missingMeetSettingsText(QStringLiteral("Form_Activate")), vbCritical);
        return;
    }
    m_useClasses = useClasses.toBool();
    lstView->setColumnWidth(kListClass, m_useClasses ? tw(1800) : 0);
    lstView->setColumnHidden(kListClass, !m_useClasses);
    // The window's width follows; its height stays. A child window not yet sized takes
    // the size hint when it is shown.
    const int width = windowWidth();
    updateGeometry();
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The window is wider than this form by its frame, so only the difference is added: a window
    // of 710 around a form of 700 with a target of 800 becomes 810.
    if (sub && sub->testAttribute(Qt::WA_Resized))
        sub->resize(sub->width() + width - this->width(), sub->height());
    else if (!sub)
        resize(width, height());
}

// The two widths differ by 1800 twips, exactly the width Form_Activate gives the class column, so
// the other columns keep their room.
int frmKSetGame::windowWidth() const { return tw(m_useClasses ? 11500 : 9700); }

QSize frmKSetGame::sizeHint() const { return QSize(windowWidth(), tw(2860)); }

void frmKSetGame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag m_activationHooked is handed over because a window can be shown more than once.
    hookFormActivate(this, m_activationHooked, [this] { Form_Activate(); }, true);
}

void frmKSetGame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A window narrower than the button area gives the list width 0, never a negative one.
    const int w = std::max(0, width() - kButtonArea);
    const int left = w + tw(100);
    const int right = left + kButtonWidth + tw(70);
    lstView->setGeometry(0, 0, w, height());
    CmdEntryList->move(left, tw(75));
    CmdSetYHan->move(left, tw(625));
    CmdPrintkyogi->move(left, tw(1175));
    CmdLight->move(left, tw(1725));
    // Visibility is set on each resize, and the F7 key reads it from the button, so hiding the
    // button also turns off the key.
    CmdLight->setVisible(gbDenkoUse);
    CmdKSetOrder->move(right, tw(75));
    CmdKSetHan->move(right, tw(625));
    CmdKSetPoint->move(right, tw(1175));
    CmdEnd->move(right, tw(1725));
}

void frmKSetGame::closeEvent(QCloseEvent* event) {
    // The heat editors and the other competition windows go with the list, each with its
    // own question, in the order they opened. The first that stays open (a Cancel, a
    // refusal) keeps the list open, and every window after it as it was.
    static const QStringList kCompanions = {
        QStringLiteral("frmKSetOrder"),     QStringLiteral("frmKSetEntryList"), QStringLiteral("frmKSetSearch"),
        QStringLiteral("frmKSetLight"),     QStringLiteral("frmKSetPoint"),     QStringLiteral("frmSetHan"),
        QStringLiteral("frmKSetHan"),       QStringLiteral("frmPrintKyogi")};
    if (glMainForm) {
        for (QWidget* form : glMainForm->openForms()) {
            // One gone with a window before it (the search with the last heat editor) is not closed again.
            if (form == this || !kCompanions.contains(form->objectName()) || !glMainForm->openForms().contains(form))
                continue;
            if (!glMainForm->closeForm(form)) {
                // Windows closed before this one stay closed; only the list and the remaining
                // windows are kept.
                event->ignore();
                return;
            }
        }
    }
    event->accept();
}
