/*
 * Builds the report conditions window, loads the stored settings into m_choices, shows them and
 * writes them back on save. Clicks on the options and record lines change m_choices at once, while
 * m_copy, the settings row as read, goes with it into Save_Data and chkSave. m_syncing keeps the
 * handlers quiet while the code itself fills or resets the buttons and record lists. The
 * para-swimming choice goes straight to the ini file instead. If the settings row cannot be read,
 * m_loaded stays false, which stops both the save and the question at closing.
 */
#include "setup/frmSetPrint.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/FormCenter.h"
#include "common/IniFile.h"
#include "common/MsgBox.h"
#include "platform/print/PrinterService.h"
#include "report/ReportFrame.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "setup/MeetSettingsRow.h"
#include "setup/frmSetGradeAge.h"
#include "shell/ChildWindow.h"
#include "common/Messages.h"

namespace {

// Where each group's frame stands (pixels) and whether its options go across.
struct GroupPlace {
    const char16_t* column;
    QRect rect;
    bool across;
};

// buildControls finds an entry by its column name and reads the rectangle straight from it, so
// each column that printOptionGroups gives needs an entry here. The iBaseAge frame is 70 high
// instead of 46 to hold the check box below its options.
const GroupPlace kPlaces[] = {
    {u"大会名印刷", {8, 8, 180, 46}, true},
    {u"備考欄", {8, 58, 180, 46}, true},
    {u"プールコンディション", {8, 108, 180, 46}, true},
    {u"印刷用競技番号", {8, 158, 180, 46}, true},
    {u"iStartListPrint", {8, 208, 180, 46}, true},
    {u"団体名", {196, 8, 170, 82}, false},
    {u"学校", {196, 94, 170, 100}, false},
    {u"ラップ", {196, 198, 170, 82}, false},
    {u"iUseDantai", {374, 8, 180, 46}, true},
    {u"iBaseAge", {374, 58, 180, 70}, true},
};

}  // namespace

frmSetPrint::frmSetPrint(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetPrint"));
    setWindowTitle(QStringLiteral("帳票条件"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    // Without the flag, checking m_para[2] during the build would run optPrint10_Click(2) and
    // write Use as false to the ini file before Form_Load has read it.
    m_syncing = true;
    buildControls();
    m_syncing = false;
    setFixedSize(tw(8500), 470);
    new FormKeys(this, [this](int key) {
        if (key == Qt::Key_F4) cmdExit_Click();
        else if (key == Qt::Key_F5) Command1_Click();
        else closeScreen(this);
        return true;
    });
    Form_Load();
}

// An unknown column, an index below 1 or one past the last button gives null, so a caller has to
// test the answer.
QRadioButton* frmSetPrint::option(const QString& column, int index) const {
    const auto it = m_options.constFind(column);
    return it == m_options.constEnd() || index < 1 || index >= it->size() ? nullptr : it->at(index);
}

void frmSetPrint::buildControls() {
    for (const PrintOptionGroup& group : printOptionGroups()) {
        const GroupPlace* place = nullptr;
        for (const GroupPlace& p : kPlaces)
            if (group.column == QString::fromUtf16(p.column)) place = &p;
        auto* frame = new QGroupBox(group.caption, this);
        frame->setGeometry(place->rect);
        QVector<QRadioButton*> buttons{nullptr};
        // i is both the place of the button and the value stored for it. Across, option 2 stands
        // at x = 8 + 84 = 92; downwards, option 3 stands at y = 18 + 38 = 56.
        for (int i = 1; i <= group.options.size(); ++i) {
            auto* button = new QRadioButton(group.options[i - 1], frame);
            if (place->across)
                button->setGeometry(8 + 84 * (i - 1), 20, 82, 20);
            else
                button->setGeometry(10, 18 + 19 * (i - 1), 150, 19);
            const QString column = group.column;
            connect(button, &QRadioButton::toggled, this, [this, column, i](bool on) {
                // Choosing another option toggles two buttons, one off and one on; only the one
                // going on reports, so a change is stored once.
                if (on && !m_syncing) optPrint_Click(column, i);
            });
            buttons.push_back(button);
        }
        m_options.insert(group.column, buttons);
        if (group.column == u"iBaseAge") {
            chkGradeAge = new QCheckBox(QStringLiteral("詳細設定"), frame);
            chkGradeAge->setGeometry(92, 44, 84, 20);
            connect(chkGradeAge, &QCheckBox::toggled, this, [this](bool on) {
                if (on) chkGradeAge_Click();
            });
        }
    }

    m_paraFrame = new QGroupBox(QStringLiteral("身障者特別印刷"), this);
    m_paraFrame->setGeometry(374, 132, 180, 46);
    for (int i = 1; i <= 2; ++i) {
        m_para[i] = new QRadioButton(i == 1 ? QStringLiteral("使用する") : QStringLiteral("使用しない"), m_paraFrame);
        m_para[i]->setGeometry(8 + 84 * (i - 1), 20, 82, 20);
        connect(m_para[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_syncing) optPrint10_Click(i);
        });
    }
    m_para[2]->setChecked(true);

    auto* records = new QGroupBox(QStringLiteral("表示新記録"), this);
    records->setGeometry(8, 288, 358, 80);
    // combo and kana are references to the members, so the two calls fill in Combo1 with Text1 and
    // Combo2 with Text2. Row 1 lies 28 pixels lower: its list stands at y = 48.
    const auto recordLine = [&](int row, const QString& caption, QComboBox*& combo, QLineEdit*& kana) {
        auto* label = new QLabel(caption, records);
        label->setGeometry(10, 22 + 28 * row, 40, 22);
        combo = new QComboBox(records);
        combo->setGeometry(52, 20 + 28 * row, 200, 24);
        kana = new QLineEdit(records);
        kana->setGeometry(260, 20 + 28 * row, 60, 24);
        kana->setReadOnly(true);
    };
    recordLine(0, QStringLiteral("上段"), Combo1, Text1);
    recordLine(1, QStringLiteral("下段"), Combo2, Text2);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_syncing) comboClick(Combo1, Text1, m_choices.upper, m_choices.upperKana);
    });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_syncing) comboClick(Combo2, Text2, m_choices.lower, m_choices.lowerKana);
    });

    auto* printerFrame = new QGroupBox(QStringLiteral("ｾｶﾝﾄﾞﾌﾟﾘﾝﾀ設定"), this);
    printerFrame->setGeometry(374, 182, 180, 56);
    cmbPrinter2nd = new QComboBox(printerFrame);
    cmbPrinter2nd->setGeometry(8, 22, 164, 24);

    auto* printFrame = new QGroupBox(QStringLiteral("印刷設定"), this);
    printFrame->setGeometry(374, 288, 180, 80);
    Option1 = new QRadioButton(QStringLiteral("印刷"), printFrame);
    Option1->setGeometry(8, 20, 60, 20);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("プレビュー"), printFrame);
    Option2->setGeometry(70, 20, 100, 20);
    CmdExit = new QPushButton(QStringLiteral("実行 (F4)"), printFrame);
    CmdExit->setGeometry(60, 44, 110, 28);
    connect(CmdExit, &QPushButton::clicked, this, &frmSetPrint::cmdExit_Click);

    Command1 = new QPushButton(QStringLiteral("保存 (F5)"), this);
    Command1->setGeometry(tw(8500) - 2 * tw(1365) - 24, 400, tw(1365), tw(510));
    connect(Command1, &QPushButton::clicked, this, &frmSetPrint::Command1_Click);
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setGeometry(tw(8500) - tw(1365) - 12, 400, tw(1365), tw(510));
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

