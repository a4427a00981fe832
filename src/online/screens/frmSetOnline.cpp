/*
 * Builds the dialog for the online, scoreboard and print settings, fills it from the stored values
 * and writes them back. The constructor creates the controls and then calls loadSettings once;
 * from there the operator's changes stay in the controls, apart from the flash time, which
 * m_flashTime holds once its check has accepted it. Only Command1_Click, reached by its button or
 * F10, writes the settings, so closing the window another way writes nothing. The print settings
 * travel through the giIni globals, while the online ones go straight to the settings file. Values
 * with no control of their own are kept in members between load and save.
 */
#include "online/screens/frmSetOnline.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/CommonListBox.h"
#include "common/FormCenter.h"
#include "common/IniFile.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TextBoxHelpers.h"
#include "platform/box/NumberBox.h"
#include "platform/text/TypedNumber.h"
#include "online/scoreboard/DenkoLines.h"
#include "online/link/OnlineSettings.h"
#include "report/PrintParameters.h"
#include "report/ReportSettings.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "platform/box/FocusMove.h"

namespace {

// The section for direct reads and for writes alike; the two must name the same one or a saved
// value would not come back.
const QString kOnline = QStringLiteral("ONLINE");
const QString kDenko = QStringLiteral("Denko");
const QString kWriteFailed = QStringLiteral("設定ファイルに書き込みが出来ません。: ");

// A failed write is told with its label and nothing is returned, so the caller goes on to the next
// key: one failure does not keep the other settings from being written.
void writeOrTell(const QString& section, const QString& key, const QVariant& value, const QString& label) {
    if (!funINIWrite(section, key, value)) MsgBox(kWriteFailed + label, vbCritical);
}

// A flash time that is no number or outside 1 to 99 seconds.
void tellOutOfRange() { MsgBox(QStringLiteral("範囲外です。"), vbInformation); }

}  // namespace

