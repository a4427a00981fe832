/*
 * Lets the user edit the conditions for seeding heats and seeds the events selected in the
 * programme list. Two copies carry the state: m_asLoaded is the settings row as last read, m_work
 * takes the edits from the controls' signals, and comparing the two tells whether a save is due.
 * m_filling is raised while code sets the controls, so that their handlers ignore it. A run first
 * stores or re-reads the conditions, then checks the rounds of the selection, seeds event by event
 * and at the end puts out the start lists if they are wanted.
 */
#include "competition/frmSetHan.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "competition/PreliminarySeeding.h"
#include "competition/frmKSetGame.h"
#include "platform/db/DbError.h"
#include "report/PrintParameters.h"
#include "report/ReportFrame.h"
#include "report/ReportSettings.h"
#include "reports/StartListPrinting.h"
#include "setup/ChildScreen.h"
#include "setup/FormActivation.h"
#include "setup/FormKeys.h"
#include "setup/MeetSettingsRow.h"
#include "shell/ChildWindow.h"
#include "meet/GameSetting.h"
#include "shell/IProgrammeList.h"

namespace {

// A row of option buttons in a frame (with `stacked`, a column); ids are the indexes given.
QButtonGroup* optionRow(QWidget* frame, const QStringList& captions, int firstIndex, QRadioButton** buttons,
                        int left, int top, int width, bool stacked = false) {
    // `buttons` needs firstIndex + captions.size() elements: two captions from index 1 fill [1]
    // and [2] of a three-element array and leave [0] null.
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], frame);
        if (stacked) b->setGeometry(left, top + i * 22, width - 2, 20);
        else b->setGeometry(left + i * width, top, width - 2, 20);
        // The id equals the array index, so a toggle handler can store the id itself as the
        // condition's value.
        group->addButton(b, firstIndex + i);
        buttons[firstIndex + i] = b;
    }
    return group;
}

QGroupBox* frame(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(x, y, w, h);
    return box;
}

// The events a run would seed, as the programme list shows them.
QString seedingTargetText(const std::vector<ProgrammeListEvent>& events) {
    const auto number = [](const ProgrammeListEvent& e) { return QStringLiteral("№") + e.text(kListEventNumber).trimmed(); };
    if (events.empty()) return QStringLiteral("班組する競技：ﾌﾟﾛｸﾞﾗﾑ一覧で選択してください");
    // One event is spelled out, its class only when that column is not blank; several are reduced
    // to their count and numbers, so events 3 and 5 give （2競技）：№3、№5.
    if (events.size() == 1) {
        const ProgrammeListEvent& e = events.front();
        QStringList parts{number(e)};
        for (int c : {kListSex, kListStroke, kListDistance, kListRound}) parts << e.text(c).trimmed();
        if (!e.text(kListClass).trimmed().isEmpty()) parts << e.text(kListClass).trimmed();
        return QStringLiteral("班組する競技：") + parts.join(u' ');
    }
    QStringList numbers;
    for (const ProgrammeListEvent& e : events) numbers << number(e);
    return QStringLiteral("班組する競技（%1競技）：").arg(events.size()) + numbers.join(QStringLiteral("、"));
}

// Chooses the button of a stored value; a value no button stands for chooses none.
void check(QRadioButton* const* buttons, int count, int index) {
    // The null test matters for the arrays that start at 1: a stored 0 is within the range but has
    // no button.
    if (index >= 0 && index < count && buttons[index]) buttons[index]->setChecked(true);
}

}  // namespace