// The flag covers the filling, because the first item added to an empty combo box becomes the
// current one and would set off comboClick before the settings are loaded. The printer list and
// the para-swimming choice are filled before the settings row is read, so they show even if that
// read fails.
void frmSetPrint::Form_Load() {
    m_syncing = true;
    for (const RecordLineItem& item : PrintConditionsStore::subComboSet()) {
        Combo1->addItem(item.text, item.value);
        Combo2->addItem(item.text, item.value);
    }
    subPrinterComboSet();
    bool mode = false;
    funINIRead(QStringLiteral("Paralympics"), QStringLiteral("Mode"), mode);
    m_paraFrame->setVisible(mode);
    bool use = false;
    funINIRead(QStringLiteral("Paralympics"), QStringLiteral("Use"), use);
    m_para[use ? 1 : 2]->setChecked(true);
    m_syncing = false;

    if (!funGetGameSetting(m_copy)) {
        MsgBox(missingMeetSettingsText(QStringLiteral("Form_Load")), vbCritical);
        // F5 still reaches Command1_Click with the button disabled; there m_loaded, left false,
        // stops it.
        Command1->setEnabled(false);
        return;
    }
    m_choices = PrintChoices::from(m_copy);
    m_loaded = true;
    showChoices();
    showKana(Text1, m_choices.upper);
    showKana(Text2, m_choices.lower);
}

void frmSetPrint::showChoices() {
    m_syncing = true;
    for (auto it = m_options.cbegin(); it != m_options.cend(); ++it) {
        // A column without a stored choice gives 0, which matches no button, as i starts at 1.
        const int chosen = m_choices.options.value(it.key());
        for (int i = 1; i < it->size(); ++i) {
            // A stored value outside the group shows no option; it stays as stored.
            it->at(i)->setAutoExclusive(false);
            // Qt keeps the checked button of an exclusive group checked, so setChecked(false)
            // would have no effect on it if exclusiveness were still on.
            it->at(i)->setChecked(i == chosen);
            it->at(i)->setAutoExclusive(true);
        }
    }
    chkGradeAge->setEnabled(m_choices.options.value(QStringLiteral("iBaseAge")) != 1);
    // A stored record line that no item carries shows no item and stays as stored.
    Combo1->setCurrentIndex(Combo1->findData(m_choices.upper));
    Combo2->setCurrentIndex(Combo2->findData(m_choices.lower));
    m_syncing = false;
}

