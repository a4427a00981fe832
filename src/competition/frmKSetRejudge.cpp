/*
 * Shows stored heat rows in a grid and, when asked, has their results judged again. F5 and the
 * start button pass the input checks and start a run that judges, while Enter in the number box
 * starts one that only lists. For each event the run calls showEventRows, which leaves the judging
 * to subHeatJudge and the output to fillLine. m_rowCount carries the last used row from one event
 * to the next, so it goes back to 0 together with the grid at the start of a run. The game setting
 * read at opening serves every run.
 */
#include "competition/frmKSetRejudge.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "platform/text/TypedNumber.h"
#include "competition/EventHeading.h"
#include "platform/db/DbError.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"

namespace {

// Grid columns counted from 1. fillLine counts through kHeat to kClass and through five columns
// from each of kStandard1 and kSplitStandard1, so the columns inside those blocks must stay
// adjacent and in this order.
enum Column {
    kHeat = 1, kLane, kStatus, kNumber, kName, kAffiliation, kTime, kClass, kGrade,
    kStandard1 = 10,  // 10-14
    kFirstLeg = 15, kSplit = 16,
    kSplitStandard1 = 17,  // 17-21
    kColumns = 21,
};

// Column c takes entry c - 1, so a new column needs its header at the matching place.
const char16_t* const kHeaders[kColumns] = {
    u"組", u"ｺｰｽ", u"事由", u"番号", u"氏名", u"所属", u"タイム", u"ｸﾗｽ", u"資格級", u"標準１", u"標準２",
    u"標準３", u"標準４", u"標準５", u"リレー１泳者", u"中間タイム", u"中間標準１", u"中間標準２", u"中間標準３",
    u"中間標準４", u"中間標準５"};

}  // namespace

frmKSetRejudge::frmKSetRejudge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetRejudge"));
    setWindowTitle(QStringLiteral("再判定処理"));
    buildControls();
    setFixedSize(tw(12420), tw(8895));
    new FormKeys(
        this,
        [this](int key) {
            if (key == Qt::Key_F5) cmdChkStart_Click();
            if (key == Qt::Key_F10) closeScreen(this);
            return true;
        },
        {Qt::Key_F5, Qt::Key_F10});
    // Comes after buildControls because it hides the progress bar created there.
    Form_Load();
}

