/*
 * Lets the operator pick a lowest grade and an order, then previews, prints or writes the ranking.
 * All three ways first call setParameters, which turns the controls into the global print
 * parameters through funSetQRankPara; the output routines are called after that and take no grade
 * or order as arguments. The output folder has no field of its own: the text of Dir1 holds it.
 * Printing and file output run inside scopes whose guard objects undo the busy state on leaving.
 */
#include "report/frmQRank.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/FileDialogs.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TextBoxHelpers.h"
#include "common/TypedNumberValidator.h"
#include "platform/box/NoTextDrag.h"
#include "platform/box/OutOfRoom.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/ReportFrame.h"
#include "report/ReportOutput.h"
#include "report/frmPreview.h"
#include "reports/QualifyingRankFile.h"
#include "reports/Rpt050100.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"
#include "platform/box/FocusMove.h"

namespace {

const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Returns the widget with its own type, so that creating, placing and assigning it fit in one
// expression.
template <class W>
W* at(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(twRect(left, top, width, height));
    return widget;
}

// Qt passes a parent's font on to its children, so controls placed in this bold frame need the
// plain font set on them one by one.
QGroupBox* frame(const QString& caption, QWidget* parent, int left, int top, int width, int height) {
    auto* box = at(new QGroupBox(caption, parent), left, top, width, height);
    QFont bold(kPGothic, 9);
    bold.setBold(true);
    box->setFont(bold);
    return box;
}

// The three buttons stay disabled while a print runs, and come back on every way out.
class DisabledWhile {
public:
    // The destructor enables the widgets whatever their state was before, so pass only widgets
    // that are meant to be enabled afterwards. They must also outlive the guard, which does not
    // own them.
    explicit DisabledWhile(std::initializer_list<QWidget*> widgets) : m_widgets(widgets) {
        for (QWidget* w : m_widgets) w->setEnabled(false);
    }
    ~DisabledWhile() {
        for (QWidget* w : m_widgets) w->setEnabled(true);
    }
    // A copy would enable the buttons when it was destroyed, while the print might still be
    // running.
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    std::vector<QWidget*> m_widgets;
};

}  // namespace

bool funSetQRankPara(const QString& gradeBoxText, int orderOption) {
    gsRptID.clear();
    gsFontName1 = QStringLiteral("ＭＳ ゴシック");
    gsFontName2 = QStringLiteral("ＭＳ ゴシック");
    giCountOnly = 0;
    giQRankGrade = funCInt(gradeBoxText);
    // Maps option 0 to 1, 1 to 2 and 2 to 3; any other option also falls back to 1, the event
    // number order.
    giQRankSort = orderOption == 1 ? 2 : orderOption == 2 ? 3 : 1;
    gsRptID = kQualifyingRankId;
    return true;
}

frmQRank::frmQRank(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmQRank"));
    setWindowTitle(QStringLiteral("資格級ﾗﾝｷﾝｸﾞ印刷"));
    setFont(QFont(kPGothic, 9));
    // The window is 5385 x 4035 twips with its border and title bar.
    setFixedSize(tw(5385 - 120), tw(4035 - 450));
    buildControls();
    new FormKeys(this,
                 [this](int key) {
                     switch (key) {
                     case Qt::Key_F3: cmdPreview_Click(); return true;
                     case Qt::Key_F4: cmdPrint_Click(); return true;
                     // Only F10 is left of the registered keys.
                     default: cmdEnd_Click(); return true;
                     }
                 },
                 {Qt::Key_F3, Qt::Key_F4, Qt::Key_F10});
}