frmSetHan::frmSetHan(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetHan"));
    setWindowTitle(QStringLiteral("予選班組"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    buildControls();
    setFixedSize(tw(8600), tw(6030));
    // Of the four keys listed, F10 is the one left for the else branch; a key added to the list
    // without a branch of its own would close the screen.
    new FormKeys(
        this,
        [this](int key) {
            if (key == Qt::Key_F3) CmdHan_Click();
            else if (key == Qt::Key_F4) CmdExit_Click();
            else if (key == Qt::Key_F5) CmdSave_Click();
            else closeScreen(this);
            return true;
        },
        {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F10});
    // Both calls write to the controls, so they have to follow buildControls().
    Form_Load();
    Form_Activate();
}

void frmSetHan::buildControls() {
    // Held up during the whole construction, so that no signal fired while the controls are set up
    // reaches m_work.
    m_filling = true;
    // Three columns of frames; the two-line captions of the multi-class and mixed-sex
    // options stand one under the other.
    QGroupBox* han = frame(this, QStringLiteral("班組方法"), 8, 6, 176, 104);
    auto* hanGroup = new QButtonGroup(this);
    const QStringList methods = {QStringLiteral("単純"), QStringLiteral("平均"), QStringLiteral("混合"),
                                 QStringLiteral("単純(逆順)"), QStringLiteral("自由設定"), QStringLiteral("混合(逆順)")};
    // The buttons fill two columns and three rows: number 4 has column (4-1)%2 = 1 and row (4-1)/2
    // = 1, so it sits at x 90, y 46. The index is also the value of iHan, so reordering `methods`
    // would change what stored rows mean.
    for (int i = 1; i <= 6; ++i) {
        optHan[i] = new QRadioButton(methods[i - 1], han);
        optHan[i]->setGeometry(8 + ((i - 1) % 2) * 82, 20 + ((i - 1) / 2) * 26, 80, 20);
        hanGroup->addButton(optHan[i], i);
    }
    // idToggled reports the button switched off as well as the one switched on, hence the test of
    // `on` here and in the groups below.
    connect(hanGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !m_filling) optHan_Click(id);
    });

    fraFree = frame(this, QStringLiteral("自由設定条件"), 190, 6, 244, 104);
    const auto label = [this](const QString& text, int top) {
        auto* l = new QLabel(text, fraFree);
        l->setGeometry(8, top, 60, 20);
    };
    label(QStringLiteral("優先順位"), 20);
    label(QStringLiteral("組内優先"), 46);
    label(QStringLiteral("開始組"), 72);
    // Ties a button group to one numeric member of the conditions, the id of the chosen button
    // being its value. Only m_work changes; the table follows with save().
    const auto rowOf = [this](QButtonGroup* g, qint16 SeedingConditions::*field) {
        connect(g, &QButtonGroup::idToggled, this, [this, field](int id, bool on) {
            if (on && !m_filling) m_work.*field = qint16(id);
        });
    };
    rowOf(optionRow(fraFree, {QStringLiteral("ﾀｲﾑ順"), QStringLiteral("登録№順")}, 1, optHan1, 70, 20, 84),
          &SeedingConditions::iHan1);
    rowOf(optionRow(fraFree, {QStringLiteral("ｾﾝﾀｰｺｰｽ"), QStringLiteral("水路順")}, 1, optHan2, 70, 46, 84),
          &SeedingConditions::iHan2);
    rowOf(optionRow(fraFree, {QStringLiteral("1組目"), QStringLiteral("最終組")}, 1, optHan3, 70, 72, 84),
          &SeedingConditions::iHan3);

    QGroupBox* ninsu = frame(this, QStringLiteral("組内最低人数"), 442, 6, 110, 56);
    cmbNinsu = new QComboBox(ninsu);
    cmbNinsu->setGeometry(8, 22, 94, 24);
    const QStringList counts = {QStringLiteral("３人"), QStringLiteral("４人"), QStringLiteral("５人"),
                                QStringLiteral("６人"), QStringLiteral("７人"), QStringLiteral("８人"),
                                QStringLiteral("９人"), QStringLiteral("10人")};
    // Each entry carries its headcount as item data, from 3 at index 0 to 10 at index 7, so that
    // showConditions can find an entry by the stored number.
    for (int i = 0; i < counts.size(); ++i) cmbNinsu->addItem(counts[i], i + 3);
    connect(cmbNinsu, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling && index >= 0) m_work.組内最少人数 = qint16(cmbNinsu->itemData(index).toInt());
    });

    // Ids start at 0 here and the first button means yes: 0 stores true, 1 stores false.
    // showConditions has to map back the same way.
    const auto yesNoRow = [this](QGroupBox* box, const QStringList& captions, QRadioButton** buttons,
                                 bool SeedingConditions::*field) {
        QButtonGroup* g = optionRow(box, captions, 0, buttons, 8, 22, 76);
        connect(g, &QButtonGroup::idToggled, this, [this, field](int id, bool on) {
            if (on && !m_filling) m_work.*field = id == 0;
        });
        return g;
    };
    yesNoRow(frame(this, QStringLiteral("数平均化"), 8, 116, 176, 50), {QStringLiteral("行う"), QStringLiteral("行わない")},
             optAve, &SeedingConditions::bAve);
    fraClass = frame(this, QStringLiteral("複数ｸﾗｽ指定"), 190, 116, 244, 50);
    // This pair goes through optClass_Click and not yesNoRow, because the choice also enables the
    // class list and fraClass2.
    QButtonGroup* classGroup = optionRow(fraClass, {QStringLiteral("あり"), QStringLiteral("なし")}, 0, optClass, 8, 22, 76);
    connect(classGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !m_filling) optClass_Click(id);
    });
    lstList = new QListWidget(this);
    lstList->setGeometry(440, 70, 128, 250);
    // itemChanged also fires when code sets an item's data or tick; without the m_filling test,
    // filling the list would write every class back to the table.
    connect(lstList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling) lstList_Click(item);
    });

    yesNoRow(frame(this, QStringLiteral("ｽﾀｰﾄﾘｽﾄ印刷"), 8, 172, 176, 50),
             {QStringLiteral("行う"), QStringLiteral("行わない")}, optStList, &SeedingConditions::bStartList);
    fraClass2 = frame(this, QStringLiteral("複数ｸﾗｽ指定処理"), 190, 172, 244, 72);
    rowOf(optionRow(fraClass2, {QStringLiteral("優先順なし(混在)"), QStringLiteral("優先順あり(ｸﾗｽNo順)")}, 1, optClass2, 8,
                    22, 228, true),
          &SeedingConditions::iMultiClass2);

    QGroupBox* print = frame(this, QStringLiteral("印刷設定"), 8, 228, 176, 84);
    // Option1 and Option2 need no button group: radio buttons with the same parent exclude one
    // another by themselves.
    Option1 = new QRadioButton(QStringLiteral("印刷"), print);
    Option1->setGeometry(8, 22, 70, 20);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("プレビュー"), print);
    Option2->setGeometry(80, 22, 84, 20);
    CmdExit = new QPushButton(QStringLiteral("実行 (F4)"), print);
    CmdExit->setGeometry(60, 48, 100, 28);
    connect(CmdExit, &QPushButton::clicked, this, &frmSetHan::CmdExit_Click);

    QGroupBox* sex = frame(this, QStringLiteral("性別混合指定処理"), 190, 250, 244, 72);
    // No handler is connected for the sex order: CmdHan_Click reads the buttons when a run starts,
    // and a newly built window begins with index 0.
    optionRow(sex, {QStringLiteral("優先順なし(混在)"), QStringLiteral("優先順あり(性別順)")}, 0, optSex, 8, 22, 228, true);
    optSex[0]->setChecked(true);

    const int bottom = tw(6030) - tw(510) - 10;
    lblEvents = new QLabel(this);
    lblEvents->setObjectName(QStringLiteral("lblEvents"));
    lblEvents->setWordWrap(true);
    lblEvents->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Fills the space left of the buttons: from x 8, the width ends the label 8 pixels short of
    // the first button, and its lower edge is level with theirs.
    lblEvents->setGeometry(8, 330, tw(8600) - 3 * (tw(1230) + 4) - 4 - 16, bottom + tw(510) - 330);
    const auto button = [this, bottom](const QString& caption, int slot) {
        auto* b = new QPushButton(caption, this);
        // Slots count from the left; slot 2 starts at tw(8600) - (tw(1230) + 4) - 4, which leaves
        // 8 pixels free at the right edge.
        b->setGeometry(tw(8600) - (3 - slot) * (tw(1230) + 4) - 4, bottom, tw(1230), tw(510));
        return b;
    };
    CmdHan = button(QStringLiteral("班組 (F3)"), 0);
    CmdSave = button(QStringLiteral("保存 (F5)"), 1);
    CmdEnd = button(QStringLiteral("終了 (F10)"), 2);
    connect(CmdHan, &QPushButton::clicked, this, &frmSetHan::CmdHan_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmSetHan::CmdSave_Click);
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
    m_filling = false;
}

