/*
 * Edits the meet's point conditions: the option groups, the relay check box and the point tables,
 * of which one is shown at a time. Form_Load copies the stored settings into m_options, the
 * buttons write their numbers there, and SaveData stores them together with the shown table.
 * m_asLoaded and m_table keep what was read, so that leaving a table or closing the screen can
 * tell whether something changed and ask. m_syncing keeps changes made by the code from being
 * taken for the operator's.
 */
#include "points/frmSetPoint.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/TrappedRun.h"
#include "platform/box/NumberBox.h"
#include "platform/box/TextBox.h"
#include "platform/db/DbError.h"
#include "platform/text/TypedNumber.h"
#include "points/PointTables.h"
#include "points/PointValue.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "setup/MeetSettingsRow.h"
#include "setup/PrintFrame.h"
#include "platform/box/FocusMove.h"

namespace {

struct OptionGroup {
    const char16_t* name;
    const char16_t* caption;
    QStringList captions;
    QRect rect;
};

// The position of a caption is the stored value: the second caption of optKeta is 2 in FLDF.
// Reordering captions would therefore change what stored settings mean. showOptions also goes
// through the groups in this order.
const std::vector<OptionGroup>& optionGroups() {
    static const std::vector<OptionGroup> groups{
        {u"optCode", u"計算対象ｺｰﾄﾞ", {"加盟団体番号", "所属名№", "地域団体ｺｰﾄﾞ", "検索ｺｰﾄﾞ"}, {8, 8, 150, 100}},
        {u"optSex", u"性別", {"総合", "男女別", "総合・男女別"}, {166, 8, 130, 100}},
        {u"optKyogi", u"計算対象競技", {"全競技", "決勝のみ", "決勝・ﾀｲﾑ決勝"}, {304, 8, 140, 100}},
        {u"optJuni", u"同順位処理", {"同得点", "分割(切り捨て)", "分割(四捨五入)"}, {8, 112, 150, 84}},
        {u"optKeta", u"有効桁数", {"整数値", "小数点以下第１位"}, {166, 112, 130, 84}},
        {u"optClass", u"クラス条件", {"混在無し", "混在あり"}, {304, 112, 140, 84}},
    };
    return groups;
}

// The reference serves both for reading and for writing an option. The last line answers for
// optClass and for every name not listed, so a new group needs its own line above it.
qint16& optionOf(PointOptions& o, const QString& group) {
    if (group == u"optCode") return o.FLDB;
    if (group == u"optSex") return o.FLDC;
    if (group == u"optKyogi") return o.FLDD;
    if (group == u"optJuni") return o.FLDE;
    if (group == u"optKeta") return o.FLDF;
    return o.iLMode1;
}

// The error of choosing a button an option array does not have.
constexpr int kNoSuchControl = 340;

// The bytes of a table's title one may type.
constexpr int kTitleBytes = 50;

// The characters of a point one may type ("999.9").
constexpr int kPointRoom = 5;

// A point that is no number or out of range.
void tellNoPoints() { MsgBox(QStringLiteral("入力範囲外です。"), vbInformation, QStringLiteral("数値入力チェック")); }

}  // namespace

