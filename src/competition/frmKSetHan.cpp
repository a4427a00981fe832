/*
 * Seeds the next round of an event from the finishers of the round before: the user picks a
 * source, a target and, if wanted, a B final, and the finisher list is shown for ticking off
 * swimmers who drop out. List_Set fills the three combo boxes from the event current in the
 * programme list, then preselects lines through select, which runs the same handlers as a user's
 * click. Those handlers keep the round combination consistent, set bSemiTarget and iTargetSex, and
 * reload the finisher list. cmdHan_Click reads that list back as rows, hands them to the
 * semi-final or the final seeding, and on success afterSeeding prints and refreshes the programme
 * list. The combo lines carry the event UID as item data, and 0 stands for no event throughout.
 */
#include "competition/frmKSetHan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/CodeTables.h"
#include "common/IniFile.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TrappedRun.h"
#include "platform/box/NumberBox.h"
#include "platform/text/TypedNumber.h"
#include "competition/FinalsSeedPrints.h"
#include "competition/FinalsSeeding.h"
#include "competition/FinisherList.h"
#include "competition/frmKSetGame.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "report/PrintParameters.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/IProgrammeList.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmMain.h"

namespace {

const QString kMissing = QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。");
const QString kPrint = QStringLiteral("Print");

// The numbers must match both the header labels in buildControls and the order of the strings
// given to each item in funEntryListUp, since finisherRows reads the cells back by these columns.
enum FinisherColumn { kColNumber = 0, kColName = 1, kColTime = 2, kColClass = 3, kColLegs = 4 };

void warn(const QString& text) { MsgBox(text, vbOKOnly, QStringLiteral("[Warning]")); }

// The start lists print from one to this many copies.
constexpr int kMostCopies = 99;

// Whether the settings file holds a value for a [Print] key (a key missing, or written
// blank, holds none).
bool printKeyHeld(const QString& key) {
    // The value is read as text so that an absent or blank key can be told from a stored 0, which
    // a numeric read into a variable preset to 0 would not show.
    QString text;
    return funINIRead(kPrint, key, text) && !text.trimmed().isEmpty();
}

// The text of a programme combo line.
QString comboLine(const Recordset& rs, bool classes) {
    // Builds fixed-width fields so that lines align in the form's font: number 12 becomes "  12 ",
    // and stroke, distance and round are padded or cut to 8, 5 and 3 characters.
    QString line = QString::number(rs.value(QStringLiteral("競技番号")).toInt()).rightJustified(4, u' ') + u' ';
    line += funMojiOut(QStringLiteral("性別"), rs.value(QStringLiteral("性別"))) + u' ';
    line += funToWide(rs.value(QStringLiteral("種目")).toString().leftJustified(8, u' ', true)) + u' ';
    line += rs.value(QStringLiteral("距離")).toString().leftJustified(5, u' ', true) + u' ';
    line += funToWide(rs.value(QStringLiteral("予決")).toString().leftJustified(3, u' ', true)) + u' ';
    if (classes) {
        line += funToWide(rs.value(QStringLiteral("クラス名称")).toString().trimmed().left(8)) + u':';
        // The class number must stay the last two characters of the line, because cmbPgm3_Click
        // takes the target class from there. Class 7 gives "007", cut to "07"; class 12 gives
        // "0012", cut to "12".
        line += (QStringLiteral("00") + QString::number(rs.value(QStringLiteral("クラス番号")).toInt())).right(2);
    }
    return line;
}

// Gives 0 when nothing is chosen, the same value that the blank first line of cmbPgm2 holds, so
// callers need only one test for "no event".
qint32 selectedUid(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

}  // namespace

frmKSetHan::frmKSetHan(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetHan"));
    setWindowTitle(QStringLiteral("決勝班組"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    buildControls();
    resize(tw(8715), tw(5970));
    // Only F3 and F10 are registered, so the else branch of the handler means F10. Form_Load comes
    // last in the constructor because it fills controls that buildControls must have created.
    new FormKeys(this,
                 [this](int key) {
                     if (key == Qt::Key_F3) cmdHan_Click();
                     else closeScreen(this);
                     return true;
                 },
                 {Qt::Key_F3, Qt::Key_F10});
    Form_Load();
}

void frmKSetHan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown many times; m_placed limits the positioning to the first time, so that
    // a window the user has moved stays where it is.
    if (m_placed) return;
    m_placed = true;
    placeChildWindowBelow(this, dynamic_cast<QWidget*>(openProgrammeList()), tw(50));
}

void frmKSetHan::buildControls() {
    Label1 = twLabel(this, QStringLiteral("予選"), 120, 120);
    cmbPgm1 = new QComboBox(this);
    cmbPgm1->setGeometry(twRect(1500, 90, 5600, 300));
    Label2 = twLabel(this, QStringLiteral("Ｂ決勝"), 120, 480);
    cmbPgm2 = new QComboBox(this);
    cmbPgm2->setGeometry(twRect(1500, 450, 5600, 300));
    Label3 = twLabel(this, QStringLiteral("決勝(Ａ決勝)"), 120, 840);
    cmbPgm3 = new QComboBox(this);
    cmbPgm3->setGeometry(twRect(1500, 810, 5600, 300));
    // Each label reaches to its list, so that a longer round word ("予選/準決勝") shows whole.
    for (QLabel* l : {Label1, Label2, Label3}) l->resize(tw(1350), l->height());
    chkHan = new QCheckBox(QStringLiteral("複数ｸﾗｽに班組"), this);
    chkHan->setGeometry(twRect(7200, 90, 1480, 300));
    chkSex = new QCheckBox(QStringLiteral("男女別に班組"), this);
    chkSex->setGeometry(twRect(7200, 450, 1480, 300));
    Label4 = twLabel(this, QStringLiteral("該当する次種目【クラス】を選択して下さい。"), 1500, 1150);
    Label4->setVisible(false);
    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex. The handlers can
    // therefore clear one another's boxes without setting each other off, and code that wants a
    // handler to run must go through select.
    connect(cmbPgm1, &QComboBox::activated, this, [this] { cmbPgm1_Click(); });
    connect(cmbPgm2, &QComboBox::activated, this, [this] { cmbPgm2_Click(); });
    connect(cmbPgm3, &QComboBox::activated, this, [this] { cmbPgm3_Click(); });
    connect(chkHan, &QCheckBox::clicked, this, [this] {
        // Both check boxes change the filter of the programme query, so each click rebuilds all
        // three combo boxes with the state of both boxes, and choices made before are replaced by
        // the preselection.
        List_Set(chkHan->isChecked() ? 1 : 0, chkSex->isChecked() ? 1 : 0);
        Label4->setVisible(chkHan->isChecked());
    });
    connect(chkSex, &QCheckBox::clicked, this,
            [this] { List_Set(chkHan->isChecked() ? 1 : 0, chkSex->isChecked() ? 1 : 0); });

    lstView = new QTreeWidget(this);
    lstView->setRootIsDecorated(false);
    lstView->setGeometry(twRect(120, 1400, 6000, 4000));
    lstView->setHeaderLabels({QStringLiteral("不参加"), QStringLiteral("選手名"), QStringLiteral("ﾀｲﾑ"),
                              QStringLiteral("ｸﾗｽ"), QStringLiteral("ﾘﾚｰ選手")});
    lstView->headerItem()->setTextAlignment(kColTime, Qt::AlignRight | Qt::AlignVCenter);
    // The relay swimmers are kept in the row but not shown; finisherRows still reads them from
    // this hidden column for the seeding.
    lstView->setColumnHidden(kColLegs, true);

    auto* frame1 = new QGroupBox(QStringLiteral("スタートリスト印刷"), this);
    frame1->setGeometry(twRect(6250, 1400, 2300, 1500));
    auto* frame2 = new QGroupBox(QStringLiteral("種目別競技結果印刷"), this);
    frame2->setGeometry(twRect(6250, 3000, 2300, 900));
    const char16_t* captions[4] = {u"行う", u"行わない", u"行う", u"行わない"};
    auto* starts = new QButtonGroup(this);
    auto* results = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        // Buttons 0 and 1 belong to the start lists, 2 and 3 to the results, the even one of each
        // pair meaning "print". These indexes are also the values stored in the settings file, so
        // reordering the captions would change the meaning of stored choices.
        OptList[i] = new QRadioButton(QString::fromUtf16(captions[i]), i < 2 ? frame1 : frame2);
        OptList[i]->setGeometry(twRect(150 + (i % 2) * 1000, 300, i % 2 == 0 ? 980 : 1100, 300));
        (i < 2 ? starts : results)->addButton(OptList[i], i);
        connect(OptList[i], &QRadioButton::clicked, this, [this, i] { OptList_Click(i); });
    }
    OptList[1]->setChecked(true);
    OptList[3]->setChecked(true);
    auto* lblPrn = new QLabel(QStringLiteral("印刷部数"), frame1);
    lblPrn->setGeometry(twRect(150, 800, 900, 300));
    txtPrn = new NumberBox(frame1, [] { warn(QStringLiteral("印刷部数には数字を入力して下さい。")); });
    txtPrn->setObjectName(QStringLiteral("txtPrn"));
    txtPrn->showStored(QStringLiteral("1"));
    txtPrn->setAlignment(Qt::AlignRight);
    txtPrn->setGeometry(twRect(1100, 800, 600, 300));
    txtPrn->setCheck([this] { return txtPrn_LostFocus(); });
    // Enter takes the copies as leaving the box does.
    connect(txtPrn, &QLineEdit::returnPressed, this, [this] { txtPrn->commit(); });

    cmdHan = new QPushButton(QStringLiteral("班組 (F3)"), this);
    cmdHan->setGeometry(twRect(6250, 4300, 1100, 510));
    connect(cmdHan, &QPushButton::clicked, this, [this] { cmdHan_Click(); });
    cmdClose = new QPushButton(QStringLiteral("終了 (F10)"), this);
    cmdClose->setGeometry(twRect(7450, 4300, 1100, 510));
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

// ---------------------------------------------------------------- opening

void frmKSetHan::Form_Load() {
    // Must come before List_Set, which can reach cmbPgm3_Click and so funEntryListUp, where this
    // flag is passed on.
    bSexSplit = false;
    List_Set(0, 0);
    // Until the dialog has written them, the settings file holds none of its choices:
    // start lists not printed, results not printed, one copy.
    qint16 start = 0;
    // A stored 0 means "print", so a missing key must not be read as 0; the key is tested first,
    // and any value other than 0 or 1 falls back to 1, not printing. setChecked does not emit
    // clicked, so loading writes nothing back.
    if (!printKeyHeld(QStringLiteral("FinStart")) || !funINIRead(kPrint, QStringLiteral("FinStart"), start) ||
        (start != 0 && start != 1))
        start = 1;
    OptList[start]->setChecked(true);
    qint16 rank = 0;
    // No test for a held key is needed here: 0 lies outside the valid values 2 and 3, so an unset
    // value already falls back to 3, not printing.
    if (!funINIRead(kPrint, QStringLiteral("FinRank"), rank) || (rank != 2 && rank != 3)) rank = 3;
    OptList[rank]->setChecked(true);
    qint32 copies = 0;
    if (!printKeyHeld(QStringLiteral("FinCopy")) || !funINIRead(kPrint, QStringLiteral("FinCopy"), copies)) copies = 1;
    txtPrn->showStored(QString::number(copies));
}

void frmKSetHan::addProgrammes(QComboBox* combo, const QString& round, const QVariantList& params, const QString& sql) {
    QVariantList values = params;
    // The round has to land where its placeholder stands in the SQL, which is before the two class
    // bounds when classes are used and at the end otherwise. With sex, stroke, distance, 1, 99 the
    // list has 5 values, so the round goes in at index 3. bClassUse must be the value the SQL was
    // built with.
    values.insert(values.size() - (bClassUse ? 2 : 0), round);
    Recordset rs = gdbMain.OpenRecordset(sql, values, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) combo->addItem(comboLine(rs, bClassUse), rs.value(QStringLiteral("UID")).toInt());
}

// Rebuilds the three boxes for the current event. han = 1 offers the events of classes 1 to 99
// instead of the event's own class; sex = 1 drops the sex condition, but only while giEventSex is
// 3. Without a current event everything stays as it was.
void frmKSetHan::List_Set(int han, int sex) {
    IProgrammeList* list = openProgrammeList();
    const std::optional<ProgrammeListEvent> event = list ? list->currentEvent() : std::nullopt;
    if (!event) return;
    QVariant classUse;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), classUse)) {
        MsgBox(QStringLiteral("[Form_Load:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbCritical);
        return;
    }
    bClassUse = classUse.toBool();
    chkHan->setVisible(bClassUse);
    lstView->setColumnWidth(kColNumber, tw(1000));
    lstView->setColumnWidth(kColName, tw(2500));
    lstView->setColumnWidth(kColTime, tw(1000));
    lstView->setColumnWidth(kColClass, bClassUse ? tw(1800) : 0);
    lstView->setColumnHidden(kColClass, !bClassUse);
    m_selectedUid = event->uid();

    const bool allSexes = giEventSex == 3 && sex == 1;
    // The LEFT JOIN keeps events whose class number has no row in the class table. Each "?" added
    // from here on needs its value appended to params in the same order, except the round, which
    // addProgrammes inserts.
    QString sql = QStringLiteral("SELECT プログラム.*, クラス.クラス名称 FROM プログラム LEFT JOIN クラス"
                                 " ON プログラム.クラス番号 = クラス.番号 WHERE ");
    QVariantList params;
    if (!allSexes) {
        sql += QStringLiteral("性別 = ? AND ");
        params << funMojiCov(QStringLiteral("性別"), event->text(kListSex)).value_or(QString());
    }
    sql += QStringLiteral("TRIM(種目) = TRIM(?) AND TRIM(距離) = TRIM(?) AND TRIM(予決) = TRIM(?)");
    params << event->text(kListStroke).trimmed() << event->text(kListDistance).trimmed();
    if (bClassUse) {
        sql += QStringLiteral(" AND クラス番号 BETWEEN ? AND ?");
        if (han == 1) {
            params << 1 << 99;
        } else {
            // The list shows the class as text, so it is turned back into its code for the query.
            // Both bounds then get the same number, which makes BETWEEN an equality test.
            const std::optional<QVariant> item = funMojiCov(QStringLiteral("ComboSplit"), event->text(kListClass));
            if (!item) {
                // The class could not be read from the list (the error has been shown): no
                // round of another class stays offered.
                for (QComboBox* combo : {cmbPgm1, cmbPgm2, cmbPgm3}) combo->clear();
                return;
            }
            const QString code = item->toString().trimmed();
            // An empty code stays a null value instead of becoming 0, which is what toInt would
            // make of it.
            const QVariant classNo = code.isEmpty() ? QVariant() : QVariant(code.toInt());
            params << classNo << classNo;
        }
    }
    sql += QStringLiteral(" ORDER BY 競技番号, UID");

    const bool listed = runTrapped(QStringLiteral("List_Set"), [&] {
        for (QComboBox* combo : {cmbPgm1, cmbPgm2, cmbPgm3}) combo->clear();
        // A semi-final can be both source and target, so it is added to the first and the third
        // box. The order of these calls is the order of the lines, and it decides which event the
        // later select(…, 0) takes: heats before semi-finals as source, semi-finals before finals
        // as target.
        addProgrammes(cmbPgm1, QStringLiteral("予選"), params, sql);
        addProgrammes(cmbPgm1, QStringLiteral("準決勝"), params, sql);
        // The blank line lets the user choose no B final; its data 0 is what the seeding then
        // receives.
        cmbPgm2->addItem(QString(), 0);
        addProgrammes(cmbPgm2, QStringLiteral("Ｂ決勝"), params, sql);
        addProgrammes(cmbPgm3, QStringLiteral("準決勝"), params, sql);
        addProgrammes(cmbPgm3, QStringLiteral("決勝"), params, sql);
        addProgrammes(cmbPgm3, QStringLiteral("Ａ決勝"), params, sql);
        // Qt makes the first item added to an empty combo box current. Resetting to -1 lets the
        // tests below tell a box that has been chosen from one that has not.
        for (QComboBox* combo : {cmbPgm1, cmbPgm2, cmbPgm3}) combo->setCurrentIndex(-1);
    });
    if (!listed) return;

    const QString round = event->round().trimmed();
    QComboBox* showing = nullptr;
    const auto labels = [this](const char16_t* a, const char16_t* b, const char16_t* c) {
        Label1->setText(QString::fromUtf16(a));
        Label2->setText(QString::fromUtf16(b));
        Label3->setText(QString::fromUtf16(c));
    };
    if (round == QStringLiteral("予選")) {
        labels(u"予選", u"Ｂ決勝", u"決勝(Ａ決勝)");
        showing = cmbPgm1;
    } else if (round == QStringLiteral("準決勝")) {
        labels(u"予選/準決勝", u"", u"準決勝/決勝");
        showing = cmbPgm1;
        // This is a first value from the current event's round; cmbPgm3_Click sets the flag again
        // from the target's stored round as soon as a target is chosen.
        bSemiTarget = true;
    } else if (round == QStringLiteral("決勝")) {
        labels(u"予選/準決勝", u"Ｂ決勝", u"決勝");
        showing = cmbPgm3;
    } else if (round == QStringLiteral("Ａ決勝")) {
        labels(u"予選/準決勝", u"Ｂ決勝", u"Ａ決勝");
        showing = cmbPgm3;
    } else if (round == QStringLiteral("Ｂ決勝")) {
        labels(u"予選/準決勝", u"Ｂ決勝", u"Ａ決勝");
        showing = cmbPgm2;
    } else {
        return;
    }
    // The current event is put in the box that fits its round, found by UID and not by text. It is
    // chosen before the defaults so that they fill only boxes still without a choice.
    const int line = showing->findData(m_selectedUid);
    if (line >= 0) select(showing, line);
    if (cmbPgm1->currentIndex() < 0 && cmbPgm1->count() > 0) select(cmbPgm1, 0);
    if (cmbPgm2->currentIndex() < 0 && cmbPgm2->count() > 1) select(cmbPgm2, 1);
    if (cmbPgm3->currentIndex() < 0 && cmbPgm3->count() > 0) select(cmbPgm3, 0);
}

// ---------------------------------------------------------------- choosing events

void frmKSetHan::select(QComboBox* combo, int index) {
    // Setting the index does not emit activated, so the matching handler is called here by hand;
    // without it the finisher list, bSemiTarget and iTargetSex would not follow the choice.
    combo->setCurrentIndex(index);
    if (combo == cmbPgm1) cmbPgm1_Click();
    else if (combo == cmbPgm2) cmbPgm2_Click();
    else cmbPgm3_Click();
}

// Looks the chosen event up again by UID, because the programme table may have changed since the
// boxes were filled. The round is returned trimmed for direct comparison; round and sex may be
// null when the caller does not need them.
bool frmKSetHan::eventExists(QComboBox* combo, const QString& procedure, QString* round, qint16* sex) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 予決, 性別 FROM プログラム WHERE UID = ?"),
                                         {selectedUid(combo)}, dbOpenForwardOnly);
    if (rs.Eof()) {
        MsgBox(QStringLiteral("[") + procedure + u':' + kMissing, vbCritical);
        return false;
    }
    if (round) *round = rs.value(QStringLiteral("予決")).toString().trimmed();
    if (sex) *sex = qint16(rs.value(QStringLiteral("性別")).toInt());
    return true;
}