frmSetOnline::frmSetOnline(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSetOnline"));
    setWindowTitle(QStringLiteral("オンライン設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* modes = new QHBoxLayout;
    // These two radios sit directly on the dialog and get a button group to exclude each other.
    // The year and information radios further down need none: each set has its own group box as
    // parent, and Qt makes radios exclusive per parent.
    auto* modeGroup = new QButtonGroup(this);
    const QString modeCaptions[2] = {QStringLiteral("ＴＢＸオンライン行わない"), QStringLiteral("ＴＢＸオンライン行う")};
    for (int i = 0; i < 2; ++i) {
        optOnline[i] = new QRadioButton(modeCaptions[i], this);
        optOnline[i]->setObjectName(QStringLiteral("optOnline%1").arg(i));
        modeGroup->addButton(optOnline[i], i);
        modes->addWidget(optOnline[i]);
        // Qt emits clicked for the operator's click but not for setChecked, so loadSettings has to
        // call optOnline_Click itself.
        connect(optOnline[i], &QRadioButton::clicked, this, [this, i] { optOnline_Click(i); });
    }
    optOnline[1]->setChecked(true);
    layout->addLayout(modes);

    fraPort = new QGroupBox(this);
    auto* port = new QGridLayout(fraPort);
    auto* Label1 = new QLabel(QStringLiteral("通信ポート"), fraPort);
    cmbPort = new QComboBox(fraPort);
    cmbPort->setObjectName(QStringLiteral("cmbPort"));
    chkFlash = new QCheckBox(QStringLiteral("新記録突破時点滅する"), fraPort);
    chkFlash->setObjectName(QStringLiteral("chkFlash"));
    txtFlashTime = new NumberBox(fraPort, tellOutOfRange);
    txtFlashTime->setObjectName(QStringLiteral("txtFlashTime"));
    txtFlashTime->showStored(QStringLiteral("10"));
    txtFlashTime->setCheck([this] { return txtFlashTime_LostFocus(); });
    txtFlashTime->installEventFilter(this);
    auto* Label4 = new QLabel(QStringLiteral("秒"), fraPort);
    port->addWidget(Label1, 0, 0);
    port->addWidget(cmbPort, 0, 1);
    port->addWidget(chkFlash, 1, 0);
    port->addWidget(txtFlashTime, 1, 1);
    port->addWidget(Label4, 1, 2);
    layout->addWidget(fraPort);
    // Label4 is not listed but greys out all the same, because disabling fraPort disables its
    // children.
    m_portControls = {fraPort, cmbPort, Label1, chkFlash, txtFlashTime};

    fraDenko = new QGroupBox(QStringLiteral("オンライン電光出力"), this);
    fraDenko->setObjectName(QStringLiteral("fraDenko"));
    auto* denko = new QHBoxLayout(fraDenko);
    cmbDenko = new QComboBox(fraDenko);
    cmbDenko->setObjectName(QStringLiteral("cmbDenko"));
    chkHyu = new QCheckBox(QStringLiteral("標準突破を表示する"), fraDenko);
    chkHyu->setObjectName(QStringLiteral("chkHyu"));
    denko->addWidget(cmbDenko);
    denko->addWidget(chkHyu);
    layout->addWidget(fraDenko);

    auto* print = new QGroupBox(QStringLiteral("印刷設定"), this);
    auto* printLayout = new QVBoxLayout(print);
    ChkLank = new QCheckBox(QStringLiteral("ラップタイムを印字する"), print);
    ChkLank->setObjectName(QStringLiteral("ChkLank"));
    printLayout->addWidget(ChkLank);
    auto* year = new QGroupBox(QStringLiteral("生年月日印字"), print);
    auto* yearLayout = new QHBoxLayout(year);
    // The position of a caption is the value stored in giIniBirth, so reordering the captions
    // would change what existing settings mean. The information captions below are tied to
    // giIniInfo in the same way.
    const QString yearCaptions[3] = {QStringLiteral("通常印字"), QStringLiteral("生年のみ"), QStringLiteral("印字しない")};
    for (int i = 0; i < 3; ++i) {
        optYear[i] = new QRadioButton(yearCaptions[i], year);
        optYear[i]->setObjectName(QStringLiteral("optYear%1").arg(i));
        yearLayout->addWidget(optYear[i]);
    }
    optYear[0]->setChecked(true);
    printLayout->addWidget(year);
    auto* info = new QGroupBox(QStringLiteral("情報印字"), print);
    auto* infoLayout = new QHBoxLayout(info);
    const QString infoCaptions[4] = {QStringLiteral("印字しない"), QStringLiteral("資格級"), QStringLiteral("標準記録"),
                                     QStringLiteral("すべて印字")};
    for (int i = 0; i < 4; ++i) {
        optQ_S[i] = new QRadioButton(infoCaptions[i], info);
        optQ_S[i]->setObjectName(QStringLiteral("optQ_S%1").arg(i));
        infoLayout->addWidget(optQ_S[i]);
    }
    optQ_S[0]->setChecked(true);
    printLayout->addWidget(info);
    chkReacPrint = new QCheckBox(QStringLiteral("ﾘｱｸｼｮﾝ ＆  ﾘﾚｰ引継ぎ"), print);
    chkReacPrint->setObjectName(QStringLiteral("chkReacPrint"));
    printLayout->addWidget(chkReacPrint);
    chkReaction = new QCheckBox(QStringLiteral("リアクションタイムエリアをオンライン画面に表示する"), print);
    chkReaction->setObjectName(QStringLiteral("chkReaction"));
    printLayout->addWidget(chkReaction);
    layout->addWidget(print);

    Command1 = new QPushButton(QStringLiteral("設定終了 (F10)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // A push button in a QDialog is auto-default unless told otherwise; without this, Enter in the
    // flash time box could save and close the dialog.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &frmSetOnline::Command1_Click);
    new FormKeys(this, [this](int) { return Command1_Click(), true; }, {Qt::Key_F10});
    layout->addWidget(Command1, 0, Qt::AlignRight);

    loadSettings();
    // Centred at the size its layout gives it.
    adjustSize();
    subFormCenter(this);
}

// Meant to run once for each dialog: it adds to the port and scoreboard lists without clearing
// them, so a second call would double their entries.
void frmSetOnline::loadSettings() {
    // Each entry's index equals its port number (0 to 10), which lets the stored port be used
    // directly as the index below.
    for (int n = 0; n <= 10; ++n) cmbPort->addItem(QString::number(n));
    const OnlineSettings s = OnlineSettings::read();
    // The same default as the main window's connect: online only once switched on.
    const qint16 use = readOnlineInt(QStringLiteral("Use"), 0) == 1 ? 1 : 0;
    chkFlash->setChecked(readOnlineInt(QStringLiteral("Flash_Use"), 1) == 1);
    m_flashTime = readOnlineInt(QStringLiteral("Flash_Time"), 10);
    txtFlashTime->showStored(QString::number(m_flashTime));

    // Has to come before the print controls are set, since they are filled from the giIni globals.
    subReadPrintSetting();
    ChkLank->setChecked(giIniLap == 1);
    // A stored value outside the choices falls back to the first one: 3 checks optYear[0], and
    // saving then replaces the 3 with 0. The next line does the same for giIniInfo beyond 3.
    optYear[giIniBirth >= 0 && giIniBirth <= 2 ? giIniBirth : 0]->setChecked(true);
    optQ_S[giIniInfo >= 0 && giIniInfo <= 3 ? giIniInfo : 0]->setChecked(true);
    chkReacPrint->setChecked(giIniReactPrint == 1);
    chkReaction->setChecked(giIniReaction == 1);

    optOnline_Click(use);
    optOnline[use]->setChecked(true);

    if (gbDenkoUse) {
        fraDenko->setVisible(true);
        for (const DenkoLine& line : readDenkoLines(QStringLiteral("DenK"))) subListAddItem(cmbDenko, line.name, line.line);
        // The list must be filled first: the stored line is looked up among the entries' data, not
        // used as an index.
        const qint16 chosen = readDenkoInt(QStringLiteral("Denko_Line"));
        if (cmbDenko->count() > 0) subListSelectData(cmbDenko, chosen);
        giDenkoHyu = readDenkoInt(QStringLiteral("Denko_Hyu"));
        chkHyu->setChecked(giDenkoHyu == 1);
    } else {
        // Also the mark for saving: Command1_Click tests isHidden() on this frame to decide
        // whether the scoreboard settings are written.
        fraDenko->setVisible(false);
    }

    // A port number the list does not hold shows no choice; saving then writes 0.
    cmbPort->setCurrentIndex(s.port >= 0 && s.port <= 10 ? s.port : -1);
    // The port settings and the polling interval are not shown: saved back as read.
    m_settings = s.settings;
    QString interval;
    funINIRead(kOnline, QStringLiteral("Interval"), interval);
    // Only a blank interval is replaced by the default; trimming serves the test alone, and any
    // other text is kept exactly as read.
    m_interval = interval.trimmed().isEmpty() ? QString::number(OnlineSettings::kDefaultInterval) : interval;
}

// Disabling only blocks input. The port and flash values are still saved when online is switched
// off, so they are there when it is switched on again.
void frmSetOnline::optOnline_Click(int index) {
    for (QWidget* w : m_portControls) w->setEnabled(index == 1);
}

bool frmSetOnline::txtFlashTime_LostFocus() {
    // Read as funCInt reads it (7.9 is 7), never a typo taken as 0.
    const TypedNumber typed = txtFlashTime->number();
    // The limit is below 100 rather than up to 99 because fractions are accepted: 99.5 passes and
    // is kept as 99, while 0.5 is refused. On refusal m_flashTime stays unchanged.
    if (typed.blank() || typed.value < 1 || typed.value >= 100) {
        tellOutOfRange();
        // The box keeps the time it held.
        txtFlashTime->showEntered();
        return false;
    }
    m_flashTime = qint16(typed.whole().value_or(0));
    // Shows the number that will be saved, so a typed 7.9 turns into 7 in the box.
    txtFlashTime->setText(QString::number(m_flashTime));
    return true;
}

// The flash time is checked before the first write, so a refusal leaves the file and the globals
// untouched and the dialog open.
void frmSetOnline::Command1_Click() {
    // The flash time read as its box reads it: a text that is no number is refused there.
    if (!txtFlashTime->taken()) return;
    writeOrTell(kOnline, QStringLiteral("PORT"), funCInt(cmbPort->currentText()), QStringLiteral("Port"));
    writeOrTell(kOnline, QStringLiteral("Settings"), m_settings, QStringLiteral("Settings"));
    writeOrTell(kOnline, QStringLiteral("Interval"), m_interval, QStringLiteral("Interval"));
    writeOrTell(kOnline, QStringLiteral("Use"), optOnline[0]->isChecked() ? 0 : 1, QStringLiteral("Online"));
    writeOrTell(kOnline, QStringLiteral("Flash_Use"), chkFlash->isChecked() ? 1 : 0, QStringLiteral("FlashUse"));
    // Writes the checked number, not the text of the box.
    writeOrTell(kOnline, QStringLiteral("Flash_Time"), m_flashTime, QStringLiteral("FlashTime"));
    giIniLap = ChkLank->isChecked() ? 1 : 0;
    // One radio is checked from the constructor on, so the loop finds exactly one index; the value
    // is the radio's position, 0 to 2.
    for (qint16 i = 0; i < 3; ++i)
        if (optYear[i]->isChecked()) giIniBirth = i;
    for (qint16 i = 0; i < 4; ++i)
        if (optQ_S[i]->isChecked()) giIniInfo = i;
    giIniReactPrint = chkReacPrint->isChecked() ? 1 : 0;
    giIniReaction = chkReaction->isChecked() ? 1 : 0;
    // Takes no arguments and works from the globals, so it must follow the assignments above.
    subWritePrintSetting();
    // Without the scoreboard the frame is hidden: its settings stay as they are.
    if (!fraDenko->isHidden()) {
        // The entry's data is the scoreboard line number given when the list was filled, the same
        // value loadSettings selects by.
        giDenkoLine = static_cast<qint16>(funListItemData(cmbDenko));
        writeOrTell(kDenko, QStringLiteral("Denko_Line"), giDenkoLine, QStringLiteral("Denko_Line"));
        giDenkoHyu = chkHyu->isChecked() ? 1 : 0;
        writeOrTell(kDenko, QStringLiteral("Denko_Hyu"), giDenkoHyu, QStringLiteral("Denko_Hyu"));
    }
    // Reached after failed writes too: they have been told, and the dialog closes as accepted.
    accept();
}

// Only watches the box: the focus event is passed on to the base class whether or not the text was
// trimmed.
bool frmSetOnline::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFlashTime && event->type() == QEvent::FocusIn && isOperatorsFocusMove(event)) subTextTrim(txtFlashTime);
    return QDialog::eventFilter(watched, event);
}