void frmQRank::buildControls() {
    // Not bold, whatever the frame around it.
    QFont plain(kPGothic, 9);
    plain.setBold(false);
    fraCondition = frame(QStringLiteral("印刷条件"), this, 180, 120, 2055, 2355);
    txtQ = at(new QLineEdit(fraCondition), 240, 360, 495, 270);
    txtQ->setObjectName(QStringLiteral("txtQ"));
    txtQ->setFont(plain);
    txtQ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Two digits: what is no grade, or a digit past them, is refused as it comes, aloud.
    txtQ->setValidator(new TypedNumberValidator(0, 99, txtQ));
    keepToRoom(txtQ, 2);
    tellRuleRefusals(txtQ, tellNumberOutOfRange);
    // Lets eventFilter see the focus arriving in the grade box.
    txtQ->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("級 以上"), fraCondition);
    Label1->setFont(plain);
    Label1->move(tw(840), tw(405));
    Label1->adjustSize();
    auto* group = new QButtonGroup(this);
    // The position in this array is the orderOption that funSetQRankPara expects, so reordering
    // the captions would change the order printed.
    const char16_t* orders[] = {u"競技番号順", u"性別順", u"クラス順"};
    for (int i = 0; i < 3; ++i) {
        optSort[i] = new QRadioButton(QString::fromUtf16(orders[i]), fraCondition);
        optSort[i]->setFont(plain);
        // The rows stand 360 twips apart: 840, 1200 and 1560.
        optSort[i]->move(tw(360), tw(840 + 360 * i));
        optSort[i]->adjustSize();
        group->addButton(optSort[i]);
    }
    optSort[0]->setChecked(true);

    fraFile = frame(QStringLiteral("ファイル出力"), this, 2520, 120, 2535, 2355);
    Dir1 = at(new QPlainTextEdit(fraFile), 240, 300, 1620, 1260);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setFont(plain);
    Dir1->setReadOnly(true);
    startNoDrags(Dir1);
    Dir1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A path may have no spaces to break at, so it wraps at any character; the horizontal scroll
    // bar is off.
    Dir1->setWordWrapMode(QTextOption::WrapAnywhere);
    Dir1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Dir1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Dir1->setFocusPolicy(Qt::NoFocus);
    Drive1 = at(new QPushButton(QStringLiteral("･･･"), fraFile), 1905, 300, 390, 330);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setFont(plain);
    cmdCSV = at(new QPushButton(QStringLiteral("出力"), fraFile), 840, 1680, 1455, 510);
    cmdCSV->setObjectName(QStringLiteral("cmdCSV"));
    cmdCSV->setFont(plain);
    // Must come after Dir1 is created, because setFolder writes straight into it.
    setFolder(outputFolder());

    cmdPreview = at(new QPushButton(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ (F3)"), this), 180, 2820, 1455, 510);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    cmdPrint = at(new QPushButton(QStringLiteral("印刷 (F4)"), this), 1890, 2820, 1455, 510);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdEnd = at(new QPushButton(QStringLiteral("終了 (F10)"), this), 3600, 2820, 1455, 510);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));

    connect(cmdPreview, &QPushButton::clicked, this, &frmQRank::cmdPreview_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmQRank::cmdPrint_Click);
    connect(cmdCSV, &QPushButton::clicked, this, &frmQRank::cmdCSV_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmQRank::cmdEnd_Click);
    connect(Drive1, &QPushButton::clicked, this, &frmQRank::Drive1_Click);
}

QString frmQRank::folder() const { return QDir::fromNativeSeparators(Dir1->toPlainText()); }

// The path is shown with the platform's separators and folder() turns them back: on Windows C:/out
// appears as C:\out and is read as C:/out again. The tooltip repeats the path for when it does not
// fit the box.
void frmQRank::setFolder(const QString& folder) {
    Dir1->setPlainText(QDir::toNativeSeparators(folder));
    Dir1->setToolTip(Dir1->toPlainText());
}

bool frmQRank::setParameters() {
    int order = 0;
    for (int i = 0; i < 3; ++i)
        if (optSort[i]->isChecked()) order = i;
    return funSetQRankPara(txtQ->text(), order);
}

void frmQRank::cmdPreview_Click() {
    setParameters();
    SubPreviewShowShared();
}

void frmQRank::cmdPrint_Click() {
    // F4 calls this method directly, without going through the button, so the disabled state must
    // be tested here. It keeps a second print from starting while DisabledWhile holds the button
    // off.
    if (!cmdPrint->isEnabled()) return;
    // Grade 0 means no lower limit and may list a great deal, so it is confirmed first. Cancel
    // leaves before any print parameter is changed.
    if (funCInt(txtQ->text()) == 0 &&
        MsgBox(QStringLiteral("出力資格級を指定していない為、全てのデータを出力します。\r"
                              "件数によって多大な時間がかかる場合があります。\rよろしいですか？"),
               vbOKCancel + vbInformation) == vbCancel)
        return;
    BusyPointer busy;
    // Lives until the method returns, so the buttons come back after SubPrint even if it throws.
    DisabledWhile disabled{cmdPreview, cmdPrint, cmdEnd};
    setParameters();
    SubPrint(this);
}

// The folder is read once, so the files and the closing message name the same place. The inner
// block ends the busy pointer before the message box waits for an answer. When RptCsvQRank returns
// false, no message is shown here.
void frmQRank::cmdCSV_Click() {
    const QString out = folder();
    bool written = false;
    {
        BusyPointer busy;
        setParameters();
        written = RptCsvQRank(out);
    }
    if (written) MsgBox(filesWrittenMessage(QStringLiteral("ファイル出力が完了しました"), out), vbInformation);
}

void frmQRank::cmdEnd_Click() { unloadForm(this); }

void frmQRank::Drive1_Click() {
    const QString chosen = chooseFolder(this, QString(), folder());
    // An empty result means no folder was chosen, and the present one stays.
    if (chosen.isEmpty()) return;
    setFolder(chosen);
    rememberOutputFolder(chosen);
}

bool frmQRank::eventFilter(QObject* watched, QEvent* event) {
    // Selects the grade on entry so that typing replaces it, but only for focus moves that
    // isOperatorsFocusMove accepts. The event then goes on to the base class, so the box still
    // takes the focus normally.
    if (watched == txtQ && event->type() == QEvent::FocusIn && isOperatorsFocusMove(event)) subTextSelect(txtQ);
    return QWidget::eventFilter(watched, event);
}

void frmQRank::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed on the first show only, so a window the user has moved stays where it is when shown
    // again.
    if (!m_placed) fixChildWindow(this, QPoint(0, 0));
    m_placed = true;
}
