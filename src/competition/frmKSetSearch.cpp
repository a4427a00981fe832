/*
 * Searches swimmers by one chosen criterion and by sex, and hands the number of a clicked swimmer
 * to the heat editor activated last. Activation presets the sex and the criterion from that
 * editor, once per form as soon as an editor exists. The criterion decides whether an upper bound
 * can be entered, cmdFind_Click checks the bounds, and GetListUp runs the query and fills the
 * list. The link to the editor runs through the static members of frmKSetOrder, so the editor is
 * looked up anew at each use.
 */
#include "competition/frmKSetSearch.h"

#include <algorithm>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/AgesAndClasses.h"
#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "competition/frmKSetOrder.h"
#include "platform/db/DbLayer.h"
#include "setup/FormActivation.h"
#include "setup/FormKeys.h"
#include "swimmers/SwimmerSearch.h"
#include "meet/ReferenceDate.h"
#include "meet/StoredDate.h"
#include "meet/SwimmerAge.h"

namespace {

// Both a list entry and the value for "no bound": the checks compare with it and the query input
// receives it.
const QString kAll = QStringLiteral("全て");

// The position is the meaning: the index goes into the query as its target and is compared with 0,
// 3 and kFindRegion elsewhere. Reordering the entries changes what is searched.
QStringList findItems() {
    return {kAll, QStringLiteral("氏名"), QStringLiteral("氏名(ｶﾅ)"), QStringLiteral("生年月日"), QStringLiteral("所属名"),
            QStringLiteral("所属名(ｶﾅ)"), QStringLiteral("加盟-登録団体"), QStringLiteral("地域団体№"),
            QStringLiteral("検索ｺｰﾄﾞ"), QStringLiteral("日水連ｺｰﾄﾞ")};
}

}  // namespace

frmKSetSearch::frmKSetSearch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetSearch"));
    setWindowTitle(QStringLiteral("選手検索"));
    auto* label1 = new QLabel(QStringLiteral("検索対象"), this);
    label1->setGeometry(0, tw(75), tw(810), tw(255));
    cmbFind = new QComboBox(this);
    cmbFind->addItems(findItems());
    // No selection means that no criterion was chosen yet; Form_Activate tests for this before it
    // presets one.
    cmbFind->setCurrentIndex(-1);
    cmbFind->setGeometry(tw(855), 0, tw(1695), tw(300));
    auto* label2 = new QLabel(QStringLiteral("性別"), this);
    label2->setGeometry(tw(2595), tw(75), tw(405), tw(255));
    cmbSex = new QComboBox(this);
    // The indexes 0, 1 and 2 are passed to the query as the sex and are matched with the editor's
    // sex code.
    cmbSex->addItems({kAll, QStringLiteral("男子"), QStringLiteral("女子")});
    cmbSex->setGeometry(tw(3120), 0, tw(855), tw(300));
    cmdFind = new QPushButton(QStringLiteral("検索 (F2)"), this);
    cmdFind->setGeometry(tw(4215), 0, tw(1100), tw(330));
    auto* label3 = new QLabel(QStringLiteral("From"), this);
    label3->setGeometry(tw(45), tw(420), tw(450), tw(255));
    cmbSt = new QComboBox(this);
    cmbSt->setObjectName(QStringLiteral("cmbSt"));
    cmbSt->setEditable(true);
    cmbSt->addItem(kAll);
    cmbSt->setGeometry(tw(855), tw(360), tw(1695), tw(300));
    auto* label4 = new QLabel(QStringLiteral("To"), this);
    label4->setGeometry(tw(2640), tw(435), tw(330), tw(255));
    cmbEd = new QComboBox(this);
    cmbEd->setObjectName(QStringLiteral("cmbEd"));
    cmbEd->setEditable(true);
    cmbEd->addItem(kAll);
    cmbEd->setGeometry(tw(3120), tw(360), tw(1695), tw(300));
    lstView = new QTreeWidget(this);
    lstView->setRootIsDecorated(false);
    lstView->setHeaderLabels({QStringLiteral("№"), QStringLiteral("氏名"), QStringLiteral("性別"), QStringLiteral("学年"),
                              QStringLiteral("所属名")});
    const int widths[] = {500, 2000, 600, 700, 2000};
    for (int c = 0; c < 5; ++c) lstView->setColumnWidth(c, tw(widths[c]));
    // A swimmer number of five digits whole.
    lstView->setColumnWidth(0, std::max(lstView->columnWidth(0), lstView->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12));
    lstView->setGeometry(0, tw(720), tw(6240), tw(3000));
    resize(tw(6240), tw(4260));

    connect(cmdFind, &QPushButton::clicked, this, &frmKSetSearch::cmdFind_Click);
    // activated fires only on a choice by the user, so setting the index from code does not run
    // the handler; Form_Activate therefore calls it directly.
    connect(cmbFind, qOverload<int>(&QComboBox::activated), this, &frmKSetSearch::cmbFind_Click);
    connect(lstView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { lstView_ItemClick(item); });
    // lineEdit() exists only because both boxes were made editable above.
    for (QComboBox* box : {cmbSt, cmbEd})
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, &frmKSetSearch::cmdFind_Click);
    new FormKeys(this, [this](int) { cmdFind_Click(); return true; }, {Qt::Key_F2});
    funGetGameSetting(m_gs);
    if (m_gs.学校 == 3) lstView->headerItem()->setText(3, QStringLiteral("年齢"));
}