void frmKSetHan::cmbPgm1_Click() {
    if (cmbPgm1->currentIndex() < 0) return;
    runTrapped(QStringLiteral("cmbPgm1_Click"), [&] {
        QString round;
        if (!eventExists(cmbPgm1, QStringLiteral("cmbPgm1_Click"), &round)) return;
        // A B final is not combined with a semi-final as source, so choosing a semi-final here
        // clears the B final. cmbPgm2_Click keeps the same rule from the other side.
        if (round == QStringLiteral("準決勝")) cmbPgm2->setCurrentIndex(-1);
        funEntryListUp(0);
    });
}

void frmKSetHan::cmbPgm2_Click() {
    // The blank line counts as no B final and leaves the other two boxes alone. A real B final
    // clears a semi-final from the source box and from the target box.
    if (cmbPgm2->currentIndex() < 0 || cmbPgm2->currentText().trimmed().isEmpty()) return;
    runTrapped(QStringLiteral("cmbPgm2_Click"), [&] {
        QString round;
        if (cmbPgm1->currentIndex() >= 0) {
            if (!eventExists(cmbPgm1, QStringLiteral("cmbPgm2_Click"), &round)) return;
            if (round == QStringLiteral("準決勝")) cmbPgm1->setCurrentIndex(-1);
        }
        if (cmbPgm3->currentIndex() >= 0) {
            if (!eventExists(cmbPgm3, QStringLiteral("cmbPgm2_Click"), &round)) return;
            if (round == QStringLiteral("準決勝")) cmbPgm3->setCurrentIndex(-1);
        }
    });
}

