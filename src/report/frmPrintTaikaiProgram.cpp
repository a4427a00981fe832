/*
 * Collects how the programme is to be printed and runs the report without closing the dialog. The
 * option buttons show or hide the controls that matter only for the cover option. On F5 the
 * controls are read into a ProgrammePrintChoice, the day boxes are checked, the choice is applied
 * to a new set of parameters, and only then is the report run. A failure at either step ends the
 * request with a message and leaves the dialog open for correction.
 */
#include "report/frmPrintTaikaiProgram.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"

namespace {

// The parent given owns the label, so callers need not delete it.
QLabel* label(QWidget* parent, const QString& text, const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

QPushButton* button(QWidget* parent, const QString& text, const QRect& place) {
    auto* b = new QPushButton(text, parent);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    b->setFont(font);
    b->setGeometry(place);
    return b;
}

}  // namespace

frmPrintTaikaiProgram::frmPrintTaikaiProgram(QWidget* parent) : PrintOptionDialog(parent) {
    setObjectName(QStringLiteral("frmPrintTaikaiProgram"));
    setWindowTitle(QStringLiteral("大会ﾌﾟﾛｸﾞﾗﾑ一覧印刷方法"));
    setFixedSize(tw(3840), tw(2625));

    // Places in twips as the form has always had them, except that the day labels are a
    // little shorter (they stood over the day boxes) and taller where their captions were
    // cut, and the side check box a little wider, so that every caption shows whole.
    const QString captions[] = {QStringLiteral("競技番号順"), QStringLiteral("開催日順"), QStringLiteral("表紙")};
    // Indexed like captions and optList, so the three must be kept in the same order.
    const QRect places[] = {twRect(150, 90, 1935, 255), twRect(120, 540, 1935, 255), twRect(120, 960, 975, 255)};
    for (int i = 0; i < 3; ++i) {
        optList[size_t(i)] = new QRadioButton(captions[i], this);
        optList[size_t(i)]->setObjectName(QStringLiteral("optList%1").arg(i));
        optList[size_t(i)]->setGeometry(places[i]);
        // The clicked signal does not fire on setChecked, so the initial choice below does not
        // reach optList_Click; Form_Load sets the matching hidden state instead.
        connect(optList[size_t(i)], &QRadioButton::clicked, this, [this, i] { optList_Click(i); });
    }
    optList[0]->setChecked(true);
    chkSidePrint = new QCheckBox(QStringLiteral("競技面印刷を行う"), this);
    chkSidePrint->setObjectName(QStringLiteral("chkSidePrint"));
    chkSidePrint->setGeometry(twRect(1200, 960, 1800, 255));
    lblTaikai = label(this, QStringLiteral("大会日程"), twRect(180, 1545, 765, 225));
    lblStart = label(this, QStringLiteral("開始期間"), twRect(960, 1290, 735, 210));
    txtStart = new QLineEdit(this);
    txtStart->setObjectName(QStringLiteral("txtStart"));
    txtStart->setGeometry(twRect(960, 1500, 735, 270));
    lblTo = label(this, QStringLiteral("～"), twRect(1800, 1545, 255, 255));
    lblEnd = label(this, QStringLiteral("終了期間"), twRect(2160, 1290, 735, 210));
    txtEnd = new QLineEdit(this);
    txtEnd->setObjectName(QStringLiteral("txtEnd"));
    txtEnd->setGeometry(twRect(2160, 1500, 735, 270));
    lblDay = label(this, QStringLiteral("日間"), twRect(3000, 1575, 585, 225));
    cmdOK = button(this, QStringLiteral("実行 (F5)"), twRect(240, 1920, 1365, 510));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintTaikaiProgram::cmdOK_Click);
    CmdCancel = button(this, QStringLiteral("ｷｬﾝｾﾙ (F9)"), twRect(2040, 1920, 1365, 510));
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    connect(CmdCancel, &QPushButton::clicked, this, &frmPrintTaikaiProgram::CmdCancel_Click);

    new FormKeys(
        this,
        [this](int key) {
            // Only F5 and F9 are registered, so the else branch is F9.
            if (key == Qt::Key_F5) cmdOK_Click();
            else CmdCancel_Click();
            return true;
        },
        {Qt::Key_F5, Qt::Key_F9});
    Form_Load();
}

void frmPrintTaikaiProgram::Form_Load() { InputOFF(); }

// Hiding leaves the contents alone: days typed for the cover are still there when the user returns
// to that option. A control added to the cover group must be listed here too.
void frmPrintTaikaiProgram::setCoverGroupVisible(bool visible) {
    for (QWidget* w : std::initializer_list<QWidget*>{chkSidePrint, lblTaikai, lblStart, txtStart, lblTo, lblEnd, txtEnd,
                                                     lblDay})
        w->setVisible(visible);
}

void frmPrintTaikaiProgram::InputON() { setCoverGroupVisible(true); }
void frmPrintTaikaiProgram::InputOFF() { setCoverGroupVisible(false); }

void frmPrintTaikaiProgram::optList_Click(int index) {
    // The button index is compared directly with the enumerator, so Cover must keep the value 2,
    // the position of its button in optList.
    if (index == ProgrammePrintChoice::Cover) InputON();
    else InputOFF();
}

// With the first button checked, the option keeps the default of ProgrammePrintChoice. The side
// setting and both day texts are copied whatever the option, even while their controls are hidden.
ProgrammePrintChoice frmPrintTaikaiProgram::choice() const {
    ProgrammePrintChoice c;
    if (optList[1]->isChecked()) c.option = ProgrammePrintChoice::ByDay;
    if (optList[2]->isChecked()) c.option = ProgrammePrintChoice::Cover;
    c.sides = chkSidePrint->isChecked();
    c.firstDayText = txtStart->text();
    c.lastDayText = txtEnd->text();
    return c;
}

void frmPrintTaikaiProgram::cmdOK_Click() {
    // A day box that cannot be read is refused: nothing is printed.
    if (const std::optional<DayBoxRefusal> refusal = refusedDayBox(choice())) {
        MsgBox(refusal->message, vbExclamation);
        // The refusal says which box is at fault. Selecting its whole text lets the next typing
        // replace it.
        QLineEdit* box = refusal->firstBox ? txtStart : txtEnd;
        box->setFocus();
        box->selectAll();
        return;
    }
    // The choice goes into a local parameter set, so when it cannot be applied, the return below
    // leaves before runReport has seen any of it.
    PrintParameters params = freshParameters();
    if (const std::optional<ChoiceError> error = applyProgrammePrintChoice(params, choice())) {
        showTrappedError(QStringLiteral("cmdOk_Click"), error->number, error->description);
        return;
    }
    runReport(params);
}

void frmPrintTaikaiProgram::CmdCancel_Click() { unloadForm(this); }