frmKSetSearch::~frmKSetSearch() = default;

void frmKSetSearch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hookFormActivate(this, m_activationHooked, [this] { Form_Activate(); }, true);
}

void frmKSetSearch::Form_Activate() {
    // Done on every activation, before the early return, so a paste flag left set ends here.
    frmKSetOrder::gbSearchPaste = false;
    if (m_searchActive) return;
    frmKSetOrder* editor = frmKSetOrder::goOrderForm();
    // m_searchActive stays false on this path, so the preset from an editor still happens at a
    // later activation.
    if (frmKSetOrder::openEditorCount() == 0 || !editor) {
        cmbSex->setCurrentIndex(0);
        cmbFind->setCurrentIndex(0);
        return;
    }
    // Sex 3 of an event becomes entry 0, 全て. The list is then always cleared; for 1 or 2 it is
    // cleared only when the box showed something else.
    const int sex = editor->GetSex() == 3 ? 0 : editor->GetSex();
    if (sex != cmbSex->currentIndex() || editor->GetSex() == 3) {
        cmbSex->setCurrentIndex(sex);
        lstView->clear();
    }
    // Entry 4 is 所属名, which takes a From value only. A criterion already chosen is kept.
    if (cmbFind->currentIndex() == -1) cmbFind_Click(4);
    m_searchActive = true;
}

void frmKSetSearch::cmbFind_Click(int index) {
    cmbFind->setCurrentIndex(index);
    cmbSt->setEnabled(true);
    cmbSt->setCurrentIndex(0);
    cmbSt->setEditText(kAll);
    // Only 全て and 生年月日 take an upper bound; for the others the To box is emptied and disabled.
    const bool range = index == 0 || index == 3;
    cmbEd->setEnabled(range);
    if (!range) cmbEd->setEditText(QString());
}

void frmKSetSearch::cmdFind_Click() {
    const QString from = cmbSt->currentText();
    const QString to = cmbEd->currentText();
    // With both boxes enabled one filled box is enough; with To disabled, From must be filled.
    if ((cmbEd->isEnabled() && from.trimmed().isEmpty() && to.trimmed().isEmpty()) ||
        (!cmbEd->isEnabled() && from.trimmed().isEmpty())) {
        MsgBox(QStringLiteral("条件が入力されていません。入力してください。"), vbOKOnly, QStringLiteral("[Warning]"));
        cmbSt->setFocus();
        return;
    }
    // The region criterion needs a number. Text that yields 0 is removed and the search ends
    // without a message, while 全て passes.
    if (cmbFind->currentIndex() == kFindRegion && from != kAll &&
        swimmerSearchNumber(from, kSwimmerSearchLargestHeat) == 0) {
        cmbSt->setEditText(QString());
        return;
    }
    GetListUp();
}