void frmKSetHan::cmbPgm3_Click() {
    if (cmbPgm3->currentIndex() < 0) return;
    runTrapped(QStringLiteral("cmbPgm3_Click"), [&] {
        QString round;
        qint16 sex = 0;
        if (!eventExists(cmbPgm3, QStringLiteral("cmbPgm3_Click"), &round, &sex)) return;
        // cmdHan_Click chooses the seeding by this flag, so it must follow every change of target.
        bSemiTarget = round == QStringLiteral("準決勝");
        if (bSemiTarget) cmbPgm2->setCurrentIndex(-1);
        iTargetSex = sex;
        // Reads back the two digits that comboLine puts at the end: "…:07" gives 7. The result has
        // a meaning only with classes in use, and both uses below are guarded by bClassUse.
        const qint16 targetClass = qint16(cmbPgm3->currentText().right(2).toInt());
        if (bClassUse) funEntryListUp(targetClass);
        if (chkSex->isChecked() && giEventSex == 3) {
            // The flag has to be set before the list is loaded, since funEntryListUp passes it on
            // together with iTargetSex. This load replaces the one made just above for the class.
            bSexSplit = true;
            funEntryListUp(bClassUse ? targetClass : qint16(0));
        }
    });
}

// ---------------------------------------------------------------- the finisher list