void frmSetHan::Form_Load() {
    // Without the settings row m_loaded stays false, and with it CmdSave_Click and CmdHan_Click
    // return at once, so default conditions are not stored or seeded by.
    if (!funGetGameSetting(m_asLoaded)) {
        MsgBox(missingMeetSettingsText(QStringLiteral("Form_Load")), vbCritical);
        return;
    }
    m_work = SeedingConditions::from(m_asLoaded);
    m_loaded = true;
    showConditions();
}

void frmSetHan::showStored() {
    // Read into a local first: when the read fails, m_asLoaded and m_work both stay as they were.
    // On success any unsaved edit in m_work is replaced, so callers save beforehand or make sure
    // nothing has changed.
    GameSetting stored;
    if (!funGetGameSetting(stored)) return;
    m_asLoaded = stored;
    m_work = SeedingConditions::from(stored);
    showConditions();
}

void frmSetHan::showConditions() {
    m_filling = true;
    // The counts passed are the array sizes, including the unused element 0 where the index starts
    // at 1.
    check(optHan, 7, m_work.iHan);
    check(optHan1, 3, m_work.iHan1);
    check(optHan2, 3, m_work.iHan2);
    check(optHan3, 3, m_work.iHan3);
    check(optClass2, 3, m_work.iMultiClass2);
    check(optAve, 2, m_work.bAve ? 0 : 1);
    check(optClass, 2, m_work.bMultiClass ? 0 : 1);
    check(optStList, 2, m_work.bStartList ? 0 : 1);
    // findData gives -1 for a count outside 3 to 10; the box then shows no entry, while m_work
    // keeps the stored number until one is picked.
    cmbNinsu->setCurrentIndex(cmbNinsu->findData(int(m_work.組内最少人数)));
    m_filling = false;
    // The handlers were muted above, so the enabling that optHan_Click and optClass_Click do is
    // repeated here. Method 5 is 自由設定.
    fraFree->setEnabled(m_work.iHan == 5);
    const bool together = m_work.bMultiClass;
    lstList->setEnabled(together);
    fraClass2->setEnabled(together);
}