bool frmKSetSearch::GetListUp() {
    return runTrapped(QStringLiteral("GetListUp"), [&]() -> bool {
        GameSetting gs;
        // Read anew for each search to get the affiliation slot; the school type and the reference
        // date still come from the setting read at opening.
        if (!funGetGameSetting(gs)) {
            MsgBox(QStringLiteral("[GetListUp:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbOKOnly + vbCritical);
            return false;
        }
        SwimmerSearchInput in;
        // With nothing selected, -1 becomes 0 and the search runs as 全て.
        const int index = std::max(0, cmbFind->currentIndex());
        in.target = index;  // the targets share their order; 全て searches numbers without bounds
        in.sex = cmbSex->currentIndex();
        // For 全て the typed bounds are ignored.
        in.from = index == 0 ? kAll : cmbSt->currentText();
        in.to = index == 0 ? kAll : cmbEd->currentText();
        in.toEnabled = cmbEd->isEnabled();
        in.useSlot = gs.選手使用所属;
        in.heatEditorRules = true;
        const SwimmerQuery q = swimmerSearchQuery(in);
        Recordset rs = gdbMain.OpenRecordset(q.sql, q.params, dbOpenSnapshot);
        // Cleared only once the query has opened, so an exception before this leaves the former
        // results standing.
        lstView->clear();
        const QDate reference = meetReferenceDate(m_gs);
        // Builds the column name with a full-width digit: slot 2 reads 所属名称２. Values outside 1 to
        // 3 are pulled to the nearest end, so 0 reads slot 1.
        const QString affiliation = QStringLiteral("所属名称%1").arg(QChar(u'０' + std::clamp<int>(gs.選手使用所属, 1, 3)));
        for (; !rs.Eof(); rs.MoveNext()) {
            QString school;
            // A null here leaves the fourth column blank, for the age as well as for the grade.
            if (!rs.value(QStringLiteral("iGakuSort")).isNull()) {
                if (m_gs.学校 == 1 || m_gs.学校 == 2) {
                    const int grade = rs.value(QStringLiteral("学年")).toInt();
                    // A grade of 0 adds nothing; a grade of 2 puts "2" directly behind the school
                    // text.
                    school = vbRTrim(rs.value(QStringLiteral("学校")).toString()) + (grade ? QString::number(grade) : QString());
                } else if (m_gs.学校 == 3) {
                    // Padded to three places, so 9 becomes two blanks and a 9 and ages line up. No
                    // age leaves the cell blank.
                    if (const auto age = swimmerAge(rs.value(QStringLiteral("生年月日")).toString(), reference))
                        school = QStringLiteral("%1").arg(*age, 3);
                }
            }
            // The constructor adds the item to lstView, which then owns it, so the pointer needs
            // no further use.
            auto* item = new QTreeWidgetItem(
                lstView, {rs.value(QStringLiteral("選手番号")).toString(), rs.value(QStringLiteral("氏名")).toString(),
                          funMojiOut(QStringLiteral("性別"), rs.value(QStringLiteral("性別"))), school,
                          rs.value(affiliation).toString()});
            Q_UNUSED(item);
        }
        lstView->clearSelection();
        return true;
    });
}

void frmKSetSearch::lstView_ItemClick(QTreeWidgetItem* item) {
    frmKSetOrder* editor = frmKSetOrder::goOrderForm();
    // A click without an open editor does nothing, and the row stays selected.
    if (!item || !editor || frmKSetOrder::openEditorCount() == 0) return;
    // Column 0 holds the swimmer number, the only part of the row the editor receives.
    const QString number = item->text(0);
    item->setSelected(false);
    editor->pasteSearchNumber(number);
}
