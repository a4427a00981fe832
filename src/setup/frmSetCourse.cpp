/*
 * Shows the course conditions held in m_course and turns clicks back into changes of it. The
 * constructor builds the controls, then loads the stored conditions into them. A click on a lane
 * box, pool or touch option goes to m_course first, and showConditions then redraws the screen
 * from it, with m_syncing set so that the redraw isn't taken for input. m_asLoaded is the state
 * that saving and closing compare with, so it has to be replaced together with m_course.
 */
#include "setup/frmSetCourse.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/MsgBox.h"
#include "report/ReportFrame.h"
#include "setup/CourseConditionsStore.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"
#include "common/Messages.h"

namespace {

QLabel* boxedLabel(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    return label;
}

// Shifts each digit by the distance between u'0' and u'０', so 8 gives ８ｺｰｽ and 10 gives １０ｺｰｽ. It
// expects a count of zero or more, since a minus sign would be shifted too.
QString fullWidthCount(int n) {
    QString s = QString::number(n);
    for (QChar& c : s) c = QChar(c.unicode() - u'0' + u'０');
    return s + QStringLiteral("ｺｰｽ");
}

// Silences this one button only. The button that loses its check in the same set still emits
// toggled(false), which the radio handlers drop.
void checkQuietly(QAbstractButton* button, bool checked) {
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

}  // namespace

frmSetCourse::frmSetCourse(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetCourse"));
    setWindowTitle(QStringLiteral("ｺｰｽ条件"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    buildControls();
    setFixedSize(tw(8200), tw(6000));
    // F5 asks whether CmdSave is enabled, so the key can't save a screen that failed to load. The
    // last branch takes whatever other key FormKeys passes on, so a further key would close the
    // screen unless it gets its own branch.
    new FormKeys(this, [this](int key) {
        if (key == Qt::Key_F4) CmdExit_Click();
        else if (key == Qt::Key_F5) { if (CmdSave->isEnabled()) CmdSave_Click(); }
        else closeScreen(this);
        return true;
    });
    Form_Load();
}

void frmSetCourse::buildControls() {
    auto* lanes = new QLabel(QStringLiteral("ｺｰｽ"), this);
    lanes->setGeometry(twRect(240, 720, 615, 240));
    auto* use = new QLabel(QStringLiteral("使\n用\n有\n無"), this);
    use->setGeometry(twRect(900, 240, 300, 800));
    use->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(QStringLiteral("レーンボックス設定値"), this);
    title->setGeometry(twRect(1200, 300, 3975, 240));
    title->setAlignment(Qt::AlignCenter);

    for (int j = 1; j <= 10; ++j)
        boxedLabel(this, j == 10 ? QStringLiteral("10") : QString(QChar(u'０' + j)),
                   twRect(1320 + 360 * (j - 1), 600, 360, 240));

    for (int lane = 1; lane <= CourseConditions::kLanes; ++lane) {
        const int top = 1080 + 240 * (lane - 1);
        boxedLabel(this, lane == 10 ? QStringLiteral("10") : QString(QChar(u'０' + lane)), twRect(240, top, 615, 240));
        auto* chk = new QCheckBox(this);
        chk->setGeometry(twRect(960, top, 240, 240));
        // Set before the connect below, so this first check doesn't reach setLaneUse.
        chk->setChecked(true);
        m_chkCourse[lane] = chk;
        connect(chk, &QCheckBox::toggled, this, [this, lane](bool on) {
            if (!m_syncing) m_course.setLaneUse(lane, on);
        });

        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("frmCourse%1").arg(lane));
        row->setGeometry(twRect(1200, top, 3975, 240));
        auto* group = new QButtonGroup(row);
        for (int column = 0; column <= 9; ++column) {
            auto* button = new QRadioButton(row);
            // Column 0 stands last, under the heading 10: 1200 + 3480 = 4680 lies within that
            // heading's 4560 to 4920. Column 1 starts at 1200 + 240 = 1440, under heading 1 at
            // 1320 to 1680.
            const int left = column == 0 ? 3480 : 240 + 360 * (column - 1);
            button->setGeometry(twRect(left, 0, 300, 240));
            group->addButton(button, column);
            m_opt[lane][column] = button;
            // A click, or a selection made in code, runs the lane's choice.
            connect(button, &QRadioButton::toggled, this, [this, lane, column](bool on) {
                if (!on || m_syncing) return;
                m_course.chooseBox(lane, column);
                showConditions();
            });
        }
    }

    auto* frame5 = new QGroupBox(QStringLiteral("使用水路"), this);
    frame5->setGeometry(twRect(5280, 720, 2655, 2055));
    const QString rounds[] = {QString(), QStringLiteral("予選"), QStringLiteral("準決勝"), QStringLiteral("決勝"),
                              QStringLiteral("ﾀｲﾑ決勝")};
    for (int round = 1; round <= CourseConditions::kRounds; ++round) {
        const int top = 360 + 360 * (round - 1);
        auto* label = new QLabel(rounds[round], frame5);
        label->setGeometry(twRect(120, top, 1000, 300));
        auto* combo = new QComboBox(frame5);
        combo->setGeometry(twRect(1200, top, 1300, 330));
        for (int n = CourseConditions::kMinLanes; n <= CourseConditions::kMaxLanes; ++n)
            combo->addItem(fullWidthCount(n), n);
        // The first item added to an empty combo box becomes its current one, so the selection is
        // cleared again, before the connect.
        combo->setCurrentIndex(-1);
        m_cmbSuiro[round] = combo;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, round](int index) {
            // Index -1 is the blank that subSuiro shows, not a choice. The count comes from the
            // item's data because its text is in full-width digits.
            if (index < 0 || m_syncing) return;
            m_course.chooseLaneCount(round, m_cmbSuiro[round]->itemData(index).toInt());
        });
    }