// The values behind fraFree stay in m_work while the frame is disabled, so changing the method and
// coming back loses none of them.
void frmSetHan::optHan_Click(int index) {
    m_work.iHan = qint16(index);
    fraFree->setEnabled(index == 5);
}

void frmSetHan::optClass_Click(int index) {
    m_work.bMultiClass = index == 0;
    lstList->setEnabled(index == 0);
    fraClass2->setEnabled(index == 0);
}

void frmSetHan::Form_Activate() {
    // Runs from the constructor and again on activation, so each step must stand repetition: the
    // connection is a unique one, and the class list is emptied before it is filled.
    QVariant useClasses;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), useClasses)) {
        MsgBox(missingMeetSettingsText(QStringLiteral("Form_Activate")), vbCritical);
        return;
    }
    const bool classes = useClasses.toBool();
    // The events named follow the programme list's selection.
    if (auto* hub = dynamic_cast<frmKSetGame*>(openProgrammeList()))
        connect(hub->lstView, &QTreeWidget::itemSelectionChanged, this, &frmSetHan::showSeedingTarget,
                Qt::UniqueConnection);
    // The signal reports only later changes of the selection, so the label is brought up to date
    // once directly, also when no programme list is open.
    showSeedingTarget();
    // Whether these controls are visible depends on the meet using classes; whether they are
    // enabled depends on bMultiClass and is settled elsewhere.
    fraClass->setVisible(classes);
    fraClass2->setVisible(classes);
    lstList->setVisible(classes);
    m_filling = true;
    lstList->clear();
    runTrapped(QStringLiteral("Form_Activate"), [&] {
        for (const MultiClassItem& c : multiClassItems()) {
            auto* item = new QListWidgetItem(c.name, lstList);
            // The class number travels with the item, since lstList_Click stores the tick by
            // number.
            item->setData(Qt::UserRole, c.number);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(c.ticked ? Qt::Checked : Qt::Unchecked);
        }
    });
    m_filling = false;
}

void frmSetHan::showSeedingTarget() {
    IProgrammeList* list = openProgrammeList();
    lblEvents->setText(seedingTargetText(list ? list->selectedEvents() : std::vector<ProgrammeListEvent>()));
}