void frmSetPrint::showKana(QLineEdit* kana, qint16 value) {
    // Shown only: a save writes a kana only with a record line chosen here.
    kana->setText(PrintConditionsStore::funCombo(value).value_or(QString()));
}

// Only m_choices changes here; the table is written by the save. The detailed grade settings can
// be opened unless option 1 of iBaseAge is chosen, the same rule that showChoices applies.
void frmSetPrint::optPrint_Click(const QString& column, int index) {
    m_choices.options[column] = static_cast<qint16>(index);
    if (column == u"iBaseAge") chkGradeAge->setEnabled(index != 1);
}

// Written at once and not through m_choices, so closing without saving does not take it back.
void frmSetPrint::optPrint10_Click(int index) {
    funINIWrite(QStringLiteral("Paralympics"), QStringLiteral("Use"), index == 1);
}

// The check box works as a button: it opens the window, waits until that is closed and then clears
// itself, so that the next click counts as switching on again.
void frmSetPrint::chkGradeAge_Click() {
    {
        frmSetGradeAge window(this);
        subFormCenter(&window);
        window.exec();
    }
    const QSignalBlocker block(chkGradeAge);
    chkGradeAge->setChecked(false);
}

// value and kanaText are the upper or the lower pair inside m_choices, picked by the caller. They
// change together, and only once the kana has been read.
void frmSetPrint::comboClick(QComboBox* combo, QLineEdit* kana, qint16& value, QString& kanaText) {
    if (combo->currentIndex() < 0) return;
    const qint16 chosen = static_cast<qint16>(combo->currentData().toInt());
    const std::optional<QString> read = PrintConditionsStore::funCombo(chosen);
    if (!read) {
        // Told already: the line goes back to the one held, so that no save writes the
        // chosen line with a kana nobody read.
        m_syncing = true;
        combo->setCurrentIndex(combo->findData(value));
        m_syncing = false;
        return;
    }
    value = chosen;
    kanaText = *read;
    kana->setText(kanaText);
}

void frmSetPrint::subPrinterComboSet() {
    cmbPrinter2nd->clear();
    cmbPrinter2nd->addItems(printerService().installedPrinters());
    QString stored;
    funINIRead(QStringLiteral("Printer"), QStringLiteral("2nd"), stored);
    cmbPrinter2nd->setCurrentIndex(stored.isEmpty() ? -1 : cmbPrinter2nd->findText(stored, Qt::MatchExactly));
}

void frmSetPrint::Command1_Click() {
    if (!m_loaded) return;
    // With no printer chosen, an empty name goes into the save.
    m_choices.printer2nd = cmbPrinter2nd->currentIndex() < 0 ? QString() : cmbPrinter2nd->currentText();
    QString notRegistered;
    // Kept aside because Save_Data can hand back other record lines in m_choices; the kana of a
    // line is read again only if that line changed.
    const qint16 upper = m_choices.upper;
    const qint16 lower = m_choices.lower;
    if (!PrintConditionsStore::Save_Data(m_choices, m_copy, &notRegistered)) return;
    // The choices as stored now, which the next save compares with.
    showChoices();
    if (m_choices.upper != upper) showKana(Text1, m_choices.upper);
    if (m_choices.lower != lower) showKana(Text2, m_choices.lower);
    const QString saved = QStringLiteral("設定内容を保存しました。");
    if (notRegistered.isEmpty())
        MsgBox(saved, vbInformation);
    else
        MsgBox(saved + QStringLiteral("\r\n") + notRegistered, vbExclamation);
}

void frmSetPrint::cmdExit_Click() {
    if (Option1->isChecked())
        funPrint(this);
    else
        funPreview(this);
}

// Cancel, or a save that fails after Yes, refuses the close, so the choices remain on screen; No
// closes and drops them. With m_loaded false there is nothing to compare, and the window closes
// without a question.
void frmSetPrint::closeEvent(QCloseEvent* event) {
    if (m_loaded && PrintConditionsStore::chkSave(m_choices, m_copy)) {
        const int answer = askSaveChanges();
        if (answer == vbCancel) {
            event->ignore();
            return;
        }
        if (answer == vbYes) {
            m_choices.printer2nd = cmbPrinter2nd->currentIndex() < 0 ? QString() : cmbPrinter2nd->currentText();
            QString notRegistered;
            if (!PrintConditionsStore::Save_Data(m_choices, m_copy, &notRegistered)) {
                event->ignore();
                return;
            }
            if (!notRegistered.isEmpty()) MsgBox(notRegistered, vbExclamation);
        }
    }
    event->accept();
}

// The flag is tested before hookChildActivation is handed it, so the window is placed at its first
// show and a later show does not move it back.
void frmSetPrint::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A fixed border without minimise or maximise box, at the top left of the main window.
    if (!m_activationHooked) fixChildWindow(this, QPoint(0, 0));
    // Each activation restores the window and sets the main window's Edit menu for it.
    hookChildActivation(this, m_activationHooked);
}