frmSetPoint::frmSetPoint(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSetPoint"));
    setWindowTitle(QStringLiteral("ﾎﾟｲﾝﾄ条件"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    setFixedSize(tw(6800), tw(8970));
    buildControls();
    new FormKeys(
        this,
        [this](int key) {
            if (key == Qt::Key_F4) CmdExit_Click();
            else if (key == Qt::Key_F5) CmdSave_Click();
            else if (key == Qt::Key_F7) cmdClear_Click();
            else closeScreen(this);
            return true;
        },
        {Qt::Key_F4, Qt::Key_F5, Qt::Key_F7, Qt::Key_F10});
    Form_Load();
}

QRadioButton* frmSetPoint::option(const QString& group, int index) const {
    const auto it = m_groups.constFind(group);
    return it == m_groups.constEnd() || index < 1 || index >= it->size() ? nullptr : it->at(index);
}

void frmSetPoint::buildControls() {
    for (const OptionGroup& g : optionGroups()) {
        auto* frame = new QGroupBox(QString::fromUtf16(g.caption), this);
        frame->setGeometry(g.rect);
        const QString name = QString::fromUtf16(g.name);
        // Slot 0 is a null filler, so that a button's index equals its stored value.
        QVector<QRadioButton*> buttons{nullptr};
        for (int i = 1; i <= g.captions.size(); ++i) {
            auto* b = new QRadioButton(g.captions[i - 1], frame);
            b->setGeometry(8, 18 + 19 * (i - 1), g.rect.width() - 12, 19);
            connect(b, &QRadioButton::toggled, this, [this, name, i](bool on) {
                // The button being switched off is toggled as well; only the one switched on may
                // write its number.
                if (on && !m_syncing) optionOf(m_options, name) = qint16(i);
            });
            buttons.push_back(b);
        }
        m_groups.insert(name, buttons);
    }
    Check1 = new QCheckBox(QStringLiteral("リレーは４人とカウントする"), this);
    Check1->setGeometry(8, 200, 260, 20);
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_syncing) m_options.P4Relay = on;
    });

    auto* tables = new QGroupBox(QStringLiteral("ポイントテーブル"), this);
    tables->setGeometry(8, 224, 436, 250);
    cmbPoint = new QComboBox(tables);
    cmbPoint->setGeometry(8, 20, 160, 24);
    connect(cmbPoint, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_syncing) cmbPoint_Click();
    });
    FLDV = new TextBox(tables, kTitleBytes);
    FLDV->setObjectName(QStringLiteral("FLDV"));
    FLDV->setGeometry(176, 20, 250, 24);
    FLDV->setCheck([this] { return FLDV_Check(); });
    for (int k = 1; k <= kPointPlaces; ++k) {
        // Places run down the first column and then down the next: place 11 gets column 1, row 0.
        // The object names count from 0, so place 1 is FLD0.
        const int col = (k - 1) / 10;
        const int row = (k - 1) % 10;
        twLabel(tables, pointPlaceCaption(k), 0, 0)->setGeometry(12 + 210 * col, 52 + 19 * row, 40, 18);
        auto* box = new NumberBox(tables, tellNoPoints, kPointRoom);
        box->setObjectName(QStringLiteral("FLD%1").arg(k - 1));
        box->setGeometry(56 + 210 * col, 52 + 19 * row, 80, 18);
        box->setAlignment(Qt::AlignRight);
        box->setCheck([this, box] { return FLD_Check(box); });
        box->installEventFilter(this);
        FLD[size_t(k - 1)] = box;
    }

    m_print = new PrintFrame(this, this);
    m_print->setGeometry(8, 480, 220, 70);
    Option1 = m_print->Option1;
    Option2 = m_print->Option2;
    CmdExit = m_print->CmdExit;

    cmdClear = new QPushButton(QStringLiteral("集計ポイントクリア (F7)"), this);
    cmdClear->setGeometry(236, 490, 200, 28);
    connect(cmdClear, &QPushButton::clicked, this, &frmSetPoint::cmdClear_Click);
    CmdSave = new QPushButton(QStringLiteral("保存 (F5)"), this);
    CmdSave->setGeometry(236, 560, 96, 30);
    connect(CmdSave, &QPushButton::clicked, this, &frmSetPoint::CmdSave_Click);
    CmdEnd = new QPushButton(QStringLiteral("終了 (F10)"), this);
    CmdEnd->setGeometry(340, 560, 96, 30);
    connect(CmdEnd, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frmSetPoint::Form_Load() {
    if (!funGetGameSetting(m_asLoaded)) {
        MsgBox(missingMeetSettingsText(QStringLiteral("Form_Load")), vbCritical);
        return;
    }
    m_options = PointOptions::from(m_asLoaded);
    if (!showOptions()) return;
    const bool shown = runTrapped(QStringLiteral("Form_Load"), [&] {
        // Adding the first item changes the combo's index; unblocked, cmbPoint_Click would run
        // while the list is still being filled.
        const QSignalBlocker block(cmbPoint);
        const QStringList items = pointTableItems();
        for (int n = 1; n <= items.size(); ++n) cmbPoint->addItem(items[n - 1], n);
        cmbPoint->setCurrentIndex(0);
        showTable(1);
    });
    if (!shown) return;
    // This is reached only when the settings, the options and table 1 are all on the screen. Until
    // then SaveData refuses and closing asks nothing.
    m_loaded = true;
}

bool frmSetPoint::showOptions() {
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    // In the order of the screen; a stored value without its button stops the
    // opening there, and the options after it stay unchosen.
    for (const OptionGroup& g : optionGroups()) {
        const QString name = QString::fromUtf16(g.name);
        const QVector<QRadioButton*>& buttons = m_groups[name];
        const qint16 chosen = optionOf(m_options, name);
        // The size includes the filler in slot 0: four captions make a size of 5, so 1 to 4 are
        // accepted.
        if (chosen < 1 || chosen >= buttons.size()) {
            showTrappedError(QStringLiteral("Form_Load"), kNoSuchControl,
                             QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(chosen));
            return false;
        }
        for (int i = 1; i < buttons.size(); ++i) {
            // Qt does not let the checked button of an exclusive group be unchecked. With the rule
            // lifted for a moment, each button can be set to its own state.
            buttons[i]->setAutoExclusive(false);
            buttons[i]->setChecked(i == chosen);
            buttons[i]->setAutoExclusive(true);
        }
    }
    Check1->setChecked(m_options.P4Relay);
    return true;
}

void frmSetPoint::showTable(int number) {
    // If the read throws, nothing after it runs: the boxes, m_table and m_shownTable go on
    // describing the former table.
    m_table = readPointTable(number);
    FLDV->showStored(m_table.title);
    for (int k = 0; k < kPointPlaces; ++k) FLD[size_t(k)]->showStored(m_table.values[size_t(k)]);
    m_shownTable = number;
}

bool frmSetPoint::tableChanged() const {
    std::array<QString, kPointPlaces> values;
    for (int k = 0; k < kPointPlaces; ++k) values[size_t(k)] = FLD[size_t(k)]->text();
    return pointTableChanged(m_table, values, FLDV->value());
}

void frmSetPoint::showStoredOptions() {
    // The settings are read into a separate variable, so a failed read leaves m_asLoaded and
    // m_options untouched.
    GameSetting stored;
    if (!funGetGameSetting(stored)) return;
    m_asLoaded = stored;
    m_options = PointOptions::from(stored);
    showOptions();
}

void frmSetPoint::cmbPoint_Click() {
    const int chosen = cmbPoint->currentData().toInt();
    // Choosing the table already shown must not read it again, which would wipe the entries not
    // yet saved.
    if (chosen == m_shownTable) return;
    if (tableChanged()) {
        // The entries of the table shown so far are asked about before they go.
        const int answer = askSaveChanges();
        // Cancel and a Yes whose save is refused both stay with the table. No goes on, and
        // showTable then replaces the entries. Yes stores the options too, not just the table.
        const bool stay = answer == vbCancel || (answer == vbYes && !SaveData());
        if (stay) {
            const QSignalBlocker block(cmbPoint);
            // The combo already shows the new choice, so it is put back to the table whose entries
            // are still in the boxes.
            cmbPoint->setCurrentIndex(cmbPoint->findData(m_shownTable));
            return;
        }
    }
    runTrapped(QStringLiteral("cmbPoint_Click"), [&] {
        showTable(chosen);
    });
}

bool frmSetPoint::FLD_Check(NumberBox* box) {
    // Full-width digits are read as every box reads them.
    QString text = typedNumberText(box->text());
    // True means that the text was refused. The limit of 999.9 is tighter than the 9999.9 that
    // typedPointTenths would accept.
    if (funSuuchiCheck(text, 999.9f)) {
        // Said so; the box keeps the points it held.
        box->showEntered();
        return false;
    }
    const auto v = typedPointTenths(text);
    // A typed "2.25" is 23 tenths and is shown as "2.3"; a text without a value counts as 0 and is
    // shown as "0.0".
    box->setText(QString::number(double(v.value_or(0)) / 10.0, 'f', 1));
    return true;
}

bool frmSetPoint::FLDV_Check() {
    QString text = FLDV->text();
    // The check may alter the text, which is put back into the box only when it differs. A cut
    // title still fails the check, although the shortened text is then already in the box.
    const bool cut = funMojiCheck(text, FLDV->roomBytes());
    if (text != FLDV->text()) FLDV->setText(text);
    return !cut;
}

// The selection is queued because, when a click brings the focus, the mouse press is handled after
// this event and would undo a selection made at once. The event is passed on, so the box takes the
// focus as usual.
bool frmSetPoint::eventFilter(QObject* watched, QEvent* event) {
    // A point box takes the focus with its whole text selected, also by a click.
    if (auto* box = qobject_cast<NumberBox*>(watched); box && event->type() == QEvent::FocusIn && isOperatorsFocusMove(event))
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// True means that the conditions are stored. On false the entries stay on the screen, and the
// callers stay there with them.
bool frmSetPoint::SaveData() {
    if (!m_loaded) return false;
    std::array<QString, kPointPlaces> values;
    for (int k = 0; k < kPointPlaces; ++k) {
        // Each box read as its kind reads it: a text that is no number is refused there,
        // whichever box has the cursor.
        NumberBox* box = FLD[size_t(k)];
        if (!box->taken()) return false;
        values[size_t(k)] = box->text();
    }
    if (!savePointConditions(m_asLoaded, m_options, m_shownTable, m_table, values, FLDV->value())) return false;
    // The screen shows the options and the table as they are stored now.
    showStoredOptions();
    // Showing the table again renews m_table, so the entries just stored no longer count as
    // changes. An error in this step does not alter the result, since the save itself is already
    // done.
    runTrapped(QStringLiteral("SaveData"), [&] {
        const QSignalBlocker block(cmbPoint);
        cmbPoint->setItemText(cmbPoint->findData(m_shownTable), pointTableItem(m_shownTable));
        showTable(m_shownTable);
    });
    return true;
}

void frmSetPoint::CmdSave_Click() {
    if (SaveData()) MsgBox(QStringLiteral("設定内容を保存しました。"), vbInformation);
}

void frmSetPoint::cmdClear_Click() {
    const QString question = QStringLiteral(
        "この処理を行うと現在の計算済みポイントがクリアされます。\r\n"
        "計算値が合わないときにこの処理を行ってください。\r\n"
        "クリア処理後、再度ポイント計算を行ってください。\r\n"
        "\r\n"
        "クリア処理を行います。よろしいですか？");
    // The second button, No, is the default, so pressing Enter at once clears nothing.
    if (MsgBox(question, vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("ポイントクリア")) != vbYes) return;
    if (clearCalculatedPoints()) MsgBox(QStringLiteral("ポイントをクリアしました。"), vbInformation);
}

void frmSetPoint::CmdExit_Click() {
    m_print->CmdExit_Click();
}

bool frmSetPoint::settleChanges() {
    // After a failed opening there is nothing to compare or to save, so the screen may close
    // without a question.
    if (!m_loaded) return true;
    // Options and table are stored by one save, so a change in either is enough to ask.
    if (m_options == PointOptions::from(m_asLoaded) && !tableChanged()) return true;
    const int answer =
        askSaveChanges();
    if (answer == vbCancel) return false;
    // A refused save counts like Cancel: closeEvent then ignores the close and the entries stay.
    if (answer == vbYes) return SaveData();
    return true;
}

void frmSetPoint::closeEvent(QCloseEvent* event) {
    if (!settleChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}

void frmSetPoint::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hookChildActivation(this, m_activationHooked);
}
