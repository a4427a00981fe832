/*
 * Builds the screen that gathers what a results list needs and hands it over on request. The
 * constructor wires the buttons and keys first, then reads the meet settings and classes, and
 * fills List1 last. Events pass between List1 and List2, and only List2 counts as chosen.
 * CmdExit_Click passes no data to the window it opens: the selection is fetched through the static
 * current(), which finds this screen by a shared pointer and reads its controls at that moment.
 * The screen must therefore still exist when current() is called, or the caller gets a default
 * selection.
 */
#include "report/frmPrintSei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "common/FuncOstra.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "meet/GameSetting.h"
#include "shell/frmMain.h"

namespace {

// Holds the screen constructed last. QPointer turns null when the widget is destroyed, so
// current() can test it without any cleanup on closing. Being a function-local static, it is
// created on first use.
QPointer<frmPrintSei>& openScreen() {
    static QPointer<frmPrintSei> screen;
    return screen;
}

}  // namespace

frmPrintSei::frmPrintSei(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPrintSei"));
    setWindowTitle(QStringLiteral("成績一覧表印刷"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    setFixedSize(tw(6195), tw(6735));
    openScreen() = this;

    const QFont listFont(QStringLiteral("ＭＳ ゴシック"), 9);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twRect(180, 180, 5655, 1500));
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(twRect(180, 2460, 5655, 1680));
    for (QListWidget* list : {List1, List2}) {
        list->setFont(listFont);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Mouse presses in an item view arrive at its viewport, not at the list itself, so the
        // filter has to sit there. Both lists exist by now, which eventFilter relies on when it
        // compares their viewports.
        list->viewport()->installEventFilter(this);
    }
    Command1 = new QPushButton(QStringLiteral("▼"), this);
    Command1->setGeometry(twRect(300, 1860, 1095, 375));
    Command2 = new QPushButton(QStringLiteral("▲"), this);
    Command2->setGeometry(twRect(1620, 1860, 1095, 375));
    Command3 = new QPushButton(QStringLiteral("▼▼"), this);
    Command3->setGeometry(twRect(3300, 1860, 1095, 375));
    Command4 = new QPushButton(QStringLiteral("▲▲"), this);
    Command4->setGeometry(twRect(4620, 1860, 1095, 375));

    chkClass = new QCheckBox(QStringLiteral("クラス混在時個別指定をする"), this);
    chkClass->setGeometry(twRect(180, 4380, 2640, 300));
    Label1 = twLabel(this, QStringLiteral("表示順位"), 2820, 4420);
    CmbJuni = new QComboBox(this);
    CmbJuni->setGeometry(twRect(3660, 4380, 1500, 300));
    static const char16_t* const kPlaces[] = {u"　１位まで", u"　２位まで", u"　３位まで", u"　４位まで", u"　５位まで",
                                              u"　６位まで", u"　７位まで", u"　８位まで", u"　９位まで", u"１０位まで"};
    for (int i = 0; i < 10; ++i) CmbJuni->addItem(QString::fromUtf16(kPlaces[i]), i + 1);
    chkKongou = new QCheckBox(QStringLiteral("混合種目も対象にする"), this);
    chkKongou->setGeometry(twRect(180, 4800, 2450, 300));
    Label2 = twLabel(this, QStringLiteral("クラス選択"), 2700, 4840);
    cmbClass = new QComboBox(this);
    cmbClass->setGeometry(twRect(3660, 4800, 1935, 300));

    auto* frame = new QGroupBox(QStringLiteral("ポイント"), this);
    frame->setGeometry(twRect(180, 5220, 2175, 735));
    OptPoint1 = new QRadioButton(QStringLiteral("あり"), frame);
    OptPoint1->setGeometry(twRect(240, 240, 900, 300));
    OptPoint2 = new QRadioButton(QStringLiteral("なし"), frame);
    OptPoint2->setGeometry(twRect(1200, 240, 900, 300));
    OptPoint2->setChecked(true);

    CmdExit = new QPushButton(QStringLiteral("実行(F5)"), this);
    CmdExit->setGeometry(twRect(2760, 5415, 1365, 510));
    CmdEnd = new QPushButton(QStringLiteral("終了(F10)"), this);
    CmdEnd->setGeometry(twRect(4470, 5415, 1365, 510));

    connect(Command1, &QPushButton::clicked, this, [this] { subListMoveRight(this); });
    connect(Command2, &QPushButton::clicked, this, [this] { subListMoveLeft(this); });
    // The double arrows do not move rows: Lst_Load empties both lists and reads all the events
    // afresh into the one named, so ▼▼ chooses everything and ▲▲ chooses nothing.
    connect(Command3, &QPushButton::clicked, this, [this] { Lst_Load(List2); });
    connect(Command4, &QPushButton::clicked, this, [this] { Lst_Load(List1); });
    connect(CmdExit, &QPushButton::clicked, this, &frmPrintSei::CmdExit_Click);
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
    new FormKeys(
        this,
        [this](int key) {
            // Only F5 and F10 are registered below, so the else branch is F10.
            if (key == Qt::Key_F5) CmdExit_Click();
            else closeScreen(this);
            return true;
        },
        {Qt::Key_F5, Qt::Key_F10});

    // A valid place is set before anything can fail. The buttons and keys are connected by now
    // too, so the screen can still be closed after either early return below.
    CmbJuni->setCurrentIndex(0);
    GameSetting settings;
    if (!funGetGameSetting(settings)) {
        MsgBox(QStringLiteral("DBが見つかりません"), vbCritical);
        return;
    }
    m_classesInUse = settings.クラス分け;
    // The class box is filled only in a meet with classes, each entry carrying its number as item
    // data; otherwise the box and its label are hidden. When the run reports failure, the lists
    // stay empty.
    const bool listed = runTrapped(QStringLiteral("frmPrintSei"), [&] {
        if (m_classesInUse) {
            Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス ORDER BY 番号"),
                                                 dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                cmbClass->addItem(rs.value(QStringLiteral("クラス名称")).toString().trimmed(),
                                  rs.value(QStringLiteral("番号")).toInt());
            if (cmbClass->count() > 0) cmbClass->setCurrentIndex(0);
        } else {
            Label2->hide();
            cmbClass->hide();
        }
    });
    if (!listed) return;
    Lst_Load(List1);
    // Index 2 is the third entry, so a normal start shows places down to third.
    CmbJuni->setCurrentIndex(2);
}

// Both lists are emptied before the events are read, so an event cannot stand in both, and a
// failed read leaves both empty.
void frmPrintSei::Lst_Load(QListWidget* target) {
    List1->clear();
    List2->clear();
    runTrapped(QStringLiteral("Lst_Load"), [&] { target->addItems(resultsListItems()); });
}

// The list pressed last decides which arrows work: a press in List1 enables ▼ and ▼▼ and disables
// the other two, and a press in List2 does the reverse. The event is passed on, so the list still
// handles the press as a selection.
bool frmPrintSei::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const bool first = watched == List1->viewport();
        const bool second = watched == List2->viewport();
        if (first || second) {
            Command1->setEnabled(first);
            Command3->setEnabled(first);
            Command2->setEnabled(second);
            Command4->setEnabled(second);
        }
    }
    return QWidget::eventFilter(watched, event);
}

ResultsListSelection frmPrintSei::selection() const {
    ResultsListSelection s;
    for (int i = 0; i < List2->count(); ++i) s.events << List2->item(i)->text();
    // The index counts from 0 and the place from 1: index 2 gives 3.
    s.places = CmbJuni->currentIndex() + 1;
    s.points = OptPoint1->isChecked();
    s.mixed = chkKongou->isChecked();
    s.classPick = chkClass->isChecked();
    // Without classes, or with an empty class box, the class fields keep the defaults of
    // ResultsListSelection.
    if (m_classesInUse && cmbClass->currentIndex() >= 0) {
        s.classNo = cmbClass->currentData().toInt();
        s.className = cmbClass->currentText();
    }
    return s;
}

ResultsListSelection frmPrintSei::current() {
    return openScreen() ? openScreen()->selection() : ResultsListSelection{};
}

// An empty chosen list is refused here, before the results window is opened.
void frmPrintSei::CmdExit_Click() {
    if (List2->count() == 0) {
        MsgBox(QStringLiteral("表示対象競技がありません。"), vbOKOnly, QStringLiteral("[Warning]"));
        return;
    }
    if (glMainForm) glMainForm->showForm(QStringLiteral("frmSeisekiLst"));
}