    auto* frame1 = new QGroupBox(QStringLiteral("プール"), this);
    frame1->setGeometry(twRect(240, 3720, 7695, 615));
    const QString pools[] = {QString(), QStringLiteral("屋内・長水路"), QStringLiteral("屋外・長水路"),
                             QStringLiteral("屋内・短水路"), QStringLiteral("屋外・短水路")};
    // Slot 0 stays empty, so i is the number that choosePool takes and shownPool returns. Radio
    // buttons under one parent exclude each other, which makes the frame a single choice.
    for (int i = 1; i <= 4; ++i) {
        auto* button = new QRadioButton(pools[i], frame1);
        button->setGeometry(twRect(240 + 1860 * (i - 1), 270, 1800, 300));
        m_optPool[i] = button;
        connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || m_syncing) return;
            m_course.choosePool(i);
            showConditions();
        });
    }

    auto* frame4 = new QGroupBox(QStringLiteral("タッチ板"), this);
    frame4->setGeometry(twRect(240, 4440, 3495, 735));
    const QString ends[] = {QString(), QStringLiteral("両側"), QStringLiteral("片側")};
    for (int i = 1; i <= 2; ++i) {
        auto* button = new QRadioButton(ends[i], frame4);
        button->setGeometry(twRect(360 + 1560 * (i - 1), 330, 1300, 300));
        m_optTach[i] = button;
        connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || m_syncing) return;
            m_course.chooseTouch(i);
            showConditions();
        });
    }

    auto* frame2 = new QGroupBox(QStringLiteral("印刷設定"), this);
    frame2->setGeometry(twRect(4095, 4440, 3840, 735));
    Option1 = new QRadioButton(QStringLiteral("印刷"), frame2);
    Option1->setGeometry(twRect(120, 330, 860, 300));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("プレビュー"), frame2);
    Option2->setGeometry(twRect(1000, 330, 1400, 300));
    CmdExit = new QPushButton(QStringLiteral("実行 (F4)"), frame2);
    CmdExit->setGeometry(twRect(2460, 240, 1260, 420));
    connect(CmdExit, &QPushButton::clicked, this, &frmSetCourse::CmdExit_Click);

    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), this);
    CmdSave->setGeometry(twRect(4440, 5400, 1365, 510));
    connect(CmdSave, &QPushButton::clicked, this, &frmSetCourse::CmdSave_Click);
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setGeometry(twRect(6240, 5400, 1365, 510));
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmSetCourse::Form_Load() {
    // After a failure m_loaded is false, and closeEvent then closes without asking about changes.
    m_loaded = CourseConditionsStore::load(m_course, m_asLoaded);
    // A screen that did not load holds nothing worth saving.
    CmdSave->setEnabled(m_loaded);
    showConditions();
}

// The box goes blank when the round has no count to show, and also when the count isn't in the
// list, as findData then gives -1. setCurrentIndex can emit here, so the caller must have set
// m_syncing.
void frmSetCourse::subSuiro(int round) {
    QComboBox* combo = m_cmbSuiro[round];
    const std::optional<int> shown = m_course.shownLaneCount(round);
    combo->setCurrentIndex(shown ? combo->findData(*shown) : -1);
}

// m_syncing is a plain flag, not a counter: a return added before it is cleared would make the
// handlers ignore later clicks. shownPool must give 1 to 4 and shownTouch 1 or 2, since slot 0 of
// their arrays holds no button.
void frmSetCourse::showConditions() {
    m_syncing = true;
    for (int lane = 1; lane <= CourseConditions::kLanes; ++lane) {
        checkQuietly(m_opt[lane][m_course.box(lane)], true);
        checkQuietly(m_chkCourse[lane], m_course.laneUse(lane));
    }
    for (int round = 1; round <= CourseConditions::kRounds; ++round) subSuiro(round);
    checkQuietly(m_optPool[m_course.shownPool()], true);
    checkQuietly(m_optTach[m_course.shownTouch()], true);
    m_syncing = false;
}

// Loads into locals first, so a failed load changes neither the screen nor the state it is
// compared with.
void frmSetCourse::showStored() {
    CourseConditions course;
    CourseAsLoaded loaded;
    if (!CourseConditionsStore::load(course, loaded)) return;
    m_course = course;
    m_asLoaded = loaded;
    showConditions();
}

void frmSetCourse::CmdSave_Click() {
    if (!CourseConditionsStore::SaveData(m_course, m_asLoaded)) return;
    MsgBox(QStringLiteral("設定内容を保存しました"), vbInformation);
    // What is now stored is what later edits are compared with.
    showStored();
}

// Prints or previews; the window stays open, and no save is made here first.
void frmSetCourse::CmdExit_Click() {
    if (Option1->isChecked())
        funPrint(this);
    else
        funPreview(this);
}

void frmSetCourse::closeEvent(QCloseEvent* event) {
    if (m_loaded && CourseConditionsStore::Form_ChkSave(m_course, m_asLoaded)) {
        const int answer = askSaveChanges();
        // SaveData runs only after Yes, because && stops at the other answers. Cancel or a failed
        // save keeps the window open with its edits, while No falls through and closes without
        // saving.
        if (answer == vbCancel || (answer == vbYes && !CourseConditionsStore::SaveData(m_course, m_asLoaded))) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void frmSetCourse::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A fixed border without minimise or maximise box, at the top left of the main window,
    // the window as large as designed.
    if (!m_activationHooked) fixChildWindow(this, QPoint(0, 0), QSize(tw(8200), tw(6465)));
    // Each activation restores the window and sets the main window's Edit menu for it.
    hookChildActivation(this, m_activationHooked);
}