void frmKSetRejudge::buildControls() {
    const EventNumberBox box = addEventNumberBox(this);
    txtNo = box.txtNo;
    lblShumokName = box.lblShumokName;
    connect(txtNo, &QLineEdit::returnPressed, this, [this] { txtNo_KeyPress(); });

    chkKyu = new QCheckBox(QStringLiteral("資格級の判定"), this);
    chkKyu->setGeometry(twRect(2100, 120, 2100, 270));
    chkTime = new QCheckBox(QStringLiteral("標準タイムの判定"), this);
    chkTime->setGeometry(twRect(2100, 420, 2100, 270));
    chkAllResult = new QCheckBox(QStringLiteral("全競技データ対象"), this);
    chkAllResult->setGeometry(twRect(4350, 270, 2100, 270));

    cmdChkStart = new QPushButton(QStringLiteral("開　始(F5)"), this);
    cmdChkStart->setGeometry(twRect(8850, 150, 1455, 510));
    connect(cmdChkStart, &QPushButton::clicked, this, [this] { cmdChkStart_Click(); });
    cmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    cmdEnd->setGeometry(twRect(10530, 150, 1455, 510));
    connect(cmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(twRect(6450, 720, 5535, 285));

    SS_Heat = new SpreadGrid(this);
    SS_Heat->setGeometry(twRect(210, 1140, 11775, 7500));
    SS_Heat->setMaxCols(kColumns);
    for (int c = 1; c <= kColumns; ++c) SS_Heat->setText(c, 0, QString::fromUtf16(kHeaders[c - 1]));
    SS_Heat->setMaxRows(0);
    SS_Heat->setLock(-1, -1, true);
}

void frmKSetRejudge::Form_Load() {
    ProgressBar1->hide();
    // A failure is only told; the form still opens, with m_gs as the call left it.
    if (!funGetGameSetting(m_gs)) MsgBox(QStringLiteral("大会設定取得失敗"), vbCritical + vbInformation);
}

void frmKSetRejudge::txtNo_KeyPress() {
    const qint32 n = typedWholeNumber(txtNo->text());
    if (n != 0) subRejudgeStart(n, false);
}

void frmKSetRejudge::cmdChkStart_Click() {
    const qint32 n = typedWholeNumber(txtNo->text());
    // An empty number is accepted when all events are chosen: if no event head is found for 0,
    // showEventRows just goes on to the others.
    if (!chkAllResult->isChecked() && n == 0) {
        MsgBox(QStringLiteral("競技Noを選択してください。"));
        txtNo->setFocus();
        return;
    }
    if (!chkKyu->isChecked() && !chkTime->isChecked()) {
        MsgBox(QStringLiteral("判定を選択してください"));
        txtNo->setFocus();
        return;
    }
    subRejudgeStart(n, true);
}

void frmKSetRejudge::clearGrid() {
    SS_Heat->clearRange(1, 1, -1, -1);
    SS_Heat->setMaxRows(0);
}

void frmKSetRejudge::subRejudgeStart(qint32 eventNumber, bool judge) {
    JudgeChoice choice;
    // Without judging, the choice keeps its defaults, whatever boxes are ticked.
    if (judge) choice = {chkKyu->isChecked(), chkTime->isChecked()};
    m_rowCount = 0;
    clearGrid();
    // Declared outside the try, so heats collected before a stop or a database error are still
    // reported at the end.
    std::vector<HeldHeat> held;
    bool going = true;
    try {
        going = showEventRows(eventNumber, choice, held);
        if (going && chkAllResult->isChecked()) {
            const std::vector<qint32> others = funGetEventList(eventNumber);
            BusyPointer busy;
            ProgressBar1->setRange(0, int(others.size()));
            ProgressBar1->setValue(0);
            ProgressBar1->show();
            for (size_t i = 0; i < others.size() && going; ++i) {
                going = showEventRows(others[i], choice, held);
                ProgressBar1->setValue(int(i));
            }
            ProgressBar1->hide();
        }
    } catch (const DbError& e) {
        // The exception skips the hide after the loop, so the bar is hidden here too.
        ProgressBar1->hide();
        MsgBox(QStringLiteral("[subRejudgeStart:%1]%2").arg(e.number()).arg(e.description()), vbCritical);
    }
    if (!held.empty()) MsgBox(heldHeatsNotice(held), vbExclamation);
}

bool frmKSetRejudge::showEventRows(qint32 eventNumber, const JudgeChoice& choice, std::vector<HeldHeat>& held) {
    const std::optional<EventHead> head = funGetEventHead(eventNumber, m_gs);
    // A number without an event is no error; the run continues.
    if (!head) return true;
    const EventRejudge result = subHeatJudge(*head, m_gs, choice, m_markOwner);
    // Rows are appended: with 8 rows filled and 6 new lines, first is 9 and m_rowCount becomes 14.
    const int first = m_rowCount + 1;
    m_rowCount += int(result.lines.size());
    SS_Heat->setMaxRows(m_rowCount);
    for (size_t i = 0; i < result.lines.size(); ++i) fillLine(first + int(i), result.lines[i]);
    lblShumokName->setText(chkAllResult->isChecked() ? QString() : head->text);
    held.insert(held.end(), result.held.begin(), result.held.end());
    // Both exits come after the rows and held heats were taken over, so what the event delivered
    // stays visible. A stop ends the run without a message from here, a failure names the event
    // first.
    if (result.stopped) return false;
    if (result.failed) {
        MsgBox(failedEventNotice(eventNumber, result.errorNumber, result.errorText), vbCritical);
        return false;
    }
    return true;
}

void frmKSetRejudge::fillLine(int row, const RejudgeLine& line) {
    const QString cells[] = {QString::number(line.heat), QString::number(line.lane), line.status, line.number,
                             line.name, line.affiliation, line.time, line.classNo};
    // cells has one entry for each of columns 1 to 8, so kClass reads cells[7].
    for (int c = kHeat; c <= kClass; ++c) SS_Heat->setText(c, row, cells[c - 1]);
    SS_Heat->setText(kFirstLeg, row, line.firstLeg);
    SS_Heat->setText(kSplit, row, line.split);
    // A line that was not judged leaves columns 9 to 14 and 17 to 21 blank.
    if (!line.judged) return;
    const JudgedRow& j = *line.judged;
    if (j.grade) SS_Heat->setText(kGrade, row, j.gradeCell);
    for (int n = 0; n < 5; ++n) {
        // n from 0 to 4 gives columns 10 to 14 here and 17 to 21 for the split standards below.
        SS_Heat->setText(kStandard1 + n, row, j.standardCells[size_t(n)]);
        SS_Heat->setText(kSplitStandard1 + n, row, j.splitCells[size_t(n)]);
    }
}