void frmSetHan::lstList_Click(QListWidgetItem* item) {
    // Ticks bypass m_work: each is stored the moment it changes, so neither the save button nor
    // the question on closing covers them.
    const bool ticked = item->checkState() == Qt::Checked;
    if (storeMultiClassTick(qint16(item->data(Qt::UserRole).toInt()), ticked)) return;
    // Not stored: the tick goes back to what the table holds.
    m_filling = true;
    // The signal comes after the change, so the former state is the opposite of `ticked`. With
    // m_filling up, setting it back is not taken for another click.
    item->setCheckState(ticked ? Qt::Unchecked : Qt::Checked);
    m_filling = false;
}

void frmSetHan::CmdSave_Click() {
    if (!m_loaded) return;
    if (save()) MsgBox(QStringLiteral("設定内容を保存しました。"), vbInformation);
}

void frmSetHan::CmdExit_Click() {
    if (Option1->isChecked())
        funPrint(this);
    else
        funPreview(this);
}

bool frmSetHan::save() {
    if (!saveSeedingConditions(m_asLoaded, m_work)) return false;
    // Reading the row back renews m_asLoaded, the base for detecting the next change; otherwise
    // the edits just stored would still count as unsaved.
    showStored();
    return true;
}

bool frmSetHan::saveIfChanged() {
    if (seedingConditionsChanged(m_asLoaded, m_work)) return save();
    // The run seeds by the stored conditions: the screen shows them.
    showStored();
    return true;
}

void frmSetHan::CmdHan_Click() {
    if (!m_loaded || !saveIfChanged()) return;
    IProgrammeList* list = openProgrammeList();
    // The selection is copied once, so the check, the seeding and the preview work on the same
    // events even if the list's selection changes meanwhile.
    const std::vector<ProgrammeListEvent> events = list ? list->selectedEvents() : std::vector<ProgrammeListEvent>();
    // All rounds are checked before the first event is seeded: one unsuitable event ends the click
    // with none seeded, not with the ones before it done.
    for (const ProgrammeListEvent& e : events) {
        const QString round = e.round();
        if (round != QStringLiteral("予選") && round != QStringLiteral("タイム決勝")) {
            QString number = e.text(kListEventNumber);
            while (number.endsWith(u' ')) number.chop(1);
            MsgBox(QStringLiteral("「予選」と「タイム決勝」のみ選択することが出来ます。 [競技No:") + number + u']',
                   vbOKOnly, QStringLiteral("Warning"));
            return;
        }
    }
    // Must be set before the first seed() call: 1 for 優先順あり(性別順), 0 for 優先順なし(混在).
    giSexOrder = optSex[1]->isChecked() ? 1 : 0;
    bool seeded = false;
    bool skipped = false;
    PreliminarySeedingRun run;
    for (const ProgrammeListEvent& e : events) {
        subSetSexCode(e.text(kListSex));
        const qint16 result = run.seed(e.uid(), e.index, list);
        // A stop gives up the remaining events, the start lists and the closing message; what was
        // done for earlier events is not undone here.
        if (result == kYosenStop) return;
        if (result == kYosenSeeded) seeded = true;
        else skipped = true;
    }
    // One event that was not seeded is enough to end here: results of seeded, skipped, seeded
    // bring neither start lists nor the message.
    if (skipped) return;
    if (m_work.bStartList) {
        // With プレビュー chosen, the start lists go to the preview window.
        QList<qint32> uids;
        for (const ProgrammeListEvent& e : events) uids << e.uid();
        if (!(Option2->isChecked() ? previewSeededStartLists(uids) : printSeededStartLists(this))) return;
    }
    // With nothing selected `seeded` is still false, and no completion is announced.
    if (seeded) MsgBox(QStringLiteral("班組処理が終了しました。"), vbInformation);
}

void frmSetHan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Has to come before hookFormActivate, the only place in this class that is handed the flag:
    // while it is false the window has not been placed yet.
    if (!m_activationHooked) placeChildWindow(this, QPoint(0, tw(3600)));
    hookFormActivate(this, m_activationHooked, [this] { Form_Activate(); }, false);
}

void frmSetHan::closeEvent(QCloseEvent* event) {
    // Only unsaved conditions of a loaded row count as changes. A false answer, as when the close
    // is not to go on, keeps the window open.
    if (!closeWithChanges(m_loaded && seedingConditionsChanged(m_asLoaded, m_work), [this] { return save(); },
                          [] {})) {
        event->ignore();
        return;
    }
    event->accept();
}