bool frmKSetHan::funEntryListUp(qint16 classNo) {
    const qint32 source = selectedUid(cmbPgm1);
    if (source == 0) return false;
    // The leading :: calls the free function; without it the name would resolve to this member.
    // The old rows are cleared only after a successful read, so a failure leaves the list as it
    // was.
    const auto rows = ::funEntryListUp({source, bClassUse, classNo, bSexSplit, iTargetSex});
    if (!rows) return false;
    lstView->clear();
    for (const FinisherRow& r : *rows) {
        auto* item = new QTreeWidgetItem(lstView, {QString::number(r.number).rightJustified(5, u' '), r.name, r.time,
                                                   r.classText, r.legs});
        item->setTextAlignment(kColTime, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every reload starts with all swimmers taking part, so ticks set before a change of
        // source or target are lost.
        item->setCheckState(kColNumber, Qt::Unchecked);
    }
    return true;
}

// The tree itself is the store of the finisher list: the rows are rebuilt from its cells in the
// order shown, and a ticked box in the number column becomes absent. The number is trimmed because
// it was padded to 5 characters for display.
std::vector<FinisherRow> frmKSetHan::finisherRows() const {
    std::vector<FinisherRow> rows;
    for (int i = 0; i < lstView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstView->topLevelItem(i);
        FinisherRow r;
        r.number = item->text(kColNumber).trimmed().toInt();
        r.name = item->text(kColName);
        r.time = item->text(kColTime);
        r.classText = item->text(kColClass);
        r.legs = item->text(kColLegs);
        r.absent = item->checkState(kColNumber) == Qt::Checked;
        rows.push_back(r);
    }
    return rows;
}

// ---------------------------------------------------------------- print options

void frmKSetHan::OptList_Click(int index) {
    // The button index is stored unchanged, 0 or 1 for FinStart and 2 or 3 for FinRank, which are
    // exactly the ranges Form_Load accepts.
    funINIWrite(kPrint, index < 2 ? QStringLiteral("FinStart") : QStringLiteral("FinRank"), index);
}

bool frmKSetHan::txtPrn_LostFocus() {
    // Read as funCInt reads it (2.5 is 2 copies), never a typo taken as no copy at all.
    const TypedNumber typed = txtPrn->number();
    // The range is tested on the value as typed, before it becomes a whole number: 0.5 and 100 are
    // refused, while 2.5 passes and is then shown and stored as 2.
    if (typed.blank() || typed.value < 1 || typed.value >= kMostCopies + 1) {
        warn(QStringLiteral("印刷部数は１～９９部で入力して下さい。"));
        txtPrn->showEntered();
        return false;
    }
    txtPrn->setText(QString::number(typed.whole().value_or(0)));
    if (!funINIWrite(kPrint, QStringLiteral("FinCopy"), txtPrn->text()))
        MsgBox(QStringLiteral("設定ファイルに書き込みが出来ません。: Print_Copy"), vbCritical);
    return true;
}

// ---------------------------------------------------------------- the seeding run

void frmKSetHan::cmdHan_Click() {
    runTrapped(QStringLiteral("cmdHan_Click"), [&] {
        // The checks run from the list to the choices to the copies, and each ends the run after
        // its message, before anything is seeded.
        if (lstView->topLevelItemCount() == 0)
            return warn(Label1->text() + QStringLiteral("の競技が行われていません。確認してください。"));
        if (cmbPgm1->currentIndex() < 0) return warn(Label1->text() + QStringLiteral("を選択して下さい。"));
        // With several classes the target must be chosen all the same: it is the event seeded.
        if (cmbPgm3->currentIndex() < 0) return warn(Label3->text() + QStringLiteral("を選択して下さい。"));
        // The copies read as the box reads them: a text that is no number is refused there.
        const std::optional<TypedNumber> typed = txtPrn->taken();
        if (!typed) return;
        int copies = typed->whole().value_or(0);
        // An empty box gives no whole number and so 0 here; it is taken as one copy, and the box
        // is updated to show what will be printed.
        if (copies < 1) {
            txtPrn->setText(QStringLiteral("1"));
            copies = 1;
        }
        const qint32 source = selectedUid(cmbPgm1);
        const qint32 target = selectedUid(cmbPgm3);
        // The same semi-final can stand in both boxes, and a round cannot be seeded from itself.
        if (source == target) return warn(QStringLiteral("同じ競技番号が選択されています。確認してください。"));
        // One record of the target is enough to show that it has been seeded, hence LIMIT 1. The
        // user can then go on or cancel with nothing changed.
        Recordset seeded = gdbMain.OpenRecordset(QStringLiteral("SELECT 1 FROM 記録マスター WHERE UID = ? LIMIT 1"),
                                                 {target}, dbOpenForwardOnly);
        if (!seeded.Eof() && MsgBox(QStringLiteral("既に班組が行われています。続けますか？"), vbOKCancel,
                                    QStringLiteral("[Warning]")) == vbCancel)
            return;
        const qint32 bFinal = selectedUid(cmbPgm2);
        const std::vector<FinisherRow> rows = finisherRows();
        // Both seedings take the same arguments, with bFinal 0 when no B final is chosen. Printing
        // and the refresh of the programme list follow only when the seeding reports success.
        const bool ok = bSemiTarget ? funJunKetuHan(rows, source, bFinal, target)
                                    : funKessyouHan(rows, source, bFinal, target);
        if (ok) afterSeeding(source, bFinal, target, copies);
    });
}

void frmKSetHan::afterSeeding(qint32 sourceUid, qint32 bFinalUid, qint32 targetUid, int copies) {
    // Start lists are printed for the rounds just seeded, the B final before the target, but
    // results for the source round. Without a print object this part is skipped and the programme
    // list is still refreshed.
    if (FinalsSeedPrints* prints = finalsSeedPrints()) {
        if (OptList[0]->isChecked())
            prints->printStartLists(bFinalUid > 0 ? QList<qint32>{bFinalUid, targetUid} : QList<qint32>{targetUid},
                                    copies);
        if (OptList[2]->isChecked()) prints->printResults(sourceUid);
    }
    auto* hub = glMainForm ? qobject_cast<frmKSetGame*>(glMainForm->findForm(QStringLiteral("frmKSetGame"))) : nullptr;
    if (!hub) return;
    QTreeWidget* list = hub->lstView;
    // The position is kept as a row number, not as an item pointer, because GetListUp empties the
    // list and the old items do not survive it.
    const int remembered = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    if (!hub->GetListUp()) return;
    // The competition screens work on the selected rows. In single selection, making a row current
    // leaves just that one selected, so each order screen opened below sees one event; extended
    // selection is restored at the end.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (qint32 uid : {bFinalUid, targetUid}) {
        // indexOfEvent counts from 1, with 0 for not found, while the tree counts from 0: event 5
        // is topLevelItem(4). A missing B final (UID 0) is skipped in the same way.
        const int index = uid > 0 ? hub->indexOfEvent(uid) : 0;
        if (index == 0) continue;
        list->setCurrentItem(list->topLevelItem(index - 1));
        if (ScreenCatalog::has(QStringLiteral("frmKSetOrder"))) glMainForm->showForm(QStringLiteral("frmKSetOrder"));
    }
    // The refilled list may be shorter, so the remembered row is checked against the new count
    // before the user is put back on it.
    if (remembered >= 0 && remembered < list->topLevelItemCount()) list->setCurrentItem(list->topLevelItem(remembered));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (list->currentItem()) list->scrollToItem(list->currentItem());
}
